#include "krFixtureLibrary.h"

#include "ConfigFile/krConfigFile.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/xml/xml.h>

#include <memory>
#include <set>
#include <vector>

krFixtureLibrary* g_FixtureLibrary = nullptr;

namespace
{
const wxString kLibFixture = "LibFixture";
const wxString kManufacturer = "manufacturer";
const wxString kType = "type";
const wxString kMode = "mode";
const wxString kBlob = "blob";

krFixtureLibrary::PathUpdater& Updater()
{
    static krFixtureLibrary::PathUpdater updater;
    return updater;
}
} // namespace

krFixtureLibrary::krFixtureLibrary(wxWindow* parent)
    : gxFixtureLibrary(g_LibraryLocation, g_CustomLibraryLocation, parent)
{
    SetDefaultFixtureColor(vuRorozer4AriveZavavu::GetForegroundColor());
}

krFixtureLibrary::PathUpdater krFixtureLibrary::SetPathUpdater(PathUpdater updater)
{
    PathUpdater before = std::move(Updater());
    Updater() = std::move(updater);
    return before;
}

void krFixtureLibrary::UpdateLibraryPath()
{
    if (Updater())
        Updater()();
}

const char** krFixtureLibrary::GetLogo() const
{
    return vuRorozer4AriveZavavu::GetLogo64();
}

namespace
{
// XML cannot carry the other control characters, not even as references: one of them in a
// library line would leave a show file that no longer opens.
wxString XmlCarriable(const wxString& text)
{
    wxString carriable;
    carriable.reserve(text.length());
    for (const wxUniChar c : text)
        if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r')
            carriable += c;
    return carriable;
}
} // namespace

void krFixtureLibrary::SaveUsedFixuresToXml(wxXmlNode* section) const
{
    for (const auto& definition : GetCachedLibFixtures())
    {
        // A look-up without a type reads from the top of a library file; what it finds is no
        // fixture's definition.
        if (definition->GetType().empty())
            continue;
        auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, kLibFixture);
        element->AddAttribute(kManufacturer, definition->GetManufacturer());
        element->AddAttribute(kType, definition->GetType());
        element->AddAttribute(kMode, definition->GetMode());
        // The document writes a line feed, carriage return or tab of an attribute as a
        // character reference, which the parser turns back into the character: the lines of
        // the text come back as they were.
        element->AddAttribute(kBlob, XmlCarriable(definition->GetRawText()));
        section->InsertChild(element, section->GetChildren());
    }
}

void krFixtureLibrary::LoadUsedFixtures(wxXmlNode* section)
{
    // A damaged definition is built as far as it reads; its errors go to the console rather
    // than into boxes in the middle of opening the show.
    const krConfigFile::MessageFunction previous = krConfigFile::SetMessageFunction(
        [](const wxString& text, const wxString& caption) { wxPrintf("%s: %s\n", caption, text); });
    std::vector<std::unique_ptr<gxLibFixture>> read;
    std::set<wxString> names;
    for (wxXmlNode* element = section->GetChildren(); element; element = element->GetNext())
    {
        if (element->GetType() != wxXML_ELEMENT_NODE || element->GetName() != kLibFixture)
            continue;
        const wxString manufacturer = element->GetAttribute(kManufacturer);
        const wxString type = element->GetAttribute(kType);
        const wxString mode = element->GetAttribute(kMode);
        // The first element of a kind wins.
        const wxString name = manufacturer + '\n' + type + '\n' + mode;
        if (FindCachedLibFixture(manufacturer, type, mode) || !names.insert(name).second)
            continue;
        // Read from memory, where "#include" lines are skipped: a show file makes the program
        // neither write a file nor read one of the machine's.
        krConfigFile text(
            krConfigFileText{},
            wxString::Format(_("%s %s %s of the show file"), manufacturer, type, mode),
            element->GetAttribute(kBlob));
        read.push_back(std::make_unique<gxLibFixture>(&text, manufacturer, type, mode));
    }
    krConfigFile::SetMessageFunction(previous);
    // Saving lists the cache last cached first: cached last read first, the definitions are
    // saved in the order they were read.
    for (auto definition = read.rbegin(); definition != read.rend(); ++definition)
        AddCachedLibFixture(std::move(*definition));
}

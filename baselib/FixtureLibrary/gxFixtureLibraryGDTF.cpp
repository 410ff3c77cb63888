// The GDTF import: a checked GDTF file's modes appended to the GDTF library as library text.
#include "gxFixtureLibrary.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <utility>

namespace
{
const wxString kGroupStart = "~~~";
const wxString kGdtfFolder = "GDTF";
const wxString kOriginalFilesFolder = "OriginalFiles";

// Characters a file name made from outside text may keep: nothing that leaves the folder,
// starts a hidden file or means something to a shell.
bool IsFileNameCharacter(wxUniChar c)
{
    return wxIsalnum(c) || c == ' ' || c == '_' || c == '.' || c == '@' || c == '-';
}

wxString SafeFileName(const wxString& name)
{
    wxString safe;
    for (const wxUniChar c : name)
        if (IsFileNameCharacter(c))
            safe += c;
    return safe.StartsWith(".") ? wxString() : safe;
}

bool IsKeptInQuotes(char c)
{
    return c != '"' && c != 0x7F && static_cast<unsigned char>(c) >= 0x20;
}

// A name written between double quotes, in UTF-8: a quote would end the item and a line break
// would start a line of its own (an "#include" of any file), so neither is kept. The bytes of a
// character beyond ASCII are all above 0x7F and kept whole. A name in ASCII, as nearly all are,
// is copied without converting it.
void AppendQuoted(std::string& text, const wxString& name)
{
    text += '"';
    if (std::all_of(name.begin(), name.end(), [](wxUniChar c) { return c.IsAscii(); }))
    {
        for (const wxUniChar c : name)
            if (IsKeptInQuotes(static_cast<char>(c.GetValue())))
                text += static_cast<char>(c.GetValue());
    }
    else
    {
        for (const char c : name.utf8_string())
            if (IsKeptInQuotes(c))
                text += c;
    }
    text += '"';
}

std::string Quoted(const wxString& name)
{
    std::string quoted;
    AppendQuoted(quoted, name);
    return quoted;
}

bool MakeFolder(const wxString& folder)
{
    return wxDirExists(folder) || wxFileName::Mkdir(folder, wxS_DIR_DEFAULT);
}

using TypeAndMode = std::pair<wxString, wxString>;

// The types with their modes of a types-and-modes list ("~~~", type, its modes, ...).
std::set<TypeAndMode> TypesAndModes(const wxArrayString& list)
{
    std::set<TypeAndMode> held;
    for (size_t i = 0; i + 1 < list.size(); ++i)
    {
        if (list[i] != kGroupStart)
            continue;
        for (size_t m = i + 2; m < list.size() && list[m] != kGroupStart; ++m)
            held.emplace(list[i + 1], list[m]);
    }
    return held;
}

// The name of a manufacturer's include file. A file name may have at most 255 bytes: a longer
// one is cut and told apart from others cut alike by a hash of the whole name.
wxString IncludeFileName(const wxString& manufacturer)
{
    constexpr size_t kMaxNameBytes = 255;
    constexpr size_t kKeptBytes = 200;
    wxString stem = manufacturer;
    stem.Replace(" ", "_");
    stem = SafeFileName(stem);
    const wxString extension = ".txt";
    if (stem.utf8_string().size() + extension.length() <= kMaxNameBytes)
        return SafeFileName(stem + extension);
    // FNV-1a: the same name gives the same file on every run.
    std::uint32_t hash = 2166136261u;
    for (const unsigned char byte : manufacturer.utf8_string())
        hash = (hash ^ byte) * 16777619u;
    while (stem.utf8_string().size() > kKeptBytes)
        stem.RemoveLast();
    return stem + wxString::Format("_%08x", hash) + extension;
}

void AppendNumber(std::string& text, int value)
{
    text += std::to_string(value);
}

// A line "keyword = number".
void AppendNumberLine(std::string& text, const char* keyword, int value)
{
    text += keyword;
    AppendNumber(text, value);
    text += '\n';
}

void AppendParameter(std::string& text, const gxLibParameter& p)
{
    text += "parameter = ";
    AppendQuoted(text, p.name);
    text += p.fine ? ", fine\n" : "\n";
    if (p.defaultValue != 0)
        AppendNumberLine(text, "default = ", p.defaultValue);
    if (p.highlight != -1)
        AppendNumberLine(text, "highlight = ", p.highlight);
    if (p.skip)
        text += "option = skip\n";
    for (int r = 0; r < p.GetRangeCount(); ++r)
    {
        const gxLibParameterRange* range = p.GetRange(r);
        text += "range = ";
        AppendNumber(text, range->from);
        text += ", ";
        AppendNumber(text, range->to);
        text += ", ";
        AppendQuoted(text, range->name);
        text += '\n';
    }
}

void AppendStep(std::string& text, const gxLibMacroStep& step)
{
    switch (step.kind)
    {
    case gxLibMacroStep::Set:
        text += "step = set, ";
        AppendQuoted(text, step.parameter);
        text += ", ";
        AppendNumber(text, step.value);
        text += '\n';
        break;
    case gxLibMacroStep::Delay:
        AppendNumberLine(text, "step = delay, ", step.value / 1000);
        break;
    case gxLibMacroStep::ReleaseAll:
        text += "step = release, all\n";
        break;
    default:
        break;
    }
}

} // namespace

void gxFixtureLibrary::AppendGDTFLibraryText(const gxLibFixture& fixture, std::string* text)
{
    *text += "\n\nfixture = ";
    AppendQuoted(*text, fixture.GetType());
    *text += ", ";
    AppendQuoted(*text, fixture.GetMode());
    *text += "\ncolor = 150,150,150\n\n";
    for (int n = 0; n < fixture.GetParameterCount(); ++n)
        AppendParameter(*text, *fixture.GetParameter(n));
    for (int m = 0; m < fixture.GetMacroCount(); ++m)
    {
        const gxLibMacro* macro = fixture.GetMacroAt(m);
        *text += "\nmacro = ";
        AppendQuoted(*text, macro->name);
        *text += '\n';
        for (int s = 0; s < macro->GetStepCount(); ++s)
            AppendStep(*text, *macro->GetMacroStep(s));
    }
}

wxString gxFixtureLibrary::GetGDTFOriginalFilesLocation() const
{
    const wxFileName main(m_libraryLocation);
    wxFileName location(main);
    location.AppendDir(kGdtfFolder);
    MakeFolder(location.GetPath());
    location.AppendDir(kOriginalFilesFolder);
    MakeFolder(location.GetPath());
    return location.GetFullPath();
}

wxString gxFixtureLibrary::BackupOriginalGDTFFile(const wxString& path, const wxString& newName)
{
    wxString name = newName.empty() ? wxFileName(path).GetFullName() : newName;
    name.Replace("%40", "@");
    name = SafeFileName(name);
    if (name.empty())
        return wxString();
    wxFileName destination(GetGDTFOriginalFilesLocation());
    destination.SetFullName(name);
    // The system copies the file itself: a GDTF file of many modes takes tens of megabytes.
    std::error_code failed;
    std::filesystem::copy_file(path.fn_str().data(), destination.GetFullPath().fn_str().data(),
                               std::filesystem::copy_options::overwrite_existing, failed);
    if (failed || !destination.FileExists())
        return wxString();
    return destination.GetFullPath();
}

bool gxFixtureLibrary::AppendToFile(const wxString& path, const std::string& text)
{
    const wxLogNull quiet;
    wxFFile file(path, "a");
    return file.IsOpened() && file.Write(text.data(), text.size()) == text.size() && file.Close();
}

gxFixtureLibrary::GDTFDefinitionText
gxFixtureLibrary::GetGDTFDefinitionText(const gxLibFixture& fixture)
{
    GDTFDefinitionText definition{fixture.GetType(), fixture.GetMode(), std::string()};
    AppendGDTFLibraryText(fixture, &definition.text);
    return definition;
}

bool gxFixtureLibrary::CreateFixtureLibraryFiles(const gxFixtureList& fixtures)
{
    if (fixtures.empty())
        return true;
    GDTFDefinitionTexts definitions;
    for (const auto& fixture : fixtures)
        definitions.push_back(GetGDTFDefinitionText(*fixture));
    return WriteGDTFDefinitions(fixtures.front()->GetManufacturer(), definitions);
}

bool gxFixtureLibrary::WriteGDTFDefinitions(const wxString& manufacturer,
                                            const GDTFDefinitionTexts& definitions)
{
    if (definitions.empty())
        return true;
    const wxString includeName = IncludeFileName(manufacturer);
    const wxString library = GetGDTFLibraryLocation();
    const wxString include =
        wxFileName(library).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + includeName;
    if (!AppendToFile(library, "#include = " + Quoted(includeName) + "\n"))
        return false;
    if (!wxFileExists(include) &&
        !AppendToFile(include, "manufacturer = " + Quoted(manufacturer) + "\n"))
        return false;
    // The library is read once; what this call writes is added to what it holds, so a file
    // of many modes takes no longer per mode than one of few.
    std::set<TypeAndMode> known =
        TypesAndModes(AddFixtureTypesAndModesForLibrary(library, manufacturer));
    const wxLogNull quiet;
    wxFFile file(include, "a");
    if (!file.IsOpened())
        return false;
    for (const GDTFDefinitionText& definition : definitions)
    {
        if (!known.emplace(definition.type, definition.mode).second)
        {
            wxPrintf("Aready in this lib: %s\n", definition.type);
            continue;
        }
        if (file.Write(definition.text.data(), definition.text.size()) != definition.text.size())
            return false;
    }
    return file.Close();
}

// Each mode is turned into its text as soon as it is read, and its definition let go: the
// definitions of a file of hundreds of modes would take far more memory than their text, and
// building each in the memory the one before left is quicker than in fresh memory.
void gxFixtureLibrary::ImportGDTF(const wxString& path)
{
    if (m_libraryLocation.empty())
        return;
    const wxString file = wxFileName(path).GetFullName();
    wxString manufacturer;
    GDTFDefinitionTexts definitions;
    const auto keepText = [&manufacturer, &definitions](std::unique_ptr<gxLibFixture> fixture) {
        manufacturer = fixture->GetManufacturer();
        definitions.push_back(GetGDTFDefinitionText(*fixture));
    };
    wxString error;
    if (!gxGDTF::ReadLibFixturesFromFile(path, keepText, gxGDTF::GetRevision(path), &error))
    {
        Message(wxString::Format(_("The GDTF file \"%s\" was not imported: %s"), file, error));
        return;
    }
    if (BackupOriginalGDTFFile(path, wxString()).empty())
    {
        Message(wxString::Format(
            _("The GDTF file \"%s\" was not imported: it could not be copied into the folder "
              "of the fixture library."),
            file));
        return;
    }
    if (!WriteGDTFDefinitions(manufacturer, definitions))
        Message(wxString::Format(
            _("The GDTF file \"%s\" was not imported completely: the GDTF library could not "
              "be written."),
            file));
    ReloadFixtureLibrary();
}

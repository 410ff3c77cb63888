// Fixtures in the show file: the Fixtures section, the two passes of reading it and what a fixture
// links itself to once read.
#include "krFixture.h"

#include "FixtureLibrary/gxLibFixture.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Object/gxPool.h"
#include "krGlobals.h"
#include "krNetworkItem.h"
#include "krPickFixturesRunner.h"

#include <wx/xml/xml.h>

#include <map>

namespace
{
std::vector<std::unique_ptr<wxXmlNode>>& Unmatched()
{
    static std::vector<std::unique_ptr<wxXmlNode>> elements;
    return elements;
}

wxString LibraryString(const wxString& manufacturer, const wxString& type, const wxString& mode)
{
    wxString text = manufacturer + " " + type;
    if (!mode.empty())
        text += " " + mode;
    return text;
}

// Binds the fixture to the library's type of that name, when the library has it; the type's
// library string.
wxString BindLibraryType(krFixture& fixture, const wxString& manufacturer, const wxString& type,
                         const wxString& mode)
{
    if (g_FixtureLibrary)
        fixture.SetLibFixture(g_FixtureLibrary->GetLibFixture(manufacturer, type, mode));
    return LibraryString(manufacturer, type, mode);
}

bool IsFixtureElement(const wxXmlNode* node)
{
    return node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == "Fixture";
}

// A fixture read with its ID as written: no counting up while the properties are read.
std::unique_ptr<krFixture> NewLoadingFixture()
{
    auto fixture = std::make_unique<krFixture>();
    fixture->IDProperty().SetFlags(gxPROP_COLUMN);
    return fixture;
}

// Hands each "Fixture" child of the section, in file order, to visit with a new fixture bound to
// the child's type where the library has it, and the type's library string. A fixture visit
// leaves in its pointer is deleted.
template <class Visit>
void ForEachFixtureElement(wxXmlNode* section, Visit visit)
{
    for (wxXmlNode* element = section->GetChildren(); element; element = element->GetNext())
    {
        if (!IsFixtureElement(element))
            continue;
        std::unique_ptr<krFixture> fixture = NewLoadingFixture();
        const wxString libraryString = fixture->GetLibFixtureInfoFromXml(element);
        visit(element, fixture, libraryString);
    }
}

// Tells the user once which fixtures stay in the file without a type to show them by.
void ReportUnmatched(const std::map<wxString, int>& counts)
{
    int total = 0;
    wxString types;
    for (const auto& [type, count] : counts)
    {
        total += count;
        types += (types.empty() ? "" : ", ") + wxString::Format("%s (%d)", type, count);
    }
    if (total > 0)
        krLogLine(wxString::Format(_("%d fixtures of types not matched with the library are kept "
                                     "unchanged in the show: %s"),
                                   total, types),
                  nullptr, true);
}

void LoadPicked(wxXmlNode* section, const wxArrayString& missing, const wxArrayString& picks)
{
    std::map<wxString, int> unmatched;
    ForEachFixtureElement(section, [&](wxXmlNode* element, std::unique_ptr<krFixture>& fixture,
                                       const wxString& libraryString) {
        if (fixture->GetLibFixture())
            return;
        const int n = missing.Index(libraryString);
        const bool picked = n != wxNOT_FOUND && static_cast<size_t>(n) < picks.size() &&
                            !picks[static_cast<size_t>(n)].empty();
        if (picked)
            fixture->GetLibFixtureFromMatchedFixture(picks[static_cast<size_t>(n)]);
        gxLibFixture* libFixture = fixture->GetLibFixture();
        if (!libFixture)
        {
            Unmatched().push_back(std::make_unique<wxXmlNode>(*element));
            ++unmatched[libraryString];
            return;
        }
        krFixture* loaded = fixture.release();
        krFixture::LoadFromXmlNode(loaded, element);
        loaded->ManufacturerProperty().SetValue(libFixture->GetManufacturer());
        loaded->TypeProperty().SetValue(libFixture->GetType());
        loaded->ModeProperty().SetValue(libFixture->GetMode());
    });
    ReportUnmatched(unmatched);
}
} // namespace

const std::vector<std::unique_ptr<wxXmlNode>>& krFixture::GetUnmatchedElements()
{
    return Unmatched();
}

void krFixture::ClearUnmatchedElements()
{
    Unmatched().clear();
}

void krFixture::SaveFixtures(wxXmlNode* section)
{
    // Fixtures insert themselves before the children there are: the kept elements go first and
    // end up after them.
    for (const auto& element : Unmatched())
        section->AddChild(new wxXmlNode(*element));
    if (!g_Pool)
        return;
    gxObjectWithPropertiesPool fixtures;
    g_Pool->GetFilteredPool(&fixtures, "GenericDescription==Fixture");
    SaveObjectsSortedToXml(section, &fixtures, "GenericDescription,GenericID", false);
}

void krFixture::LoadFixtures(wxXmlNode* section, wxArrayString* missing, wxArrayString* picks)
{
    if (!section)
        return;
    if (missing && picks)
    {
        LoadPicked(section, *missing, *picks);
        return;
    }
    wxArrayString missingTypes;
    ForEachFixtureElement(section, [&](wxXmlNode* element, std::unique_ptr<krFixture>& fixture,
                                       const wxString& libraryString) {
        if (fixture->GetLibFixture())
            LoadFromXmlNode(fixture.release(), element);
        else if (missingTypes.Index(libraryString) == wxNOT_FOUND)
            missingTypes.Add(libraryString);
    });
    if (missingTypes.empty())
        return;
    wxArrayString chosen(missingTypes.size(), wxString());
    chosen = krGetPickFixturesRunner().Run(nullptr, _("Pick Fixtures"), missingTypes, chosen);
    LoadFixtures(section, &missingTypes, &chosen);
}

wxString krFixture::GetLibFixtureInfoFromXml(wxXmlNode* element)
{
    wxString libraryString;
    for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != "Generic")
            continue;
        libraryString = BindLibraryType(*this, child->GetAttribute("Manufacturer"),
                                        child->GetAttribute("Type"), child->GetAttribute("Mode"));
    }
    return libraryString;
}

wxString krFixture::GetLibFixtureFromMatchedFixture(const wxString& pick)
{
    const wxString manufacturer = pick.BeforeFirst('?');
    const wxString rest = pick.AfterFirst('?');
    const wxString type = rest.BeforeFirst('?');
    return BindLibraryType(*this, manufacturer, type, rest.AfterFirst('?'));
}

void krFixture::LoadFromXmlNode(krFixture* fixture, wxXmlNode* element)
{
    fixture->LoadFromXml(element);
    // The description is the object's kind, which every filter of fixtures asks for: a record
    // without it would leave a fixture no list, report or save finds.
    fixture->m_description.SetValue("Fixture");
    fixture->m_id.SetFlags(gxPROP_AUTO_INCREMENT | gxPROP_COLUMN);
    fixture->ReadRdmUidText();
    if (!g_Pool || !g_Pool->PushBack(fixture, false, false))
        delete fixture;
}

void krFixture::ReadRdmUidText()
{
    wxString text = m_rdmUidText.GetValue();
    if (text.empty())
        return;
    m_rdmUidText.SetFlags(m_rdmUidText.GetFlags() & ~gxPROP_HIDDEN);
    wxString uid = text;
    if (text.EndsWith("*"))
        uid = text.BeforeLast('*');
    else
        m_rdmUidText.SetValue(text + "*");
    uid.StartsWith("Pending ", &uid);
    uid.Replace("-", wxEmptyString);
    unsigned long long value = 0;
    if (!uid.empty() && uid.ToULongLong(&value, 16))
        m_rdmUid = value;
}

void krFixture::LoadExtraXmlInformation(wxXmlNode* /*element*/)
{
    SetSpecialParameterIndexes();
    PairWithPartnerOfText();
}

void krFixture::PairWithPartnerOfText()
{
    const wxString text = m_partner.GetValue();
    if (text.empty() || !g_Pool)
        return;
    const wxString address = text.AfterFirst(' ').BeforeFirst(',');
    gxObjectWithPropertiesPool items;
    g_Pool->GetFilteredPool(&items, "GenericDescription==Network Item");
    for (gxObjectWithProperties* object : items)
    {
        auto* item = dynamic_cast<krNetworkItem*>(object);
        if (!item || item->IPAddressProperty().GetValue() != address)
            continue;
        SetHybridPartner(item);
        item->SetHybridPartner(this);
    }
}

/*
 * Collects the choices for new or replaced fixtures in a template krFixture that the wizard owns.
 * The pick path goes through manufacturer, type and, if there is a choice, mode; the search path
 * fills all three at once. Both meet at the name page, after which AfterName binds the template to
 * its library definition. The adding form goes on to ID, patch and group, while the replacing form
 * ends there. OnPageChanging checks the choice again before the wizard may finish, and the runner
 * reads the results only after wxID_OK.
 */
#include "krFixtureWizard.h"

#include "CustomWizardPages/krWizardPageSearchFixture.h"
#include "FixtureLibrary/gxLibFixture.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Object/gxPool.h"
#include "Wizard/gxWizardPageChoice.h"
#include "Wizard/gxWizardPageRadio.h"
#include "Wizard/gxWizardPageSpinCtrl.h"
#include "Wizard/gxWizardPageTextAndSpinCtrl.h"
#include "Wizard/gxWizardPageTextCtrl.h"

#include <wx/msgdlg.h>

#include <algorithm>

namespace
{
// Upper limit of the spin controls for the number of fixtures and the first ID. The ID property
// has a maximum of its own, which RefusalOfIDs checks at Finish.
constexpr int kLargestNumber = 16777215;

// The library fixture of a search that found nothing.
const char* const kUnknownManufacturer = "Generic";
const char* const kUnknownType = "Profile";

// Gives an empty list when no library is loaded, so callers have to cope with a list without a
// first entry.
wxArrayString LibraryTypes(const wxString& manufacturer)
{
    return g_FixtureLibrary ? g_FixtureLibrary->GetFixtureTypes(manufacturer) : wxArrayString();
}

wxArrayString LibraryModes(const wxString& manufacturer, const wxString& type)
{
    return g_FixtureLibrary ? g_FixtureLibrary->GetFixtureModes(manufacturer, type)
                            : wxArrayString();
}
} // namespace

krFixtureWizard::krFixtureWizard(wxWindow* parent, bool replace)
    : gxWizard(parent, _("Add Fixture"), wxBitmap(vuRorozer4AriveZavavu::GetLogo218())),
      m_fixture(std::make_unique<krFixture>()),
      m_replace(replace)
{
    m_fixture->NameProperty().SetValue(_("Fixture"));
    // The handler sees steps in both directions, so OnPageChanging has to pick out the one that
    // finishes the wizard.
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &krFixtureWizard::OnPageChanging, this);
}

// Defined here, where krFixture is a complete type, as the unique_ptr needs that to delete the
// template.
krFixtureWizard::~krFixtureWizard() = default;

// Null means that the wizard ends on the current page. The group page has no case of its own and
// ends the run through the default; the replacing form ends earlier, in AfterName.
gxWizardPage* krFixtureWizard::GetNextPage(int id, gxWizardPage* page)
{
    switch (id)
    {
    case gxWIZARD_FIRST_PAGE_REQUEST:
        return MakeSelectionPage(page);
    case kSelectionPage:
        return m_selection == kSearch ? MakeSearchPage(page) : MakeManufacturerPage(page);
    case kManufacturerPage:
        return AfterManufacturer(page);
    case kTypePage:
        return AfterType(page);
    case kModePage:
        return AfterMode(page);
    case kSearchPage:
        return AfterSearch(page);
    case kNamePage:
        return AfterName(page);
    case kIDPage:
        return MakePatchPage(page);
    case kPatchPage:
        return MakeGroupPage(page);
    default:
        return nullptr;
    }
}

std::unique_ptr<krFixture> krFixtureWizard::GetFixture()
{
    // The ID lives in m_fixtureID until this moment, so the template gets the value last set on
    // the ID page. Afterwards m_fixture is null, and the page methods, which use it unchecked,
    // must not run again.
    if (m_fixture)
        m_fixture->IDProperty().SetValue(static_cast<unsigned int>(m_fixtureID));
    return std::move(m_fixture);
}

int krFixtureWizard::GetNextFreeID()
{
    // The pool's own list, not a filtered copy: shows hold tens of thousands of objects and the
    // proposal is made again at every change of the name page.
    bool found = false;
    // This start value is not compared with any fixture: the first one found sets the maximum, and
    // found tells an empty pool from one whose highest ID is 0.
    int highest = 0;
    if (g_Pool)
        for (gxObjectWithProperties* object : *g_Pool->GetPool())
            if (const auto* fixture = dynamic_cast<const krFixture*>(object))
            {
                highest = found ? std::max(highest, fixture->GetFixtureID())
                                : fixture->GetFixtureID();
                found = true;
            }
    if (!found)
        return 1;
    // Integer division rounds up to the next ten: 23 gives 32 / 10 * 10 = 30, so 31 is proposed. A
    // multiple of ten stays: 20 gives 29 / 10 * 10 = 20, so 21 is proposed.
    const int roundedUp = (highest + 9) / 10 * 10;
    return roundedUp + 1;
}

wxString krFixtureWizard::ModeFromEntry(const wxString& entry)
{
    // Searches from the end, so blanks inside the mode name survive: "Wide Beam (16)" is cut at
    // position 9 and gives "Wide Beam".
    const int blank = entry.Find(' ', true);
    return blank == wxNOT_FOUND ? wxString() : entry.Left(static_cast<size_t>(blank));
}

wxString krFixtureWizard::PatchPageText(const wxArrayString& partNames)
{
    wxString text = _("This field can be left empty to patch the\nfixtures later");
    if (partNames.size() < 2)
        return text;
    text += "\n";
    for (size_t i = 0; i < partNames.size(); ++i)
    {
        if (i > 0)
            text += ", ";
        text += _("Patch ") + partNames[i];
    }
    return text;
}

gxWizardPage* krFixtureWizard::MakeSelectionPage(gxWizardPage* previous)
{
    // The order must match Selection, since GetNextPage compares the chosen index with kSearch:
    // picking is 0, searching is 1.
    wxArrayString entries;
    entries.Add(_("Pick a fixture"));
    entries.Add(_("Search a fixture"));
    return new gxWizardPageRadio(this, kSelectionPage, previous, &m_selection,
                                 _("Search or Pick a fixture"), entries, wxEmptyString);
}

gxWizardPage* krFixtureWizard::MakeSearchPage(gxWizardPage* previous)
{
    const wxArrayString strings = g_FixtureLibrary ? g_FixtureLibrary->GetLibraryStrings()
                                                   : wxArrayString();
    return new krWizardPageSearchFixture(this, kSearchPage, previous, &m_libraryString,
                                         _("Search for a fixture"), strings, wxEmptyString);
}

gxWizardPage* krFixtureWizard::MakeManufacturerPage(gxWizardPage* previous)
{
    // The list is kept in a member because AfterManufacturer checks the choice against it. When it
    // is empty no page is made, the wizard ends on the selection page, and RefusalOnFinish then
    // turns Finish down.
    m_manufacturerList = g_FixtureLibrary ? g_FixtureLibrary->GetManufacturers() : wxArrayString();
    if (m_manufacturerList.empty())
        return nullptr;
    return new gxWizardPageChoice(this, kManufacturerPage, previous, m_manufacturer,
                                  _("Manufacturer"), m_manufacturerList, wxEmptyString);
}

// Relies on m_manufacturerList having a first entry, which holds because the manufacturer page is
// made only for a list that is not empty.
gxWizardPage* krFixtureWizard::AfterManufacturer(gxWizardPage* previous)
{
    // The manufacturer page shows the first entry for a manufacturer it does not list; the
    // types must be that one's.
    if (m_manufacturerList.Index(m_manufacturer) == wxNOT_FOUND)
        m_manufacturer = m_manufacturerList[0];
    m_fixture->ManufacturerProperty().SetValue(m_manufacturer);
    m_typeList = LibraryTypes(m_manufacturer);
    // One empty entry keeps the access to the first type below valid and gives the page something
    // to show. A choice left with this empty type is refused at Finish.
    if (m_typeList.empty())
        m_typeList.Add(wxEmptyString);
    // A type chosen earlier may belong to another manufacturer, so the choice starts again at the
    // first of the new list.
    m_type = m_typeList[0];
    return new gxWizardPageChoice(this, kTypePage, previous, m_type, _("Type"), m_typeList,
                                  wxEmptyString);
}

gxWizardPage* krFixtureWizard::AfterType(gxWizardPage* previous)
{
    m_fixture->TypeProperty().SetValue(m_type);
    // The index refers to the mode list of the type chosen before, which may be longer than the
    // new one.
    m_modeIndex = 0;
    m_modeList = LibraryModes(m_manufacturer, m_type);
    // The mode page appears only when there is something to choose. With one mode, or none, the
    // mode is settled here and the flow goes straight to the name page, doing the work that
    // AfterMode does otherwise.
    if (m_modeList.size() >= 2)
        return new gxWizardPageRadio(this, kModePage, previous, &m_modeIndex, _("Fixture Modes"),
                                     m_modeList, wxEmptyString);
    m_fixture->NameProperty().SetValue(m_type);
    m_mode = m_modeList.empty() ? wxString() : ModeFromEntry(m_modeList[0]);
    m_fixture->ModeProperty().SetValue(m_mode);
    return MakeNamePage(previous);
}

gxWizardPage* krFixtureWizard::AfterMode(gxWizardPage* previous)
{
    // An index outside the list gives an empty mode instead of reading past its end.
    const bool valid = m_modeIndex >= 0 && m_modeIndex < static_cast<int>(m_modeList.size());
    m_mode = valid ? ModeFromEntry(m_modeList[static_cast<size_t>(m_modeIndex)]) : wxString();
    m_fixture->ModeProperty().SetValue(m_mode);
    m_fixture->NameProperty().SetValue(m_type);
    return MakeNamePage(previous);
}

gxWizardPage* krFixtureWizard::AfterSearch(gxWizardPage* previous)
{
    const gxLibFixture* found =
        g_FixtureLibrary ? g_FixtureLibrary->GetLibFixtureFromLibraryString(m_libraryString)
                         : nullptr;
    // Only the three texts are kept from the library entry found. ChosenLibFixture looks the
    // definition up again from them, so a search without a result passes Finish only if the
    // library holds this fallback with an empty mode.
    m_manufacturer = found ? found->GetManufacturer() : wxString(kUnknownManufacturer);
    m_type = found ? found->GetType() : wxString(kUnknownType);
    m_mode = found ? found->GetMode() : wxString();
    WriteChoiceToTemplate();
    return MakeNamePage(previous);
}

gxWizardPage* krFixtureWizard::MakeNamePage(gxWizardPage* previous)
{
    gxStringProperty& name = m_fixture->NameProperty();
    // Replacing concerns the type and name alone, so its page has no field for a number of
    // fixtures and m_count keeps its initial 1.
    if (m_replace)
        return new gxWizardPageTextCtrl(this, kNamePage, previous, _("Name"), name.GetValue(),
                                        &name, wxEmptyString);
    return new gxWizardPageTextAndSpinCtrl(this, kNamePage, previous, _("Name"), name.GetValue(),
                                           &name, m_count, _("Number of fixtures"), 0,
                                           kLargestNumber, wxEmptyString);
}

gxWizardPage* krFixtureWizard::AfterName(gxWizardPage* previous)
{
    // The pick and search paths both pass through the name page, so this one place binds the
    // template for either. It has to follow the last change of manufacturer, type or mode, because
    // RefusalOnFinish compares this binding with the current choice.
    gxLibFixture* chosen = ChosenLibFixture();
    m_fixture->SetLibFixture(chosen);
    m_fixture->SetColorFromLibFixture(chosen);
    if (m_replace)
        return nullptr;
    // Proposed anew each time the page is built, which replaces an ID entered before.
    m_fixtureID = GetNextFreeID();
    return new gxWizardPageSpinCtrl(this, kIDPage, previous, m_fixtureID, _("ID"), 1,
                                    kLargestNumber, wxEmptyString);
}

gxWizardPage* krFixtureWizard::MakePatchPage(gxWizardPage* previous)
{
    // Without a definition there are no part names, and the page shows the general hint alone.
    const gxLibFixture* chosen = ChosenLibFixture();
    const wxArrayString parts = chosen ? chosen->GetPatchPartNames() : wxArrayString();
    // The page shows an empty field: a patch typed before it was rebuilt must not be applied
    // unseen.
    m_patchText.SetValue(wxEmptyString);
    return new gxWizardPageTextCtrl(this, kPatchPage, previous, _("Patch fixtures"), wxEmptyString,
                                    &m_patchText, PatchPageText(parts));
}

gxWizardPage* krFixtureWizard::MakeGroupPage(gxWizardPage* previous)
{
    // Cleared for the same reason as the patch text: the new page starts with an empty field, and
    // an old name must not create a group unnoticed.
    m_groupName.SetValue(wxEmptyString);
    return new gxWizardPageTextCtrl(this, kGroupPage, previous, _("Group fixtures"), wxEmptyString,
                                    &m_groupName,
                                    _("Fill in a Group name here.\nLeave it empty if you do not "
                                      "want to\ncreate a group."));
}

void krFixtureWizard::WriteChoiceToTemplate()
{
    m_fixture->ManufacturerProperty().SetValue(m_manufacturer);
    m_fixture->TypeProperty().SetValue(m_type);
    m_fixture->ModeProperty().SetValue(m_mode);
    m_fixture->NameProperty().SetValue(m_type);
}

// Looks the definition up at each call instead of storing it, so the result always fits the
// current three texts. The wizard does not own the returned object.
gxLibFixture* krFixtureWizard::ChosenLibFixture() const
{
    return g_FixtureLibrary ? g_FixtureLibrary->GetLibFixture(m_manufacturer, m_type, m_mode)
                            : nullptr;
}

wxString krFixtureWizard::RefusalOnFinish(const gxWizardPage& page) const
{
    // The flow ends on the first page only when the pick path has no manufacturer to offer.
    if (page.GetPageId() == kSelectionPage || m_manufacturer.empty())
        return _("No fixture chosen.\nPlease choose a fixture from the library.");
    // A manufacturer without types leaves the type empty; the library's lookup then reads
    // whatever follows the manufacturer's line.
    const gxLibFixture* chosen = m_type.empty() ? nullptr : ChosenLibFixture();
    // Finding a definition is not enough: the template must also be bound to that very object, or
    // it would carry the texts of one fixture and the definition of another.
    if (!chosen || chosen != m_fixture->GetLibFixture())
        return wxString::Format(_("The fixture library does not know manufacturer \"%s\", type "
                                  "\"%s\", mode \"%s\".\nPlease choose another fixture."),
                                m_manufacturer, m_type, m_mode);
    // The replacing form has no ID page, so there is no range of IDs to check.
    return m_replace ? wxString() : RefusalOfIDs();
}

// A fixture's ID stops at a maximum of its own; an ID past it would come back as 1, and the
// fixtures would be numbered over the show's first ones.
wxString krFixtureWizard::RefusalOfIDs() const
{
    const unsigned int highest = m_fixture->IDProperty().GetMax();
    // A count of 0 is checked like 1, so that the first ID itself must still fit.
    const int count = std::max(m_count, 1);
    // The last ID is the first plus the count minus one. With a maximum of 1000, six fixtures from
    // 995 end at 1000 and fit; seven would end at 1001 and are refused. The wider signed type
    // keeps the comparison with the unsigned maximum from converting the sum to unsigned.
    if (static_cast<long long>(m_fixtureID) + count - 1 <= highest)
        return wxEmptyString;
    return wxString::Format(_("Fixture IDs go up to %u: %d fixture(s) from ID %d do not fit.\n"
                              "Please choose a lower ID or fewer fixtures."),
                            highest, count, m_fixtureID);
}

// Only a fixture bound to its library definition can be patched and controlled, so a run
// cannot finish without one: Finish stays on the last page and says what is missing.
void krFixtureWizard::OnPageChanging(wxWizardEvent& event)
{
    const auto* page = dynamic_cast<const gxWizardPage*>(event.GetPage());
    // Finishing is a forward step from a page without a successor. Steps back, and forward steps
    // to a further page, pass unchecked.
    const bool finishing = event.GetDirection() && page && !page->GetNext();
    const wxString refusal = finishing ? RefusalOnFinish(*page) : wxString();
    if (refusal.empty())
    {
        event.Skip();
        return;
    }
    // The wizard takes a veto only from an event that was handled, not skipped.
    event.Veto();
    wxMessageBox(refusal, _("Warning"), wxOK | wxICON_WARNING | wxCENTRE, this);
}

namespace
{
class FixtureWizardRunner : public krFixtureWizardRunner
{
public:
    krFixtureWizardResult Run(wxWindow* parent, bool editing, const wxString& title) override
    {
        // A top-level window: Destroy lets it go once its events are done.
        auto* wizard = new krFixtureWizard(parent, editing);
        if (!title.empty())
            wizard->SetTitle(title);
        krFixtureWizardResult result;
        // After a cancelled run the result keeps its default values, and the template is deleted
        // together with the wizard.
        if (wizard->Run() && wizard->GetReturnCode() == wxID_OK)
        {
            result.answer = krFixtureWizardResult::kOk;
            result.fixture = wizard->GetFixture();
            result.count = wizard->GetCount();
            result.patchText = wizard->GetPatchText();
            result.groupName = wizard->GetGroupName();
        }
        wizard->Destroy();
        return result;
    }
};
} // namespace

std::unique_ptr<krFixtureWizardRunner> krMakeFixtureWizardRunner()
{
    return std::make_unique<FixtureWizardRunner>();
}

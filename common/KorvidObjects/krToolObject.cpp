/*
 * Builds, runs, saves and loads a show's user tools. A button press enters ExecuteTool, which
 * either runs the tool or opens a modeless question; HandleTimer later collects the answer and
 * calls ExecuteTool again without a parent. RunTool then branches on the tool type, and a fixture
 * tool first gathers its target fixtures and then applies one action to each. LoadTools creates
 * tools from XML, settles their icon, hands them to the pool and only then shows them on the tool
 * bar. One table of built-in pictures ties the old picture numbers to labels, images and icon
 * files.
 */
#include "krToolObject.h"

#include "Dialog/gxMessageDialog.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "Platform/krPlatform.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "krFixture.h"
#include "krGlobals.h"
#include "krGroup.h"
#include "krNodeServices.h"
#include "krScene.h"
#include "krSettings.h"
#include "krToolPictures.h"
#include "krUniverse.h"
#include "krUniverseHelper.h"
#include "krUserToolBar.h"
#include "vuRorozer4AriveZavavu.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(krToolObject, gxObjectWithProperties);

namespace
{
constexpr int kUniverseChannels = 512;

// A built-in picture of the "Bitmap" numbers, in number order, with the icon file that stands
// for it today (none for the empty picture).
struct LegacyPicture
{
    // Only marked for translation here; GetImageLabels looks the translation up on each call,
    // because this table is built before a language can be chosen.
    const char* label;
    const char* const* xpm;
    const char* iconFile;
};

// The position is the number stored under "Bitmap", so entries must not be moved or removed: 4 has
// to stay Release for loading, icon conversion, the image list and the labels alike.
const LegacyPicture kLegacyPictures[] = {
    {wxTRANSLATE("No Image"), krToolPictures::Empty_xpm, nullptr},
    {wxTRANSLATE("Lamp On"), krToolPictures::LampOn64_xpm, "lightbulb-solid.svg"},
    {wxTRANSLATE("Lamp Off"), krToolPictures::LampOff64_xpm, "lightbulb-line.svg"},
    {wxTRANSLATE("Reset"), krToolPictures::Reset64_xpm, "refresh-line.svg"},
    {wxTRANSLATE("Release"), krToolPictures::Release_xpm, "unlock-line.svg"},
    {wxTRANSLATE("Default"), krToolPictures::Default64_xpm, "lock-solid.svg"},
    {wxTRANSLATE("Lock"), krToolPictures::Lock_xpm, "lock-line.svg"},
    {wxTRANSLATE("Smoke On"), krToolPictures::SmokeOn_xpm, "smoke-line.svg"},
    {wxTRANSLATE("Smoke Off"), krToolPictures::SmokeOff_xpm, "smoke-off-line.svg"},
};

// Choices numbered 0, 1, 2, ... in the order given.
wxPGChoices NumberedChoices(std::initializer_list<wxString> labels)
{
    wxPGChoices choices;
    // The position becomes the stored number, so callers must list labels in the order of the
    // matching enum in the header. Macro, the fourth fixture action, gets 3, which is kRunMacro.
    int value = 0;
    for (const wxString& label : labels)
        choices.Add(label, value++);
    return choices;
}

// The first group of the show with that ID, or null.
krGroup* FindGroup(unsigned int id)
{
    for (krGroup* group : krGroup::PooledGroups())
        if (group->IDProperty().GetValue() == id)
            return group;
    return nullptr;
}

// The first fixture of the show with that ID, or null.
krFixture* FindFixture(unsigned int id)
{
    for (krFixture* fixture : krFixture::PooledFixtures())
        if (fixture->IDProperty().GetValue() == id)
            return fixture;
    return nullptr;
}

// A stored millisecond count as the fixtures and scenes take it.
int Milliseconds(unsigned int ms)
{
    // The limit has to come before the cast: 3000000000 would turn negative as an int, and becomes
    // 2147483647 instead.
    return static_cast<int>(std::min<unsigned int>(ms, INT_MAX));
}

// Relies on the actions being numbered without gaps from 0 to 5. An action added beyond
// kReleaseFadeOut is refused by RunFixtureTool until the upper end here is moved too.
bool IsFixtureAction(int action)
{
    return action >= krToolObject::kReleaseFixtures && action <= krToolObject::kReleaseFadeOut;
}

// The entry's fixture ID when its "ID" is a whole number of 32 bits ("%d" writes those from
// 2147483648 up negative).
bool ReadFixtureID(const wxXmlNode* entry, uint32_t* id)
{
    long long number = 0;
    if (!entry->GetAttribute("ID", wxEmptyString).ToLongLong(&number, 10) || number < INT32_MIN ||
        number > UINT32_MAX)
        return false;
    *id = static_cast<uint32_t>(number);
    // The cast wraps modulo 2 to the power of 32, so the texts "-1294967296" and "3000000000" both
    // give the ID 3000000000.
    return true;
}
} // namespace

// The order of the four Add calls fixes the order of the categories in the property list, Generic
// first, and SaveToXml depends on that order when it turns the written elements round.
krToolObject::krToolObject() : gxObjectWithProperties(g_PropertyGrid)
{
    SetObjectName("Tool");
    SetUndoController(g_UndoController);
    AddGenericProperties();
    AddUniverseProperties();
    AddFixtureProperties();
    AddSceneAndSwitchProperties();
}

krToolObject::~krToolObject()
{
    // The weak reference reads null once the toolkit has deleted the dialog, for instance together
    // with its parent window, so a dialog that is already gone is not touched.
    if (m_question)
        m_question->Destroy();
}

void krToolObject::AddGenericProperties()
{
    m_generic.Init(this, "Generic");
    m_id.Init(this, "ID", wxPG_LABEL, gxPROP_UNIQUE, 1);
    m_id.SetMinAndMax(1, kMaxID);
    m_id.SetPool(g_Pool);
    m_name.Init(this, "Name", wxPG_LABEL, 0, wxEmptyString);
    m_description.Init(this, "Description", wxPG_LABEL, 0, "Tool");
    m_bitmap.Init(this, "Bitmap", wxPG_LABEL, 0, 0);
    m_svgImageName.Init(this, "SVG Image Name", wxPG_LABEL, 0, wxEmptyString);
    m_svgImageName.SetFileNameOnly(true);
    m_confirmation.Init(this, "Confirmation", wxPG_LABEL, 0, false);
    m_buttonColour.Init(this, "Button Colour", wxPG_LABEL, 0,
                        vuRorozer4AriveZavavu::GetForegroundColor());
    m_imageColour.Init(this, "Image Colour", wxPG_LABEL, 0, *wxWHITE);
    m_toolType.Init(this, "Tool Type",
                    NumberedChoices({_("Fixture"), _("Universe"), _("Scene"), _("Group Select"),
                                     _("Switch Node Config")}),
                    wxPG_LABEL, 0, kFixtureTool);
    // Each list starts with its category, followed by the properties that belong under it; a new
    // property goes behind its own category.
    for (gxProperty* property : std::initializer_list<gxProperty*>{
             &m_generic, &m_id, &m_name, &m_description, &m_bitmap, &m_svgImageName,
             &m_confirmation, &m_buttonColour, &m_imageColour, &m_toolType})
        AddProperty(property);
    // Its own name keeps the ID apart from the other kinds' IDs in filters and the unique rule.
    m_id.SetName("GenericToolID");
}

void krToolObject::AddUniverseProperties()
{
    m_universeCategory.Init(this, "UniverseTool");
    m_universeControlString.Init(this, "Universe Control String", wxPG_LABEL, 0, wxEmptyString);
    m_universeID.Init(this, "Universe ID", wxPG_LABEL, 0, 0);
    m_universeAction.Init(this, "Universe Action", NumberedChoices({_("Release"), _("Control")}),
                          wxPG_LABEL, 0, kReleaseUniverse);
    // The label's spelling is the attribute name of every show file.
    m_universeType.Init(this, "Univeser Type", NumberedChoices({"sACN", "Art-Net", "Shownet"}),
                        wxPG_LABEL, 0, krUNIVERSE_SACN);
    for (gxProperty* property :
         std::initializer_list<gxProperty*>{&m_universeCategory, &m_universeControlString,
                                            &m_universeID, &m_universeAction, &m_universeType})
        AddProperty(property);
}

void krToolObject::AddFixtureProperties()
{
    // The defaults add up to an action: an unedited tool is a fixture tool set to Release on All,
    // so pressing it releases the pooled fixtures without asking.
    m_fixtureCategory.Init(this, "FixtureTool");
    m_fixtureAction.Init(this, "Fixture Action",
                         NumberedChoices({_("Release"), _("Default"), _("Lock"), _("Macro"),
                                          _("Fade Out"), _("Release Fade Out")}),
                         wxPG_LABEL, 0, kReleaseFixtures);
    m_selectType.Init(this, "Select Type",
                      NumberedChoices({_("All"), _("Group"), _("Fixture"), _("Custom Selection"),
                                       _("Live Selection")}),
                      wxPG_LABEL, 0, kSelectAll);
    // Holds a group ID or a fixture ID, depending on Select Type, and is also the group ID of a
    // group select tool.
    m_selectNr.Init(this, "SelectNr", wxPG_LABEL, 0, 0);
    m_macro.Init(this, "Macro", wxPG_LABEL, 0, "Lamp On");
    m_useFade.Init(this, "Use Fade", wxPG_LABEL, 0, false);
    m_fadeIntensityType.Init(this, "Fade Intensity Type",
                             NumberedChoices({_("No Fade"), _("Fade Out"), _("Fade In")}),
                             wxPG_LABEL, 0, kNoFade);
    for (gxProperty* property : std::initializer_list<gxProperty*>{
             &m_fixtureCategory, &m_fixtureAction, &m_selectType, &m_selectNr, &m_macro, &m_useFade,
             &m_fadeIntensityType})
        AddProperty(property);
}

void krToolObject::AddSceneAndSwitchProperties()
{
    m_sceneCategory.Init(this, "SceneTool");
    m_sceneAction.Init(this, "Scene Action", NumberedChoices({_("Release"), _("Play")}), wxPG_LABEL,
                       0, kReleaseScene);
    m_sceneID.Init(this, "Scene ID", wxPG_LABEL, 0, 0);
    // In milliseconds and read by scene tools only, so 2500 is two and a half seconds. Fixture
    // tools take their fade from Use Fade instead.
    m_fadeTime.Init(this, "Fade Time", wxPG_LABEL, 0, 0);
    m_switchCategory.Init(this, "SwitchTool");
    m_partialFile.Init(this, "Partial File", wxPG_LABEL, 0, wxEmptyString);
    for (gxProperty* property :
         std::initializer_list<gxProperty*>{&m_sceneCategory, &m_sceneAction, &m_sceneID,
                                            &m_fadeTime, &m_switchCategory, &m_partialFile})
        AddProperty(property);
}

bool krToolObject::ExecuteTool(wxWindow* parent)
{
    // The flag alone is not enough. When the question was destroyed with its parent window, the
    // flag stays set until the next tick while m_question is already null; such a press goes on
    // and may ask again.
    if (parent && m_confirmationPending && m_question)
    {
        // Another press while the question is open must not run the tool beside it: the
        // answer decides. An answered question waits hidden for the tick; raising it would
        // show it again on GTK and lose the answer.
        if (m_question->IsShown())
            m_question->Raise();
        return false;
    }
    // The test for a parent is what ends the exchange: HandleTimer passes null after a Yes, and
    // without the test that call would open the same question again.
    if (parent && m_confirmation.GetValue())
    {
        AskForConfirmation(parent);
        return false;
    }
    return RunTool();
}

void krToolObject::AskForConfirmation(wxWindow* parent)
{
    // The name is read now, but the tool runs with the settings it has when the answer is
    // collected. The dialog is modeless, so the two can differ.
    auto* question = new gxMessageDialog(parent, wxID_ANY, _("Warning"),
                                         _("Are you sure you want to execute this tool:\n'") +
                                             m_name.GetValue() + "'",
                                         wxYES | wxCANCEL, vuRorozer4AriveZavavu::GetLogo64());
    // The three records have separate duties: the weak reference raises or destroys the dialog,
    // the flag holds back further presses, and the handler reports the dismissal to HandleTimer.
    m_question = question;
    m_confirmationPending = true;
    m_confirmationHandler.AddDialog(question, true);
}

void krToolObject::HandleTimer(int /*elapsedMs*/)
{
    // Null covers a question still open, one that is gone, and the ordinary tick with nothing
    // asked; m_question tells the first from the others below.
    wxDialog* answered = m_confirmationHandler.GetFirstDismissedDialog();
    if (!answered)
    {
        // A question destroyed with its parent window was never answered.
        if (!m_question)
            m_confirmationPending = false;
        return;
    }
    // The flag is still set during the run, so a press let in meanwhile finds the hidden question
    // and runs nothing. The null parent takes this call itself past that check. A return code
    // other than Yes just drops the question.
    if (answered->GetReturnCode() == wxYES)
        ExecuteTool(nullptr);
    // wxWidgets may delete the dialog a little after Destroy, leaving m_question set for a while,
    // so it is the cleared flag that lets the next press ask anew.
    m_confirmationPending = false;
    answered->Destroy();
}

// True says that the type was known and handled, not that something changed: a group select tool
// whose number matches no group, or a partial load without g_NodeServices, also answers true.
bool krToolObject::RunTool()
{
    switch (m_toolType.GetValue())
    {
    case kFixtureTool:
        return RunFixtureTool();
    case kUniverseTool:
        return RunUniverseTool();
    case kSceneTool:
        return RunSceneTool();
    case kGroupSelectTool:
        SelectGroups();
        return true;
    case kSwitchNodeConfigTool:
        LoadPartialFile();
        return true;
    default:
        return false;
    }
}

bool krToolObject::RunUniverseTool()
{
    const gxObjectWithPropertiesPool universes = krPooled("GenericDescription==Universe");
    // The type comes before the ID here, while krUniverse::GetUniverse takes the ID first. Both
    // are plain integers, so the compiler does not notice a swap.
    krUniverse* universe = krUniverseHelper::GetUniverse(&universes, m_universeType.GetValue(),
                                                         static_cast<int>(m_universeID.GetValue()));
    if (!universe)
        return false;
    switch (m_universeAction.GetValue())
    {
    case kControlUniverse:
        universe->ControlUsingString(m_universeControlString.GetValue());
        return true;
    case kReleaseUniverse:
        // Channels count from 0, so index 511 is the universe's channel 512. The value -1 lies
        // outside the DMX levels 0 to 255 and can therefore mean no control, which 0 could not.
        for (int channel = 0; channel < kUniverseChannels; ++channel)
            universe->SetUniverseControlValue(channel, -1);
        return true;
    default:
        return false;
    }
}

bool krToolObject::RunSceneTool()
{
    const int fade = Milliseconds(m_fadeTime.GetValue());
    // The breaks below leave only the switch, so the loop goes on after a match and each scene
    // with the ID gets the action. Finding no scene still counts as success.
    for (gxObjectWithProperties* object : krPooled("GenericDescription==Scene"))
    {
        auto* scene = dynamic_cast<krScene*>(object);
        if (!scene || scene->IDProperty().GetValue() != m_sceneID.GetValue())
            continue;
        switch (m_sceneAction.GetValue())
        {
        case kReleaseScene:
            scene->ReleaseScene(fade);
            break;
        case kPlayScene:
            scene->PlayScene(fade);
            break;
        default:
            return false;
        }
    }
    return true;
}

void krToolObject::SelectGroups()
{
    // Unlike FindGroup, which stops at the first match, this selects each group that carries the
    // number.
    for (krGroup* group : krGroup::PooledGroups())
        if (group->IDProperty().GetValue() == m_selectNr.GetValue())
            group->Select(true, true, 0);
}

void krToolObject::LoadPartialFile()
{
    if (g_NodeServices)
        g_NodeServices->PartiallyLoad(m_partialFile.GetValue());
}

bool krToolObject::RunFixtureTool()
{
    std::vector<krFixture*> targets;
    // Both settings are checked before the first fixture is touched, so an unknown action changes
    // nothing. An empty target list is not a failure and answers true.
    if (!CollectTargets(targets) || !IsFixtureAction(m_fixtureAction.GetValue()))
        return false;
    for (krFixture* fixture : targets)
        ApplyFixtureAction(*fixture);
    return true;
}

bool krToolObject::CollectTargets(std::vector<krFixture*>& targets) const
{
    switch (m_selectType.GetValue())
    {
    case kSelectAll:
        targets = krFixture::PooledFixtures();
        return true;
    case kSelectGroup:
        // A number without a group leaves the list empty and still answers true; false is kept for
        // a select type that does not exist. The same holds for a single fixture below.
        if (const krGroup* group = FindGroup(m_selectNr.GetValue()))
            targets = krFixture::PooledFixturesWithIDs(
                {group->m_FixtureIDs.begin(), group->m_FixtureIDs.end()});
        return true;
    case kSelectFixture:
        if (krFixture* fixture = FindFixture(m_selectNr.GetValue()))
            targets.push_back(fixture);
        return true;
    case kSelectCustom:
        // The tool keeps IDs and looks the fixtures up on each run, so a fixture deleted after the
        // selection was made leaves no dangling pointer here.
        targets = krFixture::PooledFixturesWithIDs({m_fixtureIDs.begin(), m_fixtureIDs.end()});
        return true;
    case kSelectLive:
        // Read when the tool runs, so after a confirmation it is the selection at the time the
        // answer is collected, not at the press.
        targets = krFixture::SelectedFixtures();
        return true;
    default:
        return false;
    }
}

void krToolObject::ApplyFixtureAction(krFixture& fixture) const
{
    // Converts to milliseconds, so a g_ControlFadeTime of 3 gives 3000. Only Release and Default
    // use it; the Intensity fades have a fixed length.
    const int fade = m_useFade.GetValue() ? g_ControlFadeTime * 1000 : 0;
    switch (m_fixtureAction.GetValue())
    {
    case kReleaseFixtures:
        fixture.SetTakeOverAction(0, -1, -1, fade);
        break;
    case kDefaultFixtures:
        fixture.SetTakeOverAction(2, -1, krLAYER_TAKE_OVER, fade);
        break;
    case kLockFixtures:
        fixture.Lock();
        fixture.UpdateStatus();
        break;
    case kRunMacro:
        RunMacroOn(fixture);
        break;
    case kFadeOut:
        fixture.FadeIntensity(false, kIntensityFadeMs, krLAYER_TAKE_OVER);
        fixture.UpdateStatus();
        break;
    case kReleaseFadeOut:
        // Differs from Fade Out in the first argument alone. Both take 5000 ms on the take-over
        // layer, whatever Use Fade says.
        fixture.FadeIntensity(true, kIntensityFadeMs, krLAYER_TAKE_OVER);
        fixture.UpdateStatus();
        break;
    default:
        break;
    }
}

void krToolObject::RunMacroOn(krFixture& fixture) const
{
    if (m_fadeIntensityType.GetValue() == kNoFade)
    {
        fixture.RunMacro(m_macro.GetValue(), 0, krLAYER_MACRO);
        return;
    }
    // Either fade takes Intensity out first; the macro starts once it is dark.
    fixture.MacroFadeIntensity(false, kIntensityFadeMs);
    // The delay must equal the length of the fade above, hence the shared constant; a shorter one
    // would start the macro while Intensity is still going down.
    fixture.RunMacro(m_macro.GetValue(), kIntensityFadeMs, krLAYER_MACRO);
}

void krToolObject::SaveToXml(wxXmlNode* parent)
{
    gxObjectWithProperties::SaveToXml(parent);
    // Requires that the base class has just put this tool's element first among the parent's
    // children; otherwise the loops below would reorder a different element.
    wxXmlNode* element = parent->GetChildren();
    // The framework writes the categories in list order, ahead of the extra children.
    std::vector<wxXmlNode*> categories;
    wxXmlNode* child = element->GetChildren();
    // Pairs category properties with the leading child elements by count alone. This class adds
    // five categories, and children behind the paired ones, such as "FixtureIDs", keep their
    // place.
    for (const gxProperty* property : *GetPropertyList())
    {
        if (!property->IsCategory() || !child)
            continue;
        categories.push_back(child);
        child = child->GetNext();
    }
    // Moving each to the front in turn reverses them: from A B C, moving B gives B A C, and moving
    // C gives C B A. They were gathered beforehand because a move changes what GetNext returns.
    for (wxXmlNode* category : categories)
    {
        element->RemoveChild(category);
        element->InsertChild(category, element->GetChildren());
    }
}

void krToolObject::SaveExtraXmlInformation(wxXmlNode* element)
{
    // Choosing another Select Type leaves the IDs in memory but out of the file, so they are lost
    // once the show is saved and loaded again.
    if (m_selectType.GetValue() != kSelectCustom || m_fixtureIDs.empty())
        return;
    auto* list = new wxXmlNode(element, wxXML_ELEMENT_NODE, "FixtureIDs");
    // Each in front of the ones after it: no walk to the end of the list per entry.
    for (size_t i = m_fixtureIDs.size(); i-- > 0;)
    {
        auto* entry = new wxXmlNode(wxXML_ELEMENT_NODE, "Fixture");
        // IDs from 2147483648 up are written negative, 3000000000 as -1294967296, and
        // ReadFixtureID turns them back.
        entry->AddAttribute("ID", wxString::Format("%d", static_cast<int>(m_fixtureIDs[i])));
        list->InsertChild(entry, list->GetChildren());
    }
}

void krToolObject::LoadExtraXmlInformation(wxXmlNode* element)
{
    if (!m_svgImageName.GetValue().empty())
    {
        // Only the file name: a folder in the file must not lead the icon out of the
        // resources, as "../../x.svg" used to.
        const wxString fileName = wxFileName(m_svgImageName.GetValue()).GetFullName();
        const bool named = !fileName.empty() && fileName != "." && fileName != "..";
        // The stored folder is replaced by this program's own: "/a/b/lock-line.svg" keeps
        // "lock-line.svg" and gets the SVG folder in front. Text ending in a slash has no file
        // name and clears the icon.
        m_svgImageName.SetValue(named ? GetFullSVGPath(fileName) : wxString());
    }
    ReadFixtureIDs(element);
}

void krToolObject::ReadFixtureIDs(const wxXmlNode* element)
{
    const wxXmlNode* list = element->GetChildren();
    while (list && (list->GetType() != wxXML_ELEMENT_NODE || list->GetName() != "FixtureIDs"))
        list = list->GetNext();
    if (!list)
        return;
    // An entry with an unusable ID is skipped and the rest are still read. Order and duplicates
    // are kept, and the element's own name is not checked.
    for (const wxXmlNode* entry = list->GetChildren(); entry; entry = entry->GetNext())
    {
        uint32_t id = 0;
        if (entry->GetType() == wxXML_ELEMENT_NODE && ReadFixtureID(entry, &id))
            m_fixtureIDs.push_back(id);
    }
}

void krToolObject::LoadTools(wxXmlNode* section, krUserToolBar* toolBar)
{
    if (!section || !g_Pool)
        return;
    for (wxXmlNode* element = section->GetChildren(); element; element = element->GetNext())
    {
        if (element->GetType() != wxXML_ELEMENT_NODE || element->GetName() != "Tool")
            continue;
        auto tool = std::make_unique<krToolObject>();
        tool->LoadFromXml(element);
        // An icon name from the file wins over the old number, which is converted only when there
        // is none.
        if (tool->m_bitmap.GetValue() != 0 && tool->m_svgImageName.GetValue().empty())
            tool->ConvertLegacyBMPToSVG();
        // Ownership passes only when the pool accepts the tool. A refused one still belongs to the
        // unique_ptr and is deleted as the loop moves on, which is why release comes after this
        // test.
        if (!g_Pool->PushBack(tool.get(), false, false))
            continue;
        krToolObject* added = tool.release();
        // Done before the tool reaches the bar, so its picture is already set by then.
        LoadBitmap(added, added->m_bitmap.GetValue());
        if (toolBar)
            toolBar->AddBitmapTool(added);
    }
}

void krToolObject::LoadBitmap(krToolObject* tool, unsigned int number)
{
    if (!tool)
        return;
    const char* const* xpm = number < std::size(kLegacyPictures) ? kLegacyPictures[number].xpm
                                                                 : krToolPictures::Empty_xpm;
    tool->m_legacyPicture = wxImage(xpm);
}

void krToolObject::ConvertLegacyBMPToSVG()
{
    const unsigned int number = m_bitmap.GetValue();
    // The range test must come first, since the second half indexes the table. Number 4 gives
    // "unlock-line.svg"; 0 has no icon file and 12 is past the table, so both leave the name as it
    // was.
    if (number < std::size(kLegacyPictures) && kLegacyPictures[number].iconFile)
        m_svgImageName.SetValue(GetFullSVGPath(kLegacyPictures[number].iconFile));
}

wxString krToolObject::GetFullSVGPath(const wxString& fileName)
{
    return krPlatform::GetResourcesDir() + "/SVG/" + fileName;
}

void krToolObject::FillImageList(wxImageList& list)
{
    // Starting from an empty list makes the image index equal the "Bitmap" number, even when the
    // list is filled a second time.
    list.RemoveAll();
    const wxSize size = list.GetSize();
    for (const LegacyPicture& picture : kLegacyPictures)
    {
        wxImage image(picture.xpm);
        // The transparent ground as alpha, so that scaling blends no mask colour in.
        image.InitAlpha();
        // In a 32 by 32 list the 64 by 64 Lamp On is shrunk while Lock goes in as drawn. An image
        // cannot be scaled to a zero size, hence the tests on the list's size.
        if (size.x > 0 && size.y > 0 && image.GetSize() != size)
            image.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
        list.Add(wxBitmap(image));
    }
}

wxArrayString krToolObject::GetImageLabels()
{
    wxArrayString labels;
    for (const LegacyPicture& picture : kLegacyPictures)
        labels.Add(wxGetTranslation(picture.label));
    return labels;
}

// A fixture's context menu and its commands.
#include "krFixture.h"

#include "FixtureLibrary/gxLibFixture.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "krFixtureRdm.h"
#include "krFixtureServices.h"
#include "krFixtureWizardRunner.h"
#include "krGlobals.h"
#include "krGroup.h"
#include "krSceneWizardRunner.h"
#include "krSettings.h"

#include <wx/menu.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// AppendContextMenu puts these ids into the menu and OnContextResult switches on them, so a new
// command needs a line in both; an id missing from the switch does nothing when chosen.
enum CommandId
{
    kCreateGroupId = 6100,
    kDuplicateId = 6101,
    kReplaceId = 6102,
    kUseLocalLibraryId = 6103,
    kSelectRdmDeviceId = 6104,
    kRemoveRdmDeviceId = 6105,
    kCreateSceneId = 6106,
};

// A duplicate sits this far to the right of its original and this far below it.
constexpr float kDuplicateOffset = 25;

// The fixtures of g_Pool bound to the definition, selected or not.
std::vector<krFixture*> FixturesOfType(const gxLibFixture* definition)
{
    std::vector<krFixture*> fixtures = krFixture::PooledFixtures();
    fixtures.erase(std::remove_if(fixtures.begin(), fixtures.end(),
                                  [definition](const krFixture* fixture) {
                                      // Definitions are compared by pointer, so two with the same
                                      // texts count as different types.
                                      return fixture->GetLibFixture() != definition;
                                  }),
                   fixtures.end());
    return fixtures;
}

// Into g_Pool with a notice; what the pool refuses goes with the pointer.
template <class Object>
void PushIntoPool(std::unique_ptr<Object> object)
{
    if (g_Pool && g_Pool->PushBack(object.get(), true, false))
        object.release();
}

void SayNotAvailable(const wxString& command)
{
    if (g_FixtureServices)
        g_FixtureServices->SayNotAvailable(command);
}

void ShowWarning(wxWindow* window, const wxString& message)
{
    if (g_FixtureServices)
        g_FixtureServices->ShowWarning(window, _("Warning"), message);
}

int ParameterCount(const gxLibFixture* definition)
{
    // A missing definition counts as 0 parameters, so ReplaceFixtures warns when the clicked
    // fixture has none and the new type has parameters.
    return definition ? definition->GetParameterCount() : 0;
}

wxString TypeText(const gxLibFixture& definition)
{
    return definition.GetManufacturer() + " " + definition.GetType() + " " + definition.GetMode();
}

void CreateScene(wxWindow* window)
{
    krSceneWizardResult result =
        krGetSceneWizardRunner().Run(window, nullptr, krSCENE_SCOPE_SELECTED);
    if (result.answer == krSceneWizardResult::kNotAvailable)
        SayNotAvailable(_("Create Scene"));
    else if (result.answer == krSceneWizardResult::kOk && result.scene)
        PushIntoPool(std::move(result.scene));
}

// Copies the clicked fixture alone, whatever else is selected. The position is set before the
// push, so whoever hears the pool's notice finds the copy in its final place: an original at (100,
// 40) gives a copy at (125, 65).
void DuplicateFixture(krFixture& original)
{
    auto copy = std::make_unique<krFixture>();
    copy->CopyFromFixture(&original, g_Pool ? g_Pool->GetPool() : nullptr, 1, 0);
    const wxRealPoint position = original.GetPosition();
    copy->SetPosition(static_cast<float>(position.x) + kDuplicateOffset,
                      static_cast<float>(position.y) + kDuplicateOffset, false);
    PushIntoPool(std::move(copy));
}

// Every selected fixture takes the type and the texts the wizard chose, each keeping its patch.
void ReplaceFixtures(krFixture& clicked, wxWindow* window)
{
    // Read before the loop: the clicked fixture is normally among the selected ones and carries
    // the new type afterwards.
    const gxLibFixture* before = clicked.GetLibFixture();
    const wxString title = before ? _("Replace ") + TypeText(*before) : wxString();
    const krFixtureWizardResult result = krGetFixtureWizardRunner().Run(window, true, title);
    if (result.answer == krFixtureWizardResult::kNotAvailable)
        SayNotAvailable(_("Replace Fixture(s)"));
    if (result.answer != krFixtureWizardResult::kOk || !result.fixture)
        return;
    krFixture& chosen = *result.fixture;
    gxLibFixture* type = chosen.GetLibFixture();
    if (!type)
        return;
    // Measured against the clicked fixture's definition, and a warning only: the replacement goes
    // ahead.
    if (ParameterCount(type) > ParameterCount(before))
        ShowWarning(window, _("The new fixture has more parameters than the original fixture.\n"
                              "Please check the patch for overlapping channels"));
    // The texts are set before the rebind because RebindLibFixture ends with the change notice,
    // and its listeners should find type and texts in step.
    for (krFixture* fixture : krFixture::SelectedFixtures())
    {
        fixture->NameProperty().SetValue(chosen.NameProperty().GetValue());
        fixture->ManufacturerProperty().SetValue(chosen.ManufacturerProperty().GetValue());
        fixture->TypeProperty().SetValue(chosen.TypeProperty().GetValue());
        fixture->ModeProperty().SetValue(chosen.ModeProperty().GetValue());
        fixture->RebindLibFixture(type);
    }
}

void SelectMatchedRdmDevice(krFixture& fixture)
{
    auto* device = dynamic_cast<gxObjectWithProperties*>(fixture.GetMatchedRdmDevice());
    if (!device)
        return;
    fixture.Select(false, true, 0);
    device->Select(true, true, 0);
}

// A fixture with a matched device leaves the clearing to the device; one with only a stored UID
// has UID and text emptied here, since no device is there to do it.
void RemoveMatchedRdmDevices()
{
    for (krFixture* fixture : krFixture::SelectedFixtures())
    {
        if (krFixtureRdmDevice* device = fixture->GetMatchedRdmDevice())
        {
            device->RemoveMatchInfo(true);
            continue;
        }
        fixture->SetRdmUid(0);
        fixture->SetRdmUidText(wxEmptyString);
    }
}
} // namespace

void krFixture::AppendContextMenu(wxMenu* menu)
{
    // Replacing, reloading and removing a match work on the selected fixtures, so an unselected
    // fixture offers no commands.
    if (!menu || !IsSelected())
        return;
    menu->Append(kCreateGroupId, _("Create Group"),
                 _("Create a group from the selected fixture(s)"));
    menu->Append(kCreateSceneId, _("Create Scene"),
                 _("Create a scene from the current output with the selected fixture(s)"));
    menu->Append(kDuplicateId, _("Duplicate Fixture"), _("Duplicate the selected fixture"));
    menu->Append(kReplaceId, _("Replace Fixture(s)"), _("Replace fixture(s) with another fixture"));
    menu->Append(kUseLocalLibraryId, _("Use Fixture(s) from local Fixture Library"),
                 _("Replace fixture(s) included in the .krl file with the fixture from the local "
                   "Fixture Library"));
    if (m_rdmDevice)
        menu->Append(kSelectRdmDeviceId, _("Select matched RDM Device"),
                     _("Select the RDM device matched to this fixture"));
    // Needs the stored text and not a matched device, so a match whose device is gone can still be
    // removed.
    if (g_SaveRDMMatch && !m_rdmUidText.GetValue().empty())
        menu->Append(kRemoveRdmDeviceId, _("Remove matched RDM Device"),
                     _("Remove the RDM device matched to this fixture"));
}

void krFixture::OnContextResult(wxCommandEvent& event, wxWindow* window)
{
    switch (event.GetId())
    {
    case kCreateGroupId:
        GroupFixtures(window);
        break;
    case kDuplicateId:
        DuplicateFixture(*this);
        break;
    case kReplaceId:
        ReplaceFixtures(*this, window);
        break;
    case kUseLocalLibraryId:
        UseFixturesFromLocalLibrary(window);
        break;
    case kSelectRdmDeviceId:
        SelectMatchedRdmDevice(*this);
        break;
    case kRemoveRdmDeviceId:
        RemoveMatchedRdmDevices();
        break;
    case kCreateSceneId:
        CreateScene(window);
        break;
    default:
        break;
    }
}

void krFixture::GroupFixtures(wxWindow* window)
{
    auto group = std::make_unique<krGroup>();
    // On true the pointer lets go of the group; on false it destroys it at the end of the method.
    if (group->GroupFixtures(window))
        group.release();
}

void krFixture::Activate()
{
    if (g_FixtureServices)
        g_FixtureServices->ShowOnPlanTab(this, GetTreeName());
}

// Changes the definition and keeps the patch: the patch parts are recorded, SetLibFixture runs,
// and each record goes back to the part with the same index. A null definition changes nothing.
// Going from two parts to one, the second record finds no part and is dropped; going from one to
// two, the second part stays as SetLibFixture left it.
void krFixture::RebindLibFixture(gxLibFixture* libFixture)
{
    if (!libFixture)
        return;
    std::vector<std::unique_ptr<S_UndoPatch>> kept;
    for (size_t n = 0; n < m_patch.GetPatchPartCount(); ++n)
        kept.push_back(m_patch.GetPatchPart(n).GetUndoPatchStruct());
    SetLibFixture(libFixture);
    // The fields go back part by part; each new part keeps its own name and channel count.
    for (const auto& record : kept)
    {
        krPatchProperty* part = m_patch.GetPatchPropertyForPatchPart(record->partIndex);
        if (!part)
            continue;
        // The old alignment and patch item are swapped for the new part's in the record itself,
        // before SetFromUndoStruct applies it.
        record->align = part->GetDefaultAlign();
        record->patchItem = part->GetPatchItem();
        part->SetFromUndoStruct(*record);
    }
    // Special indexes are positions in the parameter list, so they are looked up again before the
    // notice goes out.
    SetSpecialParameterIndexes();
    UpdateStatus();
    Notify(gxEVT_OBJECT_CHANGED);
}

// Reloads each definition in the selection once: with five selected fixtures of one type the first
// does the work and the other four are skipped. ReloadLibFixture also rebinds unselected fixtures
// of that type.
void krFixture::UseFixturesFromLocalLibrary(wxWindow* window)
{
    if (!g_FixtureLibrary)
        return;
    std::vector<gxLibFixture*> handled;
    wxArrayString missing;
    for (krFixture* fixture : SelectedFixtures())
    {
        gxLibFixture* definition = fixture->GetLibFixture();
        if (!definition || std::find(handled.begin(), handled.end(), definition) != handled.end())
            continue;
        // Entered before the reload, so a type the library lacks is tried and reported once.
        handled.push_back(definition);
        if (!ReloadLibFixture(*g_FixtureLibrary, definition))
            missing.Add(fixture->ManufacturerProperty().GetValue() + " " +
                        fixture->TypeProperty().GetValue() + " " +
                        fixture->ModeProperty().GetValue());
    }
    if (!missing.empty())
        ShowWarning(window, _("These fixture types were not found in the local Fixture Library:") +
                                "\n" + wxJoin(missing, '\n', 0));
}

// The order matters: the fixtures are listed and stripped of their parameters, then the definition
// is replaced, then each fixture is bound again. The rebind runs after a failed reload too, as
// otherwise the fixtures would stay without parameters. The result only tells whether the reload
// worked.
bool krFixture::ReloadLibFixture(gxFixtureLibrary& library, gxLibFixture* definition)
{
    const std::vector<krFixture*> fixtures = FixturesOfType(definition);
    // The parameters, and a running macro, point into the definition the reload replaces.
    for (krFixture* fixture : fixtures)
        fixture->DeleteParameters();
    const bool reloaded = library.ReplaceLibfixtureFromLibrary(definition);
    for (krFixture* fixture : fixtures)
        fixture->RebindLibFixture(definition);
    return reloaded;
}

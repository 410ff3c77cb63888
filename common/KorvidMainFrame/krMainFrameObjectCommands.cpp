// The commands that create show objects and panels, remove the selected objects and form
// groups.
#include "krMainFrame.h"

#include "List/krFilterList.h"
#include "TabPanel/krTabPanel.h"
#include "Wizards/krAutoGroupWizard.h"
#include "Wizards/krNewTabWizard.h"
#include "krUniverseWizardRunner.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSceneWizardRunner.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krUniverseServices.h"
#include "KorvidObjects/krSettings.h"
#include "Object/gxPool.h"

#include <memory>

namespace
{
// The name suffix of the i-th universe of a batch: " 1", " 2" ... when numbered; else " A"
// to " Z", then two letters from " AA" on.
wxString BatchNameSuffix(int i, bool numbered)
{
    if (numbered)
        return wxString::Format(" %d", i + 1);
    wxString suffix = " ";
    if (i >= 26)
        suffix += wxUniChar('A' + i / 26 - 1);
    suffix += wxUniChar('A' + i % 26);
    return suffix;
}

// Makes up to count universes from the template, numbered on from its number, as one bulk
// change; stops at the first number outside the type's range or at a refused universe.
// Returns how many were made.
int AddUniverseBatch(krMainFrame& frame, krUniverse& universeTemplate, int count)
{
    const unsigned int first = universeTemplate.IDProperty().GetValue();
    const int type = universeTemplate.GetType();
    const bool numbered = g_EnumerateStyle == 0;
    int made = 0;
    for (int i = 0; i < count; ++i)
    {
        const unsigned int number = first + static_cast<unsigned int>(i);
        if (!krUniverse::UniverseDataIsValid(number, static_cast<unsigned int>(type)))
            break;
        auto universe = std::make_unique<krUniverse>();
        universe->CopyFrom(&universeTemplate);
        universe->NameProperty().SetValue(universeTemplate.GetName() +
                                          BatchNameSuffix(i, numbered));
        universe->UniverseColorProperty().SetValue(
            krUniverseHelper::GetStdColor(g_LastUniverseColorIndex));
        ++g_LastUniverseColorIndex;
        universe->IDProperty().SetValue(number);
        universe->InitUniverseType();
        if (!frame.PlaceSelectAndPool(std::move(universe)))
            break;
        ++made;
    }
    return made;
}
} // namespace

bool krMainFrame::PlaceSelectAndPool(std::unique_ptr<gxCanvasObjectWithProperties> object)
{
    SetObjectPosition(object.get());
    object->Select(true, true);
    if (!g_Pool->PushBack(object.get(), true, false))
        return false;
    object.release();
    return true;
}

void krMainFrame::OnAddPanel(wxCommandEvent& /*event*/)
{
    auto* panel = new krTabPanel(this, wxID_ANY, "1000", nullptr);
    panel->Hide();
    // The wizard is a top-level window: Destroy lets it go once its events are done.
    auto* wizard = new krTabPanelWizard(panel);
    wizard->SetTitle(_("Create new Panel"));
    if (!wizard->Run() || wizard->GetReturnCode() != wxID_OK)
    {
        wizard->Destroy();
        panel->Destroy();
        return;
    }
    wxWindowList children;
    for (wxWindow* child : GetChildren())
        children.push_back(child);
    panel->SetName(krTabPanel::GetFirstFreeWindowName(children));
    panel->AddTab(wizard->GetTab(), wxEmptyString, krTabPanel::kAppend);
    wizard->Destroy();
    AddPanel(panel);
}

void krMainFrame::InstallListCommands()
{
    krFilterList::SetCommandHandler([this](krFilterList::AddCommand command) {
        wxCommandEvent none;
        switch (command)
        {
        case krFilterList::kAddNetworkItem:
            OnAddNetworkItem(none);
            break;
        case krFilterList::kAddUniverse:
            OnAddUniverse(none);
            break;
        case krFilterList::kAddFixture:
            OnAddFixture(none);
            break;
        case krFilterList::kAddVLAN:
            OnAddVLAN(none);
            break;
        case krFilterList::kSaveLayout:
            OnSaveLayout(none);
            break;
        case krFilterList::kCaptureScene:
            OnAddScene(none);
            break;
        }
    });
}

void krMainFrame::OnAddTab(wxCommandEvent& /*event*/)
{
    if (krTabPanel* panel = GetMainTabPanel())
        panel->CreateNewTab();
    else
        SayNotAvailable(_("Add Tab"));
}

void krMainFrame::OnAddUniverse(wxCommandEvent& /*event*/)
{
    krUniverseWizardResult result = krGetUniverseWizardRunner().Run(this);
    if (result.answer == krUniverseWizardResult::kNotAvailable)
        SayNotAvailable(_("Add Universe"));
    if (result.answer != krUniverseWizardResult::kOk || !result.universe)
        return;
    if (result.count <= 1)
    {
        PlaceSelectAndPool(std::move(result.universe));
        return;
    }

    g_Pool->GeneratePoolMultiChangeEvent();
    const unsigned int first = result.universe->IDProperty().GetValue();
    const int type = result.universe->GetType();
    const int made = AddUniverseBatch(*this, *result.universe, result.count);
    // Deleting the template leaves the multicast group of its number, which is the first
    // universe's: that universe joins it again.
    result.universe.reset();
    if (made > 0 && type == krUNIVERSE_SACN && g_UniverseServices)
        g_UniverseServices->JoinAcnUniverse(first);
    g_Pool->GeneratePoolMultiChangeEndEvent(false);
}

void krMainFrame::OnAddNetworkItem(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Add Network Item"));
}

void krMainFrame::OnAddTool(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Add Tool"));
}

void krMainFrame::OnAddVLAN(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Add VLAN"));
}

void krMainFrame::OnAddScene(wxCommandEvent& /*event*/)
{
    krSceneWizardResult result = krGetSceneWizardRunner().Run(this, nullptr, krSCENE_SCOPE_ASK);
    if (result.answer == krSceneWizardResult::kNotAvailable)
    {
        SayNotAvailable(_("Capture Scene"));
        return;
    }
    if (result.answer != krSceneWizardResult::kOk || !result.scene)
        return;
    if (g_Pool->PushBack(result.scene.get(), true, false))
        result.scene.release();
}

void krMainFrame::OnRemove(wxCommandEvent& /*event*/)
{
    gxObjectWithPropertiesPool selected;
    g_Pool->GetSelectedObjectsPool(&selected, wxEmptyString);
    for (gxObjectWithProperties* object : selected)
    {
        // Deleting an object or an observer of its notice may have removed or deselected
        // one that comes later.
        if (g_Pool->HasObject(object) && object->IsSelected())
            g_Pool->Remove(object, true, false, true);
    }
}

void krMainFrame::OnRecordGroup(wxCommandEvent& /*event*/)
{
    krFixture::GroupFixtures(this);
}

void krMainFrame::OnAutoGroup(wxCommandEvent& /*event*/)
{
    // A top-level window: Destroy lets it go once its events are done.
    auto* wizard = new krAutoGroupWizard(this);
    if (wizard->Run() && wizard->GetReturnCode() == wxID_OK)
        wizard->CreateGroups();
    wizard->Destroy();
}

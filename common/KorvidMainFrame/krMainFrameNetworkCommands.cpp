// The commands on the network, RDM and the fixture library.
#include "krMainFrame.h"

#include "Dialog/gxMessageDialog.h"
#include "Dialogs/krsACNDetection.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxPool.h"
#include "Platform/krKeyState.h"

#include <wx/msgdlg.h>

void krMainFrame::OnUpdateModified(wxCommandEvent& /*event*/)
{
    // In read-only mode no node is programmed.
    if (m_readOnly)
        return;
    gxObjectWithPropertiesPool items;
    g_Pool->GetFilteredPool(&items, "GenericDescription==Network Item");
    for (gxObjectWithProperties* object : items)
    {
        // An object that passes the filter but is not a krZYRNode gives null here and is skipped.
        auto* node = dynamic_cast<krZYRNode*>(object);
        // The Control key is read anew for each modified node, at the moment it is programmed, not
        // once for the whole command.
        if (node && node->IsModified())
            node->Program(krKeyState::IsControlDown());
    }
}

// Works as a switch, but only turning off happens at once. Turning on first puts a question to the
// user, and this method returns without having changed the highlight.
void krMainFrame::OnHighlightEnable(wxCommandEvent& /*event*/)
{
    if (g_HighlightOn)
    {
        TurnHighlightOff();
        return;
    }
    auto* question = new gxMessageDialog(this, ID_HIGHLIGHT_QUESTION, _("Warning!"),
                                         _("Are you sure you want to turn on highlight?\nAll "
                                           "selected fixtures will highlight when hightlight is "
                                           "active"),
                                         wxYES | wxNO, nullptr);
    m_dialogHandler.AddDialog(question, true);
}

// The fixtures and the tool's colour are changed together, here and in TurnHighlightOff, so that
// the button shows the real state. Calling krFixture directly would leave the colour behind.
void krMainFrame::TurnHighlightOn()
{
    krFixture::TurnHighlightOn();
    SetHighlightToolColour(wxColour(243, 125, 33));
}

void krMainFrame::TurnHighlightOff()
{
    krFixture::TurnHighlightOff();
    // The theme's foreground colour is asked for at this moment, not remembered from before the
    // highlight.
    SetHighlightToolColour(vuRorozer4AriveZavavu::GetForegroundColor());
}

void krMainFrame::OnScanNetwork(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Scan Network"));
}

void krMainFrame::OnGlobalRDMEnable(wxCommandEvent& /*event*/)
{
    GlobalRDMEnable(true);
}

// Tells the user itself when RDM is off in the preferences, so callers just stop on false and add
// no message of their own.
bool krMainFrame::IsRdmAllowed()
{
    if (g_RdmMode != 0)
        return true;
    wxMessageBox(_("RDM Is disabled in the Preferences."), _("Whoops!"), wxOK, this);
    return false;
}

void krMainFrame::OnDiscovery(wxCommandEvent& /*event*/)
{
    if (IsRdmAllowed())
        SayNotAvailable(_("RDM Discovery"));
}

void krMainFrame::OnAdditionalDiscovery(wxCommandEvent& /*event*/)
{
    if (IsRdmAllowed())
        SayNotAvailable(_("RDM Additional Discovery"));
}

void krMainFrame::OnMatchFixtures(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Auto Match Fixtures"));
}

void krMainFrame::OnManualMatchFixtures(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Manual Match Fixtures"));
}

void krMainFrame::OnDetectsACN(wxCommandEvent& /*event*/)
{
    // Without a detection object the command does nothing.
    if (m_acnDetection)
        m_acnDetection->StartDetection();
}

void krMainFrame::OnCheckFirmware(wxCommandEvent& /*event*/)
{
    // The check covers the network item list's own pool, so that list must exist before this
    // command can run.
    krZYRNode::CheckFirmware(m_networkItemList->GetPool());
}

/*
 * Answers requests from the show's objects and the dialogs by passing them on to the main window
 * and the sockets, receive threads, panels and stores it holds. One object stands behind four
 * global pointers, set on construction and withdrawn on destruction. The window's parts are
 * fetched anew at each call, so where an optional one is absent the request is dropped or answered
 * with null or false. Dialogs open over the caller's window or, without one, over the main window,
 * which is first restored if minimised. Universe monitors go through a shared pair of helpers that
 * choose between a tab and a floating pane.
 */
#include "krMainFrameServices.h"

#include "krMainFrame.h"
#include "krPaneFactory.h"
#include "Canvas/Canvas.h"
#include "Canvas/FilterCanvas.h"
#include "Canvas/NetworkItemCanvas.h"
#include "Canvas/krUniverseCanvas.h"
#include "Dialog/gxMessageDialog.h"
#include "Dialogs/krFirmwareCheckDialog.h"
#include "Dialogs/krNodeDialogs.h"
#include "Dialogs/krSettingsStore.h"
#include "Dialogs/krShowFileChooser.h"
#include "Dialogs/krStringDialog.h"
#include "Dialogs/krSwitchPortArtNetFilterDialog.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Socket/krACNReceiveThread.h"
#include "Socket/krAcnSocket.h"
#include "Socket/krArtNetReceiveThread.h"
#include "Socket/krShownetReceiveThread.h"
#include "Socket/krZyrNetSocketSender.h"
#include "TabPanel/krLayout.h"
#include "TabPanel/krTabPanel.h"

#include <wx/msgdlg.h>
#include <wx/wupdlock.h>

krMainFrameServices::krMainFrameServices(krMainFrame& frame) : m_frame(frame)
{
    // Each assignment converts this to a different base class, so the four pointers need not hold
    // the same address. An object constructed later takes over all four.
    g_UniverseServices = this;
    g_NodeServices = this;
    g_FixtureServices = this;
    g_SettingsServices = this;
}

krMainFrameServices::~krMainFrameServices()
{
    // Each pointer is cleared only while it still leads here. If a second object has published
    // itself since, its pointers stay in place when this one goes.
    if (g_UniverseServices == this)
        g_UniverseServices = nullptr;
    if (g_NodeServices == this)
        g_NodeServices = nullptr;
    if (g_FixtureServices == this)
        g_FixtureServices = nullptr;
    if (g_SettingsServices == this)
        g_SettingsServices = nullptr;
}

void krMainFrameServices::JoinAcnUniverse(unsigned int universe)
{
    // Without a socket the request is dropped and not remembered here, so a socket created later
    // does not learn of the universe from this call.
    if (krAcnSocket* socket = m_frame.GetAcnSocket())
        socket->AddUniverse(universe);
}

void krMainFrameServices::LeaveAcnUniverse(unsigned int universe)
{
    if (krAcnSocket* socket = m_frame.GetAcnSocket())
        socket->RemoveUniverse(universe);
}

void krMainFrameServices::PlaceNewObject(gxCanvasObjectWithProperties* object)
{
    m_frame.SetObjectPosition(object);
}

void krMainFrameServices::SendUniverseInfo()
{
    m_frame.SendUniverseInfo();
}

// Goes by the type passed in and does not ask the universe for its own, so only that protocol's
// thread drops its entry.
void krMainFrameServices::ForgetReceiveLookup(int type, krUniverse* universe)
{
    // Every type but sACN and ShowNet is the Art-Net thread's.
    krUniverseReceiveThread* thread = nullptr;
    if (type == krUNIVERSE_SACN)
        thread = m_frame.GetAcnReceiveThread();
    else if (type == krUNIVERSE_SHOWNET)
        thread = m_frame.GetShownetReceiveThread();
    else
        thread = m_frame.GetArtNetReceiveThread();
    // The window may have no thread for this protocol, and then there is no entry to remove.
    if (thread)
        thread->RemoveLUTEntry(universe);
}

// The universe control panel runs command-line texts once it is part of the window.
void krMainFrameServices::ControlUniverseUsingString(krUniverse* /*universe*/,
                                                     const wxString& /*text*/)
{
}

krTabPanel* krMainFrameServices::FindTabPanelAbove(wxWindow* window)
{
    // The search starts at the parent, so a tab panel passed in is not its own answer.
    return window ? krFindTabPanel(window->GetParent()) : nullptr;
}

krTabPanel* krMainFrameServices::GetMainTabPanel()
{
    return m_frame.GetMainTabPanel();
}

void krMainFrameServices::AddUniverseMonitorTab(krTabPanel* panel, krUniverse* universe,
                                                const wxString& name, int position)
{
    // A window needs its parent when it is constructed, before it is placed. MonitorParent and
    // OpenMonitor must therefore be given the same panel, or the monitor would be the child of one
    // window and shown in another.
    OpenMonitor(panel, new krUniverseCanvas(MonitorParent(panel), -1, name, universe), position);
}

wxWindow* krMainFrameServices::MonitorParent(krTabPanel* panel)
{
    // The cast gives both branches a common type, since a panel pointer and a frame pointer do not
    // convert to each other.
    return panel ? static_cast<wxWindow*>(panel) : &m_frame;
}

// In the panel, or without one in a floating pane of the main window.
void krMainFrameServices::OpenMonitor(krTabPanel* panel, krUniverseCanvas* monitor, int position)
{
    // The position counts only for a tab, so a floating pane ignores it.
    if (!panel)
    {
        m_frame.AddPanel(monitor);
        return;
    }
    // Holds back repainting until the function returns, so that the panel is not drawn half
    // changed.
    wxWindowUpdateLocker frozen(panel);
    panel->AddTab(monitor, wxString(), position);
}

bool krMainFrameServices::ZyrNetSocket::Send(const void* data, int length, unsigned int ip)
{
    krBaseSocket* socket = m_frame.GetZyrnetSocket();
    // The sender is built around the socket for this one call, so no reference to the socket is
    // kept between calls. The result is false both when there is no socket and when sending fails.
    return socket && krZyrNetSocketSender(*socket).Send(data, length, ip);
}

krZyrNetSender* krMainFrameServices::GetZyrNetSender()
{
    // Null tells the caller that nothing can be sent now. A sender handed out earlier may outlast
    // the socket, which is why Send looks for the socket again. The sender is a member of this
    // object, so the caller must not delete it.
    return m_frame.GetZyrnetSocket() ? &m_zyrNetSocket : nullptr;
}

wxWindow* krMainFrameServices::DialogParent()
{
    // Restoring the window is a side effect, so call this only when a dialog is about to open.
    // Where a caller's parent is preferred, the conditional expression skips this call and the
    // window stays minimised.
    if (m_frame.IsIconized())
        m_frame.Iconize(false);
    return &m_frame;
}

wxDialog* krMainFrameServices::OpenProgramPopUp(const wxString& heading, const wxString& message)
{
    return krNodeDialogs::CreateProgramPopUp(DialogParent(), heading, message);
}

wxDialog* krMainFrameServices::OpenWrongPasswordDialog()
{
    return krNodeDialogs::CreateWrongPasswordDialog(DialogParent());
}

wxDialog* krMainFrameServices::OpenMessage(const wxString& caption, const wxString& message)
{
    return krNodeDialogs::CreateMessage(DialogParent(), caption, message);
}

wxString krMainFrameServices::GetEnteredPassword(const wxDialog& dialog)
{
    return krNodeDialogs::GetEnteredPassword(dialog);
}

void krMainFrameServices::WritePassword(const wxString& password)
{
    // Without a settings store the password is not written, and the caller is not told.
    if (krSettingsStore* store = m_frame.GetSettingsStore())
        store->WritePassword(password);
}

void krMainFrameServices::SetNodeModified()
{
    m_frame.SetNodeModified();
}

void krMainFrameServices::PartiallySave()
{
    m_frame.PartiallySave();
}

void krMainFrameServices::PartiallyLoad(const wxString& path)
{
    m_frame.PartiallyLoad(path);
}

void krMainFrameServices::DisableRDMCommunication()
{
    m_frame.DisableRDMCommunication();
}

// The firmware-update service configures and updates the nodes once it is part of the program.
void krMainFrameServices::ConfigureIp()
{
    m_frame.SayNotAvailable(_("Set IP Address"));
}

void krMainFrameServices::UpdateFirmware()
{
    m_frame.SayNotAvailable(_("Update Firmware"));
}

void krMainFrameServices::AddNodeViewTab(krTabPanel* panel, krNetworkItem* item,
                                         const wxString& name, int position)
{
    // Unlike a universe monitor, a node view has no floating form. The check comes before the
    // canvas is created, so no canvas is left without a place.
    if (!panel)
        return;
    wxWindowUpdateLocker frozen(panel);
    panel->AddTab(new krNetworkItemCanvas(panel, -1, name, item), wxString(), position);
}

bool krMainFrameServices::AddViewOutputTab(krTabPanel* panel, krUniverse* universe,
                                           const wxString& name, krZYRNode* node, int portNumber,
                                           int position)
{
    auto* monitor = new krUniverseCanvas(MonitorParent(panel), -1, name, universe);
    // The monitor is tied to the node's output before it is opened, so it first appears with that
    // output set.
    monitor->SetViewNodeOutput(node, portNumber);
    OpenMonitor(panel, monitor, position);
    // True holds for a tab and for a floating pane alike, as OpenMonitor has a place for both.
    return true;
}

bool krMainFrameServices::ChooseFile(wxWindow* parent, const wxString& caption,
                                     const wxString& defaultFile, const wxString& wildcard,
                                     long style, wxString* path)
{
    // The chooser's answer is passed on unchanged, and the path is for the chooser to fill in.
    return m_frame.m_showFileChooser->Choose(parent ? parent : DialogParent(), caption, defaultFile,
                                             wildcard, style, path);
}

void krMainFrameServices::ShowNotice(const wxString& caption, const wxString& text)
{
    // Created on the heap because the notice stays open after this call returns. The dialog
    // handler keeps track of it from here on.
    m_frame.m_dialogHandler.AddDialog(new gxMessageDialog(DialogParent(), wxID_ANY, caption, text,
                                                          wxOK, vuRorozer4AriveZavavu::GetLogo64()),
                                      true);
}

void krMainFrameServices::EditSwitchPortArtNetFilter(wxWindow* parent,
                                                     gxObjectWithPropertiesPool* filterList,
                                                     const wxString& title)
{
    // The dialog is given the caller's own list, not a copy. How it was closed is not reported
    // back.
    krSwitchPortArtNetFilterDialog dialog(parent ? parent : DialogParent(), filterList, title);
    dialog.ShowModal();
}

// The network-item wizard replaces nodes once it is part of the program.
krReplaceWizardResult krMainFrameServices::RunReplaceWizard(wxWindow* /*parent*/,
                                                            const wxString& /*title*/)
{
    m_frame.SayNotAvailable(_("Replace Node"));
    // The empty braces must go on meaning krWIZARD_NOT_AVAILABLE, so keep that as the default if
    // the result type changes.
    return {};
}

void krMainFrameServices::ShowUpdatableNodes(const std::vector<krZYRNode*>& nodes)
{
    krFirmwareCheckDialog::ShowModalFor(DialogParent(), nodes);
}

bool krMainFrameServices::AskForText(wxWindow* parent, const wxString& title,
                                     const wxString& prompt, wxString* text)
{
    // The text is both the initial value and the answer, so it must not be null. Cancelling leaves
    // it as the caller set it.
    krStringDialog dialog(parent ? parent : DialogParent(), wxID_ANY, title, prompt, *text, false);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *text = dialog.GetValue();
    return true;
}

void krMainFrameServices::ShowWarning(wxWindow* parent, const wxString& caption,
                                      const wxString& message)
{
    wxMessageBox(message, caption, wxOK | wxCENTRE, parent ? parent : DialogParent());
}

void krMainFrameServices::SayNotAvailable(const wxString& command)
{
    m_frame.SayNotAvailable(command);
}

void krMainFrameServices::ShowOnPlanTab(gxCanvasObjectWithProperties* object, const wxString& name)
{
    krTabPanel* panel = m_frame.GetMainTabPanel();
    if (!panel)
        return;
    wxWindowUpdateLocker frozen(panel);
    // The grid is hidden and the zoom set before the canvas becomes a tab, so the plan does not
    // first show in its default view.
    auto* plan = new krFilterCanvas(panel, -1, g_Pool, name, wxString());
    plan->GetCanvas()->ShowGrid(false);
    plan->GetCanvas()->ZoomToObject(object);
    panel->AddTab(plan, wxString(), krTabPanel::kFlex);
}

void krMainFrameServices::ReloadFixtureLibrary()
{
    // The library may not exist yet, and then there is nothing to reload.
    if (g_FixtureLibrary)
        g_FixtureLibrary->ReloadFixtureLibrary();
}

void krMainFrameServices::SaveCurrentLayout(wxXmlNode* element)
{
    krLayout::SaveCurrentToXml(element, &m_frame.GetPaneManager());
}

// The companion application's address, known to the match controller once it exists.
unsigned int krMainFrameServices::GetCompanionAddress()
{
    // Zero is the answer on each call, so callers have to treat it as no address.
    return 0;
}

void krMainFrameServices::DisableRdm(gxObjectWithProperties* networkItem)
{
    m_frame.DisableNodeRdm(networkItem);
}

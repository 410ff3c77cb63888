// The main window's timer, its duties, pausing and the events of the worker threads.
#include "krMainFrame.h"

#include "Control/krControlPanel.h"
#include "KorvidObjects/krGlobals.h"
#include "krShellSteps.h"
#include "Dialog/gxMessageDialog.h"
#include "KorvidObjects/krSettings.h"
#include "Dialogs/krSettingsDialog.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krSenderItemMap.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseTimer.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Socket/krACNReceiveThread.h"
#include "Socket/krArtNetReceiveThread.h"
#include "Socket/krNetworkServices.h"
#include "Socket/krShownetReceiveThread.h"
#include "Socket/krSocketEvents.h"
#include "Socket/krZyrnetSocket.h"

#include <algorithm>
#include <memory>

namespace
{
// The RDM tool's label while RDM traffic is shown.
const wxColour kRdmActivityColour(243, 125, 33);

// The object as a ZYR node that has ports; null for anything else.
krZYRNode* NodeWithPorts(gxObjectWithProperties* object)
{
    // A null object passes through the cast as null, and the port list is read only after the cast
    // has succeeded. Callers can therefore hand in any pool object, or none.
    auto* node = dynamic_cast<krZYRNode*>(object);
    return node && !node->GetDMXPortList()->empty() ? node : nullptr;
}
} // namespace

void krMainFrame::OnTimer(wxTimerEvent& /*event*/)
{
    // The time measured by m_tick is passed on instead of the nominal kIntervalMs, and the
    // countdowns in HandleTick work with it.
    HandleTick(m_tick.Measure(krMainTick::Clock::now()));
}

void krMainFrame::HandleTick(int elapsedMs)
{
    // Universes that OnRequestUniverse queued since the last tick are made here, on the timer, and
    // not inside the event that asked for them.
    MakeRequestedUniverses();
    ToolBarTimer(elapsedMs);
    if (m_firstTickPending)
    {
        // Cleared before the offers are made: if one of them lets events run and the timer fires
        // again, the nested tick does not make the offers a second time.
        m_firstTickPending = false;
        OfferFixtureLibrary();
        OfferLastShow();
    }
    g_YesToAllActive = krMainTick::CountDownYesToAll(g_YesToAllActive);
    // Cleared on each tick before the objects do their timer work. The one-second duty at the end
    // of the same tick hands the flag to EnableProgramTool, so only what sets it between these two
    // points enables the tool.
    m_nodeModified = false;
    const krMainTick::Duties due = m_tick.Add(elapsedMs);
    if (auto* controlPanel = dynamic_cast<krControlPanel*>(m_controlPanel))
        controlPanel->OnTimer(elapsedMs);
    // This may run below zero; HandleRDMActivity treats zero and anything below it as expired.
    m_rdmActivityCountdown -= elapsedMs;
    krSenderItemMap::Invalidate();
    // By index: an object's timer work may add objects to the pool.
    const gxObjectWithPropertiesPool& objects = *g_Pool->GetPool();
    // The size is read again on each pass, so an object appended during the loop still gets its
    // HandleTimer in this tick. A range-based loop would keep iterators that a growing pool can
    // invalidate.
    for (size_t i = 0; i < objects.size(); ++i)
        objects[i]->HandleTimer(elapsedMs);
    AcnDetectionTimer(elapsedMs);
    // The duties run after the objects' timer work, and when both are due in one tick the
    // one-second duty goes first.
    if (due.oneSecond)
        RunOneSecondDuty();
    if (due.fiveSeconds)
        RunFiveSecondDuty();
}

void krMainFrame::RunOneSecondDuty()
{
    // After this opening line, each step is named once its call has returned, so the last name
    // given tells which call was the last to finish.
    krShellStep("one-second duty");
    m_network->SendArtPoll();
    SendZYRPoll();
    krShellStep("1s polls");
    EnableProgramTool(m_nodeModified);
    krShellStep("1s program tool");
    ShowRdmState();
    HandleRDMActivity();
    krShellStep("1s RDM activity");
    HandleDialogs();
    krShellStep("1s dialogs");
    UpdateToolbar();
    krShellStep("1s tool bar");
    RefreshNetworkSettings();
    krShellStep("1s network settings");
}

void krMainFrame::RunFiveSecondDuty()
{
    krShellStep("five-second duty");
    SendVLANInfo();
    krShellStep("5s VLAN list");
    SendUniverseInfo();
    krShellStep("5s universe list");
    RequestAllNodePortStatus();
    krShellStep("5s node port status");
    UpdateRDMMatches();
    krShellStep("5s RDM matches");
    QRMatchControllerTimer();
    krShellStep("5s QR match controller");
}

void krMainFrame::SendZYRPoll()
{
    m_network->SendZYRPoll();
}

void krMainFrame::SendVLANInfo()
{
    m_network->SendVLANInfo();
}

void krMainFrame::SendUniverseInfo()
{
    // Does nothing while there is no m_network, so it can also be called before the network exists
    // or after it is gone.
    if (m_network)
        m_network->SendUniverseInfo();
}

void krMainFrame::RequestAllNodePortStatus()
{
    krZYRNode::RequestAllNodePortStatus(m_networkItemList->GetPool());
}

void krMainFrame::ShowRdmState()
{
    // The global flag is compared with the state last shown. Whoever changes g_GlobalRDMEnabled
    // need not touch the title or the tool texts: they follow at the next one-second duty, once
    // for each change it sees.
    if (m_shownRdmState == g_GlobalRDMEnabled)
        return;
    SetFrameTitle();
    m_shownRdmState = g_GlobalRDMEnabled;
    ShowRdmStateOnTools(g_GlobalRDMEnabled);
    krShellStep("1s RDM state");
}

void krMainFrame::HandleRDMActivity()
{
    // exchange reads and clears the request in one step, so a new request arriving at that moment
    // is not lost. A request restarts the countdown and goes on to show the activity colour.
    // Without one, the colour stays until the countdown has run out.
    if (g_ResetRDMTimer.exchange(false))
        m_rdmActivityCountdown = kRdmActivityShownMs;
    else if (m_rdmActivityCountdown <= 0)
    {
        // The colour is put back and the tool bar redrawn only on the change from shown to not
        // shown, not on every idle second.
        if (m_rdmActivityShown)
        {
            SetRdmToolLabelColour(vuRorozer4AriveZavavu::GetForegroundColor());
            RefreshToolbar();
        }
        m_rdmActivityShown = false;
        return;
    }
    if (!m_rdmActivityShown)
    {
        SetRdmToolLabelColour(kRdmActivityColour);
        RefreshToolbar();
    }
    m_rdmActivityShown = true;
}

void krMainFrame::HandleDialogs()
{
    // One dismissed dialog is handled per call. If two are closed within the same second, the
    // second one waits for the next one-second duty.
    wxDialog* dialog = m_dialogHandler.GetFirstDismissedDialog();
    if (!dialog)
        return;
    // Read before the switch because most branches destroy the dialog.
    const int answer = dialog->GetReturnCode();
    switch (dialog->GetId())
    {
    case ID_RDM_LIST_QUESTION:
        dialog->Destroy();
        if (answer == wxYES)
            AddRdmDeviceListTab();
        break;
    case ID_LAST_SHOW_OFFER:
        // The dialog itself is handed over and not destroyed in this branch, so its end is left to
        // HandleLastShowAnswer.
        HandleLastShowAnswer(dialog);
        break;
    case ID_HIGHLIGHT_QUESTION:
        if (answer == wxYES)
            TurnHighlightOn();
        dialog->Destroy();
        break;
    default:
        // Notices: nobody waits for their answer.
        dialog->Destroy();
        break;
    }
}

void krMainFrame::RefreshNetworkSettings()
{
    // A false answer ends the step here, so the items are notified and the sACN groups joined
    // again only after a true one, not every second.
    if (!m_settingsDialog->RefreshNetworkSettings())
        return;
    for (gxObjectWithProperties* object : *g_Pool->GetPool())
        if (auto* item = dynamic_cast<krNetworkItem*>(object))
            item->Notify(gxEVT_OBJECT_STATUS_CHANGED, nullptr, -1);
    RejoinAcnMemberships();
    krShellStep("1s sACN groups joined again");
}

void krMainFrame::UpdateRDMMatches()
{
    if (g_SaveRDMMatch)
        UpdateFixtureRdmMatches();
}

void krMainFrame::GlobalRDMEnable(bool ask)
{
    // This is a toggle: with RDM on, the call turns it off, and the other way round. The ask
    // argument matters only when turning on, and then only if there is no RDM device list yet.
    gxObjectWithPropertiesPool items;
    g_Pool->GetFilteredPool(&items, "GenericDescription==Network Item");
    if (g_GlobalRDMEnabled)
    {
        // The unchecked cast relies on the filter above: each object described as "Network Item"
        // must be a krNetworkItem. Another class using that description would be misread here.
        for (gxObjectWithProperties* object : items)
            if (static_cast<krNetworkItem*>(object)->CanTakeOver())
                DisableNodeRdm(object);
        // Cleared only after the nodes were told to disable RDM. In the other branch the flag is
        // set before the nodes are told to enable it, so both kinds of call run while the flag is
        // true.
        g_GlobalRDMEnabled = false;
        SetRdmToolActive(false);
    }
    else
    {
        g_GlobalRDMEnabled = true;
        if (ask && !HasRDMDeviceList())
            AskToCreateRdmDeviceList();
        for (gxObjectWithProperties* object : items)
        {
            // Items that can be taken over have RDM enabled on their ports; the others are asked
            // for their table of devices through Art-Net instead.
            if (static_cast<krNetworkItem*>(object)->CanTakeOver())
                EnableNodeRdm(object);
            else
                static_cast<krNetworkItem*>(object)->RequestArtTod();
        }
        SetRdmToolActive(true);
    }
    // Only the latched look of the tool changes here. Its text, the window title and the discovery
    // tools follow through ShowRdmState.
    RefreshToolbar();
}

void krMainFrame::AskToCreateRdmDeviceList()
{
    // The answer is not awaited here. The dialog goes to m_dialogHandler, and once it is dismissed
    // HandleDialogs finds it by ID_RDM_LIST_QUESTION and adds the tab on Yes.
    auto* question = new gxMessageDialog(
        this, ID_RDM_LIST_QUESTION, _("Hmmm.."),
        _("To see the discovered RDM Devices you need to have a RDM Device List. Should I create "
          "this list?"),
        wxYES | wxNO, vuRorozer4AriveZavavu::GetLogo64());
    m_dialogHandler.AddDialog(question, true);
}

void krMainFrame::DisableRDMCommunication()
{
    gxObjectWithPropertiesPool selected;
    // The selection may hold objects of any kind; DisableNodeRdm passes over those that are not
    // ZYR nodes with ports.
    g_Pool->GetSelectedObjectsPool(&selected, wxEmptyString);
    for (gxObjectWithProperties* object : selected)
        DisableNodeRdm(object);
}

void krMainFrame::DisableNodeRdm(gxObjectWithProperties* object)
{
    if (krZYRNode* node = NodeWithPorts(object))
        node->DisableRDM();
}

void krMainFrame::EnableNodeRdm(gxObjectWithProperties* item)
{
    if (krZYRNode* node = NodeWithPorts(item))
        node->EnableRDM();
}

void krMainFrame::PauseApplication(bool pause)
{
    if (pause)
        Pause();
    else
        Resume();
}

void krMainFrame::Pause()
{
    // Set first, so that OnRequestUniverse stops queueing. The queue is emptied by the main
    // timer's tick, and that timer is about to stop.
    g_ApplicationPaused = true;
    // Requests still waiting are answered without their universes being made, so that no receive
    // thread is left with an open request.
    AnswerUniverseRequests(m_universeRequests.Drop());
    krShellStep("pause: application");
    m_mainTimer.Stop();
    krShellStep("pause: main timer");
    // Each of these calls tells whether it had an effect worth naming; the step is named only on
    // true.
    if (m_network->PauseArtNetReceiveThread(true))
        krShellStep("pause: Art-Net receive thread");
    if (m_network->PauseAcnReceiveThread(true))
        krShellStep("pause: sACN receive thread");
    if (m_network->PauseShownetReceiveThread(true))
        krShellStep("pause: ShowNet receive thread");
    if (m_network->PauseTakeOverThread(true))
        krShellStep("pause: take-over worker");
    if (m_network->PauseMA2ReceiveThread(true))
        krShellStep("pause: MA-Net2 receive thread");
    if (m_network->PauseMA3ReceiveThread(true))
        krShellStep("pause: MA-Net3 receive thread");
    if (g_PSNViewerEnable)
    {
        BlockPosiStageNet(true);
        krShellStep("pause: PosiStageNet");
    }
    if (g_UniverseTimer)
    {
        g_UniverseTimer->Pause();
        krShellStep("pause: universe clock");
    }
    SetZyrnetInputBlocked(true);
    krShellStep("pause: ZYR-Net input");
}

void krMainFrame::Resume()
{
    // The receive threads come back before the timer, and the pause flag falls last. Until then,
    // the handlers that test it go on dropping packets and answering universe requests at once.
    if (m_network->PauseArtNetReceiveThread(false))
        krShellStep("resume: Art-Net receive thread");
    if (m_network->PauseAcnReceiveThread(false))
        krShellStep("resume: sACN receive thread");
    if (m_network->PauseShownetReceiveThread(false))
        krShellStep("resume: ShowNet receive thread");
    if (m_network->PauseTakeOverThread(false))
        krShellStep("resume: take-over worker");
    if (m_network->PauseMA2ReceiveThread(false))
        krShellStep("resume: MA-Net2 receive thread");
    if (m_network->PauseMA3ReceiveThread(false))
        krShellStep("resume: MA-Net3 receive thread");
    if (g_PSNViewerEnable)
    {
        BlockPosiStageNet(false);
        krShellStep("resume: PosiStageNet");
    }
    if (g_UniverseTimer)
    {
        g_UniverseTimer->Resume();
        krShellStep("resume: universe clock");
    }
    SetZyrnetInputBlocked(false);
    krShellStep("resume: ZYR-Net input");
    m_mainTimer.Start(krMainTick::kIntervalMs);
    krShellStep("resume: main timer");
    g_ApplicationPaused = false;
    krShellStep("resume: application");
}

void krMainFrame::SetZyrnetInputBlocked(bool blocked)
{
    m_network->SetZyrnetInputBlocked(blocked);
}

krBaseSocket* krMainFrame::GetZyrnetSocket() const
{
    return m_network ? m_network->GetZyrnetSocket() : nullptr;
}

krArtNetSocket* krMainFrame::GetArtNetSocket() const
{
    return m_network ? m_network->GetArtNetSocket() : nullptr;
}

krArtNetReceiveThread* krMainFrame::GetArtNetReceiveThread() const
{
    // Null while there is no network. AnswerUniverseRequests relies on this and tests the thread
    // before using it.
    return m_network ? m_network->GetArtNetReceiveThread() : nullptr;
}

krAcnSocket* krMainFrame::GetAcnSocket() const
{
    return m_network ? m_network->GetAcnSocket() : nullptr;
}

krACNReceiveThread* krMainFrame::GetAcnReceiveThread() const
{
    return m_network ? m_network->GetAcnReceiveThread() : nullptr;
}

krShownetReceiveThread* krMainFrame::GetShownetReceiveThread() const
{
    return m_network ? m_network->GetShownetReceiveThread() : nullptr;
}

krZYRNetTakeOverThread* krMainFrame::GetTakeOverThread() const
{
    return m_network ? m_network->GetTakeOverThread() : nullptr;
}

bool krMainFrame::IsZyrnetInputBlocked() const
{
    return m_network && m_network->IsZyrnetInputBlocked();
}

void krMainFrame::OnZYRNetSocket(wxCommandEvent& event)
{
    m_network->HandleZyrnetEvent(event);
}

void krMainFrame::OnSwitchAdded(wxCommandEvent& event)
{
    // The notice was queued when the switch was made; the switch may have left the show and
    // been deleted since, so nothing of it is read before the pool is found to hold it.
    const wxObject* named = event.GetEventObject();
    const gxObjectWithPropertiesPool& objects = *g_Pool->GetPool();
    // The search compares addresses only, so a pointer to a deleted switch is never followed. From
    // here on the pool's own pointer is used.
    const auto found = std::find(objects.begin(), objects.end(), named);
    if (found == objects.end())
        return;
    if (auto* item = dynamic_cast<gxCanvasObjectWithProperties*>(*found))
        SetObjectPosition(item);
}

void krMainFrame::OnRequestUniverse(krRequestUniverseEvent& event)
{
    const krUniverseRequests::Key request{event.GetUniverseIndex(), event.GetUniverseType()};
    // While paused no tick would serve the queue, so the request is answered at once and no
    // universe is made.
    if (g_ApplicationPaused)
        AnswerUniverseRequests({request});
    else
        m_universeRequests.Add(request.index, request.type);
}

void krMainFrame::MakeRequestedUniverses()
{
    if (m_universeRequests.IsEmpty())
        return;
    // The callback places each new universe, and the returned keys are the requests to be
    // answered.
    AnswerUniverseRequests(m_universeRequests.MakeUniverses(
        [this](gxCanvasObjectWithProperties* universe) { SetObjectPosition(universe); }));
}

void krMainFrame::AnswerUniverseRequests(const std::vector<krUniverseRequests::Key>& requests)
{
    for (const krUniverseRequests::Key& request : requests)
    {
        // Stays null for a type other than these three, or when the thread does not exist; such a
        // request is passed over. The answer says only that the request is finished, not that a
        // universe was made, since dropped requests come through here too.
        krUniverseReceiveThread* thread = nullptr;
        if (request.type == krUNIVERSE_ARTNET)
            thread = GetArtNetReceiveThread();
        else if (request.type == krUNIVERSE_SACN)
            thread = GetAcnReceiveThread();
        else if (request.type == krUNIVERSE_SHOWNET)
            thread = GetShownetReceiveThread();
        if (thread)
            thread->RequestAnswered(request.index);
    }
}

void krMainFrame::OnArtPollReply(krArtPollReplyEvent& event)
{
    // A reply too short for the fields discovery reads would be read as zeros.
    if (g_ApplicationPaused || event.GetLength() < krArtPollReply::kMinimumSize)
        return;
    krNetworkItem::UpdateNetworkItem(event.GetSender(), &event.GetData());
}

void krMainFrame::OnArtTodData(krArtNetPacketEvent& event)
{
    // Packets that arrive during a pause are dropped, not kept for later. The RDM, MA-Net2 and
    // MA-Net3 handlers below do the same.
    if (!g_ApplicationPaused)
        krNetworkItem::HandleArtTodData(event.GetData(), event.GetLength(), event.GetSender());
}

void krMainFrame::OnArtRdm(krArtNetPacketEvent& event)
{
    if (!g_ApplicationPaused)
        krNetworkItem::HandleArtRdm(event.GetData(), event.GetLength(), event.GetSender());
}

void krMainFrame::OnMA2Packet(krMA2DeviceEvent& event)
{
    if (!g_ApplicationPaused)
        m_network->HandleMA2Event(event);
}

void krMainFrame::OnMA3Packet(krMA3DeviceEvent& event)
{
    if (!g_ApplicationPaused)
        m_network->HandleMA3Event(event);
}

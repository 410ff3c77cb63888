/*
 * Runs the ZYR node's request cycle, status changes and dialogs. Timer ticks and received
 * datagrams meet in two shared states, the running m_operation and the one pending request in
 * m_requests: SendZyrNet stores a request, ReceiveZYRNet settles it, and ExpireRequest leads to a
 * resend or to Lost. The status hooks start a Read or a Verify, which waits in a deferred flag
 * while the device cannot be reached. Program pop-ups are coordinated between nodes through
 * g_ProgramNodePopupShown and g_YesToAllActive, so one node asks at a time.
 */
#include "krZYRNode.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krRdmDevice.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"
#include "krZyrNetSender.h"
#include "krSingleTypeList.h"
#include "krZyrNetPacket.h"

#include <wx/intl.h>
#include <wx/propgrid/propgriddefs.h>
#include <wx/propgrid/property.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>
#include <limits>

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode, krNetworkItem);

// Null until the program sets it, so the code below checks it before use and has a fallback for
// dialogs.
krNodeServices* g_NodeServices = nullptr;

namespace
{
constexpr int kSubscriberCapacity = std::numeric_limits<int>::max();
constexpr unsigned int kLocalHost = 0x7F000001;
// "IP Address" flags: read-only while the node is online, editable otherwise.
constexpr int kAddressOnlineFlags = gxPROP_READONLY | gxPROP_COLUMN;
constexpr int kAddressOfflineFlags = gxPROP_COLUMN | gxPROP_TELL_OWNER;

// The RDM requests that go through the request engine: their replies answer it.
bool IsRdmRequestOpcode(int opcode)
{
    return opcode == krZyrNet::kOpRdmControl || opcode == krZyrNet::kOpRdmDeviceList;
}

// The values run from 1 to 6 in list order, so the constructor's default of 1 is "Always On". 0 is
// no choice.
wxPGChoices BacklightChoices()
{
    wxPGChoices choices;
    choices.Add(_("Always On"), 1);
    choices.Add(_("5 Seconds"), 2);
    choices.Add(_("10 Seconds"), 3);
    choices.Add(_("30 Seconds"), 4);
    choices.Add(_("1 Minute"), 5);
    choices.Add(_("5 Minute"), 6);
    return choices;
}
} // namespace

krZYRNode::krZYRNode()
    : m_dialogs(nullptr), m_subscribers(std::make_unique<gxPool>(kSubscriberCapacity))
{
    m_nodeInformation.Init(this, _("Node Information"));
    m_softwareVersion.Init(this, _("Software Version"), wxPG_LABEL, gxPROP_READONLY | gxPROP_NO_XML,
                           "-");
    m_lock.Init(this, _("Lock"), wxPG_LABEL, gxPROP_TELL_OWNER, false);
    m_nodeGeneration.Init(this, _("Node Generation"), wxPG_LABEL, gxPROP_READONLY, 1);
    m_backlight.Init(this, _("Backlight"), BacklightChoices(), wxPG_LABEL, gxPROP_TELL_OWNER, 1);
    m_portCategory.Init(this, _("Port"));
    // The "Port" category goes in last because the models add their ports to it after this
    // constructor has run.
    for (gxProperty* property :
         std::initializer_list<gxProperty*>{&m_nodeInformation, &m_softwareVersion, &m_lock,
                                            &m_nodeGeneration, &m_backlight, &m_portCategory})
        AddProperty(property);

    m_itemType.SetValue("ZYR Node");
    m_id.SetFlags(gxPROP_COLUMN | gxPROP_TELL_OWNER);
    m_name.SetFlags(gxPROP_COLUMN | gxPROP_TELL_OWNER);
    m_name.SetMaxStringLength(kNameLength);
    m_color.SetValue(wxColour(34, 34, 150));
    SetZYRDevice(true);

    for (const char* prefix : {"Node_Information", "Generic", "Plan_view"})
        m_globalPrefixes.Add(prefix);
}

krZYRNode::~krZYRNode()
{
    // The shared g_UpdatePropList outlives the node and its entries refer to it, so they go first.
    ClearUpdatePropList();
    // An answer given after the node is gone would reach nobody, and an open program pop-up
    // would keep every other node from asking.
    for (const int id :
         {krZYR_DIALOG_WRONG_PASSWORD, krZYR_DIALOG_PROGRAM_POPUP, krZYR_DIALOG_MESSAGE})
        while (wxDialog* dialog = m_dialogs.GetDlgById(id))
            dialog->Destroy();
    // The flag is shared by the nodes: a node without an open pop-up must not clear it for the one
    // that has it.
    if (m_popUpOpen)
        g_ProgramNodePopupShown = false;
    // The RDM devices stay in g_Pool; the node and its ports die here.
    for (gxObjectWithProperties* object : *m_subscribers->GetPool())
        if (auto* device = dynamic_cast<krRdmDevice*>(object))
            device->ForgetNode();
}

// A visible backlight returns at once and keeps the value it has. A hidden one is set from its
// stored attribute, even to a value outside the choices; a missing or empty attribute changes
// nothing.
void krZYRNode::LoadExtraXmlInformation(wxXmlNode* element)
{
    if (!m_backlight.HasFlag(gxPROP_HIDDEN))
        return;
    const wxXmlNode* stored = m_backlight.GetStoredElement(element);
    wxString saved;
    if (stored && stored->GetAttribute(m_backlight.GetXmlName(), &saved) && !saved.empty())
        m_backlight.SetValue(gxLeadingInt(saved));
}

void krZYRNode::HandleTimer(int elapsedMs)
{
    // Runs first, so that the steps below work with the status of this tick.
    krNetworkItem::HandleTimer(elapsedMs);
    // Repeated on each tick while the node is modified and online, not just once at the change.
    if (m_modified && IsOnline() && g_NodeServices)
        g_NodeServices->SetNodeModified();
    if (m_operation == krZYR_OP_TEST)
        TestConnectionStep(elapsedMs);
    // Comes before the pop-up: an answer taken here frees g_ProgramNodePopupShown, and a waiting
    // pop-up can open in the same tick.
    UpdateDialogs();
    if (m_popUpPending)
        ShowProgramPopUp();
    ExpireRequest();
    HandePortTimers(elapsedMs);
    RunRdmCycle(elapsedMs);
}

void krZYRNode::ExpireRequest()
{
    // With no operation running, a request that runs out is neither resent nor counted as a loss
    // of the device.
    if (m_requests.HasRunOut() && m_operation != krZYR_OP_IDLE)
        TimedOut();
}

void krZYRNode::TimedOut()
{
    std::fputs("Timed Out\n", stdout);
    // True in the base, so a time-out leads to a resend or a loss. A model that returns false
    // takes the silence as the end of the operation, and the switch below closes it.
    if (ValidTimeOut())
    {
        OperationFailed();
        return;
    }
    switch (m_operation)
    {
    case krZYR_OP_READ:
        ReadDone();
        break;
    case krZYR_OP_TEST:
        TestConnectionDone();
        break;
    case krZYR_OP_VERIFY:
        // Ends as not equal, with the firmware hint set.
        VerifyDone(false, true);
        break;
    default:
        break;
    }
}

bool krZYRNode::SendZyrNet(uint8_t* packet, int length, int timeOutMs)
{
    // Submit comes first because it writes the header into packet; sent earlier, the datagram
    // would go out without it. A refused request is not sent.
    if (!m_requests.Submit(packet, length, timeOutMs))
        return false;
    Transmit(packet, length);
    return true;
}

// The resend goes straight to Transmit: through SendZyrNet it would count as a new request with
// all its resends again. A request sent with 500 ms is given up after 500 + 5 x 300 = 2000 ms at
// the earliest.
void krZYRNode::OperationFailed()
{
    std::vector<uint8_t> resend;
    switch (m_requests.TakeRetry(resend))
    {
    case krZYRRequestEngine::Retry::kResend:
        Transmit(resend.data(), static_cast<int>(resend.size()));
        break;
    case krZYRRequestEngine::Retry::kGiveUp:
        Lost();
        break;
    case krZYRRequestEngine::Retry::kNone:
        break;
    }
}

void krZYRNode::Transmit(const uint8_t* data, int length)
{
    krZyrNetSender* sender = m_sender;
    if (!sender && g_NodeServices)
        sender = g_NodeServices->GetZyrNetSender();
    // The address is read at each send, so a resend goes to the address the node has by then.
    if (sender)
        sender->Send(data, length, GetIPAddress());
}

void krZYRNode::ReceiveZYRNet(const uint8_t* packet, int length, unsigned int senderIp)
{
    if (senderIp == kLocalHost)
    {
        std::fputs("Message From Local Host! Ignore!\n", stdout);
        return;
    }
    // Must precede the read of the opcode; the handlers also rely on a whole header being there.
    if (length < krZyrNet::kHeaderLength)
        return;
    const int opcode = packet[krZyrNet::kOpcodeOffset];
    // RDM messages go beside the pending request, so their replies may come whatever is
    // pending, and answer none of it.
    if (opcode == krZyrNet::kOpRdmMessage)
    {
        HandleRDM(packet, length);
        return;
    }
    // Until its transfer is complete a fragment ends here, with the request still pending.
    if (opcode == krZyrNet::kOpTlv && !m_requests.TakeTlvFragment(packet, length))
        return;
    const int pendingOpcode = GetPendingOpcode();
    if (pendingOpcode != -1)
    {
        if (IsRdmRequestOpcode(pendingOpcode) && pendingOpcode == opcode)
        {
            // Taken before HandleRDM, which may send the next port's request of the chain. That
            // request has the same opcode, so taking the reply afterwards would settle the new
            // request instead of the old one.
            m_requests.TakeReply(opcode);
            HandleRDM(packet, length);
            return;
        }
        // During a read a poll reply that is not awaited is dropped here. While idle it passes,
        // even if an old request is still pending.
        if (m_operation != krZYR_OP_IDLE && pendingOpcode != opcode)
            return;
    }
    if (opcode == krZyrNet::kOpPortStatus)
    {
        HandleDmxPortStatus(packet, length);
        return;
    }
    // Kept because the handler may change m_operation. A packet that starts a verify moves it from
    // 0 to 2, and the new request then stays pending.
    const int operation = m_operation;
    HandleForOperation(packet, length, senderIp);
    // A reply that ended the operation answered its request. Any other reply leaves the
    // request timed: the handler may have refused it, and then the request goes out again.
    if (operation != krZYR_OP_IDLE && m_operation == krZYR_OP_IDLE)
        m_requests.TakeReply(opcode);
}

void krZYRNode::HandleForOperation(const uint8_t* packet, int length, unsigned int senderIp)
{
    switch (m_operation)
    {
    case krZYR_OP_IDLE:
        HandleIdle(packet, length, senderIp);
        break;
    case krZYR_OP_READ:
        HandleRead(packet, length);
        break;
    case krZYR_OP_VERIFY:
        HandleVerify(packet, length);
        break;
    case krZYR_OP_PROGRAM:
        HandleProgram(packet, length);
        break;
    case krZYR_OP_PASSWORD:
        HandleProgramPassword(packet, length);
        break;
    case krZYR_OP_TEST:
        HandleTestConnectionPacket(packet, length);
        break;
    default:
        break;
    }
}

const uint8_t* krZYRNode::ProcessTLVPacket(t_TlvPacketBuffer& buffer, const uint8_t* fragment,
                                           int length)
{
    return krZYRRequestEngine::ProcessTLVPacket(buffer, fragment, length);
}

void krZYRNode::HandleIdle(const uint8_t* packet, int length, unsigned int senderIp)
{
    switch (packet[krZyrNet::kOpcodeOffset])
    {
    case krZyrNet::kOpVerifyMe:
        Verify();
        break;
    case krZyrNet::kOpSelectMe:
        // Deselecting comes first, or it would take the selection from this node again.
        if (g_Pool)
            g_Pool->DeselectAll(true);
        Select(true, true, 0);
        break;
    case krZyrNet::kOpPollReply:
        HandlePollReply(packet, length);
        break;
    case krZyrNet::kOpViewOutput:
        HandleDmxOutput(packet, length, senderIp);
        break;
    default:
        HandleUnknownOpCode(packet, length);
        break;
    }
}

void krZYRNode::HandePortTimers(int elapsedMs)
{
    // The ports' timers stand still while the node is not online.
    if (!IsOnline())
        return;
    for (krBasePortProperty* port : *GetDMXPortList())
        port->HandleTimer(elapsedMs);
}

krBasePortProperty* krZYRNode::GetPort(int packetPortNr)
{
    const krBasePortPropertyList& ports = *GetDMXPortList();
    // Packet port numbers can be out of range, so callers must expect null. With four ports, 3
    // gives the last one, while 4 and -1 give null.
    if (packetPortNr < 0 || static_cast<size_t>(packetPortNr) >= ports.size())
        return nullptr;
    return ports[static_cast<size_t>(packetPortNr)];
}

void krZYRNode::FillPortList(const wxString& category)
{
    // The new list is built aside and only swapped in under the mutex, so the worker never meets a
    // half-filled one. The order of the property list becomes the port position that GetPort uses.
    krBasePortPropertyList ports;
    const wxString wanted = GetCategoryString(category.empty() ? wxString("Port") : category);
    for (gxProperty* property : *GetPropertyList())
        if (auto* port = dynamic_cast<krBasePortProperty*>(property);
            port && property->GetCategory() == wanted)
            ports.push_back(port);
    // The take-over worker walks the port lists of the listed nodes under the list's mutex.
    std::unique_ptr<wxMutexLocker> lock;
    if (g_NetworkItemList)
        lock = std::make_unique<wxMutexLocker>(g_NetworkItemList->GetMutex());
    // The old list now sits in the local variable, which is declared before the lock and therefore
    // freed after the mutex is released.
    m_ports.swap(ports);
}

// The first port with a non-zero answer decides; later ports are not asked. 0 means that no port
// uses the universe.
int krZYRNode::UsesUniverse(int index, int type)
{
    for (krBasePortProperty* port : *GetDMXPortList())
        if (const int use = port->UsesUniverse(index, type))
            return use;
    return 0;
}

// Reaches the ports listed at the time of the call. FillPortList does not pass the option on, so
// call this after it; the same holds for the three options below.
void krZYRNode::EnableTarvelVisionNet(bool on)
{
    m_visionNet = on;
    for (krBasePortProperty* port : m_ports)
        port->SetVisionNet(on);
}

void krZYRNode::EnablePortLEDs(bool on)
{
    m_portLEDs = on;
    for (krBasePortProperty* port : m_ports)
        port->SetPortLEDs(on);
}

void krZYRNode::EnableSerialLEDs(bool on)
{
    m_serialLEDs = on;
    for (krBasePortProperty* port : m_ports)
        port->SetSerialLEDs(on);
}

void krZYRNode::EnableRedundantDMX(bool on)
{
    m_redundantDMX = on;
    for (krBasePortProperty* port : m_ports)
        port->SetRedundantDMX(on);
}

void krZYRNode::Read()
{
    if (!IsReachable(GetIPAddress()))
    {
        // A flag, not a queue: several calls while the device is unreachable end in one read.
        m_readDeferred = true;
        return;
    }
    StartReadOrVerify(krZYR_OP_READ);
}

void krZYRNode::Verify()
{
    if (!IsReachable(GetIPAddress()))
    {
        m_verifyDeferred = true;
        return;
    }
    StartReadOrVerify(krZYR_OP_VERIFY);
}

void krZYRNode::UpdateDialogs()
{
    while (wxDialog* dialog = m_dialogs.GetFirstDismissedDialog())
    {
        // The id, the answer and the password are copied out before Destroy, because
        // TakeDialogResult runs after the dialog is given up.
        const int id = dialog->GetId();
        const int result = dialog->GetReturnCode();
        wxString text;
        if (id == krZYR_DIALOG_WRONG_PASSWORD && g_NodeServices)
            text = g_NodeServices->GetEnteredPassword(*dialog);
        // Nothing refers to a dismissed dialog once its answer is read.
        dialog->Destroy();
        TakeDialogResult(id, result, text);
    }
}

void krZYRNode::TakeDialogResult(int id, int result, const wxString& text)
{
    if (id == krZYR_DIALOG_WRONG_PASSWORD)
    {
        m_wrongPasswordOpen = false;
        if (result == krZYR_ANSWER_OK)
        {
            // Must be set before Program, whose allow-programming packet carries g_Password.
            g_Password = text;
            Program(false);
        }
        else
            VerifyDone(false, false);
        return;
    }
    // A plain message box needs no follow-up, whatever its answer.
    if (id != krZYR_DIALOG_PROGRAM_POPUP)
        return;
    if (result == krZYR_ANSWER_PROGRAM)
        Program(false);
    else if (result == krZYR_ANSWER_READ)
        Read();
    else if (result == krZYR_ANSWER_PROGRAM_ALL)
    {
        Program(false);
        // For the next 5000 ms, nodes with a waiting pop-up program themselves without asking; see
        // the start of ShowProgramPopUp.
        g_YesToAllActive = kYesToAllMs;
    }
    else
        m_popUpDeclined = true;
    // Reached by all four answers, so another node may ask from now on.
    g_ProgramNodePopupShown = false;
    m_popUpOpen = false;
}

void krZYRNode::ShowProgramPopUp()
{
    if (g_YesToAllActive > 0)
    {
        Program(true);
        m_popUpPending = false;
        return;
    }
    // m_popUpPending stays set, so the node tries again on the next tick until the other pop-up is
    // answered.
    if (g_ProgramNodePopupShown)
        return;
    wxString heading = _("Inequalities Detected for '") + m_name.GetValue() + "'";
    // An ID of 0 or a hidden one is left out; an ID of 12 adds " (ID: 12)".
    if (!m_id.HasFlag(gxPROP_HIDDEN) && m_id.GetValue() != 0)
        heading += wxString::Format(" (ID: %u)", m_id.GetValue());
    wxString message = _("To (re)program the network node press [Program]\nTo read the current "
                         "configuration press [Read]\nOtherwise press [Dismiss]");
    if (m_firmwareHint)
        message += _("\nCause could be a difference in firmware. Please update if necessary");
    // These flags are set before ShowDialog because a dialog that cannot be opened is answered
    // within that call, which clears them. Set afterwards, g_ProgramNodePopupShown would stay true
    // and keep the nodes from asking.
    m_popUpPending = false;
    g_ProgramNodePopupShown = true;
    m_popUpOpen = true;
    ShowDialog(g_NodeServices ? g_NodeServices->OpenProgramPopUp(heading, message) : nullptr,
               krZYR_DIALOG_PROGRAM_POPUP, krZYR_ANSWER_DISMISS);
}

void krZYRNode::ShowMessage(const wxString& caption, const wxString& message)
{
    ShowDialog(g_NodeServices ? g_NodeServices->OpenMessage(caption, message) : nullptr,
               krZYR_DIALOG_MESSAGE, krZYR_ANSWER_OK);
}

void krZYRNode::ShowDialog(wxDialog* dialog, int id, int answer)
{
    if (dialog)
        m_dialogs.AddDialog(dialog, true);
    else
        TakeDialogResult(id, answer, wxEmptyString);
}

// Changes the read-only bit alone, since SetFlags takes the whole set and the column and owner
// flags must survive.
void krZYRNode::SetIdReadOnly(bool readOnly)
{
    const int flags = m_id.GetFlags();
    m_id.SetFlags(readOnly ? flags | gxPROP_READONLY : flags & ~gxPROP_READONLY);
}

void krZYRNode::UpdateStatus()
{
    // Read before the base call, which may change the status; the address flags are rewritten only
    // when it did.
    const int before = GetStatus();
    krNetworkItem::UpdateStatus();
    if (GetStatus() != before)
        m_ipAddressText.SetFlags(IsOnline() ? kAddressOnlineFlags : kAddressOfflineFlags);
    if (m_readDeferred)
    {
        // Cleared before Read, which sets it again if the device is still unreachable. A deferred
        // verify waits for a later call, as starting it now would replace the read just begun.
        m_readDeferred = false;
        Read();
    }
    else if (m_verifyDeferred)
    {
        m_verifyDeferred = false;
        Verify();
    }
}

void krZYRNode::Detected()
{
    krNetworkItem::Detected();
    SetIdReadOnly(true);
    // A read begun earlier is not started over.
    if (!m_readBegun)
        Read();
}

void krZYRNode::DetectedLoaded()
{
    krNetworkItem::DetectedLoaded();
    SetIdReadOnly(true);
    // A loaded node already has its settings: Verify compares them with the device, where Read
    // would overwrite them.
    Verify();
}

void krZYRNode::Back()
{
    krNetworkItem::Back();
    SetIdReadOnly(true);
    // As for a loaded node, the settings held here are compared and not overwritten.
    Verify();
}

void krZYRNode::Lost()
{
    // The engine declares the node lost on its own, also when its senders have just left it
    // lost: that is one loss.
    if (GetStatus() == krITEM_LOST)
        return;
    // The device stopped answering, so what its senders said is stale: the node is back only
    // when the device is heard again. Kept, the records brought it "Back" at the next second
    // and the engine declared it lost again and again.
    GetSenders().Clear();
    // While the device is gone its ID and address can be edited; Detected, DetectedLoaded and Back
    // lock the ID again.
    SetIdReadOnly(false);
    m_ipAddressText.SetFlags(kAddressOfflineFlags);
    // Comes last, once the senders and the flags are in their lost state.
    krNetworkItem::Lost();
}

#include "krZYRNode.h"

#include "CustomProperties/krBasePortProperty.h"
#include "Dialog/gxMessageDialog.h"
#include "Dialogs/krProgramNodeDialog.h"
#include "KorvidObjects/krSettings.h"
#include "Dialogs/krStringDialog.h"
#include "KorvidMainFrame/krGlobals.h"
#include "KorvidMainFrame/krMainFrame.h"
#include "Socket/krZyrNetSocketSender.h"
#include "krSingleTypeList.h"
#include "krZyrNetPacket.h"
#include "vuRorozer4AriveZavavu.h"

#include <wx/intl.h>
#include <wx/propgrid/propgriddefs.h>
#include <wx/propgrid/property.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode, krNetworkItem);

namespace
{
// Forgets a TLV transfer: the bytes after the received ones are zero already.
void EmptyTlvBuffer(krZYRNode::t_TlvPacketBuffer& buffer)
{
    std::fill_n(buffer.data.begin(), buffer.received, 0);
    buffer.received = 0;
}

constexpr int kSubscriberCapacity = std::numeric_limits<int>::max();
// Dialog results.
constexpr int kResultOk = wxOK;
constexpr int kResultProgram = krProgramNodeDialog::ANSWER_PROGRAM;
constexpr int kResultRead = krProgramNodeDialog::ANSWER_READ;
constexpr int kResultProgramAll = krProgramNodeDialog::ANSWER_PROGRAM_ALL;
constexpr unsigned int kLocalHost = 0x7F000001;
// "IP Address" flags: read-only while the node is online, editable otherwise.
constexpr int kAddressOnlineFlags = gxPROP_READONLY | gxPROP_COLUMN;
constexpr int kAddressOfflineFlags = gxPROP_COLUMN | gxPROP_TELL_OWNER;

bool IsRdmOpcode(int opcode)
{
    return opcode == krZyrNet::kOpRdmControl || opcode == krZyrNet::kOpRdmDeviceList ||
           opcode == krZyrNet::kOpRdmMessage;
}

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
    : m_dialogs(g_MainFrame), m_subscribers(std::make_unique<gxPool>(kSubscriberCapacity))
{
    m_nodeInformation.Init(this, _("Node Information"));
    m_softwareVersion.Init(this, _("Software Version"), wxPG_LABEL,
                           gxPROP_READONLY | gxPROP_NO_XML, "-");
    m_lock.Init(this, _("Lock"), wxPG_LABEL, gxPROP_TELL_OWNER, false);
    m_nodeGeneration.Init(this, _("Node Generation"), wxPG_LABEL, gxPROP_READONLY, 1);
    m_backlight.Init(this, _("Backlight"), BacklightChoices(), wxPG_LABEL, gxPROP_TELL_OWNER, 1);
    m_portCategory.Init(this, _("Port"));
    for (gxProperty* property : std::initializer_list<gxProperty*>{
             &m_nodeInformation, &m_softwareVersion, &m_lock, &m_nodeGeneration, &m_backlight,
             &m_portCategory})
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
    ClearUpdatePropList();
    // An answer given after the node is gone would reach nobody, and an open program pop-up
    // would keep every other node from asking.
    for (const int id : {krZYR_DIALOG_WRONG_PASSWORD, krZYR_DIALOG_PROGRAM_POPUP,
                         krZYR_DIALOG_MESSAGE})
        while (wxDialog* dialog = m_dialogs.GetDlgById(id))
            dialog->Destroy();
    if (m_popUpOpen)
        g_ProgramNodePopupShown = false;
}

void krZYRNode::AskEngine(int ask, int value)
{
    m_engineRequests.push_back({ask, value});
}

void krZYRNode::HandleTimer(int elapsedMs)
{
    krNetworkItem::HandleTimer(elapsedMs);
    if (m_modified && IsOnline() && g_MainFrame)
        g_MainFrame->SetNodeModified();
    if (m_operation == krZYR_OP_TEST)
        TestConnectionStep(elapsedMs);
    UpdateDialogs();
    if (m_popUpPending)
        ShowProgramPopUp();
    ExpireRequest(elapsedMs);
    HandePortTimers(elapsedMs);
    RunRdmCycle(elapsedMs);
}

void krZYRNode::ExpireRequest(int elapsedMs)
{
    if (CountDown(elapsedMs) && m_operation != krZYR_OP_IDLE)
        TimedOut();
}

bool krZYRNode::CountDown(int elapsedMs)
{
    std::lock_guard<std::mutex> lock(m_engineMutex);
    if (m_pendingLength == 0)
        return false;
    m_countdown -= elapsedMs;
    return m_countdown <= 0;
}

void krZYRNode::TimedOut()
{
    std::fputs("Timed Out\n", stdout);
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
        VerifyDone(false, true);
        break;
    default:
        break;
    }
}

bool krZYRNode::SendZyrNet(uint8_t* packet, int length, int timeOutMs)
{
    // The length used to be copied into the pending copy unchecked, overrunning it for a
    // request longer than 1536 bytes.
    if (length < krZyrNet::kHeaderLength || length > kPendingCapacity)
        return false;
    krZyrNet::PutMagicAndVersion(packet);
    {
        std::lock_guard<std::mutex> lock(m_engineMutex);
        m_pendingLength = length;
        m_countdown = timeOutMs;
        m_resendsLeft = kResends;
        std::memcpy(m_pending.data(), packet, static_cast<size_t>(length));
        // Every request starts an empty transfer: an answer must never be appended to what an
        // earlier answer with the same transfer id left.
        EmptyTlvBuffer(m_tlvBuffer);
    }
    Transmit(packet, length);
    return true;
}

void krZYRNode::OperationFailed()
{
    std::array<uint8_t, kPendingCapacity> copy;
    int length = 0;
    bool lost = false;
    {
        std::lock_guard<std::mutex> lock(m_engineMutex);
        if (m_pendingLength == 0)
            return;
        if (m_resendsLeft == 0)
        {
            m_pendingLength = 0;
            lost = true;
        }
        else
        {
            length = m_pendingLength;
            copy = m_pending;
            --m_resendsLeft;
            m_countdown = kResendTimeOutMs;
            EmptyTlvBuffer(m_tlvBuffer);
        }
    }
    if (lost)
        Lost();
    else
        Transmit(copy.data(), length);
}

void krZYRNode::Transmit(const uint8_t* data, int length)
{
    if (m_sender)
    {
        m_sender->Send(data, length, GetIPAddress());
        return;
    }
    if (krBaseSocket* socket = g_MainFrame ? g_MainFrame->GetZyrnetSocket() : nullptr)
        krZyrNetSocketSender(*socket).Send(data, length, GetIPAddress());
}

int krZYRNode::GetPendingLength() const
{
    std::lock_guard<std::mutex> lock(m_engineMutex);
    return m_pendingLength;
}

int krZYRNode::GetPendingOpcode() const
{
    std::lock_guard<std::mutex> lock(m_engineMutex);
    return m_pendingLength == 0 ? -1 : m_pending[krZyrNet::kOpcodeOffset];
}

int krZYRNode::GetResendsLeft() const
{
    std::lock_guard<std::mutex> lock(m_engineMutex);
    return m_resendsLeft;
}

int krZYRNode::GetCountdown() const
{
    std::lock_guard<std::mutex> lock(m_engineMutex);
    return m_countdown;
}

void krZYRNode::ReceiveZYRNet(const uint8_t* packet, int length, unsigned int senderIp)
{
    if (senderIp == kLocalHost)
    {
        std::fputs("Message From Local Host! Ignore!\n", stdout);
        return;
    }
    if (length < krZyrNet::kHeaderLength)
        return;
    const int opcode = packet[krZyrNet::kOpcodeOffset];
    if (opcode == krZyrNet::kOpTlv)
    {
        std::lock_guard<std::mutex> lock(m_engineMutex);
        if (!ProcessTLVPacket(m_tlvBuffer, packet, length))
            return;
    }
    const int pendingOpcode = GetPendingOpcode();
    if (pendingOpcode != -1)
    {
        if (IsRdmOpcode(pendingOpcode) && pendingOpcode == opcode)
        {
            HandleRDM(packet, length);
            return;
        }
        if (m_operation != krZYR_OP_IDLE && pendingOpcode != opcode)
            return;
    }
    if (opcode == krZyrNet::kOpPortStatus)
    {
        HandleDmxPortStatus(packet, length);
        return;
    }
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
    if (length < krZyrNet::kTlvData)
        return nullptr;
    const int id = GetU16BE(fragment + krZyrNet::kTlvTransferId);
    if (id != buffer.transferId)
    {
        std::fill(buffer.data.begin(), buffer.data.end(), 0);
        buffer.transferId = id;
        buffer.received = 0;
    }
    const int position = buffer.received;
    // The count the fragment declares used to be copied as it stood, writing past the buffer
    // and reading past the datagram; it is bounded by what arrived and by the buffer's limit,
    // and what does not fit is dropped.
    int count = std::min<int>(GetU16BE(fragment + krZyrNet::kTlvDataCount),
                              length - krZyrNet::kTlvData);
    if (buffer.Capacity() < position + count)
        buffer.data.resize(static_cast<size_t>(
            std::min(buffer.Capacity() + kTlvGrowth, kTlvBufferLimit)));
    count = std::min(count, buffer.Capacity() - position);
    if (buffer.data.empty())
        return nullptr;
    std::memcpy(buffer.data.data() + position, fragment + krZyrNet::kTlvData,
                static_cast<size_t>(count));
    buffer.received += count;
    return buffer.data.data();
}

void krZYRNode::HandleIdle(const uint8_t* packet, int length, unsigned int senderIp)
{
    switch (packet[krZyrNet::kOpcodeOffset])
    {
    case krZyrNet::kOpVerifyMe:
        Verify();
        break;
    case krZyrNet::kOpSelectMe:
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

void krZYRNode::RunRdmCycle(int elapsedMs)
{
    if (m_rdmCycle < kRdmCycleMs)
        m_rdmCycle += elapsedMs;
    else
    {
        m_rdmCycle = 0;
        if (g_UseQRRDMAddress && m_rdmCapable && IsOnline())
        {
            m_currentRdmPort = GetNextRdmPort(-1);
            if (m_currentRdmPort != -1)
                RDMControl(4, m_currentRdmPort);
        }
    }
    if (m_rdmRefreshCountdown > 0)
        m_rdmRefreshCountdown -= elapsedMs;
    else
        RefreshRDMDeviceList();
}

void krZYRNode::HandePortTimers(int elapsedMs)
{
    if (!IsOnline())
        return;
    for (krBasePortProperty* port : *GetDMXPortList())
        port->HandleTimer(elapsedMs);
}

int krZYRNode::GetNextRdmPort(int after)
{
    if (after == -2)
        return -2;
    const krBasePortPropertyList& ports = *GetDMXPortList();
    for (size_t i = static_cast<size_t>(after + 1); i < ports.size(); ++i)
        if (ports[i]->GetRdmMode() > 0 && ports[i]->IsOutput())
            return static_cast<int>(i);
    return -1;
}

void krZYRNode::RDMControl(int command, int port)
{
    if (!g_GlobalRDMEnabled && command != 0)
        return;
    krBasePortProperty* target = GetPort(port);
    if (!target)
        return;
    target->SetRdmControlState(command);
    m_rdmCommand = command;
    AskEngine(krZYR_ASK_RDM_CONTROL, port);
}

void krZYRNode::RefreshRDMDeviceList()
{
    m_rdmRefreshCountdown = kRdmRefreshMs;
    if (!g_GlobalRDMEnabled || !IsOnline() || g_RdmMode == 0 || m_operation == krZYR_OP_TEST)
        return;
    m_currentRdmPort = GetNextRdmPort(-1);
    while (m_currentRdmPort >= 0)
    {
        krBasePortProperty* port = GetPort(m_currentRdmPort);
        if (port && port->GetRdmControlState() != 0)
        {
            AskEngine(krZYR_ASK_DEVICE_LIST, m_currentRdmPort);
            return;
        }
        m_currentRdmPort = GetNextRdmPort(m_currentRdmPort);
    }
    m_currentRdmPort = -1;
}

krBasePortProperty* krZYRNode::GetPort(int packetPortNr)
{
    const krBasePortPropertyList& ports = *GetDMXPortList();
    if (packetPortNr < 0 || static_cast<size_t>(packetPortNr) >= ports.size())
        return nullptr;
    return ports[static_cast<size_t>(packetPortNr)];
}

void krZYRNode::FillPortList(const wxString& category)
{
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
    m_ports.swap(ports);
}

int krZYRNode::UsesUniverse(int index, int type)
{
    for (krBasePortProperty* port : *GetDMXPortList())
        if (const int use = port->UsesUniverse(index, type))
            return use;
    return 0;
}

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
        const int id = dialog->GetId();
        const int result = dialog->GetReturnCode();
        wxString text;
        if (auto* textDialog = dynamic_cast<krStringDialog*>(dialog))
            text = textDialog->GetValue();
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
        if (result == kResultOk)
        {
            g_Password = text;
            Program(false);
        }
        else
            VerifyDone(false, false);
        return;
    }
    if (id != krZYR_DIALOG_PROGRAM_POPUP)
        return;
    if (result == kResultProgram)
        Program(false);
    else if (result == kResultRead)
        Read();
    else if (result == kResultProgramAll)
    {
        Program(false);
        g_YesToAllActive = kYesToAllMs;
    }
    else
        m_popUpDeclined = true;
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
    if (g_ProgramNodePopupShown)
        return;
    wxString heading = _("Inequalities Detected for '") + m_name.GetValue() + "'";
    if (!m_id.HasFlag(gxPROP_HIDDEN) && m_id.GetValue() != 0)
        heading += wxString::Format(" (ID: %u)", m_id.GetValue());
    wxString message = _("To (re)program the network node press [Program]\nTo read the current "
                         "configuration press [Read]\nOtherwise press [Dismiss]");
    if (m_firmwareHint)
        message += _("\nCause could be a difference in firmware. Please update if necessary");
    auto* popUp = new krProgramNodeDialog(g_MainFrame, krZYR_DIALOG_PROGRAM_POPUP, heading, message);
    g_ProgramNodePopupShown = true;
    m_dialogs.AddDialog(popUp, true);
    m_popUpOpen = true;
    m_popUpPending = false;
}

void krZYRNode::ShowMessage(const wxString& caption, const wxString& message)
{
    m_dialogs.AddDialog(new gxMessageDialog(g_MainFrame, krZYR_DIALOG_MESSAGE, caption, message,
                                            wxOK, vuRorozer4AriveZavavu::GetLogo64()),
                        true);
}

void krZYRNode::SetIdReadOnly(bool readOnly)
{
    const int flags = m_id.GetFlags();
    m_id.SetFlags(readOnly ? flags | gxPROP_READONLY : flags & ~gxPROP_READONLY);
}

void krZYRNode::UpdateStatus()
{
    const int before = GetStatus();
    krNetworkItem::UpdateStatus();
    if (GetStatus() != before)
        m_ipAddressText.SetFlags(IsOnline() ? kAddressOnlineFlags : kAddressOfflineFlags);
    if (m_readDeferred)
    {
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
    Read();
}

void krZYRNode::DetectedLoaded()
{
    krNetworkItem::DetectedLoaded();
    SetIdReadOnly(true);
    Verify();
}

void krZYRNode::Back()
{
    krNetworkItem::Back();
    SetIdReadOnly(true);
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
    SetIdReadOnly(false);
    m_ipAddressText.SetFlags(kAddressOfflineFlags);
    krNetworkItem::Lost();
}

// The node as the RDM controller of the devices behind its output ports: control and
// device-list chains, the ports' RDM messages and the node's RDM subscribers.
#include "krZYRNode.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "krZyrRdmPacket.h"

#include <algorithm>

namespace
{
constexpr int kRdmOff = 0;
constexpr int kRdmOn = 1;
constexpr int kFullDiscovery = 3;
constexpr int kAdditionalDiscovery = 4;
// After an answered control request the device lists are fetched this much later.
constexpr int kRefreshAfterControlMs = 500;
} // namespace

void krZYRNode::RunRdmCycle(int elapsedMs)
{
    // Held requests wait until no operation runs, since sending one earlier would displace the
    // operation's pending request.
    if (m_operation == krZYR_OP_IDLE)
        SendDeferredRdmControls();
    // Time is added only below the limit, so discovery falls in the call after the one that
    // reaches kRdmCycleMs. The counter restarts even if the setting or the node's state then
    // prevents discovery.
    if (m_rdmCycle < kRdmCycleMs)
        m_rdmCycle += elapsedMs;
    else
    {
        m_rdmCycle = 0;
        if (g_UseQRRDMAddress && m_rdmCapable && IsOnline())
        {
            m_currentRdmPort = GetNextRdmPort(-1);
            if (m_currentRdmPort != -1)
                RDMControl(kAdditionalDiscovery, m_currentRdmPort);
        }
    }
    if (m_rdmRefreshCountdown > 0)
        m_rdmRefreshCountdown -= elapsedMs;
    else
        RefreshRDMDeviceList();
}

// Finds the next output port with an RDM mode above 0; -1 as argument starts at the first port,
// and -1 as result means there is none left. If ports 0 and 3 qualify, -1 gives 0, 0 gives 3 and 3
// gives -1. The marker -2 comes back unchanged.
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

// Sends a control command to one port, or holds it while an operation runs. With RDM globally
// disabled only kRdmOff gets through. The command is remembered in m_rdmCommand because
// HandleRdmControlReply repeats it for the next port of the chain.
void krZYRNode::RDMControl(int command, int port)
{
    if (!g_GlobalRDMEnabled && command != kRdmOff)
        return;
    krBasePortProperty* target = GetPort(port);
    if (!target)
        return;
    target->SetRdmControlState(command);
    m_rdmCommand = command;
    // The request would take the place of the operation's pending request, whose answer would
    // then no longer be taken.
    if (m_operation != krZYR_OP_IDLE)
    {
        // The chain position is held with the command, as m_currentRdmPort may have moved on by
        // the time the request is sent. A later command for the same port replaces the held one.
        m_deferredRdmControls[port] = {command, m_currentRdmPort};
        return;
    }
    // A command sent now replaces one held for this port, which would otherwise go out later and
    // override it.
    m_deferredRdmControls.erase(port);
    SendRdmControlRequest(command, port);
}

void krZYRNode::SendRdmControlRequest(int command, int port)
{
    uint8_t request[krZyrRdm::kControlLength] = {};
    krZyrNet::PutHeader(request, krZyrNet::kOpRdmControl);
    request[krZyrRdm::kPort] = static_cast<uint8_t>(port);
    request[krZyrRdm::kCommand] = static_cast<uint8_t>(command);
    SendZyrNet(request, krZyrRdm::kControlLength, kRequestTimeOutMs);
}

void krZYRNode::SendDeferredRdmControls()
{
    // One at a time: each would take the place of the one before while it awaits its answer.
    if (m_deferredRdmControls.empty() ||
        (GetPendingOpcode() == krZyrNet::kOpRdmControl && GetCountdown() > 0))
        return;
    // The entry is copied because the erase below destroys it.
    const auto [port, held] = *m_deferredRdmControls.begin();
    m_deferredRdmControls.erase(m_deferredRdmControls.begin());
    // Command and chain position are restored as they were when the request was held, so its reply
    // continues that chain and not a more recent one.
    m_rdmCommand = held.command;
    m_currentRdmPort = held.chainPort;
    SendRdmControlRequest(held.command, port);
}

// Starts the device-list chain by asking the first port whose control state is not 0. The request
// for the next port is sent by HandleRdmDeviceList when the reply is in.
void krZYRNode::RefreshRDMDeviceList()
{
    // Restarted before the checks, so a node that is offline or busy is tried again after a full
    // interval and not on every call.
    m_rdmRefreshCountdown = kRdmRefreshMs;
    // A running operation keeps its pending request; the next refresh comes in 5 s.
    if (!g_GlobalRDMEnabled || !IsOnline() || g_RdmMode == 0 || m_operation != krZYR_OP_IDLE)
        return;
    m_currentRdmPort = GetNextRdmPort(-1);
    while (m_currentRdmPort >= 0)
    {
        krBasePortProperty* port = GetPort(m_currentRdmPort);
        if (port && port->GetRdmControlState() != 0)
        {
            GetRDMDeviceList(m_currentRdmPort);
            return;
        }
        m_currentRdmPort = GetNextRdmPort(m_currentRdmPort);
    }
    m_currentRdmPort = -1;
}

void krZYRNode::GetRDMDeviceList(int port)
{
    uint8_t request[krZyrRdm::kListLength] = {};
    krZyrNet::PutHeader(request, krZyrNet::kOpRdmDeviceList);
    request[krZyrRdm::kPort] = static_cast<uint8_t>(port);
    SendZyrNet(request, krZyrRdm::kListLength, kRequestTimeOutMs);
}

void krZYRNode::EnableRDM()
{
    if (!IsReachable(GetIPAddress()))
        return;
    m_currentRdmPort = GetNextRdmPort(-1);
    // Only the first port is addressed here; the remaining ones follow reply by reply in
    // HandleRdmControlReply.
    RDMControl(kRdmOn, m_currentRdmPort);
}

void krZYRNode::DisableRDM()
{
    if (!IsReachable(GetIPAddress()))
        return;
    m_currentRdmPort = GetNextRdmPort(-1);
    RDMControl(kRdmOff, m_currentRdmPort);
}

void krZYRNode::ControlRDMPort(int command, int port)
{
    // The marker -2 limits the command to this port: GetNextRdmPort hands it back, and the reply
    // handler takes any negative result as the end of the chain.
    m_currentRdmPort = -2;
    RDMControl(command, port);
}

void krZYRNode::Discover(bool full, bool enabledOnly)
{
    if (!m_rdmCapable || !IsOnline())
        return;
    m_currentRdmPort = GetNextRdmPort(-1);
    if (m_currentRdmPort == -1)
        return;
    if (enabledOnly)
    {
        const krBasePortProperty* first = GetPort(m_currentRdmPort);
        if (!first || first->GetRdmMode() == 0 || first->GetRdmControlState() == 0)
            return;
    }
    RDMControl(full ? kFullDiscovery : kAdditionalDiscovery, m_currentRdmPort);
}

void krZYRNode::RDMDone()
{
    m_currentRdmPort = -1;
}

void krZYRNode::SendRDMPacket(const uint8_t* packet)
{
    if (!packet)
        return;
    // The caller's buffer must hold at least kMessageLength bytes. The magic and version are
    // written into a copy, as the input is const.
    uint8_t message[krZyrRdm::kMessageLength];
    std::copy(packet, packet + krZyrRdm::kMessageLength, message);
    krZyrNet::PutMagicAndVersion(message);
    Transmit(message, krZyrRdm::kMessageLength);
}

void krZYRNode::HandleRDM(const uint8_t* packet, int length)
{
    // The packet must reach past the port byte, which is read next.
    if (length <= krZyrRdm::kPort)
        return;
    krBasePortProperty* port = GetPort(packet[krZyrRdm::kPort]);
    const uint8_t status = packet[krZyrNet::kStatusOffset];
    switch (packet[krZyrNet::kOpcodeOffset])
    {
    case krZyrNet::kOpRdmControl:
        HandleRdmControlReply(port, status);
        break;
    case krZyrNet::kOpRdmDeviceList:
        HandleRdmDeviceList(port, packet, length);
        break;
    case krZyrNet::kOpRdmMessage:
        if (!port)
            return;
        if (status & krZyrRdm::kStatusBusy)
            port->SetHoldOff(krBasePortProperty::kBusyHoldOffMs);
        else
            port->HandleRDMPacket(packet, length);
        break;
    default:
        break;
    }
}

void krZYRNode::HandleRdmControlReply(krBasePortProperty* port, uint8_t status)
{
    if (!port)
    {
        m_currentRdmPort = -1;
        return;
    }
    // Each reply sets the countdown anew, so while replies follow each other within 500 ms the
    // fetch waits for the last one.
    m_rdmRefreshCountdown = kRefreshAfterControlMs;
    // Busy takes precedence over the RDM-on bit; with neither bit set the port keeps its active
    // state.
    if (status & krZyrRdm::kStatusBusy)
        port->SetRdmActive(false);
    else if (status & krZyrRdm::kStatusRdmOn)
        port->SetRdmActive(true);
    // After an off command the port counts as inactive whatever the status bits say.
    if (m_rdmCommand == kRdmOff)
        port->SetRdmActive(false);
    const int next = GetNextRdmPort(m_currentRdmPort);
    if (next < 0)
    {
        m_currentRdmPort = -1;
        return;
    }
    // Set before RDMControl, which stores this position with the request if it has to hold it.
    m_currentRdmPort = next;
    RDMControl(m_rdmCommand, next);
}

void krZYRNode::HandleRdmDeviceList(krBasePortProperty* port, const uint8_t* packet, int length)
{
    if (!port)
        return;
    if (packet[krZyrNet::kStatusOffset] & krZyrRdm::kStatusBusy)
    {
        // A busy port is given a hold-off and ends the chain; the ports after it wait for the next
        // refresh.
        port->SetHoldOff(krBasePortProperty::kBusyHoldOffMs);
        m_currentRdmPort = -1;
        return;
    }
    port->CompareRDMDeviceList(packet, length);
    const int next = GetNextRdmPort(m_currentRdmPort);
    // An operation that began meanwhile keeps its pending request.
    if (next < 0 || m_operation != krZYR_OP_IDLE)
    {
        m_currentRdmPort = -1;
        return;
    }
    m_currentRdmPort = next;
    const krBasePortProperty* following = GetPort(next);
    if (following && following->GetRdmControlState() != 0)
        GetRDMDeviceList(next);
}

void krZYRNode::FlushRDMDevices()
{
    for (krBasePortProperty* port : *GetDMXPortList())
        if (port)
            port->FlushRDMDevices();
}

void krZYRNode::RemoveLostRDMDevices()
{
    for (krBasePortProperty* port : *GetDMXPortList())
        if (port)
            port->RemoveLost();
}

// PropertyChanged hands this pool to RenameRdmDevices, so subscribed objects described as "RDM
// Device" follow a change of the node's name.
void krZYRNode::Subscribe(gxObjectWithProperties* object)
{
    if (object)
        m_subscribers->PushBack(object, true, false);
}

void krZYRNode::UnSubscribe(gxObjectWithProperties* object)
{
    if (object)
        m_subscribers->Remove(object, true, false, false);
}

/*
 * Sends a node's port levels as take-over packets and handles what the node reports back about its
 * ports. Levels are first stored in the ports, by channel or as a block of values, and nothing
 * goes out until a take-over pass walks the DMX port list and builds one packet per port due for
 * sending. In the other direction, status and output reports are unpacked, matched to a port by
 * the number they carry and handed to it. Reports that do not unpack or name an unknown port are
 * dropped.
 */
#include "krZYRNode.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krGlobals.h"
#include "krZyrNetPacket.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Patches of fixture parameters made straight to a node port.
constexpr int kFixtureLayer = 3;
constexpr int kPortStatusRequestLength = 10;
} // namespace

void krZYRNode::ZYRTakeOver(bool resendControlled)
{
    for (krBasePortProperty* port : *GetDMXPortList())
    {
        if (!port->CanTakeOver())
            continue;
        // IsChanged merges the layers, so it is asked before IsControlled.
        const bool changed = port->IsChanged();
        // An unchanged port is skipped unless resendControlled is set and the port is controlled;
        // a changed port goes out either way.
        if (!changed && !(resendControlled && port->IsControlled()))
            continue;
        const int packetPortNr = GetPacketPortNrForProperty(port);
        tZyrTakeOver packet;
        if (!SetTakeOverPort(packetPortNr, &packet))
            continue;
        std::printf("Take over port: %X\n", packetPortNr);
        port->FillTakeOverPacket(&packet);
        SendZYRTakeOverPacket(&packet, krZyrNet::kTakeOverTimeOutMs);
    }
}

void krZYRNode::SendZYRTakeOverPacket(tZyrTakeOver* packet, int timeOutMs)
{
    // Framing comes last, once the port number and levels are in the packet, and directly before
    // it is transmitted.
    packet->Frame(timeOutMs);
    Transmit(packet->data, tZyrTakeOver::kLength);
}

bool krZYRNode::SetTakeOverPort(int packetPortNr, tZyrTakeOver* packet)
{
    packet->data[tZyrTakeOver::kPort] = static_cast<uint8_t>(packetPortNr);
    return true;
}

void krZYRNode::SetChannel(unsigned short channel, int value, int packetPortNr)
{
    if (krBasePortProperty* port = GetPort(packetPortNr))
        port->SetChannel(channel, value, kFixtureLayer);
}

void krZYRNode::TakeOverPort(const T_TakeOverPortValues* values)
{
    for (krBasePortProperty* port : *GetDMXPortList())
        port->TakeOverPort(values);
}

// The number is the zero-based place in the DMX port list, so the third port gives 2; a property
// outside the list gives -1.
int krZYRNode::GetPacketPortNrForProperty(gxProperty* port)
{
    const krBasePortPropertyList& ports = *GetDMXPortList();
    const auto found = std::find(ports.begin(), ports.end(), port);
    return found == ports.end() ? -1 : static_cast<int>(found - ports.begin());
}

void krZYRNode::ViewOutputStarted(int packetPortNr)
{
    if (krBasePortProperty* port = GetPortForAbsoluteNr(packetPortNr))
        port->SetViewingOutput(true);
}

void krZYRNode::ViewOutputStopped(int packetPortNr)
{
    // Looked up by the absolute number the view was started with, as GetPort would not find a
    // slave unit's port: closing its view clears its flag and ends its requests.
    if (krBasePortProperty* port = GetPortForAbsoluteNr(packetPortNr))
        port->SetViewingOutput(false);
}

void krZYRNode::RequestAllNodePortStatus(const gxObjectWithPropertiesPool* items)
{
    for (gxObjectWithProperties* item : *items)
    {
        auto* networkItem = dynamic_cast<krNetworkItem*>(item);
        if (!networkItem || !networkItem->IsZYRDevice())
            continue;
        if (auto* node = dynamic_cast<krZYRNode*>(networkItem))
            node->RequestPortStatus();
    }
}

void krZYRNode::RequestPortStatus()
{
    // A node busy with another operation is passed over, not queued; its status is asked for only
    // when this is called again while it is idle.
    if (!HasPortStatusFeedback() || m_operation != krZYR_OP_IDLE)
        return;
    uint8_t request[kPortStatusRequestLength] = {};
    request[krZyrNet::kOpcodeOffset] = krZyrNet::kOpPortStatus;
    SendZyrNet(request, kPortStatusRequestLength, kRequestTimeOutMs);
}

void krZYRNode::HandleDmxPortStatus(const uint8_t* packet, int length)
{
    // A refused request reports nothing: the ports keep what they had.
    tZyrPortStatus status;
    // The sign is tested before the cast, as a length of -1 would turn into a huge size_t.
    if (length < 0 || !tZyrPortStatus::Unpack(packet, static_cast<size_t>(length), status) ||
        status.refused)
        return;
    for (const tZyrPortStatusEntry& entry : status.entries)
    {
        krBasePortProperty* port = GetPort(entry.label);
        if (!port)
            continue;
        const wxString text = port->UpdatePortInfo(entry);
        // The port has already taken the entry here, so ignoring feedback messages silences only
        // the log, and texts containing "Backup" are still logged.
        if (text.empty() || (g_IgnoreFeedbackMessages && !text.Contains("Backup")))
            continue;
        krLogLine(text, this, false);
    }
}

void krZYRNode::HandleDmxOutput(const uint8_t* packet, int length, unsigned int senderIp)
{
    tZyrViewOutput report;
    if (length < 0 || !tZyrViewOutput::Unpack(packet, static_cast<size_t>(length), report))
        return;
    if (krBasePortProperty* port = GetPort(report.port))
        port->UpdateViewOutputUniverse(report, senderIp);
}

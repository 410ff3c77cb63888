#include "krZYRSwitchV2.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krZyrNetDatagram.h"

#include <algorithm>

namespace
{
// The poll reply's switch part: the count of ports it reports, then one link state per port.
constexpr int kPortCountOffset = static_cast<int>(tZyrPollReply::kPortCountOffset);
constexpr int kLinkStatesOffset = kPortCountOffset + 1;

wxString LinkText(int state)
{
    switch (state)
    {
    case krZYRSwitchV2::LinkDown:
        return " Disconnected";
    case krZYRSwitchV2::Link10MBit:
        return " Connected (10MBit)";
    case krZYRSwitchV2::Link100MBit:
        return " Connected (100MBit)";
    case krZYRSwitchV2::Link1GBit:
        return " Connected (1GB)";
    default:
        return wxEmptyString;
    }
}
} // namespace

void krZYRSwitchV2::UpdatePortAndLoopStatus(const tZyrDatagram& reply, bool /*flag*/)
{
    if (GetStatus() != krITEM_ONLINE)
    {
        // A read or verify already under way (the read of a switch just found) goes on.
        if (GetOperation() == krZYR_OP_IDLE)
            Verify();
        return;
    }
    if (!reply.bytes || reply.length <= kPortCountOffset)
        return;
    const int count = std::min<int>(reply.bytes[kPortCountOffset], kSwitchPorts);
    // A reply that does not carry the states of the ports it reports is dropped.
    if (reply.length < kLinkStatesOffset + count)
        return;
    std::array<uint8_t, kSwitchPorts> states = m_linkStates;
    const int arrived = std::min(reply.length - kLinkStatesOffset, kSwitchPorts);
    std::copy_n(reply.bytes + kLinkStatesOffset, arrived, states.begin());
    if (states == m_linkStates)
        return;
    for (int i = 0; i < count; ++i)
        if (states[static_cast<size_t>(i)] != m_linkStates[static_cast<size_t>(i)])
            LogLinkChange(i, states, count);
    m_linkStates = states;
}

wxString krZYRSwitchV2::PortName(int index)
{
    const wxString alias = m_switchPorts[static_cast<size_t>(index)].GetPortAlias();
    return alias.empty() ? wxString::Format("Port %d", index + 1) : alias;
}

void krZYRSwitchV2::LogLinkChange(int index, const std::array<uint8_t, kSwitchPorts>& states,
                                  int count)
{
    const krSwitchTGPortProperty& port = m_switchPorts[static_cast<size_t>(index)];
    const int state = states[static_cast<size_t>(index)];
    const int partner = port.GetLoopPartner();
    const bool paired = port.GetMode() == krSwitchTGPortProperty::TrunkLoop && partner >= 0 &&
                        partner < kSwitchPorts;
    if (!paired)
    {
        const wxString text = LinkText(state);
        if (!text.empty())
            krLogLine(PortName(index) + text, this, false);
        return;
    }
    const wxString pair = PortName(index) + " & " + PortName(partner) + ")";
    if (state == LinkDown)
        krLogLine("Loop Failed (" + pair, this, false);
    else if (partner < count && states[static_cast<size_t>(partner)] != LinkDown)
        krLogLine("Loop is Back (" + pair, this, false);
}

std::vector<krVLANSwitchPort> krZYRSwitchV2::GetVLANPorts()
{
    std::vector<krVLANSwitchPort> ports;
    for (krSwitchTGPortProperty& port : m_switchPorts)
        if (!port.HasNoVLAN())
            ports.push_back(
                {static_cast<unsigned int>(port.GetVLANNumber()), &port.GetVLANSubscription()});
    return ports;
}

#include "krZYRSwitchV2.h"

#include "KorvidObjects/krZyrNetDatagram.h"
#include "krSwitchLinkLog.h"

#include <algorithm>

namespace
{
// The poll reply's switch part: the count of ports it reports, then one link state per port.
constexpr int kPortCountOffset = static_cast<int>(tZyrPollReply::kPortCountOffset);
constexpr int kLinkStatesOffset = kPortCountOffset + 1;
} // namespace

void krZYRSwitchV2::UpdatePortAndLoopStatus(const tZyrDatagram& reply, bool /*flag*/)
{
    if (GetStatus() != krITEM_ONLINE)
    {
        // A read or verify already under way goes on; a switch just found is read by its
        // detection, which follows the reply.
        if (GetOperation() == krZYR_OP_IDLE && GetStatus() != krITEM_CREATED)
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
    krSwitchLinkLog::LogChanges(this, *this, m_linkStates.data(), states.data(), count);
    m_linkStates = states;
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

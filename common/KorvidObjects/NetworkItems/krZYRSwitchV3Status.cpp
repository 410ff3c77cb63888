#include "krZYRSwitchV3.h"

#include "KorvidObjects/krZyrNetDatagram.h"
#include "krSwitchLinkLog.h"

#include <algorithm>

namespace
{
// The poll reply's switch part: the count of ports it reports, then one link state per port.
constexpr int kPortCountOffset = static_cast<int>(tZyrPollReply::kPortCountOffset);
constexpr int kLinkStatesOffset = kPortCountOffset + 1;
} // namespace

void krZYRSwitchV3::UpdatePortAndLoopStatus(const tZyrDatagram& reply, bool /*flag*/)
{
    const int status = GetStatus();
    if (status != krITEM_ONLINE && status != kStatusSlaveMissing)
    {
        // A read or verify already under way (the read of a switch just found) goes on.
        if (GetOperation() == krZYR_OP_IDLE)
            Verify();
        return;
    }
    if (!reply.bytes || reply.length <= kPortCountOffset)
        return;
    const int reported = std::min<int>(reply.bytes[kPortCountOffset], kMaxSwitchPorts);
    // Only the states that arrived are taken; the other ports keep theirs.
    const int arrived = std::clamp(reply.length - kLinkStatesOffset, 0, reported);
    std::array<uint8_t, kMaxSwitchPorts> states = m_linkStates;
    std::copy_n(reply.bytes + kLinkStatesOffset, arrived, states.begin());
    if (states == m_linkStates)
        return;
    krSwitchLinkLog::LogChanges(this, *this, m_linkStates.data(), states.data(), arrived);
    m_linkStates = states;
}

std::vector<krVLANSwitchPort> krZYRSwitchV3::GetVLANPorts()
{
    std::vector<krVLANSwitchPort> ports;
    for (int i = 0; i < m_switchPortCount; ++i)
    {
        krSwitchTGPortProperty& port = m_switchPorts[static_cast<size_t>(i)];
        if (!port.HasNoVLAN())
            ports.push_back(
                {static_cast<unsigned int>(port.GetVLANNumber()), &port.GetVLANSubscription()});
    }
    return ports;
}

/*
 * Brings the held link states of a switch up to date from its poll replies, logging changes on the
 * way, and lists the ports that have a VLAN.
 */
#include "krManagedSwitchStatus.h"

#include "krSwitchLinkLog.h"

#include "CustomProperties/krSwitchTGPortProperty.h"
#include "KorvidObjects/krZyrNetDatagram.h"

#include <algorithm>

namespace
{
// The poll reply's switch part: the count of ports it reports, then one link state per port.
constexpr int kPortCountOffset = static_cast<int>(tZyrPollReply::kPortCountOffset);
constexpr int kLinkStatesOffset = kPortCountOffset + 1;
} // namespace

void krManagedSwitchStatus::TakeLinkStates(gxObjectWithProperties* sender,
                                           krSwitchTGPortOwner& owner, const tZyrDatagram& reply,
                                           uint8_t* held, int capacity, bool wholeReport)
{
    if (!reply.bytes || reply.length <= kPortCountOffset)
        return;
    const int reported = std::min<int>(reply.bytes[kPortCountOffset], capacity);
    if (wholeReport && reply.length < kLinkStatesOffset + reported)
        return;
    // The reported count bounds a partial report, but a whole one may fill all of held: with
    // capacity 28, a count of 10 and 20 state bytes, 20 are taken when wholeReport is set, else
    // 10. Ports beyond that keep their held state.
    const int arrived =
        std::clamp(reply.length - kLinkStatesOffset, 0, wholeReport ? capacity : reported);
    std::vector<uint8_t> states(held, held + capacity);
    std::copy_n(reply.bytes + kLinkStatesOffset, arrived, states.begin());
    if (std::equal(states.begin(), states.end(), held))
        return;
    // Must come before held is overwritten, since the log is given the old states beside the new.
    krSwitchLinkLog::LogChanges(sender, owner, held, states.data(),
                                wholeReport ? reported : arrived);
    std::copy(states.begin(), states.end(), held);
}

// Each entry points at the port's own subscription, so the ports must outlive the list.
std::vector<krVLANSwitchPort> krManagedSwitchStatus::VLANPorts(krSwitchTGPortProperty* ports,
                                                               int count)
{
    std::vector<krVLANSwitchPort> found;
    for (int i = 0; i < count; ++i)
        if (!ports[i].HasNoVLAN())
            found.push_back({static_cast<unsigned int>(ports[i].GetVLANNumber()),
                             &ports[i].GetVLANSubscription()});
    return found;
}

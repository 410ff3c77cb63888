#pragma once

#include "KorvidObjects/krVLANSwitch.h"

#include <cstdint>
#include <vector>

class gxObjectWithProperties;
class krSwitchTGPortOwner;
class krSwitchTGPortProperty;
struct tZyrDatagram;

// What the V2 and V3 switch families take from their poll replies and give the VLANs.
namespace krManagedSwitchStatus
{
// The link states of a poll reply (the count of ports it reports, then one state per port)
// into held, which has room for capacity ports; every change is logged. A whole report
// (wholeReport) must carry the state of every port it reports, or it is dropped, and every
// state that arrived is taken; otherwise only the arrived states of reported ports are.
void TakeLinkStates(gxObjectWithProperties* sender, krSwitchTGPortOwner& owner,
                    const tZyrDatagram& reply, uint8_t* held, int capacity, bool wholeReport);
// The first count ports that have a VLAN, each with its VLAN number and subscription.
std::vector<krVLANSwitchPort> VLANPorts(krSwitchTGPortProperty* ports, int count);
} // namespace krManagedSwitchStatus

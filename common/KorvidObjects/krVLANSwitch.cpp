/*
 * Turns VLAN events into calls on the subscriptions of the ports GetVLANPorts lists, with
 * GetSwitchObject as the subscriber.
 */
#include "krVLANSwitch.h"

#include "krVLAN.h"
#include "krVLANSubscription.h"

void krVLANSwitch::SetVLANs(const std::vector<krVLAN*>& vlans)
{
    for (const krVLANSwitchPort& port : GetVLANPorts())
        port.subscription->FollowNumber(port.vlanNumber, vlans, GetSwitchObject());
}

void krVLANSwitch::ApplyVLAN(krVLAN* vlan)
{
    // Ports with another number keep the VLAN they follow, unlike in SetVLANs.
    for (const krVLANSwitchPort& port : GetVLANPorts())
        if (port.vlanNumber == vlan->GetNumber())
            port.subscription->Follow(vlan, GetSwitchObject());
}

void krVLANSwitch::SubscribedVLANDeleted(const krVLAN* vlan)
{
    for (const krVLANSwitchPort& port : GetVLANPorts())
        port.subscription->Forget(vlan);
}

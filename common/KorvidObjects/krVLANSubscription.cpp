/*
 * Pairs a port's VLAN hold: each Subscribe that Follow makes is matched by one UnSubscribe in
 * Leave, unless Forget drops it.
 */
#include "krVLANSubscription.h"

#include "krVLAN.h"

#include <algorithm>

krVLANSubscription::~krVLANSubscription()
{
    Leave();
}

void krVLANSubscription::Follow(krVLAN* vlan, gxObjectWithProperties* switchObject)
{
    if (vlan == m_vlan && switchObject == m_subscriber)
        return;
    Leave();
    if (!vlan)
        return;
    m_vlan = vlan;
    m_subscriber = switchObject;
    m_vlan->Subscribe(m_subscriber, true);
}

void krVLANSubscription::FollowNumber(unsigned int number, const std::vector<krVLAN*>& vlans,
                                      gxObjectWithProperties* switchObject)
{
    const auto found = std::find_if(vlans.begin(), vlans.end(), [&](const krVLAN* vlan) {
        return vlan->GetNumber() == number;
    });
    Follow(found == vlans.end() ? nullptr : *found, switchObject);
}

void krVLANSubscription::Leave()
{
    if (!m_vlan)
        return;
    krVLAN* left = m_vlan;
    // Cleared before UnSubscribe, whose notice can run other code: if that comes back to Leave, it
    // finds no VLAN and does not unsubscribe twice.
    m_vlan = nullptr;
    left->UnSubscribe(m_subscriber, true);
}

void krVLANSubscription::Forget(const krVLAN* vlan)
{
    if (vlan == m_vlan)
        m_vlan = nullptr;
}

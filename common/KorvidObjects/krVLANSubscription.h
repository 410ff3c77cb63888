#pragma once

#include <vector>

class gxObjectWithProperties;
class krVLAN;

// A switch port's hold on the VLAN object it follows: while it follows one, its switch is
// subscribed to that VLAN once for this port. A port keeps one as a member, so that a port
// that is destroyed leaves its VLAN and no VLAN keeps a deleted switch among its subscribers;
// a VLAN that is deleted tells the switch, whose ports then forget it without leaving it.
// The switch it subscribes must be a krVLANSwitch that lists this port among its VLAN ports:
// that is how a deleted VLAN reaches it.
class krVLANSubscription
{
public:
    krVLANSubscription() = default;
    ~krVLANSubscription();
    krVLANSubscription(const krVLANSubscription&) = delete;
    krVLANSubscription& operator=(const krVLANSubscription&) = delete;

    // The VLAN object followed; null for none.
    krVLAN* GetVLAN() const { return m_vlan; }
    // Follows the VLAN for the switch: leaves the VLAN followed so far, then subscribes the
    // switch to this one (with notice). The VLAN already followed changes nothing; null only
    // leaves.
    void Follow(krVLAN* vlan, gxObjectWithProperties* switchObject);
    // Follows the first of the VLANs with this number, or none when there is no such VLAN.
    void FollowNumber(unsigned int number, const std::vector<krVLAN*>& vlans,
                      gxObjectWithProperties* switchObject);
    // Unsubscribes the switch (with notice) from the VLAN followed, if any.
    void Leave();
    // The VLAN is being deleted: when it is the one followed, it is forgotten.
    void Forget(const krVLAN* vlan);

private:
    krVLAN* m_vlan = nullptr;
    gxObjectWithProperties* m_subscriber = nullptr;
};

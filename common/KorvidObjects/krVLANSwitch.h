#pragma once

#include "krZyrSwitchModels.h"

#include <vector>

class gxObjectWithProperties;
class krVLAN;
class krVLANSubscription;

// A switch port as the VLANs see it.
struct krVLANSwitchPort
{
    // The VLAN number the port is set to.
    unsigned int vlanNumber;
    // The port's hold on the VLAN object it follows.
    krVLANSubscription* subscription;
};

// What the VLANs ask of a ZYR switch. The switch families implement it; VLANs leave every
// other pool object alone.
class krVLANSwitch
{
public:
    // A new VLAN reaches the V2 and V3 families only.
    virtual krZyrSwitchFamily GetSwitchFamily() const = 0;
    // The switch as the VLANs' subscriber.
    virtual gxObjectWithProperties* GetSwitchObject() = 0;
    // The ports that may follow a VLAN object, in port order; ports that a port option keeps
    // from VLANs are left out.
    virtual std::vector<krVLANSwitchPort> GetVLANPorts() = 0;

    // Every port follows the first of the VLANs with its number, or none when there is none.
    void SetVLANs(const std::vector<krVLAN*>& vlans);
    // Every port set to the VLAN's number follows it.
    void ApplyVLAN(krVLAN* vlan);
    // The VLAN object is being deleted: the ports that follow it forget it.
    void SubscribedVLANDeleted(const krVLAN* vlan);

protected:
    ~krVLANSwitch() = default;
};

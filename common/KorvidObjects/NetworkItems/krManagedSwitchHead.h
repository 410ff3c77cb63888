#pragma once

#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/krZyrSwitchRecords.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

// The head of a V2 or V3 whole-switch record against the switch's settings: the name, the
// lock and the backlight are compared, each difference filed under its label; the control
// VLAN (unless hidden) and the software version are the device's and are taken. A switch
// whose record has no lock hides its lock. True when nothing differs.
template <class Record>
bool krVerifyManagedSwitchHead(krZYRNode& sw, gxUIntProperty& controlVlan, const Record& record)
{
    const auto& bytes = record.bytes;
    bool equal = true;
    // The device holds the name as it was sent: cut to the field.
    if (record.GetName() != Record::NameAsSent(sw.NameProperty().GetValue()))
    {
        sw.AddVerifyPropFailedItem(sw.NameProperty().GetLabel(), wxEmptyString);
        equal = false;
    }
    const unsigned int vlan = GetU16LE(&bytes[Record::kControlVlan]);
    if (!controlVlan.HasFlag(gxPROP_HIDDEN) && controlVlan.GetValue() != vlan)
        controlVlan.SetValue(vlan);
    sw.SoftwareVersionProperty().SetValue(krZyrLocalText(record.GetVersion()));
    const int lock = bytes[Record::kLock];
    if (lock == Record::kLockNone)
        sw.LockProperty().SetFlags(gxPROP_HIDDEN);
    else if (lock != Record::LockByte(sw.LockProperty().GetValue()))
    {
        sw.AddVerifyPropFailedItem(sw.LockProperty().GetLabel(), wxEmptyString);
        equal = false;
    }
    if (GetU16LE(&bytes[Record::kBacklight]) != sw.BacklightProperty().GetValue())
    {
        sw.AddVerifyPropFailedItem(sw.BacklightProperty().GetLabel(), wxEmptyString);
        equal = false;
    }
    return equal;
}

#pragma once

#include "krZYRSwitchV3.h"

// The four-port switch with a built-in four-port DMX unit, "DMX Ports", in slot A. Its port
// macros are the unit's. It reports the family's class record.
class krZYRNodeQN4V : public krZYRSwitchV3
{
public:
    krZYRNodeQN4V();

    // The macros of the unit in slot A; none without it.
    wxArrayString GetAvailableMacros() const;
    void SetMacro(int macro, int startUniverse, int universeType) override;
    // The built-in unit is part of the device: only the units attached after it go (a partial
    // show file merged into the switch then gives the built-in unit its settings).
    void RemoveAllSlaves() override;
};

#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>

class gxObjectWithProperties;
class krSwitchTGPortOwner;

// The link reports of the managed ZYR switches whose Ethernet ports are krSwitchTGPortProperty
// objects: the log lines of a changed link state and the colours of the states.
namespace krSwitchLinkLog
{
enum LinkState : int
{
    LinkDown = 0,
    Link10MBit = 1,
    Link100MBit = 2,
    Link1GBit = 3,
};

// The speed of a link state in Mbit/s: 10, 100, 1000; 0 for down or an unknown state.
int LinkSpeed(int state);
// " Disconnected", " Connected (10MBit)", ...; empty for an unknown state.
wxString LinkText(int state);
// The colour of a known link state; false leaves colour as it is.
bool LinkColour(int state, wxColour& colour);
// "Port %d" (index + 1), or the port's alias when it has one.
wxString PortName(krSwitchTGPortOwner& owner, int index);
// Logs, for the switch and not as alerts, every port below count whose state differs between
// before and after: a port in Trunk/Loop with a partner logs "Loop Failed (" when its link
// goes down and "Loop is Back (" when it comes up while its partner (below count) is up; any
// other port its name and link text.
void LogChanges(gxObjectWithProperties* sender, krSwitchTGPortOwner& owner, const uint8_t* before,
                const uint8_t* after, int count);
} // namespace krSwitchLinkLog

/*
 * Translates link states into log lines, speeds and colours. LogChanges compares two sets of
 * states port by port and gives each difference to LogChange, which words it as an event of the
 * single port or, for a port in trunk-loop mode whose partner exists, of the loop.
 */
#include "krSwitchLinkLog.h"

#include "CustomProperties/krSwitchTGPortProperty.h"
#include "KorvidObjects/krGlobals.h"

namespace
{
void LogChange(gxObjectWithProperties* sender, krSwitchTGPortOwner& owner, int index,
               const uint8_t* states, int count)
{
    using namespace krSwitchLinkLog;
    const krSwitchTGPortProperty* port = owner.GetSwitchPort(index);
    const int state = states[index];
    const int partner = port ? port->GetLoopPartner() : -1;
    const bool paired = port && port->GetMode() == krSwitchTGPortProperty::TrunkLoop &&
                        owner.GetSwitchPort(partner) != nullptr;
    if (!paired)
    {
        // A state that LinkText does not know gives an empty text and is not logged.
        const wxString text = LinkText(state);
        if (!text.empty())
            krLogLine(PortName(owner, index) + text, sender, false);
        return;
    }
    const wxString pair = PortName(owner, index) + " & " + PortName(owner, partner) + ")";
    // The loop fails as soon as one side goes down but is back only when both are up: if Port 9
    // returns while its partner Port 10 is down, nothing is logged until Port 10 returns too. A
    // partner at or beyond count has no state here, so no return is logged.
    if (state == LinkDown)
        krLogLine("Loop Failed (" + pair, sender, false);
    else if (partner < count && states[partner] != LinkDown)
        krLogLine("Loop is Back (" + pair, sender, false);
}
} // namespace

// The result is in MBit per second; 0 stands for a link that is down as well as for an unknown
// state.
int krSwitchLinkLog::LinkSpeed(int state)
{
    switch (state)
    {
    case Link10MBit:
        return 10;
    case Link100MBit:
        return 100;
    case Link1GBit:
        return 1000;
    default:
        return 0;
    }
}

wxString krSwitchLinkLog::LinkText(int state)
{
    switch (state)
    {
    case LinkDown:
        return " Disconnected";
    case Link10MBit:
        return " Connected (10MBit)";
    case Link100MBit:
        return " Connected (100MBit)";
    case Link1GBit:
        return " Connected (1GB)";
    default:
        return wxEmptyString;
    }
}

// For an unknown state colour is left untouched, so the caller has to look at the result.
bool krSwitchLinkLog::LinkColour(int state, wxColour& colour)
{
    switch (state)
    {
    case LinkDown:
        colour = wxColour(177, 0, 0);
        return true;
    case Link10MBit:
        colour = wxColour(250, 250, 50);
        return true;
    case Link100MBit:
        colour = wxColour(220, 100, 20);
        return true;
    case Link1GBit:
        colour = wxColour(55, 177, 0);
        return true;
    default:
        return false;
    }
}

wxString krSwitchLinkLog::PortName(krSwitchTGPortOwner& owner, int index)
{
    krSwitchTGPortProperty* port = owner.GetSwitchPort(index);
    const wxString alias = port ? port->GetPortAlias() : wxString();
    return alias.empty() ? wxString::Format("Port %d", index + 1) : alias;
}

void krSwitchLinkLog::LogChanges(gxObjectWithProperties* sender, krSwitchTGPortOwner& owner,
                                 const uint8_t* before, const uint8_t* after, int count)
{
    // The after array must already hold the whole new report, since LogChange also looks up the
    // partner's state in it.
    for (int i = 0; i < count; ++i)
        if (after[i] != before[i])
            LogChange(sender, owner, i, after, count);
}

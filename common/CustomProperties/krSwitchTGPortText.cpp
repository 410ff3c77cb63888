/*
 * Turns typed text such as "n,5" or "l,3" into port settings. SetPortFromString splits it at
 * commas: no item disables the port, one item goes to ApplyOneItem, several go to ApplyItems,
 * which leaves loop partners to ApplyLoopItem. Mode changes go through ConfigureLoopPartner, and a
 * VLAN is stored only after that call has returned true. Items after the second are not looked at.
 */
#include "krSwitchTGPortProperty.h"

namespace
{
bool ReadNumber(const wxString& text, long& number)
{
    // ToLong needs the whole text to be a number, so "5x" fails; callers use the number only on
    // true.
    return !text.empty() && text.ToLong(&number);
}

bool Is(const wxString& item, const char* letter)
{
    return item == letter || item == wxString(letter).Upper();
}

// "port 5" -> "Port 5".
wxString Capitalised(const wxString& text)
{
    if (text.empty())
        return text;
    return text.Left(1).Upper() + text.Mid(1).Lower();
}
} // namespace

void krSwitchTGPortProperty::SetPortFromString(const wxString& text)
{
    const wxArrayString items = GetValueArray(text, ',');
    if (items.empty())
        ConfigureLoopPartner(Disabled, -1, true);
    else if (items.size() == 1)
        ApplyOneItem(items[0]);
    else
        ApplyItems(items);
}

void krSwitchTGPortProperty::ApplyOneItem(const wxString& item)
{
    if (Is(item, "n"))
    {
        if (ConfigureLoopPartner(Normal, -1, true))
        {
            m_vlan = 1;
            SetSelectedVlan(static_cast<gxObjectWithPropertiesPool*>(nullptr));
        }
    }
    else if (Is(item, "l"))
    {
        // The port with the highest index pairs with the first.
        const int next = GetPortIndex() + 1;
        ConfigureLoopPartner(TrunkLoop, IsPortIndex(next) ? next : 0, true);
    }
    else if (Is(item, "t"))
        ConfigureLoopPartner(TrunkLoop, -1, true);
    else if (Is(item, "i"))
        ConfigureLoopPartner(IGMP, -1, true);
    else
        ConfigureLoopPartner(Disabled, -1, true);
}

void krSwitchTGPortProperty::ApplyItems(const wxArrayString& items)
{
    const wxString& first = items[0];
    long number = 0;
    const bool numbered = ReadNumber(items[1], number);
    if (Is(first, "n"))
    {
        // A looped port with a partner first goes to TrunkLoop with partner -1 and only then to
        // Normal. A refusal at either step returns before the VLAN is written.
        if (m_mode == TrunkLoop && m_loopPartner != -1 &&
            !ConfigureLoopPartner(TrunkLoop, -1, true))
            return;
        if (!ConfigureLoopPartner(Normal, -1, true))
            return;
    }
    else if (Is(first, "l"))
    {
        ApplyLoopItem(items[1]);
        return;
    }
    else if (Is(first, "i"))
    {
        if (!ConfigureLoopPartner(IGMP, -1, true))
            return;
    }
    else
    {
        ConfigureLoopPartner(Disabled, -1, true);
        return;
    }
    // A second item that is no number, as in "n,x", leaves m_vlan alone here although the mode was
    // already set.
    if (numbered)
    {
        m_vlan = static_cast<int>(number);
        SetSelectedVlan(static_cast<gxObjectWithPropertiesPool*>(nullptr));
    }
}

void krSwitchTGPortProperty::ApplyLoopItem(const wxString& second)
{
    long number = 0;
    if (ReadNumber(second, number))
    {
        // Typed port numbers count from 1, indexes from 0: on the port with index 2, "l,5" asks
        // for partner index 4, while "l,3" names the port itself and does nothing.
        if (number != GetPortIndex() + 1 && number > 0 &&
            number <= static_cast<long>(m_portNames.size()))
            ConfigureLoopPartner(TrunkLoop, static_cast<int>(number) - 1, true);
        return;
    }
    // Index compares case by default, so "PORT 5" is first brought to the form "Port 5".
    const int found = m_portNames.Index(Capitalised(second));
    if (found != wxNOT_FOUND && found != GetPortIndex())
        ConfigureLoopPartner(TrunkLoop, found, true);
}

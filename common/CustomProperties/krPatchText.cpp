// Reading a patch part from text. Every reader works on a copy of the fields, which only an
// accepted text commits: a refused text changes nothing.
#include "krPatchProperty.h"

#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "krPatchNodes.h"
#include "krPatchPartList.h"

#include <climits>

namespace
{
constexpr long long kLastChannel = 512;
// Ports typed as numbers up to this one are counted from 1 whatever the node has.
constexpr long long kLastPlainPortNumber = 8;

// The trimmed text as a whole number: an optional sign and decimal digits, within int's range.
bool ReadDecimal(const wxString& text, long long& number)
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    size_t i = 0;
    const bool negative = !trimmed.empty() && trimmed[0] == '-';
    if (!trimmed.empty() && (trimmed[0] == '-' || trimmed[0] == '+'))
        ++i;
    if (i == trimmed.length())
        return false;
    long long value = 0;
    for (; i < trimmed.length(); ++i)
    {
        const wxUniChar c = trimmed[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c.GetValue() - '0');
        if (value > INT_MAX)
            return false;
    }
    number = negative ? -value : value;
    return true;
}

// The port a first letter A to H (or a to h) names; -1 for any other character.
int PortOfLetter(wxUniChar c)
{
    if (c >= 'A' && c <= 'H')
        return static_cast<int>(c.GetValue() - 'A');
    if (c >= 'a' && c <= 'h')
        return static_cast<int>(c.GetValue() - 'a');
    return -1;
}

// Whether the universe model takes the pair.
bool IsValidUniverse(int universe, int type)
{
    return universe >= 0 && type >= 0 &&
           krUniverse::UniverseDataIsValid(static_cast<unsigned int>(universe),
                                           static_cast<unsigned int>(type));
}
} // namespace

bool krPatchProperty::SetPatchFromString(const wxString& text, gxProperty* previous,
                                         wxPGProperty* row)
{
    const auto* list = dynamic_cast<const krPatchPartList*>(previous);
    const wxArrayString items = GetValueArray(text, '.');
    Patch next = m_patch;
    bool addressRead = true;
    bool accepted = true;
    switch (items.size())
    {
    case 0:
        addressRead = false;
        break;
    case 1:
        if (items[0] == "-")
        {
            next.mode = krPATCH_UNPATCHED;
            addressRead = false;
        }
        else
        {
            accepted = ReadFirstFreeForm(items[0], list, next);
        }
        break;
    case 2:
        accepted = ReadUniverseForm(items, list, next);
        break;
    case 3:
        accepted = ReadNodeForm(items, list, next);
        break;
    default:
        // No form has four items or more.
        accepted = false;
        break;
    }
    if (!accepted)
        return false;
    Commit(next, next.mode == krPATCH_UNIVERSE);
    if (addressRead)
        NotifyUniverse();
    if (row)
        ChangePatchMode(row);
    return true;
}

bool krPatchProperty::SetUniverseValue(const wxString& text)
{
    Patch next = m_patch;
    if (!ReadUniverse(text, next))
        return false;
    Commit(next, true);
    return true;
}

bool krPatchProperty::SetAddressValue(const wxString& text, const krPatchPartList* previous)
{
    Patch next = m_patch;
    if (!ReadAddress(text, previous, next))
        return false;
    Commit(next, next.mode == krPATCH_UNIVERSE);
    NotifyUniverse();
    return true;
}

bool krPatchProperty::ReadNodeForm(const wxArrayString& items, const krPatchPartList* previous,
                                   Patch& next) const
{
    next.mode = krPATCH_NODE;
    long long node = 0;
    // Node IDs are never negative; -1 stands for none.
    if (!ReadDecimal(items[0], node) || node < 0)
        return false;
    next.nodeId = static_cast<int>(node);
    return ReadPort(items[1], next.nodeId, next) && ReadAddress(items[2], previous, next);
}

bool krPatchProperty::ReadPort(const wxString& text, int nodeId, Patch& next) const
{
    if (!text.empty())
    {
        if (const int lettered = PortOfLetter(text[0]); lettered >= 0)
        {
            next.port = lettered;
            return true;
        }
    }
    long long number = 0;
    if (!ReadDecimal(text, number) || number < 0)
        return false;
    // 1 to 8 count from 1 (0 is no port); a higher number must be a port of the node.
    if (number > kLastPlainPortNumber && !krPatchNodeHasPort(nodeId, static_cast<int>(number - 1)))
        return false;
    next.port = static_cast<int>(number - 1);
    return true;
}

bool krPatchProperty::ReadUniverseForm(const wxArrayString& items, const krPatchPartList* previous,
                                       Patch& next) const
{
    next.mode = krPATCH_UNIVERSE;
    return ReadUniverse(items[0], next) && ReadAddress(items[1], previous, next);
}

bool krPatchProperty::ReadFirstFreeForm(const wxString& item, const krPatchPartList* previous,
                                        Patch& next) const
{
    next.mode = krPATCH_UNIVERSE;
    // A fixture continuing from the one before takes that fixture's universe, whatever was
    // typed.
    krUniverse* before = previous ? previous->GetUniverse(m_partIndex) : nullptr;
    if (previous && !before)
        return false;
    if (before)
    {
        next.universe = before->GetIndex();
        next.universeType = before->GetType();
    }
    else if (!ReadUniverse(item, next))
    {
        return false;
    }
    next.address = 0;
    if (!IsValidUniverse(next.universe, next.universeType))
        return true;
    if (ReadAddress(wxString::Format("%d", FirstFreeChannel(next)), previous, next))
        return true;
    if (!before)
        return false;
    // The universe is full: the next one of the type, from its first channel.
    next.universe = before->GetIndex() + 1;
    return IsValidUniverse(next.universe, next.universeType) && ReadAddress("1", nullptr, next);
}

int krPatchProperty::FirstFreeChannel(const Patch& patch) const
{
    krUniverse* universe = krUniverse::FindUniverse(patch.universe, patch.universeType);
    // A universe still to be made has nothing patched in it.
    return universe ? universe->GetFirstFreeChannel(GetOwnerObject(), m_partIndex) : 1;
}

bool krPatchProperty::ReadUniverse(const wxString& text, Patch& next) const
{
    int type = next.universeType;
    int universe = next.universe;
    if (!krUniverseHelper::ToTypeAndIndex(text, type, universe))
        return false;
    next.universeType = type;
    next.universe = universe;
    return true;
}

bool krPatchProperty::FitsUniverse(long long address) const
{
    const long long last = g_OnlyAllowValidPatch ? address + m_align - 1 : address;
    return last <= kLastChannel;
}

bool krPatchProperty::ReadAddress(const wxString& text, const krPatchPartList* previous,
                                  Patch& next) const
{
    long long typed = 0;
    if (!ReadDecimal(text.BeforeFirst('/'), typed) || !FitsUniverse(typed))
        return false;
    const bool stepped = text.Find('/') != wxNOT_FOUND;
    long long step = 0;
    if (stepped && !ReadDecimal(text.AfterFirst('/'), step))
        return false;
    long long address = typed;
    if (previous)
    {
        const int before = previous->GetAddress(m_partIndex);
        // A part of the fixture before that has no address gives nothing to continue from.
        if (before == -1)
            return false;
        if (before != -2)
            address = before + (stepped ? step : previous->GetDefaultAlign(m_partIndex));
    }
    if (address < 0 || !FitsUniverse(address))
        return false;
    next.address = static_cast<int>(address);
    return true;
}

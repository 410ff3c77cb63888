/*
 * Turns a node's stored values into short texts: the translated names of the macro mask's set
 * bits, a universe number marked by protocol, and the device word cut from the item type.
 */
#include "krZYRNode.h"

#include "krSettings.h"
#include "krUniverseHelper.h"

#include <wx/intl.h>

namespace
{
// By bit of the macro mask.
const char* const kMacroNames[] = {
    "All Ports Disabled",      "All Ports Input", "All Ports Output",
    "Half Input, Half Output", "All Same Output", "Splitter Mode: Port 1 Input, Rest Output",
};

constexpr size_t kModelWordStart = 11; // after "ZYR Korvid "
} // namespace

wxArrayString krZYRNode::GetAvailableMacros() const
{
    wxArrayString names;
    // Bit n selects entry n, so a mask of 5 gives entries 0 and 2. Bits beyond the table's end are
    // ignored.
    for (size_t bit = 0; bit < sizeof kMacroNames / sizeof kMacroNames[0]; ++bit)
        if (m_macroMask & (1u << bit))
            names.Add(wxGetTranslation(kMacroNames[bit]));
    return names;
}

// Art-Net universe 10 reads "a11" in decimal but "aa" in hex, where nothing is added.
wxString krZYRNode::GetUniverseString(int universe, int type)
{
    switch (type)
    {
    case krUNIVERSE_SACN:
        return wxString::Format("s%d", universe);
    case krUNIVERSE_ARTNET:
        // Typed decimal Art-Net numbers count from 1, as the universes are shown.
        return g_ArtNetHex ? wxString::Format("a%x", universe)
                           : wxString::Format("a%d", universe + 1);
    case krUNIVERSE_SHOWNET:
        return wxString::Format("n%d", universe);
    default:
        return wxEmptyString;
    }
}

wxString krZYRNode::GetFirwareDeviceName()
{
    return GetModelWord(m_itemType.GetValue()).Lower();
}

wxString krZYRNode::GetModelWord(const wxString& itemType)
{
    // "ZYR Korvid Ab4 X" gives "Ab4"; a text of 11 characters or fewer gives an empty word.
    return itemType.Mid(kModelWordStart).BeforeFirst(' ');
}

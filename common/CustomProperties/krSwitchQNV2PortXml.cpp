/*
 * Writes a port's settings to its XML element and reads them back, with the krPortXml helpers
 * doing the element and number work. The mode travels as text and decides which further values are
 * stored: the VLAN and an optional Filter child for a fixed VLAN, the trunk entries for a
 * third-party link. Reading takes the same branches, so values that the stored mode does not use
 * are left as the port has them.
 */
#include "krPortXml.h"
#include "krSwitchQNV2PortProperty.h"

#include <wx/xml/xml.h>

#include <array>

namespace
{
using Port = krSwitchQNV2PortProperty;

// Indexed by mode number: mode 2 is saved as "Fixed VLAN" and that text is read back as 2.
// Reordering or rewording an entry changes the meaning of files already saved.
const std::array<const char*, 6> kModeTexts = {
    "Disabled", "Auto", "Fixed VLAN", "Fixed Trunk", "Third Party Link", "LAG"};

// The mode a text names; -1 for none.
int ModeFromText(const wxString& text)
{
    for (size_t mode = 0; mode < kModeTexts.size(); ++mode)
        if (text == kModeTexts[mode])
            return static_cast<int>(mode);
    return -1;
}

// Just these filter modes carry a universe range; saving and reading both ask here, so they agree
// on when StartUniverse and Size count.
bool FiltersUniverses(int filterMode)
{
    return filterMode == Port::FilterArtNetOnly || filterMode == Port::FilterSacnOnly;
}

wxString TaggedName(size_t n)
{
    return wxString::Format("Tagged_%d", static_cast<int>(n));
}
} // namespace

void krSwitchQNV2PortProperty::SaveToXml(wxXmlNode* parent)
{
    if (!parent)
        return;
    wxXmlNode* element = krPortXml::AddPortElement(*this, parent, m_alias);
    krPortXml::AddNumber(element, "Speed", m_linkSpeed);
    // A mode outside the table has no text, and indexing with it would run past the array. The
    // element then keeps what was written so far.
    if (m_mode < Disabled || m_mode > LAG)
        return;
    element->AddAttribute("Mode", kModeTexts[static_cast<size_t>(m_mode)]);
    if (m_mode == FixedVLAN)
    {
        krPortXml::AddNumber(element, "VLAN", m_vlan);
        if (m_filterMode != FilterDisabled)
        {
            wxXmlNode* filter = krPortXml::AddElement(element, "Filter");
            krPortXml::AddNumber(filter, "Mode", m_filterMode);
            if (FiltersUniverses(m_filterMode))
            {
                krPortXml::AddNumber(filter, "StartUniverse", m_startUniverse);
                krPortXml::AddNumber(filter, "Size", m_universeCount);
            }
        }
    }
    if (m_mode == ThirdPartyLink)
    {
        // Entry 0 is the untagged one; entry 1 becomes "Tagged_1", entry 2 "Tagged_2" and so on.
        krPortXml::AddNumber(element, "Untagged", m_trunk[0]);
        for (size_t n = 1; n < kTrunkEntries; ++n)
            krPortXml::AddNumber(element, TaggedName(n), m_trunk[n]);
    }
}

bool krSwitchQNV2PortProperty::HandleXmlNode(wxXmlNode* parent)
{
    wxXmlNode* element = parent ? krPortXml::FindPortElement(*this, parent) : nullptr;
    // A missing element is not an error: the port stays unchanged and the result is still true.
    if (!element)
        return true;
    m_alias = krPortXml::ReadAlias(element);
    m_linkSpeed = krPortXml::ReadNumber(element, "Speed", "0");
    const int mode = ModeFromText(element->GetAttribute("Mode", wxEmptyString));
    // With no Mode text, or an unknown one, the alias and speed read above stay, and the mode and
    // its values are not touched.
    if (mode == -1)
        return true;
    m_mode = mode;
    if (mode == FixedVLAN)
    {
        m_vlan = krPortXml::ReadNumber(element, "VLAN", "1");
        ReadFilter(element);
    }
    else if (mode == ThirdPartyLink)
    {
        m_trunk[0] = krPortXml::ReadNumber(element, "Untagged", "");
        for (size_t n = 1; n < kTrunkEntries; ++n)
            m_trunk[n] = krPortXml::ReadNumber(element, TaggedName(n), "0");
    }
    return true;
}

void krSwitchQNV2PortProperty::ReadFilter(const wxXmlNode* element)
{
    for (const wxXmlNode* filter = element->GetChildren(); filter; filter = filter->GetNext())
    {
        // Other node kinds, such as text or comments, are passed over. Should there be several
        // Filter elements, the last one wins.
        if (filter->GetType() != wxXML_ELEMENT_NODE || filter->GetName() != "Filter")
            continue;
        m_filterMode = krPortXml::ReadNumber(filter, "Mode", "0");
        if (!FiltersUniverses(m_filterMode))
            continue;
        m_startUniverse = krPortXml::ReadNumber(filter, "StartUniverse", "1");
        m_universeCount = krPortXml::ReadNumber(filter, "Size", "1");
    }
}

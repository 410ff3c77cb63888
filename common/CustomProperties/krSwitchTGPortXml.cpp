/*
 * Writes a switch port's settings to XML and reads them back. SaveToXml adds the port's element
 * and then the attributes its mode calls for, returning early when there are no more;
 * HandleXmlNode finds the element again and chooses by the Mode text. Modes are stored as words,
 * so the two methods must agree on the spelling in ModeText. "Filter" is only read, never written:
 * it becomes IGMP, and ReadArtNetFilter collects its universes.
 */
#include "KorvidObjects/krUniverse.h"
#include "krPortXml.h"
#include "krSwitchTGPortProperty.h"

#include <wx/xml/xml.h>

namespace
{
const char* ModeText(int mode)
{
    switch (mode)
    {
    case krSwitchTGPortProperty::Disabled:
        return "Disabled";
    case krSwitchTGPortProperty::Normal:
        return "Normal";
    case krSwitchTGPortProperty::TrunkLoop:
        return "Loop";
    case krSwitchTGPortProperty::IGMP:
        return "IGMP";
    case krSwitchTGPortProperty::Monitor:
        return "Monitor";
    case krSwitchTGPortProperty::LAG:
        return "Link Aggregation";
    default:
        // On null SaveToXml stops before Mode, VLAN, Partner and Type. Such an element matches no
        // branch when read, so m_mode keeps its value.
        return nullptr;
    }
}

// The universe type a filter entry names: 0 sACN, 1 Art-Net, -1 any other.
int FilterUniverseType(const wxXmlNode* entry)
{
    // The match is exact: "sacn" or a missing attribute gives -1, and ReadArtNetFilter passes over
    // the entry.
    const wxString type = entry->GetAttribute("UniverseType", wxEmptyString);
    if (type == "sACN")
        return 0;
    if (type == "Art-Net")
        return 1;
    return -1;
}
} // namespace

void krSwitchTGPortProperty::SaveToXml(wxXmlNode* parent)
{
    if (!parent)
        return;
    wxXmlNode* element = krPortXml::AddPortElement(*this, parent, m_alias);
    // A hidden setting is neither written here nor read in HandleXmlNode, so a load leaves
    // m_autoTrunking as it is.
    if (!m_autoTrunkHidden)
        krPortXml::AddNumber(element, "EnableAutoTrunk", m_autoTrunking ? 1 : 0);
    const char* mode = ModeText(m_mode);
    if (!mode)
        return;
    element->AddAttribute("Mode", mode);
    if (m_mode == Disabled)
        return;
    if ((m_mode == Normal || m_mode == IGMP) && !m_noVLAN)
        krPortXml::AddNumber(element, "VLAN", m_vlan);
    if (m_mode == TrunkLoop)
        krPortXml::AddNumber(element, "Partner", m_loopPartner);
    krPortXml::AddNumber(element, "Type", m_portType);
}

bool krSwitchTGPortProperty::HandleXmlNode(wxXmlNode* parent)
{
    wxXmlNode* element = parent ? krPortXml::FindPortElement(*this, parent) : nullptr;
    // A port without an element keeps all its settings, and that still counts as success.
    if (!element)
        return true;
    m_alias = krPortXml::ReadAlias(element);
    if (!m_autoTrunkHidden)
        m_autoTrunking = krPortXml::ReadNumber(element, "EnableAutoTrunk", "1") != 0;
    m_portType = krPortXml::ReadNumber(element, "Type", "0");
    const wxString mode = element->GetAttribute("Mode", wxEmptyString);
    if (mode == "Disabled")
        m_mode = Disabled;
    else if (mode == "Normal")
    {
        m_mode = Normal;
        if (!m_noVLAN)
            m_vlan = krPortXml::ReadNumber(element, "VLAN", "1");
    }
    else if (mode == "Loop")
    {
        // Each side of a pair carries its own half: the partner port is not touched.
        const int partner = krPortXml::ReadNumber(element, "Partner", "1");
        m_mode = TrunkLoop;
        // Partner is an index from 0, as saved, unlike the typed numbers that count from 1. On the
        // port with index 3, Partner 3 would pair it with itself and becomes -1; other values go
        // through ValidPartner.
        m_loopPartner = partner == GetPortIndex() ? -1 : ValidPartner(partner);
        NotifyOwner();
    }
    else if (mode == "Filter")
    {
        m_mode = IGMP;
        ReadArtNetFilter(element);
    }
    else if (mode == "Monitor")
        m_mode = Monitor;
    else if (mode == "Link Aggregation")
        m_mode = LAG;
    else if (mode == "IGMP")
    {
        m_mode = IGMP;
        m_vlan = krPortXml::ReadNumber(element, "VLAN", "1");
    }
    return true;
}

void krSwitchTGPortProperty::ReadArtNetFilter(const wxXmlNode* element)
{
    for (const wxXmlNode* filter = element->GetChildren(); filter; filter = filter->GetNext())
    {
        // Child nodes can also be text or comments, so both loops test the node type before using
        // a node as an element.
        if (filter->GetType() != wxXML_ELEMENT_NODE || filter->GetName() != "Art-NetFilter")
            continue;
        for (const wxXmlNode* entry = filter->GetChildren(); entry; entry = entry->GetNext())
        {
            if (entry->GetType() != wxXML_ELEMENT_NODE)
                continue;
            const int type = FilterUniverseType(entry);
            if (type == -1)
                continue;
            const int id = krPortXml::ReadNumber(entry, "ID", "0");
            // An ID for which GetUniverse returns null is dropped, so no null pointer gets into
            // the list.
            if (krUniverse* universe = krUniverse::GetUniverse(id, type))
                m_filterUniverses.push_back(universe);
        }
    }
}

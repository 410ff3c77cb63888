/*
 * Converts a switch port's settings to and from its XML element. SaveToXml writes alias and mode
 * for a known mode, and only Filter mode adds the "Art-Net" and "MA-Net" children. HandleXmlNode
 * walks the same structure back into m_settings and stops early where the file has nothing further
 * to give. Both directions take the mode words from ModeText, while the universe type words are
 * spelled out once for writing and once for reading and have to stay equal.
 */
#include "krSwitchPortProperty.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverse.h"
#include "Object/gxPool.h"
#include "krPortXml.h"

#include <wx/xml/xml.h>

namespace
{
// These words are the stored format, so they are not translated. Changing one makes files saved
// with the old word fail in ReadMode.
wxString ModeText(int mode)
{
    switch (mode)
    {
    case krSwitchPortProperty::kModeDisabled:
        return "Disabled";
    case krSwitchPortProperty::kModeNormal:
        return "Normal";
    case krSwitchPortProperty::kModeLoop:
        return "Loop";
    case krSwitchPortProperty::kModeFilter:
        return "Filter";
    case krSwitchPortProperty::kModeMonitor:
        return "Monitor";
    default:
        return wxEmptyString;
    }
}

// False, with the mode unchanged, for a text that names no mode.
bool ReadMode(const wxString& text, int& mode)
{
    // The scan relies on every number from kModeDisabled to kModeMonitor having a word in
    // ModeText. A missing "Mode" attribute arrives as empty text and would match a number without
    // one.
    for (int candidate = krSwitchPortProperty::kModeDisabled;
         candidate <= krSwitchPortProperty::kModeMonitor; ++candidate)
        if (text == ModeText(candidate))
        {
            mode = candidate;
            return true;
        }
    return false;
}

// The "UniverseType" the reader takes back; empty for a type it does not read.
wxString FilterUniverseTypeText(int type)
{
    if (type == krUNIVERSE_ARTNET)
        return "Art-Net";
    if (type == krUNIVERSE_SACN)
        return "sACN";
    return wxEmptyString;
}

// Appended, so that the file holds the list in its order and reads back the same list.
void SaveFilterUniverse(const krUniverse& universe, wxXmlNode* artNet)
{
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, "Universe");
    artNet->AddChild(element);
    element->AddAttribute("ID", wxString::Format("%d", universe.GetIndex()));
    // A universe of another type is still written, but without "UniverseType", so
    // ReadFilterUniverses skips it.
    const wxString type = FilterUniverseTypeText(universe.GetType());
    if (!type.empty())
        element->AddAttribute("UniverseType", type);
}

// The universes of the "Art-Net" element's children in file order; children of an unknown
// type are passed over.
gxObjectWithPropertiesPool ReadFilterUniverses(const wxXmlNode* artNet)
{
    gxObjectWithPropertiesPool universes;
    for (const wxXmlNode* child = artNet->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString typeText = child->GetAttribute("UniverseType", wxEmptyString);
        int type = -1;
        if (typeText == "Art-Net")
            type = krUNIVERSE_ARTNET;
        else if (typeText == "sACN")
            type = krUNIVERSE_SACN;
        else
            continue;
        const int number = krPortXml::ReadNumber(child, "ID", "0");
        // A universe that is not found is dropped, so the list can come out shorter than the one
        // in the file.
        if (krUniverse* universe = krUniverse::GetUniverse(number, type))
            universes.push_back(universe);
    }
    return universes;
}
} // namespace

void krSwitchPortProperty::SaveToXml(wxXmlNode* element)
{
    wxXmlNode* port = krPortXml::AddPortElement(*this, element, m_settings.alias);
    const wxString mode = ModeText(m_settings.mode);
    // The port element with its alias is already in place here; a mode without a word just leaves
    // out "Mode" and everything after it.
    if (mode.empty())
        return;
    port->AddAttribute("Mode", mode);
    if (m_settings.mode != kModeFilter)
        return;
    wxXmlNode* artNet = krPortXml::AddElement(port, "Art-Net");
    artNet->AddAttribute("Filter", m_settings.artNetFilter ? "Enabled" : "Disabled");
    // The list holds plain pointers, so the pool is asked first: dynamic_cast reads the object and
    // must not run on one that is gone. Without a pool no universe is written.
    if (m_settings.artNetFilter)
        for (gxObjectWithProperties* object : m_settings.filterUniverses)
            if (g_Pool && g_Pool->HasObject(object))
                if (const auto* universe = dynamic_cast<const krUniverse*>(object))
                    SaveFilterUniverse(*universe, artNet);
    // Here "Enabled" means that MA-Net passes, the opposite sense of m_settings.maNetBlock: 1 is
    // written as "Blocked", 0 as "Enabled".
    wxXmlNode* maNet = krPortXml::AddElement(port, "MA-Net");
    maNet->AddAttribute("Filter", m_settings.maNetBlock ? "Blocked" : "Enabled");
}

bool krSwitchPortProperty::HandleXmlNode(wxXmlNode* element)
{
    wxXmlNode* port = krPortXml::FindPortElement(*this, element);
    if (!port)
        return true;
    m_settings.alias = krPortXml::ReadAlias(port);
    // The alias has been taken by now; an unknown or missing mode keeps the old mode and the old
    // filter settings.
    if (!ReadMode(port->GetAttribute("Mode", wxEmptyString), m_settings.mode))
        return true;
    if (m_settings.mode != kModeFilter)
        return true;
    for (const wxXmlNode* child = port->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString filter = child->GetAttribute("Filter", wxEmptyString);
        if (child->GetName() == "Art-Net")
        {
            // Any text but "Enabled", a missing attribute included, turns the filter off. The
            // universe list is then left as it was, not emptied.
            m_settings.artNetFilter = filter == "Enabled" ? 1 : 0;
            if (m_settings.artNetFilter)
                m_settings.filterUniverses = ReadFilterUniverses(child);
        }
        else if (child->GetName() == "MA-Net")
        {
            m_settings.maNetBlock = filter == "Blocked" ? 1 : 0;
        }
    }
    return true;
}

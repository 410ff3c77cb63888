/*
 * Writes the mirroring setting to the show file and reads it back. The monitor port is an
 * attribute of the setting's element, and each other port is a child whose name carries its
 * 1-based number. Reading goes through the checked setters, so the parent switch must be set
 * beforehand or the monitor port is dropped.
 */
#include "krSwitchMonitorProperty.h"

#include <wx/xml/xml.h>

#include <climits>

namespace
{
const char* const kMonitorPortAttribute = "MonitorPort";
const char* const kDirectionAttribute = "Direction";

// The number a text holds; fallback for a text that is no number within int's range.
int NumberOf(const wxString& text, int fallback)
{
    long number = 0;
    // The range test matters where long is wider than int, as the cast would otherwise change the
    // number.
    if (!text.ToLong(&number) || number < INT_MIN || number > INT_MAX)
        return fallback;
    return static_cast<int>(number);
}
} // namespace

void krSwitchMonitorProperty::SaveToXml(wxXmlNode* category)
{
    if (!category)
        return;
    wxXmlNode* element = AddXmlElement(category, GetLabel());
    // With mirroring off the element stays bare. Reading it back, the missing attribute counts as
    // -1, while the element's presence keeps the setting from being hidden.
    if (m_monitorPort == kNoMonitorPort)
        return;
    element->AddAttribute(kMonitorPortAttribute, wxString::Format("%d", m_monitorPort));
    for (int i = 0; i < GetPortCount(); ++i)
    {
        if (i == m_monitorPort)
            continue;
        auto* port = new wxXmlNode(wxXML_ELEMENT_NODE,
                                   GetXmlElementName(wxString::Format("Port %d", i + 1)));
        port->AddAttribute(kDirectionAttribute, DirectionLabel(GetDirection(i)));
        // Each port goes in front of the earlier ones, so ports 1, 2 and 3 end up as 3, 2, 1. The
        // order has no effect on reading.
        if (wxXmlNode* first = element->GetChildren())
            element->InsertChild(port, first);
        else
            element->AddChild(port);
    }
}

bool krSwitchMonitorProperty::HandleXmlNode(wxXmlNode* category)
{
    wxXmlNode* element = category ? GetChildElement(category, GetXmlElementName(GetLabel()))
                                  : nullptr;
    if (!element)
    {
        SetFlags(gxPROP_HIDDEN | gxPROP_NO_XML);
        return true;
    }
    SetMonitorPort(NumberOf(element->GetAttribute(kMonitorPortAttribute, "-1"), kNoMonitorPort));
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
        ReadPortElement(child);
    return true;
}

// A port number outside the 18 directions or a direction text that names none leaves the
// stored directions as they are.
void krSwitchMonitorProperty::ReadPortElement(const wxXmlNode* element)
{
    if (element->GetType() != wxXML_ELEMENT_NODE)
        return;
    // "Port_3" gives 3 and thus index 2. A name without a number falls back to 0, becomes -1 and
    // is rejected below.
    const int port = NumberOf(element->GetName().AfterLast('_'), 0) - 1;
    // A missing attribute means Off and is stored, whereas an unknown text gives -1 and is
    // skipped.
    const int direction = DirectionFromLabel(element->GetAttribute(kDirectionAttribute, "Off"));
    if (port < 0 || port >= kMaxPorts || direction < 0)
        return;
    SetDirection(port, direction);
}

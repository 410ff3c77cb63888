/*
 * Stores an input port as an XML element holding alias and mode, with the universe as a child.
 * Reading stops at the first missing or unaccepted part, keeping the later settings as they were.
 */
#include "krInputPortProperty.h"
#include "krPortXml.h"

#include "KorvidObjects/krUniverseHelper.h"

#include <wx/xml/xml.h>

void krInputPortProperty::SaveToXml(wxXmlNode* element)
{
    wxXmlNode* port = krPortXml::AddPortElement(*this, element, m_settings.alias);
    const int mode = m_settings.inputMode;
    const wxString modeText = krPortXml::InputModeText(mode, krINPUT_PORT_DISABLED);
    // A mode that has no text is left out rather than written as an empty attribute.
    if (!modeText.empty())
        port->AddAttribute("Mode", modeText);
    // A disabled port writes no universe, so its remembered universe is not saved.
    if (mode == krINPUT_PORT_DISABLED)
        return;
    wxXmlNode* universe = krPortXml::SaveUniverse(*this, krPortXml::UniverseStyle::KnownTypes,
                                                  m_settings.universe, "Universe", port);
    if (m_settings.universe.type == krUNIVERSE_SACN)
        krPortXml::AddNumber(universe, "UniversePriority", m_settings.priority);
}

bool krInputPortProperty::HandleXmlNode(wxXmlNode* element)
{
    wxXmlNode* port = krPortXml::FindPortElement(*this, element);
    if (!port)
        return true;
    m_settings.alias = krPortXml::ReadAlias(port);
    // The alias has already been taken over here, so it loads even when the mode is not accepted.
    if (!krPortXml::ReadInputMode(port, krINPUT_PORT_DISABLED, m_settings.inputMode))
        return true;
    const wxXmlNode* universe = krPortXml::FirstChildNamed(port, "Universe");
    if (!universe)
        return true;
    m_settings.priority = krPortXml::ReadNumber(universe, "UniversePriority", "-1");
    krPortXml::ReadUniverse(*this, universe, m_settings.universe);
    return true;
}

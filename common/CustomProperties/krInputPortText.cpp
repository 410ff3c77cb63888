/*
 * Converts between a port's mode and universe and their short text form, with the output side left
 * to krPortText.
 */
#include "krInputPortProperty.h"

#include "krPortText.h"

void krInputPortProperty::SetPortFromString(const wxString& text)
{
    // "-" disables the port but keeps its universe; a lone universe means Normal; two items are a
    // mode letter and a universe. Three or more items change nothing.
    const wxArrayString items = GetValueArray(text, ',');
    if (items.size() == 1 && items[0] == "-")
    {
        m_settings.inputMode = krINPUT_PORT_DISABLED;
    }
    else if (items.size() == 1)
    {
        m_settings.inputMode = krINPUT_PORT_NORMAL;
        SetUniverseValueFromString(items[0], m_settings.universe);
    }
    else if (items.size() == 2)
    {
        m_settings.inputMode = krPortText::InputModeFromLetter(items[0]);
        SetUniverseValueFromString(items[1], m_settings.universe);
    }
}

wxString krInputPortProperty::GetPortConfig()
{
    return krPortText::InputConfig(m_settings.inputMode, m_settings.universe);
}

wxString krInputPortProperty::GetValueString(wxPGProperty* row)
{
    return krPortText::InputValue(m_settings.inputMode, m_settings.universe);
}

/*
 * Converts between the port and its comma-separated shortcut text. The number of items picks the
 * path: a single item is handled here, two to four go to krPortText::ReadOutput, and any other
 * number leaves the port unchanged. The conversions in krPortText reach the settings through
 * Members().
 */
#include "krOutputPortProperty.h"

#include "krPortText.h"

namespace
{
krPortText::OutputMembers Members(krOutputPortProperty& port)
{
    krOutputPortSettings& s = port.GetSettings();
    return {port, s.output, s.primary, s.secondary, s.tertiary, s.resend};
}
} // namespace

void krOutputPortProperty::SetPortFromString(const wxString& text)
{
    const wxArrayString items = GetValueArray(text, ',');
    if (items.size() == 1)
    {
        if (items[0] == "-")
        {
            // Only the mode changes; the universes and the other settings keep their values.
            m_settings.output.outputMode = krOUTPUT_DISABLED;
        }
        else if (krPortText::IsLetter(items[0], 'z'))
        {
            m_settings.output.outputMode = krOUTPUT_OUT_ZERO;
        }
        else
        {
            m_settings.output.outputMode = krOUTPUT_SINGLE;
            SetUniverseValueFromString(items[0], m_settings.primary);
        }
    }
    else if (items.size() >= 2 && items.size() <= 4)
    {
        krPortText::ReadOutput(Members(*this), items, 0);
    }
}

wxString krOutputPortProperty::GetPortConfig()
{
    return krPortText::OutputConfig(Members(*this));
}

wxString krOutputPortProperty::GetValueString(wxPGProperty* row)
{
    return krPortText::OutputValue(Members(*this), krOUTPUT_PRIORITY, krPortText::UniverseNames());
}

wxString krOutputPortProperty::GetExtendedValueString(wxPGProperty* row)
{
    return krPortText::OutputValue(Members(*this), krOUTPUT_PRIORITY,
                                   krPortText::UniverseNames(true));
}

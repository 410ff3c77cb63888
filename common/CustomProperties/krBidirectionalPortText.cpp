#include "krBidirectionalPortProperty.h"

#include "krPortText.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"

namespace
{
using krPortText::IsLetter;

// The rate of the "33 Fps" choice, which "o,z" sets.
constexpr int kOutZeroRate = 30;

krPortText::OutputMembers Members(krBidirectionalPortProperty& port)
{
    krBidirectionalSettings& s = port.GetSettings();
    return {port, s.output, s.primary, s.secondary, s.tertiary, s.resend};
}

// ASCII digits after an optional sign; the empty text counts as a number.
bool IsNumber(const wxString& text)
{
    const size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    for (size_t i = sign; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// A universe typed alone makes the port an output: a number, or a lower-case a, s or n
// followed by one ("A1" or "Stage" do not count).
bool IsBareUniverse(const wxString& item)
{
    if (IsNumber(item))
        return true;
    return item.length() >= 2 && wxString("asn").Find(item[0]) != wxNOT_FOUND &&
           IsNumber(item.Mid(1));
}

void ReadOneItem(krBidirectionalPortProperty& port, const wxString& item)
{
    krBidirectionalSettings& s = port.GetSettings();
    if (IsLetter(item, 'i'))
        s.type = krPORT_TYPE_INPUT;
    else if (IsLetter(item, 'o'))
        s.type = krPORT_TYPE_OUTPUT;
    else if (IsLetter(item, 'v'))
        s.type = krPORT_TYPE_VISION_NET;
    else if (IsLetter(item, 's') && port.HasSerialLEDs())
        s.type = krPORT_TYPE_SERIAL_LED;
    else if (item != "-" && IsBareUniverse(item))
        port.SetPortFromString("o," + item);
    else
        s.type = krPORT_TYPE_DISABLED;
}

// "i,universe" or "i,mode,universe".
void ReadInput(krBidirectionalPortProperty& port, const wxArrayString& items)
{
    krBidirectionalSettings& s = port.GetSettings();
    s.type = krPORT_TYPE_INPUT;
    // The input-only port's modes are one below the bidirectional port's.
    s.inputMode = items.size() == 2 ? krINPUT_MODE_NORMAL
                                    : krPortText::InputModeFromLetter(items[1]) + 1;
    port.SetUniverseValueFromString(items.back(), s.input);
}

// "o,z" or "o,universe": the universes not named stay.
void ReadZeroOrSingle(krBidirectionalPortProperty& port, const wxString& item)
{
    krBidirectionalSettings& s = port.GetSettings();
    s.type = krPORT_TYPE_OUTPUT;
    if (IsLetter(item, 'z'))
    {
        s.output.outputMode = krOUTPUT_OUT_ZERO;
        s.output.rate = kOutZeroRate;
        return;
    }
    s.output.outputMode = krOUTPUT_SINGLE;
    port.SetUniverseValueFromString(item, s.primary);
}

// "s" and one to three universes, which go to the primary, secondary and tertiary universe;
// the universes not named stay. A port without serial LEDs becomes Disabled.
void ReadSerialLed(krBidirectionalPortProperty& port, const wxArrayString& items)
{
    krBidirectionalSettings& s = port.GetSettings();
    if (!port.HasSerialLEDs())
    {
        s.type = krPORT_TYPE_DISABLED;
        return;
    }
    s.type = krPORT_TYPE_SERIAL_LED;
    krPortUniverse* const targets[] = {&s.primary, &s.secondary, &s.tertiary};
    for (size_t i = 1; i < items.size(); ++i)
        port.SetUniverseValueFromString(items[i], *targets[i - 1]);
}

// Two to five items.
void ReadItems(krBidirectionalPortProperty& port, const wxArrayString& items)
{
    krBidirectionalSettings& s = port.GetSettings();
    const size_t count = items.size();
    const wxString& kind = items[0];
    if (count == 5 && port.GetGeneration() != 3)
    {
        // Three output universes exist on generation 3 only; the type stays.
        s.output.outputMode = krOUTPUT_DISABLED;
    }
    else if (IsLetter(kind, 'o') && count >= 3)
    {
        s.type = krPORT_TYPE_OUTPUT;
        krPortText::ReadOutput(Members(port), items, 1);
    }
    else if (IsLetter(kind, 'o') && count == 2)
    {
        ReadZeroOrSingle(port, items[1]);
    }
    else if (IsLetter(kind, 's') && count <= 4)
    {
        ReadSerialLed(port, items);
    }
    else if (IsLetter(kind, 'i') && count <= 3)
    {
        ReadInput(port, items);
    }
    else if (IsLetter(kind, 'v') && count == 2)
    {
        s.type = krPORT_TYPE_VISION_NET;
        s.visionNetGroup = gxLeadingInt(items[1]);
    }
    else if (count <= 3)
    {
        // An unknown kind of two or three items disables the port; of more it changes nothing.
        s.type = krPORT_TYPE_DISABLED;
    }
}
} // namespace

void krBidirectionalPortProperty::SetPortFromString(const wxString& text)
{
    const wxArrayString items = GetValueArray(text, ',');
    if (items.size() == 1)
        ReadOneItem(*this, items[0]);
    else if (items.size() >= 2 && items.size() <= 5)
        ReadItems(*this, items);
    if (m_settings.type != krPORT_TYPE_OUTPUT)
        SetRdmActive(false);
}

wxString krBidirectionalPortProperty::GetPortConfig()
{
    switch (m_settings.type)
    {
    case krPORT_TYPE_INPUT:
        return "i," + krPortText::InputConfig(m_settings.inputMode - 1, m_settings.input);
    case krPORT_TYPE_OUTPUT:
        return "o," + krPortText::OutputConfig(Members(*this));
    case krPORT_TYPE_VISION_NET:
        return wxString::Format("v, %d", m_settings.visionNetGroup);
    case krPORT_TYPE_SERIAL_LED:
        return "s";
    default:
        return "-";
    }
}

wxString krBidirectionalPortProperty::GetValueString(wxPGProperty* row)
{
    switch (m_settings.type)
    {
    case krPORT_TYPE_INPUT:
        return "Input | " + krPortText::InputValue(m_settings.inputMode - 1, m_settings.input);
    case krPORT_TYPE_OUTPUT:
        return "Output | " + krPortText::OutputValue(Members(*this), krOUTPUT_HTP,
                                                     krPortText::UniverseNames(),
                                                     m_settings.redundantBackup);
    case krPORT_TYPE_VISION_NET:
        return wxString::Format("Vision.net | %d", m_settings.visionNetGroup);
    case krPORT_TYPE_SERIAL_LED:
        return "Serial LED";
    default:
        return "Disabled";
    }
}

wxString krBidirectionalPortProperty::GetShortUniverseName()
{
    const krPortUniverse& primary = m_settings.primary;
    if (primary.type == krUNIVERSE_ARTNET)
        return wxString::Format("%d-%d", (primary.index >> 4) & 0x0F, primary.index & 0x0F);
    return wxString::Format("%d", primary.index);
}

/*
 * Saves one port's settings to its own XML element and reads them back. SaveToXml branches on the
 * stored type number, HandleXmlNode on the Type word, and both work on the settings object that
 * GetSettings exposes. Each loader stores the port type before it reads anything else, so an
 * element that ends early still changes the type. Values the element lacks either take a default
 * given at the read or stay as they were, so loading onto a used port can leave earlier values in
 * place.
 */
#include "krBidirectionalPortProperty.h"
#include "krPortXml.h"

#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"

#include <wx/xml/xml.h>

#include <utility>

namespace
{
// Indexed by the port type in SaveToXml, so the order must follow the krPORT_TYPE values.
// HandleXmlNode compares against the same words as literals; a spelling changed here must change
// there too.
const char* const kTypes[] = {"Disabled", "Input", "Output", "Vision.net", "SerialLED"};
constexpr int kSerialLedStraight = 1;
constexpr int kSerialLedMerge = 2;

// LoadSerialLed matches these same two words. Any other mode gives an empty text, which the loader
// ignores, so the port then keeps the mode it had.
wxString SerialModeText(int mode)
{
    if (mode == kSerialLedStraight)
        return "3Universes";
    return mode == kSerialLedMerge ? "512Chnl" : "";
}

// The text between the first "(" and the last ")"; the whole text where either is missing.
wxString BetweenParentheses(const wxString& text)
{
    // For "(10,20,30)" open is 0, start 1 and close 9, so eight characters from index 1 give
    // "10,20,30". A ")" that lies before the "(" is treated as missing: ")(5" gives "5", running
    // to the end of the text.
    const size_t open = text.find('(');
    const size_t start = open == wxString::npos ? 0 : open + 1;
    const size_t close = text.rfind(')');
    const size_t end = close == wxString::npos || close < start ? text.length() : close;
    return text.substr(start, end - start);
}

// "(r,g,b)": red before the first comma, green between the first and the last, blue after the
// last; each keeps its low eight bits and the colour is opaque.
wxColour ReadColour(const wxString& text)
{
    const wxString inner = BetweenParentheses(text);
    // With a single comma first equals last, so "10,20" gives red "10", an empty green and blue
    // "20". With no comma the whole text is red and the other two are empty.
    const size_t first = inner.find(',');
    const size_t last = inner.rfind(',');
    const wxString red = inner.substr(0, first);
    const wxString green = first < last ? inner.substr(first + 1, last - first - 1) : wxString();
    const wxString blue = last == wxString::npos ? wxString() : inner.substr(last + 1);
    const auto channel = [](const wxString& part) {
        // The mask wraps rather than clamps: 300 becomes 44.
        return static_cast<unsigned char>(gxLeadingInt(part) & 0xFF);
    };
    return wxColour(channel(red), channel(green), channel(blue));
}

// The mode is written even for a disabled input, but the universe, priority and unicast address
// are not, so those settings do not survive a save while the input is disabled.
void SaveInput(krBidirectionalPortProperty& port, wxXmlNode* element)
{
    const krBidirectionalSettings& s = port.GetSettings();
    element->AddAttribute("Mode", krPortXml::InputModeText(s.inputMode, krINPUT_MODE_DISABLED));
    if (s.inputMode == krINPUT_MODE_DISABLED)
        return;
    // Priority and unicast address go on the universe's element, not the port's; LoadInput looks
    // for them there.
    wxXmlNode* universe =
        port.SaveUniverseToXml(s.input.SavedIndex(), s.input.SavedType(), "InputUniverse", element);
    // Priority is written for an sACN universe alone. For other types LoadInput finds no attribute
    // and falls back to 100.
    if (s.input.type == krUNIVERSE_SACN)
        krPortXml::AddNumber(universe, "UniversePriority", s.priority);
    universe->AddAttribute("UnicastIP", gxProperty::EncodeXmlText(s.unicastIp));
}

// Every universe is written, whatever the generation.
void SaveSerialLed(krBidirectionalPortProperty& port, wxXmlNode* element)
{
    // The mode goes on the port element, and the three universes become child elements named after
    // their role.
    const krBidirectionalSettings& s = port.GetSettings();
    element->AddAttribute("SerialMode", SerialModeText(s.serialLedMode));
    for (const auto& [universe, name] :
         {std::pair{&s.primary, "Primary"}, std::pair{&s.secondary, "Secondary"},
          std::pair{&s.tertiary, "Tertiary"}})
        port.SaveUniverseToXml(universe->SavedIndex(), universe->SavedType(), name, element);
}

// The type is set first, so a mode that ReadInputMode rejects still leaves an input port. Without
// an "InputUniverse" child the universe, priority and address keep their earlier values; with one,
// a missing priority reads as 100 and a missing address as 0.0.0.0.
void LoadInput(krBidirectionalPortProperty& port, const wxXmlNode* element)
{
    krBidirectionalSettings& s = port.GetSettings();
    s.type = krPORT_TYPE_INPUT;
    if (!krPortXml::ReadInputMode(element, krINPUT_MODE_DISABLED, s.inputMode))
        return;
    const wxXmlNode* universe = krPortXml::FirstChildNamed(element, "InputUniverse");
    if (!universe)
        return;
    krPortXml::ReadUniverse(port, universe, s.input);
    s.priority = krPortXml::ReadNumber(universe, "UniversePriority", "100");
    s.unicastIp = gxProperty::DecodeXmlText(universe->GetAttribute("UnicastIP", "0.0.0.0"));
}

void LoadOutput(krBidirectionalPortProperty& port, wxXmlNode* element)
{
    krBidirectionalSettings& s = port.GetSettings();
    s.type = krPORT_TYPE_OUTPUT;
    // Disabled is taken as the port's mode and, like an unknown mode, ends reading.
    int& mode = s.output.outputMode;
    // mode refers into the settings, so the value read lands in the port directly. The generation
    // is passed because the reading of the mode word depends on it.
    if (!krPortXml::ReadOutputMode(element->GetAttribute("Mode", wxEmptyString),
                                   port.GetGeneration(), mode) ||
        mode == krOUTPUT_DISABLED)
        return;
    krPortXml::ReadRateHoldRdm(port, element, s.output, g_RdmMode);
    // The backup flag is touched only on ports that have the feature; on others it keeps its value
    // even if the attribute is present.
    if (port.HasRedundantDMX())
        s.redundantBackup = krPortXml::ReadNumber(element, "RedundantDmxBackup", "0") != 0;
    port.LoadOutputOptions(element->GetChildren());
}

void LoadSerialLed(krBidirectionalPortProperty& port, wxXmlNode* element)
{
    krBidirectionalSettings& s = port.GetSettings();
    s.type = krPORT_TYPE_SERIAL_LED;
    // The options below are read whether or not the mode word is known.
    const wxString mode = element->GetAttribute("SerialMode", wxEmptyString);
    if (mode == "512Chnl")
        s.serialLedMode = kSerialLedMerge;
    else if (mode == "3Universes")
        s.serialLedMode = kSerialLedStraight;
    port.LoadOutputOptions(element->GetChildren());
}

void LoadVisionNet(krBidirectionalSettings& s, const wxXmlNode* element)
{
    s.type = krPORT_TYPE_VISION_NET;
    // A missing or empty GroupID keeps the group the port already has instead of turning it into a
    // number.
    const wxString group = element->GetAttribute("GroupID", wxEmptyString);
    if (!group.empty())
        s.visionNetGroup = gxLeadingInt(group);
}
} // namespace

void krBidirectionalPortProperty::SaveToXml(wxXmlNode* element)
{
    wxXmlNode* port = krPortXml::AddPortElement(*this, element, m_settings.alias);
    const int type = m_settings.type;
    // This guards the index into kTypes. A type outside the range leaves an element without a Type
    // attribute, and on loading such an element matches none of the type branches.
    if (type < krPORT_TYPE_DISABLED || type > krPORT_TYPE_SERIAL_LED)
        return;
    if (type != krPORT_TYPE_DISABLED && type != krPORT_TYPE_VISION_NET)
        SaveStatusLEDToXml(port);
    port->AddAttribute("Type", kTypes[type]);
    if (type == krPORT_TYPE_INPUT)
    {
        SaveInput(*this, port);
    }
    else if (type == krPORT_TYPE_OUTPUT)
    {
        port->AddAttribute("Mode", krPortXml::OutputModeText(m_settings.output.outputMode));
        // A null pointer tells SaveOutputSequence that this port has no redundant backup setting
        // to write.
        const bool* redundant = HasRedundantDMX() ? &m_settings.redundantBackup : nullptr;
        krPortXml::SaveOutputSequence(*this, port, Output(), krPortXml::UniverseStyle::Typed,
                                      redundant);
    }
    else if (type == krPORT_TYPE_VISION_NET)
    {
        krPortXml::AddNumber(port, "GroupID", m_settings.visionNetGroup);
    }
    else if (type == krPORT_TYPE_SERIAL_LED)
    {
        SaveSerialLed(*this, port);
    }
}

// An unknown Type word still loads the alias and the status LED but leaves the port's type and its
// other settings alone.
bool krBidirectionalPortProperty::HandleXmlNode(wxXmlNode* element)
{
    wxXmlNode* port = krPortXml::FindPortElement(*this, element);
    if (!port)
        return true;
    m_settings.alias = krPortXml::ReadAlias(port);
    const wxString type = port->GetAttribute("Type", wxEmptyString);
    // Disabled returns before the status LED is read, so the LED settings and those of the former
    // type stay in memory.
    if (type == "Disabled")
    {
        m_settings.type = krPORT_TYPE_DISABLED;
        return true;
    }
    LoadStatusLEDFromXml(port);
    if (type == "Input")
        LoadInput(*this, port);
    else if (type == "Output")
        LoadOutput(*this, port);
    else if (type == "SerialLED")
        LoadSerialLed(*this, port);
    else if (type == "Vision.net")
        LoadVisionNet(m_settings, port);
    return true;
}

// The mode decides which extra value goes along: a colour, an address or neither. Red 10, green 20
// and blue 30 are written as "(10,20,30)", the form ReadColour takes apart.
void krBidirectionalPortProperty::SaveStatusLEDToXml(wxXmlNode* port)
{
    if (!HasPortLEDs())
        return;
    wxXmlNode* led = krPortXml::AddElement(port, "StatusLED");
    krPortXml::AddNumber(led, "LEDMode", m_settings.statusLedMode);
    const wxColour& colour = m_settings.statusLedColour;
    if (m_settings.statusLedMode == krSTATUS_LED_COLOUR)
        led->AddAttribute("LEDColour", wxString::Format("(%d,%d,%d)", colour.Red(), colour.Green(),
                                                        colour.Blue()));
    else if (m_settings.statusLedMode == krSTATUS_LED_ADDRESS)
        krPortXml::AddNumber(led, "LEDAddress", m_settings.statusLedAddress);
}

void krBidirectionalPortProperty::LoadStatusLEDFromXml(wxXmlNode* port)
{
    const wxXmlNode* led = GetChildElement(port, "StatusLED");
    if (!led)
        return;
    // The mode must be read first because it selects which of the two attributes is read next. The
    // setting that belongs to the other mode keeps its value.
    m_settings.statusLedMode = krPortXml::ReadNumber(led, "LEDMode", wxEmptyString);
    if (m_settings.statusLedMode == krSTATUS_LED_COLOUR)
        m_settings.statusLedColour = ReadColour(led->GetAttribute("LEDColour", wxEmptyString));
    else if (m_settings.statusLedMode == krSTATUS_LED_ADDRESS)
        m_settings.statusLedAddress = krPortXml::ReadNumber(led, "LEDAddress", wxEmptyString);
}

void krBidirectionalPortProperty::SaveSoftpatchToXml(wxXmlNode* port)
{
    krPortXml::SaveSoftpatch(port, Output(), GetGeneration());
}

void krBidirectionalPortProperty::LoadOutputOptions(wxXmlNode* first)
{
    krPortXml::LoadOutputOptions(*this, first, Output());
}

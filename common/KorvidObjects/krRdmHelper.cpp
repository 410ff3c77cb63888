/*
 * Turns numeric RDM codes into the texts shown to the user. Sensor type, unit and prefix codes are
 * positions in string tables that the constructor fills, read through Entry, which answers a
 * position outside the table with an empty text. Category, slot and status codes are looked up by
 * search or switch, and their texts are translated at the time of the call. Status messages that
 * concern a slot or sensor also need the device: GetSlotCodeLabel follows it to its library model
 * and that model's slots, while SensorLabel asks its sensor property.
 */
#include "krRdmHelper.h"

#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krRdmLibDevice.h"

#include <wx/intl.h>

#include <array>
#include <initializer_list>
#include <vector>

namespace
{
// The helper is constructed on the first call, so it exists whenever this function returns,
// whatever the order of static initialization.
krRdmHelper& ProgramHelper()
{
    static krRdmHelper helper;
    return helper;
}

// Stores the texts as given; unlike the category and slot texts they do not pass through
// wxGetTranslation.
wxArrayString Table(std::initializer_list<const char*> texts)
{
    wxArrayString table;
    for (const char* text : texts)
        table.Add(text);
    return table;
}

const wxString& Entry(const wxArrayString& table, int position)
{
    // Must be static because the function returns a reference, which would dangle if it named a
    // local.
    static const wxString none;
    if (position < 0 || static_cast<size_t>(position) >= table.size())
        return none;
    return table[static_cast<size_t>(position)];
}

// The low byte of a category is the position in texts, so their order is part of the code: a text
// inserted in the middle would shift the meaning of those after it.
struct CategoryGroup
{
    int highByte;
    std::vector<const char*> texts;
    const char* other;
};

const std::array<CategoryGroup, 12>& CategoryGroups()
{
    static const std::array<CategoryGroup, 12> groups = {{
        {0x01,
         {"Fixture", "Fixture Fixed", "Fixture Moving Yoke", "Fixture Moving Mirror"},
         "Fixture Other"},
        {0x02,
         {"Fixture Accessory", "Fixture Accessory Color", "Fixture Accessory Yoke",
          "Fixture Accessory Mirror", "Fixture Accessory Effect", "Fixture Accessory Beam"},
         "Fixture Accessory Other"},
        {0x03,
         {"Projector", "Projector Fixed", "Projector Moving Yoke", "Projector Moving Mirror"},
         "Projector Other"},
        {0x04, {"Atmospheric", "Atmospheric Effect", "Atmospheric Pyro"}, "Atmospheric Other"},
        {0x05,
         {"Dimmer", "Dimmer AC Incandescent", "Dimmer AC Fluorescent", "Dimmer AC Cold Cathode",
          "Dimmer AC Non Dim", "Dimmer AC ELV", "Dimmer AC Other", "Dimmer DC Level",
          "Dimmer DC PWM", "Dimmer CS LED"},
         "Dimmer Other"},
        {0x06, {"Power", "Power Control", "Power Source"}, "Power Other"},
        {0x07, {"Scenic", "Scenic Drive"}, "Scenic Other"},
        {0x08, {"Data", "Data Distribution", "Data Conversion"}, "Data Other"},
        {0x09, {"AV", "AV Audio", "AV Video"}, "AV Other"},
        {0x0A,
         {"Monitor", "Monitor Alcaline Power", "Monitor DC Power", "Monitor Environmental"},
         "Monitor Other"},
        {0x70, {"Control", "Control Controller", "Contorl Backup Device"}, "Control Other"},
        {0x71, {"Test", "Test Equipment"}, "Test Other"},
    }};
    return groups;
}

struct CodeText
{
    int code;
    const char* text;
};

// The size must match the number of rows. A larger one would add rows with code 0 and a null text,
// which a search for ID 0 would then find.
constexpr std::array<CodeText, 31> kSlotIds = {{
    {0x0001, "Intensity"},
    {0x0002, "Intensity Master"},
    {0x0101, "Pan"},
    {0x0102, "Tilt"},
    {0x0201, "Color Wheel"},
    {0x0202, "Cyan"},
    {0x0203, "Yellow"},
    {0x0204, "Magenta"},
    {0x0205, "Red"},
    {0x0206, "Green"},
    {0x0207, "Blue"},
    {0x0208, "Color Correction"},
    {0x0209, "Color Scroll"},
    {0x0210, "Color Semaphore"},
    {0x0301, "Static Gobo Wheel"},
    {0x0302, "Rotating Gobo Wheel"},
    {0x0303, "Prism Wheel"},
    {0x0304, "Effects Wheel"},
    {0x0401, "Iris"},
    {0x0402, "Focus"},
    {0x0403, "Frost"},
    {0x0404, "Strobe"},
    {0x0405, "Zoom"},
    {0x0406, "Framing Shutter"},
    {0x0407, "Framing Shutter Rotation"},
    {0x0408, "Douser"},
    {0x0409, "Barn door"},
    {0x0501, "Lamp Control"},
    {0x0502, "Fixture Control"},
    {0x0503, "Speed Control"},
    {0x0504, "Macro Control"},
}};

// E1.20 prefix codes 0x11 (deca) and up follow the submultiples in the prefix table.
constexpr int kFirstMultipleCode = 0x11;
// The last submultiple, "y", stands at position 10 of the prefix table, and "D" for code 0x11
// follows at 11.
constexpr int kLastSubmultipleCode = 0x0A;
constexpr int kLastMultipleCode = 0x1A;
} // namespace

// This initializer makes the pointer valid. Until it has run the pointer is null, so static
// initializers in other source files must not count on it.
krRdmHelper* g_RdmHelper = &ProgramHelper();

// The position of a text in these three tables is its code, except for the prefixes, where
// GetPrefix closes the gap between the two code ranges. Entries must not be reordered or dropped;
// a unit code without a symbol keeps its place as an empty text.
krRdmHelper::krRdmHelper()
    : m_types(Table({"Temperature",
                     "Voltage",
                     "Current",
                     "Frequency",
                     "Resistance",
                     "Power",
                     "Mass",
                     "Length",
                     "Area",
                     "Volume",
                     "Density",
                     "Velocity",
                     "Acceleration",
                     "Force",
                     "Energy",
                     "Pressure",
                     "Timer",
                     "Angle",
                     "Position X",
                     "Position Y",
                     "Position Z",
                     "Angular Velocity",
                     "Luminous Intensity",
                     "Luminous Flux",
                     "Illuminance",
                     "Chrominance Red",
                     "Chrominance Green",
                     "Chrominance Blue",
                     "Contacts",
                     "Memory",
                     "Items",
                     "Humidity",
                     "Counter 16-Bit",
                     "Other"})),
      m_units(Table({"",       "C",           "V (DC)",     "V (AC Peak)", "V (AC RMS)",
                     "A (DC)", "A (AC Peak)", "A (AC RMS)", "Hz",          "Ohm",
                     "W",      "Kg",          "m",          "m2",          "m3",
                     "Kg/m3",  "m/s",         "m/s2",       "N",           "J",
                     "Pa",     "s",           "Deg",        "Steradian",   "Candela",
                     "Lumen",  "Lux",         "Ire",        "Byte",        "-"})),
      m_prefixes(Table({"",  "d", "c", "m", "u", "n", "p", "f", "a", "z", "y",
                        "D", "H", "K", "M", "G", "T", "P", "E", "Z", "Y"}))
{
}

const wxString& krRdmHelper::GetType(int code) const
{
    return Entry(m_types, code);
}

const wxString& krRdmHelper::GetUnit(int code) const
{
    return Entry(m_units, code);
}

const wxString& krRdmHelper::GetPrefix(int code) const
{
    if (code >= 0 && code <= kLastSubmultipleCode)
        return Entry(m_prefixes, code);
    // Code 0x13 is 19, and 19 - 17 + 10 + 1 gives position 13, "K". The codes 0x0B to 0x10 belong
    // to neither range.
    if (code >= kFirstMultipleCode && code <= kLastMultipleCode)
        return Entry(m_prefixes, code - kFirstMultipleCode + kLastSubmultipleCode + 1);
    // Position -1 lies outside the table on purpose, to get the shared empty text that can be
    // returned by reference.
    return Entry(m_prefixes, -1);
}

wxString krRdmHelper::GetProductCategoryString(int category)
{
    const int highByte = (category >> 8) & 0xFF;
    const size_t lowByte = static_cast<size_t>(category & 0xFF);
    for (const CategoryGroup& group : CategoryGroups())
    {
        if (group.highByte != highByte)
            continue;
        // Category 0x0508 has high byte 5 and low byte 8 and gives "Dimmer DC PWM"; 0x05FF is past
        // the ten texts of that group and gives "Dimmer Other".
        if (lowByte < group.texts.size())
            return wxGetTranslation(group.texts[lowByte]);
        return wxGetTranslation(group.other);
    }
    return _("Not Declared");
}

wxString krRdmHelper::GetSlotIDDescription(int id)
{
    for (const CodeText& slot : kSlotIds)
        if (slot.code == id)
            return wxGetTranslation(slot.text);
    return _("No Definition");
}

wxString krRdmHelper::GetSlotTypeDescription(int type)
{
    static const std::array<const char*, 7> texts = {
        {"Fine", "Timing", "Speed", "Control", "Index", "Rotation", "Index/Rotation"}};
    // The texts begin at type 1, so type 1 is "Fine" at position 0 and type 7 is the last one.
    if (type < 1 || static_cast<size_t>(type) > texts.size())
        return wxString();
    return wxGetTranslation(texts[static_cast<size_t>(type - 1)]);
}

// Prefers the label the device has for that row. A null device or an empty label falls back to the
// number, such as "Sensor 3".
wxString krRdmHelper::SensorLabel(int row, const krRdmDevice* device) const
{
    const wxString label = device ? device->SensorsProperty().GetSensorLabel(row) : wxString();
    if (!label.empty())
        return label;
    return wxString::Format(_("Sensor %d"), row);
}

// The ID selects the sentence and also what the data values mean: the first is a slot, a sensor, a
// phase or an amount, and the second, where used, is a measured figure. The device may be null;
// slot names are then empty and sensors are shown by number.
wxString krRdmHelper::GetStatusDescription(int id, int data1, int data2,
                                           const krRdmDevice* device) const
{
    // The mask undoes sign extension, so -1 is read as 65535, and keeps the first value in the
    // range of GetSlotCodeLabel's uint16_t parameter.
    const int value1 = data1 & 0xFFFF;
    const int value2 = data2 & 0xFFFF;
    switch (id)
    {
    case 0x0001:
        return _("Calibration failed for ") + GetSlotCodeLabel(value1, device);
    case 0x0002:
        return _("Sensor no found for ") + GetSlotCodeLabel(value1, device);
    case 0x0003:
        return _("Sensor always on for ") + GetSlotCodeLabel(value1, device);
    case 0x0011:
        return _("Lamp Doused");
    case 0x0012:
        return _("Lamp Failed to strike");
    // With the values 3 and 85 and no sensor label this gives "Sensor 3 over temp at 85 degrees
    // C".
    case 0x0021:
        return SensorLabel(value1, device) +
               wxString::Format(_(" over temp at %d degrees C"), value2);
    case 0x0022:
        return SensorLabel(value1, device) +
               wxString::Format(_(" under temp at %d degrees C"), value2);
    case 0x0023:
        return SensorLabel(value1, device) + _(" out of range");
    case 0x0031:
        return wxString::Format(_("Phase %d over voltage at %dV"), value1, value2);
    case 0x0032:
        return wxString::Format(_("Phase %d under voltage at %dV"), value1, value2);
    case 0x0033:
        return wxString::Format(_("Phase %d over current at %dA"), value1, value2);
    case 0x0034:
        return wxString::Format(_("Phase %d under current at %dA"), value1, value2);
    case 0x0035:
        return wxString::Format(_("Phase %d is at %d degrees"), value1, value2);
    case 0x0036:
        return wxString::Format(_("Phase %d Error"), value1);
    case 0x0037:
        return wxString::Format(_("%d Amps"), value1);
    case 0x0038:
        return wxString::Format(_("%d Volts"), value1);
    case 0x0041:
        return _("No Dimmer");
    case 0x0042:
        return _("Tripped Breaker");
    case 0x0043:
        return wxString::Format(_("%d Watts"), value1);
    case 0x0044:
        return _("Dimmer Failure");
    case 0x0045:
        return _("Dimmer Panic");
    case 0x0050:
        return GetSlotCodeLabel(value1, device) + _(" Ready");
    case 0x0051:
        return GetSlotCodeLabel(value1, device) + _(" Not Ready");
    case 0x0052:
        return GetSlotCodeLabel(value1, device) + _(" Low Fluid");
    default:
        return wxString();
    }
}

wxString krRdmHelper::GetSlotCodeLabel(uint16_t slot, const krRdmDevice* device) const
{
    const krRdmLibDevice* model = device ? device->GetLibDevice() : nullptr;
    if (!model)
        return wxString();
    const auto& slots = model->GetSlots();
    // The slot number is used as a position in the list. That fits because krRdmLibDevice::Prepare
    // creates the slots in order of their offset, starting at 0.
    if (slot >= slots.size())
        return wxString::Format(_("Paramerter %d"), slot);
    const krRdmSlot& record = *slots[slot];
    wxString label = record.description;
    // Only a slot without a description of its own gets the standard texts: label ID 0x0101 with
    // type 1 becomes 'Pan, Fine', and with type 0, which has no text, just 'Pan'.
    if (label.empty())
    {
        label = GetSlotIDDescription(record.labelId);
        const wxString type = GetSlotTypeDescription(record.type);
        if (!type.empty())
            label += ", " + type;
    }
    return "'" + label + "'";
}

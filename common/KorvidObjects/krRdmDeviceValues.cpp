// The RDM device's values given as text: manufacturer-specific replies decoded into text, and
// texts (typed by the user or stored in a profile) checked and sent as SET messages.
#include "krRdmDevice.h"

#include "Object/gxWireFields.h"
#include "RDM/krRdmLibManSpecificParameter.h"
#include "krRdmHelper.h"
#include "krRdmLibDevice.h"
#include "krRdmPids.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace
{
using namespace krRdmPid;
using Field = krRdmLibManSpecificParameterField;

// The widths and ranges of the numeric field types.
struct NumericType
{
    int type;
    int width;
    // long long holds both the kUInt32 maximum 4294967295 and the kInt32 minimum -2147483648,
    // which no single 32-bit type can.
    long long minimum;
    long long maximum;
};

// kBool, kString and kNoData have no row here, so FindNumericType gives nullptr for them and its
// callers must test for that before using the result.
constexpr NumericType kNumericTypes[] = {
    {Field::kUInt8, 1, 0, 255},           {Field::kInt8, 1, -128, 127},
    {Field::kUInt16, 2, 0, 65535},        {Field::kInt16, 2, -32768, 32767},
    {Field::kUInt32, 4, 0, 4294967295LL}, {Field::kInt32, 4, -2147483648LL, 2147483647LL},
};

const NumericType* FindNumericType(int type)
{
    const auto* found =
        std::find_if(std::begin(kNumericTypes), std::end(kNumericTypes),
                     [type](const NumericType& numeric) { return numeric.type == type; });
    return found == std::end(kNumericTypes) ? nullptr : found;
}

bool IsSigned(int type)
{
    return type == Field::kInt8 || type == Field::kInt16 || type == Field::kInt32;
}

// The whole text as a decimal integer; false for anything else or more digits than any
// type takes.
bool ReadDecimal(const wxString& text, long long& value)
{
    const std::string digits = text.ToStdString();
    const size_t first = !digits.empty() && digits[0] == '-' ? 1 : 0;
    // The limit of 12 digits keeps std::stoll from throwing, since 999999999999 fits easily into
    // 64 bits. A lone "-", a leading "+" and blanks are refused as well.
    if (digits.size() == first || digits.size() - first > 12 ||
        !std::all_of(digits.begin() + static_cast<long>(first), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return false;
    value = std::stoll(digits);
    return true;
}

// The leading decimal integer of the text, 0 when it begins with none.
long LeadingInteger(const wxString& text)
{
    // sscanf skips leading blanks and stops at the first character that is no digit, so "12 (16)"
    // gives 12 and "On" gives 0.
    long value = 0;
    return std::sscanf(text.utf8_str(), "%ld", &value) == 1 ? value : 0;
}

wxString Caption(const tRdmManufacturerSpecificPid* record)
{
    if (const krRdmLibManSpecificParameter* definition = record->definition)
        return definition->Name + wxString::Format(": %04X", definition->PID);
    return record->description + wxString::Format(": %04X", record->pid);
}

void Show(const tRdmManufacturerSpecificPid* record, const wxString& message)
{
    wxMessageBox(message, Caption(record), wxOK | wxCENTRE, nullptr);
}

// The prefix symbol and unit text that follow a value.
wxString UnitText(int prefix, int unit)
{
    // The prefix goes directly before the unit: prefix 3 and unit 2 give "mV (DC)". Codes without
    // a text add nothing.
    return g_RdmHelper->GetPrefix(prefix) + g_RdmHelper->GetUnit(unit);
}

// The value of data of the E1.20 data type, as text; false when the data is too short.
bool ValueText(int dataType, const uint8_t* data, int length, wxString& text)
{
    const NumericType* numeric = FindNumericType(dataType);
    // A type that is neither kBool nor in the table is treated as four bytes wide, to match the
    // default branch below, which reads four bytes.
    const int width = dataType == Field::kBool ? 1 : numeric ? numeric->width : 4;
    if (length < width)
        return false;
    switch (dataType)
    {
    case Field::kBool:
    case Field::kUInt8:
        text = wxString::Format("%u", static_cast<unsigned int>(data[0]));
        break;
    case Field::kInt8:
        text = wxString::Format("%d", static_cast<int8_t>(data[0]));
        break;
    case Field::kUInt16:
        text = wxString::Format("%u", GetU16BE(data));
        break;
    case Field::kInt16:
        // The cast to 16 bits brings back the sign: the bytes FF FE are 65534 as kUInt16 but -2
        // here.
        text = wxString::Format("%d", static_cast<int16_t>(GetU16BE(data)));
        break;
    case Field::kUInt32:
        text = wxString::Format("%u", GetU32BE(data));
        break;
    default:
        text = wxString::Format("%d", static_cast<int32_t>(GetU32BE(data)));
        break;
    }
    return true;
}
} // namespace

// Finds the record by PID in the shared model, decodes the reply and keeps the text with its unit
// for this device. The returned text has no unit. Without a model, a matching record or enough
// data the result is empty and the kept text stays as it was.
wxString krRdmDevice::UpdateManSpecificPIDValue(int pid, const tRdmBasePacket& reply)
{
    if (!m_libDevice)
        return wxEmptyString;
    const auto& records = m_libDevice->GetSpecificPids();
    const auto found = std::find_if(records.begin(), records.end(),
                                    [pid](const auto& record) { return record->pid == pid; });
    if (found == records.end())
        return wxEmptyString;
    const tRdmManufacturerSpecificPid& record = **found;
    wxString value;
    wxString display;
    if (record.dataType == Field::kString)
    {
        value = GetStringFromPacket(reply.parameterData, DataLength(reply));
        display = value;
    }
    else
    {
        if (!ValueText(record.dataType, reply.parameterData, DataLength(reply), value))
            return wxEmptyString;
        display = value + UnitText(record.prefix, record.unit);
        if (record.dataType == Field::kUInt8)
            std::printf("%s\n", static_cast<const char*>(display.utf8_str()));
    }
    const size_t position = static_cast<size_t>(found - records.begin());
    // The texts run parallel to the model's records by position. The model's list can grow through
    // AddSpecificPid without this one, and a value beyond its end is returned but not kept.
    if (position < m_manSpecificTexts.size())
        m_manSpecificTexts[position] = display;
    return value;
}

// Gives the text last kept by UpdateManSpecificPIDValue, which for numbers includes the prefix and
// unit.
wxString krRdmDevice::GetManSpecificPIDValue(int pid) const
{
    if (!m_libDevice)
        return wxEmptyString;
    const auto& records = m_libDevice->GetSpecificPids();
    const auto found = std::find_if(records.begin(), records.end(),
                                    [pid](const auto& record) { return record->pid == pid; });
    const size_t position = static_cast<size_t>(found - records.begin());
    return found != records.end() && position < m_manSpecificTexts.size()
               ? m_manSpecificTexts[position]
               : wxString();
}

// Manufacturer-specific PIDs go to SetManSpecificPIDToValue, the label is sent as text, and the
// PIDs in the table below as numbers. False also means that nothing was sent because the value is
// unchanged or the PID is not handled.
bool krRdmDevice::SetPIDToValue(int pid, const wxString& text)
{
    if (pid >= kFirstManufacturerSpecific)
        return SetManSpecificPIDToValue(pid, text);
    if (pid == kDeviceLabel)
    {
        if (text == m_label.GetValue())
            return false;
        std::fputs("Set Label\n", stdout);
        const wxScopedCharBuffer encoded = text.utf8_str();
        // The length counts UTF-8 bytes, not characters, so an umlaut counts as two.
        return SendSetCommand(pid, reinterpret_cast<const unsigned char*>(encoded.data()),
                              static_cast<int>(encoded.length()));
    }
    struct Setting
    {
        int pid;
        gxProperty* property;
        const char* line;
    };
    // The table holds addresses of this object's members, so it is built per call and must not
    // become static.
    const Setting settings[] = {
        {kDmxPersonality, &m_mode, "Set Mode\n"},
        {kDmxStartAddress, &m_address, "Set Address\n"},
        {kLampState, &m_lampState, "Set Lamp State\n"},
        {kLampOnMode, &m_lampOnMode, "Set Lamp On Mode\n"},
        {kDisplayInvert, &m_displayInvert, "Set Display Invert\n"},
        {kDisplayLevel, &m_displayLevel, "Set Display Level\n"},
        {kPanInvert, &m_panInvert, "Set Pan Invert\n"},
        {kTiltInvert, &m_tiltInvert, "Set Tilt Invert\n"},
        {kPanTiltSwap, &m_panTiltSwap, "Set Pan/Tilt Swap\n"},
    };
    const auto* setting = std::find_if(std::begin(settings), std::end(settings),
                                       [pid](const Setting& entry) { return entry.pid == pid; });
    if (setting == std::end(settings))
        return false;
    const long value = LeadingInteger(text);
    // A switch reads 1 when it is on.
    if (value == setting->property->GetNumericalValue())
        return false;
    std::fputs(setting->line, stdout);
    // The start address is the one setting here that takes two bytes, high byte first: 300 is sent
    // as 01 2C. The others take a single byte.
    if (pid == kDmxStartAddress)
    {
        unsigned char word[2];
        PutU16BE(word, static_cast<unsigned int>(value));
        return SendSetCommand(pid, word, 2);
    }
    const auto byte = static_cast<unsigned char>(value);
    return SendSetCommand(pid, &byte, 1);
}

// Builds the message field by field as the definition's SetRequest lists them, with ValidateInput
// checking the text and writing the bytes. Nothing is sent until all fields have passed; the first
// refusal ends the call. A record without a definition gives false with no message box.
bool krRdmDevice::SetManSpecificPIDToValue(int pid, const wxString& text)
{
    const tRdmManufacturerSpecificPid* record = m_libDevice ? m_libDevice->GetSpecificPid(pid)
                                                            : nullptr;
    if (!record || !record->definition)
        return false;
    unsigned char buffer[kMaxParameterData] = {};
    int length = 0;
    int field = 0;
    for (const auto& request : record->definition->SetRequest)
    {
        // A kNoData field means the command carries no parameter data, so the text is ignored and
        // length 0 is sent.
        if (request->Type == Field::kNoData)
            return SendSetCommand(pid, buffer, 0);
        if (!ValidateInput(record, text, field, buffer, length, request->Type))
            return false;
        ++field;
    }
    return SendSetCommand(pid, buffer, length);
}

bool krRdmDevice::ValidateInput(const tRdmManufacturerSpecificPid* record, const wxString& text,
                                int field, unsigned char* buffer, int& length, int fieldType)
{
    // The buffer holds the parameter's data: never more than a message carries.
    const int capacity = std::min<int>(record->pdlSize, kMaxParameterData);
    if (fieldType == Field::kNoData)
    {
        length = 0;
        return true;
    }
    if (fieldType == Field::kString)
    {
        // The copy below has no bounds check of its own and relies on this cut to stay within
        // capacity, which is at most the size of the caller's buffer.
        const std::string encoded = CutToBytes(text, static_cast<size_t>(capacity));
        std::copy(encoded.begin(), encoded.end(), buffer);
        length += static_cast<int>(encoded.size());
        return true;
    }
    const NumericType* numeric = FindNumericType(fieldType);
    if (fieldType != Field::kBool && !numeric)
    {
        Show(record, _("Cannot send data, the Data Type is not defined."));
        return false;
    }
    const int width = numeric ? numeric->width : 1;
    // This keeps the write at the end inside the buffer. With a pdlSize of 4 and kUInt16, fields 0
    // and 1 end at bytes 2 and 4 and pass, while field 2 would end at 6 and is refused.
    if ((field + 1) * width > capacity)
    {
        Show(record, wxString::Format(_("Cannot send data, field %d does not fit into %d bytes."),
                                      field + 1, capacity));
        return false;
    }
    long long value = 0;
    if (fieldType == Field::kBool)
    {
        if (text != "0" && text != "1")
        {
            Show(record, _("Wrong Data. Data should be 1 or 0."));
            return false;
        }
        value = text == "1" ? 1 : 0;
    }
    else
    {
        // The type's own range is a hard limit, because a value outside it would lose its upper
        // bits when written.
        if (!ReadDecimal(text, value) || value < numeric->minimum || value > numeric->maximum)
        {
            Show(record, wxString::Format(_("Wrong Data. Data should range from %lld to %lld."),
                                          numeric->minimum, numeric->maximum));
            return false;
        }
        // The limits of the signed types are signed numbers.
        const long long minimum =
            IsSigned(fieldType) ? static_cast<long long>(static_cast<int32_t>(record->minimum))
                                : static_cast<long long>(record->minimum);
        // As an example, a limit held as 0xFFFFFFF6 means -10 for a signed type and 4294967286 for
        // an unsigned one.
        const long long maximum =
            IsSigned(fieldType) ? static_cast<long long>(static_cast<int32_t>(record->maximum))
                                : static_cast<long long>(record->maximum);
        // The record's range only warns: there is no return, so the value is still written once
        // the user closes the box.
        if (value < minimum || value > maximum)
            Show(record, wxString::Format(_("%lld is Out of Range. Data should range from %lld to "
                                            "%lld."),
                                          value, minimum, maximum));
    }
    unsigned char* at = buffer + field * width;
    // Fills the bytes from last to first, which puts the high byte in front: 300 in two bytes
    // becomes 01 2C, and -2 becomes FF FE.
    for (int k = width - 1; k >= 0; --k, value >>= 8)
        at[k] = static_cast<unsigned char>(value & 0xFF);
    length += width;
    return true;
}

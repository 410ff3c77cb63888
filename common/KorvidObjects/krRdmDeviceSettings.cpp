// The RDM device's GET replies that carry its live state and settings: sensors, lamp and device
// counters, lamp, display and pan/tilt settings, clock, curves, lock states, status messages,
// identify and self test.
#include "krRdmDevice.h"

#include "Object/gxWireFields.h"
#include "krRdmLibDevice.h"
#include "krRdmPids.h"

#include <algorithm>
#include <cstdio>

namespace
{
using namespace krRdmPid;

constexpr int kStatusMessages = 0x0030;
constexpr int kStatusIdDescription = 0x0031;
constexpr int kCurveDescription = 0x0344;
constexpr int kRealTimeClock = 0x0603;
constexpr int kLockStateDescription = 0x0642;
constexpr int kPowerOnSelfTest = 0x1044;
constexpr int kSensorDefinitionLength = 13;
// Sub-device (2 bytes), type (1), message ID (2) and two values (2 each).
constexpr int kStatusEntryLength = 9;
constexpr int kClockLength = 7;
// E1.20 status types that leave the device in Error while they are the last one reported.
constexpr int kStatusWarning = 0x03;
constexpr int kStatusError = 0x04;
} // namespace

// The result tells HandleGetAck whether to finish with EndReply. Too short data for the other PIDs
// is ignored by their handlers and still gives true, as does a listed PID that has no case here.
bool krRdmDevice::HandleSettingsReply(int pid, const tRdmBasePacket& reply)
{
    const uint8_t* data = reply.parameterData;
    const int length = DataLength(reply);
    switch (pid)
    {
    case kSensorDefinition:
        HandleSensorDefinition(data, length);
        break;
    case kSensorValue:
        HandleSensorValue(reply);
        break;
    case kDeviceHours:
    case kLampHours:
    case kLampStrikes:
    case kDevicePowerCycles:
        HandleCounter(pid, reply);
        break;
    case kLampState:
    case kLampOnMode:
    case kDisplayInvert:
    case kDisplayLevel:
    case kPanInvert:
    case kTiltInvert:
    case kPanTiltSwap:
    case kIdentifyMode:
    case kPowerOnSelfTest:
        HandleOneByteSetting(pid, data, length);
        break;
    case kRealTimeClock:
        HandleClock(data, length);
        break;
    case kCurve:
        HandleCurve(data, length);
        break;
    case kCurveDescription:
        HandleCurveDescription(data, length);
        break;
    case kLockState:
        HandleLockState(data, length);
        break;
    case kLockStateDescription:
        HandleLockStateDescription(data, length);
        break;
    case kStatusMessages:
        return HandleStatusMessages(reply);
    case kStatusIdDescription:
        HandleStatusDescription(reply);
        break;
    case kIdentifyDevice:
        HandleIdentifyReply();
        break;
    default:
        break;
    }
    return true;
}

// Fills the sensor in the shared entry whose number matches the first byte. The 13 fixed bytes
// must be complete; the text after them may be empty.
void krRdmDevice::HandleSensorDefinition(const uint8_t* data, int length)
{
    if (!IsModelLoader() || length < kSensorDefinitionLength)
        return;
    m_libDevice->MarkLoaded(kSensorDefinition);
    const wxString description =
        GetStringFromPacket(data + kSensorDefinitionLength, length - kSensorDefinitionLength);
    for (const auto& sensor : m_libDevice->GetSensors())
    {
        if (sensor->number != data[0])
            continue;
        sensor->type = data[1];
        sensor->unit = data[2];
        sensor->prefix = data[3];
        // The limits are signed 16-bit values: without the cast, 0xFFF6 would read 65526 instead
        // of -10.
        sensor->rangeMinimum = static_cast<int16_t>(GetU16BE(data + 4));
        sensor->rangeMaximum = static_cast<int16_t>(GetU16BE(data + 6));
        sensor->normalMinimum = static_cast<int16_t>(GetU16BE(data + 8));
        sensor->normalMaximum = static_cast<int16_t>(GetU16BE(data + 10));
        sensor->recordedValueSupport = data[12];
        sensor->description = description;
    }
    m_libDevice->NotifyRdmDevices();
}

// Reads just the sensor number and the present value behind it; any recorded values after them are
// not used. The value is signed, so 0xFF9C is -100.
void krRdmDevice::HandleSensorValue(const tRdmBasePacket& reply)
{
    if (DataLength(reply) < 3)
        return;
    const int number = reply.parameterData[0];
    m_sensors.SetSensorValue(static_cast<int16_t>(GetU16BE(reply.parameterData + 1)), number);
    // One notice per pass over the sensors: after the last one.
    if (number == m_sensors.GetSensorCount() - 1)
        krQueueRdmResponse(*this, m_life, &reply);
}

// The 32-bit count is kept in a wider signed type, so 0xFFFFFFFF stays 4294967295 and cannot be
// mistaken for the -1 that the reports show as unknown.
void krRdmDevice::HandleCounter(int pid, const tRdmBasePacket& reply)
{
    if (DataLength(reply) < 4)
        return;
    const long long value = GetU32BE(reply.parameterData);
    switch (pid)
    {
    case kDeviceHours:
        m_deviceHours = value;
        break;
    case kLampHours:
        m_lampHours = value;
        break;
    case kLampStrikes:
        m_lampStrikes = value;
        break;
    default:
        m_devicePowerCycles = value;
        break;
    }
    krQueueRdmResponse(*this, m_life, &reply);
}

// The lamp, display and pan/tilt settings keep the raw byte beside the property, since a yes/no
// property would lose it: a pan invert of 2 is stored as 2 but shown as true. Identify mode and
// self test are only shown, and their read-only flag is left alone.
void krRdmDevice::HandleOneByteSetting(int pid, const uint8_t* data, int length)
{
    if (length < 1)
        return;
    const int value = data[0];
    switch (pid)
    {
    case kLampState:
        m_lampStateValue = value;
        m_lampState.SetValue(value);
        ShowSetting(m_lamp, m_lampState);
        break;
    case kLampOnMode:
        m_lampOnModeValue = value;
        m_lampOnMode.SetValue(value);
        ShowSetting(m_lamp, m_lampOnMode);
        break;
    case kDisplayInvert:
        m_displayInvertValue = value;
        m_displayInvert.SetValue(value);
        ShowSetting(m_display, m_displayInvert);
        break;
    case kDisplayLevel:
        m_displayLevelValue = value;
        m_displayLevel.SetValue(value);
        ShowSetting(m_display, m_displayLevel);
        break;
    case kPanInvert:
        m_panInvertValue = value;
        m_panInvert.SetValue(value != 0);
        ShowSetting(m_configuration, m_panInvert);
        break;
    case kTiltInvert:
        m_tiltInvertValue = value;
        m_tiltInvert.SetValue(value != 0);
        ShowSetting(m_configuration, m_tiltInvert);
        break;
    case kPanTiltSwap:
        m_panTiltSwapValue = value;
        m_panTiltSwap.SetValue(value != 0);
        ShowSetting(m_configuration, m_panTiltSwap);
        break;
    case kIdentifyMode:
        m_identifyMode.SetValue(value);
        SetHidden(m_identifyMode, false);
        break;
    // The caller passes nine PIDs, and the self test is the one without a case above.
    default:
        m_selfTest.SetValue(value != 0);
        SetHidden(m_selfTest, false);
        break;
    }
}

// The first setting read in a category also brings the category itself into view.
void krRdmDevice::ShowSetting(gxCategoryProperty& category, gxProperty& property)
{
    SetHidden(category, false);
    SetHidden(property, false);
    // Read, the setting can be set.
    SetReadOnly(property, false);
}

void krRdmDevice::HandleClock(const uint8_t* data, int length)
{
    if (length < kClockLength)
        return;
    m_clock.year = GetU16BE(data);
    m_clock.month = data[2];
    m_clock.day = data[3];
    m_clock.hour = data[4];
    m_clock.minute = data[5];
    m_clock.second = data[6];
}

// Each device shows its current curve, while the list of curves belongs to the model. The loader
// fills that list once with provisional names and asks for the description of each, which
// HandleCurveDescription then puts in place.
void krRdmDevice::HandleCurve(const uint8_t* data, int length)
{
    if (length < 2)
        return;
    m_dimmerCurve.SetValue(data[0]);
    SetHidden(m_dimmerCurve, false);
    if (!IsModelLoader())
        return;
    m_libDevice->MarkLoaded(kCurve);
    wxPGChoices& choices = m_libDevice->CurveChoices();
    const int count = data[1];
    // A list that is already filled stays, so a later CURVE reply does not replace received names
    // with provisional ones.
    if (choices.GetCount() > 0 || !m_libDevice->IsSupported(kCurveDescription) || count == 0)
        return;
    // Curves count from 1. The count came from one byte, so each number fits the one-byte request.
    for (int number = 1; number <= count; ++number)
    {
        choices.Add(wxString::Format("Curve %d", number), number);
        const auto byte = static_cast<unsigned char>(number);
        SendGetCommand(kCurveDescription, &byte, 1);
    }
}

// Replaces a name HandleCurve entered before; a number beyond the list is ignored. Curve 3 is the
// item at index 2.
void krRdmDevice::HandleCurveDescription(const uint8_t* data, int length)
{
    if (!IsModelLoader() || length < 1)
        return;
    m_libDevice->MarkLoaded(kCurveDescription);
    const int number = data[0];
    if (number == 0)
    {
        std::fputs("Error: WRONG CURVE INDEX!!!!\n", stdout);
        return;
    }
    wxPGChoices& choices = m_libDevice->CurveChoices();
    if (number > static_cast<int>(choices.GetCount()))
        return;
    choices.Item(static_cast<unsigned int>(number - 1))
        .SetText(GetStringFromPacket(data + 1, length - 1));
    m_libDevice->NotifyRdmDevices();
}

void krRdmDevice::HandleLockState(const uint8_t* data, int length)
{
    if (length < 2)
        return;
    // The texts are built once, by the loader's first LOCK_STATE.
    if (m_lockState == -1 && IsModelLoader())
    {
        wxArrayString& texts = m_libDevice->LockStates();
        texts.clear();
        const int count = data[1];
        // Provisional names give HandleLockStateDescription an element to overwrite; it does not
        // extend the list.
        for (int state = 0; state < count; ++state)
            texts.Add(wxString::Format("Lock State %d", state));
        if (m_libDevice->IsSupported(kLockStateDescription))
            for (int state = 0; state < count; ++state)
            {
                const auto byte = static_cast<unsigned char>(state);
                SendGetCommand(kLockStateDescription, &byte, 1);
            }
    }
    // Must stay after the block above, which recognises the first reply by the -1 still stored
    // here.
    m_lockState = data[0];
}

// The first byte is the index itself, so a list of three takes the states 0 to 2 and ignores
// others.
void krRdmDevice::HandleLockStateDescription(const uint8_t* data, int length)
{
    if (!m_libDevice || length < 1)
        return;
    wxArrayString& texts = m_libDevice->LockStates();
    if (data[0] < texts.size())
        texts[data[0]] = GetStringFromPacket(data + 1, length - 1);
}

// Keeps one message out of the reply, although it may hold several. With 20 bytes there are
// entries at 0 and 9, and the last two bytes are ignored. False means that not even one entry was
// complete.
bool krRdmDevice::HandleStatusMessages(const tRdmBasePacket& reply)
{
    const int length = DataLength(reply);
    if (length < kStatusEntryLength)
        return false;
    const uint8_t* entry = reply.parameterData;
    // The root device's message when the reply holds one, else the first.
    for (int at = 0; at + kStatusEntryLength <= length; at += kStatusEntryLength)
        if (GetU16BE(reply.parameterData + at) == 0)
        {
            entry = reply.parameterData + at;
            break;
        }
    const int id = GetU16BE(entry + 3);
    // The text belongs to the message ID. Without this, a new message would be shown with the
    // description of the one before.
    if (id != m_statusMessage.id)
        m_statusMessage.description.clear();
    m_statusMessage.received = true;
    m_statusMessage.type = entry[2];
    m_statusMessage.id = id;
    m_statusMessage.value1 = GetU16BE(entry + 5);
    m_statusMessage.value2 = GetU16BE(entry + 7);
    // This notice shows the message at once; a second one follows from HandleStatusDescription
    // when the text has arrived.
    krQueueRdmResponse(*this, m_life, &reply);
    if (m_libDevice && m_libDevice->IsSupported(kStatusIdDescription))
    {
        m_statusMessage.description.clear();
        // The two ID bytes go back in the order they came, so no conversion is needed.
        SendGetCommand(kStatusIdDescription, entry + 3, 2);
    }
    return true;
}

// The reply holds only the text and no message ID, so the text is taken for the message stored
// last.
void krRdmDevice::HandleStatusDescription(const tRdmBasePacket& reply)
{
    const auto* data = reinterpret_cast<const char*>(reply.parameterData);
    const size_t length = static_cast<size_t>(DataLength(reply));
    const size_t text = std::find(data, data + length, '\0') - data;
    // data[kept] is the first byte left out. If it is a continuation byte, the cut lies inside a
    // character: with C3 A9 split by the limit, kept moves back onto C3, and the whole character
    // is dropped. A text within the limit has kept equal to text and is not touched.
    size_t kept = std::min(text, kMaxStatusDescriptionBytes);
    // A cut inside a character keeps only the whole characters before it.
    while (kept > 0 && kept < text && (static_cast<unsigned char>(data[kept]) & 0xC0) == 0x80)
        --kept;
    m_statusMessage.description = DecodeUtf8(data, kept);
    m_lastStatusMessage.SetValue(m_statusMessage.description);
    krQueueRdmResponse(*this, m_life, &reply);
}

// Only the arrival counts, not the data. The counters are changed under the engine's mutex, which
// HandleRDMPacket has released by now, and only while a test is running.
void krRdmDevice::HandleIdentifyReply()
{
    const std::lock_guard<std::mutex> lock(m_engineMutex);
    if (!m_testRunning)
        return;
    m_testWaited = -1;
    ++m_testReplies;
}

// Only the stored message decides: an advisory or a cleared type such as 0x14 that arrives later
// ends the error state.
bool krRdmDevice::IsInErrorByStatusMessage() const
{
    return m_statusMessage.received &&
           (m_statusMessage.type == kStatusWarning || m_statusMessage.type == kStatusError);
}

/*
 * Converts the port settings to and from the byte records exchanged with the device.
 * FillProgramPortPacket writes the record for the current type and returns its length, ReadPort
 * takes a record into the settings, and VerifyPort compares a record with them and reports the
 * first difference. Each branches on the port type or the record's kind byte and hands larger
 * kinds to a Fill, Read or Verify helper. The parts common to outputs go through Output() to the
 * base class, and the status LED travels as one 32-bit value.
 */
#include "krBidirectionalPortProperty.h"
#include "krPortRecord.h"

#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krZYRNode.h"

using namespace krPortRecord;

namespace
{
// The first two are values of the kSub byte in an output record. The input marker has the same
// value as the plain output marker, so the byte means something only together with the kind.
constexpr uint8_t kOutputMarker = 1;
constexpr uint8_t kBackupMarker = 2;
constexpr uint8_t kInputMarker = 1;
constexpr int kSerialLedStraight = 1;
constexpr int kSerialLedMerge = 2;

// The shortest record accepted for a kind; the readers use fixed offsets and rely on it. For
// outputs it is the generation-1 length, so fields beyond that, such as the status LED, need a
// length test of their own.
size_t MinimumLength(int kind)
{
    switch (kind)
    {
    case kKindInput:
    case kKindVisionNet:
        return kShortLength;
    case kKindOutput:
    case kKindSerialLed:
        return kOutputLength1;
    default:
        return kDisabledLength;
    }
}
} // namespace

bool krBidirectionalPortProperty::IsSoftPatched()
{
    return m_settings.type == krPORT_TYPE_OUTPUT &&
           m_settings.output.outputMode == krOUTPUT_SOFTPATCH;
}

krBasePortProperty::OutputFields krBidirectionalPortProperty::Output()
{
    // The order must match the members of OutputFields. Five of these are krPortUniverse, so
    // swapping two would still compile and mix up the universes.
    return {m_settings.output, m_settings.primary, m_settings.secondary,    m_settings.tertiary,
            m_settings.resend, m_settings.flex,    m_settings.softpatchName};
}

// Example: mode 3 with red 255, green 128 and blue 0 gives 0x030080FF; mode 2 with address 513
// gives 0x02000200.
unsigned int krBidirectionalPortProperty::GetStatusLEDValue()
{
    const unsigned int mode = static_cast<unsigned int>(m_settings.statusLedMode);
    if (m_settings.statusLedMode == krSTATUS_LED_ADDRESS)
        return (mode << 24) + static_cast<unsigned int>(m_settings.statusLedAddress - 1);
    if (m_settings.statusLedMode == krSTATUS_LED_UNIVERSE_COLOUR)
    {
        // This changes the stored colour, so programming or verifying a port can update its
        // settings. When the universe is not found, the colour stored last is used.
        if (krUniverse* universe = FindPoolUniverse(m_settings.primary))
            m_settings.statusLedColour = universe->UniverseColorProperty().GetValue();
    }
    const wxColour& colour = m_settings.statusLedColour;
    return (mode << 24) + colour.Red() + (static_cast<unsigned int>(colour.Green()) << 8) +
           (static_cast<unsigned int>(colour.Blue()) << 16);
}

// The reverse of GetStatusLEDValue: 0x02000200 gives mode 2 and address 0x200 + 1 = 513. Only the
// address or the colour is set; the other keeps its value.
void krBidirectionalPortProperty::SetStatusLEDFromValue(unsigned int value)
{
    m_settings.statusLedMode = static_cast<int>(value >> 24);
    if (m_settings.statusLedMode == krSTATUS_LED_ADDRESS)
        m_settings.statusLedAddress = static_cast<int>(value & 0xFFFF) + 1;
    else
        m_settings.statusLedColour = wxColour(static_cast<unsigned char>(value),
                                              static_cast<unsigned char>(value >> 8),
                                              static_cast<unsigned char>(value >> 16));
}

int krBidirectionalPortProperty::FillProgramPortPacket(int packetPortNr, uint8_t* packet)
{
    StartProgramPortRecord(packetPortNr, packet);
    switch (m_settings.type)
    {
    case krPORT_TYPE_DISABLED:
        packet[kKind] = kKindDisabled;
        return static_cast<int>(kDisabledLength);
    case krPORT_TYPE_INPUT:
        return FillInput(packet);
    case krPORT_TYPE_OUTPUT:
        return FillOutput(packet, false);
    case krPORT_TYPE_VISION_NET:
        packet[kKind] = kKindVisionNet;
        // The group takes the place of the universe in the record, and ReadPort and VerifyPort
        // fetch it from the same offset.
        PutU16BE(packet + kUniverse, static_cast<unsigned int>(m_settings.visionNetGroup));
        return static_cast<int>(kShortLength);
    case krPORT_TYPE_SERIAL_LED:
        return FillOutput(packet, true);
    default:
        // Length 0 means there is no record to send for this type.
        return 0;
    }
}

int krBidirectionalPortProperty::FillInput(uint8_t* packet)
{
    packet[kKind] = kKindInput;
    packet[kSub] = kInputMarker;
    packet[kMode] = static_cast<uint8_t>(m_settings.inputMode);
    PutUniverse(packet + kUniverse, m_settings.input);
    // Other generations get the short record without priority and status LED. ReadInput and
    // VerifyInput tell the two forms apart by their length.
    if (GetGeneration() != 3)
        return static_cast<int>(kShortLength);
    packet[kPriority] = static_cast<uint8_t>(m_settings.priority);
    PutU32BE(packet + kInputStatusLed, GetStatusLEDValue());
    return static_cast<int>(kInputLength3);
}

int krBidirectionalPortProperty::FillOutput(uint8_t* packet, bool serialLed)
{
    if (serialLed)
    {
        const int mode = m_settings.serialLedMode;
        packet[kKind] = kKindSerialLed;
        packet[kSub] = static_cast<uint8_t>(m_settings.serialProtocol);
        // Any mode other than 1 or 2 is sent as 0.
        packet[kMode] =
            static_cast<uint8_t>(mode == kSerialLedStraight || mode == kSerialLedMerge ? mode : 0);
    }
    else
    {
        const bool backup = m_settings.redundantBackup && HasRedundantDMX();
        packet[kKind] = kKindOutput;
        packet[kSub] = backup ? kBackupMarker : kOutputMarker;
        // The code for a mode depends on the generation; OutputModeFromCode turns it back when a
        // record is read or verified.
        packet[kMode] =
            static_cast<uint8_t>(OutputModeCode(m_settings.output.outputMode, GetGeneration()));
    }
    FillOutputBody(Output(), serialLed || GetGeneration() == 3, packet);
    PutU32BE(packet + kOutputStatusLed, GetStatusLEDValue());
    // Outputs and serial LEDs are sent at full length for every generation, although a reply may
    // be as short as kOutputLength1.
    return static_cast<int>(kOutputLength);
}

bool krBidirectionalPortProperty::ReadPort(const uint8_t* record, size_t length)
{
    // The fixed minimum is tested first because the second test already reads the kind byte. A
    // record that is too short leaves the settings untouched.
    if (length < kDisabledLength || length < MinimumLength(record[kKind]))
        return false;
    switch (record[kKind])
    {
    case kKindInput:
        ReadInput(record, length);
        break;
    case kKindOutput:
        ReadOutput(record, length);
        break;
    case kKindSerialLed:
        ReadSerialLed(record, length);
        break;
    case kKindVisionNet:
        m_settings.type = krPORT_TYPE_VISION_NET;
        m_settings.visionNetGroup = GetU16BE(record + kUniverse);
        break;
    default:
        // An unknown kind reads as Disabled, whereas VerifyPort reports it as a difference. The
        // other settings keep their values.
        m_settings.type = krPORT_TYPE_DISABLED;
        break;
    }
    return true;
}

void krBidirectionalPortProperty::ReadInput(const uint8_t* record, size_t length)
{
    m_settings.type = krPORT_TYPE_INPUT;
    m_settings.inputMode = record[kMode];
    ReadUniverseField(record + kUniverse, m_settings.input);
    if (length != kInputLength3)
        return;
    // Tests the type that ReadUniverseField has just stored, so the universe must be read first.
    // For other types the old priority stays.
    if (m_settings.input.type == krUNIVERSE_SACN)
        m_settings.priority = record[kPriority];
    if (HasPortLEDs())
        SetStatusLEDFromValue(GetU32BE(record + kInputStatusLed));
}

void krBidirectionalPortProperty::TakeGenerationFromLength(size_t length)
{
    if (length != kOutputLength1)
        return;
    // The port changes in any case; the node follows only if the owner is a krZYRNode, as the cast
    // gives null otherwise.
    SetGeneration(1);
    if (auto* node = dynamic_cast<krZYRNode*>(GetOwnerObject()))
        node->NodeGenerationProperty().SetValue(1);
}

void krBidirectionalPortProperty::ReadOutput(const uint8_t* record, size_t length)
{
    TakeGenerationFromLength(length);
    m_settings.type = krPORT_TYPE_OUTPUT;
    m_settings.output.outputMode = OutputModeFromCode(record[kMode]);
    ReadOutputBody(Output(), record, length);
    // A generation-1 record ends before this field, and the LED settings then stay as they were.
    if (HasPortLEDs() && length >= kOutputLength)
        SetStatusLEDFromValue(GetU32BE(record + kOutputStatusLed));
    if (HasRedundantDMX())
        m_settings.redundantBackup = record[kSub] == kBackupMarker;
}

void krBidirectionalPortProperty::ReadSerialLed(const uint8_t* record, size_t length)
{
    m_settings.type = krPORT_TYPE_SERIAL_LED;
    ReadUniverseField(record + kUniverse, m_settings.primary);
    const int mode = record[kMode];
    // Modes 0 and 1 are kept and everything else becomes merge: a 7 is stored as 2.
    m_settings.serialLedMode = mode == 0 || mode == kSerialLedStraight ? mode : kSerialLedMerge;
    ReadUniverseField(record + kSecondary, m_settings.secondary);
    ReadUniverseField(record + kFlexOrTertiary, m_settings.tertiary);
    // Only merge mode takes over the merge table and the flex control; otherwise the stored ones
    // remain.
    if (m_settings.serialLedMode == kSerialLedMerge)
    {
        ReadConfigData(m_settings.output.mergeTable.data(), record);
        ReadFlexControl(m_settings.output.flexMode, m_settings.output.flexChannel, record);
    }
    if (HasPortLEDs() && length >= kOutputLength)
        SetStatusLEDFromValue(GetU32BE(record + kOutputStatusLed));
}

bool krBidirectionalPortProperty::VerifyPort(const uint8_t* record, size_t length, bool ignoreRate)
{
    // Clears the result of an earlier check; a failure found below replaces it.
    SetVerifyOk();
    // A reply shorter than its kind's record fails before any field is compared.
    if (length < kDisabledLength || length < MinimumLength(record[kKind]))
    {
        SetVerifyFailure(" PortType");
        return false;
    }
    const char* difference = nullptr;
    switch (record[kKind])
    {
    case kKindDisabled:
        difference = m_settings.type == krPORT_TYPE_DISABLED ? nullptr : " PortType";
        break;
    case kKindInput:
        LearnDeviceWords(record, length, {{kUniverse, m_settings.input}});
        difference = VerifyInput(record, length);
        break;
    case kKindOutput:
        LearnOutputDeviceWords(Output(), record, length);
        difference = VerifyOutput(record, length);
        break;
    case kKindSerialLed:
        LearnDeviceWords(record, length,
                         {{kUniverse, m_settings.primary},
                          {kSecondary, m_settings.secondary},
                          {kFlexOrTertiary, m_settings.tertiary}});
        difference = VerifySerialLed(record, length);
        break;
    case kKindVisionNet:
        if (m_settings.type != krPORT_TYPE_VISION_NET)
            difference = " PortType";
        else if (GetU16BE(record + kUniverse) != m_settings.visionNetGroup)
            difference = " VisionGroupID";
        break;
    default:
        difference = " PortType";
        break;
    }
    if (difference)
        SetVerifyFailure(difference);
    return !difference;
}

const char* krBidirectionalPortProperty::VerifyInput(const uint8_t* record, size_t length)
{
    if (m_settings.type != krPORT_TYPE_INPUT)
        return " PortType";
    if (record[kMode] != m_settings.inputMode)
        return " InputMode";
    if (!VerifyUniverseField(record + kUniverse, m_settings.input))
        return " PrimaryInputUniverse";
    // Priority counts under the same conditions as in ReadInput: an sACN universe and a record of
    // generation-3 length.
    if (m_settings.input.type == krUNIVERSE_SACN && length == kInputLength3 &&
        record[kPriority] != m_settings.priority)
        return " SecondaryInputUniverse";
    // A record without the generation-3 fields carries no status LED.
    if (HasPortLEDs() && length == kInputLength3 &&
        record[kInputStatusLed] != m_settings.statusLedMode)
        return " StatusLED";
    return nullptr;
}

const char* krBidirectionalPortProperty::VerifyOutput(const uint8_t* record, size_t length)
{
    // Must come before the rate check: a 156-byte reply sets generation 1, and the rate is then
    // not compared.
    TakeGenerationFromLength(length);
    if (m_settings.type != krPORT_TYPE_OUTPUT)
        return " PortType";
    const int mode = m_settings.output.outputMode;
    if (OutputModeFromCode(record[kMode]) != mode)
        return " OutputMode";
    if (GetGeneration() >= 2 && GetS32BE(record + kRate) != m_settings.output.rate)
        return " Rate";
    // These two modes use no source universes, so the comparison ends here, before the sources,
    // the status LED and the backup marker.
    if (mode == krOUTPUT_DISABLED || mode == krOUTPUT_OUT_ZERO)
        return nullptr;
    if (const char* difference = VerifyOutputSources(Output(), record, length, true))
        return difference;
    // Compares the mode alone, which is the first byte of the big-endian LED value: the bytes 02
    // 00 02 00 match a port in mode 2 whatever its address.
    if (HasPortLEDs() && length >= kOutputLength &&
        record[kOutputStatusLed] != m_settings.statusLedMode)
        return " StatusLED";
    if (HasRedundantDMX() && m_settings.redundantBackup && record[kSub] != kBackupMarker)
        return " Redundant DMX Backup";
    return nullptr;
}

const char* krBidirectionalPortProperty::VerifySerialLed(const uint8_t* record, size_t length)
{
    if (m_settings.type != krPORT_TYPE_SERIAL_LED)
        return " PortType";
    if (record[kMode] != m_settings.serialLedMode)
        return " SerialLEDMode";
    if (GetS32BE(record + kRate) != m_settings.output.rate)
        return " Rate";
    if (!VerifyUniverseField(record + kUniverse, m_settings.primary))
        return " PrimaryUniverse";
    if (!VerifyUniverseField(record + kSecondary, m_settings.secondary))
        return " SecondaryUniverse";
    if (!VerifyUniverseField(record + kFlexOrTertiary, m_settings.tertiary))
        return " TertiaryUniverse";
    // The length test stands first so that hold, resend and status LED are read only from a
    // full-length record; a shorter one is reported as a hold difference.
    if (length < kOutputLength || GetU16BE(record + kHold) != m_settings.output.hold)
        return " Hold";
    if (!VerifyUniverseField(record + kResend, m_settings.resend))
        return " ResendUniverse";
    // Compares the whole value, colour or address included. In mode Universe Colour the expected
    // colour is first refreshed from the show.
    if (GetU32BE(record + kOutputStatusLed) != GetStatusLEDValue())
        return " StatusLED";
    return nullptr;
}

/*
 * Converts an output port's settings to and from the fields of a port record. FillOutputBody
 * writes the body, ReadOutputBody parses a received one back into the settings, and
 * VerifyOutputSources compares the two and returns the name of the first difference, in a form
 * that SetVerifyFailure can append to the port name. All three go through the same helpers for
 * universe words, the two-bit merge table and the flex control word, so a layout change has to be
 * made in the writing, reading and verifying side together. StartProgramPortRecord clears the
 * packet and therefore has to run before fields are filled in.
 */
#include "krBasePortProperty.h"
#include "krPortRecord.h"

#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krZyrNetPacket.h"

#include <cstring>

using namespace krPortRecord;

namespace
{
// Each channel takes two bits, so one byte holds four channels.
constexpr int kChannelsPerMergeByte = 4;
// Values of flexMode. LTP and maximum are sent as the plain words 0 and 1; the other two also
// carry a channel.
constexpr int kFlexLtp = 0;
constexpr int kFlexMaximum = 1;
constexpr int kFlexDmxControl = 2;
constexpr int kFlexDmxFade = 3;
// Flex control words: DMX Control is channel + 511, DMX Fade channel + 1023.
constexpr int kControlBase = 511;
constexpr int kFadeBase = 1023;
// Channels 1 .. 512 give 512 .. 1023 for control and 1024 .. 1535 for fade, so the two ranges meet
// without overlapping.
constexpr int kControlFirst = 512;
constexpr int kFadeFirst = 1024;
constexpr int kFadeLast = 1535;

// Channel 6 lies in byte 1 (6 / 4) at shift 4 (2 * (6 % 4)), that is in bits 4 and 5.
int MergeBits(const uint8_t* record, int channel)
{
    const int shift = 2 * (channel % kChannelsPerMergeByte);
    return (record[kMergeBits + static_cast<size_t>(channel / kChannelsPerMergeByte)] >> shift) & 3;
}
} // namespace

const wxString& krBasePortProperty::GetPortName() const
{
    // Static, because the method returns a reference that must stay valid after the call.
    static const wxString none;
    return none;
}

void krBasePortProperty::SetVerifyOk()
{
    m_verifyText = GetPortName() + " OK";
}

// The text is appended directly, so it has to bring its own leading space, as " Hold" does.
void krBasePortProperty::SetVerifyFailure(const char* difference)
{
    m_verifyText = GetPortName() + difference;
}

void krBasePortProperty::StartProgramPortRecord(int packetPortNr, uint8_t* packet)
{
    // Clears up to kMaxLength, so the buffer must be at least that long. Fields that are not
    // written afterwards go out as 0, and the bytes before the status offset are kept.
    std::memset(packet + krZyrNet::kStatusOffset, 0, kMaxLength - krZyrNet::kStatusOffset);
    PutU16BE(packet + krZyrNet::kStatusOffset, krZyrNet::kOpProgramPort);
    packet[kPort] = static_cast<uint8_t>(packetPortNr);
}

// Only softpatch depends on the generation: 7 for the first, 8 for the second, 9 otherwise. Modes
// without a code give 0, which OutputModeFromCode turns into disabled.
int krBasePortProperty::OutputModeCode(int mode, int generation)
{
    switch (mode)
    {
    case krOUTPUT_OUT_ZERO:
        return 1;
    case krOUTPUT_SINGLE:
        return 2;
    case krOUTPUT_HTP:
        return 3;
    case krOUTPUT_LTP:
        return 4;
    case krOUTPUT_DUAL_CUSTOM:
        return 5;
    case krOUTPUT_PRIORITY:
        return 6;
    case krOUTPUT_SOFTPATCH:
        return generation == 1 ? 7 : generation == 2 ? 8 : 9;
    default:
        return 0;
    }
}

// The three softpatch codes fall together here, so the generation cannot be recovered from the
// result. Code 0 and unknown codes mean disabled.
int krBasePortProperty::OutputModeFromCode(int code)
{
    switch (code)
    {
    case 1:
        return krOUTPUT_OUT_ZERO;
    case 2:
        return krOUTPUT_SINGLE;
    case 3:
        return krOUTPUT_HTP;
    case 4:
        return krOUTPUT_LTP;
    case 5:
        return krOUTPUT_DUAL_CUSTOM;
    case 6:
        return krOUTPUT_PRIORITY;
    case 7:
    case 8:
    case 9:
        return krOUTPUT_SOFTPATCH;
    default:
        return krOUTPUT_DISABLED;
    }
}

void krBasePortProperty::PutUniverse(uint8_t* field, const krPortUniverse& universe)
{
    // A universe that keeps the device's setting sends back the word learned by LearnDeviceWords.
    // While none has been learned the word is negative, and the port's own type and index are
    // converted instead.
    if (universe.keepsDevice && universe.deviceWord >= 0)
    {
        PutU16BE(field, static_cast<unsigned int>(universe.deviceWord));
        return;
    }
    PutU16BE(field, static_cast<unsigned int>(
                        krUniverse::GetZYRPacketUniverseID(universe.index, universe.type)));
}

bool krBasePortProperty::VerifyUniverseField(const uint8_t* field, krPortUniverse& universe)
{
    // A universe that keeps the device's setting matches whatever the record holds.
    return universe.keepsDevice || VerifyUniverse(GetU16BE(field), universe.type, universe.index);
}

// Stores the raw words that PutUniverse later sends back unchanged. A place needs two bytes within
// the record: offset 10 is read only from length 12 on, otherwise the earlier word stays.
void krBasePortProperty::LearnDeviceWords(const uint8_t* record, size_t length,
                                          std::initializer_list<DevicePlace> places)
{
    for (const DevicePlace& place : places)
        if (place.member.keepsDevice && length >= place.offset + 2)
            place.member.deviceWord = static_cast<int>(GetU16BE(record + place.offset));
}

void krBasePortProperty::LearnOutputDeviceWords(const OutputFields& fields, const uint8_t* record,
                                                size_t length)
{
    LearnDeviceWords(
        record, length,
        {{kUniverse, fields.primary}, {kSecondary, fields.secondary}, {kResend, fields.resend}});
    // One field serves two purposes: generation 3 keeps the tertiary universe there, generation 2
    // the flex universe. Generation 1 learns neither.
    if (GetGeneration() >= 2)
        LearnDeviceWords(record, length,
                         {{kFlexOrTertiary, GetGeneration() == 3 ? fields.tertiary : fields.flex}});
}

void krBasePortProperty::ReadUniverseField(const uint8_t* field, krPortUniverse& universe)
{
    // Decoded into a temporary, so the port's universe changes through MoveUniverse alone.
    krPortUniverse read;
    ReadUniverse(GetU16BE(field), read.type, read.index);
    MoveUniverse(universe, read);
}

void krBasePortProperty::SetConfigDataInPacket(const int* mergeTable, uint8_t* record)
{
    for (int channel = 0; channel < kChannels; ++channel)
    {
        const int shift = 2 * (channel % kChannelsPerMergeByte);
        uint8_t& byte = record[kMergeBits + static_cast<size_t>(channel / kChannelsPerMergeByte)];
        // The channel's two bits are cleared before the new ones are set. Without that an old 3
        // would survive a new 1, while the other three channels of the byte have to stay as they
        // are.
        byte = static_cast<uint8_t>((byte & ~(3 << shift)) | ((mergeTable[channel] & 3) << shift));
    }
}

void krBasePortProperty::ReadConfigData(int* mergeTable, const uint8_t* record)
{
    for (int channel = 0; channel < kChannels; ++channel)
        mergeTable[channel] = MergeBits(record, channel);
}

// Table entries are compared whole with the two bits read, so a match needs entries of 0 .. 3.
bool krBasePortProperty::VerifyConfigData(const int* mergeTable, const uint8_t* record)
{
    for (int channel = 0; channel < kChannels; ++channel)
        if (mergeTable[channel] != MergeBits(record, channel))
            return false;
    return true;
}

// Channel 10 becomes 521 for control and 1033 for fade. An unknown mode leaves the word in the
// record untouched.
void krBasePortProperty::SetFlexControlInPacket(int flexMode, int flexChannel, uint8_t* record)
{
    switch (flexMode)
    {
    case kFlexLtp:
        PutU16BE(record + kFlexControl, 0);
        break;
    case kFlexMaximum:
        PutU16BE(record + kFlexControl, 1);
        break;
    case kFlexDmxControl:
        PutU16BE(record + kFlexControl, static_cast<unsigned int>(flexChannel + kControlBase));
        break;
    case kFlexDmxFade:
        PutU16BE(record + kFlexControl, static_cast<unsigned int>(flexChannel + kFadeBase));
        break;
    default:
        break;
    }
}

// Reverses SetFlexControlInPacket: 1033 gives fade with channel 10. Words 0 and 1 set the mode but
// keep the channel; 2 .. 511 and words above 1535 keep both.
void krBasePortProperty::ReadFlexControl(int& flexMode, int& flexChannel, const uint8_t* record)
{
    const int word = GetU16BE(record + kFlexControl);
    if (word == 0 || word == 1)
    {
        flexMode = word == 0 ? kFlexLtp : kFlexMaximum;
    }
    else if (word >= kFadeFirst && word <= kFadeLast)
    {
        flexMode = kFlexDmxFade;
        flexChannel = word - kFadeBase;
    }
    else if (word >= kControlFirst && word < kFadeFirst)
    {
        flexMode = kFlexDmxControl;
        flexChannel = word - kControlBase;
    }
}

bool krBasePortProperty::VerifyFlexControl(int flexMode, int flexChannel, const uint8_t* record)
{
    // A word that names no flex control changes neither, and so matches.
    int readMode = flexMode;
    int readChannel = flexChannel;
    // For LTP and maximum the read leaves the channel alone, so only the mode decides there.
    ReadFlexControl(readMode, readChannel, record);
    return readMode == flexMode && readChannel == flexChannel;
}

// Writes everything but the output mode, whatever that mode is. The caller chooses by
// tertiaryField which universe goes into the shared flex or tertiary field.
void krBasePortProperty::FillOutputBody(const OutputFields& fields, bool tertiaryField,
                                        uint8_t* record)
{
    const krOutputSettings& output = fields.output;
    PutUniverse(record + kUniverse, fields.primary);
    // Offsets can be negative, and ReadOutputBody gets them back through the signed GetS16BE.
    PutU16BE(record + kPrimaryOffset, static_cast<unsigned int>(output.primaryOffset));
    PutU32BE(record + kRate, static_cast<uint32_t>(output.rate));
    PutUniverse(record + kSecondary, fields.secondary);
    PutU16BE(record + kSecondaryOffset, static_cast<unsigned int>(output.secondaryOffset));
    SetFlexControlInPacket(output.flexMode, output.flexChannel, record);
    PutUniverse(record + kFlexOrTertiary, tertiaryField ? fields.tertiary : fields.flex);
    SetConfigDataInPacket(output.mergeTable.data(), record);
    PutUniverse(record + kResend, fields.resend);
    PutU16BE(record + kHold, static_cast<unsigned int>(output.hold));
}

// The caller must make sure that the record reaches past the fields read without a length check;
// length guards only the later additions.
void krBasePortProperty::ReadOutputBody(const OutputFields& fields, const uint8_t* record,
                                        size_t length)
{
    krOutputSettings& output = fields.output;
    ReadUniverseField(record + kUniverse, fields.primary);
    output.primaryOffset = GetS16BE(record + kPrimaryOffset);
    ReadUniverseField(record + kSecondary, fields.secondary);
    output.secondaryOffset = GetS16BE(record + kSecondaryOffset);
    output.rate = GetS32BE(record + kRate);
    // Hold, resend and the shared field exist from generation 2 on. With an older generation or a
    // shorter record the settings keep their values.
    if (GetGeneration() >= 2 && length >= kOutputLength)
    {
        output.hold = GetU16BE(record + kHold);
        ReadUniverseField(record + kResend, fields.resend);
        ReadUniverseField(record + kFlexOrTertiary, fields.flex);
        if (GetGeneration() == 3)
            ReadUniverseField(record + kFlexOrTertiary, fields.tertiary);
    }
    ReadConfigData(output.mergeTable.data(), record);
    ReadFlexControl(output.flexMode, output.flexChannel, record);
}

// Returns nullptr when everything the current mode uses agrees, otherwise the text of the first
// difference. Sources the mode does not use are not compared.
const char* krBasePortProperty::VerifyOutputSources(const OutputFields& fields,
                                                    const uint8_t* record, size_t length,
                                                    bool flexForDualCustom) const
{
    const krOutputSettings& output = fields.output;
    const int mode = output.outputMode;
    const int generation = GetGeneration();
    // Relies on the numeric order of the modes: those from krOUTPUT_PRIORITY upwards count as
    // merging, so a new mode must be placed with that in mind.
    const bool merging = mode >= krOUTPUT_PRIORITY;
    if (!VerifyUniverseField(record + kUniverse, fields.primary))
        return " PrimaryUniverse";
    if (merging && !VerifyUniverseField(record + kSecondary, fields.secondary))
        return " SecondaryUniverse";
    if (generation == 3 && merging &&
        !VerifyUniverseField(record + kFlexOrTertiary, fields.tertiary))
        return " TertiaryUniverse";
    if (mode == krOUTPUT_DUAL_CUSTOM &&
        (GetS16BE(record + kPrimaryOffset) != output.primaryOffset ||
         GetS16BE(record + kSecondaryOffset) != output.secondaryOffset))
        return " OutputMode";
    if (generation >= 2)
    {
        // The length is tested first, so a short record counts as a difference and the hold and
        // resend fields are not read from it.
        if (length < kOutputLength || GetU16BE(record + kHold) != output.hold)
            return " Hold";
        if (!VerifyUniverseField(record + kResend, fields.resend))
            return " ResendUniverse";
    }
    // The flex universe, merge table and flex control are compared for generation 2 alone. In
    // generation 3 the shared field was already checked as the tertiary universe.
    if (generation != 2)
        return nullptr;
    const bool softpatch = mode == krOUTPUT_SOFTPATCH;
    if (softpatch && !VerifyUniverseField(record + kFlexOrTertiary, fields.flex))
        return " OutputMode";
    const bool dualCustom = mode == krOUTPUT_DUAL_CUSTOM;
    if ((softpatch || dualCustom) && !VerifyConfigData(output.mergeTable.data(), record))
        return " OutputMode";
    // Softpatch always compares the flex control, dual custom only when the caller asks for it.
    if ((softpatch || (dualCustom && flexForDualCustom)) &&
        !VerifyFlexControl(output.flexMode, output.flexChannel, record))
        return " OutputMode";
    return nullptr;
}

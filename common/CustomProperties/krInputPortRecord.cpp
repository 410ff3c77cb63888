/*
 * Translates the port to and from the binary record exchanged with the device, and compares a
 * record with the settings. The record stores the mode plus one, so Disabled, -1 in the settings,
 * travels as 0.
 */
#include "krInputPortProperty.h"
#include "krPortRecord.h"

#include "KorvidObjects/krUniverse.h"

using namespace krPortRecord;

// The record's input mode is one above the port's: 0 Disabled, 1 Normal, 2 Backup.
int krInputPortProperty::FillProgramPortPacket(int packetPortNr, uint8_t* packet)
{
    StartProgramPortRecord(packetPortNr, packet);
    packet[kKind] = kKindInput;
    packet[kSub] = 1;
    packet[kMode] = static_cast<uint8_t>(m_settings.inputMode + 1);
    PutUniverse(packet + kUniverse, m_settings.universe);
    // Only generation 3 carries a priority; the return value is the record length, which is
    // shorter for the others.
    if (GetGeneration() != 3)
        return static_cast<int>(kShortLength);
    packet[kPriority] = static_cast<uint8_t>(m_settings.priority);
    return static_cast<int>(kInputLength3);
}

bool krInputPortProperty::ReadPort(const uint8_t* record, size_t length)
{
    // Checked before the kind byte is read. A record of another kind then counts as read but
    // changes nothing.
    if (length < kDisabledLength)
        return false;
    if (record[kKind] != kKindInput)
        return true;
    if (length < kShortLength)
        return false;
    m_settings.inputMode = record[kMode] - 1;
    // A disabled record leaves the stored universe and priority as they were.
    if (m_settings.inputMode == krINPUT_PORT_DISABLED)
        return true;
    ReadUniverseField(record + kUniverse, m_settings.universe);
    if (length == kInputLength3)
        m_settings.priority = record[kPriority];
    return true;
}

bool krInputPortProperty::VerifyPort(const uint8_t* record, size_t length, bool ignoreRate)
{
    SetVerifyOk();
    // This runs before the comparison. ignoreRate has no effect, as no rate is compared here.
    LearnDeviceWords(record, length, {{kUniverse, m_settings.universe}});
    const char* difference = FirstDifference(record, length);
    if (difference)
        SetVerifyFailure(difference);
    return !difference;
}

const char* krInputPortProperty::FirstDifference(const uint8_t* record, size_t length)
{
    // The length test comes first so that a short record is reported as a mode difference without
    // reading its mode byte.
    if (length < kShortLength || record[kMode] != m_settings.inputMode + 1)
        return " InputMode";
    if (m_settings.inputMode == krINPUT_PORT_DISABLED)
        return nullptr;
    if (!VerifyUniverseField(record + kUniverse, m_settings.universe))
        return " PrimaryInputUniverse";
    // Priority counts only for sACN and only when the record is long enough to hold it.
    if (m_settings.universe.type == krUNIVERSE_SACN && length == kInputLength3 &&
        record[kPriority] != m_settings.priority)
        return " Priority";
    return nullptr;
}

/*
 * Writes the port into a binary device record, reads such a record back into the settings, and
 * compares one with them. Output() gives the shared body helpers access to the settings, while the
 * mode is translated here in both directions. Both readers check the length before they touch a
 * byte of the record.
 */
#include "krOutputPortProperty.h"
#include "krPortRecord.h"

using namespace krPortRecord;

krBasePortProperty::OutputFields krOutputPortProperty::Output()
{
    return {m_settings.output, m_settings.primary, m_settings.secondary,    m_settings.tertiary,
            m_settings.resend, m_settings.flex,    m_settings.softpatchName};
}

int krOutputPortProperty::FillProgramPortPacket(int packetPortNr, uint8_t* packet)
{
    StartProgramPortRecord(packetPortNr, packet);
    packet[kKind] = kKindOutput;
    packet[kSub] = 1;
    packet[kMode] =
        static_cast<uint8_t>(OutputModeCode(m_settings.output.outputMode, GetGeneration()));
    FillOutputBody(Output(), GetGeneration() == 3, packet);
    // The length is the same for each mode, disabled included.
    return static_cast<int>(kOutputLength);
}

bool krOutputPortProperty::ReadPort(const uint8_t* record, size_t length)
{
    if (length < kDisabledLength)
        return false;
    // A record of the disabled kind counts as read but changes no setting, not even the mode.
    if (record[kKind] == kKindDisabled)
        return true;
    if (length < kOutputLength1)
        return false;
    m_settings.output.outputMode = OutputModeFromCode(record[kMode]);
    if (m_settings.output.outputMode != krOUTPUT_DISABLED)
        ReadOutputBody(Output(), record, length);
    return true;
}

bool krOutputPortProperty::VerifyPort(const uint8_t* record, size_t length, bool ignoreRate)
{
    SetVerifyOk();
    if (length < kDisabledLength || (record[kKind] == kKindOutput && length < kOutputLength1))
    {
        // A reply shorter than its record fails before any field is compared.
        SetVerifyFailure(" OutputMode");
        return false;
    }
    // Records of another kind are not compared, so the result set by SetVerifyOk stands.
    if (record[kKind] != kKindOutput)
        return true;
    // Runs before the mode is compared, so it also happens for a reply that then fails.
    LearnOutputDeviceWords(Output(), record, length);
    const int mode = m_settings.output.outputMode;
    if (OutputModeFromCode(record[kMode]) != mode)
    {
        SetVerifyFailure(" OutputMode");
        return false;
    }
    // A disabled output matches at once: the device keeps no rate or sources for it and
    // answers whatever it holds.
    if (mode == krOUTPUT_DISABLED)
        return true;
    const char* difference = nullptr;
    // One difference is reported at most: a wrong rate skips the source comparison.
    if (GetGeneration() >= 2 && !ignoreRate && GetS32BE(record + kRate) != m_settings.output.rate)
        difference = " Rate";
    else if (mode != krOUTPUT_OUT_ZERO)
        difference = VerifyOutputSources(Output(), record, length, false);
    if (difference)
        SetVerifyFailure(difference);
    return !difference;
}

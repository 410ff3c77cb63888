#include "krUniverseControl.h"

#include "krTakeOverPortValues.h"

#include <algorithm>
#include <cstring>

void krUniverseControl::SetValue(int channel, int value)
{
    if (!InRange(channel))
        return;
    if (value == kRelease)
    {
        m_controlled[channel] = 0;
        m_values[channel] = 0;
    }
    else if (value >= 0 && value <= 255)
    {
        m_controlled[channel] = 1;
        m_values[channel] = static_cast<uint8_t>(value);
    }
}

bool krUniverseControl::IsControlled() const
{
    return std::any_of(m_controlled.begin(), m_controlled.end(),
                       [](uint8_t flag) { return flag != 0; });
}

bool krUniverseControl::IsChannelControlled(int channel) const
{
    return InRange(channel) && m_controlled[channel] != 0;
}

int krUniverseControl::GetControlledChannel(int channel) const
{
    return IsChannelControlled(channel) ? m_values[channel] : -1;
}

bool krUniverseControl::HasChangedSinceHandOff() const
{
    return m_values != m_valuesHandedOff || m_controlled != m_controlledHandedOff;
}

void krUniverseControl::HandOff(T_TakeOverPortValues& record)
{
    m_valuesHandedOff = m_values;
    m_controlledHandedOff = m_controlled;
    std::memcpy(record.controlled, m_controlled.data(), kChannels);
    std::memcpy(record.values, m_values.data(), kChannels);
}

bool krUniverseControl::Differs(const uint8_t* values, const uint8_t* flags) const
{
    return std::memcmp(values, m_values.data(), kChannels) != 0 ||
           std::memcmp(flags, m_controlled.data(), kChannels) != 0;
}

void krUniverseControl::SetFromOutputReport(const uint8_t* values, const uint8_t* mask)
{
    for (int channel = 0; channel < kChannels; ++channel)
    {
        const bool controlled = (mask[channel / 8] >> (channel % 8)) & 1;
        m_controlled[channel] = controlled ? 1 : 0;
        m_values[channel] = controlled ? values[channel] : 0;
    }
}

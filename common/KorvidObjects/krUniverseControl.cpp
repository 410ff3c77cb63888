/*
 * Keeps which channels of a universe are taken over and at what level, in arrays that exist only
 * once something has been controlled. SetValue and SetFromOutputReport write the state through
 * MadeState, while the const queries treat a null m_state as all zero. HandOff copies the state
 * into a record and also remembers it as the baseline that HasChangedSinceHandOff compares with.
 */
#include "krUniverseControl.h"

#include "krTakeOverPortValues.h"

#include <algorithm>
#include <cstring>

namespace
{
// Read in place of the arrays while m_state is null, so HandOff and Differs need no allocation.
const std::array<uint8_t, krUniverseControl::kChannels> kZero{};
} // namespace

krUniverseControl::State& krUniverseControl::MadeState()
{
    if (!m_state)
        m_state = std::make_unique<State>();
    return *m_state;
}

void krUniverseControl::SetValue(int channel, int value)
{
    if (!InRange(channel))
        return;
    if (value == kRelease)
    {
        if (!m_state)
            return;
        // The value is cleared with the flag, so a released channel compares equal to one that was
        // never controlled.
        m_state->controlled[channel] = 0;
        m_state->values[channel] = 0;
    }
    else if (value >= 0 && value <= 255)
    {
        State& state = MadeState();
        state.controlled[channel] = 1;
        state.values[channel] = static_cast<uint8_t>(value);
    }
}

bool krUniverseControl::IsControlled() const
{
    return m_state && std::any_of(m_state->controlled.begin(), m_state->controlled.end(),
                                  [](uint8_t flag) { return flag != 0; });
}

bool krUniverseControl::IsChannelControlled(int channel) const
{
    return InRange(channel) && m_state && m_state->controlled[channel] != 0;
}

int krUniverseControl::GetControlledChannel(int channel) const
{
    return IsChannelControlled(channel) ? m_state->values[channel] : -1;
}

bool krUniverseControl::HasChangedSinceHandOff() const
{
    // Flags count as well as values: controlling a free channel at level 0 changes only its flag.
    return m_state && (m_state->values != m_state->valuesHandedOff ||
                       m_state->controlled != m_state->controlledHandedOff);
}

void krUniverseControl::HandOff(T_TakeOverPortValues& record)
{
    const uint8_t* controlled = kZero.data();
    const uint8_t* values = kZero.data();
    if (m_state)
    {
        m_state->valuesHandedOff = m_state->values;
        m_state->controlledHandedOff = m_state->controlled;
        controlled = m_state->controlled.data();
        values = m_state->values.data();
    }
    std::memcpy(record.controlled, controlled, kChannels);
    std::memcpy(record.values, values, kChannels);
}

bool krUniverseControl::Differs(const uint8_t* values, const uint8_t* flags) const
{
    const uint8_t* ownValues = m_state ? m_state->values.data() : kZero.data();
    const uint8_t* ownFlags = m_state ? m_state->controlled.data() : kZero.data();
    return std::memcmp(values, ownValues, kChannels) != 0 ||
           std::memcmp(flags, ownFlags, kChannels) != 0;
}

void krUniverseControl::SetFromOutputReport(const uint8_t* values, const uint8_t* mask)
{
    State& state = MadeState();
    for (int channel = 0; channel < kChannels; ++channel)
    {
        // Channel 10, for example, reads bit 2 of mask[1]. A clear bit also drops the reported
        // value, which keeps released channels at 0.
        const bool controlled = (mask[channel / 8] >> (channel % 8)) & 1;
        state.controlled[channel] = controlled ? 1 : 0;
        state.values[channel] = controlled ? values[channel] : 0;
    }
}

#pragma once

#include <array>
#include <cstdint>
#include <memory>

struct T_TakeOverPortValues;

// A universe's take-over state: the channels the program controls and their levels, with a
// copy of each as last handed to the nodes. Channels are 0-based (0 .. 511). All zero after
// construction. Most universes are never taken over: the arrays are made on the first control
// value (or output report) and read as zero until then. User-interface thread only.
class krUniverseControl
{
public:
    static constexpr int kChannels = 512;
    // The value that releases a channel.
    static constexpr int kRelease = -1;

    // Value -1 releases the channel (flag 0, value 0), 0 .. 255 controls it; any other value
    // or channel changes nothing.
    void SetValue(int channel, int value);
    bool IsControlled() const;
    bool IsChannelControlled(int channel) const;
    // The level of a controlled channel, else -1; -1 outside 0 .. 511.
    int GetControlledChannel(int channel) const;

    // Whether the values or the flags differ from their last-handed copies.
    bool HasChangedSinceHandOff() const;
    // Takes the current state as handed off and writes it into the record.
    void HandOff(T_TakeOverPortValues& record);
    // Whether the values differ from the take-over values or the flags from the controlled
    // flags (512 each).
    bool Differs(const uint8_t* values, const uint8_t* flags) const;
    // Replaces the state with a node's report of its output: channel c is controlled when bit
    // (c mod 8) of mask byte (c div 8) is set, least significant bit first, and then takes
    // values[c]; other channels are released with 0.
    void SetFromOutputReport(const uint8_t* values, const uint8_t* mask);

private:
    static bool InRange(int channel) { return channel >= 0 && channel < kChannels; }

    struct State
    {
        std::array<uint8_t, kChannels> values{};
        std::array<uint8_t, kChannels> valuesHandedOff{};
        std::array<uint8_t, kChannels> controlled{};
        std::array<uint8_t, kChannels> controlledHandedOff{};
    };

    State& MadeState();

    // Null while every array is zero.
    std::unique_ptr<State> m_state;
};

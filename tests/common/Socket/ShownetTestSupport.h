#pragma once

#include "ReceiveRoutingServices.h"

#include "Socket/krShownetReceiveThread.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace krTest
{
// A ShowNet data packet: signature, start address, slot count, the data indices and the coded
// data from offset 47. declaredLength: the second data index minus the first; by default the
// length of data.
inline std::vector<uint8_t> ShownetPacket(int start, int count, const std::vector<uint8_t>& data,
                                          std::optional<int> declaredLength = std::nullopt)
{
    std::vector<uint8_t> packet(krShownetReceiveThread::kDataOffset, 0);
    const auto put16 = [&](size_t at, int value) {
        packet[at] = static_cast<uint8_t>(value & 0xFF);
        packet[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    };
    packet[0] = 0x80;
    packet[1] = 0x8F;
    put16(6, start);
    put16(14, count);
    const int first = 0x10;
    put16(22, first);
    put16(24, first + declaredLength.value_or(static_cast<int>(data.size())));
    packet.insert(packet.end(), data.begin(), data.end());
    return packet;
}

// Coded data that sets count slots to value, in runs.
inline std::vector<uint8_t> ShownetRuns(int count, uint8_t value)
{
    std::vector<uint8_t> data;
    for (; count > 0; count -= 127)
    {
        data.push_back(static_cast<uint8_t>(0x80 + (count < 127 ? count : 127)));
        data.push_back(value);
    }
    return data;
}
} // namespace krTest

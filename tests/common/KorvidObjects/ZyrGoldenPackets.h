#pragma once

#include <cstdint>
#include <vector>

namespace krTest
{
// A poll reply of a switchQN with 18 ports.
// clang-format off
const std::vector<uint8_t> kGoldenZyrPollReply = {
    0x00, 0x36, 0x93, 0x16, // magic
    0x00, 0x01,             // protocol version
    0x00, 0x11,             // opcode 0x0011
    'S', 't', 'a', 'g', 'e', ' ', 'L', 'e', 'f', 't', 0, 0, 0, 0, 0, 0, 0, 0, // 8: name
    'S', 'w', 'i', 't', 'c', 'h', 'Q', 'N', 0, 0, 0, 0, 0, 0, 0, // 26: model
    0x85, 0x12,             // 41: ID word, BCD little-endian: 1285
    18,                     // 43: port count
    0x01, 0x02, 0x03, 0x04, // 44: switch status
};
// clang-format on
} // namespace krTest

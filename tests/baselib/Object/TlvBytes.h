#pragma once

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace krTest
{
// "81 11 05" -> {0x81, 0x11, 0x05}, in an allocation of exactly that size so that the address
// sanitizer catches a read past the last byte.
inline std::vector<uint8_t> Bytes(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    std::istringstream in(hex);
    unsigned int value = 0;
    while (in >> std::hex >> value)
        bytes.push_back(static_cast<uint8_t>(value));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// {0x81, 0x11, 0x05} -> "81 11 05".
inline std::string Hex(const uint8_t* data, size_t count)
{
    std::string text;
    char byte[4];
    for (size_t i = 0; i < count; ++i)
    {
        std::snprintf(byte, sizeof byte, i ? " %02X" : "%02X", data[i]);
        text += byte;
    }
    return text;
}
} // namespace krTest

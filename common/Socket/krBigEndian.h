/*
 * Converts between integers and big-endian bytes one byte at a time, so any alignment will do;
 * callers must supply the full field width, as no length is checked.
 */
#pragma once

#include <cstdint>

// Reading and writing big-endian (network order) fields in a byte buffer.

inline void PutU16BE(uint8_t* p, unsigned int value)
{
    // Bits above the low 16 are lost: 0x12345 is stored as 23 45.
    p[0] = static_cast<uint8_t>(value >> 8);
    p[1] = static_cast<uint8_t>(value);
}

inline void PutU32BE(uint8_t* p, uint32_t value)
{
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
}

inline uint16_t GetU16BE(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

inline int16_t GetS16BE(const uint8_t* p)
{
    // Bytes FF FE read as 65534 and become -2.
    return static_cast<int16_t>(GetU16BE(p));
}

inline uint32_t GetU32BE(const uint8_t* p)
{
    // Widened before shifting, because a first byte of 0x80 or more would overflow a signed int.
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

inline int32_t GetS32BE(const uint8_t* p)
{
    return static_cast<int32_t>(GetU32BE(p));
}

// Six bytes, such as a MAC address.
inline unsigned long long GetU48BE(const uint8_t* p)
{
    unsigned long long value = 0;
    for (int i = 0; i < 6; ++i)
        value = (value << 8) | p[i];
    return value;
}

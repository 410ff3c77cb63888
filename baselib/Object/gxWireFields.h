#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class wxMBConv;
class wxString;

// Fields of wire records, read and written byte by byte: integers high byte first (big-endian,
// network order) or low byte first (little-endian, as Art-Net sends its OpCode and port
// address), and texts in fields of a fixed width. The caller has made sure that the whole
// field lies within its buffer.

// The low byteCount bytes (0 to 4) of value, high byte first.
inline void PutUIntBE(uint8_t* p, uint32_t value, size_t byteCount)
{
    for (size_t i = 0; i < byteCount; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * (byteCount - 1 - i)));
}

// byteCount bytes, high byte first; of more than four bytes the last four are kept.
inline uint32_t GetUIntBE(const uint8_t* p, size_t byteCount)
{
    uint32_t value = 0;
    for (size_t i = 0; i < byteCount; ++i)
        value = (value << 8) | p[i];
    return value;
}

// byteCount bytes, high byte first, in two's complement: the top bit of the first byte is the
// sign. Of more than four bytes the last four are kept; no bytes read as 0.
inline int32_t GetSIntBE(const uint8_t* p, size_t byteCount)
{
    if (byteCount == 0)
        return 0;
    auto value = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(p[0])));
    for (size_t i = 1; i < byteCount; ++i)
        value = (value << 8) | p[i];
    return static_cast<int32_t>(value);
}

inline void PutU16BE(uint8_t* p, unsigned int value)
{
    PutUIntBE(p, value, 2);
}

inline void PutU32BE(uint8_t* p, uint32_t value)
{
    PutUIntBE(p, value, 4);
}

inline uint16_t GetU16BE(const uint8_t* p)
{
    return static_cast<uint16_t>(GetUIntBE(p, 2));
}

inline int16_t GetS16BE(const uint8_t* p)
{
    return static_cast<int16_t>(GetSIntBE(p, 2));
}

inline uint32_t GetU32BE(const uint8_t* p)
{
    return GetUIntBE(p, 4);
}

inline int32_t GetS32BE(const uint8_t* p)
{
    return GetSIntBE(p, 4);
}

// Six bytes, such as a MAC address.
inline unsigned long long GetU48BE(const uint8_t* p)
{
    return (static_cast<unsigned long long>(GetU16BE(p)) << 32) | GetU32BE(p + 2);
}

inline void PutU16LE(uint8_t* p, unsigned int value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

inline uint16_t GetU16LE(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t GetU32LE(const uint8_t* p)
{
    return static_cast<uint32_t>(GetU16LE(p)) | static_cast<uint32_t>(GetU16LE(p + 2)) << 16;
}

inline void PutU64LE(uint8_t* p, unsigned long long value)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline unsigned long long GetU64LE(const uint8_t* p)
{
    unsigned long long value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

// The bytes of a text field up to its first zero byte; all size bytes when it holds none.
std::string GetText(const uint8_t* field, size_t size);

// Fills the field of size bytes with the first bytes of text and zeros after them. A text of
// size bytes or more fills the whole field and keeps no terminator: a field that must end with
// one is given as one byte shorter.
void PutText(uint8_t* field, size_t size, const std::string& text);

// The encoding in conv of the longest run of whole leading characters of text that fits in
// maxBytes: a character is never split. A character conv cannot represent ends the run.
std::string EncodeLeading(const wxString& text, const wxMBConv& conv, size_t maxBytes);

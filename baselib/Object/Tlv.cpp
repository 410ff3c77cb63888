/*
 * Writes and reads tag-length-value lists in a caller's buffer, storing each tag as its difference
 * from the one before. A write first asks Reserve for room and then lets PutHeader advance the
 * position and the tag base, so HeaderSize must count exactly the bytes PutHeader puts. A nested
 * writer fills the parent's buffer ahead of the parent's position, and its destructor has Close
 * move the data into place; until then the parent must stay alive and must not be written. Readers
 * step with Next, which leaves the item's tag, length and data pointer in the members.
 */
#include "Tlv.h"

#include "gxWireFields.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint8_t kResetByte = 0x10;
constexpr uint8_t kEndByte = 0x00;
} // namespace

Tlv::Tlv(uint8_t* buffer, uint32_t size, bool writing)
    : m_buffer(buffer), m_size(buffer ? size : 0), m_writing(writing)
{
}

Tlv::Tlv(const uint8_t* data, uint32_t size)
    : m_buffer(const_cast<uint8_t*>(data)), m_size(data ? size : 0)
{
}

Tlv::Tlv(uint32_t tag, Tlv* parent) : m_parent(parent), m_writing(parent->m_writing)
{
    if (m_writing)
    {
        parent->m_nestedTag = tag;
        // The nested length, and so the header's size, is unknown until the list is closed. Ten
        // bytes hold the longest header: reset byte, header byte, four tag bytes and four length
        // bytes.
        const uint64_t start = uint64_t(parent->m_position) + kNestedHeaderRoom;
        if (parent->m_buffer && start < parent->m_size)
        {
            m_buffer = parent->m_buffer + start;
            m_size = parent->m_size - static_cast<uint32_t>(start);
            std::memset(m_buffer, 0, m_size);
        }
        return;
    }
    // The search restarts the parent's reader and leaves it on the found item, so a loop already
    // running over the parent loses its place.
    parent->Rewind();
    while (parent->Next())
    {
        if (parent->m_lastTag == tag)
        {
            m_buffer = const_cast<uint8_t*>(parent->m_itemData);
            m_size = parent->m_itemLength;
            return;
        }
    }
}

Tlv::~Tlv()
{
    if (!m_writing || !m_parent)
        return;
    // The parent is closed even around a nested list that lacks items, so the mark has to travel
    // up with it.
    m_parent->m_overflowed |= m_overflowed;
    m_parent->Close(m_position);
}

uint32_t Tlv::FieldByteCount(uint32_t value)
{
    if (value < 0x100)
        return 1;
    if (value < 0x10000)
        return 2;
    if (value < 0x1000000)
        return 3;
    return 4;
}

uint32_t Tlv::IntByteCount(int32_t value)
{
    // The sign bit must survive: 200 takes two bytes, 00 C8, because C8 alone would read back as
    // -56.
    if (value >= -128 && value <= 127)
        return 1;
    if (value >= -32768 && value <= 32767)
        return 2;
    if (value >= -8388608 && value <= 8388607)
        return 3;
    return 4;
}

int32_t Tlv::ReadInt(const uint8_t* data, uint32_t length)
{
    return data ? GetSIntBE(data, length) : 0;
}

uint32_t Tlv::HeaderSize(uint32_t tag, uint32_t length) const
{
    // An equal tag resets too, since a difference of 0 in the low nibble is taken by the reset and
    // end bytes.
    const bool reset = tag <= m_lastTag;
    const uint32_t difference = reset ? tag : tag - m_lastTag;
    uint32_t bytes = (reset ? 1 : 0) + 1;
    if (difference > 11)
        bytes += FieldByteCount(difference);
    if (length > 11)
        bytes += FieldByteCount(length);
    return bytes;
}

// Checks no room itself; callers reserve HeaderSize bytes first.
void Tlv::PutHeader(uint32_t tag, uint32_t length)
{
    if (tag <= m_lastTag)
    {
        m_buffer[m_position++] = kResetByte;
        m_lastTag = 0;
    }
    const uint32_t difference = tag - m_lastTag;
    const uint32_t tagBytes = difference > 11 ? FieldByteCount(difference) : 0;
    const uint32_t lengthBytes = length > 11 ? FieldByteCount(length) : 0;
    // A difference of 15 gives t = 12 and a length of 300 gives l = 13, so the bytes are DC, 0F,
    // 01 2C.
    const uint32_t t = tagBytes ? 11 + tagBytes : difference;
    const uint32_t l = lengthBytes ? 11 + lengthBytes : length;
    m_buffer[m_position++] = static_cast<uint8_t>(l * 16 + t);
    PutUIntBE(m_buffer + m_position, difference, tagBytes);
    m_position += tagBytes;
    PutUIntBE(m_buffer + m_position, length, lengthBytes);
    m_position += lengthBytes;
    m_lastTag = tag;
}

bool Tlv::Reserve(uint64_t bytes)
{
    if (!m_writing)
        return false;
    // The last byte of a buffer is never written: it stays free for the end byte.
    const bool fits = m_buffer && uint64_t(m_position) + bytes < m_size;
    m_overflowed |= !fits;
    return fits;
}

bool Tlv::WriteHeader(uint32_t tag, uint32_t length)
{
    // Only the header is reserved here; placing the data and advancing past it is left to the
    // caller, as Close does. Tag 0 is refused without marking an overflow.
    if (tag == 0 || !Reserve(HeaderSize(tag, length)))
        return false;
    PutHeader(tag, length);
    return true;
}

bool Tlv::WriteItem(uint32_t tag, const uint8_t* data, uint32_t length)
{
    // The sum is taken in 64 bits, so a huge length cannot wrap around and seem to fit.
    if (tag == 0 || !Reserve(uint64_t(HeaderSize(tag, length)) + length))
        return false;
    PutHeader(tag, length);
    if (length > 0)
        std::memcpy(m_buffer + m_position, data, length);
    m_position += length;
    return true;
}

bool Tlv::WriteInt(uint32_t tag, int32_t value)
{
    uint8_t bytes[4];
    const uint32_t count = IntByteCount(value);
    PutUIntBE(bytes, static_cast<uint32_t>(value), count);
    return WriteItem(tag, bytes, count);
}

bool Tlv::WriteEnd()
{
    if (!m_writing)
        return false;
    // The end byte may take the last byte, which Reserve keeps free.
    if (!m_buffer || m_position >= m_size)
    {
        m_overflowed = true;
        return false;
    }
    m_buffer[m_position++] = kEndByte;
    return true;
}

bool Tlv::Close(uint32_t length)
{
    const uint32_t start = m_position;
    // The nested data lies ten bytes ahead: a length reaching past the buffer was never written.
    if (length > 0 && uint64_t(start) + kNestedHeaderRoom + length > m_size)
        return false;
    if (!WriteHeader(m_nestedTag, length))
        return false;
    // The two ranges can overlap: behind a two-byte header the data moves back by only eight
    // bytes, hence memmove.
    if (length > 0)
        std::memmove(m_buffer + m_position, m_buffer + start + kNestedHeaderRoom, length);
    m_position += length;
    // Clear the tail of the old copy.
    const uint64_t clearEnd = std::min<uint64_t>(uint64_t(m_position) + kNestedHeaderRoom, m_size);
    // The old copy ends at most nine bytes past the new position, so clearing ten restores the
    // zeros that a reader takes for the end.
    std::memset(m_buffer + m_position, 0, static_cast<size_t>(clearEnd - m_position));
    return true;
}

void Tlv::Rewind()
{
    m_position = 0;
    m_lastTag = 0;
    ClearItem();
}

void Tlv::ClearItem()
{
    m_itemLength = 0;
    m_itemData = nullptr;
}

bool Tlv::ReadField(uint32_t byteCount, uint32_t& value)
{
    if (uint64_t(m_position) + byteCount > m_size)
        return false;
    value = GetUIntBE(m_buffer + m_position, byteCount);
    m_position += byteCount;
    return true;
}

bool Tlv::Next()
{
    ClearItem();
    if (m_position >= m_size)
    {
        // Reaching the end of the buffer rewinds, so the next call starts again at the first item.
        Rewind();
        return false;
    }
    uint8_t header = m_buffer[m_position++];
    if ((header & 0x0F) == 0)
    {
        if (header != kResetByte || m_position >= m_size)
            return false;
        m_lastTag = 0;
        header = m_buffer[m_position++];
    }
    uint32_t difference = header & 0x0F;
    uint32_t length = header >> 4;
    if (difference >= 12 && !ReadField(difference - 11, difference))
        return false;
    if (length >= 12 && !ReadField(length - 11, length))
        return false;
    // An empty item may end exactly at the end of its list (an emptied text): it is read.
    if (uint64_t(m_position) + length > m_size)
        return false;
    // The tag moves on only after the whole item is known to lie inside the buffer.
    m_lastTag += difference;
    m_itemLength = length;
    m_itemData = m_buffer + m_position;
    m_position += length;
    return true;
}

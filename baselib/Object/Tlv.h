#pragma once

#include <cstdint>

// Tag-length-value list of the ZYR device configuration records.
//
// Each item is a header byte (low nibble: tag difference, high nibble: length; 0..11 inline,
// 12..15 for 1..4 following big-endian bytes, tag bytes first), then its data. A 0x10 byte
// resets the tag base before a tag that is not above the previous one; 0x00 ends a top-level
// list; a nested list ends with its length. A Tlv never owns its buffer.
class Tlv
{
public:
    // A top-level list over a caller's buffer. Writers pass a zero-filled buffer.
    Tlv(uint8_t* buffer, uint32_t size, bool writing);
    // A list read in place from bytes it never writes (the data of an item, for one).
    Tlv(const uint8_t* data, uint32_t size);
    // A nested list of parent. Writing: opened in place ten bytes ahead of the parent's
    // position and closed into it on destruction. Reading: the data of the parent's first
    // item with this tag (empty when there is none).
    Tlv(uint32_t tag, Tlv* parent);
    ~Tlv();

    Tlv(const Tlv&) = delete;
    Tlv& operator=(const Tlv&) = delete;

    bool WriteHeader(uint32_t tag, uint32_t length);
    bool WriteInt(uint32_t tag, int32_t value);
    // Header and data together, or nothing: at least one byte of the buffer stays free.
    bool WriteItem(uint32_t tag, const uint8_t* data, uint32_t length);
    // Writes the end byte 0x00 when it fits.
    bool WriteEnd();
    // Finishes this list's open nested list of the given length.
    bool Close(uint32_t length);
    // True once a write did not fit, here or in a nested list closed into this one: the
    // list then lacks items and must not be sent as if whole.
    bool HasOverflowed() const { return m_overflowed; }

    // Moves the reader to the next item; false at the end, on a fault, or past the buffer.
    bool Next();
    void Rewind();
    // Forgets the item the reader stands on.
    void ClearItem();

    uint32_t GetTag() const { return m_lastTag; }
    uint32_t GetItemLength() const { return m_itemLength; }
    const uint8_t* GetItemData() const { return m_itemData; }
    uint32_t GetPosition() const { return m_position; }
    uint32_t GetSize() const { return m_size; }
    bool IsWriting() const { return m_writing; }
    // Minimal big-endian two's-complement byte count of an integer item: 1 to 4.
    static uint32_t IntByteCount(int32_t value);
    // Bytes of an unsigned header field: 1 below 0x100 ... 4.
    static uint32_t FieldByteCount(uint32_t value);
    // Sign-extended big-endian integer of 0 to n bytes, keeping the low 32 bits.
    static int32_t ReadInt(const uint8_t* data, uint32_t length);

private:
    static constexpr uint32_t kNestedHeaderRoom = 10;

    // True when bytes more still leave the last byte of the buffer free; a write that does
    // not fit marks the list as overflowed.
    bool Reserve(uint64_t bytes);
    // Bytes a header for tag and length takes at this position, reset byte included.
    uint32_t HeaderSize(uint32_t tag, uint32_t length) const;
    void PutHeader(uint32_t tag, uint32_t length);
    bool ReadField(uint32_t byteCount, uint32_t& value);

    Tlv* m_parent = nullptr;
    uint8_t* m_buffer = nullptr;
    uint32_t m_size = 0;
    uint32_t m_position = 0;
    bool m_writing = false;
    uint32_t m_lastTag = 0;
    uint32_t m_itemLength = 0;
    const uint8_t* m_itemData = nullptr;
    // Tag of the nested list open for writing in this list.
    uint32_t m_nestedTag = 0;
    bool m_overflowed = false;
};

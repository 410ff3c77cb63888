/*
 * Carries the softpatch tables of a port as one long byte stream, cut into numbered blocks.
 * Filling and verifying compute each stream byte from the tables through PackedByte, while
 * ReadSoftpatch feeds received bytes to the unpack functions, which write straight into the port's
 * tables. Generation 3 uses its own block numbers and four bytes per channel, the others three
 * bytes. Packing and unpacking mirror each other bit by bit, so they have to be changed together.
 * The blocks are handled independently; the tables match the sender once all blocks of a
 * generation have been read.
 */
#include "krBasePortProperty.h"
#include "krPortRecord.h"

#include "KorvidObjects/krZyrNetPacket.h"

using namespace krPortRecord;

namespace
{
// The two ranges do not overlap, so a block number alone tells which stream layout it belongs to.
constexpr int kFirstBlock12 = 0;
constexpr int kLastBlock12 = 2;
constexpr int kFirstBlock3 = 11;
constexpr int kLastBlock3 = 14;
// Two ten-bit sources fit in three bytes with four bits left over; three ten-bit sources and a
// two-bit code fill four bytes exactly.
constexpr int kBytesPerChannel12 = 3;
constexpr int kBytesPerChannel3 = 4;
constexpr int kSourceMask = 0x3FF;
constexpr int kNone = krSOFTPATCH_NONE;

// Borrowed pointers to the port's tables. A const Tables still allows writing to the entries,
// which the unpack functions rely on.
struct Tables
{
    int* primary;
    int* secondary;
    int* tertiary;
    int* merge;

    bool Complete() const { return primary && secondary && tertiary && merge; }
};

// Turns a negative entry into its unsigned 16-bit form, -1 into 65535, before masks and
// comparisons are applied.
int Low16(int value)
{
    return value & 0xFFFF;
}

// Two channels share six bytes: high bits, primary low, secondary low of the even channel,
// then secondary low, high bits, primary low of the odd one.
uint8_t PackedByte12(const Tables& tables, int k)
{
    const size_t channel = static_cast<size_t>(k / kBytesPerChannel12);
    const int primary = tables.primary[channel] & kSourceMask;
    const int secondary = tables.secondary[channel] & kSourceMask;
    // The pattern repeats every six bytes because the odd channel has its bytes in reverse order.
    // For an even channel with primary 300 (0x12C) and secondary 5 the bytes are 0x01, 0x2C, 0x05;
    // the odd channel would send 0x05, 0x01, 0x2C.
    switch (k % 6)
    {
    case 0:
    case 4:
        return static_cast<uint8_t>(((primary >> 8) & 3) | (((secondary >> 8) & 3) << 2));
    case 1:
    case 5:
        return static_cast<uint8_t>(primary);
    default:
        return static_cast<uint8_t>(secondary);
    }
}

// primary | secondary << 10 | tertiary << 20 | code << 30; the rules that take one source send
// the other two as none.
uint32_t ChannelWord3(const Tables& tables, size_t channel)
{
    uint32_t primary = static_cast<uint32_t>(Low16(tables.primary[channel]));
    uint32_t secondary = static_cast<uint32_t>(Low16(tables.secondary[channel]));
    uint32_t tertiary = static_cast<uint32_t>(Low16(tables.tertiary[channel]));
    const int merge = Low16(tables.merge[channel]);
    uint32_t code = 0;
    switch (merge)
    {
    // The three single-source rules and HTP all keep code 0. MergeFromCode3 tells them apart by
    // which sources are none, so the unused ones must be overwritten here even if the tables hold
    // a channel.
    case krMERGE_PRIMARY:
        secondary = tertiary = kNone;
        break;
    case krMERGE_SECONDARY:
        primary = tertiary = kNone;
        break;
    case krMERGE_TERTIARY:
        primary = secondary = kNone;
        break;
    case krMERGE_HTP:
        break;
    case krMERGE_HTP_MAX:
        code = 1;
        break;
    case krMERGE_CONTROL:
        code = 2;
        break;
    case krMERGE_FADE:
        code = 3;
        break;
    default:
        // Any other rule is sent as its lowest two bits.
        code = static_cast<uint32_t>(merge) & 3;
        break;
    }
    return (primary & kSourceMask) | ((secondary & kSourceMask) << 10) |
           ((tertiary & kSourceMask) << 20) | (code << 30);
}

uint8_t PackedByte3(const Tables& tables, int k)
{
    const uint32_t word = ChannelWord3(tables, static_cast<size_t>(k / kBytesPerChannel3));
    // Lowest byte first: k = 5 is channel 1, bits 8 .. 15 of its word.
    return static_cast<uint8_t>(word >> (8 * (k % kBytesPerChannel3)));
}

uint8_t PackedByte(const Tables& tables, int k, int generation)
{
    return generation == 3 ? PackedByte3(tables, k) : PackedByte12(tables, k);
}

// Each byte replaces only the bits it carries, so a channel may be split between two blocks. Bytes
// 0x01 and 0x2C of an even channel set primary to 0x100 and then to 0x12C, which is 300. The merge
// table is not part of this layout and stays as it is.
void UnpackByte12(const Tables& tables, int k, int byte)
{
    const size_t channel = static_cast<size_t>(k / kBytesPerChannel12);
    int& primary = tables.primary[channel];
    int& secondary = tables.secondary[channel];
    switch (k % 6)
    {
    case 2:
    case 3:
        secondary = byte + (secondary & 0x300);
        break;
    case 0:
    case 4:
        primary = (primary & 0xFF) + ((byte & 3) << 8);
        secondary = (secondary & 0xFF) + (((byte >> 2) & 3) << 8);
        break;
    default:
        primary = (primary & 0x300) + byte;
        break;
    }
}

int MergeFromCode3(int code, int primary, int secondary, int tertiary)
{
    switch (code)
    {
    case 1:
        return krMERGE_HTP_MAX;
    case 2:
        return krMERGE_CONTROL;
    case 3:
        return krMERGE_FADE;
    default:
        break;
    }
    // With code 0 the empty sources decide. If all three are none, this first test wins and the
    // result is primary.
    if (secondary == kNone && tertiary == kNone)
        return krMERGE_PRIMARY;
    if (primary == kNone && tertiary == kNone)
        return krMERGE_SECONDARY;
    if (primary == kNone && secondary == kNone)
        return krMERGE_TERTIARY;
    return krMERGE_HTP;
}

void UnpackByte3(const Tables& tables, int k, int byte)
{
    const size_t channel = static_cast<size_t>(k / kBytesPerChannel3);
    int primary = Low16(tables.primary[channel]);
    int secondary = Low16(tables.secondary[channel]);
    int tertiary = Low16(tables.tertiary[channel]);
    int merge = Low16(tables.merge[channel]);
    switch (k % kBytesPerChannel3)
    {
    case 0:
        primary = (primary & 0x300) + byte;
        break;
    case 1:
        primary = (primary & 0xFF) + ((byte & 3) << 8);
        // Secondary is split: its low six bits come from this byte, its high four from the next.
        // For 300 these are 44 and 4, and 4 * 64 + 44 gives 300 again. Tertiary is split the same
        // way, four bits low and six high.
        secondary = (secondary & 0x3C0) + (byte >> 2);
        break;
    case 2:
        secondary = (secondary & 0x3F) + ((byte & 0x0F) << 6);
        tertiary = (tertiary & 0x3F0) + (byte >> 4);
        break;
    default:
        tertiary = (tertiary & 0x0F) + ((byte & 0x3F) << 4);
        // The rule depends on all three sources, so it is worked out at the channel's last byte.
        // The bytes of a channel must therefore arrive in ascending order.
        merge = MergeFromCode3(byte >> 6, primary, secondary, tertiary);
        break;
    }
    tables.primary[channel] = primary;
    tables.secondary[channel] = secondary;
    tables.tertiary[channel] = tertiary;
    tables.merge[channel] = merge;
}

// The stream position of the block's first data byte.
int StreamStart(int block, int generation)
{
    // The block must belong to the generation, otherwise the position could fall outside the
    // tables; callers test IsSoftpatchBlock first. Block 12 of generation 3 starts one block
    // length into the stream.
    return (block - krBasePortProperty::FirstSoftpatchBlock(generation)) *
           static_cast<int>(kBlockDataLength);
}
} // namespace

bool krBasePortProperty::IsSoftpatchBlock(int block, int generation)
{
    return block >= FirstSoftpatchBlock(generation) && block <= LastSoftpatchBlock(generation);
}

int krBasePortProperty::FirstSoftpatchBlock(int generation)
{
    return generation == 3 ? kFirstBlock3 : kFirstBlock12;
}

int krBasePortProperty::LastSoftpatchBlock(int generation)
{
    return generation == 3 ? kLastBlock3 : kLastBlock12;
}

bool krBasePortProperty::IsKnownSoftpatchBlock(int block)
{
    // Generation 1 needs no test of its own, as it shares the blocks of generation 2.
    return IsSoftpatchBlock(block, 2) || IsSoftpatchBlock(block, 3);
}

// True for blocks 2 and 14, the last of either layout.
bool krBasePortProperty::EndsSoftpatchBlocks(int block)
{
    return block == LastSoftpatchBlock(2) || block == LastSoftpatchBlock(3);
}

// On a missing table or a block of the other layout it returns false before the record is touched.
bool krBasePortProperty::SetSoftPatchPartInPacket(int block, uint8_t* record, int generation)
{
    const Tables tables{GetPrimaryPt(), GetSecondaryPt(), GetTertiaryPt(), GetMergeModePt()};
    if (!tables.Complete() || !IsSoftpatchBlock(block, generation))
        return false;
    record[kBlock] = static_cast<uint8_t>(block);
    const int start = StreamStart(block, generation);
    for (size_t i = 0; i < kBlockDataLength; ++i)
        record[kBlockData + i] = PackedByte(tables, start + static_cast<int>(i), generation);
    // Replaces the operation word, so a record begun with StartProgramPortRecord is now marked as
    // softpatch data.
    PutU16BE(record + krZyrNet::kStatusOffset, krZyrNet::kOpProgramSoftpatch);
    return true;
}

bool krBasePortProperty::ReadSoftpatch(const uint8_t* record, size_t length, int generation)
{
    const Tables tables{GetPrimaryPt(), GetSecondaryPt(), GetTertiaryPt(), GetMergeModePt()};
    // The length is checked before the block number is read, and no table entry changes unless all
    // checks pass.
    if (!tables.Complete() || length < kSoftpatchLength)
        return false;
    const int block = record[kBlock];
    if (!IsSoftpatchBlock(block, generation))
        return false;
    const int start = StreamStart(block, generation);
    for (size_t i = 0; i < kBlockDataLength; ++i)
    {
        const int k = start + static_cast<int>(i);
        if (generation == 3)
            UnpackByte3(tables, k, record[kBlockData + i]);
        else
            UnpackByte12(tables, k, record[kBlockData + i]);
    }
    return true;
}

// Packs the port's tables again and compares bytes, so nothing in the port is overwritten by the
// check. A port without tables returns false and keeps its previous verify text.
bool krBasePortProperty::VerifySoftpatch(const uint8_t* record, size_t length, int generation)
{
    const Tables tables{GetPrimaryPt(), GetSecondaryPt(), GetTertiaryPt(), GetMergeModePt()};
    if (!tables.Complete())
        return false;
    bool equal = length >= kSoftpatchLength && IsSoftpatchBlock(record[kBlock], generation);
    // The 0 is just a placeholder: when the checks above failed, the loop does not run.
    const int start = equal ? StreamStart(record[kBlock], generation) : 0;
    for (size_t i = 0; equal && i < kBlockDataLength; ++i)
        equal = record[kBlockData + i] ==
                PackedByte(tables, start + static_cast<int>(i), generation);
    if (!equal)
        SetVerifyFailure(" Softpatch");
    return equal;
}

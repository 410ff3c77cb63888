#include "../KorvidObjects/UniverseTestSupport.h"
#include "../KorvidObjects/ZyrNodeTestSupport.h"
#include "TestSupport.h"

#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/krZyrNetPacket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
using krTest::TestZyrNode;
using Bytes = std::vector<uint8_t>;
using krPortRecord::kBlockData;

// Opening data bytes of the blocks of a port bound with Init: primary entry c = c, secondary
// and tertiary all 512 (no source), merge all 0.

// Generation 1 and 2, block 0, channels 0 to 3.
const Bytes kIdentityBlock0 = {
    0x08, // channel 0: high bits, primary 0, secondary 512 (bits 8-9 = 2, in bits 2-3)
    0x00, // channel 0: primary low
    0x00, // channel 0: secondary low
    0x00, // channel 1: secondary low
    0x08, // channel 1: high bits
    0x01, // channel 1: primary low
    0x08, // channel 2: high bits
    0x02, // channel 2: primary low
    0x00, // channel 2: secondary low
    0x00, // channel 3: secondary low
    0x08, // channel 3: high bits
    0x03, // channel 3: primary low
};

// Generation 1 and 2, block 1: stream byte 512 is the secondary low byte of channel 170.
const Bytes kIdentityBlock1 = {
    0x00, // channel 170: secondary low
    0x00, // channel 171: secondary low
    0x08, // channel 171: high bits
    0xAB, // channel 171: primary low
    0x08, // channel 172: high bits
    0xAC, // channel 172: primary low
};

// Generation 3, block 11, channels 0 and 1: the little-endian word
// primary | secondary << 10 | tertiary << 20 | merge code << 30.
const Bytes kIdentityBlock11 = {
    0x00, 0x00, 0x08, 0x20, // channel 0: primary 0, secondary and tertiary 512, code 0
    0x01, 0x00, 0x08, 0x20, // channel 1: primary 1
};

class krSoftpatchBlockTest : public krTest::UniverseShow
{
protected:
    static Bytes Block(krBasePortProperty& port, int block, int generation)
    {
        Bytes record(krPortRecord::kSoftpatchLength, 0);
        EXPECT_TRUE(port.SetSoftPatchPartInPacket(block, record.data(), generation));
        return record;
    }

    // Every block of the generation, written from one port and read into the other.
    static void Transfer(krBasePortProperty& from, krBasePortProperty& to, int generation)
    {
        for (int block = krBasePortProperty::FirstSoftpatchBlock(generation);
             block <= krBasePortProperty::LastSoftpatchBlock(generation); ++block)
        {
            const Bytes record = Block(from, block, generation);
            EXPECT_TRUE(to.ReadSoftpatch(record.data(), record.size(), generation)) << block;
        }
    }

    static Bytes Data(const Bytes& record, size_t count)
    {
        return Bytes(record.begin() + kBlockData, record.begin() + kBlockData + count);
    }
};

TEST_F(krSoftpatchBlockTest, IdentityTablesPackToKnownBytes)
{
    TestZyrNode node;
    krBidirectionalPortProperty& port = node.bidirectional;
    for (int generation : {1, 2})
    {
        SCOPED_TRACE(generation);
        const Bytes block0 = Block(port, 0, generation);
        EXPECT_EQ(block0[krZyrNet::kStatusOffset], 0x00);
        EXPECT_EQ(block0[krZyrNet::kOpcodeOffset], 0x32);
        EXPECT_EQ(block0[krPortRecord::kBlock], 0);
        EXPECT_EQ(Data(block0, kIdentityBlock0.size()), kIdentityBlock0);
        EXPECT_EQ(Data(Block(port, 1, generation), kIdentityBlock1.size()), kIdentityBlock1);
    }
    const Bytes block11 = Block(port, 11, 3);
    EXPECT_EQ(block11[krPortRecord::kBlock], 11);
    EXPECT_EQ(Data(block11, kIdentityBlock11.size()), kIdentityBlock11);
}

TEST_F(krSoftpatchBlockTest, Generation3WordCarriesTheMergeCodeInItsTopBits)
{
    TestZyrNode node;
    krBidirectionalPortProperty& port = node.bidirectional;
    port.GetPrimaryPt()[0] = 10;
    port.GetSecondaryPt()[0] = 20;
    port.GetTertiaryPt()[0] = 30;
    port.GetMergeModePt()[0] = 5; // Control
    EXPECT_EQ(Data(Block(port, 11, 3), 4), (Bytes{0x0A, 0x50, 0xE0, 0x81}));
}

// Block 12 carries channels 128 to 255, block 14 channels 384 to 511.
TEST_F(krSoftpatchBlockTest, LaterBlocksCarryLaterChannels)
{
    TestZyrNode node;
    krBidirectionalPortProperty& port = node.bidirectional;
    EXPECT_EQ(Data(Block(port, 12, 3), 2), (Bytes{128, 0x00}));
    EXPECT_EQ(Data(Block(port, 14, 3), 2), (Bytes{0x80, 0x01}));
}

// Tables that use every part of each packing: sources, no source, fixed values and, for
// generation 3, every merge rule that travels unchanged.
void FillPattern(krBasePortProperty& port, int generation)
{
    for (int c = 0; c < krBasePortProperty::kChannels; ++c)
    {
        port.GetPrimaryPt()[c] = (c * 7) % 512;
        port.GetSecondaryPt()[c] = c % 5 == 0 ? 512 : 512 + 1 + c % 255;
        port.GetTertiaryPt()[c] = generation == 3 ? (c * 13 + 3) % 1024 : 512;
        port.GetMergeModePt()[c] = generation == 3 ? 3 + c % 4 : 0;
    }
    // HTP with a lone primary travels as Primary: keep a second source there.
    for (int c = 0; c < krBasePortProperty::kChannels; ++c)
        if (generation == 3 && port.GetSecondaryPt()[c] == 512)
            port.GetTertiaryPt()[c] = 100;
}

TEST_F(krSoftpatchBlockTest, AFullSetRestoresTheTablesAndVerifies)
{
    for (int generation : {1, 2, 3})
    {
        SCOPED_TRACE(generation);
        TestZyrNode source;
        TestZyrNode target;
        FillPattern(source.bidirectional, generation);
        Transfer(source.bidirectional, target.bidirectional, generation);
        for (int c = 0; c < krBasePortProperty::kChannels; ++c)
        {
            ASSERT_EQ(target.bidirectional.GetPrimaryPt()[c],
                      source.bidirectional.GetPrimaryPt()[c])
                << c;
            ASSERT_EQ(target.bidirectional.GetSecondaryPt()[c],
                      source.bidirectional.GetSecondaryPt()[c])
                << c;
            ASSERT_EQ(target.bidirectional.GetTertiaryPt()[c],
                      source.bidirectional.GetTertiaryPt()[c])
                << c;
            ASSERT_EQ(target.bidirectional.GetMergeModePt()[c],
                      source.bidirectional.GetMergeModePt()[c])
                << c;
        }
        for (int block = krBasePortProperty::FirstSoftpatchBlock(generation);
             block <= krBasePortProperty::LastSoftpatchBlock(generation); ++block)
        {
            const Bytes record = Block(source.bidirectional, block, generation);
            EXPECT_TRUE(
                target.bidirectional.VerifySoftpatch(record.data(), record.size(), generation))
                << block;
        }
    }
}

// A failed soft-patch verify used to leave the verify text of the matching record, so the
// node reported the port "OK" while its tables differed.
TEST_F(krSoftpatchBlockTest, OneFlippedByteFailsTheVerifyAndIsNamed)
{
    for (int generation : {2, 3})
    {
        SCOPED_TRACE(generation);
        TestZyrNode node;
        krBidirectionalPortProperty& port = node.bidirectional;
        port.SetGeneration(generation);
        FillPattern(port, generation);
        uint8_t record[krPortRecord::kMaxLength] = {};
        const int length = port.FillProgramPortPacket(0, record);
        ASSERT_TRUE(port.VerifyPort(record, static_cast<size_t>(length), false));
        ASSERT_EQ(port.GetVerifyText(), "Port 1 OK");

        Bytes block = Block(port, krBasePortProperty::LastSoftpatchBlock(generation), generation);
        block[kBlockData + 300] ^= 0x01;
        EXPECT_FALSE(port.VerifySoftpatch(block.data(), block.size(), generation));
        EXPECT_EQ(port.GetVerifyText(), "Port 1 Softpatch");
    }
}

TEST_F(krSoftpatchBlockTest, RulesWithOneSourceSendTheOthersAsNone)
{
    TestZyrNode source;
    TestZyrNode target;
    krBidirectionalPortProperty& port = source.bidirectional;
    port.GetPrimaryPt()[0] = 7;
    port.GetSecondaryPt()[0] = 9;
    port.GetMergeModePt()[0] = 1; // Secondary
    port.GetPrimaryPt()[1] = 4;
    port.GetTertiaryPt()[1] = krSOFTPATCH_NONE;
    port.GetMergeModePt()[1] = 3; // HTP, but with the primary only
    Transfer(port, target.bidirectional, 3);
    EXPECT_EQ(target.bidirectional.GetMergeModePt()[0], 1);
    EXPECT_EQ(target.bidirectional.GetPrimaryPt()[0], krSOFTPATCH_NONE);
    EXPECT_EQ(target.bidirectional.GetSecondaryPt()[0], 9);
    EXPECT_EQ(target.bidirectional.GetMergeModePt()[1], 0);
    EXPECT_EQ(target.bidirectional.GetPrimaryPt()[1], 4);
}

TEST_F(krSoftpatchBlockTest, FixedValuesSurviveAndHighBitsAreLost)
{
    for (int generation : {2, 3})
    {
        SCOPED_TRACE(generation);
        TestZyrNode source;
        TestZyrNode target;
        source.bidirectional.GetPrimaryPt()[5] = 712;      // fixed value 200
        source.bidirectional.GetPrimaryPt()[6] = 1024 + 5; // beyond 10 bits
        source.bidirectional.GetSecondaryPt()[5] = 100;
        source.bidirectional.GetMergeModePt()[5] = 3;
        source.bidirectional.GetMergeModePt()[6] = 3;
        source.bidirectional.GetSecondaryPt()[6] = 100;
        Transfer(source.bidirectional, target.bidirectional, generation);
        EXPECT_EQ(target.bidirectional.GetPrimaryPt()[5], 712);
        EXPECT_EQ(target.bidirectional.GetPrimaryPt()[6], 5);
    }
}

// A block number taken from the device used to index the tables unchecked; a block outside
// the generation's range now changes nothing and never verifies.
TEST_F(krSoftpatchBlockTest, BlocksOutsideTheGenerationsRangeAreRefused)
{
    struct Row
    {
        int generation;
        int block;
    };
    const Row rows[] = {{1, 3}, {2, 11}, {2, 255}, {3, 2}, {3, 10}, {3, 15}, {3, 200}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message()
                     << "generation " << row.generation << " block " << row.block);
        TestZyrNode node;
        krBidirectionalPortProperty& port = node.bidirectional;
        Bytes record(krPortRecord::kSoftpatchLength, 0x5A);
        EXPECT_FALSE(port.SetSoftPatchPartInPacket(row.block, record.data(), row.generation));
        EXPECT_EQ(record, Bytes(krPortRecord::kSoftpatchLength, 0x5A));

        record[krPortRecord::kBlock] = static_cast<uint8_t>(row.block);
        EXPECT_FALSE(port.ReadSoftpatch(record.data(), record.size(), row.generation));
        EXPECT_EQ(port.GetPrimaryPt()[511], 511);
        EXPECT_EQ(port.GetSecondaryPt()[0], krSOFTPATCH_NONE);
        EXPECT_FALSE(port.VerifySoftpatch(record.data(), record.size(), row.generation));
        EXPECT_EQ(port.GetVerifyText(), "Port 1 Softpatch");
    }
}

// A block reply cut short used to be read to its full 512 data bytes.
TEST_F(krSoftpatchBlockTest, ShortBlockRepliesAreRefused)
{
    TestZyrNode source;
    TestZyrNode target;
    FillPattern(source.bidirectional, 3);
    const Bytes record = Block(source.bidirectional, 11, 3);
    for (size_t length : {size_t{0}, size_t{9}, krPortRecord::kSoftpatchLength - 1})
    {
        SCOPED_TRACE(length);
        const auto reply = std::make_unique<uint8_t[]>(std::max<size_t>(length, 1));
        std::copy_n(record.begin(), length, reply.get());
        EXPECT_FALSE(target.bidirectional.ReadSoftpatch(reply.get(), length, 3));
        EXPECT_EQ(target.bidirectional.GetPrimaryPt()[1], 1);
        EXPECT_FALSE(target.bidirectional.VerifySoftpatch(reply.get(), length, 3));
    }
}

TEST_F(krSoftpatchBlockTest, OnlyAPortInSoftpatchModeIsSoftPatched)
{
    TestZyrNode node;
    krBidirectionalSettings& s = node.bidirectional.GetSettings();
    s.output.outputMode = krOUTPUT_SOFTPATCH;
    EXPECT_FALSE(node.bidirectional.IsSoftPatched());
    s.type = krPORT_TYPE_OUTPUT;
    EXPECT_TRUE(node.bidirectional.IsSoftPatched());
    s.output.outputMode = krOUTPUT_DUAL_CUSTOM;
    EXPECT_FALSE(node.bidirectional.IsSoftPatched());
    EXPECT_FALSE(node.input.IsSoftPatched());
    uint8_t record[krPortRecord::kSoftpatchLength] = {};
    EXPECT_FALSE(node.input.SetSoftPatchPartInPacket(0, record, 2));
}
} // namespace

#include "../KorvidObjects/UniverseTestSupport.h"
#include "../KorvidObjects/ZyrNodeTestSupport.h"
#include "TestSupport.h"

#include "CustomProperties/krPortRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using krTest::TestZyrNode;
using Bytes = std::vector<uint8_t>;

// Golden records. Bytes 0 to 5 are the header the sender writes, left 0 here.

// Bidirectional port, type Disabled, packet port 0.
const Bytes kDisabledRecord = {
    0,    0, 0, 0, 0, 0, // header
    0x00,                // flags
    0x30,                // opcode: program port
    0x00,                // packet port number
    0x00,                // kind: disabled
};

// Bidirectional port of generation 3, input Normal from sACN 1, priority 120, status LED
// Address 510.
const Bytes kInput3Record = {
    0,    0,    0,    0,    0, 0, // header
    0x00,                         // flags
    0x30,                         // opcode
    0x00,                         // packet port number
    0x01,                         // kind: input
    0x01,                         // input marker
    0x01,                         // input mode: Normal
    0x03, 0x01,                   // input universe: sACN 1
    0x78,                         // sACN priority 120
    0x00, 0x00, 0x00,             // reserved
    0x02, 0x00, 0x01, 0xFD,       // status LED: mode Address, address 510 - 1
};

// Bidirectional port of generation 2, input Backup from sACN 5.
const Bytes kInput2Record = {
    0,    0,    0, 0, 0, 0, // header
    0x00,                   // flags
    0x30,                   // opcode
    0x00,                   // packet port number
    0x01,                   // kind: input
    0x01,                   // input marker
    0x02,                   // input mode: Backup
    0x03, 0x05,             // input universe: sACN 5
};

// Bidirectional port of generation 2, output Dual Custom.
const Bytes kOutput2Record = {
    0, 0, 0, 0, 0, 0,       // header
    0x00,                   // flags
    0x30,                   // opcode
    0x00,                   // packet port number
    0x02,                   // kind: output
    0x01,                   // output, no backup
    0x05,                   // mode code: Dual Custom
    0x03, 0x01,             // primary universe: sACN 1
    0xFF, 0xFB,             // primary offset -5
    0xFF, 0xFF, 0xFF, 0xFF, // rate: Safe (-1)
    0x03, 0x02,             // secondary universe: sACN 2
    0x00, 0x03,             // secondary offset 3
    0x02, 0x00,             // flex control: DMX Control on channel 1
    0x03, 0x06,             // flex universe: sACN 6
    // merge bits: channel 0 takes 3 (LTP), channel 1 takes 1 (secondary), the rest 0
    0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    //
    0x03, 0x05,                                        // resend universe: sACN 5
    0x00, 0x0A,                                        // hold 10 s
    0x01, 0x00, 0x80, 0xFF, // status LED: mode Colour, red 255, green 128, blue 0
};

// Bidirectional port, Vision.net group 42.
const Bytes kVisionNetRecord = {
    0,    0,    0, 0, 0, 0, // header
    0x00,                   // flags
    0x30,                   // opcode
    0x00,                   // packet port number
    0x04,                   // kind: Vision.net
    0x00, 0x00,             // unused
    0x00, 0x2A,             // group 42
};

// Input-only port of generation 3, Normal from sACN 7, priority 100, packet port 3.
const Bytes kInputOnly3Record = {
    0,    0,    0,    0,    0, 0, // header
    0x00,                         // flags
    0x30,                         // opcode
    0x03,                         // packet port number
    0x01,                         // kind: input
    0x01,                         // input marker
    0x01,                         // input mode: Normal (the port's 0, plus one)
    0x03, 0x07,                   // universe: sACN 7
    0x64,                         // priority 100
    0x00, 0x00, 0x00,             // reserved
    0x00, 0x00, 0x00, 0x00,       // no status LED from an input-only port
};

// Output-only port of generation 3, output Priority from sACN 1, 2 and 3 at 25 frames per
// second, packet port 1.
const Bytes kOutputOnly3Record = {
    0, 0, 0, 0, 0, 0,       // header
    0x00,                   // flags
    0x30,                   // opcode
    0x01,                   // packet port number
    0x02,                   // kind: output
    0x01,                   // output, never a backup
    0x06,                   // mode code: Priority
    0x03, 0x01,             // primary universe: sACN 1
    0x00, 0x00,             // primary offset
    0x00, 0x00, 0x00, 0x28, // rate: 40 ms
    0x03, 0x02,             // secondary universe: sACN 2
    0x00, 0x00,             // secondary offset
    0x00, 0x00,             // flex control: LTP
    0x03, 0x03,             // tertiary universe: sACN 3
    // merge bits: all primary
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0x00, 0x00,                                     // resend universe: none
    0x00, 0x00,                                     // hold
    0x00, 0x00, 0x00, 0x00,                         // no status LED from an output-only port
};

using PortSetup = std::function<void(TestZyrNode&)>;

void SetupInput3(TestZyrNode& node)
{
    krBidirectionalPortProperty& port = node.bidirectional;
    krBidirectionalSettings& s = port.GetSettings();
    port.SetGeneration(3);
    s.type = krPORT_TYPE_INPUT;
    s.inputMode = krINPUT_MODE_NORMAL;
    port.SetUniverseValueFromString("s1", s.input);
    s.priority = 120;
    s.statusLedMode = 2;
    s.statusLedAddress = 510;
}

void SetupInput2(TestZyrNode& node)
{
    krBidirectionalPortProperty& port = node.bidirectional;
    krBidirectionalSettings& s = port.GetSettings();
    s.type = krPORT_TYPE_INPUT;
    s.inputMode = krINPUT_MODE_BACKUP;
    port.SetUniverseValueFromString("s5", s.input);
}

// The output settings of kOutput2Record on either port that has them.
template <typename Settings>
void SetupOutputSettings(krBasePortProperty& port, Settings& s)
{
    s.output.outputMode = krOUTPUT_DUAL_CUSTOM;
    port.SetUniverseValueFromString("s1", s.primary);
    s.output.primaryOffset = -5;
    s.output.rate = -1;
    port.SetUniverseValueFromString("s2", s.secondary);
    s.output.secondaryOffset = 3;
    s.output.flexMode = 2;
    s.output.flexChannel = 1;
    port.SetUniverseValueFromString("s6", s.flex);
    s.output.mergeTable[0] = 3;
    s.output.mergeTable[1] = 1;
    port.SetUniverseValueFromString("s5", s.resend);
    s.output.hold = 10;
}

void SetupOutput2(TestZyrNode& node)
{
    krBidirectionalSettings& s = node.bidirectional.GetSettings();
    s.type = krPORT_TYPE_OUTPUT;
    SetupOutputSettings(node.bidirectional, s);
    s.statusLedMode = 1;
    s.statusLedColour = wxColour(255, 128, 0);
}

void SetupVisionNet(TestZyrNode& node)
{
    krBidirectionalSettings& s = node.bidirectional.GetSettings();
    s.type = krPORT_TYPE_VISION_NET;
    s.visionNetGroup = 42;
}

void SetupInputOnly3(TestZyrNode& node)
{
    krInputPortProperty& port = node.input;
    port.SetGeneration(3);
    port.GetSettings().inputMode = krINPUT_PORT_NORMAL;
    port.SetUniverseValueFromString("s7", port.GetSettings().universe);
}

void SetupOutputOnly3(TestZyrNode& node)
{
    krOutputPortProperty& port = node.output;
    krOutputPortSettings& s = port.GetSettings();
    port.SetGeneration(3);
    s.output.outputMode = krOUTPUT_PRIORITY;
    s.output.rate = 40;
    port.SetUniverseValueFromString("s1", s.primary);
    port.SetUniverseValueFromString("s2", s.secondary);
    port.SetUniverseValueFromString("s3", s.tertiary);
}

struct RecordCase
{
    const char* name;
    PortSetup setup;
    const Bytes& golden;
    // Which port of the node fills and reads the record.
    krBasePortProperty* (*port)(TestZyrNode&);
    int packetPortNr;
};

krBasePortProperty* Bidirectional(TestZyrNode& node)
{
    return &node.bidirectional;
}

krBasePortProperty* OutputOnly(TestZyrNode& node)
{
    return &node.output;
}

krBasePortProperty* InputOnly(TestZyrNode& node)
{
    return &node.input;
}

const RecordCase kRecordCases[] = {
    {"disabled bidirectional", [](TestZyrNode&) {}, kDisabledRecord, Bidirectional, 0},
    {"generation-3 input", SetupInput3, kInput3Record, Bidirectional, 0},
    {"generation-2 input", SetupInput2, kInput2Record, Bidirectional, 0},
    {"generation-2 output", SetupOutput2, kOutput2Record, Bidirectional, 0},
    {"Vision.net", SetupVisionNet, kVisionNetRecord, Bidirectional, 0},
    {"generation-3 output-only", SetupOutputOnly3, kOutputOnly3Record, OutputOnly, 1},
    {"generation-3 input-only", SetupInputOnly3, kInputOnly3Record, InputOnly, 3},
};

class krPortRecordTest : public krTest::UniverseShow
{
protected:
    // A node whose ports carry every capability flag the records can hold.
    static std::unique_ptr<TestZyrNode> MakeNode()
    {
        auto node = std::make_unique<TestZyrNode>();
        node->EnablePortLEDs(true);
        node->EnableRedundantDMX(true);
        return node;
    }

    static Bytes Fill(krBasePortProperty& port, int packetPortNr)
    {
        Bytes packet(1032, 0xEE);
        const int length = port.FillProgramPortPacket(packetPortNr, packet.data());
        packet.resize(static_cast<size_t>(length));
        // The sender writes the header; the port leaves it to it.
        std::fill_n(packet.begin(), std::min<size_t>(6, packet.size()), 0);
        return packet;
    }

    // The golden record with the port's output read back from it, in a fresh node.
    static std::unique_ptr<TestZyrNode> ReadIntoFreshNode(const Bytes& golden, int generation)
    {
        auto node = MakeNode();
        node->bidirectional.SetGeneration(generation);
        EXPECT_TRUE(node->bidirectional.ReadPort(golden.data(), golden.size()));
        return node;
    }
};

TEST_F(krPortRecordTest, PortsFillTheirRecordsByteForByteAndReadThemBack)
{
    for (const RecordCase& c : kRecordCases)
    {
        SCOPED_TRACE(c.name);
        auto node = MakeNode();
        c.setup(*node);
        krBasePortProperty& port = *c.port(*node);
        EXPECT_EQ(Fill(port, c.packetPortNr), c.golden);

        auto fresh = MakeNode();
        krBasePortProperty& freshPort = *c.port(*fresh);
        freshPort.SetGeneration(port.GetGeneration());
        ASSERT_TRUE(freshPort.ReadPort(c.golden.data(), c.golden.size()));
        EXPECT_TRUE(freshPort.VerifyPort(c.golden.data(), c.golden.size(), false));
        EXPECT_EQ(freshPort.GetVerifyText(), freshPort.GetPortName() + " OK");
        EXPECT_EQ(Fill(freshPort, c.packetPortNr), c.golden);
    }
}

TEST_F(krPortRecordTest, ReadBackKeepsSignedFieldsAndUniverses)
{
    auto node = ReadIntoFreshNode(kOutput2Record, 2);
    const krBidirectionalSettings& s = node->bidirectional.GetSettings();
    EXPECT_EQ(s.type, krPORT_TYPE_OUTPUT);
    EXPECT_EQ(s.output.outputMode, krOUTPUT_DUAL_CUSTOM);
    EXPECT_EQ(s.output.primaryOffset, -5);
    EXPECT_EQ(s.output.rate, -1);
    EXPECT_TRUE(s.primary.Is(1, krUNIVERSE_SACN));
    EXPECT_TRUE(s.flex.Is(6, krUNIVERSE_SACN));
    EXPECT_EQ(s.output.mergeTable[0], 3);
    EXPECT_EQ(s.output.mergeTable[1], 1);
    EXPECT_EQ(s.output.flexMode, 2);
    EXPECT_EQ(s.output.flexChannel, 1);
    EXPECT_EQ(s.statusLedColour, wxColour(255, 128, 0));
    // Every universe the record names is in the show now.
    for (int index : {1, 2, 5, 6})
        EXPECT_NE(krUniverse::FindUniverse(index, krUNIVERSE_SACN), nullptr) << index;
}

TEST_F(krPortRecordTest, OutputOnlyPortFillsTheOutputRecordWithoutStatusLed)
{
    auto node = MakeNode();
    SetupOutputSettings(node->output, node->output.GetSettings());
    Bytes expected = kOutput2Record;
    expected[krPortRecord::kPort] = 1;
    std::fill(expected.begin() + krPortRecord::kOutputStatusLed, expected.end(), 0);
    EXPECT_EQ(Fill(node->output, 1), expected);

    auto fresh = MakeNode();
    ASSERT_TRUE(fresh->output.ReadPort(expected.data(), expected.size()));
    EXPECT_TRUE(fresh->output.VerifyPort(expected.data(), expected.size(), false));
    EXPECT_EQ(fresh->output.GetVerifyText(), "Output 1 OK");

    // A different rate matches only when the rate is to be ignored.
    fresh->output.GetSettings().output.rate = 25;
    EXPECT_TRUE(fresh->output.VerifyPort(expected.data(), expected.size(), true));
    EXPECT_FALSE(fresh->output.VerifyPort(expected.data(), expected.size(), false));
    EXPECT_EQ(fresh->output.GetVerifyText(), "Output 1 Rate");
}

struct DifferenceCase
{
    const char* name;
    const Bytes& golden;
    int generation;
    std::function<void(krBidirectionalPortProperty&)> change;
    const char* text;
};

TEST_F(krPortRecordTest, AChangedSettingIsNamedInTheVerifyText)
{
    using Port = krBidirectionalPortProperty;
    const DifferenceCase cases[] = {
        {"type", kDisabledRecord, 2, [](Port& p) { p.GetSettings().type = krPORT_TYPE_INPUT; },
         " PortType"},
        {"input mode", kInput3Record, 3,
         [](Port& p) { p.GetSettings().inputMode = krINPUT_MODE_BACKUP; }, " InputMode"},
        {"input universe", kInput3Record, 3,
         [](Port& p) { p.SetUniverseValueFromString("s9", p.GetSettings().input); },
         " PrimaryInputUniverse"},
        {"priority", kInput3Record, 3, [](Port& p) { p.GetSettings().priority = 99; },
         " SecondaryInputUniverse"},
        {"input status LED", kInput3Record, 3, [](Port& p) { p.GetSettings().statusLedMode = 1; },
         " StatusLED"},
        {"output type", kOutput2Record, 2,
         [](Port& p) { p.GetSettings().type = krPORT_TYPE_VISION_NET; }, " PortType"},
        {"output mode", kOutput2Record, 2,
         [](Port& p) { p.GetSettings().output.outputMode = krOUTPUT_SINGLE; }, " OutputMode"},
        {"rate", kOutput2Record, 2, [](Port& p) { p.GetSettings().output.rate = 25; }, " Rate"},
        {"primary", kOutput2Record, 2,
         [](Port& p) { p.SetUniverseValueFromString("s9", p.GetSettings().primary); },
         " PrimaryUniverse"},
        {"secondary", kOutput2Record, 2,
         [](Port& p) { p.SetUniverseValueFromString("s9", p.GetSettings().secondary); },
         " SecondaryUniverse"},
        {"offset", kOutput2Record, 2, [](Port& p) { p.GetSettings().output.primaryOffset = 4; },
         " OutputMode"},
        {"hold", kOutput2Record, 2, [](Port& p) { p.GetSettings().output.hold = 11; }, " Hold"},
        {"resend", kOutput2Record, 2,
         [](Port& p) { p.SetUniverseValueFromString("s9", p.GetSettings().resend); },
         " ResendUniverse"},
        {"merge bits", kOutput2Record, 2,
         [](Port& p) { p.GetSettings().output.mergeTable[511] = 2; }, " OutputMode"},
        {"flex control", kOutput2Record, 2, [](Port& p) { p.GetSettings().output.flexChannel = 2; },
         " OutputMode"},
        {"output status LED", kOutput2Record, 2, [](Port& p) { p.GetSettings().statusLedMode = 2; },
         " StatusLED"},
        {"backup", kOutput2Record, 2, [](Port& p) { p.GetSettings().redundantBackup = true; },
         " Redundant DMX Backup"},
        {"Vision.net group", kVisionNetRecord, 2,
         [](Port& p) { p.GetSettings().visionNetGroup = 43; }, " VisionGroupID"},
    };
    for (const DifferenceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto node = ReadIntoFreshNode(c.golden, c.generation);
        krBidirectionalPortProperty& port = node->bidirectional;
        ASSERT_TRUE(port.VerifyPort(c.golden.data(), c.golden.size(), false));
        c.change(port);
        EXPECT_FALSE(port.VerifyPort(c.golden.data(), c.golden.size(), false));
        EXPECT_EQ(port.GetVerifyText(), wxString("Port 1") + c.text);
    }
}

TEST_F(krPortRecordTest, OutputOnlyPortNamesTheTertiaryUniverseOfGeneration3)
{
    auto node = MakeNode();
    SetupOutputOnly3(*node);
    krOutputPortProperty& port = node->output;
    port.SetUniverseValueFromString("s9", port.GetSettings().tertiary);
    EXPECT_FALSE(port.VerifyPort(kOutputOnly3Record.data(), kOutputOnly3Record.size(), false));
    EXPECT_EQ(port.GetVerifyText(), "Output 1 TertiaryUniverse");
}

TEST_F(krPortRecordTest, A156ByteOutputRecordMakesPortAndNodeGenerationOne)
{
    const Bytes generation1(kOutput2Record.begin(),
                            kOutput2Record.begin() + krPortRecord::kOutputLength1);
    auto node = ReadIntoFreshNode(generation1, 2);
    EXPECT_EQ(node->bidirectional.GetGeneration(), 1);
    EXPECT_EQ(node->NodeGenerationProperty().GetValue(), 1u);
    // Generation 1 carries no hold, resend or status LED.
    EXPECT_EQ(node->bidirectional.GetSettings().output.hold, 0);
    EXPECT_TRUE(node->bidirectional.GetSettings().resend.Is(-1, -1));
    EXPECT_TRUE(node->bidirectional.VerifyPort(generation1.data(), generation1.size(), false));
}

TEST_F(krPortRecordTest, SoftpatchCodeFollowsTheGenerationAndEveryCodeReadsBack)
{
    for (int generation : {1, 2, 3})
    {
        SCOPED_TRACE(generation);
        auto node = MakeNode();
        node->bidirectional.SetGeneration(generation);
        node->bidirectional.GetSettings().type = krPORT_TYPE_OUTPUT;
        node->bidirectional.GetSettings().output.outputMode = krOUTPUT_SOFTPATCH;
        EXPECT_TRUE(node->bidirectional.IsSoftPatched());
        const Bytes record = Fill(node->bidirectional, 0);
        EXPECT_EQ(record[krPortRecord::kMode], 6 + generation);
        for (uint8_t code : {7, 8, 9})
        {
            Bytes other = record;
            other[krPortRecord::kMode] = code;
            auto fresh = ReadIntoFreshNode(other, generation);
            EXPECT_EQ(fresh->bidirectional.GetSettings().output.outputMode, krOUTPUT_SOFTPATCH);
        }
    }
}

TEST_F(krPortRecordTest, FlexControlWordCodesModeAndChannel)
{
    struct Row
    {
        int mode;
        int channel;
        uint16_t word;
    };
    const Row rows[] = {{0, 1, 0x0000},   {1, 1, 0x0001}, {2, 1, 0x0200},
                        {2, 512, 0x03FF}, {3, 1, 0x0400}, {3, 512, 0x05FF}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.word);
        Bytes record(krPortRecord::kOutputLength, 0);
        krBasePortProperty::SetFlexControlInPacket(row.mode, row.channel, record.data());
        EXPECT_EQ(GetU16BE(&record[krPortRecord::kFlexControl]), row.word);
        int mode = -1;
        int channel = 1;
        krBasePortProperty::ReadFlexControl(mode, channel, record.data());
        EXPECT_EQ(mode, row.mode);
        EXPECT_EQ(channel, row.channel);
        EXPECT_TRUE(krBasePortProperty::VerifyFlexControl(row.mode, row.channel, record.data()));
    }
    // A word that names no flex control reads as no change and matches any setting.
    for (uint16_t word : {0x0002, 0x01FF, 0x0600, 0xFFFF})
    {
        SCOPED_TRACE(word);
        Bytes record(krPortRecord::kOutputLength, 0);
        PutU16BE(&record[krPortRecord::kFlexControl], word);
        int mode = 3;
        int channel = 7;
        krBasePortProperty::ReadFlexControl(mode, channel, record.data());
        EXPECT_EQ(mode, 3);
        EXPECT_EQ(channel, 7);
        EXPECT_TRUE(krBasePortProperty::VerifyFlexControl(3, 7, record.data()));
        EXPECT_TRUE(krBasePortProperty::VerifyFlexControl(0, 1, record.data()));
    }
}

TEST_F(krPortRecordTest, SerialLedModeReadsBackAsZeroOneOrMerge)
{
    for (const auto& [code, mode] : {std::pair<uint8_t, int>{0, 0}, {1, 1}, {2, 2}, {5, 2}})
    {
        SCOPED_TRACE(code);
        Bytes record = kOutput2Record;
        record[krPortRecord::kKind] = krPortRecord::kKindSerialLed;
        record[krPortRecord::kMode] = code;
        auto node = ReadIntoFreshNode(record, 3);
        EXPECT_EQ(node->bidirectional.GetSettings().type, krPORT_TYPE_SERIAL_LED);
        EXPECT_EQ(node->bidirectional.GetSettings().serialLedMode, mode);
    }
}

TEST_F(krPortRecordTest, StatusLedValueByMode)
{
    auto node = MakeNode();
    krBidirectionalPortProperty& port = node->bidirectional;
    krBidirectionalSettings& s = port.GetSettings();
    s.statusLedMode = 2;
    s.statusLedAddress = 1;
    EXPECT_EQ(port.GetStatusLEDValue(), 0x02000000u);
    s.statusLedAddress = 510;
    EXPECT_EQ(port.GetStatusLEDValue(), 0x020001FDu);
    s.statusLedMode = 1;
    s.statusLedColour = wxColour(255, 128, 0);
    EXPECT_EQ(port.GetStatusLEDValue(), 0x010080FFu);

    // Universe Colour takes the colour of the primary universe and keeps it.
    krUniverse* universe = AddUniverse(3, krUNIVERSE_SACN, "Stage");
    universe->UniverseColorProperty().SetValue(wxColour(10, 20, 30));
    port.SetUniverseValueFromString("s3", s.primary);
    s.statusLedMode = 3;
    EXPECT_EQ(port.GetStatusLEDValue(), 0x031E140Au);
    EXPECT_EQ(s.statusLedColour, wxColour(10, 20, 30));

    port.SetStatusLEDFromValue(0x020001FD);
    EXPECT_EQ(s.statusLedMode, 2);
    EXPECT_EQ(s.statusLedAddress, 510);
}

// Replies shorter than the record their kind names used to be read and compared past their
// end. Each truncated copy lives in a buffer of exactly its length, so the sanitizer catches a
// read beyond it.
TEST_F(krPortRecordTest, ShortRepliesAreRefusedWithoutReadingPastTheirEnd)
{
    struct Cut
    {
        size_t recordCase;
        size_t length;
    };
    // Nothing, no kind byte, and one byte less than the kind needs.
    const Cut cuts[] = {{0, 0},   {0, 9},  {1, 13},  {2, 13}, {3, 9},
                        {3, 155}, {4, 13}, {5, 155}, {6, 0},  {6, 13}};
    for (const Cut& cut : cuts)
    {
        const RecordCase& c = kRecordCases[cut.recordCase];
        SCOPED_TRACE(testing::Message() << c.name << " cut to " << cut.length);
        auto node = MakeNode();
        c.setup(*node);
        krBasePortProperty& port = *c.port(*node);
        const Bytes before = Fill(port, c.packetPortNr);
        const auto reply = std::make_unique<uint8_t[]>(std::max<size_t>(cut.length, 1));
        std::copy_n(c.golden.begin(), cut.length, reply.get());
        EXPECT_FALSE(port.ReadPort(reply.get(), cut.length));
        EXPECT_FALSE(port.VerifyPort(reply.get(), cut.length, false));
        EXPECT_EQ(Fill(port, c.packetPortNr), before);
    }
}
} // namespace

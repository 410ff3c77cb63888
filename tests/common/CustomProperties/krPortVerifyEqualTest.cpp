#include "../KorvidObjects/ZyrNodeTestSupport.h"
#include "PortTestSupport.h"
#include "TestSupport.h"

#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/krUniverseHelper.h"

#include <gtest/gtest.h>

#include <wx/propgrid/props.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace
{
using krTest::TestZyrNode;
using Bytes = std::vector<uint8_t>;

class krPortVerifyEqualTest : public krTest::PortShow
{
protected:
    void TearDown() override
    {
        krSetLogObserver({});
        krTest::PortShow::TearDown();
    }

    // The record the port fills, as long as it says.
    static Bytes Fill(krBasePortProperty& port)
    {
        Bytes record(krPortRecord::kMaxLength, 0);
        record.resize(static_cast<size_t>(port.FillProgramPortPacket(1, record.data())));
        return record;
    }
};

// The rate of an output-only port was compared before its Disabled mode was looked at, so a
// disabled output whose device answered another rate never verified equal ("Output 1 Rate").
TEST_F(krPortVerifyEqualTest, DisabledOutputOnlyPortMatchesAtOnce)
{
    struct Case
    {
        const char* what;
        int generation;
        // What the device answers beyond the mode code 0.
        std::function<void(Bytes&)> device;
    };
    const Case cases[] = {
        {"another rate, generation 2", 2, [](Bytes& r) { PutU32BE(&r[krPortRecord::kRate], 40); }},
        {"another rate, generation 3", 3,
         [](Bytes& r) { PutU32BE(&r[krPortRecord::kRate], 0xFFFFFFFF); }},
        {"other universes and hold", 3,
         [](Bytes& r) {
             PutU16BE(&r[krPortRecord::kUniverse], 0x0305);
             PutU16BE(&r[krPortRecord::kResend], 0x0306);
             PutU16BE(&r[krPortRecord::kHold], 9);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestZyrNode node;
        krOutputPortProperty& port = node.output;
        port.SetGeneration(c.generation);
        port.GetSettings().output.outputMode = krOUTPUT_DISABLED;
        port.GetSettings().output.rate = 25;
        Bytes record = Fill(port);
        ASSERT_EQ(record[krPortRecord::kMode], 0);
        c.device(record);
        EXPECT_TRUE(port.VerifyPort(record.data(), record.size(), false));
        EXPECT_EQ(port.GetVerifyText(), "Output 1 OK");
    }

    // An output that is not disabled still compares its rate.
    TestZyrNode node;
    krOutputPortProperty& port = node.output;
    port.GetSettings().output.outputMode = krOUTPUT_OUT_ZERO;
    Bytes record = Fill(port);
    PutU32BE(&record[krPortRecord::kRate], 40);
    EXPECT_FALSE(port.VerifyPort(record.data(), record.size(), false));
    EXPECT_EQ(port.GetVerifyText(), "Output 1 Rate");
}

// Art-Net universes from 256 up were offered for ports and written into the record as no
// universe, so the device was programmed without the universe and every verify of the port
// failed afterwards.
TEST_F(krPortVerifyEqualTest, ArtNetUniversesTheRecordCannotNameAreNotOffered)
{
    AddUniverse(255, krUNIVERSE_ARTNET, "Last");
    AddUniverse(256, krUNIVERSE_ARTNET, "Edge");
    AddUniverse(300, krUNIVERSE_ARTNET, "Far");
    AddUniverse(5, krUNIVERSE_SACN, "Stage");
    wxPGChoices choices;
    krBasePortProperty::GetAvailableUniverses(&choices);
    ASSERT_EQ(choices.GetCount(), 3u);
    EXPECT_EQ(choices.GetLabel(0), "- None");
    EXPECT_EQ(choices.GetLabel(1), "Last (FF Art-Net)");
    EXPECT_EQ(choices.GetLabel(2), "Stage (5 sACN)");
}

TEST_F(krPortVerifyEqualTest, ArtNetUniverseTheRecordCannotNameIsRefusedWithAMessage)
{
    std::vector<wxString> lines;
    std::vector<gxObjectWithProperties*> senders;
    krSetLogObserver([&](const wxString& text, gxObjectWithProperties* sender, bool) {
        lines.push_back(text);
        senders.push_back(sender);
    });
    TestZyrNode node;
    krOutputPortProperty& port = node.output;
    port.GetSettings().output.outputMode = krOUTPUT_SINGLE;
    krPortUniverse& primary = port.GetSettings().primary;
    port.SetUniverseValueFromString("s7", primary);
    ASSERT_TRUE(primary.Is(7, krUNIVERSE_SACN));
    ASSERT_TRUE(lines.empty());

    for (const char* text : {"a100", "a1FF", "300 Art-Net"})
    {
        SCOPED_TRACE(text);
        lines.clear();
        senders.clear();
        port.SetUniverseValueFromString(text, primary);
        EXPECT_TRUE(primary.Is(7, krUNIVERSE_SACN)) << "the port keeps its universe";
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].Contains("Art-Net")) << lines[0];
        EXPECT_TRUE(lines[0].Contains("Output 1")) << lines[0];
        EXPECT_EQ(senders[0], &node);
        Bytes record = Fill(port);
        EXPECT_EQ(GetU16BE(&record[krPortRecord::kUniverse]), 0x0307);
    }
    // The node stays subscribed to its universe, and no universe was made for the refused one.
    krUniverse* stage = krUniverse::FindUniverse(7, krUNIVERSE_SACN);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(UniversesHolding(&node), 1u);
    EXPECT_EQ(krUniverse::FindUniverse(256, krUNIVERSE_ARTNET), nullptr);

    // The highest Art-Net universe the record names is taken.
    lines.clear();
    port.SetUniverseValueFromString("aFF", primary);
    EXPECT_TRUE(primary.Is(255, krUNIVERSE_ARTNET));
    EXPECT_TRUE(lines.empty());
}
} // namespace

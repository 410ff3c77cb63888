/*
 * Checks how a port's universe is turned into numbers and text and back, and how ports and nodes
 * act on it. The first tests call static functions that need no show: one pair converts the 16-bit
 * word of a packet, another the value of a grid choice, and the two encodings differ in their
 * offsets. The later tests run on a show whose pool supplies names and choices, and follow a
 * node's subscription as its universe text changes. The last ones drive port timers by hand and
 * look at the state of a newly made port.
 */
#include "../KorvidObjects/ZyrNodeTestSupport.h"
#include "PortSubscriptions.h"
#include "PortTestSupport.h"
#include "TestSupport.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/krSettings.h"

#include <gtest/gtest.h>

#include <wx/propgrid/props.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
using krTest::Subscribed;
using krTest::TestZyrNode;

// Serves both encodings: the word is a packet word in some tests and a choice value in others.
struct WordCase
{
    int word;
    int type;
    int index;
};

TEST(krBasePortPropertyWordTest, ReadsEveryHighByteRange)
{
    // The high byte selects the type. Shownet counts from one, so 0x0100 is 1 and 0x01FF is 256;
    // Art-Net is the low byte as it stands; from 0x0300 on, sACN is the word less 0x0300, so
    // 0xFCFF gives 64767 - 768 = 63999.
    const WordCase cases[] = {
        {0x0000, krUNIVERSE_NONE, -1},    {0x00FF, krUNIVERSE_NONE, -1},
        {0x0100, krUNIVERSE_SHOWNET, 1},  {0x01FF, krUNIVERSE_SHOWNET, 256},
        {0x0200, krUNIVERSE_ARTNET, 0},   {0x02FF, krUNIVERSE_ARTNET, 255},
        {0x0300, krUNIVERSE_SACN, 0},     {0x0301, krUNIVERSE_SACN, 1},
        {0xFCFF, krUNIVERSE_SACN, 63999}, {0xFFFF, krUNIVERSE_SACN, 64767},
    };
    for (const WordCase& c : cases)
    {
        SCOPED_TRACE(c.word);
        // 99 is neither a type nor an index expected here, so an output that was not written shows
        // up.
        int type = 99;
        int index = 99;
        krBasePortProperty::ReadUniverse(c.word, type, index);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(index, c.index);
    }
}

// The record holds the word big-endian.
int WrittenWord(int type, int index)
{
    // Filled beforehand, so that a zero in the result must have been written.
    unsigned short word = 0xABCD;
    krBasePortProperty::SetUniverseInPacket(word, type, index);
    uint8_t bytes[2];
    std::memcpy(bytes, &word, sizeof(bytes));
    // Puts the word together from its bytes in memory, so the expected values hold whatever the
    // byte order of the host.
    return bytes[0] << 8 | bytes[1];
}

TEST(krBasePortPropertyWordTest, WritesBigEndianAndZeroForWhatTheWireCannotCarry)
{
    // Art-Net 256 would come out as 0x0200 + 256 = 0x0300, which reads as sACN 0, so it is written
    // as zero. So are a negative index, no universe and a type that is not known.
    const WordCase cases[] = {
        {0x0301, krUNIVERSE_SACN, 1},      {0xFCFF, krUNIVERSE_SACN, 63999},
        {0x0200, krUNIVERSE_ARTNET, 0},    {0x02FF, krUNIVERSE_ARTNET, 255},
        {0x0000, krUNIVERSE_ARTNET, 256},  {0x0100, krUNIVERSE_SHOWNET, 1},
        {0x01FF, krUNIVERSE_SHOWNET, 256}, {0x0000, krUNIVERSE_NONE, 5},
        {0x0000, krUNIVERSE_SACN, -1},     {0x0000, 7, 5},
    };
    for (const WordCase& c : cases)
    {
        SCOPED_TRACE(wxString::Format("type %d index %d", c.type, c.index).ToStdString());
        const int word = WrittenWord(c.type, c.index);
        EXPECT_EQ(word, c.word);
        // Different inputs share the zero word, so it cannot be read back to the one it came from.
        if (word == 0)
            continue;
        int type = 99;
        int index = 99;
        krBasePortProperty::ReadUniverse(word, type, index);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(index, c.index);
    }
}

TEST(krBasePortPropertyWordTest, VerifiesAgainstThePortsOwnUniverse)
{
    // A zero word agrees with a port that has no universe, be it by index -1 or by type none,
    // whatever the other value says. It does not agree with a port on sACN 5, whose word is
    // 0x0305.
    EXPECT_TRUE(krBasePortProperty::VerifyUniverse(0, krUNIVERSE_SACN, -1));
    EXPECT_TRUE(krBasePortProperty::VerifyUniverse(0, krUNIVERSE_NONE, 12));
    EXPECT_FALSE(krBasePortProperty::VerifyUniverse(0, krUNIVERSE_SACN, 5));
    EXPECT_TRUE(krBasePortProperty::VerifyUniverse(0x0305, krUNIVERSE_SACN, 5));
    EXPECT_FALSE(krBasePortProperty::VerifyUniverse(0x0305, krUNIVERSE_ARTNET, 5));
    EXPECT_TRUE(krBasePortProperty::VerifyUniverse(0x0100, krUNIVERSE_SHOWNET, 1));
    EXPECT_TRUE(krBasePortProperty::VerifyUniverse(0x0207, krUNIVERSE_ARTNET, 7));
}

TEST(krBasePortPropertyChoiceTest, DecodesChoiceValues)
{
    // Unlike the packet word, 768 is still Art-Net 256 here, and sACN begins at 769 with index 1.
    // Shownet 1 is 256 + 1 = 257, not 0x0100.
    const WordCase cases[] = {
        {512, krUNIVERSE_ARTNET, 0},  {768, krUNIVERSE_ARTNET, 256}, {769, krUNIVERSE_SACN, 1},
        {257, krUNIVERSE_SHOWNET, 1}, {256, krUNIVERSE_NONE, 256},   {-1, krUNIVERSE_NONE, -1},
    };
    for (const WordCase& c : cases)
    {
        SCOPED_TRACE(c.word);
        int type = 99;
        int index = 99;
        krBasePortProperty::DecodeChoiceValue(c.word, index, type);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(index, c.index);
    }
    EXPECT_EQ(krBasePortProperty::GetChoiceValue(1, krUNIVERSE_SHOWNET), 257);
    EXPECT_EQ(krBasePortProperty::GetChoiceValue(-1, krUNIVERSE_SACN), -1);
}

// Art-Net universes above 256 used to get 512 + n as their choice value, which decodes as
// sACN: choosing Art-Net 300 set sACN 44.
TEST(krBasePortPropertyChoiceTest, HighArtNetChoicesKeepTheirOwnUniverse)
{
    // 257 is the lowest index concerned: 512 + 257 = 769 is the value of sACN 1. The test demands
    // the round trip, not a particular value.
    for (int index : {257, 300, 32767})
    {
        SCOPED_TRACE(index);
        int type = 99;
        int decoded = 99;
        krBasePortProperty::DecodeChoiceValue(
            krBasePortProperty::GetChoiceValue(index, krUNIVERSE_ARTNET), decoded, type);
        EXPECT_EQ(type, krUNIVERSE_ARTNET);
        EXPECT_EQ(decoded, index);
    }
}

using krBasePortPropertyShowTest = krTest::PortShow;

TEST_F(krBasePortPropertyShowTest, EmptyPoolOffersOnlyNone)
{
    wxPGChoices choices;
    krBasePortProperty::GetAvailableUniverses(&choices);
    ASSERT_EQ(choices.GetCount(), 1u);
    EXPECT_EQ(choices.GetLabel(0), "- None");
    EXPECT_EQ(choices.GetValue(0), -1);
}

TEST_F(krBasePortPropertyShowTest, EveryChoiceStandsForItsOwnUniverse)
{
    AddUniverse(5, krUNIVERSE_SACN, "Stage");
    AddUniverse(0, krUNIVERSE_ARTNET, "Floor");
    AddUniverse(255, krUNIVERSE_ARTNET, "Edge");
    AddUniverse(1, krUNIVERSE_SHOWNET, "Truss");
    AddUniverse(44, krUNIVERSE_SACN, "Booth");
    wxPGChoices choices;
    krBasePortProperty::GetAvailableUniverses(&choices);
    ASSERT_EQ(choices.GetCount(), 6u);
    EXPECT_EQ(choices.GetLabel(0), "- None");
    EXPECT_EQ(choices.GetLabel(1), "Stage (5 sACN)");
    EXPECT_EQ(choices.GetLabel(4), "Truss (1 Shownet)");

    for (unsigned int i = 1; i < choices.GetCount(); ++i)
    {
        // The choices follow the order of the pool, shifted by one because "- None" takes position
        // 0.
        auto* universe = wxDynamicCast(pool.GetPool()->at(i - 1), krUniverse);
        SCOPED_TRACE(universe->GetName().ToStdString());
        int index = 0;
        int type = 0;
        krBasePortProperty::DecodeChoiceValue(choices.GetValue(i), index, type);
        EXPECT_EQ(index, universe->GetIndex());
        EXPECT_EQ(type, universe->GetType());
        EXPECT_EQ(krBasePortProperty::GetChoiceIndex(index, type, &choices), static_cast<int>(i));
    }
    EXPECT_EQ(krBasePortProperty::GetChoiceIndex(-1, -1, &choices), 0);
    // A universe that is not among the choices gives -1, which must not be confused with position
    // 0, the entry for no universe.
    EXPECT_EQ(krBasePortProperty::GetChoiceIndex(9, krUNIVERSE_SACN, &choices), -1);
}

TEST_F(krBasePortPropertyShowTest, UniverseNamesComeFromThePoolOrTheText)
{
    AddUniverse(5, krUNIVERSE_SACN, "Stage");
    EXPECT_EQ(krBasePortProperty::GetUniverseName(5, krUNIVERSE_SACN), "Stage");
    EXPECT_EQ(krBasePortProperty::GetUniverseName(6, krUNIVERSE_SACN), "6 sACN");
    EXPECT_EQ(krBasePortProperty::GetUniverseName(-1, krUNIVERSE_SACN), "");
    // The number and type in brackets are added to a name from the pool. Without an object the
    // plain text already holds both, so the two functions agree.
    EXPECT_EQ(krBasePortProperty::GetExtendedUniverseName(5, krUNIVERSE_SACN), "Stage (5 sACN)");
    EXPECT_EQ(krBasePortProperty::GetExtendedUniverseName(6, krUNIVERSE_SACN), "6 sACN");
}

TEST_F(krBasePortPropertyShowTest, TextMovesTheNodesSubscription)
{
    auto node = std::make_unique<TestZyrNode>();
    krBidirectionalSettings& settings = node->bidirectional.GetSettings();
    node->bidirectional.SetUniverseValueFromString("a00", settings.primary);
    ASSERT_TRUE(settings.primary.Is(0, krUNIVERSE_ARTNET));
    ASSERT_TRUE(Subscribed(node.get(), 0, krUNIVERSE_ARTNET));

    node->bidirectional.SetUniverseValueFromString("s7", settings.primary);
    EXPECT_TRUE(settings.primary.Is(7, krUNIVERSE_SACN));
    EXPECT_FALSE(Subscribed(node.get(), 0, krUNIVERSE_ARTNET));
    // No test line added sACN 7: setting the text has put it into the pool.
    ASSERT_NE(krUniverseHelper::GetUniverse(pool.GetPool(), krUNIVERSE_SACN, 7), nullptr);
    EXPECT_TRUE(Subscribed(node.get(), 7, krUNIVERSE_SACN));

    // A number that cannot be read changes neither the universe nor the subscription; the
    // type its letter names used to replace the universe's.
    for (const char* unread : {"ag", "sx", "n-3", "Art-Net"})
    {
        SCOPED_TRACE(unread);
        node->bidirectional.SetUniverseValueFromString(unread, settings.primary);
        EXPECT_TRUE(settings.primary.Is(7, krUNIVERSE_SACN));
        EXPECT_TRUE(Subscribed(node.get(), 7, krUNIVERSE_SACN));
    }

    // An empty text is no universe: the node leaves the one it held.
    node->bidirectional.SetUniverseValueFromString("", settings.primary);
    EXPECT_TRUE(settings.primary.Is(-1, -1));
    // Counts over the universes rather than asking for sACN 7, so a subscription left behind
    // elsewhere would show as well.
    EXPECT_EQ(UniversesHolding(node.get()), 0u);
}

TEST_F(krBasePortPropertyShowTest, WaitTimeStopsOnceItPassesTheLimit)
{
    krBidirectionalPortProperty port;
    port.SetWaitTime(190);
    port.HandleTimer(50);
    // The first tick adds its 50 in full, from 190 to 240. The second adds nothing, so the value
    // stays at 240 instead of reaching 290.
    EXPECT_EQ(port.GetWaitTime(), 240);
    port.HandleTimer(50);
    EXPECT_EQ(port.GetWaitTime(), 240);
}

TEST_F(krBasePortPropertyShowTest, HoldOffRunsDownOnlyWithRdmOnAndActive)
{
    struct Case
    {
        bool globalRdm;
        bool active;
        int afterFirst;
        int afterSecond;
    };
    const Case cases[] = {
        {true, true, 70, 0},
        {false, true, 100, 100},
        {true, false, 100, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.globalRdm << c.active);
        g_GlobalRDMEnabled = c.globalRdm;
        krOutputPortProperty port;
        port.SetRdmActive(c.active);
        port.SetHoldOff(100);
        port.HandleTimer(30);
        EXPECT_EQ(port.GetHoldOff(), c.afterFirst);
        port.HandleTimer(100);
        EXPECT_EQ(port.GetHoldOff(), c.afterSecond);
    }
}

TEST_F(krBasePortPropertyShowTest, NewPortTakesRdmModeAndAPrivateViewUniverse)
{
    // Set before the port is made, because the port takes the mode over when it is constructed.
    g_RdmMode = 2;
    krBidirectionalPortProperty port;
    EXPECT_EQ(port.GetRdmMode(), 2);
    EXPECT_EQ(port.GetPacketPortNr(), -1);
    EXPECT_FALSE(port.CanTakeOver());
    krUniverse* view = port.GetViewOutputUniverse();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsPrivate());
    EXPECT_TRUE(view->HasNoHistory());
    EXPECT_EQ(view->GetStatus(), krUNIVERSE_STATUS_OK);
    // The view universe belongs to the port and must not appear in the show's pool, where it would
    // be offered as a choice.
    EXPECT_TRUE(pool.GetPool()->empty());
}
} // namespace

/*
 * Tests taking over universe channels: control values override received ones, and the timer hands
 * changed states to the network nodes that can take over. It also covers the output report of a
 * port, subscriptions, deletion of a universe in use, the search for a free channel and the
 * forwarding of command text. Control channels count from 0 while GetCurrentValue counts from 1,
 * so many checks add one. Universes, nodes and fixtures meet in the shared pool, which the fixture
 * class clears of fixtures before the show is torn down.
 */
#include "RealFixtures.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"

#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krTakeOverPortValues.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseControl.h"

#include <gtest/gtest.h>

#include <wx/propgrid/property.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{
// A node that can take over: records each hand-off.
class TakeOverNode : public krNetworkItem
{
public:
    bool CanTakeOver() override { return canTakeOver; }
    // Keeps a copy of the record, so earlier hand-offs can still be inspected after later ones.
    void TakeOverPort(const T_TakeOverPortValues* values) override { handed.push_back(*values); }

    bool canTakeOver = true;
    std::vector<T_TakeOverPortValues> handed;
};

class TakeOverTest : public krTest::TakeOverShow
{
protected:
    void TearDown() override
    {
        // Fixtures subscribe to universes, so they leave the pool before the base class takes the
        // show down.
        krTest::RemoveFixtures(pool);
        TakeOverShow::TearDown();
    }

    TakeOverNode* AddNode(bool canTakeOver)
    {
        auto* node = new TakeOverNode;
        node->canTakeOver = canTakeOver;
        // The node must be in the pool for the universe's timer to reach it. Tests only look
        // through the returned pointer and never delete it.
        pool.PushBack(node, true, false);
        return node;
    }

    krTest::RealFixtures fixtures;
};

struct ControlCase
{
    int channel;
    int value;
    // The channel's take-over value afterwards; -1 for not controlled.
    int controlled;
};

TEST_F(TakeOverTest, ControlValuesAreZeroBasedAndMinusOneReleases)
{
    // Channels 0 to 511 and values 0 to 255 take control, and 0 is a real value: {511, 0} stays
    // controlled at 0. The values 256 and -2 and the channels 512 and -1 change nothing.
    const ControlCase cases[] = {
        {0, 255, 255}, {0, -1, -1},   {511, 0, 0},  {3, 256, -1},
        {3, -2, -1},   {512, 10, -1}, {-1, 10, -1},
    };
    for (const ControlCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.channel << " := " << c.value);
        krUniverse universe(false, 0);
        // Gives the {0, -1} row something to release.
        universe.SetUniverseControlValue(0, 255);
        universe.SetUniverseControlValue(c.channel, c.value);
        // Channel 0 is released again for the other rows, otherwise IsControlled() would be true
        // whatever the row's own channel did.
        if (c.channel != 0)
            universe.SetUniverseControlValue(0, -1);
        EXPECT_EQ(universe.GetControlledChannel(c.channel), c.controlled);
        EXPECT_EQ(universe.IsControlled(), c.controlled >= 0);
        // The one-based read turns channels 512 and -1 into 513 and 0, which are out of range and
        // read as 0.
        EXPECT_EQ(universe.GetCurrentValue(c.channel + 1), c.controlled >= 0 ? c.controlled : 0);
    }
}

// Most universes are never taken over, so their take-over arrays (2 KB a universe) are made on
// the first control value: until then, and after every channel is released again, the state
// reads, hands off and compares as all zero.
TEST_F(TakeOverTest, AStateNeverTakenOverReadsAsZeroAndHoldsNoArrays)
{
    EXPECT_LE(sizeof(krUniverseControl), sizeof(void*)) << "the arrays live apart";
    struct Case
    {
        const char* name;
        // Channel and value pairs, applied in order. Each list must end with no channel
        // controlled.
        std::vector<std::array<int, 2>> changes;
    };
    const Case cases[] = {
        {"never touched", {}},
        {"only releases", {{5, -1}, {511, -1}}},
        {"values outside the range", {{5, 256}, {512, 10}}},
        {"controlled and released again", {{5, 200}, {5, -1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krUniverseControl control;
        for (const auto& [channel, value] : c.changes)
            control.SetValue(channel, value);
        EXPECT_FALSE(control.IsControlled());
        EXPECT_EQ(control.GetControlledChannel(5), -1);
        EXPECT_FALSE(control.HasChangedSinceHandOff());
        const uint8_t zero[krUniverseControl::kChannels] = {};
        uint8_t one[krUniverseControl::kChannels] = {};
        // One non-zero entry is enough to differ from the zero state, whichever of the two
        // arguments holds it.
        one[5] = 1;
        EXPECT_FALSE(control.Differs(zero, zero));
        EXPECT_TRUE(control.Differs(one, zero));
        EXPECT_TRUE(control.Differs(zero, one));
        T_TakeOverPortValues record;
        // The records start out non-zero, so 512 zeros afterwards prove that HandOff wrote every
        // entry even without arrays to copy from.
        std::fill_n(record.controlled, 512, 0xAA);
        std::fill_n(record.values, 512, 0xAA);
        control.HandOff(record);
        EXPECT_EQ(std::count(record.controlled, record.controlled + 512, 0), 512);
        EXPECT_EQ(std::count(record.values, record.values + 512, 0), 512);

        control.SetValue(7, 90);
        EXPECT_TRUE(control.IsControlled()) << "the first control value makes the arrays";
        EXPECT_EQ(control.GetControlledChannel(7), 90);
        EXPECT_TRUE(control.HasChangedSinceHandOff());
        // Handing off also remembers the state as handed, which is why the changed flag turns
        // false right after it.
        control.HandOff(record);
        EXPECT_EQ(record.values[7], 90);
        EXPECT_FALSE(control.HasChangedSinceHandOff());
    }
}

TEST_F(TakeOverTest, ControlledChannelsOverrideTheReceivedValues)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "A");
    std::atomic<unsigned int> cachedSender{0};
    // Feeds 24 channels at 40. Zero-based channel 5 and one-based channel 6 below are the same
    // one.
    krTest::FeedArtNet(universe, cachedSender, 0x0A000001, std::vector<uint8_t>(24, 40));

    EXPECT_EQ(universe->GetControlledChannel(5), -1);
    EXPECT_EQ(universe->GetCurrentValue(6), 40);
    EXPECT_EQ(universe->GetQuickValue(5), -1) << "status not OK";
    universe->SetStatus(krUNIVERSE_STATUS_OK);
    EXPECT_EQ(universe->GetQuickValue(5), 40);

    universe->SetUniverseControlValue(5, 200);
    EXPECT_EQ(universe->GetControlledChannel(5), 200);
    EXPECT_EQ(universe->GetCurrentValue(6), 200);
    EXPECT_EQ(universe->GetQuickValue(5), 200);
    // The received value needed an OK status to be read this way; the control value still stands
    // when the status is lost.
    universe->SetStatus(krUNIVERSE_STATUS_LOST);
    EXPECT_EQ(universe->GetQuickValue(5), 200);
    // 0 and 513 lie just outside the one-based range of 1 to 512.
    EXPECT_EQ(universe->GetCurrentValue(0), 0);
    EXPECT_EQ(universe->GetCurrentValue(513), 0);
}

// The hand-off compares the state with what was handed last: an unchanged state reaches no
// node again, so the nodes are not flooded every 50 ms.
TEST_F(TakeOverTest, EachChangeIsHandedOnceToEveryNodeThatCanTakeOver)
{
    krUniverse* universe = AddUniverse(7, krUNIVERSE_SACN, "Seven");
    TakeOverNode* node = AddNode(true);
    TakeOverNode* other = AddNode(true);
    TakeOverNode* plain = AddNode(false);

    universe->HandleTimer(50);
    EXPECT_TRUE(node->handed.empty()) << "nothing changed since construction";

    universe->SetUniverseControlValue(10, 99);
    universe->HandleTimer(50);
    ASSERT_EQ(node->handed.size(), 1u);
    EXPECT_EQ(other->handed.size(), 1u);
    EXPECT_TRUE(plain->handed.empty());
    // This refers into the vector, so it is read only before the next hand-off, whose push_back
    // may move the records.
    const T_TakeOverPortValues& record = node->handed.front();
    EXPECT_EQ(record.universeIndex, 7);
    EXPECT_EQ(record.universeType, krUNIVERSE_SACN);
    EXPECT_EQ(record.controlled[10], 1);
    EXPECT_EQ(record.values[10], 99);
    EXPECT_EQ(record.controlled[11], 0);

    for (int tick = 0; tick < 40; ++tick)
        universe->HandleTimer(50);
    // Setting the same value again is no change, because the state is compared by content and not
    // by the number of calls.
    universe->SetUniverseControlValue(10, 99);
    universe->HandleTimer(50);
    EXPECT_EQ(node->handed.size(), 1u) << "no change, no hand-off";

    // A release counts as a change too: the nodes get one more record, with flag and value both
    // back to 0.
    universe->SetUniverseControlValue(10, -1);
    universe->HandleTimer(50);
    ASSERT_EQ(node->handed.size(), 2u);
    EXPECT_EQ(node->handed.back().controlled[10], 0);
    EXPECT_EQ(node->handed.back().values[10], 0);
}

TEST_F(TakeOverTest, OutputReportShowsThePortsOutputAndItsTakenOverChannels)
{
    krUniverse port(nullptr);
    port.SetStatus(krUNIVERSE_STATUS_OK);
    auto* node = new krNetworkItem;
    node->SetIPAddress(0x0A000005);
    node->NameProperty().SetValue("Node 5");
    // The sender is known by its address alone; the node in the pool with that address supplies
    // the name checked at the end.
    pool.PushBack(node, false, false);

    std::array<uint8_t, 512> values{};
    // Values run from 1 to 200 and start over, so none is 0 and a lost value cannot pass for a
    // received one.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<uint8_t>(i % 200 + 1);
    std::array<uint8_t, 64> mask{};
    // The mask holds one bit per channel, lowest bit first. Bits 0 and 7 of byte 2 give channels 2
    // * 8 + 0 = 16 and 2 * 8 + 7 = 23.
    mask[2] = 0x81;
    port.HandleViewNodeOutputDmx(0x0A000005, values.data(), mask.data());

    for (int channel = 0; channel < 512; ++channel)
    {
        SCOPED_TRACE(channel);
        const bool controlled = channel == 16 || channel == 23;
        EXPECT_EQ(port.GetControlledChannel(channel), controlled ? values[channel] : -1);
        EXPECT_EQ(port.GetReceivedValue(channel + 1), values[channel]);
    }
    uint8_t flags[512] = {};
    uint8_t levels[512] = {};
    // The levels stay 0 outside the two flagged channels although values were received there: with
    // flags, the comparison is against the take-over state. The call without flags compares the
    // received values.
    flags[16] = flags[23] = 1;
    levels[16] = values[16];
    levels[23] = values[23];
    EXPECT_FALSE(port.UniverseValuesChanged(levels, flags));
    levels[23] = 0;
    EXPECT_TRUE(port.UniverseValuesChanged(levels, flags));
    EXPECT_FALSE(port.UniverseValuesChanged(values.data()));

    const std::vector<krUniverseSenderState> senders = port.GetSenders();
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders.front().timeToLive, 5);
    EXPECT_EQ(senders.front().priority, 0);
    EXPECT_EQ(port.GetSenderString(), "Node 5");
    EXPECT_EQ(port.GetHistorySeconds(), 0u);
}

TEST_F(TakeOverTest, SubscribersAreKeptOnceAndAnnounced)
{
    gxObjectWithProperties port;
    // A negative index, the type for none and index 0 on sACN are refused before any universe is
    // created.
    EXPECT_FALSE(krUniverse::SubscribeTo(&port, -1, krUNIVERSE_SACN));
    EXPECT_FALSE(krUniverse::SubscribeTo(&port, 5, krUNIVERSE_NONE));
    EXPECT_FALSE(krUniverse::SubscribeTo(&port, 0, krUNIVERSE_SACN));
    EXPECT_TRUE(pool.GetPool()->empty());

    ASSERT_TRUE(krUniverse::SubscribeTo(&port, 5, krUNIVERSE_SACN));
    krUniverse* universe = krUniverse::FindUniverse(5, krUNIVERSE_SACN);
    ASSERT_NE(universe, nullptr) << "created on demand";
    krTest::EventRecorder events;
    universe->AddReference(&events);

    // The recorder was attached after the first subscription, so the one event counted comes from
    // this repeat: it succeeds and is announced, yet the list keeps a single entry.
    ASSERT_TRUE(krUniverse::SubscribeTo(&port, 5, krUNIVERSE_SACN));
    EXPECT_EQ(*universe->GetSubscribers()->GetPool(), gxObjectWithPropertiesPool{&port});
    EXPECT_EQ(events.Count(gxEVT_UNIVERSE_CHANGED), 1u);
    universe->Subscribe(&port, false);
    EXPECT_EQ(events.Count(gxEVT_UNIVERSE_CHANGED), 1u) << "without notice";

    krUniverse::UnSubscribeFrom(&port, 5, krUNIVERSE_ARTNET);
    EXPECT_EQ(universe->GetSubscribers()->GetPool()->size(), 1u) << "another type";
    krUniverse::UnSubscribeFrom(&port, 5, krUNIVERSE_SACN);
    EXPECT_TRUE(universe->GetSubscribers()->GetPool()->empty());
    EXPECT_EQ(events.Count(gxEVT_UNIVERSE_CHANGED), 2u);
    // The recorder is a local and the universe outlives it, so it must be detached before the
    // scope ends.
    universe->RemoveReference(&events);

    krUniverse portPrivate(nullptr);
    EXPECT_EQ(portPrivate.GetSubscribers(), nullptr);
    // A port's private universe has no subscriber list, and both calls have to cope with that.
    // Returning normally is the whole check.
    portPrivate.Subscribe(&port, true);
    portPrivate.UnSubscribe(&port, true);
}

TEST_F(TakeOverTest, FixturesHearThatTheirUniverseIsDeleted)
{
    krUniverse* universe = AddUniverse(2, krUNIVERSE_ARTNET, "Two");
    krUniverse* kept = AddUniverse(3, krUNIVERSE_ARTNET, "Three");
    gxLibFixture& definition = fixtures.Define(krTest::PartsBody({{"All", 2}}));
    krFixture& fixture = fixtures.Add(pool, definition, 1, "Two.1");
    krFixture& bystander = fixtures.Add(pool, definition, 2, "Three.1");
    ASSERT_EQ(fixture.GetSubscribedUniverses(), std::vector<krUniverse*>{universe});

    // Removal has to clear the fixture's subscription and the universe pointer in its parameters,
    // or they would point at a deleted object. The fixture on the other universe keeps its own.
    pool.Remove(universe, true, false, true);
    EXPECT_TRUE(fixture.GetSubscribedUniverses().empty());
    for (const auto& parameter : fixture.GetParameters())
        EXPECT_EQ(parameter->GetUniverse(), nullptr);
    EXPECT_EQ(bystander.GetSubscribedUniverses(), std::vector<krUniverse*>{kept});
}

struct FreeChannelCase
{
    const char* name;
    // The parts of the other fixture and its patch.
    std::vector<krTest::PartShape> other;
    // Universe name and first channel, one entry per part, separated by commas. An empty patch
    // leaves the fixture unpatched.
    const char* otherPatch;
    // The patch of the left-out fixture, of ten channels.
    const char* leftOutPatch;
    int first;
};

TEST_F(TakeOverTest, FirstFreeChannelFollowsTheHighestPatchedChannel)
{
    // The answer is the highest used channel plus one, not the first gap: Head covers 100 to 103
    // and Base 20 to 29, so 104 is free. Twelve channels from 500 end on 511 and leave 512;
    // sixteen from 497 end on 512 and leave none, hence -1.
    const FreeChannelCase cases[] = {
        {"no fixture patched", {{"All", 16}}, "", "", 1},
        {"16 channels from 1", {{"All", 16}}, "Three.1", "", 17},
        {"the highest part counts", {{"Head", 4}, {"Base", 10}}, "Three.100,Three.20", "", 104},
        {"ends on 511", {{"All", 12}}, "Three.500", "", 512},
        {"ends on 512", {{"All", 16}}, "Three.497", "", -1},
        {"the left-out fixture does not count", {{"All", 16}}, "Three.1", "Three.300", 17},
        {"patched to another universe", {{"All", 16}}, "Four.1", "", 1},
    };
    gxLibFixture& tenChannels = fixtures.Define(krTest::PartsBody({{"All", 10}}));
    for (const FreeChannelCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        krUniverse* universe = AddUniverse(3, krUNIVERSE_ARTNET, "Three");
        AddUniverse(4, krUNIVERSE_ARTNET, "Four");
        fixtures.Add(pool, fixtures.Define(krTest::PartsBody(c.other)), 1, c.otherPatch);
        krFixture& leftOut = fixtures.Add(pool, tenChannels, 2, c.leftOutPatch);
        // In the left-out row, channels 300 to 309 would push the answer to 310 if that fixture
        // counted.
        EXPECT_EQ(universe->GetFirstFreeChannel(&leftOut, 0), c.first);
        // Each row adds universes with the same names and numbers, so the pool is emptied in
        // between, the fixtures before the universes they are patched to.
        krTest::RemoveFixtures(pool);
        pool.RemoveAll(false, true, false);
    }
}

TEST_F(TakeOverTest, CommandTextGoesToTheControlPanel)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "One");
    // The universe does not act on the text itself here: the test service receives it unchanged,
    // together with the universe it is meant for.
    universe->ControlUsingString("1 thru 10 @ full");
    ASSERT_EQ(services.controlled.size(), 1u);
    EXPECT_EQ(services.controlled.front().first, universe);
    EXPECT_EQ(services.controlled.front().second, "1 thru 10 @ full");
}
} // namespace

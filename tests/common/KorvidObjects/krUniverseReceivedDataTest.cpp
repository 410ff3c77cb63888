/*
 * Drives universes with frames as a receive thread would and checks what they keep: senders,
 * current values, history, status, log lines, frame rate and activity meters. A source is first
 * announced with UpdateSender, which also registers the thread's cached address; its frames then
 * update the sender's record and the received data. Timer ticks age the senders, look up their
 * network items and derive status and info text. When a record goes, the cached address is set
 * back to zero, which makes the feeder announce that source again. Broadcast addresses, the
 * universe timer and the log observer are shared state that the fixture resets after each test.
 */
#include "NetworkItemTestSupport.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"

#include "Socket/krBroadcastAddressList.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krSenderItemMap.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHistoryStore.h"
#include "KorvidObjects/krUniverseReceiver.h"
#include "KorvidObjects/krUniverseTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iterator>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using krTest::LogLine;

constexpr unsigned int kA = 0x0A000001; // 10.0.0.1
constexpr unsigned int kB = 0x0A000002; // 10.0.0.2
constexpr unsigned int kC = 0x0A000003; // 10.0.0.3

std::vector<uint8_t> Levels(size_t slots, uint8_t value)
{
    return std::vector<uint8_t>(slots, value);
}

// Universes in a show, fed as the receive threads feed them, with the log collected and the
// main timer's ticks driven by hand.
class ReceivedDataTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        // The observer captures the fixture, so it must not outlive it; TearDown replaces it with
        // an empty one.
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties* sender, bool alert) {
            log.push_back({text, sender, alert});
        });
    }

    void TearDown() override
    {
        krSetLogObserver({});
        // A test may have pointed this at a clock on its own stack, and the broadcast list is
        // shared by all tests. Both are reset so that the next test starts without them.
        g_UniverseTimer = nullptr;
        g_BroadcastAddress.Clear();
        UniverseShow::TearDown();
    }

    // One second of the main timer: twenty ticks of 50 ms.
    static void Second(krUniverse* universe, int seconds = 1)
    {
        // Ticks are passed one by one rather than as one long step, so the once-a-second work is
        // reached the way the timer reaches it: 20 x 50 ms = 1000 ms.
        for (int tick = 0; tick < 20 * seconds; ++tick)
            universe->HandleTimer(50);
    }

    // A frame through the entry of the universe's type, announcing a new source first.
    void Feed(krUniverse* universe, unsigned int address, const std::vector<uint8_t>& values,
              int priority = 100)
    {
        // All universes fed here share one cachedSender. A test that moves to another universe
        // with the same address must set it to 0 first, or the address looks known, is not
        // announced, and the new universe ignores the frame.
        switch (universe->GetType())
        {
        case krUNIVERSE_ARTNET:
            krTest::FeedArtNet(universe, cachedSender, address, values);
            return;
        case krUNIVERSE_SACN:
            // Announcing comes before the frame because a frame from a source that is not the
            // current sender is ignored.
            if (cachedSender.load() != address)
                universe->UpdateSender(address, &cachedSender);
            universe->HandlesACNDmx(address, 0, static_cast<uint8_t>(priority), values.data(),
                                    static_cast<uint16_t>(values.size()), 0);
            return;
        default:
            if (cachedSender.load() != address)
                universe->UpdateSender(address, &cachedSender);
            universe->HandleShownetDmx(address, values.data(),
                                       static_cast<uint16_t>(values.size()));
            return;
        }
    }

    krUniverse* Acn(int index, unsigned int expectedSenders)
    {
        krUniverse* universe = AddUniverse(index, krUNIVERSE_SACN, "Acn");
        universe->ExpectedSendersProperty().SetValue(expectedSenders);
        return universe;
    }

    // The item is allocated here and handed to the pool; the tests get rid of it through
    // pool.Remove, not with delete. The address is set before the item enters the pool.
    krNetworkItem* AddItem(unsigned int address, const wxString& name)
    {
        auto* item = new krNetworkItem;
        item->SetIPAddress(address);
        item->NameProperty().SetValue(name);
        pool.PushBack(item, false, false);
        return item;
    }

    // The receive thread's remembered last source.
    std::atomic<unsigned int> cachedSender{0};
    std::vector<LogLine> log;
};

TEST_F(ReceivedDataTest, FrameStoresItsSlotsAndZerosTheRest)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "A");
    krUniverseTimer clock;
    // Sets the time that both frames below are stored with; the history entry is expected to carry
    // 1500.
    clock.Update(clock.GetStart() + 1500ms);

    // A full frame of 0xFF goes first, so that any slot the shorter frame failed to clear would
    // show up as 255 among the slots from 24 on.
    Feed(universe, kA, Levels(512, 0xFF));
    Feed(universe, kA, Levels(24, 7));
    {
        const krUniverseReceiver::View view = universe->ViewReceivedData();
        krUniverseHistoryWalk walk = view.History();
        krUniverseHistoryStep older{};
        krUniverseHistoryStep entry{};
        // The walk runs from the newest entry to the oldest: the 24-slot frame comes first and the
        // full one second, and then Next returns false.
        ASSERT_TRUE(walk.Next(entry));
        EXPECT_TRUE(entry.exact);
        EXPECT_EQ(entry.lastTime, 1500u);
        const krUniverseSender* sender = view.GetHighestPrioritySender(false);
        ASSERT_NE(sender, nullptr);
        for (int i = 0; i < 512; ++i)
        {
            SCOPED_TRACE(i);
            const int expected = i < 24 ? 7 : 0;
            ASSERT_EQ(entry.minimum[i], expected);
            ASSERT_EQ(view.GetReceivedData()[i], expected);
            ASSERT_EQ(sender->values[static_cast<size_t>(i)], expected);
        }
        ASSERT_TRUE(walk.Next(older));
        EXPECT_EQ(older.minimum[511], 0xFF);
        EXPECT_FALSE(walk.Next(older));
    }
    EXPECT_EQ(universe->GetReceivedValue(24), 7);
    // Channels count from 1, so channel 24 is index 23, the last slot sent, and channel 25 is the
    // first one cleared. 0 and 513 lie outside the range and give 0 instead of reading past the
    // data.
    EXPECT_EQ(universe->GetReceivedValue(25), 0);
    EXPECT_EQ(universe->GetReceivedValue(0), 0);
    EXPECT_EQ(universe->GetReceivedValue(513), 0);
}

struct ArtDmxCase
{
    const char* name;
    // The count written into the packet, which need not agree with the number of values that
    // follow it.
    int declared;
    size_t arrived;
    // The slot count "Info" shows; -1 when the packet is no frame at all.
    int slots;
    bool stored;
};

// The slot count is the smaller of the declared and the arrived number: 512 declared with 100
// arrived gives 100, and 10 declared with 100 arrived gives 10. Counts of 0 and 513 still reach
// the info text, but their values are not stored.
TEST_F(ReceivedDataTest, ArtDmxSlotCountIsHeldToWhatArrived)
{
    const ArtDmxCase cases[] = {
        {"whole", 24, 24, 24, true},
        {"declares more than arrived", 512, 100, 100, true},
        {"declares fewer than arrived", 10, 100, 10, true},
        {"declares none", 0, 10, 0, false},
        {"513 slots", 513, 513, 513, false},
    };
    int index = 0;
    for (const ArtDmxCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        krUniverse* universe = AddUniverse(++index, krUNIVERSE_ARTNET, c.name);
        // HandleArtNetDmx does not announce a source itself, so this has to come first. It is
        // called without looking at cachedSender, which is why the cases need no reset between
        // them.
        universe->UpdateSender(kA, &cachedSender);
        const std::vector<uint8_t> packet = krTest::ArtDmxPacket(Levels(c.arrived, 9), c.declared);
        universe->HandleArtNetDmx(packet.data(), packet.size(), kA, 0);
        // Writes the info text without a timer tick. No frame rate has been worked out yet, hence
        // 0 Fps.
        universe->UpdateUniverseInfo();
        EXPECT_EQ(universe->InfoProperty().GetValue(),
                  wxString::Format("%d Channels, 0 Fps", c.slots));
        EXPECT_EQ(universe->GetReceivedValue(1), c.stored ? 9 : 0);
    }

    krUniverse* universe = AddUniverse(++index, krUNIVERSE_ARTNET, "header only");
    universe->UpdateSender(kA, &cachedSender);
    const std::vector<uint8_t> packet = krTest::ArtDmxPacket({});
    universe->HandleArtNetDmx(packet.data(), packet.size() - 1, kA, 0);
    // -1 is the priority of a sender that was announced but has sent no frame, so it shows that
    // the shortened packet was dropped before it touched the record.
    EXPECT_EQ(universe->GetSenders().front().priority, -1) << "a cut header is no frame";
}

// How many steps the universe's history walks.
size_t HistorySteps(const krUniverseReceiver& receiver)
{
    const krUniverseReceiver::View view(receiver);
    krUniverseHistoryWalk walk = view.History();
    krUniverseHistoryStep step{};
    size_t steps = 0;
    // Next returns false once the history is used up, so an empty history gives 0 steps.
    while (walk.Next(step))
        ++steps;
    return steps;
}

TEST_F(ReceivedDataTest, FramesOutsideTheSlotRangeAreCountedButNotStored)
{
    const std::vector<uint8_t> first = Levels(24, 5);
    // Holds 513 values so that the larger slot count still describes memory that exists.
    const std::vector<uint8_t> frame = Levels(513, 9);
    for (const unsigned int slots : {0u, 513u})
    {
        SCOPED_TRACE(slots);
        krUniverseReceiver receiver;
        receiver.SetupHistory(10);
        receiver.UpdateSender(kA, nullptr);
        receiver.Receive({first.data(), 24, kA, 7, -1, 0});
        // Ages the record between the frames, so that the full time to live found below has to
        // come from the second frame.
        receiver.AgeSenders();

        receiver.Receive({frame.data(), slots, kA, 7, 100, 1});

        // A frame with 0 or 513 slots still proves that its source is alive: it renews the time to
        // live, sets the priority and the slot count, and counts towards the rate. The values, the
        // received data and the history stay those of the first frame.
        const krUniverseSenderState sender = receiver.GetSenders().front();
        EXPECT_EQ(sender.timeToLive, 7);
        EXPECT_EQ(sender.priority, 100);
        EXPECT_EQ(sender.record->values[0], 5);
        EXPECT_EQ(receiver.GetLastSlotCount(), static_cast<int>(slots));
        EXPECT_EQ(HistorySteps(receiver), 1u);
        EXPECT_EQ(krUniverseReceiver::View(receiver).GetReceivedData()[0], 5);
        EXPECT_EQ(receiver.GetFramesTaken(), 2u);
        // Two frames in 1000 ms give a rate of 2, the unstored one included.
        receiver.ComputeFrameRate(1000);
        EXPECT_EQ(receiver.GetFramesPerSecond(), 2);
    }
}

struct AgeingCase
{
    int type;
    int timeToLive;
};

// Each second takes one from the time to live. An Art-Net source with 7 is still listed after six
// seconds and goes in the seventh; sACN sources have 5.
TEST_F(ReceivedDataTest, ASourceThatStopsIsRemovedAtTheTickItsTimeRunsOut)
{
    const AgeingCase cases[] = {
        {krUNIVERSE_ARTNET, 7},
        {krUNIVERSE_SACN, 5},
        {krUNIVERSE_SHOWNET, 7},
    };
    for (const AgeingCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        krUniverse* universe = AddUniverse(100 + c.type, c.type, "Stops");
        cachedSender = 0;
        log.clear();
        Feed(universe, kA, Levels(24, 1));
        for (int second = 1; second < c.timeToLive; ++second)
        {
            Second(universe);
            ASSERT_EQ(universe->GetSenders().size(), 1u) << second;
            EXPECT_EQ(universe->GetStatus(), krUNIVERSE_STATUS_OK);
        }
        Second(universe);
        EXPECT_TRUE(universe->GetSenders().empty());
        // The universe writes through the pointer it got from UpdateSender. Without this the
        // thread would take the returning source for a known one and never announce it.
        EXPECT_EQ(cachedSender.load(), 0u) << "the thread announces the source again";
        EXPECT_EQ(universe->GetStatus(), krUNIVERSE_STATUS_LOST);
        EXPECT_EQ(log,
                  (std::vector<LogLine>{{"Detected", universe, false}, {"Lost", universe, true}}));
    }
}

// Status is judged once a second, not when a frame arrives, so each step feeds or removes a sender
// and then lets a second pass. A log line is written on a change of status only, while the event
// also comes each second a sender is present.
TEST_F(ReceivedDataTest, StatusChangesAreLoggedOnceEachAndAnnounced)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "A");
    krTest::EventRecorder events;
    universe->AddReference(&events);

    // No sender yet: nothing to say, and the status stays 0.
    Second(universe);
    EXPECT_EQ(universe->GetStatus(), krUNIVERSE_STATUS_NONE);
    EXPECT_EQ(events.Count(gxEVT_OBJECT_STATUS_CHANGED), 0u);

    Feed(universe, kA, Levels(24, 1));
    Second(universe);
    EXPECT_EQ(universe->GetStatus(), krUNIVERSE_STATUS_OK);
    EXPECT_EQ(events.Count(gxEVT_OBJECT_STATUS_CHANGED), 1u);

    // The frame was already one second old, so six more reach the Art-Net limit of 7. That makes
    // one event from before and six from here, seven in all.
    Second(universe, 6);
    EXPECT_EQ(universe->GetStatus(), krUNIVERSE_STATUS_LOST);
    EXPECT_EQ(universe->InfoProperty().GetValue(), "-");
    // Each second with a sender, and the second that lost it.
    EXPECT_EQ(events.Count(gxEVT_OBJECT_STATUS_CHANGED), 7u);
    Second(universe, 3);
    EXPECT_EQ(events.Count(gxEVT_OBJECT_STATUS_CHANGED), 7u) << "nothing changed";

    // Losing the source cleared cachedSender, so this feed announces it again. The log then says
    // "Back" instead of "Detected", because the universe had lost a sender before.
    Feed(universe, kA, Levels(24, 1));
    Second(universe);
    EXPECT_EQ(universe->GetStatus(), krUNIVERSE_STATUS_OK);

    Feed(universe, kB, Levels(24, 2));
    Second(universe);
    EXPECT_EQ(universe->GetStatus(), krUNIVERSE_STATUS_MULTIPLE_SENDERS);

    // Removal takes effect on the sender list at once, but the status follows only with the next
    // second.
    universe->RemoveSender(kB);
    Second(universe);
    EXPECT_EQ(universe->GetStatus(), krUNIVERSE_STATUS_OK);
    // One more second in the same status, to show that the return to normal is not logged twice.
    Second(universe);

    EXPECT_EQ(log, (std::vector<LogLine>{
                       {"Detected", universe, false},
                       {"Lost", universe, true},
                       {"Back", universe, false},
                       {"WARNING! Multiple Senders: 10.0.0.2 | 10.0.0.1", universe, true},
                       {"Universe back normal", universe, false},
                   }));
    // The recorder is a local of this test, so the universe must drop its reference before the
    // recorder goes out of scope.
    universe->RemoveReference(&events);
}

struct AcnStatusCase
{
    unsigned int expectedSenders;
    int sources;
    int status;
    const char* logged;
};

TEST_F(ReceivedDataTest, AcnStatusComparesTheSendersWithExpectedSenders)
{
    const AcnStatusCase cases[] = {
        {1, 1, krUNIVERSE_STATUS_OK, "Detected"},
        {2, 2, krUNIVERSE_STATUS_OK, "Detected"},
        {2, 1, krUNIVERSE_STATUS_SENDER_COUNT,
         "WARNING! sACN Number of Senders does not match: 10.0.0.1, Priority: 100"},
        {1, 2, krUNIVERSE_STATUS_SENDER_COUNT,
         "WARNING! sACN Number of Senders does not match: 10.0.0.2, Priority: 100 | 10.0.0.1, "
         "Priority: 100"},
    };
    int index = 0;
    for (const AcnStatusCase& c : cases)
    {
        SCOPED_TRACE(c.logged);
        krUniverse* universe = Acn(++index, c.expectedSenders);
        cachedSender = 0;
        log.clear();
        for (int source = 0; source < c.sources; ++source)
            Feed(universe, kA + static_cast<unsigned int>(source), Levels(24, 1));
        Second(universe);
        EXPECT_EQ(universe->GetStatus(), c.status);
        const bool alert = c.status != krUNIVERSE_STATUS_OK;
        EXPECT_EQ(log, (std::vector<LogLine>{{c.logged, universe, alert}}));
    }
}

struct PriorityCase
{
    const char* name;
    int type;
    // -1: A is announced but has sent no frame yet.
    int priorityA;
    int priorityB;
    unsigned int chosen;
};

// The chosen sACN sender is the oldest one with a priority, not the one with the largest.
TEST_F(ReceivedDataTest, HighestPrioritySenderIsTheOldestWithAPriority)
{
    // With 50 for A and 200 for B, A is still chosen, because it was announced first. A priority
    // of -1 makes A be passed over in favour of B. The Art-Net row's priorities have no effect,
    // since Feed does not pass them on for that type.
    const PriorityCase cases[] = {
        {"sACN equal", krUNIVERSE_SACN, 100, 100, kA},
        {"sACN B larger", krUNIVERSE_SACN, 50, 200, kA},
        {"sACN A larger", krUNIVERSE_SACN, 200, 50, kA},
        {"sACN A without a frame", krUNIVERSE_SACN, -1, 50, kB},
        {"Art-Net takes the newest", krUNIVERSE_ARTNET, 0, 0, kB},
    };
    int index = 0;
    for (const PriorityCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        krUniverse* universe = AddUniverse(++index, c.type, c.name);
        cachedSender = 0;
        if (c.priorityA < 0)
            universe->UpdateSender(kA, &cachedSender);
        else
            Feed(universe, kA, Levels(24, 10), c.priorityA);
        Feed(universe, kB, Levels(24, 20), c.priorityB);

        const krUniverseSender* chosen = universe->GetHighestPrioritySender();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->address, c.chosen);
        // A sends 10 and B sends 20, so the value alone shows whose record was read. Channels
        // outside 1 to 512 give 0 here as well.
        EXPECT_EQ(universe->GetHighestPriorityValue(1), c.chosen == kA ? 10 : 20);
        EXPECT_EQ(universe->GetHighestPriorityValue(0), 0);
        EXPECT_EQ(universe->GetHighestPriorityValue(513), 0);
    }
    // Callers have to expect null: a universe without any sender has none to choose.
    EXPECT_EQ(AddUniverse(50, krUNIVERSE_SACN, "none")->GetHighestPrioritySender(), nullptr);
}

TEST_F(ReceivedDataTest, HistoryHoldsTheLastMinimumLogTimeOfFrames)
{
    krUniverse universe(true, 10);
    ASSERT_EQ(universe.GetHistorySeconds(), 10u);
    krUniverseTimer clock;
    // A null slot is allowed for a source whose address no thread remembers; there is then nothing
    // to clear when the record goes.
    universe.UpdateSender(kA, nullptr);
    // 500 frames 50 ms apart: 25 s, of which the last 10 s (frames 300 .. 500) are kept.
    for (unsigned int n = 1; n <= 500; ++n)
    {
        clock.Update(clock.GetStart() + std::chrono::milliseconds(50 * n));
        // The two slots carry the frame number, low byte first, so each history step can be
        // matched to its frame: 500 is 0x1F4 and becomes 244 and 1.
        const uint8_t values[2] = {static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>(n >> 8)};
        universe.ReceiveDmx(values, 2, kA, 7, 0, -1);
    }

    const krUniverseReceiver::View view = universe.ViewReceivedData();
    krUniverseHistoryWalk walk = view.History();
    krUniverseHistoryStep step{};
    // Both ends of the window are kept. The newest frame is at 25000 ms and frame 300 at 15000 ms,
    // exactly 10 s earlier, so 201 steps are found and frame 299 is gone.
    for (unsigned int n = 500; n >= 300; --n)
    {
        SCOPED_TRACE(n);
        ASSERT_TRUE(walk.Next(step));
        EXPECT_TRUE(step.exact);
        EXPECT_EQ(step.lastTime, 50 * n);
        EXPECT_EQ(step.minimum[0], n & 0xFF);
        EXPECT_EQ(step.minimum[1], n >> 8);
    }
    EXPECT_FALSE(walk.Next(step));
}

// Universes made from the network all take their first history block with their first frame,
// which the receive thread may hand them before the history store's keeper passes again: the
// block must have been written when the universe was made. Their first blocks used to be
// written by the keeper's next pass only, and the first frames faulted the fresh pages in on
// the receive thread.
TEST_F(ReceivedDataTest, UniversesMadeInABatchTakeTheirFirstHistoryBlocksWritten)
{
    constexpr int kUniverses = 300;
    krUniverseHistoryStore& store = krUniverseHistoryStore::Get();
    std::vector<krUniverse*> made;
    for (int index = 0; index < kUniverses; ++index)
        made.push_back(krUniverse::GetUniverse(index, krUNIVERSE_ARTNET));
    // Read after all universes are made and before the first frame, so that the comparison at the
    // end covers just the blocks taken by these frames.
    const uint64_t unwrittenBefore = store.GetBlocksTakenUnwritten();
    // Each universe gets a slot of its own, starting at 0. With a shared one, the address would be
    // known after the first universe and the others would not have it announced. The size is fixed
    // at construction because atomics cannot be moved, so this vector could not grow.
    std::vector<std::atomic<unsigned int>> cachedSenders(kUniverses);
    for (int index = 0; index < kUniverses; ++index)
    {
        ASSERT_NE(made[static_cast<size_t>(index)], nullptr);
        krTest::FeedArtNet(made[static_cast<size_t>(index)],
                           cachedSenders[static_cast<size_t>(index)], kA,
                           Levels(512, static_cast<uint8_t>(index)));
    }
    EXPECT_EQ(store.GetBlocksTakenUnwritten(), unwrittenBefore);
    // The level is the index cut to a byte: the last universe has index 299, and 299 - 256 = 43.
    EXPECT_EQ(made.back()->GetReceivedValue(512), (kUniverses - 1) & 0xFF);
}

// The logging edit used to point the received data at the new ring's zero entry: the values a
// universe showed dropped to zero until its next frame.
TEST_F(ReceivedDataTest, LoggingEditForgetsTheHistoryButNotTheReceivedData)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "A");
    Feed(universe, kA, Levels(24, 3));
    Feed(universe, kA, Levels(24, 4));
    universe->EnableLoggingProperty().SetValue(false);
    // The edit is reported by hand under the property's full name, after the value is set, as the
    // universe acts on the new value when it is told of the change.
    universe->PropertyChanged("Universe_LoggingEnable Logging");
    {
        const krUniverseReceiver::View view = universe->ViewReceivedData();
        // No history is kept while logging is off, so the walk ends at once, but the received data
        // still holds the last frame's 4.
        EXPECT_EQ(view.GetHistorySeconds(), 0u);
        krUniverseHistoryStep step{};
        EXPECT_FALSE(view.History().Next(step));
        EXPECT_EQ(view.GetReceivedData()[0], 4);
    }
    Feed(universe, kA, Levels(24, 5));
    EXPECT_EQ(universe->GetReceivedValue(1), 5);

    universe->EnableLoggingProperty().SetValue(true);
    universe->PropertyChanged("Universe_LoggingEnable Logging");
    Feed(universe, kA, Levels(24, 6));
    const krUniverseReceiver::View view = universe->ViewReceivedData();
    krUniverseHistoryWalk walk = view.History();
    krUniverseHistoryStep step{};
    ASSERT_TRUE(walk.Next(step));
    EXPECT_EQ(step.minimum[0], 6);
    // The history starts afresh when logging comes back: it holds the frame with 6 and neither the
    // one received while logging was off nor those from before.
    EXPECT_FALSE(walk.Next(step));
}

TEST_F(ReceivedDataTest, SenderTextNamesTheNetworkItemsOrTheAddresses)
{
    krUniverse* acn = Acn(1, 2);
    EXPECT_EQ(acn->GetSenderString(), "-");
    Feed(acn, kA, Levels(24, 1), 100);
    Feed(acn, kB, Levels(24, 1), 50);
    // The source announced last stands first, whatever its priority: 50 comes before 100 here.
    EXPECT_EQ(acn->GetSenderString(), "10.0.0.2, Priority: 50 | 10.0.0.1, Priority: 100");

    // The item comes after the source's first frame: it is named within a second.
    krNetworkItem* item = AddItem(kA, "Stage Left");
    Second(acn);
    EXPECT_EQ(acn->GetSenderString(), "10.0.0.2, Priority: 50 | Stage Left, Priority: 100");
    item->NameProperty().SetValue(wxEmptyString);
    // No second passes between clearing the name and this text, so the name is read from the item
    // each time. An empty name falls back to the address.
    EXPECT_EQ(acn->GetSenderString(), "10.0.0.2, Priority: 50 | 10.0.0.1, Priority: 100");

    item->NameProperty().SetValue("Stage Left");
    krUniverse* artNet = AddUniverse(1, krUNIVERSE_ARTNET, "A");
    cachedSender = 0;
    Feed(artNet, kA, Levels(24, 1));
    Second(artNet);
    // The priority is part of the sACN text only; an Art-Net sender is shown by its name alone.
    EXPECT_EQ(artNet->GetSenderString(), "Stage Left");
}

TEST_F(ReceivedDataTest, AddressZeroAndBroadcastAddressesAreNotRecorded)
{
    wxArrayString broadcast;
    broadcast.Add("10.255.255.255");
    g_BroadcastAddress.Set(broadcast);
    int index = 0;
    for (unsigned int ignored : {0u, 0x0AFFFFFFu})
    {
        SCOPED_TRACE(ignored);
        krUniverse* universe = AddUniverse(++index, krUNIVERSE_ARTNET, "A");
        cachedSender = 0;
        Feed(universe, kA, Levels(24, 1));
        // The frame with level 2 must neither add a record nor replace the current sender, so
        // channel 1 keeps the value 1 and the next frame from the known source is still taken.
        Feed(universe, ignored, Levels(24, 2));
        EXPECT_EQ(universe->GetSenders().size(), 1u);
        EXPECT_EQ(universe->GetReceivedValue(1), 1) << "the current sender stays";
        Feed(universe, kA, Levels(24, 3));
        EXPECT_EQ(universe->GetReceivedValue(1), 3);
    }
}

// A receive thread hands a universe its frames of one batch at once: each frame must still
// announce its source (a new one, a known one, one that gets no record) before it is taken, as
// the same frames fed one by one do.
TEST_F(ReceivedDataTest, BatchOfFramesIsTakenAsTheSameFramesOneByOne)
{
    wxArrayString broadcast;
    broadcast.Add("10.255.255.255");
    g_BroadcastAddress.Set(broadcast);
    const struct
    {
        unsigned int address;
        unsigned int slots;
        uint8_t level;
        int priority;
    } rows[] = {
        {kA, 24, 1, 100}, {kB, 512, 2, 50},        {kA, 24, 3, 90}, {0x0AFFFFFFu, 24, 4, 10},
        {0, 24, 5, 10},   {kA, 0, 6, 80},          {kC, 600, 7, 0}, {kB, 12, 8, 200},
        {kA, 24, 9, 70},  {0x0AFFFFFFu, 24, 9, 1},
    };
    std::vector<std::vector<uint8_t>> levels;
    std::vector<krUniverseFrame> frames;
    for (const auto& row : rows)
        levels.push_back(Levels(600, row.level));
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        krUniverseFrame frame;
        frame.values = levels[i].data();
        frame.slots = rows[i].slots;
        frame.address = rows[i].address;
        // The one-by-one path below passes 5 as a plain number, so the comparison of the times to
        // live relies on this constant having the same value.
        frame.timeToLive = krUniverseSender::kAcnTimeToLive;
        frame.priority = rows[i].priority;
        frames.push_back(frame);
    }

    krUniverse* oneByOne = Acn(1, 1);
    std::atomic<unsigned int> oneByOneSlot{0};
    for (const krUniverseFrame& frame : frames)
    {
        // The same check a receive thread makes: only a change of address is announced.
        // ReceiveFrames has to do this for each frame of the batch, with cachedSender as its slot.
        if (oneByOneSlot.load() != frame.address)
            oneByOne->UpdateSender(frame.address, &oneByOneSlot);
        oneByOne->ReceiveDmx(frame.values, frame.slots, frame.address, 5, 0, frame.priority);
    }
    krUniverse* batch = Acn(2, 1);
    batch->ReceiveFrames(frames.data(), frames.size(), cachedSender);

    const auto senders = [](krUniverse* universe) {
        // Index 20 is read besides index 0 to catch values that were not cleared: the second
        // source sends 512 slots of 2 and later 12 slots of 8, so its record must end with 8 and
        // 0.
        std::vector<std::vector<int>> found;
        for (const krUniverseSenderState& sender : universe->GetSenders())
            found.push_back({static_cast<int>(sender.record->address), sender.timeToLive,
                             sender.priority, sender.record->values[0], sender.record->values[20]});
        return found;
    };
    EXPECT_EQ(senders(batch), senders(oneByOne));
    // Ten frames leave three records. Address 0 and the broadcast address get none, while the
    // source with 600 slots gets one although its values are not stored.
    EXPECT_EQ(senders(batch).size(), 3u);
    EXPECT_EQ(cachedSender.load(), oneByOneSlot.load());
    EXPECT_EQ(batch->GetFramesTaken(), oneByOne->GetFramesTaken());
    // Channels on both sides of the 12-slot and 24-slot ends, where a frame of the wrong length
    // would show.
    for (int channel : {1, 12, 13, 24, 25, 512})
    {
        SCOPED_TRACE(channel);
        EXPECT_EQ(batch->GetReceivedValue(channel), oneByOne->GetReceivedValue(channel));
    }
    EXPECT_EQ(batch->GetReceivedValue(1), 9);
}

TEST_F(ReceivedDataTest, ActivityMetersClimbAndFallWhileEnabled)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "A");
    const auto meter = [&](int channel) {
        return universe->ViewReceivedData().GetActivity()[channel - 1];
    };

    Feed(universe, kA, {1, 9});
    EXPECT_EQ(meter(1), 0) << "off until the monitor enables it";
    universe->SetActivityEnabled(true);
    // Thirteen frames, each with a new value on channel 1, bring its meter to the top, 255.
    // Channel 2 repeats its 9 throughout.
    for (uint8_t n = 2; n <= 14; ++n)
        Feed(universe, kA, {n, 9});
    EXPECT_EQ(meter(1), 255);
    // Channel 2 changed once (from the reference 0), then fell to 1 and stays there.
    EXPECT_EQ(meter(2), 1);

    const int falling[] = {235, 215, 195, 175, 155, 135, 115, 95, 75, 55, 35, 15, 1, 1, 1};
    for (int expected : falling)
    {
        // Repeats the last values, so the meter only falls, by 20 a frame: 255 to 235 and on down
        // to 15. The next step stops at 1 instead of going below zero, and it stays there.
        Feed(universe, kA, {14, 9});
        ASSERT_EQ(meter(1), expected);
    }

    universe->ResetActivity();
    // A reset gives 0, which the falling alone does not reach.
    EXPECT_EQ(meter(1), 0);
    Feed(universe, kA, {14, 9});
    EXPECT_EQ(meter(1), 0) << "the reference is the received data";
    // Channel 3 lies beyond the two slots sent, so its value stays 0 and never counts as a change.
    EXPECT_EQ(meter(3), 0);
}

TEST_F(ReceivedDataTest, RemovingASenderClearsTheThreadsCachedSender)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "A");
    Feed(universe, kA, Levels(24, 1));
    EXPECT_EQ(cachedSender.load(), kA);

    universe->RemoveSender(kA);
    EXPECT_TRUE(universe->GetSenders().empty());
    EXPECT_EQ(cachedSender.load(), 0u);
    const std::vector<uint8_t> packet = krTest::ArtDmxPacket(Levels(24, 2));
    // Goes round Feed on purpose: no announcement is made, so the universe has no current sender
    // and drops the frame.
    universe->HandleArtNetDmx(packet.data(), packet.size(), kA, 0);
    EXPECT_EQ(universe->GetReceivedValue(1), 1) << "no current sender: ignored";
    Feed(universe, kA, Levels(24, 3));
    EXPECT_EQ(universe->GetReceivedValue(1), 3);

    // A thread that gives its slot up is not written to any more.
    universe->ReleaseSenderSlot(&cachedSender);
    // The record is removed as before, but the slot is no longer registered with the universe and
    // keeps its old address.
    universe->RemoveSender(kA);
    EXPECT_EQ(cachedSender.load(), kA);
}

TEST_F(ReceivedDataTest, DeletedNetworkItemsLeaveNoSenderBehind)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "A");
    krNetworkItem* item = AddItem(kA, "Stage Left");
    Feed(universe, kA, Levels(24, 1));
    Second(universe);
    ASSERT_EQ(universe->GetSenderString(), "Stage Left");
    // Deleting the item also removes the sender record under its address and clears the thread's
    // slot, so the universe is left with no pointer to the deleted item.
    pool.Remove(item, false, false, true);
    EXPECT_TRUE(universe->GetSenders().empty());
    EXPECT_EQ(cachedSender.load(), 0u);

    // An item found under one address and deleted under another: the record stays, without
    // the item.
    Feed(universe, kA, Levels(24, 1));
    item = AddItem(kA, "Stage Right");
    Second(universe);
    ASSERT_EQ(universe->GetSenderString(), "Stage Right");
    // The record was tied to the item by the tick above and still stands under 10.0.0.1. Deletion
    // must therefore look for the item itself and not just its address, or the record would keep a
    // dangling pointer.
    item->SetIPAddress(kC);
    pool.Remove(item, false, false, true);
    EXPECT_EQ(universe->GetSenderString(), "10.0.0.1");
}

// Each universe walked the whole pool once a second for every sender without an item: 82% of
// the user-interface thread at 4,000 universes. The items are now found by address in one map
// of the pool's items that serves every universe.
TEST_F(ReceivedDataTest, SenderRecordGetsItsItemThroughTheAddressMapAndLosesItOnDeletion)
{
    krUniverse* first = AddUniverse(1, krUNIVERSE_ARTNET, "A");
    krUniverse* second = AddUniverse(2, krUNIVERSE_ARTNET, "B");
    // The second universe is fed from another address with a slot of its own, so the two feeds do
    // not overwrite each other's remembered source.
    std::atomic<unsigned int> secondCached{0};
    Feed(first, kA, Levels(24, 1));
    krTest::FeedArtNet(second, secondCached, kB, Levels(24, 1));
    Second(first);
    Second(second);
    // The first second runs without any item in the pool. Finding none must not be final, since
    // the items added below have to be picked up by the next tick.
    EXPECT_EQ(first->GetSenderString(), "10.0.0.1");
    EXPECT_EQ(second->GetSenderString(), "10.0.0.2");

    krNetworkItem* left = AddItem(kA, "Stage Left");
    Second(first);
    EXPECT_EQ(first->GetSenderString(), "Stage Left");
    krNetworkItem* right = AddItem(kB, "Stage Right");
    Second(second);
    EXPECT_EQ(second->GetSenderString(), "Stage Right");

    pool.Remove(left, false, false, true);
    // Removing an item touches the records of its own address only: the second universe goes on
    // showing its sender's name.
    EXPECT_TRUE(first->GetSenders().empty());
    Feed(first, kA, Levels(24, 1));
    Second(first);
    EXPECT_EQ(first->GetSenderString(), "10.0.0.1") << "the deleted item is not found again";
    EXPECT_EQ(second->GetSenderString(), "Stage Right");

    pool.Remove(right, false, false, true);
    EXPECT_TRUE(second->GetSenders().empty());
    // The slot was cleared when the record went, so this feed announces the source again and a new
    // record without an item is made.
    krTest::FeedArtNet(second, secondCached, kB, Levels(24, 1));
    Second(second);
    EXPECT_EQ(second->GetSenderString(), "10.0.0.2");
}

TEST_F(ReceivedDataTest, SenderItemMapFindsTheFirstItemOfAnAddressInPoolOrder)
{
    krNetworkItem* first = AddItem(kA, "First");
    krNetworkItem* second = AddItem(kA, "Second");
    krNetworkItem* other = AddItem(kB, "Other");
    // Two items share this address, and the one that entered the pool first wins.
    EXPECT_EQ(krSenderItemMap::Find(kA), first);
    EXPECT_EQ(krSenderItemMap::Find(kB), other);
    EXPECT_EQ(krSenderItemMap::Find(kC), nullptr);

    // An item that moved is not taken under its old address, and is found under its new one
    // from the next tick on.
    other->SetIPAddress(kC);
    // The map still has the item under its old address, so Find must compare the item's present
    // address before returning it. Invalidate then makes the map be built again, which brings in
    // the new address.
    EXPECT_EQ(krSenderItemMap::Find(kB), nullptr);
    krSenderItemMap::Invalidate();
    EXPECT_EQ(krSenderItemMap::Find(kC), other);

    pool.Remove(first, false, false, true);
    // Removing an item updates the map without a call to Invalidate, so the deleted one is not
    // returned and the next in pool order takes its place.
    EXPECT_EQ(krSenderItemMap::Find(kA), second);
}

TEST_F(ReceivedDataTest, FrameRateAndInfoFollowTheUniverseClock)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "A");
    krUniverseTimer clock;
    // The rate is worked out from this clock, not from the ticks' 50 ms. The pointer refers to a
    // local, so it is set back to null before the test ends.
    g_UniverseTimer = &clock;

    for (int frame = 0; frame < 44; ++frame)
        Feed(universe, kA, Levels(24, 1));
    clock.Update(clock.GetStart() + 1000ms);
    Second(universe);
    EXPECT_EQ(universe->GetFramesPerSecond(), 44);
    EXPECT_EQ(universe->InfoProperty().GetValue(), "24 Channels, 44 Fps");

    for (int frame = 0; frame < 22; ++frame)
        Feed(universe, kA, Levels(24, 1));
    Feed(universe, kA, Levels(513, 1));
    // Times are counted from the start, so 1500 ms have passed since the last rate. 22 frames and
    // the one with 513 slots make 23, and 23 x 1000 / 1500 is 15.3, shown as 15.
    clock.Update(clock.GetStart() + 2500ms);
    Second(universe);
    EXPECT_EQ(universe->InfoProperty().GetValue(), "513 Channels, 15 Fps");

    // The clock stood still: no rate.
    Second(universe);
    // No time has passed, so there is nothing to divide by and the rate is 0. The slot count stays
    // that of the last frame.
    EXPECT_EQ(universe->InfoProperty().GetValue(), "513 Channels, 0 Fps");

    // Without a clock the rate is not worked out.
    g_UniverseTimer = nullptr;
    Feed(universe, kA, Levels(24, 1));
    Second(universe);
    // The slot count still follows the new frame; only the rate depends on the clock.
    EXPECT_EQ(universe->InfoProperty().GetValue(), "24 Channels, 0 Fps");
}
} // namespace

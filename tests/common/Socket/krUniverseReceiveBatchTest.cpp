#include "AcnGoldenPackets.h"
#include "ArtDmxPacket.h"
#include "ReceiveThreadShow.h"
#include "ShownetTestSupport.h"
#include "SocketTestSupport.h"

#include "KorvidObjects/krArtNetPacket.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverseReceiver.h"
#include "Socket/krACNReceiveThread.h"
#include "Socket/krAcnSocket.h"
#include "Socket/krArtNetReceiveThread.h"
#include "Socket/krArtNetSocket.h"
#include "Socket/krShownetReceiveThread.h"
#include "Socket/krShownetSocket.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using krTest::BlockedIn;
using krTest::FakeDevice;
using krTest::kFakeDevice;
using krTest::kLocalHost;
using krTest::WaitUntil;

using Bytes = std::vector<uint8_t>;

// Each kind of universe receive thread: its socket, its frames and where they go. Universes
// 1 to 3 are in the show, 10 to 13 are not.
struct ArtNetKind
{
    using Socket = krArtNetSocket;
    using Thread = krArtNetReceiveThread;
    static constexpr int kType = krUNIVERSE_ARTNET;
    static constexpr uint16_t kPort = krArtNet::kPort;
    // The fewest bytes a frame can have.
    static constexpr size_t kShortest = krArtNet::kDmxHeaderSize;
    static bool Open(Socket& socket) { return socket.Init(); }
    static Bytes Frame(int number, uint8_t level)
    {
        return krTest::ArtDmxPacket(Bytes(512, level), -1, static_cast<uint16_t>(number));
    }
};

struct AcnKind
{
    using Socket = krTest::AcnSocket;
    using Thread = krACNReceiveThread;
    static constexpr int kType = krUNIVERSE_SACN;
    static constexpr uint16_t kPort = krAcnSocket::kPort;
    // The root, framing and DMP layers up to one slot; a cut packet also misses its root length.
    static constexpr size_t kShortest = krTest::kAcnSlotsOffset + 1;
    static bool Open(Socket& socket) { return socket.IsOk(); }
    static Bytes Frame(int number, uint8_t level)
    {
        return krTest::AcnPacket(static_cast<unsigned int>(number), Bytes(512, level));
    }
};

struct ShownetKind
{
    using Socket = krShownetSocket;
    using Thread = krShownetReceiveThread;
    static constexpr int kType = krUNIVERSE_SHOWNET;
    static constexpr uint16_t kPort = krShownetSocket::kPort;
    static constexpr size_t kShortest = krShownetReceiveThread::kDataOffset;
    static bool Open(Socket& socket) { return socket.Init(); }
    static Bytes Frame(int number, uint8_t level)
    {
        return krTest::ShownetPacket((number - 1) * 512 + 1, 512, krTest::ShownetRuns(512, level));
    }
};

// A running thread of the kind with universes 1 to 3, fed real datagrams over loopback. Each
// event the thread posts records whether the look-up guard was held meanwhile.
template <class Kind>
class UniverseBatch : public krTest::ReceiveThreadShow<typename Kind::Socket, typename Kind::Thread>
{
protected:
    using Show = krTest::ReceiveThreadShow<typename Kind::Socket, typename Kind::Thread>;

    void SetUp() override
    {
        Show::SetUp();
        for (int number = 1; number <= 3; ++number)
            universes.push_back(
                this->AddUniverse(number, Kind::kType, wxString::Format("%d", number)));
        this->events.whilePosting = [this] { RecordGuard(); };
        ASSERT_TRUE(Kind::Open(this->socket));
        ASSERT_TRUE(this->thread.Start());
        ASSERT_TRUE(device.IsBound());
        ASSERT_TRUE(otherDevice.IsBound());
        // The request for a universe the show lacks tells the thread's id.
        ASSERT_TRUE(Send(Kind::Frame(10, 1)));
        ASSERT_TRUE(this->events.WaitForQueued(1));
        ASSERT_NE(receiver.load(), 0);
    }

    bool Send(const Bytes& packet) { return device.SendTo(kLocalHost, Kind::kPort, packet); }
    bool SendFromOther(const Bytes& packet)
    {
        return otherDevice.SendTo(kLocalHost, Kind::kPort, packet);
    }

    bool SendAll(const std::vector<Bytes>& packets)
    {
        for (const Bytes& packet : packets)
            if (!Send(packet))
                return false;
        return true;
    }

    // Holds the look-up guard and sends the packet: the thread reads it, then waits for the
    // guard, so that what is sent next queues up for its next batch.
    std::unique_ptr<wxMutexLocker> HoldThreadAfter(const Bytes& packet)
    {
        auto guard = std::make_unique<wxMutexLocker>(g_UniverseList->GetMutex());
        EXPECT_TRUE(Send(packet));
        EXPECT_TRUE(WaitUntil([this] { return BlockedIn(receiver, SYS_futex); }))
            << "the thread waits for the guard";
        return guard;
    }

    // The frame cut one byte short of the fewest bytes a frame can have.
    static Bytes Cut(const Bytes& frame)
    {
        return Bytes(frame.begin(), frame.begin() + Kind::kShortest - 1);
    }

    // The first level of each frame the universe holds, the oldest first.
    static std::vector<int> Levels(krUniverse* universe)
    {
        const krUniverseReceiver::View view = universe->ViewReceivedData();
        krUniverseHistoryWalk walk = view.History();
        krUniverseHistoryStep step{};
        std::vector<int> levels;
        while (walk.Next(step))
            levels.insert(levels.begin(), step.frames, step.minimum[0]);
        return levels;
    }

    std::vector<int> Requested() const
    {
        std::vector<int> numbers;
        for (const krRequestUniverseEvent& request : this->events.requests)
            numbers.push_back(request.GetUniverseIndex());
        return numbers;
    }

    FakeDevice device{kFakeDevice};
    FakeDevice otherDevice{krTest::kOtherDevice};
    std::vector<krUniverse*> universes;
    std::atomic<int> receiver{0};
    // Whether the look-up guard was held as each event was posted; written on the receive
    // thread before the event is counted, read after the test has waited for the count.
    std::vector<bool> guardHeld;

private:
    // Receive thread.
    void RecordGuard()
    {
        receiver = krTest::ThreadId();
        wxMutex& guard = g_UniverseList->GetMutex();
        const bool held = guard.TryLock() == wxMUTEX_BUSY;
        if (!held)
            guard.Unlock();
        guardHeld.push_back(held);
    }
};

using Kinds = testing::Types<ArtNetKind, AcnKind, ShownetKind>;
TYPED_TEST_SUITE(UniverseBatch, Kinds);

// The guard used to be taken and given back for each datagram: a request posted between two
// frames of one batch found it free.
TYPED_TEST(UniverseBatch, DeliversABatchInOrderUnderOneHoldingOfTheGuard)
{
    const auto frame = TypeParam::Frame;
    {
        const auto guard = this->HoldThreadAfter(frame(1, 1));
        ASSERT_TRUE(this->SendAll({frame(1, 2), frame(11, 1), frame(2, 2), frame(1, 3), frame(3, 2),
                                   frame(12, 1), frame(2, 3), frame(1, 4), frame(13, 1)}));
    }
    ASSERT_TRUE(this->events.WaitForQueued(4));
    this->events.Deliver();

    EXPECT_EQ(this->Levels(this->universes[0]), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(this->Levels(this->universes[1]), (std::vector<int>{2, 3}));
    EXPECT_EQ(this->Levels(this->universes[2]), (std::vector<int>{2}));
    EXPECT_EQ(this->Requested(), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(this->guardHeld, std::vector<bool>(4, true));
}

// A pause set while the thread waits for the guard with a batch read drops that batch and the
// one queued behind it; frames after the resume arrive.
TYPED_TEST(UniverseBatch, PauseSeenUnderTheGuardDropsTheBatch)
{
    const auto frame = TypeParam::Frame;
    {
        const auto guard = this->HoldThreadAfter(frame(1, 7));
        ASSERT_TRUE(this->SendAll({frame(1, 8), frame(2, 8), frame(11, 1)}));
        this->thread.SetPaused(true);
    }
    ASSERT_TRUE(WaitUntil([this] { return BlockedIn(this->receiver, SYS_recvmmsg); }))
        << "the thread has handled both batches and waits for more";
    this->thread.SetPaused(false);
    ASSERT_TRUE(this->SendAll({frame(1, 9), frame(12, 1)}));
    ASSERT_TRUE(this->events.WaitForQueued(2));
    this->events.Deliver();

    EXPECT_EQ(this->Levels(this->universes[0]), (std::vector<int>{9}));
    EXPECT_TRUE(this->Levels(this->universes[1]).empty());
    EXPECT_EQ(this->Requested(), (std::vector<int>{10, 12}));
}
// Short datagrams amid the frames of one batch are dropped, each checked against the length
// that arrived; the frames around them arrive in order, and no universe is requested for them.
TYPED_TEST(UniverseBatch, ShortDatagramsInABatchAreDroppedAndTheRestArrive)
{
    const auto frame = TypeParam::Frame;
    {
        const auto guard = this->HoldThreadAfter(frame(1, 1));
        ASSERT_TRUE(this->SendAll({frame(2, 2), this->Cut(frame(1, 9)), frame(1, 2), Bytes{0x80},
                                   this->Cut(frame(11, 1)), frame(2, 3), frame(12, 1)}));
    }
    ASSERT_TRUE(this->events.WaitForQueued(2));
    this->events.Deliver();

    EXPECT_EQ(this->Levels(this->universes[0]), (std::vector<int>{1, 2}));
    EXPECT_EQ(this->Levels(this->universes[1]), (std::vector<int>{2, 3}));
    EXPECT_EQ(this->Requested(), (std::vector<int>{10, 12}));
}

// Two sources of one universe alternate within a batch: each frame announces its source before
// the universe takes it, so every frame is stored and the last one is the received data.
TYPED_TEST(UniverseBatch, SourcesAlternatingWithinABatchAreEachAnnouncedAndEveryFrameTaken)
{
    const auto frame = TypeParam::Frame;
    {
        const auto guard = this->HoldThreadAfter(frame(1, 1));
        ASSERT_TRUE(this->SendFromOther(frame(1, 2)));
        ASSERT_TRUE(this->Send(frame(2, 5)));
        ASSERT_TRUE(this->Send(frame(1, 3)));
        ASSERT_TRUE(this->SendFromOther(frame(1, 4)));
        ASSERT_TRUE(this->Send(frame(13, 1)));
    }
    ASSERT_TRUE(this->events.WaitForQueued(2));
    this->events.Deliver();

    krUniverse* universe = this->universes[0];
    EXPECT_EQ(this->Levels(universe), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(universe->GetReceivedValue(1), 4);
    std::vector<unsigned int> senders;
    for (const krUniverseSenderState& sender : universe->GetSenders())
        senders.push_back(sender.record->address);
    EXPECT_EQ(senders, (std::vector<unsigned int>{krTest::kOtherDevice, kFakeDevice}));
    EXPECT_EQ(universe->GetFramesTaken(), 4u);
    EXPECT_EQ(this->Levels(this->universes[1]), (std::vector<int>{5}));
}

// The frames of a universe not made yet used to be dropped until the user-interface thread had
// made it: a universe made from its first packet missed its first frames. They are held and
// taken, before the newer ones, whether the thread has taken the answer to its request yet or
// sees the universe in the show first.
TYPED_TEST(UniverseBatch, UniverseMadeOnRequestTakesEveryFrameFromItsFirstPacket)
{
    const auto frame = TypeParam::Frame;
    // The request for universe 10 that the fixture's start posted.
    size_t queued = 1;
    for (const bool answered : {true, false})
    {
        SCOPED_TRACE(answered ? "answered" : "made, not answered yet");
        const int number = answered ? 10 : 14;
        std::vector<krUniverse*> made;
        this->events.onRequest = [&](const krRequestUniverseEvent& request) {
            made.push_back(this->AddUniverse(request.GetUniverseIndex(), TypeParam::kType, "made"));
            if (answered)
                this->thread.RequestAnswered(request.GetUniverseIndex());
        };
        // Universe 10's first frame went out as the fixture started.
        if (!answered)
        {
            ASSERT_TRUE(this->Send(frame(number, 1)));
            ++queued;
        }
        // The request for the next universe tells that the frames before it were handled.
        ASSERT_TRUE(this->SendAll({frame(number, 2), frame(number, 3), frame(number + 1, 1)}));
        ASSERT_TRUE(this->events.WaitForQueued(++queued));
        this->events.Deliver();
        ASSERT_EQ(made.size(), 2u);
        ASSERT_TRUE(this->SendAll({frame(number, 4), frame(number + 2, 1)}));
        ASSERT_TRUE(this->events.WaitForQueued(++queued));
        this->events.onRequest = nullptr;
        this->events.Deliver();

        EXPECT_EQ(this->Levels(made[0]), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(made[0]->GetFramesTaken(), 4u);
        EXPECT_EQ(made[0]->GetReceivedValue(1), 4);
        if (answered)
            EXPECT_EQ(this->Levels(made[1]), (std::vector<int>{1}))
                << "taken with the answer, without waiting for a newer frame";
    }
}

// A request refused (the window was paused) drops what was held for it; the universe made on a
// later request takes the frames from that request's packet on.
TYPED_TEST(UniverseBatch, RefusedRequestDropsItsHeldFrames)
{
    const auto frame = TypeParam::Frame;
    ASSERT_TRUE(this->SendAll({frame(10, 2), frame(11, 1)}));
    ASSERT_TRUE(this->events.WaitForQueued(2));
    this->events.Deliver();

    krUniverse* made = nullptr;
    this->events.onRequest = [&](const krRequestUniverseEvent& request) {
        if (request.GetUniverseIndex() == 10)
            made = this->AddUniverse(10, TypeParam::kType, "made");
        this->thread.RequestAnswered(request.GetUniverseIndex());
    };
    ASSERT_TRUE(this->SendAll({frame(10, 5), frame(10, 6), frame(12, 1)}));
    ASSERT_TRUE(this->events.WaitForQueued(4));
    this->events.Deliver();
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(this->SendAll({frame(10, 7), frame(13, 1)}));
    ASSERT_TRUE(this->events.WaitForQueued(5));
    this->events.onRequest = nullptr;
    this->events.Deliver();

    EXPECT_EQ(this->Requested(), (std::vector<int>{10, 11, 10, 12, 13}));
    EXPECT_EQ(this->Levels(made), (std::vector<int>{5, 6, 7}));
}

// The thread fed directly, not running: what it holds can be read between datagrams.
template <class Kind>
class HeldFrames : public krTest::ReceiveThreadShow<typename Kind::Socket, typename Kind::Thread>
{
};
TYPED_TEST_SUITE(HeldFrames, Kinds);

// A universe that is never made must not keep its frames: the answer that refuses it frees
// them, and what a made universe took is no longer held either.
TYPED_TEST(HeldFrames, AnsweredRequestsFreeWhatWasHeld)
{
    const auto frame = TypeParam::Frame;
    this->events.onRequest = nullptr;
    for (uint8_t level = 1; level <= 3; ++level)
    {
        this->Feed(frame(10, level));
        this->Feed(frame(11, level));
    }
    EXPECT_GT(this->thread.GetHeldBytes(), 6 * 512u);
    ASSERT_EQ(this->events.requests.size(), 2u);

    // 10 is refused, 11 made.
    krUniverse* made = this->AddUniverse(11, TypeParam::kType, "made");
    this->thread.RequestAnswered(10);
    this->thread.RequestAnswered(11);
    this->AddUniverse(1, TypeParam::kType, "1");
    this->Feed(frame(1, 9));
    EXPECT_EQ(this->thread.GetHeldBytes(), 0u);
    EXPECT_EQ(made->GetFramesTaken(), 3u);
    EXPECT_EQ(made->GetReceivedValue(1), 3);
}

using AcnBatch = UniverseBatch<AcnKind>;

// Each frame of a batch carries its own priority to its source's record.
TEST_F(AcnBatch, PrioritiesOfABatchGoToTheirSources)
{
    {
        const auto guard = HoldThreadAfter(krTest::AcnPacket(2, Bytes(512, 1), 50));
        ASSERT_TRUE(SendFromOther(krTest::AcnPacket(2, Bytes(512, 2), 200)));
        ASSERT_TRUE(Send(krTest::AcnPacket(1, Bytes(512, 3), 7)));
        ASSERT_TRUE(Send(krTest::AcnPacket(2, Bytes(512, 4), 60)));
        ASSERT_TRUE(Send(AcnKind::Frame(11, 1)));
    }
    ASSERT_TRUE(events.WaitForQueued(2));
    events.Deliver();

    std::vector<std::pair<unsigned int, int>> senders;
    for (const krUniverseSenderState& sender : universes[1]->GetSenders())
        senders.emplace_back(sender.record->address, sender.priority);
    EXPECT_EQ(senders, (std::vector<std::pair<unsigned int, int>>{{krTest::kOtherDevice, 200},
                                                                  {kFakeDevice, 60}}));
    ASSERT_NE(universes[1]->GetHighestPrioritySender(), nullptr);
    EXPECT_EQ(universes[1]->GetHighestPrioritySender()->address, kFakeDevice) << "the oldest";
    EXPECT_EQ(universes[0]->GetSenders().at(0).priority, 7);
}

using ShownetBatch = UniverseBatch<ShownetKind>;

// Each packet of a batch is rebuilt into a frame of its own: the blocks of one batch, at
// different start addresses and universes, never show through in each other's frames.
TEST_F(ShownetBatch, BlocksOfABatchEachRebuildTheirOwnFrame)
{
    using krTest::ShownetPacket;
    using krTest::ShownetRuns;
    {
        const auto guard = HoldThreadAfter(ShownetPacket(1, 100, ShownetRuns(100, 5)));
        // Universe 2, slots 87 to 96; universe 1, slots 200 to 210; universe 3 whole.
        ASSERT_TRUE(SendAll(
            {ShownetPacket(600, 10, ShownetRuns(10, 9)), ShownetPacket(201, 11, ShownetRuns(11, 7)),
             ShownetPacket(2 * 512 + 1, 512, ShownetRuns(512, 3)), ShownetKind::Frame(11, 1)}));
    }
    ASSERT_TRUE(events.WaitForQueued(2));
    events.Deliver();

    const auto block = [](int from, int count, int level) {
        std::vector<int> frame(512, 0);
        std::fill_n(frame.begin() + from, count, level);
        return frame;
    };
    const auto frames = [](krUniverse* universe) {
        const krUniverseReceiver::View view = universe->ViewReceivedData();
        krUniverseHistoryWalk walk = view.History();
        krUniverseHistoryStep step{};
        std::vector<std::vector<int>> oldestFirst;
        while (walk.Next(step))
            oldestFirst.insert(oldestFirst.begin(), step.frames,
                               std::vector<int>(step.minimum, step.minimum + 512));
        return oldestFirst;
    };
    EXPECT_EQ(frames(universes[0]),
              (std::vector<std::vector<int>>{block(0, 100, 5), block(200, 11, 7)}));
    EXPECT_EQ(frames(universes[1]), std::vector<std::vector<int>>{block(87, 10, 9)});
    EXPECT_EQ(frames(universes[2]), std::vector<std::vector<int>>{block(0, 512, 3)});
}
} // namespace

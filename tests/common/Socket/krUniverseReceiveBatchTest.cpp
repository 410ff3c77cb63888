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

#include <atomic>
#include <memory>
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
        // The request for a universe the show lacks tells the thread's id.
        ASSERT_TRUE(Send(Kind::Frame(10, 1)));
        ASSERT_TRUE(this->events.WaitForQueued(1));
        ASSERT_NE(receiver.load(), 0);
    }

    bool Send(const Bytes& packet) { return device.SendTo(kLocalHost, Kind::kPort, packet); }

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

    // The first level of each frame the universe holds, the oldest first.
    static std::vector<int> Levels(krUniverse* universe)
    {
        const krUniverseReceiver::View view = universe->ViewReceivedData();
        const int base = static_cast<int>(view.GetWriteIndex());
        std::vector<int> levels;
        for (int n = static_cast<int>(view.GetFillCount()) - 1; n >= 0; --n)
        {
            const auto entry = view.GetHistory(n, base);
            levels.push_back(entry ? entry->values[0] : -1);
        }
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
} // namespace

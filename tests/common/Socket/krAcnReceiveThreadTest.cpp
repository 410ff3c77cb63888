/*
 * Checks how the sACN receive thread turns datagrams into levels, sender records and requests for
 * universes the show lacks. The first group of tests hands packets straight to the thread's
 * handler and then looks at the universe and the collected events. Two derived fixtures run the
 * thread for real: one receives from a device on loopback, the other joins multicast groups in a
 * private network and receives from a simulated second host. Their checks come after a marker
 * packet, sent last, has posted its request.
 */
#include "AcnGoldenPackets.h"
#include "ReceiveThreadShow.h"
#include "SocketTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/krUniverse.h"
#include "Socket/krACNReceiveThread.h"
#include "Socket/krAcnSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
using krTest::AcnCountingValues;
using krTest::AcnPacket;
using krTest::AcnSocket;
using krTest::FakeDevice;
using krTest::kAcnData;
using krTest::kFakeDevice;
using krTest::kLocalHost;
using krTest::kOtherDevice;

using Bytes = std::vector<uint8_t>;
using Frame = std::vector<int>;

constexpr int kSlots = static_cast<int>(krACNReceiveThread::kFrameSize);
constexpr int kGolden = static_cast<int>(krTest::kAcnGoldenUniverse);
// A universe no show of these tests holds: its packets post a request, which shows that the
// datagrams sent before were handled.
constexpr int kMarkerUniverse = 63999;

// The golden packet with one field changed.
Bytes Mutated(size_t offset, uint8_t value)
{
    Bytes packet = kAcnData;
    packet.at(offset) = value;
    return packet;
}

Bytes WithCount(Bytes packet, unsigned int count)
{
    // Works on its own copy and leaves the data as it is, so the count can be made to disagree
    // with the bytes that follow it.
    krTest::PutAcn16(packet, krTest::kAcnCountOffset, count);
    return packet;
}

// A frame of the values from slot 0 on and 0 elsewhere.
Frame Placed(const Bytes& values)
{
    Frame frame(kSlots, 0);
    std::copy(values.begin(), values.begin() + std::min<size_t>(values.size(), kSlots),
              frame.begin());
    return frame;
}

class AcnThread : public krTest::ReceiveThreadShow<AcnSocket, krACNReceiveThread>
{
protected:
    // Sends the packets through send, then a packet for the marker universe, and waits until
    // the thread has handled them all and posted requests more.
    bool SendAll(const std::function<bool(const Bytes&)>& send, const std::vector<Bytes>& packets,
                 size_t requests = 0)
    {
        // The thread handles datagrams in order, so the marker's request means the earlier packets
        // are done. The requests those packets post themselves must be counted in: three packets
        // for one missing universe pass 1, because the second and third find the request pending.
        return SendAndWait(send, packets, AcnPacket(kMarkerUniverse, {1}), requests);
    }

    std::vector<int> RequestedUniverses() const
    {
        // Leaves the marker's own requests out; otherwise each SendAll would add 63999 to the
        // result.
        return RequestsOfType(krUNIVERSE_SACN, kMarkerUniverse);
    }
};

TEST(AcnGoldenPacket, IsWhatThePacketBuilderMakes)
{
    EXPECT_EQ(kAcnData.size(), 130u);
    EXPECT_EQ(AcnPacket(krTest::kAcnGoldenUniverse, {10, 20, 30, 40}), kAcnData);
}

TEST_F(AcnThread, GoldenPacketReachesItsUniverseWithLevelsAndPriority)
{
    krUniverse* universe = AddUniverse(kGolden, krUNIVERSE_SACN, "5");
    Feed(kAcnData);
    EXPECT_EQ(Received(universe), Placed({10, 20, 30, 40}));
    const std::vector<krUniverseSenderState> senders = universe->GetSenders();
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0].record->address, kFakeDevice);
    EXPECT_EQ(senders[0].priority, krTest::kAcnGoldenPriority);
    EXPECT_EQ(events.Total(), 0u);
}

TEST_F(AcnThread, MissingUniverseIsRequestedOncePerAnswerAndNothingIsStored)
{
    // Handed over without delivering the posted events, so its request is still unanswered when
    // the next packet comes. Feed then delivers it, which counts as the answer although no
    // universe was made, so the third packet asks again: two requests for three packets.
    thread.OnDatagram(kFakeDevice, kAcnData.data(), kAcnData.size());
    Feed(kAcnData);
    EXPECT_EQ(RequestedUniverses(), std::vector<int>{kGolden}) << "the second one waits";
    Feed(kAcnData);
    EXPECT_EQ(RequestedUniverses(), (std::vector<int>{kGolden, kGolden})) << "answered";
    EXPECT_EQ(events.Total(), 2u);
    EXPECT_EQ(krUniverse::FindUniverse(kGolden, krUNIVERSE_SACN), nullptr);

    krUniverse* universe = krUniverse::GetUniverse(kGolden, krUNIVERSE_SACN);
    ASSERT_NE(universe, nullptr);
    EXPECT_EQ(Received(universe), Frame(kSlots, 0));
    EXPECT_TRUE(universe->GetSenders().empty());

    // Shorter than the packets before: slots 2 and 3 must read 0, not the 30 and 40 of the earlier
    // ones.
    Feed(AcnPacket(kGolden, {9, 8}));
    EXPECT_EQ(events.requests.size(), 2u) << "found now";
    EXPECT_EQ(Received(universe), Placed({9, 8}));
    EXPECT_EQ(SenderAddresses(universe), std::vector<unsigned int>{kFakeDevice});
}

TEST_F(AcnThread, UniverseZeroIsNeverRequestedAndNumbersAbove63999AreDropped)
{
    // Four packets, one request: 0 is left out at the lower end, 63999 is the last number taken,
    // 64000 and 65535 are above it.
    for (unsigned int universe : {0u, 63999u, 64000u, 65535u})
        Feed(AcnPacket(universe, {1}));
    ASSERT_EQ(events.requests.size(), 1u);
    EXPECT_EQ(events.requests[0].GetUniverseIndex(), 63999);
    EXPECT_EQ(events.requests[0].GetUniverseType(), krUNIVERSE_SACN);
}

// One row per defect, each a mutation of the golden packet with its lengths re-fixed where
// the row does not name them; none may store or request anything. The thread once copied the
// count's values whatever had arrived: the row "count beyond the data" read past the datagram.
TEST_F(AcnThread, MalformedPacketsAreDropped)
{
    krUniverse* universe = AddUniverse(kGolden, krUNIVERSE_SACN, "5");
    Bytes rootBeyond = kAcnData;
    // The length runs from its own field to the end of the packet, so size minus offset is right
    // and one more is the smallest excess. The flags, 7 in the top four bits, stay valid.
    krTest::PutAcn16(rootBeyond, krTest::kAcnRootLengthOffset,
                     0x7000 | (kAcnData.size() - krTest::kAcnRootLengthOffset + 1));
    Bytes rootFlags = kAcnData;
    // Changes the flags from 7 to 6 and nothing else: the length is below 256, so the low half of
    // this byte was 0 before.
    rootFlags[krTest::kAcnRootLengthOffset] = 0x60;
    // Ends just before the START code. The lengths are fixed to the cut size so that a length
    // check cannot reject the packet first.
    Bytes beforeDmp(kAcnData.begin(), kAcnData.begin() + krTest::kAcnSlotsOffset - 1);
    krTest::FixAcnLengths(beforeDmp);
    // The count includes the START code: four slots make 5, so 6 is the smallest count beyond the
    // data, 1 means no slots and 0 not even a START code. The vector 0x104 still ends in the valid
    // byte 4, so it is refused only if the whole field is compared.
    const struct
    {
        const char* defect;
        Bytes packet;
    } rows[] = {
        {"empty", {}},
        {"shorter than the root layer", Bytes(kAcnData.begin(), kAcnData.begin() + 37)},
        {"wrong preamble", Mutated(krTest::kAcnPreambleOffset + 1, 0x11)},
        {"wrong post-amble", Mutated(krTest::kAcnPostambleOffset + 1, 0x01)},
        {"wrong identifier", Mutated(krTest::kAcnIdentifierOffset + 3, 'F')},
        {"identifier without its zeros", Mutated(krTest::kAcnIdentifierOffset + 11, 'x')},
        {"root flags not 7", rootFlags},
        {"root vector 5", Mutated(krTest::kAcnRootVectorOffset + 3, 5)},
        {"root vector 0x104", Mutated(krTest::kAcnRootVectorOffset + 2, 1)},
        {"root length beyond the datagram", rootBeyond},
        {"ends before the START code", beforeDmp},
        {"framing vector 3", Mutated(krTest::kAcnFramingVectorOffset + 3, 3)},
        {"DMP vector 1", Mutated(krTest::kAcnDmpVectorOffset, 1)},
        {"address and data type 0xA2", Mutated(krTest::kAcnAddressTypeOffset, 0xA2)},
        {"first property address 1", Mutated(krTest::kAcnFirstAddressOffset + 1, 1)},
        {"address increment 0", Mutated(krTest::kAcnIncrementOffset + 1, 0)},
        {"count 1", AcnPacket(kGolden, {})},
        {"count 0", WithCount(AcnPacket(kGolden, {}), 0)},
        {"START code 0xCC", Mutated(krTest::kAcnStartCodeOffset, 0xCC)},
        {"count beyond the data", WithCount(kAcnData, 6)},
        {"count 513 beyond the data", WithCount(kAcnData, 513)},
        {"count 65535 beyond the data", WithCount(kAcnData, 65535)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.defect);
        Feed(row.packet);
        EXPECT_EQ(events.Total(), 0u);
        EXPECT_TRUE(universe->GetSenders().empty());
    }
    // A good packet must still pass, which shows that the rows were dropped for their defects and
    // not because the setup takes nothing.
    Feed(kAcnData);
    EXPECT_EQ(Received(universe), Placed({10, 20, 30, 40})) << "the thread goes on";
}

// A count above 513 once overran the 512-slot frame; now at most 512 slots are taken.
TEST_F(AcnThread, AcceptedPacketsCarryAtMost512Slots)
{
    krUniverse* universe = AddUniverse(kGolden, krUNIVERSE_SACN, "5");
    Bytes draft = kAcnData;
    draft[krTest::kAcnRootVectorOffset + 3] = 3;
    Bytes rootShort = kAcnData;
    // A length is refused when it goes beyond the datagram; one that is too small is not, and all
    // four levels still arrive.
    krTest::PutAcn16(rootShort, krTest::kAcnRootLengthOffset, 0x7000 | 100);
    const struct
    {
        const char* name;
        Bytes packet;
        Frame expected;
    } cases[] = {
        {"count 513", AcnPacket(kGolden, AcnCountingValues(512)), Placed(AcnCountingValues(512))},
        {"count 600", AcnPacket(kGolden, AcnCountingValues(599)), Placed(AcnCountingValues(512))},
        {"root vector 3, the ratified layout", draft, Placed({10, 20, 30, 40})},
        {"root length short of the datagram", rootShort, Placed({10, 20, 30, 40})},
        {"preview data", Mutated(krTest::kAcnOptionsOffset, 0x80), Placed({10, 20, 30, 40})},
        {"stream terminated", Mutated(krTest::kAcnOptionsOffset, 0x40), Placed({10, 20, 30, 40})},
        {"count 2", AcnPacket(kGolden, {99}), Placed({99})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Sets the frame back to zero first. Several cases expect 10, 20, 30, 40, and without this
        // a dropped packet would pass on the levels its predecessor left.
        Feed(AcnPacket(kGolden, Bytes(kSlots, 0)));
        Feed(c.packet);
        EXPECT_EQ(Received(universe), c.expected);
    }
    EXPECT_EQ(events.Total(), 0u);
}

TEST_F(AcnThread, DeletedUniverseLeavesItsEntry)
{
    krUniverse* universe = AddUniverse(kGolden, krUNIVERSE_SACN, "5");
    Feed(kAcnData);
    ASSERT_EQ(universe->GetReceivedValue(1), 10);
    // Deletes the universe the thread has just used. The thread must drop its entry too, or the
    // next packet would go to an object that is gone.
    pool.Remove(universe, false, false, true);
    Feed(kAcnData);
    EXPECT_EQ(RequestedUniverses(), std::vector<int>{kGolden}) << "looked up again, not found";

    // A new universe with the same number starts without senders, so the device must be announced
    // to it afresh although the old one knew it.
    krUniverse* again = AddUniverse(kGolden, krUNIVERSE_SACN, "5");
    Feed(kAcnData);
    EXPECT_EQ(again->GetReceivedValue(1), 10);
    EXPECT_EQ(SenderAddresses(again), std::vector<unsigned int>{kFakeDevice});
}

TEST_F(AcnThread, PausedDropsEverythingAndResumeRefillsTheTableFromThePool)
{
    krUniverse* universe = AddUniverse(kGolden, krUNIVERSE_SACN, "5");
    Feed(kAcnData);
    ASSERT_EQ(SenderAddresses(universe), std::vector<unsigned int>{kFakeDevice});

    thread.SetPaused(true);
    thread.ClearLUT();
    EXPECT_TRUE(thread.GetPaused());
    Feed(AcnPacket(kGolden, {99}));
    Feed(AcnPacket(6, {99}));
    EXPECT_EQ(events.Total(), 0u);
    EXPECT_EQ(universe->GetReceivedValue(1), 10);

    thread.SetPaused(false);
    // The table is empty, so the universe must come from the pool, without a request. The first
    // device's record has outlived the pause and stays beside the second's.
    Feed(AcnPacket(kGolden, {99}), kOtherDevice);
    EXPECT_EQ(universe->GetReceivedValue(1), 99);
    EXPECT_EQ(SenderAddresses(universe), (std::vector<unsigned int>{kOtherDevice, kFakeDevice}));
    EXPECT_TRUE(events.requests.empty());
}

TEST_F(AcnThread, DestructorSaysSo)
{
    krTest::StdoutCapture out;
    {
        krACNReceiveThread doomed(&events, &socket);
    }
    EXPECT_EQ(out.Text(), "ACNReceive Thread Distructed\n");
}

// Real datagrams over loopback from a device at 127.0.0.5.
class AcnThreadOnLoopback : public AcnThread
{
protected:
    void SetUp() override
    {
        AcnThread::SetUp();
        ASSERT_TRUE(socket.IsOk());
        ASSERT_TRUE(thread.Start());
        ASSERT_TRUE(device.IsBound());
    }

    bool SendAll(const std::vector<Bytes>& packets)
    {
        return AcnThread::SendAll(
            [this](const Bytes& packet) {
                return device.SendTo(kLocalHost, krAcnSocket::kPort, packet);
            },
            packets);
    }

    FakeDevice device{kFakeDevice};
};

TEST_F(AcnThreadOnLoopback, MalformedDatagramsLeaveTheThreadReceiving)
{
    krUniverse* universe = AddUniverse(kGolden, krUNIVERSE_SACN, "5");
    Bytes stray(1535, 0xFF);
    // The first entry is an empty datagram, which UDP allows: the receive then returns 0 bytes,
    // and the thread must not take that for the end.
    ASSERT_TRUE(SendAll({{},
                         {1, 2, 3},
                         stray,
                         WithCount(kAcnData, 6),
                         Mutated(krTest::kAcnStartCodeOffset, 0xCC),
                         AcnPacket(kGolden, {})}));
    EXPECT_TRUE(universe->GetSenders().empty());
    ASSERT_TRUE(SendAll({kAcnData}));
    EXPECT_EQ(Received(universe), Placed({10, 20, 30, 40}));
    EXPECT_TRUE(RequestedUniverses().empty());
}

// What the application's pause and resume do to the running thread: the emptied table is
// filled again from the pool and the sender announced again.
TEST_F(AcnThreadOnLoopback, ResumedThreadRefillsItsTableFromThePool)
{
    krUniverse* universe = AddUniverse(kGolden, krUNIVERSE_SACN, "5");
    ASSERT_TRUE(SendAll({kAcnData}));
    // Paused before the table is cleared, because the thread is running: a packet arriving in
    // between could fill the table again.
    thread.SetPaused(true);
    thread.ClearLUT();
    // Without this the record made by the first packet would still be there and the last check
    // would prove nothing.
    universe->RemoveSender(kFakeDevice);
    thread.SetPaused(false);
    ASSERT_TRUE(SendAll({AcnPacket(kGolden, {20})}));
    EXPECT_EQ(universe->GetReceivedValue(1), 20);
    EXPECT_EQ(SenderAddresses(universe), std::vector<unsigned int>{kFakeDevice});
}

// Stopping wakes the thread from its receive: no datagram has to come first.
TEST_F(AcnThreadOnLoopback, StopsWithoutWaitingForADatagram)
{
    // Sends the marker alone. Once its request is in, the thread has nothing left to handle and
    // goes back to waiting, the state Stop has to break.
    ASSERT_TRUE(SendAll({}));
    EXPECT_TRUE(thread.Stop(200));
    EXPECT_FALSE(thread.IsStarted());
}

// Another host at the far end of a veth pair that sends multicast datagrams from 10.99.0.2 on
// the test's request.
class MulticastHost
{
public:
    ~MulticastHost() { Stop(); }

    ::testing::AssertionResult Connect()
    {
        return m_link.Connect([this] { return Open(); }, [this] { Run(); });
    }

    // Queues the packet to the group of its universe on the sACN port.
    bool Send(const Bytes& packet)
    {
        // The high byte comes first: 0xF9 and 0xFF give 63999. A packet too short to hold the
        // field makes at() throw, so this host cannot send one.
        const unsigned int universe = packet.at(krTest::kAcnUniverseOffset) << 8 |
                                      packet.at(krTest::kAcnUniverseOffset + 1);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back({krAcnSocket::GroupOf(universe), packet});
        m_changed.notify_all();
        return true;
    }

    void Stop()
    {
        {
            // The lock must be released before Join: Run needs it to wake up and see m_stopped,
            // and holding it here would leave both sides waiting.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = true;
            m_changed.notify_all();
        }
        m_link.Join();
    }

private:
    struct Datagram
    {
        unsigned int group;
        Bytes bytes;
    };

    bool Open()
    {
        m_sender = std::make_unique<FakeDevice>(krTest::kVethPeer);
        in_addr interfaceAddress{htonl(krTest::kVethPeer)};
        // Stops at the first step that fails. The route covers the whole IPv4 multicast range, and
        // the option makes the datagrams leave through the veth end, not through an interface the
        // system picks.
        return m_sender->IsBound() && krTest::RunIp("route add 224.0.0.0/4 dev acn1") &&
               m_sender->SetOption(IPPROTO_IP, IP_MULTICAST_IF, &interfaceAddress,
                                   sizeof interfaceAddress);
    }

    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (true)
        {
            m_changed.wait(lock, [this] { return m_stopped || !m_queue.empty(); });
            // Checked before the queue is read, so packets still queued at a stop are not sent.
            if (m_stopped)
                return;
            // Copied because pop_front destroys the element. The lock stays held during the send,
            // so Send and Stop wait for it.
            const Datagram next = m_queue.front();
            m_queue.pop_front();
            m_sender->SendTo(next.group, krAcnSocket::kPort, next.bytes);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Datagram> m_queue;
    bool m_stopped = false;
    std::unique_ptr<FakeDevice> m_sender;
    // Declared last and so destroyed first, while the members its callbacks use still exist.
    krTest::VethLink m_link{"acn"};
};

// Holds the test's own network namespace from before the socket is made to after it is gone.
struct OwnNetwork
{
    // The fixture lists this base before AcnThread, so it is built first and destroyed last. As a
    // member of the fixture it would come after the socket, which would then belong to the wrong
    // network.
    krTest::PrivateNetworkScope scope;
};

// The sACN thread of a host with two interfaces: the veth pair's end (10.99.0.1) towards the
// sending host and a bridge (10.98.0.1).
class AcnThreadOverMulticast : protected OwnNetwork, public AcnThread
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scope.Result());
        AcnThread::SetUp();
        ASSERT_TRUE(krTest::RunIp("link add acnbr type bridge"));
        ASSERT_TRUE(krTest::RunIp("addr add 10.98.0.1/24 dev acnbr"));
        ASSERT_TRUE(krTest::RunIp("link set acnbr up"));
        ASSERT_TRUE(host.Connect());
        ASSERT_TRUE(thread.Start());
        // Without this membership the marker packets would not reach the socket, and each SendAll
        // would wait in vain.
        ASSERT_TRUE(socket.AddUniverse(kMarkerUniverse));
    }

    void TearDown() override
    {
        host.Stop();
        AcnThread::TearDown();
    }

    // Multicasts the packets from the other host to their universes' groups; see
    // AcnThread::SendAll.
    bool SendAll(const std::vector<Bytes>& packets, size_t requests = 0)
    {
        return AcnThread::SendAll([this](const Bytes& packet) { return host.Send(packet); },
                                  packets, requests);
    }

    MulticastHost host;
};

TEST_F(AcnThreadOverMulticast, JoinedUniverseReceivesItsGroupFromAnotherHost)
{
    EXPECT_TRUE(socket.AddUniverse(kGolden));
    EXPECT_EQ(krTest::MembershipsOf(krAcnSocket::GroupOf(kGolden)), 2) << "on both interfaces";
    krUniverse* universe = AddUniverse(kGolden, krUNIVERSE_SACN, "5");
    ASSERT_TRUE(SendAll({kAcnData}));
    EXPECT_EQ(Received(universe), Placed({10, 20, 30, 40}));
    ASSERT_EQ(universe->GetSenders().size(), 1u);
    EXPECT_EQ(universe->GetSenders()[0].record->address, krTest::kVethPeer);
    EXPECT_EQ(universe->GetSenders()[0].priority, krTest::kAcnGoldenPriority);
}

// A universe the show lacks is asked for once while its request is pending and receives the
// frames after its creation.
TEST_F(AcnThreadOverMulticast, MissingUniverseIsRequestedOnceThenReceives)
{
    ASSERT_TRUE(socket.AddUniverse(kGolden));
    ASSERT_TRUE(SendAll({kAcnData, kAcnData, kAcnData}, 1));
    EXPECT_EQ(RequestedUniverses(), std::vector<int>{kGolden});
    EXPECT_EQ(krUniverse::FindUniverse(kGolden, krUNIVERSE_SACN), nullptr);

    krUniverse* universe = krUniverse::GetUniverse(kGolden, krUNIVERSE_SACN);
    ASSERT_NE(universe, nullptr);
    EXPECT_EQ(Received(universe), Frame(kSlots, 0)) << "nothing stored before";
    ASSERT_TRUE(SendAll({AcnPacket(kGolden, {55})}));
    EXPECT_EQ(Received(universe), Placed({55}));
    EXPECT_EQ(RequestedUniverses().size(), 1u);
}

// Linux grants a socket 20 memberships: the 50 memberships of 25 universes on two interfaces
// take extra sockets, and the receive socket still gets the datagrams of the last group.
TEST_F(AcnThreadOverMulticast, MoreThanTwentyGroupsAreJoinedAndReceived)
{
    for (unsigned int number = 1; number <= 25; ++number)
        EXPECT_TRUE(socket.AddUniverse(number)) << number;
    for (unsigned int number = 1; number <= 25; ++number)
        EXPECT_EQ(krTest::MembershipsOf(krAcnSocket::GroupOf(number)), 2) << number;
    krUniverse* universe = AddUniverse(25, krUNIVERSE_SACN, "25");
    // Universe 25 was joined last, beyond the first 20 memberships. Linux hands a group's
    // datagrams to a socket bound to the port even if another socket on the host holds the
    // membership, which lets the receive socket get this one.
    ASSERT_TRUE(SendAll({AcnPacket(25, {25})}));
    EXPECT_EQ(universe->GetReceivedValue(1), 25);
}
} // namespace

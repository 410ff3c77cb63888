#include "../KorvidObjects/UniverseTestSupport.h"
#include "ArtNetGoldenPackets.h"
#include "ReceiveThreadShow.h"
#include "SocketTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/krArtNetPacket.h"
#include "KorvidObjects/krNetworkItem.h"
#include "Socket/krArtNetReceiveThread.h"
#include "Socket/krArtNetSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using krTest::FakeDevice;
using krTest::kArtDmx;
using krTest::kArtDmxPortAddress;
using krTest::kArtRdm;
using krTest::kArtTodData;
using krTest::kFakeDevice;
using krTest::kLocalHost;
using krTest::kOtherDevice;

using Bytes = std::vector<uint8_t>;

// The bytes received into a buffer that still holds an earlier, longer datagram of 0xEE:
// what a receive thread's buffer looks like after a short datagram.
Bytes InStaleBuffer(const Bytes& packet)
{
    Bytes buffer(krArtNetReceiveThread::kBufferSize, 0xEE);
    std::copy(packet.begin(), packet.end(), buffer.begin());
    return buffer;
}

Bytes Cut(Bytes packet, size_t length)
{
    packet.resize(length);
    return packet;
}

class ArtNetThread : public krTest::ReceiveThreadShow<krArtNetSocket, krArtNetReceiveThread>
{
protected:
    // Hands len bytes of buffer to the thread as a datagram from the sender, then delivers
    // what it posted.
    void Feed(const Bytes& buffer, unsigned int from = kFakeDevice, size_t len = SIZE_MAX)
    {
        thread.OnDatagram(from, buffer.data(), std::min(len, buffer.size()));
        events.Deliver();
    }

    std::vector<int> Channels(krUniverse* universe, int count) const
    {
        std::vector<int> values;
        for (int channel = 1; channel <= count; ++channel)
            values.push_back(universe->GetReceivedValue(channel));
        return values;
    }
};

// Every packet of a universe not made yet used to post a request of its own, so that the
// requests piled up while the user-interface thread fell behind.
TEST_F(ArtNetThread, DmxForAMissingUniverseIsRequestedOnceUntilAnsweredAndNotStored)
{
    for (int packet = 0; packet < 3; ++packet)
        thread.OnDatagram(kFakeDevice, kArtDmx.data(), kArtDmx.size());
    events.Deliver();
    ASSERT_EQ(events.requests.size(), 1u);
    EXPECT_EQ(events.requests[0].GetUniverseIndex(), kArtDmxPortAddress);
    EXPECT_EQ(events.requests[0].GetUniverseType(), krUNIVERSE_ARTNET);
    EXPECT_EQ(events.requests[0].GetId(), 0);
    EXPECT_EQ(events.Total(), 1u);

    // Answered without a universe (the window was paused): the next packet asks again.
    Feed(kArtDmx);
    EXPECT_EQ(events.requests.size(), 2u);

    // The user-interface thread creates it; nothing is stored before its next batch.
    krUniverse* universe = krUniverse::GetUniverse(kArtDmxPortAddress, krUNIVERSE_ARTNET);
    ASSERT_NE(universe, nullptr);
    EXPECT_EQ(Channels(universe, 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(universe->GetSenders().empty());

    Feed(kArtDmx);
    EXPECT_EQ(events.requests.size(), 2u) << "found now, not requested again";
    EXPECT_EQ(Channels(universe, 5), (std::vector<int>{10, 20, 30, 40, 0}));
    EXPECT_EQ(SenderAddresses(universe), std::vector<unsigned int>{kFakeDevice});
    EXPECT_EQ(universe->GetFramesTaken(), 2u)
        << "the packet held since the second request, then this one; the refused ones are gone";
}

TEST_F(ArtNetThread, PortAddressIsSubUniAndNetLowByteFirst)
{
    const struct
    {
        uint8_t subUni;
        uint8_t net;
        int requested; // -1: dropped
    } cases[] = {
        {0x02, 0x01, 0x0102}, {0x00, 0x00, 0},  {0xFF, 0x7F, 0x7FFF},
        {0x10, 0x00, 0x10},   {0x00, 0x80, -1}, {0xFF, 0xFF, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.subUni) << " " << int(c.net));
        events.requests.clear();
        Bytes packet = kArtDmx;
        packet[krTest::kArtDmxNetOffset - 1] = c.subUni;
        packet[krTest::kArtDmxNetOffset] = c.net;
        Feed(packet);
        if (c.requested < 0)
        {
            EXPECT_TRUE(events.requests.empty());
            continue;
        }
        ASSERT_EQ(events.requests.size(), 1u);
        EXPECT_EQ(events.requests[0].GetUniverseIndex(), c.requested);
    }
}

TEST_F(ArtNetThread, AlternatingSendersAreEachAnnouncedToTheUniverse)
{
    krUniverse* universe = AddUniverse(kArtDmxPortAddress, krUNIVERSE_ARTNET, "2");
    Feed(kArtDmx, kFakeDevice);
    Feed(kArtDmx, kOtherDevice);
    Feed(kArtDmx, kFakeDevice);
    EXPECT_EQ(SenderAddresses(universe), (std::vector<unsigned int>{kOtherDevice, kFakeDevice}));
    EXPECT_TRUE(events.requests.empty());
}

// Every field is checked against the length that arrived: short datagrams used to be read
// from what the buffer held from earlier ones.
TEST_F(ArtNetThread, ShortDmxReadsOnlyWhatArrived)
{
    krUniverse* universe = AddUniverse(kArtDmxPortAddress, krUNIVERSE_ARTNET, "2");
    Bytes declares512 = kArtDmx;
    declares512[krTest::kArtDmxLengthOffset] = 0x02; // Length 512, four slots sent
    declares512[krTest::kArtDmxLengthOffset + 1] = 0x00;
    Feed(InStaleBuffer(declares512), kFakeDevice, declares512.size());
    EXPECT_EQ(Channels(universe, 6), (std::vector<int>{10, 20, 30, 40, 0, 0}));
}

// One row per defect, each a mutation of a golden packet; none may post, store or request.
TEST_F(ArtNetThread, MalformedDatagramsAreDropped)
{
    krUniverse* universe = AddUniverse(kArtDmxPortAddress, krUNIVERSE_ARTNET, "2");
    const auto with = [](Bytes packet, size_t at, uint8_t value) {
        packet.at(at) = value;
        return packet;
    };
    const struct
    {
        const char* defect;
        Bytes packet;
    } rows[] = {
        {"zero length", {}},
        {"ID only", Cut(kArtDmx, 8)},
        {"ID and half an OpCode", Cut(kArtDmx, 9)},
        {"ArtDmx header only up to its OpCode", Cut(kArtDmx, 10)},
        {"ArtDmx without its Length", Cut(kArtDmx, 16)},
        {"ArtDmx one byte short of its header", Cut(kArtDmx, 17)},
        {"ID misspelt", with(kArtDmx, 3, 'x')},
        {"ID without its zero byte", with(kArtDmx, 7, ' ')},
        {"OpCode high byte first", with(with(kArtDmx, 8, 0x50), 9, 0x00)},
        {"unknown OpCode", with(kArtDmx, 9, 0x51)},
        {"an ArtPoll (the program's own)", krTest::kArtPoll},
        {"ArtPollReply one byte short of its MAC", Cut(krTest::ArtPollReplyWithBindIndex(0), 206)},
        {"ArtPollReply header only", Cut(krTest::ArtPollReplyWithBindIndex(0), 10)},
        {"ArtTodData without UidCount", Cut(kArtTodData, 27)},
        {"ArtRdm without a message", Cut(kArtRdm, 24)},
        {"ArtRdm header only up to its OpCode", Cut(kArtRdm, 10)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.defect);
        Feed(InStaleBuffer(row.packet), kFakeDevice, row.packet.size());
        EXPECT_EQ(events.Total(), 0u);
        EXPECT_TRUE(universe->GetSenders().empty());
        EXPECT_EQ(Channels(universe, 1), std::vector<int>{0});
    }
}

TEST_F(ArtNetThread, PollRepliesPassUnlessBoundToALaterPort)
{
    const struct
    {
        uint8_t bindIndex;
        size_t length;
        bool posted;
    } cases[] = {
        {3, 239, false},
        {2, 239, true},
        {0, 239, true},
        {1, 239, true},
        // Shorter than 239 bytes: passed whatever BindIndex says.
        {3, 230, true},
        {3, 207, true},
        {9, 212, true},
        // Longer: cut to 239 bytes.
        {3, 300, false},
        {1, 300, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "BindIndex " << int(c.bindIndex) << ", " << c.length << " bytes");
        events.pollReplies.clear();
        Bytes reply = krTest::ArtPollReplyWithBindIndex(c.bindIndex);
        reply.resize(std::max(reply.size(), c.length), 0x77);
        Feed(InStaleBuffer(reply), kOtherDevice, c.length);
        if (!c.posted)
        {
            EXPECT_TRUE(events.pollReplies.empty());
            continue;
        }
        ASSERT_EQ(events.pollReplies.size(), 1u);
        const krArtPollReplyEvent& event = events.pollReplies[0];
        const size_t copied = std::min<size_t>(c.length, krArtPollReply::kSize);
        EXPECT_EQ(event.GetLength(), copied);
        EXPECT_EQ(event.GetSender(), kOtherDevice);
        EXPECT_EQ(event.GetId(), 0);
        EXPECT_TRUE(std::equal(reply.begin(), reply.begin() + copied, event.GetData().begin()));
        EXPECT_TRUE(std::all_of(event.GetData().begin() + copied, event.GetData().end(),
                                [](uint8_t b) { return b == 0; }))
            << "the copy's tail is zero, not the buffer's stale bytes";
    }
}

// The main window's handler hands the reply to discovery, which makes the network item.
TEST_F(ArtNetThread, PollReplyEventLeadsToANetworkItem)
{
    events.onPollReply = [](const krArtPollReplyEvent& event) {
        krNetworkItem::UpdateNetworkItem(event.GetSender(), &event.GetData());
    };
    Feed(krTest::ArtPollReplyWithBindIndex(3));
    EXPECT_TRUE(pool.GetPool()->empty());
    Feed(krTest::ArtPollReplyWithBindIndex(2));
    ASSERT_EQ(pool.GetPool()->size(), 1u);
    auto* item = wxDynamicCast(pool.GetPool()->front(), krNetworkItem);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->NameProperty().GetValue(), "Gate A");
    EXPECT_EQ(item->GetIPAddress(), kFakeDevice);
}

TEST_F(ArtNetThread, TodDataReachesTheUserInterfaceAsABoundedCopy)
{
    const auto withCount = [](Bytes packet, uint8_t count) {
        packet.at(krTest::kTodDataUidCountOffset) = count;
        return packet;
    };
    const struct
    {
        const char* packet;
        Bytes bytes;
        uint8_t uidCount;
    } cases[] = {
        {"two UIDs", kArtTodData, 2},
        {"five declared, two arrived", withCount(kArtTodData, 5), 2},
        {"none arrived", withCount(Cut(kArtTodData, 28), 3), 0},
        {"one and a third arrived", Cut(kArtTodData, 36), 1},
        {"fewer declared than arrived", withCount(kArtTodData, 1), 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.packet);
        events.todData.clear();
        Feed(InStaleBuffer(c.bytes), kOtherDevice, c.bytes.size());
        ASSERT_EQ(events.todData.size(), 1u);
        const krArtNetPacketEvent& event = events.todData[0];
        EXPECT_EQ(event.GetEventType(), krEVT_ARTTOD_DATA);
        EXPECT_EQ(event.GetLength(), c.bytes.size());
        EXPECT_EQ(event.GetSender(), kOtherDevice);
        Bytes expected = c.bytes;
        expected[krTest::kTodDataUidCountOffset] = c.uidCount;
        EXPECT_EQ(Bytes(event.GetData(), event.GetData() + event.GetLength()), expected);
        EXPECT_TRUE(std::all_of(event.GetData() + event.GetLength(),
                                event.GetData() + krArtNetPacketEvent::kSize,
                                [](uint8_t b) { return b == 0; }));
    }
}

TEST_F(ArtNetThread, RdmReachesTheUserInterfaceAsACopy)
{
    Feed(InStaleBuffer(kArtRdm), kOtherDevice, kArtRdm.size());
    ASSERT_EQ(events.rdm.size(), 1u);
    const krArtNetPacketEvent& event = events.rdm[0];
    EXPECT_EQ(event.GetEventType(), krEVT_ARTRDM);
    EXPECT_EQ(event.GetLength(), kArtRdm.size());
    EXPECT_EQ(event.GetSender(), kOtherDevice);
    EXPECT_EQ(Bytes(event.GetData(), event.GetData() + kArtRdm.size()), kArtRdm);
    EXPECT_TRUE(std::all_of(event.GetData() + kArtRdm.size(),
                            event.GetData() + krArtNetPacketEvent::kSize,
                            [](uint8_t b) { return b == 0; }));

    // The copy is the event's own: the posted event and its clone do not share it.
    std::unique_ptr<wxEvent> clone(event.Clone());
    auto* copy = dynamic_cast<krArtNetPacketEvent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetData(), event.GetData());
    EXPECT_EQ(copy->GetLength(), event.GetLength());
    EXPECT_EQ(copy->GetEventType(), krEVT_ARTRDM);
}

TEST_F(ArtNetThread, PausedDropsEverythingAndResumeRefillsTheTableFromThePool)
{
    krUniverse* universe = AddUniverse(kArtDmxPortAddress, krUNIVERSE_ARTNET, "2");
    Feed(kArtDmx);
    ASSERT_EQ(SenderAddresses(universe), std::vector<unsigned int>{kFakeDevice});

    thread.SetPaused(true);
    thread.ClearLUT();
    EXPECT_TRUE(thread.GetPaused());
    Bytes other = kArtDmx;
    other[18] = 99;
    Feed(other);
    Feed(krTest::ArtPollReplyWithBindIndex(0));
    Bytes missing = kArtDmx;
    missing[krTest::kArtDmxNetOffset] = 0x05;
    Feed(missing);
    EXPECT_EQ(events.Total(), 0u);
    EXPECT_EQ(universe->GetReceivedValue(1), 10);

    thread.SetPaused(false);
    Feed(other, kOtherDevice);
    EXPECT_EQ(universe->GetReceivedValue(1), 99);
    EXPECT_EQ(SenderAddresses(universe), (std::vector<unsigned int>{kOtherDevice, kFakeDevice}));
    EXPECT_TRUE(events.requests.empty());
}

// A sender that expires is forgotten by the table too, so its next packet announces it again.
TEST_F(ArtNetThread, ExpiredSenderIsAnnouncedAgain)
{
    krUniverse* universe = AddUniverse(kArtDmxPortAddress, krUNIVERSE_ARTNET, "2");
    Feed(kArtDmx);
    for (int second = 0; second < krUniverseSender::kTimeToLive; ++second)
        universe->HandleTimer(1000);
    ASSERT_TRUE(universe->GetSenders().empty());
    Feed(kArtDmx);
    EXPECT_EQ(SenderAddresses(universe), std::vector<unsigned int>{kFakeDevice});
}

// A universe whose type changed away from Art-Net left the table, but its sender record kept
// the table's sender slot: once the thread was deleted, the record's expiry or removal wrote
// into the freed table.
TEST_F(ArtNetThread, UniverseThatStopsBeingArtNetGivesTheTablesSenderSlotBack)
{
    const struct
    {
        const char* recordEnds;
        std::function<void(krUniverse*)> end;
    } ways[] = {
        {"when its time runs out",
         [](krUniverse* universe) {
             for (int second = 0; second < krUniverseSender::kTimeToLive; ++second)
                 universe->HandleTimer(1000);
         }},
        {"when it is removed", [](krUniverse* universe) { universe->RemoveSender(kFakeDevice); }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.recordEnds);
        krUniverse* universe = AddUniverse(kArtDmxPortAddress, krUNIVERSE_ARTNET, "2");
        auto doomed = std::make_unique<krArtNetReceiveThread>(&events, &socket);
        routing.thread = doomed.get();
        doomed->OnDatagram(kFakeDevice, kArtDmx.data(), kArtDmx.size());
        ASSERT_EQ(SenderAddresses(universe), std::vector<unsigned int>{kFakeDevice});

        universe->TypeProperty().SetValue(krUNIVERSE_SACN);
        universe->PropertyChanged(universe->TypeProperty().GetName());
        routing.thread = nullptr;
        doomed.reset();

        way.end(universe);
        EXPECT_TRUE(universe->GetSenders().empty());
        pool.Remove(universe, false, false, true);
    }
}

TEST_F(ArtNetThread, DeletedUniverseLeavesTheTable)
{
    krUniverse* universe = AddUniverse(kArtDmxPortAddress, krUNIVERSE_ARTNET, "2");
    Feed(kArtDmx);
    pool.Remove(universe, false, false, true);
    Feed(kArtDmx);
    ASSERT_EQ(events.requests.size(), 1u);
    EXPECT_EQ(events.requests[0].GetUniverseIndex(), kArtDmxPortAddress);

    krUniverse* again = AddUniverse(kArtDmxPortAddress, krUNIVERSE_ARTNET, "2");
    Feed(kArtDmx);
    EXPECT_EQ(SenderAddresses(again), std::vector<unsigned int>{kFakeDevice})
        << "the new universe hears of the sender the old one had";
    EXPECT_EQ(events.requests.size(), 1u);
}

// A failed socket's thread used to be started all the same and spun on the failed descriptor.
TEST_F(ArtNetThread, NeverStartsOnASocketThatFailedToOpen)
{
    EXPECT_FALSE(thread.Start()) << "never opened";
    FakeDevice holder(0, krArtNet::kPort);
    ASSERT_TRUE(holder.IsBound());
    {
        krTest::StdoutCapture out;
        EXPECT_FALSE(socket.Init());
    }
    EXPECT_FALSE(thread.Start());
    EXPECT_FALSE(thread.IsStarted());
    EXPECT_TRUE(thread.Stop());
}

// Real datagrams over loopback from a device at 127.0.0.5. The thread handles datagrams in
// order, so a datagram that posts an event shows that the ones before it were handled.
class ArtNetThreadOnLoopback : public ArtNetThread
{
protected:
    void SetUp() override
    {
        ArtNetThread::SetUp();
        ASSERT_TRUE(socket.Init());
        ASSERT_TRUE(thread.Start());
        ASSERT_TRUE(device.IsBound());
    }

    bool Send(const Bytes& packet) { return device.SendTo(kLocalHost, krArtNet::kPort, packet); }

    FakeDevice device{kFakeDevice};
};

TEST_F(ArtNetThreadOnLoopback, DatagramsReachTheUniverseAndTheUserInterface)
{
    ASSERT_TRUE(thread.IsStarted());
    ASSERT_TRUE(Send(kArtDmx));
    ASSERT_TRUE(events.WaitForQueued(1));
    events.Deliver();
    ASSERT_EQ(events.requests.size(), 1u);
    EXPECT_EQ(events.requests[0].GetUniverseIndex(), kArtDmxPortAddress);

    krUniverse* universe = AddUniverse(kArtDmxPortAddress, krUNIVERSE_ARTNET, "2");
    // A full frame of 0xFF, then a frame that declares 512 slots and carries two: the second
    // must not be filled up from the first one's bytes left in the receive buffer.
    Bytes full = kArtDmx;
    full[krTest::kArtDmxLengthOffset] = 0x02;
    full[krTest::kArtDmxLengthOffset + 1] = 0x00;
    full.resize(krArtNet::kDmxHeaderSize + 512, 0xFF);
    Bytes shortFrame = Cut(full, krArtNet::kDmxHeaderSize + 2);
    shortFrame[18] = 1;
    shortFrame[19] = 2;
    ASSERT_TRUE(Send(full));
    ASSERT_TRUE(Send(shortFrame));
    ASSERT_TRUE(Send(krTest::ArtPollReplyWithBindIndex(2)));
    ASSERT_TRUE(Send(kArtTodData));
    ASSERT_TRUE(Send(kArtRdm));
    ASSERT_TRUE(events.WaitForQueued(4));
    events.Deliver();

    EXPECT_EQ(Channels(universe, 4), (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(SenderAddresses(universe), std::vector<unsigned int>{kFakeDevice});
    ASSERT_EQ(events.pollReplies.size(), 1u);
    EXPECT_EQ(events.pollReplies[0].GetSender(), kFakeDevice);
    ASSERT_EQ(events.todData.size(), 1u);
    EXPECT_EQ(events.todData[0].GetLength(), kArtTodData.size());
    ASSERT_EQ(events.rdm.size(), 1u);
    EXPECT_EQ(events.rdm[0].GetSender(), kFakeDevice);
}

// Every datagram of a universe not made yet used to post a request of its own: a flood of
// datagrams filled the user-interface thread's queue with copies of the same request.
TEST_F(ArtNetThreadOnLoopback, ManyDatagramsOfMissingUniversesPostOneRequestEachUntilAnswered)
{
    const auto forPort = [](int portAddress) {
        Bytes packet = kArtDmx;
        packet[krTest::kArtDmxNetOffset - 1] = static_cast<uint8_t>(portAddress);
        packet[krTest::kArtDmxNetOffset] = static_cast<uint8_t>(portAddress >> 8);
        return packet;
    };
    const std::vector<int> missing = {0x0010, 0x0201, 0x7FFF};
    // The RDM packet at the end posts an event once every datagram before it was handled.
    const auto flood = [&](int rounds) {
        for (int round = 0; round < rounds; ++round)
            for (int portAddress : missing)
                if (!Send(forPort(portAddress)))
                    return false;
        return Send(kArtRdm);
    };
    events.onRequest = nullptr;
    ASSERT_TRUE(flood(40));
    ASSERT_TRUE(events.WaitForQueued(missing.size() + 1));
    events.Deliver();
    std::vector<int> requested;
    for (const krRequestUniverseEvent& request : events.requests)
        requested.push_back(request.GetUniverseIndex());
    EXPECT_EQ(requested, missing);

    // Still not answered: nothing more is asked, however many datagrams come.
    ASSERT_TRUE(flood(40));
    ASSERT_TRUE(events.WaitForQueued(missing.size() + 2));
    events.Deliver();
    EXPECT_EQ(events.requests.size(), missing.size());

    // Answered, the one universe still missing is asked for again, once.
    for (int portAddress : missing)
        thread.RequestAnswered(portAddress);
    AddUniverse(0x0010, krUNIVERSE_ARTNET, "made");
    AddUniverse(0x7FFF, krUNIVERSE_ARTNET, "made");
    ASSERT_TRUE(flood(40));
    ASSERT_TRUE(events.WaitForQueued(missing.size() + 4));
    events.Deliver();
    ASSERT_EQ(events.requests.size(), missing.size() + 1);
    EXPECT_EQ(events.requests.back().GetUniverseIndex(), 0x0201);
    EXPECT_EQ(events.rdm.size(), 3u);
}

// A pause empties the table, and the universe forgets the table's sender slots. A sender known
// before the pause kept its record after the resume but the record never took the slot again:
// when the sender expired the table still remembered it, so its return was never announced,
// its levels were dropped and the universe stayed lost.
TEST_F(ArtNetThreadOnLoopback, SenderKnownBeforeAPauseIsAnnouncedAgainAfterItExpires)
{
    krUniverse* universe = AddUniverse(kArtDmxPortAddress, krUNIVERSE_ARTNET, "2");
    size_t handled = 0;
    // The RDM packet sent after the frame posts an event once the frame has been handled.
    const auto sendLevel = [&](uint8_t level) {
        Bytes frame = kArtDmx;
        frame[krArtNet::kDmxHeaderSize] = level;
        return Send(frame) && Send(kArtRdm) && events.WaitForQueued(++handled);
    };

    ASSERT_TRUE(sendLevel(10));
    universe->HandleTimer(1000);
    ASSERT_EQ(universe->GetStatus(), krUNIVERSE_STATUS_OK);

    // What the application's pause and resume do to the thread.
    thread.SetPaused(true);
    thread.ClearLUT();
    thread.SetPaused(false);
    ASSERT_TRUE(sendLevel(20));
    ASSERT_EQ(universe->GetReceivedValue(1), 20);

    for (int second = 0; second < krUniverseSender::kTimeToLive; ++second)
        universe->HandleTimer(1000);
    ASSERT_TRUE(universe->GetSenders().empty());
    ASSERT_EQ(universe->GetStatus(), krUNIVERSE_STATUS_LOST);

    ASSERT_TRUE(sendLevel(30));
    EXPECT_EQ(SenderAddresses(universe), std::vector<unsigned int>{kFakeDevice});
    EXPECT_EQ(universe->GetReceivedValue(1), 30);
    universe->HandleTimer(1000);
    EXPECT_EQ(universe->GetStatus(), krUNIVERSE_STATUS_OK);
    events.Deliver();
}

// The loop used to see a stop request only after the next datagram.
TEST_F(ArtNetThreadOnLoopback, StopsWithoutWaitingForADatagram)
{
    // Once the datagram is handled the thread waits for the next one.
    ASSERT_TRUE(Send(kArtRdm));
    ASSERT_TRUE(events.WaitForQueued(1));
    EXPECT_TRUE(thread.Stop(krTest::kGuardMs));
    EXPECT_FALSE(thread.IsStarted());
    EXPECT_TRUE(thread.Stop()) << "a second stop has nothing to do";
}

TEST_F(ArtNetThreadOnLoopback, StopsWhileDatagramsFlow)
{
    AddUniverse(kArtDmxPortAddress, krUNIVERSE_ARTNET, "2");
    std::atomic<bool> flowing{true};
    std::thread sender([&] {
        while (flowing)
        {
            Send(kArtDmx);
            Send(kArtRdm);
        }
    });
    ASSERT_TRUE(events.WaitForQueued(10));
    EXPECT_TRUE(thread.Stop(krTest::kGuardMs));
    flowing = false;
    sender.join();
    events.Deliver();
    EXPECT_GE(events.rdm.size(), 10u);
}
} // namespace

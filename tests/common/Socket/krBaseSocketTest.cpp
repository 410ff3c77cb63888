/*
 * Drives a UDP socket over loopback, with fake devices as its peers. A datagram arriving at the
 * socket raises an input event; the Owner handler counts it and, when told to read, fetches the
 * data with Receive, while the test pumps the event loop until enough notices came. What a send
 * delivered is measured by sending a marker datagram afterwards and collecting what the capturing
 * device got before it. Most tests bind the same fixed port, which cannot be shared, so each must
 * have closed its sockets before the next one starts.
 */
#include "SocketTestSupport.h"
#include "TestSupport.h"

#include "Socket/krBaseSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using krTest::FakeDevice;
using krTest::kFakeDevice;
using krTest::kLocalHost;
using krTest::Marker;
using krTest::ReceiveUntil;
using krTest::ScopedBroadcastList;

constexpr int kZyrNetEventId = 6000;
// Port values are handed to the socket with their two bytes exchanged: 29977 is 0x7519, which
// becomes 0x1975, or 6517, the port that peers have to use.
constexpr uint16_t kZyrNetPortValue = 29977;
constexpr uint16_t kZyrNetWirePort = 6517;
// 8224 is 0x2020, so exchanging its bytes changes nothing and the same number serves as value and
// as wire port.
constexpr uint16_t kCompanionPort = 8224;

struct Datagram
{
    std::vector<uint8_t> bytes;
    unsigned int sender;
};

// The owner of a socket: hears its input events and, when reading, reads one datagram each.
class Owner : public wxEvtHandler
{
public:
    explicit Owner(bool read = true)
    {
        // The handler captures this, and the socket is given a pointer to the owner, so the tests
        // declare the owner before the socket and it is destroyed last.
        Bind(krEVT_SOCKET_INPUT, [this, read](wxCommandEvent& event) {
            ++notices;
            ids.push_back(event.GetId());
            auto* socket = dynamic_cast<krBaseSocket*>(event.GetEventObject());
            // The notice is already counted here, so WaitForNotices also works for an owner that
            // leaves the datagram unread.
            if (!read || !socket)
                return;
            std::vector<uint8_t> buffer(64);
            unsigned int sender = 0;
            const int length =
                socket->Receive(buffer.data(), static_cast<int>(buffer.size()), sender);
            // Shrinking to the received length lets the tests compare whole vectors, which checks
            // the length along with the bytes.
            buffer.resize(static_cast<size_t>(length));
            received.push_back({buffer, sender});
        });
    }

    // Runs the event loop until count notices were handled (guarded).
    bool WaitForNotices(int count)
    {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(krTest::kGuardMs);
        // The count is a running total since construction, not a number of further notices: after
        // waiting for 1, the next wait asks for 2.
        while (notices < count && std::chrono::steady_clock::now() < end)
        {
            krTest::PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return notices >= count;
    }

    int notices = 0;
    std::vector<int> ids;
    std::vector<Datagram> received;
};

TEST(BaseSocket, PortValuesHaveTheirBytesExchanged)
{
    // Both 29977 and 6517 appear as input, which shows that the exchange undoes itself.
    const struct
    {
        uint16_t value;
        uint16_t wire;
    } cases[] = {
        {29977, 6517}, {8224, 8224}, {6517, 29977}, {0x0102, 0x0201}, {0, 0}, {0xFF00, 0x00FF},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(krBaseSocket::SwapPortBytes(c.value), c.wire);
    }
}

// 29977 binds UDP 6517 on the wire: a device's datagram to 6517 reaches the owner, and a send
// with port 0 goes to 6517 (here back to the socket itself).
TEST(BaseSocket, ZyrNetPortValueBindsAndSendsOnTheSwappedPort)
{
    Owner owner;
    krBaseSocket socket(&owner, kZyrNetEventId);
    ASSERT_TRUE(socket.Init(kZyrNetPortValue));
    EXPECT_TRUE(socket.IsOk());
    // The getters give back the value passed to Init, not the wire port, and the destination
    // equals the local port when Init gets only one.
    EXPECT_EQ(socket.GetLocalPort(), kZyrNetPortValue);
    EXPECT_EQ(socket.GetDestinationPort(), kZyrNetPortValue);

    FakeDevice device(kFakeDevice);
    ASSERT_TRUE(device.SendTo(kLocalHost, kZyrNetWirePort, {0x00, 0x36, 0x93, 0x16}));
    ASSERT_TRUE(owner.WaitForNotices(1));
    ASSERT_EQ(owner.received.size(), 1u);
    EXPECT_EQ(owner.received[0].bytes, (std::vector<uint8_t>{0x00, 0x36, 0x93, 0x16}));
    EXPECT_EQ(owner.received[0].sender, kFakeDevice);
    EXPECT_EQ(owner.ids, std::vector<int>{kZyrNetEventId});

    const uint8_t data[] = {1, 2, 3};
    ASSERT_TRUE(socket.Send(data, 3, "127.0.0.1", 0));
    ASSERT_TRUE(owner.WaitForNotices(2));
    ASSERT_EQ(owner.received.size(), 2u);
    EXPECT_EQ(owner.received[1].bytes, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(owner.received[1].sender, kLocalHost);
}

TEST(BaseSocket, CompanionPortValueIsTheSameOnTheWire)
{
    krBaseSocket socket(nullptr, 6006);
    ASSERT_TRUE(socket.Init(kCompanionPort));
    FakeDevice other(0, kCompanionPort, true);
    EXPECT_FALSE(other.IsBound()) << "8224 is taken";
}

// Linux lets two sockets that both ask for address reuse share a UDP port; a second running
// copy of the program must instead fail to open the ZYR-Net socket, and says so.
TEST(BaseSocket, TheZyrNetPortIsNeverShared)
{
    const struct
    {
        const char* holder;
        // The holders have different types; a shared_ptr<void> made from a typed one keeps the
        // right deleter, so letting go still destroys the real socket.
        std::function<std::shared_ptr<void>()> hold;
    } holders[] = {
        {"another copy's socket",
         [] {
             auto first = std::make_shared<krBaseSocket>(nullptr, kZyrNetEventId);
             // EXPECT rather than ASSERT, because a fatal assertion returns without a value and
             // cannot be used in a lambda that returns one.
             EXPECT_TRUE(first->Init(kZyrNetPortValue));
             return std::static_pointer_cast<void>(first);
         }},
        {"a socket that shares",
         [] {
             auto first = std::make_shared<FakeDevice>(0, kZyrNetWirePort, true);
             EXPECT_TRUE(first->IsBound());
             return std::static_pointer_cast<void>(first);
         }},
        {"a socket on one address",
         [] {
             auto first = std::make_shared<FakeDevice>(kLocalHost, kZyrNetWirePort, false);
             EXPECT_TRUE(first->IsBound());
             return std::static_pointer_cast<void>(first);
         }},
    };
    for (const auto& h : holders)
    {
        SCOPED_TRACE(h.holder);
        // Held until the end of this pass, so the port is free again before the next holder binds
        // it.
        const std::shared_ptr<void> held = h.hold();
        krBaseSocket second(nullptr, kZyrNetEventId);
        EXPECT_FALSE(second.Init(kZyrNetPortValue));
        EXPECT_FALSE(second.IsOk());
        uint8_t buffer[4];
        // A value no call would produce here, to show that a Receive on a socket that failed to
        // open leaves sender untouched.
        unsigned int sender = 9;
        EXPECT_EQ(second.Receive(buffer, 4, sender), 0);
        EXPECT_EQ(sender, 9u);
        EXPECT_FALSE(second.Send(buffer, 4, "127.0.0.1", 0));
    }

    // The opposite order: the exclusive socket comes first and a socket willing to share comes
    // second.
    krBaseSocket first(nullptr, kZyrNetEventId);
    ASSERT_TRUE(first.Init(kZyrNetPortValue));
    FakeDevice sharing(0, kZyrNetWirePort, true);
    EXPECT_FALSE(sharing.IsBound()) << "nothing joins the port later either";
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
}

TEST(BaseSocket, SendsToListsAndTheBroadcastList)
{
    constexpr uint16_t kDevicePort = 7000;
    krBaseSocket socket(nullptr, kZyrNetEventId);
    // The destination is given in exchanged form too: 7000 is 0x1B58, so the value passed is
    // 0x581B, or 22555.
    ASSERT_TRUE(socket.Init(kZyrNetPortValue, krBaseSocket::SwapPortBytes(kDevicePort)));
    FakeDevice capture(kFakeDevice, kDevicePort);
    ASSERT_TRUE(capture.IsBound());
    FakeDevice marker(kLocalHost);
    const uint8_t data[] = {'z', 'y'};
    const std::vector<uint8_t> sent(data, data + 2);

    // Bad and empty entries are skipped without ending the loop, and duplicates are not merged, so
    // these four hosts yield two datagrams.
    wxArrayString hosts;
    hosts.Add("nonsense");
    hosts.Add("127.0.0.5");
    hosts.Add("");
    hosts.Add("127.0.0.5");
    EXPECT_TRUE(socket.Send(data, 2, hosts)) << "the list's result is always true";
    ASSERT_TRUE(marker.SendTo(kFakeDevice, kDevicePort, Marker()));
    EXPECT_EQ(ReceiveUntil(capture, Marker()), std::vector<std::vector<uint8_t>>(2, sent));

    {
        ScopedBroadcastList none({});
        // Without a host the broadcast list supplies the targets; an empty list sends nothing and
        // still counts as success.
        EXPECT_TRUE(socket.Send(data, 2));
        ASSERT_TRUE(marker.SendTo(kFakeDevice, kDevicePort, Marker()));
        EXPECT_TRUE(ReceiveUntil(capture, Marker()).empty());
    }
    {
        ScopedBroadcastList one({"127.0.0.5"});
        EXPECT_TRUE(socket.Send(data, 2));
        ASSERT_TRUE(marker.SendTo(kFakeDevice, kDevicePort, Marker()));
        EXPECT_EQ(ReceiveUntil(capture, Marker()), std::vector<std::vector<uint8_t>>{sent});
    }
    // Unlike the list forms, a send to a single host reports a malformed address as failure.
    EXPECT_FALSE(socket.Send(data, 2, "127.0.0", 0));
}

// An input notice nobody reads drops one datagram, so the event loop is not kept busy by it.
TEST(BaseSocket, UnreadInputIsDropped)
{
    Owner owner(false);
    krBaseSocket socket(&owner, kZyrNetEventId);
    ASSERT_TRUE(socket.Init(kZyrNetPortValue));
    FakeDevice device(kFakeDevice);
    ASSERT_TRUE(device.SendTo(kLocalHost, kZyrNetWirePort, {1}));
    ASSERT_TRUE(owner.WaitForNotices(1));
    // Another turn of the event loop would raise the count if the unread datagram were still
    // announced.
    krTest::PumpEvents();
    EXPECT_EQ(owner.notices, 1);

    uint8_t buffer[4];
    unsigned int sender = 0;
    EXPECT_EQ(socket.Receive(buffer, 4, sender), 0) << "nothing left to read";
    EXPECT_EQ(sender, 0u);

    ASSERT_TRUE(device.SendTo(kLocalHost, kZyrNetWirePort, {2}));
    EXPECT_TRUE(owner.WaitForNotices(2)) << "the socket still listens";
}

TEST(BaseSocket, ReceiveCutsLongDatagramsToTheBuffer)
{
    krBaseSocket socket(nullptr, kZyrNetEventId);
    ASSERT_TRUE(socket.Init(kZyrNetPortValue));
    FakeDevice device(kFakeDevice);
    ASSERT_TRUE(device.SendTo(kLocalHost, kZyrNetWirePort, {1, 2, 3, 4, 5, 6}));
    // Larger than the 4 bytes offered to Receive and zeroed, so the fifth byte still being 0 shows
    // that nothing was written past the limit.
    uint8_t buffer[8] = {};
    unsigned int sender = 0;
    // Read before the event loop hears of it; the guard only waits for the datagram.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(krTest::kGuardMs);
    int length = 0;
    // Receive returns 0 at once when nothing has arrived, hence the loop. Pumping events here
    // instead could drop the datagram, as unread input is.
    while (length == 0 && std::chrono::steady_clock::now() < end)
        length = socket.Receive(buffer, 4, sender);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(sender, kFakeDevice);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 5), (std::vector<uint8_t>{1, 2, 3, 4, 0}));
}
} // namespace

/*
 * Checks krStandardBaseSocket by exchanging real datagrams with fake devices on loopback. Each
 * test gets a fresh socket and normally calls Init before it sends or receives; one test leaves
 * Init out to pin down what happens then. Sending is judged by what a capture device receives,
 * with a marker datagram closing the list, so that "nothing was sent" can be shown without waiting
 * for a timeout. The multicast test builds its own interfaces in a private network.
 */
#include "PrivateNetwork.h"
#include "SocketTestSupport.h"
#include "TestSupport.h"

#include "Socket/krStandardBaseSocket.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
using krTest::FakeDevice;
using krTest::kFakeDevice;
using krTest::kLocalHost;
using krTest::Marker;
using krTest::ReceiveUntil;

// The Art-Net port, which these tests hold while they run.
constexpr uint16_t kPort = 6454;

// The values count up and wrap after 255: from 1, index 254 holds 255 and index 255 holds 0.
// Shifted or misplaced data therefore shows in a comparison, which a constant fill would hide.
std::vector<uint8_t> Bytes(size_t count, uint8_t first = 1)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

// Send is overloaded for one wxString and for a wxArrayString; this builds the latter from a table
// row.
wxArrayString List(const std::vector<wxString>& texts)
{
    wxArrayString list;
    for (const wxString& text : texts)
        list.Add(text);
    return list;
}

class StandardSocket : public testing::Test
{
protected:
    // Not initialised here, since the tests need different ports and flags. It goes with the
    // fixture after each test, which frees the port for the next one.
    krStandardBaseSocket socket{nullptr, 6001};
};

TEST_F(StandardSocket, ReceivesWithTheSenderInHostOrderAndCutsLongDatagrams)
{
    // Destination port 0 means the local port: the next line expects 6454.
    ASSERT_TRUE(socket.Init(kPort, 0, true, true));
    EXPECT_EQ(socket.GetDestinationPort(), kPort);
    FakeDevice device(kFakeDevice);
    ASSERT_TRUE(device.IsBound());

    const struct
    {
        size_t sent;
        int size;
        size_t received;
    } cases[] = {
        {1, 1536, 1},
        {1535, 1536, 1535},
        // At most size - 1 bytes: the receive threads' 1536-byte buffers take 1535.
        {1536, 1536, 1535},
        {1600, 1536, 1535},
        {10, 4, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sent << " bytes into " << c.size);
        const std::vector<uint8_t> sent = Bytes(c.sent);
        ASSERT_TRUE(device.SendTo(kLocalHost, kPort, sent));
        // The buffer is exactly as long as the size passed on. As at most size - 1 bytes are
        // stored, buffer[c.received] below is still inside it: 10 bytes sent into 4 fill indexes 0
        // to 2 and leave 0xEE at 3.
        std::vector<uint8_t> buffer(static_cast<size_t>(c.size), 0xEE);
        unsigned int sender = 0;
        // The part of a datagram that does not fit is discarded, not kept for the next read, so
        // each case starts with its own datagram.
        ASSERT_EQ(socket.Receive(buffer.data(), c.size, sender), static_cast<int>(c.received));
        EXPECT_EQ(sender, kFakeDevice);
        EXPECT_TRUE(std::equal(sent.begin(), sent.begin() + c.received, buffer.begin()));
        EXPECT_EQ(buffer[c.received], 0xEE) << "no byte beyond the datagram's is written";
    }
}

// Invalid entries used to turn into 255.255.255.255, so the datagram went to the limited
// broadcast address instead of nowhere (here, with no route for it, the send failed and ended
// the list).
TEST_F(StandardSocket, SendsToEachValidEntryInOrderAndNothingForOthers)
{
    ASSERT_TRUE(socket.Init(kPort, 0, true, true));
    // Shares port 6454 with the socket under test, which sends to its own port number because Init
    // got destination port 0.
    FakeDevice capture(kFakeDevice, kPort, true);
    FakeDevice marker(kLocalHost);
    ASSERT_TRUE(capture.IsBound());
    const std::vector<uint8_t> data = {'k', 'r'};

    const struct
    {
        std::vector<wxString> list;
        size_t datagrams;
    } cases[] = {
        {{}, 0},
        {{"127.0.0.5"}, 1},
        {{"127.0.0.5", "127.0.0.5"}, 2},
        {{""}, 0},
        {{"127.0.0"}, 0},
        {{"127.0.0.5.1"}, 0},
        {{"300.0.0.5"}, 0},
        {{"host.example"}, 0},
        {{"127.0.0.5 "}, 0},
        {{"-1.0.0.5"}, 0},
        {{"nonsense", "127.0.0.5", "1.2.3"}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.list.size() << " entries, first \""
                                        << (c.list.empty() ? "" : c.list[0].utf8_string()) << "\"");
        // True even if every entry is skipped: an invalid entry is passed over and does not count
        // as a failed send.
        EXPECT_TRUE(socket.Send(data.data(), static_cast<int>(data.size()), List(c.list)));
        ASSERT_TRUE(marker.SendTo(kFakeDevice, kPort, Marker()));
        const std::vector<std::vector<uint8_t>> received = ReceiveUntil(capture, Marker());
        EXPECT_EQ(received, std::vector<std::vector<uint8_t>>(c.datagrams, data));
    }

    EXPECT_TRUE(socket.Send(data.data(), static_cast<int>(data.size()), wxString("127.0.0.5")));
    ASSERT_TRUE(marker.SendTo(kFakeDevice, kPort, Marker()));
    EXPECT_EQ(ReceiveUntil(capture, Marker()).size(), 1u);
}

TEST_F(StandardSocket, SendsToItsOwnDestinationPort)
{
    constexpr uint16_t kOtherPort = 6455;
    // Here the two ports differ: bound to 6454, sending to 6455. The capture device can therefore
    // have its port to itself.
    ASSERT_TRUE(socket.Init(kPort, kOtherPort, true, false));
    EXPECT_EQ(socket.GetLocalPort(), kPort);
    FakeDevice capture(kFakeDevice, kOtherPort);
    ASSERT_TRUE(capture.IsBound());
    const std::vector<uint8_t> data = {1, 2, 3};
    ASSERT_TRUE(socket.Send(data.data(), 3, wxString("127.0.0.5")));
    std::vector<uint8_t> received;
    ASSERT_TRUE(capture.Receive(received));
    EXPECT_EQ(received, data);
}

TEST_F(StandardSocket, InitFailsWhenThePortIsHeldWithoutSharing)
{
    FakeDevice holder(0, kPort);
    ASSERT_TRUE(holder.IsBound());
    // Takes the message about the failed bind, which is compared below.
    krTest::StdoutCapture out;
    EXPECT_FALSE(socket.Init(kPort, 0, true, true));
    EXPECT_EQ(out.Text(), "Failed to bind Socket\n");
    // The two queries differ after a failed bind: IsOk is false although a descriptor exists.
    EXPECT_FALSE(socket.IsOk());
    EXPECT_TRUE(socket.IsOpen()) << "the descriptor stays until the socket goes";
}

TEST_F(StandardSocket, SharesThePortWithOtherListenersWhenAskedTo)
{
    ASSERT_TRUE(socket.Init(kPort, 0, true, true));
    krStandardBaseSocket second(nullptr, 6001);
    EXPECT_TRUE(second.Init(kPort, 0, true, true));
    // Sharing works only if every holder of the port asks for it, so this device has to ask as
    // well.
    FakeDevice other(0, kPort, true);
    EXPECT_TRUE(other.IsBound());
}

// A receive thread blocked in Receive used to see a stop request only after the next
// datagram, which may never come.
TEST_F(StandardSocket, StopReceivingWakesAWaitingReceive)
{
    ASSERT_TRUE(socket.Init(kPort, 0, true, true));
    // Starts at -1 so that the 0 checked below can only come from Receive. It needs no lock, as it
    // is read after the join.
    int result = -1;
    std::thread reader([&] {
        uint8_t buffer[16];
        unsigned int sender = 0;
        result = socket.Receive(buffer, sizeof buffer, sender);
    });
    // The reader may not have reached Receive yet. Both orders must end with 0, because a stop
    // also holds for receives that begin later; otherwise the join would hang.
    socket.StopReceiving();
    reader.join();
    EXPECT_EQ(result, 0);

    // Later receives return at once, datagram or not; sending goes on.
    FakeDevice device(kFakeDevice, kPort, true);
    ASSERT_TRUE(device.SendTo(kLocalHost, kPort, {1}));
    uint8_t buffer[16];
    unsigned int sender = 0;
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer, sender), 0);
    EXPECT_EQ(sender, 0u);
    EXPECT_TRUE(socket.Send(buffer, 1, wxString("127.0.0.5")));
}

TEST_F(StandardSocket, ReceiveAndSendWithoutInitDoNothing)
{
    uint8_t buffer[16];
    // Any value but 0 will do: it shows that a receive without a socket leaves the sender
    // untouched.
    unsigned int sender = 7;
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer, sender), 0);
    EXPECT_EQ(sender, 7u);
    EXPECT_FALSE(socket.Send(buffer, 1, wxString("127.0.0.5")));
    EXPECT_TRUE(socket.Send(buffer, 1, wxArrayString())) << "an empty list sends nothing";
    EXPECT_FALSE(socket.IsOk());
}

TEST_F(StandardSocket, SetOptionReportsRefusals)
{
    ASSERT_TRUE(socket.Init(kPort, 0, false, false));
    // Plain setsockopt refuses a null value of length 0 for this option, so SetOption has to
    // supply a value itself.
    EXPECT_TRUE(socket.SetOption(SOL_SOCKET, SO_BROADCAST, nullptr, 0));
    const int on = 1;
    EXPECT_TRUE(socket.SetOption(SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on));

    krTest::StdoutCapture out;
    EXPECT_FALSE(socket.SetOption(SOL_SOCKET, 9999, &on, sizeof on));
    // 92 is ENOPROTOOPT on Linux, followed by the system's text for it.
    EXPECT_EQ(out.Text(), "Failed to set option: 92\nProtocol not available\n");

    // The same refusal without a value is reported by the result alone, with no message.
    krTest::StdoutCapture quiet;
    EXPECT_FALSE(socket.SetOption(SOL_SOCKET, 9999, nullptr, 0));
    EXPECT_EQ(quiet.Text(), "");
    // Only the sign is checked, since the kernel may grant a size other than the one asked for.
    EXPECT_GT(socket.SetReceiveBufferSize(1 << 20), 0);
}

// With more than ten interfaces the joins use the first ten.
TEST(StandardSocketMulticast, JoinsTheGroupOnTheFirstTenInterfaces)
{
    // Runs in a private network, so the bridges never appear among the host's interfaces. A failed
    // ASSERT leaves only this lambda.
    const auto body = [] {
        for (int i = 0; i < 12; ++i)
        {
            const std::string name = "kr" + std::to_string(i);
            ASSERT_TRUE(krTest::RunIp("link add " + name + " type bridge"));
            ASSERT_TRUE(krTest::RunIp("addr add 10.90." + std::to_string(i) + ".1/24 dev " + name));
            ASSERT_TRUE(krTest::RunIp("link set " + name + " up"));
        }
        // Made after the interfaces and inside the lambda, so that it belongs to the private
        // network and finds all twelve bridges up.
        krStandardBaseSocket socket(nullptr, 6001);
        ASSERT_TRUE(socket.Init(kPort, 0, true, true));
        EXPECT_TRUE(socket.JoinMulticastGroup("239.1.2.3"));
        EXPECT_EQ(krTest::MembershipsOf(0xEF010203), 10);
        // Text that is no address still gives true, so the result alone does not show that a group
        // was joined.
        EXPECT_TRUE(socket.JoinMulticastGroup("not a group"));
    };
    EXPECT_TRUE(krTest::RunInPrivateNetwork(body));
}
} // namespace

/*
 * Builds ZYR-Net RDM requests byte by byte, sends them over a UDP socket and checks the replies at
 * fixed offsets. SetUp must succeed first: it starts the device and olad, opens the asking socket
 * and keeps the UIDs olad discovers, which the tests use as targets and as the expected list. A
 * request then passes through Ask to the device and, for a message, on to olad and back. The two
 * message tests also decode the ArtRdm the device recorded on the way, so a wrong relay shows even
 * where the reply looks right.
 */
#include "FakeZyrDevice.h"
#include "OlaPeer.h"
#include "PrivateNetwork.h"
#include "TsharkCheck.h"
#include "VethLink.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The RDM peer of the node tests on its own: a fake ZYR node at the far end of a veth pair
// whose port 1 (packet port number 0) is olad's Dummy responders, reached over Art-Net. What
// the node lists and answers is checked against olad's own tools, and the ArtRdm it relays
// against tshark's dissector.
namespace
{
using Bytes = std::vector<uint8_t>;
using krTest::FakeZyrDevice;
using krTest::OlaPeer;
using krTest::RdmUid;

// The one port that SetUp relays to olad; the tests use ports 3 and 5 as ports without responders.
constexpr uint8_t kPortByte = 0;
constexpr uint8_t kOpRdmControl = 0xB0;
constexpr uint8_t kOpRdmDeviceList = 0xB1;
constexpr uint8_t kOpRdmMessage = 0xB2;
constexpr uint8_t kRdmOn = 0x80;
// The controller the hand-built messages come from.
const Bytes kController = {0x4B, 0x4F, 0x00, 0x00, 0x00, 0x01};
// E1.20 command classes and parameters.
constexpr uint8_t kGet = 0x20;
constexpr uint8_t kGetResponse = 0x21;
constexpr uint8_t kSet = 0x30;
constexpr uint8_t kSetResponse = 0x31;
constexpr uint16_t kDeviceInfo = 0x0060;
constexpr uint16_t kDmxStartAddress = 0x00F0;
constexpr uint8_t kAck = 0x00;
// Offsets in a ZYR-Net RDM message packet (the message from byte 10, without start code).
constexpr size_t kStatus = 6;
constexpr size_t kPort = 8;
constexpr size_t kMessage = 10;
// Offsets from here on are one less than in E1.20's own table, because the start code is left out:
// the destination UID, at 3 there, is at 2 here, which is packet byte 12.
constexpr size_t kDestination = kMessage + 2;
constexpr size_t kSource = kMessage + 8;
constexpr size_t kTransaction = kMessage + 14;
constexpr size_t kResponseType = kMessage + 15;
constexpr size_t kCommandClass = kMessage + 19;
constexpr size_t kParameter = kMessage + 20;
constexpr size_t kDataLength = kMessage + 22;
// The node answers within about a second (its wait for olad); the guard only keeps a lost
// reply from hanging the test.
constexpr int kReplyGuardMs = 5000;

// The length is that of the whole packet, header included, and must exceed kPort. All bytes the
// caller does not set afterwards stay zero.
Bytes ZyrRequest(uint8_t opcode, size_t length, uint8_t port)
{
    Bytes request = krTest::ZyrReply(opcode, Bytes(length), 0x00);
    request[kPort] = port;
    return request;
}

// A ZYR-Net RDM message request for the port: the E1.20 request without start code and
// checksum from byte 10, the rest of the 270 bytes zero.
Bytes MessageRequest(const RdmUid& target, uint8_t transaction, uint8_t commandClass,
                     uint16_t parameter, const Bytes& data = {})
{
    // E1.20's message length counts the start code although it is not sent here, so it is one more
    // than the bytes built. With two data bytes the field says 26 while the vector holds 25. The
    // field is one byte, so data may be at most 231 bytes long.
    Bytes message = {0x01, static_cast<uint8_t>(24 + data.size())};
    message.insert(message.end(), target.bytes.begin(), target.bytes.end());
    message.insert(message.end(), kController.begin(), kController.end());
    const Bytes rest = {transaction,
                        1, // port ID
                        0, // message count
                        0,
                        0, // sub-device: the root
                        commandClass,
                        static_cast<uint8_t>(parameter >> 8),
                        static_cast<uint8_t>(parameter),
                        static_cast<uint8_t>(data.size())};
    message.insert(message.end(), rest.begin(), rest.end());
    message.insert(message.end(), data.begin(), data.end());
    Bytes request = ZyrRequest(kOpRdmMessage, 270, kPortByte);
    // The transaction number goes in twice: here in the packet's own header and again inside the
    // message, at byte 24.
    request[9] = transaction;
    std::copy(message.begin(), message.end(), request.begin() + kMessage);
    return request;
}

// The program's side of the link: a UDP socket on 10.99.0.1 that asks the node.
class Controller
{
public:
    Controller()
    {
        // Close-on-exec keeps the socket out of programs that the test process starts.
        m_descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        // The port stays 0, so the kernel picks a free one; the node's reply comes back to
        // whichever it chose.
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(krTest::kVethHost);
        if (m_descriptor >= 0 &&
            bind(m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        {
            close(m_descriptor);
            m_descriptor = -1;
        }
    }
    ~Controller()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    // The destructor closes the descriptor, so a copy would close it a second time.
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    bool IsOk() const { return m_descriptor >= 0; }
    // The node's reply to the request; empty when none came.
    Bytes Ask(const Bytes& request) const
    {
        sockaddr_in node{};
        node.sin_family = AF_INET;
        node.sin_addr.s_addr = htonl(krTest::kVethPeer);
        node.sin_port = htons(FakeZyrDevice::kZyrNetPort);
        if (m_descriptor < 0 || sendto(m_descriptor, request.data(), request.size(), 0,
                                       reinterpret_cast<const sockaddr*>(&node), sizeof node) < 0)
            return {};
        // A timeout gives 0 and an error -1; both end as an empty reply, which the callers' size
        // checks then report.
        pollfd wait = {m_descriptor, POLLIN, 0};
        if (poll(&wait, 1, kReplyGuardMs) <= 0)
            return {};
        // Larger than the longest reply the tests expect, 1454 bytes, so a reply that is somewhat
        // too long still shows its wrong size instead of being cut to fit.
        Bytes reply(2048);
        const ssize_t got = recv(m_descriptor, reply.data(), reply.size(), 0);
        reply.resize(got > 0 ? static_cast<size_t>(got) : 0);
        return reply;
    }

private:
    int m_descriptor = -1;
};

class RdmPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_network.Result());
        // A host that does not permit veth pairs skips the tests instead of failing them. The
        // trial pair has another name than the one m_link uses.
        if (const ::testing::AssertionResult allowed = krTest::CanMakeVethPair("rdmq"); !allowed)
            GTEST_SKIP() << allowed.message();
        ::testing::AssertionResult started = ::testing::AssertionFailure() << "never started";
        // The first function holds a reference to the local variable started, so it may only run
        // while Connect does; the second captures just this and may outlive SetUp.
        ASSERT_TRUE(m_link.Connect(
            [this, &started] {
                m_device =
                    std::make_unique<FakeZyrDevice>(krTest::kVethPeer, FakeZyrDevice::kZyrNetPort);
                started = m_ola.Start();
                // The order of the conditions matters: olad's address and port address are asked
                // for only once it has started.
                return m_device->IsOk() && started &&
                       m_device->RelayRdmTo(m_ola.GetArtNetAddress(),
                                            static_cast<uint16_t>(m_ola.GetPortAddress()),
                                            kPortByte);
            },
            [this] { m_device->Run(); }))
            << started.message();
        m_controller = std::make_unique<Controller>();
        ASSERT_TRUE(m_controller->IsOk());
        m_uids = m_ola.Discover();
        // The message tests take m_uids.front(), which needs at least one responder.
        ASSERT_FALSE(m_uids.empty());
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after SetUp has failed or skipped, so the device may not
        // exist yet.
        if (m_device)
            m_device->Stop();
        m_link.Join();
    }

    // The node's ArtRdm exchange with olad as tshark decodes it.
    std::string DecodedArtRdm() const
    {
        // All sent packets come before all received ones, not in the order of the exchange. That
        // is enough for the tests, which only count matches in the decoded text.
        std::vector<krTest::ArtNetDatagram> datagrams;
        for (const Bytes& sent : m_device->GetSentArtRdm())
            datagrams.push_back({sent, OlaPeer::kNodeEnd, OlaPeer::kOlaEnd});
        for (const Bytes& received : m_device->GetReceivedArtRdm())
            datagrams.push_back({received, OlaPeer::kOlaEnd, OlaPeer::kNodeEnd});
        return krTest::TsharkDecode(datagrams);
    }

    // Members are destroyed in reverse order, so the link goes before the device its functions
    // use, and the network scope goes last.
    krTest::PrivateNetworkScope m_network;
    OlaPeer m_ola;
    std::unique_ptr<FakeZyrDevice> m_device;
    krTest::VethLink m_link{"rdmp"};
    // Made once this host's end of the pair has its address.
    std::unique_ptr<Controller> m_controller;
    std::vector<RdmUid> m_uids;
};

TEST_F(RdmPeerTest, ControlRepliesSayRdmOnForEveryCommandButOff)
{
    struct Case
    {
        uint8_t command;
        uint8_t port;
        uint8_t status;
    };
    // Command 0 alone gives status 0. Port 5 has no relay, yet it is answered in the same way and
    // its number is echoed.
    for (const Case& c : {Case{1, kPortByte, kRdmOn}, Case{0, kPortByte, 0x00},
                          Case{3, kPortByte, kRdmOn}, Case{4, 5, kRdmOn}, Case{0, 5, 0x00}})
    {
        // The casts make the values print as numbers; a uint8_t would print as a character.
        SCOPED_TRACE(testing::Message()
                     << "command " << int(c.command) << ", port " << int(c.port));
        Bytes request = ZyrRequest(kOpRdmControl, 14, c.port);
        request[9] = c.command;
        const Bytes reply = m_controller->Ask(request);
        ASSERT_EQ(reply.size(), 14u);
        EXPECT_EQ(reply[7], kOpRdmControl);
        EXPECT_EQ(reply[kStatus], c.status);
        EXPECT_EQ(reply[kPort], c.port);
    }
}

TEST_F(RdmPeerTest, DeviceListNamesTheRespondersOladDiscovers)
{
    const Bytes reply = m_controller->Ask(ZyrRequest(kOpRdmDeviceList, 1454, kPortByte));
    ASSERT_EQ(reply.size(), 1454u);
    EXPECT_EQ(reply[7], kOpRdmDeviceList);
    EXPECT_EQ(reply[kStatus], kRdmOn);
    EXPECT_EQ(reply[kPort], kPortByte);
    // Fatal on a mismatch, since the count bounds the loop below.
    ASSERT_EQ(reply[9], m_uids.size());
    std::vector<std::string> listed;
    for (size_t i = 0; i < reply[9]; ++i)
    {
        // Entries are eight bytes long, a six-byte UID and two zero bytes, starting at byte 10:
        // entry 2 begins at byte 26.
        const auto entry = reply.begin() + static_cast<std::ptrdiff_t>(10 + 8 * i);
        RdmUid uid;
        std::copy(entry, entry + 6, uid.bytes.begin());
        EXPECT_EQ(entry[6], 0);
        EXPECT_EQ(entry[7], 0);
        char text[16];
        // Gives the UID the spelling that olad's text is compared in, lower-case hexadecimal such
        // as 4b4f:00000001. That is 13 characters and the terminator, so 16 bytes suffice.
        std::snprintf(text, sizeof text, "%02x%02x:%02x%02x%02x%02x", uid.bytes[0], uid.bytes[1],
                      uid.bytes[2], uid.bytes[3], uid.bytes[4], uid.bytes[5]);
        listed.push_back(text);
    }
    std::vector<std::string> discovered;
    for (const RdmUid& uid : m_uids)
        discovered.push_back(uid.text);
    // Both lists are sorted because the node and olad need not name the responders in the same
    // order.
    std::sort(listed.begin(), listed.end());
    std::sort(discovered.begin(), discovered.end());
    EXPECT_EQ(listed, discovered);
}

// A port without responders still gets a reply of full length, with a count of zero, rather than
// silence.
TEST_F(RdmPeerTest, DeviceListOfAnotherPortIsEmpty)
{
    const Bytes reply = m_controller->Ask(ZyrRequest(kOpRdmDeviceList, 1454, 3));
    ASSERT_EQ(reply.size(), 1454u);
    EXPECT_EQ(reply[kPort], 3);
    EXPECT_EQ(reply[9], 0);
}

TEST_F(RdmPeerTest, DeviceInfoRequestComesBackAsTheRespondersAck)
{
    const RdmUid& target = m_uids.front();
    const Bytes reply = m_controller->Ask(MessageRequest(target, 7, kGet, kDeviceInfo));
    ASSERT_EQ(reply.size(), 270u);
    EXPECT_EQ(reply[7], kOpRdmMessage);
    EXPECT_EQ(reply[kStatus], kRdmOn);
    EXPECT_EQ(reply[kPort], kPortByte);
    EXPECT_EQ(reply[kMessage], 0x01);
    // Source and destination have changed places against the request: the responder now sends and
    // the controller receives.
    EXPECT_TRUE(std::equal(target.bytes.begin(), target.bytes.end(), reply.begin() + kSource));
    EXPECT_TRUE(std::equal(kController.begin(), kController.end(), reply.begin() + kDestination));
    EXPECT_EQ(reply[kTransaction], 7);
    EXPECT_EQ(reply[kResponseType], kAck);
    EXPECT_EQ(reply[kCommandClass], kGetResponse);
    EXPECT_EQ(reply[kParameter] << 8 | reply[kParameter + 1], kDeviceInfo);
    EXPECT_EQ(reply[kDataLength], 19); // E1.20's DEVICE_INFO
    // The message ends without its checksum; zero follows.
    const size_t end = kMessage + reply[kMessage + 1] - 1;
    // With 19 data bytes the length field is 24 + 19 = 43, start code included, so the message
    // ends before byte 10 + 43 - 1 = 52 and bytes 52 to 269 must be zero. A checksum left in by
    // the node would show here.
    EXPECT_TRUE(std::all_of(reply.begin() + static_cast<std::ptrdiff_t>(end), reply.end(),
                            [](uint8_t byte) { return byte == 0; }));

    const std::string decoded = DecodedArtRdm();
    ASSERT_FALSE(decoded.empty()) << "tshark decoded nothing";
    // Two packets are the request and its response; more would mean that the node repeated itself
    // or sent something else.
    EXPECT_EQ(krTest::CountOf(decoded, "ArtRdm packet"), 2) << decoded;
    EXPECT_EQ(krTest::CountOf(decoded, "[Checksum Status: Good]"), 2) << decoded;
    EXPECT_EQ(krTest::CountOf(decoded, "Parameter ID: Device Info (0x0060)"), 2) << decoded;
    EXPECT_EQ(
        krTest::CountOf(decoded, "[Universe: " + std::to_string(m_ola.GetPortAddress()) + "]"), 2)
        << decoded;
    // Only the response carries a response type, hence one match and not two.
    EXPECT_EQ(krTest::CountOf(decoded, "Response type: Ack (0x00)"), 1) << decoded;
    EXPECT_EQ(krTest::CountOf(decoded, "Malformed"), 0) << decoded;
}

// The data bytes 0x01 0x2C are 300, high byte first. Reading the address back with olad's own tool
// shows that the responder really took it, which the node's acknowledgement alone would not.
TEST_F(RdmPeerTest, StartAddressSetThroughTheNodeIsWhatOladReads)
{
    const RdmUid& target = m_uids.front();
    const Bytes reply =
        m_controller->Ask(MessageRequest(target, 8, kSet, kDmxStartAddress, {0x01, 0x2C}));
    ASSERT_EQ(reply.size(), 270u);
    EXPECT_EQ(reply[kResponseType], kAck);
    EXPECT_EQ(reply[kCommandClass], kSetResponse);
    EXPECT_EQ(reply[kParameter] << 8 | reply[kParameter + 1], kDmxStartAddress);
    EXPECT_NE(m_ola.Get(target.text, "dmx_start_address").find("DMX Address: 300"),
              std::string::npos)
        << m_ola.Get(target.text, "dmx_start_address");

    const std::string decoded = DecodedArtRdm();
    EXPECT_EQ(krTest::CountOf(decoded, "Command class: Set Command (0x30)"), 1) << decoded;
    EXPECT_EQ(krTest::CountOf(decoded, "[Checksum Status: Good]"), 2) << decoded;
    EXPECT_EQ(krTest::CountOf(decoded, "Malformed"), 0) << decoded;
}

} // namespace

#include "../UniverseTestSupport.h"
#include "OlaPeer.h"
#include "PrivateNetwork.h"
#include "TsharkCheck.h"
#include "VethLink.h"

#include "KorvidObjects/krArtNetPacket.h"
#include "KorvidObjects/krArtNetSender.h"
#include "KorvidObjects/krArtPollReply.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krRdmDevice.h"
#include "Object/gxWireFields.h"
#include "Socket/krNetworkInterfaces.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Another maker's Art-Net node with RDM devices behind it: olad, found by ArtPoll on its own
// network behind a veth pair, asked for its table of devices and its devices asked with ArtRdm,
// all over real UDP. What went out is checked with tshark's dissectors, what came back against
// olad's own tools.
namespace
{
using Bytes = std::vector<uint8_t>;
using krTest::OlaPeer;
using krTest::RdmUid;

constexpr int kTick = 50;
// A datagram crosses the pair at once; the guard only ends the wait for one that never comes.
constexpr auto kGuard = std::chrono::seconds(3);
constexpr int kDeviceLabel = 0x0082;
constexpr int kDeviceInfo = 0x0060;

// The program's Art-Net endpoint on this host's end of the pair, standing in for the main
// window's Art-Net socket: it sends what the items send and keeps both directions for tshark.
class ArtNetEndpoint : public krArtNetSender
{
public:
    ArtNetEndpoint()
    {
        m_descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(krArtNet::kPort);
        if (m_descriptor >= 0 &&
            (setsockopt(m_descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0 ||
             bind(m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0))
        {
            close(m_descriptor);
            m_descriptor = -1;
        }
    }
    ~ArtNetEndpoint()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    ArtNetEndpoint(const ArtNetEndpoint&) = delete;
    ArtNetEndpoint& operator=(const ArtNetEndpoint&) = delete;

    bool IsOk() const { return m_descriptor >= 0; }

    bool SendArtNet(const void* data, int length, const wxString& host) override
    {
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(krArtNet::kPort);
        if (inet_pton(AF_INET, host.utf8_str(), &target.sin_addr) != 1)
            return false;
        const auto* bytes = static_cast<const uint8_t*>(data);
        sent.emplace_back(bytes, bytes + length);
        return sendto(m_descriptor, data, static_cast<size_t>(length), 0,
                      reinterpret_cast<const sockaddr*>(&target), sizeof target) == length;
    }

    // The next datagram from olad with the OpCode; empty when none came within the guard.
    Bytes Await(uint16_t opCode)
    {
        const auto end = std::chrono::steady_clock::now() + kGuard;
        while (std::chrono::steady_clock::now() < end)
        {
            pollfd wait = {m_descriptor, POLLIN, 0};
            if (poll(&wait, 1, 100) <= 0)
                continue;
            Bytes datagram(2048);
            sockaddr_in from{};
            socklen_t size = sizeof from;
            const ssize_t got = recvfrom(m_descriptor, datagram.data(), datagram.size(), 0,
                                         reinterpret_cast<sockaddr*>(&from), &size);
            if (got <= 0 || ntohl(from.sin_addr.s_addr) != OlaPeer::kOlaEnd)
                continue;
            datagram.resize(static_cast<size_t>(got));
            if (krArtNet::HasHeader(datagram.data(), datagram.size()) &&
                krArtNet::GetOpCode(datagram.data()) == opCode)
            {
                received.push_back(datagram);
                return datagram;
            }
        }
        return {};
    }

    std::vector<Bytes> sent;
    std::vector<Bytes> received;

private:
    int m_descriptor = -1;
};

std::vector<krTest::ArtNetDatagram> Datagrams(const std::vector<Bytes>& packets, bool fromUs)
{
    std::vector<krTest::ArtNetDatagram> datagrams;
    for (const Bytes& packet : packets)
        datagrams.push_back({packet, fromUs ? OlaPeer::kNodeEnd : OlaPeer::kOlaEnd,
                             fromUs ? OlaPeer::kOlaEnd : OlaPeer::kNodeEnd});
    return datagrams;
}

class ArtNetRdmPeerTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        ASSERT_TRUE(network.Result());
        if (const ::testing::AssertionResult allowed = krTest::CanMakeVethPair("olaw"); !allowed)
            GTEST_SKIP() << allowed.message();
        ASSERT_TRUE(ola.Start());
        endpoint = std::make_unique<ArtNetEndpoint>();
        ASSERT_TRUE(endpoint->IsOk());
        g_ArtNetSender = endpoint.get();
        krNetworkInterfaces::Set({OlaPeer::kNodeEnd}, {0xFFFFFF00});
        responders = ola.Discover();
        ASSERT_GE(responders.size(), 2u);
    }

    void TearDown() override
    {
        UniverseShow::TearDown();
        krNetworkInterfaces::Clear();
        g_ArtNetSender = nullptr;
    }

    // olad answers the ArtPoll; its reply makes the network item.
    krNetworkItem* FindByPoll()
    {
        const krArtNet::ArtPollPacket poll = krArtNet::PackArtPoll();
        if (!endpoint->SendArtNet(poll.data(), static_cast<int>(poll.size()), "10.98.0.2"))
            return nullptr;
        const Bytes reply = endpoint->Await(krArtNet::kOpPollReply);
        if (reply.size() < krArtPollReply::kMinimumSize)
            return nullptr;
        S_ArtPollReply copy{};
        std::copy_n(reply.begin(), std::min(reply.size(), copy.size()), copy.begin());
        krNetworkItem::UpdateNetworkItem(OlaPeer::kOlaEnd, &copy);
        return krNetworkItem::FindNetworkItem(OlaPeer::kOlaEnd, 0);
    }

    // The item asks for its table; olad's answer is handed to the items.
    bool AskForTable(krNetworkItem& item)
    {
        item.RequestArtTod();
        const Bytes table = endpoint->Await(krArtNet::kOpTodData);
        if (table.empty())
            return false;
        krNetworkItem::HandleArtTodData(table.data(), table.size(), OlaPeer::kOlaEnd);
        return true;
    }

    // One tick of the devices and the item; an ArtRdm the item sent is answered by olad and
    // its answer handed to the items within the tick.
    ::testing::AssertionResult Tick(krNetworkItem& item)
    {
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* device = dynamic_cast<krRdmDevice*>(object))
                device->HandleTimer(kTick);
        const size_t sent = endpoint->sent.size();
        item.HandleTimer(kTick);
        if (endpoint->sent.size() == sent)
            return ::testing::AssertionSuccess();
        const Bytes answer = endpoint->Await(krArtNet::kOpRdm);
        if (answer.empty())
            return ::testing::AssertionFailure() << "olad did not answer an ArtRdm";
        krNetworkItem::HandleArtRdm(answer.data(), answer.size(), OlaPeer::kOlaEnd);
        return ::testing::AssertionSuccess();
    }

    std::set<std::vector<uint8_t>> ResponderUids() const
    {
        std::set<std::vector<uint8_t>> uids;
        for (const RdmUid& uid : responders)
            uids.emplace(uid.bytes.begin(), uid.bytes.end());
        return uids;
    }

    std::vector<int> PoolCodes() const { return poolEvents.Values(gxEVT_POOL_CHANGED); }

    krTest::PrivateNetworkScope network;
    OlaPeer ola;
    std::unique_ptr<ArtNetEndpoint> endpoint;
    std::vector<RdmUid> responders;
};

TEST_F(ArtNetRdmPeerTest, TableOfOladMakesOneDevicePerResponder)
{
    krNetworkItem* item = FindByPoll();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetOutputPortAddress(0), ola.GetPortAddress());
    poolEvents.events.clear();

    ASSERT_TRUE(AskForTable(*item));

    ASSERT_EQ(endpoint->sent.size(), 2u); // the poll and the table request
    EXPECT_EQ(endpoint->sent[1].size(), 56u);
    const std::string decoded =
        krTest::TsharkDecode(Datagrams({endpoint->sent[1]}, true), "artnet");
    EXPECT_EQ(krTest::CountOf(decoded, "OpCode: ArtTodRequest (0x8000)"), 1) << decoded;
    EXPECT_EQ(krTest::CountOf(decoded, "Address Count: 1"), 1) << decoded;
    // Net and Address of the port address, the latter in hexadecimal.
    const int portAddress = ola.GetPortAddress();
    const std::string net = wxString::Format("Net: 0x%02x\n", portAddress >> 8).ToStdString();
    const std::string address =
        wxString::Format("Address: %02x\n", portAddress & 0xFF).ToStdString();
    EXPECT_EQ(krTest::CountOf(decoded, net), 1) << decoded;
    EXPECT_EQ(krTest::CountOf(decoded, address), 1) << decoded;

    std::set<std::vector<uint8_t>> listed;
    for (krRdmDevice* device : item->GetRDMDevices())
    {
        listed.emplace(device->GetUID(), device->GetUID() + 6);
        EXPECT_EQ(device->GetPropertyStringByName("InfoPort"), "Ethernet");
        EXPECT_EQ(device->GetPropertyStringByName("InfoNode"), "Networked Devices");
        EXPECT_EQ(device->GetPropertyStringByName("GenericIp Address"), "10.98.0.2");
    }
    EXPECT_EQ(listed, ResponderUids());
    EXPECT_EQ(PoolCodes(), (std::vector<int>{gxPOOL_BULK_CHANGE_BEGINS, gxPOOL_BULK_CHANGE_ENDS}));

    // The same table again makes none and keeps every device alive.
    for (krRdmDevice* device : item->GetRDMDevices())
        device->SetResponseTimer(100);
    poolEvents.events.clear();
    ASSERT_TRUE(AskForTable(*item));
    EXPECT_EQ(item->GetRDMDevices().size(), responders.size());
    EXPECT_TRUE(PoolCodes().empty());
    for (krRdmDevice* device : item->GetRDMDevices())
        EXPECT_EQ(device->GetResponseTimer(), krRdmDevice::kResponseTimeMs);
}

TEST_F(ArtNetRdmPeerTest, EveryDeviceIsAskedWithArtRdmAndAnswered)
{
    krNetworkItem* item = FindByPoll();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(AskForTable(*item));
    ASSERT_EQ(item->GetRDMDevices().size(), responders.size());
    for (krRdmDevice* device : item->GetRDMDevices())
    {
        ASSERT_TRUE(device->SendGetCommand(kDeviceLabel, nullptr, 0));
        ASSERT_TRUE(device->SendGetCommand(kDeviceInfo, nullptr, 0));
    }
    const size_t before = endpoint->sent.size();

    for (int tick = 0; tick < 100; ++tick)
        ASSERT_TRUE(Tick(*item));
    wxTheApp->ProcessPendingEvents();

    // Every request went out once, one at a time, and every device answered both: its model
    // ID and its label are the ones olad gives.
    const std::vector<Bytes> requests(endpoint->sent.begin() + static_cast<long>(before),
                                      endpoint->sent.end());
    ASSERT_GE(requests.size(), 2 * responders.size());
    for (krRdmDevice* device : item->GetRDMDevices())
    {
        SCOPED_TRACE(device->GetUIDText().ToStdString());
        EXPECT_NE(device->GetPropertyStringByName("GenericDevice Model ID"), "N/A");
        const std::string text = device->LabelProperty().GetValue().ToStdString();
        ASSERT_NE(text, "N/A");
        const std::string uid = wxString::Format("%04x:%08x", GetU16BE(device->GetUID()),
                                                 GetU32BE(device->GetUID() + 2))
                                    .ToStdString();
        EXPECT_NE(ola.Get(uid, "device_label").find(text), std::string::npos) << text;
    }

    // tshark reads each request as an RDM request of the port address, checksum good.
    const std::string decoded = krTest::TsharkDecode(Datagrams(requests, true));
    const int count = static_cast<int>(requests.size());
    EXPECT_EQ(krTest::CountOf(decoded, "ArtRdm packet"), count) << decoded;
    EXPECT_EQ(krTest::CountOf(decoded, "[Checksum Status: Good]"), count) << decoded;
    EXPECT_EQ(krTest::CountOf(decoded, "Command class: Get Command (0x20)"), count) << decoded;
    EXPECT_GE(krTest::CountOf(decoded, "Parameter ID: Device Info (0x0060)"),
              static_cast<int>(responders.size()))
        << decoded;
    EXPECT_EQ(krTest::CountOf(decoded, "Malformed"), 0) << decoded;
}
} // namespace

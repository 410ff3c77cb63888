#include "FakeZyrDevice.h"
#include "MainFrameTestSupport.h"
#include "PrivateNetwork.h"
#include "VethLink.h"
#include "../KorvidObjects/PollReplyTestSupport.h"

#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/NetworkItems/krZYRNodeWV24.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrProgramGlobal.h"
#include "Log/krLog.h"
#include "Object/gxPool.h"
#include "Socket/krSocketEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using krTest::FakeZyrDevice;
using mainFrameTest::NetworkItems;

// The second host on the peer's side of the veth pair: 10.99.0.3.
constexpr unsigned int kSecondPeer = krTest::kVethPeer + 1;
constexpr uint16_t kNodeQN8Oem = 0x009E;
constexpr uint16_t kNodeWV24Oem = 0x0100;
constexpr uint8_t kBacklightIntensity = 5;
constexpr uint8_t kLedsIntensity = 1;
constexpr size_t kPortStatusLength = 10;
// A line state of the port status reply, and the one of the replies after the first.
constexpr uint8_t kTerminated = 2;
constexpr uint8_t kShortCircuit = 3;

Bytes Header(size_t length, uint8_t opcode)
{
    Bytes bytes(length, 0);
    const uint8_t header[] = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, opcode};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    return bytes;
}

// The 222-byte global settings of a third-generation device named name.
Bytes GlobalReply(const char* name)
{
    tZyrProgramGlobal record;
    record.opcode = krZyrNet::kOpReadGlobal;
    record.name = name;
    record.flags = tZyrProgramGlobal::kFlagGeneration3;
    record.lock = tZyrProgramGlobal::kLockOff;
    record.backlight = 1;
    record.version = "4.0.2";
    Bytes reply = Header(tZyrProgramGlobal::kLongLength, krZyrNet::kOpReadGlobal);
    record.Pack(reply.data());
    reply[tZyrProgramGlobal::kBacklightIntensity] = kBacklightIntensity;
    reply[tZyrProgramGlobal::kLedsIntensity] = kLedsIntensity;
    return reply;
}

// The port status of the first two ports, both in the line state.
Bytes PortStatusReply(uint8_t lineState)
{
    constexpr int kEntries = 2;
    Bytes reply = Header(krZyrNet::kPortInfoEntries + kEntries * krZyrNet::kPortInfoEntryLength,
                         krZyrNet::kOpPortStatus);
    reply[krZyrNet::kPortInfoCount] = kEntries;
    for (int i = 0; i < kEntries; ++i)
    {
        const size_t entry = krZyrNet::kPortInfoEntries + i * krZyrNet::kPortInfoEntryLength;
        reply[entry + krZyrNet::kPortInfoLineState] = lineState;
        reply[entry + krZyrNet::kPortInfoLabel] = static_cast<uint8_t>(i);
    }
    return reply;
}

// A device that answers the reads of a node of the model: its global settings and every
// port as a fresh object of the model holds it.
template <class Model>
void LoadReads(FakeZyrDevice& device, const char* name)
{
    Model model;
    device.SetReply(krZyrNet::kOpReadGlobal, GlobalReply(name));
    const krBasePortPropertyList& ports = *model.GetDMXPortList();
    for (size_t index = 0; index < ports.size(); ++index)
    {
        Bytes record = Header(krPortRecord::kMaxLength, krZyrNet::kOpReadPort);
        const int number = static_cast<int>(index);
        record.resize(
            static_cast<size_t>(ports[index]->FillProgramPortPacket(number, record.data())));
        record[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
        device.SetReply(krZyrNet::kOpReadPort, static_cast<uint8_t>(index), 0, record);
    }
}

Bytes PollReply(uint16_t oem, const char* shortName, const char* longName)
{
    krTest::PollReply reply;
    reply.oem = oem;
    reply.shortName = shortName;
    reply.longName = longName;
    return krTest::PollReplyBytes(reply);
}

size_t CountOpcode(const std::vector<Bytes>& requests, uint8_t opcode)
{
    return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), [&](const Bytes& r) {
        return r.size() > krZyrNet::kOpcodeOffset && r[krZyrNet::kOpcodeOffset] == opcode;
    }));
}

// Two devices on the peer's host: a nodeQN 8 at 10.99.0.2, which answers the ArtPolls, and a
// 24-port node at 10.99.0.3, whose poll reply follows each of them. The peer's thread serves
// both until Stop; the test reads their requests after Join.
class ThirdGenerationPeer
{
public:
    ::testing::AssertionResult Connect()
    {
        return m_host.Connect([this] { return Open(); }, [this] { Serve(); });
    }

    void Stop() { m_host.Stop(); }
    void Join() { m_host.Join(); }

    std::unique_ptr<FakeZyrDevice> nodeQN8;
    std::unique_ptr<FakeZyrDevice> nodeWV24;
    // Port-status requests the nodeQN 8 has received; any thread.
    std::atomic<size_t> statusRequests{0};

private:
    bool Open()
    {
        if (!krTest::RunIp("addr add 10.99.0.3/24 dev kq1"))
            return false;
        nodeQN8 = std::make_unique<FakeZyrDevice>(krTest::kVethPeer, FakeZyrDevice::kZyrNetPort);
        nodeWV24 = std::make_unique<FakeZyrDevice>(kSecondPeer, FakeZyrDevice::kZyrNetPort);
        LoadReads<krZYRNode8q>(*nodeQN8, "QN Left");
        LoadReads<krZYRNodeWV24>(*nodeWV24, "Big Rack");
        nodeQN8->SetReply(krZyrNet::kOpPortStatus, PortStatusReply(kTerminated));
        return nodeQN8->IsOk() && nodeWV24->IsOk() &&
               nodeQN8->AnswerArtPoll(
                   PollReply(kNodeQN8Oem, "nodeQN 8", "ZYR Korvid nodeQN 8 ID:21"));
    }

    void Serve()
    {
        const Bytes wv24Reply = PollReply(kNodeWV24Oem, "nodeWV 24", "ZYR Korvid nodeWV 24 ID:22");
        int answered = 0;
        while (!m_host.Stopped())
        {
            nodeQN8->Serve();
            nodeWV24->Serve();
            for (; answered < nodeQN8->GetArtPollCount(); ++answered)
                nodeWV24->SendTo(wv24Reply, krTest::kVethHost, FakeZyrDevice::kArtNetPort);
            const size_t heard = CountOpcode(nodeQN8->GetRequests(), krZyrNet::kOpPortStatus);
            // From the second reply on, the lines have changed.
            if (heard == 1 && statusRequests == 0)
                nodeQN8->SetReply(krZyrNet::kOpPortStatus, PortStatusReply(kShortCircuit));
            statusRequests = heard;
            wxMilliSleep(2);
        }
    }

    mainFrameTest::PeerHost m_host{"kq"};
};

template <class Model>
Model* FindModel()
{
    Model* found = nullptr;
    for (krNetworkItem* item : NetworkItems())
    {
        if (auto* model = dynamic_cast<Model*>(item))
        {
            if (found)
                return nullptr;
            found = model;
        }
    }
    return found;
}

class MainFrameThirdGenerationTest : public mainFrameTest::DeviceModelsTest
{
protected:
    void TearDown() override
    {
        // The test's step watcher counts on the test's locals.
        onStep = nullptr;
        DeviceModelsTest::TearDown();
        krNetworkItem::ForgetUnavailableDevices();
    }
};

// A nodeQN 8 and a 24-port node on another host answer the window's ArtPoll: each becomes
// one object of its model, read with its long global settings and found again by later
// replies. Idle, the nodeQN 8 is asked for its port status at each five-second duty; the
// replies set its ports' line states and log the lines that changed. The 24-port node reports
// no port status and is never asked.
TEST_F(MainFrameThirdGenerationTest,
       ANodeQN8AndA24PortNodeAreFoundReadAndOnlyTheQNIsAskedForPortStatus)
{
    ThirdGenerationPeer peer;
    ASSERT_TRUE(peer.Connect());

    Start();
    int pollReplies = 0;
    frame->Bind(krEVT_ARTPOLL_REPLY, [&](krArtPollReplyEvent& event) {
        ++pollReplies;
        event.Skip();
    });
    krZYRNode8q* qn = nullptr;
    krZYRNodeWV24* wv = nullptr;
    // Each five-second duty that found the nodeQN 8 idle asks it once.
    size_t dutiesWhileIdle = 0;
    onStep = [&](const wxString& step) {
        const krZYRNode8q* asked = FindModel<krZYRNode8q>();
        if (step == "5s node port status" && asked && asked->GetOperation() == krZYR_OP_IDLE)
            ++dutiesWhileIdle;
    };
    ASSERT_TRUE(PumpLong([&] {
        qn = FindModel<krZYRNode8q>();
        wv = FindModel<krZYRNodeWV24>();
        return qn && wv && qn->GetOperation() == krZYR_OP_IDLE &&
               wv->GetOperation() == krZYR_OP_IDLE && qn->NameProperty().GetValue() == "QN Left" &&
               wv->NameProperty().GetValue() == "Big Rack";
    }));
    EXPECT_EQ(NetworkItems().size(), 2u);
    EXPECT_EQ(qn->GetIPAddress(), krTest::kVethPeer);
    EXPECT_EQ(wv->GetIPAddress(), kSecondPeer);
    EXPECT_EQ(qn->GetID(), 21u);
    EXPECT_EQ(wv->GetID(), 22u);
    EXPECT_EQ(qn->GetDeviceCode(), kNodeQN8Oem);
    EXPECT_EQ(wv->GetDeviceCode(), kNodeWV24Oem);
    EXPECT_EQ(qn->BacklightIntensityProperty().GetNumber(), kBacklightIntensity);
    EXPECT_EQ(qn->LedsIntensityProperty().GetNumber(), kLedsIntensity);
    EXPECT_EQ(wv->LedsIntensityProperty().GetNumber(), kLedsIntensity);
    EXPECT_FALSE(qn->IsModified());
    EXPECT_FALSE(wv->IsModified());

    // Later replies find both nodes again.
    const int repliesAfterRead = pollReplies;
    ASSERT_TRUE(PumpLong([&] { return pollReplies >= repliesAfterRead + 2; }));
    EXPECT_EQ(NetworkItems().size(), 2u);
    EXPECT_EQ(FindModel<krZYRNode8q>(), qn);
    EXPECT_EQ(FindModel<krZYRNodeWV24>(), wv);

    // Two port-status exchanges: the first sets where the lines start, the second changes
    // them and logs it.
    ASSERT_TRUE(PumpLong([&] { return peer.statusRequests >= 2; }));
    ASSERT_TRUE(PumpUntil([&] { return mainFrameTest::LogCount("Short Circuit on port") > 0; }));
    for (int index : {0, 1})
        EXPECT_EQ(qn->GetDMXPortList()->at(index)->GetLineState(), kShortCircuit) << index;
    EXPECT_EQ(qn->GetDMXPortList()->at(2)->GetLineState(), 0);
    frame->GetMainTimer().Stop();
    ASSERT_TRUE(PumpUntil([&] { return peer.statusRequests >= dutiesWhileIdle; }));

    peer.Stop();
    peer.Join();
    const std::vector<Bytes>& qnRequests = peer.nodeQN8->GetRequests();
    EXPECT_EQ(CountOpcode(qnRequests, krZyrNet::kOpPortStatus), dutiesWhileIdle);
    for (const Bytes& request : qnRequests)
    {
        if (request[krZyrNet::kOpcodeOffset] == krZyrNet::kOpPortStatus)
        {
            EXPECT_EQ(request.size(), kPortStatusLength);
        }
    }
    EXPECT_EQ(CountOpcode(peer.nodeWV24->GetRequests(), krZyrNet::kOpPortStatus), 0u);
    EXPECT_GT(CountOpcode(peer.nodeWV24->GetRequests(), krZyrNet::kOpReadPort), 0u);
}
} // namespace

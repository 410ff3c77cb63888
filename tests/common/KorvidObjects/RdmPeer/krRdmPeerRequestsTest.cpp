#include "../OlaShownFields.h"
#include "../RdmTestSupport.h"
#include "OlaPeer.h"
#include "PrivateNetwork.h"
#include "VethLink.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krRdmLibDeviceLibary.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <vector>

// The program's RDM requests against olad's responders: a node of the program on this host,
// whose port 0 the fake node at the far end of a veth pair fronts, relaying each message to
// olad over Art-Net. The node, its port and the RDM devices run on time the test steps; the
// take-over worker's visits of the port are the test's own calls. The fake node can hold what
// olad answered and hand it back later.
namespace
{
using namespace krTest::rdm;
using krTest::FakeZyrDevice;
using krTest::OlaPeer;
using krTest::RdmUid;

constexpr uint8_t kPortByte = 0;
constexpr int kDeviceInfo = 0x0060;
// Offsets in an E1.20 message without its start code: the transaction number, the response
// type, the parameter data length and the data.
constexpr size_t kTransaction = 14;
constexpr size_t kResponseType = 15;
constexpr size_t kDataLength = 22;
constexpr size_t kData = 23;
// Where the message begins in an ArtRdm.
constexpr size_t kArtRdmMessage = 24;
constexpr uint8_t kAck = 0x00;
// What a datagram may take to cross the pair and come back; only a lost one waits this long.
constexpr auto kDatagramGuard = std::chrono::seconds(5);

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The bytes as olad's tools print a label: those beyond ASCII as "\xNN".
std::string AsOladPrints(const std::string& bytes)
{
    std::string text;
    for (const unsigned char c : bytes)
    {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, c < 0x80 ? "%c" : "\\x%02x", c);
        text += escaped;
    }
    return text;
}

class RdmPeerRequestsTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        ASSERT_TRUE(network.Result());
        if (const ::testing::AssertionResult allowed = krTest::CanMakeVethPair("rdmr"); !allowed)
            GTEST_SKIP() << allowed.message();
        ::testing::AssertionResult started = ::testing::AssertionFailure() << "never started";
        std::shared_future<void> stopped = peerStop.get_future().share();
        ASSERT_TRUE(link.Connect(
            [this, &started] {
                far =
                    std::make_unique<FakeZyrDevice>(krTest::kVethPeer, FakeZyrDevice::kZyrNetPort);
                started = ola.Start();
                return far->IsOk() && started &&
                       far->RelayRdmTo(ola.GetArtNetAddress(),
                                       static_cast<uint16_t>(ola.GetPortAddress()), kPortByte);
            },
            // The far node is served from the test's thread; its sockets stay the peer's.
            [stopped] { stopped.wait(); }))
            << started.message();
        linked = true;
        stream = std::make_unique<krTest::ZyrDeviceStream>(*far, krTest::kVethHost);
        ASSERT_TRUE(stream->IsOk());
        responders = ola.Discover();
        ASSERT_GE(responders.size(), 2u);

        g_RdmMode = 1;
        g_GlobalRDMEnabled = true;
        node.SetZyrNetSender(stream.get());
        node.SetIPAddress(krTest::kVethPeer);
        node.SetRequestClock(clock.Function());
        node.SetRdmPorts({kPortByte});
        port.SetRdmActive(true);
        // The node lists olad's responders behind the port.
        node.GetRDMDeviceList(kPortByte);
        ASSERT_TRUE(FarHears(1));
        ASSERT_TRUE(NodeGets(1));
        ASSERT_EQ(port.GetRDMDevices().size(), responders.size());
        port.SetHoldOff(0);
        g_RdmLibDeviceLibrary = &library;
        // Each device fetches its information first; the tests ask what follows.
        ASSERT_TRUE(FetchEverything());
    }

    void TearDown() override
    {
        UniverseShow::TearDown();
        if (linked)
            peerStop.set_value();
        link.Join();
    }

    krRdmDevice* Device(const RdmUid& uid)
    {
        const int index = port.GetRDMDeviceIndex(uid.bytes.data());
        return index < 0 ? nullptr : port.GetRDMDevices().at(static_cast<size_t>(index));
    }

    // Serves what reached the far node (olad asked at once for each message), until it has
    // heard count requests in all.
    bool FarHears(size_t count)
    {
        const auto end = std::chrono::steady_clock::now() + kDatagramGuard;
        do
        {
            far->Serve();
            if (far->GetRequests().size() >= count)
                return true;
            wxMilliSleep(1);
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    // Hands the node the replies that come back, until count of them have.
    bool NodeGets(int count)
    {
        const auto end = std::chrono::steady_clock::now() + kDatagramGuard;
        int got = 0;
        do
        {
            got += stream->Deliver(node);
            if (got >= count)
                return got == count;
            wxMilliSleep(1);
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    // One 50 ms tick of the devices and the port, then the take-over worker's visit of the
    // port. What the visit sent reaches the far node; while the far node answers, its reply
    // comes back within the tick.
    ::testing::AssertionResult Tick()
    {
        clock.Advance(kTick);
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* rdm = dynamic_cast<krRdmDevice*>(object))
                rdm->HandleTimer(kTick);
        port.HandleTimer(kTick);
        const size_t heard = far->GetRequests().size();
        const size_t answered = far->GetReceivedArtRdm().size();
        if (!port.ProcessPendingRDMPackets())
            return ::testing::AssertionSuccess();
        if (!FarHears(heard + 1))
            return ::testing::AssertionFailure() << "the far node heard nothing";
        if (answering && far->GetReceivedArtRdm().size() > answered && !NodeGets(1))
            return ::testing::AssertionFailure() << "olad's answer did not come back";
        return ::testing::AssertionSuccess();
    }

    // Ticks until every RDM device has fetched its information and asks nothing more.
    ::testing::AssertionResult FetchEverything()
    {
        for (int tick = 0; tick < 4000; ++tick)
        {
            if (::testing::AssertionResult ticked = Tick(); !ticked)
                return ticked;
            bool done = !port.IsRDMRequestOutstanding();
            for (gxObjectWithProperties* object : *pool.GetPool())
                if (auto* rdm = dynamic_cast<krRdmDevice*>(object))
                    done = done && rdm->GetInformationPhase() == 0 &&
                           rdm->GetPendingPackets().empty() &&
                           rdm->GetRequestState() == krRdmDevice::kIdle;
            if (done)
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the devices never finished their fetch";
    }

    ::testing::AssertionResult Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            if (::testing::AssertionResult ticked = Tick(); !ticked)
                return ticked;
        return ::testing::AssertionSuccess();
    }

    void SetMode(FakeZyrDevice::Mode mode)
    {
        far->SetMode(mode);
        answering = mode == FakeZyrDevice::Mode::Answer;
    }

    // The RDM messages the far node heard from its request first on (each from the message's
    // sub-start code).
    std::vector<Bytes> Messages(size_t first = 0) const
    {
        std::vector<Bytes> messages;
        const std::vector<Bytes>& requests = far->GetRequests();
        for (size_t i = first; i < requests.size(); ++i)
            if (requests[i].size() > krZyrRdm::kMessage + kData &&
                requests[i][krZyrNet::kOpcodeOffset] == krZyrNet::kOpRdmMessage)
                messages.emplace_back(requests[i].begin() + krZyrRdm::kMessage, requests[i].end());
        return messages;
    }

    // Outlives the devices, which the show's pool deletes.
    krRdmLibDeviceLibary library;
    // The private network outlives olad and the far node.
    krTest::PrivateNetworkScope network;
    OlaPeer ola;
    std::unique_ptr<FakeZyrDevice> far;
    krTest::VethLink link{"rdmr"};
    std::unique_ptr<krTest::ZyrDeviceStream> stream;
    std::vector<RdmUid> responders;
    krTest::SteppedClock clock;
    RdmNode node;
    krBasePortProperty& port = node.Port(kPortByte);
    // Set to end the peer's thread.
    std::promise<void> peerStop;
    bool linked = false;
    bool answering = true;
};

// A reply that olad gave to the first sending of a request, held by the node until the request
// had been sent again, answered and the next request sent, used to end the wait for that next
// request: it came from the same UID and sub-device, and nothing else was compared. Each
// request carries a transaction number of its own, kept by its resends, and only a reply with
// that number answers it.
TEST_F(RdmPeerRequestsTest, ALateReplyToAResentRequestDoesNotAnswerTheNextOne)
{
    krRdmDevice* device = Device(responders.front());
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->SendGetCommand(kDeviceInfo, nullptr, 0));
    ASSERT_TRUE(device->SendGetCommand(kDeviceInfo, nullptr, 0));
    const size_t first = far->GetRequests().size();
    const size_t answeredBefore = far->GetReceivedArtRdm().size();

    // The request goes out; olad's answer waits in the node. 200 ms later it goes out again
    // and is answered again, the answer held too.
    SetMode(FakeZyrDevice::Mode::Late);
    ASSERT_TRUE(Tick());
    ASSERT_EQ(Messages(first).size(), 1u);
    ASSERT_TRUE(Ticks(4));
    ASSERT_EQ(Messages(first).size(), 2u);
    ASSERT_EQ(far->GetReceivedArtRdm().size() - answeredBefore, 2u) << ola.Log();

    // The answer to the first sending answers the request.
    ASSERT_EQ(far->SendHeld(1), 1);
    ASSERT_TRUE(NodeGets(1));
    EXPECT_FALSE(port.IsRDMRequestOutstanding());
    EXPECT_EQ(device->GetRequestState(), krRdmDevice::kIdle);

    // The next request goes out and waits; the answer to the resend comes now.
    ASSERT_TRUE(Tick());
    ASSERT_EQ(Messages(first).size(), 3u);
    ASSERT_EQ(device->GetRequestState(), krRdmDevice::kWaiting);
    ASSERT_EQ(far->SendHeld(1), 1);
    ASSERT_TRUE(NodeGets(1));
    EXPECT_TRUE(port.IsRDMRequestOutstanding()) << "the late reply answered the next request";
    EXPECT_EQ(device->GetRequestState(), krRdmDevice::kWaiting);

    // Its own answer ends the wait.
    ASSERT_EQ(far->SendHeld(1), 1);
    ASSERT_TRUE(NodeGets(1));
    EXPECT_FALSE(port.IsRDMRequestOutstanding());
    EXPECT_EQ(device->GetRequestState(), krRdmDevice::kIdle);
    EXPECT_EQ(far->GetReceivedArtRdm().size() - answeredBefore, 3u);

    // The three sendings, as they went out and as olad answered them.
    const std::vector<Bytes> messages = Messages(first);
    const uint8_t number = messages[0][kTransaction];
    EXPECT_EQ(messages[1][kTransaction], number) << "a resend keeps the number";
    EXPECT_EQ(messages[2][kTransaction], static_cast<uint8_t>(number + 1));
    std::vector<int> answeredNumbers;
    for (size_t i = answeredBefore; i < far->GetReceivedArtRdm().size(); ++i)
        answeredNumbers.push_back(far->GetReceivedArtRdm()[i].at(kArtRdmMessage + kTransaction));
    EXPECT_EQ(answeredNumbers, (std::vector<int>{number, number, (number + 1) & 0xFF}));
}

// A label of 40 characters, the cut after 32 bytes falling inside a two-byte character: what
// goes out is the 31 bytes before it, which olad takes and reads back. The cut used to count
// 32 characters, so that 38 bytes went out.
TEST_F(RdmPeerRequestsTest, AFortyCharacterLabelGoesOutAsAtMost32BytesOfWholeCharacters)
{
    const auto movingLight =
        std::find_if(responders.begin(), responders.end(), [&](const RdmUid& uid) {
            return ola.Get(uid.text, "device_info").find("Moving yoke fixture") !=
                   std::string::npos;
        });
    ASSERT_NE(movingLight, responders.end());
    krRdmDevice* device = Device(*movingLight);
    ASSERT_NE(device, nullptr);
    const std::string label = "B\xC3\xBChne links, Tr\xC3\xA4ger \xC3\xBC"
                              "berm Br\xC3\xBC"
                              "cke S\xC3\xBC"
                              "d 123";
    ASSERT_EQ(wxString::FromUTF8(label.c_str()).length(), 40u);
    // Byte 32 is the second byte of the "ü" of "Brücke".
    const std::string sent = label.substr(0, 31);
    ASSERT_EQ(sent, "B\xC3\xBChne links, Tr\xC3\xA4ger \xC3\xBC"
                    "berm Br");

    const size_t first = far->GetRequests().size();
    const size_t answered = far->GetReceivedArtRdm().size();
    device->LabelProperty().SetValue(wxString::FromUTF8(label.c_str()));
    device->PropertyChanged("GenericLabel");
    ASSERT_TRUE(Ticks(2));
    const std::vector<Bytes> messages = Messages(first);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(static_cast<size_t>(messages[0][kDataLength]), sent.size());
    EXPECT_EQ(std::string(messages[0].begin() + kData, messages[0].begin() + kData + sent.size()),
              sent);
    EXPECT_EQ(device->LabelProperty().GetValue(), wxString::FromUTF8(sent.c_str()));
    ASSERT_EQ(far->GetReceivedArtRdm().size(), answered + 1);
    EXPECT_EQ(far->GetReceivedArtRdm().back().at(kArtRdmMessage + kResponseType), kAck)
        << "olad's answer";
    EXPECT_FALSE(port.IsRDMRequestOutstanding());

    const std::string read = Lower(ola.Get(movingLight->text, "device_label"));
    EXPECT_NE(read.find(Lower(AsOladPrints(sent))), std::string::npos) << read;
    EXPECT_EQ(read.find("cke"), std::string::npos) << read;
}

// A device whose node loses it for two seconds, six times over, with requests waiting all the
// while: each outage costs a failure, as the request taken when it began goes unanswered three
// times, and the next good reply starts the count again. The failures used to add up over the
// device's life, and the sixth outage left it "Bad Communication" and served no more.
TEST_F(RdmPeerRequestsTest, ADeviceOutOfReachForTwoSecondsAtATimeStaysServed)
{
    krRdmDevice* device = Device(responders.front());
    ASSERT_NE(device, nullptr);
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(device->SendGetCommand(kDeviceInfo, nullptr, 0));
    const krRdmPacketFiFo& queue = port.GetRDMQueue();
    for (int outage = 1; outage <= 6; ++outage)
    {
        SCOPED_TRACE(outage);
        // A good reply first.
        const size_t answered = far->GetReceivedArtRdm().size();
        for (int tick = 0; tick < 100 && far->GetReceivedArtRdm().size() == answered; ++tick)
            ASSERT_TRUE(Tick());
        ASSERT_GT(far->GetReceivedArtRdm().size(), answered) << "the device was not asked";
        EXPECT_EQ(queue.GetFailures(device), 0);

        SetMode(FakeZyrDevice::Mode::Silent);
        ASSERT_TRUE(Ticks(40));
        EXPECT_EQ(queue.GetFailures(device), 1);
        SetMode(FakeZyrDevice::Mode::Answer);
    }
    ASSERT_TRUE(Ticks(20));
    EXPECT_FALSE(queue.IsBlackListed(device));
    EXPECT_EQ(device->GetStatus(), krRdmDevice::kOnline);
    EXPECT_EQ(device->GetPropertyStringByName("GenericStatus"), "Online");
}
} // namespace

namespace
{
// Every responder behind the node's port has fetched its information through the node: what
// it shows is what olad's own tools read.
TEST_F(RdmPeerRequestsTest, EveryDeviceShowsWhatOladReports)
{
    for (const RdmUid& uid : responders)
    {
        SCOPED_TRACE(uid.text);
        krRdmDevice* device = Device(uid);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->GetInformationPhase(), 0);
        EXPECT_TRUE(krTest::ShowsWhatOlaReports(*device, ola, uid.text));
    }
}

// Two moving lights of one model in one personality: the model questions go out once, for
// the first of them; the second asks only its own values.
TEST_F(RdmPeerRequestsTest, TwoMovingLightsInOnePersonalityFetchTheirModelOnce)
{
    std::vector<krRdmDevice*> movingLights;
    for (const RdmUid& uid : responders)
        if (Device(uid)->GetPropertyStringByName("GenericType") == "OLA Moving Light")
            movingLights.push_back(Device(uid));
    ASSERT_EQ(movingLights.size(), 2u);
    ASSERT_EQ(movingLights[0]->GetLibDevice(), movingLights[1]->GetLibDevice());
    const auto asked = [&](const krRdmDevice* device, int pid) {
        int count = 0;
        for (const Bytes& message : Messages())
            count += std::equal(device->GetUID(), device->GetUID() + 6, message.begin() + 2) &&
                     GetU16BE(&message[20]) == static_cast<unsigned>(pid);
        return count;
    };
    const krRdmDevice* loader = movingLights[0]->IsLoader() ? movingLights[0] : movingLights[1];
    const krRdmDevice* other = loader == movingLights[0] ? movingLights[1] : movingLights[0];
    for (const int pid : {0x0050, 0x00E1, 0x0121, 0x0120, 0x0051})
    {
        SCOPED_TRACE(pid);
        EXPECT_GT(asked(loader, pid), 0);
        EXPECT_EQ(asked(other, pid), 0);
    }
    EXPECT_EQ(asked(other, 0x0060), 1);
    EXPECT_EQ(asked(loader, 0x00E1), 4);
    EXPECT_EQ(asked(loader, 0x0121), 17);
    EXPECT_EQ(other->GetPropertyStringByName("InfoFootprint"), "17");
}

// olad's advanced dimmer refuses a lock state with a wrong PIN: the refusal reaches the console
// and the log pane as a wrong PIN, and the dimmer stays as it was.
TEST_F(RdmPeerRequestsTest, AWrongPinForTheLockStateIsLoggedAsSuch)
{
    krRdmDevice* dimmer = nullptr;
    RdmUid dimmerUid;
    for (const RdmUid& uid : responders)
        if (krRdmDevice* device = Device(uid);
            device && device->GetPropertyStringByName("GenericType") == "OLA E1.37-1 Dimmer")
        {
            dimmer = device;
            dimmerUid = uid;
        }
    ASSERT_NE(dimmer, nullptr);
    const std::string before = ola.Get(dimmerUid.text, "lock_state");
    std::vector<wxString> logged;
    krSetLogObserver([&](const wxString& text, gxObjectWithProperties* sender, bool alert) {
        if (sender == dimmer && !alert)
            logged.push_back(text);
    });
    // PIN 9999, lock state 1.
    const unsigned char lock[] = {0x27, 0x0F, 0x01};
    ASSERT_TRUE(dimmer->SendSetCommand(0x0641, lock, sizeof lock));
    testing::internal::CaptureStdout();
    const ::testing::AssertionResult served = Ticks(20);
    const std::string console = testing::internal::GetCapturedStdout();
    krSetLogObserver({});
    ASSERT_TRUE(served);
    EXPECT_NE(console.find("Wrong PIN Code\nReceived NACK Code 0006: Wrong PIN Code\n"),
              std::string::npos)
        << console;
    EXPECT_EQ(logged, std::vector<wxString>{"Received NACK Code 0006: Wrong PIN Code"});
    EXPECT_EQ(ola.Get(dimmerUid.text, "lock_state"), before);
}
} // namespace

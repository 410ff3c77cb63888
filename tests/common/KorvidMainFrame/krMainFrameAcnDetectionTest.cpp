// The sACN universe detection in the main window: made at start-up, shown by the detection
// command, driven by the main timer, finding a sender over multicast in a private network
// namespace; and the show's sACN memberships renewed when the interfaces change.
#include "../Dialogs/BaseDialogsTestSupport.h"
#include "../Socket/AcnGoldenPackets.h"
#include "../Socket/SocketTestSupport.h"
#include "AcnMemberships.h"
#include "MainFrameTestSupport.h"
#include "PrivateNetwork.h"

#include "Dialogs/krsACNDetection.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "Object/gxPool.h"
#include "Socket/krAcnSocket.h"
#include "ToolBar/krToolBar.h"

#include <gtest/gtest.h>

#include <netinet/in.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using krTest::AddShowUniverse;
using krTest::JoinedAcnUniverses;
using krTest::UniverseRange;

const std::string kInterface = "kracn0";
constexpr unsigned int kInterfaceAddress = 0x0A610001; // 10.97.0.1
constexpr int kTickMs = 50;

// The window in a network namespace of the test's own with one interface besides lo, on which
// the sACN socket joins its groups and a sender of the test multicasts to them.
class MainFrameAcnDetectionTest : public mainFrameTest::MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        ASSERT_TRUE(network.Result());
        ASSERT_TRUE(krTest::AddAcnInterface(kInterface, "10.97.0.1/24"));
        ASSERT_TRUE(krTest::RunIp("route add 224.0.0.0/4 dev " + kInterface));
        sender = std::make_unique<krTest::FakeDevice>(kInterfaceAddress);
        ASSERT_TRUE(sender->IsBound());
        const in_addr from{htonl(kInterfaceAddress)};
        ASSERT_TRUE(sender->SetOption(IPPROTO_IP, IP_MULTICAST_IF, &from, sizeof from));
    }

    void TearDown() override
    {
        MainFrameTest::TearDown();
        sender.reset();
    }

    // One sACN frame with the levels to the universe's group.
    bool Multicast(unsigned int universe, const std::vector<uint8_t>& levels) const
    {
        return sender->SendTo(krAcnSocket::GroupOf(universe), krAcnSocket::kPort,
                              krTest::AcnPacket(universe, levels));
    }

    krsACNDetection* Detection() const { return frame->GetAcnDetection(); }

    krTool& DetectionTool() const
    {
        auto* bar = dynamic_cast<krToolBar*>(wxWindow::FindWindowByName("ToolBar", frame));
        return *bar->GetTool(krsACNDetection::ID_DETECTION_TOOL);
    }

    void PressDetectionTool()
    {
        wxCommandEvent press(wxEVT_BUTTON, krsACNDetection::ID_DETECTION_TOOL);
        frame->ProcessWindowEvent(press);
    }

    // Multicasts frames with the level until the universe shows it; false when it did not
    // within the guard.
    bool Receives(unsigned int universe, uint8_t level)
    {
        return PumpUntil([&] {
            Multicast(universe, {level});
            frame->MakeRequestedUniverses();
            const krUniverse* found =
                krUniverse::FindUniverse(static_cast<int>(universe), krUNIVERSE_SACN);
            return found && found->GetReceivedValue(1) == level;
        });
    }

    krTest::PrivateNetworkScope network;
    std::unique_ptr<krTest::FakeDevice> sender;
};

TEST_F(MainFrameAcnDetectionTest, StartUpMakesTheDetectionHidden)
{
    StartWithoutTimer();
    EXPECT_EQ(CountStep("31.6 sACN detection"), 1u);
    ASSERT_NE(Detection(), nullptr);
    EXPECT_EQ(Detection()->GetParent(), frame);
    EXPECT_FALSE(Detection()->IsShown());
}

// A sender in the second window of the scan is found: its universe is made and goes on
// receiving after the scan has left the window, with every other group left.
TEST_F(MainFrameAcnDetectionTest, AScanFindsASenderWhoseUniverseKeepsReceiving)
{
    constexpr unsigned int kSent = 25;
    StartWithoutTimer();
    PressDetectionTool();
    ASSERT_TRUE(Detection()->IsShown());
    baseDialogsTest::Press(Detection(), wxID_OK);
    Ticks(1, kTickMs);
    ASSERT_TRUE(Detection()->IsRunning());
    EXPECT_TRUE(DetectionTool().rotating);
    EXPECT_EQ(JoinedAcnUniverses(kInterface), UniverseRange(1, 20));

    Ticks(krsACNDetection::kWindowMs / kTickMs, kTickMs);
    ASSERT_EQ(Detection()->GetWindowStart(), 21);
    ASSERT_TRUE(Receives(kSent, 7));
    EXPECT_EQ(g_UniverseList->GetPool()->size(), 1u);

    Ticks(krsACNDetection::kWindowMs / kTickMs, kTickMs);
    EXPECT_FALSE(Detection()->IsRunning());
    EXPECT_FALSE(DetectionTool().rotating);
    EXPECT_EQ(DetectionTool().angle, 0);
    EXPECT_EQ(JoinedAcnUniverses(kInterface), std::set<unsigned int>{kSent});
    EXPECT_TRUE(Receives(kSent, 99));
}

// After an interface was added every sACN universe of the show, receiving or not, joins on it;
// the numbers of Art-Net and ShowNet universes are no sACN groups. The receiving ones used to
// be left out, and the other types joined as sACN.
TEST_F(MainFrameAcnDetectionTest, AnInterfaceChangeJoinsExactlyTheShowsSacnUniverses)
{
    StartWithoutTimer();
    AddShowUniverse(5, krUNIVERSE_SACN);
    AddShowUniverse(9, krUNIVERSE_SACN);
    AddShowUniverse(7, krUNIVERSE_ARTNET);
    AddShowUniverse(3, krUNIVERSE_SHOWNET);
    ASSERT_TRUE(Receives(5, 12));
    Ticks(1000 / kTickMs, kTickMs);
    ASSERT_NE(krUniverse::FindUniverse(5, krUNIVERSE_SACN)->GetStatus(), krUNIVERSE_STATUS_NONE);
    ASSERT_EQ(JoinedAcnUniverses(kInterface), (std::set<unsigned int>{5, 9}));

    const size_t joinedBefore = CountStep("1s sACN groups joined again");
    ASSERT_TRUE(krTest::AddAcnInterface("kracn1", "10.96.0.1/24"));
    Ticks(1000 / kTickMs, kTickMs);
    EXPECT_EQ(CountStep("1s sACN groups joined again"), joinedBefore + 1);
    EXPECT_EQ(JoinedAcnUniverses("kracn1"), (std::set<unsigned int>{5, 9}));
    EXPECT_EQ(JoinedAcnUniverses(kInterface), (std::set<unsigned int>{5, 9}));
}

TEST_F(MainFrameAcnDetectionTest, WithoutTheZyrnetSocketThereIsNoDetection)
{
    mainFrameTest::BoundUdpSocket other(mainFrameTest::kZyrnetWirePort, false);
    ASSERT_TRUE(other.IsBound());
    krTest::ModalAnswers::Push(wxID_OK);
    Start();
    EXPECT_EQ(Detection(), nullptr);
    PressDetectionTool();
    EXPECT_TRUE(JoinedAcnUniverses(kInterface).empty());
}
} // namespace

#include "ZyrNodeConnectionTestSupport.h"
#include "FakeZyrDevice.h"
#include "NodeServicesDouble.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrNetRecorder.h"
#include "ZyrNodeTestSupport.h"
#include "../Socket/SocketTestSupport.h"

#include "Socket/krNetworkInterfaces.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrNetSender.h"

#include <gtest/gtest.h>

#include <wx/stattext.h>
#include <wx/time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

namespace
{
using namespace connectionTest;

TEST_F(krZYRNodeConnectionTest, IdentifyGoesOutBesideARunningRead)
{
    node.Read();
    ASSERT_EQ(node.GetPendingOpcode(), krZyrNet::kOpReadGlobal);
    const int pendingLength = node.GetPendingLength();
    node.Identify();
    // Identify used to go through the request engine and replace the read's pending
    // request, so the read was never resent and its answer was dropped as unexpected.
    EXPECT_EQ(node.GetOperation(), krZYR_OP_READ);
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpReadGlobal);
    EXPECT_EQ(node.GetPendingLength(), pendingLength);
    const std::vector<ZyrNetRecorder::Datagram> identify = SentWithOpcode(krZyrNet::kOpIdentify);
    ASSERT_EQ(identify.size(), 1u);
    EXPECT_EQ(identify[0].bytes,
              (Bytes{0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x27, 0x10}));
    EXPECT_EQ(identify[0].ip, kDeviceIp);

    // Idle, nothing is left pending to time out.
    TestZyrNode idle;
    ZyrNetRecorder idleRecorder;
    idle.SetZyrNetSender(&idleRecorder);
    idle.Identify();
    EXPECT_EQ(idleRecorder.Sent().size(), 1u);
    EXPECT_EQ(idle.GetPendingLength(), 0);
    EXPECT_EQ(idle.GetOperation(), krZYR_OP_IDLE);
}
} // namespace

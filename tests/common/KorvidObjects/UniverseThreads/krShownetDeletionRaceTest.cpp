/*
 * Streams Shownet frames into universe 5 through the shared race fixture while the test's own
 * thread deletes and re-creates it.
 */
#include "../../Socket/ShownetTestSupport.h"
#include "ReceiveDeletionRace.h"

#include "Socket/krShownetReceiveThread.h"
#include "Socket/krShownetSocket.h"

#include <gtest/gtest.h>

namespace
{
using ShownetDeletionRace = krTest::ReceiveDeletionRace<krShownetSocket, krShownetReceiveThread>;

// Frames for universe 5, full and cut short.
TEST_F(ShownetDeletionRace, UniverseDeletedWhileItsFramesStreamIn)
{
    // 0x42 is the highest value Race accepts in channel 1.
    Race(5, krUNIVERSE_SHOWNET,
         {krTest::ShownetPacket(4 * 512 + 100, 512, {3, 1, 2}),
          krTest::ShownetPacket(4 * 512 + 1, 512, krTest::ShownetRuns(512, 0x42))},
         0x42);
}
} // namespace

#include "../../Socket/AcnGoldenPackets.h"
#include "ReceiveDeletionRace.h"

#include "Socket/krACNReceiveThread.h"
#include "Socket/krAcnSocket.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using AcnDeletionRace = krTest::ReceiveDeletionRace<krTest::AcnSocket, krACNReceiveThread>;

// Frames for universe 5: full, short, and one whose count the data does not reach.
TEST_F(AcnDeletionRace, UniverseDeletedWhileItsFramesStreamIn)
{
    std::vector<uint8_t> beyond = krTest::kAcnData;
    krTest::PutAcn16(beyond, krTest::kAcnCountOffset, 513);
    Race(5, krUNIVERSE_SACN,
         {krTest::AcnPacket(5, std::vector<uint8_t>(512, 0x42)), krTest::kAcnData, beyond}, 0x42);
}
} // namespace

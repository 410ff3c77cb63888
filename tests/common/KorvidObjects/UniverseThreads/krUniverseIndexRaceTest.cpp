// A receive thread looks universes up while the user-interface thread changes the universe list
// and the universes' numbers and types. Built and run under ThreadSanitizer by scripts/test.sh
// as well: it must report nothing.

#include "../UniverseTestSupport.h"

#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseIndex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
constexpr unsigned int kSender = 0x0A000001; // 10.0.0.1
constexpr int kRounds = 150;

struct Pair
{
    int index;
    int type;
};

const Pair kPairs[] = {{1, krUNIVERSE_ARTNET}, {2, krUNIVERSE_ARTNET}, {1, krUNIVERSE_SACN}};

using UniverseIndexRaceTest = krTest::UniverseShow;

// Every universe found carries the pair it was asked for and takes a frame, under the guard.
void LookUpUntilDone(const std::atomic<bool>& done, std::atomic<long>& found)
{
    const std::vector<uint8_t> packet = krTest::ArtDmxPacket(std::vector<uint8_t>(512, 7));
    std::atomic<unsigned int> cachedSender{0};
    while (!done)
    {
        for (const Pair& pair : kPairs)
        {
            wxMutexLocker lock(g_UniverseList->GetMutex());
            krUniverse* universe = krUniverse::FindUniverseLocked(pair.index, pair.type);
            if (!universe)
                continue;
            EXPECT_EQ(universe->GetLookupKey(), krUniverseIndex::MakeKey(pair.index, pair.type));
            universe->UpdateSender(kSender, &cachedSender);
            universe->HandleArtNetDmx(packet.data(), packet.size(), kSender, 0);
            universe->ReleaseSenderSlot(&cachedSender);
            ++found;
        }
        // A receive thread waits for datagrams between its look-ups.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

TEST_F(UniverseIndexRaceTest, ListAndNumberChangesAgainstAReceiveThread)
{
    // A history ring a universe would spend most of the rounds on.
    g_LogEnabled = false;
    std::atomic<bool> done{false};
    std::atomic<long> found{0};
    std::thread receiver(LookUpUntilDone, std::cref(done), std::ref(found));

    for (int round = 0; round < kRounds; ++round)
    {
        krUniverse* made = krUniverse::GetUniverse(1, krUNIVERSE_ARTNET);
        ASSERT_NE(made, nullptr);
        krUniverse* duplicate = AddUniverse(1, krUNIVERSE_ARTNET, "Duplicate");
        pool.ProcessPendingEvents();
        made->IDProperty().SetValue(2);
        made->Notify(gxEVT_OBJECT_CHANGED);
        duplicate->TypeProperty().SetValue(krUNIVERSE_SACN);
        duplicate->PropertyChanged(duplicate->TypeProperty().GetName());
        if (round % 3 == 0)
        {
            g_UniverseList->Clear();
            g_UniverseList->ReCreateList();
        }
        pool.Remove(made, round % 2 == 0, false, true);
        pool.Remove(duplicate, round % 2 == 1, false, true);
    }
    done = true;
    receiver.join();

    EXPECT_TRUE(g_UniverseList->GetPool()->empty());
    EXPECT_EQ(krUniverse::FindUniverse(1, krUNIVERSE_ARTNET), nullptr);
    RecordProperty("found", static_cast<int>(found.load()));
}
} // namespace

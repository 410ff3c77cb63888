// The receive threads of the three protocols store changing levels into universes' histories
// while the store's keeper folds them within a small budget and the user-interface thread
// reads, copies and rebuilds the histories and changes the budget. Built and run under
// ThreadSanitizer by scripts/test.sh as well: it must report nothing.

#include "../UniverseTestSupport.h"

#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHistoryStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

constexpr unsigned int kSender = 0x0A000001; // 10.0.0.1
constexpr int kUniverses = 4;
const int kTypes[] = {krUNIVERSE_ARTNET, krUNIVERSE_SACN, krUNIVERSE_SHOWNET};

class UniverseHistoryRaceTest : public krTest::UniverseShow
{
protected:
    void TearDown() override
    {
        UniverseShow::TearDown();
        krUniverseHistoryStore::Get().SetBudget(krUniverseHistoryStore::kDefaultBudget);
    }
};

void Deliver(krUniverse* universe, int type, const std::vector<uint8_t>& values)
{
    switch (type)
    {
    case krUNIVERSE_ARTNET:
    {
        const std::vector<uint8_t> packet = krTest::ArtDmxPacket(values);
        universe->HandleArtNetDmx(packet.data(), packet.size(), kSender, 0);
        return;
    }
    case krUNIVERSE_SACN:
        universe->HandlesACNDmx(kSender, 0, 100, values.data(), 512, 0);
        return;
    default:
        universe->HandleShownetDmx(kSender, values.data(), 512);
        return;
    }
}

// A receive thread of one type: every channel of every universe changes each frame.
void FeedUntilDone(int type, const std::atomic<bool>& done, std::atomic<long>& frames)
{
    std::atomic<unsigned int> cachedSenders[kUniverses] = {};
    std::vector<uint8_t> values(512);
    for (long n = 0; !done; ++n)
    {
        const int index = 1 + static_cast<int>(n % kUniverses);
        std::fill(values.begin(), values.end(), static_cast<uint8_t>(n / kUniverses));
        wxMutexLocker lock(g_UniverseList->GetMutex());
        krUniverse* universe = krUniverse::FindUniverseLocked(index, type);
        if (!universe)
            continue;
        std::atomic<unsigned int>& cached = cachedSenders[index - 1];
        if (cached.load() != kSender)
            universe->UpdateSender(kSender, &cached);
        Deliver(universe, type, values);
        ++frames;
    }
    wxMutexLocker lock(g_UniverseList->GetMutex());
    for (int index = 1; index <= kUniverses; ++index)
        if (krUniverse* universe = krUniverse::FindUniverseLocked(index, type))
            universe->ReleaseSenderSlot(&cachedSenders[index - 1]);
}

// Reads every step of the history: each exact frame has one level on all channels, and each
// bucket's minimum lies at or below its maximum.
void ReadHistory(krUniverse* universe)
{
    const krUniverseReceiver::View view = universe->ViewReceivedData();
    krUniverseHistoryWalk walk = view.History();
    krUniverseHistoryStep step{};
    while (walk.Next(step))
    {
        if (step.exact)
            EXPECT_EQ(step.minimum[0], step.minimum[511]);
        else
            EXPECT_LE(step.minimum[300], step.maximum[300]);
    }
}

void WorkTheHistories(int round)
{
    for (const int type : kTypes)
    {
        krUniverse* universe = krUniverse::GetUniverse(1 + round % kUniverses, type);
        ASSERT_NE(universe, nullptr);
        ReadHistory(universe);
        if (round % 7 == 0)
            krUniverseHistorySnapshot snapshot = universe->ViewReceivedData().TakeHistorySnapshot();
        if (round % 11 == 0)
        {
            universe->MinimumLogTimeProperty().SetValue(10 + round % 3);
            universe->PropertyChanged("Universe_LoggingMinimum Log Time");
        }
    }
    if (round % 97 == 0)
        krUniverseHistoryStore::Get().SetBudget(size_t{1 + round % 2} << 20);
}

TEST_F(UniverseHistoryRaceTest, ReceiveThreadsKeeperAndUserInterfaceThread)
{
    krUniverseHistoryStore::Get().SetBudget(size_t{1} << 20);
    for (const int type : kTypes)
        for (int index = 1; index <= kUniverses; ++index)
            ASSERT_NE(krUniverse::GetUniverse(index, type), nullptr);

    std::atomic<bool> done{false};
    std::atomic<long> frames{0};
    std::vector<std::thread> receivers;
    for (const int type : kTypes)
        receivers.emplace_back(FeedUntilDone, type, std::cref(done), std::ref(frames));

    const auto end = std::chrono::steady_clock::now() + 3s;
    int rounds = 0;
    for (; std::chrono::steady_clock::now() < end; ++rounds)
        WorkTheHistories(rounds);
    done = true;
    for (std::thread& receiver : receivers)
        receiver.join();

    RecordProperty("rounds", rounds);
    RecordProperty("frames", static_cast<int>(frames.load()));
    EXPECT_GT(frames.load(), 0);
}
} // namespace

// The take-over worker at full speed while the user-interface thread adds, edits and removes
// nodes and sets their take-over values. Built and run under ThreadSanitizer by
// scripts/test.sh as well: it must report nothing.

#include "../../KorvidObjects/UniverseTestSupport.h"
#include "../TakeOverTestSupport.h"

#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Socket/krZYRNetTakeOverThread.h"
#include "Socket/krZyrNetSender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using krTest::TakeOverNode;

constexpr unsigned int kFirstAddress = 0x0A000100; // 10.0.1.0
constexpr int kFixtureLayer = 3;
constexpr size_t kMostNodes = 12;

// Counts what the worker sends and checks that each datagram is one it may send.
class CheckingSender : public krZyrNetSender
{
public:
    bool Send(const void* data, int length, unsigned int ip) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        const bool framed = length >= krZyrNet::kHeaderLength &&
                            std::memcmp(bytes, krZyrNet::kMagic, sizeof krZyrNet::kMagic) == 0;
        const int opcode = framed ? bytes[krZyrNet::kOpcodeOffset] : -1;
        const bool known =
            (opcode == krZyrNet::kOpTakeOver && length == tZyrTakeOver::kLength) ||
            (opcode == krZyrNet::kOpViewOutput && length == krZyrNet::kViewOutputRequestLength);
        if (!known || (ip & 0xFFFFFF00u) != kFirstAddress)
            ++malformed;
        if (opcode == krZyrNet::kOpTakeOver)
            ++takeOvers;
        else if (opcode == krZyrNet::kOpViewOutput)
            ++viewRequests;
        return true;
    }

    std::atomic<long> takeOvers{0};
    std::atomic<long> viewRequests{0};
    std::atomic<long> malformed{0};
};

class TakeOverRaceTest : public krTest::TakeOverShow
{
protected:
    // One round of what the user-interface thread does to the network items.
    void WorkTheNodes(int round)
    {
        std::vector<TakeOverNode*> nodes = Nodes();
        if (nodes.size() < kMostNodes && round % 3 == 0)
            AddNode(round);
        if (!nodes.empty() && round % 7 == 0)
            pool.Remove(nodes.front(), true, true, true);
        if (round % 40 == 0)
            AddNodesInBulk(round);
        if (round % 53 == 0)
            networkItems.ReCreateList();

        for (TakeOverNode* node : Nodes())
            EditNode(*node, round);
        if (round % 25 == 0)
            worker->SetPaused(!worker->GetPaused());
    }

    void EditNode(TakeOverNode& node, int round)
    {
        const int index = round % 8;
        const unsigned short channel = static_cast<unsigned short>(round % 512);
        node.Port(index).SetChannel(channel, round % 5 == 0 ? -1 : round % 256, kFixtureLayer);
        node.Port((index + 3) % 8).SetChannel(channel, round % 256, 0);
        node.Port(index).SetViewingOutput(round % 4 == 0);
        node.Port(index).rdmSends = round % 3;
        if (node.GetSlaveCount() > 0)
            node.SlavePort(round % node.GetSlaveCount(), index)
                .SetChannel(channel, round % 256, kFixtureLayer);
        node.SetStatus(round % 11 == 0 ? krITEM_LOST : krITEM_ONLINE);
        node.refuseTakeOver = round % 13 == 0;
        node.SetIPAddress(kFirstAddress + static_cast<unsigned int>(round % 200));
        node.IPAddressProperty().SetValue(wxString::Format("10.0.1.%d", round % 200));
    }

    void AddNode(int round)
    {
        pool.PushBack(new TakeOverNode(kFirstAddress + static_cast<unsigned int>(round % 200), 8,
                                       round % 3, 8),
                      true, false);
    }

    // As a show file loads: the list is rebuilt once the bulk change ends.
    void AddNodesInBulk(int round)
    {
        pool.GeneratePoolMultiChangeEvent();
        AddNode(round);
        AddNode(round + 1);
        pool.GeneratePoolMultiChangeEndEvent(false);
    }

    std::vector<TakeOverNode*> Nodes()
    {
        std::vector<TakeOverNode*> nodes;
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* node = dynamic_cast<TakeOverNode*>(object))
                nodes.push_back(node);
        return nodes;
    }

    CheckingSender sender;
    std::unique_ptr<krZYRNetTakeOverThread> worker;
};

TEST_F(TakeOverRaceTest, WorkerAgainstTheUserInterfaceThread)
{
    worker = std::make_unique<krZYRNetTakeOverThread>(&sender, &networkItems);
    ASSERT_TRUE(worker->Start());

    const auto end = std::chrono::steady_clock::now() + 3s;
    int rounds = 0;
    for (; std::chrono::steady_clock::now() < end; ++rounds)
        WorkTheNodes(rounds);
    worker->SetPaused(false);
    ASSERT_TRUE(worker->Stop());
    worker.reset();

    RecordProperty("rounds", rounds);
    RecordProperty("take-overs", static_cast<int>(sender.takeOvers.load()));
    RecordProperty("view requests", static_cast<int>(sender.viewRequests.load()));
    EXPECT_EQ(sender.malformed.load(), 0);
    EXPECT_GT(sender.takeOvers.load(), 0);
    EXPECT_GT(sender.viewRequests.load(), 0);
}
} // namespace

// The take-over worker's schedule, stepped by hand against real nodes and ports, with every
// packet captured by a recorder standing in for the ZYR-Net socket.

#include "../KorvidObjects/UniverseTestSupport.h"
#include "../KorvidObjects/ZyrNetRecorder.h"
#include "SocketTestSupport.h"
#include "TakeOverTestSupport.h"

#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "Socket/krZYRNetTakeOverThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using krTest::TakeOverNode;

constexpr unsigned int kNodeA = 0x0A000011; // 10.0.0.17
constexpr unsigned int kNodeB = 0x0A000012;
constexpr int kFixtureLayer = 3;

// What one step sent: the packet port number (byte 8), the opcode and the address.
struct Sent
{
    int number;
    int opcode;
    unsigned int ip;

    bool operator==(const Sent& other) const
    {
        return number == other.number && opcode == other.opcode && ip == other.ip;
    }
};

std::ostream& operator<<(std::ostream& out, const Sent& sent)
{
    return out << "{" << sent.number << ", 0x" << std::hex << sent.opcode << std::dec << ", "
               << sent.ip << "}";
}

Sent TakeOver(int number, unsigned int ip = kNodeA)
{
    return {number, krZyrNet::kOpTakeOver, ip};
}

Sent ViewOutput(int number, unsigned int ip = kNodeA)
{
    return {number, krZyrNet::kOpViewOutput, ip};
}

// A plain network item: never visited.
class PlainItem : public krNetworkItem
{
};

class TakeOverWorker : public krTest::TakeOverShow
{
protected:
    TakeOverNode* AddNode(unsigned int address, int ports, int slaveUnits = 0,
                          int slavePortsPerUnit = 8)
    {
        auto* node = new TakeOverNode(address, ports, slaveUnits, slavePortsPerUnit);
        pool.PushBack(node, true, false);
        return node;
    }

    // Runs count steps; what each sent, in order.
    std::vector<std::vector<Sent>> Steps(int count)
    {
        std::vector<std::vector<Sent>> steps(static_cast<size_t>(count));
        const size_t before = recorder.Sent().size();
        const int first = ++m_stepStamp;
        for (int i = 0; i < count; ++i)
        {
            recorder.nowMs = m_stepStamp++;
            worker.ZYRTakeOver();
        }
        --m_stepStamp;
        const std::vector<krTest::ZyrNetRecorder::Datagram> sent = recorder.Sent();
        for (size_t i = before; i < sent.size(); ++i)
            steps[static_cast<size_t>(sent[i].atMs - first)].push_back(
                {sent[i].bytes.at(tZyrTakeOver::kPort), sent[i].Opcode(), sent[i].ip});
        return steps;
    }

    // The steps (1-based, of the ones run) that sent anything.
    static std::vector<int> StepsThatSent(const std::vector<std::vector<Sent>>& steps)
    {
        std::vector<int> numbers;
        for (size_t i = 0; i < steps.size(); ++i)
            if (!steps[i].empty())
                numbers.push_back(static_cast<int>(i) + 1);
        return numbers;
    }

    krTest::ZyrNetRecorder recorder;
    krZYRNetTakeOverThread worker{&recorder, &networkItems};

private:
    int m_stepStamp = 0;
};

TEST_F(TakeOverWorker, EachStepVisitsOnePortIndexOfEveryOnlineZyrDevice)
{
    TakeOverNode* four = AddNode(kNodeA, 4);
    TakeOverNode* lost = AddNode(kNodeB, 8);
    lost->SetStatus(krITEM_LOST);
    pool.PushBack(new PlainItem, true, false);
    for (TakeOverNode* node : {four, lost})
        for (int port = 0; port < (node == four ? 4 : 8); ++port)
            node->Port(port).SetChannel(0, 100 + port, kFixtureLayer);

    std::vector<int> indices;
    for (int i = 0; i < 9; ++i)
    {
        indices.push_back(worker.GetPortIndex());
        worker.ZYRTakeOver();
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(worker.GetStepTime(), 45);

    // A fresh round: the four-port node is visited at indices 0 to 3 only, the lost node
    // never, the plain item never.
    for (int port = 0; port < 4; ++port)
        four->Port(port).SetChannel(1, 7, kFixtureLayer);
    const std::vector<std::vector<Sent>> steps = Steps(8);
    EXPECT_EQ(steps,
              (std::vector<std::vector<Sent>>{
                  {TakeOver(1)}, {TakeOver(2)}, {TakeOver(3)}, {}, {}, {}, {}, {TakeOver(0)}}))
        << "the index went on from 1";
    for (const krTest::ZyrNetRecorder::Datagram& sent : recorder.Sent())
        EXPECT_EQ(sent.ip, kNodeA);
}

// Golden take-over packet: header, port number, time-out, values and mask. It goes to the
// node's numeric address: the worker used to read the "IP Address" text, which the
// user-interface thread rewrites whenever it likes.
TEST_F(TakeOverWorker, TakeOverPacketCarriesTheFramingAndThePortsValues)
{
    TakeOverNode* node = AddNode(kNodeA, 1);
    node->IPAddressProperty().SetValue("192.0.2.99");
    node->Port(0).SetChannel(9, 200, kFixtureLayer);
    worker.ZYRTakeOver();
    const std::vector<krTest::ZyrNetRecorder::Datagram> sent = recorder.Sent();
    ASSERT_EQ(sent.size(), 1u);
    const Bytes& packet = sent[0].bytes;
    ASSERT_EQ(packet.size(), 588u);
    EXPECT_EQ(Bytes(packet.begin(), packet.begin() + 12), (Bytes{0x00, 0x36, 0x93, 0x16, // magic
                                                                 0x00, 0x01, // protocol version
                                                                 0x00, 0x50, // opcode
                                                                 0x00,       // packet port number
                                                                 0x00,       // zero
                                                                 0x13, 0x88})); // time-out 5000 ms
    Bytes values(512, 0);
    values[9] = 200;
    EXPECT_EQ(Bytes(packet.begin() + 12, packet.begin() + 524), values);
    Bytes mask(64, 0);
    mask[1] = 0x02;
    EXPECT_EQ(Bytes(packet.begin() + 524, packet.end()), mask);
    EXPECT_EQ(sent[0].ip, kNodeA);
}

// A controlled port whose values do not change goes again once every 200 steps, in a pass
// over the eight indices that starts at index 0; an uncontrolled one stays silent.
TEST_F(TakeOverWorker, ControlledPortsAreSentAgainOnceEveryTwoHundredSteps)
{
    TakeOverNode* node = AddNode(kNodeA, 8);
    for (int port = 0; port < 7; ++port)
        node->Port(port).SetChannel(5, 50, kFixtureLayer);

    const std::vector<std::vector<Sent>> steps = Steps(410);
    std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7};
    for (int start : {201, 401})
        for (int index = 0; index < 7; ++index)
            expected.push_back(start + index);
    EXPECT_EQ(StepsThatSent(steps), expected);
    EXPECT_EQ(steps[200], std::vector<Sent>{TakeOver(0)});
    EXPECT_EQ(steps[206], std::vector<Sent>{TakeOver(6)});
    EXPECT_FALSE(worker.IsResending());
    EXPECT_EQ(worker.GetPortIndex(), 410 % 8);
}

TEST_F(TakeOverWorker, ResendingCoversTheEightIndicesOnce)
{
    AddNode(kNodeA, 8);
    std::vector<int> resendSteps;
    std::vector<int> resendIndices;
    for (int step = 1; step <= 420; ++step)
    {
        const int index = worker.GetPortIndex();
        const bool before = worker.IsResending();
        worker.ZYRTakeOver();
        if (before || worker.IsResending())
        {
            resendSteps.push_back(step);
            resendIndices.push_back(index);
        }
    }
    EXPECT_EQ(resendSteps, (std::vector<int>{201, 202, 203, 204, 205, 206, 207, 208, 401, 402, 403,
                                             404, 405, 406, 407, 408}));
    EXPECT_EQ(resendIndices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7}));
}

// While the RDM queue sends a request, a changed value waits for a visit in which it sends
// nothing; the resend of a controlled port does not serve the queue.
TEST_F(TakeOverWorker, AChangeWaitsWhileTheRdmQueueSends)
{
    TakeOverNode* node = AddNode(kNodeA, 1);
    krTest::RdmOutputPort& port = node->Port(0);
    port.rdmSends = 2;
    port.SetChannel(0, 1, kFixtureLayer);
    EXPECT_EQ(StepsThatSent(Steps(24)), (std::vector<int>{17}));
    EXPECT_EQ(port.rdmVisits, 3);

    // Steps 25 to 224 visit index 0 25 times; step 201 is the resend, the other visits serve
    // the queue.
    port.rdmSends = 100;
    const std::vector<std::vector<Sent>> steps = Steps(200);
    EXPECT_EQ(StepsThatSent(steps), (std::vector<int>{201 - 24}));
    EXPECT_EQ(port.rdmVisits, 3 + 24) << "the resend visit left the queue alone";
}

TEST_F(TakeOverWorker, ALostNodeGetsNothingAndIsSentToOnceItIsBack)
{
    TakeOverNode* node = AddNode(kNodeA, 1);
    node->SetStatus(krITEM_LOST);
    node->Port(0).SetChannel(0, 255, kFixtureLayer);
    EXPECT_TRUE(StepsThatSent(Steps(208)).empty());
    node->SetStatus(krITEM_ONLINE);
    EXPECT_EQ(StepsThatSent(Steps(8)), std::vector<int>{1});
}

TEST_F(TakeOverWorker, ARefusedPortNumberSendsNothing)
{
    TakeOverNode* node = AddNode(kNodeA, 1);
    node->refuseTakeOver = true;
    node->Port(0).SetChannel(0, 255, kFixtureLayer);
    EXPECT_TRUE(StepsThatSent(Steps(8)).empty());
    node->refuseTakeOver = false;
    EXPECT_EQ(StepsThatSent(Steps(8)), std::vector<int>{1}) << "still changed";
}

// Slave unit s, index n goes as 16 x (s + 1) + n to the switch; a unit without the port is
// skipped.
TEST_F(TakeOverWorker, SlaveUnitPortsAreNumberedByUnit)
{
    TakeOverNode* switchWithSlaves = AddNode(kNodeB, 8, 2, 8);
    AddNode(kNodeA, 8, 1, 4);
    for (int unit = 0; unit < 2; ++unit)
        for (int index = 0; index < 8; ++index)
            switchWithSlaves->SlavePort(unit, index).SetChannel(0, 1, kFixtureLayer);
    switchWithSlaves->Port(0).SetChannel(0, 1, kFixtureLayer);
    auto* small = static_cast<TakeOverNode*>(pool.GetPool()->back());
    for (int index = 0; index < 4; ++index)
        small->SlavePort(0, index).SetChannel(0, 1, kFixtureLayer);

    const std::vector<std::vector<Sent>> steps = Steps(8);
    EXPECT_EQ(steps[0], (std::vector<Sent>{TakeOver(16, kNodeB), TakeOver(32, kNodeB),
                                           TakeOver(16, kNodeA)}));
    EXPECT_EQ(steps[3], (std::vector<Sent>{TakeOver(19, kNodeB), TakeOver(35, kNodeB),
                                           TakeOver(19, kNodeA)}));
    EXPECT_EQ(steps[7], (std::vector<Sent>{TakeOver(23, kNodeB), TakeOver(39, kNodeB)}));
}

TEST_F(TakeOverWorker, ViewOutputRequestsRepeatWhileTheFlagIsSet)
{
    TakeOverNode* node = AddNode(kNodeA, 2, 1, 2);
    node->Port(1).SetViewingOutput(true);
    TakeOverNode* plain = AddNode(kNodeB, 2);
    plain->Port(1).SetViewingOutput(true);
    node->SlavePort(0, 1).SetViewingOutput(true);

    const std::vector<std::vector<Sent>> steps = Steps(16);
    EXPECT_EQ(StepsThatSent(steps), (std::vector<int>{2, 10}));
    EXPECT_EQ(steps[1], (std::vector<Sent>{ViewOutput(17), ViewOutput(1, kNodeB)}));
    const std::vector<krTest::ZyrNetRecorder::Datagram> sent = recorder.Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].bytes, (Bytes{0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x80, 17, 0x00}));

    node->SlavePort(0, 1).SetViewingOutput(false);
    plain->Port(1).SetViewingOutput(false);
    EXPECT_TRUE(StepsThatSent(Steps(16)).empty());
}

TEST_F(TakeOverWorker, NothingIsSentWhilePausedAndTheCountersWait)
{
    TakeOverNode* node = AddNode(kNodeA, 1);
    node->Port(0).SetChannel(0, 9, kFixtureLayer);
    node->Port(0).SetViewingOutput(true);
    worker.SetPaused(true);
    for (int i = 0; i < 300; ++i)
        worker.RunPass();
    EXPECT_TRUE(recorder.Sent().empty());
    EXPECT_EQ(worker.GetPortIndex(), 0);
    EXPECT_EQ(worker.GetStepTime(), 0);

    worker.SetPaused(false);
    worker.RunPass();
    EXPECT_EQ(recorder.Sent().size(), 2u) << "the change and the view-output request";
    EXPECT_EQ(worker.GetPortIndex(), 1);
}

TEST_F(TakeOverWorker, AStepIsLeftOutWhileTheListIsBeingChanged)
{
    TakeOverNode* node = AddNode(kNodeA, 1);
    node->Port(0).SetChannel(0, 9, kFixtureLayer);
    {
        wxMutexLocker changing(networkItems.GetMutex());
        worker.ZYRTakeOver();
    }
    EXPECT_TRUE(recorder.Sent().empty());
    EXPECT_EQ(worker.GetPortIndex(), 0);
    EXPECT_EQ(worker.GetStepTime(), 0);
    worker.ZYRTakeOver();
    EXPECT_EQ(recorder.Sent().size(), 1u);
}

// A recorder that tells a waiting test when the worker thread has sent something.
class SignallingRecorder : public krTest::ZyrNetRecorder
{
public:
    bool Send(const void* data, int length, unsigned int ip) override
    {
        ZyrNetRecorder::Send(data, length, ip);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sent = true;
        m_changed.notify_all();
        return true;
    }

    bool WaitForSend()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(krTest::kGuardMs),
                                  [this] { return m_sent; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_sent = false;
};

TEST_F(TakeOverWorker, TheThreadStepsUntilItIsStopped)
{
    TakeOverNode* node = AddNode(kNodeA, 1);
    SignallingRecorder sender;
    krZYRNetTakeOverThread thread(&sender, &networkItems);
    EXPECT_TRUE(thread.Stop()) << "a thread never started stops at once";
    node->Port(0).SetChannel(0, 9, kFixtureLayer);
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(thread.IsStarted());
    EXPECT_FALSE(thread.Start()) << "once";
    EXPECT_TRUE(sender.WaitForSend());
    EXPECT_TRUE(thread.Stop());
    EXPECT_FALSE(thread.IsStarted());
}

// Waits until the condition holds; false when it still does not after the guard time.
template <typename Condition>
bool Eventually(Condition condition)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(krTest::kGuardMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The worker stepped every 5 ms with no node to serve and while paused: two hundred wake-ups a
// second for nothing. It now waits on its condition until there is work.
TEST_F(TakeOverWorker, WithoutAnOnlineNodeOrWhilePausedTheThreadWaitsForWork)
{
    SignallingRecorder sender;
    krZYRNetTakeOverThread thread(&sender, &networkItems);
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(Eventually([&] { return thread.IsIdle(); })) << "no node";

    // A node that comes online is found when the worker looks at the list again.
    auto* node = new TakeOverNode(kNodeA, 1);
    node->Port(0).SetChannel(0, 9, kFixtureLayer);
    pool.PushBack(node, true, false);
    ASSERT_TRUE(sender.WaitForSend());
    EXPECT_TRUE(Eventually([&] { return !thread.IsIdle(); }));

    thread.SetPaused(true);
    EXPECT_TRUE(Eventually([&] { return thread.IsIdle(); })) << "paused";
    const size_t sent = sender.Sent().size();
    node->Port(0).SetChannel(1, 7, kFixtureLayer);
    EXPECT_EQ(sender.Sent().size(), sent);
    thread.SetPaused(false);
    EXPECT_TRUE(Eventually([&] { return sender.Sent().size() > sent; })) << "resumed";
    EXPECT_TRUE(thread.Stop());
}
} // namespace

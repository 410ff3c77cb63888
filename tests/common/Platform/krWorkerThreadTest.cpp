#include "Platform/krThreadRegistry.h"
#include "Platform/krWorkerThread.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// How long a test waits for what should happen at once; only a broken worker reaches it.
constexpr unsigned int kGuardMs = 5000;
// A wait no test lives to see end.
constexpr std::chrono::milliseconds kForever = 1h;

// A count that another thread raises and a test waits for.
class Counter
{
public:
    void Add()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_count;
        }
        m_changed.notify_all();
    }

    bool WaitFor(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(kGuardMs),
                                  [&] { return m_count >= count; });
    }

    int Get()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
};

// A gate a step waits at until the test (or the worker's InterruptStep) opens it.
class Gate
{
public:
    void Open()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }

    void Pass()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

// Each step waits through the base class for stepWait, or until woken with its flag raised.
class WaitingWorker : public krWorkerThread
{
public:
    explicit WaitingWorker(std::chrono::milliseconds stepWait = kForever) : m_stepWait(stepWait) {}
    ~WaitingWorker() override { StopAndJoin(); }

    void RaiseFlag()
    {
        Wake([this] { m_flag = true; });
    }

    Counter steps;
    Counter fullWaits;
    Counter flagsSeen;
    std::atomic<bool> canStart{true};

private:
    bool CanStart() const override { return canStart; }

    void Step() override
    {
        steps.Add();
        if (WaitFor(m_stepWait, [this] { return m_flag.load(); }))
            fullWaits.Add();
        else if (m_flag.exchange(false))
            flagsSeen.Add();
    }

    const std::chrono::milliseconds m_stepWait;
    std::atomic<bool> m_flag{false};
};

// Notes the nice value its thread runs at in its first step.
class PriorityWorker : public krWorkerThread
{
public:
    explicit PriorityWorker(unsigned int priority) : krWorkerThread(priority) {}
    ~PriorityWorker() override { StopAndJoin(); }

    Counter steps;
    std::atomic<int> nice{kUnseen};
    static constexpr int kUnseen = 100;

private:
    void Step() override
    {
        if (nice == kUnseen)
            nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
        steps.Add();
        WaitFor(kForever);
    }
};

// Each step waits at a gate that Stop knows nothing of, unless the worker opens it on a stop.
class GatedWorker : public krWorkerThread
{
public:
    explicit GatedWorker(bool interruptible) : m_interruptible(interruptible) {}
    ~GatedWorker() override { StopAndJoin(); }

    Gate gate;
    Counter steps;
    Counter interrupts;

private:
    void Step() override
    {
        steps.Add();
        gate.Pass();
    }

    void InterruptStep() override
    {
        interrupts.Add();
        if (m_interruptible)
            gate.Open();
    }

    const bool m_interruptible;
};

// Records which threads join and leave, and on which thread each left.
class RecordingRegistry : public krThreadRegistry
{
public:
    bool RegisterThread(wxThread* thread) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listed.push_back(thread);
        ++m_joins;
        return !refuse && thread->Run() == wxTHREAD_NO_ERROR;
    }

    void UnregisterThread(wxThread* thread) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listed.erase(std::remove(m_listed.begin(), m_listed.end(), thread), m_listed.end());
        ++m_leaves;
        m_leftOn = std::this_thread::get_id();
    }

    std::vector<wxThread*> Listed()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_listed;
    }
    int Joins()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_joins;
    }
    int Leaves()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_leaves;
    }
    std::thread::id LeftOn()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_leftOn;
    }

    // Enters the thread but reports that it could not run, as a failed wxThread::Run does.
    bool refuse = false;

private:
    std::mutex m_mutex;
    std::vector<wxThread*> m_listed;
    int m_joins = 0;
    int m_leaves = 0;
    std::thread::id m_leftOn;
};

class WorkerThreadTest : public testing::Test
{
protected:
    WorkerThreadTest() { krThreadRegistry::Install(&registry); }
    ~WorkerThreadTest() override { krThreadRegistry::Uninstall(&registry); }

    RecordingRegistry registry;
};

TEST_F(WorkerThreadTest, StopBeforeStartAndASecondStopHaveNothingToDo)
{
    WaitingWorker worker;
    EXPECT_TRUE(worker.Stop()) << "never started";
    EXPECT_FALSE(worker.IsStarted());
    EXPECT_EQ(registry.Joins(), 0);

    ASSERT_TRUE(worker.Start());
    EXPECT_TRUE(worker.IsStarted());
    EXPECT_FALSE(worker.Start()) << "it runs once";
    ASSERT_TRUE(worker.steps.WaitFor(1));
    EXPECT_TRUE(worker.Stop());
    EXPECT_FALSE(worker.IsStarted());
    EXPECT_TRUE(worker.Stop()) << "stopped already";
    EXPECT_FALSE(worker.Start()) << "a stopped worker does not run again";
    EXPECT_EQ(registry.Joins(), 1);
    EXPECT_EQ(registry.Leaves(), 1);
}

TEST_F(WorkerThreadTest, TheLoopStepsUntilItIsStopped)
{
    WaitingWorker worker(1ms);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(worker.steps.WaitFor(5));
    EXPECT_GE(worker.fullWaits.Get(), 4) << "the waits between the steps ran out";
    ASSERT_TRUE(worker.Stop());
    const int steps = worker.steps.Get();
    EXPECT_FALSE(worker.IsAlive());
    EXPECT_EQ(worker.steps.Get(), steps) << "no step after the stop";
}

TEST_F(WorkerThreadTest, StopWakesAStepThatWaits)
{
    WaitingWorker worker;
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(worker.steps.WaitFor(1));
    EXPECT_TRUE(worker.Stop(kGuardMs));
    EXPECT_EQ(worker.fullWaits.Get(), 0);
    EXPECT_EQ(worker.steps.Get(), 1);
}

TEST_F(WorkerThreadTest, WakeCutsAWaitShortWhenItsConditionHolds)
{
    WaitingWorker worker;
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(worker.steps.WaitFor(1));
    worker.RaiseFlag();
    ASSERT_TRUE(worker.steps.WaitFor(2));
    EXPECT_EQ(worker.flagsSeen.Get(), 1);
    EXPECT_EQ(worker.fullWaits.Get(), 0);
}

// A step that Stop cannot wake keeps the thread running past the bound; the worker stays
// started, and a later Stop ends it.
TEST_F(WorkerThreadTest, StopWaitsNoLongerThanItsBound)
{
    GatedWorker worker(false);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(worker.steps.WaitFor(1));
    EXPECT_FALSE(worker.Stop(10));
    EXPECT_TRUE(worker.IsStarted());
    EXPECT_TRUE(worker.IsAlive());
    EXPECT_EQ(registry.Listed(), std::vector<wxThread*>{&worker});

    worker.gate.Open();
    EXPECT_TRUE(worker.Stop(kGuardMs));
    EXPECT_FALSE(worker.IsStarted());
    EXPECT_EQ(worker.steps.Get(), 1) << "the first stop was kept";
}

TEST_F(WorkerThreadTest, StopInterruptsAStepThatWaitsElsewhere)
{
    GatedWorker worker(true);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(worker.steps.WaitFor(1));
    EXPECT_TRUE(worker.Stop(kGuardMs));
    EXPECT_EQ(worker.interrupts.Get(), 1);
    EXPECT_TRUE(worker.Stop());
    EXPECT_EQ(worker.interrupts.Get(), 1) << "nothing to interrupt after the stop";
}

TEST_F(WorkerThreadTest, TheRegistrySeesTheThreadJoinAndLeaveOnItsOwnThread)
{
    WaitingWorker worker;
    ASSERT_TRUE(worker.Start());
    EXPECT_EQ(registry.Listed(), std::vector<wxThread*>{&worker});
    EXPECT_EQ(registry.Leaves(), 0);
    ASSERT_TRUE(worker.Stop());
    // Stop returns once the thread has been joined, after it left the registry.
    EXPECT_TRUE(registry.Listed().empty());
    EXPECT_EQ(registry.Joins(), 1);
    EXPECT_EQ(registry.Leaves(), 1);
    EXPECT_NE(registry.LeftOn(), std::this_thread::get_id());
}

TEST_F(WorkerThreadTest, AThreadThatCannotRunIsTakenOutOfTheRegistry)
{
    registry.refuse = true;
    WaitingWorker worker;
    EXPECT_FALSE(worker.Start());
    EXPECT_FALSE(worker.IsStarted());
    EXPECT_TRUE(registry.Listed().empty());
    EXPECT_EQ(registry.Joins(), 1);
    EXPECT_TRUE(worker.Stop());
}

TEST_F(WorkerThreadTest, AWorkerThatMayNotStartYetStartsLater)
{
    WaitingWorker worker;
    worker.canStart = false;
    EXPECT_FALSE(worker.Start());
    EXPECT_FALSE(worker.IsStarted());
    EXPECT_EQ(registry.Joins(), 0);
    worker.canStart = true;
    EXPECT_TRUE(worker.Start());
}

TEST_F(WorkerThreadTest, DestructionStopsARunningWorker)
{
    {
        WaitingWorker worker;
        ASSERT_TRUE(worker.Start());
        ASSERT_TRUE(worker.steps.WaitFor(1));
    }
    EXPECT_EQ(registry.Leaves(), 1);
    EXPECT_TRUE(registry.Listed().empty());
}

// The priorities used to be dropped on Linux: a receive thread ran at the weight of every
// other thread. A thread may always be lowered; it is raised as far as the process may raise
// it, which the kernel tells a thread that tries.
TEST_F(WorkerThreadTest, AWorkerRunsAtTheNiceValueOfItsPriority)
{
    const auto ownNice = [] {
        return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    };
    ASSERT_EQ(ownNice(), 0) << "the cases are for a test run at nice 0";
    bool mayRaise = false;
    std::thread([&] {
        mayRaise = setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), -10) == 0;
    }).join();
    const struct
    {
        unsigned int priority;
        int nice;
    } cases[] = {{0, 10},
                 {25, 5},
                 {wxPRIORITY_DEFAULT, 0},
                 {80, mayRaise ? -6 : 0},
                 {100, mayRaise ? -10 : 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.priority);
        PriorityWorker worker(c.priority);
        ASSERT_TRUE(worker.Start());
        ASSERT_TRUE(worker.steps.WaitFor(1));
        EXPECT_EQ(worker.nice, c.nice);
    }
    EXPECT_EQ(ownNice(), 0) << "the starting thread keeps its own";
}

TEST(ThreadRegistryTest, WithoutARegistryTheThreadRunsAlone)
{
    ASSERT_EQ(krThreadRegistry::GetInstalled(), nullptr);
    WaitingWorker worker;
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(worker.steps.WaitFor(1));
    EXPECT_TRUE(worker.Stop());
}

TEST(ThreadRegistryTest, OnlyTheInstalledRegistryUninstallsItself)
{
    RecordingRegistry first, second;
    krThreadRegistry::Install(&first);
    krThreadRegistry::Uninstall(&second);
    EXPECT_EQ(krThreadRegistry::GetInstalled(), &first);
    krThreadRegistry::Install(&second);
    EXPECT_EQ(krThreadRegistry::GetInstalled(), &second);
    krThreadRegistry::Uninstall(&second);
    EXPECT_EQ(krThreadRegistry::GetInstalled(), nullptr);
}
} // namespace

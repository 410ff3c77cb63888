#pragma once

#include "Platform/krWorkerThread.h"

#include <atomic>

class krBasePortProperty;
class krSingleTypeList;
class krZYRNode;
class krZyrNetSender;
struct tZyrTakeOver;

// Turns the take-over values of the ZYR nodes' ports into ZYR-Net traffic. Every 5 ms one step
// visits one port index (0 to 7) of every online ZYR device that can take over: a port's
// take-over packet goes out when its merged values changed, and again for every controlled
// port in one pass over the eight indices every 200 steps (a little over a second), so that
// the node's 5-second time-out never runs out; a port's queue of RDM requests is served; and
// a port whose output the user views gets its view-output request at every visit.
//
// With nothing to do (paused, or no online ZYR device that can take over in the last step) the
// worker waits on its condition instead of stepping every 5 ms: resuming wakes it, and it looks
// at the list again after kIdleWaitMs.
//
// Each step holds the mutex of the network-item list for its whole walk; the user-interface
// thread takes the same mutex to change the list, so the walk never meets a change. A step
// that finds the mutex taken is skipped.
//
// Packets go to the node's numeric address through the sender (the ZYR-Net socket's in the
// program).
//
// Life (a krWorkerThread, at the default priority): the main window creates it once the
// ZYR-Net socket has opened, Start()s it, pauses it with the application, and Stop()s it last
// of the threads at shut-down, before it frees the socket, the sender or the list. Its stop
// cuts the pause between steps short.
class krZYRNetTakeOverThread : public krWorkerThread
{
public:
    static constexpr int kStepMs = 5;
    // The step time after which the controlled ports are sent again.
    static constexpr int kResendPeriodMs = 1000;
    static constexpr int kPortIndices = 8;
    // Packet port numbers of slave unit s start at kSlaveNumberBase * (s + 1).
    static constexpr int kSlaveNumberBase = 16;
    // How long an idle worker waits before it looks at the list again, unless woken.
    static constexpr int kIdleWaitMs = 250;

    // sender and items (g_NetworkItemList) are not owned; both must outlive the thread's run.
    // User-interface thread.
    krZYRNetTakeOverThread(krZyrNetSender* sender, krSingleTypeList* items);
    // Stops a thread that still runs (krWorkerThread::StopAndJoin).
    ~krZYRNetTakeOverThread() override;

    // While paused the loop runs no step; the counters keep their values. Resuming wakes an
    // idle worker. Any thread.
    void SetPaused(bool paused);
    bool GetPaused() const { return m_paused; }

    // One pass of the loop: a take-over step unless paused. Worker thread (tests call it).
    void RunPass();
    // One take-over step. Worker thread (tests call it).
    void ZYRTakeOver();
    // One visit of a port of the node under its packet port number. Worker thread.
    void HandleNodePort(krZYRNode* node, krBasePortProperty* port, int number);
    // Completes the framing (header, byte 9, time-out) and sends the 588 bytes to the host-order
    // address. Worker thread.
    void SendZYRTakeOverPacket(tZyrTakeOver& packet, unsigned int address, int timeOutMs);

    // The schedule, for tests: the index of the next step, the step time and whether the
    // controlled ports are being sent again.
    int GetPortIndex() const { return m_portIndex; }
    int GetStepTime() const { return m_stepTime; }
    bool IsResending() const { return m_resend; }
    // Whether the worker waits on its condition for work to appear. Any thread (tests).
    bool IsIdle() const { return m_idle; }

private:
    // Only with a sender and a list.
    bool CanStart() const override;
    // The loop's pass: RunPass, then the pause of kStepMs, or the idle wait. Worker thread.
    void Step() override;

    // Whether the node is online and can take over; if so, visits its port of the index.
    bool VisitNode(krZYRNode* node);
    void AdvancePortIndex();
    void SendTakeOver(krZYRNode* node, krBasePortProperty* port, int number);
    void SendViewOutputRequest(krZYRNode* node, int number);

    krZyrNetSender* m_sender;
    krSingleTypeList* m_items;
    std::atomic<bool> m_paused{false};
    // Worker thread (and tests that step it by hand) only.
    int m_portIndex = 0;
    int m_stepTime = 0;
    bool m_resend = false;
    // Whether the last step found an online node that can take over.
    bool m_foundNode = false;
    std::atomic<bool> m_idle{false};
    // Set by a resume, under the wait's lock.
    bool m_wakeRequested = false;
};

#pragma once

#include <wx/thread.h>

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
// Each step holds the mutex of the network-item list for its whole walk; the user-interface
// thread takes the same mutex to change the list, so the walk never meets a change. A step
// that finds the mutex taken is skipped.
//
// Packets go to the node's numeric address through the sender (the ZYR-Net socket's in the
// program).
//
// Life: the main window creates it once the ZYR-Net socket has opened, Start()s it, pauses it
// with the application, and Stop()s it last of the threads at shut-down, before it frees the
// socket, the sender or the list (a joinable thread).
class krZYRNetTakeOverThread : public wxThread
{
public:
    static constexpr int kStepMs = 5;
    // The step time after which the controlled ports are sent again.
    static constexpr int kResendPeriodMs = 1000;
    static constexpr int kPortIndices = 8;
    // Packet port numbers of slave unit s start at kSlaveNumberBase * (s + 1).
    static constexpr int kSlaveNumberBase = 16;
    static constexpr unsigned int kStopTimeoutMs = 2000;

    // sender and items (g_NetworkItemList) are not owned; both must outlive the thread's run.
    // User-interface thread.
    krZYRNetTakeOverThread(krZyrNetSender* sender, krSingleTypeList* items);
    // Stops a thread that still runs (as the Art-Net receive thread does).
    ~krZYRNetTakeOverThread() override;
    krZYRNetTakeOverThread(const krZYRNetTakeOverThread&) = delete;
    krZYRNetTakeOverThread& operator=(const krZYRNetTakeOverThread&) = delete;

    // Starts the thread at the default priority, entered in the application's thread list.
    // User-interface thread; once.
    bool Start();
    // Asks the thread to stop, wakes it from its pause between steps and waits at most
    // timeoutMs for it. True when it has ended and been joined (or never ran): only then may
    // the thread, its sender and its list be deleted. User-interface thread.
    bool Stop(unsigned int timeoutMs = kStopTimeoutMs);
    bool IsStarted() const { return m_started; }

    // While paused the loop runs no step; the counters keep their values. Any thread.
    void SetPaused(bool paused) { m_paused = paused; }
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

protected:
    // Steps every kStepMs until asked to stop. Worker thread.
    ExitCode Entry() override;
    // Leaves the application's thread list. Worker thread.
    void OnExit() override;

private:
    void VisitNode(krZYRNode* node);
    void AdvancePortIndex();
    void SendTakeOver(krZYRNode* node, krBasePortProperty* port, int number);
    void SendViewOutputRequest(krZYRNode* node, int number);

    krZyrNetSender* m_sender;
    krSingleTypeList* m_items;
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_stopRequested{false};
    bool m_started = false;
    // Posted by Stop to cut the pause between steps short.
    wxSemaphore m_wake{0, 1};
    // Posted by the thread as Entry ends.
    wxSemaphore m_ended{0, 1};
    // Worker thread (and tests that step it by hand) only.
    int m_portIndex = 0;
    int m_stepTime = 0;
    bool m_resend = false;
};

/*
 * Drives a joinable thread's step loop and ends it with a handshake. Stop sets a flag and wakes
 * the loop; the loop sets a second flag as it leaves, and the owner joins after seeing that one,
 * which gives the wait a bound that wxThread::Wait lacks.
 */
#include "krWorkerThread.h"

#include "krPlatform.h"
#include "krThreadRegistry.h"

krWorkerThread::krWorkerThread(unsigned int priority)
    : wxThread(wxTHREAD_JOINABLE), m_priority(priority)
{
}

krWorkerThread::~krWorkerThread()
{
    wxASSERT_MSG(!IsStarted(), "a worker's destructor stops its thread first (StopAndJoin)");
}

bool krWorkerThread::Start()
{
    if (m_state != State::New || !CanStart())
        return false;
    if (!krThreadRegistry::RunRegistered(this))
        return false;
    m_state = State::Started;
    return true;
}

bool krWorkerThread::Stop(unsigned int timeoutMs)
{
    if (!IsStarted())
        return true;
    // Setting the flag under the wait's lock keeps a step from testing it, missing the
    // notification and then sleeping out its whole timeout.
    Wake([this] { m_stopRequested = true; });
    InterruptStep();
    if (!WaitForEnd(timeoutMs))
        return false;
    Wait();
    m_state = State::Stopped;
    return true;
}

void krWorkerThread::StopAndJoin()
{
    if (Stop())
        return;
    Wait();
    m_state = State::Stopped;
}

bool krWorkerThread::WaitForEnd(unsigned int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    return m_wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_ended; });
}

wxThread::ExitCode krWorkerThread::Entry()
{
    if (m_priority != wxPRIORITY_DEFAULT)
        krPlatform::SetCurrentThreadPriority(m_priority);
    while (!m_stopRequested && !TestDestroy())
        Step();
    Wake([this] { m_ended = true; });
    return nullptr;
}

void krWorkerThread::OnExit()
{
    krThreadRegistry::LeaveRegistry(this);
}

/*
 * Walks the network-item list in short steps and sends take-over and view-output packets for one
 * port index a step. Step runs a pass and picks the wait after it; ZYRTakeOver locks the list,
 * VisitNode finds the ports of a node or of its slave units, and HandleNodePort decides what goes
 * out. The port index, step time and resend flag advance only in a step that got the mutex, so a
 * skipped step delays the schedule without leaving out an index.
 */
#include "krZYRNetTakeOverThread.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrNetSender.h"

#include <cstdio>
#include <utility>

krZYRNetTakeOverThread::krZYRNetTakeOverThread(krZyrNetSender* sender, krSingleTypeList* items)
    : m_sender(sender), m_items(items)
{
}

krZYRNetTakeOverThread::~krZYRNetTakeOverThread()
{
    // Joined here and not left to the base destructor: by then the members and the Step override
    // the worker uses would be gone.
    StopAndJoin();
    std::printf("ZYRNetTakeOver Thread Distructed\n");
}

bool krZYRNetTakeOverThread::CanStart() const
{
    return m_sender && m_items;
}

void krZYRNetTakeOverThread::SetPaused(bool paused)
{
    m_paused = paused;
    // The flag outlasts the wake-up itself, so a resume that comes just before the worker begins
    // to wait is still found by the predicate.
    if (!paused)
        Wake([this] { m_wakeRequested = true; });
}

void krZYRNetTakeOverThread::Step()
{
    RunPass();
    // A skipped step leaves m_foundNode as it was, so a busy mutex alone does not send a working
    // thread into the idle wait.
    if (!m_paused && m_foundNode)
    {
        WaitFor(std::chrono::milliseconds(kStepMs));
        return;
    }
    m_idle = true;
    WaitFor(std::chrono::milliseconds(kIdleWaitMs),
            [this] { return std::exchange(m_wakeRequested, false); });
    m_idle = false;
}

void krZYRNetTakeOverThread::RunPass()
{
    if (!m_paused)
        ZYRTakeOver();
}

void krZYRNetTakeOverThread::ZYRTakeOver()
{
    wxMutex& mutex = m_items->GetMutex();
    // The user-interface thread is changing the list: this step is left out.
    if (mutex.TryLock() != wxMUTEX_NO_ERROR)
        return;
    // From 0, 200 steps of 5 ms reach 1000; as 200 is 25 times 8, the port index is back at 0 when
    // the resend begins.
    if (m_stepTime >= kResendPeriodMs)
    {
        m_stepTime = 0;
        m_resend = true;
    }
    m_foundNode = false;
    for (gxObjectWithProperties* item : *m_items->GetPool())
    {
        // VisitNode stands left of the ||, so later nodes are visited even after one was found.
        if (auto* node = dynamic_cast<krZYRNode*>(item))
            m_foundNode = VisitNode(node) || m_foundNode;
    }
    AdvancePortIndex();
    m_stepTime += kStepMs;
    mutex.Unlock();
}

bool krZYRNetTakeOverThread::VisitNode(krZYRNode* node)
{
    if (!node->CanTakeOver() || node->GetStatus() != krITEM_ONLINE)
        return false;
    const krBasePortPropertyList* ports = node->GetDMXPortList();
    // Still true when the node has no port at this index; otherwise the worker would go idle in
    // the middle of a round.
    if (!ports || static_cast<size_t>(m_portIndex) >= ports->size())
        return true;
    const int units = node->GetSlaveCount();
    if (units <= 0)
    {
        HandleNodePort(node, (*ports)[static_cast<size_t>(m_portIndex)], m_portIndex);
        return true;
    }
    // Unit 1 at port index 3 gets packet port number 16 * 2 + 3 = 35.
    for (int unit = 0; unit < units; ++unit)
    {
        if (krBasePortProperty* port = node->GetSlavePort(unit, m_portIndex))
            HandleNodePort(node, port, kSlaveNumberBase * (unit + 1) + m_portIndex);
    }
    return true;
}

void krZYRNetTakeOverThread::AdvancePortIndex()
{
    // The resend starts at index 0 (both counters move together from 0), so ending it after
    // index 7 covers every index once.
    const int next = m_portIndex + 1;
    if (m_resend && next == kPortIndices)
    {
        m_resend = false;
        m_portIndex = 0;
    }
    else if (m_portIndex >= kPortIndices - 1)
    {
        m_portIndex = 0;
    }
    else
    {
        m_portIndex = next;
    }
}

void krZYRNetTakeOverThread::HandleNodePort(krZYRNode* node, krBasePortProperty* port, int number)
{
    if (!port || !port->CanTakeOver())
        return;
    // In a resend a controlled port is sent without its RDM queue being served; the queue waits
    // for a later visit.
    if (port->IsControlled() && m_resend)
        SendTakeOver(node, port, number);
    // A visit whose RDM request went out leaves a change to a later visit.
    else if (!port->ProcessPendingRDMPackets() && port->IsChanged())
        SendTakeOver(node, port, number);
    if (port->IsViewingOutput())
        SendViewOutputRequest(node, number);
}

void krZYRNetTakeOverThread::SendTakeOver(krZYRNode* node, krBasePortProperty* port, int number)
{
    tZyrTakeOver packet;
    if (!node->SetTakeOverPort(number, &packet))
        return;
    port->FillTakeOverPacket(&packet);
    // The numeric address, not the "IP Address" text, which the user-interface thread may be
    // rewriting meanwhile.
    SendZYRTakeOverPacket(packet, node->GetIPAddress(), krZyrNet::kTakeOverTimeOutMs);
}

void krZYRNetTakeOverThread::SendZYRTakeOverPacket(tZyrTakeOver& packet, unsigned int address,
                                                   int timeOutMs)
{
    packet.Frame(timeOutMs);
    m_sender->Send(packet.data, tZyrTakeOver::kLength, address);
}

void krZYRNetTakeOverThread::SendViewOutputRequest(krZYRNode* node, int number)
{
    uint8_t request[krZyrNet::kViewOutputRequestLength] = {};
    krZyrNet::PutHeader(request, krZyrNet::kOpViewOutput);
    request[krZyrNet::kHeaderLength] = static_cast<uint8_t>(number);
    m_sender->Send(request, krZyrNet::kViewOutputRequestLength, node->GetIPAddress());
}

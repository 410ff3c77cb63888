// krUniverse: received data, senders, status and its log lines.

#include "krUniverse.h"

#include "KorvidObjects/krGlobals.h"
#include "Object/gxEvents.h"
#include "krArtNetPacket.h"
#include "krNetworkItem.h"
#include "krSenderItemMap.h"
#include "krSingleTypeList.h"
#include "krUniverseTimer.h"

namespace
{
const char kMultipleSenders[] = "WARNING! Multiple Senders: ";
const char kSenderCountMismatch[] = "WARNING! sACN Number of Senders does not match: ";
} // namespace

void krUniverse::UpdateSender(unsigned int address, std::atomic<unsigned int>* cachedSenderSlot)
{
    m_receiver.UpdateSender(address, cachedSenderSlot);
}

// The Art-Net, sACN and ShowNet handlers all end here. The frame only points at the values, so
// they must stay valid during the call. The receiver ignores a frame whose address is not its
// current sender's, so UpdateSender has to come first for a new source.
void krUniverse::ReceiveDmx(const uint8_t* values, unsigned int slots, unsigned int address,
                            unsigned int timeToLive, uint8_t sequence, int priority)
{
    krUniverseFrame frame;
    frame.values = values;
    frame.slots = slots;
    frame.address = address;
    frame.timeToLive = static_cast<int>(timeToLive);
    frame.priority = priority;
    frame.sequence = sequence;
    frame.timeStamp = krUniverseTimer::GetClockMs();
    m_receiver.Receive(frame);
}

void krUniverse::HandleArtNetDmx(const uint8_t* packet, size_t length, unsigned int address,
                                 uint8_t sequence)
{
    krArtNet::ArtDmx dmx;
    // A packet that does not unpack is dropped before it can count as a frame or refresh the
    // sender's time to live.
    if (!krArtNet::ArtDmx::Unpack(packet, length, dmx))
        return;
    // Art-Net and ShowNet frames carry -1 as their priority, which keeps them apart from sACN
    // priorities of 0 and up.
    ReceiveDmx(dmx.data, static_cast<unsigned int>(dmx.slots), address,
               krUniverseSender::kTimeToLive, sequence, -1);
}

void krUniverse::HandlesACNDmx(unsigned int address, uint8_t /*unused*/, uint8_t priority,
                               const uint8_t* values, uint16_t slots, unsigned int sequence)
{
    ReceiveDmx(values, slots, address, krUniverseSender::kAcnTimeToLive,
               static_cast<uint8_t>(sequence & 0xFF), priority);
}

void krUniverse::HandleShownetDmx(unsigned int address, const uint8_t* values, uint16_t slots)
{
    ReceiveDmx(values, slots, address, krUniverseSender::kTimeToLive, 0, -1);
}

void krUniverse::RemoveSender(unsigned int address)
{
    m_receiver.RemoveSender(address);
}

void krUniverse::ReleaseSenderSlot(const std::atomic<unsigned int>* cachedSenderSlot)
{
    m_receiver.ReleaseSenderSlot(cachedSenderSlot);
}

void krUniverse::NetworkItemDeleted(krNetworkItem* item)
{
    // This comes before the early return, so the address map is invalidated even when there is no
    // universe list.
    krSenderItemMap::Invalidate();
    if (!g_UniverseList || !item)
        return;
    // Nothing here changes the list, but a copy keeps the walk independent of it.
    const gxObjectWithPropertiesPool universes = *g_UniverseList->GetPool();
    const unsigned int address = item->GetIPAddress();
    for (gxObjectWithProperties* object : universes)
    {
        auto* universe = dynamic_cast<krUniverse*>(object);
        if (!universe)
            continue;
        if (address != 0)
            universe->RemoveSender(address);
        // A record found while the item had another address still points to it.
        universe->m_receiver.ForgetNetworkItem(item);
    }
}

krUniverseSender* krUniverse::GetHighestPrioritySender() const
{
    return m_receiver.GetHighestPrioritySender(IsAcn());
}

int krUniverse::GetHighestPriorityValue(int channel) const
{
    return m_receiver.GetHighestPriorityValue(IsAcn(), channel);
}

int krUniverse::GetReceivedValue(int channel) const
{
    return m_receiver.GetReceivedValue(channel);
}

// With flags the question goes to the take-over values; without them the 512 values are compared
// with the received data.
bool krUniverse::UniverseValuesChanged(const uint8_t* values, const uint8_t* flags) const
{
    if (flags)
        return m_control.Differs(values, flags);
    return m_receiver.ReceivedDataDiffers(values);
}

wxString krUniverse::GetSenderString() const
{
    const std::vector<krUniverseSenderState> senders = m_receiver.GetSenders();
    if (senders.empty())
        return "-";
    wxString text;
    for (const krUniverseSenderState& sender : senders)
    {
        wxString name;
        if (sender.record->networkItem)
            name = sender.record->networkItem->GetSenderString();
        if (name.empty())
            name = krNetworkItem::UInt32ToIPString(sender.record->address);
        text << name;
        if (IsAcn())
            text << wxString::Format(", Priority: %d", sender.priority);
        text << " | ";
    }
    // Each sender left a separator behind it; cutting at the last one removes the surplus.
    return text.BeforeLast('|').Trim(true).Trim(false);
}

void krUniverse::HandleTimer(int elapsedMs)
{
    if (m_receiver.AddElapsed(elapsedMs))
        OneSecond();
    if (m_control.HasChangedSinceHandOff())
        UpdateTakeOverValues();
}

// The order matters: ageing drops expired senders before they are counted, and network items are
// looked up before the status is logged, so that the log line can name the senders.
void krUniverse::OneSecond()
{
    m_receiver.AgeSenders();
    bool changed = FindSenderItems();

    const int senders = static_cast<int>(m_receiver.GetSenderCount());
    const int oldStatus = m_receiver.GetStatus();
    const int status = StatusForSenders(senders, oldStatus);
    if (status != oldStatus)
    {
        // Stored before logging; since the next second compares against it, each change is logged
        // once.
        m_receiver.SetStatus(status);
        changed = true;
        LogStatusChange(status, oldStatus);
    }

    if (g_UniverseTimer)
        m_receiver.ComputeFrameRate(g_UniverseTimer->GetElapsed());

    // With senders present, listeners are told every second because the frame rate may have moved.
    // Without any, the info text is reset to "-" once, and later seconds notify only on a change.
    if (senders > 0)
    {
        UpdateUniverseInfo();
        NotifyStatusChanged();
    }
    else if (m_info.GetValue() != "-")
    {
        m_info.SetValue("-");
        NotifyStatusChanged();
    }
    else if (changed)
    {
        NotifyStatusChanged();
    }
}

bool krUniverse::FindSenderItems()
{
    bool found = false;
    for (const krUniverseSenderState& sender : m_receiver.GetSenders())
    {
        if (sender.record->networkItem)
            continue;
        // Only records still without an item are looked up, and a failed search is repeated the
        // next second. The result is true only when a new item turned up.
        sender.record->networkItem = krSenderItemMap::Find(sender.record->address);
        found = found || sender.record->networkItem;
    }
    return found;
}

// A universe that never had a sender stays at none; one that had goes to lost. An sACN universe
// expecting 2 senders and seeing 1 gets the sender-count status, while another type seeing 2 gets
// multiple senders.
int krUniverse::StatusForSenders(int senders, int oldStatus) const
{
    if (senders == 0)
        return oldStatus == krUNIVERSE_STATUS_NONE ? krUNIVERSE_STATUS_NONE
                                                   : krUNIVERSE_STATUS_LOST;
    if (IsAcn())
        return static_cast<int>(m_expectedSenders.GetValue()) == senders
                   ? krUNIVERSE_STATUS_OK
                   : krUNIVERSE_STATUS_SENDER_COUNT;
    return senders == 1 ? krUNIVERSE_STATUS_OK : krUNIVERSE_STATUS_MULTIPLE_SENDERS;
}

void krUniverse::LogStatusChange(int status, int oldStatus)
{
    switch (status)
    {
    case krUNIVERSE_STATUS_LOST:
        krLogLine("Lost", this, true);
        break;
    case krUNIVERSE_STATUS_OK:
        // The wording depends on what came before: a sender conflict that ended, a return after
        // loss, or a first appearance. Problems pass true to the log, recoveries false.
        if (oldStatus == krUNIVERSE_STATUS_MULTIPLE_SENDERS ||
            oldStatus == krUNIVERSE_STATUS_SENDER_COUNT)
            krLogLine("Universe back normal", this, false);
        else if (oldStatus == krUNIVERSE_STATUS_LOST)
            krLogLine("Back", this, false);
        else
            krLogLine("Detected", this, false);
        break;
    case krUNIVERSE_STATUS_MULTIPLE_SENDERS:
        krLogLine(kMultipleSenders + GetSenderString(), this, true);
        break;
    case krUNIVERSE_STATUS_SENDER_COUNT:
        krLogLine(kSenderCountMismatch + GetSenderString(), this, true);
        break;
    default:
        break;
    }
}

void krUniverse::UpdateUniverseInfo()
{
    // Shows the rate last computed, so OneSecond calls ComputeFrameRate beforehand.
    m_info.SetValue(wxString::Format("%d Channels, %d Fps", m_receiver.GetLastSlotCount(),
                                     m_receiver.GetFramesPerSecond()));
}

void krUniverse::NotifyStatusChanged()
{
    Notify(gxEVT_OBJECT_STATUS_CHANGED);
}

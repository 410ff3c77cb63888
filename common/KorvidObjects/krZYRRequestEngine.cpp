/*
 * Holds one request with its deadline and resend count, and joins the TLV fragments that answer
 * it. A caller submits a packet, passes each fragment to TakeTlvFragment before offering the reply
 * to TakeReply, and checks HasRunOut before asking TakeRetry for a copy to send. A request awaits
 * its reply while m_pendingLength is not 0 and m_answered is false. AwaitsReply and
 * IsTlvTransferWhole expect m_mutex to be held already, because it is not recursive.
 */
#include "krZYRRequestEngine.h"

#include "Object/Tlv.h"
#include "krZyrNetPacket.h"

#include <algorithm>
#include <cstring>

namespace
{
// Forgets a TLV transfer: the bytes after the received ones are zero already.
void EmptyTlvBuffer(krZYRRequestEngine::t_TlvPacketBuffer& buffer)
{
    // The size and the transfer id stay, so a next fragment with the same id is written from
    // position 0 without another reset.
    std::fill_n(buffer.data.begin(), buffer.received, 0);
    buffer.received = 0;
}

// The length of the item list with its end byte when every item and the end byte have
// arrived; 0 while fragments are missing.
int WholeTlvLength(const krZYRRequestEngine::t_TlvPacketBuffer& buffer)
{
    // With items ending at position 12, 13 received bytes and a zero at 12 give 13; 12 received
    // bytes give 0. The bounds test comes first, so an empty buffer is never read.
    const uint8_t* data = buffer.data.data();
    const auto received = static_cast<uint32_t>(buffer.received);
    Tlv reader(data, received);
    uint32_t position = 0;
    while (reader.Next())
        position = reader.GetPosition();
    // The walk stops at the end byte, or short of it where an item has not fully arrived.
    if (position >= received || data[position] != 0)
        return 0;
    return static_cast<int>(position) + 1;
}
} // namespace

bool krZYRRequestEngine::Submit(uint8_t* packet, int length, int timeOutMs)
{
    // Rejected before the stamp, so the packet stays untouched. The lower bound also guarantees
    // that a pending request has its opcode byte.
    if (length < krZyrNet::kHeaderLength || length > kPendingCapacity)
        return false;
    krZyrNet::PutMagicAndVersion(packet);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pendingLength = length;
    m_answered = false;
    m_deadline = m_clock() + std::chrono::milliseconds(timeOutMs);
    m_resendsLeft = kResends;
    std::memcpy(m_pending.data(), packet, static_cast<size_t>(length));
    EmptyTlvBuffer(m_tlvBuffer);
    return true;
}

void krZYRRequestEngine::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pendingLength = 0;
    m_answered = false;
    m_resendsLeft = 0;
}

bool krZYRRequestEngine::TakeReply(int opcode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Compared with the single byte 7, so a word with a status byte, such as 0x80B0, does not
    // match a pending 0xB0.
    if (!AwaitsReply() || opcode != m_pending[krZyrNet::kOpcodeOffset])
        return false;
    // An incomplete transfer leaves the request pending with its deadline unchanged; fragments do
    // not extend it.
    if (opcode == krZyrNet::kOpTlv && !IsTlvTransferWhole())
        return false;
    m_answered = true;
    return true;
}

bool krZYRRequestEngine::HasRunOut() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return AwaitsReply() && m_clock() >= m_deadline;
}

krZYRRequestEngine::Retry krZYRRequestEngine::TakeRetry(std::vector<uint8_t>& resend)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The deadline is not tested here. After a Submit, five calls return kResend, the sixth
    // kGiveUp and the next kNone.
    if (!AwaitsReply())
        return Retry::kNone;
    if (m_resendsLeft == 0)
    {
        m_pendingLength = 0;
        return Retry::kGiveUp;
    }
    resend.assign(m_pending.begin(), m_pending.begin() + m_pendingLength);
    --m_resendsLeft;
    m_deadline = m_clock() + std::chrono::milliseconds(kResendTimeOutMs);
    // Otherwise the answer to the resend would be appended to the fragments of the earlier
    // attempt.
    EmptyTlvBuffer(m_tlvBuffer);
    return Retry::kResend;
}

int krZYRRequestEngine::GetPendingLength() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pendingLength;
}

int krZYRRequestEngine::GetPendingByte(size_t offset) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<size_t>(m_pendingLength) <= offset ? -1 : m_pending[offset];
}

int krZYRRequestEngine::GetPendingOpcode() const
{
    // No lock here: GetPendingByte takes it, and locking twice would deadlock.
    return GetPendingByte(krZyrNet::kOpcodeOffset);
}

int krZYRRequestEngine::GetResendsLeft() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resendsLeft;
}

int krZYRRequestEngine::GetCountdown() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!AwaitsReply())
        return 0;
    // With 0.4 ms left this gives 1, so 0 or less appears exactly when HasRunOut turns true.
    return static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(m_deadline - m_clock()).count());
}

bool krZYRRequestEngine::TakeTlvFragment(const uint8_t* fragment, int length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return ProcessTLVPacket(m_tlvBuffer, fragment, length) != nullptr;
}

bool krZYRRequestEngine::CopyWholeTlvTransfer(std::vector<uint8_t>& items) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int length = WholeTlvLength(m_tlvBuffer);
    if (length == 0)
        return false;
    // Copied under the lock, so items stays valid when a later request empties the buffer.
    items.assign(m_tlvBuffer.data.begin(), m_tlvBuffer.data.begin() + length);
    return true;
}

bool krZYRRequestEngine::IsTlvTransferWhole() const
{
    return WholeTlvLength(m_tlvBuffer) != 0;
}

const uint8_t* krZYRRequestEngine::ProcessTLVPacket(t_TlvPacketBuffer& buffer,
                                                    const uint8_t* fragment, int length)
{
    tZyrTlvFragment record;
    // A negative length must be caught before the cast, which would turn it into a huge size.
    if (length < 0 || !tZyrTlvFragment::Unpack(fragment, static_cast<size_t>(length), record))
        return nullptr;
    const int id = record.transferId;
    if (id != buffer.transferId)
    {
        std::fill(buffer.data.begin(), buffer.data.end(), 0);
        buffer.transferId = id;
        buffer.received = 0;
    }
    const int position = buffer.received;
    // With 1000 of 1200 bytes used, a fragment of 500 grows the buffer to 2400 and fits. At the
    // limit of 19200 with 19000 used, only 200 are taken.
    int count = static_cast<int>(record.count);
    if (buffer.Capacity() < position + count)
        buffer.data.resize(
            static_cast<size_t>(std::min(buffer.Capacity() + kTlvGrowth, kTlvBufferLimit)));
    count = std::min(count, buffer.Capacity() - position);
    // Reached when the first fragment carries no data, since nothing has made the buffer grow.
    if (buffer.data.empty())
        return nullptr;
    std::memcpy(buffer.data.data() + position, record.data, static_cast<size_t>(count));
    buffer.received += count;
    return buffer.data.data();
}

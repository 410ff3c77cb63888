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
    std::fill_n(buffer.data.begin(), buffer.received, 0);
    buffer.received = 0;
}
} // namespace

bool krZYRRequestEngine::Submit(uint8_t* packet, int length, int timeOutMs)
{
    if (length < krZyrNet::kHeaderLength || length > kPendingCapacity)
        return false;
    krZyrNet::PutMagicAndVersion(packet);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pendingLength = length;
    m_countdown = timeOutMs;
    m_resendsLeft = kResends;
    std::memcpy(m_pending.data(), packet, static_cast<size_t>(length));
    EmptyTlvBuffer(m_tlvBuffer);
    return true;
}

void krZYRRequestEngine::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pendingLength = 0;
    m_countdown = 0;
    m_resendsLeft = 0;
}

bool krZYRRequestEngine::CountDown(int elapsedMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pendingLength == 0)
        return false;
    m_countdown -= elapsedMs;
    return m_countdown <= 0;
}

krZYRRequestEngine::Retry krZYRRequestEngine::TakeRetry(std::vector<uint8_t>& resend)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pendingLength == 0)
        return Retry::kNone;
    if (m_resendsLeft == 0)
    {
        m_pendingLength = 0;
        return Retry::kGiveUp;
    }
    resend.assign(m_pending.begin(), m_pending.begin() + m_pendingLength);
    --m_resendsLeft;
    m_countdown = kResendTimeOutMs;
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
    return m_countdown;
}

bool krZYRRequestEngine::TakeTlvFragment(const uint8_t* fragment, int length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return ProcessTLVPacket(m_tlvBuffer, fragment, length) != nullptr;
}

bool krZYRRequestEngine::CopyWholeTlvTransfer(std::vector<uint8_t>& items) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const uint8_t* data = m_tlvBuffer.data.data();
    const uint32_t received = static_cast<uint32_t>(m_tlvBuffer.received);
    Tlv reader(data, received);
    uint32_t position = 0;
    while (reader.Next())
        position = reader.GetPosition();
    // The walk stops at the end byte, or short of it where an item has not fully arrived.
    if (position >= received || data[position] != 0)
        return false;
    items.assign(data, data + position + 1);
    return true;
}

const uint8_t* krZYRRequestEngine::ProcessTLVPacket(t_TlvPacketBuffer& buffer,
                                                    const uint8_t* fragment, int length)
{
    tZyrTlvFragment record;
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
    int count = static_cast<int>(record.count);
    if (buffer.Capacity() < position + count)
        buffer.data.resize(
            static_cast<size_t>(std::min(buffer.Capacity() + kTlvGrowth, kTlvBufferLimit)));
    count = std::min(count, buffer.Capacity() - position);
    if (buffer.data.empty())
        return nullptr;
    std::memcpy(buffer.data.data() + position, record.data, static_cast<size_t>(count));
    buffer.received += count;
    return buffer.data.data();
}

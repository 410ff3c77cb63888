#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

// The request engine of a ZYR node: the one pending request, its time-out and resends, and
// the reassembly of the TLV transfers a device sends in fragments (opcode 0xC0). It keeps the
// state only; the node sends what it says.
//
// Each request is the pending one until the next replaces it; an unanswered one is sent again
// up to kResends times, kResendTimeOutMs apart, and is then given up. Its time runs on a
// monotonic clock from each send, so time the program spent busy before the send never counts
// against it. A reply with its opcode answers it: it is then neither timed nor resent. Every
// request starts an empty transfer, so that an answer never joins what came before it.
//
// Threads: the user-interface thread and the take-over worker (RDM messages) both submit
// requests, so every member takes the engine's lock; it is never held while calling out.
class krZYRRequestEngine
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // The pending copy; the longest request the program sends is 1454 bytes.
    static constexpr int kPendingCapacity = 1536;
    static constexpr int kResendTimeOutMs = 300;
    static constexpr int kResends = 5;
    // A TLV buffer grows by this much when a fragment does not fit, up to kTlvBufferLimit.
    static constexpr int kTlvGrowth = 1200;
    static constexpr int kTlvBufferLimit = 16 * kTlvGrowth;

    // One TLV transfer. The bytes after the received ones stay zero, so the item list in data
    // ends there.
    struct t_TlvPacketBuffer
    {
        std::vector<uint8_t> data;
        int transferId = 0;
        int received = 0;

        int Capacity() const { return static_cast<int>(data.size()); }
    };

    // What becomes of a pending request that ran out of time.
    enum class Retry
    {
        kNone,   // nothing is pending
        kResend, // send the copy again
        kGiveUp, // no resend was left: the request is forgotten
    };

    // Where time comes from; the default is std::chrono::steady_clock. Set before any request.
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // Stamps the ZYR-Net header into bytes 0-5 of packet (the caller has filled the rest) and
    // makes it the pending request with timeOutMs from now to its answer and kResends
    // resends. False, and nothing changes, for a length below the header or beyond the
    // pending copy.
    bool Submit(uint8_t* packet, int length, int timeOutMs);
    // Forgets the pending request: nothing is resent and no reply is awaited.
    void Clear();
    // A reply with opcode arrived. When a pending request awaits one with its opcode (a TLV
    // fragment: once its transfer is whole), the request is answered: it is neither timed nor
    // resent any more, and its copy stays for the reply's handler. Returns whether it was.
    bool TakeReply(int opcode);
    // Whether the pending request has waited for its answer as long as its time-out. False
    // without a request that awaits an answer.
    bool HasRunOut() const;
    // The pending request ran out of time: with a resend left, copies it into resend and
    // gives it kResendTimeOutMs from now.
    Retry TakeRetry(std::vector<uint8_t>& resend);

    int GetPendingLength() const;
    // The byte at offset of the pending request; -1 without a pending request that long.
    int GetPendingByte(size_t offset) const;
    // The opcode of the pending request; -1 without one.
    int GetPendingOpcode() const;
    int GetResendsLeft() const;
    // Milliseconds left until the pending request runs out, rounded up (0 or less once it
    // has); 0 without a request that awaits an answer.
    int GetCountdown() const;

    // Appends a fragment of the pending request's transfer; false when it leaves nothing to
    // read (see ProcessTLVPacket).
    bool TakeTlvFragment(const uint8_t* fragment, int length);
    // Copies the received item list into items when it is whole: every item and the end byte
    // have arrived. False while fragments are missing.
    bool CopyWholeTlvTransfer(std::vector<uint8_t>& items) const;
    // The transfer as it stands; for tests, while no other thread submits.
    const t_TlvPacketBuffer& GetTlvBuffer() const { return m_tlvBuffer; }

    // Appends one TLV fragment of length bytes to buffer; a fragment with a new transfer id
    // starts it again. The count the fragment declares is bounded by what arrived and by the
    // buffer's limit; what does not fit is dropped. Returns the data, or null while the buffer
    // has none or the fragment is shorter than its header.
    static const uint8_t* ProcessTLVPacket(t_TlvPacketBuffer& buffer, const uint8_t* fragment,
                                           int length);

private:
    bool AwaitsReply() const { return m_pendingLength != 0 && !m_answered; }
    bool IsTlvTransferWhole() const;

    mutable std::mutex m_mutex;
    Clock m_clock = [] { return std::chrono::steady_clock::now(); };
    std::array<uint8_t, kPendingCapacity> m_pending{};
    int m_pendingLength = 0;
    bool m_answered = false;
    std::chrono::steady_clock::time_point m_deadline;
    int m_resendsLeft = 0;
    t_TlvPacketBuffer m_tlvBuffer;
};

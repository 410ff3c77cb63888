#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace krTest
{
// A ZYR device for tests: a real UDP socket on 127.0.0.5 (loop-back covers 127.0.0.0/8 in the
// test's network namespace) that answers the requests it receives from canned replies, keyed
// by the request's opcode (byte 7) and, where a reply is given for them, its bytes 8 and 9
// (port and side of a port request, port and block of a soft-patch request). It can stay
// silent, hold its replies until told to send them, answer with a wrong opcode, or echo each
// request, and it can answer Art-Net polls.
//
// On loop-back the program's ZYR-Net socket holds UDP 6517 on every address and shares it
// with nobody, so the device listens on a free port of its own: give GetPortValue() to the
// socket as the port it sends to. A device on a host of its own (the far end of a veth pair)
// listens on UDP 6517 like a real one. Replies go back to where each request came from.
//
// Serve does not wait: it reads what has already arrived, which on loop-back is every
// datagram sent before the call. Run serves as datagrams arrive until Stop; Stop and
// GetRequestCount alone may be called from another thread, and the rest only while Run is not
// running.
//
// With RelayRdmTo the device is an RDM controller for one of its ports, whose responders sit
// behind an Art-Net node (olad in the tests): it answers the RDM requests of ZYR-Net (control,
// device list and message) by asking that node over Art-Net, from UDP 6454 of every address
// of its host.
// A device's reply: the bytes with the header, the status byte and the opcode written over
// their first eight.
std::vector<uint8_t> ZyrReply(uint8_t opcode, std::vector<uint8_t> bytes, uint8_t status = 0x80);

class FakeZyrDevice
{
public:
    enum class Mode
    {
        Answer,
        Silent,
        // Replies wait until SendHeld.
        Late,
        // Byte 7 of each reply is changed, so it matches no request.
        WrongOpcode,
        // Every request comes back as it arrived, with status byte 0x80 (byte 6); the canned
        // replies are not used.
        Echo,
    };

    // 127.0.0.5, host order.
    static constexpr unsigned int kAddress = 0x7F000005;
    // The ports on the wire of ZYR-Net and Art-Net.
    static constexpr uint16_t kZyrNetPort = 6517;
    static constexpr uint16_t kArtNetPort = 6454;

    // Bound to the host-order address and the port on the wire (0: a free port).
    explicit FakeZyrDevice(unsigned int address = kAddress, uint16_t port = 0);
    ~FakeZyrDevice();
    FakeZyrDevice(const FakeZyrDevice&) = delete;
    FakeZyrDevice& operator=(const FakeZyrDevice&) = delete;

    bool IsOk() const { return m_port != 0; }
    unsigned int GetAddress() const { return m_address; }
    // The UDP port on the wire.
    uint16_t GetPort() const { return m_port; }
    // The port as the program's sockets take it (its two bytes exchanged).
    uint16_t GetPortValue() const;

    // The reply to requests whose byte 7 is opcode; replaces an earlier one.
    void SetReply(uint8_t opcode, const std::vector<uint8_t>& reply);
    // The reply to requests whose bytes 7, 8 and 9 are opcode, byte8 and byte9; it takes
    // precedence over the reply by opcode alone.
    void SetReply(uint8_t opcode, uint8_t byte8, uint8_t byte9, const std::vector<uint8_t>& reply);
    void SetMode(Mode mode) { m_mode = mode; }

    // Answers every ArtPoll that reaches UDP 6454 of any address of the device's host
    // (broadcasts included) with the reply, sent to port 6454 of the poll's sender. False when
    // that port cannot be bound.
    bool AnswerArtPoll(const std::vector<uint8_t>& reply);
    // The ArtPolls received so far.
    int GetArtPollCount() const { return m_artPolls; }

    // From now on answers the RDM requests (opcodes 0xB0, 0xB1, 0xB2): a control request with
    // status 0x80 (RDM on) for a command other than 0 and 0x00 for 0, on any port; a device
    // list for portByte with the UIDs the Art-Net node at artNetAddress (host order) reports
    // for portAddress (15 bits) in ArtTodData after an ArtTodRequest, and for another port an
    // empty one; each RDM message for portByte by relaying it to the node in an ArtRdm and
    // the node's ArtRdm reply back (no reply from the node: none from the device). The
    // replies of the other modes are not used for these opcodes; the silent mode still
    // answers nothing, and the late mode holds what the node answered. Opens UDP 6454 as
    // AnswerArtPoll does, unless that is open already; false when it cannot be bound.
    bool RelayRdmTo(unsigned int artNetAddress, uint16_t portAddress, uint8_t portByte);
    // The ArtRdm datagrams sent to the node and those it answered with, oldest first.
    const std::vector<std::vector<uint8_t>>& GetSentArtRdm() const { return m_sentArtRdm; }
    const std::vector<std::vector<uint8_t>>& GetReceivedArtRdm() const { return m_receivedArtRdm; }

    // Reads every waiting request, records it and answers as the mode says; the same for
    // waiting ArtPolls. Returns the number of requests read.
    int Serve();
    // Serves as requests and ArtPolls arrive, until Stop.
    void Run();
    // Ends Run, now or, before it runs, as soon as it starts. Any thread.
    void Stop();
    // Sends the replies held in the late mode, oldest first, at most the number given (the
    // others stay held); returns how many.
    int SendHeld(size_t most = SIZE_MAX);
    // Every request received so far, oldest first.
    const std::vector<std::vector<uint8_t>>& GetRequests() const { return m_requests; }
    // How many requests were received so far; any thread, also while Run runs.
    size_t GetRequestCount() const { return m_requestCount; }
    // The requests from the first one on, each as its opcode in hexadecimal, followed by the
    // port for port packets and requests (30, 31, 1F, 42, 50), the port and block for soft-patch
    // ones (32, 33), and the unit and the length for device-info requests (18): "31 16",
    // "33 17 11", "18 1 (56)".
    std::vector<std::string> HeardSince(size_t first) const;

    // Sends a datagram of its own from the device (host-order address, port on the wire).
    bool SendTo(const std::vector<uint8_t>& datagram, unsigned int address, uint16_t port) const;

private:
    using ReplyKey = std::tuple<uint8_t, uint8_t, uint8_t>;

    struct Held
    {
        std::vector<uint8_t> reply;
        unsigned int address;
        uint16_t port;
    };

    struct RdmRelay
    {
        unsigned int address = 0;
        uint16_t portAddress = 0;
        uint8_t portByte = 0;
    };

    void Answer(const std::vector<uint8_t>& request, unsigned int address, uint16_t port);
    // Sends the reply now, or holds it in the late mode.
    void Reply(const std::vector<uint8_t>& reply, unsigned int address, uint16_t port);
    const std::vector<uint8_t>* FindReply(const std::vector<uint8_t>& request) const;
    void ServeArtPolls();
    void AnswerPoll(unsigned int address);
    std::vector<uint8_t> RdmReply(const std::vector<uint8_t>& request);
    std::vector<uint8_t> DeviceListReply(uint8_t portByte);
    std::vector<uint8_t> MessageReply(const std::vector<uint8_t>& request);
    // Sends an Art-Net datagram to the node.
    bool SendToNode(const std::vector<uint8_t>& datagram) const;
    // Waits (a bounded time) for the node's next datagram that accepted takes; the ArtPolls
    // that arrive meanwhile are answered, everything else is dropped.
    bool AwaitFromNode(const std::function<bool(const std::vector<uint8_t>&)>& accepted);

    unsigned int m_address;
    int m_descriptor = -1;
    int m_artNetDescriptor = -1;
    // Written by Stop, watched by Run.
    int m_stopDescriptor = -1;
    uint16_t m_port = 0;
    Mode m_mode = Mode::Answer;
    std::map<uint8_t, std::vector<uint8_t>> m_replies;
    std::map<ReplyKey, std::vector<uint8_t>> m_keyedReplies;
    std::vector<uint8_t> m_artPollReply;
    int m_artPolls = 0;
    std::vector<std::vector<uint8_t>> m_requests;
    std::atomic<size_t> m_requestCount{0};
    std::vector<Held> m_held;
    bool m_relaying = false;
    RdmRelay m_relay;
    std::vector<std::vector<uint8_t>> m_sentArtRdm;
    std::vector<std::vector<uint8_t>> m_receivedArtRdm;
};
} // namespace krTest

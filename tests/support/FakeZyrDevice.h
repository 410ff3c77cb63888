#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace krTest
{
// A ZYR device for tests: a real UDP socket on 127.0.0.5 (loop-back covers 127.0.0.0/8 in the
// test's network namespace) that answers the requests it receives from canned replies, keyed
// by the request's opcode (byte 7). It can stay silent, hold its replies until told to send
// them, answer with a wrong opcode, or echo each request.
//
// The program's ZYR-Net socket holds UDP 6517 on every address and shares it with nobody, so
// the device listens on a free port of its own: give GetPortValue() to the socket as the port
// it sends to. Replies go back to where each request came from.
//
// Nothing here waits: Serve reads what has already arrived, which on loop-back is every
// datagram sent before the call.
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

    explicit FakeZyrDevice(unsigned int address = kAddress);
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
    void SetMode(Mode mode) { m_mode = mode; }

    // Reads every waiting request, records it and answers as the mode says. Returns the
    // number of requests read.
    int Serve();
    // Sends the replies held in the late mode, oldest first; returns how many.
    int SendHeld();
    // Every request received so far, oldest first.
    const std::vector<std::vector<uint8_t>>& GetRequests() const { return m_requests; }

    // Sends a datagram of its own from the device (host-order address, port on the wire).
    bool SendTo(const std::vector<uint8_t>& datagram, unsigned int address, uint16_t port) const;

private:
    struct Held
    {
        std::vector<uint8_t> reply;
        unsigned int address;
        uint16_t port;
    };

    void Answer(const std::vector<uint8_t>& request, unsigned int address, uint16_t port);

    unsigned int m_address;
    int m_descriptor = -1;
    uint16_t m_port = 0;
    Mode m_mode = Mode::Answer;
    std::map<uint8_t, std::vector<uint8_t>> m_replies;
    std::vector<std::vector<uint8_t>> m_requests;
    std::vector<Held> m_held;
};
} // namespace krTest

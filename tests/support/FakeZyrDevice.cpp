#include "FakeZyrDevice.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace krTest
{
namespace
{
constexpr size_t kMaxDatagram = 2048;
constexpr size_t kStatusByte = 6;
constexpr size_t kOpcodeByte = 7;
constexpr size_t kByte8 = 8;
constexpr size_t kByte9 = 9;
constexpr uint8_t kEchoStatus = 0x80;
// "Art-Net" with its terminator, then OpPoll (0x2000) low byte first.
constexpr uint8_t kArtPollStart[] = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x20};

sockaddr_in SocketAddress(unsigned int address, uint16_t port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = htonl(address);
    result.sin_port = htons(port);
    return result;
}

int OpenSocket(unsigned int address, uint16_t port)
{
    const int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    const sockaddr_in local = SocketAddress(address, port);
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
    {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

void CloseSocket(int descriptor)
{
    if (descriptor >= 0)
        close(descriptor);
}

struct Datagram
{
    std::vector<uint8_t> bytes;
    unsigned int address = 0;
    uint16_t port = 0;
};

// The next waiting datagram of the socket; false when none is waiting.
bool ReceiveWaiting(int descriptor, Datagram& datagram)
{
    datagram.bytes.assign(kMaxDatagram, 0);
    sockaddr_in source{};
    socklen_t length = sizeof source;
    const ssize_t got = recvfrom(descriptor, datagram.bytes.data(), datagram.bytes.size(), 0,
                                 reinterpret_cast<sockaddr*>(&source), &length);
    if (got < 0)
        return false;
    datagram.bytes.resize(static_cast<size_t>(got));
    datagram.address = ntohl(source.sin_addr.s_addr);
    datagram.port = ntohs(source.sin_port);
    return true;
}

bool IsArtPoll(const std::vector<uint8_t>& bytes)
{
    return bytes.size() >= sizeof kArtPollStart &&
           std::equal(std::begin(kArtPollStart), std::end(kArtPollStart), bytes.begin());
}
} // namespace

FakeZyrDevice::FakeZyrDevice(unsigned int address, uint16_t port)
    : m_address(address),
      m_descriptor(OpenSocket(address, port)),
      m_stopDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (m_descriptor >= 0 &&
        getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&bound), &length) == 0)
        m_port = ntohs(bound.sin_port);
}

FakeZyrDevice::~FakeZyrDevice()
{
    CloseSocket(m_descriptor);
    CloseSocket(m_artNetDescriptor);
    CloseSocket(m_stopDescriptor);
}

uint16_t FakeZyrDevice::GetPortValue() const
{
    return static_cast<uint16_t>(m_port << 8 | m_port >> 8);
}

void FakeZyrDevice::SetReply(uint8_t opcode, const std::vector<uint8_t>& reply)
{
    m_replies[opcode] = reply;
}

void FakeZyrDevice::SetReply(uint8_t opcode, uint8_t byte8, uint8_t byte9,
                             const std::vector<uint8_t>& reply)
{
    m_keyedReplies[ReplyKey(opcode, byte8, byte9)] = reply;
}

bool FakeZyrDevice::AnswerArtPoll(const std::vector<uint8_t>& reply)
{
    CloseSocket(m_artNetDescriptor);
    // Bound to every address: a socket bound to one unicast address hears no broadcast.
    m_artNetDescriptor = OpenSocket(INADDR_ANY, kArtNetPort);
    m_artPollReply = reply;
    return m_artNetDescriptor >= 0;
}

int FakeZyrDevice::Serve()
{
    int count = 0;
    Datagram request;
    while (ReceiveWaiting(m_descriptor, request))
    {
        ++count;
        m_requests.push_back(request.bytes);
        ++m_requestCount;
        Answer(m_requests.back(), request.address, request.port);
    }
    ServeArtPolls();
    return count;
}

void FakeZyrDevice::ServeArtPolls()
{
    if (m_artNetDescriptor < 0)
        return;
    Datagram poll;
    while (ReceiveWaiting(m_artNetDescriptor, poll))
    {
        if (!IsArtPoll(poll.bytes))
            continue;
        ++m_artPolls;
        const sockaddr_in target = SocketAddress(poll.address, kArtNetPort);
        sendto(m_artNetDescriptor, m_artPollReply.data(), m_artPollReply.size(), 0,
               reinterpret_cast<const sockaddr*>(&target), sizeof target);
    }
}

void FakeZyrDevice::Run()
{
    pollfd waits[] = {
        {m_stopDescriptor, POLLIN, 0}, {m_descriptor, POLLIN, 0}, {m_artNetDescriptor, POLLIN, 0}};
    const nfds_t count = m_artNetDescriptor >= 0 ? 3 : 2;
    while (poll(waits, count, -1) > 0 && (waits[0].revents & POLLIN) == 0)
        Serve();
}

void FakeZyrDevice::Stop()
{
    const uint64_t one = 1;
    const ssize_t written = write(m_stopDescriptor, &one, sizeof one);
    static_cast<void>(written);
}

const std::vector<uint8_t>* FakeZyrDevice::FindReply(const std::vector<uint8_t>& request) const
{
    if (request.size() > kByte9)
    {
        const auto keyed =
            m_keyedReplies.find(ReplyKey(request[kOpcodeByte], request[kByte8], request[kByte9]));
        if (keyed != m_keyedReplies.end())
            return &keyed->second;
    }
    const auto found = m_replies.find(request[kOpcodeByte]);
    return found == m_replies.end() ? nullptr : &found->second;
}

void FakeZyrDevice::Answer(const std::vector<uint8_t>& request, unsigned int address, uint16_t port)
{
    if (m_mode == Mode::Silent || request.size() <= kOpcodeByte)
        return;
    if (m_mode == Mode::Echo)
    {
        std::vector<uint8_t> echo = request;
        echo[kStatusByte] = kEchoStatus;
        SendTo(echo, address, port);
        return;
    }
    const std::vector<uint8_t>* found = FindReply(request);
    if (!found)
        return;
    std::vector<uint8_t> reply = *found;
    if (m_mode == Mode::WrongOpcode && reply.size() > kOpcodeByte)
        reply[kOpcodeByte] = static_cast<uint8_t>(reply[kOpcodeByte] ^ 0xFF);
    if (m_mode == Mode::Late)
        m_held.push_back({reply, address, port});
    else
        SendTo(reply, address, port);
}

int FakeZyrDevice::SendHeld()
{
    const std::vector<Held> held = std::move(m_held);
    m_held.clear();
    for (const Held& entry : held)
        SendTo(entry.reply, entry.address, entry.port);
    return static_cast<int>(held.size());
}

std::vector<std::string> FakeZyrDevice::HeardSince(size_t first) const
{
    std::vector<std::string> heard;
    for (size_t i = first; i < m_requests.size(); ++i)
    {
        const std::vector<uint8_t>& request = m_requests[i];
        const uint8_t opcode = request.size() > 7 ? request[7] : 0;
        const uint8_t port = request.size() > 8 ? request[8] : 0;
        const uint8_t block = request.size() > 9 ? request[9] : 0;
        char text[32];
        switch (opcode)
        {
        case 0x30:
        case 0x31:
        case 0x1F:
        case 0x42:
        case 0x50:
            std::snprintf(text, sizeof text, "%02X %d", opcode, port);
            break;
        case 0x32:
        case 0x33:
            std::snprintf(text, sizeof text, "%02X %d %d", opcode, port, block);
            break;
        case 0x18:
            std::snprintf(text, sizeof text, "18 %d (%zu)", request.size() > 18 ? request[18] : 0,
                          request.size());
            break;
        default:
            std::snprintf(text, sizeof text, "%02X", opcode);
        }
        heard.push_back(text);
    }
    return heard;
}

std::vector<uint8_t> ZyrReply(uint8_t opcode, std::vector<uint8_t> bytes, uint8_t status)
{
    static const uint8_t header[] = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01};
    if (bytes.size() < 8)
        bytes.resize(8, 0);
    std::copy(std::begin(header), std::end(header), bytes.begin());
    bytes[6] = status;
    bytes[7] = opcode;
    return bytes;
}

bool FakeZyrDevice::SendTo(const std::vector<uint8_t>& datagram, unsigned int address,
                           uint16_t port) const
{
    const sockaddr_in target = SocketAddress(address, port);
    return sendto(m_descriptor, datagram.data(), datagram.size(), 0,
                  reinterpret_cast<const sockaddr*>(&target),
                  sizeof target) == static_cast<ssize_t>(datagram.size());
}
} // namespace krTest

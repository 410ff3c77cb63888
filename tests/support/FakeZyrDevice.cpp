#include "FakeZyrDevice.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace krTest
{
namespace
{
constexpr size_t kMaxDatagram = 2048;
constexpr size_t kStatusByte = 6;
constexpr size_t kOpcodeByte = 7;
constexpr uint8_t kEchoStatus = 0x80;

sockaddr_in SocketAddress(unsigned int address, uint16_t port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = htonl(address);
    result.sin_port = htons(port);
    return result;
}
} // namespace

FakeZyrDevice::FakeZyrDevice(unsigned int address)
    : m_address(address),
      m_descriptor(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
{
    if (m_descriptor < 0)
        return;
    const sockaddr_in local = SocketAddress(address, 0);
    if (bind(m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return;
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&bound), &length) == 0)
        m_port = ntohs(bound.sin_port);
}

FakeZyrDevice::~FakeZyrDevice()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

uint16_t FakeZyrDevice::GetPortValue() const
{
    return static_cast<uint16_t>(m_port << 8 | m_port >> 8);
}

void FakeZyrDevice::SetReply(uint8_t opcode, const std::vector<uint8_t>& reply)
{
    m_replies[opcode] = reply;
}

int FakeZyrDevice::Serve()
{
    int count = 0;
    std::vector<uint8_t> buffer(kMaxDatagram);
    for (;;)
    {
        sockaddr_in source{};
        socklen_t length = sizeof source;
        const ssize_t got = recvfrom(m_descriptor, buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr*>(&source), &length);
        if (got < 0)
            return count;
        ++count;
        m_requests.emplace_back(buffer.begin(), buffer.begin() + got);
        Answer(m_requests.back(), ntohl(source.sin_addr.s_addr), ntohs(source.sin_port));
    }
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
    const auto found = m_replies.find(request[kOpcodeByte]);
    if (found == m_replies.end())
        return;
    std::vector<uint8_t> reply = found->second;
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

bool FakeZyrDevice::SendTo(const std::vector<uint8_t>& datagram, unsigned int address,
                           uint16_t port) const
{
    const sockaddr_in target = SocketAddress(address, port);
    return sendto(m_descriptor, datagram.data(), datagram.size(), 0,
                  reinterpret_cast<const sockaddr*>(&target),
                  sizeof target) == static_cast<ssize_t>(datagram.size());
}
} // namespace krTest

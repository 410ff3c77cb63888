/*
 * Plays the far end of a UDP protocol for tests. Serve drains the main socket, records each
 * request and hands it to Answer, which chooses between silence, the Art-Net relay, an echo and a
 * canned reply; Reply then sends the result or queues it for SendHeld. The relay turns a request
 * into an Art-Net datagram and blocks in AwaitFromNode until the node answers or the guard runs
 * out, so a relayed request can hold Serve up for that long. ArtPolls arrive on the same second
 * socket as the node's answers, so both ServeArtPolls and that wait answer them. Replies and the
 * relay must be set up before the requests they concern are served.
 */
#include "FakeZyrDevice.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>

namespace krTest
{
namespace
{
// The receive buffer's size; recvfrom cuts a longer datagram to this many bytes.
constexpr size_t kMaxDatagram = 2048;
constexpr size_t kStatusByte = 6;
constexpr size_t kOpcodeByte = 7;
constexpr size_t kByte8 = 8;
constexpr size_t kByte9 = 9;
constexpr uint8_t kEchoStatus = 0x80;
// "Art-Net" with its terminator, then OpPoll (0x2000) low byte first.
constexpr uint8_t kArtPollStart[] = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x20};

// The RDM requests of ZYR-Net and their records.
constexpr uint8_t kOpRdmControl = 0xB0;
constexpr uint8_t kOpRdmDeviceList = 0xB1;
constexpr uint8_t kOpRdmMessage = 0xB2;
constexpr uint8_t kRdmOn = 0x80;
constexpr size_t kControlLength = 14;
constexpr size_t kDeviceListLength = 1454;
// 180 entries of 8 bytes from byte 10 end at byte 1450, inside the 1454 bytes of the reply, and
// the count still fits its single byte.
constexpr size_t kMaxListedDevices = 180;
constexpr size_t kListEntryLength = 8;
constexpr size_t kListCountByte = 9;
constexpr size_t kListEntries = 10;
constexpr size_t kMessageLength = 270;
constexpr size_t kMessageStart = 10;

// E1.20: the start code goes before a message on the wire and into its checksum; byte 1 of a
// message without it is the message length counted with it, checksum excluded.
constexpr uint8_t kRdmStartCode = 0xCC;
constexpr size_t kRdmMinimumLength = 24;
// These three offsets count from the message without its start code, so each is one less than its
// slot on the wire: destination UID at 2, source UID at 8, transaction number at 14.
constexpr size_t kRdmDestination = 2;
constexpr size_t kRdmSource = 8;
constexpr size_t kRdmTransaction = 14;
constexpr size_t kUidLength = 6;

// Art-Net: "Art-Net" with its terminator, the opcode low byte first, the protocol version 14
// high byte first. ArtTodRequest, ArtTodData and ArtRdm keep the port address's net in byte 21
// and its low byte in byte 24 (request) or 23 (the other two); an ArtRdm's RDM message starts at
// byte 24, without the start code.
constexpr uint16_t kOpTodRequest = 0x8000;
constexpr uint16_t kOpTodData = 0x8100;
constexpr uint16_t kOpRdm = 0x8300;
constexpr size_t kArtNetOpcode = 8;
constexpr size_t kArtNetNet = 21;
constexpr size_t kArtRdmAddress = 23;
constexpr size_t kArtRdmMessage = 24;
constexpr size_t kTodRequestLength = 56;
constexpr size_t kTodRequestCount = 23;
constexpr size_t kTodRequestAddress = 24;
constexpr size_t kTodDataAddress = 23;
constexpr size_t kTodDataTotal = 24;
constexpr size_t kTodDataCount = 27;
constexpr size_t kTodDataUids = 28;
// An Art-Net node answers at once; the guard only ends the wait for one that never does.
constexpr auto kNodeGuard = std::chrono::milliseconds(1000);

// Takes address and port in host order and converts both, so callers never call htonl or htons
// themselves.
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
    // Non-blocking, so that ReceiveWaiting can read until the queue is empty and then return
    // instead of hanging.
    const int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    const sockaddr_in local = SocketAddress(address, port);
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
    {
        // The descriptor is closed on a failed bind, so -1 means that nothing is left open for the
        // caller to release.
        close(descriptor);
        return -1;
    }
    return descriptor;
}

// Accepts the -1 of a socket that was never opened, which lets the destructor and AnswerArtPoll
// call it unconditionally.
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
    // Back to full size on each call, because the previous one shrank the buffer to the datagram
    // it read.
    datagram.bytes.assign(kMaxDatagram, 0);
    sockaddr_in source{};
    socklen_t length = sizeof source;
    const ssize_t got = recvfrom(descriptor, datagram.bytes.data(), datagram.bytes.size(), 0,
                                 reinterpret_cast<sockaddr*>(&source), &length);
    // A datagram of no bytes gives 0, not an error, and counts as received; only a negative result
    // ends the callers' loops.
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

// The first eight bytes of kArtPollStart are the identifier common to all Art-Net packets, so they
// are reused here for any opcode. The length must be at least 12, since byte 11 is written; the
// rest stays zero, including byte 10, the version's high byte.
std::vector<uint8_t> ArtNetHeader(uint16_t opcode, size_t length)
{
    std::vector<uint8_t> bytes(length, 0);
    std::copy(std::begin(kArtPollStart), std::begin(kArtPollStart) + kArtNetOpcode, bytes.begin());
    bytes[kArtNetOpcode] = static_cast<uint8_t>(opcode);
    bytes[kArtNetOpcode + 1] = static_cast<uint8_t>(opcode >> 8);
    bytes[11] = 14;
    return bytes;
}

// Checks the length before it reads anything. A caller passes as minimum the length that its own
// later indexing needs, so a true result also covers those reads.
bool IsArtNet(const std::vector<uint8_t>& bytes, uint16_t opcode, size_t minimum)
{
    return bytes.size() >= minimum && bytes.size() > kArtNetOpcode + 1 &&
           std::equal(std::begin(kArtPollStart), std::begin(kArtPollStart) + kArtNetOpcode,
                      bytes.begin()) &&
           bytes[kArtNetOpcode] == static_cast<uint8_t>(opcode) &&
           bytes[kArtNetOpcode + 1] == static_cast<uint8_t>(opcode >> 8);
}

// Reads without a length check, so IsArtNet must have passed first with a minimum beyond
// addressByte. The address is split into a net of 7 bits and a low byte: 0x0123 matches net 0x01
// and low byte 0x23.
bool HasPortAddress(const std::vector<uint8_t>& bytes, size_t addressByte, uint16_t portAddress)
{
    return bytes[kArtNetNet] == (portAddress >> 8 & 0x7F) &&
           bytes[addressByte] == (portAddress & 0xFF);
}

std::vector<uint8_t> TodRequest(uint16_t portAddress)
{
    std::vector<uint8_t> request = ArtNetHeader(kOpTodRequest, kTodRequestLength);
    request[kArtNetNet] = static_cast<uint8_t>(portAddress >> 8 & 0x7F);
    // One address is asked for, the one placed in byte 24.
    request[kTodRequestCount] = 1;
    request[kTodRequestAddress] = static_cast<uint8_t>(portAddress);
    return request;
}

// The E1.20 message of a ZYR-Net message request (from byte 10, without start code or
// checksum) as an ArtRdm carries it: with its checksum; empty when the request holds no whole
// message.
std::vector<uint8_t> RdmWithChecksum(const std::vector<uint8_t>& request)
{
    // The length byte is the second of the message, so bytes 10 and 11 must exist before it can be
    // read.
    if (request.size() < kMessageStart + 2)
        return {};
    const size_t length = request[kMessageStart + 1];
    // The length counts the start code, which the request leaves out, hence the minus one. With a
    // length byte of 24 the message is 23 bytes, the request must have at least 33, and the result
    // has 25 with the checksum.
    if (length < kRdmMinimumLength || request.size() < kMessageStart + length - 1)
        return {};
    const auto begin = request.begin() + static_cast<std::ptrdiff_t>(kMessageStart);
    std::vector<uint8_t> message(begin, begin + static_cast<std::ptrdiff_t>(length - 1));
    // The sum starts with the start code because the checksum covers it although it isn't in the
    // bytes. It goes out as 16 bits, high byte first.
    unsigned int sum = kRdmStartCode;
    for (const uint8_t byte : message)
        sum += byte;
    message.push_back(static_cast<uint8_t>(sum >> 8));
    message.push_back(static_cast<uint8_t>(sum));
    return message;
}
} // namespace

FakeZyrDevice::FakeZyrDevice(unsigned int address, uint16_t port)
    : m_address(address),
      m_descriptor(OpenSocket(address, port)),
      m_stopDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    // With port 0 the system picks the port at bind, so the real one has to be read back. If
    // opening or reading fails, m_port keeps its 0 and IsOk is false.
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
    // The shift is done in int and the cast drops what passes 16 bits: 6517 is 0x1975 and becomes
    // 0x7519, which is 29977.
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
    // The old socket goes first: it holds the same port, and the new bind would fail while it is
    // open. A second call therefore replaces the reply and the socket together.
    CloseSocket(m_artNetDescriptor);
    // Bound to every address: a socket bound to one unicast address hears no broadcast.
    m_artNetDescriptor = OpenSocket(INADDR_ANY, kArtNetPort);
    m_artPollReply = reply;
    return m_artNetDescriptor >= 0;
}

// Reads until the queue is empty, so requests that arrive while earlier ones are being answered
// are handled in the same call. ArtPolls come last and aren't in the returned count.
int FakeZyrDevice::Serve()
{
    int count = 0;
    Datagram request;
    while (ReceiveWaiting(m_descriptor, request))
    {
        ++count;
        m_requests.push_back(request.bytes);
        ++m_requestCount;
        // Answer gets a reference into m_requests, which holds only as long as nothing called from
        // there appends to that vector.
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
        // Anything else on this socket is read and dropped, such as a node's answer that came
        // after its wait had ended.
        if (IsArtPoll(poll.bytes))
            AnswerPoll(poll.address);
    }
}

void FakeZyrDevice::AnswerPoll(unsigned int address)
{
    // Counted before the check for a reply, so polls that get no answer show in GetArtPollCount
    // too.
    ++m_artPolls;
    // A relaying device that was not told to answer polls stays silent.
    if (m_artPollReply.empty())
        return;
    const sockaddr_in target = SocketAddress(address, kArtNetPort);
    sendto(m_artNetDescriptor, m_artPollReply.data(), m_artPollReply.size(), 0,
           reinterpret_cast<const sockaddr*>(&target), sizeof target);
}

bool FakeZyrDevice::RelayRdmTo(unsigned int artNetAddress, uint16_t portAddress, uint8_t portByte)
{
    // Bound to every address, as for the polls: the node broadcasts its ArtTodData.
    if (m_artNetDescriptor < 0)
        m_artNetDescriptor = OpenSocket(INADDR_ANY, kArtNetPort);
    m_relay = {artNetAddress, portAddress, portByte};
    m_relaying = m_artNetDescriptor >= 0;
    return m_relaying;
}

bool FakeZyrDevice::SendToNode(const std::vector<uint8_t>& datagram) const
{
    const sockaddr_in target = SocketAddress(m_relay.address, kArtNetPort);
    return sendto(m_artNetDescriptor, datagram.data(), datagram.size(), 0,
                  reinterpret_cast<const sockaddr*>(&target),
                  sizeof target) == static_cast<ssize_t>(datagram.size());
}

// The deadline is fixed at the start, so a stream of unwanted datagrams can't extend the wait. The
// predicate may collect data over several calls and return false until it has enough. On success
// the datagrams still queued are left for the next reader.
bool FakeZyrDevice::AwaitFromNode(const std::function<bool(const std::vector<uint8_t>&)>& accepted)
{
    const auto end = std::chrono::steady_clock::now() + kNodeGuard;
    for (auto now = std::chrono::steady_clock::now(); now < end;
         now = std::chrono::steady_clock::now())
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        pollfd wait = {m_artNetDescriptor, POLLIN, 0};
        // The cast rounds down, so the extra millisecond keeps a remainder under 1 ms from
        // becoming a timeout of 0 and a busy loop. A timeout or an error goes back to the clock
        // test, which decides whether to go on.
        if (poll(&wait, 1, static_cast<int>(left.count()) + 1) <= 0)
            continue;
        Datagram datagram;
        while (ReceiveWaiting(m_artNetDescriptor, datagram))
        {
            // Polls are picked out before the sender is compared, so they are answered whoever
            // sent them, even the node itself.
            if (IsArtPoll(datagram.bytes))
                AnswerPoll(datagram.address);
            else if (datagram.address == m_relay.address && accepted(datagram.bytes))
                return true;
        }
    }
    return false;
}

// Called only from Answer, which has already made sure that the opcode byte exists and lies
// between 0xB0 and 0xB2; the default case is thus the message request. An empty result means that
// no reply is sent.
std::vector<uint8_t> FakeZyrDevice::RdmReply(const std::vector<uint8_t>& request)
{
    const uint8_t portByte = request.size() > kByte8 ? request[kByte8] : 0;
    switch (request[kOpcodeByte])
    {
    case kOpRdmControl:
    {
        const bool on = request.size() > kByte9 && request[kByte9] != 0;
        std::vector<uint8_t> reply =
            ZyrReply(kOpRdmControl, std::vector<uint8_t>(kControlLength), on ? kRdmOn : 0x00);
        reply[kByte8] = portByte;
        return reply;
    }
    case kOpRdmDeviceList:
        return DeviceListReply(portByte);
    default:
        return portByte == m_relay.portByte ? MessageReply(request) : std::vector<uint8_t>();
    }
}

std::vector<uint8_t> FakeZyrDevice::DeviceListReply(uint8_t portByte)
{
    std::vector<uint8_t> reply =
        ZyrReply(kOpRdmDeviceList, std::vector<uint8_t>(kDeviceListLength), kRdmOn);
    reply[kByte8] = portByte;
    // For another port, or when the request can't be sent, the reply goes out at once with a count
    // of 0 and no wait.
    if (portByte != m_relay.portByte || !SendToNode(TodRequest(m_relay.portAddress)))
        return reply;
    // The node may answer in several blocks; each tells how many UIDs there are in all.
    std::vector<std::vector<uint8_t>> uids;
    size_t total = 0;
    // The result is ignored on purpose of the flow: after a timeout the list holds whatever UIDs
    // did arrive. With a total of 3, a block of 2 returns false and keeps waiting, and a further
    // block of 1 ends it. A total of 0 ends it at once with an empty list.
    AwaitFromNode([&](const std::vector<uint8_t>& data) {
        if (!IsArtNet(data, kOpTodData, kTodDataUids) ||
            !HasPortAddress(data, kTodDataAddress, m_relay.portAddress))
            return false;
        total = static_cast<size_t>(data[kTodDataTotal] << 8 | data[kTodDataTotal + 1]);
        // The node's count is limited to the whole UIDs the datagram really holds: 40 bytes leave
        // 12 after the header, so at most 2 are read whatever byte 27 says.
        const size_t count =
            std::min<size_t>(data[kTodDataCount], (data.size() - kTodDataUids) / kUidLength);
        for (size_t i = 0; i < count; ++i)
        {
            const auto uid =
                data.begin() + static_cast<std::ptrdiff_t>(kTodDataUids + i * kUidLength);
            uids.emplace_back(uid, uid + kUidLength);
        }
        return uids.size() >= total;
    });
    const size_t listed = std::min(uids.size(), kMaxListedDevices);
    reply[kListCountByte] = static_cast<uint8_t>(listed);
    // Each entry takes 8 bytes but a UID only 6, so the last two of each entry stay zero. The
    // second UID starts at byte 18.
    for (size_t i = 0; i < listed; ++i)
        std::copy(uids[i].begin(), uids[i].end(),
                  reply.begin() + static_cast<std::ptrdiff_t>(kListEntries + i * kListEntryLength));
    return reply;
}

// Runs one exchange with the node: adds the checksum, wraps the message in an ArtRdm, waits for
// the matching answer and unwraps it. Every failure on the way returns an empty vector, which
// Answer turns into silence.
std::vector<uint8_t> FakeZyrDevice::MessageReply(const std::vector<uint8_t>& request)
{
    const std::vector<uint8_t> message = RdmWithChecksum(request);
    if (message.empty())
        return {};
    // Only the 24 header bytes are made here; the message is appended behind them, so the datagram
    // is as long as its message needs.
    std::vector<uint8_t> artRdm = ArtNetHeader(kOpRdm, kArtRdmMessage);
    artRdm[12] = 1; // RDM version: E1.20
    artRdm[kArtNetNet] = static_cast<uint8_t>(m_relay.portAddress >> 8 & 0x7F);
    artRdm[kArtRdmAddress] = static_cast<uint8_t>(m_relay.portAddress);
    artRdm.insert(artRdm.end(), message.begin(), message.end());
    if (!SendToNode(artRdm))
        return {};
    m_sentArtRdm.push_back(artRdm);
    // The answer goes back to the request's source, with its transaction number.
    std::vector<uint8_t> answer;
    const bool answered = AwaitFromNode([&](const std::vector<uint8_t>& data) {
        // The minimum of 49 bytes is the header, the 23 bytes of the shortest message and its
        // checksum. It covers the destination and transaction bytes read below.
        if (!IsArtNet(data, kOpRdm, kArtRdmMessage + kRdmMinimumLength + 1) ||
            !HasPortAddress(data, kArtRdmAddress, m_relay.portAddress))
            return false;
        const auto reply = data.begin() + static_cast<std::ptrdiff_t>(kArtRdmMessage);
        const auto source = message.begin() + static_cast<std::ptrdiff_t>(kRdmSource);
        // The node's reply swaps the two UIDs, so its destination must be the source of the
        // request. Together with the transaction number this keeps a late answer to an earlier
        // request from being taken for this one.
        if (!std::equal(source, source + kUidLength, reply + kRdmDestination) ||
            reply[kRdmTransaction] != message[kRdmTransaction])
            return false;
        answer = data;
        return true;
    });
    if (!answered)
        return {};
    m_receivedArtRdm.push_back(answer);
    // The reply's message without its checksum, zero after its end.
    const size_t length = answer[kArtRdmMessage + 1];
    // The smallest of three limits: the length without the start code, the bytes that arrived, and
    // the 260 bytes of room in the reply. A length byte of 24 keeps 23 bytes; one of 0 keeps none
    // instead of wrapping round.
    const size_t kept = std::min({length > 0 ? length - 1 : 0, answer.size() - kArtRdmMessage,
                                  kMessageLength - kMessageStart});
    std::vector<uint8_t> reply =
        ZyrReply(kOpRdmMessage, std::vector<uint8_t>(kMessageLength), kRdmOn);
    reply[kByte8] = m_relay.portByte;
    // Byte 9 is handed back unchanged. It exists because RdmWithChecksum returned a message, which
    // needs a request longer than that.
    reply[kByte9] = request[kByte9];
    const auto from = answer.begin() + static_cast<std::ptrdiff_t>(kArtRdmMessage);
    std::copy(from, from + static_cast<std::ptrdiff_t>(kept),
              reply.begin() + static_cast<std::ptrdiff_t>(kMessageStart));
    return reply;
}

void FakeZyrDevice::Run()
{
    // The sockets are taken once, before the loop, so AnswerArtPoll and RelayRdmTo must come
    // before Run for their socket to be watched. The stop descriptor is first so the loop can test
    // it before it serves anything.
    pollfd waits[] = {
        {m_stopDescriptor, POLLIN, 0}, {m_descriptor, POLLIN, 0}, {m_artNetDescriptor, POLLIN, 0}};
    const nfds_t count = m_artNetDescriptor >= 0 ? 3 : 2;
    // No timeout: the thread sleeps until something arrives. Once stopped, requests still queued
    // aren't served. The stop descriptor is never read back, so it stays readable and a later Run
    // returns at once.
    while (poll(waits, count, -1) > 0 && (waits[0].revents & POLLIN) == 0)
        Serve();
}

void FakeZyrDevice::Stop()
{
    // An eventfd takes a write of exactly 8 bytes, and any value above 0 makes it readable, which
    // wakes the poll in Run.
    const uint64_t one = 1;
    const ssize_t written = write(m_stopDescriptor, &one, sizeof one);
    static_cast<void>(written);
}

const std::vector<uint8_t>* FakeZyrDevice::FindReply(const std::vector<uint8_t>& request) const
{
    // The keyed lookup needs bytes 8 and 9; a shorter request can only match by its opcode. The
    // pointer returned leads into the maps, and null means no reply was set.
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
    // A request without an opcode byte is still recorded by Serve but never answered.
    if (m_mode == Mode::Silent || request.size() <= kOpcodeByte)
        return;
    const uint8_t opcode = request[kOpcodeByte];
    // The relay comes before the echo and the canned replies, so it overrides them for these three
    // opcodes, and an empty result returns without falling through to them.
    if (m_relaying && opcode >= kOpRdmControl && opcode <= kOpRdmMessage)
    {
        const std::vector<uint8_t> reply = RdmReply(request);
        if (!reply.empty())
            Reply(reply, address, port);
        return;
    }
    if (m_mode == Mode::Echo)
    {
        std::vector<uint8_t> echo = request;
        echo[kStatusByte] = kEchoStatus;
        // Sent directly and not through Reply, since the late mode can't be on in this branch.
        SendTo(echo, address, port);
        return;
    }
    const std::vector<uint8_t>* found = FindReply(request);
    if (!found)
        return;
    // A copy, so that changing the opcode below leaves the stored reply intact for the next
    // request.
    std::vector<uint8_t> reply = *found;
    // Flipping all eight bits always gives a different value: 0x31 becomes 0xCE.
    if (m_mode == Mode::WrongOpcode && reply.size() > kOpcodeByte)
        reply[kOpcodeByte] = static_cast<uint8_t>(reply[kOpcodeByte] ^ 0xFF);
    Reply(reply, address, port);
}

void FakeZyrDevice::Reply(const std::vector<uint8_t>& reply, unsigned int address, uint16_t port)
{
    if (m_mode == Mode::Late)
        m_held.push_back({reply, address, port});
    else
        SendTo(reply, address, port);
}

// The replies go out through SendTo whatever the mode is now, so those held earlier can still be
// sent after the mode has changed. A count above the number held sends them all.
int FakeZyrDevice::SendHeld(size_t most)
{
    const size_t count = std::min(most, m_held.size());
    for (size_t i = 0; i < count; ++i)
        SendTo(m_held[i].reply, m_held[i].address, m_held[i].port);
    m_held.erase(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(count));
    return static_cast<int>(count);
}

std::vector<std::string> FakeZyrDevice::HeardSince(size_t first) const
{
    std::vector<std::string> heard;
    for (size_t i = first; i < m_requests.size(); ++i)
    {
        const std::vector<uint8_t>& request = m_requests[i];
        // Bytes that a short request lacks are read as 0, so one of fewer than 8 bytes is listed
        // as "00". A first beyond the end gives an empty list.
        const uint8_t opcode = request.size() > 7 ? request[7] : 0;
        const uint8_t port = request.size() > 8 ? request[8] : 0;
        const uint8_t block = request.size() > 9 ? request[9] : 0;
        // Requests are cut to 2048 bytes on arrival, so the longest text is like "18 255 (2048)"
        // and fits with room to spare.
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

// Takes the bytes by value and returns the changed copy, so the caller's vector is untouched.
// Fewer than 8 bytes are filled up with zeros first, because all of the first eight are written.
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

// Leaves from the main socket, so the receiver sees the device's own port as the source. True only
// when the whole datagram was handed over.
bool FakeZyrDevice::SendTo(const std::vector<uint8_t>& datagram, unsigned int address,
                           uint16_t port) const
{
    const sockaddr_in target = SocketAddress(address, port);
    return sendto(m_descriptor, datagram.data(), datagram.size(), 0,
                  reinterpret_cast<const sockaddr*>(&target),
                  sizeof target) == static_cast<ssize_t>(datagram.size());
}
} // namespace krTest

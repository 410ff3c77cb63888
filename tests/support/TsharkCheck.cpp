/*
 * Builds a pcap capture in memory from datagrams, writes it to a file and returns tshark's
 * decoding of it as text. Each payload is wrapped in UDP, IPv4 and Ethernet headers and follows a
 * record header of its own, after one global header for the file. TsharkDecode does this in a
 * temporary file that lives as long as the call, and CountOf then counts phrases in the text.
 */
#include "TsharkCheck.h"

#include "CommandRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace krTest
{
namespace
{
constexpr uint16_t kArtNetPort = 6454;
constexpr uint32_t kPcapMagic = 0xA1B2C3D4;
constexpr uint32_t kLinkEthernet = 1;
constexpr uint32_t kSnapLength = 65535;
constexpr size_t kIpHeaderLength = 20;
constexpr size_t kUdpHeaderLength = 8;

// The pcap format is written in the writer's byte order (the magic tells the reader which);
// the frame's headers are in network order.
void PutLittle32(std::vector<uint8_t>& bytes, uint32_t value)
{
    // Lowest byte first: 0xA1B2C3D4 is written as D4 C3 B2 A1.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void PutLittle16(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void PutBig16(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value));
}

void PutBig32(std::vector<uint8_t>& bytes, uint32_t value)
{
    PutBig16(bytes, static_cast<uint16_t>(value >> 16));
    PutBig16(bytes, static_cast<uint16_t>(value));
}

std::vector<uint8_t> GlobalHeader()
{
    std::vector<uint8_t> header;
    PutLittle32(header, kPcapMagic);
    // Format version 2.4, major number first.
    PutLittle16(header, 2);
    PutLittle16(header, 4);
    PutLittle32(header, 0); // time zone
    PutLittle32(header, 0); // accuracy
    PutLittle32(header, kSnapLength);
    PutLittle32(header, kLinkEthernet);
    return header;
}

uint16_t IpChecksum(const std::vector<uint8_t>& header, size_t from)
{
    // Adds the header's ten 16-bit words. The checksum field must still be zero at this point, and
    // all 20 bytes must be present from the given offset on.
    uint32_t sum = 0;
    for (size_t i = from; i < from + kIpHeaderLength; i += 2)
        sum += static_cast<uint32_t>(header[i] << 8 | header[i + 1]);
    // Adding the carry can carry again, hence the loop: 0x1FFFF gives 0x10000, then 1, and the
    // inverted result is 0xFFFE.
    while (sum > 0xFFFF)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

// A locally administered MAC address made of the IPv4 address.
void PutMac(std::vector<uint8_t>& bytes, unsigned int address)
{
    PutBig16(bytes, 0x0200);
    PutBig32(bytes, address);
}

std::vector<uint8_t> Frame(const ArtNetDatagram& datagram, uint16_t identification)
{
    std::vector<uint8_t> frame;
    PutMac(frame, datagram.destination);
    PutMac(frame, datagram.source);
    PutBig16(frame, 0x0800); // IPv4
    // 14, after two MAC addresses of six bytes and the two-byte type. The checksum is computed and
    // stored relative to this.
    const size_t ip = frame.size();
    const size_t udpLength = kUdpHeaderLength + datagram.payload.size();
    frame.push_back(0x45); // version 4, five words of header
    frame.push_back(0);
    // The IP length includes its own header, the UDP length below does not: 18 bytes of payload
    // give 46 and 26. Both fit 16 bits up to a payload of 65507 bytes.
    PutBig16(frame, static_cast<uint16_t>(kIpHeaderLength + udpLength));
    PutBig16(frame, identification);
    PutBig16(frame, 0);  // no fragments
    frame.push_back(64); // time to live
    frame.push_back(17); // UDP
    // Holds the place of the header checksum, which can be computed only once the addresses are
    // in. It is ten bytes into the header, where the two bytes are filled in below.
    PutBig16(frame, 0);
    PutBig32(frame, datagram.source);
    PutBig32(frame, datagram.destination);
    const uint16_t checksum = IpChecksum(frame, ip);
    frame[ip + 10] = static_cast<uint8_t>(checksum >> 8);
    frame[ip + 11] = static_cast<uint8_t>(checksum);
    PutBig16(frame, kArtNetPort);
    PutBig16(frame, kArtNetPort);
    PutBig16(frame, static_cast<uint16_t>(udpLength));
    PutBig16(frame, 0); // no UDP checksum
    frame.insert(frame.end(), datagram.payload.begin(), datagram.payload.end());
    return frame;
}

// Removes the file when it goes.
class TemporaryFile
{
public:
    TemporaryFile()
    {
        char path[] = "/tmp/korvid-capture-XXXXXX";
        const int descriptor = mkstemp(path);
        // The path stays empty, which TsharkDecode takes as failure.
        if (descriptor < 0)
            return;
        // Only the name is needed; the file stays in place, so no one else gets that name, and is
        // opened again by path.
        close(descriptor);
        m_path = path;
    }
    ~TemporaryFile()
    {
        if (!m_path.empty())
            std::remove(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
} // namespace

bool WriteArtNetCapture(const std::string& path, const std::vector<ArtNetDatagram>& datagrams)
{
    std::vector<uint8_t> bytes = GlobalHeader();
    uint32_t second = 0;
    for (const ArtNetDatagram& datagram : datagrams)
    {
        // Identifications count from 0 and time stamps from 1: the first datagram has
        // identification 0 and second 1. The frames thus lie one second apart, in the order given.
        const std::vector<uint8_t> frame = Frame(datagram, static_cast<uint16_t>(second));
        PutLittle32(bytes, ++second);
        // Microseconds, followed by the captured and the original length, which are equal because
        // no frame is cut short.
        PutLittle32(bytes, 0);
        PutLittle32(bytes, static_cast<uint32_t>(frame.size()));
        PutLittle32(bytes, static_cast<uint32_t>(frame.size()));
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state as well, so this also covers a path that
    // cannot be written.
    return static_cast<bool>(file);
}

std::string TsharkDecode(const std::vector<ArtNetDatagram>& datagrams, const std::string& filter)
{
    // Must live until tshark has finished reading, as its destructor deletes the file.
    const TemporaryFile capture;
    if (capture.Path().empty() || !WriteArtNetCapture(capture.Path(), datagrams))
        return {};
    // -n: no name look-ups.
    return RunCommand({"tshark", "-n", "-r", capture.Path(), "-V", "-Y", filter}).out;
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // Goes on behind each match, so matches do not overlap: "aa" is found once in "aaa". An empty
    // part counts as 0; without that test the search would stay at the same position forever.
    for (size_t at = text.find(part); !part.empty() && at != std::string::npos;
         at = text.find(part, at + part.size()))
        ++count;
    return count;
}
} // namespace krTest

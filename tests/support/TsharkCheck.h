#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace krTest
{
// One UDP datagram between two Art-Net hosts (addresses host order), both on UDP 6454.
struct ArtNetDatagram
{
    std::vector<uint8_t> payload;
    unsigned int source = 0;
    unsigned int destination = 0;
};

// Writes the datagrams as a capture file (pcap, Ethernet frames around IPv4 and UDP), one
// frame each, in their order; false when the file cannot be written.
bool WriteArtNetCapture(const std::string& path, const std::vector<ArtNetDatagram>& datagrams);

// tshark's full decoding ("-V") of the frames of the datagrams that the display filter keeps
// ("rdm": those that carry an RDM message); the text is empty when tshark cannot run. Field
// names to filter with: "tshark -G fields" (artnet.rdm.*, rdm.*).
std::string TsharkDecode(const std::vector<ArtNetDatagram>& datagrams,
                         const std::string& filter = "rdm");

// How many times the text holds the part.
int CountOf(const std::string& text, const std::string& part);
} // namespace krTest

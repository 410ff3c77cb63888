#pragma once

#include "krArtNetPacket.h"

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>

// The fields of an Art-Net ArtPollReply that discovery uses.
struct krArtPollReply
{
    // The length of the reply as the Art-Net receive thread hands it on.
    static constexpr size_t kSize = krArtNet::kPollReplySize;
    // The reply up to the end of its MAC address, the last field read here.
    static constexpr size_t kMinimumSize = krArtNet::kPollReplyMinimumSize;

    // Bits 0-6: the Net of the port addresses.
    uint8_t netSwitch = 0;
    // Bits 0-3: the Sub-Net of the port addresses.
    uint8_t subSwitch = 0;
    // The OEM code as on the wire (high byte first).
    uint16_t oem = 0;
    // At most 17 bytes of UTF-8; empty when they are no valid UTF-8.
    wxString shortName;
    // At most 63 bytes of UTF-8; empty when they are no valid UTF-8.
    wxString longName;
    // Low 4 bits: the universe of input and output ports 1-4.
    std::array<uint8_t, 4> swIn{};
    std::array<uint8_t, 4> swOut{};
    // The MAC address, its first byte the most significant of the 48 bits.
    unsigned long long key = 0;

    // Reads a reply of at least kMinimumSize bytes that starts with "Art-Net", a zero byte
    // and the OpPollReply code (low byte first). False, with out unspecified, otherwise.
    static bool Unpack(const uint8_t* buf, size_t len, krArtPollReply& out);

    // The port address base of Net and Sub-Net; a port adds its universe (low 4 bits).
    int GetPortAddressBase() const;
};

// The first 239 bytes of an ArtPollReply, as the Art-Net receive thread copies them into its
// event for the user-interface thread.
using S_ArtPollReply = std::array<uint8_t, krArtPollReply::kSize>;

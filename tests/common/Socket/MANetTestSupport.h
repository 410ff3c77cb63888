#pragma once

#include "Object/gxWireFields.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Console datagrams of MA-Net2 and MA-Net3, field by field. Offsets from the datagram's start.
namespace krTest
{
using MABytes = std::vector<uint8_t>;

// Console addresses, host order.
constexpr unsigned int kConsoleA = 0x7F000005; // 127.0.0.5
constexpr unsigned int kConsoleB = 0x0A000107; // 10.0.1.7

// Every MA-Net2 datagram: 0-3 the console's address, 8-9 the kind (low byte first), 13 the
// session number minus 1 (0x3F: none). 140 bytes, enough for every field the program reads.
inline MABytes MA2Datagram(unsigned int address, unsigned int kind, uint8_t session)
{
    MABytes bytes(140, 0);
    PutU32BE(&bytes[0], address);
    PutU16LE(&bytes[8], kind);
    bytes[13] = session;
    return bytes;
}

// 0x00B0: the console's name from byte 69, zero-terminated.
inline MABytes MA2Info(unsigned int address, uint8_t session, const std::string& name)
{
    MABytes bytes = MA2Datagram(address, 0x00B0, session);
    PutText(&bytes[69], bytes.size() - 69, name);
    return bytes;
}

// 0x00E0: bytes 136-139 the address of the second Ethernet port.
inline MABytes MA2PortInfo(unsigned int address, unsigned int secondPort)
{
    MABytes bytes = MA2Datagram(address, 0x00E0, 0);
    PutU32BE(&bytes[136], secondPort);
    return bytes;
}

// 0x0038: the session's name from byte 54.
inline MABytes MA2SessionNames(unsigned int address, uint8_t session, const std::string& name)
{
    MABytes bytes = MA2Datagram(address, 0x0038, session);
    PutText(&bytes[54], bytes.size() - 54, name);
    return bytes;
}

struct MA3Fields
{
    unsigned int address = kConsoleA;
    unsigned int kind = 0x8108;
    uint8_t slot = 2;
    bool inSession = true;
    std::string sessionName = "Main Session";
    std::string locationName = "FOH";
    std::string showName = "Tour 2027";
    std::string consoleName = "grandMA3 light";
    uint8_t mac[6] = {0x00, 0x0A, 0x9C, 0x12, 0x34, 0xAB};
};

// An MA-Net3 info datagram of 240 bytes: 2-3 the kind (low byte first), 8-11 the address, 18
// the session slot, 28-35 and 44-51 the two 64-bit session fields (all zero: not in session),
// texts at 56 (session), 88 (location), 120 (show), 184 (console), 224-229 the MAC address.
inline MABytes MA3Info(const MA3Fields& fields = {})
{
    MABytes bytes(240, 0);
    PutU16LE(&bytes[2], fields.kind);
    PutU32BE(&bytes[8], fields.address);
    bytes[18] = fields.slot;
    if (fields.inSession)
    {
        bytes[35] = 0x11;
        bytes[44] = 0x22;
    }
    PutText(&bytes[56], 32, fields.sessionName);
    PutText(&bytes[88], 32, fields.locationName);
    PutText(&bytes[120], 64, fields.showName);
    PutText(&bytes[184], 40, fields.consoleName);
    std::copy(fields.mac, fields.mac + 6, &bytes[224]);
    return bytes;
}
} // namespace krTest

#pragma once

#include <cstdint>

// One E1.20 RDM message without its start code and checksum, in a 256-byte entry. Multi-byte
// fields are big-endian. Command class 0xFF marks a delay entry that never leaves the device.
struct tRdmBasePacket
{
    uint8_t subStartCode;
    uint8_t messageLength;
    uint8_t destinationUid[6];
    uint8_t sourceUid[6];
    uint8_t transactionNumber;
    uint8_t portIdOrResponseType;
    uint8_t messageCount;
    uint8_t subDevice[2];
    uint8_t commandClass;
    uint8_t pid[2];
    uint8_t parameterDataLength;
    uint8_t parameterData[233];
};
static_assert(sizeof(tRdmBasePacket) == 256, "an RDM entry is 256 bytes");

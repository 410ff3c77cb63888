/*
 * Converts the base settings record to and from its bytes, with both directions sharing one set of
 * offsets; Pack needs a buffer of at least kLength bytes.
 */
#include "krZyrProgramGlobal.h"

#include "Object/gxWireFields.h"

#include <algorithm>

void tZyrProgramGlobal::Pack(uint8_t* buf) const
{
    buf[krZyrNet::kStatusOffset] = 0;
    buf[kOpcode] = opcode;
    PutText(buf + kName, kNameLength, name);
    // Byte 24 lies between the name and the flags, so even a 16-byte name is followed by a zero.
    buf[kName + kNameLength] = 0;
    buf[kFlags] = flags;
    std::copy(reserved.begin(), reserved.end(), buf + kReserved);
    buf[kLock] = lock;
    buf[kBacklight] = backlight;
    PutText(buf + kVersion, kVersionLength, version);
}

bool tZyrProgramGlobal::Unpack(const uint8_t* buf, size_t len, tZyrProgramGlobal& out)
{
    if (!buf || len < kLength)
        return false;
    // Kept as it arrived: a record read under 0x21 packs as 0x21 until the caller changes it.
    out.opcode = buf[kOpcode];
    out.name = GetText(buf + kName, kNameLength);
    out.flags = buf[kFlags];
    std::copy(buf + kReserved, buf + kReserved + kReservedLength, out.reserved.begin());
    out.lock = buf[kLock];
    out.backlight = buf[kBacklight];
    out.version = GetText(buf + kVersion, kVersionLength);
    return true;
}

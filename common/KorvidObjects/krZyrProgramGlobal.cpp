#include "krZyrProgramGlobal.h"

#include <algorithm>
#include <cstring>

namespace
{
void PutText(const std::string& text, uint8_t* field, size_t fieldLength)
{
    std::memset(field, 0, fieldLength);
    std::memcpy(field, text.data(), std::min(text.size(), fieldLength));
}

std::string GetText(const uint8_t* field, size_t fieldLength)
{
    const uint8_t* end = std::find(field, field + fieldLength, 0);
    return std::string(field, end);
}
} // namespace

void tZyrProgramGlobal::Pack(uint8_t* buf) const
{
    buf[6] = 0;
    buf[kOpcode] = opcode;
    PutText(name, buf + kName, kNameLength);
    buf[kName + kNameLength] = 0;
    buf[kFlags] = flags;
    std::copy(reserved.begin(), reserved.end(), buf + kReserved);
    buf[kLock] = lock;
    buf[kBacklight] = backlight;
    PutText(version, buf + kVersion, kVersionLength);
}

bool tZyrProgramGlobal::Unpack(const uint8_t* buf, size_t len, tZyrProgramGlobal& out)
{
    if (len < kLength)
        return false;
    out.opcode = buf[kOpcode];
    out.name = GetText(buf + kName, kNameLength);
    out.flags = buf[kFlags];
    std::copy(buf + kReserved, buf + kReserved + kReservedLength, out.reserved.begin());
    out.lock = buf[kLock];
    out.backlight = buf[kBacklight];
    out.version = GetText(buf + kVersion, kVersionLength);
    return true;
}

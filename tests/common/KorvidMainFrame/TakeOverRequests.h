#pragma once

#include "FakeZyrDevice.h"

#include "KorvidObjects/krZyrNetPacket.h"

#include <cstdint>
#include <vector>

namespace mainFrameTest
{
// The newest take-over request for the device's first port, empty when none came.
inline std::vector<uint8_t> LastTakeOver(const krTest::FakeZyrDevice& device)
{
    std::vector<uint8_t> last;
    for (const std::vector<uint8_t>& request : device.GetRequests())
        if (request.size() == tZyrTakeOver::kLength &&
            request[krZyrNet::kOpcodeOffset] == krZyrNet::kOpTakeOver &&
            request[tZyrTakeOver::kPort] == 0)
            last = request;
    return last;
}

// -1 when the request does not control the channel (0-based), else its value.
inline int Controlled(const std::vector<uint8_t>& request, int channel)
{
    if (request.empty())
        return -1;
    const size_t maskAt = static_cast<size_t>(tZyrTakeOver::kMask + channel / 8);
    if ((request[maskAt] & (1 << (channel % 8))) == 0)
        return -1;
    return request[static_cast<size_t>(tZyrTakeOver::kValues + channel)];
}
} // namespace mainFrameTest

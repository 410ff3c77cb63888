#pragma once

#include "../../tests/common/KorvidObjects/Rdm/OlaRecordedReplies.h"

#include "KorvidObjects/tRdmBasePacket.h"
#include "Object/gxWireFields.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace krBench
{
// A recorded reply's key: command class, PID and request data.
using OlaReplyKey = std::tuple<uint8_t, int, std::vector<uint8_t>>;
using OlaReplies = std::map<OlaReplyKey, tRdmBasePacket>;

// olad's recorded replies of one of its responders, for its root device.
inline OlaReplies OlaRepliesOf(uint8_t responder)
{
    OlaReplies replies;
    for (const krTest::ola::RecordedReply& recorded : krTest::ola::RecordedReplies())
    {
        if (recorded.responder != responder || recorded.subDevice != 0)
            continue;
        tRdmBasePacket reply = {};
        std::memcpy(&reply, recorded.message.data(),
                    std::min(recorded.message.size(), sizeof(reply)));
        replies.emplace(OlaReplyKey{recorded.commandClass, recorded.pid, recorded.requestData},
                        reply);
    }
    return replies;
}

// The key under which the reply to a request is recorded.
inline OlaReplyKey OlaReplyKeyOf(const tRdmBasePacket& request)
{
    return {request.commandClass,
            static_cast<int>(GetU16BE(request.pid)),
            {request.parameterData, request.parameterData + request.parameterDataLength}};
}
} // namespace krBench

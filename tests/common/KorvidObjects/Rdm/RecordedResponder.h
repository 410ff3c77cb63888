#pragma once

#include "OlaRecordedReplies.h"

#include "KorvidObjects/krRdmDevice.h"
#include "Object/gxWireFields.h"

#include <gtest/gtest.h>

#include <wx/string.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// RDM devices of the program answered from olad's recorded replies: the test takes each
// request from the device as its transport would and hands back what olad answered to it.
namespace krTest::ola
{
constexpr int kTickMs = 50;

// The UID of the recorded responder with that last byte.
inline std::vector<uint8_t> ResponderUid(uint8_t responder)
{
    return {0x7A, 0x70, 0xFF, 0xFF, 0xFF, responder};
}

// The recorded reply to the request, as an entry; false when olad was never asked it.
inline bool FindReply(uint8_t responder, const tRdmBasePacket& request, tRdmBasePacket& reply)
{
    const std::vector<uint8_t> data(request.parameterData,
                                    request.parameterData + request.parameterDataLength);
    for (const RecordedReply& recorded : RecordedReplies())
    {
        if (recorded.responder != responder ||
            recorded.subDevice != static_cast<int>(GetU16BE(request.subDevice)) ||
            recorded.commandClass != request.commandClass ||
            recorded.pid != static_cast<int>(GetU16BE(request.pid)) || recorded.requestData != data)
            continue;
        reply = {};
        std::memcpy(&reply, recorded.message.data(),
                    std::min(recorded.message.size(), sizeof(reply)));
        return true;
    }
    return false;
}

// The recorded reply of the responder, sub-device 0, to a GET (or SET) of the PID with the
// data.
inline tRdmBasePacket Recorded(uint8_t responder, int pid, std::vector<uint8_t> data = {},
                               uint8_t commandClass = krRdmDevice::kGetCommand)
{
    tRdmBasePacket request = {};
    request.commandClass = commandClass;
    PutU16BE(request.pid, static_cast<unsigned int>(pid));
    request.parameterDataLength = static_cast<uint8_t>(data.size());
    std::copy(data.begin(), data.end(), request.parameterData);
    tRdmBasePacket reply = {};
    EXPECT_TRUE(FindReply(responder, request, reply)) << "olad was not asked PID " << pid;
    return reply;
}

inline tRdmBasePacket RecordedSet(uint8_t responder, int pid, std::vector<uint8_t> data)
{
    return Recorded(responder, pid, std::move(data), krRdmDevice::kSetCommand);
}

// A request as "PID" or "PID data...", in hexadecimal: "0060", "00E1 01", "0121 00 03".
inline std::string Describe(const tRdmBasePacket& request)
{
    std::string text = wxString::Format("%04X", GetU16BE(request.pid)).ToStdString();
    for (int k = 0; k < request.parameterDataLength; ++k)
        text += wxString::Format(" %02X", request.parameterData[k]).ToStdString();
    return text;
}

// Takes the device's requests one at a time and answers each from the recording, ticking the
// device in between, until it asks nothing more for a second. Returns the requests it made.
inline std::vector<std::string> Converse(krRdmDevice& device, uint8_t responder)
{
    std::vector<std::string> heard;
    for (int quiet = 0, tick = 0; quiet < 1000 / kTickMs && tick < 10000; ++tick)
    {
        device.HandleTimer(kTickMs);
        const tRdmBasePacket* request = device.GetRDMPacket();
        if (!request)
        {
            ++quiet;
            continue;
        }
        quiet = 0;
        heard.push_back(Describe(*request));
        tRdmBasePacket reply = {};
        if (FindReply(responder, *request, reply))
            device.HandleRDMPacket(reply);
        else
            ADD_FAILURE() << "olad was never asked " << heard.back();
    }
    return heard;
}
} // namespace krTest::ola

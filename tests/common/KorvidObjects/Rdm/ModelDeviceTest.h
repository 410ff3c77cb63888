#pragma once

#include "RecordedResponder.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krRdmLibDevice.h"
#include "KorvidObjects/krRdmLibDeviceLibary.h"
#include "KorvidObjects/krSettings.h"
#include "Object/gxPool.h"
#include "Object/gxWireFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// Devices of olad's recorded responders that have answered DEVICE_INFO and so have a model
// entry of their own, for tests that then give the device or its model the values a case
// needs.
namespace krTest::ola
{
constexpr uint8_t kDummy = 0x00;
constexpr uint8_t kMovingLight = 0x02;
constexpr uint8_t kSensorDevice = 0x06;
constexpr int kDeviceInfoPid = 0x0060;
// DEVICE_INFO's DMX footprint (bytes 10-11) and sensor count (byte 18).
constexpr int kFootprintOffset = 10;
constexpr int kSensorCountOffset = 18;

// An ACK to a GET of the PID from the responder carrying the data: olad's DEVICE_INFO reply
// with its PID, data and lengths replaced.
inline tRdmBasePacket GetReply(uint8_t responder, int pid, const std::vector<uint8_t>& data)
{
    tRdmBasePacket reply = Recorded(responder, kDeviceInfoPid);
    PutU16BE(reply.pid, static_cast<unsigned int>(pid));
    reply.parameterDataLength = static_cast<uint8_t>(data.size());
    reply.messageLength = static_cast<uint8_t>(krRdmDevice::kMessageHeaderLength + data.size());
    std::fill(std::begin(reply.parameterData), std::end(reply.parameterData), 0);
    std::copy(data.begin(), data.end(), reply.parameterData);
    return reply;
}

class ModelDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_RdmLibDeviceLibrary = &library;
        g_Pool = &pool;
        g_RdmMode = 2;
    }

    void TearDown() override
    {
        devices.clear();
        pool.RemoveAll(false, true, false);
    }

    // A device of the responder that has answered olad's DEVICE_INFO; footprint and sensor
    // count replace olad's when given.
    krRdmDevice& Make(uint8_t responder, int footprint = -1, int sensors = -1)
    {
        devices.push_back(std::make_unique<krRdmDevice>());
        krRdmDevice& device = *devices.back();
        device.SetUID(ResponderUid(responder).data());
        tRdmBasePacket info = Recorded(responder, kDeviceInfoPid);
        if (footprint >= 0)
            PutU16BE(info.parameterData + kFootprintOffset, static_cast<unsigned int>(footprint));
        if (sensors >= 0)
            info.parameterData[kSensorCountOffset] = static_cast<uint8_t>(sensors);
        device.HandleRDMPacket(info);
        EXPECT_NE(device.GetLibDevice(), nullptr);
        return device;
    }

    // No device and no model entry, as at the start of the test.
    void StartAgain()
    {
        devices.clear();
        library.DeleteAllRmdLibDevices();
    }

    krRdmLibDevice& Model(krRdmDevice& device) { return *device.GetLibDevice(); }

    krRdmLibDeviceLibary library;
    gxPool pool{1000};
    // Destroyed before the pool and the cache.
    std::vector<std::unique_ptr<krRdmDevice>> devices;
};
} // namespace krTest::ola

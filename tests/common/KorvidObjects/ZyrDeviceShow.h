#pragma once

#include "SteppedClock.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrDeviceLink.h"

#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Socket/krNetworkInterfaces.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace krTest
{
// A show whose nodes talk over real UDP, through the link, to the fake device on loop-back;
// Answer says how the device replies to each request. The update list is g_UpdatePropList and
// the program password "pass".
class ZyrDeviceShow : public UniverseShow
{
protected:
    using Bytes = std::vector<uint8_t>;

    void SetUp() override
    {
        UniverseShow::SetUp();
        krNetworkInterfaces::Set({ZyrDeviceLink::kProgramIp}, {0xFF000000});
        g_UpdatePropList = &updateList;
        g_Password = "pass";
        ASSERT_TRUE(device.IsOk());
        ASSERT_TRUE(link.IsBound());
        link.prepare = [this](const Bytes& request) { return Answer(request); };
    }

    void TearDown() override
    {
        g_UpdatePropList = nullptr;
        g_Password.clear();
        krNetworkInterfaces::Clear();
        PumpEvents();
        UniverseShow::TearDown();
    }

    // Sets the device's reply to a request; false leaves the request unanswered.
    virtual bool Answer(const Bytes& request) = 0;

    // The node sends through the link to the device.
    void Connect(krZYRNode& node)
    {
        node.SetRequestClock(krTest::NodeClock().Function());
        node.SetZyrNetSender(&link);
        node.SetIPAddress(device.GetAddress());
    }

    // A packet of length bytes with the ZYR-Net header of a reply.
    static Bytes Header(uint8_t opcode, size_t length, uint8_t status = 0)
    {
        Bytes packet(length, 0);
        krZyrNet::PutMagicAndVersion(packet.data());
        packet[krZyrNet::kStatusOffset] = status;
        packet[krZyrNet::kOpcodeOffset] = opcode;
        return packet;
    }

    krUpdatePropList updateList;
    FakeZyrDevice device;
    ZyrDeviceLink link{device};
};
} // namespace krTest

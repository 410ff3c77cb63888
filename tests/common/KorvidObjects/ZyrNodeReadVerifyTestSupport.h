#pragma once

#include "FakeZyrDevice.h"
#include "NodeServicesDouble.h"
#include "SteppedClock.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrDeviceLink.h"
#include "ZyrNetRecorder.h"
#include "ZyrNodeTestSupport.h"

#include "CustomProperties/krPortRecord.h"
#include "Socket/krNetworkInterfaces.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrProgramGlobal.h"
#include "Object/Tlv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A node reading and verifying the fake device over real UDP, with the node's dialogs opening as
// the main window opens them.
namespace readVerifyTest
{
using Bytes = std::vector<uint8_t>;
using krTest::TestZyrNode;
using krZyrNet::kOpReadSoftpatch;

constexpr int kTick = 50;
const unsigned int kDeviceIp = krTest::FakeZyrDevice::kAddress; // 127.0.0.5
// The program's side of the link to the fake device.
constexpr unsigned int kProgramIp = krTest::ZyrDeviceLink::kProgramIp;

// The global settings a third-generation device with RDM answers.
const Bytes
    kGoldenGlobalReply =
        {
            0x00, 0x36, 0x93, 0x16, 0x00, 0x01,                                       // header
            0x00,                                                                     // 6: status
            0x21,                                                                     // 7: opcode
            'S',  't',  'a',  'g',  'e',  ' ',  'L', 'e', 'f', 't', 0, 0, 0, 0, 0, 0, // 8: name
            0x00,                                                                     // 24
            0x03,                                       // 25: gen 3, RDM
            0,    0,    0,    0,    0,    0,    0,   0, // 26: reserved
            0x02,                                       // 34: lock on
            0x04,                                       // 35: backlight
            '3',  '.',  '1',  '.',  '7',  0,    0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0,
            0,    0,    0,    0, // 36: version
            0,    0,    0,    0,    0,    0,    0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0,
            0,    0,    0,    0,    0,    0,    0,   0,   0,   0,   0, 0, 0, 0, 0, 0,
};

inline tZyrProgramGlobal GoldenGlobal()
{
    tZyrProgramGlobal record;
    record.opcode = krZyrNet::kOpReadGlobal;
    record.name = "Stage Left";
    record.flags = tZyrProgramGlobal::kFlagGeneration3 | tZyrProgramGlobal::kFlagRdm;
    record.lock = tZyrProgramGlobal::kLockOn;
    record.backlight = 4;
    record.version = "3.1.7";
    return record;
}

inline void ExpectSameRecord(const tZyrProgramGlobal& actual, const tZyrProgramGlobal& expected)
{
    EXPECT_EQ(actual.opcode, expected.opcode);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.flags, expected.flags);
    EXPECT_EQ(actual.reserved, expected.reserved);
    EXPECT_EQ(actual.lock, expected.lock);
    EXPECT_EQ(actual.backlight, expected.backlight);
    EXPECT_EQ(actual.version, expected.version);
}

using DeviceLink = krTest::ZyrDeviceLink;

// A model that numbers its ports from 1 on the wire, as models with separate input and output
// sides do: the port at index i is asked for as port i + 1.
class OneBasedNode : public TestZyrNode
{
protected:
    void SendPortRequest(int index) override
    {
        Bytes request(10, 0);
        request[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
        request[krPortRecord::kPort] = static_cast<uint8_t>(index + 1);
        SendZyrNet(request.data(), static_cast<int>(request.size()), kRequestTimeOutMs);
    }

    void SendSoftpatchRequest(int index, int block) override
    {
        Bytes request(krPortRecord::kSoftpatchLength, 0);
        request[krZyrNet::kOpcodeOffset] = kOpReadSoftpatch;
        request[krPortRecord::kPort] = static_cast<uint8_t>(index + 1);
        request[krPortRecord::kBlock] = static_cast<uint8_t>(block);
        SendZyrNet(request.data(), static_cast<int>(request.size()), kRequestTimeOutMs);
    }
};

class krZYRNodeReadVerifyTest : public krTest::UniverseShow
{
protected:
    // The node's dialogs open as the main window opens them.
    krTest::NodeServicesDouble nodeServices{true};

    void SetUp() override
    {
        krTest::UniverseShow::SetUp();
        krNetworkInterfaces::Set({kProgramIp}, {0xFF000000});
        g_UpdatePropList = &updateList;
        ASSERT_TRUE(device.IsOk());
        ASSERT_TRUE(link.IsBound());
        link.prepare = [this](const Bytes& request) { return Answer(request); };
        node.SetZyrNetSender(&link);
        node.SetIPAddress(kDeviceIp);
        global = GoldenGlobal();
        MakeModel(3);
    }

    void TearDown() override
    {
        node.ClearUpdatePropList();
        g_UpdatePropList = nullptr;
        g_YesToAllActive = -1;
        g_ProgramNodePopupShown = false;
        g_GlobalRDMEnabled = false;
        g_RdmMode = 0;
        krNetworkInterfaces::Clear();
        krTest::PumpEvents();
        krTest::UniverseShow::TearDown();
    }

    // The configuration the device holds: its output port is soft-patched with a reversed
    // table, the bidirectional port is an input.
    void MakeModel(int generation)
    {
        for (krBasePortProperty* port : *model.GetDMXPortList())
            port->SetGeneration(generation);
        krOutputSettings& output = model.output.GetSettings().output;
        output.outputMode = krOUTPUT_SOFTPATCH;
        for (size_t i = 0; i < output.primaryTable.size(); ++i)
            output.primaryTable[i] = static_cast<int>(output.primaryTable.size() - 1 - i);
        model.bidirectional.GetSettings().type = krPORT_TYPE_INPUT;
    }

    static Bytes Header(uint8_t opcode, size_t length)
    {
        Bytes reply(length, 0);
        std::copy(kGoldenGlobalReply.begin(), kGoldenGlobalReply.begin() + 6, reply.begin());
        reply[krZyrNet::kOpcodeOffset] = opcode;
        return reply;
    }

    Bytes GlobalReply() const
    {
        Bytes reply = Header(krZyrNet::kOpReadGlobal, tZyrProgramGlobal::kLength);
        global.Pack(reply.data());
        return reply;
    }

    Bytes PortReply(int index)
    {
        Bytes reply = Header(krZyrNet::kOpReadPort, krPortRecord::kMaxLength);
        krBasePortProperty* port = model.GetPort(index);
        reply.resize(static_cast<size_t>(port->FillProgramPortPacket(index, reply.data())));
        reply[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
        return reply;
    }

    Bytes BlockReply(int index, int block)
    {
        Bytes reply = Header(kOpReadSoftpatch, krPortRecord::kSoftpatchLength);
        model.GetPort(index)->SetSoftPatchPartInPacket(block, reply.data(),
                                                       model.GetPort(index)->GetGeneration());
        reply[krZyrNet::kOpcodeOffset] = kOpReadSoftpatch;
        reply[krPortRecord::kPort] = static_cast<uint8_t>(index);
        return reply;
    }

    bool Answer(const Bytes& request)
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        if (opcode == krZyrNet::kOpReadGlobal)
            device.SetReply(opcode, GlobalReply());
        else if (opcode == krZyrNet::kOpReadPort)
            device.SetReply(opcode, PortReply(request[krPortRecord::kPort]));
        else if (opcode == kOpReadSoftpatch)
        {
            const int index = request[krPortRecord::kPort];
            const int asked = request[krPortRecord::kBlock];
            device.SetReply(opcode, BlockReply(index, AnsweredBlock(index, asked)));
        }
        else
            return false;
        return true;
    }

    // The block the device answers when asked for one: as the test says, else the block
    // asked for, and for a block of another generation than its own its first block.
    int AnsweredBlock(int index, int asked)
    {
        if (answeredBlock.count(asked))
            return answeredBlock[asked];
        const int generation = model.GetPort(index)->GetGeneration();
        return krBasePortProperty::IsSoftpatchBlock(asked, generation)
                   ? asked
                   : krBasePortProperty::FirstSoftpatchBlock(generation);
    }

    // The configuration of MakeModel, with global settings of the same generation.
    void MakeDevice(int generation)
    {
        MakeModel(generation);
        global.flags = tZyrProgramGlobal::kFlagRdm;
        if (generation == 3)
            global.flags |= tZyrProgramGlobal::kFlagGeneration3;
    }

    // "opcode port block" of every request the device heard; the block only for 0x33.
    std::vector<std::string> Heard() const
    {
        std::vector<std::string> heard;
        for (const Bytes& request : device.GetRequests())
        {
            std::string text = std::to_string(request[krZyrNet::kOpcodeOffset]);
            if (request.size() > krPortRecord::kPort)
                text += " " + std::to_string(request[krPortRecord::kPort]);
            if (request[krZyrNet::kOpcodeOffset] == kOpReadSoftpatch)
                text += " " + std::to_string(request[krPortRecord::kBlock]);
            heard.push_back(text);
        }
        return heard;
    }

    std::vector<wxString> UpdateEntries() const
    {
        std::vector<wxString> entries;
        for (const krUpdatePropEntry* entry : updateList)
            if (entry->node == &node)
                entries.push_back(entry->propertyName + "|" + entry->displayText);
        return entries;
    }

    void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            krTest::NodeClock().Advance(kTick);
            node.HandleTimer(kTick);
        }
    }

    void VerifyWithTheDevice()
    {
        node.Verify();
        link.Exchange(node);
        ASSERT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    }

    krUpdatePropList updateList;
    krTest::FakeZyrDevice device;
    DeviceLink link{device};
    TestZyrNode node;
    TestZyrNode model;
    tZyrProgramGlobal global;
    // Soft-patch block the device answers instead of the one asked for.
    std::map<int, int> answeredBlock;
};
} // namespace readVerifyTest

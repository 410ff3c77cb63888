#pragma once

#include "FakeZyrDevice.h"
#include "MainFrameTestSupport.h"
#include "PrivateNetwork.h"
#include "VethLink.h"
#include "../KorvidObjects/PollReplyTestSupport.h"

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/NetworkItems/krZYRNode8.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrProgramGlobal.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A node8 on another host, at the far end of a veth pair: a fake device that answers ArtPoll
// as a node8 and every read request with a configuration of its own.
namespace mainFrameTest
{
namespace node8
{
using Bytes = std::vector<uint8_t>;
using krTest::FakeZyrDevice;

constexpr unsigned int kNodeId = 17;
constexpr uint16_t kNode8Oem = 0x0094;
constexpr int kGeneration = 3;
// The port the device holds soft-patched.
constexpr int kSoftPatchedPort = 2;
inline constexpr char kDeviceName[] = "Truss Left";

inline Bytes Header(size_t length)
{
    Bytes bytes(length, 0);
    const uint8_t header[] = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    return bytes;
}

// The port's record as a device answers it (opcode 0x31, the port's index in byte 8).
inline Bytes PortRecord(krBasePortProperty& port, int index)
{
    Bytes record = Header(krPortRecord::kMaxLength);
    record.resize(static_cast<size_t>(port.FillProgramPortPacket(index, record.data())));
    record[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
    return record;
}

// One soft-patch block of the port (opcode 0x33, index and block in bytes 8 and 9).
inline Bytes BlockRecord(krBasePortProperty& port, int index, int block)
{
    Bytes record = Header(krPortRecord::kSoftpatchLength);
    port.SetSoftPatchPartInPacket(block, record.data(), kGeneration);
    record[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadSoftpatch;
    record[krPortRecord::kPort] = static_cast<uint8_t>(index);
    record[krPortRecord::kBlock] = static_cast<uint8_t>(block);
    return record;
}

// The node8 the fake device stands for: its name and what its ports hold.
class DeviceConfiguration
{
public:
    DeviceConfiguration()
    {
        const char* const shortcuts[] = {"o,s1", "i,s2", "o,s3", "-",  "o,s5",
                                         "i,s6", "o,s7", "i,s8", "s9", "-"};
        for (int i = 0; i < PortCount(); ++i)
        {
            Port(i)->SetGeneration(kGeneration);
            Port(i)->SetPortFromString(shortcuts[i]);
        }
        auto* patched = dynamic_cast<krBidirectionalPortProperty*>(Port(kSoftPatchedPort));
        krOutputSettings& output = patched->GetSettings().output;
        output.outputMode = krOUTPUT_SOFTPATCH;
        for (size_t i = 0; i < output.primaryTable.size(); ++i)
            output.primaryTable[i] = static_cast<int>(output.primaryTable.size() - 1 - i);
    }

    int PortCount() { return static_cast<int>(m_model.GetDMXPortList()->size()); }
    krBasePortProperty* Port(int index) { return m_model.GetDMXPortList()->at(index); }

    Bytes GlobalReply() const
    {
        tZyrProgramGlobal record;
        record.opcode = krZyrNet::kOpReadGlobal;
        record.name = kDeviceName;
        record.flags = tZyrProgramGlobal::kFlagGeneration3;
        record.lock = tZyrProgramGlobal::kLockOff;
        record.backlight = 4;
        record.version = "3.1.7";
        Bytes reply = Header(tZyrProgramGlobal::kLength);
        record.Pack(reply.data());
        return reply;
    }

    Bytes PortReply(int index) { return PortRecord(*Port(index), index); }
    Bytes BlockReply(int index, int block) { return BlockRecord(*Port(index), index, block); }

    // Gives the device every reply of a read, and the acknowledgements of a programming that
    // starts with the global settings and the first port.
    void Load(FakeZyrDevice& device)
    {
        device.SetReply(krZyrNet::kOpAllowProgramming,
                        Acknowledgement(krZyrNet::kOpAllowProgramming));
        device.SetReply(krZyrNet::kOpProgramGlobal, Acknowledgement(krZyrNet::kOpProgramGlobal));
        device.SetReply(krZyrNet::kOpProgramPort, Acknowledgement(krZyrNet::kOpProgramPort));
        device.SetReply(krZyrNet::kOpReadGlobal, GlobalReply());
        for (int index = 0; index < PortCount(); ++index)
        {
            const auto port = static_cast<uint8_t>(index);
            device.SetReply(krZyrNet::kOpReadPort, port, 0, PortReply(index));
            for (int block : SoftpatchBlocks(index))
                device.SetReply(krZyrNet::kOpReadSoftpatch, port, static_cast<uint8_t>(block),
                                BlockReply(index, block));
        }
    }

    // The device's answer to a request of the opcode for port 0; programming is allowed.
    static Bytes Acknowledgement(uint8_t opcode)
    {
        Bytes reply = Header(10);
        reply[krZyrNet::kOpcodeOffset] = opcode;
        if (opcode == krZyrNet::kOpAllowProgramming)
            reply[krZyrNet::kStatusOffset] = 0x40;
        return reply;
    }

    static std::vector<int> SoftpatchBlocks(int index)
    {
        std::vector<int> blocks;
        if (index != kSoftPatchedPort)
            return blocks;
        for (int block = krBasePortProperty::FirstSoftpatchBlock(kGeneration);
             block <= krBasePortProperty::LastSoftpatchBlock(kGeneration); ++block)
            blocks.push_back(block);
        return blocks;
    }

private:
    krZYRNode8 m_model;
};

inline Bytes Node8PollReply()
{
    krTest::PollReply reply;
    reply.oem = kNode8Oem;
    reply.shortName = "node8";
    reply.longName = "ZYR Korvid node8 ID:17";
    return krTest::PollReplyBytes(reply);
}

// The one network item of the window when it is the device's node8, read and idle; else null.
inline krZYRNode8* TheReadNode8()
{
    const std::vector<krNetworkItem*> items = NetworkItems();
    auto* node = items.size() == 1 ? dynamic_cast<krZYRNode8*>(items[0]) : nullptr;
    return node && node->GetOperation() == krZYR_OP_IDLE &&
                   node->NameProperty().GetValue() == kDeviceName
               ? node
               : nullptr;
}

// The one network item of the window when it is a node, read, idle and online; else null.
inline krZYRNode* TheOnlineNode()
{
    const std::vector<krNetworkItem*> items = NetworkItems();
    auto* node = items.size() == 1 ? dynamic_cast<krZYRNode*>(items[0]) : nullptr;
    return node && node->GetOperation() == krZYR_OP_IDLE && node->GetStatus() == krITEM_ONLINE
               ? node
               : nullptr;
}

// Ends the device's serving when the test leaves, whatever happened, so that the peer's
// thread can be waited for.
class StopOnExit
{
public:
    explicit StopOnExit(std::unique_ptr<FakeZyrDevice>& device) : m_device(device) {}
    ~StopOnExit() { Stop(); }
    StopOnExit(const StopOnExit&) = delete;
    StopOnExit& operator=(const StopOnExit&) = delete;

    void Stop()
    {
        if (m_device)
            m_device->Stop();
    }

private:
    std::unique_ptr<FakeZyrDevice>& m_device;
};

// A node8 at the far end of a veth pair in a private network: it answers ArtPoll and every
// read request with the configuration.
struct Node8OnVeth
{
    explicit Node8OnVeth(const char* linkName) : link(linkName), stop(device) {}

    bool Connect()
    {
        return network.Result() &&
               link.Connect(
                   [this] {
                       device = std::make_unique<FakeZyrDevice>(krTest::kVethPeer,
                                                                FakeZyrDevice::kZyrNetPort);
                       configuration.Load(*device);
                       if (moreReplies)
                           moreReplies(*device);
                       return device->IsOk() && device->AnswerArtPoll(Node8PollReply());
                   },
                   [this] { device->Run(); });
    }

    krTest::PrivateNetworkScope network;
    DeviceConfiguration configuration;
    // Replies the device gives besides the configuration's, set before it serves.
    std::function<void(FakeZyrDevice&)> moreReplies;
    std::unique_ptr<FakeZyrDevice> device;
    krTest::VethLink link;
    StopOnExit stop;
};

} // namespace node8
} // namespace mainFrameTest

#pragma once

#include "NetworkItemTestSupport.h"
#include "SteppedClock.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrNetRecorder.h"
#include "ZyrNodeTestSupport.h"

#include "Socket/krNetworkInterfaces.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krTakeOverPortValues.h"
#include "KorvidObjects/krZyrNetPacket.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Nodes whose ports take over universes, sending what they take over to a recorder.
namespace takeOverTest
{
using Bytes = std::vector<uint8_t>;
using krTest::TestZyrNode;
using krTest::ZyrNetRecorder;

const unsigned int kDeviceIp = krNetworkItem::IPStringToUInt32("127.0.0.5");
const unsigned int kLocalIp = krNetworkItem::IPStringToUInt32("127.0.0.9");

// A node with eleven output ports that may take over, packet ports 0 to 10.
class OutputNode : public krZYRNode
{
public:
    static constexpr int kPorts = 11;

    OutputNode()
    {
        SetRequestClock(krTest::NodeClock().Function());
        for (int i = 0; i < kPorts; ++i)
        {
            outputs[i].Init(this, wxString::Format("Output %d", i + 1), wxPG_LABEL, 2,
                            gxPROP_TELL_OWNER, true, i);
            AddProperty(&outputs[i]);
        }
        FillPortList("Port");
    }

    std::array<krOutputPortProperty, kPorts> outputs;
};

// A model that refuses the take-over of packet port 1.
class RefusingNode : public OutputNode
{
public:
    bool SetTakeOverPort(int packetPortNr, tZyrTakeOver* packet) override
    {
        return packetPortNr != 1 && OutputNode::SetTakeOverPort(packetPortNr, packet);
    }
};

// A switch with one slave unit whose ports count on from 16.
class SwitchNode : public TestZyrNode
{
public:
    int GetSlaveCount() override { return 1; }
    krBasePortProperty* GetSlavePort(int unit, int index) override
    {
        return unit == 0 && index == 0 ? &slave : nullptr;
    }
    krBasePortProperty* GetPortForAbsoluteNr(int number) override
    {
        return number >= 16 ? GetSlavePort(number / 16 - 1, number % 16) : GetPort(number);
    }

    krOutputPortProperty slave;
};

// The take-over packet for one port: the header, the port, the time-out 5000, then the
// values and the mask of the controlled channels.
inline Bytes TakeOverPacket(uint8_t port, const std::vector<std::pair<int, uint8_t>>& controlled)
{
    Bytes packet(tZyrTakeOver::kLength, 0);
    const Bytes header = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x50, port, 0x00, 0x13, 0x88};
    std::copy(header.begin(), header.end(), packet.begin());
    for (const auto& [channel, value] : controlled)
    {
        packet[static_cast<size_t>(tZyrTakeOver::kValues + channel)] = value;
        packet[static_cast<size_t>(tZyrTakeOver::kMask + channel / 8)] |=
            static_cast<uint8_t>(1 << (channel % 8));
    }
    return packet;
}

class krZYRNodeTakeOverTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        krTest::UniverseShow::SetUp();
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties* sender, bool alert) {
            logged.push_back({text, sender, alert});
        });
    }

    void TearDown() override
    {
        krSetLogObserver({});
        g_IgnoreFeedbackMessages = false;
        krNetworkInterfaces::Clear();
        krTest::UniverseShow::TearDown();
    }

    // Sends the node's take-over and returns what went out.
    static std::vector<ZyrNetRecorder::Datagram> TakeOver(krZYRNode& node, bool resend,
                                                          std::string* printed = nullptr)
    {
        ZyrNetRecorder recorder;
        node.SetZyrNetSender(&recorder);
        krTest::StdoutCapture capture;
        node.ZYRTakeOver(resend);
        if (printed)
            *printed = capture.Text();
        node.SetZyrNetSender(nullptr);
        return recorder.Sent();
    }

    struct LogLine
    {
        wxString text;
        gxObjectWithProperties* sender;
        bool alert;
    };
    std::vector<LogLine> logged;
};

// A port-status reply: status byte, count, and one 28-byte entry per (label, line state,
// backup state).
struct StatusEntry
{
    uint8_t label;
    uint8_t line;
    uint8_t backup;
};

inline Bytes PortStatus(uint8_t status, uint8_t count, const std::vector<StatusEntry>& entries)
{
    Bytes packet = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, status, 0x1F, count, 0, 0, 0, 0, 0, 0, 0};
    for (const StatusEntry& entry : entries)
    {
        Bytes body(krZyrNet::kPortInfoEntryLength, 0xAA);
        body[krZyrNet::kPortInfoLineState] = entry.line;
        body[krZyrNet::kPortInfoLabel] = entry.label;
        body[krZyrNet::kPortInfoBackupState] = entry.backup;
        packet.insert(packet.end(), body.begin(), body.end());
    }
    return packet;
}
} // namespace takeOverTest

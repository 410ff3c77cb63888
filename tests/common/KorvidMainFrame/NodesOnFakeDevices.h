#pragma once

#include "FakeZyrDevice.h"
#include "MainFrameTestSupport.h"
#include "../KorvidObjects/ZyrDeviceLink.h"
#include "../KorvidObjects/ZyrNodeTestSupport.h"

#include "KorvidObjects/krZyrNetPacket.h"
#include "Object/gxPool.h"
#include "Platform/krKeyState.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace mainFrameTest
{
// The requests from the first on as a device heard them: the opcode in hexadecimal, for a port
// packet its port.
inline std::vector<std::string> RequestNames(const std::vector<std::vector<uint8_t>>& requests,
                                             size_t first)
{
    std::vector<std::string> names;
    for (size_t r = first; r < requests.size(); ++r)
    {
        const std::vector<uint8_t>& request = requests[r];
        char text[16];
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        if (opcode == krZyrNet::kOpProgramPort)
            std::snprintf(text, sizeof text, "30 %d", request[8]);
        else
            std::snprintf(text, sizeof text, "%02X", opcode);
        names.push_back(text);
    }
    return names;
}

// The window's show holds three online nodes; each talks over real UDP, through a link of its
// own, to a fake device of its own on loop-back (127.0.0.21 to .23). Each device acknowledges
// every request with its opcode; the allow-programming answer carries the device's password
// status. The control key is up unless a test holds it (controlHeld).
class NodesOnFakeDevicesTest : public MainFrameTest
{
protected:
    using Bytes = std::vector<uint8_t>;
    using Heard = std::vector<std::string>;
    static constexpr int kNodes = 3;
    static constexpr uint8_t kAccepted = 0x40;
    static constexpr uint8_t kRefused = 0x00;
    // The password bytes of an allow-programming or set-password request.
    static constexpr size_t kPasswordCount = 9;
    static constexpr size_t kPassword = 14;

    struct FarEnd
    {
        explicit FarEnd(unsigned int address) : device(address), link(device) {}

        krTest::FakeZyrDevice device;
        krTest::ZyrDeviceLink link;
        uint8_t passwordStatus = kAccepted;
        // The first request the current node sent.
        size_t firstHeard = 0;
    };

    void SetUp() override
    {
        MainFrameTest::SetUp();
        krKeyState::SetControlQuery([this] { return controlHeld; });
        for (FarEnd& far : farEnds)
        {
            ASSERT_TRUE(far.device.IsOk());
            ASSERT_TRUE(far.link.IsBound());
            far.link.prepare = [&far](const Bytes& request) {
                far.device.SetReply(request[krZyrNet::kOpcodeOffset], Reply(request, far));
                return true;
            };
        }
    }

    void TearDown() override
    {
        MainFrameTest::TearDown();
        krKeyState::SetControlQuery({});
        g_Password.clear();
        g_HighlightOn = false;
    }

    // Starts the window without its timer and puts the three nodes into its show.
    void StartWithNodes()
    {
        StartWithoutTimer();
        AddNodes();
    }

    // Puts three new nodes, online, into the show; what their devices receive from now on is
    // what they heard. The program password is "pass" (the window's start reads it from the
    // preferences).
    void AddNodes()
    {
        g_Password = "pass";
        for (int i = 0; i < kNodes; ++i)
        {
            auto* node = new krTest::TestZyrNode;
            node->NameProperty().SetValue(wxString::Format("Node %d", i + 1));
            node->SetZyrNetSender(&farEnds[i].link);
            node->SetIPAddress(farEnds[i].device.GetAddress());
            node->SetStatus(krITEM_ONLINE);
            ASSERT_TRUE(g_Pool->PushBack(node, true, false));
            nodes[i] = node;
            farEnds[i].device.Serve();
            farEnds[i].firstHeard = farEnds[i].device.GetRequests().size();
        }
    }

    // The node's name edited in the property grid: it is modified and the name is queued.
    static void Rename(krZYRNode& node, const wxString& name)
    {
        node.NameProperty().SetValue(name);
        node.PropertyChanged(node.NameProperty().GetName());
    }

    // Lets each device answer its node until the node's operation ends.
    void ExchangeAll()
    {
        for (int i = 0; i < kNodes; ++i)
            farEnds[i].link.Exchange(*nodes[i]);
    }

    // What the device of node i has received (it reads what has arrived first): the opcode
    // in hexadecimal, for a port packet its port.
    Heard HeardBy(int i)
    {
        farEnds[i].device.Serve();
        return RequestNames(farEnds[i].device.GetRequests(), farEnds[i].firstHeard);
    }

    // The password the request of node i at the position among what it heard carries, as
    // many bytes as its byte 9 says.
    std::string PasswordIn(int i, size_t position) const
    {
        const Bytes& packet = farEnds[i].device.GetRequests().at(farEnds[i].firstHeard + position);
        if (packet.size() < kPassword + packet[kPasswordCount])
            return "<short>";
        return std::string(packet.begin() + kPassword,
                           packet.begin() + kPassword + packet[kPasswordCount]);
    }

    void SendCommand(wxEventType type, int id)
    {
        wxCommandEvent command(type, id);
        frame->ProcessWindowEvent(command);
    }

    std::array<FarEnd, kNodes> farEnds{FarEnd(0x7F000015), FarEnd(0x7F000016), FarEnd(0x7F000017)};
    std::array<krTest::TestZyrNode*, kNodes> nodes{};
    bool controlHeld = false;

private:
    static Bytes Reply(const Bytes& request, const FarEnd& far)
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        Bytes reply = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, opcode, request[8], request[9]};
        if (opcode == krZyrNet::kOpAllowProgramming)
            reply[krZyrNet::kStatusOffset] = far.passwordStatus;
        return reply;
    }
};
} // namespace mainFrameTest

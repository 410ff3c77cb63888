#pragma once

#include "FakeZyrDevice.h"
#include "NodeServicesDouble.h"
#include "SteppedClock.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrNetRecorder.h"
#include "ZyrNodeTestSupport.h"
#include "../Socket/SocketTestSupport.h"

#include "Socket/krNetworkInterfaces.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrNetSender.h"
#include "Object/gxWireFields.h"

#include <gtest/gtest.h>

#include <wx/stattext.h>
#include <wx/time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

// The node's connection test against the fake device, with the node's dialogs opening as the main
// window opens them.
namespace connectionTest
{
using Bytes = std::vector<uint8_t>;
using krTest::TestZyrNode;
using krTest::ZyrNetRecorder;

constexpr int kTick = 50;
const unsigned int kDeviceIp = krTest::FakeZyrDevice::kAddress; // 127.0.0.5
// The program's side of the link to the fake device.
constexpr unsigned int kProgramIp = 0x7F000009; // 127.0.0.9

// Stands in for the main window's ZYR-Net socket: a real UDP socket on 127.0.0.9 that sends
// the node's requests to the fake device, whose answers come back to it.
class DeviceLink : public krZyrNetSender
{
public:
    // echoing: the device answers every request.
    DeviceLink(krTest::FakeZyrDevice& device, bool echoing) : m_device(device), m_echoing(echoing)
    {
        m_device.SetMode(echoing ? krTest::FakeZyrDevice::Mode::Echo
                                 : krTest::FakeZyrDevice::Mode::Silent);
    }

    bool Send(const void* data, int length, unsigned int ip) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        return ip == m_device.GetAddress() &&
               m_socket.SendTo(m_device.GetAddress(), m_device.GetPort(),
                               Bytes(bytes, bytes + length));
    }

    bool IsBound() const { return m_socket.IsBound(); }

    // Lets the device answer what it heard and hands the answers to the node.
    void Exchange(krZYRNode& node)
    {
        const int heard = m_device.Serve();
        if (!m_echoing)
            return;
        for (int i = 0; i < heard; ++i)
        {
            Bytes reply;
            unsigned int from = 0;
            ASSERT_TRUE(m_socket.Receive(reply, &from));
            node.ReceiveZYRNet(reply.data(), static_cast<int>(reply.size()), from);
        }
    }

private:
    krTest::FakeZyrDevice& m_device;
    bool m_echoing;
    krTest::FakeDevice m_socket{kProgramIp};
};

// Keeps the last datagram sent and counts them.
class LastDatagram : public krZyrNetSender
{
public:
    bool Send(const void* data, int length, unsigned int) override
    {
        const auto* begin = static_cast<const uint8_t*>(data);
        bytes.assign(begin, begin + length);
        ++count;
        return true;
    }

    Bytes bytes;
    int count = 0;
};

class krZYRNodeConnectionTest : public krTest::UniverseShow
{
protected:
    // The node's dialogs open as the main window opens them.
    krTest::NodeServicesDouble nodeServices{true};

    void SetUp() override
    {
        krTest::UniverseShow::SetUp();
        krNetworkInterfaces::Set({kProgramIp}, {0xFF000000});
        node.SetIPAddress(kDeviceIp);
        node.SetZyrNetSender(&recorder);
        GoOnline();
    }

    void TearDown() override
    {
        krNetworkInterfaces::Clear();
        krTest::PumpEvents();
        krTest::UniverseShow::TearDown();
    }

    // The device is heard from as it would be by its poll replies, so the node stays online.
    void GoOnline()
    {
        node.UpdateSender(kDeviceIp, "Node", 1);
        node.SetStatus(krITEM_ONLINE);
    }

    void Tick()
    {
        node.UpdateSender(kDeviceIp, "Node", 1);
        krTest::NodeClock().Advance(kTick);
        node.HandleTimer(kTick);
    }

    // The node's message box, or null.
    wxDialog* MessageBox() { return node.GetDialogHandler().GetDlgById(krZYR_DIALOG_MESSAGE); }

    // "caption: message" of the node's message box; empty without one.
    wxString MessageText()
    {
        wxDialog* box = MessageBox();
        if (!box)
            return wxEmptyString;
        std::vector<wxWindow*> windows = {box};
        for (size_t i = 0; i < windows.size(); ++i)
        {
            if (auto* text = dynamic_cast<wxStaticText*>(windows[i]))
                return box->GetTitle() + ": " + text->GetLabel();
            for (wxWindow* child : windows[i]->GetChildren())
                windows.push_back(child);
        }
        return box->GetTitle() + ":";
    }

    // Presses Ok and lets the node collect the box. The answer is ignored: nothing is sent and
    // the operation stays as it is.
    void CloseMessageBox()
    {
        wxDialog* box = MessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsShown());
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        box->GetEventHandler()->ProcessEvent(ok);
        const size_t sentBefore = recorder.Sent().size();
        const int operation = node.GetOperation();
        node.UpdateDialogs();
        EXPECT_EQ(MessageBox(), nullptr);
        EXPECT_EQ(node.GetOperation(), operation);
        EXPECT_EQ(recorder.Sent().size(), sentBefore);
    }

    std::vector<ZyrNetRecorder::Datagram> SentWithOpcode(int opcode) const
    {
        std::vector<ZyrNetRecorder::Datagram> found;
        for (const ZyrNetRecorder::Datagram& datagram : recorder.Sent())
            if (datagram.Opcode() == opcode)
                found.push_back(datagram);
        return found;
    }

    ZyrNetRecorder recorder;
    TestZyrNode node;
};
} // namespace connectionTest

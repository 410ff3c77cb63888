#pragma once

#include "EventRecorder.h"
#include "FakeZyrDevice.h"
#include "NodeServicesDouble.h"
#include "SteppedClock.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrDeviceLink.h"
#include "ZyrDeviceShow.h"
#include "ZyrNetRecorder.h"
#include "ZyrNodeTestSupport.h"

#include "Socket/krNetworkInterfaces.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Object/gxEvents.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A node programmed over real UDP against the fake device, with the node's dialogs opening as the
// main window opens them.
namespace programTest
{
using Bytes = std::vector<uint8_t>;
using Heard = std::vector<std::string>;
using krTest::TestZyrNode;

constexpr int kTick = 50;
const unsigned int kDeviceIp = krTest::FakeZyrDevice::kAddress;
constexpr uint8_t kAccepted = 0x40;
constexpr uint8_t kRefused = 0x00;

// Fields of the allow-programming and set-password packets.
constexpr size_t kPasswordLength = 22;
constexpr size_t kPasswordCount = 9;
constexpr size_t kPasswordKey = 10;
constexpr size_t kPassword = 14;

// A node whose two ports are outputs, so that the last port can be soft-patched too.
class TwoOutputNode : public krZYRNode
{
public:
    TwoOutputNode()
    {
        SetRequestClock(krTest::NodeClock().Function());
        first.Init(this, "Output 1", wxPG_LABEL, 2, gxPROP_TELL_OWNER, true, 0);
        AddProperty(&first);
        second.Init(this, "Output 2", wxPG_LABEL, 2, gxPROP_TELL_OWNER, true, 1);
        AddProperty(&second);
        FillPortList("Port");
        NodeGenerationProperty().SetValue(2);
    }

    krOutputPortProperty first;
    krOutputPortProperty second;
};

// A node with a property that is neither global nor a port.
class NodeWithNote : public TestZyrNode
{
public:
    NodeWithNote()
    {
        extra.Init(this, "Extra");
        AddProperty(&extra);
        note.Init(this, "Note", wxPG_LABEL, gxPROP_TELL_OWNER, wxEmptyString);
        AddProperty(&note);
    }

    gxCategoryProperty extra;
    gxStringProperty note;
};

inline void SoftPatch(krOutputSettings& output)
{
    output.outputMode = krOUTPUT_SOFTPATCH;
}

// The password bytes a packet carries, as many as its byte 9 says.
inline std::string PasswordIn(const Bytes& packet)
{
    if (packet.size() != kPasswordLength)
        return "<length " + std::to_string(packet.size()) + ">";
    return std::string(packet.begin() + kPassword,
                       packet.begin() + kPassword + packet[kPasswordCount]);
}

class krZYRNodeProgramTest : public krTest::ZyrDeviceShow
{
protected:
    // The node's dialogs open as the main window opens them.
    krTest::NodeServicesDouble nodeServices{true};

    void SetUp() override
    {
        krTest::ZyrDeviceShow::SetUp();
        Connect(node);
        node.NameProperty().SetValue("Stage Left");
        node.AddReference(&observer);
    }

    void TearDown() override
    {
        node.RemoveReference(&observer);
        DestroyDialogs(node);
        node.ClearUpdatePropList();
        krTest::ZyrDeviceShow::TearDown();
    }

    static void DestroyDialogs(krZYRNode& programmed)
    {
        for (int id :
             {krZYR_DIALOG_WRONG_PASSWORD, krZYR_DIALOG_PROGRAM_POPUP, krZYR_DIALOG_MESSAGE})
            while (wxDialog* dialog = programmed.GetDialogHandler().GetDlgById(id))
                dialog->Destroy();
    }

    // Destroys the dialogs a node of the test itself left open.
    struct DialogGuard
    {
        ~DialogGuard() { DestroyDialogs(programmed); }
        krZYRNode& programmed;
    };

    static void SetGeneration(krZYRNode& programmed, int generation)
    {
        programmed.NodeGenerationProperty().SetValue(static_cast<unsigned int>(generation));
        for (krBasePortProperty* port : *programmed.GetDMXPortList())
            port->SetGeneration(generation);
    }

    // The device acknowledges every program request with the same opcode; the password
    // answer carries passwordStatus.
    bool Answer(const Bytes& request) override
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        const uint8_t known[] = {krZyrNet::kOpAllowProgramming, krZyrNet::kOpProgramGlobal,
                                 krZyrNet::kOpProgramPort, krZyrNet::kOpProgramSoftpatch,
                                 krZyrNet::kOpSetPassword};
        if (std::find(std::begin(known), std::end(known), opcode) == std::end(known))
            return false;
        device.SetReply(opcode, Reply(request));
        return true;
    }

    Bytes Reply(const Bytes& request) const
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        Bytes reply = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, opcode, request[8], request[9]};
        if (opcode == krZyrNet::kOpAllowProgramming)
            reply[krZyrNet::kStatusOffset] = passwordStatus;
        return reply;
    }

    // Every request the device received from the first one on: the opcode in hexadecimal,
    // for a port packet its port and for a soft-patch block its port and block.
    Heard HeardSince(size_t first) const
    {
        Heard heard;
        const std::vector<Bytes>& requests = device.GetRequests();
        for (size_t i = first; i < requests.size(); ++i)
        {
            const Bytes& request = requests[i];
            char text[16];
            const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
            if (opcode == krZyrNet::kOpProgramPort)
                std::snprintf(text, sizeof text, "30 %d", request[8]);
            else if (opcode == krZyrNet::kOpProgramSoftpatch)
                std::snprintf(text, sizeof text, "32 %d %d", request[8], request[9]);
            else
                std::snprintf(text, sizeof text, "%02X", opcode);
            heard.push_back(text);
        }
        return heard;
    }

    const Bytes& RequestAt(size_t index) const { return device.GetRequests().at(index); }

    std::vector<wxString> EntriesOf(const krZYRNode& programmed) const
    {
        std::vector<wxString> entries;
        for (const krUpdatePropEntry* entry : updateList)
            if (entry->node == &programmed)
                entries.push_back(entry->propertyName);
        return entries;
    }

    void Tick(krZYRNode& programmed, int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            krTest::NodeClock().Advance(kTick);
            programmed.HandleTimer(kTick);
        }
    }

    // Programs the node with the device answering; returns the console output.
    std::string ProgramAndExchange(krZYRNode& programmed, bool all)
    {
        krTest::StdoutCapture capture;
        programmed.Program(all);
        link.Exchange(programmed);
        return capture.Text();
    }

    // The name of the node edited in the property grid.
    void RenameInGrid(krZYRNode& programmed, const wxString& name)
    {
        programmed.NameProperty().SetValue(name);
        programmed.PropertyChanged(programmed.NameProperty().GetName());
    }

    krTest::EventRecorder observer;
    TestZyrNode node;
    uint8_t passwordStatus = kAccepted;
};
} // namespace programTest

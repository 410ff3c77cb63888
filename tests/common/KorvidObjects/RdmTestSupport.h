#pragma once

#include "FakeZyrDevice.h"
#include "SteppedClock.h"
#include "UniverseTestSupport.h"
#include "ZyrDeviceLink.h"

#include "CustomProperties/krOutputPortProperty.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/krZyrRdmPacket.h"
#include "Object/gxWireFields.h"
#include "Socket/krNetworkInterfaces.h"

#include <gtest/gtest.h>

#include <wx/propgrid/propgriddefs.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A node with RDM ports talking to the fake device over UDP on loop-back, in a show whose pool
// owns the RDM devices the ports find.
namespace krTest::rdm
{
using Bytes = std::vector<uint8_t>;
using Uid = std::array<uint8_t, 6>;

constexpr int kTick = 50;

// A node with six output ports, "Port 1" to "Port 6", port i under packet port number i. Only
// the ports given RDM mode 1 take part in RDM.
class RdmNode : public krZYRNode
{
public:
    static constexpr int kPorts = 6;
    static constexpr int kGeneration = 2;

    RdmNode()
    {
        m_itemType.SetValue("RDM Test Node");
        m_name.SetValue("Stage");
        for (int i = 0; i < kPorts; ++i)
        {
            m_rdmPorts.push_back(std::make_unique<krOutputPortProperty>());
            m_rdmPorts.back()->Init(this, wxString::Format("Port %d", i + 1), wxPG_LABEL,
                                    kGeneration, gxPROP_TELL_OWNER, true, i);
            m_rdmPorts.back()->SetRdmMode(0);
            AddProperty(m_rdmPorts.back().get());
        }
        FillPortList("Port");
    }

    krBasePortProperty& Port(int i) { return *m_rdmPorts.at(static_cast<size_t>(i)); }
    // The ports that do RDM.
    void SetRdmPorts(const std::vector<int>& ports)
    {
        for (int i : ports)
            Port(i).SetRdmMode(1);
    }

private:
    std::vector<std::unique_ptr<krOutputPortProperty>> m_rdmPorts;
};

// A device list from the node for the port byte: the UIDs as entries, the count byte (the
// number of UIDs unless given) and the status byte.
inline Bytes DeviceList(uint8_t port, const std::vector<Uid>& uids, int count = -1,
                        uint8_t status = 0x00)
{
    Bytes list(krZyrRdm::kListEntries + uids.size() * krZyrRdm::kListEntryLength, 0);
    list[krZyrRdm::kPort] = port;
    list[krZyrRdm::kListCount] = static_cast<uint8_t>(count < 0 ? uids.size() : count);
    for (size_t k = 0; k < uids.size(); ++k)
        std::copy(uids[k].begin(), uids[k].end(),
                  list.begin() + krZyrRdm::kListEntries +
                      static_cast<std::ptrdiff_t>(k * krZyrRdm::kListEntryLength));
    return ZyrReply(krZyrNet::kOpRdmDeviceList, list, status);
}

// The node's RDM message packet with a GET IDENTIFY_DEVICE response (one data byte) from the
// UID and sub-device, for the port byte, under the transaction number.
inline Bytes RdmReply(uint8_t port, const Uid& source, int subDevice, uint8_t status = 0x00,
                      uint8_t transaction = 0)
{
    Bytes packet(krZyrRdm::kMessageLength, 0);
    packet[krZyrRdm::kPort] = port;
    uint8_t* message = &packet[krZyrRdm::kMessage];
    message[0] = 0x01;
    message[1] = 25;
    std::copy(source.begin(), source.end(), message + 8);
    message[14] = transaction;
    PutU16BE(message + 17, static_cast<unsigned int>(subDevice));
    message[19] = 0x21;
    PutU16BE(message + 20, 0x1000);
    message[22] = 1;
    return ZyrReply(krZyrNet::kOpRdmMessage, packet, status);
}

// The RDM packets among the requests, from first on: "B0 <port> <command>", "B1 <port>" and
// "B2 <port> <counter>" (counter in hexadecimal).
inline std::vector<std::string> RdmHeard(const std::vector<Bytes>& requests, size_t first = 0)
{
    std::vector<std::string> heard;
    for (size_t i = first; i < requests.size(); ++i)
    {
        const Bytes& request = requests[i];
        if (request.size() <= krZyrRdm::kCommand)
            continue;
        const std::string port = " " + std::to_string(request[krZyrRdm::kPort]);
        switch (request[krZyrNet::kOpcodeOffset])
        {
        case krZyrNet::kOpRdmControl:
            heard.push_back("B0" + port + " " + std::to_string(request[krZyrRdm::kCommand]));
            break;
        case krZyrNet::kOpRdmDeviceList:
            heard.push_back("B1" + port);
            break;
        case krZyrNet::kOpRdmMessage:
            heard.push_back("B2" + port + " " +
                            wxString::Format("%02X", request[krZyrRdm::kCounter]).ToStdString());
            break;
        default:
            break;
        }
    }
    return heard;
}

class RdmNodeShow : public UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        krNetworkInterfaces::Set({ZyrDeviceLink::kProgramIp}, {0xFF000000});
        ASSERT_TRUE(device.IsOk());
        ASSERT_TRUE(link.IsOk());
        g_RdmMode = 1;
        g_GlobalRDMEnabled = true;
        Attach(node);
    }

    void TearDown() override
    {
        // The devices leave the pool while their node still exists.
        UniverseShow::TearDown();
        krNetworkInterfaces::Clear();
    }

    void Attach(krZYRNode& target)
    {
        target.SetZyrNetSender(&link);
        target.SetIPAddress(device.GetAddress());
        target.SetRequestClock(clock.Function());
    }

    void PutOnline()
    {
        node.SetStatus(krITEM_ONLINE);
        node.UpdateSender(device.GetAddress(), "Stage", 1);
        node.SetRdmCapable(true);
    }

    // Lets the device answer what it has heard and hands the replies to the node, until the
    // node sends nothing more.
    void Converse()
    {
        for (int round = 0; round < 100; ++round)
        {
            device.Serve();
            if (link.Deliver(node) == 0)
                return;
        }
        ADD_FAILURE() << "the node and the device kept talking";
    }

    // One main-timer tick of the node, the device still heard from; then the conversation.
    void Tick()
    {
        clock.Advance(kTick);
        node.UpdateSender(device.GetAddress(), "Stage", 1);
        node.HandleTimer(kTick);
        Converse();
    }

    // What the device has heard of RDM so far (after a Serve).
    std::vector<std::string> Heard(size_t first = 0) const
    {
        return RdmHeard(device.GetRequests(), first);
    }

    // The devices of the port as they stand in g_Pool, in the port's order.
    static krRdmDevice* DeviceAt(krBasePortProperty& port, size_t index)
    {
        return port.GetRDMDevices().at(index);
    }

    SteppedClock clock;
    FakeZyrDevice device;
    ZyrDeviceStream link{device};
    RdmNode node;
};
} // namespace krTest::rdm

// A show whose node port names a universe the port records cannot carry, verified and
// programmed against a fake node8 over real UDP on loop-back.
#include "NodeServicesDouble.h"
#include "TestSupport.h"
#include "ZyrDeviceShow.h"

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/NetworkItems/krZYRNode8.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrProgramGlobal.h"
#include "Object/gxPool.h"
#include "Object/gxWireFields.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
constexpr unsigned int kNodeId = 17;
constexpr int kGeneration = 3;
// "Port 1": on the device an output of sACN 1; in the show an output of Art-Net 300.
constexpr int kPort = 0;
constexpr const char* kPortElement = "Port_1";
constexpr unsigned int kDeviceWord = 0x0301;

// The first element named name at or below element, in document order; null when none is.
wxXmlNode* FindElement(wxXmlNode* element, const wxString& name)
{
    for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (child->GetName() == name)
            return child;
        if (wxXmlNode* found = FindElement(child, name))
            return found;
    }
    return nullptr;
}

void SetAttribute(wxXmlNode* element, const wxString& name, const wxString& value)
{
    element->DeleteAttribute(name);
    element->AddAttribute(name, value);
}

class krZYRNodeKeptUniverseTest : public krTest::ZyrDeviceShow
{
protected:
    // The node's dialogs open as the main window opens them.
    krTest::NodeServicesDouble nodeServices{true};

    void SetUp() override
    {
        krTest::ZyrDeviceShow::SetUp();
        g_ArtNetHex = false;
        krRegisterNodeModels();
        device8.IDProperty().SetValue(kNodeId);
        device8.NameProperty().SetValue("Truss Left");
        device8.NodeGenerationProperty().SetValue(kGeneration);
        for (krBasePortProperty* port : *device8.GetDMXPortList())
            port->SetGeneration(kGeneration);
        DevicePort().SetPortFromString("o,s1");
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties*, bool) {
            logged.push_back(text);
        });
    }

    void TearDown() override
    {
        krSetLogObserver({});
        krNetworkItemFactory::Clear();
        krNetworkItem::ForgetUnavailableDevices();
        krTest::ZyrDeviceShow::TearDown();
    }

    krBidirectionalPortProperty& DevicePort()
    {
        return dynamic_cast<krBidirectionalPortProperty&>(*device8.GetDMXPortList()->at(kPort));
    }

    // The device answers reads from its configuration and takes every port record it is
    // programmed with into it.
    bool Answer(const Bytes& request) override
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        const int index = request.size() > krPortRecord::kPort ? request[krPortRecord::kPort] : -1;
        switch (opcode)
        {
        case krZyrNet::kOpReadGlobal:
            device.SetReply(opcode, GlobalReply());
            return true;
        case krZyrNet::kOpReadPort:
            device.SetReply(opcode, PortReply(index));
            return true;
        case krZyrNet::kOpProgramPort:
            if (index >= 0 && static_cast<size_t>(index) < device8.GetDMXPortList()->size())
                device8.GetDMXPortList()
                    ->at(static_cast<size_t>(index))
                    ->ReadPort(request.data(), request.size());
            programmed.push_back(request);
            device.SetReply(opcode, Acknowledgement(request));
            return true;
        case krZyrNet::kOpAllowProgramming:
        case krZyrNet::kOpProgramGlobal:
            device.SetReply(opcode, Acknowledgement(request));
            return true;
        default:
            return false;
        }
    }

    Bytes GlobalReply()
    {
        Bytes reply = Header(krZyrNet::kOpReadGlobal, tZyrProgramGlobal::kLength);
        device8.FillGlobalPacket(reply.data());
        reply[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadGlobal;
        return reply;
    }

    Bytes PortReply(int index)
    {
        Bytes reply = Header(krZyrNet::kOpReadPort, krPortRecord::kMaxLength);
        krBasePortProperty* port = device8.GetDMXPortList()->at(static_cast<size_t>(index));
        reply.resize(static_cast<size_t>(port->FillProgramPortPacket(index, reply.data())));
        reply[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
        return reply;
    }

    static Bytes Acknowledgement(const Bytes& request)
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        Bytes reply = Header(opcode, 10, opcode == krZyrNet::kOpAllowProgramming ? 0x40 : 0x00);
        reply[8] = request.size() > 8 ? request[8] : 0;
        return reply;
    }

    // The device's node saved into a show file, its port's primary universe then changed
    // to Art-Net 300, and the file loaded as a show is.
    krZYRNode8* LoadShowWithArtNet300()
    {
        wxXmlDocument document;
        SaveShow(device8, document);
        wxXmlNode* primary = FindPrimary(document);
        if (!primary)
            return nullptr;
        SetAttribute(primary, "UniverseID", "300");
        SetAttribute(primary, "UniverseType", "Art-Net");
        logged.clear();
        krNetworkItem::LoadNetworkItems(document.GetRoot(), false);
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* node = dynamic_cast<krZYRNode8*>(object))
                return node;
        return nullptr;
    }

    static void SaveShow(krZYRNode& node, wxXmlDocument& document)
    {
        document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "NetworkItems"));
        gxObjectWithPropertiesPool items;
        items.push_back(&node);
        gxObjectWithProperties::SaveObjectsToXml(document.GetRoot(), &items);
    }

    static wxXmlNode* FindPrimary(const wxXmlDocument& document)
    {
        wxXmlNode* port = FindElement(document.GetRoot(), kPortElement);
        return port ? FindElement(port, "Primary") : nullptr;
    }

    // The port's primary universe as a show saved now holds it.
    static wxString SavedPrimary(krZYRNode& node)
    {
        wxXmlDocument document;
        SaveShow(node, document);
        const wxXmlNode* primary = FindPrimary(document);
        return primary ? primary->GetAttribute("UniverseType") + " " +
                             primary->GetAttribute("UniverseID")
                       : wxString("none");
    }

    const Bytes* ProgrammedPort() const
    {
        const auto sent = std::find_if(programmed.begin(), programmed.end(), [](const Bytes& r) {
            return r[krPortRecord::kPort] == kPort;
        });
        return sent == programmed.end() ? nullptr : &*sent;
    }

    std::vector<wxString> EntriesOf(const krZYRNode& node) const
    {
        std::vector<wxString> entries;
        for (const krUpdatePropEntry* entry : updateList)
            if (entry->node == &node)
                entries.push_back(entry->propertyName);
        return entries;
    }

    krZYRNode8 device8;
    std::vector<Bytes> programmed;
    std::vector<wxString> logged;
};

// The show file's Art-Net 300 was read as no universe: the verify filed the port as a
// difference, and programming wrote universe 0 over the node's working sACN 1. Now the port
// leaves that place to the device, and one line tells of the refused universe.
TEST_F(krZYRNodeKeptUniverseTest, AUniverseTheRecordCannotCarryLeavesTheDevicesPortAsItIs)
{
    krZYRNode8* node = LoadShowWithArtNet300();
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(logged[0].Contains("Port 1")) << logged[0];
    EXPECT_TRUE(logged[0].Contains(krUniverseHelper::ToString(krUNIVERSE_ARTNET, 300)))
        << logged[0];
    Connect(*node);
    krBasePortProperty* port = node->GetDMXPortList()->at(kPort);

    // Before a verify the device's universe is not known: the port is not programmed.
    EXPECT_TRUE(port->WaitsForDeviceUniverse());

    node->Verify();
    link.Exchange(*node);
    ASSERT_EQ(node->GetOperation(), krZYR_OP_IDLE);
    EXPECT_TRUE(port->GetVerifyText().EndsWith(" OK")) << port->GetVerifyText();
    EXPECT_TRUE(EntriesOf(*node).empty());
    EXPECT_FALSE(node->IsModified());
    EXPECT_FALSE(port->WaitsForDeviceUniverse());

    node->Program(true);
    link.Exchange(*node);
    ASSERT_EQ(node->GetOperation(), krZYR_OP_IDLE);
    const Bytes* sent = ProgrammedPort();
    ASSERT_NE(sent, nullptr);
    ASSERT_GT(sent->size(), krPortRecord::kUniverse + 1);
    EXPECT_EQ(GetU16BE(sent->data() + krPortRecord::kUniverse), kDeviceWord);
    EXPECT_TRUE(DevicePort().GetSettings().primary.Is(1, krUNIVERSE_SACN));
    EXPECT_EQ(DevicePort().GetSettings().type, krPORT_TYPE_OUTPUT);
    EXPECT_EQ(krUniverse::FindUniverse(300, krUNIVERSE_ARTNET), nullptr);
    EXPECT_EQ(logged.size(), 1u);
}

// Saved again, the show held no universe for the port, and the next load programmed universe
// 0 over the device. The universe the file named is written back, also once the device's is
// known; one the user chooses afterwards is the port's own.
TEST_F(krZYRNodeKeptUniverseTest, TheUniverseTheFileNamedIsSavedAgainUntilTheUserChoosesOne)
{
    krZYRNode8* node = LoadShowWithArtNet300();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(SavedPrimary(*node), "Art-Net 300");
    Connect(*node);
    node->Verify();
    link.Exchange(*node);
    EXPECT_EQ(SavedPrimary(*node), "Art-Net 300");

    krBasePortProperty* port = node->GetDMXPortList()->at(kPort);
    auto& output = dynamic_cast<krBidirectionalPortProperty&>(*port);
    port->SetUniverseValueFromString(krUniverseHelper::ToString(krUNIVERSE_SACN, 5),
                                     output.GetSettings().primary);
    EXPECT_EQ(SavedPrimary(*node), "sACN 5");
    EXPECT_FALSE(output.GetSettings().primary.keepsDevice);
}

// The rate differs before the record reaches the universe: the verify stopped there, the
// device's universe stayed unknown, and the port was never programmed.
TEST_F(krZYRNodeKeptUniverseTest, ADifferenceBeforeTheUniverseStillProgramsThePortAroundIt)
{
    krZYRNode8* node = LoadShowWithArtNet300();
    ASSERT_NE(node, nullptr);
    krBasePortProperty* port = node->GetDMXPortList()->at(kPort);
    const int showRate =
        dynamic_cast<krBidirectionalPortProperty&>(*port).GetSettings().output.rate;
    DevicePort().GetSettings().output.rate = showRate + 1000;
    Connect(*node);

    node->Verify();
    link.Exchange(*node);
    EXPECT_TRUE(port->GetVerifyText().Contains("Rate")) << port->GetVerifyText();
    EXPECT_FALSE(port->WaitsForDeviceUniverse());

    node->Program(true);
    link.Exchange(*node);
    const Bytes* sent = ProgrammedPort();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(GetU16BE(sent->data() + krPortRecord::kUniverse), kDeviceWord);
    EXPECT_EQ(DevicePort().GetSettings().output.rate, showRate);
    EXPECT_TRUE(DevicePort().GetSettings().primary.Is(1, krUNIVERSE_SACN));
}
} // namespace

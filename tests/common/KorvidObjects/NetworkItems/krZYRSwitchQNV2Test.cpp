// The QN switches configured by TLV records: the record's tags as the switch's construction
// makes them, and the read, verify and program over real UDP on loop-back.
#include "../ZyrDeviceLink.h"
#include "FakeZyrDevice.h"
#include "SteppedClock.h"
#include "../UniverseTestSupport.h"

#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch10q.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch10qV2.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch18q.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch18qV2.h"
#include "KorvidObjects/krClickRegion.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Object/Tlv.h"
#include "Object/gxWireFields.h"
#include "Socket/krNetworkInterfaces.h"

#include <gtest/gtest.h>

#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using Port = krSwitchQNV2PortProperty;

constexpr int kTick = 50;
constexpr uint8_t kOpProgramTlv = 0xC1;

// "outer: inner inner ..." for each category item of a record.
std::vector<std::string> Tags(const uint8_t* record, size_t length)
{
    std::vector<std::string> categories;
    Tlv outer(record, static_cast<uint32_t>(length));
    while (outer.Next())
    {
        std::string text = std::to_string(outer.GetTag()) + ":";
        Tlv inner(outer.GetItemData(), outer.GetItemLength());
        while (inner.Next())
            text += " " + std::to_string(inner.GetTag());
        categories.push_back(text);
    }
    return categories;
}

// The content of inner item innerTag of category outerTag; empty when there is none.
Bytes Item(const uint8_t* record, size_t length, uint32_t outerTag, uint32_t innerTag)
{
    Tlv outer(record, static_cast<uint32_t>(length));
    while (outer.Next())
    {
        if (outer.GetTag() != outerTag)
            continue;
        Tlv inner(outer.GetItemData(), outer.GetItemLength());
        while (inner.Next())
            if (inner.GetTag() == innerTag)
                return Bytes(inner.GetItemData(), inner.GetItemData() + inner.GetItemLength());
    }
    return {};
}

std::string PortTags(int count)
{
    std::string text = "7:";
    for (int k = 1; k <= count; ++k)
        text += " " + std::to_string(k);
    return text;
}

// The tags of a program-all record: inner 3 of "Generic" and 5 of "Node Information" are
// free, "Software Version", "Node Generation", "Description", "Note", "IP Address", "Position"
// and "Port Mirror" write nothing.
std::vector<std::string> ProgramAllTags(int ports)
{
    return {"1: 1 2 5 7", "2: 1", "3: 2 4 6 7 8", "4:", "5: 1 3 4", "6: 1 2 3 4", PortTags(ports)};
}

class krZYRSwitchQNV2Test : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        krTest::UniverseShow::SetUp();
        krNetworkInterfaces::Set({krTest::ZyrDeviceLink::kProgramIp}, {0xFF000000});
        g_UpdatePropList = &updateList;
        ASSERT_TRUE(device.IsOk());
        ASSERT_TRUE(link.IsOk());
        sw.SetRequestClock(krTest::NodeClock().Function());
        sw.SetZyrNetSender(&link);
        sw.SetIPAddress(device.GetAddress());
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties* sender, bool) {
            if (sender == &sw)
                logged.push_back(text);
        });
    }

    void TearDown() override
    {
        krSetLogObserver({});
        sw.ClearUpdatePropList();
        g_UpdatePropList = nullptr;
        g_ProgramNodePopupShown = false;
        krNetworkInterfaces::Clear();
        krTest::UniverseShow::TearDown();
    }

    // What reached the device since the last call, unanswered.
    std::vector<Bytes> Heard()
    {
        device.SetMode(krTest::FakeZyrDevice::Mode::Silent);
        device.Serve();
        device.SetMode(krTest::FakeZyrDevice::Mode::Answer);
        const auto& requests = device.GetRequests();
        std::vector<Bytes> heard(requests.begin() + static_cast<long>(seen), requests.end());
        seen = requests.size();
        return heard;
    }

    // The device's configuration as the fragments of one transfer, cut in the middle of an
    // item. It carries the IP Address and the Software Version, which a switch never writes.
    std::vector<Bytes> Fragments(uint16_t transferId)
    {
        for (gxStringProperty* reported :
             {&model.IPAddressProperty(), &model.SoftwareVersionProperty()})
            reported->SetFlags(reported->GetFlags() & ~gxPROP_NO_TLV);
        Bytes items(krZYRSwitchQNV2Base::kRecordLimit, 0);
        Tlv list(items.data(), krZYRSwitchQNV2Base::kRecordLimit, true);
        EXPECT_TRUE(model.AddToTLV(&list, gxTLV_ALL));
        const size_t length = list.GetPosition();
        const size_t cut = length / 2;
        std::vector<Bytes> fragments;
        for (const auto& [from, to] : {std::pair{size_t{0}, cut}, std::pair{cut, length}})
        {
            Bytes fragment(krZyrNet::kTlvData, 0);
            fragment[krZyrNet::kStatusOffset] = 0x80;
            fragment[krZyrNet::kOpcodeOffset] = krZyrNet::kOpTlv;
            PutU16BE(&fragment[krZyrNet::kTlvTransferId], transferId);
            PutU16BE(&fragment[krZyrNet::kTlvDataCount], static_cast<uint16_t>(to - from));
            fragment.insert(fragment.end(), items.begin() + static_cast<long>(from),
                            items.begin() + static_cast<long>(to));
            fragments.push_back(fragment);
        }
        return fragments;
    }

    // The device answers the program record it has taken.
    void DeviceTakesProgram()
    {
        Bytes answer(krZyrNet::kTlvData, 0);
        answer[krZyrNet::kStatusOffset] = 0x80;
        answer[krZyrNet::kOpcodeOffset] = kOpProgramTlv;
        ASSERT_TRUE(link.DeviceSends(answer));
        ASSERT_EQ(link.Deliver(sw), 1);
    }

    std::vector<wxString> Entries() const
    {
        std::vector<wxString> entries;
        for (const krUpdatePropEntry* entry : updateList)
            if (entry->node == &sw)
                entries.push_back(entry->propertyName);
        return entries;
    }

    void Tick(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            krTest::NodeClock().Advance(kTick);
            sw.HandleTimer(kTick);
        }
    }

    krUpdatePropList updateList;
    krTest::FakeZyrDevice device;
    krTest::ZyrDeviceStream link{device};
    krZYRSwitch10qV2 sw;
    krZYRSwitch10qV2 model;
    size_t seen = 0;
    std::vector<wxString> logged;
};

const uint8_t* Record(const Bytes& packet)
{
    return packet.data() + krZyrNet::kTlvData;
}

size_t RecordLength(const Bytes& packet)
{
    return packet.size() - krZyrNet::kTlvData;
}

// The models: Item Types, device codes, the family's class record, their ports and the
// panels of the first-generation models with the same ports.
TEST_F(krZYRSwitchQNV2Test, ModelsTable)
{
    struct Case
    {
        std::function<std::unique_ptr<krZYRSwitchQNV2Base>()> make;
        std::function<std::unique_ptr<krZYRSwitchV3>()> panel;
        const char* className;
        const char* itemType;
        int deviceCode;
        std::vector<const char*> labels;
        std::vector<int> options;
        const char* lastSlaveChoice;
    };
    const std::vector<Case> cases = {
        {[] { return std::make_unique<krZYRSwitch10qV2>(); },
         [] { return std::make_unique<krZYRSwitch10q>(); },
         "krZYRSwitch10qV2",
         "ZYR Korvid switchQN 10 (V2.xx)",
         0xF2,
         {"Front Port 1", "Front Port 2", "Front Port 3", "Front Port 4", "Rear Port 5",
          "Rear Port 6", "Rear Port 7", "Rear Port 8", "X1", "X2"},
         {0, 2, 0, 2, 0, 2, 0, 2, 1, 1},
         "Port 8"},
        {[] { return std::make_unique<krZYRSwitch18qV2>(); },
         [] { return std::make_unique<krZYRSwitch18q>(); },
         "krZYRSwitch18qV2",
         "ZYR Korvid switchQN 18 (V2.xx)",
         0xF3,
         {"Front Port 1", "Front Port 2", "Front Port 3", "Front Port 4", "Front Port 5",
          "Front Port 6", "Front Port 7", "Front Port 8", "Rear Port 9", "Rear Port 10",
          "Rear Port 11", "Rear Port 12", "Rear Port 13", "Rear Port 14", "Rear Port 15",
          "Rear Port 16", "X1", "X2"},
         {0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 0, 1, 1},
         "Port 16"},
    };
    krRegisterNodeModels();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.itemType);
        std::unique_ptr<krZYRSwitchQNV2Base> made = c.make();
        EXPECT_EQ(made->GetClassInfo()->GetClassName(), wxString("krZYRSwitchQNV2Base"));
        EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(krZYRNodeV3)));
        std::unique_ptr<krNetworkItem> byName = krNetworkItemFactory::Create(c.className);
        ASSERT_TRUE(byName);
        EXPECT_EQ(byName->ItemTypeProperty().GetValue(), c.itemType);
        EXPECT_EQ(made->ItemTypeProperty().GetValue(), c.itemType);
        EXPECT_EQ(made->GetDeviceCode(), c.deviceCode);
        ASSERT_EQ(made->GetSwitchPortCount(), static_cast<int>(c.labels.size()));
        // The DMX ports are the units' ports.
        EXPECT_TRUE(made->GetDMXPortList()->empty());
        for (int i = 0; i < made->GetSwitchPortCount(); ++i)
        {
            Port* port = made->GetSwitchPort(i);
            EXPECT_EQ(port->GetLabel(), c.labels[static_cast<size_t>(i)]);
            EXPECT_EQ(port->GetOptions(), c.options[static_cast<size_t>(i)]);
            EXPECT_EQ(port->GetPortIndex(), i);
            EXPECT_EQ(port->GetCategory(), "Network_Ports");
        }
        EXPECT_EQ(made->PortMirrorProperty().GetPortCount(), made->GetSwitchPortCount());
        const wxPGChoices& choices = made->PrimarySlavePortProperty().GetChoices();
        ASSERT_EQ(choices.GetCount(), c.labels.size() - 1);
        EXPECT_EQ(choices.GetLabel(0), "None");
        EXPECT_EQ(choices.GetLabel(choices.GetCount() - 1), c.lastSlaveChoice);
        EXPECT_EQ(made->BackupSlavePortProperty().GetChoices().GetCount(), choices.GetCount());

        std::unique_ptr<krZYRSwitchV3> panel = c.panel();
        krClickRegionList regions;
        krClickRegionList panelRegions;
        made->FillClickRegionList(&regions);
        panel->FillClickRegionList(&panelRegions);
        ASSERT_EQ(regions.size(), panelRegions.size());
        for (size_t i = 0; i < regions.size(); ++i)
        {
            EXPECT_EQ(regions[i].rect, panelRegions[i].rect);
            EXPECT_EQ(regions[i].index, panelRegions[i].index);
            EXPECT_EQ(regions[i].front, panelRegions[i].front);
            EXPECT_EQ(regions[i].kind, krREGION_SWITCH_PORT);
            ASSERT_TRUE(regions[i].port);
            EXPECT_EQ(regions[i].port->GetLabel(), panelRegions[i].port->GetLabel());
        }
        EXPECT_NE(std::string(made->GetSVGDataStringFront()).find("viewBox=\"0 0 2104.72 194.8\""),
                  std::string::npos);
        EXPECT_NE(std::string(made->GetSVGDataStringBack()), "");
    }
}

// The record's tags come from the order of construction: a program-all record, item by item.
TEST_F(krZYRSwitchQNV2Test, ProgramAllRecordTagsFollowTheConstructionOrder)
{
    for (const int ports : {10, 18})
    {
        SCOPED_TRACE(ports);
        std::unique_ptr<krZYRSwitchQNV2Base> made;
        if (ports == 10)
            made = std::make_unique<krZYRSwitch10qV2>();
        else
            made = std::make_unique<krZYRSwitch18qV2>();
        made->SetRequestClock(krTest::NodeClock().Function());
        made->SetZyrNetSender(&link);
        made->SetIPAddress(device.GetAddress());
        made->Program(true);
        const std::vector<Bytes> heard = Heard();
        ASSERT_EQ(heard.size(), 1u);
        const Bytes& packet = heard[0];
        EXPECT_EQ(packet[6], 0x00);
        EXPECT_EQ(packet[7], kOpProgramTlv);
        EXPECT_EQ(packet[20], 0x00);
        EXPECT_EQ(packet[21], 0x00);
        EXPECT_EQ(GetU16BE(&packet[krZyrNet::kTlvDataCount]), RecordLength(packet));
        EXPECT_EQ(Tags(Record(packet), RecordLength(packet)), ProgramAllTags(ports));
        // "Normal" intensities as the integer 3, "Serial Number" 3/8, "UDP Control Port" 6/1.
        EXPECT_EQ(Item(Record(packet), RecordLength(packet), 3, 6), Bytes{3});
        EXPECT_EQ(Item(Record(packet), RecordLength(packet), 3, 7), Bytes{3});
        EXPECT_EQ(Item(Record(packet), RecordLength(packet), 3, 8), Bytes{0});
        EXPECT_EQ(Item(Record(packet), RecordLength(packet), 6, 1), Bytes{0});
        EXPECT_EQ(Item(Record(packet), RecordLength(packet), 6, 2), Bytes{1});
        made->ClearUpdatePropList();
    }
}

// The read request, then a reply in two fragments of one transfer.
TEST_F(krZYRSwitchQNV2Test, ReadRequestAndReplyInTwoFragments)
{
    model.NameProperty().SetValue("Truss Left");
    model.SerialNumberProperty().SetValue(40512);
    model.ControlVlanProperty().SetValue(515);
    model.BacklightIntensityProperty().SetValue(5);
    model.LedsIntensityProperty().SetValue(2);
    model.IPAddressProperty().SetValue("10.0.0.7");
    model.SoftwareVersionProperty().SetValue("V2.03");
    model.GetSwitchPort(0)->SetMode(Port::FixedVLAN);
    model.GetSwitchPort(0)->SetVLANNumber(200);
    model.GetSwitchPort(1)->SetLinkSpeed(Port::Speed100MBit);
    model.GetSwitchPort(2)->SetMode(Port::ThirdPartyLink);
    model.GetSwitchPort(2)->SetTrunkEntry(0, 12);
    model.GetSwitchPort(2)->SetTrunkEntry(3, 300);

    sw.Read();
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_READ);
    const std::vector<Bytes> heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    const Bytes expected = {0x00, 0xC0, 0,    0,    0,    0,    0,    0,    0,    0,    0,
                            0,    0,    0,    0x01, 0x00, 0x00, 0x0F, 0x11, 0,    0x11, 0,
                            0x11, 0,    0x11, 0,    0x11, 0,    0x11, 0,    0x11, 0,    0};
    ASSERT_EQ(heard[0].size(), 39u);
    EXPECT_EQ(Bytes(heard[0].begin() + 6, heard[0].end()), expected);

    device.SetMode(krTest::FakeZyrDevice::Mode::Answer);
    const std::vector<Bytes> fragments = Fragments(0);
    ASSERT_TRUE(link.DeviceSends(fragments[0]));
    ASSERT_EQ(link.Deliver(sw), 1);
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_READ);
    ASSERT_TRUE(link.DeviceSends(fragments[1]));
    ASSERT_EQ(link.Deliver(sw), 1);
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);

    EXPECT_EQ(sw.NameProperty().GetValue(), "Truss Left");
    EXPECT_EQ(sw.SerialNumberProperty().GetValue(), 40512u);
    EXPECT_EQ(sw.ControlVlanProperty().GetValue(), 515u);
    EXPECT_EQ(sw.BacklightIntensityProperty().GetNumber(), 5);
    EXPECT_EQ(sw.LedsIntensityProperty().GetNumber(), 2);
    EXPECT_EQ(sw.IPAddressProperty().GetValue(), "10.0.0.7");
    EXPECT_EQ(sw.SoftwareVersionProperty().GetValue(), "V2.03");
    EXPECT_EQ(sw.GetSwitchPort(0)->GetMode(), Port::FixedVLAN);
    EXPECT_EQ(sw.GetSwitchPort(0)->GetVLANNumber(), 200);
    EXPECT_EQ(sw.GetSwitchPort(1)->GetLinkSpeed(), Port::Speed100MBit);
    EXPECT_EQ(sw.GetSwitchPort(2)->GetMode(), Port::ThirdPartyLink);
    EXPECT_EQ(sw.GetSwitchPort(2)->GetTrunkList()[0], 12);
    EXPECT_EQ(sw.GetSwitchPort(2)->GetTrunkList()[3], 300);
    EXPECT_FALSE(sw.IsModified());
}

// A verify sends the read request byte for byte; the differences it finds are filed, so that
// the programming it asks for sends them. The device's own software version used to be filed
// too, so no verify came out equal: the verify takes it instead.
TEST_F(krZYRSwitchQNV2Test, VerifyRequestEqualsReadRequestAndFilesDifferences)
{
    sw.Read();
    std::vector<Bytes> read = Heard();
    sw.Verify();
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_VERIFY);
    std::vector<Bytes> verify = Heard();
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(verify.size(), 1u);
    EXPECT_EQ(read[0], verify[0]);

    model.NameProperty().SetValue("Truss Left");
    model.SoftwareVersionProperty().SetValue("V2.03");
    model.GetSwitchPort(4)->SetMode(Port::Disabled);
    const std::vector<Bytes> fragments = Fragments(0);
    ASSERT_TRUE(link.DeviceSends(fragments[0]));
    ASSERT_TRUE(link.DeviceSends(fragments[1]));
    ASSERT_EQ(link.Deliver(sw), 2);
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    EXPECT_TRUE(sw.IsModified());
    EXPECT_EQ(Entries(),
              (std::vector<wxString>{sw.NameProperty().GetName(), sw.GetSwitchPort(4)->GetName()}));
    EXPECT_EQ(sw.SoftwareVersionProperty().GetValue(), "V2.03");
    EXPECT_NE(sw.NameProperty().GetValue(), "Truss Left");

    sw.Program(false);
    const std::vector<Bytes> program = Heard();
    ASSERT_EQ(program.size(), 1u);
    EXPECT_EQ(Tags(Record(program[0]), RecordLength(program[0])),
              (std::vector<std::string>{"1: 2", "2:", "3:", "4:", "5:", "6:", "7: 5"}));
}

// A renamed switch programs its name alone; the message number advances with every record
// sent and the read request carries it too.
TEST_F(krZYRSwitchQNV2Test, ProgramSendsTheListedNameAndAdvancesTheMessageNumber)
{
    sw.NameProperty().SetValue("Sw1");
    sw.PropertyChanged(sw.NameProperty().GetName());
    sw.Program(false);
    std::vector<Bytes> heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    // Opcode, message number 0 and two zero bytes, eight zero bytes, 00 00, the length 12.
    Bytes expected = {0x00, 0xC1, 0, 0, 0, 0};
    expected.resize(16, 0);
    const Bytes record = {0x00, 0x0C, 0x41, 0x32, 0x53, 0x77, 0x31,
                          0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00};
    expected.insert(expected.end(), record.begin(), record.end());
    ASSERT_EQ(heard[0].size(), 36u);
    EXPECT_EQ(Bytes(heard[0].begin() + 6, heard[0].end()), expected);
    EXPECT_TRUE(sw.IsProgramming());
    DeviceTakesProgram();
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    EXPECT_FALSE(sw.IsProgramming());

    sw.Program(false);
    heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(Bytes(heard[0].begin() + 8, heard[0].begin() + 12), (Bytes{0x00, 0x01, 0, 0}));
    const Bytes nothing = {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00};
    EXPECT_EQ(Bytes(heard[0].begin() + krZyrNet::kTlvData, heard[0].end()), nothing);
    DeviceTakesProgram();

    sw.Read();
    heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(Bytes(heard[0].begin() + 8, heard[0].begin() + 12), (Bytes{0x02, 0x00, 0, 0}));
}

// A program record used to be reported as programmed as soon as it was sent: the switch now
// waits for its answer, sends the record again when it is lost and gives up after the resends.
TEST_F(krZYRSwitchQNV2Test, ProgramWaitsForTheAnswerAndResendsALostRecord)
{
    sw.SetStatus(krITEM_ONLINE);
    sw.NameProperty().SetValue("Sw1");
    sw.PropertyChanged(sw.NameProperty().GetName());
    sw.Program(false);
    const std::vector<Bytes> first = Heard();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_PROGRAM);
    EXPECT_TRUE(sw.IsModified());

    // While the record is on its way a verify sends nothing.
    sw.Verify();
    EXPECT_TRUE(Heard().empty());

    Tick(600 / kTick);
    const std::vector<Bytes> resent = Heard();
    ASSERT_EQ(resent.size(), 1u);
    EXPECT_EQ(resent[0], first[0]);
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_PROGRAM);

    Tick(3000 / kTick);
    Heard();
    EXPECT_EQ(sw.GetStatus(), krITEM_LOST);
    EXPECT_FALSE(sw.IsProgramming());
}

// A record past 1200 bytes used to take the entries off the update list and leave the switch
// programming for ever: the entries now stay, the switch is idle again and the log says why.
TEST_F(krZYRSwitchQNV2Test, RecordTooBigKeepsTheEntriesAndReturnsToIdle)
{
    const wxString longText(wxUniChar('x'), 400);
    sw.NameProperty().SetValue(longText);
    sw.PartnerProperty().SetValue(longText);
    sw.SoftwareVersionProperty().SetValue(longText);
    sw.SubnetMaskProperty().SetValue(longText);
    sw.AddAllPropertiesToUpdateList();
    const std::vector<wxString> before = Entries();

    sw.Program(false);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    EXPECT_FALSE(sw.IsProgramming());
    EXPECT_EQ(sw.GetPendingOpcode(), -1);
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(logged, (std::vector<wxString>{"TLV to Big"}));

    // Nothing holds a later verify back.
    sw.Verify();
    EXPECT_EQ(Heard().size(), 1u);
}

// A switch outside every local subnet is read and verified at its next status update.
TEST_F(krZYRSwitchQNV2Test, UnreachableSwitchDefersReadAndVerify)
{
    krNetworkInterfaces::Set({0x0A000001}, {0xFF000000});
    sw.Read();
    sw.Verify();
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(sw.IsReadDeferred());
    EXPECT_TRUE(sw.IsVerifyDeferred());
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
}
// Unit categories are numbered from their slot: a unit attached after the last one was
// removed takes that slot's number again, and the read request asks for the unit categories.
TEST_F(krZYRSwitchQNV2Test, UnitCategoriesAreNumberedFromTheirSlot)
{
    ASSERT_TRUE(sw.AddSlaveNode(new krZYRNode8q, wxEmptyString));
    sw.Read();
    const std::vector<Bytes> heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_EQ(heard[0].size(), 42u);
    EXPECT_EQ(Bytes(heard[0].end() - 6, heard[0].end()),
              (Bytes{0x11, 0x00, 0x1C, 0xC3, 0x00, 0x00}));

    ASSERT_TRUE(sw.AddSlaveNode(new krZYRNode8q, wxEmptyString));
    EXPECT_EQ(sw.GetSlaveCategory(0)->GetTlvTag(), 202u);
    EXPECT_EQ(sw.GetSlaveCategory(1)->GetTlvTag(), 203u);
    EXPECT_EQ(sw.GetSlaveCategory(1)->GetLabel(), "Unit B");
    EXPECT_EQ(sw.GetDMXPortList()->size(), 16u);
    EXPECT_EQ(sw.GetPacketPortNrForProperty(sw.GetSlavePort(1, 2)), 34);

    wxCommandEvent remove(wxEVT_MENU, krZYRSwitchQNUnits::kRemoveLastSlaveId);
    sw.OnContextResult(remove, nullptr);
    EXPECT_EQ(sw.GetSlaveCount(), 1);
    EXPECT_EQ(sw.GetDMXPortList()->size(), 8u);
    ASSERT_TRUE(sw.AddSlaveNode(new krZYRNode8q, wxEmptyString));
    EXPECT_EQ(sw.GetSlaveCategory(1)->GetTlvTag(), 203u);

    // A verify of a switch whose units never report leaves it missing a unit.
    sw.SetStatus(krITEM_ONLINE);
    sw.Verify();
    Heard();
    const std::vector<Bytes> fragments = Fragments(0);
    ASSERT_TRUE(link.DeviceSends(fragments[0]));
    ASSERT_TRUE(link.DeviceSends(fragments[1]));
    ASSERT_EQ(link.Deliver(sw), 2);
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(sw.GetStatus(), krZYRSwitchQNUnits::kStatusSlaveMissing);
}

// The context command "TLV Test" sends the read request.
TEST_F(krZYRSwitchQNV2Test, TlvTestCommandSendsTheReadRequest)
{
    wxCommandEvent test(wxEVT_MENU, krZYRSwitchQNV2Base::kTlvTestId);
    sw.OnContextResult(test, nullptr);
    const std::vector<Bytes> heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0][krZyrNet::kOpcodeOffset], krZyrNet::kOpTlv);
    EXPECT_EQ(heard[0][20], 0x01);
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_READ);
}

// The slave-link settings: a backup on the primary's port is reset to "None", the primary's
// port becomes the main link on the Control VLAN and the reset backup is programmed as 0.
TEST_F(krZYRSwitchQNV2Test, SlaveLinkSettingsMarkThePorts)
{
    sw.ControlVlanProperty().SetValue(515);
    sw.PrimarySlavePortProperty().SetValue(3);
    sw.PropertyChanged(sw.PrimarySlavePortProperty().GetName());
    sw.ClearUpdatePropList();
    sw.BackupSlavePortProperty().SetValue(3);
    sw.PropertyChanged(sw.BackupSlavePortProperty().GetName());

    EXPECT_EQ(sw.BackupSlavePortProperty().GetValue(), 0);
    for (int i = 0; i < sw.GetSwitchPortCount(); ++i)
        EXPECT_EQ(sw.GetSwitchPort(i)->IsSlaveLink(), i == 2) << i;
    Port* main = sw.GetSwitchPort(2);
    EXPECT_EQ(main->GetSlaveLink(), "Slave Main");
    EXPECT_EQ(main->GetMode(), Port::FixedVLAN);
    EXPECT_EQ(main->GetVLANNumber(), 515);

    sw.Program(false);
    const std::vector<Bytes> heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(Tags(Record(heard[0]), RecordLength(heard[0])),
              (std::vector<std::string>{"1:", "2:", "3:", "4:", "5:", "6: 4", "7:"}));
    EXPECT_EQ(Item(Record(heard[0]), RecordLength(heard[0]), 6, 4), Bytes{0});
}

// The slave-link marks are not saved with the ports: they come back from the two settings
// after loading, also when a unit element cannot be made and ends the loading of units.
TEST_F(krZYRSwitchQNV2Test, ShowFileRestoresTheSlaveLinksFromTheSettings)
{
    sw.PrimarySlavePortProperty().SetValue(2);
    sw.BackupSlavePortProperty().SetValue(5);
    sw.CheckSlavePorts();
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Show"));
    sw.SaveToXml(document.GetRoot());
    wxXmlNode* element = document.GetRoot()->GetChildren();
    ASSERT_TRUE(element);

    for (const bool brokenUnit : {false, true})
    {
        SCOPED_TRACE(brokenUnit);
        if (brokenUnit)
        {
            auto* unitA = new wxXmlNode(wxXML_ELEMENT_NODE, "Unit_A");
            unitA->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "Unknown_Item"));
            element->AddChild(unitA);
        }
        krZYRSwitch10qV2 loaded;
        loaded.LoadFromXml(element);
        EXPECT_EQ(loaded.GetSlaveCount(), 0);
        EXPECT_EQ(loaded.PrimarySlavePortProperty().GetValue(), 2);
        EXPECT_EQ(loaded.BackupSlavePortProperty().GetValue(), 5);
        EXPECT_EQ(loaded.GetSwitchPort(1)->GetSlaveLink(), "Slave Main");
        EXPECT_EQ(loaded.GetSwitchPort(4)->GetSlaveLink(), "Slave Backup");
    }
}
// The printed lines: each Ethernet port, then each unit with its own lines; the ID cell warns
// while a unit is not online.
TEST_F(krZYRSwitchQNV2Test, PortLinesAndIdCellShowTheUnits)
{
    sw.GetSwitchPort(0)->SetPortAlias("FOH");
    ASSERT_TRUE(sw.AddSlaveNode(new krZYRNode8q, wxEmptyString));
    const wxArrayString unitLines = sw.GetSlave(0)->GetPortStrings();
    const wxArrayString lines = sw.GetPortStrings();
    ASSERT_EQ(lines.size(), 11u + unitLines.size());
    EXPECT_EQ(lines[0], "Front Port 1 (FOH): " + sw.GetSwitchPort(0)->GetValueString());
    EXPECT_EQ(lines[9], "X2: " + sw.GetSwitchPort(9)->GetValueString());
    EXPECT_EQ(lines[10], "- Unit A -");
    for (size_t i = 0; i < unitLines.size(); ++i)
        EXPECT_EQ(lines[11 + i], unitLines[i]);

    for (const int status :
         {static_cast<int>(krITEM_ONLINE), krZYRSwitchQNUnits::kStatusSlaveMissing})
    {
        SCOPED_TRACE(status);
        sw.SetStatus(status);
        wxListItem cell;
        sw.GetPropertyListItemByName(sw.IDProperty().GetName(), cell);
        EXPECT_EQ(cell.GetImage() == krZYRSwitchQNUnits::kSlaveMissingImage,
                  status == krZYRSwitchQNUnits::kStatusSlaveMissing);
    }
}
// Each port's status LED sits at its own region: white for a Fixed Trunk port, black for the
// others.
TEST(krZYRSwitchQNV2Drawing, PortMarksSitAtTheirRegions)
{
    krZYRSwitch18qV2 sw;
    for (int i = 0; i < sw.GetSwitchPortCount(); ++i)
        sw.GetSwitchPort(i)->SetMode(i % 2 == 0 ? Port::FixedTrunk : Port::Auto);
    krClickRegionList list;
    sw.FillClickRegionList(&list);
    for (const bool front : {true, false})
    {
        SCOPED_TRACE(front);
        wxImage image(1000, 100);
        image.Clear(0);
        {
            std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(image));
            ASSERT_NE(context, nullptr);
            context->SetAntialiasMode(wxANTIALIAS_NONE);
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].front == front)
                    sw.DrawNodeAddOns(context.get(), 1.0f, &list[i], wxFont(), false);
        }
        for (size_t i = 0; i < list.size(); ++i)
        {
            if (list[i].front != front)
                continue;
            SCOPED_TRACE(i);
            const int x = list[i].rect.x;
            const bool white = list[i].port->GetValueString() == "Fixed Trunk";
            EXPECT_EQ(image.GetRed(x, 54), white ? 255 : 0);
        }
    }
}
} // namespace

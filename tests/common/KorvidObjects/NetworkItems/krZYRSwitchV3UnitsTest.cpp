// The slave units of the QN switches: units attached from the unit map of the whole-switch
// record, their numbering and look-ups, lost and back, their software versions, reading and
// programming their ports through the switch over real UDP on loop-back, the update list, the
// show file, and the take-over worker reading the units while they change.
#include "../ZyrDeviceShow.h"

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/NetworkItems/krZYRNode4qSlave.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/NetworkItems/krZYRNodeQN4V.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch10q.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Socket/krZYRNetTakeOverThread.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using Heard = std::vector<std::string>;
using krTest::FakeZyrDevice;

constexpr uint8_t kReplyStatus = 0x80;
constexpr uint8_t kOpRecord = 0x41;
constexpr uint8_t kOpDeviceInfo = 0x18;

struct Logged
{
    wxString text;
    bool alert;

    bool operator==(const Logged& other) const
    {
        return text == other.text && alert == other.alert;
    }
};

// A nodeQN 8 that says when it is deleted.
class TracedUnit : public krZYRNode8q
{
public:
    explicit TracedUnit(bool& deleted) : m_deleted(deleted) {}
    ~TracedUnit() override { m_deleted = true; }

private:
    bool& m_deleted;
};

// A switchQN 10 that can be told to have nothing to send for the record or for the
// soft-patch blocks of one port.
class RefusingSwitch : public krZYRSwitch10q
{
public:
    int FillProgramPortPacket(krBasePortProperty* port, int position, uint8_t* buffer) override
    {
        if (port == refusedRecord)
            return 0;
        return krZYRSwitch10q::FillProgramPortPacket(port, position, buffer);
    }

    int FillProgramSoftpatchPacket(krBasePortProperty* port, int packetPortNr,
                                   uint8_t* packet) override
    {
        if (port == refusedBlocks)
            return 0;
        return krZYRSwitch10q::FillProgramSoftpatchPacket(port, packetPortNr, packet);
    }

    krBasePortProperty* refusedRecord = nullptr;
    krBasePortProperty* refusedBlocks = nullptr;
};

class krZYRSwitchV3UnitsTest : public krTest::ZyrDeviceShow
{
protected:
    void SetUp() override
    {
        krTest::ZyrDeviceShow::SetUp();
        krRegisterNodeModels();
        g_NetworkItemList = &networkItems;
        Connect(sw);
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties* sender, bool alert) {
            if (sender == &sw)
                logged.push_back({text, alert});
        });
        krZYRSwitchV3::SetMessageShower([this](const wxString& caption, const wxString& text) {
            messages.push_back(caption + "|" + text);
        });
    }

    void TearDown() override
    {
        krSetLogObserver({});
        krZYRSwitchV3::SetMessageShower({});
        sw.ClearUpdatePropList();
        g_NetworkItemList = nullptr;
        krNetworkItemFactory::Clear();
        krTest::ZyrDeviceShow::TearDown();
    }

    static Bytes Reply(uint8_t opcode, Bytes bytes) { return krTest::ZyrReply(opcode, bytes); }

    // Every request the device heard from first on, once it has read what waits.
    Heard HeardSince(size_t first)
    {
        device.Serve();
        return device.HeardSince(first);
    }

    // The device's record with the unit map: entry i for slot i.
    Bytes RecordReply() const
    {
        tZyrProgramSwitchV3 record;
        record.bytes[tZyrProgramSwitchV3::kPortCount] = 10;
        for (size_t slot = 0; slot < unitMap.size(); ++slot)
            krZYRSwitchV3::PutUnitMapEntry(record, static_cast<int>(slot), unitMap[slot]);
        return Reply(kOpRecord, Bytes(record.bytes.begin(), record.bytes.end()));
    }

    tZyrProgramSwitchV3 Record() const
    {
        const Bytes bytes = RecordReply();
        tZyrProgramSwitchV3 record;
        EXPECT_TRUE(tZyrProgramSwitchV3::Unpack(bytes.data(), bytes.size(), record));
        return record;
    }

    // The device's unit ports answer with the settings of the same port of a unit of its own.
    krBidirectionalPortProperty* DevicePort(int packetPortNr)
    {
        return dynamic_cast<krBidirectionalPortProperty*>(deviceUnit.GetPort(packetPortNr & 0xF));
    }

    Bytes PortReply(int packetPortNr)
    {
        Bytes bytes(krPortRecord::kMaxLength, 0);
        const int length =
            DevicePort(packetPortNr)->FillProgramPortPacket(packetPortNr, bytes.data());
        bytes.resize(static_cast<size_t>(length));
        return Reply(krZyrNet::kOpReadPort, bytes);
    }

    Bytes BlockReply(int packetPortNr, int block)
    {
        Bytes bytes(krPortRecord::kSoftpatchLength, 0);
        DevicePort(packetPortNr)->SetSoftPatchPartInPacket(block, bytes.data(), 3);
        bytes[krPortRecord::kPort] = static_cast<uint8_t>(packetPortNr);
        return Reply(krZyrNet::kOpReadSoftpatch, bytes);
    }

    bool Answer(const Bytes& request) override
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        switch (opcode)
        {
        case kOpRecord:
            device.SetReply(opcode, RecordReply());
            return true;
        case krZyrNet::kOpReadPort:
            device.SetReply(opcode, PortReply(request[krPortRecord::kPort]));
            return true;
        case krZyrNet::kOpReadSoftpatch:
            device.SetReply(
                opcode, BlockReply(request[krPortRecord::kPort], request[krPortRecord::kBlock]));
            return true;
        case krZyrNet::kOpAllowProgramming:
        {
            // The password is taken.
            Bytes reply = Reply(opcode, Bytes(10, 0));
            reply[krZyrNet::kStatusOffset] = 0x40;
            device.SetReply(opcode, reply);
            return true;
        }
        case krZyrNet::kOpProgramPort:
            // The device keeps what it is programmed with.
            DevicePort(request[krPortRecord::kPort])->ReadPort(request.data(), request.size());
            device.SetReply(opcode, Reply(opcode, Bytes(request.begin(), request.begin() + 10)));
            return true;
        case 0x40:
        case krZyrNet::kOpProgramSoftpatch:
            device.SetReply(opcode, Reply(opcode, Bytes(request.begin(), request.begin() + 10)));
            return true;
        default:
            return false;
        }
    }

    static Heard PortRequests(int first, int last)
    {
        Heard heard;
        for (int n = first; n <= last; ++n)
            heard.push_back("31 " + std::to_string(n));
        return heard;
    }

    std::vector<wxString> Entries() const
    {
        std::vector<wxString> entries;
        for (const krUpdatePropEntry* entry : updateList)
            if (entry->node == &sw)
                entries.push_back(entry->propertyName);
        return entries;
    }

    // The switch online, with the units of the unit map read from its record.
    void ReadSwitch()
    {
        sw.SetStatus(krITEM_ONLINE);
        sw.Read();
        link.Exchange(sw);
        ASSERT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
        // The device-info requests that follow the read.
        device.Serve();
    }

    // A datagram of the device that arrives while the switch is idle.
    void Arrives(const Bytes& datagram)
    {
        sw.ReceiveZYRNet(datagram.data(), static_cast<int>(datagram.size()), device.GetAddress());
    }

    static Bytes DeviceInfoReply(int unitNumber, const std::string& version, bool terminated)
    {
        Bytes bytes(24, 0);
        bytes[18] = static_cast<uint8_t>(unitNumber);
        bytes.insert(bytes.end(), version.begin(), version.end());
        if (terminated)
            bytes.insert(bytes.end(), 8, 0);
        return Reply(kOpDeviceInfo, bytes);
    }

    krBidirectionalPortProperty* UnitPort(int slot, int index)
    {
        return dynamic_cast<krBidirectionalPortProperty*>(sw.GetSlavePort(slot, index));
    }

    krSingleTypeList networkItems{"Network Item", &pool};
    RefusingSwitch sw;
    krZYRNode8q deviceUnit;
    std::vector<int> unitMap = std::vector<int>(16, 0);
    std::vector<Logged> logged;
    std::vector<wxString> messages;
};

// Units come from the record's unit map: 00 31 for each port of each unit, then the device
// info of each unit.
TEST_F(krZYRSwitchV3UnitsTest, ReadAttachesTheUnitsOfTheUnitMapAndReadsTheirPorts)
{
    unitMap[0] = 8;
    unitMap[1] = 4;
    DevicePort(18)->SetPortFromString("o,a3");
    ReadSwitch();

    ASSERT_EQ(sw.GetSlaveCount(), 2);
    EXPECT_NE(dynamic_cast<krZYRNode8q*>(sw.GetSlave(0)), nullptr);
    EXPECT_EQ(sw.GetSlave(0)->GetParentSwitch(), &sw);
    EXPECT_EQ(sw.GetSlavePortCount(1), 4);
    EXPECT_EQ(sw.GetDMXPortList()->size(), 12u);
    Heard expected = {"41"};
    for (const std::string& request : PortRequests(16, 23))
        expected.push_back(request);
    for (const std::string& request : PortRequests(32, 35))
        expected.push_back(request);
    expected.push_back("18 1 (56)");
    expected.push_back("18 2 (56)");
    EXPECT_EQ(HeardSince(0), expected);
    EXPECT_EQ(UnitPort(0, 2)->GetPortConfig(), DevicePort(18)->GetPortConfig());
    EXPECT_EQ(sw.GetSlaveCategory(0)->GetLabel(), "Unit A");
    EXPECT_EQ(sw.GetSlaveProperty(0)->GetName(), "Unit_AUnit A");
    EXPECT_EQ(UnitPort(0, 2)->GetName(), "Unit APort 3");
    EXPECT_EQ(UnitPort(0, 2)->GetOwner(), &sw);
    EXPECT_EQ(UnitPort(0, 2)->GetPacketPortNr(), 18);
    EXPECT_EQ(logged, std::vector<Logged>(2, Logged{"Detected Slave", false}));
}

// A soft-patched unit port is read with its blocks 11 to 14 under its packet port number.
TEST_F(krZYRSwitchV3UnitsTest, SoftPatchedUnitPortIsReadWithItsBlocks)
{
    unitMap[0] = 4;
    DevicePort(17)->SetPortFromString("o,a3");
    DevicePort(17)->GetSettings().output.outputMode = krOUTPUT_SOFTPATCH;
    ReadSwitch();
    EXPECT_EQ(HeardSince(0), Heard({"41", "31 16", "31 17", "33 17 11", "33 17 12", "33 17 13",
                                    "33 17 14", "31 18", "31 19", "18 1 (56)"}));
    EXPECT_TRUE(UnitPort(0, 1)->IsSoftPatched());
}

// Packet port numbers, their texts and the look-ups, with units A and B of eight ports.
TEST_F(krZYRSwitchV3UnitsTest, NumberingTable)
{
    unitMap[0] = 8;
    unitMap[1] = 8;
    ReadSwitch();
    ASSERT_EQ(sw.GetSlaveCount(), 2);

    struct Case
    {
        int number;
        const char* text;
        int slot;
        int index;
    };
    const Case cases[] = {
        {16, "Port A-1", 0, 0},    {18, "Port A-3", 0, 2}, {23, "Port A-8", 0, 7},
        {24, "Port A-9", -1, 0},   {32, "Port B-1", 1, 0}, {39, "Port B-8", 1, 7},
        {15, nullptr, -1, 0},      {0, nullptr, -1, 0},    {48, "Port C-1", -1, 0},
        {255, "Port O-16", -1, 0}, {-1, nullptr, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        if (c.text)
        {
            EXPECT_EQ(sw.GetDMXPortNameString(c.number), c.text);
        }
        krBasePortProperty* expected = c.slot < 0 ? nullptr : sw.GetSlavePort(c.slot, c.index);
        EXPECT_EQ(sw.GetPort(c.number), expected);
        EXPECT_EQ(sw.IsValidPort(c.number), expected != nullptr);
        if (expected)
        {
            EXPECT_EQ(sw.GetPacketPortNrForProperty(expected), c.number);
        }
    }

    struct Step
    {
        int after;
        int next;
    };
    const Step steps[] = {{-1, 16}, {16, 17}, {22, 23}, {23, 32}, {38, 39},
                          {39, -1}, {0, -1},  {5, -1},  {48, -1}};
    for (const Step& s : steps)
        EXPECT_EQ(sw.GetNextRdmSlavePort(s.after), s.next) << s.after;

    EXPECT_EQ(sw.FindDMXPortByName("Unit APort 3"), sw.GetSlavePort(0, 2));
    EXPECT_EQ(sw.FindDMXPortByName("Unit BPort 8"), sw.GetSlavePort(1, 7));
    EXPECT_EQ(sw.FindDMXPortByName("Unit CPort 1"), nullptr);
    EXPECT_EQ(sw.FindDMXPortByName(sw.NameProperty().GetName()), &sw.NameProperty());

    // Flat indexes count the units' ports slot by slot.
    EXPECT_EQ(sw.GetPortForAbsoluteNr(9), sw.GetSlavePort(1, 1));
    EXPECT_EQ(sw.GetPortNrFromAbsolutePortNr(9), 33);
    EXPECT_EQ(sw.GetSlaveNrForAbsolutePort(7), 0);
    EXPECT_EQ(sw.GetSlavePortNrForAbsolutePort(8), 0);
    EXPECT_EQ(sw.GetPortForAbsoluteNr(16), nullptr);
    EXPECT_EQ(sw.GetPortNrFromAbsolutePortNr(16), 0);
    EXPECT_EQ(sw.GetSlaveNrForAbsolutePort(-1), -1);
}

// RDM starts at the first output with RDM on, in unit order.
TEST_F(krZYRSwitchV3UnitsTest, NextRdmPortIsTheNextOutputWithRdm)
{
    unitMap[0] = 8;
    unitMap[1] = 8;
    ReadSwitch();
    for (int number : {19, 33})
    {
        UnitPort((number >> 4) - 1, number & 0xF)->SetPortFromString("o,a1");
        UnitPort((number >> 4) - 1, number & 0xF)->SetRdmMode(1);
    }
    UnitPort(0, 5)->SetPortFromString("o,a1");
    EXPECT_EQ(sw.GetNextRdmPort(-2), -2);
    EXPECT_EQ(sw.GetNextRdmPort(-1), 19);
    EXPECT_EQ(sw.GetNextRdmPort(19), 33);
    EXPECT_EQ(sw.GetNextRdmPort(33), -1);
}

// The sixteenth unit is refused with the message and deleted; the fifteen stay as they were.
TEST_F(krZYRSwitchV3UnitsTest, SixteenthUnitIsRefusedAndDeleted)
{
    unitMap.assign(16, 1);
    ReadSwitch();
    ASSERT_EQ(sw.GetSlaveCount(), 15);
    EXPECT_EQ(sw.GetSlaveCategory(14)->GetLabel(), "Unit O");
    EXPECT_EQ(sw.GetSlavePort(14, 7)->GetPacketPortNr(), 247);
    EXPECT_EQ(sw.GetPort(240), sw.GetSlavePort(14, 0));
    const size_t ports = sw.GetDMXPortList()->size();

    bool deleted = false;
    EXPECT_FALSE(sw.AddSlaveNode(new TracedUnit(deleted), wxEmptyString));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(messages, std::vector<wxString>{"Message|Too much slave units for this master. "
                                              "Please select a different master unit."});
    EXPECT_EQ(sw.GetSlaveCount(), 15);
    EXPECT_EQ(sw.GetDMXPortList()->size(), ports);
}

// Used to go wrong: a unit-map entry above the unit's own port count put ports the unit lacks
// (null ones) into the DMX port list and the look-ups the take-over worker reads.
TEST_F(krZYRSwitchV3UnitsTest, UnitMapEntryIsBoundByTheUnitsOwnPorts)
{
    ASSERT_TRUE(sw.AddSlaveNode(new krZYRNode4qSlave, wxEmptyString));
    sw.SetStatus(krITEM_ONLINE);
    unitMap[0] = 8;
    sw.CheckSlaves(Record());
    EXPECT_EQ(sw.GetUnitMap()[0], 8);
    EXPECT_EQ(sw.GetSlavePortCount(0), 4);
    ASSERT_EQ(sw.GetDMXPortList()->size(), 4u);
    for (krBasePortProperty* port : *sw.GetDMXPortList())
        EXPECT_NE(port, nullptr);
    EXPECT_TRUE(sw.IsValidPort(19));
    EXPECT_FALSE(sw.IsValidPort(20));
    EXPECT_EQ(sw.GetPort(20), nullptr);
    EXPECT_EQ(sw.GetSlavePort(0, 4), nullptr);
    EXPECT_EQ(sw.GetNextRdmSlavePort(19), -1);
    EXPECT_EQ(sw.FindDMXPortByName("Unit APort 6"), nullptr);
}

// Idle polls of the record: the unit leaves the map (lost, an alert, status 6), comes back
// (detected, a verify) and the verify's end makes the switch online again.
TEST_F(krZYRSwitchV3UnitsTest, UnitIsLostAndComesBackThroughTheIdlePoll)
{
    unitMap[0] = 8;
    ReadSwitch();
    logged.clear();

    unitMap[0] = 0;
    Arrives(RecordReply());
    EXPECT_EQ(sw.GetSlave(0)->GetStatus(), krITEM_LOST);
    EXPECT_EQ(sw.GetStatus(), krZYRSwitchV3::kStatusSlaveMissing);
    EXPECT_EQ(sw.GetSlaveCategory(0)->GetLabel(), "Unit A - LOST -");
    EXPECT_EQ(logged, std::vector<Logged>(1, Logged{"Lost Slave", true}));
    // A lost unit stays attached, but the switch takes none of its ports.
    EXPECT_EQ(sw.GetSlaveCount(), 1);
    EXPECT_TRUE(sw.GetDMXPortList()->empty());
    EXPECT_EQ(sw.GetPort(16), nullptr);

    unitMap[0] = 8;
    const size_t first = device.GetRequests().size();
    Arrives(RecordReply());
    EXPECT_EQ(logged.back(), (Logged{"Detected Slave", false}));
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_VERIFY);
    link.Exchange(sw);
    Heard expected = {"41"};
    for (const std::string& request : PortRequests(16, 23))
        expected.push_back(request);
    EXPECT_EQ(HeardSince(first), expected);
    EXPECT_EQ(sw.GetSlave(0)->GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(sw.GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(sw.GetSlaveCategory(0)->GetLabel(), "Unit A");
    EXPECT_EQ(sw.GetSlaveCount(), 1);
}

// A unit reported in a slot beyond the attached ones is made a nodeQN 8 in the next free slot.
TEST_F(krZYRSwitchV3UnitsTest, UnitReportedBeyondTheAttachedOnesTakesTheNextFreeSlot)
{
    sw.SetStatus(krITEM_ONLINE);
    unitMap[3] = 8;
    Arrives(RecordReply());
    ASSERT_EQ(sw.GetSlaveCount(), 1);
    EXPECT_NE(dynamic_cast<krZYRNode8q*>(sw.GetSlave(0)), nullptr);
    EXPECT_EQ(sw.GetSlave(0)->GetStatus(), krITEM_ONLINE);
    // The switch reads the new unit at once.
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_READ);
}

// The device-info reply sets the version of the switch or of the unit it names.
TEST_F(krZYRSwitchV3UnitsTest, DeviceInfoReplySetsTheVersionOfTheUnitItNames)
{
    unitMap[0] = 8;
    unitMap[1] = 8;
    ReadSwitch();
    device.Serve();
    const std::vector<Bytes> requests = device.GetRequests();
    const Bytes& info = requests.at(requests.size() - 2);
    ASSERT_EQ(info.size(), 56u);
    EXPECT_EQ(info[7], kOpDeviceInfo);
    EXPECT_EQ(info[18], 1);
    Bytes expectedInfo(info.begin(), info.begin() + 8);
    expectedInfo.resize(56, 0);
    expectedInfo[18] = 1;
    EXPECT_EQ(info, expectedInfo);

    Arrives(DeviceInfoReply(1, "V1.23", true));
    Arrives(DeviceInfoReply(2, "V4.5", true));
    Arrives(DeviceInfoReply(0, "V9.0", true));
    EXPECT_EQ(sw.GetSlaveProperty(0)->GetVersion(), "V1.23");
    EXPECT_TRUE(sw.GetSlaveProperty(0)->IsChanged());
    EXPECT_EQ(sw.GetSlaveProperty(1)->GetVersion(), "V4.5");
    EXPECT_EQ(sw.SoftwareVersionProperty().GetValue(), "V9.0");
}

// Used to go wrong: a unit number above the unit count picked a unit property that was not
// there, and a version without its zero byte was read past the datagram.
TEST_F(krZYRSwitchV3UnitsTest, DeviceInfoReplyNamingNoUnitOrEndingEarly)
{
    unitMap[0] = 8;
    ReadSwitch();
    for (int unitNumber : {2, 15, 255})
        Arrives(DeviceInfoReply(unitNumber, "V6.6", true));
    EXPECT_EQ(sw.GetSlaveProperty(0)->GetVersion(), "-");

    Arrives(DeviceInfoReply(1, "V7.7", false));
    EXPECT_EQ(sw.GetSlaveProperty(0)->GetVersion(), "V7.7");
    // Too short to carry a version: dropped.
    Bytes shortReply = DeviceInfoReply(1, "", false);
    shortReply.resize(20);
    Arrives(shortReply);
    EXPECT_EQ(sw.GetSlaveProperty(0)->GetVersion(), "V7.7");
}

// An edit of a unit port reaches the switch under the unit property's name and is filed under
// the port's own name; programming sends its record under its packet port number, with its
// blocks 11 to 14 when it is soft-patched.
TEST_F(krZYRSwitchV3UnitsTest, EditedUnitPortIsProgrammedUnderItsPacketPortNumber)
{
    unitMap[0] = 8;
    ReadSwitch();
    struct Case
    {
        bool softPatched;
        Heard heard;
    };
    const Case cases[] = {
        {false, {"90", "30 18"}},
        {true, {"90", "30 18", "32 18 11", "32 18 12", "32 18 13", "32 18 14"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.softPatched);
        krBidirectionalPortProperty* port = UnitPort(0, 2);
        port->SetPortFromString("o,a7");
        port->GetSettings().output.outputMode = c.softPatched ? krOUTPUT_SOFTPATCH : 0;
        port->GetSettings().updatesPending = true;
        sw.PropertyChanged(sw.GetSlaveProperty(0)->GetName());
        EXPECT_EQ(Entries(), std::vector<wxString>{"Unit APort 3"});
        EXPECT_FALSE(port->GetSettings().updatesPending);

        const size_t first = device.GetRequests().size();
        sw.Program(false);
        link.Exchange(sw);
        EXPECT_EQ(HeardSince(first), c.heard);
        EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
        EXPECT_TRUE(Entries().empty());
    }
    // A change without a marked port files nothing.
    sw.PropertyChanged(sw.GetSlaveProperty(0)->GetName());
    EXPECT_TRUE(Entries().empty());
}

// A unit port that differs from the device used to be filed under nothing: its name found the
// unit property, which took it for a grid edit without a marked port, so programming sent
// nothing and every verify differed again. It is filed under its own name, programmed under
// its packet port number, and the next verify is equal.
TEST_F(krZYRSwitchV3UnitsTest, DifferingUnitPortIsFiledProgrammedAndThenEqual)
{
    unitMap[0] = 8;
    ReadSwitch();
    // The show holds another setting than the device, as one opened from a file does.
    krBidirectionalPortProperty* port = UnitPort(0, 0);
    port->SetPortFromString("o,s42");
    sw.Verify();
    link.Exchange(sw);
    EXPECT_EQ(Entries(), std::vector<wxString>{"Unit APort 1"});
    EXPECT_TRUE(sw.IsModified());

    const size_t first = device.GetRequests().size();
    sw.Program(false);
    link.Exchange(sw);
    EXPECT_EQ(HeardSince(first), Heard({"90", "30 16"}));
    EXPECT_EQ(DevicePort(16)->GetPortConfig(), port->GetPortConfig());
    EXPECT_FALSE(sw.IsModified());

    sw.Verify();
    link.Exchange(sw);
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(sw.IsModified());
}

// A queued unit port that could not be sent (its record, or the soft-patch blocks after it)
// used to leave the update list: the run ended incomplete, but the port's name was taken for
// an edit of its unit and dropped, or the missing blocks went unnoticed. The port stays queued
// under its name and the switch modified.
TEST_F(krZYRSwitchV3UnitsTest, UnitPortThatCannotBeSentStaysQueued)
{
    unitMap[0] = 8;
    ReadSwitch();
    struct Row
    {
        const char* what;
        bool blocksRefused;
        Heard heard;
    };
    const Row rows[] = {
        {"port record", false, {"90"}},
        {"soft-patch block", true, {"90", "30 18"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        krBidirectionalPortProperty* port = UnitPort(0, 2);
        port->SetPortFromString("o,a7");
        port->GetSettings().output.outputMode = row.blocksRefused ? krOUTPUT_SOFTPATCH : 0;
        sw.refusedRecord = row.blocksRefused ? nullptr : port;
        sw.refusedBlocks = row.blocksRefused ? port : nullptr;
        port->GetSettings().updatesPending = true;
        sw.PropertyChanged(sw.GetSlaveProperty(0)->GetName());
        ASSERT_EQ(Entries(), std::vector<wxString>{"Unit APort 3"});

        const size_t first = device.GetRequests().size();
        krTest::StdoutCapture console;
        sw.Program(false);
        link.Exchange(sw);
        EXPECT_EQ(HeardSince(first), row.heard);
        EXPECT_NE(console.Text().find("Port not programmed: Unit APort 3\n"), std::string::npos);
        EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
        EXPECT_FALSE(sw.IsProgramming());
        EXPECT_TRUE(sw.IsModified());
        EXPECT_EQ(Entries(), std::vector<wxString>{"Unit APort 3"});
        sw.ClearUpdatePropList();
    }
}

// Program-all files every switch property but the unit properties, then each unit port.
TEST_F(krZYRSwitchV3UnitsTest, ProgramAllFilesSwitchPropertiesThenEveryUnitPort)
{
    unitMap[0] = 8;
    unitMap[1] = 2;
    ReadSwitch();
    std::vector<wxString> expected;
    for (gxProperty* property : *sw.GetPropertyList())
        if (!property->IsCategory() && !property->GetName().StartsWith("Unit_"))
            expected.push_back(property->GetName());
    for (int port = 1; port <= 8; ++port)
        expected.push_back(wxString::Format("Unit APort %d", port));
    expected.push_back("Unit BPort 1");
    expected.push_back("Unit BPort 2");

    sw.AddAllPropertiesToUpdateList();
    const std::vector<wxString> entries = Entries();
    EXPECT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < std::min(entries.size(), expected.size()); ++i)
        EXPECT_EQ(entries[i], expected[i]) << i;
}

// The built-in unit of the nodeQN 4V: used to go wrong, as its names do not start with the
// slot name: its port changes were never filed and its settings never came back from a file.
TEST_F(krZYRSwitchV3UnitsTest, BuiltInUnitPortsAreFiledProgrammedAndRestored)
{
    krZYRNodeQN4V node;
    Connect(node);
    node.SetStatus(krITEM_ONLINE);
    ASSERT_EQ(node.GetSlaveCount(), 1);
    krZYRNodeV3* unit = node.GetSlave(0);
    EXPECT_TRUE(unit->IsBuiltIn());
    EXPECT_EQ(node.GetSlaveCategory(0)->GetLabel(), "DMX Ports");
    auto* port = dynamic_cast<krBidirectionalPortProperty*>(node.GetSlavePort(0, 2));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->GetName(), "DMX PortsPort 3");

    port->SetPortFromString("o,a9");
    port->GetSettings().updatesPending = true;
    node.PropertyChanged(node.GetSlaveProperty(0)->GetName());
    std::vector<wxString> filed;
    for (const krUpdatePropEntry* entry : updateList)
        if (entry->node == &node)
            filed.push_back(entry->propertyName);
    EXPECT_EQ(filed, std::vector<wxString>{"DMX PortsPort 3"});
    EXPECT_EQ(node.FindDMXPortByName("DMX PortsPort 3"), port);

    const size_t first = device.GetRequests().size();
    node.Program(false);
    link.Exchange(node);
    EXPECT_EQ(HeardSince(first), Heard({"90", "30 18"}));

    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Show"));
    node.SaveToXml(document.GetRoot());
    krZYRNodeQN4V loaded;
    loaded.LoadFromXml(document.GetRoot()->GetChildren());
    ASSERT_EQ(loaded.GetSlaveCount(), 1);
    EXPECT_EQ(loaded.GetSlavePort(0, 2)->GetPortConfig(), port->GetPortConfig());
    EXPECT_EQ(loaded.GetSlaveCategory(0)->GetLabel(), "DMX Ports");
    EXPECT_TRUE(loaded.GetSlave(0)->IsBuiltIn());

    // Program-all takes the built-in unit's ports by their names.
    node.ClearUpdatePropList();
    node.AddAllPropertiesToUpdateList();
    filed.clear();
    for (const krUpdatePropEntry* entry : updateList)
        if (entry->node == &node)
            filed.push_back(entry->propertyName);
    const std::vector<wxString> ports(filed.end() - 4, filed.end());
    EXPECT_EQ(ports, (std::vector<wxString>{"DMX PortsPort 1", "DMX PortsPort 2", "DMX PortsPort 3",
                                            "DMX PortsPort 4"}));
    EXPECT_EQ(std::count(filed.begin(), filed.end(), node.GetSlaveProperty(0)->GetName()), 0);
    node.ClearUpdatePropList();
}

// The built-in unit keeps the name the switch gave it, online or lost.
TEST_F(krZYRSwitchV3UnitsTest, BuiltInUnitKeepsItsNameOnlineAndLost)
{
    krZYRNodeQN4V node;
    node.SetStatus(krITEM_ONLINE);
    unitMap[0] = 4;
    node.CheckSlaves(Record());
    node.UpdateSlaveStatus();
    EXPECT_EQ(node.GetSlave(0)->GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(node.GetSlaveCategory(0)->GetLabel(), "DMX Ports");
    unitMap[0] = 0;
    node.CheckSlaves(Record());
    EXPECT_EQ(node.GetSlaveCategory(0)->GetLabel(), "DMX Ports - LOST -");
    EXPECT_EQ(node.GetStatus(), krZYRSwitchV3::kStatusSlaveMissing);
}

// Units are written inside their category elements and come back labelled as loaded; a file
// whose first unit element is B's restores none.
TEST_F(krZYRSwitchV3UnitsTest, ShowFileRestoresUnitsInSlotOrder)
{
    unitMap[0] = 8;
    unitMap[1] = 4;
    ReadSwitch();
    UnitPort(1, 3)->SetPortFromString("o,a12");
    sw.NameProperty().SetValue("Stage Left");

    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Show"));
    sw.SaveToXml(document.GetRoot());
    wxXmlNode* element = document.GetRoot()->GetChildren();
    {
        krZYRSwitch10q loaded;
        loaded.LoadFromXml(element);
        ASSERT_EQ(loaded.GetSlaveCount(), 2);
        for (int slot = 0; slot < 2; ++slot)
        {
            SCOPED_TRACE(slot);
            EXPECT_EQ(loaded.GetSlaveCategory(slot)->GetLabel(),
                      krZYRSwitchV3::GetSlaveName(slot) + " - LOADED FROM FILE -");
            EXPECT_EQ(loaded.GetSlave(slot)->GetStatus(), krITEM_LOADED);
        }
        EXPECT_NE(dynamic_cast<krZYRNode8q*>(loaded.GetSlave(1)), nullptr);
        EXPECT_EQ(loaded.GetSlavePort(1, 3)->GetPortConfig(), UnitPort(1, 3)->GetPortConfig());
        EXPECT_EQ(loaded.GetSlavePort(1, 3)->GetOwner(), &loaded);
        EXPECT_EQ(loaded.GetSlavePort(1, 3)->GetPacketPortNr(), 35);
        EXPECT_EQ(loaded.NameProperty().GetValue(), "Stage Left");
    }

    wxXmlNode* unitA = nullptr;
    for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
        if (child->GetName() == "Unit_A")
            unitA = child;
    ASSERT_NE(unitA, nullptr);
    wxXmlNode* generic = unitA->GetChildren()->GetChildren();
    ASSERT_EQ(generic->GetName(), "Generic");

    // A unit the model factory cannot make ends the loading of units.
    for (const char* itemType : {"Unknown", "ZYR Korvid switchQN 18"})
    {
        SCOPED_TRACE(itemType);
        generic->DeleteAttribute("Item_Type");
        generic->AddAttribute("Item_Type", itemType);
        krZYRSwitch10q unknownA;
        unknownA.LoadFromXml(element);
        EXPECT_EQ(unknownA.GetSlaveCount(), 0);
    }

    element->RemoveChild(unitA);
    delete unitA;
    krZYRSwitch10q onlyB;
    onlyB.LoadFromXml(element);
    EXPECT_EQ(onlyB.GetSlaveCount(), 0);
    EXPECT_TRUE(onlyB.GetDMXPortList()->empty());
}

// Removing the last unit; the menu offers it only with a unit to remove.
TEST_F(krZYRSwitchV3UnitsTest, RemoveLastSlaveDetachesAndDeletesTheLastUnit)
{
    bool deletedA = false;
    bool deletedB = false;
    ASSERT_TRUE(sw.AddSlaveNode(new TracedUnit(deletedA), wxEmptyString));
    ASSERT_TRUE(sw.AddSlaveNode(new TracedUnit(deletedB), "Truss"));
    EXPECT_EQ(sw.GetSlaveCategory(1)->GetLabel(), "Truss");
    EXPECT_EQ(sw.GetSlavePort(1, 0)->GetName(), "TrussPort 1");
    EXPECT_EQ(sw.GetDMXPortList()->size(), 16u);

    sw.RemoveLastSlave();
    EXPECT_TRUE(deletedB);
    EXPECT_FALSE(deletedA);
    EXPECT_EQ(sw.GetSlaveCount(), 1);
    EXPECT_EQ(sw.GetUnitMap()[1], 0);
    EXPECT_EQ(sw.GetDMXPortList()->size(), 8u);
    EXPECT_EQ(sw.FindPropertyByName("TrussTruss"), nullptr);
    EXPECT_EQ(sw.FindDMXPortByName("TrussPort 1"), nullptr);

    sw.RemoveAllSlaves();
    EXPECT_TRUE(deletedA);
    EXPECT_EQ(sw.GetSlaveCount(), 0);
    EXPECT_TRUE(sw.GetDMXPortList()->empty());
    sw.RemoveLastSlave();
    EXPECT_EQ(sw.GetSlaveCount(), 0);
}

// A channel set on unit A's third port goes out as take-over port 18.
TEST_F(krZYRSwitchV3UnitsTest, TakeOverWorkerSendsUnitPortsUnderTheirPacketPortNumbers)
{
    unitMap[0] = 8;
    ReadSwitch();
    networkItems.AddObject(&sw);
    UnitPort(0, 2)->SetPortFromString("o,a1");
    sw.SetChannel(0, 200, 18);

    const size_t first = device.GetRequests().size();
    krZYRNetTakeOverThread worker(&link, &networkItems);
    for (int step = 0; step < krZYRNetTakeOverThread::kPortIndices; ++step)
        worker.ZYRTakeOver();
    EXPECT_EQ(HeardSince(first), Heard({"50 18"}));
    networkItems.ForgetObject(&sw);
}

// Used to go wrong: units were attached, removed and deleted while the take-over worker
// walked their ports. The worker runs flat out on its own thread meanwhile: the thread
// sanitizer reports any change of what it reads made without the list's mutex, the address
// sanitizer any port it touches after its unit was freed.
TEST_F(krZYRSwitchV3UnitsTest, WorkerReadsUnitsWhileTheyAreAttachedAndRemoved)
{
    sw.SetStatus(krITEM_ONLINE);
    networkItems.AddObject(&sw);
    krZYRNetTakeOverThread worker(&link, &networkItems);
    std::atomic<bool> stop{false};
    std::thread walker([&] {
        while (!stop)
            worker.ZYRTakeOver();
    });
    for (int round = 0; round < 40; ++round)
    {
        unitMap.assign(16, 0);
        for (int slot = 0; slot <= round % 4; ++slot)
            unitMap[static_cast<size_t>(slot)] = 8 - slot;
        sw.CheckSlaves(Record());
        sw.SetStatus(krITEM_ONLINE);
        if (round % 3 == 0)
            sw.RemoveLastSlave();
        if (round % 5 == 0)
            sw.RemoveAllSlaves();
    }
    stop = true;
    walker.join();
    // Every lock was let go: nothing holds the list's mutex now.
    ASSERT_EQ(networkItems.GetMutex().TryLock(), wxMUTEX_NO_ERROR);
    networkItems.GetMutex().Unlock();
    networkItems.ForgetObject(&sw);
}

// A switch deleted with units lets them go under the list's mutex, which it takes once.
TEST_F(krZYRSwitchV3UnitsTest, DeletedSwitchDeletesItsUnits)
{
    bool deleted = false;
    auto other = std::make_unique<krZYRSwitch10q>();
    ASSERT_TRUE(other->AddSlaveNode(new TracedUnit(deleted), wxEmptyString));
    other.reset();
    EXPECT_TRUE(deleted);
    ASSERT_EQ(networkItems.GetMutex().TryLock(), wxMUTEX_NO_ERROR);
    networkItems.GetMutex().Unlock();
}

TEST_F(krZYRSwitchV3UnitsTest, UnitsAnswerForTheSwitchsUniversesAndViews)
{
    EXPECT_FALSE(sw.HasViewOutput());
    unitMap[0] = 8;
    ReadSwitch();
    EXPECT_TRUE(sw.HasViewOutput());
    UnitPort(0, 4)->SetPortFromString("o,a5");
    const krPortUniverse universe = UnitPort(0, 4)->GetSettings().primary;
    ASSERT_TRUE(universe.IsSet());
    EXPECT_NE(sw.UsesUniverse(universe.index, universe.type), krUSE_NONE);
    EXPECT_EQ(sw.UsesUniverse(universe.index + 1, universe.type), krUSE_NONE);
}

// Port-status requests go to the units that are there, one per unit, while idle.
TEST_F(krZYRSwitchV3UnitsTest, PortStatusIsAskedOfEachUnitThatIsThere)
{
    unitMap[0] = 8;
    unitMap[1] = 8;
    unitMap[2] = 8;
    ReadSwitch();
    sw.GetSlave(1)->SetStatus(krITEM_LOST);
    const size_t first = device.GetRequests().size();
    sw.RequestPortStatus();
    EXPECT_EQ(HeardSince(first), Heard({"1F 16", "1F 48"}));
    const Bytes& request = device.GetRequests().back();
    ASSERT_EQ(request.size(), 10u);
    EXPECT_EQ(request[9], 0);
}
} // namespace

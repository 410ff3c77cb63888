// The V3 (QN) switches: the whole-switch record read, verified and programmed over real UDP on
// loop-back, the idle poll, link states from poll replies, the models and the plan details.
#include "../PlanDrawingTestSupport.h"
#include "../ZyrDeviceShow.h"
#include "SteppedClock.h"

#include "KorvidObjects/NetworkItems/krZYRNode4qSlave.h"
#include "KorvidObjects/NetworkItems/krZYRNodeQN4V.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch10q.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch18q.h"
#include "KorvidObjects/NetworkItems/krZYRSwitchQN8V.h"
#include "KorvidObjects/krClickRegion.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krVLAN.h"
#include "KorvidObjects/krZyrNetDatagram.h"

#include <gtest/gtest.h>

#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using Heard = std::vector<std::string>;
using Port = krSwitchTGPortProperty;
using Record = tZyrProgramSwitchV3;

constexpr int kTick = 50;
constexpr uint8_t kReplyStatus = 0x80;
constexpr size_t kRecordLength = Record::kLength;

class krZYRSwitchV3Test : public krTest::ZyrDeviceShow
{
protected:
    void SetUp() override
    {
        krTest::ZyrDeviceShow::SetUp();
        Connect(sw);
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties* sender, bool) {
            if (sender == &sw)
                logged.push_back(text);
        });
        SetDeviceRecord();
    }

    void TearDown() override
    {
        krSetLogObserver({});
        sw.ClearUpdatePropList();
        krTest::ZyrDeviceShow::TearDown();
    }

    // The device's configuration: "Truss Left", lock on, backlight 3, control VLAN 515, the
    // version text, intensities 5 and 1, Front Port 1 Normal on VLAN 261 at 100 MBit, Front
    // Ports 3 and 4 a loop pair, X1 IGMP on VLAN 7.
    void SetDeviceRecord()
    {
        record = Record();
        record.PutName("Truss Left");
        record.bytes[26] = 2;
        record.bytes[27] = 10;
        record.bytes[28] = 3;
        record.bytes[30] = 0x03;
        record.bytes[31] = 0x02;
        PutText(&record.bytes[32], 32, "V3.04");
        record.bytes[64] = 5;
        record.bytes[65] = 1;
        for (size_t i = 0; i < 10; ++i)
            SetBlock(i, 1, 0, 1);
        SetBlock(0, 1, 1, 0x0105);
        SetBlock(2, 2, 0, 4);
        SetBlock(3, 2, 0, 3);
        SetBlock(8, 3, 0, 7);
        for (size_t i = 0; i < 10; ++i)
            record.Block(i)[4] = 1;
    }

    void SetBlock(size_t i, uint8_t mode, uint8_t type, uint16_t word)
    {
        uint8_t* block = record.Block(i);
        block[0] = mode;
        block[1] = type;
        PutU16LE(&block[2], word);
    }

    static Bytes Reply(uint8_t opcode, Bytes bytes, uint8_t status = kReplyStatus)
    {
        return krTest::ZyrReply(opcode, bytes, status);
    }

    Bytes RecordReply() const
    {
        Bytes bytes(record.bytes.begin(), record.bytes.end());
        bytes.resize(recordReplyLength);
        return Reply(0x41, bytes);
    }

    bool Answer(const Bytes& request) override
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        switch (opcode)
        {
        case 0x41:
            device.SetReply(opcode, RecordReply());
            return true;
        case krZyrNet::kOpAllowProgramming:
            device.SetReply(opcode, Reply(opcode, Bytes(10, 0), passwordStatus));
            return true;
        case 0x40:
            device.SetReply(opcode, Reply(opcode, Bytes(request.begin(), request.begin() + 10)));
            return true;
        default:
            return false;
        }
    }

    std::vector<wxString> Entries(const krZYRNode& node) const
    {
        std::vector<wxString> entries;
        for (const krUpdatePropEntry* entry : updateList)
            if (entry->node == &node)
                entries.push_back(entry->propertyName + "|" + entry->displayText);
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

    // What reached the device since the last call, without answering it.
    Heard ServeSilently()
    {
        const size_t first = device.GetRequests().size();
        device.SetMode(krTest::FakeZyrDevice::Mode::Silent);
        device.Serve();
        device.SetMode(krTest::FakeZyrDevice::Mode::Answer);
        return device.HeardSince(first);
    }

    // A poll reply with the port count and the link states given, to the fixture's switch or
    // the one named; the datagram ends after them.
    void Poll(int count, Bytes states, krZYRSwitchV3* to = nullptr)
    {
        Bytes bytes(44, 0);
        bytes[krZyrNet::kOpcodeOffset] = krZyrNet::kOpPollReply;
        krZyrNet::PutMagicAndVersion(bytes.data());
        bytes[43] = static_cast<uint8_t>(count);
        bytes.insert(bytes.end(), states.begin(), states.end());
        tZyrDatagram datagram;
        ASSERT_TRUE(
            tZyrDatagram::Unpack(bytes.data(), bytes.size(), device.GetAddress(), datagram));
        (to ? *to : sw).UpdatePortAndLoopStatus(datagram, false);
    }

    std::vector<int> LinkStates()
    {
        std::vector<int> states;
        for (int i = 0; i < sw.GetSwitchPortCount(); ++i)
            states.push_back(sw.GetPortStatus(i));
        return states;
    }

    krZYRSwitch10q sw;
    Record record;
    size_t recordReplyLength = kRecordLength;
    uint8_t passwordStatus = 0x40;
    std::vector<wxString> logged;
};

// The record the switch programs, byte for byte.
TEST_F(krZYRSwitchV3Test, ProgramRecordIsTheWholeSwitchByteForByte)
{
    sw.NameProperty().SetValue("Truss Left Downstage");
    sw.LockProperty().SetValue(true);
    sw.BacklightProperty().SetValue(0x0104);
    sw.BacklightIntensityProperty().SetValue(5);
    sw.LedsIntensityProperty().SetValue(2);
    // Neither the control VLAN nor the version is sent.
    sw.ControlVlanProperty().SetValue(77);
    sw.SoftwareVersionProperty().SetValue("V3.04");
    sw.GetSwitchPort(0)->SetVLANNumber(0x0102);
    ASSERT_TRUE(sw.GetSwitchPort(1)->ConfigureLoopPartner(Port::TrunkLoop, 2, false));
    sw.GetSwitchPort(7)->SetMode(Port::Disabled);
    sw.GetSwitchPort(8)->SetMode(Port::IGMP);
    sw.GetSwitchPort(8)->SetVLANNumber(9);
    sw.GetSwitchPort(9)->SetAutoTrunking(false);

    std::array<uint8_t, kRecordLength> expected{};
    std::fill(expected.begin() + 66 + 8 * 32, expected.begin() + 1346, 0xFF);
    const uint8_t header[] = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x40};
    std::copy(std::begin(header), std::end(header), expected.begin());
    const std::string name = "Truss Left Downs"; // 16 bytes at most
    std::copy(name.begin(), name.end(), expected.begin() + 8);
    expected[26] = 2;
    expected[27] = 10;
    expected[28] = 0x04;
    expected[29] = 0x01;
    expected[64] = 5;
    expected[65] = 2;
    const std::array<std::array<uint8_t, 5>, 10> blocks = {{
        {1, 0, 0x02, 0x01, 1}, // Normal, VLAN 0x0102 little-endian, auto trunking
        {2, 0, 3, 0, 1},       // Trunk/Loop, partner index 2 + 1
        {2, 0, 2, 0, 1},       // its partner, index 1 + 1
        {1, 0, 1, 0, 1},
        {1, 0, 1, 0, 1},
        {1, 0, 1, 0, 1},
        {1, 0, 1, 0, 1},
        {0, 0, 0, 0, 1}, // Disabled: the word stays 0
        {3, 0, 9, 0, 1}, // IGMP on VLAN 9
        {1, 0, 1, 0, 0}, // no auto trunking
    }};
    for (size_t i = 0; i < blocks.size(); ++i)
        std::copy(blocks[i].begin(), blocks[i].end(), expected.begin() + 66 + 8 * i);

    sw.Program(true);
    link.Exchange(sw);
    ASSERT_GE(device.GetRequests().size(), 2u);
    const Bytes& sent = device.GetRequests()[1];
    ASSERT_EQ(sent.size(), kRecordLength);
    for (size_t i = 0; i < kRecordLength; ++i)
        EXPECT_EQ(sent[i], expected[i]) << "byte " << i;
}

// The unit map: sixteen four-bit entries from byte 1346, even slots in the low half.
TEST(krZYRSwitchV3Record, UnitMapEntriesAreNibblesLowHalfFirst)
{
    Record record;
    for (int slot = 0; slot < 16; ++slot)
        krZYRSwitchV3::PutUnitMapEntry(record, slot, slot % 2 == 0 ? 8 : 4);
    for (size_t byte = 1346; byte < 1354; ++byte)
        EXPECT_EQ(record.bytes[byte], 0x48) << "byte " << byte;
    record.bytes[1346] = 0x08;
    record.bytes[1353] = 0xF0;
    EXPECT_EQ(krZYRSwitchV3::GetUnitMapEntry(record, 0), 8);
    EXPECT_EQ(krZYRSwitchV3::GetUnitMapEntry(record, 1), 0);
    EXPECT_EQ(krZYRSwitchV3::GetUnitMapEntry(record, 14), 0);
    EXPECT_EQ(krZYRSwitchV3::GetUnitMapEntry(record, 15), 15);
}

// The program form carries the unit map the switch last took from its device.
TEST_F(krZYRSwitchV3Test, ProgramRecordCarriesTheUnitMap)
{
    krZYRSwitchV3::PutUnitMapEntry(record, 15, 6);
    sw.ReadSwitch(record, kRecordLength);
    sw.Verify();
    link.Exchange(sw);
    ASSERT_EQ(sw.GetUnitMap()[15], 6);
    EXPECT_EQ(sw.BuildRecord().bytes[1353], 0x60);
}

TEST_F(krZYRSwitchV3Test, ReadTakesTheRecordIntoSwitchAndPorts)
{
    sw.Read();
    link.Exchange(sw);
    EXPECT_EQ(device.HeardSince(0), Heard({"41"}));
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(sw.NameProperty().GetValue(), "Truss Left");
    EXPECT_EQ(sw.SoftwareVersionProperty().GetValue(), "V3.04");
    EXPECT_TRUE(sw.LockProperty().GetValue());
    EXPECT_EQ(sw.BacklightProperty().GetValue(), 3);
    EXPECT_EQ(sw.ControlVlanProperty().GetValue(), 0x0203u);
    EXPECT_EQ(sw.BacklightIntensityProperty().GetNumber(), 5);
    EXPECT_EQ(sw.LedsIntensityProperty().GetNumber(), 1);

    Port& normal = *sw.GetSwitchPort(0);
    EXPECT_EQ(normal.GetMode(), Port::Normal);
    EXPECT_EQ(normal.GetPortType(), Port::Type100MBit);
    EXPECT_EQ(normal.GetVLANNumber(), 0x0105);
    EXPECT_EQ(sw.GetSwitchPort(2)->GetLoopPartner(), 3);
    EXPECT_EQ(sw.GetSwitchPort(3)->GetLoopPartner(), 2);
    EXPECT_EQ(sw.GetSwitchPort(8)->GetMode(), Port::IGMP);
    EXPECT_EQ(sw.GetSwitchPort(8)->GetVLANNumber(), 7);
    EXPECT_FALSE(sw.IsModified());
}

// A record that reports more ports than the model has is read for the model's ports only.
TEST_F(krZYRSwitchV3Test, RecordWithMorePortsThanTheModelReadsTheModelsPorts)
{
    krZYRSwitchQN8V small;
    Connect(small);
    record.bytes[27] = 18;
    for (size_t i = 0; i < 18; ++i)
        SetBlock(i, 3, 0, static_cast<uint16_t>(100 + i));
    small.Read();
    link.Exchange(small);
    EXPECT_EQ(small.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(small.GetSwitchPortCount(), 8);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(small.GetSwitchPort(i)->GetMode(), Port::IGMP);
        EXPECT_EQ(small.GetSwitchPort(i)->GetVLANNumber(), 100 + i);
    }
    EXPECT_EQ(small.GetSwitchPort(8), nullptr);

    // And fewer: the ports the record does not describe keep their settings.
    record.bytes[27] = 2;
    sw.Read();
    link.Exchange(sw);
    EXPECT_EQ(sw.GetSwitchPort(1)->GetMode(), Port::IGMP);
    EXPECT_EQ(sw.GetSwitchPort(2)->GetMode(), Port::Normal);
    small.ClearUpdatePropList();
}

// Record replies used to be read up to byte 1353 whatever had arrived: a short record is
// dropped by the read, the verify and the idle poll.
TEST_F(krZYRSwitchV3Test, ShortRecordIsDropped)
{
    recordReplyLength = kRecordLength - 1;
    for (int operation : {krZYR_OP_READ, krZYR_OP_VERIFY})
    {
        SCOPED_TRACE(operation);
        if (operation == krZYR_OP_READ)
            sw.Read();
        else
            sw.Verify();
        link.Exchange(sw);
        EXPECT_EQ(sw.GetOperation(), operation);
        EXPECT_EQ(sw.NameProperty().GetValue(), "New Network Item");
        EXPECT_EQ(sw.SoftwareVersionProperty().GetValue(), "-");
        EXPECT_TRUE(Entries(sw).empty());
        sw.ReadDone();
    }

    // Idle, a short record whose unit map names a unit starts no read of a new switch.
    sw.SetStatus(krITEM_CREATED);
    krZYRSwitchV3::PutUnitMapEntry(record, 0, 8);
    Bytes reply = RecordReply();
    sw.ReceiveZYRNet(reply.data(), static_cast<int>(reply.size()), device.GetAddress());
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(sw.GetUnitMap()[0], 0);
    // The whole record does.
    recordReplyLength = kRecordLength;
    reply = RecordReply();
    sw.ReceiveZYRNet(reply.data(), static_cast<int>(reply.size()), device.GetAddress());
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_READ);
    sw.ReadDone();
}

// What a verification files for each difference.
TEST_F(krZYRSwitchV3Test, VerifyTable)
{
    const wxString global = sw.NameProperty().GetName() + "|Global properties";
    struct Case
    {
        const char* what;
        std::function<void()> change;
        std::vector<wxString> entries;
        bool lockHidden;
    };
    const std::vector<Case> cases = {
        {"equal", [] {}, {}, false},
        {"no lock on the switch", [this] { record.bytes[26] = 0; }, {}, true},
        {"lock", [this] { record.bytes[26] = 1; }, {"Lock|Lock", global}, false},
        {"backlight", [this] { record.bytes[29] = 1; }, {"Backlight|Backlight", global}, false},
        {"name", [this] { record.PutName("Truss Right"); }, {"Name|Name", global}, false},
        {"port mode",
         [this] { record.Block(4)[0] = 0; },
         {"Rear Port 5 Mode|Rear Port 5 Mode", global},
         false},
        // Taken over, never a difference: the control VLAN, the version, the intensities.
        {"control VLAN", [this] { record.bytes[30] = 9; }, {}, false},
        {"intensities",
         [this] {
             record.bytes[64] = 1;
             record.bytes[65] = 5;
         },
         {},
         false},
        // Ports the model lacks are not compared.
        {"more ports than the model",
         [this] {
             record.bytes[27] = 18;
             record.Block(12)[0] = 4;
         },
         {},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        krZYRSwitch10q checked;
        Connect(checked);
        SetDeviceRecord();
        checked.ReadSwitch(record, kRecordLength);
        c.change();

        checked.Verify();
        link.Exchange(checked);
        EXPECT_EQ(checked.GetOperation(), krZYR_OP_IDLE);
        EXPECT_EQ(Entries(checked), c.entries);
        EXPECT_EQ(checked.IsModified(), !c.entries.empty());
        EXPECT_EQ(checked.LockProperty().HasFlag(gxPROP_HIDDEN), c.lockHidden);
        if (c.lockHidden)
        {
            EXPECT_EQ(checked.LockProperty().GetFlags(), gxPROP_HIDDEN);
        }
        EXPECT_EQ(checked.ControlVlanProperty().GetValue(),
                  GetU16LE(&record.bytes[Record::kControlVlan]));
        EXPECT_EQ(checked.SoftwareVersionProperty().GetValue(), "V3.04");
        checked.ClearUpdatePropList();
    }
}

// A switch port change programs the whole record after the allow-programming request with an
// empty password, although the node password is set.
TEST_F(krZYRSwitchV3Test, PortChangeSendsPasswordlessAllowThenTheRecord)
{
    sw.ReadSwitch(record, kRecordLength);
    sw.GetSwitchPort(4)->SetPortFromString("n,12");
    sw.PropertyChanged(sw.GetSwitchPort(4)->GetName());
    sw.PropertyChanged(sw.ControlVlanProperty().GetName());
    ASSERT_TRUE(sw.IsModified());
    EXPECT_TRUE(sw.IsGlobalProperty(sw.GetSwitchPort(4)->GetName()));
    EXPECT_TRUE(sw.IsGlobalProperty(sw.ControlVlanProperty().GetName()));

    sw.Program(false);
    EXPECT_TRUE(sw.IsProgramming());
    link.Exchange(sw);
    EXPECT_EQ(device.HeardSince(0), Heard({"90", "40"}));
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    EXPECT_FALSE(sw.IsModified());
    EXPECT_FALSE(sw.IsProgramming());
    EXPECT_TRUE(Entries(sw).empty());

    const Bytes& allow = device.GetRequests().at(0);
    ASSERT_EQ(allow.size(), 22u);
    EXPECT_EQ(allow[9], 0) << "password length";
    EXPECT_TRUE(std::all_of(allow.begin() + 14, allow.end(), [](uint8_t b) { return b == 0; }));
    const Bytes& sent = device.GetRequests().at(1);
    ASSERT_EQ(sent.size(), kRecordLength);
    EXPECT_EQ(sent[66 + 8 * 4], 1);
    EXPECT_EQ(sent[66 + 8 * 4 + 2], 12);
}

// A verify (a poll reply of a switch not online, the device's own request) does nothing while
// the switch is being programmed.
TEST_F(krZYRSwitchV3Test, VerifyDoesNothingWhileProgramming)
{
    sw.PropertyChanged(sw.GetSwitchPort(0)->GetName());
    sw.Program(false);
    ASSERT_TRUE(sw.IsProgramming());
    sw.Verify();
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_PROGRAM);
    EXPECT_EQ(ServeSilently(), Heard({"90"}));

    sw.ProgramDone();
    EXPECT_FALSE(sw.IsProgramming());
    sw.Verify();
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_VERIFY);
    EXPECT_EQ(ServeSilently(), Heard({"41"}));
    sw.ReadDone();
}

TEST_F(krZYRSwitchV3Test, RefusedPasswordSendsNothingOfTheRecord)
{
    passwordStatus = 0x00;
    sw.Program(true);
    link.Exchange(sw);
    EXPECT_EQ(device.HeardSince(0), Heard({"90"}));
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    // The refused run is over: verifies go out again.
    EXPECT_FALSE(sw.IsProgramming());
    sw.Verify();
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_VERIFY);
    sw.ReadDone();
}

// A switch lost while it is being programmed keeps the engine's program operation; once it is
// back it is verified.
TEST_F(krZYRSwitchV3Test, SwitchLostWhileProgrammingIsVerifiedWhenBack)
{
    sw.SetStatus(krITEM_ONLINE);
    sw.PropertyChanged(sw.GetSwitchPort(0)->GetName());
    sw.Program(false);
    Tick(40);
    EXPECT_EQ(sw.GetStatus(), krITEM_LOST);
    EXPECT_FALSE(sw.IsProgramming());
    sw.Verify();
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_VERIFY);
    sw.ReadDone();
}

// The idle poll of the record goes out once more than 5000 ms have passed, never at exactly
// 5000 ms and never while an operation runs; then it follows on the first idle tick.
TEST_F(krZYRSwitchV3Test, IdlePollTiming)
{
    sw.SetStatus(krITEM_ONLINE);
    Tick(100);
    EXPECT_EQ(sw.GetPollTimer(), 5000);
    EXPECT_TRUE(ServeSilently().empty()) << "not at exactly 5000 ms";
    Tick(1);
    EXPECT_EQ(ServeSilently(), Heard({"41"}));
    EXPECT_EQ(sw.GetPollTimer(), 0);
    EXPECT_EQ(sw.GetPendingLength(), 8);

    // The device answers at once: nothing further is sent until the next interval.
    Bytes reply = RecordReply();
    sw.ReceiveZYRNet(reply.data(), static_cast<int>(reply.size()), device.GetAddress());
    Tick(100);
    EXPECT_TRUE(ServeSilently().empty());
    Tick(1);
    EXPECT_EQ(ServeSilently(), Heard({"41"}));
    sw.ReceiveZYRNet(reply.data(), static_cast<int>(reply.size()), device.GetAddress());

    // During an operation the timer grows, and nothing but the operation's requests go out.
    sw.PropertyChanged(sw.GetSwitchPort(0)->GetName());
    sw.Program(false);
    Tick(120);
    const Heard during = ServeSilently();
    EXPECT_TRUE(
        std::all_of(during.begin(), during.end(), [](const std::string& o) { return o == "90"; }));
    EXPECT_EQ(sw.GetPollTimer(), 6000);
    sw.ProgramDone();
    Tick(1);
    EXPECT_EQ(ServeSilently(), Heard({"41"}));
    sw.ReceiveZYRNet(reply.data(), static_cast<int>(reply.size()), device.GetAddress());

    // Whatever the status: the poll asks a switch not yet online too.
    for (int status : {static_cast<int>(krITEM_LOST), static_cast<int>(krITEM_LOADED),
                       krZYRSwitchV3::kStatusSlaveMissing})
    {
        SCOPED_TRACE(status);
        sw.SetStatus(status);
        Tick(101);
        EXPECT_EQ(ServeSilently(), Heard({"41"}));
    }
}

// Link states of poll replies and their log lines.
TEST_F(krZYRSwitchV3Test, LinkChangesAreLogged)
{
    sw.SetStatus(krITEM_ONLINE);
    // The first reply after creation logs every port that is up.
    Poll(10, {3, 0, 2, 0, 0, 0, 0, 0, 1, 0});
    EXPECT_EQ(logged, std::vector<wxString>({"Port 1 Connected (1GB)", "Port 3 Connected (100MBit)",
                                             "Port 9 Connected (10MBit)"}));
    logged.clear();
    Poll(10, {3, 0, 2, 0, 0, 0, 0, 0, 1, 0});
    EXPECT_TRUE(logged.empty()) << "no change, no line";

    sw.GetSwitchPort(9)->SetPortAlias("Uplink");
    Poll(10, {0, 0, 2, 0, 0, 0, 0, 0, 1, 3});
    EXPECT_EQ(logged, std::vector<wxString>({"Port 1 Disconnected", "Uplink Connected (1GB)"}));

    // A switch missing a unit is online too.
    logged.clear();
    sw.SetStatus(krZYRSwitchV3::kStatusSlaveMissing);
    Poll(10, {0, 0, 0, 0, 0, 0, 0, 0, 1, 3});
    EXPECT_EQ(logged, std::vector<wxString>({"Port 3 Disconnected"}));
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
}

TEST_F(krZYRSwitchV3Test, LoopPairReportsFailedAndBackWithBothPorts)
{
    sw.SetStatus(krITEM_ONLINE);
    ASSERT_TRUE(sw.GetSwitchPort(0)->ConfigureLoopPartner(Port::TrunkLoop, 1, false));
    // Its partner is down: the port's return is not the loop's.
    Poll(10, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(logged.empty());
    Poll(10, {3, 3, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(logged, std::vector<wxString>({"Loop is Back (Port 2 & Port 1)"}));

    logged.clear();
    Poll(10, {0, 3, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(logged, std::vector<wxString>({"Loop Failed (Port 1 & Port 2)"}));

    logged.clear();
    sw.GetSwitchPort(0)->SetPortAlias("FOH");
    sw.GetSwitchPort(1)->SetPortAlias("Stage Box");
    Poll(10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(logged, std::vector<wxString>({"Loop Failed (Stage Box & FOH)"}));
}

// Poll replies used to be read at 44 + count whatever had arrived: only the link states that
// arrived are taken, those of at most 18 ports.
TEST_F(krZYRSwitchV3Test, PollReplyIsReadOnlyAsFarAsItArrived)
{
    sw.SetStatus(krITEM_ONLINE);
    Poll(10, {3, 3, 3});
    EXPECT_EQ(LinkStates(), std::vector<int>({3, 3, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(logged.size(), 3u);

    logged.clear();
    Poll(10, {});
    Poll(0, {2, 2});
    EXPECT_EQ(LinkStates(), std::vector<int>({3, 3, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(logged.empty());

    // Twenty ports reported: the eighteen the switch can hold are taken.
    krZYRSwitch18q big;
    big.SetStatus(krITEM_ONLINE);
    Bytes poll(44, 0);
    krZyrNet::PutMagicAndVersion(poll.data());
    poll[krZyrNet::kOpcodeOffset] = krZyrNet::kOpPollReply;
    poll[43] = 20;
    poll.resize(64, 2);
    tZyrDatagram datagram;
    ASSERT_TRUE(tZyrDatagram::Unpack(poll.data(), poll.size(), device.GetAddress(), datagram));
    big.UpdatePortAndLoopStatus(datagram, false);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(big.GetPortStatus(i), 2) << i;
}

// A switch just found (created) is not verified: its detection, which follows the reply,
// reads it.
TEST_F(krZYRSwitchV3Test, SwitchNotOnlineIsVerifiedByItsPollReply)
{
    struct Case
    {
        int status;
        bool verified;
    };
    for (const Case& c :
         {Case{krITEM_CREATED, false}, Case{krITEM_LOST, true}, Case{krITEM_LOADED, true}})
    {
        SCOPED_TRACE(c.status);
        sw.SetStatus(c.status);
        const size_t first = device.GetRequests().size();
        Poll(10, Bytes(10, 3));
        EXPECT_EQ(sw.GetOperation(), c.verified ? krZYR_OP_VERIFY : krZYR_OP_IDLE);
        link.Exchange(sw);
        const Heard heard = device.HeardSince(first);
        EXPECT_EQ(heard.empty() ? "" : heard.front(), c.verified ? "41" : "");
        EXPECT_EQ(LinkStates(), std::vector<int>(10, 0)) << "no link state taken";
        EXPECT_TRUE(logged.empty());
        sw.ClearUpdatePropList();
    }
}

// A switch made from its poll reply is detected by the next one: the dispatcher hands it the
// reply's link states, then refreshes its sender and status. That reply used to verify the
// switch and its detection to read it, so two record requests left together at every
// detection. The record is asked once, whether the reply finds the switch idle or still
// reading, and later replies to the online switch ask nothing.
TEST_F(krZYRSwitchV3Test, AFoundSwitchIsReadOnceAtItsDetection)
{
    for (const bool readBefore : {false, true})
    {
        SCOPED_TRACE(readBefore);
        krZYRSwitch10q found;
        Connect(found);
        found.SetStatus(krITEM_CREATED);
        const size_t first = device.GetRequests().size();
        if (readBefore)
            found.Read();
        for (int reply = 0; reply < 3; ++reply)
        {
            Poll(10, Bytes(10, 0), &found);
            found.UpdateSender(device.GetAddress(), wxString(), 0);
            found.UpdateStatus();
            link.Exchange(found);
        }
        const Heard heard = device.HeardSince(first);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "41"), 1) << "the record asked once";
        EXPECT_EQ(found.GetStatus(), krITEM_ONLINE);
        EXPECT_EQ(found.GetOperation(), krZYR_OP_IDLE);
        EXPECT_EQ(found.NameProperty().GetValue(), "Truss Left");
        found.ClearUpdatePropList();
    }
}

// The four models, as their constructors set them up.
TEST(krZYRSwitchV3Models, ConstructorsSetItemTypeCodesPortsAndOptions)
{
    krZYRSwitch10q q10;
    krZYRSwitch18q q18;
    krZYRSwitchQN8V q8v;
    krZYRNodeQN4V n4v;
    struct Case
    {
        krZYRSwitchV3* sw;
        const char* itemType;
        int deviceCode;
        std::vector<const char*> labels;
        // The options word of every port, of X1 and X2.
        int options;
        int uplinkOptions;
        unsigned int macroMask;
        bool pictures;
    };
    const Case cases[] = {
        {&q10,
         "ZYR Korvid switchQN 10",
         0xF2,
         {"Front Port 1", "Front Port 2", "Front Port 3", "Front Port 4", "Rear Port 5",
          "Rear Port 6", "Rear Port 7", "Rear Port 8", "X1", "X2"},
         0x80,
         0x90,
         0,
         true},
        {&q18,
         "ZYR Korvid switchQN 18",
         0xF3,
         {"Front Port 1", "Front Port 2", "Front Port 3", "Front Port 4", "Front Port 5",
          "Front Port 6", "Front Port 7", "Front Port 8", "Rear Port 9", "Rear Port 10",
          "Rear Port 11", "Rear Port 12", "Rear Port 13", "Rear Port 14", "Rear Port 15",
          "Rear Port 16", "X1", "X2"},
         0x80,
         0x90,
         0,
         true},
        {&q8v,
         "ZYR Korvid switchQN 8V",
         0xF4,
         {"Front Port 1", "Front Port 2", "Front Port 3", "Front Port 4", "Rear Port 5",
          "Rear Port 6", "Rear Port 7", "Rear Port 8"},
         0,
         0,
         0,
         false},
        {&n4v,
         "ZYR Korvid nodeQN 4V",
         0xF4,
         {"Switch Port 1", "Switch Port 2", "Switch Port 3", "Switch Port 4"},
         0,
         0,
         0x2F,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.itemType);
        krZYRSwitchV3& sw = *c.sw;
        EXPECT_EQ(sw.ItemTypeProperty().GetValue(), c.itemType);
        EXPECT_EQ(sw.GetDeviceCode(), c.deviceCode);
        EXPECT_STREQ(sw.GetClassInfo()->GetClassName(), wxT("krZYRSwitchV3"));
        EXPECT_EQ(sw.GetSwitchFamily(), krZyrSwitchFamily::V3);
        EXPECT_EQ(sw.GetMacroMask(), c.macroMask);
        EXPECT_TRUE(sw.IsRdmCapable());
        EXPECT_TRUE(sw.HasPortStatusFeedback());
        EXPECT_TRUE(sw.HasPortLEDs());
        EXPECT_TRUE(sw.HasSerialLEDs());
        EXPECT_EQ(sw.IDProperty().GetFlags(), gxPROP_COLUMN);
        EXPECT_EQ(sw.ControlVlanProperty().GetFlags(), gxPROP_READONLY);
        EXPECT_EQ(sw.ControlVlanProperty().GetValue(), 1u);
        ASSERT_EQ(sw.GetSwitchPortCount(), static_cast<int>(c.labels.size()));
        const wxArrayString& partners = sw.GetSwitchPort(0)->GetPortLabels();
        ASSERT_EQ(partners.size(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i)
        {
            SCOPED_TRACE(i);
            Port& port = *sw.GetSwitchPort(static_cast<int>(i));
            EXPECT_EQ(port.GetLabel(), c.labels[i]);
            EXPECT_EQ(port.GetPortIndex(), static_cast<int>(i));
            EXPECT_EQ(port.GetFlags(), gxPROP_TELL_OWNER);
            const bool uplink = port.GetLabel().StartsWith("X");
            EXPECT_EQ(port.GetOptions() & 0x95, uplink ? c.uplinkOptions : c.options);
            EXPECT_EQ(partners[i], c.itemType == std::string("ZYR Korvid nodeQN 4V")
                                       ? wxString::Format("Port %d", static_cast<int>(i) + 1)
                                       : wxString(c.labels[i]));
            EXPECT_TRUE(sw.IsGlobalProperty(port.GetName()));
        }
        EXPECT_EQ(sw.GetSwitchPort(static_cast<int>(c.labels.size())), nullptr);
        EXPECT_EQ(sw.GetSwitchPort(-1), nullptr);
        EXPECT_EQ(sw.GetSVGDataStringBack() != nullptr, c.pictures);
        if (c.pictures)
        {
            EXPECT_TRUE(sw.SetSVGData(sw.GetSVGDataStringFront(), true));
            EXPECT_TRUE(sw.SetSVGData(sw.GetSVGDataStringBack(), false));
        }
    }
}

// The click regions of the two models with pictures.
TEST(krZYRSwitchV3Models, ClickRegionsOfTheTenAndEighteenPortModels)
{
    struct Region
    {
        int x;
        int width;
        int number;
        bool front;
    };
    std::vector<Region> q10;
    for (int i = 0; i < 4; ++i)
        q10.push_back({187 + 62 * i, 63, i + 1, true});
    for (int i = 4; i < 8; ++i)
        q10.push_back({562 + 62 * (i - 4), 63, i - 3, false});
    q10.push_back({511, 40, 9, false});
    q10.push_back({822, 40, 10, false});
    std::vector<Region> q18;
    for (int i = 0; i < 8; ++i)
        q18.push_back({187 + 62 * i, 63, i + 1, true});
    for (int i = 8; i < 16; ++i)
        q18.push_back({314 + 62 * (i - 8), 63, 17, false});
    q18.push_back({264, 40, 17, false});
    q18.push_back({822, 40, 18, false});

    krZYRSwitch10q sw10;
    krZYRSwitch18q sw18;
    const std::pair<krZYRSwitchV3*, const std::vector<Region>*> models[] = {{&sw10, &q10},
                                                                            {&sw18, &q18}};
    for (const auto& [sw, expected] : models)
    {
        SCOPED_TRACE(sw->GetSwitchPortCount());
        krClickRegionList list;
        sw->FillClickRegionList(&list);
        ASSERT_EQ(list.size(), expected->size());
        for (size_t i = 0; i < list.size(); ++i)
        {
            SCOPED_TRACE(i);
            const krClickRegion& region = list[i];
            EXPECT_EQ(region.rect, wxRect((*expected)[i].x, 0, (*expected)[i].width, 1000));
            EXPECT_EQ(region.index, (*expected)[i].number);
            EXPECT_EQ(region.front, (*expected)[i].front);
            EXPECT_EQ(region.kind, krREGION_SWITCH_PORT);
            EXPECT_EQ(region.port, sw->GetSwitchPort(static_cast<int>(i)));
        }
    }
}

// Plan details and device-view marks, drawn onto a black picture.
class krZYRSwitchV3DrawingTest : public testing::Test
{
protected:
    static constexpr int kZoom = 4;

    static wxImage Render(const std::function<void(wxGraphicsContext*)>& draw, int width = 200,
                          int height = 150)
    {
        wxImage image(width, height);
        image.Clear(0);
        std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(image));
        EXPECT_NE(context, nullptr);
        if (context)
        {
            context->SetAntialiasMode(wxANTIALIAS_NONE);
            draw(context.get());
        }
        context.reset();
        return image;
    }

    wxImage Draw(krZYRSwitchV3& sw, float scale = 1)
    {
        return Render([&](wxGraphicsContext* context) {
            context->Scale(kZoom, kZoom);
            sw.DrawObjectDetails(context, scale, 0);
        });
    }

    // Picture pixels: the status dot's centre, a VLAN square's corner and a link dot's centre
    // at plan position (x, y) of the port rows.
    static wxPoint Dot() { return {22 * kZoom, 17 * kZoom}; }
    static wxPoint Vlan(int x, int y) { return {x + 1, y + 1}; }
    static wxPoint Link(int x, int y) { return {x + 7, y + 7}; }

    static void ExpectColour(const wxImage& image, wxPoint at, const wxColour& colour)
    {
        EXPECT_LE(planDrawing::ColourDistance(image, at.x, at.y, colour), 6)
            << "at " << at.x << "," << at.y << " expected " << colour.GetAsString().ToStdString();
    }

    static void SetLinks(krZYRSwitchV3& sw, const Bytes& states)
    {
        Bytes poll(44, 0);
        krZyrNet::PutMagicAndVersion(poll.data());
        poll[krZyrNet::kOpcodeOffset] = krZyrNet::kOpPollReply;
        poll[43] = static_cast<uint8_t>(states.size());
        poll.insert(poll.end(), states.begin(), states.end());
        tZyrDatagram datagram;
        ASSERT_TRUE(tZyrDatagram::Unpack(poll.data(), poll.size(), 0x7F000005, datagram));
        sw.UpdatePortAndLoopStatus(datagram, false);
    }

    planDrawing::ContentScale contentScale{1};
};

TEST_F(krZYRSwitchV3DrawingTest, StatusDotColourPerStatus)
{
    krZYRSwitch10q sw;
    sw.ColorProperty().SetValue(wxColour(20, 40, 200));
    struct Case
    {
        int status;
        wxColour colour;
    };
    const Case cases[] = {{krITEM_LOST, wxColour(177, 0, 0)},
                          {krITEM_ONLINE, wxColour(55, 177, 0)},
                          {krITEM_CONFLICT, wxColour(207, 200, 0)},
                          {krZYRSwitchV3::kStatusSlaveMissing, wxColour(207, 200, 0)},
                          {krITEM_LOADED, wxColour(20, 40, 200)},
                          {krITEM_CREATED, wxColour(20, 40, 200)},
                          // No fill: the black picture shows through.
                          {krITEM_SCANNED, *wxBLACK}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        sw.SetStatus(c.status);
        ExpectColour(Draw(sw), Dot(), c.colour);
    }
    ExpectColour(Draw(sw, 5), Dot(), *wxBLACK);
}

// The port squares run in two rows: the 10q breaks after its fourth port, the 18q after its
// eighth; the QN 8V has one row.
TEST_F(krZYRSwitchV3DrawingTest, PortSquaresInTwoRows)
{
    const wxColour links[] = {wxColour(177, 0, 0), wxColour(250, 250, 50), wxColour(220, 100, 20),
                              wxColour(55, 177, 0), wxColour(55, 177, 0)};
    krZYRSwitch10q q10;
    krZYRSwitch18q q18;
    krZYRSwitchQN8V q8v;
    struct Case
    {
        krZYRSwitchV3* sw;
        int firstRow;
    };
    for (const Case& c : {Case{&q10, 4}, Case{&q18, 8}, Case{&q8v, 8}})
    {
        krZYRSwitchV3& sw = *c.sw;
        const int count = sw.GetSwitchPortCount();
        SCOPED_TRACE(count);
        sw.ColorProperty().SetValue(wxColour(20, 40, 200));
        sw.SetStatus(krITEM_ONLINE);
        Bytes states;
        for (int i = 0; i < count; ++i)
            states.push_back(static_cast<uint8_t>(i % 5));
        SetLinks(sw, states);
        const wxImage image = Draw(sw);
        for (int i = 0; i < count; ++i)
        {
            SCOPED_TRACE(i);
            const int x = i < c.firstRow ? 11 + 16 * i : 11 + 16 * (i - c.firstRow);
            const int y = i < c.firstRow ? 112 : 128;
            ExpectColour(image, Vlan(x, y), wxColour(20, 40, 200));
            ExpectColour(image, Link(x, y), links[i % 5]);
        }
        if (c.firstRow == count)
            ExpectColour(image, Vlan(11, 128), *wxBLACK);
    }
}

// Each port mark sits at its own region's left edge: on the back the region numbers do not
// follow the ports (all the 18q's rear ports are numbered 17).
TEST_F(krZYRSwitchV3DrawingTest, PortMarksSitAtTheirRegions)
{
    constexpr float kScale = 1.0f;
    krZYRSwitch18q sw;
    for (int i = 0; i < sw.GetSwitchPortCount(); ++i)
        sw.GetSwitchPort(i)->SetMode(i % 2 == 0 ? Port::TrunkLoop : Port::Disabled);
    krClickRegionList list;
    sw.FillClickRegionList(&list);
    for (const bool front : {true, false})
    {
        SCOPED_TRACE(front);
        const wxImage image = Render(
            [&](wxGraphicsContext* context) {
                for (size_t i = 0; i < list.size(); ++i)
                    if (list[i].front == front)
                        sw.DrawNodeAddOns(context, kScale, &list[i], wxFont(), false);
            },
            1000, 100);
        for (size_t i = 0; i < list.size(); ++i)
        {
            const krClickRegion& region = list[i];
            if (region.front != front)
                continue;
            SCOPED_TRACE(i);
            // White for a Trunk/Loop port, black for the others; the square starts two pixels
            // left of and above the mark's corner at the region's left edge + 1, y 55.
            const wxColour expected = i % 2 == 0 ? *wxWHITE : *wxBLACK;
            ExpectColour(image, {region.rect.x, 54}, expected);
            ExpectColour(image, {region.rect.x + 30, 80}, expected);
        }
    }
    // Nothing for a region of another kind.
    krClickRegion body(&sw, wxRect(0, 0, 100, 1000), krClickRegion::kDeviceIndex, nullptr,
                       krREGION_DEVICE, true);
    const wxImage none = Render([&](wxGraphicsContext* context) {
        sw.DrawNodeAddOns(context, kScale, &body, wxFont(), false);
    });
    ExpectColour(none, {1, 55}, *wxBLACK);
}
// The nodeQN 4V carries its four-port unit from construction and offers the unit's macros.
TEST(krZYRSwitchV3Models, NodeQN4VOffersTheMacrosOfItsBuiltInUnit)
{
    krZYRNodeQN4V n4v;
    ASSERT_EQ(n4v.GetSlaveCount(), 1);
    krZYRNodeV3* unit = n4v.GetSlave(0);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->IsBuiltIn());
    EXPECT_EQ(unit->GetParentSwitch(), &n4v);
    EXPECT_EQ(n4v.GetMacroMask(), 0x2Fu);
    EXPECT_EQ(n4v.GetAvailableMacros(), unit->GetAvailableMacros());
    ASSERT_GT(n4v.GetAvailableMacros().size(), 2u);

    krZYRNode4qSlave reference;
    reference.SetMacro(2, 5, 0);
    n4v.SetMacro(2, 5, 0);
    EXPECT_EQ(unit->GetPortStrings(), reference.GetPortStrings());
    EXPECT_NE(unit->GetPortStrings(), krZYRNode4qSlave().GetPortStrings());
}

// The printed lines: each Ethernet port, then each unit with its own lines.
TEST(krZYRSwitchV3Models, PortStringsListEthernetPortsThenUnits)
{
    krZYRSwitch10q q10;
    q10.GetSwitchPort(0)->SetPortAlias("FOH");
    const wxArrayString lines = q10.GetPortStrings();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Front Port 1 (FOH): " + q10.GetSwitchPort(0)->GetValueString());
    EXPECT_EQ(lines[9], "X2: " + q10.GetSwitchPort(9)->GetValueString());

    krZYRNodeQN4V n4v;
    const wxArrayString unitLines = n4v.GetSlave(0)->GetPortStrings();
    const wxArrayString withUnit = n4v.GetPortStrings();
    ASSERT_EQ(withUnit.size(), 5u + unitLines.size());
    EXPECT_EQ(withUnit[3], "Switch Port 4: " + n4v.GetSwitchPort(3)->GetValueString());
    EXPECT_EQ(withUnit[4], "- Unit A -");
    for (size_t i = 0; i < unitLines.size(); ++i)
        EXPECT_EQ(withUnit[5 + i], unitLines[i]);
}

// The ID cell of a switch missing one of its units carries the warning image.
TEST(krZYRSwitchV3Models, IdCellWarnsWhileAUnitIsMissing)
{
    krZYRSwitch10q q10;
    q10.IDProperty().SetValue(12);
    for (int status : {static_cast<int>(krITEM_ONLINE), krZYRSwitchV3::kStatusSlaveMissing})
    {
        SCOPED_TRACE(status);
        q10.SetStatus(status);
        wxListItem cell;
        q10.GetPropertyListItemByName(q10.IDProperty().GetName(), cell);
        EXPECT_EQ(cell.GetText(), "12");
        EXPECT_EQ(cell.GetImage() == 2, status == krZYRSwitchV3::kStatusSlaveMissing);
    }
}

// The show file keeps the Ethernet ports, the control VLAN and the identity.
TEST(krZYRSwitchV3Models, ShowFileKeepsPortsAndControlVlan)
{
    krZYRSwitch10q sw;
    sw.IDProperty().SetValue(4711);
    sw.ControlVlanProperty().SetValue(7);
    sw.GetSwitchPort(0)->SetPortFromString("n,12");
    sw.GetSwitchPort(0)->SetPortAlias("FOH");
    ASSERT_TRUE(sw.GetSwitchPort(2)->ConfigureLoopPartner(Port::TrunkLoop, 3, false));
    sw.GetSwitchPort(8)->SetPortFromString("i,9");

    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "NetworkItems"));
    sw.SaveToXml(document.GetRoot());
    krZYRSwitch10q loaded;
    ASSERT_NE(document.GetRoot()->GetChildren(), nullptr);
    loaded.LoadFromXml(document.GetRoot()->GetChildren());

    EXPECT_EQ(loaded.GetID(), 4711u);
    EXPECT_EQ(loaded.ControlVlanProperty().GetValue(), 7u);
    for (int i = 0; i < sw.GetSwitchPortCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded.GetSwitchPort(i)->GetValueString(), sw.GetSwitchPort(i)->GetValueString());
        EXPECT_EQ(loaded.GetSwitchPort(i)->GetPortAlias(), sw.GetSwitchPort(i)->GetPortAlias());
    }
    EXPECT_EQ(loaded.GetSwitchPort(3)->GetLoopPartner(), 2);
    EXPECT_EQ(loaded.GetSlaveCount(), 0);
}

// Every Ethernet port of a QN switch can follow a VLAN.
TEST(krZYRSwitchV3Models, PortsFollowTheVLANsOfTheirNumbers)
{
    krZYRSwitch18q q18;
    krVLAN five;
    five.NumberProperty().SetValue(5);
    q18.GetSwitchPort(17)->SetVLANNumber(5);
    EXPECT_EQ(q18.GetVLANPorts().size(), 18u);
    q18.SetVLANs({&five});
    EXPECT_EQ(q18.GetSwitchPort(17)->GetSelectedVlan(), &five);
    EXPECT_EQ(q18.GetSwitchPort(0)->GetSelectedVlan(), nullptr);
}
} // namespace

// The V2 switches (switch8 TG, switch8 PR2): the whole-switch record read, verified and
// programmed over real UDP on loop-back with the merge outputs behind it, link states from poll
// replies, the models and the plan details.
#include "../PlanDrawingTestSupport.h"
#include "../ZyrDeviceShow.h"
#include "SteppedClock.h"

#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch8PR2.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch8TG.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krVLAN.h"
#include "KorvidObjects/krZyrNetDatagram.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/graphics.h>
#include <wx/image.h>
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
using krTest::FakeZyrDevice;

// Step of the stepped clock. The same amount goes to NodeClock().Advance and to HandleTimer, so
// both see equal time pass: 12 ticks make 600, which is enough to end an operation that waits for
// an answer.
constexpr int kTick = 50;
constexpr uint8_t kReplyStatus = 0x80;
// Length of the complete record. The fields of the switch end at byte 194 (66 + 8 blocks of 16); a
// programmed record carries 0xFF from there to its end.
constexpr size_t kRecordLength = tZyrProgramSwitchV2::kLength;

// Plays the device for the switch under test. The device side consists of record and of the merge
// outputs of model; Answer builds each reply from them at the moment a request arrives, so a test
// changes them before link.Exchange and the switch meets the new state. Entries and logged then
// show what the switch filed and reported.
class krZYRSwitchV2Test : public krTest::ZyrDeviceShow
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because Connect, device and link are inherited from it.
        krTest::ZyrDeviceShow::SetUp();
        Connect(sw);
        // Lines of other senders are dropped, so a test that also runs a second switch finds just
        // those of sw in logged.
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties* sender, bool) {
            if (sender == &sw)
                logged.push_back(text);
        });
        // Gives each test the same device to start from; tests that need another one change
        // record, model or the reply settings afterwards.
        SetDeviceRecord();
    }

    void TearDown() override
    {
        // The observer captured this and must be gone before the fixture is.
        krSetLogObserver({});
        // Entries of the shared update list point at their node, so those of sw are removed while
        // sw still exists.
        sw.ClearUpdatePropList();
        krTest::ZyrDeviceShow::TearDown();
    }

    // The device's configuration: "Truss Left", lock on, backlight 3, control VLAN 515, the
    // version text, Port 1 Normal on VLAN 261 at 100 MBit, Ports 3 and 4 a loop pair, Port 7
    // IGMP on VLAN 7 on Fiber; its Merge 2 is soft-patched with a reversed table.
    void SetDeviceRecord(const char* version = "V2.11")
    {
        // Starts from a new record, so that edits of an earlier case are gone. Of the model, Merge
        // 2 alone is set here; a test that changes another merge output has to put it back itself.
        record = tZyrProgramSwitchV2();
        record.PutName("Truss Left");
        // Byte 26 has three meanings: 0 is a switch without a lock, 1 is lock off, 2 is lock on.
        record.bytes[26] = 2;
        record.bytes[27] = 8;
        // The backlight is a 16-bit value in bytes 28 and 29, low byte first; byte 29 stays 0
        // here.
        record.bytes[28] = 3;
        // Low byte first: 0x03 + 0x02 * 256 = 515.
        record.bytes[30] = 0x03;
        record.bytes[31] = 0x02;
        // The version field is 34 bytes long, from 32 up to the first port block at 66.
        PutText(&record.bytes[32], 34, version);
        SetBlock(0, 1, 1, 0x0105);
        // Partner words count from one while block indexes count from zero: block 2 (Port 3) holds
        // 4 and block 3 (Port 4) holds 3.
        SetBlock(2, 2, 0, 4);
        SetBlock(3, 2, 0, 3);
        SetBlock(6, 3, 3, 7);
        krOutputSettings& output = model.GetMergeOutput(1)->GetSettings().output;
        output.outputMode = krOUTPUT_SOFTPATCH;
        // Entry 0 gets the highest index and the last entry gets 0. A table that stayed at its
        // default, or whose blocks were put in the wrong order, would not compare equal to this
        // one.
        for (size_t i = 0; i < output.primaryTable.size(); ++i)
            output.primaryTable[i] = static_cast<int>(output.primaryTable.size() - 1 - i);
    }

    // Writes the four used bytes of a port block: mode, type and a 16-bit word, low byte first.
    // The word is the VLAN number for Normal and IGMP, and the partner's index plus one for a
    // loop.
    void SetBlock(size_t i, uint8_t mode, uint8_t type, uint16_t word)
    {
        uint8_t* block = record.Block(i);
        block[0] = mode;
        block[1] = type;
        PutU16LE(&block[2], word);
    }

    // The switch as the device holds it: the record read and the outputs taken over.
    void MakeSwitchEqual()
    {
        // Takes the record directly, without a request. This also overwrites the name, lock,
        // backlight and ports that a test has set before, so such edits belong after the call.
        sw.ReadSwitch(record, kRecordLength);
        for (int i = 0; i < krZYRSwitchV2::kMergeOutputs; ++i)
            sw.GetMergeOutput(i)->GetSettings() = model.GetMergeOutput(i)->GetSettings();
    }

    // Wraps the bytes as a device reply with the opcode and status given. The answer to the
    // allow-programming packet passes its own status, since that is where a refusal shows.
    static Bytes Reply(uint8_t opcode, Bytes bytes, uint8_t status = kReplyStatus)
    {
        return krTest::ZyrReply(opcode, bytes, status);
    }

    Bytes RecordReply() const
    {
        Bytes bytes(record.bytes.begin(), record.bytes.end());
        // Cuts the reply to the length a test asks for; the record itself keeps its full size.
        bytes.resize(recordReplyLength);
        return Reply(0x41, bytes);
    }

    Bytes OutputReply(int index)
    {
        Bytes bytes(krPortRecord::kMaxLength, 0);
        // The device's answer about an output is made by the same call that fills a program
        // packet. It returns the length it used, to which the oversized buffer is then cut.
        const int length = model.GetMergeOutput(index)->FillProgramPortPacket(index, bytes.data());
        bytes.resize(static_cast<size_t>(length));
        return Reply(krZyrNet::kOpReadPort, bytes);
    }

    Bytes BlockReply(int index, int block)
    {
        Bytes bytes(krPortRecord::kSoftpatchLength, 0);
        model.GetMergeOutput(index)->SetSoftPatchPartInPacket(block, bytes.data(), 3);
        // The call above is not given the output's index, so the port byte is written here,
        // afterwards.
        bytes[krPortRecord::kPort] = static_cast<uint8_t>(index);
        return Reply(krZyrNet::kOpReadSoftpatch, bytes);
    }

    // Puts the reply to a request into the device and returns true. False leaves the request
    // unanswered, which is how the tests reach the time-outs.
    bool Answer(const Bytes& request) override
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        switch (opcode)
        {
        case 0x41:
            // Built anew for each request, so a change to record or recordReplyLength counts from
            // the next request on.
            device.SetReply(opcode, RecordReply());
            return true;
        case krZyrNet::kOpReadPort:
            // Silence on the output requests, while the record is still answered.
            if (!answerOutputs)
                return false;
            // The request names the output it wants, and the reply describes that same one.
            device.SetReply(opcode, OutputReply(request[krPortRecord::kPort]));
            return true;
        case krZyrNet::kOpReadSoftpatch:
            // A table comes in four parts, and the request says which: block numbers 11 to 14.
            device.SetReply(
                opcode, BlockReply(request[krPortRecord::kPort], request[krPortRecord::kBlock]));
            return true;
        case krZyrNet::kOpAllowProgramming:
            // The status alone tells accepted from refused: 0x40 lets the programming go on, 0x00
            // stops it.
            device.SetReply(opcode, Reply(opcode, Bytes(10, 0), passwordStatus));
            return true;
        case 0x40:
        case krZyrNet::kOpProgramPort:
        case krZyrNet::kOpProgramSoftpatch:
            // An acknowledgement repeats the first ten bytes of the request, so a request must be
            // at least that long.
            device.SetReply(opcode, Reply(opcode, Bytes(request.begin(), request.begin() + 10)));
            return true;
        default:
            return false;
        }
    }

    // The update list is shared by the nodes of the show; this picks the entries of sw and joins
    // property name and display text with a bar, in the order filed.
    std::vector<wxString> Entries() const
    {
        std::vector<wxString> entries;
        for (const krUpdatePropEntry* entry : updateList)
            if (entry->node == &sw)
                entries.push_back(entry->propertyName + "|" + entry->displayText);
        return entries;
    }

    void Tick(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            // The clock moves before the timer call, so the switch already sees the time as passed
            // when it checks for a time-out.
            krTest::NodeClock().Advance(kTick);
            sw.HandleTimer(kTick);
        }
    }

    // A poll reply of the switch with the port count and link states given, to the fixture's
    // switch or the one named.
    void Poll(int count, Bytes states, krZYRSwitchV2* to = nullptr)
    {
        // A poll reply has 44 bytes ahead of the link states, the last of them (43) being the port
        // count. One state byte per port follows.
        Bytes bytes(44, 0);
        bytes[krZyrNet::kOpcodeOffset] = krZyrNet::kOpPollReply;
        krZyrNet::PutMagicAndVersion(bytes.data());
        // The count is independent of the number of states appended, so a test can announce more
        // ports than it delivers, or fewer.
        bytes[43] = static_cast<uint8_t>(count);
        bytes.insert(bytes.end(), states.begin(), states.end());
        tZyrDatagram datagram;
        // The datagram is unpacked and handed over directly, without a socket. A failed assertion
        // here leaves this helper, not the calling test, which would go on with the old link
        // states.
        ASSERT_TRUE(
            tZyrDatagram::Unpack(bytes.data(), bytes.size(), device.GetAddress(), datagram));
        (to ? *to : sw).UpdatePortAndLoopStatus(datagram, false);
    }

    std::vector<int> LinkStates()
    {
        std::vector<int> states;
        for (int i = 0; i < krZYRSwitchV2::kSwitchPorts; ++i)
            states.push_back(sw.GetPortStatus(i));
        return states;
    }

    krZYRSwitch8TG sw;
    // The device's merge outputs.
    krZYRSwitch8TG model;
    // What the device answers to a record request; tests edit its bytes or replace it whole.
    tZyrProgramSwitchV2 record;
    // Shorter values imitate a reply that arrived incomplete.
    size_t recordReplyLength = kRecordLength;
    bool answerOutputs = true;
    // The status of the allow-programming answer; 0x00 makes the device refuse.
    uint8_t passwordStatus = 0x40;
    std::vector<wxString> logged;
};

// The record the switch programs, byte for byte.
TEST_F(krZYRSwitchV2Test, ProgramRecordIsTheWholeSwitchByteForByte)
{
    // 20 characters, four more than the name field holds, so the record must carry "Truss Left
    // Downs".
    sw.NameProperty().SetValue("Truss Left Downstage");
    sw.LockProperty().SetValue(true);
    // Two different bytes, so that a swapped byte order would show in bytes 28 and 29.
    sw.BacklightProperty().SetValue(0x0104);
    // This value and the version below are set although the expected bytes 30 to 65 stay 0: the
    // switch does not program them.
    sw.ControlVlanProperty().SetValue(77);
    sw.SoftwareVersionProperty().SetValue("V2.11");
    sw.GetSwitchPort(0)->SetVLANNumber(0x0102);
    // One call configures both ends of the loop; port index 2 is not touched separately and still
    // appears as a loop in its block.
    ASSERT_TRUE(sw.GetSwitchPort(1)->ConfigureLoopPartner(Port::TrunkLoop, 2, false));
    sw.GetSwitchPort(7)->SetMode(Port::Disabled);
    sw.GetSwitchPort(6)->SetPortType(Port::TypeFiber);

    std::array<uint8_t, kRecordLength> expected{};
    // Eight blocks of 16 bytes from 66 on end at 194; behind them the record is filled with 0xFF.
    std::fill(expected.begin() + 194, expected.end(), 0xFF);
    // The last of these bytes is the opcode, 0x40 for programming the record.
    const uint8_t header[] = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x40};
    std::copy(std::begin(header), std::end(header), expected.begin());
    const std::string name = "Truss Left Downs"; // 16 bytes at most
    std::copy(name.begin(), name.end(), expected.begin() + 8);
    expected[26] = 2;
    expected[27] = 8;
    expected[28] = 0x04;
    expected[29] = 0x01;
    const std::array<std::array<uint8_t, 4>, 8> blocks = {{
        {1, 0, 0x02, 0x01}, // Normal, VLAN 0x0102 little-endian
        {2, 0, 3, 0},       // Trunk/Loop, partner index 2 + 1
        {2, 0, 2, 0},       // its partner, index 1 + 1
        {1, 0, 1, 0},
        {1, 0, 1, 0},
        {1, 0, 1, 0},
        {1, 3, 1, 0}, // Fiber
        {0, 0, 0, 0}, // Disabled: the word stays 0
    }};
    // Just the first four bytes of a block are in use; the other twelve remain 0 from the array's
    // initialisation.
    for (size_t i = 0; i < blocks.size(); ++i)
        std::copy(blocks[i].begin(), blocks[i].end(), expected.begin() + 66 + 16 * i);

    sw.Program(true);
    link.Exchange(sw);
    // Request 0 is the allow-programming packet and request 1 the record, so there must be two
    // before the second is looked at.
    ASSERT_GE(device.GetRequests().size(), 2u);
    const Bytes& sent = device.GetRequests()[1];
    ASSERT_EQ(sent.size(), kRecordLength);
    // Compared byte by byte, so that a failure names the offsets that differ.
    for (size_t i = 0; i < kRecordLength; ++i)
        EXPECT_EQ(sent[i], expected[i]) << "byte " << i;
}

// After a port edit the whole switch goes out: the allow-programming packet without password,
// the record, then all four outputs, a soft-patched one with its blocks 11 to 14.
TEST_F(krZYRSwitchV2Test, ProgramSendsPasswordlessAllowRecordAndEveryOutputWithItsBlocks)
{
    // A heard request is written as its opcode in hex, followed by the output index and, for a
    // soft-patch part, the block number: "32 1 12" is block 12 of Merge 2.
    struct Case
    {
        int softPatched;
        Heard heard;
    };
    const Case cases[] = {
        {-1, {"90", "40", "30 0", "30 1", "30 2", "30 3"}},
        {1,
         {"90", "40", "30 0", "30 1", "32 1 11", "32 1 12", "32 1 13", "32 1 14", "30 2", "30 3"}},
        // The last output's table is sent before the run ends.
        {3,
         {"90", "40", "30 0", "30 1", "30 2", "30 3", "32 3 11", "32 3 12", "32 3 13", "32 3 14"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.softPatched);
        // Exactly one output is soft-patched, or none with -1, because no index equals it. The
        // mode of the case before is overwritten as well.
        for (int i = 0; i < krZYRSwitchV2::kMergeOutputs; ++i)
            sw.GetMergeOutput(i)->GetSettings().output.outputMode =
                i == c.softPatched ? krOUTPUT_SOFTPATCH : 0;
        // "n,12" stands for Normal on VLAN 12, which is looked up in the sent record below.
        sw.GetSwitchPort(4)->SetPortFromString("n,12");
        // Tells the switch of the edit. The assertion after it makes sure that the switch counts
        // as modified, so the later check for unmodified shows the effect of the programming.
        sw.PropertyChanged(sw.GetSwitchPort(4)->GetName());
        ASSERT_TRUE(sw.IsModified());

        // The device keeps the requests of earlier cases, so each case counts from its own start.
        const size_t first = device.GetRequests().size();
        sw.Program(false);
        link.Exchange(sw);
        EXPECT_EQ(device.HeardSince(first), c.heard);
        EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
        EXPECT_FALSE(sw.IsModified());
        EXPECT_TRUE(Entries().empty());

        // The node password ("pass") is not sent.
        const Bytes& allow = device.GetRequests().at(first);
        // Byte 9 is the password length and bytes 14 to 21 hold the password; all eight have to be
        // 0.
        ASSERT_EQ(allow.size(), 22u);
        EXPECT_EQ(allow[9], 0) << "password length";
        EXPECT_TRUE(std::all_of(allow.begin() + 14, allow.end(), [](uint8_t b) { return b == 0; }));
        const Bytes& port4 = device.GetRequests().at(first + 1);
        // Port index 4 starts at 66 + 16 * 4 = 130: its mode is at 130, 1 for Normal, and the low
        // byte of its VLAN number at 132.
        EXPECT_EQ(port4[66 + 16 * 4], 1);
        EXPECT_EQ(port4[66 + 16 * 4 + 2], 12);
    }
}

// A refusal ends the whole run: the record and the outputs stay unsent, and the switch returns to
// idle without waiting for a time-out.
TEST_F(krZYRSwitchV2Test, RefusedPasswordSendsNothingOfTheRecord)
{
    passwordStatus = 0x00;
    sw.Program(true);
    link.Exchange(sw);
    EXPECT_EQ(device.HeardSince(0), Heard({"90"}));
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
}

// A read takes the record, then the merge outputs; the soft-patched one with its blocks.
TEST_F(krZYRSwitchV2Test, ReadTakesRecordPortsAndMergeOutputs)
{
    // The word 256 means index 255, which is none of the eight ports. The port keeps its loop mode
    // and reports partner -1.
    SetBlock(5, 2, 0, 0x0100); // a partner word that names no port
    sw.Read();
    link.Exchange(sw);
    // The four blocks of a soft-patched output are fetched before the next output is asked.
    EXPECT_EQ(device.HeardSince(0), Heard({"41", "31 0", "31 1", "33 1 11", "33 1 12", "33 1 13",
                                           "33 1 14", "31 2", "31 3"}));
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(sw.NameProperty().GetValue(), "Truss Left");
    EXPECT_EQ(sw.SoftwareVersionProperty().GetValue(), "V2.11");
    EXPECT_TRUE(sw.LockProperty().GetValue());
    EXPECT_EQ(sw.BacklightProperty().GetValue(), 3);
    // 0x0203 is the 515 of the record, put together from its two bytes.
    EXPECT_EQ(sw.ControlVlanProperty().GetValue(), 0x0203u);

    Port& normal = *sw.GetSwitchPort(0);
    EXPECT_EQ(normal.GetMode(), Port::Normal);
    EXPECT_EQ(normal.GetPortType(), Port::Type100MBit);
    EXPECT_EQ(normal.GetVLANNumber(), 0x0105);
    EXPECT_EQ(sw.GetSwitchPort(2)->GetMode(), Port::TrunkLoop);
    EXPECT_EQ(sw.GetSwitchPort(2)->GetLoopPartner(), 3);
    EXPECT_EQ(sw.GetSwitchPort(3)->GetLoopPartner(), 2);
    EXPECT_EQ(sw.GetSwitchPort(5)->GetMode(), Port::TrunkLoop);
    EXPECT_EQ(sw.GetSwitchPort(5)->GetLoopPartner(), -1);
    EXPECT_EQ(sw.GetSwitchPort(6)->GetMode(), Port::IGMP);
    EXPECT_EQ(sw.GetSwitchPort(6)->GetPortType(), Port::TypeFiber);
    EXPECT_EQ(sw.GetSwitchPort(6)->GetVLANNumber(), 7);

    krOutputPortProperty& merge2 = *sw.GetMergeOutput(1);
    EXPECT_TRUE(merge2.IsSoftPatched());
    // The device's table is reversed, so equality means that the four blocks landed in their
    // places.
    EXPECT_EQ(merge2.GetSettings().output.primaryTable,
              model.GetMergeOutput(1)->GetSettings().output.primaryTable);
    EXPECT_FALSE(sw.GetMergeOutput(0)->IsSoftPatched());
}

// The software version decides whether the merge outputs exist.
TEST_F(krZYRSwitchV2Test, VersionRuleHidesMergeOutputsBelow211)
{
    struct Case
    {
        const char* version;
        bool outputsAsked;
    };
    // The cases fit a rule that takes the digits alone as one number: "V2.10" gives 210, "2.1.1b"
    // gives 211 and "V 2.12" gives 212, whatever letters, dots or spaces stand between.
    const Case cases[] = {{"V2.10", false}, {"V2.11", true}, {"2.1.1b", true}, {"V 2.12", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        // A new switch for each version, so that outputs hidden by one case do not carry over to
        // the next.
        krZYRSwitch8TG fresh;
        Connect(fresh);
        SetDeviceRecord(c.version);
        const size_t first = device.GetRequests().size();
        fresh.Read();
        link.Exchange(fresh);
        // Nine requests are one for the record, four for the outputs and four for the blocks of
        // the soft-patched Merge 2.
        EXPECT_EQ(device.HeardSince(first).size(), c.outputsAsked ? 9u : 1u);
        for (int i = 0; i < krZYRSwitchV2::kMergeOutputs; ++i)
            EXPECT_EQ(fresh.GetMergeOutput(i)->HasFlag(gxPROP_HIDDEN), !c.outputsAsked);
        if (!c.outputsAsked)
        {
            // Nothing answers: the read ends when the record request times out.
            EXPECT_EQ(fresh.GetOperation(), krZYR_OP_READ);
            // The Tick helper drives sw, so the 600 of the time-out are stepped by hand for this
            // switch.
            for (int i = 0; i < 12; ++i)
            {
                krTest::NodeClock().Advance(kTick);
                fresh.HandleTimer(kTick);
            }
            EXPECT_EQ(device.HeardSince(first).size(), 1u) << "nothing is asked again";
        }
        EXPECT_EQ(fresh.GetOperation(), krZYR_OP_IDLE);
        // The exact flags are compared: a hidden output does not keep the tell-owner flag that a
        // shown one has.
        EXPECT_EQ(fresh.GetMergeOutput(0)->GetFlags(), c.outputsAsked ? gxPROP_TELL_OWNER : 0x2);
        // Removes the entries that point at this switch before it goes out of scope.
        fresh.ClearUpdatePropList();
    }
}

// Unlike a read of the same firmware, which stays open until its time-out, a verification is
// finished as soon as the record has been compared.
TEST_F(krZYRSwitchV2Test, VerifyOfOldFirmwareEndsAfterTheRecord)
{
    SetDeviceRecord("V2.10");
    MakeSwitchEqual();
    sw.Verify();
    link.Exchange(sw);
    EXPECT_EQ(device.HeardSince(0), Heard({"41"}));
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    EXPECT_FALSE(sw.IsModified());
}

// A version without a number is a case of its own: the outputs are not requested, yet they are not
// hidden either. The read ends by its time-out, after 12 ticks of 50.
TEST_F(krZYRSwitchV2Test, VersionWithoutDigitsAsksNothingAndTimesOut)
{
    SetDeviceRecord("beta");
    sw.Read();
    link.Exchange(sw);
    EXPECT_EQ(device.HeardSince(0), Heard({"41"}));
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_READ);
    Tick(12);
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    EXPECT_FALSE(sw.GetMergeOutput(0)->HasFlag(gxPROP_HIDDEN));
}

// What a verification files for each difference.
TEST_F(krZYRSwitchV2Test, VerifyTable)
{
    // Differences in the record share one entry, filed under the name of the backlight property.
    // Lock, backlight and name add an entry of their own before it; a port block adds none.
    const wxString global = sw.BacklightProperty().GetName() + "|Global properties";
    const wxString merge3 = sw.GetMergeOutput(2)->GetName();
    struct Case
    {
        const char* what;
        // Alters the device after switch and device were made equal, so it is the one difference
        // the verification can find.
        std::function<void()> change;
        std::vector<wxString> entries;
        bool lockHidden;
    };
    // In the case without a lock, the switch holds lock on and the device reports 0: the property
    // is hidden and no difference is filed.
    const std::vector<Case> cases = {
        {"equal", [] {}, {}, false},
        {"no lock on the switch", [this] { record.bytes[26] = 0; }, {}, true},
        {"lock", [this] { record.bytes[26] = 1; }, {"Lock|Lock", global}, false},
        {"backlight", [this] { record.bytes[29] = 1; }, {"Backlight|Backlight", global}, false},
        {"name", [this] { record.PutName("Truss Right"); }, {"Name|Name", global}, false},
        {"port block", [this] { record.Block(0)[2] = 9; }, {global}, false},
        {"merge output",
         [this] { model.GetMergeOutput(2)->GetSettings().output.outputMode = 1; },
         {merge3 + "|" + merge3},
         false},
        // The control VLAN and the version are taken, never a difference.
        {"control VLAN", [this] { record.bytes[30] = 9; }, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        krZYRSwitch8TG checked;
        Connect(checked);
        SetDeviceRecord();
        // First both sides are made equal, then the change is applied. In the other order the
        // switch would take over the changed record and nothing would differ.
        checked.ReadSwitch(record, kRecordLength);
        for (int i = 0; i < krZYRSwitchV2::kMergeOutputs; ++i)
            checked.GetMergeOutput(i)->GetSettings() = model.GetMergeOutput(i)->GetSettings();
        c.change();

        checked.Verify();
        link.Exchange(checked);
        EXPECT_EQ(checked.GetOperation(), krZYR_OP_IDLE);
        // Entries looks for sw, so the same filter is repeated here for the switch of this case.
        std::vector<wxString> entries;
        for (const krUpdatePropEntry* entry : updateList)
            if (entry->node == &checked)
                entries.push_back(entry->propertyName + "|" + entry->displayText);
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(checked.IsModified(), !c.entries.empty());
        EXPECT_EQ(checked.LockProperty().HasFlag(gxPROP_HIDDEN), c.lockHidden);
        // Holds in each case, also where the device's byte 30 was changed: 9 + 2 * 256 = 521 is
        // taken over without an entry.
        EXPECT_EQ(checked.ControlVlanProperty().GetValue(),
                  GetU16LE(&record.bytes[tZyrProgramSwitchV2::kControlVlan]));
        checked.ClearUpdatePropList();
        // SetDeviceRecord resets the record and Merge 2, not Merge 3, so the change of the merge
        // output case is undone here.
        model.GetMergeOutput(2)->GetSettings().output.outputMode = 0;
    }
}

// A name longer than the record's field used to be compared whole, so every verification of
// the programmed switch failed; the switch compares the name as it was sent.
TEST_F(krZYRSwitchV2Test, LongNameVerifiesAsItWasSent)
{
    // Both names exceed the 16 bytes of the field; the second has 17 characters, one of which
    // takes two bytes in UTF-8.
    for (const wxString& name :
         {wxString("Truss Left Downstage"), wxString::FromUTF8("Bühne Links Unten")})
    {
        SCOPED_TRACE(name);
        sw.NameProperty().SetValue(name);
        MakeSwitchEqual();
        // MakeSwitchEqual has put the record's name into the switch, so the long name is set once
        // more.
        sw.NameProperty().SetValue(name);
        // The device now holds what the switch would send, with the name cut to its field, while
        // the property still has the long one.
        record = sw.BuildRecord();
        record.bytes[krZyrNet::kOpcodeOffset] = 0x41;
        // A built record carries no version. Without digits in it the outputs would not be asked
        // and the verification would not run to its end.
        PutText(&record.bytes[32], 34, "V2.11");
        sw.Verify();
        link.Exchange(sw);
        EXPECT_TRUE(Entries().empty());
        EXPECT_FALSE(sw.IsModified());
        sw.ClearUpdatePropList();
    }
}

// Replies too short for the record used to be read past their end, and the texts ran to the
// first zero byte wherever it was; short replies are dropped and each text ends at its field.
TEST_F(krZYRSwitchV2Test, ShortRecordIsDroppedAndTextsEndAtTheirField)
{
    // One byte less than the 194 at which the last port block ends. The reply is dropped, so the
    // read keeps waiting and the version keeps its initial "-".
    recordReplyLength = 193;
    sw.Read();
    link.Exchange(sw);
    EXPECT_EQ(device.HeardSince(0), Heard({"41"}));
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_READ);
    EXPECT_EQ(sw.SoftwareVersionProperty().GetValue(), "-");

    // 194 bytes carry every field; name and version fill their fields without a zero.
    recordReplyLength = 194;
    // Bytes 8 to 23 are the entire name field, without a terminating zero inside it.
    std::fill(record.bytes.begin() + 8, record.bytes.begin() + 24, 'N');
    record.bytes[26] = 'X';
    std::fill(record.bytes.begin() + 32, record.bytes.begin() + 66, '2');
    // Directly behind the version field: a text that ran on would have 35 characters and end in 7.
    record.bytes[66] = '7';
    // Keeps the exchange to the record, which is all that this part looks at.
    answerOutputs = false;
    sw.Read();
    link.Exchange(sw);
    EXPECT_EQ(sw.NameProperty().GetValue(), wxString(16, 'N'));
    EXPECT_EQ(sw.SoftwareVersionProperty().GetValue(), wxString(34, '2'));
}

// A verify whose first output goes unanswered ends unequal at the time-out.
TEST_F(krZYRSwitchV2Test, VerifyWhoseFirstOutputIsUnansweredEndsUnequal)
{
    MakeSwitchEqual();
    answerOutputs = false;
    sw.Verify();
    link.Exchange(sw);
    // Serving the device again before counting lets a further request show up in the list.
    device.Serve();
    EXPECT_EQ(device.HeardSince(0), Heard({"41", "31 0"}));
    EXPECT_FALSE(sw.ValidTimeOut());
    // 12 * 50 = 600 passes the time-out.
    Tick(12);
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    // No difference was found up to here. An output that did not answer counts as unequal, so the
    // switch must not appear verified.
    EXPECT_TRUE(sw.IsModified());
    device.Serve();
    EXPECT_EQ(device.HeardSince(0).size(), 2u) << "not sent again";
}

// The show file keeps the ports, the outputs and the identity; the TG's control VLAN comes from
// the switch only.
TEST_F(krZYRSwitchV2Test, ShowFileKeepsPortsAndOutputs)
{
    sw.IDProperty().SetValue(4711);
    // Differs from the initial 1, so that the loaded switch shows whether the value went through
    // the file.
    sw.ControlVlanProperty().SetValue(7);
    sw.GetSwitchPort(0)->SetPortFromString("n,12");
    sw.GetSwitchPort(0)->SetPortAlias("FOH");
    ASSERT_TRUE(sw.GetSwitchPort(2)->ConfigureLoopPartner(Port::TrunkLoop, 3, false));
    sw.GetSwitchPort(6)->SetPortType(Port::TypeFiber);
    sw.GetMergeOutput(1)->GetSettings().output.outputMode = krOUTPUT_SOFTPATCH;
    sw.GetMergeOutput(1)->GetSettings().output.primaryTable[0] = 9;

    wxXmlDocument document;
    // The document owns its root node and deletes it.
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "NetworkItems"));
    sw.SaveToXml(document.GetRoot());
    krZYRSwitch8TG loaded;
    // SaveToXml adds the switch as a child of the root; loading starts from that child, so it must
    // exist.
    ASSERT_NE(document.GetRoot()->GetChildren(), nullptr);
    loaded.LoadFromXml(document.GetRoot()->GetChildren());

    EXPECT_EQ(loaded.GetID(), 4711u);
    // The 1 is the value a new switch starts with, not the 7 set above.
    EXPECT_EQ(loaded.ControlVlanProperty().GetValue(), 1u);
    for (int i = 0; i < krZYRSwitchV2::kSwitchPorts; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded.GetSwitchPort(i)->GetValueString(), sw.GetSwitchPort(i)->GetValueString());
        EXPECT_EQ(loaded.GetSwitchPort(i)->GetPortAlias(), sw.GetSwitchPort(i)->GetPortAlias());
    }
    // The pair was configured from port index 2 alone; its partner must come back from the file
    // pointing at it.
    EXPECT_EQ(loaded.GetSwitchPort(3)->GetLoopPartner(), 2);
    EXPECT_TRUE(loaded.GetMergeOutput(1)->IsSoftPatched());
    EXPECT_EQ(loaded.GetMergeOutput(1)->GetSettings().output.primaryTable[0], 9);
}

// Link states of poll replies and their log lines.
TEST_F(krZYRSwitchV2Test, LinkChangesAreLogged)
{
    // Link states are taken from a poll reply while the switch is online; otherwise the reply
    // would start a verification or be left aside.
    sw.SetStatus(krITEM_ONLINE);
    struct Case
    {
        int state;
        const char* line;
    };
    // The order matters: a line appears on a change, so each state differs from the one before,
    // beginning with the initial 0.
    const Case cases[] = {{3, "Port 4 Connected (1GB)"},
                          {2, "Port 4 Connected (100MBit)"},
                          {1, "Port 4 Connected (10MBit)"},
                          {0, "Port 4 Disconnected"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        logged.clear();
        Poll(8, {0, 0, 0, static_cast<uint8_t>(c.state), 0, 0, 0, 0});
        EXPECT_EQ(logged, std::vector<wxString>({c.line}));
        EXPECT_EQ(sw.GetPortStatus(3), c.state);
    }
    logged.clear();
    Poll(8, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(logged.empty()) << "no change, no line";

    sw.GetSwitchPort(3)->SetPortAlias("FOH Rack");
    Poll(8, {0, 0, 0, 3, 0, 0, 0, 0});
    EXPECT_EQ(logged, std::vector<wxString>({"FOH Rack Connected (1GB)"}));

    logged.clear();
    // The state is stored although no line is written, so the value read back is the one the
    // device sent.
    Poll(8, {0, 0, 0, 9, 0, 0, 0, 0});
    EXPECT_TRUE(logged.empty()) << "an unknown state has no text";
    EXPECT_EQ(sw.GetPortStatus(3), 9);
}

// For a port in a loop, a link change is reported as a matter of the pair. The port that changed
// is named first, and an alias replaces the port number.
TEST_F(krZYRSwitchV2Test, LoopPairReportsFailedAndBackWithBothPorts)
{
    sw.SetStatus(krITEM_ONLINE);
    ASSERT_TRUE(sw.GetSwitchPort(0)->ConfigureLoopPartner(Port::TrunkLoop, 1, false));
    ASSERT_EQ(sw.GetSwitchPort(1)->GetLoopPartner(), 0);
    // Both links come up in one reply, and each port reports the loop. The line of Port 1 requires
    // the link of Port 2, so the partner's state is taken from this reply and not from the one
    // before.
    Poll(8, {3, 3, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(logged, std::vector<wxString>(
                          {"Loop is Back (Port 1 & Port 2)", "Loop is Back (Port 2 & Port 1)"}));

    logged.clear();
    Poll(8, {0, 3, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(logged, std::vector<wxString>({"Loop Failed (Port 1 & Port 2)"}));

    logged.clear();
    sw.GetSwitchPort(1)->SetPortAlias("Stage Box");
    Poll(8, {3, 3, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(logged, std::vector<wxString>({"Loop is Back (Port 1 & Stage Box)"}));

    logged.clear();
    Poll(8, {3, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(logged, std::vector<wxString>({"Loop Failed (Stage Box & Port 1)"}));

    // The partner has no link: the port's return is not the loop's.
    logged.clear();
    // Port 1 goes from 3 to 0 and gives the one expected line. Port 2 was already down, and the
    // second reply brings back Port 1 alone, which gives none.
    Poll(8, {0, 0, 0, 0, 0, 0, 0, 0});
    Poll(8, {3, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(logged, std::vector<wxString>({"Loop Failed (Port 1 & Stage Box)"}));
    // A partner beyond the reported ports never brings the loop back.
    logged.clear();
    // With a count of 1 the second state byte is outside the reported ports. Port 2 therefore
    // counts as having no link, even though the byte says 3.
    Poll(1, {0, 3, 0, 0, 0, 0, 0, 0});
    Poll(1, {3, 3, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(logged, std::vector<wxString>({"Loop Failed (Port 1 & Stage Box)"}));
}

// Poll replies used to be read at 44 + count whatever had arrived. A reply too short for the
// states of the ports it reports is dropped; of a longer one only the first eight are taken.
TEST_F(krZYRSwitchV2Test, PollReplyIsReadOnlyAsFarAsItArrived)
{
    sw.SetStatus(krITEM_ONLINE);
    // Eight ports announced but four states delivered: the whole reply is dropped, including the
    // states that did arrive.
    Poll(8, {3, 3, 3, 3});
    EXPECT_EQ(LinkStates(), std::vector<int>(8, 0));
    EXPECT_TRUE(logged.empty());

    // A smaller count is valid if its states are there; ports 5 to 8 keep what they had.
    Poll(4, {3, 2, 1, 3});
    EXPECT_EQ(LinkStates(), std::vector<int>({3, 2, 1, 3, 0, 0, 0, 0}));
    EXPECT_EQ(logged.size(), 4u);

    logged.clear();
    Poll(10, {0, 0, 0, 0, 0, 0, 0, 2, 3, 3});
    EXPECT_EQ(LinkStates(), std::vector<int>({0, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(logged.back(), "Port 8 Connected (100MBit)");
    // Ports 1 to 4 lose their link and Port 8 gains one: five changes, five lines.
    EXPECT_EQ(logged.size(), 5u);

    logged.clear();
    // A count of 0 changes nothing, so Port 8 keeps its state 2.
    Poll(0, {});
    EXPECT_EQ(LinkStates(), std::vector<int>({0, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_TRUE(logged.empty());
}

// A switch just found (created) is not verified: its detection, which follows the reply,
// reads it.
TEST_F(krZYRSwitchV2Test, SwitchNotOnlineIsVerifiedByItsPollReply)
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
        Poll(8, {3, 3, 3, 3, 3, 3, 3, 3});
        EXPECT_EQ(sw.GetOperation(), c.verified ? krZYR_OP_VERIFY : krZYR_OP_IDLE);
        link.Exchange(sw);
        const Heard heard = device.HeardSince(first);
        // For the verified cases the first request is the one for the record; a created switch
        // sends nothing.
        EXPECT_EQ(heard.empty() ? "" : heard.front(), c.verified ? "41" : "");
        EXPECT_EQ(LinkStates(), std::vector<int>(8, 0)) << "no link state taken";
        EXPECT_TRUE(logged.empty());
        // 40 * 50 = 2000 lets whatever is still running end before the next case sets a new
        // status.
        Tick(40);
        sw.ClearUpdatePropList();
    }
}

// The read that a new switch starts is not broken off by the poll replies that follow it
// before the switch is online: neither the link states nor the sender record and status the
// dispatcher applies after them (which find the switch detected) start another request. Once
// that read had ended, the next reply used to verify the switch and its detection to read it
// again.
TEST_F(krZYRSwitchV2Test, PollReplyOfASwitchNotOnlineLeavesARunningReadAlone)
{
    // Covers both moments at which the poll reply can arrive: with the read still waiting for its
    // record, and with the read finished.
    for (const bool readEnded : {false, true})
    {
        SCOPED_TRACE(readEnded);
        krZYRSwitch8TG found;
        Connect(found);
        found.SetStatus(krITEM_CREATED);
        const size_t first = device.GetRequests().size();
        found.Read();
        if (readEnded)
            link.Exchange(found);
        Poll(8, {3, 3, 3, 3, 3, 3, 3, 3}, &found);
        // Applied after the link states, in the order of the dispatcher. UpdateStatus then brings
        // the switch online, and neither call may start a request.
        found.UpdateSender(device.GetAddress(), wxString(), 0);
        found.UpdateStatus();
        EXPECT_EQ(found.GetOperation(), readEnded ? krZYR_OP_IDLE : krZYR_OP_READ);
        EXPECT_EQ(found.GetStatus(), krITEM_ONLINE);
        // The switch was still in the created status when the reply arrived, so its states of 3
        // were not taken.
        EXPECT_EQ(found.GetPortStatus(0), 0);
        link.Exchange(found);
        const Heard heard = device.HeardSince(first);
        // The single request is the one from Read; a second would mean that the reply had started
        // a verification or another read.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "41"), 1) << "the record asked once";
    }
}

// The two models, as their constructors set them up.
TEST(krZYRSwitchV2Models, ConstructorsSetRowsPortsAndOutputsPerModel)
{
    struct Case
    {
        std::unique_ptr<krZYRSwitchV2> sw;
        const char* itemType;
        int idFlags;
        int ipFlags;
        int controlVlanFlags;
        bool vlans;
        std::vector<bool> fiber;
    };
    // Flags that a model leaves as its base has them are read from a temporary base object, so the
    // expectation follows the base; the others are written out.
    Case cases[] = {
        {std::make_unique<krZYRSwitch8TG>(),
         "ZYR Korvid switch8 TG",
         gxPROP_COLUMN,
         krZYRNode().IPAddressProperty().GetFlags(),
         gxPROP_READONLY | gxPROP_NO_XML,
         true,
         {false, false, false, false, false, false, true, true}},
        {std::make_unique<krZYRSwitch8PR2>(), "ZYR Korvid switch8 PR2",
         krZYRNodeV2().IDProperty().GetFlags(), gxPROP_COLUMN | gxPROP_TELL_OWNER,
         gxPROP_HIDDEN | gxPROP_NO_XML, false, std::vector<bool>(8, false)},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.itemType);
        krZYRSwitchV2& sw = *c.sw;
        EXPECT_EQ(sw.ItemTypeProperty().GetValue(), c.itemType);
        EXPECT_EQ(sw.GetDeviceCode(), 0xF1);
        EXPECT_EQ(sw.NodeGenerationProperty().GetValue(), 3u);
        EXPECT_EQ(sw.GetMacroMask(), 0u);
        EXPECT_FALSE(sw.IsRdmCapable());
        EXPECT_EQ(sw.IDProperty().GetFlags(), c.idFlags);
        EXPECT_EQ(sw.IPAddressProperty().GetFlags(), c.ipFlags);
        EXPECT_EQ(sw.ControlVlanProperty().GetFlags(), c.controlVlanFlags);
        EXPECT_EQ(sw.ControlVlanProperty().GetValue(), 1u);
        EXPECT_EQ(sw.ControlVlanProperty().GetCategory(), sw.GetCategoryString("Control"));

        const wxArrayString ports = sw.GetPropertiesForCategory(sw.GetCategoryString("Port"));
        ASSERT_EQ(ports.size(), 8u);
        for (int i = 0; i < 8; ++i)
        {
            Port& port = *sw.GetSwitchPort(i);
            // The rows of the category come in port order, so row i leads to the object that
            // GetSwitchPort(i) returns.
            EXPECT_EQ(sw.FindPropertyByName(ports[static_cast<size_t>(i)]), &port);
            EXPECT_EQ(port.GetLabel(), wxString::Format("Port %d", i + 1));
            EXPECT_EQ(port.GetPortIndex(), i);
            EXPECT_EQ(port.HasNoVLAN(), !c.vlans);
            EXPECT_EQ(port.IsFiberAllowed(), c.fiber[static_cast<size_t>(i)]);
            EXPECT_TRUE(port.IsAutoTrunkHidden());
            EXPECT_EQ(sw.GetPortStatus(i), 0);
        }
        // An index outside 0 to 7 gives null on either side, so callers have to check the result.
        EXPECT_EQ(sw.GetSwitchPort(8), nullptr);
        EXPECT_EQ(sw.GetSwitchPort(-1), nullptr);

        const wxArrayString merges = sw.GetPropertiesForCategory(sw.GetCategoryString("Merge"));
        ASSERT_EQ(merges.size(), 4u);
        for (int i = 0; i < 4; ++i)
        {
            krOutputPortProperty& output = *sw.GetMergeOutput(i);
            EXPECT_EQ(sw.FindPropertyByName(merges[static_cast<size_t>(i)]), &output);
            EXPECT_EQ(output.GetLabel(), wxString::Format("Merge %d", i + 1));
            EXPECT_EQ(output.GetPacketPortNr(), i);
            EXPECT_EQ(output.GetGeneration(), 3);
            EXPECT_EQ(output.GetRdmMode(), -1);
            EXPECT_EQ(output.GetFlags(), gxPROP_TELL_OWNER);
            EXPECT_TRUE(output.CanTakeOver());
            // The qualified call reads the base class's list, which holds the merge outputs. The
            // switch's own list, asked below, is empty, so code that goes through it does not meet
            // them as DMX ports.
            EXPECT_EQ(sw.krZYRNode::GetDMXPortList()->at(static_cast<size_t>(i)), &output);
        }
        EXPECT_TRUE(sw.GetDMXPortList()->empty());
        EXPECT_EQ(sw.GetPort(0), nullptr);
        EXPECT_EQ(sw.GetSwitchFamily(), krZyrSwitchFamily::V2);
    }
}

// The VLAN objects reach the ports that carry a VLAN; the PR2's carry none.
TEST(krZYRSwitchV2Models, VLANsReachOnlyPortsWithAVLAN)
{
    krZYRSwitch8TG tg;
    krZYRSwitch8PR2 pr2;
    // Held by pointer so that it can be deleted while both switches are still alive.
    auto five = std::make_unique<krVLAN>();
    five->NumberProperty().SetValue(5);
    for (int i = 0; i < 8; ++i)
    {
        // Ports 1 and 2 use the VLAN's number and the other six stay on 1, for which no object is
        // handed over.
        tg.GetSwitchPort(i)->SetVLANNumber(i < 2 ? 5 : 1);
        // The number matches, so what keeps the VLAN object from these ports is that they carry no
        // VLAN.
        pr2.GetSwitchPort(i)->SetVLANNumber(5);
    }
    EXPECT_EQ(tg.GetVLANPorts().size(), 8u);
    EXPECT_TRUE(pr2.GetVLANPorts().empty());

    tg.SetVLANs({five.get()});
    pr2.SetVLANs({five.get()});
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(tg.GetSwitchPort(i)->GetSelectedVlan(), i < 2 ? five.get() : nullptr) << i;
        EXPECT_EQ(pr2.GetSwitchPort(i)->GetSelectedVlan(), nullptr) << i;
    }
    // Deleting the VLAN reaches the subscribed switch, whose ports forget it.
    five.reset();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(tg.GetSwitchPort(i)->GetSelectedVlan(), nullptr) << i;
    EXPECT_EQ(tg.GetSwitchPort(0)->GetVLANNumber(), 5) << "the number stays";
}

// Twelve lines: eight Ethernet ports, then four merge outputs. An alias stands in brackets after
// the port number, and a port without one has no brackets.
TEST(krZYRSwitchV2Models, PortStringsListEthernetPortsThenMergeOutputs)
{
    krZYRSwitch8PR2 sw;
    sw.GetSwitchPort(0)->SetPortAlias("FOH");
    const wxArrayString lines = sw.GetPortStrings();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Port 1 (FOH): " + sw.GetSwitchPort(0)->GetValueString());
    EXPECT_EQ(lines[0], "Port 1 (FOH): Normal | Auto");
    EXPECT_EQ(lines[7], "Port 8: " + sw.GetSwitchPort(7)->GetValueString());
    EXPECT_EQ(lines[8], "Merge 1: " + sw.GetMergeOutput(0)->GetValueString());
    EXPECT_EQ(lines[11], "Merge 4: " + sw.GetMergeOutput(3)->GetValueString());
}

TEST(krZYRSwitchV2Models, UsesTheUniversesOfItsMergeOutputs)
{
    krZYRSwitch8TG sw;
    EXPECT_EQ(sw.UsesUniverse(4, 1), krUSE_NONE);
    krOutputPortSettings& merge3 = sw.GetMergeOutput(2)->GetSettings();
    merge3.output.outputMode = krOUTPUT_SINGLE;
    merge3.primary.index = 4;
    merge3.primary.type = 1;
    EXPECT_EQ(sw.UsesUniverse(4, 1), krUSE_SINGLE_OUTPUT);
    // Index and type must both match: the same index with another type is a different universe.
    EXPECT_EQ(sw.UsesUniverse(4, 0), krUSE_NONE);
    merge3.primary = krPortUniverse();
}

// The factory's tables name the models' classes by Item Type and platform code.
TEST(krZYRSwitchV2Models, FactoryTablesMakeBothModels)
{
    struct Case
    {
        const char* itemType;
        unsigned short platform;
        const wxClassInfo* info;
    };
    const Case cases[] = {{"ZYR Korvid switch8 TG", 792, wxCLASSINFO(krZYRSwitch8TG)},
                          {"ZYR Korvid switch8 PR2", 12302, wxCLASSINFO(krZYRSwitch8PR2)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.itemType);
        const wxString byType = krNetworkItemFactory::GetClassForItemType(c.itemType);
        EXPECT_EQ(byType, krNetworkItemFactory::GetClassForPlatform(c.platform));
        // The factory hands out class names, not objects; wxWidgets creates the object by that
        // name and returns null for a name it does not know.
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(byType));
        ASSERT_NE(made, nullptr);
        // Compares the exact class, so that a model made as its base class or as the other model
        // would fail.
        EXPECT_EQ(made->GetClassInfo(), c.info);
        auto* sw = wxDynamicCast(made.get(), krZYRSwitchV2);
        ASSERT_NE(sw, nullptr);
        EXPECT_EQ(sw->ItemTypeProperty().GetValue(), c.itemType);
    }
}

// Plan details, drawn four times enlarged onto a black picture.
class krZYRSwitchV2DrawingTest : public testing::Test
{
protected:
    static constexpr int kZoom = 4;

    // Draws the details into a new picture. The argument scale is passed on to the switch as the
    // zoom of the plan; the enlargement to picture pixels is done by the context.
    wxImage Draw(krZYRSwitchV2& sw, float scale = 1)
    {
        wxImage image(200, 150);
        image.Clear(0);
        std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(image));
        // An expectation instead of an assertion, because a gtest assertion cannot be used in a
        // function that returns a value; hence the condition that follows.
        EXPECT_NE(context, nullptr);
        if (context)
        {
            // Without smoothing, pixels keep the plain colour of their shape and can be compared
            // with it.
            context->SetAntialiasMode(wxANTIALIAS_NONE);
            context->Scale(kZoom, kZoom);
            sw.DrawObjectDetails(context.get(), scale, 0);
        }
        // The context has to be destroyed before the image is returned, since it may write its
        // drawing back to the image only then.
        context.reset();
        return image;
    }

    // Centres in picture pixels: the status dot, a port's VLAN square corner and link dot.
    static wxPoint Dot() { return {22 * kZoom, 17 * kZoom}; }
    // Ports lie 20 picture pixels apart, which is 5 plan units at a zoom of 4. For port index 1
    // the corner is at 32,122 and the link dot at 40,130.
    static wxPoint Vlan(int i) { return {11 + 20 * i + 1, 122}; }
    static wxPoint Link(int i) { return {11 + 20 * i + 9, 130}; }

    static void ExpectColour(const wxImage& image, wxPoint at, const wxColour& colour)
    {
        // Allows a small deviation, as drawing may round colour values.
        EXPECT_LE(planDrawing::ColourDistance(image, at.x, at.y, colour), 6)
            << "at " << at.x << "," << at.y << " expected " << colour.GetAsString().ToStdString();
    }

    planDrawing::ContentScale contentScale{1};
};

TEST_F(krZYRSwitchV2DrawingTest, StatusDotColourPerStatus)
{
    krZYRSwitch8TG sw;
    // Differs from the fixed status colours, so that the statuses which show the item's own colour
    // can be told from the others.
    sw.ColorProperty().SetValue(wxColour(20, 40, 200));
    struct Case
    {
        int status;
        wxColour colour;
    };
    const Case cases[] = {
        {krITEM_LOST, wxColour(177, 0, 0)},       {krITEM_ONLINE, wxColour(55, 177, 0)},
        {krITEM_CONFLICT, wxColour(207, 200, 0)}, {krITEM_LOADED, wxColour(20, 40, 200)},
        {krITEM_CREATED, wxColour(20, 40, 200)},  {krITEM_SCANNED, wxColour(20, 40, 200)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        sw.SetStatus(c.status);
        // Checks the colour the switch names and, below, the one that really reaches the picture.
        EXPECT_EQ(sw.GetStatusDotColour(), c.colour);
        ExpectColour(Draw(sw), Dot(), c.colour);
    }
    // Zoomed out beyond the details nothing is drawn.
    ExpectColour(Draw(sw, 5), Dot(), *wxBLACK);
}

TEST_F(krZYRSwitchV2DrawingTest, PortsShowVLANColourAndLinkStateAndKeepItWhenLost)
{
    krZYRSwitch8TG tg;
    tg.ColorProperty().SetValue(wxColour(20, 40, 200));
    krVLAN five;
    five.NumberProperty().SetValue(5);
    five.ColorProperty().SetValue(wxColour(200, 0, 200));
    tg.GetSwitchPort(1)->SetVLANNumber(5);
    tg.SetVLANs({&five});
    // Has to come before the poll reply, whose link states are taken only from an online switch.
    tg.SetStatus(krITEM_ONLINE);
    // 44 bytes of head plus eight link states; the opcode is byte 7 and the port count byte 43.
    Bytes poll(52, 0);
    krZyrNet::PutMagicAndVersion(poll.data());
    poll[7] = krZyrNet::kOpPollReply;
    poll[43] = 8;
    // The first four ports cover the states 0 to 3; the colours in links below stand in the same
    // order.
    const uint8_t states[] = {0, 1, 2, 3, 0, 0, 0, 0};
    std::copy(std::begin(states), std::end(states), poll.begin() + 44);
    tZyrDatagram datagram;
    ASSERT_TRUE(tZyrDatagram::Unpack(poll.data(), poll.size(), 0x7F000005, datagram));
    tg.UpdatePortAndLoopStatus(datagram, false);

    const wxColour links[] = {wxColour(177, 0, 0), wxColour(250, 250, 50), wxColour(220, 100, 20),
                              wxColour(55, 177, 0)};
    // The second pass draws the switch as lost without a new reply: the ports still show the last
    // states received.
    for (int status : {krITEM_ONLINE, krITEM_LOST})
    {
        SCOPED_TRACE(status);
        tg.SetStatus(status);
        const wxImage image = Draw(tg);
        for (int i = 0; i < 4; ++i)
            ExpectColour(image, Link(i), links[i]);
        // Port 1 is on VLAN 1, for which there is no object, so its square takes the switch's own
        // colour; Port 2 takes the colour of VLAN 5.
        ExpectColour(image, Vlan(0), wxColour(20, 40, 200));
        ExpectColour(image, Vlan(1), wxColour(200, 0, 200));
    }

    // The PR2's ports have no VLAN: no square around the link dot.
    krZYRSwitch8PR2 pr2;
    const wxImage image = Draw(pr2);
    ExpectColour(image, Vlan(0), *wxBLACK);
    // No poll reply was given to this switch, so its link state is the initial 0 and the dot has
    // the first colour.
    ExpectColour(image, Link(0), links[0]);
}
} // namespace

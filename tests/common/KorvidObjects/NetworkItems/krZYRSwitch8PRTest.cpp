// The eight-port PR switch read, verified, programmed and tested over real UDP against a fake
// switch on loop-back, its link and loop reports, its plan details and its creation.
#include "../NodeServicesDouble.h"
#include "../ZyrDeviceLink.h"
#include "../ZyrDeviceShow.h"
#include "ScopedCType.h"
#include "SteppedClock.h"
#include "TestSupport.h"

#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch8PR.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krZyrNetDatagram.h"
#include "KorvidObjects/krZyrSwitchRecords.h"

#include <wx/graphics.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using Heard = std::vector<std::string>;

// The record and cable-test opcodes of this switch. HeardSince writes an opcode in hex, so the
// expected lists show the first two as "40" and "41".
constexpr uint8_t kOpProgramSwitch = 0x40;
constexpr uint8_t kOpReadSwitch = 0x41;
constexpr uint8_t kOpCableTest = 0x42;
// A status byte of the password reply, not an opcode, though it has the same value as
// kOpProgramSwitch. With 0x00 in its place the switch asks for another password.
constexpr uint8_t kAccepted = 0x40;
// One timer step. The clock and HandleTimer are both given it, so that the time they see stays
// equal.
constexpr int kTick = 50;
constexpr size_t kRecordLength = tZyrSwitch8PR::kLength;

// Writes the mode straight into the settings, past the property's own change handling. A test that
// needs the switch to know of the change calls PropertyChanged itself.
void SoftPatch(krOutputPortProperty& output)
{
    output.GetSettings().output.outputMode = krOUTPUT_SOFTPATCH;
}

// Holds a switch model and the memory of the fake device it talks to. DeviceHolds fills that
// memory, Answer replies from it and overwrites it when programmed, so a Program followed by a
// Verify or Read sees what really went over the wire.
class krZYRSwitch8PRTest : public krTest::ZyrDeviceShow
{
protected:
    // One call of the log observer, kept so that tests can check the sender and the alert flag as
    // well as the text.
    struct Logged
    {
        wxString text;
        gxObjectWithProperties* sender;
        bool alert;
    };

    void SetUp() override
    {
        krTest::ZyrDeviceShow::SetUp();
        // A global that outlives the test, so it is set before and after each one.
        g_YesToAllActive = -1;
        Connect(sw);
        sw.NameProperty().SetValue("Stage Left");
        // The device is filled from a second model with the same name, so a change a test makes to
        // sw does not reach the device until it is programmed.
        krZYRSwitch8PR fresh;
        fresh.NameProperty().SetValue("Stage Left");
        DeviceHolds(fresh);
        // The observer captures this fixture, so TearDown has to remove it before the fixture goes
        // away.
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties* sender, bool alert) {
            logged.push_back({text, sender, alert});
        });
    }

    void TearDown() override
    {
        krSetLogObserver({});
        // Entries of the update list point at their node, so those of sw are removed while sw
        // still exists.
        sw.ClearUpdatePropList();
        g_YesToAllActive = -1;
        g_ProgramNodePopupShown = false;
        krTest::ZyrDeviceShow::TearDown();
    }

    // The fake switch holds what the model would program: its record, the port record of
    // every merge output and the soft-patch blocks of the soft-patched ones.
    void DeviceHolds(krZYRSwitch8PR& model)
    {
        tZyrSwitch8PR record;
        // The name becomes bytes in the encoding of the current C locale, so a name outside ASCII
        // depends on the locale the test has set.
        record.PutName(std::string(model.NameProperty().GetValue().mb_str(wxConvLocal)));
        // Each Ethernet port adds its own part to the one shared record, at the place given by its
        // position.
        for (int i = 0; i < krZYRSwitch8PR::kPortCount; ++i)
            model.GetEthernetPort(i).FillProgramSwitchPacket(&record, i);
        storedRecord.assign(record.bytes.begin(), record.bytes.end());
        storedPorts.clear();
        storedBlocks.clear();
        for (int p = 0; p < krZYRSwitch8PR::kMergeCount; ++p)
        {
            krOutputPortProperty& output = model.GetMergeOutput(p);
            // The buffer starts at the largest size, and the length returned by the fill call then
            // cuts it to what this output really uses.
            Bytes port(krPortRecord::kMaxLength, 0);
            port.resize(static_cast<size_t>(output.FillProgramPortPacket(p, port.data())));
            storedPorts[p] = port;
            if (!output.IsSoftPatched())
                continue;
            // A soft-patched output has three blocks, 0 to 2, the same ones that are heard as "32
            // 0 0", "32 0 1" and "32 0 2" when Merge 1 is programmed.
            for (int block = 0; block <= 2; ++block)
            {
                Bytes part(krPortRecord::kSoftpatchLength, 0);
                ASSERT_TRUE(output.SetSoftPatchPartInPacket(block, part.data(), 2));
                // The fill call is not told the port, so it is put in here. BlockKey reads the
                // same byte when the block is asked for.
                part[krPortRecord::kPort] = static_cast<uint8_t>(p);
                storedBlocks[{p, block}] = part;
            }
        }
    }

    // The fake switch answers from what it holds and keeps what it is programmed with.
    bool Answer(const Bytes& request) override
    {
        // Returns false when no reply was set for the request: the opcode is in silent, is not
        // handled here, or nothing long enough is stored.
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        if (silent.count(opcode))
            return false;
        Bytes reply;
        switch (opcode)
        {
        case kOpReadSwitch:
            reply = storedRecord;
            // Cuts the record or fills it with zeros, so a test can choose any reply length
            // without touching the stored contents.
            reply.resize(recordReplyLength, 0);
            break;
        case krZyrNet::kOpReadPort:
            // A port that was never stored gives an empty reply, because the map creates an empty
            // entry for an unknown key. The length check below then leaves the request unanswered.
            reply = storedPorts[request[krPortRecord::kPort]];
            break;
        case krZyrNet::kOpReadSoftpatch:
            reply = storedBlocks[BlockKey(request)];
            break;
        case kOpProgramSwitch:
            // The request is kept whole, header included. Reading it back works because the opcode
            // byte is overwritten with that of the read before the reply is set.
            storedRecord = request;
            reply = Acknowledge(request);
            break;
        case krZyrNet::kOpProgramPort:
            storedPorts[request[krPortRecord::kPort]] = request;
            reply = Acknowledge(request);
            break;
        case krZyrNet::kOpProgramSoftpatch:
            storedBlocks[BlockKey(request)] = request;
            reply = Acknowledge(request);
            break;
        case krZyrNet::kOpAllowProgramming:
            reply = Acknowledge(request);
            // Acknowledge has only echoed the request, so the password result is written over it
            // here.
            reply[krZyrNet::kStatusOffset] = passwordStatus;
            break;
        default:
            return false;
        }
        // The header is written into the reply next, so a reply shorter than the header must not
        // get that far.
        if (reply.size() < krZyrNet::kHeaderLength)
            return false;
        krZyrNet::PutMagicAndVersion(reply.data());
        reply[krZyrNet::kOpcodeOffset] = opcode;
        device.SetReply(opcode, reply);
        return true;
    }

    // The port and block of a soft-patch request or packet.
    static std::pair<int, int> BlockKey(const Bytes& request)
    {
        return {request[krPortRecord::kPort], request[krPortRecord::kBlock]};
    }

    // Builds a ten-byte reply whose bytes 8 and 9 repeat those of the request. They stay zero when
    // the request is too short to have them.
    static Bytes Acknowledge(const Bytes& request)
    {
        Bytes reply = Header(request[krZyrNet::kOpcodeOffset], 10);
        reply[8] = request.size() > 8 ? request[8] : 0;
        reply[9] = request.size() > 9 ? request[9] : 0;
        return reply;
    }

    void Exchange() { link.Exchange(sw); }

    // The update list is shared by all switches of a test, so the entries are picked by node.
    // Their order is kept, and the tests compare it.
    std::vector<wxString> EntriesOf(const krZYRSwitch8PR& node) const
    {
        std::vector<wxString> entries;
        for (const krUpdatePropEntry* entry : updateList)
            if (entry->node == &node)
                entries.push_back(entry->propertyName);
        return entries;
    }

    std::vector<wxString> LoggedTexts() const
    {
        std::vector<wxString> texts;
        for (const Logged& line : logged)
            texts.push_back(line.text);
        return texts;
    }

    // Declared before sw and therefore destroyed after it. Its opened list records the dialogs the
    // switch asks for.
    krTest::NodeServicesDouble nodeServices;
    krZYRSwitch8PR sw;
    Bytes storedRecord;
    std::map<int, Bytes> storedPorts;
    // Keyed by merge output and block, so {3, 1} is the second block of Merge 4.
    std::map<std::pair<int, int>, Bytes> storedBlocks;
    // Opcodes that Answer leaves without a reply. Putting one here stops a run at a chosen
    // request.
    std::set<uint8_t> silent;
    size_t recordReplyLength = kRecordLength;
    uint8_t passwordStatus = kAccepted;
    std::vector<Logged> logged;
};

TEST_F(krZYRSwitch8PRTest, IsBuiltAsTheSwitchModel)
{
    EXPECT_EQ(sw.ItemTypeProperty().GetValue(), "ZYR Korvid switch8 PR");
    EXPECT_EQ(sw.GetDeviceCode(), 8);
    EXPECT_EQ(sw.NodeGenerationProperty().GetValue(), 2u);
    EXPECT_EQ(sw.LockProperty().GetFlags(), gxPROP_HIDDEN);
    EXPECT_EQ(sw.BacklightProperty().GetFlags(), gxPROP_HIDDEN);
    EXPECT_EQ(sw.IDProperty().GetFlags(), 0x52);
    EXPECT_EQ(sw.IPAddressProperty().GetFlags(), 0x240);
    EXPECT_TRUE(sw.IsWaitingForFirstPoll());
    EXPECT_EQ(sw.GetClassInfo()->GetBaseClassName1(), wxString("krZYRNodeV2"));

    // The category lists property names in order. Each name is looked up again and compared by
    // address, which shows that position i and GetEthernetPort(i) mean the same object.
    const wxArrayString ports =
        sw.GetPropertiesForCategory(gxObjectWithProperties::GetCategoryString("Port"));
    ASSERT_EQ(ports.size(), 8u);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        krSwitchPortProperty& port = sw.GetEthernetPort(i);
        EXPECT_EQ(sw.FindPropertyByName(ports[static_cast<size_t>(i)]), &port);
        EXPECT_EQ(port.GetLabel(), wxString::Format("Port %d", i + 1));
        EXPECT_TRUE(port.HasFlag(gxPROP_TELL_OWNER));
        EXPECT_EQ(port.GetMode(), krSwitchPortProperty::kModeNormal);
        EXPECT_EQ(sw.GetLinkState(i), 0);
    }

    // The merge outputs are the DMX ports: take-over, view output and port requests reach
    // them by position.
    const wxArrayString merges =
        sw.GetPropertiesForCategory(gxObjectWithProperties::GetCategoryString("Merge"));
    ASSERT_EQ(merges.size(), 4u);
    ASSERT_EQ(sw.GetDMXPortList()->size(), 4u);
    for (int p = 0; p < 4; ++p)
    {
        SCOPED_TRACE(p);
        krOutputPortProperty& merge = sw.GetMergeOutput(p);
        EXPECT_EQ(sw.FindPropertyByName(merges[static_cast<size_t>(p)]), &merge);
        EXPECT_EQ(merge.GetLabel(), wxString::Format("Merge %d", p + 1));
        EXPECT_EQ(merge.GetPacketPortNr(), p);
        EXPECT_EQ(merge.GetGeneration(), 2);
        EXPECT_EQ(merge.GetRdmMode(), -1);
        EXPECT_TRUE(merge.CanTakeOver());
        EXPECT_EQ(sw.GetPort(p), &merge);
    }
    // Four merge outputs take positions 0 to 3, so 4 is the first position without a port.
    EXPECT_EQ(sw.GetPort(4), nullptr);

    const wxArrayString lines = sw.GetPortStrings();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Port 1: Normal");
    EXPECT_EQ(lines[8], "Merge 1: " + sw.GetMergeOutput(0).GetValueString());

    // Only the merge outputs count as using a universe.
    sw.GetMergeOutput(2).SetPortFromString("a5");
    const int use = sw.GetMergeOutput(2).UsesUniverse(5, krUNIVERSE_ARTNET);
    // Without this check the comparison below would also hold if both sides were 0, that is, if
    // neither used the universe.
    ASSERT_NE(use, 0);
    EXPECT_EQ(sw.UsesUniverse(5, krUNIVERSE_ARTNET), use);
    EXPECT_EQ(sw.UsesUniverse(6, krUNIVERSE_ARTNET), 0);
}

TEST_F(krZYRSwitch8PRTest, ProgramRecordOfANewSwitchByteForByte)
{
    sw.Program(false);
    Exchange();
    // The order of a run: the password, then the switch record, then one packet for each merge
    // output. No "32" appears because no output is soft-patched.
    EXPECT_EQ(device.HeardSince(0), (Heard{"90", "40", "30 0", "30 1", "30 2", "30 3"}));
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    EXPECT_FALSE(sw.IsModified());

    Bytes expected(kRecordLength, 0);
    krZyrNet::PutMagicAndVersion(expected.data());
    expected[6] = 0x00;
    expected[7] = 0x40;
    const std::string name = "Stage Left"; // zero-filled to 16 bytes, then 24 and 25 zero
    std::copy(name.begin(), name.end(), expected.begin() + 8);
    // Each port has a block of 16 bytes with its mode first. Port 1 starts at 26 and Port 8 at 26
    // + 16 * 7 = 138, so the blocks end at 153 and the universe map follows at 154.
    for (size_t i = 0; i < 8; ++i)
        expected[26 + 16 * i] = 1; // Normal; filter flag, zeros and MA-Net all zero
    // One byte for each of 256 universes and one bit for each port, so 0xFF lets a universe
    // through on all eight ports.
    std::fill(expected.begin() + 154, expected.begin() + 410, 0xFF); // every port passes all
    // Request 0 is the password, so the record is request 1.
    EXPECT_EQ(device.GetRequests().at(1), expected);                 // 410 to 1437 zero
}

// Programming used to end on the answer to Merge 4's port packet, so a soft-patched Merge 4
// never got its table while the run reported success.
TEST_F(krZYRSwitch8PRTest, SoftPatchedMergeOutputsAreProgrammedWithTheirBlocks)
{
    struct Case
    {
        const char* name;
        std::vector<int> softPatched;
        Heard heard;
    };
    const Case cases[] = {
        {"Merge 1",
         {0},
         {"90", "40", "30 0", "32 0 0", "32 0 1", "32 0 2", "30 1", "30 2", "30 3"}},
        {"Merge 1 and Merge 4",
         {0, 3},
         {"90", "40", "30 0", "32 0 0", "32 0 1", "32 0 2", "30 1", "30 2", "30 3", "32 3 0",
          "32 3 1", "32 3 2"}},
    };
    // The device is shared by the cases and keeps counting requests, so each case notes where its
    // own begin.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krZYRSwitch8PR programmed;
        Connect(programmed);
        for (int p : c.softPatched)
            SoftPatch(programmed.GetMergeOutput(p));
        // SoftPatch does not announce its change, so this does. The checks after the run then show
        // that programming leaves neither the modified state nor an entry behind.
        programmed.PropertyChanged(programmed.GetMergeOutput(0).GetName());
        const size_t first = device.GetRequests().size();
        programmed.Program(true);
        link.Exchange(programmed);
        // The blocks of Merge 1 come between its port packet and that of Merge 2. Those of Merge 4
        // come after the last port packet, so the run may only end once they are answered.
        EXPECT_EQ(device.HeardSince(first), c.heard);
        EXPECT_EQ(programmed.GetOperation(), krZYR_OP_IDLE);
        EXPECT_FALSE(programmed.IsModified());
        EXPECT_TRUE(EntriesOf(programmed).empty());
    }
}

TEST_F(krZYRSwitch8PRTest, RefusedPasswordAsksForAnother)
{
    passwordStatus = 0x00;
    sw.Program(false);
    Exchange();
    // Only the password was heard: a refusal ends the run before any record is sent.
    EXPECT_EQ(device.HeardSince(0), (Heard{"90"}));
    ASSERT_EQ(nodeServices.opened.size(), 1u);
    EXPECT_EQ(nodeServices.opened[0].id, krZYR_DIALOG_WRONG_PASSWORD);
}

TEST_F(krZYRSwitch8PRTest, ReadTakesPortBlocksAndTheUniverseMap)
{
    tZyrSwitch8PR record;
    std::copy(storedRecord.begin(), storedRecord.end(), record.bytes.begin());
    record.PutName("Truss Left");
    // Blocks count from 0, so block 2 belongs to "Port 3".
    record.Block(2)[0] = 3; // Filter
    record.Block(2)[1] = 1; // Art-Net filter on
    // Every other port passes every universe; "Port 3" only Art-Net 1 and 7.
    for (size_t u = 0; u < tZyrSwitch8PR::kUniverseCount; ++u)
        record.MapByte(u) = 0xFB;
    record.MapByte(1) |= 0x04;
    record.MapByte(7) |= 0x04;
    // The record is a copy, so the changes have to be put back before the device can answer with
    // them.
    storedRecord.assign(record.bytes.begin(), record.bytes.end());
    // Ties the map to its place in the packet: it starts at byte 154, so universe 1 is byte 155
    // and universe 7 is byte 161.
    ASSERT_EQ(storedRecord[155] & 0x04, 0x04);
    ASSERT_EQ(storedRecord[161] & 0x04, 0x04);

    sw.Read();
    Exchange();
    EXPECT_EQ(device.HeardSince(0), (Heard{"41", "31 0", "31 1", "31 2", "31 3"}));
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(sw.NameProperty().GetValue(), "Truss Left");

    krSwitchPortProperty& port = sw.GetEthernetPort(2);
    EXPECT_EQ(port.GetMode(), krSwitchPortProperty::kModeFilter);
    EXPECT_EQ(port.GetSettings().artNetFilter, 1);
    const gxObjectWithPropertiesPool expected{krUniverse::GetUniverse(1, krUNIVERSE_ARTNET),
                                              krUniverse::GetUniverse(7, krUNIVERSE_ARTNET)};
    // Only the universes whose bit is set end up in the filter of the port. The neighbouring "Port
    // 2" has all its bits set and stays Normal.
    EXPECT_EQ(*port.GetFilterUniverses(), expected);
    EXPECT_EQ(sw.GetEthernetPort(1).GetMode(), krSwitchPortProperty::kModeNormal);
}

// Record replies used to be read whatever their length, and the name ran on to the first
// zero byte past its field.
TEST_F(krZYRSwitch8PRTest, RecordRepliesTooShortAreDroppedAndTheNameEndsAtItsField)
{
    // The name field is bytes 8 to 23. The two bytes after it are filled as well and byte 26 holds
    // a mode of 1, so no zero ends the name: only the field length can keep the B's out.
    std::fill(storedRecord.begin() + 8, storedRecord.begin() + 24, 'A');
    std::fill(storedRecord.begin() + 24, storedRecord.begin() + 26, 'B');
    struct Case
    {
        size_t length;
        bool taken;
    };
    // The universe map ends at byte 409, so 410 bytes is the shortest record that is taken and 409
    // is one too few. The zeros after the map may be absent.
    const Case cases[] = {{8, false}, {409, false}, {410, true}, {kRecordLength, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        krZYRSwitch8PR reader;
        Connect(reader);
        reader.NameProperty().SetValue("Unread");
        recordReplyLength = c.length;
        // With port requests unanswered, a taken record leads to exactly one further request. That
        // makes "31 0" the sign that the record was accepted.
        silent = {krZyrNet::kOpReadPort};
        const size_t first = device.GetRequests().size();
        reader.Read();
        link.Exchange(reader);
        // The unanswered request is heard all the same.
        device.Serve();
        if (c.taken)
        {
            EXPECT_EQ(device.HeardSince(first), (Heard{"41", "31 0"}));
            EXPECT_EQ(reader.NameProperty().GetValue(), "AAAAAAAAAAAAAAAA");
        }
        else
        {
            EXPECT_EQ(device.HeardSince(first), (Heard{"41"}));
            EXPECT_EQ(reader.NameProperty().GetValue(), "Unread");
        }
        // Both cases still wait: one for a record that counts, the other for the first merge
        // output.
        EXPECT_EQ(reader.GetOperation(), krZYR_OP_READ);
    }
}

TEST_F(krZYRSwitch8PRTest, FirstMergeOutputUnansweredEndsReadAndVerify)
{
    struct Case
    {
        const char* name;
        bool verify;
        bool modified;
    };
    // The name equals that on the device, so the record itself shows no difference. A verify that
    // gets no answer for a merge output still marks the switch modified, while a read leaves it as
    // it was.
    const Case cases[] = {{"read", false, false}, {"verify", true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krZYRSwitch8PR checked;
        Connect(checked);
        checked.NameProperty().SetValue("Stage Left");
        // Online to begin with, so that a change to lost would be seen below.
        checked.SetStatus(krITEM_ONLINE);
        silent = {krZyrNet::kOpReadPort};
        const size_t first = device.GetRequests().size();
        if (c.verify)
            checked.Verify();
        else
            checked.Read();
        link.Exchange(checked);
        ASSERT_EQ(checked.GetOperation(), c.verify ? krZYR_OP_VERIFY : krZYR_OP_READ);
        // Lets the wait for the answer run out. The limit of 40 steps of 50, or 2000 in all, keeps
        // a run that never ends from hanging the test.
        for (int i = 0; i < 40 && checked.GetOperation() != krZYR_OP_IDLE; ++i)
        {
            krTest::NodeClock().Advance(kTick);
            checked.HandleTimer(kTick);
        }
        EXPECT_EQ(checked.GetOperation(), krZYR_OP_IDLE);
        EXPECT_EQ(checked.IsModified(), c.modified);
        EXPECT_EQ(checked.GetStatus(), krITEM_ONLINE) << "not lost";
        // Collects whatever was sent during the timer steps, so a repeated request would show up
        // in the list.
        device.Serve();
        EXPECT_EQ(device.HeardSince(first), (Heard{"41", "31 0"})) << "nothing asked again";
    }
}

// A name longer than the record's 16 bytes is sent cut; it used to be compared whole, so
// every verify after programming found the switch unequal.
TEST_F(krZYRSwitch8PRTest, VerifyComparesTheNameAsItWasSent)
{
    // Names are converted with the C locale, and the accented letters below take two bytes only
    // under UTF-8.
    const krTest::ScopedCType utf8("C.UTF-8");
    ASSERT_TRUE(utf8.IsOk());
    // The cut must fall between characters. The second name has 15 letters and a two-byte
    // character, 17 bytes, so only the 15 letters fit. The third is 8 characters of two bytes and
    // fills the field without a cut.
    const char* const names[] = {
        "Main Stage Switch Left",  // 22 bytes, 16 sent
        "abcdefghijklmno\xC3\xA4", // the 2-byte character does not fit
        "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", // 16 bytes exactly
    };
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        sw.NameProperty().SetValue(wxString::FromUTF8(name));
        sw.Program(false);
        Exchange();
        ASSERT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
        sw.Verify();
        Exchange();
        EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
        EXPECT_FALSE(sw.IsModified());
        EXPECT_FALSE(sw.IsPopUpPending());
    }
    // A name the switch does not hold is a difference of the record: the switch is modified,
    // but the record names no entry.
    sw.NameProperty().SetValue("Other");
    sw.Verify();
    Exchange();
    EXPECT_TRUE(sw.IsModified());
    EXPECT_TRUE(EntriesOf(sw).empty());
}

TEST_F(krZYRSwitch8PRTest, VerifyNamesTheMergeOutputsThatDiffer)
{
    SoftPatch(sw.GetMergeOutput(0));
    sw.Program(false);
    Exchange();
    ASSERT_FALSE(sw.IsModified());

    const size_t first = device.GetRequests().size();
    sw.Verify();
    Exchange();
    // The blocks of a soft-patched output are read right after its port record and before the next
    // output. They equal what was programmed, so nothing is modified.
    EXPECT_EQ(device.HeardSince(first),
              (Heard{"41", "31 0", "33 0 0", "33 0 1", "33 0 2", "31 1", "31 2", "31 3"}));
    EXPECT_FALSE(sw.IsModified());

    sw.GetMergeOutput(1).SetPortFromString("a9");
    // A change to an Ethernet port lies in the switch record. It makes the switch modified like
    // the name does but adds no entry, so only Merge 2 is listed.
    sw.GetEthernetPort(4).SetPortFromString("m");
    sw.Verify();
    Exchange();
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    EXPECT_TRUE(sw.IsModified());
    EXPECT_TRUE(sw.IsPopUpPending());
    EXPECT_EQ(EntriesOf(sw), (std::vector<wxString>{sw.GetMergeOutput(1).GetName()}));
}

// A poll reply of the switch with its link bytes (44 to 51) and loop bytes (52 to 59).
Bytes PollReply(const Bytes& link, const Bytes& loop, size_t length = 60)
{
    // Built with at least 60 bytes so that the copies below fit, and cut to the wanted length at
    // the end.
    Bytes reply(std::max<size_t>(length, 60), 0);
    krZyrNet::PutMagicAndVersion(reply.data());
    reply[7] = krZyrNet::kOpPollReply;
    const std::string model = "Switch8PR";
    std::copy(model.begin(), model.end(), reply.begin() + 26);
    // The same value as the device code of this switch.
    reply[43] = 8;
    std::copy(link.begin(), link.end(), reply.begin() + 44);
    std::copy(loop.begin(), loop.end(), reply.begin() + 52);
    reply.resize(length);
    return reply;
}

// Turns raw bytes into the datagram a poll would deliver. A failure is only noted here, since the
// function has to return a value and cannot use an ASSERT.
tZyrDatagram Datagram(const Bytes& bytes)
{
    tZyrDatagram datagram;
    EXPECT_TRUE(tZyrDatagram::Unpack(bytes.data(), bytes.size(), krTest::FakeZyrDevice::kAddress,
                                     datagram));
    return datagram;
}

TEST_F(krZYRSwitch8PRTest, LinkAndLoopStatusFromPollReplies)
{
    // Ports 3 and 6 form the loop, which is why the messages below name these two.
    sw.GetEthernetPort(2).SetPortFromString("l");
    sw.GetEthernetPort(5).SetPortFromString("l");
    sw.SetStatus(krITEM_ONLINE);
    struct Step
    {
        const char* name;
        Bytes link;
        Bytes loop;
        std::vector<wxString> logged;
        // The link byte of "Port 4" stored afterwards.
        uint8_t port4Link;
    };
    const Bytes noLink(8, 0);
    const Bytes port4Link{0, 0, 0, 2, 0, 0, 0, 0};
    // Each step is compared with the one before it, so the order matters. The first reply is only
    // remembered. Then a change of any one of the first three loop bytes is enough for a message:
    // the second alone, the first alone, the third alone, the second alone. A loop message also
    // takes the place of link messages: in "loop and link together" Port 4 comes up without a line
    // of its own, yet its link byte is stored.
    const Step steps[] = {
        {"first online reply", {1, 1, 0, 0, 0, 1, 0, 0}, {0x10, 0, 0x03, 0, 0, 0, 0, 0}, {}, 0},
        {"loop back", noLink, {0x10, 1, 0x03, 0, 0, 0, 0, 0}, {"Loop is Back (Port 3 & 6)"}, 0},
        {"loop failed",
         noLink,
         {0x03, 1, 0x03, 0, 0, 0, 0, 0},
         {"Loop Failed (Port 3)", "Loop Failed (Port 6)"},
         0},
        {"pair without ports", noLink, {0x03, 1, 0x02, 0, 0, 0, 0, 0}, {"Loop Failed (Port 0)"}, 0},
        {"second byte alone",
         noLink,
         {0x03, 0, 0x02, 0, 0, 0, 0, 0},
         {"Loop Failed (Port 3)", "Loop Failed (Port 6)"},
         0},
        {"loop and link together",
         port4Link,
         {0x10, 0, 0x02, 0, 0, 0, 0, 0},
         {"Loop is Back (Port 3 & 6)"},
         2},
        {"link lost", noLink, {0x10, 0, 0x02, 0, 0, 0, 0, 0}, {"Port 4 is disconnected"}, 0},
        {"link back", port4Link, {0x10, 0, 0x02, 0, 0, 0, 0, 0}, {"Port 4 is connected"}, 2},
        {"nothing changed", port4Link, {0x10, 0, 0x02, 0, 0, 0, 0, 0}, {}, 2},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        logged.clear();
        sw.UpdatePortAndLoopStatus(Datagram(PollReply(step.link, step.loop)));
        EXPECT_EQ(LoggedTexts(), step.logged);
        // The byte is stored as it came, 2 here, rather than reduced to linked or not.
        EXPECT_EQ(sw.GetLinkState(3), step.port4Link);
        for (const Logged& line : logged)
        {
            EXPECT_EQ(line.sender, &sw);
            EXPECT_FALSE(line.alert);
        }
    }
    EXPECT_FALSE(sw.IsWaitingForFirstPoll());

    // The alias of the Ethernet port names it when it has one.
    sw.GetEthernetPort(3).GetSettings().alias = "Backstage";
    logged.clear();
    // The last step left Port 4 linked, so the first reply reports the loss and the second the
    // return.
    sw.UpdatePortAndLoopStatus(Datagram(PollReply(noLink, {0x10, 0, 0x02, 0, 0, 0, 0, 0})));
    sw.UpdatePortAndLoopStatus(Datagram(PollReply(port4Link, {0x10, 0, 0x02, 0, 0, 0, 0, 0})));
    EXPECT_EQ(LoggedTexts(),
              (std::vector<wxString>{"Backstage is disconnected", "Backstage is connected"}));
}

// Poll replies used to be read at bytes 44 to 59 whatever had arrived.
TEST_F(krZYRSwitch8PRTest, PollRepliesAreTakenOnlyOnlineAndWhole)
{
    const Bytes link{0, 0, 0, 2, 0, 0, 0, 0};
    const Bytes loop{0x10, 0, 0, 0, 0, 0, 0, 0};
    struct Case
    {
        const char* name;
        int status;
        size_t length;
        bool taken;
    };
    // The loop bytes end at byte 59, so 60 bytes is the shortest whole reply. A whole reply is
    // still ignored while the switch is created or lost.
    const Case cases[] = {
        {"created", krITEM_CREATED, 60, false},
        {"lost", krITEM_LOST, 60, false},
        {"online, 59 bytes", krITEM_ONLINE, 59, false},
        {"online, header only", krITEM_ONLINE, 8, false},
        {"online", krITEM_ONLINE, 60, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krZYRSwitch8PR polled;
        polled.SetStatus(c.status);
        polled.UpdatePortAndLoopStatus(Datagram(PollReply(link, loop, c.length)));
        EXPECT_EQ(polled.IsWaitingForFirstPoll(), !c.taken);
        EXPECT_EQ(polled.GetLinkState(3), c.taken ? 2 : 0);
    }

    // After the first reply a short one is not read either: nothing is logged or stored.
    sw.SetStatus(krITEM_ONLINE);
    // Uses up the first reply, which is never logged. Otherwise the empty log below would prove
    // nothing about the short one.
    sw.UpdatePortAndLoopStatus(Datagram(PollReply(Bytes(8, 0), Bytes(8, 0))));
    // Its link bytes are complete and report Port 4 as up, so reading them would log a line and
    // store 2.
    Bytes shortReply = PollReply(link, Bytes(8, 0), 59);
    sw.UpdatePortAndLoopStatus(Datagram(shortReply));
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(sw.GetLinkState(3), 0);
}

// Runs the cable test over the stream connection, which the switch is given as its sender in
// SetUp.
class krZYRSwitch8PRCableTest : public krZYRSwitch8PRTest
{
protected:
    void SetUp() override
    {
        krZYRSwitch8PRTest::SetUp();
        ASSERT_TRUE(stream.IsOk());
        sw.SetZyrNetSender(&stream);
    }

    // The switch answers the test of the port at position with bytes 10 to 13.
    std::vector<krTest::NodeServicesDouble::Opened> Test(int position, const Bytes& pairs,
                                                         size_t length = 14)
    {
        Bytes answer = Header(kOpCableTest, 14);
        answer[8] = static_cast<uint8_t>(position);
        std::copy(pairs.begin(), pairs.end(), answer.begin() + 10);
        answer.resize(length);
        device.SetReply(kOpCableTest, answer);
        // Drops the dialogs of earlier tests, so the result belongs to this answer alone.
        nodeServices.opened.clear();
        sw.TestPort(position);
        device.Serve();
        stream.Deliver(sw);
        return nodeServices.opened;
    }

    krTest::ZyrDeviceStream stream{device};
};

TEST_F(krZYRSwitch8PRCableTest, AnswersAreShownAsTestResults)
{
    struct Row
    {
        int position;
        Bytes pairs;
        const char* text;
    };
    // Each pair is a count followed by a status. Status 0x20 reads as a short circuit, 0x40 as an
    // open cable and 0x60 as no test; with status 0 the count 0xFF means good, but 0x10 an
    // impedance mismatch. The distance grows with the count: 16 gives -6.3m, 64 gives 31.4m and
    // 255 gives 181.6m. Pairs that are good are not listed.
    const Row rows[] = {
        {0, {0xFF, 0x00, 0xFF, 0x00}, "UTP Cable on port 1 is OK"},
        {2,
         {0xFF, 0x00, 0x10, 0x00},
         "UTP cable has a problem on port 3\n  RX Pair: Impedance mismatch at -6.3m"},
        {7, {0x00, 0x27, 0x00, 0x27}, "Cannot Test Fiber Optic Port 8"},
        {1,
         {0x10, 0x20, 0xFF, 0x00},
         "UTP cable has a problem on port 2\n  TX Pair: Short circuit at -6.3m"},
        {3,
         {0xFF, 0x00, 0x40, 0x40},
         "UTP cable has a problem on port 4\n  RX Pair: Open cable at 31.4m"},
        {4,
         {0x20, 0x60, 0xFF, 0x60},
         "UTP cable has a problem on port 5\n  TX Pair: Unable to Test\n  RX Pair: Unable to Test"},
        // A good count with a bad status is no good pair.
        {5,
         {0xFF, 0x20, 0xFF, 0x00},
         "UTP cable has a problem on port 6\n  TX Pair: Short circuit at 181.6m"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        const size_t first = device.GetRequests().size();
        const auto shown = Test(row.position, row.pairs);
        ASSERT_EQ(device.GetRequests().size(), first + 1);
        // The request is as long as the answer and carries only the port position, in byte 8,
        // counted from 0 where the text counts from 1.
        Bytes request = Header(kOpCableTest, 14);
        request[8] = static_cast<uint8_t>(row.position);
        EXPECT_EQ(device.GetRequests().back(), request);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].id, krZYR_DIALOG_MESSAGE);
        EXPECT_EQ(shown[0].title, "Test Result");
        EXPECT_EQ(shown[0].text, row.text);
        EXPECT_EQ(sw.GetOperation(), krZYR_OP_IDLE);
    }
}

// An answer shorter than the test record used to be read past its end.
TEST_F(krZYRSwitch8PRCableTest, ShortAnswerIsDropped)
{
    // The test record has 14 bytes. The same answer is sent one byte short and then whole, so only
    // the length can make the difference.
    EXPECT_TRUE(Test(0, {0xFF, 0x00, 0xFF, 0x00}, 13).empty());
    EXPECT_EQ(Test(0, {0xFF, 0x00, 0xFF, 0x00}, 14).size(), 1u);
}

TEST_F(krZYRSwitch8PRCableTest, NoAnswerIsTakenDuringARead)
{
    // A device that does not answer keeps the read pending for the rest of the test.
    device.SetMode(krTest::FakeZyrDevice::Mode::Silent);
    sw.Read();
    device.Serve();
    Bytes answer = Header(kOpCableTest, 14);
    // Makes both pairs good, with count 0xFF and status 0, so the answer would open a dialog if it
    // were taken.
    std::fill(answer.begin() + 10, answer.end(), 0xFF);
    answer[11] = answer[13] = 0;
    ASSERT_TRUE(stream.DeviceSends(answer));
    sw.TestPort(1);
    // One datagram did arrive, so the missing dialog means it was dropped and not that it was
    // still on its way.
    EXPECT_EQ(stream.Deliver(sw), 1);
    EXPECT_TRUE(nodeServices.opened.empty());
    EXPECT_EQ(sw.GetOperation(), krZYR_OP_READ);
    EXPECT_EQ(sw.GetPendingOpcode(), kOpReadSwitch) << "the test does not replace the read";
    // Serves once more so that a cable-test request would be heard, had TestPort sent one.
    device.Serve();
    EXPECT_EQ(device.HeardSince(0), (Heard{"41"}));
}

// The details of the plan view, drawn four pixels per unit on a black picture.
class krZYRSwitch8PRDrawingTest : public krZYRSwitch8PRTest
{
protected:
    static constexpr double kPixels = 4;

    // Draws the details into a new picture, which starts out black. The scale argument is the zoom
    // the switch uses to choose what to draw; it does not change the size, which the context
    // scaling sets.
    wxImage Draw(float scale)
    {
        wxImage image(200, 200);
        {
            // The context writes to the image at the latest when it is destroyed, so the inner
            // block ends its life before the image is returned.
            std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(image));
            EXPECT_TRUE(context);
            context->Scale(kPixels, kPixels);
            sw.DrawObjectDetails(context.get(), scale, 0);
        }
        return image;
    }

    static wxColour PixelAt(const wxImage& image, double x, double y)
    {
        const int px = static_cast<int>(x * kPixels);
        const int py = static_cast<int>(y * kPixels);
        return wxColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py));
    }

    // The centres of the status circle and of the link dot of position i.
    static wxColour Circle(const wxImage& image) { return PixelAt(image, 22, 17); }
    // The dots are 5 units apart. The last one is at x = 4 + 5 * 7 = 39, pixel 156, and so inside
    // the 200-pixel picture.
    static wxColour Dot(const wxImage& image, int i) { return PixelAt(image, 4 + 5 * i, 34); }

    static bool IsBlack(const wxImage& image)
    {
        const unsigned char* data = image.GetData();
        return std::all_of(data, data + image.GetWidth() * image.GetHeight() * 3,
                           [](unsigned char c) { return c == 0; });
    }
};

TEST_F(krZYRSwitch8PRDrawingTest, StatusCircleAndLinkDots)
{
    const wxColour red(177, 0, 0);
    const wxColour green(55, 177, 0);
    sw.ColorProperty().SetValue(wxColour(34, 34, 150));
    struct Row
    {
        int status;
        wxColour colour;
    };
    // A switch not yet seen on the network shows its own colour property; the other states have
    // fixed colours that ignore it.
    const Row rows[] = {
        {krITEM_LOADED, wxColour(34, 34, 150)},
        {krITEM_CREATED, wxColour(34, 34, 150)},
        {krITEM_LOST, red},
        {krITEM_ONLINE, green},
        {krITEM_CONFLICT, wxColour(207, 200, 0)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.status);
        sw.SetStatus(row.status);
        const wxImage image = Draw(1);
        EXPECT_EQ(Circle(image), row.colour);
        // No poll reply has been taken yet, so every link byte is 0 and all dots are red, even
        // while the switch is online.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Dot(image, i), red) << i;
    }

    // Ports 2 and 8 linked; a lost switch keeps showing the last link state.
    sw.SetStatus(krITEM_ONLINE);
    // Sent while online, since a lost switch would ignore it. The values 1 and 9 both give a green
    // dot: any link byte other than 0 counts as linked.
    sw.UpdatePortAndLoopStatus(Datagram(PollReply({0, 1, 0, 0, 0, 0, 0, 9}, Bytes(8, 0))));
    sw.SetStatus(krITEM_LOST);
    const wxImage image = Draw(1);
    EXPECT_EQ(Circle(image), red);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Dot(image, i), i == 1 || i == 7 ? green : red) << i;

    // Zoomed out to the status-dot limit nothing is drawn.
    EXPECT_TRUE(IsBlack(Draw(5)));
}

TEST_F(krZYRSwitch8PRDrawingTest, NameOnlyBelowTheNameZoom)
{
    sw.NameProperty().SetValue("WWWWWWWW");
    // Where the name stands, below the link dots.
    auto hasWhiteBelowDots = [](const wxImage& image) {
        for (int y = static_cast<int>(37 * kPixels); y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 200 &&
                    image.GetBlue(x, y) > 200)
                    return true;
        return false;
    };
    // The same name at two zooms: it is left out at 1 and drawn at 0.1. A larger scale means
    // zoomed further out, as with the value 5 that draws nothing at all.
    EXPECT_FALSE(hasWhiteBelowDots(Draw(1)));
    EXPECT_TRUE(hasWhiteBelowDots(Draw(0.1f)));
}

class krZYRSwitch8PRFactoryTest : public testing::Test
{
protected:
    // The factory's registrations are shared by the whole program, so they are removed for the
    // tests that follow.
    void TearDown() override { krNetworkItemFactory::Clear(); }
};

TEST_F(krZYRSwitch8PRFactoryTest, MadeFromItsItemTypeAndPlatform)
{
    krNetworkItemFactory::Register(wxCLASSINFO(krZYRSwitch8PR)->GetClassName(),
                                   [] { return std::make_unique<krZYRSwitch8PR>(); });
    // The item type text and the platform number are two ways to the one registered class, and
    // both must lead to it.
    std::unique_ptr<krNetworkItem> items[] = {
        krNetworkItem::GetNewNetworkItemForString("ZYR Korvid switch8 PR"),
        krNetworkItem::GetNewNetworkItemForPlatform(776),
    };
    for (const std::unique_ptr<krNetworkItem>& item : items)
    {
        ASSERT_TRUE(item);
        EXPECT_TRUE(dynamic_cast<krZYRSwitch8PR*>(item.get()));
        EXPECT_EQ(item->ItemTypeProperty().GetValue(), "ZYR Korvid switch8 PR");
    }
    // Goes through the class table of wxWidgets and not through the factory, so it needs the class
    // to be declared dynamic under this exact name.
    std::unique_ptr<wxObject> byName(wxCreateDynamicObject("krZYRSwitch8PR"));
    EXPECT_TRUE(dynamic_cast<krZYRSwitch8PR*>(byName.get()));
}
} // namespace

/*
 * Runs nodes through reading and verifying a device's configuration and checks the requests sent,
 * the values taken over and the entries left for programming. Two tests decode the global record
 * alone; the others mostly start Read() or Verify() and let link.Exchange() carry requests and
 * replies until the node is idle. The walk asks for the global record, then for each port, and for
 * the output port also its soft-patch blocks. A verify compares with what the node already holds,
 * so most verify tests read first and then change one side. The update list is shared by all
 * nodes, so entries have to be told apart by node and cleared between cases.
 */
#include "ZyrNodeReadVerifyTestSupport.h"
#include "FakeZyrDevice.h"
#include "NodeServicesDouble.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrDeviceLink.h"
#include "ZyrNetRecorder.h"
#include "ZyrNodeTestSupport.h"

#include "CustomProperties/krPortRecord.h"
#include "Socket/krNetworkInterfaces.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrProgramGlobal.h"
#include "Object/Tlv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
using namespace readVerifyTest;

TEST(tZyrProgramGlobal, GoldenRecordPacksAndUnpacks)
{
    // The 0xEE filler exposes gaps: a byte that Pack() leaves unwritten keeps it and no longer
    // matches the golden reply. The first six bytes are copied in beforehand because Pack() is not
    // expected to supply them.
    Bytes packed(tZyrProgramGlobal::kLength, 0xEE);
    std::copy(kGoldenGlobalReply.begin(), kGoldenGlobalReply.begin() + 6, packed.begin());
    GoldenGlobal().Pack(packed.data());
    EXPECT_EQ(packed, kGoldenGlobalReply);

    tZyrProgramGlobal read;
    ASSERT_TRUE(
        tZyrProgramGlobal::Unpack(kGoldenGlobalReply.data(), kGoldenGlobalReply.size(), read));
    ExpectSameRecord(read, GoldenGlobal());
}

// Texts without a zero byte in their field, and replies shorter than the record, used to be
// read past their end.
TEST(tZyrProgramGlobal, MalformedRepliesStayInsideTheirFields)
{
    // length is the number of bytes handed to Unpack(), and mutate edits the full-size buffer
    // before it is cut to that length. The name and version are compared only in rows that are
    // accepted.
    struct Row
    {
        const char* defect;
        size_t length;
        void (*mutate)(Bytes&);
        bool accepted;
        const char* name;
        std::string version;
    };
    // The record needs 90 bytes, so 89 is refused and anything longer is accepted. Filling bytes 8
    // to 24 leaves no zero byte in the name, and 16 characters are still all that is read. The
    // version starts at byte 36 and ends with the record: 90 - 36 = 54 characters, even though the
    // reply in that row goes on to byte 120.
    const Row rows[] = {
        {"zero length", 0, [](Bytes&) {}, false, "", ""},
        {"header only", 8, [](Bytes&) {}, false, "", ""},
        {"one byte short", 89, [](Bytes&) {}, false, "", ""},
        {"name fills its field", 90,
         [](Bytes& b) { std::fill(b.begin() + 8, b.begin() + 25, 'N'); }, true, "NNNNNNNNNNNNNNNN",
         "3.1.7"},
        {"version fills its field, more bytes follow", 120,
         [](Bytes& b) { std::fill(b.begin() + 36, b.end(), 'v'); }, true, "Stage Left",
         std::string(54, 'v')},
        {"longer model layout", 222, [](Bytes&) {}, true, "Stage Left", "3.1.7"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.defect);
        Bytes reply = kGoldenGlobalReply;
        // This only ever lengthens the buffer, so that rows of 120 and 222 bytes have something
        // behind the record to fill. Short rows are cut in the copy below, after mutate has run on
        // a buffer large enough for it.
        reply.resize(std::max(reply.size(), row.length), 0);
        row.mutate(reply);
        // Only the declared length is handed over: anything beyond would be past the datagram.
        const Bytes datagram(reply.begin(), reply.begin() + static_cast<long>(row.length));
        tZyrProgramGlobal read;
        EXPECT_EQ(tZyrProgramGlobal::Unpack(datagram.data(), datagram.size(), read), row.accepted);
        if (row.accepted)
        {
            EXPECT_EQ(read.name, row.name);
            EXPECT_EQ(read.version, row.version);
        }
    }
}

// The node starts out modified and with an entry in the update list, so the checks at the end show
// that a completed read clears both and does not merely leave them untouched.
TEST_F(krZYRNodeReadVerifyTest, ReadWalksTheDeviceAndTakesItsConfiguration)
{
    struct Case
    {
        int generation;
        std::vector<std::string> heard;
    };
    // Each string holds the opcode, then the port, then the block. Only port 1 has soft-patch
    // blocks: 11 to 14 for generation 3 and 0 to 2 for generation 2. Port 2 is asked for once the
    // last block has arrived.
    const Case cases[] = {
        {3, {"33", "49 0", "49 1", "51 1 11", "51 1 12", "51 1 13", "51 1 14", "49 2"}},
        {2, {"33", "49 0", "49 1", "51 1 0", "51 1 1", "51 1 2", "49 2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.generation);
        TestZyrNode reading;
        MakeModel(c.generation);
        // Leaves the RDM flag as the only one set, so the record does not report generation 3
        // while IsRdmCapable() still has to hold in both cases.
        if (c.generation != 3)
            global.flags = tZyrProgramGlobal::kFlagRdm;
        reading.SetZyrNetSender(&link);
        reading.SetIPAddress(kDeviceIp);
        reading.SetModified(true);
        reading.AddVerifyPropFailedItem("GenericName", "");
        // The device keeps the requests of earlier cases as well. Their number is taken before the
        // read, and that many are dropped from the front of the list before comparing.
        const size_t before = device.GetRequests().size();
        reading.Read();
        link.Exchange(reading);

        std::vector<std::string> heard = Heard();
        heard.erase(heard.begin(), heard.begin() + static_cast<long>(before));
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(reading.GetOperation(), krZYR_OP_IDLE);
        EXPECT_EQ(reading.NameProperty().GetValue(), "Stage Left");
        EXPECT_TRUE(reading.LockProperty().GetValue());
        EXPECT_EQ(reading.BacklightProperty().GetValue(), 4);
        // A first-generation node stays at 1 when the device does not report generation 3.
        const unsigned int generation = c.generation == 3 ? 3 : 1;
        EXPECT_EQ(reading.NodeGenerationProperty().GetValue(), generation);
        if (c.generation == 3)
        {
            for (krBasePortProperty* port : *reading.GetDMXPortList())
                EXPECT_EQ(port->GetGeneration(), 3);
        }
        // The version text is taken over only from a generation 3 device; otherwise the property
        // stays empty.
        EXPECT_EQ(reading.SoftwareVersionProperty().GetValue(), c.generation == 3 ? "3.1.7" : "");
        EXPECT_TRUE(reading.IsRdmCapable());
        EXPECT_FALSE(reading.IsModified());
        EXPECT_TRUE(reading.output.IsSoftPatched());
        EXPECT_EQ(reading.output.GetSettings().output.primaryTable,
                  model.output.GetSettings().output.primaryTable);
        // The list may hold entries of other nodes, so only those pointing to this node are
        // counted.
        EXPECT_EQ(std::count_if(updateList.begin(), updateList.end(),
                                [&reading](const krUpdatePropEntry* entry) {
                                    return entry->node == &reading;
                                }),
                  0);
    }
}

TEST_F(krZYRNodeReadVerifyTest, BlockNumberTheDeviceReturnsLeadsTheWalk)
{
    // Asked for block 12, the device answers block 14: the port is finished.
    answeredBlock[12] = 14;
    node.Read();
    link.Exchange(node);
    // The next request follows from the block number in the reply, not from the one asked for.
    // Since 14 is the last block of generation 3, block 13 is never requested and port 2 comes
    // next.
    EXPECT_EQ(Heard(),
              (std::vector<std::string>{"33", "49 0", "49 1", "51 1 11", "51 1 12", "49 2"}));
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
}

// A device of another generation than the show's answers with the soft-patch blocks of its
// own generation. Those used to be dropped as out of range, so the request went out again
// until the device was declared lost, and every verify after its return ended the same way.
TEST_F(krZYRNodeReadVerifyTest, DeviceOfAnotherGenerationIsWalkedToTheEnd)
{
    // show is the generation the node is first read from and device the one it then meets.
    // answered maps a requested block to the block the device returns instead, and blocks lists
    // the soft-patch requests expected between ports 1 and 2.
    struct Case
    {
        const char* name;
        int show;
        int device;
        bool verify;
        std::map<int, int> answered;
        std::vector<std::string> blocks;
    };
    // A verify opens with the first block of the node's own generation and then follows the
    // numbers the device returns. With show 3 and device 2 it asks for 11, is answered with block
    // 0, and goes on with 1 and 2. A read has already taken the generation from the global record,
    // so it opens with the device's own first block, 0 or 11. A reply carrying the last block, 2
    // or 14, ends the port after one request.
    const Case cases[] = {
        {"verify, show 3, device 2", 3, 2, true, {}, {"51 1 11", "51 1 1", "51 1 2"}},
        {"verify, show 2, device 3", 2, 3, true, {}, {"51 1 0", "51 1 12", "51 1 13", "51 1 14"}},
        {"read, show 3, device 2", 3, 2, false, {}, {"51 1 0", "51 1 1", "51 1 2"}},
        {"read, show 2, device 3", 2, 3, false, {}, {"51 1 11", "51 1 12", "51 1 13", "51 1 14"}},
        {"verify, block 2 answers block 0", 2, 2, true, {{0, 2}}, {"51 1 0"}},
        {"verify, block 14 answers block 11", 3, 3, true, {{11, 14}}, {"51 1 11"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestZyrNode show;
        show.SetZyrNetSender(&link);
        show.SetIPAddress(kDeviceIp);
        // This first read gives the node the configuration and generation of the show. Only then
        // is the device exchanged for the one under test.
        MakeDevice(c.show);
        show.Read();
        link.Exchange(show);
        // Only "is it 3" is compared, because a new node read from a generation 2 device keeps the
        // value 1 and not 2.
        ASSERT_EQ(show.NodeGenerationProperty().GetValue() == 3, c.show == 3);

        MakeDevice(c.device);
        // Set after the first read, so the altered block numbers affect only the walk being
        // checked. They are cleared again after the exchange, as the next case begins with an
        // ordinary read.
        answeredBlock = c.answered;
        const size_t before = device.GetRequests().size();
        if (c.verify)
            show.Verify();
        else
            show.Read();
        link.Exchange(show);
        answeredBlock.clear();

        std::vector<std::string> heard = Heard();
        heard.erase(heard.begin(), heard.begin() + static_cast<long>(before));
        std::vector<std::string> expected = {"33", "49 0", "49 1"};
        expected.insert(expected.end(), c.blocks.begin(), c.blocks.end());
        expected.push_back("49 2");
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(show.GetOperation(), krZYR_OP_IDLE);
        // A verify against another generation is unequal; one against the same generation
        // only differs where the device's blocks do.
        EXPECT_EQ(show.IsModified(), c.verify && c.show != c.device);
        // The entries queued by the verify point to this node, which goes out of scope at the end
        // of the pass.
        show.ClearUpdatePropList();
    }
}

// A model that numbers its ports otherwise on the wire sends its own port requests, and the
// device's replies carry the number asked for. They used to be matched to the port's position
// in the "Port" category instead and dropped, so such a node could never be read or verified.
TEST_F(krZYRNodeReadVerifyTest, PortRepliesAreMatchedToTheNumberAsked)
{
    // Builds each reply from the request just sent. The node counts its ports from 1 while
    // PortReply() and BlockReply() count from 0, so one is taken off to pick the record and the
    // number asked for is written back into the reply. A request for port 2, block 11 is answered
    // with BlockReply(1, 11) carrying port 2.
    link.prepare = [this](const Bytes& request) {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        // The global record belongs to no port, so it is answered before the port and block bytes
        // of the request are looked at.
        if (opcode == krZyrNet::kOpReadGlobal)
        {
            device.SetReply(opcode, GlobalReply());
            return true;
        }
        const int number = request[krPortRecord::kPort];
        Bytes reply = opcode == krZyrNet::kOpReadPort
                          ? PortReply(number - 1)
                          : BlockReply(number - 1, request[krPortRecord::kBlock]);
        reply[krPortRecord::kPort] = static_cast<uint8_t>(number);
        device.SetReply(opcode, reply);
        return true;
    };
    OneBasedNode numbered;
    numbered.SetZyrNetSender(&link);
    numbered.SetIPAddress(kDeviceIp);
    // The read has to come first: the verify compares with what it stored, which is why both
    // passes must end unmodified and with the same table.
    for (const bool verify : {false, true})
    {
        SCOPED_TRACE(verify ? "verify" : "read");
        const size_t before = device.GetRequests().size();
        if (verify)
            numbered.Verify();
        else
            numbered.Read();
        link.Exchange(numbered);
        std::vector<std::string> heard = Heard();
        heard.erase(heard.begin(), heard.begin() + static_cast<long>(before));
        // The same walk as with ports counted from 0, every port number being one higher: the
        // soft-patch blocks now belong to port 2 and the closing request goes to port 3.
        EXPECT_EQ(heard, (std::vector<std::string>{"33", "49 1", "49 2", "51 2 11", "51 2 12",
                                                   "51 2 13", "51 2 14", "49 3"}));
        EXPECT_EQ(numbered.GetOperation(), krZYR_OP_IDLE);
        EXPECT_FALSE(numbered.IsModified());
        EXPECT_EQ(numbered.output.GetSettings().output.primaryTable,
                  model.output.GetSettings().output.primaryTable);
    }
}

// After the read both sides hold the same values, so the verify must leave no trace: not modified,
// no question pending and nothing queued.
TEST_F(krZYRNodeReadVerifyTest, VerifyOfTheSameConfigurationIsEqual)
{
    node.Read();
    link.Exchange(node);
    VerifyWithTheDevice();
    EXPECT_FALSE(node.IsModified());
    EXPECT_FALSE(node.IsPopUpPending());
    EXPECT_TRUE(UpdateEntries().empty());
}

// With g_YesToAllActive above zero the question counts as answered. A difference found by the
// verify leads to programming after the next tick, without the pop-up being opened or left
// pending.
TEST_F(krZYRNodeReadVerifyTest, ProgramAllPeriodProgramsWithoutAsking)
{
    node.Read();
    link.Exchange(node);
    node.NameProperty().SetValue("Stage Right");
    g_YesToAllActive = 3000;
    VerifyWithTheDevice();
    Tick();
    EXPECT_EQ(node.GetDialogHandler().GetDlgById(krZYR_DIALOG_PROGRAM_POPUP), nullptr);
    EXPECT_FALSE(node.IsPopUpPending());
    // Programming in full: every property queued, the allow-programming packet on its way.
    EXPECT_EQ(node.GetOperation(), krZYR_OP_PROGRAM);
    EXPECT_EQ(node.GetPendingOpcode(), krZyrNet::kOpAllowProgramming);
    device.Serve();
    // back() on an empty vector is undefined, so the test has to stop here if the device heard
    // nothing.
    ASSERT_FALSE(device.GetRequests().empty());
    EXPECT_EQ(device.GetRequests().back()[krZyrNet::kOpcodeOffset], krZyrNet::kOpAllowProgramming);
    const std::vector<wxString> entries = UpdateEntries();
    // Only the name was changed, so an entry for the untouched output port shows that programming
    // in full goes beyond what the verify found. Nothing follows the bar because this entry has no
    // text.
    EXPECT_NE(std::find(entries.begin(), entries.end(), node.output.GetName() + "|"),
              entries.end());
}

// Only the node's copy is changed, after the read, so the table is the one thing the verify can
// find. The port's record and its blocks arrive in several replies, yet the port must appear in
// the list just once, with its verify text after the bar.
TEST_F(krZYRNodeReadVerifyTest, PortDifferenceIsQueuedWithItsText)
{
    node.Read();
    link.Exchange(node);
    node.output.GetSettings().output.primaryTable[0] = 7;
    VerifyWithTheDevice();
    EXPECT_EQ(UpdateEntries(),
              (std::vector<wxString>{node.output.GetName() + "|" + node.output.GetVerifyText()}));
    EXPECT_TRUE(node.output.GetVerifyText().Contains("Softpatch"));
    EXPECT_TRUE(node.IsPopUpPending());
}

// An input-only port set no verify text, so the update list showed a differing input by its
// name alone ("Input 1") whatever setting the device held otherwise.
TEST_F(krZYRNodeReadVerifyTest, InputPortDifferenceNamesTheSettingThatDiffers)
{
    // change is applied to the node's own input settings after the read, so the device keeps the
    // original value. text is what must follow the bar in the update entry; nullptr means that no
    // entry is expected.
    struct Case
    {
        const char* what;
        std::function<void(krInputPortSettings&)> change;
        const char* text;
    };
    const Case cases[] = {
        {"the mode", [](krInputPortSettings& s) { s.inputMode = krINPUT_PORT_BACKUP; },
         "Input 1 InputMode"},
        {"the universe",
         [](krInputPortSettings& s) {
             s.universe = {6, krUNIVERSE_SACN};
         },
         "Input 1 PrimaryInputUniverse"},
        {"the priority", [](krInputPortSettings& s) { s.priority = 90; }, "Input 1 Priority"},
        {"nothing", [](krInputPortSettings&) {}, nullptr},
    };
    // Inside this test the name device stands for the model's input settings and hides the
    // fixture's device. The replies are built from the model, so what is set here is what the node
    // reads.
    krInputPortSettings& device = model.input.GetSettings();
    device.inputMode = krINPUT_PORT_NORMAL;
    device.universe = {5, krUNIVERSE_SACN};
    device.priority = 120;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        node.Read();
        link.Exchange(node);
        // Confirms that the read at the top of the pass has undone the change of the previous
        // case. Otherwise an earlier difference could be the one reported first.
        ASSERT_TRUE(node.input.GetSettings().universe.Is(5, krUNIVERSE_SACN));
        ASSERT_EQ(node.input.GetSettings().priority, 120);
        c.change(node.input.GetSettings());
        VerifyWithTheDevice();
        if (c.text)
        {
            EXPECT_EQ(UpdateEntries(),
                      (std::vector<wxString>{node.input.GetName() + "|" + c.text}));
        }
        else
        {
            EXPECT_TRUE(UpdateEntries().empty());
            EXPECT_EQ(node.input.GetVerifyText(), "Input 1 OK");
        }
        // Entries left in the list would show up in the exact comparison of the next case.
        node.ClearUpdatePropList();
    }
    device = krInputPortSettings();
}

// The lock and backlight entries used to be queued as "GenericUILock" and "GenericBacklight",
// names of no property, so programming skipped them and such a difference was never sent.
TEST_F(krZYRNodeReadVerifyTest, GlobalDifferencesNameRealProperties)
{
    // The device fields go into the global record and the local ones into the node's properties.
    // equal is the result expected of VerifyGlobal(), entries the names it queues and console the
    // text it prints.
    struct Row
    {
        const char* name;
        uint8_t deviceLock;
        bool localLock;
        bool lockHidden;
        uint8_t deviceBacklight;
        int localBacklight;
        unsigned int localGeneration;
        bool equal;
        std::vector<wxString> entries;
        const char* console;
    };
    const wxString lock = node.LockProperty().GetName();
    const wxString backlight = node.BacklightProperty().GetName();
    // The lock byte has three values: 2 is on, 1 is off and 0 means the device has no lock, which
    // is unequal whatever the node holds. The console shows the raw byte next to the local on/off
    // value, so "Packet: 1, Local: 1" is a real difference: off on the device, on in the node. A
    // generation of 2 against the record's 3 makes the result unequal but queues nothing.
    const Row rows[] = {
        {"all equal", 2, true, false, 4, 4, 3, true, {}, ""},
        {"lock off on the device",
         1,
         true,
         false,
         4,
         4,
         3,
         false,
         {lock},
         "UI Lock not ok! Packet: 1, Local: 1\n"},
        {"device without a lock, local off",
         0,
         false,
         false,
         4,
         4,
         3,
         false,
         {lock},
         "UI Lock not ok! Packet: 0, Local: 0\n"},
        {"device without a lock, local on",
         0,
         true,
         false,
         4,
         4,
         3,
         false,
         {lock},
         "UI Lock not ok! Packet: 0, Local: 1\n"},
        {"hidden lock is not compared", 1, true, true, 4, 4, 3, true, {}, ""},
        {"backlight", 2, true, false, 5, 4, 3, false, {backlight}, ""},
        {"generation alone adds no entry", 2, true, false, 4, 4, 2, false, {}, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestZyrNode local;
        local.LockProperty().SetValue(row.localLock);
        // Here the record says off and the node on, which would differ if the lock were visible.
        // The other flags of the property are kept.
        if (row.lockHidden)
            local.LockProperty().SetFlags(local.LockProperty().GetFlags() | gxPROP_HIDDEN);
        local.BacklightProperty().SetValue(row.localBacklight);
        local.NodeGenerationProperty().SetValue(row.localGeneration);
        // Gives the node the name in the golden record, so that only the fields set by the row can
        // differ.
        local.NameProperty().SetValue("Stage Left");
        tZyrProgramGlobal record = GoldenGlobal();
        record.lock = row.deviceLock;
        record.backlight = row.deviceBacklight;
        krTest::StdoutCapture capture;
        EXPECT_EQ(local.VerifyGlobal(record), row.equal);
        EXPECT_EQ(capture.Text(), row.console);
        std::vector<wxString> entries;
        // Takes only the entries of this node and checks that each name can be looked up again
        // among its properties.
        for (const krUpdatePropEntry* entry : updateList)
            if (entry->node == &local)
            {
                entries.push_back(entry->propertyName);
                EXPECT_NE(local.FindPropertyByName(entry->propertyName), nullptr);
            }
        EXPECT_EQ(entries, row.entries);
        local.ClearUpdatePropList();
    }
}

// Hands the record straight to ReadGlobal(), without a walk. Every property starts with a value
// other than the one expected, apart from those that must stay as they are.
TEST_F(krZYRNodeReadVerifyTest, ReadGlobalTakesAbilitiesAndHonoursHiddenRows)
{
    node.LockProperty().SetValue(true);
    node.LockProperty().SetFlags(node.LockProperty().GetFlags() | gxPROP_HIDDEN);
    node.BacklightProperty().SetValue(2);
    node.BacklightProperty().SetFlags(node.BacklightProperty().GetFlags() | gxPROP_HIDDEN);
    node.NodeGenerationProperty().SetValue(3);
    node.EnableTarvelVisionNet(true);
    tZyrProgramGlobal record = GoldenGlobal();
    record.name = "  Padded  ";
    record.flags = 0;
    node.ReadGlobal(record);
    EXPECT_EQ(node.NameProperty().GetValue(), "Padded");
    // The two hidden rows are treated differently: the lock, on before the read, ends up off,
    // while the backlight keeps its 2.
    EXPECT_FALSE(node.LockProperty().GetValue());
    EXPECT_EQ(node.BacklightProperty().GetValue(), 2);
    // Without the generation 3 flag a node at 3 goes down to 2, whereas a node still at 1 would
    // stay there.
    EXPECT_EQ(node.NodeGenerationProperty().GetValue(), 2u);
    EXPECT_EQ(node.SoftwareVersionProperty().GetValue(), "");
    EXPECT_FALSE(node.IsRdmCapable());
    for (krBasePortProperty* port : *node.GetDMXPortList())
    {
        // The ports follow the node: they take its generation, and without the RDM flag their RDM
        // mode becomes -1, which marks them as not capable.
        EXPECT_EQ(port->GetGeneration(), 2);
        EXPECT_EQ(port->GetRdmMode(), -1);
        EXPECT_FALSE(port->HasVisionNet());
    }

    // The same record with the RDM flag makes the node capable again. The ports' mode rises from
    // -1 to 0, so RDM becomes possible without being switched on.
    record.flags = tZyrProgramGlobal::kFlagRdm;
    node.ReadGlobal(record);
    EXPECT_TRUE(node.IsRdmCapable());
    for (krBasePortProperty* port : *node.GetDMXPortList())
        EXPECT_EQ(port->GetRdmMode(), 0);
}

// An entry is known by its node and property name together; the text does not count. The second
// "GenericName" is refused although its text is different, and the first one stays. The same name
// from another node is accepted. An empty text is replaced by the property name.
TEST_F(krZYRNodeReadVerifyTest, UpdateListHoldsOneEntryPerNameAndNode)
{
    krTest::StdoutCapture capture;
    node.AddVerifyPropFailedItem("GenericName", "");
    node.AddVerifyPropFailedItem("GenericName", "other text");
    node.AddVerifyPropFailedItem("Output 1", "Output 1 PortType");
    model.AddVerifyPropFailedItem("GenericName", "");
    EXPECT_EQ(capture.Text(), "Prop already in the update list..\n");
    EXPECT_EQ(UpdateEntries(),
              (std::vector<wxString>{"GenericName|GenericName", "Output 1|Output 1 PortType"}));
    node.ClearUpdatePropList();
    EXPECT_TRUE(UpdateEntries().empty());
    // Clearing one node's entries leaves those of the others, here the single entry of model,
    // which has to be removed as well because the list is shared.
    EXPECT_EQ(updateList.GetCount(), 1u);
    model.ClearUpdatePropList();
}

// Replies shorter than the record they are read as used to be read past their end; now each
// is dropped, the request stays pending and is sent again.
TEST_F(krZYRNodeReadVerifyTest, ShortOrStrayRepliesAreDropped)
{
    // step says how far the walk has come when the defective reply arrives. block is written into
    // soft-patch replies only, and port chooses the record the reply is built from.
    struct Row
    {
        const char* defect;
        int step; // what was answered before the defective reply
        uint8_t opcode;
        size_t length; // 0: the whole record
        int block;
        int port;
    };
    // The 521-byte block fails on its length. The two 522-byte ones fail on their number: 200 is
    // beyond both ranges and 7 lies between 0 to 2 and 11 to 14. Rows with length 0 are complete
    // records that carry the wrong port.
    const Row rows[] = {
        {"global one byte short", 0, krZyrNet::kOpReadGlobal, 89, 0, 0},
        {"global header only", 0, krZyrNet::kOpReadGlobal, 8, 0, 0},
        {"port record without its kind", 1, krZyrNet::kOpReadPort, 9, 0, 0},
        {"port record shorter than its kind", 2, krZyrNet::kOpReadPort, 40, 0, 1},
        // A record of another port used to be read into the port being asked for.
        {"record of another port", 1, krZyrNet::kOpReadPort, 0, 0, 1},
        {"block header only", 3, kOpReadSoftpatch, 10, 12, 1},
        {"block one byte short", 3, kOpReadSoftpatch, 521, 12, 1},
        {"block out of range", 3, kOpReadSoftpatch, 522, 200, 1},
        {"block between the two generations' ranges", 3, kOpReadSoftpatch, 522, 7, 1},
        {"block of another port", 3, kOpReadSoftpatch, 0, 12, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.defect);
        TestZyrNode reading;
        // The recorder keeps what is sent and answers nothing, so each reply is handed over by
        // hand and the walk stops exactly at the step wanted.
        krTest::ZyrNetRecorder recorder;
        reading.SetZyrNetSender(&recorder);
        reading.SetIPAddress(kDeviceIp);
        reading.Read();
        const Bytes global = GlobalReply();
        if (row.step >= 1)
            reading.ReceiveZYRNet(global.data(), static_cast<int>(global.size()), kDeviceIp);
        // Steps: 1 the global record answered, 2 also port 0, 3 also port 1.
        for (int index = 0; index + 2 <= row.step; ++index)
        {
            const Bytes port = PortReply(index);
            reading.ReceiveZYRNet(port.data(), static_cast<int>(port.size()), kDeviceIp);
        }
        const std::vector<krTest::ZyrNetRecorder::Datagram> before = recorder.Sent();
        const wxString name = reading.NameProperty().GetValue();
        // A soft-patch reply is built as block 11 and its number overwritten afterwards, so a row
        // with block 200 or 7 still has valid contents around that byte.
        Bytes reply = row.opcode == kOpReadSoftpatch        ? BlockReply(row.port, 11)
                      : row.opcode == krZyrNet::kOpReadPort ? PortReply(row.port)
                                                            : GlobalReply();
        if (row.opcode == kOpReadSoftpatch)
            reply[krPortRecord::kBlock] = static_cast<uint8_t>(row.block);
        if (row.length > 0)
            reply.resize(row.length);
        reading.ReceiveZYRNet(reply.data(), static_cast<int>(reply.size()), kDeviceIp);
        // An accepted reply would bring out the next request at once. An unchanged count, with the
        // operation still a read, shows that the reply was ignored and the old request is still
        // waiting.
        EXPECT_EQ(recorder.Sent().size(), before.size());
        EXPECT_EQ(reading.GetOperation(), krZYR_OP_READ);
        EXPECT_EQ(reading.NameProperty().GetValue(), name);
    }
}

// A device configured by TLV answers the whole configuration in TLV fragments.
TEST_F(krZYRNodeReadVerifyTest, TlvReplyIsReadOrComparedInOneGo)
{
    model.NameProperty().SetValue("Stage Left");
    Bytes items(1000, 0);
    // The 1000 bytes are only room to write into. GetPosition() tells how many of them AddToTLV()
    // has filled; that number goes into the header and only those bytes into the fragment.
    Tlv list(items.data(), static_cast<uint32_t>(items.size()), true);
    ASSERT_TRUE(model.AddToTLV(&list, gxTLV_ALL));
    Bytes fragment = Header(krZyrNet::kOpTlv, krZyrNet::kTlvData);
    PutU16BE(&fragment[krZyrNet::kTlvTransferId], 1);
    PutU16BE(&fragment[krZyrNet::kTlvDataCount], list.GetPosition());
    fragment.insert(fragment.end(), items.begin(), items.begin() + list.GetPosition());

    krTest::ZyrNetRecorder recorder;
    node.SetZyrNetSender(&recorder);
    // Read() and Verify() begin with a request of their own. The TLV request sent right after it
    // takes its place as the pending one, so that the fragment counts as its answer.
    const auto start = [this](void (krZYRNode::*operation)()) {
        (node.*operation)();
        Bytes request(krZyrNet::kTlvData, 0);
        request[krZyrNet::kOpcodeOffset] = krZyrNet::kOpTlv;
        node.SendZyrNet(request.data(), krZyrNet::kTlvData, krZYRNode::kRequestTimeOutMs);
    };
    // The node has not been read yet and differs from the model, so this verify has to find it
    // unequal. One fragment is enough to end the operation.
    start(&krZYRNode::Verify);
    node.ReceiveZYRNet(fragment.data(), static_cast<int>(fragment.size()), kDeviceIp);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_TRUE(node.IsModified());

    start(&krZYRNode::Read);
    // Every reply in this test carries a transfer id of its own: 1, 2 and 3. The items behind it
    // stay the same.
    PutU16BE(&fragment[krZyrNet::kTlvTransferId], 2);
    node.ReceiveZYRNet(fragment.data(), static_cast<int>(fragment.size()), kDeviceIp);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(node.NameProperty().GetValue(), "Stage Left");
    EXPECT_FALSE(node.IsModified());

    // After the read the node matches the fragment. Starting from unmodified, only the verify
    // itself could set the flag again.
    node.SetModified(false);
    start(&krZYRNode::Verify);
    PutU16BE(&fragment[krZyrNet::kTlvTransferId], 3);
    node.ReceiveZYRNet(fragment.data(), static_cast<int>(fragment.size()), kDeviceIp);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_FALSE(node.IsModified());
}

TEST_F(krZYRNodeReadVerifyTest, EndOfReadOrVerifyTurnsRdmOnForTheFirstRdmPort)
{
    krTest::ZyrNetRecorder recorder;
    node.SetZyrNetSender(&recorder);
    g_GlobalRDMEnabled = true;
    node.SetRdmCapable(true);
    node.output.SetRdmMode(1);
    // The node is capable and its output port set to RDM, yet nothing is sent until g_RdmMode is 1
    // as well. The second ReadDone() differs in that setting alone.
    node.ReadDone();
    EXPECT_TRUE(recorder.RdmRequests().empty());
    g_RdmMode = 1;
    node.ReadDone();
    EXPECT_EQ(recorder.RdmRequests(), (std::vector<std::string>{"B0 1 1"}));
    EXPECT_EQ(node.GetCurrentRdmPort(), 1);

    // The verify's end looks at the port's last RDM command, not at the RDM mode setting.
    g_RdmMode = 0;
    // With g_RdmMode back at 0 the port's control state decides alone: 0 leaves the count at one
    // request, 1 brings out a second one for the same port.
    node.output.SetRdmControlState(0);
    node.VerifyDone(true, false);
    EXPECT_EQ(recorder.RdmRequests().size(), 1u);
    node.output.SetRdmControlState(1);
    node.VerifyDone(true, false);
    EXPECT_EQ(recorder.RdmRequests(), (std::vector<std::string>{"B0 1 1", "B0 1 1"}));
}
} // namespace

/*
 * Programs nodes against a fake device and checks which packets it hears and what state the node
 * is left in. An edit, made through PropertyChanged or RenameInGrid, puts a property name into the
 * update list; ProgramAndExchange then runs the programming to its end, and HeardSince lists the
 * requests that arrived from a given index on. Several tests reuse the fixture's node, device and
 * observer from row to row, so a row notes the request count before its run, and the run has to
 * leave the node idle with no entries queued.
 */
#include "ZyrNodeProgramTestSupport.h"
#include "EventRecorder.h"
#include "FakeZyrDevice.h"
#include "NodeServicesDouble.h"
#include "ScopedCType.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrDeviceLink.h"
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

namespace
{
using namespace programTest;

// The name is the one queued entry, yet port 0 follows the global packet, and if that port is
// soft-patched its blocks follow too.
TEST_F(krZYRNodeProgramTest, Generation3NameChangeSendsPasswordGlobalAndFirstPort)
{
    struct Case
    {
        bool firstPortSoftPatched;
        Heard heard;
    };
    // Each string is the packet's opcode, then the packet port, then the block: "32 0 11" is
    // soft-patch block 11 of port 0. "90" is the password, "20" the global packet and "30" a port.
    const Case cases[] = {
        {false, {"90", "20", "30 0"}},
        {true, {"90", "20", "30 0", "32 0 11", "32 0 12", "32 0 13", "32 0 14"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.firstPortSoftPatched);
        SetGeneration(node, 3);
        // Type and mode are set in both rows because the node is shared; a mode left over from
        // another row would change the packets heard.
        node.bidirectional.GetSettings().type = krPORT_TYPE_OUTPUT;
        node.bidirectional.GetSettings().output.outputMode =
            c.firstPortSoftPatched ? krOUTPUT_SOFTPATCH : krOUTPUT_DISABLED;
        RenameInGrid(node, "Stage Right");
        ASSERT_TRUE(node.IsModified());
        // The rename has a status event of its own waiting. It is delivered and dropped here so
        // that the count at the end covers the programming run alone.
        krTest::PumpEvents();
        observer.events.clear();

        const size_t first = device.GetRequests().size();
        EXPECT_EQ(ProgramAndExchange(node, false), "Send ZYR Global\n");
        EXPECT_EQ(HeardSince(first), c.heard);

        const Bytes& allow = RequestAt(first);
        ASSERT_EQ(allow.size(), kPasswordLength);
        EXPECT_EQ(allow[8], 0);
        EXPECT_EQ(allow[kPasswordCount], 4);
        EXPECT_EQ(Bytes(allow.begin() + kPasswordKey, allow.begin() + kPassword),
                  (Bytes{0x00, 0x00, 0x27, 0x10}));
        EXPECT_EQ(Bytes(allow.begin() + kPassword, allow.end()),
                  (Bytes{'p', 'a', 's', 's', 0, 0, 0, 0}));

        // The name starts at byte 8. "Stage Right" has 11 characters and fills bytes 8 to 18, so
        // bytes 19 to 24 must be zero up to the next value at byte 25.
        const Bytes& global = RequestAt(first + 1);
        ASSERT_EQ(global.size(), 90u);
        EXPECT_EQ(std::string(global.begin() + 8, global.begin() + 19), "Stage Right");
        EXPECT_TRUE(std::all_of(global.begin() + 19, global.begin() + 25,
                                [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(global[25], 0x01); // generation 3, no RDM
        EXPECT_EQ(global[34], 1);    // lock off
        EXPECT_EQ(global[35], 1);    // backlight "Always On"
        EXPECT_TRUE(
            std::all_of(global.begin() + 36, global.end(), [](uint8_t b) { return b == 0; }));

        EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
        EXPECT_FALSE(node.IsModified());
        EXPECT_TRUE(EntriesOf(node).empty());
        // The status event is queued, not delivered on the spot: none has arrived before
        // PumpEvents, and exactly one afterwards, however many packets the run took.
        EXPECT_EQ(observer.Count(gxEVT_OBJECT_STATUS_CHANGED), 0u);
        krTest::PumpEvents();
        EXPECT_EQ(observer.Count(gxEVT_OBJECT_STATUS_CHANGED), 1u);
    }
}

TEST_F(krZYRNodeProgramTest, OnlyQueuedEntriesAreSentUnlessAll)
{
    struct Case
    {
        const char* name;
        bool all;
        Heard heard;
    };
    // The first port packet after the password is sent twice: its answer arrives in the
    // global step, which sends the port at the port index once more.
    const Case cases[] = {
        {"queued port", false, {"90", "30 1", "30 1"}},
        // Every global property in one packet; each port from its own entry.
        {"all", true, {"90", "20", "30 0", "30 0", "30 1", "30 2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The "all" row queues nothing beforehand; Program has to gather the entries itself.
        if (!c.all)
            node.PropertyChanged(node.output.GetName());
        const size_t first = device.GetRequests().size();
        ProgramAndExchange(node, c.all);
        EXPECT_EQ(HeardSince(first), c.heard);
        EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
        EXPECT_TRUE(EntriesOf(node).empty());
    }
}

// For generations 1 and 2 the chain of soft-patched ports used to end the run once it passed
// the last port, dropping the entries still queued (here the name), and reported success.
TEST_F(krZYRNodeProgramTest, Generation2SoftPatchChainGoesOnWithTheQueue)
{
    struct Case
    {
        const char* name;
        bool secondSoftPatched;
        Heard heard;
    };
    // The port queued first starts a chain: port 0, its blocks 0 to 2, then port 1, with its own
    // blocks if it is soft-patched. Only then comes the queued name as "20", and the answer to it
    // sends port 0 and starts the same chain once more.
    const Case cases[] = {
        {"chain passes the last port",
         true,
         {"90", "30 0", "30 0", "32 0 0", "32 0 1", "32 0 2", "30 1", "32 1 0", "32 1 1", "32 1 2",
          "20", "30 0", "32 0 0", "32 0 1", "32 0 2", "30 1", "32 1 0", "32 1 1", "32 1 2"}},
        {"chain ends at a plain port",
         false,
         {"90", "30 0", "30 0", "32 0 0", "32 0 1", "32 0 2", "30 1", "20", "30 0", "32 0 0",
          "32 0 1", "32 0 2", "30 1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TwoOutputNode programmed;
        // Declared after the node it is built from, so it is destroyed before that node.
        const DialogGuard guard{programmed};
        Connect(programmed);
        SoftPatch(programmed.first.GetSettings().output);
        if (c.secondSoftPatched)
            SoftPatch(programmed.second.GetSettings().output);
        // The port has to be queued ahead of the name: the name is then still waiting when the
        // chain ends, which is the case checked here.
        programmed.PropertyChanged(programmed.first.GetName());
        RenameInGrid(programmed, "Stage Right");
        const size_t first = device.GetRequests().size();
        ProgramAndExchange(programmed, false);
        EXPECT_EQ(HeardSince(first), c.heard);
        EXPECT_EQ(programmed.GetOperation(), krZYR_OP_IDLE);
        EXPECT_TRUE(EntriesOf(programmed).empty());
    }
}

// A queued name that is neither global nor a port used to send nothing and leave the run
// waiting for an answer that never came.
TEST_F(krZYRNodeProgramTest, EntryOfNoGlobalAndNoPortIsSkipped)
{
    NodeWithNote programmed;
    const DialogGuard guard{programmed};
    Connect(programmed);
    // The note goes in first, so the run meets the entry it can't send before the port and has to
    // carry on past it.
    programmed.PropertyChanged(programmed.note.GetName());
    programmed.PropertyChanged(programmed.output.GetName());
    EXPECT_EQ(ProgramAndExchange(programmed, false), "Send ZYR Program Port: PortOutput 1\n");
    EXPECT_EQ(HeardSince(0), (Heard{"90", "30 1", "30 1"}));
    EXPECT_EQ(programmed.GetOperation(), krZYR_OP_IDLE);
}

TEST_F(krZYRNodeProgramTest, PasswordLongerThanItsFieldIsCut)
{
    // The local encoding is UTF-8 here; a character is never split.
    const krTest::ScopedCType utf8("C.UTF-8");
    ASSERT_TRUE(utf8.IsOk());
    struct Row
    {
        const char* password; // UTF-8
        std::string sent;
    };
    // Lengths count bytes, and the field holds 8. Four two-byte characters fill it exactly.
    // "abcdefg" plus a two-byte character makes 9, and cutting at 8 would split that character, so
    // 7 bytes go out and the count is 7.
    const Row rows[] = {
        {"", ""},
        {"abc", "abc"},
        {"abcdefgh", "abcdefgh"},
        {"abcdefghijk", "abcdefgh"},
        {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"},
        {"abcdefg\xC3\xA4", "abcdefg"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.password);
        g_Password = wxString::FromUTF8(row.password);
        // No exchange follows: the password opens the run, so it is still the last packet sent
        // when the checks read it.
        node.Program(false);
        ASSERT_EQ(link.last.size(), kPasswordLength);
        EXPECT_EQ(link.last[kPasswordCount], row.sent.size());
        Bytes field(row.sent.begin(), row.sent.end());
        field.resize(8, 0);
        EXPECT_EQ(Bytes(link.last.begin() + kPassword, link.last.end()), field);
    }
}

// The second rename finds its name already queued and prints a line instead of adding an entry. It
// still raises a status event, hence three events for two entries.
TEST_F(krZYRNodeProgramTest, EditsQueueOneEntryPerProperty)
{
    std::string console;
    {
        krTest::StdoutCapture capture;
        RenameInGrid(node, "Stage Right");
        RenameInGrid(node, "Stage Centre");
        node.PropertyChanged(node.output.GetName());
        console = capture.Text();
    }
    EXPECT_EQ(console, "Prop already in the update list..\n");
    EXPECT_EQ(EntriesOf(node), (std::vector<wxString>{"GenericName", "PortOutput 1"}));
    EXPECT_TRUE(node.IsModified());
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_STATUS_CHANGED), 0u);
    krTest::PumpEvents();
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_STATUS_CHANGED), 3u);
}

TEST_F(krZYRNodeProgramTest, AddressAndNameEditsReachTheNodeAndItsDevices)
{
    struct Row
    {
        const char* text;
        const char* address;
    };
    // The rows build on each other: the second keeps the address set by the first, so their order
    // matters.
    const Row rows[] = {
        {"10.1.2.3", "10.1.2.3"},
        {"10.1.2", "10.1.2.3"}, // not four parts: the address stays
        {"192.168.0.77", "192.168.0.77"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        // PropertyChanged is given only the property's name, so the new value must be in the
        // property before the call.
        node.IPAddressProperty().SetValue(row.text);
        node.PropertyChanged(node.IPAddressProperty().GetName());
        EXPECT_EQ(node.GetIPAddress(), krNetworkItem::IPStringToUInt32(row.address));
    }

    // An RDM device hanging on the node shows the node's new name; another object does not.
    struct Subscriber : gxObjectWithProperties
    {
        // The two subscribers differ only in the text of Description, so that text decides which
        // one takes over the node's name.
        explicit Subscriber(const wxString& kind)
        {
            generic.Init(this, "Generic");
            description.Init(this, "Description", wxPG_LABEL, 0, kind);
            info.Init(this, "Info");
            nodeName.Init(this, "Node", wxPG_LABEL, 0, "old");
            for (gxProperty* property :
                 std::initializer_list<gxProperty*>{&generic, &description, &info, &nodeName})
                AddProperty(property);
        }
        gxCategoryProperty generic;
        gxStringProperty description;
        gxCategoryProperty info;
        gxStringProperty nodeName;
    };
    Subscriber rdmDevice("RDM Device");
    Subscriber fixture("Fixture");
    krTest::EventRecorder deviceEvents;
    rdmDevice.AddReference(&deviceEvents);
    node.GetSubscriberPool()->PushBack(&rdmDevice, false, false);
    node.GetSubscriberPool()->PushBack(&fixture, false, false);
    RenameInGrid(node, "Stage Right");
    EXPECT_EQ(rdmDevice.nodeName.GetValue(), "Stage Right");
    // This event arrives without PumpEvents, unlike the status events in the other tests.
    EXPECT_EQ(deviceEvents.Count(gxEVT_OBJECT_CHANGED), 1u);
    EXPECT_EQ(fixture.nodeName.GetValue(), "old");
    // The subscribers are locals, while the node belongs to the fixture and outlives them, so its
    // pool must be emptied before they are destroyed.
    node.GetSubscriberPool()->RemoveAll(false, false, false);
    rdmDevice.RemoveReference(&deviceEvents);
}

TEST_F(krZYRNodeProgramTest, UpdateListTakesTheGlobalsTogether)
{
    TestZyrNode other;
    // Both nodes queue into one list. This entry has the same name as one of the other node's and
    // must survive everything done to that node below.
    other.AddVerifyPropFailedItem("GenericName", "");
    for (const char* name : {"Bogus", "PortOutput 1", "GenericName", "Node_InformationLock",
                             "GenericUnknown", "PortInput 1"})
        node.AddVerifyPropFailedItem(name, "");
    EXPECT_TRUE(node.IsGlobalProperty("Plan_viewX"));
    EXPECT_FALSE(node.IsGlobalProperty("PortOutput 1"));

    // An entry of no property stays; a global one goes with the global packet.
    EXPECT_EQ(node.GetNextUpdateProp(), "PortOutput 1");
    // Taking "GenericName" also removes "Node_InformationLock" and "GenericUnknown", since one
    // packet carries the globals together. "Bogus" was passed over and remains.
    EXPECT_EQ(node.GetNextUpdateProp(), "GenericName");
    EXPECT_EQ(EntriesOf(node), (std::vector<wxString>{"Bogus", "PortInput 1"}));

    gxPropertyList changed;
    node.GetChangedProperties(&changed);
    // "Bogus" matches no property and adds nothing to the result, but its entry is removed as
    // well.
    EXPECT_EQ(changed, (gxPropertyList{&node.input}));
    EXPECT_TRUE(EntriesOf(node).empty());
    EXPECT_EQ(node.GetNextUpdateProp(), "");
    EXPECT_EQ(EntriesOf(other), (std::vector<wxString>{"GenericName"}));
    // List entries point to their node, so this one has to go before the local node is destroyed.
    other.ClearUpdatePropList();

    node.AddAllPropertiesToUpdateList();
    std::vector<wxString> expected;
    // The expected queue follows the property list's order, without the categories.
    for (gxProperty* property : *node.GetPropertyList())
        if (!property->IsCategory())
            expected.push_back(property->GetName());
    EXPECT_EQ(EntriesOf(node), expected);
}
} // namespace

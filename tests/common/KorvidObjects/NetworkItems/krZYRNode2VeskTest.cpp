/*
 * Exercises the model of a two-port node whose global record carries an LED address behind the
 * base fields. GlobalReply builds the bytes a device would answer; tests hand them straight to
 * ReadGlobal or VerifyGlobal, or let the fixture's fake device serve them during a real exchange.
 * They then check the properties, the queue of changed names and the requests that reached the
 * device. Connect has to come before anything goes over the wire, and the softpatch generation and
 * the modal answers are global state, set before the step that depends on them.
 */
#include "../ZyrNodeProgramTestSupport.h"
#include "NodeModelTableTestSupport.h"
#include "TestSupport.h"

#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/NetworkItems/krZYRNode2Vesk.h"
#include "KorvidObjects/NetworkItems/krZYRNode2r.h"
#include "KorvidObjects/krClickRegion.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using programTest::Bytes;
using programTest::Heard;

constexpr size_t kLongLength = 222;
// Offset of a four-byte field, so a reply needs at least 94 bytes to carry the address. With 93
// bytes the last byte is missing and the model keeps the address it had.
constexpr size_t kLedAddress = 90;
// A property's full name is its category followed directly by its label, here "LED_Options" and
// "LED Address". The queue of changes, the lookup and the console line use this full name.
const char* const kLedName = "LED_OptionsLED Address";
const char* const kNameName = "GenericName";

// clang-format off
const nodeModelTable::Row kVeskRows[] = {
    {"krZYRNode2Vesk", "krZYRNodeV2", "ZYR Korvid Vesk", 0x9D,
     {{"Port 1", nodeModelTable::kBidirectional, 0}, {"Port 2", nodeModelTable::kBidirectional, 1}},
     3, nodeModelTable::kHidden, nodeModelTable::kHidden,
     gxPROP_HIDDEN | gxPROP_NO_XML | gxPROP_COLUMN, nodeModelTable::kAddressFlags, 0, 0xF},
};
// clang-format on

// A global reply of length bytes: name and version as given, flags byte 25, the LED address
// at 90 to 93 as far as the length goes; lock and backlight bytes that the model ignores.
Bytes GlobalReply(const std::string& name, const std::string& version, uint8_t flags,
                  uint32_t ledAddress, size_t length = kLongLength)
{
    // The record is built at full length and cut at the end, so the writes at fixed offsets stay
    // in bounds however short the requested reply is. The name has to fit bytes 8 to 24, because
    // the flags are written over byte 25 afterwards.
    Bytes full(kLongLength, 0);
    // The last two bytes are the opcode: 0x21 marks a global reply, while the settings packet that
    // the node sends carries 0x20.
    const uint8_t header[] = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x21};
    std::copy(std::begin(header), std::end(header), full.begin());
    std::copy(name.begin(), name.end(), full.begin() + 8);
    // Bit 0x02 announces RDM. Bit 0x01 has no influence on it: the tests read 0x02 and 0x03 as RDM
    // and 0x01 as none.
    full[25] = flags;
    // Lock and backlight are nonzero so that taking them over would show: the read test expects
    // the backlight to be 0 still.
    full[34] = 2;
    full[35] = 1;
    std::copy(version.begin(), version.end(), full.begin() + 36);
    // Highest byte first. For 510, which is 0x01FE, the shifts 24, 16, 8 and 0 give 0, 0, 0x01 and
    // 0xFE.
    for (size_t k = 0; k < 4; ++k)
        full[kLedAddress + k] = static_cast<uint8_t>(ledAddress >> (24 - 8 * k));
    // The length must not exceed kLongLength, or the end of the range would lie behind the buffer.
    return Bytes(full.begin(), full.begin() + static_cast<long>(length));
}

// The modes come in port order, so a pair in a test table reads as port 1, port 2.
std::vector<int> RdmModes(krZYRNode& node)
{
    std::vector<int> modes;
    for (krBasePortProperty* port : *node.GetDMXPortList())
        modes.push_back(port->GetRdmMode());
    return modes;
}

// Stops at the shorter of the two lists; a port without an entry keeps its mode.
void SetRdmModes(krZYRNode& node, const std::vector<int>& modes)
{
    const krBasePortPropertyList& ports = *node.GetDMXPortList();
    for (size_t k = 0; k < ports.size() && k < modes.size(); ++k)
        ports[k]->SetRdmMode(modes[k]);
}

class krZYRNode2VeskTest : public programTest::krZYRNodeProgramTest
{
protected:
    // The device's record of the port at index: the node's own settings.
    static Bytes PortRecordOf(krZYRNode& node, int index)
    {
        // FillProgramPortPacket writes into this buffer and returns the length it used, so the
        // buffer starts at the maximum and is shrunk to that length afterwards.
        Bytes reply(krPortRecord::kMaxLength, 0);
        const uint8_t header[] = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01};
        std::copy(std::begin(header), std::end(header), reply.begin());
        krBasePortProperty* port = node.GetPort(index);
        reply.resize(static_cast<size_t>(port->FillProgramPortPacket(index, reply.data())));
        // The bytes were filled in as a program request. Replacing the opcode turns them into the
        // answer to a port read, and since they come from the node itself, its ports agree with
        // the device.
        reply[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
        return reply;
    }

    // The global settings packet as the device receives it.
    Bytes GlobalOnTheWire(krZYRNode2Vesk& sender)
    {
        Connect(sender);
        krTest::StdoutCapture capture;
        sender.SendGlobal();
        device.Serve();
        // The newest request is the global packet just sent. If nothing arrived, the empty result
        // fails the caller's length check, whereas back() on an empty list would be undefined.
        return device.GetRequests().empty() ? Bytes() : device.GetRequests().back();
    }
};

TEST_F(krZYRNode2VeskTest, LedAddressFollowsThePortsInItsOwnCategory)
{
    krZYRNode2Vesk model;
    gxEditEnumProperty& led = model.LedAddressProperty();
    EXPECT_EQ(led.GetName(), kLedName);
    EXPECT_EQ(led.GetLabel(), "LED Address");
    EXPECT_EQ(led.GetFlags(), gxPROP_TELL_OWNER);
    EXPECT_EQ(led.GetNumber(), 0);
    EXPECT_EQ(led.GetValue(), "Status LED");
    EXPECT_EQ(led.GetMin(), 0);
    EXPECT_EQ(led.GetMax(), 510);
    // The category has to contain the LED address alone, so a property added to it later shows up
    // here.
    const wxArrayString inCategory = model.GetPropertiesForCategory("LED_Options");
    ASSERT_EQ(inCategory.size(), 1u);
    EXPECT_EQ(inCategory[0], kLedName);
    EXPECT_EQ(model.FindPropertyByName(kLedName), &led);

    // Only 0 has a text of its own. Other numbers have no label and are shown as digits, so the
    // value changes between "17" and "Status LED" while the number stays the thing that counts.
    led.SetValue(17);
    EXPECT_EQ(led.GetValue(), "17");
    led.SetValue(0);
    EXPECT_EQ(led.GetValue(), "Status LED");

    EXPECT_TRUE(model.IsGlobalProperty(kLedName));
    EXPECT_TRUE(model.IsGlobalProperty(kNameName));
    EXPECT_FALSE(model.IsGlobalProperty(model.GetDMXPortList()->front()->GetName()));
}

// Both ways of entering 511 end in a message box, but the wording differs: "a value" when set from
// code, "a number" when typed in the grid. The refused entry leaves the earlier 510, which is
// itself the highest address accepted.
TEST_F(krZYRNode2VeskTest, AnAddressAbove510IsRefusedWithTheRangeMessage)
{
    struct Row
    {
        const char* what;
        void (*enter)(gxEditEnumProperty&);
        const char* message;
    };
    const Row rows[] = {
        {"set as a value", [](gxEditEnumProperty& p) { p.SetValue(511); },
         "Message: Please fill in a value between 0 and 510"},
        {"typed in the grid", [](gxEditEnumProperty& p) { p.SetValueFromVariant("511", 0); },
         "Message: Please fill in a number between 0 and 510"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        krZYRNode2Vesk model;
        model.LedAddressProperty().SetValue(510);
        // Clearing drops messages left by the previous row, so Seen can be compared with exactly
        // one. The OK answer has to be queued before the entry, because the refusal opens its box
        // during that call.
        krTest::ModalAnswers::Clear();
        krTest::ModalAnswers::Push(wxID_OK);
        row.enter(model.LedAddressProperty());
        EXPECT_EQ(krTest::ModalAnswers::Seen(), std::vector<wxString>{row.message});
        EXPECT_EQ(model.LedAddressProperty().GetNumber(), 510);
    }
}

TEST_F(krZYRNode2VeskTest, GlobalPacketByteForByte)
{
    struct Row
    {
        const char* what;
        int softpatchGeneration;
        int ledAddress;
        bool rdmReported;
        uint8_t led[4];
        uint8_t flags;
    };
    // The address goes out highest byte first: 300 is 0x012C and gives 0, 0, 0x01, 0x2C. The flags
    // are 0x01 for either softpatch generation, and a reply with RDM adds 0x02, which makes 0x03.
    const Row rows[] = {
        {"the status LED", 3, 0, false, {0, 0, 0, 0}, 0x01},
        {"the highest address", 3, 510, false, {0, 0, 0x01, 0xFE}, 0x01},
        {"generation 2 preferred", 2, 1, false, {0, 0, 0, 0x01}, 0x01},
        {"after a reply with RDM", 2, 300, true, {0, 0, 0x01, 0x2C}, 0x03},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Set before the model is constructed, so that the constructor and the later sending see
        // the same preference.
        g_SoftpatchGeneration = row.softpatchGeneration;
        krZYRNode2Vesk model;
        // The reply is read before the name and the address are set, because reading replaces
        // both. Its LED address 0 would otherwise wipe out the 300 of this row.
        if (row.rdmReported)
            model.ReadGlobal(GlobalReply("Stage Left", "V 2.10", 0x03, 0).data(),
                             static_cast<int>(kLongLength));
        model.NameProperty().SetValue("Stage Left");
        model.LedAddressProperty().SetValue(row.ledAddress);
        const Bytes packet = GlobalOnTheWire(model);
        ASSERT_EQ(packet.size(), kLongLength);
        EXPECT_EQ(Bytes(packet.begin() + 6, packet.begin() + 8), (Bytes{0x00, 0x20}));
        EXPECT_EQ(std::string(packet.begin() + 8, packet.begin() + 18), "Stage Left");
        // "Stage Left" takes ten bytes, 8 to 17; the rest of the name field up to the flags has to
        // be zero.
        EXPECT_TRUE(std::all_of(packet.begin() + 18, packet.begin() + 25,
                                [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(packet[25], row.flags);
        // In the last row the node has read version "V 2.10", and these bytes are still zero: the
        // version is taken from the device but never sent back.
        EXPECT_TRUE(std::all_of(packet.begin() + 26, packet.begin() + 90, [](uint8_t b) {
            return b == 0;
        })) << "reserved, lock, backlight and version";
        EXPECT_EQ(Bytes(packet.begin() + 90, packet.begin() + 94),
                  Bytes(std::begin(row.led), std::end(row.led)));
        EXPECT_TRUE(
            std::all_of(packet.begin() + 94, packet.end(), [](uint8_t b) { return b == 0; }));
    }
}

TEST_F(krZYRNode2VeskTest, ChangingTheLedAddressQueuesItAndProgrammingSendsTheLongRecord)
{
    krZYRNode2Vesk model;
    Connect(model);
    model.LedAddressProperty().SetValue(510);
    // SetValue alone queues nothing; it is PropertyChanged that puts the name on the list from
    // which programming works.
    model.PropertyChanged(kLedName);
    EXPECT_EQ(EntriesOf(model), std::vector<wxString>{kLedName});
    ProgramAndExchange(model, false);
    // The engine follows the global record with the first port.
    EXPECT_EQ(HeardSince(0), (Heard{"90", "20", "30 0"}));
    const Bytes& global = RequestAt(1);
    ASSERT_EQ(global.size(), kLongLength);
    EXPECT_EQ(Bytes(global.begin() + 90, global.begin() + 94), (Bytes{0, 0, 0x01, 0xFE}));
    EXPECT_EQ(model.GetOperation(), krZYR_OP_IDLE);
    // The queue is empty after an acknowledged run, so the same change is not programmed twice.
    EXPECT_TRUE(EntriesOf(model).empty());
}

// A reply with RDM lifts ports at mode -1 to 0 and leaves other modes alone, so {-1, 2} becomes
// {0, 2}. A reply without RDM sets both ports to -1. An LED address that is cut off or above 510
// leaves the old 7, while the rest of the reply is still taken.
TEST_F(krZYRNode2VeskTest, ReadTakesNameVersionRdmAndLedAddress)
{
    struct Row
    {
        const char* what;
        Bytes reply;
        std::vector<int> modesBefore;
        const char* name;
        const char* version;
        bool rdm;
        std::vector<int> modes;
        int ledAddress;
        bool consoleLine;
    };
    // Before each read the node is "Old" with LED address 7.
    // clang-format off
    const Row rows[] = {
        {"name trimmed, version not", GlobalReply("  Stage Left ", " V 2.10 ", 0x03, 510),
         {-1, -1}, "Stage Left", " V 2.10 ", true, {0, 0}, 510, false},
        {"RDM clear", GlobalReply("A", "V 2.10", 0x01, 0),
         {0, 2}, "A", "V 2.10", false, {-1, -1}, 0, false},
        {"RDM set leaves a port in use", GlobalReply("A", "V 2.10", 0x02, 12),
         {-1, 2}, "A", "V 2.10", true, {0, 2}, 12, false},
        {"too short for the LED address", GlobalReply("A", "V 2.10", 0x03, 510, 93),
         {-1, -1}, "A", "V 2.10", true, {0, 0}, 7, false},
        {"the base record only", GlobalReply("A", "V 2.10", 0x03, 510, 90),
         {-1, -1}, "A", "V 2.10", true, {0, 0}, 7, false},
        {"LED address out of range", GlobalReply("B", "V 2.11", 0x03, 511),
         {-1, -1}, "B", "V 2.11", true, {0, 0}, 7, true},
        {"LED address far out of range", GlobalReply("B", "V 2.11", 0x03, 0xFFFFFFFF),
         {-1, -1}, "B", "V 2.11", true, {0, 0}, 7, true},
    };
    // clang-format on
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        krZYRNode2Vesk model;
        model.NameProperty().SetValue("Old");
        model.LedAddressProperty().SetValue(7);
        SetRdmModes(model, row.modesBefore);
        krTest::ModalAnswers::Clear();
        // Capturing starts before the read, since an address out of range is reported on the
        // console during that call.
        krTest::StdoutCapture capture;
        model.ReadGlobal(row.reply.data(), static_cast<int>(row.reply.size()));
        const std::string console = capture.Text();
        // Bad data from a device must not open a message box, unlike a bad entry by the user.
        EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
        EXPECT_EQ(model.NameProperty().GetValue(), row.name);
        EXPECT_EQ(model.SoftwareVersionProperty().GetValue(), row.version);
        EXPECT_EQ(model.IsRdmCapable(), row.rdm);
        EXPECT_EQ(RdmModes(model), row.modes);
        // 0xFFFFFFFF would be -1 as a 32-bit signed number; it is refused like 511 and the 7
        // stays.
        EXPECT_EQ(model.LedAddressProperty().GetNumber(), row.ledAddress);
        // The generation stays 3 even for the reply with flags 0x02, which lacks bit 0x01.
        EXPECT_EQ(model.NodeGenerationProperty().GetValue(), 3u);
        EXPECT_EQ(model.BacklightProperty().GetValue(), 0);
        EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), row.consoleLine ? 1 : 0)
            << console;
        if (row.consoleLine)
        {
            EXPECT_NE(console.find(kLedName), std::string::npos) << console;
        }
    }
}

// The name is compared without its outer blanks but with regard to case. A reply that is too short
// for the LED address, or has one out of range, counts as a difference: the address could not be
// confirmed, so it is queued for programming.
TEST_F(krZYRNode2VeskTest, VerifyComparesNameAndLedAddressAndQueuesWhatDiffers)
{
    struct Row
    {
        const char* what;
        Bytes reply;
        bool equal;
        std::vector<wxString> entries;
    };
    // The node is "Stage Left" with LED address 42.
    const Row rows[] = {
        {"the same", GlobalReply("Stage Left", "V 2.10", 0x03, 42), true, {}},
        {"outer blanks", GlobalReply("  Stage Left  ", "V 2.10", 0x03, 42), true, {}},
        {"another case", GlobalReply("stage left", "V 2.10", 0x03, 42), false, {kNameName}},
        {"another LED address", GlobalReply("Stage Left", "V 2.10", 0x03, 43), false, {kLedName}},
        {"both", GlobalReply("Stage", "V 2.10", 0x03, 0), false, {kNameName, kLedName}},
        // clang-format off
        {"too short for the LED address", GlobalReply("Stage Left", "V 2.10", 0x03, 42, 93),
         false, {kLedName}},
        {"LED address out of range", GlobalReply("Stage Left", "V 2.10", 0x03, 600),
         false, {kLedName}},
        // clang-format on
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        krZYRNode2Vesk model;
        model.NameProperty().SetValue("Stage Left");
        model.LedAddressProperty().SetValue(42);
        krTest::ModalAnswers::Clear();
        EXPECT_EQ(model.VerifyGlobal(row.reply.data(), static_cast<int>(row.reply.size())),
                  row.equal);
        EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
        // The order matters as well: the name is queued before the LED address.
        EXPECT_EQ(EntriesOf(model), row.entries);
        // Verifying keeps the user's address even when the device reports another one, but takes
        // over the version, which is the device's to tell.
        EXPECT_EQ(model.LedAddressProperty().GetNumber(), 42);
        EXPECT_EQ(model.SoftwareVersionProperty().GetValue(), "V 2.10");
        model.ClearUpdatePropList();
    }
}

TEST_F(krZYRNode2VeskTest, VerifyTakesTheRdmAbilityAsReadingDoes)
{
    krZYRNode2Vesk model;
    // Port 2 starts in use at mode 3. The first reply has RDM and lifts just port 1; the second
    // has none and resets both, so the 3 is lost.
    SetRdmModes(model, {-1, 3});
    model.VerifyGlobal(GlobalReply("X", "V", 0x02, 0).data(), static_cast<int>(kLongLength));
    EXPECT_TRUE(model.IsRdmCapable());
    EXPECT_EQ(RdmModes(model), (std::vector<int>{0, 3}));
    model.VerifyGlobal(GlobalReply("X", "V", 0x01, 0).data(), static_cast<int>(kLongLength));
    EXPECT_FALSE(model.IsRdmCapable());
    EXPECT_EQ(RdmModes(model), (std::vector<int>{-1, -1}));
    model.ClearUpdatePropList();
}

TEST_F(krZYRNode2VeskTest, AFailedVerifyLetsTheListedProgrammingSendTheGlobalRecord)
{
    krZYRNode2Vesk model;
    Connect(model);
    model.NameProperty().SetValue("Stage Left");
    model.LedAddressProperty().SetValue(42);
    const Bytes reply = GlobalReply("Stage Left", "V 2.10", 0x03, 9);
    // PropertyChanged is not called in this test, so the queue that the programming works from
    // comes from the verification alone.
    EXPECT_FALSE(model.VerifyGlobal(reply.data(), static_cast<int>(reply.size())));
    ProgramAndExchange(model, false);
    // The engine follows the global record with the first port.
    EXPECT_EQ(HeardSince(0), (Heard{"90", "20", "30 0"}));
    const Bytes& global = RequestAt(1);
    ASSERT_EQ(global.size(), kLongLength);
    // 42 fits the lowest byte of the field, so byte 93 shows that the node's address is sent and
    // not the 9 from the device.
    EXPECT_EQ(global[93], 42);
    EXPECT_TRUE(EntriesOf(model).empty());
}

// A failed verification used to queue nothing for this model, so the pop-up's programming sent
// no global record. Now the verification over the wire queues the LED address.
TEST_F(krZYRNode2VeskTest, AVerifyOverTheWireQueuesTheDifferingLedAddressForThePopUp)
{
    krZYRNode2Vesk model;
    Connect(model);
    model.NameProperty().SetValue("Stage Left");
    model.LedAddressProperty().SetValue(42);
    const Bytes global = GlobalReply("Stage Left", "V 2.10", 0x03, 9);
    // Called with each request before the device answers it. Global reads get the differing reply,
    // port reads get a record made from the node itself, so the LED address is the one difference.
    // Other requests, such as those of the later programming, go to the fixture's usual Answer.
    link.prepare = [this, &model, &global](const Bytes& request) {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        if (opcode == krZyrNet::kOpReadGlobal)
            device.SetReply(opcode, global);
        else if (opcode == krZyrNet::kOpReadPort)
            device.SetReply(opcode, PortRecordOf(model, request[krPortRecord::kPort]));
        else
            return Answer(request);
        return true;
    };
    {
        krTest::StdoutCapture capture;
        model.Verify();
        link.Exchange(model);
    }
    EXPECT_EQ(model.GetOperation(), krZYR_OP_IDLE);
    EXPECT_TRUE(model.IsModified());
    EXPECT_TRUE(model.IsPopUpPending());
    EXPECT_EQ(EntriesOf(model), std::vector<wxString>{kLedName});

    // The verification has already left requests with the device, so the programming is counted
    // from here: start is the password packet and start + 1 the global record.
    const size_t start = device.GetRequests().size();
    ProgramAndExchange(model, false);
    EXPECT_EQ(HeardSince(start), (Heard{"90", "20", "30 0"}));
    EXPECT_EQ(RequestAt(start + 1).size(), kLongLength);
    EXPECT_EQ(RequestAt(start + 1)[93], 42);
}

TEST_F(krZYRNode2VeskTest, TheShowFileKeepsTheLedAddress)
{
    for (const int address : {0, 300})
    {
        SCOPED_TRACE(address);
        krZYRNode2Vesk saved;
        saved.LedAddressProperty().SetValue(address);
        wxXmlNode root(wxXML_ELEMENT_NODE, "NetworkItems");
        saved.SaveToXml(&root);
        ASSERT_NE(root.GetChildren(), nullptr);
        krZYRNode2Vesk loaded;
        // 5 differs from both saved addresses, so a load that skipped the property would be
        // noticed, also for address 0.
        loaded.LedAddressProperty().SetValue(5);
        loaded.LoadFromXml(root.GetChildren());
        EXPECT_EQ(loaded.LedAddressProperty().GetNumber(), address);
        EXPECT_EQ(loaded.LedAddressProperty().GetValue(), saved.LedAddressProperty().GetValue());
    }
}

TEST_F(krZYRNode2VeskTest, MacrosAreThoseOfTheTwoPortNode)
{
    struct Row
    {
        int macro;
        const char* port1;
        const char* port2;
    };
    const Row rows[] = {
        {0, "-", "-"},       {1, "i,s5", "i,s6"}, {2, "o,s5", "o,s6"},
        {3, "i,s5", "o,s5"}, {4, "i,s1", "i,s2"}, {-1, "i,s1", "i,s2"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.macro);
        krZYRNode2Vesk model;
        // Puts the ports at universes 1 and 2 first, so that a macro without effect can be told
        // from one that sets them. Macros 4 and -1 are not known to this node and leave "i,s1" and
        // "i,s2".
        model.SetMacro(1, 1, 0);
        model.SetMacro(row.macro, 5, 0);
        // A second node parses the expected strings, so the comparison is between two
        // configurations in the same form and does not depend on how the text is written.
        krZYRNode2Vesk twin;
        const krBasePortPropertyList& expected = *twin.GetDMXPortList();
        expected[0]->SetPortFromString(row.port1);
        expected[1]->SetPortFromString(row.port2);
        const krBasePortPropertyList& ports = *model.GetDMXPortList();
        EXPECT_EQ(ports[0]->GetPortConfig(), expected[0]->GetPortConfig());
        EXPECT_EQ(ports[1]->GetPortConfig(), expected[1]->GetPortConfig());
    }
}

TEST_F(krZYRNode2VeskTest, DefaultPictureNoBackNoRegionsAndTheFirmwareName)
{
    krZYRNode2Vesk model;
    EXPECT_STREQ(model.GetSVGDataStringFront(), vuRorozer4AriveZavavu::GetWarningSignSvg());
    EXPECT_EQ(model.GetSVGDataStringBack(), nullptr);
    // The network item's own picture, the one the two-port node without LED shows.
    krZYRNode2r plain;
    for (krZYRNode* node : std::initializer_list<krZYRNode*>{&model, &plain})
    {
        // Loading succeeds for the front and fails for the null back, so CreateImageData has to
        // cope with a node that has a front picture only.
        EXPECT_TRUE(node->SetSVGData(node->GetSVGDataStringFront(), true));
        EXPECT_FALSE(node->SetSVGData(node->GetSVGDataStringBack(), false));
        node->CreateImageData();
    }
    int size = 0;
    const unsigned char* front = model.GetSVGDataFront(size);
    ASSERT_NE(front, nullptr);
    int plainSize = 0;
    const unsigned char* plainFront = plain.GetSVGDataFront(plainSize);
    ASSERT_NE(plainFront, nullptr);
    // Compared by length and content, as the data comes with a size and need not end in a zero
    // byte.
    EXPECT_EQ(std::string(front, front + size), std::string(plainFront, plainFront + plainSize));
    EXPECT_EQ(model.GetSVGDataBack(size), nullptr);
    krClickRegionList regions;
    model.FillClickRegionList(&regions);
    EXPECT_TRUE(regions.empty());
    EXPECT_EQ(model.GetFirwareDeviceName(), "vesk");
}
} // namespace

// Runs the shared model checks once for each row of kVeskRows, with RowName supplying the test
// names.
INSTANTIATE_TEST_SUITE_P(TwoPortLedNode, krNodeModelTableTest, testing::ValuesIn(kVeskRows),
                         nodeModelTable::RowName);

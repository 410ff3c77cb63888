/*
 * Checks the node models sold under other brands, from construction to the network. The table rows
 * go to the shared model test, and the tests here add what that table leaves out: pictures,
 * firmware names, global packets, saved IDs, port macros and the Vision.net switch. That switch is
 * tested twice, by handing a reply straight to the node and by a read or verify against a fake
 * device on loopback. The last fixture registers the models with the factory and lets discovery
 * make and update them from poll replies.
 */
#include "../DiscoveryTestSupport.h"
#include "../UniverseTestSupport.h"
#include "../ZyrDeviceLink.h"
#include "NodeModelTestSupport.h"

#include "KorvidObjects/NetworkItems/krOKVNode1.h"
#include "KorvidObjects/NetworkItems/krOKVNode5.h"
#include "KorvidObjects/NetworkItems/krTarvelNode1.h"
#include "KorvidObjects/NetworkItems/krTarvelNode2.h"
#include "KorvidObjects/NetworkItems/krTarvelNode3.h"
#include "KorvidObjects/NetworkItems/krTarvelNode3din.h"
#include "KorvidObjects/NetworkItems/krTarvelNode3emb.h"
#include "KorvidObjects/NetworkItems/krTarvelNode8.h"
#include "KorvidObjects/krClickRegion.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrProgramGlobal.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Socket/krNetworkInterfaces.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace nodeModelTable;
using namespace nodeModelTest;

// The run-time class records of the models; naming them here also links their classes in.
const wxClassInfo* const kModelClasses[] = {
    wxCLASSINFO(krTarvelNode1),    wxCLASSINFO(krTarvelNode2),    wxCLASSINFO(krTarvelNode3),
    wxCLASSINFO(krTarvelNode3emb), wxCLASSINFO(krTarvelNode3din), wxCLASSINFO(krTarvelNode8),
    wxCLASSINFO(krOKVNode1),       wxCLASSINFO(krOKVNode5)};

constexpr int kHiddenId = gxPROP_HIDDEN | gxPROP_NO_XML | gxPROP_COLUMN;
constexpr int kEditableAddress = gxPROP_COLUMN | gxPROP_TELL_OWNER;
// A stored backlight value, compared as it stands with the property and the packet byte; it is not
// a number of seconds.
constexpr int kThirtySeconds = 4;
constexpr int kAlwaysOn = 1;

// A function rather than a constant array, since the port lists are built by calls. All rows take
// their generation from the setting, so the shared test expects 3 and then 2 of each.
std::vector<Row> OemRows()
{
    const auto Ports = BidirectionalPorts;
    // clang-format off
    return {
        {"krTarvelNode1", "krZYRNodeV2", "Tarvel Net Node 1", 0x12E0, Ports(1),
         kFromSetting, kHidden, kHidden, kHiddenId, kAddressFlags, kThirtySeconds, 0xF},
        {"krTarvelNode2", "krZYRNodeV2", "Tarvel Net Dimrack.net", 0x12E5, Ports(2),
         kFromSetting, kHidden, kHidden, kHiddenId, kAddressFlags, kThirtySeconds, 0xF},
        {"krTarvelNode3", "krZYRNodeV2", "Tarvel Net Node 3", 0x12E1, Ports(3),
         kFromSetting, kTellOwner, kTellOwner, kIdFlags, kAddressFlags, kThirtySeconds, 0xF},
        {"krTarvelNode3emb", "krZYRNodeV2", "Tarvel Net Node 3 embedded", 0x12E3, Ports(3),
         kFromSetting, kHidden, kHidden, kHiddenId, kAddressFlags, kThirtySeconds, 0xF},
        {"krTarvelNode3din", "krZYRNodeV2", "Tarvel Net Node 3 DIN", 0x12E2, Ports(3),
         kFromSetting, kHidden, kHidden, kHiddenId, kAddressFlags, kThirtySeconds, 0xF},
        {"krTarvelNode8", "krZYRNodeV2", "Tarvel Net Node 8", 0x12E4, Ports(8),
         kFromSetting, kTellOwner, kTellOwner, kIdFlags, kAddressFlags, kThirtySeconds, 0xF},
        {"krOKVNode1", "krZYRNode1r", "OKV Orrin ORS1", 0x0B10, Ports(1),
         kFromSetting, kHidden, kHidden, kHiddenId, kEditableAddress, 0, 7},
        {"krOKVNode5", "krZYRNodeV2", "OKV Orrin ORST/ORSR", 0x0B12, Ports(5),
         kFromSetting, kHidden, kHidden, kHiddenId, kEditableAddress, kAlwaysOn, 0xF},
    };
    // clang-format on
}

// Only the rows are given here; the test body they run through is the TEST_P in
// krNodeModelTableTest.cpp. The prefix keeps these cases apart from the rows instantiated there.
INSTANTIATE_TEST_SUITE_P(Oem, krNodeModelTableTest, testing::ValuesIn(OemRows()),
                         nodeModelTable::RowName);

TEST(krOemNodeModel, EveryModelIsItsOwnDynamicClass)
{
    for (const wxClassInfo* info : kModelClasses)
    {
        SCOPED_TRACE(info->GetClassName());
        // Compares the records by address, so the name has to lead back to this very record and
        // not to another class registered under the same name.
        EXPECT_EQ(wxClassInfo::FindClass(info->GetClassName()), info);
        EXPECT_EQ(info->GetBaseClass2(), nullptr);
        EXPECT_TRUE(info->IsDynamic());
        // Goes through all pairs: a class is a kind of itself and of no other in the list.
        // krOKVNode1 passes although it derives from krZYRNode1r, because that base is not one of
        // the eight.
        for (const wxClassInfo* other : kModelClasses)
            EXPECT_EQ(info->IsKindOf(other), info == other) << other->GetClassName();
    }
}

// What the model table does not cover: the generation row, Vision.net, the plan colour, the
// pictures and the firmware name (the base rule: the word from the twelfth character of the
// Item Type, lower case).
struct Extras
{
    const char* className;
    int nodeGenerationFlags;
    bool visionNet;
    // The front picture is that of the one-port node, with its click regions.
    bool ownPicture;
    // In "OKV Orrin ORS1" the twelfth character is the R of "ORS1", which gives "rs1". In "Tarvel
    // Net Node 3 DIN" it is the N of "Node", and the word ends at the next space, which gives
    // "node".
    const char* firmwareName;
};

// clang-format off
const Extras kExtras[] = {
    {"krTarvelNode1",    gxPROP_HIDDEN,   true,  false, "node"},
    {"krTarvelNode2",    gxPROP_HIDDEN,   true,  false, "dimrack.net"},
    {"krTarvelNode3",    gxPROP_HIDDEN,   true,  false, "node"},
    {"krTarvelNode3emb", gxPROP_HIDDEN,   true,  false, "node"},
    {"krTarvelNode3din", gxPROP_HIDDEN,   true,  false, "node"},
    {"krTarvelNode8",    gxPROP_HIDDEN,   true,  false, "node"},
    {"krOKVNode1",       gxPROP_READONLY, false, true,  "rs1"},
    {"krOKVNode5",       gxPROP_READONLY, false, false, "rst/orsr"},
};
// clang-format on

TEST(krOemNodeModel, OptionsColourPicturesAndFirmwareNameAsTheModelSays)
{
    for (const Extras& row : kExtras)
    {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<krZYRNode> node = MakeModel(row.className);
        EXPECT_EQ(node->NodeGenerationProperty().GetFlags(), row.nodeGenerationFlags);
        EXPECT_EQ(node->HasVisionNet(), row.visionNet);
        // The ports keep a Vision.net state that can be asked for separately, so each has to agree
        // with its node.
        for (krBasePortProperty* port : *node->GetDMXPortList())
            EXPECT_EQ(port->HasVisionNet(), row.visionNet) << port->GetLabel();
        EXPECT_FALSE(node->HasPortLEDs());
        EXPECT_FALSE(node->HasSerialLEDs());
        EXPECT_FALSE(node->HasRedundantDMX());
        EXPECT_EQ(node->ColorProperty().GetValue(), wxColour(0, 0, 109));
        EXPECT_EQ(node->GetFirwareDeviceName(), row.firmwareName);

        krClickRegionList regions;
        node->FillClickRegionList(&regions);
        // Click regions belong to the model's own picture: a model that shows the warning sign
        // must have none.
        EXPECT_EQ(regions.empty(), !row.ownPicture);
        // Both sides become wxString so that the picture text is compared and not the address of
        // the data.
        EXPECT_EQ(wxString(node->GetSVGDataStringFront()) ==
                      wxString(vuRorozer4AriveZavavu::GetWarningSignSvg()),
                  !row.ownPicture);
        EXPECT_EQ(node->GetSVGDataStringBack(), nullptr);
    }
}

// The rendered front picture; none without a picture.
wxSize FrontPictureSize(krZYRNode& node)
{
    // A refused front picture ends the function with the empty size, 0 by 0, before anything is
    // rendered.
    if (!node.SetSVGData(node.GetSVGDataStringFront(), true))
        return wxSize();
    // The back is expected to be refused, and after rendering its data to be null. Both pictures
    // are offered before CreateImageData, which comes before the rendered bytes are fetched.
    EXPECT_FALSE(node.SetSVGData(node.GetSVGDataStringBack(), false));
    node.CreateImageData();
    int size = 0;
    EXPECT_EQ(node.GetSVGDataBack(size), nullptr);
    // The call also sets the byte count in size, which PngSize needs to read the image.
    const unsigned char* front = node.GetSVGDataFront(size);
    return front ? PngSize(front, size) : wxSize();
}

// The ORS1 renders the one-port node's picture at the device picture size; the others render
// the family's warning picture as a node of the family does.
TEST(krOemNodeModel, FrontPictureRendersAndThereIsNoBack)
{
    krZYRNodeV2 family;
    const wxSize warning = FrontPictureSize(family);
    // Without this check the test would prove nothing for the warning picture: if rendering failed
    // everywhere, each size would be 0 by 0 and the comparisons below would still match.
    EXPECT_NE(warning, wxSize());
    for (const Extras& row : kExtras)
    {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<krZYRNode> node = MakeModel(row.className);
        EXPECT_EQ(FrontPictureSize(*node), row.ownPicture ? wxSize(2104, 194) : warning);
    }
}

// A hidden lock goes out as "no lock"; the backlight value goes out as it is.
TEST(krOemNodeModel, GlobalPacketCarriesLockAndBacklightAsTheRowsShowThem)
{
    struct Case
    {
        const char* className;
        uint8_t lock;
        uint8_t backlight;
    };
    const Case cases[] = {
        {"krTarvelNode1", tZyrProgramGlobal::kLockNone, kThirtySeconds},
        {"krTarvelNode3", tZyrProgramGlobal::kLockOn, kThirtySeconds},
        {"krOKVNode1", tZyrProgramGlobal::kLockNone, 0},
        {"krOKVNode5", tZyrProgramGlobal::kLockNone, kAlwaysOn},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        const std::unique_ptr<krZYRNode> node = MakeModel(c.className);
        // The lock is switched on for every case, so a difference in the packet comes from the
        // model alone: krTarvelNode3 shows its lock and sends kLockOn, while the three with a
        // hidden lock send kLockNone.
        node->LockProperty().SetValue(true);
        std::array<uint8_t, tZyrProgramGlobal::kLength> packet{};
        node->FillGlobalPacket(packet.data());
        EXPECT_EQ(packet[tZyrProgramGlobal::kLock], c.lock);
        // Hiding the backlight does not change its byte: krTarvelNode1 hides the property and
        // still sends 4.
        EXPECT_EQ(packet[tZyrProgramGlobal::kBacklight], c.backlight);
    }
}

TEST(krOemNodeModel, IdIsSavedOnlyWhereTheModelShowsIt)
{
    for (const Extras& row : kExtras)
    {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<krZYRNode> node = MakeModel(row.className);
        // A value that is easy to find in the saved text, where the check below searches for it as
        // a plain substring.
        node->IDProperty().SetValue(4321);
        // The expectation is read from the object's own flag. Which models hide the ID is settled
        // by the ID flags in OemRows, through the shared table test.
        const bool shown = !node->IDProperty().HasFlag(gxPROP_HIDDEN);
        EXPECT_EQ(SavedText(*node).Contains("4321"), shown);
    }
}

// Port macros: the texts the ports were given, compared through a second object of the model
// whose ports were given the expected texts themselves. Every port starts as "o,s99".
struct MacroRow
{
    const char* className;
    int macro;
    int startUniverse;
    // Selects the letter in the expected texts: the rows pair 0 with "s", 1 with "a" and 2 with
    // "n".
    int universeType;
    // One text per port, in the order of the node's port list; a port the macro leaves alone is
    // listed with the preset text.
    std::vector<const char*> texts;
};

class krOemNodeMacro : public krTest::UniverseShow
{
protected:
    // Reads the state of every port as text, so that two nodes, or one node before and after a
    // call, can be compared as a whole.
    static std::vector<wxString> ConfigsOf(krZYRNode& node)
    {
        std::vector<wxString> configs;
        for (krBasePortProperty* port : *node.GetDMXPortList())
            configs.push_back(port->GetPortConfig());
        return configs;
    }

    // Gives every port a known text first. A port the macro skips then still reads as "o,s99" and
    // can be told from one the macro switched off with "-".
    static std::unique_ptr<krZYRNode> Preset(const wxString& className)
    {
        std::unique_ptr<krZYRNode> node = MakeModel(className);
        for (krBasePortProperty* port : *node->GetDMXPortList())
            port->SetPortFromString(kPreset);
        return node;
    }

    // Lets the ports turn the expected texts into configurations themselves, so the tests need not
    // know how GetPortConfig writes them. Starting from the same preset keeps the twin equal to
    // the tested node in everything else.
    static std::vector<wxString> ConfigsFromTexts(const char* className,
                                                  const std::vector<const char*>& texts)
    {
        const std::unique_ptr<krZYRNode> twin = Preset(className);
        const krBasePortPropertyList& ports = *twin->GetDMXPortList();
        EXPECT_EQ(ports.size(), texts.size());
        // The size check above does not stop the function, so the loop is bounded by both lists.
        for (size_t k = 0; k < ports.size() && k < texts.size(); ++k)
            ports[k]->SetPortFromString(texts[k]);
        return ConfigsOf(*twin);
    }

    static constexpr const char* kPreset = "o,s99";
};

// In the rows macro 0 switches ports off, 1 makes inputs, 2 makes outputs and 3 splits them,
// inputs first and rounded up. With three ports from universe 4 that gives inputs 4 and 5 and an
// output that starts again at 4. krTarvelNode3emb applies each macro to its first two ports only,
// and its third keeps "o,s99".
TEST_F(krOemNodeMacro, EachPortTakesTheTextOfTheMacro)
{
    // Set before any text is parsed, because the "a" texts are then hexadecimal: start universe 16
    // is expected as "a10" and the eighth port, 23, as "a17". The "s" texts stay decimal, so start
    // 10 is "s10".
    g_ArtNetHex = true;
    // clang-format off
    const MacroRow rows[] = {
        {"krTarvelNode1", 3, 1, 0, {"i,s1"}},
        {"krTarvelNode1", 2, 5, 1, {"o,a5"}},
        {"krTarvelNode1", 0, 5, 0, {"-"}},
        {"krTarvelNode2", 3, 1, 0, {"i,s1", "o,s1"}},
        {"krTarvelNode3", 3, 4, 0, {"i,s4", "i,s5", "o,s4"}},
        {"krTarvelNode3din", 3, 4, 2, {"i,n4", "i,n5", "o,n4"}},
        {"krTarvelNode3din", 1, 4, 0, {"i,s4", "i,s5", "i,s6"}},
        {"krTarvelNode3emb", 0, 1, 0, {"-", "-", "o,s99"}},
        {"krTarvelNode3emb", 1, 1, 0, {"i,s1", "i,s2", "o,s99"}},
        {"krTarvelNode3emb", 2, 1, 0, {"o,s1", "o,s2", "o,s99"}},
        {"krTarvelNode3emb", 3, 7, 0, {"i,s7", "i,s8", "o,s99"}},
        {"krTarvelNode8", 3, 1, 0,
         {"i,s1", "i,s2", "i,s3", "i,s4", "o,s1", "o,s2", "o,s3", "o,s4"}},
        {"krTarvelNode8", 2, 16, 1,
         {"o,a10", "o,a11", "o,a12", "o,a13", "o,a14", "o,a15", "o,a16", "o,a17"}},
        {"krOKVNode5", 3, 10, 0, {"i,s10", "i,s11", "i,s12", "o,s10", "o,s11"}},
        {"krOKVNode5", 0, 10, 0, {"-", "-", "-", "-", "-"}},
        {"krOKVNode1", 1, 3, 0, {"i,s3"}},
        {"krOKVNode1", 2, 3, 0, {"o,s3"}},
    };
    // clang-format on
    for (const MacroRow& row : rows)
    {
        SCOPED_TRACE(wxString::Format("%s, macro %d from %d of type %d", row.className, row.macro,
                                      row.startUniverse, row.universeType));
        const std::unique_ptr<krZYRNode> node = Preset(row.className);
        node->SetMacro(row.macro, row.startUniverse, row.universeType);
        EXPECT_EQ(ConfigsOf(*node), ConfigsFromTexts(row.className, row.texts));
    }
}

// The masks in OemRows are 7, for macros 0 to 2, and 0xF, for 0 to 3, so -1, 4 and 5 lie outside
// both.
TEST_F(krOemNodeMacro, AMacroOutsideTheMaskChangesNoPort)
{
    for (const wxClassInfo* info : kModelClasses)
        for (const int macro : {-1, 4, 5})
        {
            SCOPED_TRACE(wxString::Format("%s, macro %d", info->GetClassName(), macro));
            const std::unique_ptr<krZYRNode> node = Preset(info->GetClassName());
            const std::vector<wxString> before = ConfigsOf(*node);
            // Universe 20 differs from the preset's 99, so a macro applied by mistake would show
            // in the configurations.
            node->SetMacro(macro, 20, 0);
            EXPECT_EQ(ConfigsOf(*node), before);
        }
}

// A global reply of the device, 90 bytes, with the flags byte given.
std::array<uint8_t, tZyrProgramGlobal::kLength> GlobalReply(uint8_t flags)
{
    tZyrProgramGlobal record;
    record.name = "Rack";
    record.flags = flags;
    record.lock = tZyrProgramGlobal::kLockOff;
    record.backlight = kThirtySeconds;
    record.version = "V 2.07";
    // Zeroed first, so a byte that Pack does not write has a known value.
    std::array<uint8_t, tZyrProgramGlobal::kLength> bytes{};
    record.Pack(bytes.data());
    return bytes;
}

TEST(krOemNodeModel, GlobalReplyWithoutVisionNetBitsTurnsVisionNetOff)
{
    struct Case
    {
        uint8_t flags;
        bool visionNet;
    };
    // Each of the three lowest bits alone turns Vision.net on. 0xF8 sets all the bits except those
    // three and has to leave it off.
    const Case cases[] = {{0x00, false}, {0xF8, false}, {0x01, true}, {0x02, true}, {0x04, true}};
    for (const wxClassInfo* info : kModelClasses)
    {
        // The OKV models start without Vision.net, as kExtras says, so a reply could not turn it
        // off. The others start with it on, which makes the false cases a real change.
        if (wxString(info->GetClassName()).StartsWith("krOKV"))
            continue;
        for (const Case& c : cases)
            for (const bool verify : {false, true})
            {
                SCOPED_TRACE(wxString::Format("%s, flags %02x, verify %d", info->GetClassName(),
                                              c.flags, verify));
                const std::unique_ptr<krZYRNode> node = MakeModel(info->GetClassName());
                const auto reply = GlobalReply(c.flags);
                const int length = static_cast<int>(reply.size());
                // Reading and verifying must have the same effect on the switch, so each flags
                // byte is tried both ways on a fresh node.
                if (verify)
                    node->VerifyGlobal(reply.data(), length);
                else
                    node->ReadGlobal(reply.data(), length);
                EXPECT_EQ(node->HasVisionNet(), c.visionNet);
                for (krBasePortProperty* port : *node->GetDMXPortList())
                    EXPECT_EQ(port->HasVisionNet(), c.visionNet) << port->GetLabel();
            }
    }
}

// The fold over the comma operator registers the listed classes one after the other, each under
// its run-time class name. The function stored for a class captures nothing and makes a new object
// on every call.
template <class... Models>
void RegisterModels()
{
    (krNetworkItemFactory::Register(wxCLASSINFO(Models)->GetClassName(),
                                    [] { return std::make_unique<Models>(); }),
     ...);
}

// The factory makes the OEM models, as start-up registers them.
// The same through the wire: a device on loopback answers only the node's global request of a
// read or a verify, with the flags byte given.
std::vector<uint8_t> WireGlobalReply(uint8_t flags)
{
    std::vector<uint8_t> reply(tZyrProgramGlobal::kLength, 0);
    std::copy(std::begin(krZyrNet::kMagic), std::end(krZyrNet::kMagic), reply.begin());
    std::copy(std::begin(krZyrNet::kVersion), std::end(krZyrNet::kVersion), reply.begin() + 4);
    const auto record = GlobalReply(flags);
    // GlobalReply supplies the bytes from the status byte on; the magic and the version in front
    // of them are written above, as a reply read from the wire needs its header.
    std::copy(record.begin() + krZyrNet::kStatusOffset, record.end(),
              reply.begin() + krZyrNet::kStatusOffset);
    // GlobalReply sets no opcode in its record, so it is written here, after the copy, where
    // nothing can replace it.
    reply[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadGlobal;
    return reply;
}

// The device's loopback address is reachable from the program's.
class krOemNodeWire : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        krTest::UniverseShow::SetUp();
        krNetworkInterfaces::Set({krTest::ZyrDeviceLink::kProgramIp}, {0xFF000000});
    }

    void TearDown() override
    {
        // Undone in reverse order: the interface list goes first, then the base fixture.
        krNetworkInterfaces::Clear();
        krTest::UniverseShow::TearDown();
    }
};

TEST_F(krOemNodeWire, GlobalReplyOfAReadOrVerifySetsVisionNet)
{
    struct Case
    {
        uint8_t flags;
        bool verify;
        bool visionNet;
    };
    const Case cases[] = {
        {0x00, false, false}, {0x00, true, false}, {0x08, false, false},
        {0x04, false, true},  {0x01, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("flags %02x, verify %d", c.flags, c.verify));
        // Each case gets its own device and link, so link.last cannot hold a request of an earlier
        // case. The device comes first because the link is built on it and has to be destroyed
        // before it.
        krTest::FakeZyrDevice device;
        krTest::ZyrDeviceLink link{device};
        ASSERT_TRUE(device.IsOk());
        ASSERT_TRUE(link.IsBound());
        // The lambda below holds this by reference and runs during Exchange, so the reply has to
        // outlive that call.
        const std::vector<uint8_t> reply = WireGlobalReply(c.flags);
        link.prepare = [&device, &reply](const std::vector<uint8_t>& request) {
            // False leaves a request unanswered. The run therefore stops at the first request
            // after the global one, which stays in link.last for the checks below.
            if (request[krZyrNet::kOpcodeOffset] != krZyrNet::kOpReadGlobal)
                return false;
            device.SetReply(krZyrNet::kOpReadGlobal, reply);
            return true;
        };
        krTarvelNode3 node;
        // The sender and the address have to be in place before Verify or Read starts the run.
        node.SetZyrNetSender(&link);
        node.SetIPAddress(device.GetAddress());
        if (c.verify)
            node.Verify();
        else
            node.Read();
        link.Exchange(node);
        ASSERT_FALSE(link.last.empty());
        // Asking for a port shows that the global reply was accepted. Without this check a case
        // that expects Vision.net on could pass with a rejected reply, because the node starts
        // with it on.
        EXPECT_EQ(link.last[krZyrNet::kOpcodeOffset], krZyrNet::kOpReadPort)
            << "the node took the reply and asked for its first port";
        EXPECT_EQ(node.HasVisionNet(), c.visionNet);
        for (krBasePortProperty* port : *node.GetDMXPortList())
            EXPECT_EQ(port->HasVisionNet(), c.visionNet) << port->GetLabel();
    }
}

class krOemNodeDiscovery : public krTest::Discovery
{
protected:
    void SetUp() override
    {
        Discovery::SetUp();
        // Registers just the eight models of this file, after the base set-up, so discovery can
        // make them from their OEM codes.
        RegisterModels<krTarvelNode1, krTarvelNode2, krTarvelNode3, krTarvelNode3emb,
                       krTarvelNode3din, krTarvelNode8, krOKVNode1, krOKVNode5>();
    }
};

// Each OEM code makes its model; a later reply with the same ID, from another address, updates
// that object and makes no second one.
TEST_F(krOemNodeDiscovery, SecondReplyWithTheSameIdUpdatesTheFirstObject)
{
    struct Oem
    {
        uint16_t code;
        const char* longName;
        const char* className;
    };
    // clang-format off
    const Oem rows[] = {
        {0x0B10, "OKV n ORS1",             "krOKVNode1"},
        {0x0B12, "OKV n ORST",             "krOKVNode5"},
        {0x12E0, "TARVEL Net Node 1",      "krTarvelNode1"},
        {0x12E1, "TARVEL Net Node 3",      "krTarvelNode3"},
        {0x12E2, "TARVEL Net Node 3 DIN",  "krTarvelNode3din"},
        {0x12E3, "TARVEL Net Node 3 emb",  "krTarvelNode3emb"},
        {0x12E4, "TARVEL Net Node 8",      "krTarvelNode8"},
        {0x12E5, "TARVEL Net Dimrack.net", "krTarvelNode2"},
    };
    // clang-format on
    unsigned int id = 1;
    for (const Oem& row : rows)
    {
        SCOPED_TRACE(row.className);
        krTest::PollReply reply;
        reply.oem = row.code;
        reply.shortName = "Node";
        reply.longName = std::string(row.longName) + " ID:" + std::to_string(id);
        // Steps of 16 keep the address pairs of the rows apart: ID 1 uses kNodeA + 16 and + 17, ID
        // 2 uses kNodeA + 32 and + 33.
        const unsigned int first = krTest::kNodeA + 16 * id;
        const unsigned int second = first + 1;
        const size_t before = Items().size();
        Reply(first, reply);
        ASSERT_EQ(Items().size(), before + 1);
        krNetworkItem* item = Items().back();
        // From here on only the second address replies, once a second for nine seconds. Each reply
        // has the same ID and OEM code as the first, so none of them may add an item.
        for (int tick = 0; tick < 9; ++tick)
        {
            Reply(second, reply);
            Seconds(1);
        }
        EXPECT_EQ(Items().size(), before + 1);
        // The count alone would also match if the item had been replaced by a new one; the same
        // pointer shows that the first object was kept.
        EXPECT_EQ(Items().back(), item);
        EXPECT_EQ(wxString(item->GetClassInfo()->GetClassName()), row.className);
        EXPECT_EQ(item->GetDeviceCode(), row.code);
        EXPECT_EQ(item->GetID(), id);
        // The address is the one thing that changes: it has to follow the later replies, while
        // class, device code and ID stay as the first reply set them.
        EXPECT_EQ(item->GetIPAddress(), second);
        ++id;
    }
}
} // namespace

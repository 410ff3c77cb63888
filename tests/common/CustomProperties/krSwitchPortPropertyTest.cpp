// The Ethernet port of the eight-port PR switch without a window: its share of the
// whole-switch record, its texts, its show-file element and its undo snapshot.
#include "PortTestSupport.h"
#include "SwitchPortTestSupport.h"

#include "KorvidObjects/krZyrSwitchRecords.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using krTest::FilterPairs;
using krTest::SetFilter;
using Pairs = std::vector<std::pair<int, int>>;

// These aliases keep the case tables readable. The mode values are indices of the settings and
// differ from the codes in the record: a Monitor port writes code 5, while mode value 5 has no
// name.
constexpr int kSacn = krUNIVERSE_SACN;
constexpr int kArtNet = krUNIVERSE_ARTNET;
constexpr int kDisabled = krSwitchPortProperty::kModeDisabled;
constexpr int kNormal = krSwitchPortProperty::kModeNormal;
constexpr int kLoop = krSwitchPortProperty::kModeLoop;
constexpr int kFilter = krSwitchPortProperty::kModeFilter;
constexpr int kMonitor = krSwitchPortProperty::kModeMonitor;

// Byte offsets of the record, as the device reads them.
constexpr size_t kBlock0 = 26;
// Each of the eight ports has a block of 16 bytes, so the map starts at 26 + 8 * 16 = 154. It
// holds one byte per universe, 0 to 255, with one bit per port, and ends before byte 410.
constexpr size_t kMap = 154;

// Collects the universes whose map byte has the bit of this port position set. The result is in
// ascending order whatever the order of the port's filter list, so expected values must be sorted:
// a list of 7, 1, 255 comes back as 1, 7, 255.
std::vector<int> UniversesWithBit(const tZyrSwitch8PR& record, int position)
{
    std::vector<int> universes;
    for (int u = 0; u < 256; ++u)
        if (record.bytes[kMap + u] & (1 << position))
            universes.push_back(u);
    return universes;
}

std::vector<int> AllUniverses()
{
    std::vector<int> all;
    for (int u = 0; u < 256; ++u)
        all.push_back(u);
    return all;
}

// Map bits of the ports other than the one at position 5.
int OtherPortsBits(int universe)
{
    // Odd universes carry bits 7 and 0, even ones bits 1 and 0. Neither pattern contains 0x20, the
    // bit of position 5, so a mix-up of ports or universes shows up as a changed pattern.
    return universe % 2 ? 0x81 : 0x03;
}

std::vector<uint8_t> BlockBytes(const tZyrSwitch8PR& record, int position)
{
    // Position 5, for example, starts at 26 + 80 = 106 and ends before 122. The position is not
    // checked here, so callers must pass 0 to 7.
    const size_t start = kBlock0 + 16 * position;
    return {record.bytes.begin() + start, record.bytes.begin() + start + 16};
}

// Gives each test a fresh owner with its ports on top of the show that the base fixture sets up.
// Tests address ports by position counted from 0, while the port names count from 1, so Port(3) is
// "Port 4".
class krSwitchPortPropertyTest : public krTest::PortShow
{
protected:
    void SetUp() override
    {
        PortShow::SetUp();
        owner = std::make_unique<krTest::SwitchPortOwner>();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the ports go first, while the show they were created in is still
        // there.
        owner.reset();
        PortShow::TearDown();
    }

    krSwitchPortProperty& Port(int position) { return owner->ports[position]; }

    std::unique_ptr<krTest::SwitchPortOwner> owner;
};

TEST_F(krSwitchPortPropertyTest, ANewPortIsNormalAndPassesEveryUniverse)
{
    krSwitchPortProperty& port = Port(3);
    EXPECT_EQ(port.GetMode(), kNormal);
    EXPECT_EQ(port.GetValueString(), "Normal");
    EXPECT_EQ(port.GetPortName(), "Port 4");
    EXPECT_EQ(port.GetLabel(), "Port 4");
    const wxArrayString labels = port.GetLabels();
    EXPECT_EQ(std::vector<wxString>(labels.begin(), labels.end()),
              (std::vector<wxString>{"Mode", "Art-Net Filter", "MA-Net", "Alias"}));

    tZyrSwitch8PR record;
    // The port is told its position by the caller. For position 3 the map bit is 1 << 3 = 0x08,
    // and because the record starts out zeroed, each map byte must equal exactly that value.
    port.FillProgramSwitchPacket(&record, 3);
    EXPECT_EQ(BlockBytes(record, 3),
              (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    for (int u = 0; u < 256; ++u)
        ASSERT_EQ(record.bytes[kMap + u], 0x08) << "only this port's bit, universe " << u;
    EXPECT_TRUE(port.VerifyPrPort(&record, 3));
}

TEST_F(krSwitchPortPropertyTest, CreatedByClassNameAsADefaultPort)
{
    // Creation by name goes through the wxWidgets class registry, which yields null for an
    // unregistered class. The cast then gives null too and the assertion stops the test before the
    // pointer is used. Such a port has no owner, which is why its packet number is -1 and it
    // cannot take over.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("krSwitchPortProperty"));
    auto* port = dynamic_cast<krSwitchPortProperty*>(made.get());
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->GetMode(), kNormal);
    EXPECT_TRUE(port->GetPortAlias().empty());
    EXPECT_EQ(port->GetOwner(), nullptr);
    EXPECT_EQ(port->GetChildrenCount(), 4u);
    EXPECT_EQ(port->GetPacketPortNr(), -1);
    EXPECT_FALSE(port->CanTakeOver());
}

TEST_F(krSwitchPortPropertyTest, InitResetsTheSettingsButKeepsTheFilterList)
{
    krSwitchPortProperty& port = Port(0);
    krSwitchPortSettings& s = port.GetSettings();
    s.alias = "Stage";
    s.mode = kFilter;
    s.artNetFilter = 1;
    s.maNetBlock = 1;
    SetFilter(port, {{kArtNet, 4}});

    // The reference s was taken before this call and is read after it, so Init has to reset the
    // settings in place. The filter list is not part of that reset and must be emptied separately
    // where an empty one is wanted.
    port.Init(owner.get(), "Port 9", wxPG_LABEL, gxPROP_TELL_OWNER);

    EXPECT_EQ(port.GetPortName(), "Port 9");
    EXPECT_TRUE(s.alias.empty());
    EXPECT_EQ(s.mode, kNormal);
    EXPECT_EQ(s.artNetFilter, 0);
    EXPECT_EQ(s.maNetBlock, 0);
    EXPECT_EQ(FilterPairs(port), (Pairs{{kArtNet, 4}}));
}

// What a port with these settings writes into its block and map bits, and that it verifies
// against what it wrote.
TEST_F(krSwitchPortPropertyTest, BlocksAreWrittenByteForByte)
{
    struct Case
    {
        const char* name;
        int mode;
        int artNetFilter;
        int maNetBlock;
        Pairs filter;
        std::vector<uint8_t> block;
        std::vector<int> passed;
    };
    const std::vector<uint8_t> blocked = {0xFF, 0xFF, 0xFF, 0xFF};
    // Builds the expected block: byte 0 is the mode code, byte 1 the Art-Net filter flag, and
    // bytes 12 to 15 are all 0xFF when MA-Net is blocked and all 0 otherwise. Bytes 2 to 11 are
    // written as 0.
    auto blockOf = [](uint8_t mode, uint8_t filter, bool maNet) {
        std::vector<uint8_t> block(16, 0);
        block[0] = mode;
        block[1] = filter;
        if (maNet)
            std::fill(block.begin() + 12, block.end(), 0xFF);
        return block;
    };
    // The flag alone decides whether the list reaches the map. With the flag off every universe
    // passes, even if the list names some; with the flag on only the listed ones pass, so an empty
    // list passes none. The MA-Net setting affects only the block.
    const Case cases[] = {
        {"disabled", kDisabled, 0, 0, {}, blockOf(0, 0, false), AllUniverses()},
        {"normal", kNormal, 0, 0, {}, blockOf(1, 0, false), AllUniverses()},
        {"loop", kLoop, 0, 0, {}, blockOf(2, 0, false), AllUniverses()},
        {"filter without the flag",
         kFilter,
         0,
         1,
         {{kArtNet, 3}},
         blockOf(3, 0, true),
         AllUniverses()},
        {"filter",
         kFilter,
         1,
         0,
         {{kArtNet, 7}, {kArtNet, 1}, {kArtNet, 255}},
         blockOf(3, 1, false),
         {1, 7, 255}},
        {"filter, empty list", kFilter, 1, 1, {}, blockOf(3, 1, true), {}},
        {"monitor", kMonitor, 0, 0, {}, blockOf(5, 0, false), AllUniverses()},
        {"monitor, MA-Net blocked", kMonitor, 0, 1, {}, blockOf(5, 0, true), AllUniverses()},
        // The flag is written whatever the mode.
        {"loop with the flag", kLoop, 1, 0, {{kArtNet, 2}}, blockOf(2, 1, false), {2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases run on the same port, so each one sets every setting and the list again before
        // writing.
        krSwitchPortProperty& port = Port(5);
        krSwitchPortSettings& s = port.GetSettings();
        s.mode = c.mode;
        s.artNetFilter = c.artNetFilter;
        s.maNetBlock = c.maNetBlock;
        SetFilter(port, c.filter);
        tZyrSwitch8PR record;
        // Another port's bits and stale block bytes must not survive or be disturbed.
        record.bytes.fill(0);
        // The port's own bit is preset except on multiples of 3: universe 3 starts as 0x81 and
        // universe 4 as 0x03 | 0x20 = 0x23. An unfiltered port therefore has to set missing bits
        // and a filtered one has to clear stale ones; merely OR-ing bits in would fail.
        for (int u = 0; u < 256; ++u)
            record.bytes[kMap + u] = OtherPortsBits(u) | (u % 3 ? 0x20 : 0);
        std::fill_n(record.bytes.begin() + kBlock0 + 16 * 5, 16, 0x5A);

        port.FillProgramSwitchPacket(&record, 5);

        EXPECT_EQ(BlockBytes(record, 5), c.block);
        EXPECT_EQ(UniversesWithBit(record, 5), c.passed);
        // With the port's own bit masked out, the map must still show the pattern of the other
        // ports, since all eight ports share these bytes in one record.
        for (int u = 0; u < 256; ++u)
            ASSERT_EQ(record.bytes[kMap + u] & ~0x20, OtherPortsBits(u)) << u;
        // 410 is 154 + 256, the first byte after the map, which a port has no business writing.
        for (size_t b = 410; b < tZyrSwitch8PR::kLength; ++b)
            ASSERT_EQ(record.bytes[b], 0) << b;
        EXPECT_TRUE(port.VerifyPrPort(&record, 5));
    }
}

TEST_F(krSwitchPortPropertyTest, AFilterBlockIsReadWithItsUniverses)
{
    tZyrSwitch8PR record;
    record.Block(2)[0] = 3;
    record.Block(2)[1] = 1;
    // Byte 155 is universe 1 and byte 161 universe 7, counted from the map start at 154; 0x04 is
    // the bit of position 2. Byte 170, universe 16, lacks that bit and must stay out of the list.
    record.bytes[155] = 0x04;
    record.bytes[161] = 0x04 | 0x01;
    record.bytes[170] = 0x01; // another port's bit

    krSwitchPortProperty& port = Port(2);
    // Universe 40 is not in the record, so its absence afterwards shows that reading replaces the
    // list rather than adding to it.
    SetFilter(port, {{kArtNet, 40}});
    port.ReadPrPort(&record, 2);

    EXPECT_EQ(port.GetPortName(), "Port 3");
    EXPECT_EQ(port.GetMode(), kFilter);
    EXPECT_EQ(port.GetSettings().artNetFilter, 1);
    EXPECT_EQ(port.GetSettings().maNetBlock, 0);
    EXPECT_EQ(FilterPairs(port), (Pairs{{kArtNet, 1}, {kArtNet, 7}}));
    EXPECT_TRUE(port.VerifyPrPort(&record, 2));
}

TEST_F(krSwitchPortPropertyTest, BlocksAreReadByTheirCodes)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> block;
        int mode;
        int artNetFilter;
        int maNetBlock;
        Pairs filter;
        bool verifies = true;
    };
    // Unlike the writing test, this takes the four MA-Net bytes one by one, so that a block which
    // is only partly 0xFF can be built.
    auto blockOf = [](uint8_t mode, uint8_t filter, std::vector<uint8_t> maNet) {
        std::vector<uint8_t> block(16, 0);
        block[0] = mode;
        block[1] = filter;
        std::copy(maNet.begin(), maNet.end(), block.begin() + 12);
        return block;
    };
    // Reading is lenient and verifying is strict. FF FF FF 00 reads as not blocked, but an open
    // port expects four zeros, so it does not verify against the very record it was read from.
    // Only bit 0 of the flag byte counts: 0xFE reads as off and still verifies. Code 6 is kept as
    // mode 5, without a name, and verifies.
    const Case cases[] = {
        {"disabled", blockOf(0, 0, {0, 0, 0, 0}), kDisabled, 0, 0, {}},
        {"normal, blocked", blockOf(1, 0, {0xFF, 0xFF, 0xFF, 0xFF}), kNormal, 0, 1, {}},
        {"partly FF is not blocked",
         blockOf(1, 0, {0xFF, 0xFF, 0xFF, 0x00}),
         kNormal,
         0,
         0,
         {},
         false},
        {"code 4 is Monitor", blockOf(4, 0, {0, 0, 0, 0}), kMonitor, 0, 0, {}},
        {"code 5 is Monitor", blockOf(5, 0, {0, 0, 0, 0}), kMonitor, 0, 0, {}},
        // The filter flag is read in mode Filter only.
        {"loop with the flag", blockOf(2, 1, {0, 0, 0, 0}), kLoop, 0, 0, {}},
        {"filter, flag in bit 0 only", blockOf(3, 0xFE, {0, 0, 0, 0}), kFilter, 0, 0, {}},
        {"filter", blockOf(3, 0x01, {0, 0, 0, 0}), kFilter, 1, 0, {{kArtNet, 9}}},
        {"code 6 has no mode name", blockOf(6, 0, {0, 0, 0, 0}), 5, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tZyrSwitch8PR record;
        std::copy(c.block.begin(), c.block.end(), record.Block(7));
        // Universe 9 carries this port's bit in every case, yet it enters the list only in mode
        // Filter with the flag on. In the other cases the list must end up empty, so the seeded
        // universe 40 is dropped even when the map is not read.
        record.bytes[kMap + 9] = 0x80;
        krSwitchPortProperty& port = Port(7);
        SetFilter(port, {{kArtNet, 40}});

        port.ReadPrPort(&record, 7);

        EXPECT_EQ(port.GetMode(), c.mode);
        EXPECT_EQ(port.GetSettings().artNetFilter, c.artNetFilter);
        EXPECT_EQ(port.GetSettings().maNetBlock, c.maNetBlock);
        EXPECT_EQ(FilterPairs(port), c.filter);
        EXPECT_EQ(port.VerifyPrPort(&record, 7), c.verifies);
    }
}

TEST_F(krSwitchPortPropertyTest, LoopWithTheFilterFlagWritesItButReadsItBackOff)
{
    krSwitchPortProperty& port = Port(1);
    port.GetSettings().mode = kLoop;
    port.GetSettings().artNetFilter = 1;
    SetFilter(port, {{kArtNet, 4}});
    tZyrSwitch8PR record;
    port.FillProgramSwitchPacket(&record, 1);
    EXPECT_EQ(record.Block(1)[1], 1);
    EXPECT_EQ(UniversesWithBit(record, 1), (std::vector<int>{4}));

    // A different port reads the block at position 1, which shows that the position passed in
    // selects the block and the map bit, not the port's own place in the owner.
    krSwitchPortProperty& reader = Port(4);
    reader.ReadPrPort(&record, 1);
    EXPECT_EQ(reader.GetMode(), kLoop);
    EXPECT_EQ(reader.GetSettings().artNetFilter, 0);
    EXPECT_TRUE(FilterPairs(reader).empty());
    EXPECT_TRUE(reader.VerifyPrPort(&record, 1)) << "byte 1 and the map are not compared in Loop";
}

// Each row changes one thing of the record a port wrote; the port must find it.
TEST_F(krSwitchPortPropertyTest, VerifyFindsEachDifference)
{
    // Each row has the settings to write with, one change to the finished record, and whether the
    // port should still accept it. What is compared depends on the mode: Disabled checks just the
    // code, and the map counts only in Filter with the flag on.
    struct Case
    {
        const char* name;
        int mode;
        int artNetFilter;
        int maNetBlock;
        std::function<void(tZyrSwitch8PR&)> change;
        bool equal;
    };
    constexpr int p = 6;
    // 1 << 6 = 0x40. The changes use XOR, so the same expression clears the bit of a listed
    // universe such as 3 and sets it for an unlisted one such as 200. Shifted right once it
    // becomes 0x20, the bit of position 5.
    constexpr uint8_t bit = 1 << p;
    const Case cases[] = {
        {"mode code", kNormal, 0, 0, [](tZyrSwitch8PR& r) { r.Block(p)[0] = 2; }, false},
        {"monitor code 4", kMonitor, 0, 0, [](tZyrSwitch8PR& r) { r.Block(p)[0] = 4; }, true},
        {"code 5 for another mode", kFilter, 0, 0, [](tZyrSwitch8PR& r) { r.Block(p)[0] = 5; },
         false},
        {"MA-Net block set", kNormal, 0, 0, [](tZyrSwitch8PR& r) { r.Block(p)[13] = 0xFF; }, false},
        {"MA-Net block partly cleared", kNormal, 0, 1, [](tZyrSwitch8PR& r) { r.Block(p)[15] = 0; },
         false},
        {"disabled compares the code only", kDisabled, 0, 1,
         [&](tZyrSwitch8PR& r) {
             // Bytes 1 to 15 are overwritten, the MA-Net bytes included, although this port has
             // MA-Net blocked. For a disabled port none of that makes a difference.
             std::fill_n(r.Block(p) + 1, 15, 0x33);
             r.MapByte(0) ^= bit;
         },
         true},
        {"normal ignores the map", kNormal, 0, 0,
         [&](tZyrSwitch8PR& r) {
             r.MapByte(10) ^= bit;
             r.Block(p)[1] = 1;
         },
         true},
        {"filter flag", kFilter, 1, 0, [](tZyrSwitch8PR& r) { r.Block(p)[1] = 0; }, false},
        {"filter off ignores the map", kFilter, 0, 0,
         [&](tZyrSwitch8PR& r) { r.MapByte(3) ^= bit; }, true},
        {"universe missing", kFilter, 1, 0, [&](tZyrSwitch8PR& r) { r.MapByte(3) ^= bit; }, false},
        {"universe added", kFilter, 1, 0, [&](tZyrSwitch8PR& r) { r.MapByte(200) ^= bit; }, false},
        {"another port's bit", kFilter, 1, 0,
         [&](tZyrSwitch8PR& r) { r.MapByte(200) ^= (bit >> 1); }, true},
        {"unused bytes", kFilter, 1, 1,
         [&](tZyrSwitch8PR& r) {
             // Ten bytes from offset 2 reach offset 11 and stop just short of the MA-Net bytes at
             // 12 to 15, which are compared. Byte 24 lies before the first block and byte 500
             // behind the map.
             std::fill_n(r.Block(p) + 2, 10, 0x77);
             r.bytes[24] = 9;
             r.bytes[500] = 9;
         },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krSwitchPortProperty& port = Port(p);
        krSwitchPortSettings& s = port.GetSettings();
        s.mode = c.mode;
        s.artNetFilter = c.artNetFilter;
        s.maNetBlock = c.maNetBlock;
        SetFilter(port, {{kArtNet, 3}, {kArtNet, 100}});
        tZyrSwitch8PR record;
        port.FillProgramSwitchPacket(&record, p);
        // The untouched record has to verify first; otherwise a false result after the change
        // could not be put down to the change.
        ASSERT_TRUE(port.VerifyPrPort(&record, p));
        c.change(record);
        EXPECT_EQ(port.VerifyPrPort(&record, p), c.equal);
    }
}

TEST_F(krSwitchPortPropertyTest, PositionsOutsideTheRecordAreLeftAlone)
{
    krSwitchPortProperty& port = Port(0);
    tZyrSwitch8PR record;
    // Valid positions are 0 to 7. The same record serves all three, so a stray write for one of
    // them would also show in the next comparison.
    for (int position : {-1, 8, 100})
    {
        SCOPED_TRACE(position);
        port.FillProgramSwitchPacket(&record, position);
        EXPECT_EQ(record.bytes, tZyrSwitch8PR().bytes);
        EXPECT_FALSE(port.VerifyPrPort(&record, position));
        // A zeroed block would read as code 0, Disabled. That the port is still Normal shows that
        // nothing was read.
        port.ReadPrPort(&record, position);
        EXPECT_EQ(port.GetMode(), kNormal);
    }
}

// The filter dialog offers every Art-Net universe of the show. Art-Net universes from 256 on
// used to have their bit written past the universe map, into the bytes that follow it (and
// for the highest numbers past the record itself).
TEST_F(krSwitchPortPropertyTest, ArtNetUniversesBeyondTheMapAreNotWritten)
{
    krSwitchPortProperty& port = Port(0);
    port.GetSettings().mode = kFilter;
    port.GetSettings().artNetFilter = 1;
    // Universe 256 would land on byte 154 + 256 = 410 and 300 on byte 454. The one valid universe
    // sits between the others, so an out-of-range entry must be skipped without ending the walk
    // through the list.
    SetFilter(port, {{kArtNet, 256}, {kArtNet, 5}, {kArtNet, 300}, {kArtNet, 32767}});
    tZyrSwitch8PR record;

    port.FillProgramSwitchPacket(&record, 0);

    EXPECT_EQ(UniversesWithBit(record, 0), (std::vector<int>{5}));
    for (size_t b = 410; b < tZyrSwitch8PR::kLength; ++b)
        ASSERT_EQ(record.bytes[b], 0) << b;
}

// A filter list holding universes the map cannot carry (sACN from a file, Art-Net from 256 on)
// used never to verify, so the programming pop-up came back after every program.
TEST_F(krSwitchPortPropertyTest, UniversesTheMapCannotCarryDoNotSpoilTheVerify)
{
    krSwitchPortProperty& port = Port(4);
    port.GetSettings().mode = kFilter;
    port.GetSettings().artNetFilter = 1;
    SetFilter(port, {{kSacn, 12}, {kArtNet, 2}, {kArtNet, 4000}, {kArtNet, 9}});
    tZyrSwitch8PR record;
    port.FillProgramSwitchPacket(&record, 4);

    EXPECT_TRUE(port.VerifyPrPort(&record, 4));

    // Clears position 4's bit for universe 9, as if the device had not taken it over. Ignoring
    // what the map cannot carry must not turn into ignoring the map.
    record.MapByte(9) &= ~(1 << 4);
    EXPECT_FALSE(port.VerifyPrPort(&record, 4)) << "what the map carries is still compared";
}

// A universe taken out of the show leaves its reference in the list; it is passed over.
TEST_F(krSwitchPortPropertyTest, AUniverseRemovedFromTheShowIsPassedOver)
{
    krSwitchPortProperty& port = Port(0);
    port.GetSettings().mode = kFilter;
    port.GetSettings().artNetFilter = 1;
    SetFilter(port, {{kArtNet, 1}, {kArtNet, 2}});
    // Only the pool is told of the removal. The port's list is left as it is, so writing,
    // verifying and saving each have to cope with the entry that no longer leads to a universe.
    pool.Remove(krUniverse::FindUniverse(1, kArtNet), false, false, true);
    tZyrSwitch8PR record;

    port.FillProgramSwitchPacket(&record, 0);
    EXPECT_EQ(UniversesWithBit(record, 0), (std::vector<int>{2}));
    EXPECT_TRUE(port.VerifyPrPort(&record, 0));

    auto document = std::make_unique<wxXmlDocument>();
    document->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Port"));
    port.SaveToXml(document->GetRoot());
    // The path runs from the root to the port's element, then to its first child, MA-Net, and on
    // to the next, Art-Net. It depends on the order in which SaveToXml writes the two.
    const wxXmlNode* artNet = document->GetRoot()->GetChildren()->GetChildren()->GetNext();
    ASSERT_EQ(artNet->GetName(), "Art-Net");
    ASSERT_NE(artNet->GetChildren(), nullptr);
    EXPECT_EQ(artNet->GetChildren()->GetAttribute("ID"), "2");
    EXPECT_EQ(artNet->GetChildren()->GetNext(), nullptr);
}

// A single letter n, l, f or m picks a mode in either case, and other text without a comma means
// Disabled, even "normal". With a comma the text must start with f: it sets Filter, empties the
// list and reads just the second part, so "f,A,m" leaves MA-Net open. Other comma texts change
// nothing. The letter m alone is Monitor, but after "f," it blocks MA-Net.
TEST_F(krSwitchPortPropertyTest, ShortcutTexts)
{
    struct Case
    {
        const char* text;
        int mode;
        int artNetFilter;
        int maNetBlock;
        Pairs filter;
    };
    // Every case starts from Loop with the Art-Net filter off, MA-Net open and the list 3.
    const Case cases[] = {
        {"f,m", kFilter, 0, 1, {}},
        {"F, M", kFilter, 0, 1, {}},
        {"f,a", kFilter, 1, 0, {}},
        {"f,A,m", kFilter, 1, 0, {}},
        {"f,x", kFilter, 0, 0, {}},
        {"F", kFilter, 0, 0, {{kArtNet, 3}}},
        {"f", kFilter, 0, 0, {{kArtNet, 3}}},
        {"n", kNormal, 0, 0, {{kArtNet, 3}}},
        {"N", kNormal, 0, 0, {{kArtNet, 3}}},
        {"l", kLoop, 0, 0, {{kArtNet, 3}}},
        {"M", kMonitor, 0, 0, {{kArtNet, 3}}},
        {"normal", kDisabled, 0, 0, {{kArtNet, 3}}},
        {"x", kDisabled, 0, 0, {{kArtNet, 3}}},
        {"", kDisabled, 0, 0, {{kArtNet, 3}}},
        {"n,m", kLoop, 0, 0, {{kArtNet, 3}}},
        {"m,f", kLoop, 0, 0, {{kArtNet, 3}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        krSwitchPortProperty& port = Port(0);
        krSwitchPortSettings& s = port.GetSettings();
        s.mode = kLoop;
        s.artNetFilter = 0;
        s.maNetBlock = 0;
        SetFilter(port, {{kArtNet, 3}});

        port.SetPortFromString(c.text);

        EXPECT_EQ(s.mode, c.mode);
        EXPECT_EQ(s.artNetFilter, c.artNetFilter);
        EXPECT_EQ(s.maNetBlock, c.maNetBlock);
        EXPECT_EQ(FilterPairs(port), c.filter);
    }
}

TEST_F(krSwitchPortPropertyTest, ShortcutsNeverClearAFlag)
{
    krSwitchPortProperty& port = Port(0);
    port.GetSettings().artNetFilter = 1;
    port.GetSettings().maNetBlock = 1;
    // The text names only MA-Net, yet the Art-Net flag set before stays on, as the value text
    // shows. Shortcuts only switch flags on; switching one off has to happen some other way.
    port.SetPortFromString("f,m");
    EXPECT_EQ(port.GetValueString(), "Filter | Art-Net Block | MA-Net Block");
    port.SetPortFromString("n");
    EXPECT_EQ(port.GetSettings().artNetFilter, 1);
    EXPECT_EQ(port.GetSettings().maNetBlock, 1);
}

TEST_F(krSwitchPortPropertyTest, ValueTexts)
{
    struct Case
    {
        int mode;
        int artNetFilter;
        int maNetBlock;
        const char* text;
    };
    // The flags show up in the text of mode Filter only, Art-Net before MA-Net. Mode values
    // without a name, such as 4 and -2, give an empty text.
    const Case cases[] = {
        {kDisabled, 1, 1, "Disabled"},
        {kNormal, 1, 1, "Normal"},
        {kLoop, 1, 0, "Loop"},
        {kMonitor, 0, 1, "Monitor"},
        {kFilter, 0, 0, "Filter"},
        {kFilter, 1, 0, "Filter | Art-Net Block"},
        {kFilter, 0, 1, "Filter | MA-Net Block"},
        {kFilter, 1, 1, "Filter | Art-Net Block | MA-Net Block"},
        {4, 0, 0, ""},
        {-2, 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        krSwitchPortProperty& port = Port(0);
        port.GetSettings().mode = c.mode;
        port.GetSettings().artNetFilter = c.artNetFilter;
        port.GetSettings().maNetBlock = c.maNetBlock;
        EXPECT_EQ(port.GetValueString(), c.text);
        EXPECT_EQ(port.GetValueString(nullptr), c.text);
    }
}

// Adds a document with an empty "Port" root to the port fixture. Ports save themselves as children
// of that root and are handed the root again when loading, each finding its own element by name.
class krSwitchPortXmlTest : public krSwitchPortPropertyTest
{
protected:
    void SetUp() override
    {
        krSwitchPortPropertyTest::SetUp();
        // The document takes ownership of the node, so no test deletes it.
        document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Port"));
    }

    // Asks the document each time, because SetRoot and Parse replace the root and leave older node
    // pointers unusable.
    wxXmlNode* Category() { return document.GetRoot(); }

    static std::vector<wxString> ChildNames(const wxXmlNode* element)
    {
        std::vector<wxString> names;
        for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
            names.push_back(child->GetName());
        return names;
    }

    // Gives the attributes as "name=value" in the order they are stored, so comparing the result
    // also fixes the order in which they are written.
    static std::vector<wxString> Attributes(const wxXmlNode* element)
    {
        std::vector<wxString> texts;
        for (const wxXmlAttribute* a = element->GetAttributes(); a; a = a->GetNext())
            texts.push_back(a->GetName() + "=" + a->GetValue());
        return texts;
    }

    wxXmlNode* Parse(const wxString& text)
    {
        wxStringInputStream in(text);
        // This has to be EXPECT: an ASSERT macro returns without a value and does not compile in a
        // function that returns a pointer. The returned node belongs to the document and lasts
        // until the next Parse or SetRoot.
        EXPECT_TRUE(document.Load(in));
        return document.GetRoot();
    }

    wxXmlDocument document;
};

TEST_F(krSwitchPortXmlTest, ModesAreWrittenByName)
{
    const std::pair<int, std::vector<wxString>> cases[] = {
        {kDisabled, {"Mode=Disabled"}},
        {kNormal, {"Mode=Normal"}},
        {kLoop, {"Mode=Loop"}},
        {kMonitor, {"Mode=Monitor"}},
        {5, {}},
        {-2, {}},
    };
    for (const auto& [mode, attributes] : cases)
    {
        SCOPED_TRACE(mode);
        // Saving appends to the root, so a new one is needed per case or the elements of earlier
        // cases would pile up. The flag and the list are set on purpose: outside mode Filter
        // neither may appear in the file.
        document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Port"));
        krSwitchPortProperty& port = Port(1);
        port.GetSettings().mode = mode;
        port.GetSettings().artNetFilter = 1;
        SetFilter(port, {{kArtNet, 1}});
        port.SaveToXml(Category());
        EXPECT_EQ(ChildNames(Category()), (std::vector<wxString>{"Port_2"}));
        const wxXmlNode* element = Category()->GetChildren();
        EXPECT_EQ(Attributes(element), attributes);
        EXPECT_EQ(element->GetChildren(), nullptr);
    }
}

TEST_F(krSwitchPortXmlTest, AFilterPortWritesMaNetBeforeArtNetAndTheUniversesInListOrder)
{
    krSwitchPortProperty& port = Port(0);
    krSwitchPortSettings& s = port.GetSettings();
    s.alias = "FOH";
    s.mode = kFilter;
    s.artNetFilter = 1;
    s.maNetBlock = 1;
    // Universe 300 and the sACN universe do not fit the device's map but belong in the show file,
    // so saving must not apply the limits of the record.
    SetFilter(port, {{kArtNet, 1}, {kSacn, 12}, {kArtNet, 300}});

    port.SaveToXml(Category());

    const wxXmlNode* element = Category()->GetChildren();
    ASSERT_EQ(element->GetName(), "Port_1");
    EXPECT_EQ(Attributes(element), (std::vector<wxString>{"Alias=FOH", "Mode=Filter"}));
    EXPECT_EQ(ChildNames(element), (std::vector<wxString>{"MA-Net", "Art-Net"}));
    EXPECT_EQ(Attributes(element->GetChildren()), (std::vector<wxString>{"Filter=Blocked"}));
    const wxXmlNode* artNet = element->GetChildren()->GetNext();
    EXPECT_EQ(Attributes(artNet), (std::vector<wxString>{"Filter=Enabled"}));
    std::vector<std::vector<wxString>> universes;
    for (const wxXmlNode* u = artNet->GetChildren(); u; u = u->GetNext())
    {
        EXPECT_EQ(u->GetName(), "Universe");
        universes.push_back(Attributes(u));
    }
    // sACN universes used to be written without a type and were lost on the next load.
    EXPECT_EQ(universes, (std::vector<std::vector<wxString>>{
                             {"ID=1", "UniverseType=Art-Net"},
                             {"ID=12", "UniverseType=sACN"},
                             {"ID=300", "UniverseType=Art-Net"},
                         }));
}

TEST_F(krSwitchPortXmlTest, AnOffFilterWritesNoUniverses)
{
    krSwitchPortProperty& port = Port(0);
    port.GetSettings().mode = kFilter;
    SetFilter(port, {{kArtNet, 1}});
    port.SaveToXml(Category());
    const wxXmlNode* element = Category()->GetChildren();
    EXPECT_EQ(ChildNames(element), (std::vector<wxString>{"MA-Net", "Art-Net"}));
    const wxXmlNode* artNet = element->GetChildren()->GetNext();
    EXPECT_EQ(Attributes(artNet), (std::vector<wxString>{"Filter=Disabled"}));
    EXPECT_EQ(artNet->GetChildren(), nullptr);
    // The same word means different things in the two elements. For MA-Net "Enabled" says that the
    // traffic passes and "Blocked" that it does not, while for Art-Net "Enabled" says that the
    // filter is on.
    EXPECT_EQ(Attributes(element->GetChildren()), (std::vector<wxString>{"Filter=Enabled"}));
}

// The universes used to be written in the reverse of the list's order and read in file
// order, so the list turned round at every open and no two saves of a show were alike.
TEST_F(krSwitchPortXmlTest, SavingAndLoadingKeepsTheListInOrderWithItsSacnUniverses)
{
    krSwitchPortProperty& port = Port(0);
    krSwitchPortSettings& s = port.GetSettings();
    s.alias = "A & B";
    s.mode = kFilter;
    s.artNetFilter = 1;
    s.maNetBlock = 1;
    SetFilter(port, {{kArtNet, 1}, {kArtNet, 2}, {kSacn, 3}});
    port.SaveToXml(Category());
    wxStringOutputStream out;
    ASSERT_TRUE(document.Save(out));

    // A new owner makes sure that whatever the loaded port holds came from the text. The
    // references port and s point into the old owner and must not be used from here on.
    owner = std::make_unique<krTest::SwitchPortOwner>();
    krSwitchPortProperty& loaded = Port(0);
    ASSERT_TRUE(loaded.HandleXmlNode(Parse(out.GetString())));

    EXPECT_EQ(loaded.GetSettings().alias, "A & B");
    EXPECT_EQ(loaded.GetMode(), kFilter);
    EXPECT_EQ(loaded.GetSettings().artNetFilter, 1);
    EXPECT_EQ(loaded.GetSettings().maNetBlock, 1);
    EXPECT_EQ(FilterPairs(loaded), (Pairs{{kArtNet, 1}, {kArtNet, 2}, {kSacn, 3}}));
    // The loaded port is saved into an empty root and the two texts are compared whole, which also
    // catches changes in order or escaping that the single checks above would miss.
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Port"));
    loaded.SaveToXml(Category());
    wxStringOutputStream again;
    ASSERT_TRUE(document.Save(again));
    EXPECT_EQ(again.GetString(), out.GetString());
}

TEST_F(krSwitchPortXmlTest, ReadingAFilterPort)
{
    krSwitchPortProperty& port = Port(2);
    port.GetSettings().maNetBlock = 1;
    SetFilter(port, {{kArtNet, 99}});
    // The first element named after the port counts and a second one is ignored. Inside Art-Net
    // the child's tag name does not matter, only its attributes: a missing or unknown UniverseType
    // drops the entry, while a missing or non-numeric ID reads as 0. That is why two Art-Net
    // universes 0 are expected.
    wxXmlNode* category = Parse(R"(<Port>
  <Port_2 Mode="Loop"/>
  <Port_3 Mode="Filter">
    <Other Filter="Blocked"/>
    <MA-Net Filter="Enabled"/>
    <Art-Net Filter="Enabled">
      <Universe ID="7" UniverseType="Art-Net"/>
      <Anything ID="5" UniverseType="sACN"/>
      <Universe ID="6" UniverseType="Shownet"/>
      <Universe ID="8"/>
      <Universe UniverseType="Art-Net"/>
      <Universe ID="x" UniverseType="Art-Net"/>
    </Art-Net>
  </Port_3>
  <Port_3 Mode="Normal"/>
</Port>)");

    ASSERT_TRUE(port.HandleXmlNode(category));

    EXPECT_EQ(port.GetMode(), kFilter);
    EXPECT_TRUE(port.GetSettings().alias.empty());
    EXPECT_EQ(port.GetSettings().artNetFilter, 1);
    EXPECT_EQ(port.GetSettings().maNetBlock, 0) << "\"Enabled\" clears a block set before";
    EXPECT_EQ(FilterPairs(port), (Pairs{{kArtNet, 7}, {kSacn, 5}, {kArtNet, 0}, {kArtNet, 0}}));
}

TEST_F(krSwitchPortXmlTest, ModesAndMissingElements)
{
    // The child elements are read in mode Filter only, so a Monitor port keeps its flag although
    // the file says "Disabled". A filter that is off leaves the old list alone and skips the
    // universes given. A missing or unknown mode keeps the current one.
    struct Case
    {
        const char* element;
        int mode;
        int artNetFilter;
        Pairs filter;
    };
    // Every case starts from Loop with the filter on, the alias "Old" and the list 4.
    const Case cases[] = {
        {"<Port_1 Mode=\"Disabled\"/>", kDisabled, 1, {{kArtNet, 4}}},
        {"<Port_1 Mode=\"Normal\"/>", kNormal, 1, {{kArtNet, 4}}},
        {"<Port_1 Mode=\"Monitor\"><Art-Net Filter=\"Disabled\"/></Port_1>",
         kMonitor,
         1,
         {{kArtNet, 4}}},
        {"<Port_1 Mode=\"Filter\"><Art-Net Filter=\"Disabled\"><Universe ID=\"1\" "
         "UniverseType=\"Art-Net\"/></Art-Net></Port_1>",
         kFilter,
         0,
         {{kArtNet, 4}}},
        {"<Port_1 Mode=\"Filter\"/>", kFilter, 1, {{kArtNet, 4}}},
        {"<Port_1 Mode=\"IGMP\"/>", kLoop, 1, {{kArtNet, 4}}},
        {"<Port_1/>", kLoop, 1, {{kArtNet, 4}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element);
        krSwitchPortProperty& port = Port(0);
        port.GetSettings().mode = kLoop;
        port.GetSettings().artNetFilter = 1;
        port.GetSettings().alias = "Old";
        SetFilter(port, {{kArtNet, 4}});
        ASSERT_TRUE(port.HandleXmlNode(Parse(wxString("<Port>") + c.element + "</Port>")));
        EXPECT_EQ(port.GetMode(), c.mode);
        EXPECT_EQ(port.GetSettings().artNetFilter, c.artNetFilter);
        EXPECT_TRUE(port.GetSettings().alias.empty()) << "a missing alias reads as empty";
        EXPECT_EQ(FilterPairs(port), c.filter);
    }

    krSwitchPortProperty& port = Port(0);
    port.GetSettings().alias = "Kept";
    // The call succeeds even though only Port_2 is present. In contrast to a missing alias
    // attribute, a missing element does not empty the alias.
    ASSERT_TRUE(port.HandleXmlNode(Parse("<Port><Port_2 Mode=\"Normal\"/></Port>")));
    EXPECT_EQ(port.GetSettings().alias, "Kept") << "no element of its own: nothing changes";
}

TEST_F(krSwitchPortPropertyTest, UndoRestoresEverySetting)
{
    krSwitchPortProperty& port = Port(0);
    krSwitchPortSettings& s = port.GetSettings();
    s.alias = "Before";
    s.mode = kFilter;
    s.artNetFilter = 1;
    s.maNetBlock = 0;
    SetFilter(port, {{kArtNet, 3}, {kSacn, 1}, {kArtNet, 2}});
    // The snapshot is an opaque pointer that the caller owns and has to hand back to
    // DeleteUndoProperty.
    void* snapshot = port.GetPropertyUndoStruct();
    ASSERT_NE(snapshot, nullptr);

    s.alias = "After";
    s.mode = kMonitor;
    s.artNetFilter = 0;
    s.maNetBlock = 1;
    SetFilter(port, {{kArtNet, 9}});
    // Init renames the port and resets the settings once more, so the snapshot has to bring back
    // the name as well as the settings and the list in its order.
    port.Init(owner.get(), "Renamed", wxPG_LABEL, gxPROP_TELL_OWNER);
    port.UndoProperty(snapshot);

    EXPECT_EQ(port.GetPortName(), "Port 1");
    EXPECT_EQ(s.alias, "Before");
    EXPECT_EQ(s.mode, kFilter);
    EXPECT_EQ(s.artNetFilter, 1);
    EXPECT_EQ(s.maNetBlock, 0);
    EXPECT_EQ(FilterPairs(port), (Pairs{{kArtNet, 3}, {kSacn, 1}, {kArtNet, 2}}));

    // Undoing does not use up the snapshot, so it is released here by a separate call. Null is
    // accepted by both functions and has no effect.
    port.DeleteUndoProperty(snapshot);
    port.DeleteUndoProperty(nullptr);
    port.UndoProperty(nullptr);
    EXPECT_EQ(s.mode, kFilter) << "no snapshot changes nothing";
}
} // namespace

// The Ethernet port of the switches configured by TLV records, without a grid: its binding and
// texts, slave links, its item of the switch's TLV record both ways (malformed items included),
// the comparison a verify makes, its undo step, its show-file element and the trunk texts.
#include "PortTestSupport.h"
#include "SwitchQNV2PortTestSupport.h"

#include "KorvidObjects/krUniverse.h"
#include "Object/Tlv.h"
#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using krTest::QNV2PortSwitch;
using Port = krSwitchQNV2PortProperty;
using Bytes = std::vector<uint8_t>;

// Item content of a port in mode Auto, speed Auto, VLAN 1, no trunk VLANs.
Bytes DefaultItem()
{
    // Each header byte holds the value length in its high nibble and the step from the previous
    // tag in its low nibble. So 0x11 is one byte for tag 1 and 0x12 steps by 2 to tag 3. Tags can
    // only step upwards, so going back to tag 2 needs the reset byte 0x10, after which 0x12 counts
    // from 0 again. In 0xC5 the step 5 leads from 2 to 7, and the length nibble C says that the
    // length stands in the next byte, 0x20 = 32.
    Bytes bytes = {
        0x11, 0x01,       // tag 1 Mode: 1
        0x12, 0x00,       // tag 3 Link Speed: 0
        0x10, 0x12, 0x01, // base reset, tag 2 VLAN: 1
        0xC5, 0x20,       // tag 7 trunk list, 32 bytes follow
    };
    // Sixteen trunk entries of two bytes each, all 0. They start at offset 9, which the tests
    // below rely on when they patch single entries.
    bytes.resize(bytes.size() + 32, 0);
    return bytes;
}

// The content of the item the port writes.
Bytes ItemOf(Port& port)
{
    // The reader gets only the bytes up to the writer's position, so it cannot take the zeroed
    // rest of the buffer for content.
    uint8_t buffer[256] = {};
    Tlv writer(buffer, sizeof buffer, true);
    port.AddToTLV(&writer);
    Tlv reader(buffer, writer.GetPosition());
    // An empty result stands for "no item, or one with another tag". A comparison with an expected
    // item then fails instead of reading through a reader that found nothing.
    if (!reader.Next() || reader.GetTag() != port.GetTlvTag())
        return {};
    return Bytes(reader.GetItemData(), reader.GetItemData() + reader.GetItemLength());
}

// A list holding one item of the port's tag with the content, followed by trailing bytes
// that a reader running past the item would take as more settings.
Bytes ListWithItem(uint32_t tag, const Bytes& content, const Bytes& trailing = {})
{
    // The 16 extra bytes leave room for the item's own header, whose size depends on the tag and
    // the length.
    Bytes buffer(content.size() + trailing.size() + 16, 0);
    Tlv writer(buffer.data(), static_cast<uint32_t>(buffer.size()), true);
    writer.WriteItem(tag, content.data(), static_cast<uint32_t>(content.size()));
    // Cutting the buffer at the writer's position drops the spare room, so the trailing bytes come
    // directly after what was written, without a gap of zeros that could end a faulty walk early.
    buffer.resize(writer.GetPosition());
    buffer.insert(buffer.end(), trailing.begin(), trailing.end());
    return buffer;
}

// Hands the port an item with the content as the switch's record walk does.
void Feed(Port& port, const Bytes& content, const Bytes& trailing = {})
{
    // The list must outlive the reader, which works on the vector's memory; both therefore stay
    // local to this call.
    const Bytes list = ListWithItem(port.GetTlvTag(), content, trailing);
    Tlv reader(list.data(), static_cast<uint32_t>(list.size()));
    // Next has to run first, because HandleTLV reads the item the reader currently stands on. A
    // failure here returns from Feed only; the calling test goes on and fails on its own
    // expectations.
    ASSERT_TRUE(reader.Next());
    port.HandleTLV(&reader);
}

// Asks the port to compare itself with an item of its own tag, without changing the port's
// settings first.
bool EqualsItem(Port& port, const Bytes& content)
{
    const Bytes list = ListWithItem(port.GetTlvTag(), content);
    Tlv reader(list.data(), static_cast<uint32_t>(list.size()));
    // This is EXPECT and not ASSERT because gtest's fatal assertions return without a value and so
    // cannot be used in a function that returns bool.
    EXPECT_TRUE(reader.Next());
    return port.ValueIsEqualToTlvValue(&reader);
}

// Entry 0 is the untagged VLAN and entries 1 to 15 are the tagged ones. Entries not given stay 0,
// so Trunk({4, 5}) means untagged 4, Tagged 1 = 5 and nothing else. The list must not be longer
// than the 16 entries, since the copy has no bound of its own.
Port::TrunkList Trunk(std::initializer_list<int> entries)
{
    Port::TrunkList trunk{};
    std::copy(entries.begin(), entries.end(), trunk.begin());
    return trunk;
}

// The argument order is mode, VLAN, speed, which follows the tags 1, 2, 3 but not the order in
// which the port writes them (1, 3, 2, 7). Three plain ints are easy to swap unnoticed:
// Settings(2, 200, 1) is Fixed VLAN 200 at speed 1.
Port::TlvSettings Settings(int mode, int vlan, int speed, Port::TrunkList trunk = {})
{
    return {mode, vlan, speed, trunk};
}

// Overwrites all the settings carried by the TLV item, including trunk entries that are 0, so a
// table case that reuses a port does not inherit them from the case before. Alias and filter are
// not set here; tests that depend on them set them separately.
void Apply(Port& port, const Port::TlvSettings& settings)
{
    port.SetMode(settings.mode);
    port.SetVLANNumber(settings.vlan);
    port.SetLinkSpeed(settings.linkSpeed);
    for (size_t k = 0; k < Port::kTrunkEntries; ++k)
        port.SetTrunkEntry(k, settings.trunk[k]);
}

// Gtest builds a new fixture for each test, so changes to the ports do not reach the next test.
// Cases of a table inside one test do share the switch.
class krSwitchQNV2PortPropertyTest : public krTest::PortShow
{
protected:
    // As a member of the derived class the switch is built after the PortShow base and destroyed
    // before it, so the base is there for the switch's whole life.
    QNV2PortSwitch owner;
};

// --- binding and texts -----------------------------------------------------------------------

TEST_F(krSwitchQNV2PortPropertyTest, DefaultsBindingAndTags)
{
    // Creates the class by name through wxWidgets' run-time class information. An unregistered
    // name gives a null pointer, on which the cast yields null and the check fails.
    std::unique_ptr<wxObject> created(wxCreateDynamicObject("krSwitchQNV2PortProperty"));
    EXPECT_TRUE(dynamic_cast<Port*>(created.get()));
    EXPECT_EQ(wxString(Port::ms_classInfo.GetBaseClassName1()), "gxObject");

    Port unbound;
    EXPECT_EQ(unbound.GetOwner(), nullptr);
    EXPECT_EQ(unbound.GetLabel(), "");
    EXPECT_EQ(unbound.GetPortNames().size(), 8u);
    EXPECT_EQ(unbound.GetPortNames()[7], "Port 8");
    EXPECT_EQ(unbound.GetPortIndex(), -1);
    EXPECT_EQ(unbound.GetOptions(), 0);
    EXPECT_EQ(unbound.GetTlvSettings(), Settings(Port::Auto, 1, Port::SpeedAuto));
    EXPECT_EQ(unbound.GetFilterMode(), Port::FilterDisabled);
    EXPECT_EQ(unbound.GetStartUniverse(), 1);
    EXPECT_EQ(unbound.GetUniverseCount(), 1);

    // The trunk labels run from index 8 to 23, so entry k has label 8 + k: entry 15 is found at
    // 23. The alias follows as the last of the 25.
    const wxArrayString labels = unbound.GetLabels();
    ASSERT_EQ(labels.size(), 25u);
    EXPECT_EQ(labels[0], "Mode");
    EXPECT_EQ(labels[4], "Filter.Filter Mode");
    EXPECT_EQ(labels[8], "Trunk VLANs.Untagged");
    EXPECT_EQ(labels[23], "Trunk VLANs.Tagged 15");
    EXPECT_EQ(labels[24], "Alias");

    for (int i = 0; i < QNV2PortSwitch::kPorts; ++i)
    {
        SCOPED_TRACE(i);
        Port& port = owner.Port(i);
        // The tag counts from 1 while the port index counts from 0. Port(3) therefore travels as
        // tag 4, as the switch record test below expects.
        EXPECT_EQ(port.GetTlvTag(), static_cast<uint32_t>(i + 1));
        EXPECT_EQ(port.GetPortIndex(), i);
        EXPECT_EQ(port.GetFlags(), gxPROP_TELL_OWNER);
        EXPECT_EQ(port.Is25GBit(), i >= 8);
    }
    EXPECT_EQ(owner.Port(3).GetOptions(), 2);
    EXPECT_EQ(owner.Port(9).GetOptions(), 1);
    EXPECT_EQ(owner.Port(2).GetPortName(), "Front Port 3");
    // The category names the port, as it names every property added to it.
    EXPECT_EQ(owner.Port(2).GetName(), "Network_PortsFront Port 3");
    // A dotted path that goes down to one of the port's own entries resolves to the port property
    // itself.
    EXPECT_EQ(owner.FindPropertyByName("Network_PortsFront Port 3.Trunk VLANs.Tagged 4"),
              &owner.Port(2));
}

TEST_F(krSwitchQNV2PortPropertyTest, ValueTextsPerMode)
{
    Port& port = owner.Port(4);
    port.SetVLANNumber(7);
    // Only the Fixed VLAN text contains the VLAN number, although 7 is set throughout. Port(4) is
    // the fifth front port, so its LAG text names the neighbour before it, Front Port 4. A mode
    // number past LAG, here 6, gives an empty text.
    const std::pair<int, wxString> cases[] = {
        {Port::Disabled, "Disabled"},
        {Port::Auto, "Auto"},
        {Port::FixedVLAN, "Fixed VLAN 7"},
        {Port::FixedTrunk, "Fixed Trunk"},
        {Port::ThirdPartyLink, "Third Party Link"},
        {Port::LAG, "Link Aggregation, bond with Front Port 4"},
        {6, ""},
    };
    for (const auto& [mode, text] : cases)
    {
        port.SetMode(mode);
        EXPECT_EQ(port.GetValueString(), text);
    }
    // The first port has no front port before it to name, and gives this fixed text.
    EXPECT_EQ(owner.Port(0).GetLagName(), "LAG -X-");
}

TEST_F(krSwitchQNV2PortPropertyTest, SlaveLinksRunOnTheControlVLAN)
{
    // 99 differs from the port's default VLAN 1, so the text "Fixed VLAN 99" further down can only
    // come from the switch's control VLAN.
    owner.controlVLAN = 99;
    Port& port = owner.Port(2);
    port.SetSlaveLink(true);
    EXPECT_EQ(port.GetSlaveLink(), "Slave Main");
    EXPECT_TRUE(port.IsSlaveLink());
    EXPECT_EQ(port.GetValueString(), "Fixed VLAN 99");
    // The argument chooses between main and backup link; passing false does not end the slave
    // link. Of the two resets below, SetDefault ends it and SetToNormal keeps it.
    port.SetSlaveLink(false);
    EXPECT_EQ(port.GetSlaveLink(), "Slave Backup");

    // Changing the control VLAN from 99 to 5 shows that SetDefault asks the switch again: the
    // result is neither the old 99 nor the plain default 1. SetToNormal, by contrast, goes to VLAN
    // 1 whatever the control VLAN is.
    owner.controlVLAN = 5;
    port.SetDefault();
    EXPECT_FALSE(port.IsSlaveLink());
    EXPECT_EQ(port.GetMode(), Port::Auto);
    EXPECT_EQ(port.GetVLANNumber(), 5);

    port.SetSlaveLink(true);
    port.SetToNormal();
    EXPECT_EQ(port.GetMode(), Port::Auto);
    EXPECT_EQ(port.GetVLANNumber(), 1);
    EXPECT_TRUE(port.IsSlaveLink());
    // Binding again keeps the slave link.
    port.InitVars("Front Port 3", 0, port.GetPortNames());
    EXPECT_TRUE(port.IsSlaveLink());
}

TEST_F(krSwitchQNV2PortPropertyTest, LinkSpeedAndStatusColour)
{
    // States 1 to 3 stand for 10, 100 and 1000 Mbit. Both 0 and the out-of-range state 4 must
    // report 0. The state is read from the switch at each call, so changing owner.status is
    // enough.
    const std::pair<int, int> speeds[] = {{0, 0}, {1, 10}, {2, 100}, {3, 1000}, {4, 0}};
    for (const auto& [state, mbit] : speeds)
    {
        owner.status[6] = state;
        EXPECT_EQ(owner.Port(6).GetCurrentLinkSpeed(), mbit);
    }

    // The LED takes its colour from the pool's VLAN with the port's number only in mode Fixed
    // VLAN. Number 13 has no VLAN in the pool and falls back to black; a trunk is white and Auto
    // is black regardless of the number.
    krTest::AddPoolVLAN(pool, 12, "Stage", wxColour(10, 20, 30));
    Port& port = owner.Port(1);
    port.SetVLANNumber(12);
    port.SetMode(Port::FixedVLAN);
    EXPECT_EQ(port.GetStatusLEDColour(), wxColour(10, 20, 30));
    port.SetVLANNumber(13);
    EXPECT_EQ(port.GetStatusLEDColour(), *wxBLACK);
    port.SetMode(Port::FixedTrunk);
    EXPECT_EQ(port.GetStatusLEDColour(), *wxWHITE);
    port.SetMode(Port::Auto);
    EXPECT_EQ(port.GetStatusLEDColour(), *wxBLACK);
}

TEST_F(krSwitchQNV2PortPropertyTest, SelectedVLANSubscribesTheSwitch)
{
    krVLAN* stage = krTest::AddPoolVLAN(pool, 12, "Stage");
    krVLAN* foh = krTest::AddPoolVLAN(pool, 20, "FOH");
    Port& port = owner.Port(0);
    port.SetVLANNumber(12);
    // The cast selects the overload that takes a pool. With a null pool the port still finds the
    // VLAN object by the number set just before, so SetVLANNumber must come first.
    port.SetSelectedVlan(static_cast<gxObjectWithPropertiesPool*>(nullptr));
    EXPECT_EQ(port.GetSelectedVlan(), stage);
    EXPECT_EQ(stage->GetSubscribers()->GetPool()->size(), 1u);
    EXPECT_EQ(port.GetVLANColor(*wxGREEN), stage->ColorProperty().GetValue());

    port.SetVLANNumber(20);
    port.SetSelectedVlan(static_cast<gxObjectWithPropertiesPool*>(nullptr));
    EXPECT_EQ(port.GetSelectedVlan(), foh);
    // Selecting another VLAN has to withdraw the subscription from the old one; otherwise the old
    // VLAN would keep an entry for a switch that no longer uses it.
    EXPECT_TRUE(stage->GetSubscribers()->GetPool()->empty());

    // No VLAN in the pool has number 30, so the selection becomes null and GetVLANColor returns
    // the colour passed in as fallback.
    port.SetVLANNumber(30);
    port.SetSelectedVlan(static_cast<gxObjectWithPropertiesPool*>(nullptr));
    EXPECT_EQ(port.GetSelectedVlan(), nullptr);
    EXPECT_EQ(port.GetVLANColor(*wxGREEN), *wxGREEN);
}

// --- TLV item --------------------------------------------------------------------------------

TEST_F(krSwitchQNV2PortPropertyTest, WrittenItems)
{
    struct Case
    {
        const char* what;
        Port::TlvSettings settings;
        Bytes expected;
    };
    // Integers are written big-endian in the fewest bytes that keep their sign. 200 is 0xC8, whose
    // top bit would make a single byte negative, so a leading 0x00 is needed. The VLAN's two bytes
    // at offsets 5 and 6 become three and the trunk list moves back by one.
    Bytes vlan200 = DefaultItem();
    vlan200.erase(vlan200.begin() + 5, vlan200.begin() + 7);
    vlan200.insert(vlan200.begin() + 5, {0x22, 0x00, 0xC8});
    Bytes trunk = {0x11, 0x04, 0x12, 0x03, 0x10, 0x12, 0x01, 0xC5, 0x20};
    trunk.resize(trunk.size() + 32, 0);
    // Little-endian entries: 0 untagged 0x0102, 1 4094, 15 12.
    trunk[9] = 0x02;
    // The trunk list is little-endian, unlike the integers around it: 0x0102 is stored as 02 01,
    // and 4094 = 0x0FFE as FE 0F. Entry k starts at offset 9 + 2k, which puts entry 15 at 39.
    trunk[10] = 0x01;
    trunk[11] = 0xFE;
    trunk[12] = 0x0F;
    trunk[9 + 30] = 12;
    // Speed -1 fits in the single byte 0xFF, and VLAN 4094 in the two bytes 0F FE, whose top bit
    // is clear, so no extra 0x00 is added.
    Bytes negative = {0x11, 0x00, 0x12, 0xFF, 0x10, 0x22, 0x0F, 0xFE, 0xC5, 0x20};
    negative.resize(negative.size() + 32, 0);
    const Case cases[] = {
        {"default", Settings(Port::Auto, 1, 0), DefaultItem()},
        {"VLAN 200", Settings(Port::Auto, 200, 0), vlan200},
        {"trunk list",
         Settings(Port::ThirdPartyLink, 1, 3,
                  Trunk({0x0102, 4094, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12})),
         trunk},
        {"minimal forms", Settings(Port::Disabled, 4094, -1), negative},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Apply(owner.Port(5), c.settings);
        EXPECT_EQ(ItemOf(owner.Port(5)), c.expected);
    }
    EXPECT_EQ(DefaultItem().size(), 41u);
}

TEST_F(krSwitchQNV2PortPropertyTest, SwitchRecordCarriesThePortItemOnlyWhenProgramming)
{
    Port& port = owner.Port(3);
    uint8_t buffer[1200] = {};
    {
        Tlv record(buffer, sizeof buffer, true);
        // Naming one port as the selection leaves the others out: the category below holds a
        // single item with tag 4, and the second Next finds nothing more.
        gxPropertyList selection = {&port};
        ASSERT_TRUE(owner.AddToTLV(&record, gxTLV_SELECTED, &selection));
    }
    Tlv record(buffer, sizeof buffer);
    // Opens the category's item inside the switch record as a list of its own, in which the ports
    // are the items.
    Tlv category(owner.Category().GetTlvTag(), &record);
    ASSERT_TRUE(category.Next());
    EXPECT_EQ(category.GetTag(), 4u);
    EXPECT_EQ(Bytes(category.GetItemData(), category.GetItemData() + category.GetItemLength()),
              DefaultItem());
    EXPECT_FALSE(category.Next());

    uint8_t request[1200] = {};
    {
        Tlv writer(request, sizeof request, true);
        ASSERT_TRUE(owner.AddToTLV(&writer, gxTLV_REQUEST));
    }
    Tlv reader(request, sizeof request);
    Tlv requested(owner.Category().GetTlvTag(), &reader);
    // A request carries the category but no port settings. One byte cannot hold a port item, whose
    // default content alone is 41 bytes.
    EXPECT_EQ(requested.GetSize(), 1u);
}

TEST_F(krSwitchQNV2PortPropertyTest, ReadItems)
{
    struct Case
    {
        const char* what;
        Bytes content;
        Port::TlvSettings expected;
    };
    // The starting values differ from those in the items, so a setting that an item does not name
    // can be recognised as kept: {0x22, 0x00, 0xC8} changes the VLAN to 200 and leaves mode 2,
    // speed 2 and the twelve trunk entries.
    const Port::TlvSettings before =
        Settings(Port::FixedVLAN, 33, 2, Trunk({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    Bytes full = DefaultItem();
    full[1] = 4;
    full[9] = 0x0A;
    full[10] = 0x01;
    // A trunk list replaces the whole list: 8 bytes give four entries and the rest become 0, and
    // of 3 bytes the odd last one is ignored. In the skipped-tags case the steps 4, 1, 1, 2 and 9
    // lead to tags 4, 5, 6, 8 and 17, the last with length 0; after the reset, 0x11 is tag 1 again
    // and sets mode 3. An item of length 0, such as 0x01, still counts as present and sets its
    // value to 0.
    const Case cases[] = {
        {"default item", DefaultItem(), Settings(Port::Auto, 1, 0)},
        {"VLAN 200 alone", {0x22, 0x00, 0xC8}, Settings(2, 200, 2, before.trunk)},
        {"trunk of 8 bytes sets 0-3, clears 4-15",
         {0x87, 0x0C, 0x00, 0x0D, 0x00, 0x0E, 0x00, 0xFE, 0x0F},
         Settings(2, 33, 2, Trunk({12, 13, 14, 4094}))},
        {"trunk of 3 bytes sets entry 0", {0x37, 0x05, 0x00, 0x07}, Settings(2, 33, 2, Trunk({5}))},
        {"empty values read as 0", {0x01, 0x01, 0x01}, Settings(0, 0, 0, before.trunk)},
        {"tags 4 to 6 and above 7 skipped",
         {0x14, 0x09, 0x11, 0x09, 0x11, 0x09, 0x12, 0x09, 0x09, 0x10, 0x11, 0x03},
         Settings(3, 33, 2, before.trunk)},
        {"whole item", full, Settings(4, 1, 0, Trunk({0x010A}))},
        {"wide integers",
         {0x21, 0x12, 0x34, 0x31, 0x00, 0x00, 0x05},
         Settings(0x1234, 5, 2, before.trunk)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Port& port = owner.Port(0);
        Apply(port, before);
        Feed(port, c.content);
        EXPECT_EQ(port.GetTlvSettings(), c.expected);
    }
}

// A malformed inner item used to be read on past the end of the port's item into the bytes
// that follow it in the record: the walk now ends there and keeps what it read before.
TEST_F(krSwitchQNV2PortPropertyTest, MalformedItemsEndTheWalkAndKeepWhatWasRead)
{
    struct Case
    {
        const char* what;
        Bytes content;
        Port::TlvSettings expected;
    };
    // Read past the item, these bytes would set the VLAN to 0xC8 and the speed to 3.
    const Bytes trailing = {0xC8, 0x13, 0x03, 0x10, 0x22, 0x00, 0xC8};
    const Port::TlvSettings before = Settings(Port::Auto, 1, 1, Trunk({9}));
    // In each case that starts with a complete mode item, that mode must survive, while the bytes
    // after the damage must not count. In "length past the item", 0x21 announces two bytes for tag
    // 2 but only 0x00 is left; borrowing the trailing 0xC8 would give VLAN 200. The reset is
    // exactly 0x10 and may not be followed by another zero tag nibble, so 0x20, or 0x30 after a
    // reset, ends the walk.
    const Case cases[] = {
        {"end byte", {0x11, 0x02, 0x00, 0x12, 0x03}, Settings(2, 1, 1, before.trunk)},
        {"zero tag nibble",
         {0x11, 0x02, 0x20, 0x00, 0x05, 0x12, 0x03},
         Settings(2, 1, 1, before.trunk)},
        {"zero tag nibble after a reset",
         {0x11, 0x03, 0x10, 0x30, 0x01, 0x02, 0x03, 0x12, 0x05},
         Settings(3, 1, 1, before.trunk)},
        {"two reset bytes",
         {0x11, 0x03, 0x10, 0x10, 0x05, 0x12, 0x05},
         Settings(3, 1, 1, before.trunk)},
        {"reset byte at the end", {0x11, 0x04, 0x10}, Settings(4, 1, 1, before.trunk)},
        {"length past the item", {0x11, 0x02, 0x21, 0x00}, Settings(2, 1, 1, before.trunk)},
        {"trunk length past the item",
         {0x11, 0x04, 0xC6, 0x20, 0x01, 0x00},
         Settings(4, 1, 1, before.trunk)},
        {"truncated tag extension", {0x11, 0x03, 0x1C}, Settings(3, 1, 1, before.trunk)},
        {"truncated length extension", {0x11, 0x03, 0xD1, 0x00}, Settings(3, 1, 1, before.trunk)},
        {"header only", {0x11}, before},
        {"empty item", {}, before},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Port& port = owner.Port(1);
        Apply(port, before);
        Feed(port, c.content, trailing);
        EXPECT_EQ(port.GetTlvSettings(), c.expected);
        // Verification reads the same way: what was read is compared, nothing more.
        Apply(port, c.expected);
        // In the "end byte" case a comparison that went on past 0x00 would meet speed 3 against
        // the port's 1 and report a difference.
        EXPECT_TRUE(EqualsItem(port, c.content));
    }
}

// The port used to answer "equal" to every item, so a port changed on the device never marked
// the switch for programming.
TEST_F(krSwitchQNV2PortPropertyTest, ComparisonFindsEachDifferingSetting)
{
    struct Case
    {
        const char* what;
        Bytes content;
        bool equal;
    };
    Bytes otherTrunk = DefaultItem();
    // This is the low byte of entry 15, the last one, so a comparison that stopped earlier in the
    // list would miss it.
    otherTrunk[9 + 2 * 15] = 1;
    // Settings that the item does not name do not count as different, which is why an item without
    // inner items compares equal. The port keeps its defaults for the whole table; only the
    // content changes.
    const Case cases[] = {
        {"own item", DefaultItem(), true},
        {"no inner items", {}, true},
        {"mode", {0x11, 0x04}, false},
        {"link speed", {0x13, 0x02}, false},
        {"VLAN", {0x22, 0x00, 0xC8}, false},
        {"same VLAN", {0x12, 0x01}, true},
        {"last tagged VLAN", otherTrunk, false},
        {"shorter trunk list clears the rest", {0x27, 0x00, 0x00}, true},
        {"only skipped tags", {0x14, 0x09, 0x11, 0x09}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EqualsItem(owner.Port(2), c.content), c.equal);
    }

    // The two-byte list names entry 0 only, and the entries after it count as 0. The same content
    // that was equal above must now differ, because entry 15 of the port is 1.
    owner.Port(2).SetTrunkEntry(15, 1);
    EXPECT_FALSE(EqualsItem(owner.Port(2), {0x27, 0x00, 0x00}));
}

TEST_F(krSwitchQNV2PortPropertyTest, SwitchRecordRoundTripAndVerify)
{
    // A second switch plays the device: its record is the reply that the fixture's switch, still
    // on defaults, compares and then takes over. Only ports 0, 8 and 9 are changed, so only these
    // may be listed, in port order.
    QNV2PortSwitch device;
    Apply(device.Port(0), Settings(Port::FixedVLAN, 200, 1));
    Apply(device.Port(8), Settings(Port::ThirdPartyLink, 1, 3, Trunk({10, 20, 30})));
    Apply(device.Port(9), Settings(Port::Disabled, 1, 0));
    uint8_t buffer[1200] = {};
    {
        Tlv writer(buffer, sizeof buffer, true);
        gxPropertyList ports;
        // All ports are selected, so the record also holds items for the unchanged ones, and the
        // comparison has to find those equal.
        for (int i = 0; i < QNV2PortSwitch::kPorts; ++i)
            ports.push_back(&device.Port(i));
        ASSERT_TRUE(device.AddToTLV(&writer, gxTLV_SELECTED, &ports));
    }

    Tlv reply(buffer, sizeof buffer);
    gxPropertyList differing;
    EXPECT_TRUE(owner.CompareTLVProperties(&reply, &differing));
    EXPECT_EQ(differing, (gxPropertyList{&owner.Port(0), &owner.Port(8), &owner.Port(9)}));

    // The comparison leaves the reader on the end byte.
    reply.Rewind();
    owner.HandleTLV(&reply);
    for (int i = 0; i < QNV2PortSwitch::kPorts; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(owner.Port(i).GetTlvSettings(), device.Port(i).GetTlvSettings());
    }
    // The list is emptied first so that entries from the first comparison cannot be mistaken for
    // new ones. After HandleTLV the same reply must show no difference.
    differing.clear();
    reply.Rewind();
    EXPECT_FALSE(owner.CompareTLVProperties(&reply, &differing));
    EXPECT_TRUE(differing.empty());
}

// --- undo ------------------------------------------------------------------------------------

// The undo step of a port used to restore nothing.
TEST_F(krSwitchQNV2PortPropertyTest, UndoRestoresEverySetting)
{
    krVLAN* stage = krTest::AddPoolVLAN(pool, 12, "Stage");
    krUniverse* universe = AddUniverse(3, krUNIVERSE_ARTNET, "Three");
    Port& port = owner.Port(2);
    // The VLAN number is set before the selection, which looks the VLAN object up by it. Each
    // value set here differs from the one set after the snapshot, so a setting left out of the
    // undo step shows.
    Apply(port, Settings(Port::FixedVLAN, 12, 1, Trunk({4, 5})));
    port.SetSelectedVlan(static_cast<gxObjectWithPropertiesPool*>(nullptr));
    port.SetPortAlias("Desk");
    port.SetFilterMode(Port::FilterSacnOnly);
    port.SetStartUniverse(7);
    port.SetUniverseCount(3);
    port.GetFilterUniverses().push_back(universe);

    gxUndoController undo;
    owner.SetUndoController(&undo);
    undo.AddNewUndoMark();
    // The snapshot has to be taken before the changes below, since it holds the state that Undo
    // brings back.
    undo.AddUndoProperty(&port, port.GetPropertyUndoStruct());

    Apply(port, Settings(Port::ThirdPartyLink, 40, 2, Trunk({0, 0, 0, 9})));
    port.SetSelectedVlan(static_cast<gxObjectWithPropertiesPool*>(nullptr));
    port.SetPortAlias("");
    port.SetFilterMode(Port::FilterIGMP);
    port.SetStartUniverse(1);
    port.SetUniverseCount(1);
    port.GetFilterUniverses().clear();
    EXPECT_EQ(port.GetSelectedVlan(), nullptr);

    undo.Undo();
    EXPECT_EQ(port.GetTlvSettings(), Settings(Port::FixedVLAN, 12, 1, Trunk({4, 5})));
    EXPECT_EQ(port.GetPortAlias(), "Desk");
    EXPECT_EQ(port.GetFilterMode(), Port::FilterSacnOnly);
    EXPECT_EQ(port.GetStartUniverse(), 7);
    EXPECT_EQ(port.GetUniverseCount(), 3);
    EXPECT_EQ(port.GetFilterUniverses(), gxObjectWithPropertiesPool{universe});
    // The selection has to come back as the VLAN object and not only as number 12, because colour
    // and subscription depend on the object.
    EXPECT_EQ(port.GetSelectedVlan(), stage);

    // Only the state before the change was handed over, so the later state has to be captured when
    // Undo replaces it. The empty subscriber list below shows that redo also withdraws the
    // subscription that undo had brought back.
    undo.Redo();
    EXPECT_EQ(port.GetTlvSettings(), Settings(Port::ThirdPartyLink, 40, 2, Trunk({0, 0, 0, 9})));
    EXPECT_EQ(port.GetPortAlias(), "");
    EXPECT_EQ(port.GetFilterMode(), Port::FilterIGMP);
    EXPECT_TRUE(port.GetFilterUniverses().empty());
    EXPECT_EQ(port.GetSelectedVlan(), nullptr);
    EXPECT_TRUE(stage->GetSubscribers()->GetPool()->empty());
    // The switch is a fixture member and outlives the local controller, so it must let go of the
    // pointer before the controller is destroyed.
    owner.SetUndoController(nullptr);
}

TEST_F(krSwitchQNV2PortPropertyTest, DeletedSnapshotWritesItsLine)
{
    void* snapshot = owner.Port(0).GetPropertyUndoStruct();
    // Capturing starts after the snapshot is taken, so only the output of the deletion is
    // compared. The snapshot must not be used after that call.
    testing::internal::CaptureStdout();
    owner.Port(0).DeleteUndoProperty(snapshot);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Delete Undo Property\n");
    // A foreign snapshot restores nothing.
    owner.Port(0).SetMode(Port::FixedTrunk);
    owner.Port(0).UndoProperty(nullptr);
    EXPECT_EQ(owner.Port(0).GetMode(), Port::FixedTrunk);
}

// --- show file -------------------------------------------------------------------------------

std::vector<std::pair<wxString, wxString>> Attributes(const wxXmlNode* element)
{
    // A vector keeps the attributes in document order, so the comparisons below check the order as
    // well as names and values.
    std::vector<std::pair<wxString, wxString>> attributes;
    for (const wxXmlAttribute* a = element->GetAttributes(); a; a = a->GetNext())
        attributes.emplace_back(a->GetName(), a->GetValue());
    return attributes;
}

std::unique_ptr<wxXmlNode> Category(const wxString& portElements)
{
    wxXmlDocument document;
    wxStringInputStream in("<Network_Ports>" + portElements + "</Network_Ports>");
    // Markup that does not parse gives null, which the caller checks before using the element.
    if (!document.Load(in))
        return nullptr;
    // DetachRoot takes the tree out of the document and gives it to the caller; without it, the
    // nodes would be destroyed with the local document.
    return std::unique_ptr<wxXmlNode>(document.DetachRoot());
}

TEST_F(krSwitchQNV2PortPropertyTest, SavedElements)
{
    using Attrs = std::vector<std::pair<wxString, wxString>>;
    // Trunk entry 0 is saved as Untagged and entry n as Tagged_n. All fifteen tagged attributes
    // are written, including those that are 0.
    Attrs tagged = {{"Speed", "0"}, {"Mode", "Third Party Link"}, {"Untagged", "5"}};
    for (int n = 1; n <= 15; ++n)
        tagged.emplace_back(wxString::Format("Tagged_%d", n), n == 15 ? "4094" : "0");
    struct Case
    {
        const char* what;
        std::function<void(Port&)> set;
        Attrs attributes;
        Attrs filter;
    };
    // The mode decides what is saved: the VLAN only for Fixed VLAN, the trunk list only for a
    // third party link, the filter only for Fixed VLAN with a filter set. StartUniverse and Size
    // appear for sACN but not for IGMP. An empty alias is left out, and a mode without a name,
    // such as 9, leaves out the Mode attribute.
    const Case cases[] = {
        {"default", [](Port&) {}, {{"Speed", "0"}, {"Mode", "Auto"}}, {}},
        {"alias and speed",
         [](Port& p) {
             p.SetPortAlias("Desk");
             p.SetLinkSpeed(3);
             p.SetMode(Port::Disabled);
         },
         {{"Alias", "Desk"}, {"Speed", "3"}, {"Mode", "Disabled"}},
         {}},
        {"fixed VLAN without filter",
         [](Port& p) {
             p.SetMode(Port::FixedVLAN);
             p.SetVLANNumber(12);
         },
         {{"Speed", "0"}, {"Mode", "Fixed VLAN"}, {"VLAN", "12"}},
         {}},
        {"IGMP filter",
         [](Port& p) {
             p.SetMode(Port::FixedVLAN);
             p.SetFilterMode(Port::FilterIGMP);
         },
         {{"Speed", "0"}, {"Mode", "Fixed VLAN"}, {"VLAN", "1"}},
         {{"Mode", "1"}}},
        {"sACN filter",
         [](Port& p) {
             p.SetMode(Port::FixedVLAN);
             p.SetFilterMode(Port::FilterSacnOnly);
             p.SetStartUniverse(100);
             p.SetUniverseCount(8);
         },
         {{"Speed", "0"}, {"Mode", "Fixed VLAN"}, {"VLAN", "1"}},
         {{"Mode", "3"}, {"StartUniverse", "100"}, {"Size", "8"}}},
        {"filter outside Fixed VLAN",
         [](Port& p) {
             p.SetMode(Port::FixedTrunk);
             p.SetFilterMode(Port::FilterArtNetOnly);
         },
         {{"Speed", "0"}, {"Mode", "Fixed Trunk"}},
         {}},
        {"third party link",
         [](Port& p) {
             p.SetMode(Port::ThirdPartyLink);
             p.SetTrunkEntry(0, 5);
             p.SetTrunkEntry(15, 4094);
         },
         tagged,
         {}},
        {"LAG", [](Port& p) { p.SetMode(Port::LAG); }, {{"Speed", "0"}, {"Mode", "LAG"}}, {}},
        {"unknown mode", [](Port& p) { p.SetMode(9); }, {{"Speed", "0"}}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new port for each case keeps alias, filter and universes of the previous case out of
        // the element. Its name gives the element name, with underscores for the spaces.
        Port port(&owner, "Front Port 2", 0, 0, 10);
        c.set(port);
        wxXmlNode category(wxXML_ELEMENT_NODE, "Network_Ports");
        port.SaveToXml(&category);
        const wxXmlNode* element = category.GetChildren();
        ASSERT_TRUE(element);
        EXPECT_EQ(element->GetName(), "Front_Port_2");
        EXPECT_EQ(Attributes(element), c.attributes);
        const wxXmlNode* filter = element->GetChildren();
        EXPECT_EQ(filter != nullptr, !c.filter.empty());
        if (filter)
        {
            EXPECT_EQ(filter->GetName(), "Filter");
            EXPECT_EQ(Attributes(filter), c.filter);
        }
    }
}

TEST_F(krSwitchQNV2PortPropertyTest, ShowFileRoundTripOfEveryModeSpeedTrunkAndFilter)
{
    QNV2PortSwitch saved;
    // Ports 0-5: each mode; 6-9: each speed; filters on the Fixed VLAN ports.
    for (int mode = Port::Disabled; mode <= Port::LAG; ++mode)
        saved.Port(mode).SetMode(mode);
    // Ports 6 to 9 pair speeds 0 to 3 with filter modes 2 to 5. Universe and count also differ per
    // port, so values loaded from another port's element would be noticed.
    for (int speed = 0; speed <= 3; ++speed)
    {
        saved.Port(6 + speed).SetLinkSpeed(speed);
        saved.Port(6 + speed).SetMode(Port::FixedVLAN);
        saved.Port(6 + speed).SetVLANNumber(100 + speed);
        saved.Port(6 + speed).SetFilterMode(speed + 2);
        saved.Port(6 + speed).SetStartUniverse(speed + 10);
        saved.Port(6 + speed).SetUniverseCount(speed + 20);
    }
    saved.Port(2).SetVLANNumber(55);
    saved.Port(2).SetFilterMode(Port::FilterArtNetOnly);
    saved.Port(2).SetStartUniverse(0x7FFF);
    saved.Port(2).SetUniverseCount(4);
    // Fills the entries with 4094 down to 4079, all different, so a shifted or swapped entry
    // cannot pass.
    for (size_t k = 0; k < Port::kTrunkEntries; ++k)
        saved.Port(4).SetTrunkEntry(k, static_cast<int>(4094 - k));
    // The alias contains characters that have a meaning in XML and must come back unchanged. The
    // node tree goes straight from saving to loading, with no text form between.
    saved.Port(4).SetPortAlias("Uplink <FOH> & \"B\"");

    wxXmlNode category(wxXML_ELEMENT_NODE, "Network_Ports");
    for (int i = 0; i < QNV2PortSwitch::kPorts; ++i)
        saved.Port(i).SaveToXml(&category);
    // Each saved element goes in front of the earlier ones, so the port saved last comes first.
    // Loading therefore has to find its element by name and cannot rely on the position.
    EXPECT_EQ(category.GetChildren()->GetName(), "X2");

    QNV2PortSwitch loaded;
    for (int i = 0; i < QNV2PortSwitch::kPorts; ++i)
    {
        SCOPED_TRACE(i);
        Port& port = loaded.Port(i);
        // Each port gets the whole category and picks out its own element.
        EXPECT_TRUE(port.HandleXmlNode(&category));
        const Port& original = saved.Port(i);
        EXPECT_EQ(port.GetTlvSettings(), original.GetTlvSettings());
        EXPECT_EQ(port.GetPortAlias(), saved.Port(i).GetPortAlias());
        // Filters travel with Fixed VLAN ports; Quill-TX and Block MA-Net keep no universes.
        if (original.GetMode() == Port::FixedVLAN)
        {
            EXPECT_EQ(port.GetFilterMode(), original.GetFilterMode());
            const bool universes = original.GetFilterMode() == Port::FilterArtNetOnly ||
                                   original.GetFilterMode() == Port::FilterSacnOnly;
            // For filter modes that save no universes, the loaded port stays at its defaults 1 and
            // 1, although the saved port had other values.
            EXPECT_EQ(port.GetStartUniverse(), universes ? original.GetStartUniverse() : 1);
            EXPECT_EQ(port.GetUniverseCount(), universes ? original.GetUniverseCount() : 1);
        }
        // This test adds no VLAN to the pool, so the loaded numbers have no object that could be
        // selected.
        EXPECT_EQ(port.GetSelectedVlan(), nullptr);
    }
}

TEST_F(krSwitchQNV2PortPropertyTest, LoadedElementsKeepWhatTheyDoNotName)
{
    struct Case
    {
        const char* what;
        const char* element;
        Port::TlvSettings expected;
        int filterMode;
    };
    const Port::TlvSettings before = Settings(Port::FixedTrunk, 9, 2, Trunk({3}));
    // A port without an element keeps everything, yet HandleXmlNode still returns true. Once its
    // element exists, a missing Speed becomes 0, while a missing or unknown Mode keeps the old
    // mode. VLAN is read only with Fixed VLAN: it is 1 when absent, 0 when not numeric, and the
    // VLAN="4" beside "Loop" is ignored. Filter elements are applied in turn, so Mode 5 wins over
    // 4. For a third party link, tagged attributes not named become 0, so the old entry 3 is gone.
    const Case cases[] = {
        {"no element", "<Front_Port_3 Mode=\"Auto\"/>", before, 1},
        {"unknown mode", "<Front_Port_2 Speed=\"1\" Mode=\"Loop\" VLAN=\"4\"/>",
         Settings(3, 9, 1, before.trunk), 1},
        {"missing speed and mode", "<Front_Port_2/>", Settings(3, 9, 0, before.trunk), 1},
        {"fixed VLAN defaults", "<Front_Port_2 Mode=\"Fixed VLAN\"/>",
         Settings(2, 1, 0, before.trunk), 1},
        {"non-numeric numbers", "<Front_Port_2 Speed=\"x\" Mode=\"Fixed VLAN\" VLAN=\"abc\"/>",
         Settings(2, 0, 0, before.trunk), 1},
        {"every filter element",
         "<Front_Port_2 Mode=\"Fixed VLAN\" VLAN=\"8\"><Filter Mode=\"4\"/>"
         "<Other Mode=\"1\"/><Filter Mode=\"5\"/></Front_Port_2>",
         Settings(2, 8, 0, before.trunk), 5},
        {"trunk defaults", "<Front_Port_2 Mode=\"Third Party Link\" Tagged_3=\"7\"/>",
         Settings(4, 9, 0, Trunk({0, 0, 0, 7})), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Port& port = owner.Port(1);
        Apply(port, before);
        // Apply does not touch the filter, so it is set again here; otherwise mode 5 from the
        // filter case would carry over into the next one.
        port.SetFilterMode(Port::FilterIGMP);
        std::unique_ptr<wxXmlNode> category = Category(c.element);
        ASSERT_TRUE(category);
        EXPECT_TRUE(port.HandleXmlNode(category.get()));
        EXPECT_EQ(port.GetTlvSettings(), c.expected);
        EXPECT_EQ(port.GetFilterMode(), c.filterMode);
    }
}

// --- trunk texts -----------------------------------------------------------------------------

TEST_F(krSwitchQNV2PortPropertyTest, TypedTrunkTexts)
{
    krTest::AddPoolVLAN(pool, 12, "Stage");
    krTest::AddPoolVLAN(pool, 30, "Desk");
    krTest::AddPoolVLAN(pool, 31, "Desk");
    Port& port = owner.Port(0);
    // Collects the pool's VLANs for the text lookups below, so it must run after they have been
    // added.
    port.FillVLANObjects();
    ASSERT_EQ(port.GetVLANObjects().size(), 3u);
    // A number at the start wins, so "5 and more" gives 5. A name has to match as a whole:
    // "Backstage" does not find "Stage" and gives 0. Two VLANs are called "Desk": the bare name
    // gives the one added last, 31, while "Desk (VLAN 30)" still reaches the other by its number.
    const std::pair<wxString, int> cases[] = {
        {"12", 12},    {"Stage", 12},    {"Stage (VLAN 12)", 12},
        {"VLAN 7", 7}, {"None", 0},      {"0", 0},
        {"Desk", 31},  {"Backstage", 0}, {"5 and more", 5},
        {"", 0},       {"4094", 4094},   {"Desk (VLAN 30)", 30},
    };
    for (const auto& [text, value] : cases)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(port.TrunkValueFromText(text), value);
    }
    EXPECT_EQ(port.GetTrunkText(0), "None");
    EXPECT_EQ(port.GetTrunkText(7), "VLAN 7");
    EXPECT_EQ(port.GetTrunkText(12), "Stage (VLAN 12)");

    const wxPGChoices choices = port.GetTrunkChoices();
    // "None" plus VLANs 1 to 4094 makes 4095 choices. Index, value and VLAN number agree, so
    // choice 12 is VLAN 12 whether or not the pool has a name for it.
    ASSERT_EQ(choices.GetCount(), 4095u);
    EXPECT_EQ(choices.GetLabel(0), "None");
    EXPECT_EQ(choices.GetLabel(12), "Stage (VLAN 12)");
    EXPECT_EQ(choices.GetValue(12), 12);
    EXPECT_EQ(choices.GetLabel(4094), "VLAN 4094");
}
} // namespace

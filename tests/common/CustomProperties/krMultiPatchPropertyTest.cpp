// A fixture's Patch Information: its parts and their names, the fixture's patch text (a refused
// item refuses all of it), continuation over fixtures, the queries, the show-file element,
// copies, comparisons and undo.
#include "MultiPatchTestSupport.h"

#include <gtest/gtest.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <iterator>
#include <memory>
#include <set>
#include <vector>

namespace
{
using krTest::ExpectPatchFields;
using krTest::FieldsOf;
using krTest::Ints;
using krTest::MultiPatchOwner;
using krTest::PatchFields;
using krTest::PatchPartInfo;

constexpr int kSacn = krUNIVERSE_SACN;
// The fields are patch mode, universe index, universe type, node ID, port and address. Mode 0 is a
// universe, 1 a node and -1 unpatched; port B counts as 1.
constexpr PatchFields kUnpatched = {-1, -1, 0, -1, -1, -1};

class krMultiPatchPropertyTest : public krTest::MultiPatchShow
{
};

// Returns null for text that is not well-formed, which callers must check before they take the
// root. The nodes belong to the document, so it has to outlive them.
std::unique_ptr<wxXmlDocument> Parse(const wxString& text)
{
    auto document = std::make_unique<wxXmlDocument>();
    wxStringInputStream in(text);
    if (!document->Load(in))
        return nullptr;
    return document;
}

TEST_F(krMultiPatchPropertyTest, OnePartDefinitionShowsOnePartNamedAll)
{
    // Whatever the library calls a single part, the part is named "All", even where the name is
    // empty. With several parts the names are kept.
    for (const char* libraryName : {"Dimmer", "All", "2nd Dimmer", ""})
    {
        SCOPED_TRACE(libraryName);
        MultiPatchOwner& owner = AddFixture({{libraryName, 6}});
        ASSERT_EQ(owner.patch.GetPatchPartCount(), 1u);
        EXPECT_EQ(owner.patch.GetNames()[0], "All");
        EXPECT_EQ(owner.PatchPart(0).GetLabel(), "All");
        EXPECT_EQ(owner.patch.GetPatchItem(0), "All");
        EXPECT_EQ(owner.PatchPart(0).GetDefaultAlign(), 6);

        // The fixtures of the earlier rounds are on the same channel. An address that is typed out
        // is taken even where another fixture already is.
        ASSERT_TRUE(owner.PatchPart(0).SetPatchFromString("1.5", nullptr, nullptr));
        EXPECT_EQ(owner.patch.GetValueString(), "1 sACN.5");
        // With one part there is no separator, so the fixture's text is the part's text unchanged.
        EXPECT_EQ(owner.patch.GetValueString(), owner.PatchPart(0).GetValueString());
    }
}

TEST_F(krMultiPatchPropertyTest, PartsAndLabelsFollowTheDefinition)
{
    // An align list shorter than the names counts one channel for each missing part.
    wxArrayString names;
    names.Add("Dimmer");
    names.Add("Pan");
    wxArrayInt aligns;
    aligns.Add(4);
    auto* owner = new MultiPatchOwner(names, aligns);
    pool.PushBack(owner, true, false);
    krMultiPatchProperty& patch = owner->patch;

    EXPECT_EQ(patch.GetLabel(), "Patch");
    EXPECT_EQ(patch.GetName(), "Patch_InformationPatch");
    // The list is filled up to the number of names: 4 was given for Dimmer, and Pan gets 1.
    EXPECT_EQ(Ints(patch.GetAligns()), (std::vector<int>{4, 1}));
    ASSERT_EQ(patch.GetPatchPartCount(), 2u);
    const int partAligns[] = {4, 1};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const krPatchProperty& part = patch.GetPatchPart(static_cast<size_t>(i));
        EXPECT_EQ(part.GetLabel(), names[static_cast<size_t>(i)]);
        EXPECT_EQ(part.GetPartIndex(), i);
        EXPECT_EQ(part.GetDefaultAlign(), partAligns[i]);
        EXPECT_EQ(part.GetOwnerObject(), owner);
        ExpectPatchFields(part, kUnpatched);
    }

    // Seven labels for each part, its own row and six fields below it, 14 for the two parts. The
    // order is that of the rows.
    const char* const labels[] = {
        "Dimmer",         "Dimmer.Patch Mode", "Dimmer.Universe",      "Dimmer.Node ID",
        "Dimmer.Port",    "Dimmer.Address",    "Dimmer.Universe Type", "Pan",
        "Pan.Patch Mode", "Pan.Universe",      "Pan.Node ID",          "Pan.Port",
        "Pan.Address",    "Pan.Universe Type"};
    const wxArrayString held = patch.GetLabels();
    ASSERT_EQ(held.size(), std::size(labels));
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(held[i], labels[i]);
    // The grid finds the property by the names of the parts' rows.
    EXPECT_EQ(owner->FindPropertyByName("Patch_InformationPatch.Pan.Address"), &patch);
    // The property's own name at the front is not enough for a match; the part's name has to exist
    // too.
    EXPECT_EQ(owner->FindPropertyByName("Patch_InformationPatch.Tilt.Address"), nullptr);

    // The class is registered under its name.
    std::unique_ptr<wxObject> created(wxCreateDynamicObject("krMultiPatchProperty"));
    const auto* empty = dynamic_cast<krMultiPatchProperty*>(created.get());
    ASSERT_TRUE(empty);
    // There are no parts yet, although the lists of names and aligns have one entry each, so the
    // size of those lists does not tell how many parts there are.
    EXPECT_EQ(empty->GetPatchPartCount(), 0u);
    EXPECT_EQ(empty->GetNames().size(), 1u);
    EXPECT_EQ(Ints(empty->GetAligns()), std::vector<int>{0});
    EXPECT_EQ(empty->GetOwnerObject(), nullptr);
}

TEST_F(krMultiPatchPropertyTest, InitBuildsThePartsAgainUnpatched)
{
    MultiPatchOwner& owner = AddFixture({{"Dimmer", 4}, {"Pan", 2}});
    // Patched first, so that the second Init has patches and a universe to clear away.
    PatchParts(owner, {"1.1", "2.B.5"});
    wxArrayString names;
    names.Add("Red");
    names.Add("Green");
    names.Add("Blue");
    wxArrayInt aligns;
    aligns.Add(2);
    aligns.Add(2);
    aligns.Add(2);
    EXPECT_EQ(owner.patch.Init(&owner, names, aligns, 0), &owner.patch);
    ASSERT_EQ(owner.patch.GetPatchPartCount(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(owner.PatchPart(i).GetLabel(), names[static_cast<size_t>(i)]);
        ExpectPatchFields(owner.PatchPart(i), kUnpatched);
    }
    // Three parts of seven labels. The 14 labels of the former two parts have been replaced, not
    // added to.
    EXPECT_EQ(owner.patch.GetLabels().size(), 21u);
    // The owner keeps no universe of the parts that went.
    EXPECT_TRUE(owner.Universes().empty());
}

TEST_F(krMultiPatchPropertyTest, FixtureTextPatchesPartByPartOrNotAtAll)
{
    // Parts start on sACN 9 at 100, sACN 8 at 200 and node 3 port B at 30.
    const PatchFields start[] = {
        {0, 9, kSacn, -1, -1, 100}, {0, 8, kSacn, -1, -1, 200}, {1, -1, 0, 3, 1, 30}};
    struct Case
    {
        const char* text;
        bool accepted;
        // The fields of the three parts after the text, whether it was accepted or refused.
        PatchFields after[3];
    };
    // A patch changes the fields it needs and leaves the others. "2.B.5" on the part at sACN 8
    // moves it to node 2 but keeps universe 8, "1.40" on the node part keeps node 3 port B, and
    // "-" changes the mode and universe fields shown while node, port and address stay.
    const Case cases[] = {
        {"1.1", true, {{0, 1, kSacn, -1, -1, 1}, start[1], start[2]}},
        {"1.1,1.20,-",
         true,
         {{0, 1, kSacn, -1, -1, 1}, {0, 1, kSacn, -1, -1, 20}, {-1, -1, 0, 3, 1, 30}}},
        {" 1.1 , 2.B.5 ", true, {{0, 1, kSacn, -1, -1, 1}, {1, 8, kSacn, 2, 1, 5}, start[2]}},
        // Items beyond the last part are left out.
        {"1.1,1.20,1.40,5.5",
         true,
         {{0, 1, kSacn, -1, -1, 1}, {0, 1, kSacn, -1, -1, 20}, {0, 1, kSacn, 3, 1, 40}}},
        // An empty item between two commas keeps its part; a trailing comma adds none.
        {"1.1,,2.1", true, {{0, 1, kSacn, -1, -1, 1}, start[1], {0, 2, kSacn, 3, 1, 1}}},
        {"1.1,", true, {{0, 1, kSacn, -1, -1, 1}, start[1], start[2]}},
        {"", true, {start[0], start[1], start[2]}},
        // A refused item used to leave the parts before it on their new patches, and the owner
        // subscribed to their new universes.
        {"1.1,4.I.1,2.1", false, {start[0], start[1], start[2]}},
        {"1.1,1.20,x", false, {start[0], start[1], start[2]}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A new fixture for each case, so no case starts from the result of another.
        MultiPatchOwner& owner = AddFixture({{"Dimmer", 4}, {"Pan", 2}, {"Color", 6}});
        PatchParts(owner, {"9.100", "8.200", "3.B.30"});
        const std::set<krUniverse*> before = owner.Universes();

        EXPECT_EQ(owner.patch.SetPatchFromString(c.text, nullptr, nullptr), c.accepted);
        for (int i = 0; i < 3; ++i)
            ExpectPatchFields(owner.PatchPart(i), c.after[i]);
        // The owner's subscriptions have to be the universes its parts name. That includes a
        // universe a part still names while it is patched to a node.
        EXPECT_EQ(owner.Universes(), owner.NamedUniverses());
        if (!c.accepted)
        {
            // The check above would also pass if the parts and the subscriptions had moved
            // together, so a refusal is compared with the state before as well.
            EXPECT_EQ(owner.Universes(), before);
        }
    }
}

TEST_F(krMultiPatchPropertyTest, FixtureTextsContinuePartByPartFromTheFixtureBefore)
{
    const std::vector<PatchPartInfo> parts = {{"Dimmer", 4}, {"Pan", 2}, {"Color", 6}};
    std::vector<MultiPatchOwner*> owners;
    for (int i = 0; i < 3; ++i)
        owners.push_back(&AddFixture(parts));
    // Each part moves on by its own align of 4, 2 or 6 from the same part of the fixture before:
    // 1, 5, 9 for Dimmer, 1, 3, 5 for Pan and 1, 7, 13 for Color.
    const int addresses[3][3] = {{1, 1, 1}, {5, 3, 7}, {9, 5, 13}};
    for (size_t i = 0; i < owners.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The first fixture has none before it and uses the typed addresses. The later ones get
        // the patch property of their neighbour, which must already be patched.
        gxProperty* previous = i == 0 ? nullptr : &owners[i - 1]->patch;
        // Each fixture reads the text typed once for all of them.
        EXPECT_TRUE(owners[i]->patch.SetPatchFromString("1.1,2.1,3.1", previous, nullptr));
        for (int n = 0; n < 3; ++n)
        {
            EXPECT_EQ(owners[i]->patch.GetAddress(n), addresses[i][n]) << n;
            EXPECT_EQ(owners[i]->PatchPart(n).GetUniverse(), n + 1) << n;
        }
    }

    // Parts the fixture before lacks start at their typed addresses.
    MultiPatchOwner& single = AddFixture({{"Dimmer", 10}});
    PatchParts(single, {"1.1"});
    MultiPatchOwner& after = AddFixture(parts);
    EXPECT_TRUE(after.patch.SetPatchFromString("1.1,2.30,3.40", &single.patch, nullptr));
    // The part before starts at 1 and is ten channels wide, so this one starts at 11. The other
    // two have no counterpart there.
    EXPECT_EQ(after.patch.GetAddress(0), 11);
    EXPECT_EQ(after.patch.GetAddress(1), 30);
    EXPECT_EQ(after.patch.GetAddress(2), 40);

    // A part of the fixture before without address refuses the whole text.
    MultiPatchOwner& gap = AddFixture(parts);
    // The middle part is left without an address, so there is nothing from which the matching part
    // of the next fixture could continue.
    PatchParts(gap, {"1.1", "-", "3.1"});
    MultiPatchOwner& refused = AddFixture(parts);
    EXPECT_FALSE(refused.patch.SetPatchFromString("1.1,2.1,3.1", &gap.patch, nullptr));
    // The first part could have continued at 5, yet it has to stay unpatched along with the
    // others.
    for (int n = 0; n < 3; ++n)
        ExpectPatchFields(refused.PatchPart(n), kUnpatched);
    EXPECT_TRUE(refused.Universes().empty());
}

// A bare universe used to look for the first channel free of the other fixtures only, so that
// "1,1,1" put all three parts of a fixture on channel 1. Each part now starts after every
// other part patched there, its own fixture's included.
TEST_F(krMultiPatchPropertyTest, BareUniversesPlaceEachPartAfterTheOtherParts)
{
    struct Case
    {
        const char* text;
        // The patch of another fixture of ten channels, or none.
        const char* other;
        bool accepted;
        int addresses[3];
        int universes[3];
    };
    // With widths 4, 2 and 6, "1,1,1" gives 1, then 1 + 4 = 5, then 5 + 2 = 7. In "1.10,1,1" the
    // search goes on behind channel 13 and does not fill the gap below 10. In "1,2,1" the second
    // part is on another universe, so the third follows the first at 5.
    const Case cases[] = {
        {"1,1,1", "", true, {1, 5, 7}, {1, 1, 1}},
        {"1.10,1,1", "", true, {10, 14, 16}, {1, 1, 1}},
        {"1,2,1", "", true, {1, 1, 5}, {1, 2, 1}},
        {"1.1,1.3,1", "", true, {1, 3, 5}, {1, 1, 1}},
        {"1,1,1", "1.1", true, {11, 15, 17}, {1, 1, 1}},
        {"1,1,1", "1.300", true, {310, 314, 316}, {1, 1, 1}},
        {"2,1,1", "1.1", true, {1, 11, 13}, {2, 1, 1}},
        // The second part no longer fits after the first: the whole text is refused.
        {"1,1,1", "1.500", false, {-1, -1, -1}, {-1, -1, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s beside %s", c.text, c.other));
        MultiPatchOwner& other = AddFixture({{"Dimmer", 10}});
        // The ten channels of the other fixture are taken before the text is read. With "1.300"
        // they end at 309, so the first part goes to 310.
        if (*c.other)
            PatchParts(other, {c.other});
        MultiPatchOwner& owner = AddFixture({{"Dimmer", 4}, {"Pan", 2}, {"Color", 6}});

        EXPECT_EQ(owner.patch.SetPatchFromString(c.text, nullptr, nullptr), c.accepted);
        for (int n = 0; n < 3; ++n)
        {
            EXPECT_EQ(owner.patch.GetAddress(n), c.addresses[n]) << n;
            EXPECT_EQ(owner.PatchPart(n).GetUniverse(), c.universes[n]) << n;
        }
        // Both fixtures leave the pool, as their channels would otherwise push the bare universes
        // of the next case further along.
        pool.Remove(&owner, false, true, true);
        pool.Remove(&other, false, true, true);
    }

    // The fixture wizard patches a fixture before it is pooled.
    PatchParts(AddFixture({{"Dimmer", 10}}), {"1.1"});
    wxArrayString names;
    wxArrayInt aligns;
    for (const PatchPartInfo& part :
         std::vector<PatchPartInfo>{{"Dimmer", 4}, {"Pan", 2}, {"Color", 6}})
    {
        names.Add(part.first);
        aligns.Add(part.second);
    }
    // This fixture is not in the pool, so a search of the pool alone would miss its parts. The
    // first starts behind the pooled one at 11, and the others still count their siblings: 11 + 4
    // = 15 and 15 + 2 = 17.
    MultiPatchOwner made(names, aligns);
    EXPECT_TRUE(made.patch.SetPatchFromString("1,1,1", nullptr, nullptr));
    EXPECT_EQ(made.patch.GetAddress(0), 11);
    EXPECT_EQ(made.patch.GetAddress(1), 15);
    EXPECT_EQ(made.patch.GetAddress(2), 17);
}

TEST_F(krMultiPatchPropertyTest, QueriesByPosition)
{
    MultiPatchOwner& owner = AddFixture({{"Dimmer", 4}, {"Pan", 2}, {"Color", 6}});
    krMultiPatchProperty& patch = owner.patch;
    // Part 0 is patched to a node after sACN 1 and keeps that universe; part 2 never is.
    PatchParts(owner, {"1.1", "2.20"});
    ASSERT_TRUE(owner.PatchPart(0).SetPatchFromString("3.B.7", nullptr, nullptr));
    krUniverse* one = krUniverse::FindUniverse(1, kSacn);
    krUniverse* two = krUniverse::FindUniverse(2, kSacn);
    ASSERT_TRUE(one && two);

    // Positions outside the parts have answers of their own: past the end the address is -2, while
    // a negative position gives -1, the same as an unpatched part. The universe is null, the item
    // empty and the align -1 in both directions.
    const struct
    {
        int n;
        int address;
        krUniverse* universe;
        const char* item;
        int align;
    } cases[] = {
        {0, 7, one, "Dimmer", 4}, {1, 20, two, "Pan", 2},   {2, -1, nullptr, "Color", 6},
        {3, -2, nullptr, "", -1}, {5, -2, nullptr, "", -1}, {-1, -1, nullptr, "", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(patch.GetAddress(c.n), c.address);
        EXPECT_EQ(patch.GetUniverse(c.n), c.universe);
        EXPECT_EQ(patch.GetPatchItem(c.n), c.item);
        EXPECT_EQ(patch.GetDefaultAlign(c.n), c.align);
    }
    // Without a position the align is the width of the whole fixture, 4 + 2 + 6.
    EXPECT_EQ(patch.GetDefaultAlign(), 12);
    EXPECT_EQ(patch.GetPatchPropertyForPatchPart(1), &patch.GetPatchPart(1));
    EXPECT_EQ(patch.GetPatchPropertyForPatchPart(3), nullptr);

    // Only part 1 uses sACN 2; part 0 names sACN 1 but is patched to a node.
    EXPECT_EQ(Ints(patch.GetPatchPartParameters(two)), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(Ints(patch.GetPatchPartParameters(one)), (std::vector<int>{0, 0, 0}));
    // Without a universe nothing is filtered out, and each part reports its align.
    EXPECT_EQ(Ints(patch.GetPatchPartParameters(nullptr)), (std::vector<int>{4, 2, 6}));
    // A part in the universe without address counts for the parameters, not as using it.
    owner.PatchPart(2).SetValue(krPATCH_UNIVERSE, krPatchProperty::kPatchModeField);
    owner.PatchPart(2).SetUniverseValue(2, kSacn);
    EXPECT_EQ(Ints(patch.GetPatchPartParameters(two)), (std::vector<int>{0, 2, 6}));
    // This query returns the positions of the parts, whereas the one above returns an align for
    // every position, with 0 where a part does not count.
    EXPECT_EQ(Ints(patch.GetPatchPartsUsingUniverse(two)), std::vector<int>{1});
    EXPECT_TRUE(patch.GetPatchPartsUsingUniverse(one).empty());
    EXPECT_TRUE(patch.GetPatchPartsUsingUniverse(nullptr).empty());

    // A new align reaches the part too, which checks and continues with it.
    patch.SetDefaultAlign(8, 1);
    // Position 3 is past the last part and -1 before the first; both are ignored, so just Pan
    // changes and the sum becomes 4 + 8 + 6 = 18.
    patch.SetDefaultAlign(8, 3);
    patch.SetDefaultAlign(8, -1);
    EXPECT_EQ(Ints(patch.GetAligns()), (std::vector<int>{4, 8, 6}));
    EXPECT_EQ(patch.GetDefaultAlign(), 18);
    EXPECT_EQ(owner.PatchPart(1).GetDefaultAlign(), 8);
}

TEST_F(krMultiPatchPropertyTest, ValueTextJoinsThePartsTexts)
{
    // The named universe has to be in the pool before the texts are read: "Stage.17" finds it by
    // its name, and the value then shows that name instead of "5 sACN".
    AddUniverse(5, kSacn, "Stage");
    struct Case
    {
        std::vector<const char*> texts;
        const char* value;
    };
    const Case cases[] = {
        {{"1.1"}, "1 sACN.1 | Unpatched"},
        {{"Stage.17", "3.B.10"}, "Stage.17 | Node Id 3 Port B.10"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        MultiPatchOwner& owner = AddFixture({{"Dimmer", 4}, {"Pan", 2}});
        // The first case has fewer texts than parts. The part without a text stays unpatched and
        // shows so in the joined value.
        PatchParts(owner, c.texts);
        EXPECT_EQ(owner.patch.GetValueString(), c.value);
    }
}

TEST_F(krMultiPatchPropertyTest, ShowFileElementRestoresEveryPart)
{
    const std::vector<const char*> texts = {"1.1", "3.B.20", "s2.30"};
    const std::vector<std::vector<PatchPartInfo>> definitions = {
        {{"Dimmer", 4}, {"Pan Tilt", 2}, {"Color", 6}},
        // Every part read the first element of its name: parts sharing a name all took the
        // patch of the last of them, which the file holds first.
        {{"Intensity", 1}, {"Intensity", 1}, {"Intensity", 1}},
        {{"Intensity", 1}, {"Pan", 2}, {"Intensity", 1}},
    };
    for (const std::vector<PatchPartInfo>& definition : definitions)
    {
        SCOPED_TRACE((definition[0].first + " " + definition[1].first).utf8_string());
        MultiPatchOwner& writer = AddFixture(definition);
        PatchParts(writer, texts);
        const std::unique_ptr<wxXmlDocument> document = Parse(krTest::SavedPatchText(writer));
        ASSERT_TRUE(document);

        // The parts' elements stand last part first.
        wxXmlNode* patch = document->GetRoot()->GetChildren();
        ASSERT_TRUE(patch);
        EXPECT_EQ(patch->GetName(), "Patch");
        std::vector<wxString> names;
        for (wxXmlNode* child = patch->GetChildren(); child; child = child->GetNext())
            names.push_back(child->GetName());
        EXPECT_EQ(names, (std::vector<wxString>{writer.PatchPart(2).GetXmlElementName(),
                                                writer.PatchPart(1).GetXmlElementName(),
                                                writer.PatchPart(0).GetXmlElementName()}));

        // The reader has the same definition, because elements are assigned to parts by name, and
        // in the same order, because that decides between equal names.
        MultiPatchOwner& reader = AddFixture(definition);
        // The reader gets the element around the patch element and looks for the patch inside it.
        EXPECT_TRUE(reader.patch.HandleXmlNode(document->GetRoot()));
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            ExpectPatchFields(reader.PatchPart(i), FieldsOf(writer.PatchPart(i)));
        }
        EXPECT_EQ(reader.Universes(), reader.NamedUniverses());
    }
}

TEST_F(krMultiPatchPropertyTest, ReadingPairsElementsAndPartsOfOneNameByOrder)
{
    struct Case
    {
        const char* name;
        const char* children;
        // The parts' addresses afterwards; 77 where a part kept its patch.
        int addresses[3];
    };
    // Elements stand last part first, so among equal names the last element belongs to the first
    // part. With 20 before 10, part 0 gets 10 and part 1 gets 20. With 30, 20, 10 for two parts
    // the surplus 30 at the front is dropped, and with a single element part 1 goes without.
    const Case cases[] = {
        {"one element per part",
         "<Patch><Pan Patch_Mode=\"0\" Address=\"30\"/><Intensity Patch_Mode=\"0\" "
         "Address=\"20\"/><Intensity Patch_Mode=\"0\" Address=\"10\"/></Patch>",
         {10, 20, 30}},
        {"fewer elements than parts",
         "<Patch><Intensity Patch_Mode=\"0\" Address=\"10\"/></Patch>",
         {10, 77, 77}},
        {"more elements than parts",
         "<Patch><Intensity Address=\"30\"/><Intensity Address=\"20\"/><Intensity "
         "Address=\"10\"/></Patch>",
         {10, 20, 77}},
        {"element of no part",
         "<Patch><Zoom Address=\"5\"/><Pan Address=\"30\"/></Patch>",
         {77, 77, 30}},
        {"patch element not first", "<Other/><Patch><Pan Address=\"30\"/></Patch>", {77, 77, 77}},
        {"no element", "", {77, 77, 77}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<wxXmlDocument> document =
            Parse(wxString("<Fixture>") + c.children + "</Fixture>");
        ASSERT_TRUE(document);
        MultiPatchOwner& owner = AddFixture({{"Intensity", 1}, {"Intensity", 1}, {"Pan", 2}});
        // All parts start at 77, an address that is in none of the elements, so a part that was
        // not read can be recognised.
        PatchParts(owner, {"9.77", "9.77", "9.77"});
        // The result is true even when no part was read, so it does not tell whether a patch was
        // found.
        EXPECT_TRUE(owner.patch.HandleXmlNode(document->GetRoot()));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(owner.patch.GetAddress(i), c.addresses[i]) << i;
    }
}

TEST_F(krMultiPatchPropertyTest, UndoSnapshotRestoresEveryPartAndItsSubscription)
{
    MultiPatchOwner& owner = AddFixture({{"Dimmer", 4}, {"Pan", 2}, {"Color", 6}});
    PatchParts(owner, {"1.1", "3.B.20", "2.30"});
    const std::set<krUniverse*> before = owner.Universes();
    std::vector<PatchFields> fields;
    for (int i = 0; i < 3; ++i)
        fields.push_back(FieldsOf(owner.PatchPart(i)));

    // The snapshot is an untyped pointer that the caller keeps. Restoring from it does not release
    // it; that is the separate call after it, which has to come last.
    void* snapshot = owner.patch.GetPropertyUndoStruct();
    // Changes every part, so each has something to restore: new universes for the first two, the
    // node patch of the second among them, and no patch for the third.
    ASSERT_TRUE(owner.patch.SetPatchFromString("5.100,6.200,-", nullptr, nullptr));
    owner.patch.UndoProperty(snapshot);
    owner.patch.DeleteUndoProperty(snapshot);

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        ExpectPatchFields(owner.PatchPart(i), fields[static_cast<size_t>(i)]);
        EXPECT_EQ(owner.PatchPart(i).GetPartIndex(), i);
    }
    // The owner has to take up sACN 1 again and leave 5 and 6. Restoring the fields alone would
    // not show whether that happened.
    EXPECT_EQ(owner.Universes(), before);
}

TEST_F(krMultiPatchPropertyTest, CopyTakesTheDefinitionAndEveryPart)
{
    MultiPatchOwner& source = AddFixture({{"Dimmer", 4}, {"Pan", 2}, {"Color", 6}});
    // The third part is unpatched but keeps the universe it was patched to.
    PatchParts(source, {"1.1", "3.B.20", "2.30"});
    ASSERT_TRUE(source.PatchPart(2).SetPatchFromString("-", nullptr, nullptr));
    // Differs in the number of parts, the name, the width and the universe, so nothing that
    // matches afterwards was there before.
    MultiPatchOwner& target = AddFixture({{"Spot", 8}});
    PatchParts(target, {"7.1"});

    target.patch.CopyPropertyFrom(&source.patch);
    ASSERT_EQ(target.patch.GetPatchPartCount(), 3u);
    EXPECT_TRUE(target.patch.GetNames() == source.patch.GetNames());
    EXPECT_EQ(Ints(target.patch.GetAligns()), Ints(source.patch.GetAligns()));
    EXPECT_TRUE(target.patch.GetLabels() == source.patch.GetLabels());
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const krPatchProperty& copied = target.PatchPart(i);
        ExpectPatchFields(copied, FieldsOf(source.PatchPart(i)));
        EXPECT_EQ(copied.GetLabel(), source.PatchPart(i).GetLabel());
        EXPECT_EQ(copied.GetPatchItem(), source.PatchPart(i).GetPatchItem());
        EXPECT_EQ(copied.GetDefaultAlign(), source.PatchPart(i).GetDefaultAlign());
        // Index and owner are the two things a copied part must not simply share with its source:
        // the owner has to be the target, since subscriptions are made for it.
        EXPECT_EQ(copied.GetPartIndex(), i);
        EXPECT_EQ(copied.GetOwnerObject(), &target);
    }
    EXPECT_EQ(target.patch.GetValueString(), source.patch.GetValueString());
    // The target left sACN 7, which no part names any more.
    EXPECT_EQ(target.Universes(), target.NamedUniverses());
    // The universes agree even for the unpatched third part: it still names sACN 2, so the target
    // subscribes to it as the source does.
    EXPECT_EQ(target.Universes(), source.Universes());
}

TEST_F(krMultiPatchPropertyTest, SortComparesPartsInOrder)
{
    const std::vector<PatchPartInfo> two = {{"Dimmer", 4}, {"Pan", 2}};
    struct Case
    {
        const char* name;
        std::vector<const char*> a;
        std::vector<PatchPartInfo> bParts;
        std::vector<const char*> b;
        int result;
    };
    // The result is 1 when this patch comes before the other one and -1 when it comes after. The
    // first pair of parts that differs decides: 1.1 against 2.1 gives 1, even though the second
    // parts, 9.9 against 1.1, would say the opposite.
    const Case cases[] = {
        {"first parts decide", {"1.1", "9.9"}, two, {"2.1", "1.1"}, 1},
        {"second parts decide", {"1.1", "1.5"}, two, {"1.1", "1.9"}, 1},
        {"second parts decide the other way", {"1.1", "1.9"}, two, {"1.1", "1.5"}, -1},
        {"equal", {"1.1", "2.B.3"}, two, {"1.1", "2.B.3"}, 0},
        {"equal as far as both reach", {"1.1", "1.5"}, {{"All", 6}}, {"1.1"}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MultiPatchOwner& a = AddFixture(two);
        // The fixtures may have different numbers of parts. Then just the pairs that both have are
        // compared, and equal pairs give 0 whatever follows them.
        MultiPatchOwner& b = AddFixture(c.bParts);
        PatchParts(a, c.a);
        PatchParts(b, c.b);
        EXPECT_EQ(a.patch.CompareWith(&b.patch), c.result);
    }
    MultiPatchOwner& a = AddFixture(two);
    gxStringProperty text(nullptr, "Text", wxPG_LABEL, 0, "1.1");
    // A property of another class has no parts to compare, so the answer is 0 even though its text
    // reads like a patch.
    EXPECT_EQ(a.patch.CompareWith(&text), 0);
}
} // namespace

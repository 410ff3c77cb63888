// The show's reports as plain functions over a show of universes and fixtures: the summary,
// the CSV text and the patch check.
#include "../KorvidObjects/UniverseTestSupport.h"
#include "RealFixtures.h"

#include "KorvidMainFrame/krCsvExport.h"
#include "KorvidMainFrame/krPatchCheck.h"
#include "KorvidMainFrame/krShowSummary.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace
{
using krTest::PartsBody;

// Gives each test a show whose fixtures come from definitions made on the spot, so that a test
// chooses the parts and channel counts it needs and compares whole report texts.
class ShowReportsTest : public krTest::TakeOverShow
{
protected:
    void SetUp() override
    {
        TakeOverShow::SetUp();
        // The patch check tests set overlapping patches and ones beyond channel 512, and need them
        // to reach the check as they were set.
        g_OnlyAllowValidPatch = false;
    }

    void TearDown() override
    {
        // The fixtures leave the pool first, while the base class's show still stands and the
        // member that made their definitions is alive.
        krTest::RemoveFixtures(pool);
        TakeOverShow::TearDown();
    }

    // A fixture of the definition patched by the text; the texts the reports write start empty.
    krFixture& AddFixture(gxLibFixture& definition, unsigned int id,
                          const wxString& patch = wxEmptyString)
    {
        krFixture& fixture = fixtures.Add(pool, definition, id, patch);
        // With these texts blank, an expected row holds only what the test itself set.
        for (const char* label : {"Name", "Manufacturer", "Type", "Mode"})
            krTest::SetFixtureText(fixture, label, wxEmptyString);
        return fixture;
    }

    // A definition of one part of that many channels.
    gxLibFixture& Channels(int count) { return fixtures.Define(PartsBody({{"All", count}})); }
    // A definition without parameters, whose fixtures have no patch part.
    gxLibFixture& NoParts() { return fixtures.Define(wxEmptyString); }

    krNetworkItem* AddUnknownItem()
    {
        // An item of the plain base class: the summary counts it in the total but not among the
        // ZYR lighting items.
        auto* item = new krNetworkItem;
        pool.PushBack(item, true, false);
        return item;
    }

    wxString Csv(const krCsvBlocks& blocks, const wxString& summary = wxString())
    {
        // The report takes the summary as finished text and does not work it out from the pool. Of
        // the path only the file name shows, as "File: Club Night.krl".
        return krCsvReport("/shows/Club Night.krl", blocks, summary, pool, universes.GetPool());
    }

    wxArrayString CheckPatch() { return krCheckPatch(*pool.GetPool(), universes.GetPool()); }

    // The patch text of sACN universe 1 from the address.
    static wxString Acn1(int address) { return wxString::Format("s1.%d", address); }

    krTest::RealFixtures fixtures;
};

// The flags go by position: the first turns on the summary, the second the universes, the fourth
// the fixtures. No test here turns on the third.
constexpr krCsvBlocks kFixturesOnly{false, false, false, true};
const wxString kFixtureHeader =
    "FIXTURES:\nID,Name,Manufacturer,Type,Mode,Location,Patch Part,Universe,Address,Note,Info\n";

TEST(CsvFieldTest, OnlyFieldsWithACommaAQuoteOrALineBreakAreQuoted)
{
    struct Case
    {
        const char* text;
        const char* field;
    };
    // A quote inside a field is doubled and the field is then enclosed, so a lone quote becomes
    // four. A semicolon does not separate fields here and needs no quoting; line breaks are kept
    // as they are inside the quotes.
    const Case cases[] = {
        {"Spot 1", "Spot 1"},
        {"", ""},
        {"Left; right", "Left; right"},
        {"Spot, left", "\"Spot, left\""},
        {"12\" fresnel", "\"12\"\" fresnel\""},
        {"two\nlines", "\"two\nlines\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"\"", "\"\"\"\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(krCsvField(c.text), c.field);
    }
}

TEST_F(ShowReportsTest, TheSummaryOfAnEmptyShowHasEveryNumberZeroAndNoFinalLineFeed)
{
    // The missing final line feed matters to the CSV report, which adds its own after the summary
    // text.
    EXPECT_EQ(krShowSummary(*pool.GetPool()),
              "0 Universe(s):\n - 0 Art-Net Universe(s)\n - 0 sACN Universe(s)\n"
              " - 0 Shownet Universe(s)\n\n0 Network item(s)\n - ZYR lighting items: 0\n\n"
              "0 Fixture(s)\n\t(0 Parameters)");
}

TEST_F(ShowReportsTest, TheSummaryCountsUniversesByTypeItemsOfAKnownTypeAndEveryPartsChannels)
{
    AddUniverse(1, krUNIVERSE_ARTNET, "A");
    AddUniverse(2, krUNIVERSE_ARTNET, "B");
    AddUniverse(1, krUNIVERSE_SACN, "C");
    AddUniverse(1, krUNIVERSE_SHOWNET, "D");
    // A universe without a type counts only in the total: 2 + 1 + 1 typed ones and this one make
    // 5.
    AddUniverse(5, krUNIVERSE_NONE, "E");
    AddUnknownItem();
    // Two parts of 12 and 4 channels, the second unpatched.
    AddFixture(fixtures.Define(PartsBody({{"Lamp", 12}, {"Base", 4}})), 1, Acn1(1));
    AddFixture(NoParts(), 2);
    // The unpatched part counts too: 12 + 4 = 16 parameters. The fixture without parts adds none
    // but is still one of the 2 fixtures.
    EXPECT_EQ(krShowSummary(*pool.GetPool()),
              "5 Universe(s):\n - 2 Art-Net Universe(s)\n - 1 sACN Universe(s)\n"
              " - 1 Shownet Universe(s)\n\n1 Network item(s)\n - ZYR lighting items: 0\n\n"
              "2 Fixture(s)\n\t(16 Parameters)");
}

TEST_F(ShowReportsTest, UniverseRowsGiveArtNetIdsInUpperCaseHexAndSacnIdsInDecimal)
{
    // Added out of order on purpose: the rows come by rising ID across all types, 3, 7, 10, 12,
    // 300. Art-Net IDs are padded to two hex digits, so 3 gives 03 and 300 gives 12C, while sACN
    // 12 stays 12.
    AddUniverse(300, krUNIVERSE_ARTNET, "Wide");
    AddUniverse(10, krUNIVERSE_ARTNET, "Stage");
    AddUniverse(12, krUNIVERSE_SACN, "FOH");
    AddUniverse(7, krUNIVERSE_SHOWNET, "Truss");
    AddUniverse(3, krUNIVERSE_ARTNET, "Pit, front");
    EXPECT_EQ(Csv({false, true, false, false}), "File: Club Night.krl\n\n"
                                                "UNIVERSES:\nName,Type,ID\n"
                                                "\"Pit, front\",Art-Net,03\n"
                                                "Truss,\n"
                                                "Stage,Art-Net,0A\n"
                                                "FOH,sACN,12\n"
                                                "Wide,Art-Net,12C\n"
                                                "\n");
}

TEST_F(ShowReportsTest, AFixtureWithTwoPartsTakesTwoRowsAndAnUnpatchedPartHasNoUniverse)
{
    // The fixture rows show this name, not the ID, and SetUniverseValue below finds the universe
    // by it.
    AddUniverse(1, krUNIVERSE_SACN, "Main");
    krFixture& spot =
        AddFixture(fixtures.Define(PartsBody({{"Head", 16}, {"Base", 4}})), 7, Acn1(1));
    spot.NameProperty().SetValue("Spot 7");
    spot.ManufacturerProperty().SetValue("Acme");
    spot.TypeProperty().SetValue("Beam");
    spot.ModeProperty().SetValue("20ch");
    spot.LocationProperty().SetValue("Truss");
    spot.NoteProperty().SetValue("check lamp");
    krTest::SetFixtureText(spot, "Info", "rented");
    // Patched to the universe without an address yet, as its Patch Mode and Universe rows leave
    // it.
    krFixture& waiting = AddFixture(Channels(8), 3);
    krPatchProperty* part = waiting.PatchInformation().GetPatchPropertyForPatchPart(0);
    // The mode is set before the universe. The address is never set, so the row shows "Main" with
    // a dash for the address.
    part->SetValue(krPATCH_UNIVERSE, krPatchProperty::kPatchModeField);
    ASSERT_TRUE(part->SetUniverseValue("Main"));
    AddFixture(NoParts(), 5);
    // Rows come by rising fixture ID, not in the order added. For a fixture with several parts the
    // ID and the texts up to the location stand on the first row only, and the note and info on
    // the last. A fixture without parts has one row of eight fields, as the three patch fields are
    // left out.
    EXPECT_EQ(Csv(kFixturesOnly), "File: Club Night.krl\n\n" + kFixtureHeader +
                                      "3,,,,,,All,Main,-,,\n"
                                      "5,,,,,,,\n"
                                      "7,Spot 7,Acme,Beam,20ch,Truss,Head,Main,1,\n"
                                      ",,,,,,Base,Upatched,-,check lamp,rented\n"
                                      "\n");
}

// Such names used to be written unchanged and shifted the columns of their row.
TEST_F(ShowReportsTest, NamesWithACommaAQuoteOrALineFeedAreQuoted)
{
    krFixture& fixture = AddFixture(NoParts(), 1);
    fixture.NameProperty().SetValue("Wash, left");
    fixture.TypeProperty().SetValue("12\" PAR");
    fixture.NoteProperty().SetValue("first\nsecond");
    EXPECT_EQ(Csv(kFixturesOnly), "File: Club Night.krl\n\n" + kFixtureHeader +
                                      "1,\"Wash, left\",,\"12\"\" PAR\",,,\"first\nsecond\",\n\n");
}

TEST_F(ShowReportsTest, WithEveryBlockUntickedOnlyTheFileLineAndAnEmptyLineAreWritten)
{
    // The show holds a universe and a fixture, so their absence from the text comes from the flags
    // alone.
    AddUniverse(1, krUNIVERSE_SACN, "Main");
    AddFixture(Channels(4), 1, Acn1(1));
    EXPECT_EQ(Csv({false, false, false, false}), "File: Club Night.krl\n\n");
    // An empty path leaves an empty name, and the line still ends in ".krl".
    EXPECT_EQ(krCsvReport("", {false, false, false, false}, "", pool, universes.GetPool()),
              "File: .krl\n\n");
}

TEST_F(ShowReportsTest, TheSummaryBlockEndsWithALineFeedAndAnEmptyLine)
{
    EXPECT_EQ(Csv({true, false, false, false}, "1 Fixture(s)\n\t(4 Parameters)"),
              "File: Club Night.krl\n\nSUMMARY:\n1 Fixture(s)\n\t(4 Parameters)\n\n");
}

TEST_F(ShowReportsTest, ThePatchCheckReportsInTheOrderFound)
{
    struct Placed
    {
        unsigned int id;
        gxLibFixture* definition;
        // One entry for each part, separated by commas: "-,s1.0" leaves the first part unpatched
        // and gives the second address 0.
        wxString patch;
        // The part is left without channels afterwards, which no definition gives.
        bool withoutChannels = false;
    };
    struct Case
    {
        const char* name;
        std::vector<Placed> fixtures;
        std::vector<wxString> report;
    };
    // The cases share these definitions through pointers, so each definition must stay in place
    // while later ones are made.
    gxLibFixture* one = &Channels(1);
    gxLibFixture* four = &Channels(4);
    gxLibFixture* eight = &Channels(8);
    gxLibFixture* nine = &Channels(9);
    gxLibFixture* ten = &Channels(10);
    gxLibFixture* twoParts = &fixtures.Define(PartsBody({{"Lamp", 4}, {"Base", 4}}));
    // A part's last channel is address + channels - 1: 505 + 8 - 1 = 512 fits, 505 + 9 - 1 = 513
    // does not. The part that does not fit takes no channels, so fixture 5 on the same address is
    // not double patched. Ten shared channels give one line for the pair, and a third fixture on a
    // channel is reported against the first only. A repeated ID warns once for each fixture after
    // the first; at addresses 1 and 4, two four-channel fixtures meet on channel 4.
    const Case cases[] = {
        {"no fixtures", {}, {}},
        {"two fixtures on the same ten channels",
         {{1, ten, Acn1(1)}, {2, ten, Acn1(1)}},
         {"Fixture 1 is double patched with Fixture 2"}},
        {"three fixtures on the same channel",
         {{1, one, Acn1(5)}, {2, one, Acn1(5)}, {3, one, Acn1(5)}},
         {"Fixture 1 is double patched with Fixture 2",
          "Fixture 1 is double patched with Fixture 3"}},
        {"505 with an align of 8 ends at 512", {{4, eight, Acn1(505)}}, {}},
        {"505 with an align of 9 is not recorded",
         {{4, nine, Acn1(505)}, {5, eight, Acn1(505)}},
         {"Fixture 4 exceeds channel 512."}},
        {"two unpatched parts",
         {{6, twoParts, "-," + Acn1(0)}},
         {"Fixture 6 is unpatched.", "Fixture 6 is unpatched."}},
        {"a part without channels", {{6, one, Acn1(1), true}, {7, one, Acn1(1), true}}, {}},
        {"a repeated ID, patched apart",
         {{8, four, Acn1(1)}, {8, four, Acn1(5)}, {8, four, Acn1(9)}},
         {"Warning: Fixture ID 8 is used multiple times!",
          "Warning: Fixture ID 8 is used multiple times!"}},
        {"a repeated ID, overlapping",
         {{9, four, Acn1(1)}, {9, four, Acn1(4)}},
         {"Warning: Fixture ID 9 is used multiple times!",
          "Fixture 9 is double patched with Fixture 9"}},
        {"a universe the show does not hold", {{1, ten, "s2.1"}, {2, ten, "s2.1"}}, {}},
        {"the same channel in two universes", {{1, four, Acn1(1)}, {2, four, "a1.1"}}, {}},
    };
    AddUniverse(1, krUNIVERSE_SACN, "Main");
    // It has the same ID as the sACN universe, so the last case shows that channels are kept apart
    // by type as well as by number.
    AddUniverse(1, krUNIVERSE_ARTNET, "Side");
    // Remembers the test's own universes, so that any other found after patching is known to come
    // from a patch text such as "s2.1".
    const std::set<gxObjectWithProperties*> held(universes.GetPool()->begin(),
                                                 universes.GetPool()->end());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<krFixture*> added;
        for (const Placed& placed : c.fixtures)
        {
            added.push_back(&AddFixture(*placed.definition, placed.id, placed.patch));
            // Part 0 then covers no channels, so two fixtures at address 1 do not meet, and
            // neither is reported as unpatched.
            if (placed.withoutChannels)
                added.back()->PatchInformation().SetDefaultAlign(0, 0);
        }
        // A universe a patch made is deleted again, as the user may: its fixtures keep naming
        // it.
        const gxObjectWithPropertiesPool listed = *universes.GetPool();
        // The loop runs over a copy because Remove changes the live pool.
        for (gxObjectWithProperties* universe : listed)
            if (held.count(universe) == 0)
                pool.Remove(universe, true, true, true);
        const wxArrayString report = CheckPatch();
        // Compared as whole vectors, so the order of the messages and any repeats count.
        EXPECT_EQ(std::vector<wxString>(report.begin(), report.end()), c.report);
        // The cases use the same IDs again; a fixture left behind would bring repeated ID warnings
        // into the next case.
        for (krFixture* fixture : added)
            pool.Remove(fixture, false, false, true);
    }
}

// A show file can hold any address; the check reports the ends of the int range without
// overflowing its sums (UBSan used to stop at the first).
TEST_F(ShowReportsTest, ThePatchCheckTakesAddressesAtTheEndsOfTheIntRange)
{
    AddUniverse(1, krUNIVERSE_SACN, "Main");
    struct Case
    {
        int address;
        wxString report;
    };
    // Ten channels from INT_MAX - 3 would end at INT_MAX + 6, beyond what an int holds, so the
    // check must decide without forming that sum. INT_MIN lies below the first channel and counts
    // as unpatched, like address 0.
    const Case cases[] = {
        {INT_MAX, "Fixture 1 exceeds channel 512."},
        {INT_MAX - 3, "Fixture 1 exceeds channel 512."},
        {INT_MIN, "Fixture 1 is unpatched."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address);
        krFixture& fixture = AddFixture(Channels(10), 1, Acn1(1));
        // The fixture is first patched to channel 1, which sets its universe; then the address
        // field alone is overwritten.
        fixture.PatchInformation().GetPatchPropertyForPatchPart(0)->SetValue(
            c.address, krPatchProperty::kAddressField);
        const wxArrayString report = CheckPatch();
        EXPECT_EQ(std::vector<wxString>(report.begin(), report.end()),
                  std::vector<wxString>{c.report});
        // Each round adds a fixture with ID 1, so this one must go before the next or the check
        // would also warn of a repeated ID.
        pool.Remove(&fixture, false, false, true);
    }
}

// The channels' users are the check's own: a second run starts from nothing.
TEST_F(ShowReportsTest, ThePatchCheckKeepsNothingBetweenRuns)
{
    AddUniverse(1, krUNIVERSE_SACN, "Main");
    gxLibFixture& ten = Channels(10);
    AddFixture(ten, 1, Acn1(1));
    AddFixture(ten, 2, Acn1(1));
    const wxArrayString first = CheckPatch();
    // If channel users were kept from the first run, both fixtures would meet their own earlier
    // entries here and the report would change.
    const wxArrayString second = CheckPatch();
    EXPECT_EQ(std::vector<wxString>(second.begin(), second.end()),
              std::vector<wxString>(first.begin(), first.end()));
    // Equality alone would also hold for two empty reports; the one entry is the double patch of
    // fixtures 1 and 2.
    EXPECT_EQ(second.size(), 1u);
}
} // namespace

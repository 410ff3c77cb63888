// The show's reports as plain functions over a show of universes and stand-in fixtures: the
// summary, the CSV text and the patch check.
#include "../KorvidObjects/FixtureStandIn.h"
#include "../KorvidObjects/UniverseTestSupport.h"

#include "KorvidMainFrame/krCsvExport.h"
#include "KorvidMainFrame/krPatchCheck.h"
#include "KorvidMainFrame/krShowSummary.h"
#include "KorvidObjects/krNetworkItem.h"

#include <gtest/gtest.h>

namespace
{
using krTest::FixtureStandIn;

class ShowReportsTest : public krTest::TakeOverShow
{
protected:
    FixtureStandIn* AddFixture(unsigned int id, std::vector<krFixturePatchPart> parts)
    {
        auto* fixture = new FixtureStandIn(id, std::move(parts));
        pool.PushBack(fixture, true, false);
        return fixture;
    }

    krNetworkItem* AddUnknownItem()
    {
        auto* item = new krNetworkItem;
        pool.PushBack(item, true, false);
        return item;
    }

    wxString Csv(const krCsvBlocks& blocks, const wxString& summary = wxString())
    {
        return krCsvReport("/shows/Club Night.krl", blocks, summary, pool, universes.GetPool());
    }

    wxArrayString CheckPatch() { return krCheckPatch(*pool.GetPool(), universes.GetPool()); }

    static krFixturePatchPart Acn1(int address, int align, const wxString& name = "All")
    {
        return FixtureStandIn::Part(name, krUNIVERSE_SACN, 1, address, align);
    }
};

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
    AddUniverse(5, krUNIVERSE_NONE, "E");
    AddUnknownItem();
    // Two parts of 12 and 4 channels, one of them unpatched.
    krFixturePatchPart unpatched;
    unpatched.align = 4;
    AddFixture(1, {Acn1(1, 12), unpatched});
    AddFixture(2, {});
    EXPECT_EQ(krShowSummary(*pool.GetPool()),
              "5 Universe(s):\n - 2 Art-Net Universe(s)\n - 1 sACN Universe(s)\n"
              " - 1 Shownet Universe(s)\n\n1 Network item(s)\n - ZYR lighting items: 0\n\n"
              "2 Fixture(s)\n\t(16 Parameters)");
}

TEST_F(ShowReportsTest, UniverseRowsGiveArtNetIdsInUpperCaseHexAndSacnIdsInDecimal)
{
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
    AddUniverse(1, krUNIVERSE_SACN, "Main");
    FixtureStandIn* spot =
        AddFixture(7, {Acn1(1, 16, "Head"), FixtureStandIn::Part("Base", -1, -1, -1, 4)});
    spot->SetText("Name", "Spot 7");
    spot->SetText("Manufacturer", "Acme");
    spot->SetText("Type", "Beam");
    spot->SetText("Mode", "20ch");
    spot->SetText("Location", "Truss");
    spot->SetText("Note", "check lamp");
    spot->SetText("Info", "rented");
    AddFixture(3, {Acn1(-1, 8)});
    AddFixture(5, {});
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
    FixtureStandIn* fixture = AddFixture(1, {});
    fixture->SetText("Name", "Wash, left");
    fixture->SetText("Type", "12\" PAR");
    fixture->SetText("Note", "first\nsecond");
    EXPECT_EQ(Csv(kFixturesOnly), "File: Club Night.krl\n\n" + kFixtureHeader +
                                      "1,\"Wash, left\",,\"12\"\" PAR\",,,\"first\nsecond\",\n\n");
}

TEST_F(ShowReportsTest, WithEveryBlockUntickedOnlyTheFileLineAndAnEmptyLineAreWritten)
{
    AddUniverse(1, krUNIVERSE_SACN, "Main");
    AddFixture(1, {Acn1(1, 4)});
    EXPECT_EQ(Csv({false, false, false, false}), "File: Club Night.krl\n\n");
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
    struct Case
    {
        const char* name;
        std::vector<std::pair<unsigned int, std::vector<krFixturePatchPart>>> fixtures;
        std::vector<wxString> report;
    };
    const Case cases[] = {
        {"no fixtures", {}, {}},
        {"two fixtures on the same ten channels",
         {{1, {Acn1(1, 10)}}, {2, {Acn1(1, 10)}}},
         {"Fixture 1 is double patched with Fixture 2"}},
        {"three fixtures on the same channel",
         {{1, {Acn1(5, 1)}}, {2, {Acn1(5, 1)}}, {3, {Acn1(5, 1)}}},
         {"Fixture 1 is double patched with Fixture 2",
          "Fixture 1 is double patched with Fixture 3"}},
        {"505 with an align of 8 ends at 512", {{4, {Acn1(505, 8)}}}, {}},
        {"505 with an align of 9 is not recorded",
         {{4, {Acn1(505, 9)}}, {5, {Acn1(505, 8)}}},
         {"Fixture 4 exceeds channel 512."}},
        {"two unpatched parts",
         {{6, {Acn1(-1, 4), Acn1(0, 4)}}},
         {"Fixture 6 is unpatched.", "Fixture 6 is unpatched."}},
        {"a part without channels", {{6, {Acn1(1, 0)}}, {7, {Acn1(1, 0)}}}, {}},
        {"a repeated ID, patched apart",
         {{8, {Acn1(1, 4)}}, {8, {Acn1(5, 4)}}, {8, {Acn1(9, 4)}}},
         {"Warning: Fixture ID 8 is used multiple times!",
          "Warning: Fixture ID 8 is used multiple times!"}},
        {"a repeated ID, overlapping",
         {{9, {Acn1(1, 4)}}, {9, {Acn1(4, 4)}}},
         {"Warning: Fixture ID 9 is used multiple times!",
          "Fixture 9 is double patched with Fixture 9"}},
        {"a universe the show does not hold",
         {{1, {FixtureStandIn::Part("All", krUNIVERSE_SACN, 2, 1, 10)}},
          {2, {FixtureStandIn::Part("All", krUNIVERSE_SACN, 2, 1, 10)}}},
         {}},
        {"the same channel in two universes",
         {{1, {Acn1(1, 4)}}, {2, {FixtureStandIn::Part("All", krUNIVERSE_ARTNET, 1, 1, 4)}}},
         {}},
    };
    AddUniverse(1, krUNIVERSE_SACN, "Main");
    AddUniverse(1, krUNIVERSE_ARTNET, "Side");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<FixtureStandIn*> added;
        for (const auto& [id, parts] : c.fixtures)
            added.push_back(AddFixture(id, parts));
        const wxArrayString report = CheckPatch();
        EXPECT_EQ(std::vector<wxString>(report.begin(), report.end()), c.report);
        for (FixtureStandIn* fixture : added)
            pool.Remove(fixture, false, false, true);
    }
}

// The channels' users are the check's own: a second run starts from nothing.
TEST_F(ShowReportsTest, ThePatchCheckKeepsNothingBetweenRuns)
{
    AddUniverse(1, krUNIVERSE_SACN, "Main");
    AddFixture(1, {Acn1(1, 10)});
    AddFixture(2, {Acn1(1, 10)});
    const wxArrayString first = CheckPatch();
    const wxArrayString second = CheckPatch();
    EXPECT_EQ(std::vector<wxString>(second.begin(), second.end()),
              std::vector<wxString>(first.begin(), first.end()));
    EXPECT_EQ(second.size(), 1u);
}
} // namespace

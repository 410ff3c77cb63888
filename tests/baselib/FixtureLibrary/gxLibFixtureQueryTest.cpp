/*
 * Checks what fixtures, parameters and ranges answer once they hold their data: lookups by name,
 * value or index, patch parts, panel pages, colour and movement channels. Most fixtures come from
 * body text through ReadBody, while the tests of adding build them parameter by parameter and hand
 * over ownership with each call. Positions in the list tie the answers together, since the index
 * getters return them and -1 stands for a channel that is not there. The last test copies a
 * fixture, destroys the original and compares the copy with a second reading of the same text.
 */
#include "FixtureCompare.h"
#include "LibraryText.h"

#include "FixtureLibrary/gxLibrarySource.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

using krTest::Ints;
using krTest::LibraryTest;
using krTest::Lines;
using krTest::ReadBody;
using krTest::Strings;

namespace
{
// Makes a parameter that carries nothing but a name and the index it asks for, ready to be given
// away to AddParameterAtCorrectPosition.
std::unique_ptr<gxLibParameter> Parameter(const wxString& name, int index)
{
    auto p = std::make_unique<gxLibParameter>();
    p->name = name;
    p->index = index;
    return p;
}

std::vector<wxString> Names(const gxLibFixture& fixture)
{
    std::vector<wxString> names;
    for (int i = 0; i < fixture.GetParameterCount(); ++i)
        names.push_back(fixture.GetParameter(i)->name);
    return names;
}
} // namespace

// A value inside a range takes the first range that holds it; otherwise the smallest distance to a
// bound decides. For 50 the distances are 41 to the bound 9 and 10 to the bound 60, so the second
// range wins, while 14 lies 5 from both 9 and 19 and goes to the earlier one. A distance of 65534
// still counts and 65535 gives -1.
TEST(gxLibParameterTest, RangeIndexForValueIsTheHoldingOrElseTheNearestRange)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> ranges;
        int value;
        int index;
    } cases[] = {
        {"nearer bound of the second", {{0, 9}, {60, 69}}, 50, 1},
        {"tie goes to the earlier", {{0, 9}, {19, 29}}, 14, 0},
        {"held by the second", {{0, 9}, {10, 19}}, 10, 1},
        {"held by both: the first", {{0, 9}, {5, 20}}, 7, 0},
        {"below every range", {{10, 19}, {20, 29}}, 0, 0},
        {"no ranges", {}, 5, -1},
        {"too far from every bound", {{0, 9}}, 9 + 65535, -1},
        {"just near enough", {{0, 9}}, 9 + 65534, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gxLibParameter p;
        for (const auto& [from, to] : c.ranges)
        {
            auto range = std::make_unique<gxLibParameterRange>();
            // A range is begun with its start and completed with its end before it moves into the
            // parameter. It has no owner at this point, hence the nullptr.
            range->InitRange(nullptr, wxString::Format("%d-%d", from, to), from);
            range->FinishRange(to);
            p.AddRange(std::move(range));
        }
        EXPECT_EQ(p.GetRangeIndexForValue(c.value), c.index);
        EXPECT_EQ(p.GetRangeStringForValue(c.value),
                  c.index < 0 ? wxString() : p.GetRange(c.index)->name);
    }
}

// The value of a range is its midpoint rounded down, so 10 to 11 gives 10, and an end below the
// start gives -1. The last entry spans 4000000000, more than a 32-bit int holds, and its midpoint
// must still come out as 0.
TEST(gxLibParameterRangeTest, FinishRangeSetsTheEndOnlyOnce)
{
    struct Case
    {
        int from, to;
        int value;
    } cases[] = {{10, 20, 15}, {10, 11, 10}, {7, 7, 7}, {20, 10, -1}, {-2000000000, 2000000000, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        gxLibParameterRange range;
        range.InitRange(nullptr, "R", c.from);
        range.FinishRange(c.to);
        EXPECT_EQ(range.to, c.to);
        EXPECT_EQ(range.value, c.value);
        // The end is already set, so this second call with another end must change neither the end
        // nor the value.
        range.FinishRange(c.to + 1);
        EXPECT_EQ(range.to, c.to);
        EXPECT_EQ(range.value, c.value);
    }
}

// The fine channel of B takes a place of its own, so the first part has 5 channels and the break
// before E leaves 1 for the second. Part 2 does not exist and gives -1.
TEST_F(LibraryTest, PatchPartsOfTheChannels)
{
    const auto fixture =
        ReadBody(Lines({"parameter = A", "parameter = B", "parameter = B, fine", "parameter = C",
                        "parameter = D", "parameter = E, break"}));
    EXPECT_EQ(fixture->GetPatchPartCount(), 2);
    EXPECT_EQ(Ints(fixture->GetPatchPartAligns()), (std::vector<int>{5, 1}));
    EXPECT_EQ(fixture->GetPatchPartAlign(2), -1);
    EXPECT_EQ(fixture->GetParametersForPatchPart(1), Strings({"E"}));

    // A fixture without parameters still reports one part of one channel, although it has no part
    // names to list. For such a fixture the part index -1 also gives 1, unlike index 1.
    const gxLibFixture empty;
    EXPECT_EQ(empty.GetPatchPartCount(), 1);
    EXPECT_EQ(Ints(empty.GetPatchPartAligns()), std::vector<int>{1});
    EXPECT_EQ(empty.GetPatchPartAlign(0), 1);
    EXPECT_EQ(empty.GetPatchPartAlign(-1), 1);
    EXPECT_EQ(empty.GetPatchPartAlign(1), -1);
    EXPECT_TRUE(empty.GetPatchPartNames().empty());
}

// Pan and its fine channel share one name, so the two lookups must tell them apart by the fine
// flag. Names match by case, and an index on either side of the list gives nullptr instead of
// reading outside it.
TEST_F(LibraryTest, ParametersAreFoundByNameAndFineFlag)
{
    const auto fixture =
        ReadBody(Lines({"parameter = Pan", "parameter = Pan, fine", "parameter = Tilt"}));
    EXPECT_EQ(fixture->GetParameter("Pan", false), fixture->GetParameter(0));
    EXPECT_EQ(fixture->GetFineParameter("Pan", false), fixture->GetParameter(1));
    EXPECT_EQ(fixture->GetFineParameter("Tilt", true), nullptr);
    EXPECT_EQ(fixture->GetParameter("pan", true), nullptr);
    EXPECT_EQ(fixture->GetParameter(3), nullptr);
    EXPECT_EQ(fixture->GetParameter(-1), nullptr);
    EXPECT_EQ(fixture->GetMacro("Pan"), nullptr);
    EXPECT_EQ(fixture->GetMacroAt(0), nullptr);
}

TEST_F(LibraryTest, PanelPagesSortParametersByTheirGroups)
{
    // The groups live in the current library source, which the fixture itself does not hold, so
    // they are filled in before any page is asked for.
    gxLibrarySource& source = gxLibrarySource::Current();
    source.basicGroup = Strings({"Intensity", "Pan", "Tilt"});
    source.colorGroup = Strings({"Color Wheel", "Red", "A1"});
    source.beamGroup = Strings({"Gobo", "Zoom", "12"});
    const auto fixture = ReadBody(Lines({
        "parameter = Pan",
        "parameter = Pan, fine",
        "parameter = Tilt",
        "parameter = Intensity",
        "parameter = Red",
        "parameter = Color Wheel",
        "parameter = Gobo 2",
        "parameter = Gobo 12",
        "parameter = Gobo12",
        "parameter = Zoom",
        "parameter = Zoom, fine",
        "parameter = Special",
        "parameter = Special, fine",
        "parameter = intensity",
        "parameter = 1",
        "parameter = 12",
        "parameter = A1",
        "parameter = Gobo 2 3",
    }));
    // Pages 0 to 2 follow the basic, colour and beam groups, page 3 takes what matches none of
    // them, and page 4 is empty here. Within a page the order is that of the fixture, not of the
    // group, and fine channels are left out. Numbers at the end are ignored, so Gobo 2 3 counts as
    // Gobo, but A1 and 12 match their groups as whole names. Lower-case intensity matches no
    // group.
    const std::vector<wxArrayString> pages = {
        Strings({"Pan", "Tilt", "Intensity"}),
        Strings({"Red", "Color Wheel", "A1"}),
        Strings({"Gobo 2", "Gobo 12", "Gobo12", "Zoom", "12", "Gobo 2 3"}),
        Strings({"Special", "intensity", "1"}),
        wxArrayString(),
    };
    for (int page = 0; page < 5; ++page)
    {
        SCOPED_TRACE(page);
        EXPECT_EQ(fixture->GetParametersForPanel(page), pages[page]);
    }
    EXPECT_TRUE(fixture->GetParametersForPanel(-1).empty());
}

// A colour space needs all its channels, yet the indexes of an incomplete one are still given, as
// with Cyan and Magenta in the last entry. Red 2 does not displace the plain Red at 0, but Red
// Wide serves as red where the only plain Red is a fine channel. Of two Cyan channels the later
// one counts; it has no highlight of 255, so the highlight is not full.
TEST_F(LibraryTest, ColourSpacesAndSpecialIndexes)
{
    struct Case
    {
        wxString body;
        int spaces;
        std::vector<int> rgbw, cmy;
        bool cmyFull;
    } cases[] = {
        {Lines({"parameter = Red", "parameter = Red 2", "parameter = Green", "parameter = Blue"}),
         gxLibFixture::ColorSpaceRgb,
         {0, 2, 3, -1},
         {-1, -1, -1},
         false},
        {Lines({"parameter = Red, fine", "parameter = Red Wide", "parameter = Green"}),
         0,
         {1, 2, -1, -1},
         {-1, -1, -1},
         false},
        {Lines({"parameter = red", "parameter = White", "parameter = White Warm"}),
         gxLibFixture::ColorSpaceWhite,
         {-1, -1, -1, 1},
         {-1, -1, -1},
         false},
        {Lines({"parameter = Cyan", "highlight = 255", "parameter = Magenta", "highlight = 255",
                "parameter = Yellow", "highlight = 255"}),
         gxLibFixture::ColorSpaceCmy,
         {-1, -1, -1, -1},
         {0, 1, 2},
         true},
        {Lines({"parameter = Cyan", "highlight = 255", "parameter = Magenta", "highlight = 255",
                "parameter = Yellow", "parameter = Cyan"}),
         gxLibFixture::ColorSpaceCmy,
         {-1, -1, -1, -1},
         {3, 1, 2},
         false},
        {Lines({"parameter = Cyan", "parameter = Magenta", "parameter = Yellow, fine",
                "parameter = Red", "parameter = Green", "parameter = Blue", "parameter = White"}),
         gxLibFixture::ColorSpaceRgb | gxLibFixture::ColorSpaceWhite,
         {3, 4, 5, 6},
         {0, 1, -1},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        const auto fixture = ReadBody(c.body);
        EXPECT_EQ(fixture->GetAvailableColorSpaces(), c.spaces);
        // The zeros here differ from the -1 expected for a missing channel, so the getters must
        // write that value themselves.
        std::vector<int> rgbw(4), cmy(3);
        fixture->GetRGBIndex(rgbw[0], rgbw[1], rgbw[2]);
        rgbw[3] = fixture->GetWhiteIndex();
        fixture->GetCMYIndex(cmy[0], cmy[1], cmy[2]);
        EXPECT_EQ(rgbw, c.rgbw);
        EXPECT_EQ(cmy, c.cmy);
        EXPECT_EQ(fixture->IsCmyHighlightFull(), c.cmyFull);
    }
}

// Dimmer and Intensity both name the intensity and the later one wins, but a fine channel does not
// replace a coarse one: Tilt stays at 1 although Tilt, fine follows at 3. HasPanTilt needs both
// halves, so Pan at 0 alone gives false while its index is still reported.
TEST_F(LibraryTest, IntensityAndPanTiltAreTheLastOfTheirNames)
{
    struct Case
    {
        wxString body;
        bool hasIntensity;
        int intensity;
        bool panTilt;
        int pan, tilt;
    } cases[] = {
        {Lines({"parameter = Dimmer", "parameter = Intensity", "parameter = Intensity, fine"}),
         true, 1, false, -1, -1},
        {Lines(
             {"parameter = Pan", "parameter = Tilt", "parameter = Pan", "parameter = Tilt, fine"}),
         false, -1, true, 2, 1},
        {Lines({"parameter = Pan", "parameter = dimmer", "parameter = Tilt Rotation"}), false, -1,
         false, 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        const auto fixture = ReadBody(c.body);
        int intensity = 0, pan = 0, tilt = 0;
        fixture->GetIntensityIndex(intensity);
        fixture->GetPanTiltIndex(pan, tilt);
        EXPECT_EQ(fixture->HasIntensity(), c.hasIntensity);
        EXPECT_EQ(intensity, c.intensity);
        EXPECT_EQ(fixture->HasPanTilt(), c.panTilt);
        EXPECT_EQ(pan, c.pan);
        EXPECT_EQ(tilt, c.tilt);
    }
}

TEST_F(LibraryTest, ParametersAddedOutOfOrderEndInIndexOrder)
{
    gxLibFixture fixture;
    // Adding a parameter prints a line, so the capture has to be in place before the first call.
    krTest::StdoutCapture console;
    EXPECT_TRUE(fixture.AddParameterAtCorrectPosition(Parameter("Tilt", 2)));
    // Tilt asks for index 2 in an empty list, so two placeholders are put before it and the count
    // is 3 at once. The calls for 0 and 1 then replace these, and Dimmer at 3 extends the list.
    EXPECT_EQ(fixture.GetParameterCount(), 3);
    EXPECT_TRUE(fixture.AddParameterAtCorrectPosition(Parameter("Pan", 0)));
    EXPECT_TRUE(fixture.AddParameterAtCorrectPosition(Parameter("Pan", 1)));
    EXPECT_TRUE(fixture.AddParameterAtCorrectPosition(Parameter("Dimmer", 3)));
    EXPECT_EQ(console.Text(), "Adding: Tilt at 2\nAdding: Pan at 0\nAdding: Pan at 1\n"
                              "Adding: Dimmer at 3\n");
    EXPECT_EQ(Names(fixture), (std::vector<wxString>{"Pan", "Pan", "Tilt", "Dimmer"}));
    for (int i = 0; i < fixture.GetParameterCount(); ++i)
        EXPECT_EQ(fixture.GetParameter(i)->index, i);
}

// An index far beyond the list used to be padded with placeholders up to it (an index of two
// thousand million exhausted the memory), and a parameter that was not added leaked. Such an
// index is now refused and the parameter freed, which the leak checker confirms.
TEST_F(LibraryTest, ParameterOfAnImpossibleIndexIsRefusedAndFreed)
{
    gxLibFixture fixture;
    krTest::StdoutCapture console;
    ASSERT_TRUE(fixture.AddParameterAtCorrectPosition(Parameter("Pan", 0)));
    struct Case
    {
        const char* name;
        int index;
    } cases[] = {
        {"above the highest index", gxLibFixture::MaxParameterIndex + 1},
        {"far above", 5000},
        {"two thousand million", 2000000000},
        {"negative", -1},
        {"most negative", INT_MIN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(fixture.AddParameterAtCorrectPosition(Parameter("Far", c.index)));
        // A refused index must not leave placeholders behind, so the count stays at the one Pan.
        EXPECT_EQ(fixture.GetParameterCount(), 1);
    }
    // A list whose parameters no longer carry their positions holds no parameter of index 0.
    fixture.GetParameter(0)->index = 7;
    // Position 0 lies inside the list, so nothing is appended, and the entry there now says 7.
    // With no entry of index 0 to replace, the call fails and the list stays as it was.
    EXPECT_FALSE(fixture.AddParameterAtCorrectPosition(Parameter("Lost", 0)));
    EXPECT_EQ(Names(fixture), std::vector<wxString>{"Pan"});

    gxLibFixture largest;
    // The highest index is itself allowed, which makes the longest list one entry longer than that
    // number.
    EXPECT_TRUE(
        largest.AddParameterAtCorrectPosition(Parameter("Last", gxLibFixture::MaxParameterIndex)));
    EXPECT_EQ(largest.GetParameterCount(), gxLibFixture::MaxParameterIndex + 1);
    EXPECT_EQ(largest.GetParameter(gxLibFixture::MaxParameterIndex)->name, "Last");
}

// The body has one ordinary parameter first, so the cells begin at position 1, and Pan at position
// 10 belongs to no cell. It also brings ranges, a second patch part and a macro, so that every
// kind of owned object is copied.
TEST_F(LibraryTest, CopyIsDeepAndOutlivesTheOriginal)
{
    const wxString body = Lines({
        "color = 1, 2, 3",
        "parameter = Dimmer",
        "range = 0, 9, \"Closed\", noauto",
        "range = 10, 255, \"Open\", centre",
        "matrix = 2, 2, lr, v",
        "parameter = Red",
        "parameter = Green",
        "parameter = Blue",
        "parameter = Red",
        "parameter = Green",
        "parameter = Blue",
        "parameter = Red",
        "parameter = Green",
        "parameter = Blue",
        "parameter = Pan, break",
        "macro = \"reset\"",
        "step = set, Pan, 10, 1.5",
        "step = loop",
    });
    auto original = ReadBody(body);
    // These two flags are set by hand after reading, and the reference further down needs the same
    // settings to compare equal.
    original->GetParameter(0)->repeat = true;
    original->GetParameter(1)->panelMark = true;
    // The target already has a parameter, a macro and a matrix of its own, which the copy must
    // replace rather than add to.
    auto copy = ReadBody("parameter = Old\nmacro = Old\nmatrix = 1, 1, u, h\nparameter = Cell\n");
    copy->CopyFrom(*original);
    // Copying a fixture onto itself must leave it whole; clearing the target first would lose the
    // data about to be read.
    copy->CopyFrom(*copy);
    const std::vector<std::vector<int>> cells = krTest::CellPositions(*original);
    // With the original destroyed, any pointer of the copy that still led into it would refer to
    // freed memory in the checks below.
    original.reset();

    auto reference = ReadBody(body);
    reference->GetParameter(0)->repeat = true;
    reference->GetParameter(1)->panelMark = true;
    krTest::ExpectSameFixture(*reference, *copy);
    EXPECT_EQ(krTest::CellPositions(*copy), cells);
    EXPECT_EQ(cells, (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
    // Every cell entry is the very parameter the copy lists.
    const gxParameterListList& copied = copy->GetCells();
    ASSERT_EQ(copied.size(), 3u);
    for (size_t cell = 0; cell < copied.size(); ++cell)
    {
        for (size_t i = 0; i < copied[cell].size(); ++i)
        {
            gxLibParameter* p = copied[cell][i];
            // Position 0 is the Dimmer and each cell holds three parameters, so entry 1 of cell 2
            // is parameter 1 + 6 + 1 = 8.
            EXPECT_EQ(p, copy->GetParameter(static_cast<int>(1 + 3 * cell + i)));
            p->name += " used";
        }
    }
    EXPECT_EQ(copy->GetMacroAt(0)->GetMacroStep(0)->time, 1500);
    EXPECT_EQ(copy->GetParameter(0)->GetRangeStringForValue(100), "Open");
}

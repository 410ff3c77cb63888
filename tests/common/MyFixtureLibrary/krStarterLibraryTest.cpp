// The starter library the program ships: the archive the build packs from the library's text
// files into the resources folder, installed through the library's own download path from the
// default library server, and read by the library as the wizard and the control panel read it.
#include "TestSupport.h"

#include "FixtureLibrary/gxLibMacro.h"
#include "FixtureLibrary/gxLibParameter.h"
#include "FixtureLibrary/gxLibParameterRange.h"
#include "KorvidObjects/krSettings.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Platform/krPlatform.h"
#include "Update/gxZipArchive.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using krTest::TempDir;

// The path stands percent-encoded because it is appended to a URL. ResourcesArchive names the same
// file with a plain space, as a path on disk.
const char kArchivePath[] = "/downloads/Fixture%20Library.zip";
// Compared as a whole list with the archive's names, so the order counts and an extra entry in the
// archive fails the test.
const std::vector<wxString> kFiles = {"fixture.txt", "parameter.txt", "test.txt"};

// One definition: its type and mode, its parameters in channel order (a fine channel as
// "<name> fine"), its colour spaces (gxLibFixture::ColorSpace bits), whether it has pan and
// tilt, and its macros.
struct Definition
{
    // Modes of one type must stand next to each other in kDefinitions: the list test collapses
    // only neighbouring equal types into one.
    const char* type;
    // Must read as the number of parameters followed by "ch". The list test checks this against
    // the size of the next field.
    const char* mode;
    // A fine channel is an entry of its own, so the size of this list is the channel count of the
    // mode.
    std::vector<wxString> parameters;
    // Amber and UV add no bit here: "RGBA Par" expects kRgb alone, while a White channel adds
    // kWhite.
    int colorSpaces;
    bool panTilt;
    std::vector<wxString> macros;
};

// Appends the whole list once per round, so the names come out cell by cell: three colours taken 8
// times give the 24 channels of the long pixel bar, as Red, Green, Blue, Red and so on.
std::vector<wxString> Repeated(const std::vector<wxString>& names, int times)
{
    std::vector<wxString> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), names.begin(), names.end());
    return all;
}

constexpr int kRgb = gxLibFixture::ColorSpaceRgb;
constexpr int kCmy = gxLibFixture::ColorSpaceCmy;
constexpr int kWhite = gxLibFixture::ColorSpaceWhite;

// Must stay above kDefinitions. Namespace-scope objects of one file are initialised in the order
// of their definition, and Head reads this list while kDefinitions is being built.
const std::vector<wxString> kHeadStart = {
    "Pan", "Pan fine", "Tilt", "Tilt fine", "Pan/Tilt Speed", "Intensity", "Shutter"};

// Puts the seven shared channels before those of the one head: 7 + 7 gives the 14 channels both
// moving heads name in their mode.
std::vector<wxString> Head(const std::vector<wxString>& rest)
{
    std::vector<wxString> all = kHeadStart;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

// The order of the rows is part of the expectation, as types and modes are compared in sequence.
// The 21 rows make 12 types, and a definition added to the library needs its row here at the
// matching place.
const std::vector<Definition> kDefinitions = {
    {"Dimmer", "1ch", {"Intensity"}, 0, false, {}},
    {"RGB Par", "3ch", {"Red", "Green", "Blue"}, kRgb, false, {}},
    {"RGB Par", "4ch", {"Intensity", "Red", "Green", "Blue"}, kRgb, false, {}},
    {"RGB Par", "5ch", {"Intensity", "Red", "Green", "Blue", "Strobe"}, kRgb, false, {}},
    {"RGBW Par", "4ch", {"Red", "Green", "Blue", "White"}, kRgb | kWhite, false, {}},
    {"RGBW Par",
     "6ch",
     {"Intensity", "Red", "Green", "Blue", "White", "Strobe"},
     kRgb | kWhite,
     false,
     {}},
    {"RGBA Par", "4ch", {"Red", "Green", "Blue", "Amber"}, kRgb, false, {}},
    {"RGBA Par", "6ch", {"Intensity", "Red", "Green", "Blue", "Amber", "Strobe"}, kRgb, false, {}},
    {"RGBAW+UV Par",
     "6ch",
     {"Red", "Green", "Blue", "Amber", "White", "UV"},
     kRgb | kWhite,
     false,
     {}},
    {"RGBAW+UV Par",
     "8ch",
     {"Intensity", "Red", "Green", "Blue", "Amber", "White", "UV", "Strobe"},
     kRgb | kWhite,
     false,
     {}},
    {"CMY Wash", "4ch", {"Intensity", "Cyan", "Magenta", "Yellow"}, kCmy, false, {}},
    {"CTO LED", "2ch", {"Intensity", "Color Temperature"}, 0, false, {}},
    {"CTO LED", "3ch", {"Intensity", "Color Temperature", "Strobe"}, 0, false, {}},
    {"Fog Machine", "1ch", {"Fog"}, 0, false, {"Fog Burst"}},
    {"Fog Machine", "2ch", {"Fog", "Fan"}, 0, false, {"Fog Burst"}},
    {"Strobe", "2ch", {"Intensity", "Strobe Rate"}, 0, false, {}},
    {"Strobe", "3ch", {"Intensity", "Strobe Rate", "Flash Duration"}, 0, false, {}},
    {"Moving Head Spot",
     "14ch",
     Head({"Color Wheel", "Gobo", "Gobo Rotation", "Prism", "Focus", "Zoom", "Control"}),
     0,
     true,
     {"Reset"}},
    {"Moving Head Wash",
     "14ch",
     Head({"Red", "Green", "Blue", "White", "Color Wheel", "Zoom", "Control"}),
     kRgb | kWhite,
     true,
     {"Reset"}},
    {"Pixel Bar 8", "3ch", {"Red", "Green", "Blue"}, kRgb, false, {}},
    {"Pixel Bar 8", "24ch", Repeated({"Red", "Green", "Blue"}, 8), kRgb, false, {}},
};

// Copies into a standard vector, so that a whole list can be compared in one expectation and a
// failure prints both sides.
std::vector<wxString> Strings(const wxArrayString& list)
{
    return std::vector<wxString>(list.begin(), list.end());
}

wxString ResourcesArchive()
{
    return krPlatform::GetResourcesDir() + "/downloads/Fixture Library.zip";
}

// The library installed from the default library server into a folder of its own, as a Yes to
// the offer at a first start installs it.
class StarterLibraryTest : public testing::Test
{
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests may use the library
    // without checking that the installation worked.
    void SetUp() override
    {
        ASSERT_TRUE(wxFileExists(ResourcesArchive())) << ResourcesArchive();
        ASSERT_TRUE(wxMkdir(m_dir.File("Library")));
        // Both locations are globals that outlast a test, so each test sets them before it makes
        // its library. Clearing the custom one drops a path an earlier test may have left.
        g_LibraryLocation = m_dir.File("Library/fixture.txt");
        g_CustomLibraryLocation.clear();
        // The hook captures this fixture, so it must not stay installed after the test. The
        // function it replaces is kept for TearDown to put back.
        m_messageBefore = gxFixtureLibrary::SetMessageFunction(
            [this](const wxString& text, const wxString& caption) {
                messages.push_back(caption + ": " + text);
            });
        library = std::make_unique<krFixtureLibrary>(nullptr);
        // The tests read what this call unpacked, since nothing else in SetUp puts a file into the
        // new folder.
        ASSERT_EQ(library->UpdateFixtureLibrary(
                      nullptr, nullptr,
                      krFixtureLibrary::LibraryServerUrl(krFixtureLibrary::StarterLibraryServer(),
                                                         kArchivePath),
                      true, true),
                  0);
    }

    void TearDown() override
    {
        // The library goes first, while the hook and the temporary folder still exist. A message
        // sent during its destruction still lands in this fixture's list.
        library.reset();
        gxFixtureLibrary::SetMessageFunction(std::move(m_messageBefore));
        // A syntax error in a library file shows a message box, which the test hook fails.
        EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
    }

    // Declared first and so destroyed last: the folder outlives the other members.
    TempDir m_dir;
    std::unique_ptr<krFixtureLibrary> library;
    // Filled by the hook as "caption: text". The tests that expect a clean load check that it
    // stayed empty.
    std::vector<wxString> messages;

private:
    gxFixtureLibrary::MessageFunction m_messageBefore;
};

TEST(StarterLibraryArchive, TheBuildPacksTheCommittedTextFilesFlat)
{
    gxZipArchive archive;
    ASSERT_TRUE(archive.Open(ResourcesArchive())) << archive.GetError();
    // The bare names also show that the entries carry no folder prefix.
    EXPECT_EQ(Strings(archive.GetFileNames()), kFiles);
    for (const wxString& name : kFiles)
    {
        SCOPED_TRACE(name);
        std::string packed;
        ASSERT_TRUE(archive.ReadFile(name, &packed));
        // Read as bytes, so even a changed line ending between the committed and the packed text
        // shows up.
        const std::string committed = krTest::ReadBytes(wxString(KORVID_TEST_SOURCE_DIR) +
                                                        "/../resources/StarterLibrary/" + name);
        // Without this, an empty text would count as equal to an empty packed entry.
        ASSERT_FALSE(committed.empty());
        EXPECT_EQ(packed, committed);
    }
}

TEST(StarterLibraryServer, IsTheResourcesFolderAsAFileUrl)
{
    // Holds for this scope only. The folder name has a space on purpose, to show that the server
    // URL encodes it.
    const krTest::ScopedEnv resources("KORVID_RESOURCES", "/opt/Korvid 4/Resources");
    EXPECT_EQ(krFixtureLibrary::StarterLibraryServer(), "file:///opt/Korvid%204/Resources/");
    // The server ends in a slash and the path begins with one, yet a single slash joins them. The
    // %20 already in the path must not be encoded again to %2520.
    EXPECT_EQ(
        krFixtureLibrary::LibraryServerUrl(krFixtureLibrary::StarterLibraryServer(), kArchivePath),
        "file:///opt/Korvid%204/Resources/downloads/Fixture%20Library.zip");
}

TEST_F(StarterLibraryTest, TheListsHoldEveryGenericTypeWithItsModes)
{
    // Takes a type from the table only when it differs from the one before, so the three "RGB Par"
    // rows give one entry.
    std::vector<wxString> types;
    for (const Definition& definition : kDefinitions)
        if (types.empty() || types.back() != definition.type)
            types.push_back(definition.type);

    EXPECT_EQ(Strings(library->GetManufacturers()), std::vector<wxString>{"Generic"});
    EXPECT_EQ(Strings(library->GetFixtureTypes("Generic")), types);
    for (const wxString& type : types)
    {
        SCOPED_TRACE(type);
        // A mode is named after its channel count: "4ch (4)".
        std::vector<wxString> labels;
        // For "RGB Par" this builds "3ch (3)", "4ch (4)" and "5ch (5)", in table order.
        for (const Definition& definition : kDefinitions)
            if (type == definition.type)
                labels.push_back(
                    wxString::Format("%s (%zu)", definition.mode, definition.parameters.size()));
        EXPECT_EQ(Strings(library->GetFixtureModes("Generic", type)), labels);
        // Checks the table itself: a mode name and a parameter list that disagree would otherwise
        // go unnoticed when the library has the same mismatch.
        for (const Definition& definition : kDefinitions)
            if (type == definition.type)
                EXPECT_EQ(wxString(definition.mode),
                          wxString::Format("%zuch", definition.parameters.size()));
    }
    // The total covers all types at once: one string for each of the table's rows.
    EXPECT_EQ(library->GetLibraryStrings().size(), kDefinitions.size());
    EXPECT_TRUE(messages.empty());
}

TEST_F(StarterLibraryTest, EveryDefinitionLoadsWithItsParametersValuesAndMacros)
{
    for (const Definition& expected : kDefinitions)
    {
        SCOPED_TRACE(wxString(expected.type) + " " + expected.mode);
        gxLibFixture* definition = library->GetLibFixture("Generic", expected.type, expected.mode);
        // Ends the whole test, as the checks below dereference the pointer; the remaining rows are
        // then not looked at.
        ASSERT_NE(definition, nullptr);
        std::vector<wxString> names;
        for (int i = 0; i < definition->GetParameterCount(); ++i)
        {
            const gxLibParameter* parameter = definition->GetParameter(i);
            // Rebuilds the notation of the table: a parameter "Pan" marked fine becomes "Pan
            // fine".
            names.push_back(parameter->name + (parameter->fine ? " fine" : ""));
            SCOPED_TRACE(parameter->name);
            // The highlight may be -1 as well as a channel value, unlike the default value below,
            // which starts at 0.
            EXPECT_GE(parameter->highlight, -1);
            EXPECT_LE(parameter->highlight, 255);
            EXPECT_GE(parameter->defaultValue, 0);
            EXPECT_LE(parameter->defaultValue, 255);
            // Ranges in order, within a channel and apart from each other.
            int next = 0;
            for (int r = 0; r < parameter->GetRangeCount(); ++r)
            {
                const gxLibParameterRange* range = parameter->GetRange(r);
                SCOPED_TRACE(range->name);
                // The lowest start still free. After a range 0 to 9 the next may begin at 10 or
                // later: a gap passes, a start at 9 fails.
                EXPECT_GE(range->from, next);
                EXPECT_LE(range->from, range->to);
                EXPECT_LE(range->to, 255);
                next = range->to + 1;
            }
        }
        EXPECT_EQ(names, expected.parameters);
        EXPECT_EQ(definition->GetPatchPartCount(), 1);
        EXPECT_EQ(definition->GetAvailableColorSpaces(), expected.colorSpaces);
        EXPECT_EQ(definition->HasPanTilt(), expected.panTilt);
        // Derived from the names just read: exactly one "Intensity" expects true, so "Dimmer" has
        // it and the 3-channel "RGB Par" does not.
        EXPECT_EQ(definition->HasIntensity(),
                  std::count(names.begin(), names.end(), "Intensity") == 1);
        EXPECT_EQ(Strings(definition->GetMacros()), expected.macros);
        // parameter.txt puts every parameter on a page of the control panel.
        EXPECT_EQ(Strings(definition->GetParametersForPanel(3)), std::vector<wxString>{});
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(StarterLibraryTest, ThePixelBarsCellsAreEightRgbCellsLeftToRight)
{
    gxLibFixture* bar = library->GetLibFixture("Generic", "Pixel Bar 8", "24ch");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->HasMatrix());
    EXPECT_EQ(bar->GetColumns(), 8);
    EXPECT_EQ(bar->GetRows(), 1);
    EXPECT_EQ(bar->GetCellKind(), gxLibFixture::RgbCells);
    // Must hold before the loop, which runs over the cells that are there and would pass without a
    // check if there were none.
    ASSERT_EQ(bar->GetCells().size(), 8u);
    for (size_t cell = 0; cell < bar->GetCells().size(); ++cell)
    {
        SCOPED_TRACE(cell);
        const gxParameterList& parameters = bar->GetCells()[cell];
        ASSERT_EQ(parameters.size(), 3u);
        // Indexes count from 0 and each cell takes three channels, so cell 2 begins at index 6.
        EXPECT_EQ(parameters[0]->index, static_cast<int>(3 * cell));
        // The position is the middle of the cell as a fraction of the bar's width: 0.0625 for the
        // first cell, 0.9375 for the last.
        EXPECT_FLOAT_EQ(parameters[0]->x, (cell + 0.5f) / 8);
    }
}

TEST_F(StarterLibraryTest, TheMacrosStepThroughParametersOfTheLibrary)
{
    // A step may name "all", which no definition has as a parameter, so it is added to the names
    // of the table.
    std::set<wxString> known = {"all"};
    for (const Definition& definition : kDefinitions)
        for (const wxString& name : definition.parameters)
            known.insert(name);
    std::vector<const gxLibMacro*> macros;
    // The index runs until the library returns null, which is the only end of this loop.
    for (int n = 0; library->GetTestMacroByIndex(n); ++n)
        macros.push_back(library->GetTestMacroByIndex(n));
    EXPECT_EQ(Strings(library->GetTestNames()),
              (std::vector<wxString>{"Intensity Flash", "Intensity Fade", "Colour Check",
                                     "Pan Tilt Sweep"}));
    for (const Definition& expected : kDefinitions)
    {
        const gxLibFixture* definition =
            library->GetLibFixture("Generic", expected.type, expected.mode);
        ASSERT_NE(definition, nullptr);
        // A macro is collected once per mode that has it, so "Fog Burst" is checked twice. Only
        // pointers are kept, which the loop below uses while the library is still alive.
        for (int m = 0; m < definition->GetMacroCount(); ++m)
            macros.push_back(definition->GetMacroAt(m));
    }
    for (const gxLibMacro* macro : macros)
    {
        SCOPED_TRACE(macro->name);
        // A macro without steps would pass the loop below unchecked.
        ASSERT_GT(macro->GetStepCount(), 0);
        for (int s = 0; s < macro->GetStepCount(); ++s)
        {
            const gxLibMacroStep* step = macro->GetMacroStep(s);
            SCOPED_TRACE(s);
            EXPECT_NE(step->kind, gxLibMacroStep::None);
            // Only these two kinds have their parameter looked up; for the others just the kind is
            // checked.
            if (step->kind == gxLibMacroStep::Set || step->kind == gxLibMacroStep::ReleaseOne)
                EXPECT_EQ(known.count(step->parameter), 1u) << step->parameter;
        }
    }
    // The groups of parameter.txt.
    EXPECT_NE(library->GetBasicGroup().Index("Intensity"), wxNOT_FOUND);
    // One sample name per group shows that the group was read; the rest of its names are not
    // checked.
    EXPECT_NE(library->GetColorGroup().Index("Red"), wxNOT_FOUND);
    EXPECT_NE(library->GetBeamGroup().Index("Zoom"), wxNOT_FOUND);
}
} // namespace

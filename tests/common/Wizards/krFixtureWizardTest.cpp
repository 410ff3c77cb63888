// The fixture wizard run by the program's runner, its real pages worked as the user works them,
// and judged by what the runner hands its caller.
#include "../KorvidObjects/Fixtures/FixtureTestSupport.h"
#include "FixtureWizardDriver.h"

#include "FixtureLibrary/gxLibFixture.h"
#include "KorvidObjects/krFixture.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"

#include <gtest/gtest.h>

#include <wx/weakref.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using fixtureWizardTest::FixtureWizardDriver;
using fixtureWizardTest::RunFixtureWizard;
using Wizard = krFixtureWizard;

// A "Generic" dimmer without a mode (before the first manufacturer), "Acme" with a spot of two
// modes (two patch parts in the first) and a wash of one mode, "Empty" without fixtures, and
// "Brightline" with a bar of three parts.
const char* const kLibrary = R"(fixture = "Dimmer"
parameter = "Intensity"
manufacturer = "Acme"
fixture = "Spot", "Standard"
parameter = "Intensity"
parameter = "Pan"
parameter = "Tilt"
parameter = "Gobo", break
fixture = "Spot", "Extended"
parameter = "Intensity"
parameter = "Pan"
parameter = "Tilt"
parameter = "Zoom"
parameter = "Focus"
parameter = "Iris"
fixture = "Wash", "16 bit"
parameter = "Intensity"
parameter = "Red"
parameter = "Green"
parameter = "Blue"
manufacturer = "Empty"
manufacturer = "Brightline"
fixture = "Bar", "Split"
)";

// Puts a small library written as text in place of the show's own, so each name, mode and count a
// test expects can be read off kLibrary. The temporary folder, the pool and the library pointer
// come from the base class.
class FixtureWizardTest : public krTest::FixtureShow
{
protected:
    void SetUp() override
    {
        // The base goes first, because UseLibrary then replaces the library that the show has set
        // up.
        FixtureShow::SetUp();
        // kLibrary ends with the head line of the "Bar" fixture, so the body has to follow
        // directly; text placed between the two would change which fixture gets the parameters.
        UseLibrary(std::string(kLibrary) + krTest::kBarBody);
        // Starts with no answers queued and no messages recorded, so a test sees only what its own
        // run causes.
        krTest::ModalAnswers::Clear();
    }

    void TearDown() override
    {
        krTest::ModalAnswers::Clear();
        FixtureShow::TearDown();
    }

    // A library of this text in place of the show's.
    void UseLibrary(const std::string& text)
    {
        // Written before the library is built: the constructor is not handed the text, so the file
        // has to be there by then.
        krTest::WriteBytes(folder.File("fixture.txt"), text);
        // The assignment below destroys the previous library. With the global cleared first, it
        // never points to a deleted one.
        g_FixtureLibrary = nullptr;
        library = std::make_unique<krFixtureLibrary>(nullptr);
        g_FixtureLibrary = library.get();
    }

    // A fixture of the pool with this ID and no type.
    void AddPooled(unsigned int id)
    {
        // Enough for the tests of the ID proposal, which look at nothing but the IDs in the pool.
        auto* fixture = new krFixture;
        fixture->IDProperty().SetValue(id);
        pool.PushBack(fixture, true, false);
    }
};

// From the first page to the name page of each path.
void ToNamePageBySearch(const FixtureWizardDriver& d, const wxString& search, long row)
{
    // Search is the answer preselected on the first page, so Next alone leads to the search page.
    // After a Pick, the radio has to be set back to kSearch before this is called.
    d.Next();
    d.Search(search, row);
    d.Next();
}

// Reaches the name page only for a type with at most one mode. For "Spot", which has two, the last
// Next lands on the mode page, and the caller has to choose a mode and press Next once more.
void ToNamePageByPick(const FixtureWizardDriver& d, const wxString& manufacturer,
                      const wxString& type)
{
    d.Radio(Wizard::kPick);
    d.Next();
    d.Choose(manufacturer);
    d.Next();
    d.Choose(type);
    d.Next();
}

// What a finished run hands over, and the pages it showed.
struct Expected
{
    // Page IDs in the order they were shown, starting with the first page; a page that is visited
    // again after Back is listed again.
    std::vector<int> pages;
    wxString manufacturer, type, mode, name;
    // The library definition's mode; the definition is of the manufacturer and type above.
    wxString definitionMode;
    // The ID handed over: 1 for an empty pool unless the walk types another.
    unsigned int id;
    // The number of fixtures asked for on the name page. Replacing has no such field and hands
    // over 1.
    int count;
    wxString patch, group;
};

// One row of the table below. The steps stop on the last page without finishing, so the test can
// check that it is the last before it presses Finish itself.
struct Walk
{
    const char* name;
    bool replace;
    // Ends on the last page; the walk then presses Finish.
    std::function<void(const FixtureWizardDriver&)> steps;
    Expected expected;
};

// The page IDs are not in walking order. Search is 6005; manufacturer, type and mode are 6002,
// 6003 and 6004. Both paths then meet at the name page 6006, and adding goes on with the ID page
// 6008, the patch page 6007 and the group page 6009.
const Walk kWalks[] = {
    {"search, every page of adding",
     false,
     [](const FixtureWizardDriver& d) {
         // "spot" finds both modes, and row 1, counted from 0, is "Extended".
         ToNamePageBySearch(d, "spot", 1);
         d.Text("Front");
         // The count, which sits on the name page beside the name; the ID has a page of its own
         // and is left at its proposal of 1 here.
         d.Spin(10);
         d.Next();
         d.Next();
         d.Text("s1.1");
         d.Next();
         d.Text("Truss");
     },
     {{6001, 6005, 6006, 6008, 6007, 6009},
      "Acme",
      "Spot",
      "Extended",
      "Front",
      "Extended",
      1,
      10,
      "s1.1",
      "Truss"}},
    {"pick, a type of two modes",
     false,
     [](const FixtureWizardDriver& d) {
         // Stops on the mode page, since "Spot" has two modes. The radio below picks "Extended",
         // and the two Next after it lead over the name page, with its proposed name "Spot", to
         // the ID page, where 40 is typed.
         ToNamePageByPick(d, "Acme", "Spot");
         d.Radio(1);
         d.Next();
         d.Next();
         d.Spin(40);
         d.Next();
         d.Next();
     },
     {{6001, 6002, 6003, 6004, 6006, 6008, 6007, 6009},
      "Acme",
      "Spot",
      "Extended",
      "Spot",
      "Extended",
      40,
      1,
      "",
      ""}},
    {"pick, one mode skips the mode page",
     false,
     [](const FixtureWizardDriver& d) {
         // "Wash" has a single mode, so page 6004 is missing from the list and "16 bit" is taken
         // without a question.
         ToNamePageByPick(d, "Acme", "Wash");
         d.Spin(0); // no fixtures at all is a count the page takes
         d.Next();
         d.Next();
         d.Next();
     },
     {{6001, 6002, 6003, 6006, 6008, 6007, 6009},
      "Acme",
      "Wash",
      "16 bit",
      "Wash",
      "16 bit",
      1,
      0,
      "",
      ""}},
    {"pick, no mode leaves the mode empty",
     false,
     [](const FixtureWizardDriver& d) {
         // "Dimmer" stands before the first manufacturer line of the library and is therefore
         // found under "Generic".
         ToNamePageByPick(d, "Generic", "Dimmer");
         d.Next();
         d.Next();
         d.Next();
     },
     {{6001, 6002, 6003, 6006, 6008, 6007, 6009},
      "Generic",
      "Dimmer",
      "",
      "Dimmer",
      "",
      1,
      1,
      "",
      ""}},
    {"pick, then back to search: the search's chain replaces the pick's",
     false,
     [](const FixtureWizardDriver& d) {
         // Three times Back leads from the name page over type and manufacturer to the first page,
         // which is why 6003, 6002 and 6001 appear a second time. From there the search decides
         // the fixture and nothing of "Wash" is left in the result.
         ToNamePageByPick(d, "Acme", "Wash");
         d.Back();
         d.Back();
         d.Back();
         d.Radio(Wizard::kSearch);
         ToNamePageBySearch(d, "bar", 0);
         d.Next();
         d.Next();
         d.Next();
     },
     {{6001, 6002, 6003, 6006, 6003, 6002, 6001, 6005, 6006, 6008, 6007, 6009},
      "Brightline",
      "Bar",
      "Split",
      "Bar",
      "Split",
      1,
      1,
      "",
      ""}},
    {"replacing by search ends after the name page",
     true,
     [](const FixtureWizardDriver& d) {
         // The search text matches the mode here, not the type. The name page is already the last
         // when replacing, so the ID, patch and group keep their defaults.
         ToNamePageBySearch(d, "standard", 0);
         d.Text("Left");
     },
     {{6001, 6005, 6006}, "Acme", "Spot", "Standard", "Left", "Standard", 1, 1, "", ""}},
    {"replacing by pick ends after the name page",
     true,
     [](const FixtureWizardDriver& d) {
         // Stops on the mode page as in the adding walk; the Next after the radio reaches the name
         // page, where this walk ends.
         ToNamePageByPick(d, "Acme", "Spot");
         d.Radio(0);
         d.Next();
     },
     {{6001, 6002, 6003, 6004, 6006},
      "Acme",
      "Spot",
      "Standard",
      "Spot",
      "Standard",
      1,
      1,
      "",
      ""}},
};

// Runs each row through the real wizard and compares three things: the pages shown, the properties
// of the template fixture with the other answers, and the library definition the template is tied
// to.
TEST_F(FixtureWizardTest, EachWalkHandsOverWhatItsPagesChose)
{
    for (const Walk& walk : kWalks)
    {
        SCOPED_TRACE(walk.name);
        std::vector<int> pages;
        const krFixtureWizardResult result =
            RunFixtureWizard(walk.replace, wxEmptyString, [&](const FixtureWizardDriver& d) {
                // The first page is already showing when the handler below is bound, so no event
                // reports it and it is recorded by hand.
                pages.push_back(d.PageId());
                // wxWidgets sends this event after the new page has become current, so PageId
                // gives the page arrived at, going back as well as forward. Finishing sends a
                // different event, so the list ends with the last page.
                d.Wizard().Bind(wxEVT_WIZARD_PAGE_CHANGED, [&pages, &d](wxWizardEvent& event) {
                    pages.push_back(d.PageId());
                    event.Skip();
                });
                walk.steps(d);
                // On any earlier page the Next that follows would only turn the page instead of
                // finishing.
                EXPECT_EQ(d.Page().GetNext(), nullptr) << "not the last page";
                d.Next();
            });
        const Expected& e = walk.expected;
        EXPECT_EQ(pages, e.pages);
        // Stops the test here, before the fixture is dereferenced below.
        ASSERT_EQ(result.answer, krFixtureWizardResult::kOk);
        ASSERT_NE(result.fixture, nullptr);
        krFixture& fixture = *result.fixture;
        EXPECT_EQ(fixture.ManufacturerProperty().GetValue(), e.manufacturer);
        EXPECT_EQ(fixture.TypeProperty().GetValue(), e.type);
        EXPECT_EQ(fixture.ModeProperty().GetValue(), e.mode);
        EXPECT_EQ(fixture.NameProperty().GetValue(), e.name);
        EXPECT_EQ(fixture.IDProperty().GetValue(), e.id);
        EXPECT_EQ(result.count, e.count);
        EXPECT_EQ(result.patchText, e.patch);
        EXPECT_EQ(result.groupName, e.group);
        // Properties alone could hold the right words without a definition behind them; this
        // proves that the choice was resolved in the library.
        const gxLibFixture* definition = fixture.GetLibFixture();
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->GetManufacturer(), e.manufacturer);
        EXPECT_EQ(definition->GetType(), e.type);
        EXPECT_EQ(definition->GetMode(), e.definitionMode);
        // The template has taken on as many parameters as its definition lists, not only the
        // names.
        EXPECT_EQ(fixture.GetParameters().size(),
                  static_cast<size_t>(definition->GetParameterCount()));
    }
}

TEST_F(FixtureWizardTest, TheFirstPagesOfferSearchAndPickAndTheLibrarysLists)
{
    RunFixtureWizard(false, wxEmptyString, [](const FixtureWizardDriver& d) {
        EXPECT_EQ(d.Wizard().GetTitle(), "Add Fixture");
        EXPECT_EQ(d.RadioEntries(), std::vector<wxString>({"Pick a fixture", "Search a fixture"}));
        const std::vector<wxString> texts = d.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Search or Pick a fixture"), texts.end());
        d.Radio(Wizard::kPick);
        d.Next();
        // Manufacturers come in library order, with "Generic" for the fixture before the first
        // manufacturer line. "Empty" is offered although it has no fixtures.
        EXPECT_EQ(d.ChoiceEntries(),
                  std::vector<wxString>({"Generic", "Acme", "Empty", "Brightline"}));
        d.Choose("Acme");
        d.Next();
        // "Spot" is listed once although the library holds it twice; its two modes only come apart
        // on the mode page.
        EXPECT_EQ(d.ChoiceEntries(), std::vector<wxString>({"Spot", "Wash"}));
        EXPECT_EQ(d.ChoiceShown(), "Spot");
        d.Next();
        // The brackets count the channels of each patch part. "Standard" has Intensity, Pan and
        // Tilt, then Gobo after the break, hence 3+1; "Extended" has six parameters without a
        // break.
        EXPECT_EQ(d.RadioEntries(), std::vector<wxString>({"Standard (3+1)", "Extended (6)"}));
        d.Cancel();
    });
}

TEST_F(FixtureWizardTest, AnotherManufacturerSetsTheTypeBackToItsFirst)
{
    RunFixtureWizard(false, wxEmptyString, [](const FixtureWizardDriver& d) {
        ToNamePageByPick(d, "Acme", "Wash");
        // Two steps back are enough to reach the manufacturer page, because "Wash" has no mode
        // page in between.
        d.Back();
        d.Back();
        d.Choose("Brightline");
        d.Next();
        EXPECT_EQ(d.ChoiceShown(), "Bar");
        d.Back();
        // Returning to the first manufacturer does not bring its old answer back: the type starts
        // again at the first entry, "Spot".
        d.Choose("Acme");
        d.Next();
        EXPECT_EQ(d.ChoiceShown(), "Spot") << "not the Wash chosen before";
        d.Cancel();
    });
}

// The type page still has to show something for "Empty": its list holds a single blank entry, and
// Next goes on to the name page, whose proposed name is then blank too.
TEST_F(FixtureWizardTest, AManufacturerWithoutTypesOffersOneEmptyType)
{
    RunFixtureWizard(false, wxEmptyString, [](const FixtureWizardDriver& d) {
        d.Radio(Wizard::kPick);
        d.Next();
        d.Choose("Empty");
        d.Next();
        EXPECT_EQ(d.PageId(), Wizard::kTypePage);
        EXPECT_EQ(d.ChoiceEntries(), std::vector<wxString>({""}));
        d.Next();
        EXPECT_EQ(d.PageId(), Wizard::kNamePage) << "no modes: no mode page";
        EXPECT_EQ(d.TextShown(), "");
        d.Cancel();
    });
}

TEST_F(FixtureWizardTest, TheModeIsTheEntryBeforeItsLastBlank)
{
    // The library always gives a channel count after a blank; an entry without one is still
    // taken apart safely.
    const struct
    {
        const char* entry;
        const char* mode;
    } cases[] = {{"Standard (3+1)", "Standard"},
                 {"16 bit (16)", "16 bit"},
                 {"Basic", ""},
                 {"", ""},
                 {" (4)", ""}};
    // Cutting at the last blank matters for "16 bit (16)": the first blank would give "16" instead
    // of "16 bit". Without any blank, as in "Basic", the mode is empty, and so it is for " (4)",
    // where nothing stands before the blank.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(Wizard::ModeFromEntry(c.entry), c.mode);
    }
}

// Each part is named after its first parameter. "Wash" and "Dimmer" have a single part and show
// the sentence alone, while the "Standard" spot, with its break before Gobo, gets the extra line
// with two names.
TEST_F(FixtureWizardTest, ThePatchPageListsThePatchPartsOfTheChosenType)
{
    const wxString sentence = "This field can be left empty to patch the\nfixtures later";
    const struct
    {
        const char* search;
        wxString text;
    } cases[] = {
        {"wash", sentence},
        {"dimmer", sentence},
        {"standard", sentence + "\nPatch Intensity, Patch Gobo"},
        {"bar", sentence + "\nPatch Dimmer, Patch Zoom, Patch Intensity"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.search);
        RunFixtureWizard(false, wxEmptyString, [&c](const FixtureWizardDriver& d) {
            ToNamePageBySearch(d, c.search, 0);
            // Two pages on from the name page: first the ID page, then the patch page.
            d.Next();
            d.Next();
            ASSERT_EQ(d.PageId(), Wizard::kPatchPage);
            const std::vector<wxString> texts = d.Texts();
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.text), texts.end());
            EXPECT_NE(std::find(texts.begin(), texts.end(), "Patch fixtures"), texts.end());
            d.Cancel();
        });
    }
}

TEST_F(FixtureWizardTest, TheIDPageProposesTheNextTenAfterTheHighestID)
{
    // The proposal is the highest ID rounded up to a full ten, plus one: 5 gives 10 + 1 = 11,
    // while 20 is a full ten already and gives 21. An empty pool gives 1. The row 7, 30, 12 shows
    // that the highest counts and not the last one added.
    const struct
    {
        std::vector<unsigned int> ids;
        int proposal;
    } cases[] = {
        {{}, 1}, {{1, 2, 3, 4, 5}, 11}, {{20}, 21}, {{10}, 11}, {{30}, 31}, {{7, 30, 12}, 31},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.ids));
        // The fixtures of the round before would raise the highest ID.
        RemoveFixtures();
        for (unsigned int id : c.ids)
            AddPooled(id);
        // Asked once directly and once through the page, so a failure tells whether the
        // calculation or the page is at fault.
        EXPECT_EQ(Wizard::GetNextFreeID(), c.proposal);
        int shown = 0;
        const krFixtureWizardResult result =
            RunFixtureWizard(false, wxEmptyString, [&shown](const FixtureWizardDriver& d) {
                ToNamePageBySearch(d, "wash", 0);
                d.Next();
                shown = d.SpinShown();
                d.Next();
                d.Next();
                d.Next();
            });
        EXPECT_EQ(shown, c.proposal);
        ASSERT_NE(result.fixture, nullptr);
        // The proposal was left untouched on its page, so it has to arrive in the template as it
        // was shown.
        EXPECT_EQ(result.fixture->IDProperty().GetValue(), static_cast<unsigned int>(c.proposal));
    }
}

TEST_F(FixtureWizardTest, ANewNameSetsATypedIDBackToTheProposal)
{
    // Makes the proposal 21, a number that neither an empty pool nor the typed 500 could produce.
    AddPooled(20);
    const krFixtureWizardResult result =
        RunFixtureWizard(false, wxEmptyString, [](const FixtureWizardDriver& d) {
            ToNamePageBySearch(d, "wash", 0);
            d.Next();
            d.Spin(500);
            d.Back();
            // Changing the name is what resets the ID page; the 500 typed there is gone on the
            // next visit, and the final check shows that 21 is also what is handed over.
            d.Text("Back wash");
            d.Next();
            EXPECT_EQ(d.SpinShown(), 21);
            d.Next();
            d.Next();
            d.Next();
        });
    ASSERT_NE(result.fixture, nullptr);
    EXPECT_EQ(result.fixture->IDProperty().GetValue(), 21u);
    EXPECT_EQ(result.fixture->NameProperty().GetValue(), "Back wash");
}

// A new name rebuilt the patch page with an empty field while the patch typed before was still
// handed over and applied, unseen.
TEST_F(FixtureWizardTest, ANewNameEmptiesThePatchTextAsItsPageShows)
{
    const krFixtureWizardResult result =
        RunFixtureWizard(false, wxEmptyString, [](const FixtureWizardDriver& d) {
            ToNamePageBySearch(d, "wash", 0);
            d.Next();
            d.Next();
            d.Text("s1.1");
            // Back from the patch page over the ID page to the name page, where the new name is
            // typed.
            d.Back();
            d.Back();
            d.Text("Back wash");
            d.Next();
            d.Next();
            // The field and the result have to agree, so the text is checked here on the page and
            // once more in what the runner returns.
            EXPECT_EQ(d.TextShown(), "");
            d.Next();
            d.Next();
        });
    EXPECT_EQ(result.answer, krFixtureWizardResult::kOk);
    EXPECT_EQ(result.patchText, "");
}

// The counterpart to the reset above: as long as the name stays the same, a typed ID survives the
// pages that follow.
TEST_F(FixtureWizardTest, ATypedIDIsHandedOver)
{
    const krFixtureWizardResult result =
        RunFixtureWizard(false, wxEmptyString, [](const FixtureWizardDriver& d) {
            ToNamePageBySearch(d, "wash", 0);
            d.Next();
            d.Spin(500);
            d.Next();
            d.Next();
            d.Next();
        });
    ASSERT_NE(result.fixture, nullptr);
    EXPECT_EQ(result.fixture->IDProperty().GetValue(), 500u);
}

TEST_F(FixtureWizardTest, ANewPatchTextEmptiesTheGroupName)
{
    const krFixtureWizardResult result =
        RunFixtureWizard(false, wxEmptyString, [](const FixtureWizardDriver& d) {
            ToNamePageBySearch(d, "wash", 0);
            d.Next();
            d.Next();
            d.Text("s1.1");
            d.Next();
            d.Text("Truss");
            // One step back from the group page to the patch page. The changed patch text there
            // empties the group name behind it, while the new patch text itself is kept.
            d.Back();
            d.Text("s1.7");
            d.Next();
            EXPECT_EQ(d.TextShown(), "");
            d.Next();
        });
    EXPECT_EQ(result.answer, krFixtureWizardResult::kOk);
    EXPECT_EQ(result.patchText, "s1.7");
    EXPECT_EQ(result.groupName, "");
}

// A title given by the caller replaces "Add Fixture", the title shown when that text is empty.
TEST_F(FixtureWizardTest, ReplacingShowsTheCallersTitleAndAsksOnlyForTypeAndName)
{
    const krFixtureWizardResult result =
        RunFixtureWizard(true, "Replace Acme Wash 16 bit", [](const FixtureWizardDriver& d) {
            EXPECT_EQ(d.Wizard().GetTitle(), "Replace Acme Wash 16 bit");
            ToNamePageBySearch(d, "standard", 0);
            EXPECT_EQ(d.Page().GetNext(), nullptr);
            EXPECT_EQ(wizardTest::FindChild<wxSpinCtrl>(&d.Page()), nullptr) << "no count";
            // The proposed name is the type of the fixture found, although the search text matched
            // its mode.
            EXPECT_EQ(d.TextShown(), "Spot");
            d.Next();
        });
    ASSERT_EQ(result.answer, krFixtureWizardResult::kOk);
    EXPECT_EQ(result.count, 1);
    EXPECT_EQ(result.patchText, "");
    EXPECT_EQ(result.groupName, "");
}

// Cancel on each page, of each path: nothing is handed over, and the wizard goes with its
// template (AddressSanitizer reports the template when it is left behind).
TEST_F(FixtureWizardTest, CancelOnAnyPageHandsOverNothing)
{
    // Each row names a path and the page to cancel on. Together the rows cover each page of the
    // search path for adding and the pages that only picking has, with a few repeated for
    // replacing.
    const struct
    {
        bool replace;
        bool pick;
        int page;
    } cases[] = {
        {false, false, 6001}, {false, false, 6005}, {false, false, 6006}, {false, false, 6008},
        {false, false, 6007}, {false, false, 6009}, {false, true, 6002},  {false, true, 6003},
        {false, true, 6004},  {false, true, 6006},  {true, false, 6005},  {true, false, 6006},
        {true, true, 6004},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.replace ? "replace " : "add ")
                                        << (c.pick ? "pick " : "search ") << c.page);
        // A weak reference becomes null when the window is destroyed, so it can be asked safely
        // after the run, when a plain pointer would dangle.
        wxWeakRef<krFixtureWizard> opened;
        const krFixtureWizardResult result =
            RunFixtureWizard(c.replace, wxEmptyString, [&](const FixtureWizardDriver& d) {
                opened = &d.Wizard();
                if (c.pick)
                {
                    d.Radio(Wizard::kPick);
                    d.Next();
                    // "Acme" preselects "Spot", whose two modes make the mode page 6004 part of
                    // the path.
                    d.Choose("Acme");
                }
                // Stops at the wanted page. The check for a following page keeps Next from
                // finishing the wizard when the page is not on this path; the ASSERT below then
                // reports it.
                while (d.PageId() != c.page && d.Page().GetNext())
                {
                    d.Next();
                    // Cancelling on the patch page or after it therefore happens with a patch text
                    // already typed, and still nothing may be handed over.
                    if (d.PageId() == Wizard::kPatchPage)
                        d.Text("s1.1");
                }
                ASSERT_EQ(d.PageId(), c.page);
                d.Cancel();
            });
        EXPECT_EQ(result.answer, krFixtureWizardResult::kCancelled);
        EXPECT_EQ(result.fixture, nullptr);
        EXPECT_EQ(opened.get(), nullptr) << "the wizard was not destroyed";
    }
}

// A run used to finish with a template that had no library definition when the library did not
// know the choice (a manufacturer without types, a search in an empty library, a pick without
// any library); the callers then added or replaced with a fixture they could not patch. Finish
// now stays on the last page and says what is missing.
TEST_F(FixtureWizardTest, FinishIsRefusedWhileTheLibraryLacksTheChoice)
{
    const wxString unknown = "Warning: The fixture library does not know manufacturer \"%s\", "
                             "type \"%s\", mode \"%s\".\nPlease choose another fixture.";
    const wxString nothing =
        "Warning: No fixture chosen.\nPlease choose a fixture from the library.";
    // The library column has three meanings: null takes the library away, an entry without text
    // keeps the one from SetUp, and any other text replaces it for that row.
    const struct
    {
        const char* name;
        bool replace;
        const char* library; // null: no library at all
        std::function<void(const FixtureWizardDriver&)> toLastPage;
        int lastPage;
        wxString message;
    } cases[] = {
        {"adding, a manufacturer without types", false, "",
         [](const FixtureWizardDriver& d) {
             // "Empty" has no modes, so this ends on the name page; three more Next lead over the
             // ID and patch pages to the group page, the last one when adding.
             ToNamePageByPick(d, "Empty", "");
             d.Next();
             d.Next();
             d.Next();
         },
         Wizard::kGroupPage, wxString::Format(unknown, "Empty", "", "")},
        {"replacing, a manufacturer without types", true, "",
         [](const FixtureWizardDriver& d) { ToNamePageByPick(d, "Empty", ""); }, Wizard::kNamePage,
         wxString::Format(unknown, "Empty", "", "")},
        {"replacing, a search in an empty library", true, "manufacturer = \"Acme\"\n",
         [](const FixtureWizardDriver& d) {
             // The search page finds nothing but can still be left. The message then names
             // "Generic" and "Profile", the values the template has without a choice.
             d.Next();
             d.Next();
         },
         Wizard::kNamePage, wxString::Format(unknown, "Generic", "Profile", "")},
        {"adding, a pick without a library", false, nullptr,
         [](const FixtureWizardDriver& d) { d.Radio(Wizard::kPick); }, Wizard::kSelectionPage,
         nothing},
        {"replacing, a pick without a library", true, nullptr,
         [](const FixtureWizardDriver& d) { d.Radio(Wizard::kPick); }, Wizard::kSelectionPage,
         nothing},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.library && *c.library)
            UseLibrary(c.library);
        else if (!c.library)
            g_FixtureLibrary = nullptr;
        const krFixtureWizardResult result =
            RunFixtureWizard(c.replace, wxEmptyString, [&c](const FixtureWizardDriver& d) {
                c.toLastPage(d);
                ASSERT_EQ(d.PageId(), c.lastPage);
                ASSERT_EQ(d.Page().GetNext(), nullptr);
                // Drops whatever the way here has recorded, so that the messages compared after
                // the run come from the Finish attempt alone.
                krTest::ModalAnswers::Clear();
                // Answers the warning; it has to be queued before Next, which opens the message.
                krTest::ModalAnswers::Push(wxID_OK);
                d.Next();
                // Still modal and still on the same page: Finish was turned down. Cancel then ends
                // the run, so the answer is kCancelled.
                EXPECT_TRUE(d.Wizard().IsModal()) << "finished";
                EXPECT_EQ(d.PageId(), c.lastPage);
                d.Cancel();
            });
        EXPECT_EQ(krTest::ModalAnswers::Seen(), std::vector<wxString>({c.message}));
        EXPECT_EQ(result.answer, krFixtureWizardResult::kCancelled);
        EXPECT_EQ(result.fixture, nullptr);
        // Puts the full library back, because the next row may rely on it and only some rows bring
        // their own.
        UseLibrary(std::string(kLibrary) + krTest::kBarBody);
    }
}

// An ID past the fixtures' highest came back as 1: the new fixtures were numbered over the
// show's first ones. The IDs must all fit, or Finish says so.
TEST_F(FixtureWizardTest, FinishIsRefusedWhileTheFixtureIDsDoNotFit)
{
    // The last ID is the first plus the count minus one and may reach 100000: 99991 with 10
    // fixtures ends exactly there, 99992 with 10 would end at 100001. A count of 0 is treated as
    // one fixture, as the last message shows.
    const struct
    {
        int id;
        int count;
        const char* message; // null: finishes
    } cases[] = {
        {100000, 1, nullptr},
        {99991, 10, nullptr},
        {99992, 10,
         "Warning: Fixture IDs go up to 100000: 10 fixture(s) from ID 99992 do not fit.\nPlease "
         "choose a lower ID or fewer fixtures."},
        {150000, 0,
         "Warning: Fixture IDs go up to 100000: 1 fixture(s) from ID 150000 do not fit.\nPlease "
         "choose a lower ID or fewer fixtures."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        const krFixtureWizardResult result =
            RunFixtureWizard(false, wxEmptyString, [&c](const FixtureWizardDriver& d) {
                krTest::ModalAnswers::Clear();
                ToNamePageBySearch(d, "wash", 0);
                // The count is set on the name page and the ID on the page after it; the check on
                // Finish needs both together.
                d.Spin(c.count);
                d.Next();
                d.Spin(c.id);
                d.Next();
                d.Next();
                // An answer is queued only where a warning is expected; the rows that finish must
                // show no message at all.
                if (c.message)
                    krTest::ModalAnswers::Push(wxID_OK);
                d.Next();
                if (c.message)
                {
                    EXPECT_TRUE(d.Wizard().IsModal()) << "finished";
                    d.Cancel();
                }
            });
        if (!c.message)
        {
            EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
            ASSERT_NE(result.fixture, nullptr);
            EXPECT_EQ(result.fixture->IDProperty().GetValue(), static_cast<unsigned int>(c.id));
            // The rest of the round is only for the rows that were refused.
            continue;
        }
        EXPECT_EQ(krTest::ModalAnswers::Seen(), std::vector<wxString>({c.message}));
        EXPECT_EQ(result.answer, krFixtureWizardResult::kCancelled);
    }
}

TEST_F(FixtureWizardTest, ARefusedFinishLetsTheUserChooseAgain)
{
    const krFixtureWizardResult result =
        RunFixtureWizard(false, wxEmptyString, [](const FixtureWizardDriver& d) {
            ToNamePageByPick(d, "Empty", "");
            d.Next();
            d.Next();
            d.Next();
            krTest::ModalAnswers::Clear();
            krTest::ModalAnswers::Push(wxID_OK);
            d.Next();
            // An ASSERT, because the steps below need a wizard that is still open.
            ASSERT_TRUE(d.Wizard().IsModal());
            // Walks back from the group page until the manufacturer page is reached, whatever
            // pages lie between.
            while (d.PageId() != Wizard::kManufacturerPage)
                d.Back();
            d.Choose("Acme");
            d.Next();
            d.Choose("Wash");
            // "Wash" has one mode, so this leads straight to the name page. The next three pass
            // the ID and patch pages to the group page, and the last one finishes.
            d.Next();
            d.Next();
            d.Next();
            d.Next();
            d.Next();
        });
    // Exactly one message: the first Finish was refused and the second went through without a
    // warning.
    EXPECT_EQ(krTest::ModalAnswers::Seen().size(), 1u);
    ASSERT_EQ(result.answer, krFixtureWizardResult::kOk);
    ASSERT_NE(result.fixture, nullptr);
    // The template now has the definition that was missing at the first attempt.
    ASSERT_NE(result.fixture->GetLibFixture(), nullptr);
    EXPECT_EQ(result.fixture->GetLibFixture()->GetType(), "Wash");
}
} // namespace

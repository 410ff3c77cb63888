/*
 * Drives the arrange wizard as a user would and checks which pages it shows, what they offer and
 * which five values it ends up with. Look condenses a page into a Seen and Read condenses the
 * wizard into a Values, so that whole flows can be compared at once. Choose, Tick and Type set a
 * control and then send its event. RunThrough does this inside the modal loop and presses Next
 * page by page, while the last test walks the pages without running the wizard. The fixture holds
 * one wizard at a time, which has to be destroyed before the next is made.
 */
#include "../../Wizard/WizardTestSupport.h"
#include "Canvas/ArrangeObjectsWizard.h"

#include <gtest/gtest.h>

#include <wx/checklst.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <functional>
#include <ostream>
#include <vector>

namespace
{
using namespace wizardTest;
using Wizard = gxArrangeObjectsWizard;

// A 4 x 2 picture in black and white.
const char* ICON[] = {"4 2 2 1", ". c #000000", "# c #FFFFFF", ".#.#", "#.#."};

// The five values the wizard collects.
struct Values
{
    int type;
    // A set of bits in the order of the check list: 1 snaps the selectors, 2 snaps the objects and
    // 4 groups per location, so 6 is the last two together. The other choices are indices of radio
    // entries.
    int snap;
    int width;
    int direction;
    int align;

    bool operator==(const Values& other) const
    {
        return type == other.type && snap == other.snap && width == other.width &&
               direction == other.direction && align == other.align;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Values. Without it a failed comparison would print raw bytes.
void PrintTo(const Values& v, std::ostream* os)
{
    *os << "{type " << v.type << ", snap " << v.snap << ", width " << v.width << ", direction "
        << v.direction << ", align " << v.align << "}";
}

const Values DEFAULTS = {Wizard::ArrangeArray, Wizard::SnapSelectors, 10, Wizard::ClockWise,
                         Wizard::AlignAlign};

// A page as the user sees it: its id, title, entries and what it shows chosen (the radio
// selection, the ticked entries as bits, or the number).
struct Seen
{
    int id;
    wxString title;
    std::vector<wxString> entries;
    int shown;

    bool operator==(const Seen& other) const
    {
        return id == other.id && title == other.title && entries == other.entries &&
               shown == other.shown;
    }
};

void PrintTo(const Seen& s, std::ostream* os)
{
    *os << "{" << s.id << " \"" << s.title.utf8_string() << "\" [";
    for (const wxString& entry : s.entries)
        *os << " \"" << entry.utf8_string() << "\"";
    *os << " ] shows " << s.shown << "}";
}

// The one non-empty label on the page: every page of this wizard has an empty help text.
wxString Title(wxWindow* page)
{
    wxString title;
    for (wxWindow* child : page->GetChildren())
    {
        auto* text = dynamic_cast<wxStaticText*>(child);
        if (text && !text->GetLabel().empty())
        {
            // A second label fails the test but does not stop it; the later label is then the one
            // returned.
            EXPECT_TRUE(title.empty()) << "a second label " << text->GetLabel();
            title = text->GetLabel();
        }
    }
    return title;
}

Seen Look(gxWizardPage* page)
{
    // The -1 stays if the page has none of the three controls looked for below, which sets it
    // apart from a first entry or an empty set of ticks.
    Seen seen{page->GetPageId(), Title(page), {}, -1};
    if (auto* radio = FindChild<wxRadioBox>(page))
    {
        for (unsigned i = 0; i < radio->GetCount(); ++i)
            seen.entries.push_back(radio->GetString(i));
        seen.shown = radio->GetSelection();
    }
    else if (auto* list = FindChild<wxCheckListBox>(page))
    {
        // The bits are or-ed in below, so this has to start at 0: -1 has all bits set already and
        // would hide what is ticked. Entries 0 and 2 ticked give 1 | 4 = 5.
        seen.shown = 0;
        for (unsigned i = 0; i < list->GetCount(); ++i)
        {
            seen.entries.push_back(list->GetString(i));
            if (list->IsChecked(i))
                seen.shown |= 1 << i;
        }
    }
    else if (auto* spin = FindChild<wxSpinCtrl>(page))
    {
        seen.shown = spin->GetValue();
    }
    return seen;
}

// The user picks an entry of a radio page.
void Choose(gxWizardPage* page, int entry)
{
    auto* radio = FindChild<wxRadioBox>(page);
    // A failed ASSERT leaves just this helper, not the test that called it, so the message names
    // the page.
    ASSERT_NE(radio, nullptr) << "page " << page->GetPageId();
    radio->SetSelection(entry);
    // Setting the selection from code sends no event in wx, so the wizard would not learn of the
    // choice without this.
    SendCommand(radio, wxEVT_RADIOBOX, entry);
}

// The user ticks exactly the entries of a check list page whose bits are set.
void Tick(gxWizardPage* page, int bits)
{
    auto* list = FindChild<wxCheckListBox>(page);
    ASSERT_NE(list, nullptr) << "page " << page->GetPageId();
    // Entries whose bits are clear are unticked, so earlier ticks do not linger. Bits beyond the
    // end of the list have no effect: 7 on a page with two entries ticks both and amounts to 3.
    for (unsigned i = 0; i < list->GetCount(); ++i)
        list->Check(i, (bits & (1 << i)) != 0);
    // One event after the loop, so that its handler sees the finished set and no state in between.
    SendCommand(list, wxEVT_CHECKLISTBOX, 0);
}

// The user types into the spin control of the width page.
void Type(gxWizardPage* page, const wxString& text)
{
    auto* spin = FindChild<wxSpinCtrl>(page);
    ASSERT_NE(spin, nullptr) << "page " << page->GetPageId();
    // The value goes in as text, which lets a test enter words and numbers outside the range.
    spin->SetValue(text);
    SendCommand(spin, wxEVT_TEXT);
}

const Seen TYPE_PAGE = {Wizard::TypePage, "Arrange Types", {"Array", "Line", "Circle"}, 0};
// Lines and circles get these two entries; grouping is offered for arrays alone.
const std::vector<wxString> TWO_SNAP_ENTRIES = {"Snap Selectors to Grid", "Snap Objects to Grid"};
const std::vector<wxString> THREE_SNAP_ENTRIES = {"Snap Selectors to Grid", "Snap Objects to Grid",
                                                  "Group objects for each location"};
const Seen WIDTH_PAGE = {Wizard::WidthPage, "Array Width", {}, 10};
const Seen DIRECTION_PAGE = {
    Wizard::DirectionPage, "Direction", {"Clock Wise", "Counter Clock Wise"}, 0};
const Seen ALIGN_PAGE = {Wizard::AlignPage, "Align mode", {"Distribute", "Align"}, 1};

class ArrangeObjectsWizardTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // A test that destroys its wizard and makes no other has to set the pointer to null, or
        // the wizard would be destroyed a second time here.
        if (m_wizard)
            DestroyWizard(m_wizard);
    }

    Wizard* Make(const char** icon = ICON)
    {
        // This overwrites the pointer without destroying the wizard it held; that is up to the
        // caller.
        m_wizard = new Wizard(nullptr, icon);
        return m_wizard;
    }

    // Of use only while the wizard runs, as wx has no current page otherwise. The cast is
    // unchecked and relies on all pages being gxWizardPage.
    gxWizardPage* Current() const { return static_cast<gxWizardPage*>(m_wizard->GetCurrentPage()); }

    Values Read() const
    {
        return {m_wizard->GetArrangeType(), m_wizard->GetSnapOptions(), m_wizard->GetArrayWidth(),
                m_wizard->GetDirection(), m_wizard->GetAlignMode()};
    }

    // Runs the wizard and presses Next until it finishes, calling onPage on every page shown
    // before leaving it; the pages as they were left, in order.
    std::vector<Seen> RunThrough(const std::function<void(gxWizardPage*)>& onPage)
    {
        std::vector<Seen> seen;
        RunDriven(m_wizard, [&] {
            // The longest flow has four pages; a fifth Next means the flow never ends.
            for (int step = 0; step < 5 && m_wizard->IsModal(); ++step)
            {
                gxWizardPage* page = Current();
                onPage(page);
                // Recorded after onPage, so the entry includes the user's change, and before Next,
                // which may move on to another page or end the wizard.
                seen.push_back(Look(page));
                Press(m_wizard, wxID_FORWARD);
            }
        });
        return seen;
    }

    Wizard* m_wizard = nullptr;
};

TEST_F(ArrangeObjectsWizardTest, TitleAndPicture)
{
    Make();
    EXPECT_EQ(m_wizard->GetTitle(), "Arrange Selected Objects");
    ASSERT_TRUE(m_wizard->GetBitmap().IsOk());
    EXPECT_EQ(m_wizard->GetBitmap().GetSize(), wxSize(4, 2));
    // Needed before the second Make, which replaces the pointer. That is also why it is not set to
    // null here.
    DestroyWizard(m_wizard);

    Make(nullptr);
    EXPECT_FALSE(m_wizard->GetBitmap().IsOk()) << "no picture without an icon";
}

TEST_F(ArrangeObjectsWizardTest, FinishingAtOnceGivesTheDefaults)
{
    Make();
    const std::vector<Seen> seen = RunThrough([](gxWizardPage*) {});
    EXPECT_EQ(m_wizard->GetReturnCode(), wxID_OK);
    EXPECT_EQ(Read(), DEFAULTS);
    // The default type is the array, whose flow has no direction page; the direction is still read
    // as clockwise.
    const std::vector<Seen> expected = {
        TYPE_PAGE,
        {Wizard::SnapPage, "Snap to grid options", THREE_SNAP_ENTRIES, Wizard::SnapSelectors},
        WIDTH_PAGE,
        ALIGN_PAGE};
    EXPECT_EQ(seen, expected);
}

TEST_F(ArrangeObjectsWizardTest, EachTypeHasItsOwnFlowOfPages)
{
    struct Case
    {
        int type;
        std::vector<Seen> after; // the pages after the type page, as first shown
    };
    const Case cases[] = {
        {Wizard::ArrangeArray,
         {{Wizard::SnapPage, "Snap to grid options", THREE_SNAP_ENTRIES, 1},
          WIDTH_PAGE,
          ALIGN_PAGE}},
        {Wizard::ArrangeLine,
         {{Wizard::SnapPage, "Snap to grid options", TWO_SNAP_ENTRIES, 1}, ALIGN_PAGE}},
        {Wizard::ArrangeCircle,
         {{Wizard::SnapPage, "Snap to grid options", TWO_SNAP_ENTRIES, 1}, DIRECTION_PAGE}},
    };
    for (const Case& c : cases)
    {
        // The type doubles as the index of its entry on the type page.
        SCOPED_TRACE(TYPE_PAGE.entries[static_cast<size_t>(c.type)]);
        Make();
        const std::vector<Seen> seen = RunThrough([&c](gxWizardPage* page) {
            if (page->GetPageId() == Wizard::TypePage)
                Choose(page, c.type);
        });
        // The choice is made before the page is recorded, so the type page shows the chosen entry
        // and not its initial 0.
        std::vector<Seen> expected = {TYPE_PAGE};
        expected[0].shown = c.type;
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(m_wizard->GetReturnCode(), wxID_OK);
        // Only the type may differ from the defaults, even for values whose page was not shown: a
        // line still reports a width of 10.
        Values values = DEFAULTS;
        values.type = c.type;
        EXPECT_EQ(Read(), values);
        DestroyWizard(m_wizard);
        m_wizard = nullptr;
    }
}

TEST_F(ArrangeObjectsWizardTest, TheArrayWidthStaysWithinOneToAHundred)
{
    const struct
    {
        const char* typed;
        int width;
    } cases[] = {{"25", 25}, {"0", 1},  {"101", 100}, {"100", 100},
                 {"1", 1},   {"-7", 1}, {"wide", 1}}; // text that is no number reads as 0
    Make();
    const std::vector<Seen> seen = RunThrough([&cases, this](gxWizardPage* page) {
        // The callback runs for every page, and the others are left as they are.
        if (page->GetPageId() != Wizard::WidthPage)
            return;
        auto* spin = FindChild<wxSpinCtrl>(page);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->GetMin(), 1);
        EXPECT_EQ(spin->GetMax(), 100);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.typed);
            Type(page, c.typed);
            EXPECT_EQ(m_wizard->GetArrayWidth(), c.width);
        }
        // Leaves the page with a number above the range, to check that the limit of 100 also holds
        // after Next and after finishing.
        Type(page, "101");
    });
    // Guards the index below: the width page is the third of the four.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].shown, 100);
    EXPECT_EQ(m_wizard->GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_wizard->GetArrayWidth(), 100);
}

// The user's answers on the pages each type shows; the values read after finishing.
TEST_F(ArrangeObjectsWizardTest, TheAnswersAreReadAfterFinishing)
{
    struct Case
    {
        const char* name;
        Values answers; // what the user picks on each page the type shows
        Values read;
    };
    // Where a type lacks a page, its answer is not entered and the value read is the default. The
    // line's 7 loses the grouping bit and reads as 3; the circle's 5 likewise reads as 1.
    const Case cases[] = {
        {"array, every page changed", {0, 6, 25, 0, 0}, {0, 6, 25, 0, 0}},
        {"array, nothing snapped", {0, 0, 100, 0, 1}, {0, 0, 100, 0, 1}},
        {"line distributed", {1, 2, 10, 0, 0}, {1, 2, 10, 0, 0}},
        {"line asked to group: it has no such entry", {1, 7, 10, 0, 1}, {1, 3, 10, 0, 1}},
        {"circle counter clockwise", {2, 0, 10, 1, 1}, {2, 0, 10, 1, 1}},
        {"circle asked to group", {2, 5, 10, 0, 1}, {2, 1, 10, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make();
        RunThrough([&c](gxWizardPage* page) {
            switch (page->GetPageId())
            {
            case Wizard::TypePage:
                Choose(page, c.answers.type);
                break;
            case Wizard::SnapPage:
                Tick(page, c.answers.snap);
                break;
            case Wizard::WidthPage:
                Type(page, wxString::Format("%d", c.answers.width));
                break;
            case Wizard::DirectionPage:
                Choose(page, c.answers.direction);
                break;
            case Wizard::AlignPage:
                Choose(page, c.answers.align);
                break;
            }
        });
        EXPECT_EQ(m_wizard->GetReturnCode(), wxID_OK);
        EXPECT_EQ(Read(), c.read);
        DestroyWizard(m_wizard);
        m_wizard = nullptr;
    }
}

TEST_F(ArrangeObjectsWizardTest, ChangingTheTypePutsTheLaterValuesBackToTheDefaults)
{
    Make();
    RunDriven(m_wizard, [this] {
        gxWizardPage* typePage = Current();
        Press(m_wizard, wxID_FORWARD);
        Tick(Current(), Wizard::SnapObjects | Wizard::GroupPerLocation);
        Press(m_wizard, wxID_FORWARD);
        Type(Current(), "25");
        Press(m_wizard, wxID_FORWARD);
        Choose(Current(), Wizard::AlignDistribute);
        EXPECT_EQ(Read(), Values({0, 6, 25, 0, 0}));
        // Three steps back lead from the align page over width and snap to the type page.
        for (int i = 0; i < 3; ++i)
            Press(m_wizard, wxID_BACKWARD);
        ASSERT_EQ(Current(), typePage);

        Choose(typePage, Wizard::ArrangeLine);
        // The reset happens on the choice itself, before Next is pressed: snap goes from 6 to 1,
        // width from 25 to 10 and align from 0 to 1.
        EXPECT_EQ(Read(), Values({1, 1, 10, 0, 1}));
        EXPECT_EQ(Look(typePage->GetNext()).entries, TWO_SNAP_ENTRIES);

        Choose(typePage, Wizard::ArrangeCircle);
        // The circle has no width page, so two steps reach the direction.
        Press(m_wizard, wxID_FORWARD);
        Press(m_wizard, wxID_FORWARD);
        Choose(Current(), Wizard::CounterClockWise);
        EXPECT_EQ(Read(), Values({2, 1, 10, 1, 1}));
        Press(m_wizard, wxID_BACKWARD);
        Press(m_wizard, wxID_BACKWARD);

        Choose(typePage, Wizard::ArrangeArray);
        // The direction goes back as well, from 1 to 0, although the array has no page for it.
        EXPECT_EQ(Read(), DEFAULTS);
        EXPECT_EQ(Look(typePage->GetNext()).entries, THREE_SNAP_ENTRIES);
        Press(m_wizard, wxID_FORWARD);
        // From here on the controls are checked too, since the getters alone would not show a page
        // that still displays an old answer.
        EXPECT_EQ(Look(Current()).shown, Wizard::SnapSelectors);
        Press(m_wizard, wxID_FORWARD);
        EXPECT_EQ(Look(Current()), WIDTH_PAGE) << "the width is 10 again";
        Press(m_wizard, wxID_FORWARD);
        EXPECT_EQ(Look(Current()), ALIGN_PAGE);
        Press(m_wizard, wxID_FORWARD);
    });
    EXPECT_EQ(m_wizard->GetReturnCode(), wxID_OK);
    EXPECT_EQ(Read(), DEFAULTS);
}

TEST_F(ArrangeObjectsWizardTest, AChangeResetsOnlyThePagesAfterIt)
{
    Make();
    // Asks for the first page without running the wizard; the others are reached through GetNext,
    // as there is no current page.
    gxWizardPage* typePage = m_wizard->GetNextPage(gxWIZARD_FIRST_PAGE_REQUEST, nullptr);
    gxWizardPage* snapPage = typePage->GetNext();
    // The width has to come before the align mode, because changing the width resets the align
    // mode. The other way round, align would read 1 below and not 0.
    Type(snapPage->GetNext(), "40");
    Choose(snapPage->GetNext()->GetNext(), Wizard::AlignDistribute);
    EXPECT_EQ(Read(), Values({0, 1, 40, 0, 0}));

    Tick(snapPage, Wizard::SnapObjects);
    // The snap page keeps its new 2, while the two pages after it return to 10 and 1.
    EXPECT_EQ(Read(), Values({0, 2, 10, 0, 1}));
    EXPECT_EQ(Look(snapPage->GetNext()), WIDTH_PAGE);

    Type(snapPage->GetNext(), "40");
    Choose(snapPage->GetNext()->GetNext(), Wizard::AlignDistribute);
    // Going from 40 to 41 resets only the align page behind it.
    Type(snapPage->GetNext(), "41");
    EXPECT_EQ(Read(), Values({0, 2, 41, 0, 1})) << "the width keeps the snap options";
}
} // namespace

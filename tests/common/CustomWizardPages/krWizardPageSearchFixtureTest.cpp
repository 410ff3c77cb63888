// The fixture search page in a wizard of three pages: a counting page 6004, the search page
// 6005 and a counting page 6006, as the fixture wizard places it.
#include "../../baselib/Wizard/WizardTestSupport.h"
#include "CustomWizardPages/krWizardPageSearchFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/srchctrl.h>
#include <wx/uiaction.h>

#include <vector>

namespace
{
using namespace wizardTest;

constexpr int BEFORE = 6004;
constexpr int SEARCH = 6005;
constexpr int AFTER = 6006;

// "~~~" separates the parts of a library string. Three rows hold "acme" (0, 1 and 4) and three
// hold "(1" (0, 3 and 4); the expected indexes in the tests depend on this, so a changed row means
// going through them again.
const std::vector<const char*> LIBRARY = {
    "Acme~~~Spot 575~~~Standard~~~(16)",      "Acme~~~Wash~~~(8)",
    "Brightline~~~LED PAR~~~Extended~~~(24)", "Generic~~~Dimmer~~~(1)",
    "[GDTF] Acme~~~Beam~~~Mode 1~~~(12)",
};
// The rows of LIBRARY as the list shows them.
const std::vector<wxString> SHOWN = {
    "Acme Spot 575 Standard (16)",      "Acme Wash (8)",
    "Brightline LED PAR Extended (24)", "Generic Dimmer (1)",
    "[GDTF] Acme Beam Mode 1 (12)",
};
// Differs from the strings of LIBRARY, so a test can tell a selection the page wrote from one it
// left alone.
const wxString EARLIER_CHOICE = "Earlier~~~Choice~~~(3)";

// Holds the wizard, its log and the string the page writes its choice to. SetUp builds nothing:
// each test calls Make first, with the library it needs, and the helpers that look into m_page
// work only after that.
class SearchPageTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // A test that stops before Make has no wizard. The page was given the address of
        // m_selection, so the wizard has to go here, while the members of the fixture are still
        // alive.
        if (m_wizard)
            DestroyWizard(m_wizard);
    }

    // Builds the chain of pages as Run does, the search page over these library strings.
    void Make(const std::vector<const char*>& library = LIBRARY)
    {
        // The script below captures this array by value, because the wizard goes on using the
        // script after Make has returned.
        wxArrayString strings;
        for (const char* string : library)
            strings.Add(string);
        m_wizard = new ScriptWizard(
            nullptr, m_log,
            [this, strings](ScriptWizard& wizard, int id, gxWizardPage* page) -> gxWizardPage* {
                // The id names the page before the wanted one: FIRST gives page 6004, 6004 gives
                // 6005, 6005 gives 6006, and 6006 gives null, which ends the chain.
                switch (id)
                {
                case FIRST:
                    return new CountingPage(&wizard, BEFORE, page, m_log);
                case BEFORE:
                    m_page = new krWizardPageSearchFixture(&wizard, SEARCH, page, &m_selection,
                                                           "Search for a fixture", strings, "");
                    return m_page;
                case SEARCH:
                    return new CountingPage(&wizard, AFTER, page, m_log);
                default:
                    return nullptr;
                }
            });
        // This one request must also bring about the search page behind the first one, which the
        // assertion checks, since the helpers search the children of m_page.
        m_first = m_wizard->GetNextPage(FIRST, nullptr);
        ASSERT_NE(m_page, nullptr);
    }

    wxSearchCtrl* Box() const { return FindChild<wxSearchCtrl>(m_page); }
    wxListCtrl* List() const { return FindChild<wxListCtrl>(m_page); }
    // The generic list's window of rows, its only child with the header row off; the keys
    // typed in the list go to it.
    wxWindow* ListRows() const { return List()->GetChildren().GetFirst()->GetData(); }

    // One change of the search text, as typing or pasting makes it.
    void Type(const wxString& text) { Box()->SetValue(text); }
    // The search timer's tick, delivered to the page as a timer of the page delivers it.
    void FireTimer()
    {
        // Notify sends the timer event to its owner at once, so the list is already rebuilt when
        // FireTimer returns and no test has to wait out the interval of 500 ms.
        wxTimer tick(m_page);
        tick.Notify();
    }

    // Reads the texts from the control itself, in the order shown, so one comparison covers
    // content, order and number of rows.
    std::vector<wxString> Rows() const
    {
        std::vector<wxString> rows;
        for (long row = 0; row < List()->GetItemCount(); ++row)
            rows.push_back(List()->GetItemText(row));
        return rows;
    }

    // How often the search page asked again for its successor after it was built: once for
    // every row selected.
    long HandOvers() const { return m_log.AskedFor(SEARCH) - 1; }

    // The cast holds because the script hands out nothing but gxWizardPage objects. A wizard has a
    // current page only while it runs, so this is called from inside RunDriven.
    int CurrentPageId() const
    {
        return static_cast<gxWizardPage*>(m_wizard->GetCurrentPage())->GetPageId();
    }

    PageLog m_log;
    ScriptWizard* m_wizard = nullptr;
    gxWizardPage* m_first = nullptr;
    krWizardPageSearchFixture* m_page = nullptr;
    wxString m_selection = EARLIER_CHOICE;
};

// The first row is chosen while the page is being built: one hand-over without any search, and no
// timer left running by the first filling of the list.
TEST_F(SearchPageTest, ListsEveryLibraryStringReadablyAndHandsOverTheFirstAtOnce)
{
    Make();
    EXPECT_EQ(m_first->GetNext(), m_page);
    EXPECT_EQ(m_page->GetPrev(), m_first);
    ASSERT_NE(m_page->GetNext(), nullptr);
    EXPECT_EQ(m_page->GetNext()->GetPageId(), AFTER);

    EXPECT_EQ(Rows(), SHOWN);
    EXPECT_EQ(List()->GetSelectedItemCount(), 1);
    EXPECT_NE(List()->GetItemState(0, wxLIST_STATE_SELECTED), 0);
    EXPECT_EQ(m_selection, LIBRARY[0]);
    EXPECT_EQ(HandOvers(), 1);
    EXPECT_FALSE(m_page->GetSearchTimer().IsRunning());
}

TEST_F(SearchPageTest, LaysOutTheSearchBoxAboveAOneColumnList)
{
    Make();
    wxSizer* sizer = m_page->GetSizer();
    ASSERT_NE(sizer, nullptr);
    ASSERT_EQ(sizer->GetItemCount(), 2u);
    const struct
    {
        wxWindow* window;
        int proportion;
        wxSize minSize;
    } items[] = {{Box(), 0, wxSize(250, -1)}, {List(), 1, wxSize(250, 200)}};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        wxSizerItem* item = sizer->GetItem(i);
        EXPECT_EQ(item->GetWindow(), items[i].window);
        EXPECT_EQ(item->GetProportion(), items[i].proportion);
        // wxALL is made of several border bits. Comparing with the whole mask demands all of them,
        // where a test for non-zero would pass with a border on one side.
        EXPECT_EQ(item->GetFlag() & (wxEXPAND | wxALL), wxEXPAND | wxALL);
        EXPECT_EQ(item->GetBorder(), 5);
        EXPECT_EQ(items[i].window->GetMinSize().x, items[i].minSize.x);
        if (items[i].minSize.y != -1)
        {
            EXPECT_EQ(items[i].window->GetMinSize().y, items[i].minSize.y);
        }
    }

    EXPECT_TRUE(Box()->HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_EQ(Box()->GetValue(), "");
    EXPECT_TRUE(List()->InReportView());
    EXPECT_TRUE(List()->HasFlag(wxLC_NO_HEADER));
    EXPECT_TRUE(List()->HasFlag(wxLC_SINGLE_SEL));
    ASSERT_EQ(List()->GetColumnCount(), 1);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT | wxLIST_MASK_WIDTH);
    List()->GetColumn(0, column);
    EXPECT_EQ(column.GetText(), "Available Fixtures");
    EXPECT_EQ(column.GetAlign(), wxLIST_FORMAT_LEFT);
    EXPECT_EQ(List()->GetColumnWidth(0), 800);
}

// The cases share one page and run in order, so the choice of one carries over to the next: "spot
// acme" finds nothing and must leave the LIBRARY[0] that "acme spot" chose.
TEST_F(SearchPageTest, TheSearchTextIsFoundWholeInAnyCase)
{
    const struct
    {
        const char* search;
        std::vector<size_t> found; // indexes into LIBRARY
    } cases[] = {
        {"acme", {0, 1, 4}},   {"ACME", {0, 1, 4}},
        {"sPoT 5", {0}},       {"wash (8)", {1}}, // a blank in place of "~~~"
        {"acme spot", {0}},    {"spot acme", {}}, // no splitting into words
        {" dimmer ", {3}},                        // no trimming
        {"dimmer  ", {}},      {"(1", {0, 3, 4}},
        {"[gdtf]", {4}},       {"a*e", {}}, // no wildcards
        {"acme~~~wash", {}},                // the rows show no "~~~"
        {"", {0, 1, 2, 3, 4}},
    };
    Make();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.search);
        const wxString before = m_selection;
        Type(c.search);
        FireTimer();
        std::vector<wxString> expected;
        for (size_t index : c.found)
            expected.push_back(SHOWN[index]);
        EXPECT_EQ(Rows(), expected);
        EXPECT_EQ(List()->GetSelectedItemCount(), c.found.empty() ? 0 : 1);
        // The first row found is chosen, and it is handed over in its library form with "~~~", not
        // as shown: "(1" finds 0, 3 and 4 and gives LIBRARY[0].
        EXPECT_EQ(m_selection, c.found.empty() ? before : wxString(LIBRARY[c.found[0]]));
    }
}

TEST_F(SearchPageTest, ASearchThatMatchesNothingEmptiesTheListAndKeepsTheChoice)
{
    Make();
    Type("wash");
    FireTimer();
    const long handOvers = HandOvers();
    // The separator is in the library strings but in none of the shown rows, so this finds
    // nothing, and the choice made by "wash" has to survive.
    Type("~~~");
    FireTimer();
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_EQ(List()->GetSelectedItemCount(), 0);
    EXPECT_EQ(m_selection, LIBRARY[1]);
    EXPECT_EQ(HandOvers(), handOvers);
}

TEST_F(SearchPageTest, QuickChangesRebuildTheListOnceWhenTheTimerFires)
{
    Make();
    const wxTimer& timer = m_page->GetSearchTimer();
    // Each of these texts matches a row, so rebuilding on every change would have brought the
    // hand-overs to 4 before the tick.
    for (const char* text : {"w", "wa", "was"})
    {
        SCOPED_TRACE(text);
        Type(text);
        EXPECT_TRUE(timer.IsRunning());
        EXPECT_TRUE(timer.IsOneShot());
        EXPECT_EQ(timer.GetInterval(), 500);
        EXPECT_EQ(Rows(), SHOWN) << "not rebuilt yet";
        EXPECT_EQ(HandOvers(), 1);
    }
    FireTimer();
    EXPECT_EQ(Rows(), std::vector<wxString>({"Acme Wash (8)"}));
    EXPECT_EQ(HandOvers(), 2) << "one rebuild for three changes";
    EXPECT_EQ(m_selection, LIBRARY[1]);
}

TEST_F(SearchPageTest, AFilteredListHandsOverItsOwnRows)
{
    Make();
    Type("dimmer");
    FireTimer();
    EXPECT_NE(List()->GetItemState(0, wxLIST_STATE_SELECTED), 0);
    EXPECT_EQ(m_selection, LIBRARY[3]) << "not the string of the full list's first row";

    Type("acme ");
    FireTimer();
    ASSERT_EQ(List()->GetItemCount(), 3);
    // Row 2 of the filtered list is the "[GDTF]" row, LIBRARY[4]. Using the row number as a
    // library index would give LIBRARY[2] instead.
    List()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(m_selection, LIBRARY[4]);
    // One hand-over from building, one from each of the two searches and one from the row selected
    // by hand.
    EXPECT_EQ(HandOvers(), 4);
}

TEST_F(SearchPageTest, AnEmptyLibraryLeavesTheCallersStringAlone)
{
    // The braces pass an empty vector, not the default argument. Without rows nothing is selected,
    // so the only request for a successor is the one made while building.
    Make({});
    EXPECT_EQ(List()->GetItemCount(), 0);
    Type("a");
    FireTimer();
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_EQ(m_selection, EARLIER_CHOICE);
    EXPECT_EQ(HandOvers(), 0);
}

TEST_F(SearchPageTest, EnterInTheSearchBoxIsTakenSilently)
{
    Make();
    Type("acme");
    int reachedWizard = 0;
    // This handler does not skip the event, so ProcessEvent would return true even if Enter
    // travelled up to here. The zero count is what shows that it stopped below the wizard.
    m_wizard->Bind(wxEVT_TEXT_ENTER, [&reachedWizard](wxCommandEvent&) { ++reachedWizard; });
    krTest::StdoutCapture output;
    wxCommandEvent enter(wxEVT_TEXT_ENTER, Box()->GetId());
    enter.SetEventObject(Box());
    EXPECT_TRUE(Box()->GetEventHandler()->ProcessEvent(enter));
    EXPECT_EQ(output.Text(), "");
    EXPECT_EQ(reachedWizard, 0);
}

TEST_F(SearchPageTest, ActivatingARowMovesOnWithThatRowChosen)
{
    Make();
    RunDriven(m_wizard, [this] {
        Press(m_wizard, wxID_FORWARD);
        ASSERT_EQ(CurrentPageId(), SEARCH);
        Type("acme");
        FireTimer();
        // Down goes from row 0, selected by the rebuild, to row 1, which is LIBRARY[1] in this
        // search too. Return then activates that row.
        SendKey(ListRows(), wxEVT_CHAR, WXK_DOWN);
        EXPECT_EQ(m_selection, LIBRARY[1]);
        EXPECT_EQ(Box()->GetValue(), "acme") << "keys that type no character stay with the list";
        SendKey(ListRows(), wxEVT_CHAR, WXK_RETURN);
        EXPECT_EQ(CurrentPageId(), AFTER);
        EXPECT_EQ(m_selection, LIBRARY[1]);
        Press(m_wizard, wxID_CANCEL);
    });
}

// A letter typed outside the search box used to go in front of the search text, so typing on
// after the list had the focus scrambled the name being typed.
TEST_F(SearchPageTest, ALetterTypedInTheListEndsTheSearchTextAndTheBoxTakesTheFocus)
{
    Make();
    RunDriven(m_wizard, [this] {
        Press(m_wizard, wxID_FORWARD);
        ASSERT_EQ(CurrentPageId(), SEARCH);
        Type("ac");
        List()->SetFocus();
        // The display server reports the focus and the key in its own time.
        ASSERT_TRUE(krTest::PumpEventsUntil([this] { return List()->HasFocus(); }));
        // The simulated key goes to whichever window has the focus, hence the wait for the list to
        // have it first.
        wxUIActionSimulator().Char('m');
        EXPECT_TRUE(krTest::PumpEventsUntil([this] { return Box()->GetValue() != "ac"; }));
        EXPECT_EQ(Box()->GetValue(), "acm");

        EXPECT_TRUE(krTest::PumpEventsUntil([this] { return Box()->HasFocus(); }));
        long from = -1;
        long to = -1;
        // "acm" has three characters, so 3 is the position behind the last one. Selected text
        // would be replaced by the next letter typed.
        Box()->GetSelection(&from, &to);
        EXPECT_EQ(from, 3);
        EXPECT_EQ(to, 3) << "no text selected";
        EXPECT_EQ(Box()->GetInsertionPoint(), 3);

        // With the box focused, a character that reaches the page is left to the box.
        wxKeyEvent letter(wxEVT_CHAR);
        letter.m_keyCode = 'x';
        letter.m_uniChar = 'x';
        letter.SetEventObject(m_page);
        m_page->GetEventHandler()->ProcessEvent(letter);
        EXPECT_EQ(Box()->GetValue(), "acm");
        Press(m_wizard, wxID_CANCEL);
    });
}
} // namespace

#include "DialogScript.h"
#include "TestSupport.h"

#include "Dialogs/krStringDialog.h"
#include "Canvas/krUniverseCanvas.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "List/gxBaseListPropertyGrid.h"
#include "List/krFilterList.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "TabPanel/krNewTabRunner.h"
#include "TabPanel/krTabKinds.h"
#include "TabPanel/krTabPanel.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
// The "+" page is itself a page and stays last, so GetPageCount() is one more than the number of
// real tabs, and a tab added without a flex tab lands at the old page count minus one.
class TabPanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The global has to point at this test's pool before the panel is built, since lists and
        // objects made later work on g_Pool rather than on a pool passed to them by the fixture.
        g_Pool = &m_pool;
        g_PropertyGrid = nullptr;
        m_frame = new wxFrame(nullptr, wxID_ANY, "tabs", wxPoint(0, 0), wxSize(900, 500));
        m_panel = new krTabPanel(m_frame, 17, "0", nullptr);
        m_frame->Show();
        krTest::PumpEvents();
    }

    // The order matters: observers and references are dropped first, then the panel lets go of the
    // pool, then the windows die, and the pool is emptied last, so no window is left to look at an
    // object that has gone.
    void TearDown() override
    {
        krSetNewTabRunner(nullptr);
        // As the main window shuts down: the observers go, then the lists let go of the pool.
        m_pool.RemoveAllReferences();
        for (gxObjectWithProperties* object : *m_pool.GetPool())
            object->RemoveAllReferences();
        m_panel->SetAllPoolToNULL();
        m_frame->Destroy();
        // A top-level window's Destroy() is put off until the event loop is idle. Pumping here
        // makes the frame and panel go while the pool still has its objects.
        krTest::PumpEvents();
        m_pool.RemoveAll(false, true, false);
    }

    // Makes a plain page that is neither list nor monitor. The tests add it with an empty caption,
    // so the panel falls back on the window name for the tab text. The panel is its parent and so
    // owns it.
    wxPanel* Window(const wxString& name)
    {
        return new wxPanel(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name);
    }

    // Reads the texts on the tabs, which may be shortened, not the window names. The closing "+"
    // is included, so expected values end with it.
    std::vector<wxString> Captions() const
    {
        std::vector<wxString> captions;
        for (size_t i = 0; i < m_panel->GetPageCount(); ++i)
            captions.push_back(m_panel->GetPageText(i));
        return captions;
    }

    static krTabInfo ListDescription(const wxString& name, const wxString& filter)
    {
        krTabInfo description;
        description.Type = "krFilterList";
        description.Name = name;
        description.Filter = filter;
        return description;
    }

    // Gives null when the page is not a krFilterList. The waiting-tab tests rely on this to see
    // that a list has not been made yet.
    krFilterList* ListAt(int page) const
    {
        return dynamic_cast<krFilterList*>(m_panel->GetPage(page));
    }

    // As a member the pool outlives TearDown, which destroys the windows that use it.
    gxPool m_pool{100000};
    // Both windows are raw pointers because wxWidgets owns them: the panel is a child of the frame
    // and is destroyed with it.
    wxFrame* m_frame = nullptr;
    krTabPanel* m_panel = nullptr;
};

TEST_F(TabPanelTest, ANewPanelHasOnlyTheAddTabPage)
{
    EXPECT_EQ(Captions(), std::vector<wxString>{"+"});
    // The constructor was given 17 and "0": the name is taken as it is, while the window's ID is
    // 6000 whatever was passed here.
    EXPECT_EQ(m_panel->GetId(), 6000);
    EXPECT_EQ(m_panel->GetName(), "0");
    EXPECT_EQ(m_panel->GetFlexTab(), -1);
}

// The page arithmetic of adding and closing tabs around the flex tab.
TEST_F(TabPanelTest, TabsGoBeforeTheFlexTabAndANewFlexTabReplacesTheOld)
{
    m_panel->AddTab(Window("A"), "", krTabPanel::kAppend);
    m_panel->AddTab(Window("B"), "", krTabPanel::kAppend);
    // A weak reference turns null when its window is destroyed, which is the way to test for that
    // without touching a dead pointer.
    wxWeakRef<wxWindow> flex(Window("F"));
    m_panel->AddTab(flex, "", krTabPanel::kFlex);
    EXPECT_EQ(Captions(), (std::vector<wxString>{"A", "B", "F", "+"}));
    EXPECT_EQ(m_panel->GetFlexTab(), 2);

    // The flex tab sits at index 2, so C is inserted there and F is pushed on to 3. The flex index
    // has to follow, or the next flex tab would replace the wrong page.
    m_panel->AddTab(Window("C"), "", krTabPanel::kAppend);
    EXPECT_EQ(Captions(), (std::vector<wxString>{"A", "B", "C", "F", "+"}));
    EXPECT_EQ(m_panel->GetFlexTab(), 3);

    wxWindow* g = Window("G");
    // G takes over index 3 from F, so the page count stays the same, and G becomes the selected
    // tab.
    m_panel->AddTab(g, "", krTabPanel::kFlex);
    EXPECT_EQ(Captions(), (std::vector<wxString>{"A", "B", "C", "G", "+"}));
    EXPECT_EQ(m_panel->GetFlexTab(), 3);
    EXPECT_EQ(m_panel->GetFlexWindow(), g);
    EXPECT_EQ(m_panel->GetSelection(), 3);
    // F has already left the notebook, but its window is destroyed only once events have run.
    krTest::PumpEvents();
    EXPECT_FALSE(flex) << "the replaced flex tab's window is destroyed";
}

TEST_F(TabPanelTest, WithoutAFlexTabOrWithOneAtTheFrontTheNewFlexTabGoesBeforeThePlusPage)
{
    m_panel->AddTab(Window("A"), "", krTabPanel::kAppend);
    m_panel->AddTab(Window("F"), "", krTabPanel::kFlex);
    EXPECT_EQ(Captions(), (std::vector<wxString>{"A", "F", "+"}));
    EXPECT_EQ(m_panel->GetFlexTab(), 1);

    // A flex index of 0 does not lead to a replacement: A keeps its place, G goes in at index 2
    // before "+", and the flex index becomes 2.
    m_panel->SetFlexTab(0);
    m_panel->AddTab(Window("G"), "", krTabPanel::kFlex);
    EXPECT_EQ(Captions(), (std::vector<wxString>{"A", "F", "G", "+"}));
    EXPECT_EQ(m_panel->GetFlexTab(), 2);
}

TEST_F(TabPanelTest, ClosingATabMovesOrReleasesTheFlexTab)
{
    // The tab to close, the captions that should remain, and the flex index expected afterwards.
    struct Case
    {
        int closed;
        std::vector<wxString> left;
        int flex;
    };
    // Each case starts from A, B, F, C, "+" with the flex tab at 2. Closing 0 lies before it and
    // shifts it to 1, closing 2 is the flex tab itself and leaves -1, and closing 3 lies after it
    // and changes nothing.
    const Case cases[] = {
        {0, {"B", "F", "C", "+"}, 1},
        {2, {"A", "B", "C", "+"}, -1},
        {3, {"A", "B", "F", "+"}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.closed);
        // Empties the panel down to the "+" page between cases. The flex index is then cleared by
        // hand, so that F is added as a first flex tab and not as a replacement.
        while (m_panel->GetPageCount() > 1)
            m_panel->DeletePage(0);
        m_panel->SetFlexTab(-1);
        m_panel->AddTab(Window("A"), "", krTabPanel::kAppend);
        m_panel->AddTab(Window("B"), "", krTabPanel::kAppend);
        m_panel->AddTab(Window("F"), "", krTabPanel::kFlex);
        // AddTab with kAppend would put C before the flex tab, so the page is inserted directly to
        // get a tab behind it.
        m_panel->InsertPage(3, Window("C"), "C");
        m_panel->SetSelection(c.closed);

        m_panel->OnContextMenuResult(krTabPanel::kCloseTab);
        EXPECT_EQ(Captions(), c.left);
        EXPECT_EQ(m_panel->GetFlexTab(), c.flex);
    }
}

TEST_F(TabPanelTest, TheTabMenuOffersWhatSuitsTheSelectedTab)
{
    m_panel->AddTab(Window("A"), "", krTabPanel::kAppend);
    // The caller owns the menu that is returned, hence the unique_ptr, and reset() frees the first
    // menu when the second is made.
    std::unique_ptr<wxMenu> menu(m_panel->CreateContextMenu());
    EXPECT_EQ(krTest::MenuTexts(*menu), (std::vector<wxString>{"Change name", "Create copy"}));

    m_panel->AddTab(ListDescription("Universes", "GenericDescription==Universe"),
                    krTabPanel::kFlex);
    // The list came in as the flex tab and is selected, so the entries for closing, filtering,
    // moving and pinning join the two that the lone plain window had.
    menu.reset(m_panel->CreateContextMenu());
    EXPECT_EQ(krTest::MenuTexts(*menu),
              (std::vector<wxString>{"Close active tab", "Change filter", "Change name",
                                     "Create copy", "Move to other panel", "Pin Flex Tab"}));

    // Pinning turns the flex tab into an ordinary one: no index and no window count as flex any
    // more, so a later flex tab would not replace it.
    m_panel->OnContextMenuResult(krTabPanel::kPinFlexTab);
    EXPECT_EQ(m_panel->GetFlexTab(), -1);
    EXPECT_EQ(m_panel->GetFlexWindow(), nullptr);
}

TEST_F(TabPanelTest, CopyAndMoveDescribeTheTabInTheScratchDescription)
{
    m_panel->AddTab(ListDescription("Universes", "GenericDescription==Universe"),
                    krTabPanel::kAppend);
    m_panel->AddTab(Window("B"), "", krTabPanel::kAppend);

    m_panel->SetSelection(0);
    // Moving writes the tab into g_TabInfo and marks it as pending. At index 0 the tab is
    // described but kept, while B at index 1 is taken out further down.
    m_panel->OnContextMenuResult(krTabPanel::kMoveToOtherPanel);
    EXPECT_EQ(Captions(), (std::vector<wxString>{"Universes", "B", "+"})) << "the first tab stays";
    EXPECT_TRUE(g_TabInfo.TabPending);
    EXPECT_TRUE(g_TabInfo.MoveTab);
    EXPECT_EQ(g_TabInfo.Type, "krFilterList");
    EXPECT_EQ(g_TabInfo.Filter, "GenericDescription==Universe");

    m_panel->SetSelection(1);
    m_panel->OnContextMenuResult(krTabPanel::kCreateCopy);
    // The move before left MoveTab true, so the copy has to clear it, or the tab would be treated
    // as moved.
    EXPECT_FALSE(g_TabInfo.MoveTab);
    EXPECT_EQ(g_TabInfo.Name, "B");
    m_panel->OnContextMenuResult(krTabPanel::kMoveToOtherPanel);
    EXPECT_EQ(Captions(), (std::vector<wxString>{"Universes", "+"}));
}

TEST_F(TabPanelTest, CaptionsLoseOneCharacterOfTheFirstLongestNameUntilTheyFit)
{
    EXPECT_EQ(krTabPanel::GetLongestStringIndex({}), -1);
    EXPECT_EQ(krTabPanel::GetLongestStringIndex(wxArrayString{}), -1);
    wxArrayString names;
    names.Add("ab");
    names.Add("xyzw");
    names.Add("klmn");
    // "xyzw" and "klmn" are both four long, and the first of them wins, which gives index 1.
    EXPECT_EQ(krTabPanel::GetLongestStringIndex(names), 1);
    // The last three characters go and two dots are added, so each pass makes the text one
    // shorter. Applied again to "abcd.." this gives "abc..", so the dots do not pile up.
    EXPECT_EQ(krTabPanel::GetShortenedString("xyzw"), "x..");
    EXPECT_EQ(krTabPanel::GetShortenedString("abc"), "..");

    m_frame->SetClientSize(300, 400);
    m_panel->SetSize(300, 400);
    // The name has 28 characters, and 30 with its number. A caption that is shorter than the bare
    // name has therefore been cut at least three times.
    const wxString name = "A rather long name for a tab";
    for (int i = 0; i < 5; ++i)
        m_panel->AddTab(Window(name + wxString::Format(" %d", i)), "", krTabPanel::kAppend);
    m_panel->SetTabNames();

    // Leaves out the last page, "+", which is not shortened.
    for (size_t i = 0; i + 1 < m_panel->GetPageCount(); ++i)
    {
        const wxString caption = m_panel->GetPageText(i);
        EXPECT_TRUE(caption.EndsWith("..")) << caption;
        EXPECT_LT(caption.length(), name.length());
        // Only the caption is cut. The window keeps its full name, so the text can be worked out
        // afresh from it.
        EXPECT_EQ(m_panel->GetPage(i)->GetName(), name + wxString::Format(" %d", int(i)));
    }
    // The first longest goes first: no caption is two characters shorter than another.
    size_t shortest = 1000, longest = 0;
    for (size_t i = 0; i + 1 < m_panel->GetPageCount(); ++i)
    {
        shortest = std::min(shortest, m_panel->GetPageText(i).length());
        longest = std::max(longest, m_panel->GetPageText(i).length());
    }
    EXPECT_LE(longest - shortest, 1u);
}

TEST_F(TabPanelTest, ChangeFilterAndChangeNameAskWithTheTextDialog)
{
    // One universe in the pool makes the row count meaningful: once the filter asks for network
    // items, the list must drop to no rows.
    m_pool.PushBack(new krUniverse, true, false);
    m_panel->AddTab(ListDescription("Universes", "GenericDescription==Universe"),
                    krTabPanel::kAppend);
    std::vector<wxString> asked;
    wxString answer = "GenericDescription==Network Item";
    // The script answers each krStringDialog that opens. It holds answer by reference, so
    // assigning a new text between two menu calls changes what the next dialog is given.
    krTest::DialogScript<krStringDialog> script([&](krStringDialog& dialog) {
        asked.push_back(dialog.GetTitle() + ": " + dialog.GetValue());
        dialog.GetTextField()->SetValue(answer);
        return wxID_OK;
    });

    m_panel->OnContextMenuResult(krTabPanel::kChangeFilter);
    EXPECT_EQ(ListAt(0)->GetFilterBar()->GetPreDefinedFilter(), answer);
    EXPECT_EQ(ListAt(0)->GetListCtrl()->GetItemCount(), 0);

    answer = "Lights";
    m_panel->OnContextMenuResult(krTabPanel::kChangeName);
    EXPECT_EQ(ListAt(0)->GetName(), "Lights");
    EXPECT_EQ(Captions(), (std::vector<wxString>{"Lights", "+"}));
    // Each dialog opened with the current value, first the filter and then the name, and not with
    // an empty field.
    EXPECT_EQ(asked,
              (std::vector<wxString>{"Change the default filter: GenericDescription==Universe",
                                     "Change the name: Universes"}));
}

TEST_F(TabPanelTest, ATypedTermBecomesANewListFilteredByBoth)
{
    m_panel->AddTab(ListDescription("Universes", "GenericDescription==Universe"),
                    krTabPanel::kAppend);
    wxString proposed;
    // The first round types a name but cancels, so the dialog's text alone must not create a tab.
    int answer = wxID_CANCEL;
    krTest::DialogScript<krStringDialog> script([&](krStringDialog& dialog) {
        proposed = dialog.GetValue();
        dialog.GetTextField()->SetValue("Art-Net only");
        return answer;
    });
    // Sends the event through the list's own handler, as if the term came from its filter bar.
    // ProcessEvent returns after the dialog has been answered, so the result can be checked
    // straight away.
    const auto typeTerm = [&] {
        wxCommandEvent event(gxEVT_FILTER_STRING, -1);
        event.SetString("Art-Net");
        ListAt(0)->GetEventHandler()->ProcessEvent(event);
    };

    typeTerm();
    // The proposal is the typed term followed by the name of the list it was typed in.
    EXPECT_EQ(proposed, "Art-Net Universes");
    EXPECT_EQ(m_panel->GetPageCount(), 2u) << "cancelled: nothing added";

    answer = wxID_OK;
    typeTerm();
    ASSERT_EQ(Captions(), (std::vector<wxString>{"Universes", "Art-Net only", "+"}));
    // The new filter is the old one, a comma and the term, so the new list narrows the first one,
    // which stays as it was.
    EXPECT_EQ(ListAt(1)->GetFilterBar()->GetPreDefinedFilter(),
              "GenericDescription==Universe,Art-Net");
}

TEST_F(TabPanelTest, ListTabsAreMadeForTheFirstKindTheFilterNames)
{
    struct Case
    {
        const char* filter;
        bool made;
        // Only universe lists refresh changed rows only while shown.
        bool universes;
    };
    // The kind is found even when its term comes second, as in the "GenericName=x," case. A filter
    // that joins universes and network items with "+" still makes a list, but not one that counts
    // as a pure universe list. An unknown or empty filter adds no page.
    const Case cases[] = {
        {"GenericDescription==Universe", true, true},
        {"GenericName=x,GenericDescription==Network Item", true, false},
        {"GenericDescription==Universe+GenericDescription==Network Item", true, false},
        {"GenericDescription==Group", true, false},
        {"GenericDescription==Scene", true, false},
        {"GenericDescription==Draw Object", true, false},
        {"GenericDescription==Nothing", false, false},
        {"", false, false},
    };
    krUniverse universe;
    krNetworkItem item;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.filter);
        const size_t pages = m_panel->GetPageCount();
        m_panel->AddTab(ListDescription("List", c.filter), krTabPanel::kAppend);
        ASSERT_EQ(m_panel->GetPageCount(), pages + (c.made ? 1 : 0));
        if (!c.made)
            continue;
        // The count before adding included "+", so the new tab is at that count minus one: with
        // only "+" present, pages is 1 and the list is at index 0.
        krFilterList* list = ListAt(static_cast<int>(pages) - 1);
        EXPECT_EQ(list->IsUpdateOnlyWhileShown(), c.universes);
        EXPECT_EQ(list->GetFilterBar()->GetPreDefinedFilter(), c.filter);
    }
}

TEST_F(TabPanelTest, AListDescriptionsColumnsAreShownAtTheContentScale)
{
    // With a factor of 2 the described widths 80 and 40 must appear as 160 and 80 on screen.
    g_ContentScaleFactor = 2.0f;
    for (int id : {10, 2, 7})
    {
        auto* universe = new krUniverse;
        universe->IDProperty().SetValue(id);
        m_pool.PushBack(universe, true, false);
    }
    krTabInfo description = ListDescription("Universes", "GenericDescription==Universe");
    description.ColumnNames.Add("Name");
    description.ColumnNames.Add("ID");
    description.ColumnSizes.Add(80);
    description.ColumnSizes.Add(40);

    m_panel->AddTab(description, krTabPanel::kAppend);
    krFilterList* list = ListAt(0);
    ASSERT_NE(list, nullptr);
    const wxArrayInt sizes = list->GetShownColumnSizes();
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], 160);
    EXPECT_EQ(sizes[1], 80);
    EXPECT_TRUE(list->IsUpdateOnlyWhileShown());
    // Sorted by the first column: every universe is "New Universe", so by ID in the second.
    EXPECT_EQ(list->GetListCtrl()->GetItemCount(), 3);

    // Describing the page divides the scale out again, giving 80 and 40. Without that, widths
    // would grow each time a layout is written and read back.
    krTabInfo back;
    m_panel->GetTabInfoForPage(0, back);
    EXPECT_EQ(back.ColumnSizes, description.ColumnSizes);
    EXPECT_EQ(back.ColumnNames, description.ColumnNames);
}

TEST_F(TabPanelTest, SelectingAHiddenUniverseListRefreshesItsRows)
{
    auto* universe = new krUniverse;
    m_pool.PushBack(universe, true, false);
    m_panel->AddTab(ListDescription("Universes", "GenericDescription==Universe"),
                    krTabPanel::kAppend);
    m_panel->AddTab(Window("B"), "", krTabPanel::kAppend);
    krFilterList* list = ListAt(0);
    // Adding B selected it and hid the list, which is the state this test needs.
    ASSERT_FALSE(list->IsShown());

    universe->NameProperty().SetValue("Stage left");
    // The list is told of the change but is hidden, so its row keeps the old text until the tab is
    // selected. Column 1 holds the name.
    universe->Notify(gxEVT_OBJECT_CHANGED);
    EXPECT_EQ(list->GetListCtrl()->GetItemText(0, 1), "New Universe");

    m_panel->SetSelection(0);
    EXPECT_EQ(list->GetListCtrl()->GetItemText(0, 1), "Stage left");
}

TEST_F(TabPanelTest, ThePlusPageRunsTheWizardAndOtherwiseKeepsTheSelectedTab)
{
    // Stands in for the wizard: it counts its runs and returns whatever make produces, where null
    // means that no tab was created.
    struct Runner : krNewTabRunner
    {
        std::function<wxWindow*(wxWindow*)> make;
        int runs = 0;
        wxWindow* Run(wxWindow* parent) override
        {
            ++runs;
            return make(parent);
        }
    };
    auto owned = std::make_unique<Runner>();
    // Ownership goes to krSetNewTabRunner, so a raw pointer is kept for changing make and reading
    // runs. TearDown replaces the runner after its last use here.
    Runner* runner = owned.get();
    runner->make = [](wxWindow*) { return nullptr; };
    krSetNewTabRunner(std::move(owned));
    m_panel->AddTab(Window("A"), "", krTabPanel::kAppend);
    m_panel->AddTab(Window("B"), "", krTabPanel::kAppend);
    m_panel->SetSelection(0);

    // With A and B present, index 2 is the "+" page. The runner returns null, so the selection
    // goes back to A and "+" does not stay selected.
    m_panel->SetSelection(2);
    EXPECT_EQ(runner->runs, 1);
    EXPECT_EQ(m_panel->GetSelection(), 0);

    runner->make = [](wxWindow* parent) {
        return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "New");
    };
    m_panel->SetSelection(2);
    EXPECT_EQ(Captions(), (std::vector<wxString>{"A", "B", "New", "+"}));
    // The new page took index 2 and pushed "+" to 3, so the selection is on the new tab.
    EXPECT_EQ(m_panel->GetSelection(), 2);
}

TEST_F(TabPanelTest, ADoubleClickOnTheTabRowSelectsEveryRowOfTheList)
{
    for (int i = 0; i < 3; ++i)
        m_pool.PushBack(new krUniverse, true, false);
    m_panel->AddTab(ListDescription("Universes", "GenericDescription==Universe"),
                    krTabPanel::kAppend);
    // The event carries the panel's ID and object, so that it is taken for one of the panel's own.
    wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_BG_DCLICK, m_panel->GetId());
    event.SetEventObject(m_panel);
    m_panel->GetEventHandler()->ProcessEvent(event);
    for (gxObjectWithProperties* object : *m_pool.GetPool())
        EXPECT_TRUE(object->IsSelected());
}

TEST_F(TabPanelTest, HasFilterListWithFilterSeesClosedLists)
{
    m_panel->AddTab(ListDescription("Universes", "GenericDescription==Universe"),
                    krTabPanel::kAppend);
    m_panel->AddTab(Window("B"), "", krTabPanel::kAppend);
    m_panel->SetSelection(0);
    // The list leaves the notebook but is still found by its filter in the check below.
    m_panel->OnContextMenuResult(krTabPanel::kCloseTab);
    EXPECT_TRUE(m_panel->HasFilterListWithFilter("GenericDescription==Universe"));
    EXPECT_FALSE(m_panel->HasFilterListWithFilter("GenericDescription==VLAN"));
}

// An object that opens a view of itself as the flex tab when it is activated.
class ViewOpeningObject : public krUniverse
{
public:
    explicit ViewOpeningObject(krTabPanel* panel) : m_panel(panel) {}
    // Runs inside the activation handler of the list that shows this object. If that list is the
    // flex tab, this call takes it out of the notebook while it is still on the call stack.
    void Activate() override
    {
        m_panel->AddTab(new wxPanel(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "View"),
                        "", krTabPanel::kFlex);
    }

private:
    // Not owned. The panel must exist for as long as the object can be activated.
    krTabPanel* m_panel;
};

// A row activated in the list that is the flex tab replaces that list: the list used to be
// destroyed while its own handler was still running.
TEST_F(TabPanelTest, AFlexListWhoseRowOpensANewFlexTabOutlivesItsOwnEvent)
{
    m_pool.PushBack(new ViewOpeningObject(m_panel), true, false);
    m_panel->AddTab(Window("A"), "", krTabPanel::kAppend);
    m_panel->AddTab(ListDescription("Universes", "GenericDescription==Universe"),
                    krTabPanel::kFlex);
    wxWeakRef<wxWindow> list(ListAt(1));
    ASSERT_EQ(ListAt(1)->GetListCtrl()->GetItemCount(), 1);

    gxBaseListPropertyGrid* rows = ListAt(1)->GetListCtrl();
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, rows->GetId());
    activated.SetEventObject(rows);
    // Row 0 is the ViewOpeningObject, the one row in the list, as asserted above.
    activated.m_itemIndex = 0;
    rows->GetEventHandler()->ProcessEvent(activated);

    EXPECT_EQ(Captions(), (std::vector<wxString>{"A", "View", "+"}));
    EXPECT_TRUE(list) << "the list whose event it is lives until the event is done";
    // The list was already off the tab row after the event. Its window goes only now, when none of
    // its code is running.
    krTest::PumpEvents();
    EXPECT_FALSE(list);
}

// A saved monitor tab names its universe by ID and type: the universe is found or made, and
// the monitor takes back its views, mode and history window.
TEST_F(TabPanelTest, AMonitorTabIsRebuiltFromItsDescriptionAndDescribedAgain)
{
    krSingleTypeList universes("Universe", &m_pool);
    // Set before the tab is added, because building the monitor looks up its universe, or makes
    // it, by ID and type.
    g_UniverseList = &universes;
    krTabInfo description;
    description.Type = "krUniverseCanvas";
    description.Name = "View Stage";
    description.Universe_ID = 3;
    description.Universe_Type = krUNIVERSE_ARTNET;
    description.Zoom = 5000;
    description.Options = 22;
    m_panel->AddTab(description, krTabPanel::kAppend);
    // ID 0 with the sACN type is refused, so the page count stays as it was after the valid
    // description.
    krTabInfo invalid = description;
    invalid.Universe_ID = 0;
    invalid.Universe_Type = krUNIVERSE_SACN;
    m_panel->AddTab(invalid, krTabPanel::kAppend);
    EXPECT_EQ(Captions(), (std::vector<wxString>{"View Stage", "+"}))
        << "no monitor for a universe that cannot be";

    auto* monitor = dynamic_cast<krUniverseCanvas*>(m_panel->GetPage(0));
    ASSERT_NE(monitor, nullptr);
    ASSERT_NE(monitor->GetUniverse(), nullptr);
    EXPECT_EQ(monitor->GetUniverse(), krUniverse::FindUniverse(3, krUNIVERSE_ARTNET));
    EXPECT_EQ(monitor->GetMode(), krUniverseCanvas::kFixtureMode);
    krTabInfo written;
    m_panel->GetTabInfoForPage(0, written);
    EXPECT_EQ(written.Type, "krUniverseCanvas");
    EXPECT_EQ(written.Name, "View Stage");
    EXPECT_EQ(written.Universe_ID, 3);
    EXPECT_EQ(written.Universe_Type, krUNIVERSE_ARTNET);
    EXPECT_EQ(written.Zoom, 5000.0f);
    EXPECT_EQ(written.Options, 22);

    // Cleared up here and not left to TearDown, because universes is a local that is gone by then.
    // The monitor lets go first, then pending events and the pool's objects go, and the global is
    // reset while the list still exists.
    m_panel->SetAllPoolToNULL();
    EXPECT_EQ(monitor->GetUniverse(), nullptr);
    m_pool.DeletePendingEvents();
    m_pool.RemoveAll(false, true, false);
    g_UniverseList = nullptr;
}

// A closed monitor would go on polling its universe, and a port's view would keep the node
// reporting: it goes with its tab, while a closed list stays a hidden child of the panel.
TEST_F(TabPanelTest, AClosedMonitorTabIsDestroyed)
{
    m_panel->AddTab(ListDescription("Universes", "GenericDescription==Universe"),
                    krTabPanel::kAppend);
    wxWeakRef<wxWindow> monitor(new krUniverseCanvas(m_panel, -1, "View", nullptr));
    m_panel->AddTab(monitor, "", krTabPanel::kAppend);
    wxWeakRef<wxWindow> list(ListAt(0));

    m_panel->SetSelection(1);
    m_panel->OnContextMenuResult(krTabPanel::kCloseTab);
    EXPECT_EQ(Captions(), (std::vector<wxString>{"Universes", "+"}));
    // No events are pumped before this check: the monitor is destroyed within the close itself,
    // unlike a replaced flex list.
    EXPECT_FALSE(monitor);
    m_panel->AddTab(Window("A"), "", krTabPanel::kAppend);
    m_panel->SetSelection(0);
    m_panel->OnContextMenuResult(krTabPanel::kCloseTab);
    EXPECT_EQ(Captions(), (std::vector<wxString>{"A", "+"}));
    EXPECT_TRUE(list);
}
} // namespace

namespace
{
// Every row's cells, row after row, as the list shows them.
std::vector<wxString> RowTexts(krFilterList& list)
{
    std::vector<wxString> texts;
    gxBaseListPropertyGrid& rows = *list.GetListCtrl();
    // Reads the control and not the pool, so two lists compare equal only if their rows, row order
    // and columns all agree.
    for (long row = 0; row < rows.GetItemCount(); ++row)
        for (int column = 0; column < rows.GetColumnCount(); ++column)
            texts.push_back(rows.GetItemText(row, column));
    return texts;
}

void AddUniverses(gxPool& pool, std::initializer_list<int> ids)
{
    for (int id : ids)
    {
        auto* universe = new krUniverse;
        // The ID is set before the object enters the pool, so a list that follows the pool sees it
        // with its final value.
        universe->IDProperty().SetValue(id);
        pool.PushBack(universe, true, false);
    }
}

// Covers AddTabWhenShown, which adds a page that holds the description in place of the list.
// ListAt gives null for such a page until the panel has swapped the list in.
class WaitingListTabTest : public TabPanelTest
{
protected:
    // A description of a universe list with its own columns.
    static krTabInfo Universes()
    {
        krTabInfo description = ListDescription("Universes", "GenericDescription==Universe");
        description.FilterHistory.Add("ID>3");
        description.ColumnNames.Add("Name");
        description.ColumnNames.Add("ID");
        description.ColumnSizes.Add(120);
        description.ColumnSizes.Add(50);
        return description;
    }

    // Shows the page as a layout selects it, and lets the panel finish with it.
    void Show(int page)
    {
        m_panel->SetSelection(static_cast<size_t>(page));
        // Selecting alone is not enough: the panel makes the list afterwards, when events run.
        krTest::PumpEvents();
    }
};

TEST_F(WaitingListTabTest, AListTabWaitsHiddenAndIsMadeWithEveryRowWhenFirstShown)
{
    AddUniverses(m_pool, {10, 2});
    // The next tab is added before any events are pumped, so this page is hidden again by the time
    // the panel could make its list.
    m_panel->AddTabWhenShown(Universes(), krTabPanel::kAppend);
    // Made at once, beside it: a list that follows the pool from the start.
    m_panel->AddTab(Universes(), krTabPanel::kAppend);
    krTest::PumpEvents();
    EXPECT_EQ(ListAt(0), nullptr) << "a hidden list is not made";
    krFilterList* made = ListAt(1);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(m_panel->HasFilterListWithFilter("GenericDescription==Universe"));

    // Arrives while the first tab is still waiting. Its list must show 3 rows, the two from the
    // start and this one, exactly like the list that followed the pool throughout.
    AddUniverses(m_pool, {7});
    Show(0);
    krFilterList* waited = ListAt(0);
    ASSERT_NE(waited, nullptr);
    EXPECT_EQ(Captions(), (std::vector<wxString>{"Universes", "Universes", "+"}));
    EXPECT_EQ(m_panel->GetSelection(), 0);
    EXPECT_TRUE(waited->IsShown());
    EXPECT_EQ(waited->GetShownColumnLabels(), made->GetShownColumnLabels());
    EXPECT_EQ(waited->GetShownColumnSizes(), made->GetShownColumnSizes());
    EXPECT_EQ(waited->GetListCtrl()->GetItemCount(), 3);
    EXPECT_EQ(RowTexts(*waited), RowTexts(*made));
}

TEST_F(WaitingListTabTest, AWaitingTabIsDescribedAsItsListAndItsFilterFollowsAChange)
{
    m_panel->AddTabWhenShown(Universes(), krTabPanel::kAppend);
    m_panel->AddTab(Window("B"), "", krTabPanel::kAppend);
    krTest::PumpEvents();
    ASSERT_EQ(ListAt(0), nullptr);

    krTabInfo waiting;
    // Described while still waiting, to compare with the description taken after the list is made.
    m_panel->GetTabInfoForPage(0, waiting);
    const krTabKind* kind = krFindTabKind(*m_panel->GetPage(0));
    ASSERT_NE(kind, nullptr);
    // The kind found for the waiting page can set its filter too. The new filter and the name set
    // next must pass to the list when it replaces the page.
    kind->setFilter(*m_panel->GetPage(0), "GenericDescription==Universe,ID>5");
    m_panel->GetPage(0)->SetName("Stage");
    Show(0);
    ASSERT_NE(ListAt(0), nullptr);
    krTabInfo made;
    m_panel->GetTabInfoForPage(0, made);

    const krTabInfo given = Universes();
    for (const krTabInfo* description : {&waiting, &made})
    {
        EXPECT_EQ(description->Type, "krFilterList");
        EXPECT_EQ(description->ColumnNames, given.ColumnNames);
        EXPECT_EQ(description->ColumnSizes, given.ColumnSizes);
    }
    EXPECT_EQ(waiting.Name, "Universes");
    EXPECT_EQ(waiting.Filter, given.Filter);
    EXPECT_EQ(waiting.FilterHistory, given.FilterHistory);
    EXPECT_EQ(made.Name, "Stage");
    EXPECT_EQ(made.Filter, "GenericDescription==Universe,ID>5");
}

TEST_F(WaitingListTabTest, OnlyAListTabWaits)
{
    krTabInfo plan;
    plan.Type = "krFilterCanvas";
    plan.Name = "Plan";
    // A type other than a list is built at once, and a list whose filter names no known kind adds
    // no page at all, waiting or not.
    m_panel->AddTabWhenShown(plan, krTabPanel::kAppend);
    m_panel->AddTabWhenShown(ListDescription("Nothing", "GenericDescription==Nothing"),
                             krTabPanel::kAppend);
    m_panel->AddTab(Window("B"), "", krTabPanel::kAppend);
    EXPECT_EQ(Captions(), (std::vector<wxString>{"Plan", "B", "+"}));
    EXPECT_EQ(m_panel->GetPage(0)->GetClassInfo()->GetClassName(), wxString("krFilterCanvas"));
}

// The notebook puts a new page on its tab row at the page's index, which need not be where the
// user moved the tab to.
TEST_F(WaitingListTabTest, AWaitingTabMovedAlongItsRowKeepsItsPlaceWhenItsListIsMade)
{
    m_panel->AddTab(Window("A"), "", krTabPanel::kAppend);
    m_panel->AddTabWhenShown(Universes(), krTabPanel::kAppend);
    m_panel->AddTab(Window("B"), "", krTabPanel::kAppend);
    krTest::PumpEvents();
    wxAuiTabCtrl* row = nullptr;
    int place = 0;
    ASSERT_TRUE(m_panel->FindTab(m_panel->GetPage(1), &row, &place));
    ASSERT_EQ(place, 1);
    // The tab row now reads A, B, Universes, while the notebook's page index for the waiting tab
    // is still 1. The two orders differ from here on.
    row->MovePage(m_panel->GetPage(1), 2);

    Show(1);
    krFilterList* list = ListAt(1);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(m_panel->FindTab(list, &row, &place));
    // Inserting the list at page index 1 would put its tab between A and B, so its place on the
    // row has to be restored to 2.
    EXPECT_EQ(place, 2);
    EXPECT_EQ(row->GetWindowFromIdx(0)->GetName(), "A");
    EXPECT_EQ(row->GetWindowFromIdx(1)->GetName(), "B");
}

// A waiting tab shown once the show is going (as the window closes) makes no list on the pool.
TEST_F(WaitingListTabTest, AWaitingTabLetGoOfThePoolMakesNoList)
{
    m_panel->AddTabWhenShown(Universes(), krTabPanel::kAppend);
    m_panel->AddTab(Window("B"), "", krTabPanel::kAppend);
    // The waiting page must be told as well. It stays a tab with its caption, but showing it no
    // longer leads to a list.
    m_panel->SetAllPoolToNULL();
    Show(0);
    EXPECT_EQ(ListAt(0), nullptr);
    EXPECT_EQ(Captions(), (std::vector<wxString>{"Universes", "B", "+"}));
}

// A waiting tab shown and taken away before the panel comes to make its list.
TEST_F(WaitingListTabTest, AWaitingTabGoneBeforeItsListIsMadeIsForgotten)
{
    m_panel->AddTab(Window("A"), "", krTabPanel::kAppend);
    m_panel->AddTabWhenShown(Universes(), krTabPanel::kAppend);
    wxWeakRef<wxWindow> waiting(m_panel->GetPage(1));
    m_panel->OnContextMenuResult(krTabPanel::kCloseTab);
    // Closing took the page off the notebook but left its window alive, so it is destroyed by hand
    // before the panel gets to run.
    ASSERT_TRUE(waiting);
    waiting->Destroy();
    // Any work still queued for the waiting page runs now and must find it gone, neither using the
    // dead window nor adding a list.
    krTest::PumpEvents();
    EXPECT_EQ(Captions(), (std::vector<wxString>{"A", "+"}));
}
} // namespace

/*
 * Runs krFilterList in a real frame over a pool of its own and checks its look, its filter bar,
 * its context menu and the description it gives of itself. The fixture builds the frame before
 * each test, and MakeList puts a universe list with a given predefined filter into it. Filter
 * text, timer ticks and menu commands are handed to the list directly, so no test waits for user
 * input.
 */
#include "TestSupport.h"

#include "CustomControls/gxButton.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "List/gxBaseListPropertyGrid.h"
#include "List/krFilterList.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "TabPanel/krTabInfo.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace
{
class ListTabTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "list tab", wxPoint(0, 0), wxSize(600, 400));
        m_frame->Show();
    }

    // The order matters. The static command handler goes first, as it may hold references to a
    // finished test's locals. The frame takes its lists with it, but a top level window is deleted
    // only once events are processed, hence the pumping. The pool is emptied last, when no list
    // shows its objects any more.
    void TearDown() override
    {
        krFilterList::SetCommandHandler(nullptr);
        m_frame->Destroy();
        krTest::PumpEvents();
        m_pool.RemoveAll(false, true, false);
    }

    krFilterList* MakeList(const wxString& filter)
    {
        // The frame is the parent and deletes the list, so callers keep a plain pointer.
        auto* list = new krFilterList(m_frame, wxID_ANY, &m_pool, nullptr, "Universes", filter, 0);
        krUniverse prototype;
        list->CreateColumns(&prototype);
        list->UpdateList();
        m_frame->Layout();
        return list;
    }

    gxPool m_pool{1000};
    wxFrame* m_frame = nullptr;
};

TEST_F(ListTabTest, TheListTakesTheApplicationsLook)
{
    // Set before the list is made, so that the list is built at scale 2.
    g_ContentScaleFactor = 2.0f;
    krFilterList* list = MakeList("GenericDescription==Universe");
    EXPECT_EQ(list->GetForegroundColour(), wxColour(150, 150, 150));
    EXPECT_EQ(list->GetListCtrl()->GetBackgroundColour(), wxColour(0, 0, 0));
    EXPECT_EQ(list->GetFilterBar()->GetTextCtrl()->GetBackgroundColour(),
              vuRorozer4AriveZavavu::GetTextColor());
    EXPECT_EQ(list->GetRowFont(), vuRorozer4AriveZavavu::GetScaledFont(12));
    EXPECT_EQ(list->GetImageList().GetSize(), wxSize(32, 32));
    EXPECT_EQ(list->GetFilterBar()->GetPopupButton()->GetPalette().FaceColour(1),
              wxColour(0, 0, 109));

    krUniverse::FillImageList(list->GetImageList());
    m_pool.PushBack(new krUniverse, true, false);
    EXPECT_EQ(list->GetListCtrl()->GetItemTextColour(0), wxColour(150, 150, 150));
}

TEST_F(ListTabTest, AScannedLabelLeavesOnlyTheUidAsFilter)
{
    krFilterList* list = MakeList("GenericDescription==Universe");
    gxFilterComboCtrl* bar = list->GetFilterBar();
    // ChangeValue sends no text event, so the only thing that can trigger the clean-up is the tick
    // sent by hand below.
    bar->GetTextCtrl()->ChangeValue("Label UID: 02B0:12345678 X");
    bar->GetTextCtrl()->SetInsertionPointEnd();
    wxTimerEvent tick;
    bar->OnTimer(tick);
    EXPECT_EQ(bar->GetTypedValue(), "02B0:12345678");
}

TEST_F(ListTabTest, TheAddItemsFollowThePredefinedFilter)
{
    struct Case
    {
        const char* filter;
        std::vector<wxString> items;
    };
    const Case cases[] = {
        {"GenericDescription==Fixture, GenericNote!=", {"Add Fixture"}},
        {"GenericDescription==Group", {}},
        {"GenericDescription==Universe", {"Add Universe"}},
        {"GenericDescription==Universe+GenericDescription==Network Item",
         {"Add Network Item", "Add Universe"}},
        {"GenericDescription==Layout", {"Save Layout"}},
        {"GenericDescription==Scene", {"Capture Scene"}},
    };
    // Stays empty while the menus are only built. The final comparison with a single command
    // therefore also shows that building a menu runs nothing.
    std::vector<krFilterList::AddCommand> run;
    krFilterList::SetCommandHandler(
        [&](krFilterList::AddCommand command) { run.push_back(command); });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.filter);
        krFilterList* list = MakeList(c.filter);
        // Text typed into the bar must not change the add items, which depend on the predefined
        // filter alone.
        list->GetFilterBar()->SetValue("typed only narrows");
        // The caller owns the menu and has to delete it.
        std::unique_ptr<wxMenu> menu(list->CreateContextMenu());
        std::vector<wxString> texts = krTest::MenuTexts(*menu);
        // The first and last entries are cut off below, so with fewer than two the iterator range
        // would be invalid. The Group case has exactly two and leaves an empty list.
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(std::vector<wxString>(texts.begin() + 1, texts.end() - 1), c.items);
        list->Destroy();
    }

    krFilterList* list = MakeList("GenericDescription==Universe");
    wxCommandEvent add(wxEVT_MENU, 6401);
    list->OnContextResult(add);
    EXPECT_EQ(run, std::vector<krFilterList::AddCommand>{krFilterList::kAddUniverse});
    // 6401 above ran kAddUniverse. 6406 lies past the add commands that start at 6400, so the list
    // must report it as not handled.
    EXPECT_FALSE(list->HandleAppendedContextValues(6406, 6400));
}

TEST_F(ListTabTest, ItsDescriptionStoresColumnWidthsAtScaleOne)
{
    struct Case
    {
        float scale;
        int shown;
        int stored;
    };
    // The shown width is divided by the scale and the fraction dropped: 160 / 2 = 80, and 100 /
    // 1.5 = 66.67 is stored as 66.
    for (const Case& c : {Case{2.0f, 160, 80}, Case{1.5f, 100, 66}, Case{1.0f, 90, 90}})
    {
        SCOPED_TRACE(c.scale);
        g_ContentScaleFactor = c.scale;
        krFilterList* list = MakeList("GenericDescription==Universe");
        // A typed term that must not get into the description, whose Filter is still the
        // predefined one below.
        list->GetFilterBar()->SetValue("Art");
        wxArrayString names;
        names.Add("Name");
        wxArrayInt widths;
        widths.Add(c.shown);
        list->SetShownColumns(names, widths);

        krTabInfo description;
        list->GetTabInfo(description);
        EXPECT_EQ(description.Type, "krFilterList");
        EXPECT_EQ(description.Name, "Universes");
        EXPECT_EQ(description.Filter, "GenericDescription==Universe");
        EXPECT_EQ(description.ColumnNames, names);
        // Guards the index on the next line.
        ASSERT_EQ(description.ColumnSizes.size(), 1u);
        EXPECT_EQ(description.ColumnSizes[0], c.stored);
        list->Destroy();
    }
}

TEST_F(ListTabTest, ATypedTermTravelsUpWithADescriptionOfTheList)
{
    krFilterList* list = MakeList("GenericDescription==Universe");
    wxString term;
    std::unique_ptr<krTabInfo> received;
    m_frame->Bind(gxEVT_FILTER_STRING, [&](wxCommandEvent& event) {
        term = event.GetString();
        // The event carries the description as a bare pointer, and the receiver has to delete it;
        // the unique_ptr takes that over.
        received.reset(static_cast<krTabInfo*>(event.GetClientData()));
    });

    wxCommandEvent typed(gxEVT_FILTER_STRING, -1);
    // An empty term must be passed up as well, because clearing the filter is also a change.
    typed.SetString("");
    // ProcessEvent runs the handlers before it returns, so the result can be checked at once. The
    // event is sent to the list and has to climb to the frame, where the handler is bound.
    list->GetEventHandler()->ProcessEvent(typed);
    ASSERT_TRUE(received);
    EXPECT_EQ(term, "");
    EXPECT_EQ(received->Name, "Universes");
    EXPECT_EQ(received->Filter, "GenericDescription==Universe");
}
} // namespace

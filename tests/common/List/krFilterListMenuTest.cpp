// A right click in the list tab of each kind of object, with the keyboard focus in another pane:
// one context menu, for the clicked row.
#include "ContextMenuWatch.h"
#include "TestSupport.h"

#include "Canvas/gxDrawObject.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krScene.h"
#include "KorvidObjects/krUniverse.h"
#include "List/gxBaseListPropertyGrid.h"
#include "List/krFilterList.h"
#include "Object/gxPool.h"
#include "TabPanel/krLayout.h"
#include "TabPanel/krTabInfo.h"
#include "TabPanel/krTabKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Labels = std::vector<wxString>;

template <typename Kind>
gxObjectWithProperties* Make()
{
    return new Kind;
}

struct ListKind
{
    const char* filter;
    gxObjectWithProperties* (*make)();
    // The list's own items between the count and "Print".
    Labels addItems;
    // What the selected object adds after "Remove".
    Labels objectItems;
};

const ListKind kKinds[] = {
    {"GenericDescription==Network Item",
     Make<krNetworkItem>,
     {"Add Network Item"},
     {"Remove Lost"}},
    {"GenericDescription==Universe", Make<krUniverse>, {"Add Universe"}, {"View Universe"}},
    {"GenericDescription==Fixture",
     Make<krFixture>,
     {"Add Fixture"},
     {"Create Group", "Create Scene", "Duplicate Fixture", "Replace Fixture(s)",
      "Use Fixture(s) from local Fixture Library"}},
    {"GenericDescription==Group", Make<krGroup>, {}, {"Update Group", "Rename Group"}},
    {"GenericDescription==Scene",
     Make<krScene>,
     {"Capture Scene"},
     {"Update Scene", "Duplicate Scene"}},
    {"GenericDescription==Layout",
     Make<krLayout>,
     {"Save Layout"},
     {"Load Layout", "Update Layout"}},
    {"GenericDescription==RDM Device", Make<krRdmDevice>, {}, {}},
    {"GenericDescription==Draw Object", Make<gxDrawObject>, {}, {}},
};

Labels Concatenated(std::initializer_list<Labels> parts)
{
    Labels all;
    for (const Labels& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The program's list tab of the kind over a pool (g_Pool) of that many objects of the kind, below
// a text field that has the keyboard focus.
class ListOfKind
{
public:
    ListOfKind(const ListKind& kind, int objects)
    {
        g_Pool = &m_pool;
        for (int i = 0; i < objects; ++i)
            m_pool.PushBack(kind.make(), true, false);
        krTabInfo description;
        description.Name = "List";
        description.Filter = kind.filter;
        m_window = std::make_unique<krTest::WindowWithAField>("List menu", [&](wxFrame* frame) {
            m_list = krCreateListTab(frame, description);
            return m_list;
        });
        m_window->Show();
    }
    ~ListOfKind()
    {
        m_window.reset();
        krTest::PumpEvents();
        m_pool.RemoveAll(false, true, false);
    }
    ListOfKind(const ListOfKind&) = delete;
    ListOfKind& operator=(const ListOfKind&) = delete;

    ::testing::AssertionResult ShowWithFocusElsewhere()
    {
        return krTest::ShowWithFocusIn(List(), m_window->Field());
    }
    gxBaseListPropertyGrid& List() const { return *m_list->GetListCtrl(); }

private:
    gxPool m_pool{1000};
    std::unique_ptr<krTest::WindowWithAField> m_window;
    krFilterList* m_list = nullptr;
};

// While the list had no current row (the focus had never been in it, and filling and sorting
// the rows leave none), a right click on a row opened the list's menu twice: first before the
// row was selected, without "Remove" or the object's items, then once more with them.
TEST(krFilterListMenuTest, ARightClickOnARowOpensOneMenuForThatRow)
{
    for (const ListKind& kind : kKinds)
    {
        SCOPED_TRACE(kind.filter);
        ListOfKind tab(kind, 2);
        ASSERT_TRUE(tab.ShowWithFocusElsewhere());
        gxBaseListPropertyGrid& list = tab.List();
        ASSERT_EQ(list.GetItemCount(), 2);
        ASSERT_EQ(list.GetSelectedItemCount(), 0);

        krTest::MenuRecorder recorder;
        krTest::RightClick(list, krTest::RowCentre(list, 1));
        EXPECT_TRUE(recorder.WaitForAMenuAndAfter());

        const Labels expected = Concatenated(
            {{"2 Items, 1 Selected"}, kind.addItems, {"Print", "Remove"}, kind.objectItems});
        EXPECT_EQ(recorder.menus, std::vector<Labels>{expected});
        // A group selects its fixtures, never itself: the rows tell which one was clicked.
        EXPECT_EQ(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
    }
}

TEST(krFilterListMenuTest, ARightClickInAnEmptyListOpensOneMenu)
{
    ListOfKind tab(kKinds[2], 0);
    ASSERT_TRUE(tab.ShowWithFocusElsewhere());
    gxBaseListPropertyGrid& list = tab.List();
    ASSERT_EQ(list.GetItemCount(), 0);

    krTest::MenuRecorder recorder;
    krTest::RightClick(list, wxPoint(100, list.GetClientSize().y / 2));
    EXPECT_TRUE(recorder.WaitForAMenuAndAfter());
    EXPECT_EQ(recorder.menus,
              (std::vector<Labels>{{"0 Items, 0 Selected", "Add Fixture", "Print"}}));
}
} // namespace

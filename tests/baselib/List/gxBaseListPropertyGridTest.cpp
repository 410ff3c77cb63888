/*
 * Tests how the list control carries selection, activation, sorting and deletion over to the
 * objects behind its rows. Each row may hold a lamp pointer as item data; the lamps themselves
 * belong to the fixture. Input goes in as item state changes, as list events, or as mouse and key
 * events given to the rows window. Results are read from the lamps' recorded notices, the list's
 * hook records and its row lookups. Most tests include a row without object, which must neither
 * crash the list nor be reported.
 */
#include "ListTestSupport.h"

namespace
{
using listTest::Lamp;
using listTest::ListFrame;

class gxBaseListPropertyGridTest : public ListFrame
{
};

// Rows 0 and 2 hold lamps, row 1 none.
TEST_F(gxBaseListPropertyGridTest, RowsSelectDeselectAndActivateTheirObjects)
{
    Lamp* first = AddRow("first", 1);
    AddRow(nullptr);
    Lamp* last = AddRow("last", 2);
    struct Case
    {
        const char* name;
        long row;
        Lamp* lamp;
    };
    const Case cases[] = {
        {"first row", 0, first}, {"row without object", 1, nullptr}, {"last row", 2, last}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_list->selected.clear();
        m_list->deSelected.clear();
        // The hooks must stay silent for a row without object, so the counts below are checked
        // outside the null guards.
        const size_t hooksPerChange = c.lamp ? 1 : 0;

        MarkRow(c.row, true);
        if (c.lamp)
        {
            EXPECT_TRUE(c.lamp->IsSelected());
            EXPECT_EQ(c.lamp->Selections(), 1u);
            EXPECT_EQ(m_list->selected, std::vector<gxObject*>{c.lamp});
        }
        EXPECT_EQ(m_list->selected.size(), hooksPerChange);

        MarkRow(c.row, false);
        if (c.lamp)
        {
            EXPECT_FALSE(c.lamp->IsSelected());
            EXPECT_EQ(c.lamp->DeSelections(), 1u);
            EXPECT_EQ(m_list->deSelected, std::vector<gxObject*>{c.lamp});
        }
        EXPECT_EQ(m_list->deSelected.size(), hooksPerChange);

        // The row is unmarked by now, so activation has to work without a selection. For row 1 the
        // event only has to pass without effect; the loop at the end checks that.
        SendListEvent(wxEVT_LIST_ITEM_ACTIVATED, c.row);
        if (c.lamp)
        {
            EXPECT_EQ(c.lamp->activations, 1);
        }
    }
    // The row without object touched no other object.
    for (Lamp* lamp : {first, last})
    {
        // One selection and one deselection make the two notices. Lamp's Activate only counts, so
        // it adds none.
        EXPECT_EQ(lamp->notices.events.size(), 2u);
        EXPECT_EQ(lamp->activations, 1);
    }
}

TEST_F(gxBaseListPropertyGridTest, SelectionPassesTheCommandKeyOfTheLastMouseEvent)
{
    Lamp* lamp = AddRow("lamp", 1);
    // True comes before false, so the second pass proves that a later mouse event without the key
    // replaces the remembered state.
    for (bool command : {true, false})
    {
        SCOPED_TRACE(command);
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        // In wxWidgets "control" means the Command key on macOS and Ctrl elsewhere.
        click.SetControlDown(command);
        // The event runs only the handlers and marks no row by itself; the selection comes from
        // MarkRow.
        RowsWindow()->GetEventHandler()->ProcessEvent(click);
        MarkRow(0, true);
        EXPECT_EQ(lamp->lastModifiers, command ? 1 : 0);
        // Without unmarking, the next MarkRow(0, true) would change nothing and send no selection.
        MarkRow(0, false);
    }
}

// The state is a sum of bits: command 1, shift 2, alt 4, left 8, right 16, middle 32. All cases
// use the same list, so each event must replace the state and not add to it: the shifted right
// press after the left press gives 16 + 2 = 18, not 26. A release leaves only the modifiers.
TEST_F(gxBaseListPropertyGridTest, MouseStateTakesModifiersAndPressedButton)
{
    struct Case
    {
        const char* name;
        wxEventType type;
        bool control, shift, alt;
        int state;
    };
    const Case cases[] = {
        {"plain motion", wxEVT_MOTION, false, false, false, 0},
        {"left press", wxEVT_LEFT_DOWN, false, false, false, 8},
        {"right press with shift", wxEVT_RIGHT_DOWN, false, true, false, 16 + 2},
        {"middle press with alt", wxEVT_MIDDLE_DOWN, false, false, true, 32 + 4},
        {"left release with command", wxEVT_LEFT_UP, true, false, false, 1},
        {"left press with every modifier", wxEVT_LEFT_DOWN, true, true, true, 8 + 4 + 2 + 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxMouseEvent event(c.type);
        event.SetControlDown(c.control);
        event.SetShiftDown(c.shift);
        event.SetAltDown(c.alt);
        RowsWindow()->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(m_list->GetMouseState(), c.state);
        EXPECT_EQ(m_list->IsCommandKeyDown(), c.control);
    }
}

// Rows: b/10, a row without object, a/2, c/1. The row without object has no property and
// keeps its place.
TEST_F(gxBaseListPropertyGridTest, HeaderClicksInvertTheDirectionAndKeepTheSelection)
{
    Lamp* b = AddRow("b", 10);
    AddRow(nullptr);
    Lamp* a = AddRow("a", 2);
    Lamp* c = AddRow("c", 1);
    // The marked rows hold b and c. Marks belong to rows in the control, so a sort has to move
    // them along with the objects.
    MarkRow(0, true);
    MarkRow(3, true);
    ASSERT_TRUE(b->IsSelected() && c->IsSelected());

    struct Click
    {
        int column;
        // The direction expected after the click. The list starts ascending, so the first click
        // already turns it to descending.
        bool ascending;
        std::vector<wxString> names;
    };
    // Channel compares as a number: 2 before 10. A click on another column inverts the
    // direction too; a heading that is no property's label leaves the order.
    const Click clicks[] = {
        {1, false, {"b", "-", "a", "c"}}, {1, true, {"c", "-", "a", "b"}},
        {1, false, {"b", "-", "a", "c"}}, {0, true, {"a", "-", "b", "c"}},
        {2, false, {"a", "-", "b", "c"}}, {0, true, {"a", "-", "b", "c"}},
        {0, false, {"c", "-", "b", "a"}},
    };
    int step = 0;
    for (const Click& click : clicks)
    {
        SCOPED_TRACE(step++);
        // A header click concerns no row, hence index -1.
        SendListEvent(wxEVT_LIST_COL_CLICK, -1, click.column);
        EXPECT_EQ(m_list->IsSortAscending(), click.ascending);
        EXPECT_EQ(m_list->GetSortColumn(), click.column);
        EXPECT_EQ(Names(), click.names);
        for (long row = 0; row < m_list->GetItemCount(); ++row)
        {
            // The cast holds because every object put into this list is a Lamp.
            Lamp* lamp = static_cast<Lamp*>(m_list->GetRowObject(row));
            EXPECT_EQ(lamp ? lamp->name.GetValue() : wxString("-"), m_list->GetItemText(row));
            EXPECT_EQ(RowMarked(row), lamp == b || lamp == c) << row;
        }
    }
    // The objects kept their state all along.
    EXPECT_TRUE(b->IsSelected() && c->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    // Moving the marks during a sort must not reach the objects: no deselection, and still just
    // the one selection from the MarkRow calls above.
    for (Lamp* lamp : {a, b, c})
        EXPECT_EQ(lamp->DeSelections(), 0u);
    EXPECT_EQ(b->Selections(), 1u);
    EXPECT_EQ(c->Selections(), 1u);

    // Column -1 is the last clicked one, in the direction given.
    m_list->SortList(-1, true);
    // The last click left column 0 descending, as c, -, b, a, so this order shows that the given
    // direction wins over the remembered one.
    EXPECT_EQ(Names(), (std::vector<wxString>{"a", "-", "b", "c"}));
}

// The lists give each new object its row at SortedPlace instead of sorting every row again:
// the rows must come out as a full sort by the last clicked column and direction orders them,
// a new row after the rows that sort alike; the row without object keeps its place among
// them, as in a sort.
TEST_F(gxBaseListPropertyGridTest, RowsPlacedAtTheirSortedPlaceNeedNoSort)
{
    // Two rows share channel 2, so that ties can be checked. The row without object is added last
    // and remains the last row in all three cases.
    for (int channel : {10, 2, 7, 2})
        AddRow(wxString::Format("c%d", channel), channel);
    AddRow(nullptr);
    const auto place = [&](const wxString& name, int channel) {
        m_lamps.push_back(std::make_unique<Lamp>(name, channel));
        // The place is asked for before the lamp has a row, and the row must be inserted right
        // there, since the next search relies on the rows being in order.
        const long row = m_list->SortedPlace(m_lamps.back().get());
        m_list->InsertItem(row, name);
        m_list->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(m_lamps.back().get()));
        return row;
    };
    struct Case
    {
        int column; // clicked before the new rows come; each click inverts the direction
        std::vector<std::pair<wxString, int>> added;
        std::vector<wxString> names;
    };
    // First click, descending: c10, c7, c2, c2, -. Then n5 goes between c7 and c2, n2 behind both
    // c2 rows, n11 to the top and n1 just before the row without object. The second click sorts
    // ascending, where m2 follows n2 and m7 follows c7. The third sorts names descending as text,
    // so n2 stands above n11 and c2 above c10.
    const Case cases[] = {
        {1,
         {{"n5", 5}, {"n2", 2}, {"n11", 11}, {"n1", 1}},
         {"n11", "c10", "c7", "n5", "c2", "c2", "n2", "n1", "-"}},
        {1,
         {{"m2", 2}, {"m7", 7}},
         {"n1", "c2", "c2", "n2", "m2", "n5", "c7", "m7", "c10", "n11", "-"}},
        {0,
         {{"d", 3}, {"z", 4}},
         {"z", "n5", "n2", "n11", "n1", "m7", "m2", "d", "c7", "c2", "c2", "c10", "-"}},
    };
    int step = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(step++);
        SendListEvent(wxEVT_LIST_COL_CLICK, -1, c.column);
        for (const auto& [name, channel] : c.added)
            place(name, channel);
        EXPECT_EQ(Names(), c.names);
        // Rows with equal values must keep their order here, so this also requires the sort to be
        // stable.
        m_list->SortList(-1, m_list->IsSortAscending());
        EXPECT_EQ(Names(), c.names) << "a full sort changes nothing";
    }

    // Sorted by a heading that is no property's label, a new row goes last.
    SendListEvent(wxEVT_LIST_COL_CLICK, -1, 2);
    const long last = place("last", 0);
    // Thirteen rows stand before this one, 5 + 4 + 2 + 2, so the new row is 13.
    EXPECT_EQ(last, m_list->GetItemCount() - 1);
}

TEST_F(gxBaseListPropertyGridTest, CommandASelectsEveryObjectButNoRow)
{
    struct Case
    {
        const char* name;
        int key;
        bool command;
        bool selects;
    };
    // The selecting case comes last because the lamps keep their state from case to case.
    const Case cases[] = {{"A alone", 'A', false, false},
                          {"command and another key", 'B', true, false},
                          {"command and A", 'A', true, true}};
    Lamp* first = AddRow("first", 1);
    AddRow(nullptr);
    Lamp* last = AddRow("last", 2);
    // Selected without a notice, so its count starts at 0. It must stay 0 after command and A too:
    // an object already selected is not notified again.
    first->Select(true, false, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = c.key;
        key.SetControlDown(c.command);
        RowsWindow()->GetEventHandler()->ProcessEvent(key);
        EXPECT_EQ(last->IsSelected(), c.selects);
        EXPECT_EQ(last->Selections(), c.selects ? 1u : 0u);
        EXPECT_EQ(first->Selections(), 0u);
        // Only the objects are selected; the control's own row marks stay untouched.
        EXPECT_EQ(m_list->GetSelectedItemCount(), 0);
    }
}

TEST_F(gxBaseListPropertyGridTest, DeleteItemDeselectsItsObjectOnlyWhenAsked)
{
    for (bool deselect : {false, true})
    {
        SCOPED_TRACE(deselect);
        Lamp* kept = AddRow("kept", 1);
        Lamp* gone = AddRow("gone", 2);
        MarkRow(1, true);
        ASSERT_TRUE(gone->IsSelected());
        EXPECT_TRUE(m_list->DeleteItem(1, deselect));
        EXPECT_EQ(m_list->GetItemCount(), 1);
        // Without the flag the object outlives its row and stays selected, with no notice sent.
        EXPECT_EQ(gone->IsSelected(), !deselect);
        EXPECT_EQ(gone->DeSelections(), deselect ? 1u : 0u);
        EXPECT_EQ(m_list->FindRow(gone), -1);
        EXPECT_EQ(m_list->FindRow(kept), 0);
        // Empties the list so that the second pass finds its lamps at rows 0 and 1 again. The
        // lamps stay alive in the fixture.
        m_list->DeleteAllItems();
    }
}

TEST_F(gxBaseListPropertyGridTest, DeSelectAllDeselectsTheObjectsAndKeepsTheMarks)
{
    Lamp* first = AddRow("first", 1);
    Lamp* middle = AddRow("middle", 2);
    AddRow(nullptr);
    Lamp* last = AddRow("last", 3);
    // Row 2 has no object, so DeSelectAll must pass over a marked row with nothing to deselect.
    for (long row : {0, 2, 3})
        MarkRow(row, true);
    m_list->SetItemState(3, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);

    m_list->DeSelectAll();
    for (Lamp* lamp : {first, last})
    {
        EXPECT_FALSE(lamp->IsSelected());
        EXPECT_EQ(lamp->DeSelections(), 1u);
    }
    // A lamp that was not selected gets no deselection notice.
    EXPECT_TRUE(middle->notices.events.empty());
    for (long row : {0, 2, 3})
        EXPECT_TRUE(RowMarked(row)) << row;
    EXPECT_FALSE(RowMarked(1));
    // The focus set on row 3 is taken away, although its mark stays.
    EXPECT_EQ(m_list->GetItemState(3, wxLIST_STATE_FOCUSED), 0);
}

TEST_F(gxBaseListPropertyGridTest, ColumnLabelsFollowInsertedAndDeletedColumns)
{
    struct Step
    {
        bool insert;
        int column;
        const char* heading;
        std::vector<wxString> labels;
    };
    // Each step builds on the columns left by the one before, starting from Name, Channel,
    // Unknown. Inserting at 4 with four columns present appends.
    const Step steps[] = {
        {true, 0, "First", {"First", "Name", "Channel", "Unknown"}},
        {false, 0, "", {"Name", "Channel", "Unknown"}},
        {true, 1, "Mode", {"Name", "Mode", "Channel", "Unknown"}},
        {true, 4, "Last", {"Name", "Mode", "Channel", "Unknown", "Last"}},
        {false, 0, "", {"Mode", "Channel", "Unknown", "Last"}},
        {false, 2, "", {"Mode", "Channel", "Last"}},
    };
    int step = 0;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(step++);
        if (s.insert)
            m_list->InsertColumn(s.column, s.heading);
        else
            m_list->DeleteColumn(s.column);
        const wxArrayString& labels = m_list->GetColumnLabels();
        EXPECT_EQ(std::vector<wxString>(labels.begin(), labels.end()), s.labels);
        // Has to stop the test on a mismatch, because the loop below indexes the expected labels
        // by column.
        ASSERT_EQ(m_list->GetColumnCount(), static_cast<int>(s.labels.size()));
        for (int column = 0; column < m_list->GetColumnCount(); ++column)
        {
            wxListItem item;
            // GetColumn fills in only what the mask asks for; without it the text would stay
            // empty.
            item.SetMask(wxLIST_MASK_TEXT);
            m_list->GetColumn(column, item);
            EXPECT_EQ(item.GetText(), s.labels[static_cast<size_t>(column)]);
        }
    }
}

TEST_F(gxBaseListPropertyGridTest, LeftReleaseReachesTheGrandparent)
{
    std::vector<wxEventType> seen;
    // Mouse events do not travel up to parent windows by themselves in wxWidgets, so whatever
    // arrives here was passed on by the list.
    m_outer->Bind(wxEVT_LEFT_UP,
                  [&](wxMouseEvent& event) { seen.push_back(event.GetEventType()); });
    m_outer->Bind(wxEVT_LEFT_DOWN,
                  [&](wxMouseEvent& event) { seen.push_back(event.GetEventType()); });
    m_outer->Bind(wxEVT_RIGHT_UP,
                  [&](wxMouseEvent& event) { seen.push_back(event.GetEventType()); });
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_UP, wxEVT_LEFT_UP})
    {
        wxMouseEvent event(type);
        // Shift leaves a trace in the list's mouse state, which shows below that forwarding does
        // not replace the list's own handling.
        event.SetShiftDown(true);
        RowsWindow()->GetEventHandler()->ProcessEvent(event);
        // The list's own handler ran as well.
        EXPECT_EQ(m_list->GetMouseState() & listTest::HookedList::kShiftDown,
                  listTest::HookedList::kShiftDown);
    }
    EXPECT_EQ(seen, std::vector<wxEventType>{wxEVT_LEFT_UP});
}

TEST_F(gxBaseListPropertyGridTest, FindRowFollowsSortsDeletionsAndNewRows)
{
    std::vector<Lamp*> lamps;
    // Channels run from 10 down to 5, so sorting by channel ascending reverses the rows.
    for (int i = 0; i < 6; ++i)
        lamps.push_back(AddRow(wxString::Format("lamp%d", i), 10 - i));
    // Never gets a row, so each lookup of it must fail, whatever the list remembers from earlier
    // lookups.
    Lamp stranger("stranger", 0);
    const auto expectRows = [&] {
        for (Lamp* lamp : lamps)
        {
            const long row = m_list->FindRow(lamp);
            ASSERT_NE(row, -1) << lamp->name.GetValue();
            EXPECT_EQ(m_list->GetRowObject(row), lamp);
        }
        EXPECT_EQ(m_list->FindRow(&stranger), -1);
    };
    expectRows();
    EXPECT_EQ(m_list->FindRow(nullptr), -1);
    EXPECT_EQ(m_list->GetRowObject(-1), nullptr);
    // Six rows end at index 5, so 6 is the first index past the end.
    EXPECT_EQ(m_list->GetRowObject(6), nullptr);

    m_list->SortList(1, true);
    EXPECT_EQ(m_list->FindRow(lamps[5]), 0);
    expectRows();

    m_list->DeleteItem(0, true);
    // After the sort row 0 held lamps[5], the one with channel 5.
    lamps.erase(lamps.begin() + 5);
    expectRows();
    // Calls the base class directly and so bypasses the list's own DeleteItem; FindRow must notice
    // a row removed this way as well.
    m_list->wxListCtrl::DeleteItem(m_list->FindRow(lamps[0]));
    lamps.erase(lamps.begin());
    expectRows();

    lamps.push_back(AddRow("new", 50));
    EXPECT_EQ(m_list->FindRow(lamps.back()), m_list->GetItemCount() - 1);
    expectRows();

    // Emptied and filled again with as many rows, in another order and with a lamp that was
    // not there: the new lamp is looked for first, while every cached row still exists.
    m_list->DeleteAllItems();
    Lamp* fresh = AddRow("fresh", 7);
    // Dropping one lamp and adding fresh keeps the count at five, so the row count alone cannot
    // reveal that the rows changed.
    lamps.erase(lamps.begin());
    for (auto lamp = lamps.rbegin(); lamp != lamps.rend(); ++lamp)
        AddRow(*lamp);
    EXPECT_EQ(m_list->FindRow(fresh), 0);
    lamps.push_back(fresh);
    expectRows();
}
} // namespace

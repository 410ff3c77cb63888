/*
 * Checks two behaviours of the plain list control that need no objects behind the rows: what
 * DeSelectAll does to item states, and which mouse events get through to the window two levels up.
 * The fixture builds a new frame with two nested panels and a three-row list for each test.
 */
#include "TestSupport.h"

#include "List/gxBaseList.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>

namespace
{
class gxBaseListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(0, 0), wxSize(400, 300));
        m_outer = new wxPanel(m_frame);
        m_inner = new wxPanel(m_outer, wxID_ANY, wxPoint(0, 0), wxSize(350, 250));
        m_list =
            new gxBaseList(m_inner, wxID_ANY, wxDefaultPosition, wxSize(300, 200), wxLC_REPORT);
        m_list->InsertColumn(0, "Name");
        for (int row = 0; row < 3; ++row)
            m_list->InsertItem(row, wxString::Format("row%d", row));
        m_frame->Show();
        krTest::PumpEvents();
    }

    void TearDown() override
    {
        // Destroying the frame also destroys the panels and the list. A frame's deletion is
        // deferred to the event loop, so events are pumped afterwards.
        m_frame->Destroy();
        krTest::PumpEvents();
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_outer = nullptr;
    wxPanel* m_inner = nullptr;
    gxBaseList* m_list = nullptr;
};

TEST_F(gxBaseListTest, DeSelectAllClearsOnlyTheFocusOfSelectedRows)
{
    // Asking for both bits at once shows that a row lost its focus and kept its mark.
    const int both = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    m_list->SetItemState(0, both, both);
    m_list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_list->DeSelectAll();
    EXPECT_EQ(m_list->GetItemState(0, both), wxLIST_STATE_SELECTED);
    EXPECT_EQ(m_list->GetItemState(1, both), 0);
    EXPECT_EQ(m_list->GetItemState(2, both), wxLIST_STATE_SELECTED);
}

TEST_F(gxBaseListTest, OnlyTheLeftReleaseTravelsToTheGrandparent)
{
    struct Case
    {
        wxEventType type;
        bool reaches;
    };
    const Case cases[] = {{wxEVT_LEFT_DOWN, false},
                          {wxEVT_LEFT_UP, true},
                          {wxEVT_RIGHT_UP, false},
                          {wxEVT_MOTION, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        int seen = 0;
        const auto count = [&seen](wxMouseEvent& event) {
            ++seen;
            event.Skip();
        };
        // Bind needs a tag typed with the event class, which a plain wxEventType lacks.
        const wxEventTypeTag<wxMouseEvent> tag(c.type);
        m_outer->Bind(tag, count);
        wxMouseEvent event(c.type);
        event.SetEventObject(m_list);
        m_list->GetEventHandler()->ProcessEvent(event);
        // Unbind recognises a functor by its address, so it needs the same named object. It must
        // run before seen goes out of scope.
        m_outer->Unbind(tag, count);
        EXPECT_EQ(seen, c.reaches ? 1 : 0);
    }
}
} // namespace

/*
 * Drives a real data-view control in a shown frame and compares three records of the selection:
 * the rows the control shows as selected, the selection it remembers, and the flag on each object.
 * User actions go through NativeDataView, so the control reacts to native signals, while direct
 * calls test what changes a row without its object. The last tests follow the program-wide
 * wxRendererNative, which each control replaces when it is made and must hand back when it is
 * deleted.
 */
#include "DataViewTestObject.h"
#include "DataViewWindow.h"
#include "TestSupport.h"

#include "DataView/RendererNative.h"
#include "DataView/gxBaseDataViewPropertyGrid.h"
#include "DataView/gxObjectWithPropertiesDVModel.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/renderer.h>
#include <wx/sizer.h>

#include <memory>
#include <vector>

using krTest::NativeDataView;
using krTest::RowObject;
using krTest::RowObjectLog;

namespace
{
class DataViewControlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "data view", wxPoint(0, 0), wxSize(500, 400));
        m_panel = new wxPanel(m_frame);
        m_view = MakeView(m_panel);
        for (int i = 0; i < 5; ++i)
        {
            m_objects.push_back(
                std::make_unique<RowObject>("Fixture", wxString::Format("Row %d", i), i, &m_log));
            m_source.push_back(m_objects.back().get());
        }
        // The view takes its own reference in AssociateModel, so DecRef gives up the one from new
        // and leaves the view to keep the model alive.
        auto* model = new gxObjectWithPropertiesDVModel(&m_prototype);
        model->SetSourceList(&m_source);
        m_view->AssociateModel(model);
        model->DecRef();
        m_view->AddStandardColumn("Name", 100);
        m_view->AddStandardColumn("Number", 60);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_view, 1, wxEXPAND);
        m_panel->SetSizer(sizer);
        // The native widgets have windows only once the frame is shown and its events have run;
        // the header click needs one for its press event.
        m_frame->Show();
        m_frame->Layout();
        krTest::PumpEvents();
    }

    void TearDown() override
    {
        // Destroy only schedules the deletion of a frame; pumping the events carries it out, so
        // the view and its model go before the objects they point to.
        m_frame->Destroy();
        krTest::PumpEvents();
    }

    static gxBaseDataViewPropertyGrid* MakeView(wxWindow* parent)
    {
        // Without wxDV_MULTIPLE a second row could not join the selection.
        return new gxBaseDataViewPropertyGrid(parent, 6005, nullptr, wxDefaultPosition,
                                              wxSize(200, 150), wxDV_MULTIPLE);
    }

    // An item's ID is the pointer to its object, the same one that the source list holds.
    wxDataViewItem Row(int i) const { return wxDataViewItem(m_objects[i].get()); }

    // Reads the flags of the objects, not the rows that the control shows as selected, in the
    // order of m_objects even after a row has gone.
    std::vector<bool> Selected() const
    {
        std::vector<bool> selected;
        for (const auto& object : m_objects)
            selected.push_back(object->IsSelected());
        return selected;
    }

    // Declared before the objects because their destructors still count into it.
    RowObjectLog m_log;
    RowObject m_prototype{"Fixture", "", 0};
    std::vector<std::unique_ptr<RowObject>> m_objects;
    // Lists the rows that m_objects owns; taking an entry out deletes nothing.
    gxObjectWithPropertiesPool m_source;
    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    gxBaseDataViewPropertyGrid* m_view = nullptr;
};

TEST_F(DataViewControlTest, RowsThatLoseTheSelectionDeselectTheirObjects)
{
    const NativeDataView native(*m_view);
    ASSERT_EQ(native.TopLevelRows(), 5);
    native.Click(1);
    native.AddToSelection(2);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, true, false, false}));

    // A plain click replaces the selection: rows 1 and 2 lose it, and the change must reach their
    // objects as well as object 3.
    native.Click(3);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(m_view->GetRememberedSelection().size(), 1u);
    EXPECT_EQ(m_view->GetSelection(), m_objects[3].get());
}

TEST_F(DataViewControlTest, SetItemSelectedSelectsTheRowButNoObject)
{
    m_view->SetItemSelected(Row(2), true);
    EXPECT_TRUE(m_view->IsSelected(Row(2)));
    EXPECT_FALSE(m_objects[2]->IsSelected());
    ASSERT_EQ(m_view->GetRememberedSelection().size(), 1u);

    // Remembered as selected: a later change of the selection deselects its object only when
    // the row loses it.
    const NativeDataView native(*m_view);
    // Row 2 is selected before and after this change, so its object is left as it was; only row 4
    // is new and selects its object.
    native.AddToSelection(4);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, false, true}));
    m_view->SetItemSelected(Row(2), false);
    EXPECT_FALSE(m_view->IsSelected(Row(2)));
    // Rows 2 and 4 were remembered; unselecting row 2 leaves row 4.
    EXPECT_EQ(m_view->GetRememberedSelection().size(), 1u);
}

TEST_F(DataViewControlTest, RemovedRowsAreNotDeselectedAfterwards)
{
    const NativeDataView native(*m_view);
    native.Click(0);
    native.AddToSelection(1);
    m_view->GetRemovedRows().Add(Row(1));
    // Rows 0 and 1 both lose the selection here, but only object 0 is deselected.
    native.Click(2);
    // Row 1's object stands for one already deleted: the control leaves it alone.
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, true, false, false}));
    // The marks are used up by one selection change. A mark that stayed would shield a later
    // object at the same address.
    EXPECT_TRUE(m_view->GetRemovedRows().empty());
}

// The native control announces the loss of a selected row as a selection change. A deleted
// row, or every row at a rebuild, leaves the remembered selection first, so that its object,
// which may be on its way out, is not touched.
TEST_F(DataViewControlTest, DeletedRowsLeaveTheRememberedSelectionBeforeTheControlAnnouncesIt)
{
    const NativeDataView native(*m_view);
    native.Click(0);
    native.AddToSelection(1);
    // The control is told while the source list still holds the object. m_objects keeps it alive,
    // so its flag can be read afterwards.
    m_view->DeleteItem(Row(1), true);
    m_source.erase(m_source.begin() + 1);
    EXPECT_EQ(native.TopLevelRows(), 4);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_FALSE(m_view->IsTopRow(Row(1)));

    m_view->GetModel()->Cleared();
    EXPECT_TRUE(m_view->GetRememberedSelection().empty());
    // With object 1 out of the source list, row 1 is now object 2. Objects 0 and 1 keep their
    // flags because nothing was remembered after the rebuild.
    native.Click(1);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(DataViewControlTest, ActivatingARowActivatesItsObject)
{
    NativeDataView(*m_view).Activate(3);
    EXPECT_EQ(m_log.activations, 1);
}

TEST_F(DataViewControlTest, AHeaderClickUnselectsEveryRowButNoObject)
{
    const NativeDataView native(*m_view);
    native.Click(0);
    native.AddToSelection(4);
    krTest::StdoutCapture console;
    // Column 1 is "Number", the second one the fixture added, and the printed line gives that
    // index.
    native.ClickHeader(*m_view->GetColumn(1));
    EXPECT_EQ(console.Text(), "OnColClick: 1\n");
    EXPECT_EQ(m_view->GetSelectedItemsCount(), 0);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false, false, true}));
}

TEST_F(DataViewControlTest, MouseStateAndCommandKeyFollowTheLastMouseEvent)
{
    struct Case
    {
        wxEventType type;
        bool control;
        bool shift;
        bool alt;
        int state;
    };
    // The state is a sum of bits: 1, 2 and 4 for the left, right and middle button, 8, 16 and 32
    // for Ctrl, Shift and Alt. Left with Ctrl gives 9. The plain motion comes last to show that
    // nothing of the 36 before it remains.
    const Case cases[] = {
        {wxEVT_LEFT_DOWN, true, false, false, 1 + 8},
        {wxEVT_RIGHT_DOWN, false, true, false, 2 + 16},
        {wxEVT_MIDDLE_DOWN, false, false, true, 4 + 32},
        {wxEVT_MOTION, false, false, false, 0},
    };
    for (const Case& c : cases)
    {
        wxMouseEvent event(c.type);
        event.SetControlDown(c.control);
        event.SetShiftDown(c.shift);
        event.SetAltDown(c.alt);
        event.SetEventObject(m_view);
        m_view->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(m_view->GetMouseState(), c.state) << c.state;
        EXPECT_EQ(m_view->IsCommandKeyDown(), c.control);
    }
}

TEST_F(DataViewControlTest, TheFocusIsHandedToTheParent)
{
    int focused = 0;
    // Focus events do not travel up to the parent by themselves in wxWidgets, so the panel sees
    // this one only if the control passes it on. Comparing the event object leaves out focus
    // events of the panel's own.
    m_panel->Bind(wxEVT_SET_FOCUS, [&](wxFocusEvent& event) {
        focused += event.GetEventObject() == m_view;
        event.Skip();
    });
    wxFocusEvent event(wxEVT_SET_FOCUS, m_view->GetId());
    event.SetEventObject(m_view);
    m_view->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(focused, 1);
}

// Every data-view control installed a renderer of its own for the whole program and neither
// kept nor deleted the one before: the program's renderer was lost and every control's leaked.
// Two controls that go in either order must leave the first renderer installed (and, with the
// leak checker, nothing behind).
TEST_F(DataViewControlTest, ControlsPutBackTheRendererTheyReplacedInEitherOrder)
{
    for (const bool firstGoesFirst : {true, false})
    {
        SCOPED_TRACE(firstGoesFirst);
        // This is the renderer of the fixture's m_view, which installed its own in SetUp.
        const wxRendererNative* original = &wxRendererNative::Get();
        gxBaseDataViewPropertyGrid* first = MakeView(m_panel);
        EXPECT_EQ(&wxRendererNative::Get(), first->GetRenderer());
        gxBaseDataViewPropertyGrid* second = MakeView(m_panel);
        EXPECT_EQ(&wxRendererNative::Get(), second->GetRenderer());
        const wxRendererNative* secondRenderer = second->GetRenderer();
        if (firstGoesFirst)
        {
            delete first;
            // The first control's renderer is not the installed one at this point, so its removal
            // must not disturb the second's. Deleting the second must then skip the one already
            // gone and return to the original.
            EXPECT_EQ(&wxRendererNative::Get(), secondRenderer);
            delete second;
        }
        else
        {
            delete second;
            EXPECT_EQ(&wxRendererNative::Get(), first->GetRenderer());
            delete first;
        }
        EXPECT_EQ(&wxRendererNative::Get(), original);
    }
}

TEST_F(DataViewControlTest, SetRendererInstallsTheControlsRendererAgain)
{
    gxBaseDataViewPropertyGrid* later = MakeView(m_panel);
    const wxRendererNative* laterRenderer = later->GetRenderer();
    const wxRendererNative* ownRenderer = m_view->GetRenderer();
    // Puts m_view's renderer in front of the later control's. The second call finds it there
    // already and must not enter it twice, or deleting m_view would not bring back the later one.
    m_view->SetRenderer(nullptr);
    EXPECT_EQ(&wxRendererNative::Get(), ownRenderer);
    m_view->SetRenderer(nullptr);
    EXPECT_EQ(&wxRendererNative::Get(), ownRenderer);
    // A deleted wxWindow takes itself off its parent, so destroying the frame does not delete it
    // again.
    delete m_view;
    m_view = nullptr;
    EXPECT_EQ(&wxRendererNative::Get(), laterRenderer);
    delete later;
    // Both renderers are gone by now; only their addresses are compared.
    EXPECT_NE(&wxRendererNative::Get(), laterRenderer);
    EXPECT_NE(&wxRendererNative::Get(), ownRenderer);
}
} // namespace

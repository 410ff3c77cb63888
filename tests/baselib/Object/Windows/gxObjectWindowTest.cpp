// The object tests that need a window: an object shown in a property grid, and object events
// passed on to a parent window.
#include "../ObjectFixture.h"
#include "EventRecorder.h"
#include "TestSupport.h"

#include "Object/gxEvents.h"
#include "Object/gxObjectWithReference.h"
#include "PropertyGridBaseClasses/gxPropertyGrid.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>

namespace
{
using objectTest::Fixture;

TEST(gxObjectWithProperties, SelectingTwiceNotifiesOnceAndFillsTheGridOnce)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "grid");
    auto* grid = new gxPropertyGrid(frame);
    krTest::EventRecorder observer;
    {
        Fixture f(grid);
        f.AddReference(&observer);
        f.Select(true, true, 0);
        f.Select(true, true, 0);
        EXPECT_TRUE(f.IsSelected());
        EXPECT_EQ(observer.Count(gxEVT_OBJECT_SELECTED), 1u);
        gxObjectWithPropertiesPool shown;
        grid->GetSelectedObjects(&shown);
        EXPECT_EQ(shown, gxObjectWithPropertiesPool{&f});

        f.Select(false, false, 0);
        EXPECT_EQ(observer.Count(gxEVT_OBJECT_DESELECTED), 0u);
        shown.clear();
        grid->GetSelectedObjects(&shown);
        EXPECT_TRUE(shown.empty());
        f.RemoveAllReferences();
    }
    frame->Destroy();
    krTest::PumpEvents();
}

// A window that does not handle an object event passes it on to its parent.
TEST(gxObjectWithReference, UnhandledEventsReachTheParentWindow)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "observer");
    auto* child = new wxPanel(frame);
    int reachedParent = 0;
    frame->Bind(gxEVT_OBJECT_CHANGED, [&](wxCommandEvent&) { ++reachedParent; });

    gxObjectWithReference object;
    object.AddReference(child);
    object.Notify(gxEVT_OBJECT_CHANGED);
    EXPECT_EQ(reachedParent, 1);
    object.RemoveAllReferences();
    frame->Destroy();
    krTest::PumpEvents();
}
} // namespace

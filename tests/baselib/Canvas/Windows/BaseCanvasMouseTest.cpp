#include "../PlanObject.h"
#include "EventRecorder.h"
#include "TestCanvas.h"
#include "TestSupport.h"

#include "Canvas/gxBaseCanvas.h"
#include "Canvas/gxDrawObject.h"
#include "Object/gxEvents.h"
#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace
{
// A plan object that records the points it is edited at.
class Spot : public PlanObject
{
public:
    using PlanObject::PlanObject;
    void EditObject(wxRealPoint p) override { edits.push_back(p); }
    std::vector<wxRealPoint> edits;
};

// The names the cases use for the fixture's three objects.
enum Name
{
    A, // at (0, 0)
    B, // at (100, 0)
    C  // at (0, 100)
};
using Names = std::set<Name>;

// The canvas, 400 x 300 pixels, in a frame on the display, with the objects A, B and C (each
// 50 x 50, so the hits lie within 22.5 of the centre) and an undo controller of its own.
// Mouse events carry pixel positions; the tests name world points, which at scale 1 around
// (0, 0) lie 200 and 150 pixels from the window's corner.
class BaseCanvasMouseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_UndoController = &undo;
        frame = new wxFrame(nullptr, wxID_ANY, "Plan", wxPoint(40, 40), wxDefaultSize);
        canvas = new TestCanvas(frame);
        frame->SetClientSize(400, 300);
        frame->Show();
        ASSERT_TRUE(krTest::PumpEventsUntil(
            [this] { return canvas->GetClientSize() == wxSize(400, 300); }, 10000));
        for (const wxRealPoint& p : {wxRealPoint(0, 0), wxRealPoint(100, 0), wxRealPoint(0, 100)})
        {
            spots.push_back(std::make_unique<Spot>(p.x, p.y));
            Spot& spot = *spots.back();
            spot.SetUndoController(&undo);
            spot.AddReference(&recorder);
            spot.AddReference(canvas);
            canvas->GetObjects().push_back(&spot);
        }
        Send(wxEVT_ENTER_WINDOW, wxRealPoint(0, 0));
    }

    // The mouse leaves first, so that nothing is being dragged when the objects go.
    void TearDown() override
    {
        Send(wxEVT_LEAVE_WINDOW, wxRealPoint(0, 0));
        for (auto& spot : spots)
            spot->RemoveReference(canvas);
        canvas->GetObjects().clear();
        // Any drawing before the frame goes rebuilds the visible lists from the empty list.
        canvas->MarkBackgroundStale();
        frame->Destroy();
        spots.clear();
        g_UndoController = nullptr;
    }

    Spot& Object(Name name) { return *spots[name]; }

    wxPoint Pixel(wxRealPoint world) const
    {
        const double s = canvas->GetScale();
        const wxRealPoint centre = canvas->GetCentre();
        const wxSize size = canvas->GetClientSize();
        return wxPoint(static_cast<int>(std::lround((world.x - centre.x) / s + size.x / 2.0)),
                       static_cast<int>(std::lround((world.y - centre.y) / s + size.y / 2.0)));
    }

    void SendAt(wxEventType type, wxPoint pixel, int modifiers = wxMOD_NONE, int rotation = 0)
    {
        if (type == wxEVT_LEFT_DOWN)
            leftHeld = true;
        wxMouseEvent event(type);
        event.SetPosition(pixel);
        event.SetLeftDown(leftHeld);
        event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.SetEventObject(canvas);
        event.SetId(canvas->GetId());
        canvas->GetEventHandler()->ProcessEvent(event);
        if (type == wxEVT_LEFT_UP)
            leftHeld = false;
    }
    void Send(wxEventType type, wxRealPoint world, int modifiers = wxMOD_NONE)
    {
        SendAt(type, Pixel(world), modifiers);
    }

    void Click(wxRealPoint world, int modifiers = wxMOD_NONE)
    {
        Send(wxEVT_LEFT_DOWN, world, modifiers);
        Send(wxEVT_LEFT_UP, world, modifiers);
    }
    // Press, a first motion beyond the threshold that starts the drag or band, then the
    // motions through the points, and the release at the last.
    void Drag(wxRealPoint from, const std::vector<wxRealPoint>& through, int modifiers = wxMOD_NONE)
    {
        Send(wxEVT_LEFT_DOWN, from, modifiers);
        for (const wxRealPoint& p : through)
            Send(wxEVT_MOTION, p, modifiers);
        Send(wxEVT_LEFT_UP, through.back(), modifiers);
    }

    void Select(const Names& names)
    {
        for (auto& spot : spots)
            spot->Select(false);
        for (Name name : names)
            Object(name).Select(true);
    }
    Names Selected()
    {
        Names names;
        for (Name name : {A, B, C})
            if (Object(name).IsSelected())
                names.insert(name);
        return names;
    }
    void Place(Name name, wxRealPoint p) { Object(name).SetPosition(p.x, p.y, false); }

    // Ticks of the canvas's own 50 ms timer, counted, not timed: the guard only keeps a
    // broken display from hanging the run.
    bool WaitTicks(int count)
    {
        const int target = canvas->ticks + count;
        return krTest::PumpEventsUntil([&] { return canvas->ticks >= target; }, 10000);
    }
    void Home()
    {
        canvas->SetScale(1, 0);
        const wxRealPoint centre = canvas->GetCentre();
        canvas->AdjustScrollPosition(-centre.x, -centre.y, 0);
    }

    gxUndoController undo;
    krTest::EventRecorder recorder;
    std::vector<std::unique_ptr<Spot>> spots;
    wxFrame* frame = nullptr;
    TestCanvas* canvas = nullptr;
    bool leftHeld = false;
};

TEST_F(BaseCanvasMouseTest, AClickSelectsOnlyTheObjectCommandTogglesShiftChangesNothing)
{
    struct Case
    {
        const char* what;
        Names before;
        wxRealPoint at;
        int modifiers;
        Names after;
    };
    const Case cases[] = {
        {"plain click", {B, C}, {5, -5}, wxMOD_NONE, {A}},
        {"plain click on nothing", {B, C}, {50, 50}, wxMOD_NONE, {}},
        {"command adds", {B}, {5, -5}, wxMOD_CONTROL, {A, B}},
        {"command takes away", {A, B}, {5, -5}, wxMOD_CONTROL, {B}},
        {"command on nothing", {B}, {50, 50}, wxMOD_CONTROL, {B}},
        {"shift", {B}, {5, -5}, wxMOD_SHIFT, {B}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Select(c.before);
        Click(c.at, c.modifiers);
        EXPECT_EQ(Selected(), c.after);
        EXPECT_EQ(canvas->GetMouseState(), gxBaseCanvas::MouseIdle);
    }
    // The canvas's own list follows the notices.
    Select({});
    Click(wxRealPoint(100, 0));
    EXPECT_EQ(canvas->GetSelectedObjects(), (gxObjectWithPropertiesPool{&Object(B)}));
}

TEST_F(BaseCanvasMouseTest, AClickOnAnotherObjectThanTheLastZoomedMarksTheSelectionChanged)
{
    canvas->SetLastZoomedObject(&Object(A));
    Click(wxRealPoint(0, 0));
    EXPECT_FALSE(canvas->IsSelectionChangedByClick());
    Click(wxRealPoint(100, 0));
    EXPECT_TRUE(canvas->IsSelectionChangedByClick());
}

// The threshold is two world units, so the pixels it takes grow as the view zooms in.
TEST_F(BaseCanvasMouseTest, TheDragThresholdIsTwoWorldUnits)
{
    struct Case
    {
        float scale;
        int pixels;
        int state;
    };
    const Case cases[] = {
        {0.08f, 25, gxBaseCanvas::MousePressed},
        {0.08f, 26, gxBaseCanvas::MouseBand},
        {1, 2, gxBaseCanvas::MousePressed},
        {1, 3, gxBaseCanvas::MouseBand},
    };
    // The middle of the window shows (50, 50), off the objects at either scale.
    canvas->AdjustScrollPosition(50, 50, 0);
    const wxPoint press(200, 150);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.scale << " " << c.pixels);
        canvas->SetScale(c.scale, 0);
        for (const wxPoint& to : {press + wxPoint(c.pixels, 0), press + wxPoint(0, c.pixels)})
        {
            SendAt(wxEVT_LEFT_DOWN, press);
            SendAt(wxEVT_MOTION, to);
            EXPECT_EQ(canvas->GetMouseState(), c.state);
            SendAt(wxEVT_LEFT_UP, to);
        }
    }
}

TEST_F(BaseCanvasMouseTest, ABandRightToLeftSelectsWhatItTouchesLeftToRightWhatLiesInside)
{
    // The band from (-30, -30) to (90, 30) holds A and touches B; C is far from it.
    struct Case
    {
        const char* what;
        wxRealPoint from;
        wxRealPoint to;
        int modifiers;
        Names after;
    };
    const Case cases[] = {
        {"left to right", {-30, -30}, {90, 30}, wxMOD_NONE, {A}},
        {"right to left", {90, 30}, {-30, -30}, wxMOD_NONE, {A, B}},
        {"right to left, upwards", {90, -30}, {-30, 30}, wxMOD_NONE, {A, B}},
        {"command keeps the selection", {-30, -30}, {90, 30}, wxMOD_CONTROL, {A, C}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Select({C});
        Send(wxEVT_LEFT_DOWN, c.from, c.modifiers);
        Send(wxEVT_MOTION, c.to, c.modifiers);
        EXPECT_EQ(canvas->GetMouseState(), gxBaseCanvas::MouseBand);
        EXPECT_EQ(canvas->GetBandAnchor(), c.from);
        // Without Command the selection goes as the band starts.
        EXPECT_EQ(Selected(), c.modifiers == wxMOD_CONTROL ? Names{C} : Names{});
        Send(wxEVT_LEFT_UP, c.to, c.modifiers);
        EXPECT_EQ(Selected(), c.after);
    }
}

TEST_F(BaseCanvasMouseTest, WithoutDraggingAPressOnAnObjectStartsABand)
{
    canvas->SetNoDragging(true);
    // Pressed on B, drawn right to left over A.
    Drag(wxRealPoint(110, 10), {wxRealPoint(-10, -5)});
    EXPECT_EQ(Selected(), (Names{A, B}));
    EXPECT_EQ(Object(B).GetPosition(), wxRealPoint(100, 0));
}

// One undo step covers the whole drag, however many objects it moved.
TEST_F(BaseCanvasMouseTest, ADragTakesAnUnselectedObjectAloneOrTheWholeSelection)
{
    struct Case
    {
        const char* what;
        Names before;
        Names after;
    };
    const Case cases[] = {
        {"from an unselected object", {B, C}, {A}},
        {"from a selected object", {A, B}, {A, B}},
        {"from the only selected object", {A}, {A}},
    };
    canvas->SetSnapToGrid(false);
    const wxRealPoint start[] = {{0, 0}, {100, 0}, {0, 100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Select(c.before);
        undo.Clear();
        // The first motion starts the drag; the next ones move by what the mouse moved since.
        Drag(wxRealPoint(0, 0), {wxRealPoint(10, 10), wxRealPoint(30, 20), wxRealPoint(37, 15)});
        EXPECT_EQ(Selected(), c.after);
        for (Name name : {A, B, C})
        {
            const wxRealPoint moved = c.after.count(name) ? wxRealPoint(37, 15) : wxRealPoint();
            EXPECT_EQ(Object(name).GetPosition(), start[name] + moved) << name;
            EXPECT_FALSE(Object(name).IsDragged()) << name;
        }
        EXPECT_TRUE(canvas->GetDraggedObjects().empty());
        ASSERT_EQ(undo.GetUndoList().size(), 1u);
        undo.Undo();
        for (Name name : {A, B, C})
            EXPECT_EQ(Object(name).GetPosition(), start[name]) << name;
    }
}

TEST_F(BaseCanvasMouseTest, TheDraggedObjectsAreMarkedUntilTheReleaseAnnouncesThem)
{
    canvas->SetSnapToGrid(false);
    Select({A, C});
    Send(wxEVT_LEFT_DOWN, wxRealPoint(0, 0));
    Send(wxEVT_MOTION, wxRealPoint(10, 0));
    EXPECT_EQ(canvas->GetMouseState(), gxBaseCanvas::MouseDragging);
    const size_t drawn = canvas->backgrounds.size();
    Send(wxEVT_MOTION, wxRealPoint(20, 0));
    EXPECT_EQ(canvas->GetDraggedObjects(), (gxObjectWithPropertiesPool{&Object(A), &Object(C)}));
    EXPECT_TRUE(Object(A).IsDragged());
    EXPECT_FALSE(Object(B).IsDragged());
    // The first step draws the background once more, without the objects now moving.
    EXPECT_EQ(canvas->backgrounds.size(), drawn + 1);
    Send(wxEVT_MOTION, wxRealPoint(25, 0));
    EXPECT_EQ(canvas->backgrounds.size(), drawn + 1);
    recorder.events.clear();
    Send(wxEVT_LEFT_UP, wxRealPoint(25, 0));
    EXPECT_FALSE(Object(A).IsDragged());
    ASSERT_EQ(recorder.Count(gxEVT_OBJECT_CHANGED), 2u);
    for (const krTest::EventRecorder::Record& record : recorder.events)
    {
        EXPECT_EQ(record.data, nullptr);
        EXPECT_EQ(record.value, -1);
        EXPECT_EQ(record.text, "");
    }
}

// Only the pressed object lands on the grid; the others keep their offsets to it. Below zero
// the fraction is negative: -108 lies within a quarter step of -100, -125 half way.
TEST_F(BaseCanvasMouseTest, TheDraggedObjectSnapsToTheGridWithinAQuarterStep)
{
    struct Case
    {
        double target;
        double landed;
    };
    const Case cases[] = {{141, 150},   {108, 100},   {125, 125}, {-141, -150},
                          {-108, -100}, {-125, -125}, {50, 50}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        Place(A, wxRealPoint(0, 0));
        Place(C, wxRealPoint(30, 100));
        Select({A, C});
        Drag(wxRealPoint(0, 0), {wxRealPoint(0, 5), wxRealPoint(c.target, 0)});
        EXPECT_EQ(Object(A).GetPosition(), wxRealPoint(c.landed, 0));
        EXPECT_EQ(Object(C).GetPosition(), wxRealPoint(c.landed + 30, 100));
    }
    // Without snapping the object follows the mouse.
    canvas->SetSnapToGrid(false);
    Place(A, wxRealPoint(0, 0));
    Select({A});
    Drag(wxRealPoint(0, 0), {wxRealPoint(0, 5), wxRealPoint(141, 0)});
    EXPECT_EQ(Object(A).GetPosition(), wxRealPoint(141, 0));
}

TEST_F(BaseCanvasMouseTest, LeavingEndsADragAndDropsABand)
{
    canvas->SetSnapToGrid(false);
    Select({A});
    Send(wxEVT_LEFT_DOWN, wxRealPoint(0, 0));
    Send(wxEVT_MOTION, wxRealPoint(10, 0));
    Send(wxEVT_MOTION, wxRealPoint(20, 0));
    recorder.events.clear();
    Send(wxEVT_LEAVE_WINDOW, wxRealPoint(20, 0));
    EXPECT_EQ(canvas->GetMouseState(), gxBaseCanvas::MouseOutside);
    EXPECT_FALSE(Object(A).IsDragged());
    EXPECT_TRUE(canvas->GetDraggedObjects().empty());
    EXPECT_EQ(recorder.Count(gxEVT_OBJECT_CHANGED), 1u);
    // Outside, the release and anything else are ignored.
    Send(wxEVT_MOTION, wxRealPoint(60, 0));
    Send(wxEVT_LEFT_UP, wxRealPoint(60, 0));
    EXPECT_EQ(Object(A).GetPosition(), wxRealPoint(20, 0));

    Send(wxEVT_ENTER_WINDOW, wxRealPoint(90, 30));
    Select({});
    Send(wxEVT_LEFT_DOWN, wxRealPoint(90, 30));
    Send(wxEVT_MOTION, wxRealPoint(-30, -30));
    ASSERT_EQ(canvas->GetMouseState(), gxBaseCanvas::MouseBand);
    Send(wxEVT_LEAVE_WINDOW, wxRealPoint(-30, -30));
    Send(wxEVT_LEFT_UP, wxRealPoint(-30, -30));
    EXPECT_EQ(Selected(), Names{});
}

TEST_F(BaseCanvasMouseTest, AWheelStepScalesByOnePointZeroEightOncePerZoom)
{
    const wxPoint middle(200, 150);
    canvas->AdjustScrollPosition(30, 40, 0);
    // Two steps before the next tick: the second finds the first zoom running.
    SendAt(wxEVT_MOUSEWHEEL, middle, wxMOD_NONE, 120);
    SendAt(wxEVT_MOUSEWHEEL, middle, wxMOD_NONE, 360);
    EXPECT_TRUE(canvas->IsAnimating());
    ASSERT_TRUE(WaitTicks(1));
    EXPECT_FALSE(canvas->IsAnimating());
    EXPECT_FLOAT_EQ(canvas->GetScale(), 1 / 1.08f);
    EXPECT_EQ(canvas->GetCentre(), wxRealPoint(30, 40));

    SendAt(wxEVT_MOUSEWHEEL, middle, wxMOD_NONE, -120);
    ASSERT_TRUE(WaitTicks(1));
    EXPECT_FLOAT_EQ(canvas->GetScale(), 1);
}

TEST_F(BaseCanvasMouseTest, ARightClickOpensTheMenuOfASelectedObjectOnly)
{
    Select({A});
    for (const wxRealPoint& p : {wxRealPoint(0, 0), wxRealPoint(100, 0), wxRealPoint(50, 50)})
    {
        Send(wxEVT_RIGHT_DOWN, p);
        EXPECT_EQ(canvas->GetMouseState(), gxBaseCanvas::MousePanning);
        Send(wxEVT_RIGHT_UP, p);
        EXPECT_EQ(canvas->GetMouseState(), gxBaseCanvas::MouseIdle);
    }
    EXPECT_EQ(canvas->contextMenus, (std::vector<gxCanvasObjectWithProperties*>{&Object(A)}));
    EXPECT_EQ(Selected(), Names{A});
}

// The world point under the mouse stays under it while the right button pans.
TEST_F(BaseCanvasMouseTest, TheRightButtonPansTheView)
{
    SendAt(wxEVT_RIGHT_DOWN, wxPoint(200, 150));
    SendAt(wxEVT_MOTION, wxPoint(250, 130));
    EXPECT_EQ(canvas->GetCentre(), wxRealPoint(-50, 20));
    SendAt(wxEVT_MOTION, wxPoint(260, 150));
    EXPECT_EQ(canvas->GetCentre(), wxRealPoint(-60, 0));
    SendAt(wxEVT_RIGHT_UP, wxPoint(260, 150));
    EXPECT_EQ(canvas->GetMouseState(), gxBaseCanvas::MouseIdle);
}

TEST_F(BaseCanvasMouseTest, TheLeftButtonPansInPanModeOrWithTheSpaceBarHeld)
{
    // In pan mode the threshold starts the pan and the next motions move the view.
    canvas->SetPanMode(true);
    SendAt(wxEVT_LEFT_DOWN, wxPoint(200, 150));
    SendAt(wxEVT_MOTION, wxPoint(210, 150));
    EXPECT_EQ(canvas->GetMouseState(), gxBaseCanvas::MousePanning);
    EXPECT_EQ(canvas->GetCentre(), wxRealPoint(0, 0));
    SendAt(wxEVT_MOTION, wxPoint(230, 140));
    EXPECT_EQ(canvas->GetCentre(), wxRealPoint(-30, 10));
    SendAt(wxEVT_LEFT_UP, wxPoint(230, 140));
    EXPECT_EQ(canvas->GetMouseState(), gxBaseCanvas::MouseIdle);
    EXPECT_EQ(Object(A).GetPosition(), wxRealPoint(0, 0));
    EXPECT_EQ(Selected(), Names{});

    // With the space bar held the view pans from the first motion on.
    canvas->SetPanMode(false);
    Home();
    wxKeyEvent space(wxEVT_KEY_DOWN);
    space.m_keyCode = WXK_SPACE;
    canvas->ProcessWindowEvent(space);
    SendAt(wxEVT_LEFT_DOWN, wxPoint(200, 150));
    SendAt(wxEVT_MOTION, wxPoint(201, 150));
    EXPECT_EQ(canvas->GetCentre(), wxRealPoint(-1, 0));
    EXPECT_EQ(canvas->GetMouseState(), gxBaseCanvas::MousePressed);
    // Leaving lets go of the space bar.
    SendAt(wxEVT_LEAVE_WINDOW, wxPoint(201, 150));
    EXPECT_FALSE(canvas->IsSpaceHeld());
}

// A draw object lies on B and A's Position is hidden.
TEST_F(BaseCanvasMouseTest, HiddenObjectsAreNeverPickedAndLockedDrawObjectsNeitherPickedNorBanded)
{
    gxDrawObject drawing;
    drawing.SetPosition(100, 0, false);
    gxObjectWithPropertiesPool& objects = canvas->GetObjects();
    objects.insert(objects.begin(), &drawing);
    Object(A).Position().SetFlags(gxPROP_HIDDEN);
    struct Case
    {
        bool locked;
        wxRealPoint p;
        gxCanvasObjectWithProperties* found;
    };
    const Case cases[] = {
        {false, {100, 0}, &drawing},   {true, {100, 0}, &Object(B)}, {false, {0, 0}, nullptr},
        {false, {0, 100}, &Object(C)}, {false, {50, 50}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.locked << " " << c.p.x << "," << c.p.y);
        canvas->SetDrawObjectsLocked(c.locked);
        EXPECT_EQ(canvas->FindObjectAt(c.p), c.found);
    }
    // Right to left over B and the drawing.
    canvas->SetDrawObjectsLocked(true);
    Drag(wxRealPoint(150, 30), {wxRealPoint(50, -30)});
    EXPECT_EQ(Selected(), Names{B});
    EXPECT_FALSE(drawing.IsSelected());
    // The drawing goes before the canvas: out of its lists, the visible ones included.
    objects.erase(objects.begin());
    canvas->MarkBackgroundStale();
}

TEST_F(BaseCanvasMouseTest, CheckBorderScrollsOneGridStepTowardANearEdge)
{
    struct Case
    {
        const char* what;
        float scale;
        wxPoint pixel;
        wxRealPoint centre;
    };
    // 40 pixels from each edge of the 400 x 300 window.
    const Case cases[] = {
        {"right", 1, {361, 150}, {50, 0}},  {"left", 1, {39, 150}, {-50, 0}},
        {"bottom", 1, {200, 261}, {0, 50}}, {"top", 1, {200, 39}, {0, -50}},
        {"inside", 1, {359, 41}, {0, 0}},   {"right at scale 2", 2, {361, 150}, {100, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Home();
        canvas->SetScale(c.scale, 0);
        SendAt(wxEVT_MOTION, c.pixel);
        canvas->CheckBorder();
        ASSERT_TRUE(WaitTicks(1));
        EXPECT_FALSE(canvas->IsAnimating());
        EXPECT_EQ(canvas->GetCentre(), c.centre);
    }
}

TEST_F(BaseCanvasMouseTest, ADoubleClickHandsOverTheObjectUnderIt)
{
    Send(wxEVT_LEFT_DCLICK, wxRealPoint(100, 0));
    Send(wxEVT_LEFT_UP, wxRealPoint(100, 0));
    Send(wxEVT_LEFT_DCLICK, wxRealPoint(50, 50));
    EXPECT_EQ(canvas->doubleClicks, (std::vector<gxCanvasObjectWithProperties*>{&Object(B)}));
}

// An object holding one of its handles is edited at the snapped mouse point instead of moved.
TEST_F(BaseCanvasMouseTest, ADragOnAGrabbedHandleEditsTheObject)
{
    Select({B});
    Object(A).SetHandleGrabbed(true);
    Send(wxEVT_LEFT_DOWN, wxRealPoint(0, 0));
    Send(wxEVT_MOTION, wxRealPoint(9, 47));
    EXPECT_EQ(canvas->GetMouseState(), gxBaseCanvas::MousePressed);
    Send(wxEVT_MOTION, wxRealPoint(30, 20));
    Send(wxEVT_LEFT_UP, wxRealPoint(30, 20));
    EXPECT_EQ(Object(A).edits, (std::vector<wxRealPoint>{{0, 50}, {30, 20}}));
    EXPECT_EQ(Object(A).GetPosition(), wxRealPoint(0, 0));
    EXPECT_EQ(Selected(), Names{A});
    EXPECT_FALSE(Object(A).IsHandleGrabbed());
}

// A click on a handle without moving used to leave the handle grabbed, so the next drag of the
// object edited it instead of moving it.
TEST_F(BaseCanvasMouseTest, AClickOnAHandleLetsGoOfItOnRelease)
{
    Select({A});
    Object(A).SetHandleGrabbed(true);
    Send(wxEVT_LEFT_DOWN, wxRealPoint(0, 0));
    Send(wxEVT_LEFT_UP, wxRealPoint(0, 0));
    EXPECT_FALSE(Object(A).IsHandleGrabbed());

    Send(wxEVT_LEFT_DOWN, wxRealPoint(0, 0));
    Send(wxEVT_MOTION, wxRealPoint(30, 20));
    Send(wxEVT_MOTION, wxRealPoint(60, 40));
    Send(wxEVT_LEFT_UP, wxRealPoint(60, 40));
    EXPECT_TRUE(Object(A).edits.empty());
    EXPECT_NE(Object(A).GetPosition(), wxRealPoint(0, 0));
}

TEST_F(BaseCanvasMouseTest, AClickOnACanvasButtonPressesItAndLeavesTheSelection)
{
    canvas->GetCanvasButtons().AddButton(new gxCanvasButton(wxSize(30, 20), "Fit", true));
    {
        wxBitmap bitmap(400, 300, 24);
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        canvas->GetCanvasButtons().DrawButtons(190, 140, gc.get());
    }
    Select({B});
    const wxPoint button = canvas->GetCanvasButtons().GetButtonLocation(0) + wxPoint(5, 5);
    SendAt(wxEVT_LEFT_DOWN, button);
    SendAt(wxEVT_LEFT_UP, button);
    EXPECT_EQ(canvas->buttons, std::vector<int>{0});
    EXPECT_EQ(Selected(), Names{B});
    EXPECT_FALSE(canvas->CheckCanvasButtons(wxPoint(10, 10)));
}

TEST_F(BaseCanvasMouseTest, GridPointsAreTheNearestMultipleOrSnapWithinAQuarterStep)
{
    struct Case
    {
        float grid;
        wxRealPoint p;
        wxRealPoint nearest;
        wxRealPoint snapped;
    };
    const Case cases[] = {
        // Exact halves go toward zero.
        {50, {25, -25}, {0, 0}, {25, -25}},
        {50, {75, -75}, {50, -50}, {75, -75}},
        {50, {26, -76}, {50, -100}, {26, -76}},
        {50, {60, -40}, {50, -50}, {50, -50}},
        // A quarter step away is not near enough.
        {50, {62.5, -137.5}, {50, -150}, {62.5, -137.5}},
        {50, {62, -138}, {50, -150}, {50, -150}},
        {20, {-9.9, 1234}, {0, 1240}, {-9.9, 1234}},
        {0, {13.25, -7}, {13.25, -7}, {13.25, -7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.grid << " " << c.p.x << "," << c.p.y);
        canvas->SetGridSize(c.grid);
        const wxRealPoint nearest = canvas->GetNearestGridPoint(c.p);
        const wxRealPoint snapped = canvas->GetSnapToGridPoint(c.p);
        EXPECT_FLOAT_EQ(nearest.x, c.nearest.x);
        EXPECT_FLOAT_EQ(nearest.y, c.nearest.y);
        EXPECT_FLOAT_EQ(snapped.x, c.snapped.x);
        EXPECT_FLOAT_EQ(snapped.y, c.snapped.y);
    }
}
} // namespace

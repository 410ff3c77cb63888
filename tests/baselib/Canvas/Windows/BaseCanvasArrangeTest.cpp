// The arrange tools and plan transforms of the base canvas, driven through real mouse events on
// a canvas in a frame: the clicks pick the points, the guides follow the pick, one undo puts an
// arrangement back.
#include "../../Wizard/WizardTestSupport.h"
#include "../PlanObject.h"
#include "TestCanvas.h"
#include "TestSupport.h"

#include "Canvas/ArrangeObjectsWizard.h"
#include "Canvas/gxBaseCanvas.h"
#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Settings = gxArrangeSettings;

// A plan object with a location, as fixtures and universes have.
class Placed : public PlanObject
{
public:
    // The property is built with this object as its owner and a label, then registered in the
    // body, so that the arrange code can group objects by the text a test passes as `where`.
    Placed(float x, float y, const wxString& where)
        : PlanObject(x, y), location(this, "Location", 0, where)
    {
        AddProperty(&location);
    }
    // Counts the calls and turns nothing, so a test can tell that the plan rotation reached the
    // object itself and did not just move it.
    void Rotate90Degrees() override { ++turns; }

    krTest::TextProperty location;
    int turns = 0;
};

// A canvas that records the pick markers it draws.
class GuideCanvas : public TestCanvas
{
public:
    using TestCanvas::TestCanvas;
    // Notes the label and then draws through the base class, so the same canvas serves the tests
    // that read labels and the one that reads pixels.
    void DrawSelector(wxGraphicsContext* context, wxRealPoint p, const wxString& label) override
    {
        labels.push_back(label);
        gxBaseCanvas::DrawSelector(context, p, label);
    }
    std::vector<wxString> labels;
};

// The canvas, 400 x 300 pixels at scale 1 round (0, 0), so world points lie 200 and 150 pixels
// from the window's corner; grid 50; its own undo controller.
class BaseCanvasArrangeTest : public ::testing::Test
{
protected:
    // The undo controller is set before the canvas exists. The tests rely on the 400 x 300 client
    // area for their pixel sums, and a window system may apply a size late, hence the wait. The
    // enter event comes last, because a canvas that believes the mouse is outside ignores the
    // motions and clicks that follow.
    void SetUp() override
    {
        g_UndoController = &undo;
        frame = new wxFrame(nullptr, wxID_ANY, "Plan", wxPoint(40, 40), wxDefaultSize);
        canvas = new GuideCanvas(frame);
        frame->SetClientSize(400, 300);
        frame->Show();
        ASSERT_TRUE(krTest::PumpEventsUntil(
            [this] { return canvas->GetClientSize() == wxSize(400, 300); }, 10000));
        Send(wxEVT_ENTER_WINDOW, wxRealPoint(0, 0));
    }

    // The order matters. The leave event ends whatever the mouse was doing while the objects still
    // exist. The canvas holds plain pointers, so its reference and its list go before the objects
    // do, and the stale mark makes a late draw start from the empty list. Destroying a frame may
    // be put off until the event loop is idle, so the canvas can outlive `objects.clear()`. Tests
    // that loop over cases also call this directly.
    void TearDown() override
    {
        Send(wxEVT_LEAVE_WINDOW, wxRealPoint(0, 0));
        for (auto& object : objects)
            object->RemoveReference(canvas);
        canvas->GetObjects().clear();
        canvas->MarkBackgroundStale();
        frame->Destroy();
        objects.clear();
        g_UndoController = nullptr;
    }

    // Objects far from the points the tests click, selected in the order they are made.
    void Make(const std::vector<wxString>& locations)
    {
        // Object i starts at (-1000 - 100 * i, -1000), so the fourth one stands at (-1300, -1000).
        // Distinct starts let a test see which object stayed or came back.
        for (size_t i = 0; i < locations.size(); ++i)
        {
            // Held by pointer, so the addresses given to the canvas stay valid when the vector
            // grows.
            objects.push_back(
                std::make_unique<Placed>(-1000 - 100 * static_cast<float>(i), -1000, locations[i]));
            Placed& object = *objects.back();
            object.SetUndoController(&undo);
            object.AddReference(canvas);
            canvas->GetObjects().push_back(&object);
            object.Select(true);
        }
    }
    // Blank locations, for the tests where grouping plays no part.
    void Make(size_t count) { Make(std::vector<wxString>(count)); }

    // The scale is world units per pixel, so it divides. At scale 1 round (0, 0) the point (75,
    // 50) becomes pixel (275, 200). The centre and scale are read at the time of the call, so the
    // result changes once a test has moved the view.
    wxPoint Pixel(wxRealPoint world) const
    {
        const double s = canvas->GetScale();
        const wxRealPoint centre = canvas->GetCentre();
        const wxSize size = canvas->GetClientSize();
        return wxPoint(static_cast<int>(std::lround((world.x - centre.x) / s + size.x / 2.0)),
                       static_cast<int>(std::lround((world.y - centre.y) / s + size.y / 2.0)));
    }

    // The event is processed before this returns, so a test can check the canvas on the next line
    // without pumping events. The left button counts as held for the press alone, not for motions
    // or the release.
    void Send(wxEventType type, wxRealPoint world)
    {
        wxMouseEvent event(type);
        event.SetPosition(Pixel(world));
        event.SetLeftDown(type == wxEVT_LEFT_DOWN);
        event.SetEventObject(canvas);
        event.SetId(canvas->GetId());
        canvas->GetEventHandler()->ProcessEvent(event);
    }

    // The motion comes first, so the canvas knows the mouse position before the button goes down,
    // as with a real mouse.
    void Click(wxRealPoint world)
    {
        Send(wxEVT_MOTION, world);
        Send(wxEVT_LEFT_DOWN, world);
        Send(wxEVT_LEFT_UP, world);
    }

    wxRealPoint Where(size_t index) const { return objects[index]->GetPosition(); }

    // The guides drawn for the mouse at the world point: the labels of the markers.
    std::vector<wxString> Guides(wxRealPoint mouse)
    {
        Send(wxEVT_MOTION, mouse);
        // Cleared after the motion, so labels noted by a draw that the motion caused do not mix
        // with those of the explicit draw below.
        canvas->labels.clear();
        wxBitmap picture(400, 300);
        wxMemoryDC dc(picture);
        // Declared after the device context it draws on, so it is destroyed first.
        const std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
        canvas->DrawObjectArrangeHelp(context.get());
        return canvas->labels;
    }

    // Declared before the objects that point to it, so it is destroyed after them.
    gxUndoController undo;
    // Neither pointer owns its window: the frame goes through `Destroy()` and takes its child
    // canvas along.
    wxFrame* frame = nullptr;
    GuideCanvas* canvas = nullptr;
    std::vector<std::unique_ptr<Placed>> objects;
};

Settings Arrange(int type, int options, int width, int direction, bool align)
{
    Settings settings;
    settings.type = type;
    settings.options = options;
    settings.arrayWidth = width;
    settings.direction = direction;
    settings.align = align;
    return settings;
}

constexpr int kArray = gxArrangeObjectsWizard::ArrangeArray;
constexpr int kLine = gxArrangeObjectsWizard::ArrangeLine;
constexpr int kCircle = gxArrangeObjectsWizard::ArrangeCircle;
constexpr int kCw = gxArrangeObjectsWizard::ClockWise;
constexpr int kCcw = gxArrangeObjectsWizard::CounterClockWise;
constexpr int kSnapPoints = gxArrangeObjectsWizard::SnapSelectors;
constexpr int kSnapObjects = gxArrangeObjectsWizard::SnapObjects;
constexpr int kByLocation = gxArrangeObjectsWizard::GroupPerLocation;
// At radius 100, the x and y of a point at 45 degrees.
const double kHalfRoot2 = 70.7107;
// At radius 100, the height of a point at 60 or 120 degrees: 100 * sqrt(3) / 2.
const double kRoot3 = 86.6025;

TEST_F(BaseCanvasArrangeTest, TheClickedPointsPlaceTheSelection)
{
    // Where `Make` puts the fourth object, the one without a location in the grouped case.
    const wxRealPoint kStays(-1300, -1000);
    // On a spread line n objects share n - 1 gaps; an aligned one steps by the object size of 50
    // and takes just the direction from the end point. The circle's radius comes from the start
    // point, so an end clicked at (0, 130) still gives (0, 100). World y grows downward, so
    // clockwise runs from (100, 0) to (0, 100). In the array the second point gives the right edge
    // and the third the bottom: the 37 and the 12 are ignored. Snapping objects on a line to 130
    // turns 0, 65, 130 into 0, 50, 150.
    const struct
    {
        const char* name;
        Settings settings;
        std::vector<wxString> locations;
        std::vector<wxRealPoint> clicks;
        std::vector<wxRealPoint> expected;
    } cases[] = {
        {"one object on a line lands on the first point",
         Arrange(kLine, 0, 10, kCw, false),
         {""},
         {{30, 40}, {170, 40}},
         {{30, 40}}},
        {"a line spreads from start to end",
         Arrange(kLine, 0, 10, kCw, false),
         {"", "", ""},
         {{0, 0}, {-100, -100}},
         {{0, 0}, {-50, -50}, {-100, -100}}},
        {"aligned on a line the objects touch",
         Arrange(kLine, 0, 10, kCw, true),
         {"", "", ""},
         {{-60, 10}, {120, 10}},
         {{-60, 10}, {-10, 10}, {40, 10}}},
        {"four clockwise with the end on the start's ray: a quarter each",
         Arrange(kCircle, 0, 10, kCw, false),
         {"", "", "", ""},
         {{0, 0}, {100, 0}, {150, 0}},
         {{100, 0}, {0, 100}, {-100, 0}, {0, -100}}},
        {"the same counter-clockwise: a third of the circle each",
         Arrange(kCircle, 0, 10, kCcw, false),
         {"", "", "", ""},
         {{0, 0}, {100, 0}, {150, 0}},
         {{100, 0}, {-50, -kRoot3}, {-50, kRoot3}, {100, 0}}},
        {"three clockwise from 0 to 90 degrees",
         Arrange(kCircle, 0, 10, kCw, false),
         {"", "", ""},
         {{0, 0}, {100, 0}, {0, 130}},
         {{100, 0}, {kHalfRoot2, kHalfRoot2}, {0, 100}}},
        {"an array of five, two wide, between three points",
         Arrange(kArray, 0, 2, kCw, false),
         {"", "", "", "", ""},
         {{0, 0}, {100, 37}, {12, 100}},
         {{0, 0}, {100, 0}, {0, 50}, {100, 50}, {0, 100}}},
        {"an aligned array needs one point and packs by size",
         Arrange(kArray, 0, 2, kCw, true),
         {"", "", ""},
         {{10, -20}},
         {{10, -20}, {60, -20}, {10, 30}}},
        {"grouped by location, the unplaced object stays",
         Arrange(kArray, kByLocation, 10, kCw, false),
         {"A", "B", "A", "", "B"},
         {{-100, -100}, {50, 0}, {0, 0}},
         {{-100, -100}, {-100, 0}, {-50, -100}, kStays, {-50, 0}}},
        {"the picked points snap to the grid",
         Arrange(kLine, kSnapPoints, 10, kCw, false),
         {"", ""},
         {{-37, 12}, {88, -24}},
         {{-50, 0}, {100, 0}}},
        {"the arranged objects snap to the grid",
         Arrange(kLine, kSnapObjects, 10, kCw, false),
         {"", "", ""},
         {{0, 0}, {130, 0}},
         {{0, 0}, {50, 0}, {150, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The framework has already run the set-up once and will tear down the last case, so each
        // round starts by tearing down.
        TearDown();
        SetUp();
        Make(c.locations);
        canvas->StartArrangePick(c.settings);
        testing::internal::CaptureStdout();
        for (size_t i = 0; i < c.clicks.size(); ++i)
        {
            // With the check after the loop this pins the number of clicks: the pick must still
            // wait before each one and be over after the last.
            EXPECT_TRUE(canvas->IsPickActive()) << "before click " << i;
            Click(c.clicks[i]);
        }
        const std::string printed = testing::internal::GetCapturedStdout();
        // The message belongs to grouping alone: the plain array also has five objects and must
        // not print it. The count includes the object that has no location and stays put.
        const bool byLocation = (c.settings.options & kByLocation) != 0;
        EXPECT_EQ(printed.find("Arranging 5 objects\n") != std::string::npos, byLocation);
        EXPECT_FALSE(canvas->IsPickActive());
        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            EXPECT_NEAR(Where(i).x, c.expected[i].x, 1e-3) << "object " << i;
            EXPECT_NEAR(Where(i).y, c.expected[i].y, 1e-3) << "object " << i;
            EXPECT_TRUE(objects[i]->IsSelected()) << "the pick clicks select nothing";
        }
    }
}

TEST_F(BaseCanvasArrangeTest, OneUndoPutsTheWholeArrangementBack)
{
    Make(4);
    canvas->StartArrangePick(Arrange(kCircle, 0, 10, kCw, false));
    for (const wxRealPoint& p : {wxRealPoint(0, 0), wxRealPoint(100, 0), wxRealPoint(0, 100)})
        Click(p);
    // Without proof that the objects moved, the check after the undo would pass for an arrangement
    // that did nothing.
    ASSERT_NEAR(Where(0).x, 100, 1e-3);

    // A single call for four moved objects, so their moves must lie in one undo step.
    undo.Undo();

    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(Where(i), wxRealPoint(-1000 - 100.0 * i, -1000)) << "object " << i;
}

TEST_F(BaseCanvasArrangeTest, CanvasButtonsDoNotTakeThePickClicks)
{
    auto button = std::make_unique<gxCanvasButton>(wxSize(40, 40), "B", true);
    // The button list takes over the pointer.
    canvas->GetCanvasButtons().AddButton(button.release());
    {
        // Drawn once into a bitmap, so the button has its place without waiting for the window to
        // paint.
        wxBitmap picture(400, 300);
        wxMemoryDC dc(picture);
        const std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
        canvas->GetCanvasButtons().DrawButtons(0, 0, context.get());
    }
    Make(1);
    // An aligned array is complete after one point and nothing snaps here, so the object must land
    // exactly on the click.
    canvas->StartArrangePick(Arrange(kArray, 0, 10, kCw, true));
    // Pixel (20, 20): 200 - 180 and 150 - 130.
    const wxRealPoint onButton(-180, -130);

    Click(onButton);

    EXPECT_TRUE(canvas->buttons.empty());
    EXPECT_EQ(Where(0), onButton);
}

TEST_F(BaseCanvasArrangeTest, NothingSelectedSaysSoAndStartsNoPick)
{
    krTest::ModalAnswers::Clear();
    // Queued beforehand, because the message box would otherwise block the call below.
    krTest::ModalAnswers::Push(wxID_OK);

    canvas->StartArrangeWizard();

    EXPECT_EQ(krTest::ModalAnswers::Seen(),
              std::vector<wxString>{"Arrange Objects: Please select objects first"});
    EXPECT_FALSE(canvas->IsPickActive());
}

TEST_F(BaseCanvasArrangeTest, AFinishedWizardStartsThePickACancelledOneDoesNot)
{
    for (const bool finish : {true, false})
    {
        SCOPED_TRACE(finish ? "finished" : "cancelled");
        TearDown();
        SetUp();
        Make(2);
        krTest::ModalAnswers::Push(wxID_NONE);
        // Queued before the wizard opens and run by the wizard's own modal event loop, since
        // `StartArrangeWizard` does not return until the wizard has closed.
        canvas->CallAfter([finish] {
            for (wxWindow* window : wxTopLevelWindows)
            {
                auto* wizard = dynamic_cast<gxArrangeObjectsWizard*>(window);
                if (!wizard || !wizard->IsModal())
                    continue;
                EXPECT_EQ(wizard->GetTitle(), "Arrange Objects");
                // Goes forward with the pages unchanged until the wizard ends. The limit of ten
                // keeps a page that refuses to advance from looping forever.
                for (int page = 0; finish && page < 10 && wizard->IsModal(); ++page)
                    wizardTest::Press(wizard, wxID_FORWARD);
                // Serves the cancelled case, and also closes a wizard that would not finish, so
                // the test fails on the pick check instead of hanging.
                if (wizard->IsModal())
                    wizardTest::Press(wizard, wxID_CANCEL);
                return;
            }
            ADD_FAILURE() << "no wizard is running";
        });

        canvas->StartArrangeWizard();

        EXPECT_EQ(canvas->IsPickActive(), finish);
        if (finish)
        {
            // No page was touched, so these are the wizard's defaults.
            const Settings& settings = canvas->GetArrangeSettings();
            EXPECT_EQ(settings.type, kArray);
            EXPECT_EQ(settings.options, kSnapPoints);
            EXPECT_EQ(settings.arrayWidth, 10);
            EXPECT_TRUE(settings.align);
            EXPECT_EQ(canvas->GetPickStep(), 0);
        }
    }
}

TEST_F(BaseCanvasArrangeTest, TheGuidesNameThePointsOfEachStep)
{
    const struct
    {
        Settings settings;
        std::vector<std::vector<wxString>> perStep;
    } cases[] = {
        {Arrange(kArray, 0, 2, kCw, false),
         {{"Upper Left"},
          {"Upper Left", "Upper Right"},
          {"Upper Left", "Upper Right", "Lower Left"}}},
        {Arrange(kLine, 0, 2, kCw, false), {{"Start"}, {"Start", "End"}}},
        {Arrange(kCircle, 0, 2, kCw, false),
         {{"Center"}, {"Center", "Start"}, {"Center", "Start", "End"}}},
    };
    Make(3);
    // The line uses the first two of these, the other two types all three. The last click of a
    // case ends its pick, so the next case can start afresh on the same objects.
    const wxRealPoint clicks[] = {{0, 0}, {100, 0}, {0, 100}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.settings.type);
        canvas->StartArrangePick(c.settings);
        for (size_t step = 0; step < c.perStep.size(); ++step)
        {
            // Read before the step's click: the points already picked keep their markers and the
            // mouse carries the next one, so step n shows n + 1 labels.
            EXPECT_EQ(Guides(wxRealPoint(60, 70)), c.perStep[step]) << "step " << step;
            Click(clicks[step]);
        }
    }
    canvas->StartSetOriginPick();
    EXPECT_EQ(Guides(wxRealPoint(60, 70)), std::vector<wxString>{"Set As Origin"});
}

TEST_F(BaseCanvasArrangeTest, TheMarkerIsRedRoundTheSnappedMousePoint)
{
    Make(1);
    canvas->StartArrangePick(Arrange(kLine, kSnapPoints, 2, kCw, false));
    // The nearest grid point to (60, 40) is (50, 50), which keeps the marker's centre apart from
    // the mouse.
    Send(wxEVT_MOTION, wxRealPoint(60, 40));
    wxBitmap picture(400, 300);
    {
        // The inner block ends the drawing and releases the bitmap from the device context before
        // its pixels are read.
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
        canvas->DrawObjectArrangeHelp(context.get());
    }
    const wxImage image = picture.ConvertToImage();
    // The marker's ring round (50, 50), 25 units out, and its cross; nothing at the mouse.
    const wxPoint ring = Pixel(wxRealPoint(75, 50));
    EXPECT_EQ(wxColour(image.GetRed(ring.x, ring.y), image.GetGreen(ring.x, ring.y),
                       image.GetBlue(ring.x, ring.y)),
              wxColour(255, 0, 0));
    // 40 units below the centre, so the cross must reach beyond the ring.
    const wxPoint cross = Pixel(wxRealPoint(50, 90));
    EXPECT_EQ(image.GetRed(cross.x, cross.y), 255);
    EXPECT_EQ(image.GetGreen(cross.x, cross.y), 0);
    const wxPoint mouse = Pixel(wxRealPoint(60, 40));
    // White and red both have full red, so green tells them apart: 255 here means the background
    // is untouched.
    EXPECT_EQ(image.GetGreen(mouse.x, mouse.y), 255);
}

TEST_F(BaseCanvasArrangeTest, RotatingTurnsEachObjectAndMovesItClockwiseAboutTheOrigin)
{
    Make(2);
    objects[0]->SetPosition(10, 20, false);
    objects[1]->SetPosition(-5, 0, false);

    // A quarter turn takes (x, y) to (-y, x), which is clockwise with y pointing down: (10, 20)
    // goes to (-20, 10).
    canvas->RotatePlanView();

    EXPECT_EQ(Where(0), wxRealPoint(-20, 10));
    EXPECT_EQ(Where(1), wxRealPoint(0, -5));
    EXPECT_EQ(objects[0]->turns, 1);
    EXPECT_TRUE(canvas->IsBackgroundStale());
}

TEST_F(BaseCanvasArrangeTest, ANewOriginLeavesThePictureWhereItWas)
{
    Make(2);
    objects[0]->SetPosition(100, 50, false);
    objects[1]->SetPosition(-30, 10, false);
    // Taken before the change, because `Pixel` uses the current centre. Object 1 shows at (170,
    // 160); afterwards it lies at (-130, -40), and the centre must have gone to (-100, -50) to
    // give the same pixel.
    const wxPoint before = Pixel(Where(1));

    canvas->SetOriginTo(wxRealPoint(100, 50));

    EXPECT_EQ(Where(0), wxRealPoint(0, 0));
    EXPECT_EQ(Where(1), wxRealPoint(-130, -40));
    EXPECT_EQ(Pixel(Where(1)), before);
}

TEST_F(BaseCanvasArrangeTest, TheSetOriginPickTakesTheClickedGridPoint)
{
    Make(1);
    objects[0]->SetPosition(100, 50, false);
    canvas->StartSetOriginPick();

    // The click at (60, 40) is taken as grid point (50, 50), so the object moves from (100, 50) to
    // (50, 0) and the centre from (0, 0) to (-50, -50).
    Click(wxRealPoint(60, 40));

    EXPECT_FALSE(canvas->IsPickActive());
    EXPECT_FALSE(canvas->IsSetOriginPick());
    EXPECT_EQ(Where(0), wxRealPoint(50, 0));
    EXPECT_EQ(canvas->GetCentre(), wxRealPoint(-50, -50));
}
} // namespace

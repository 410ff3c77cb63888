#include "../PlanObject.h"
#include "TestCanvas.h"

#include "Canvas/gxBaseCanvas.h"
#include "Canvas/gxDrawObject.h"
#include "Object/gxEvents.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <memory>
#include <vector>

namespace
{
TEST(gxBaseCanvasWindow, IsABorderlessPanelWhoseBackgroundIsBuiltAtTheFirstPaint)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Plan", wxDefaultPosition, wxSize(400, 300));
    auto* canvas = new TestCanvas(frame, 6000);
    EXPECT_EQ(canvas->GetId(), 6000);
    EXPECT_EQ(canvas->GetParent(), frame);
    EXPECT_TRUE(canvas->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_TRUE(canvas->HasFlag(wxNO_BORDER));
    EXPECT_TRUE(canvas->IsBackgroundStale());
    canvas->MarkBackgroundStale();
    EXPECT_TRUE(canvas->IsBackgroundStale());
    frame->Destroy();
}

class BaseCanvasViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Plan", wxDefaultPosition, wxSize(400, 300));
        canvas = new TestCanvas(frame);
        canvas->SetSize(200, 100);
    }
    // The objects go before the canvas: it lets go of them first.
    void TearDown() override
    {
        for (auto& object : objects)
            object->RemoveReference(canvas);
        canvas->GetObjects().clear();
        frame->Destroy();
    }

    PlanObject& Add(float x, float y)
    {
        objects.push_back(std::make_unique<PlanObject>(x, y));
        PlanObject& object = *objects.back();
        canvas->GetObjects().push_back(&object);
        object.AddReference(canvas);
        return object;
    }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            canvas->Tick();
    }

    std::vector<std::unique_ptr<PlanObject>> objects;
    wxFrame* frame = nullptr;
    TestCanvas* canvas = nullptr;
};

TEST_F(BaseCanvasViewTest, TheScaleIsHeldWithinItsLimits)
{
    struct Case
    {
        float content;
        float request;
        float scale;
    };
    const Case cases[] = {
        {1, 0, 1}, {1, 1000, 100}, {1, 0.01f, 0.08f}, {2, 1000, 50}, {2, 0.01f, 0.04f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.content << " " << c.request);
        canvas->SetContentScale(c.content);
        canvas->SetScale(c.request, 0);
        EXPECT_FLOAT_EQ(canvas->GetScale(), c.scale);
    }
    // The present value changes nothing and makes no zoom picture.
    canvas->SetContentScale(1);
    canvas->SetScale(3, 0);
    const int pictures = canvas->zoomBitmaps;
    canvas->SetScale(3, 0);
    EXPECT_EQ(canvas->zoomBitmaps, pictures);
}

TEST_F(BaseCanvasViewTest, AZoomOfFourHundredMillisecondsEndsAfterFourTicks)
{
    canvas->SetScale(5, 400);
    EXPECT_TRUE(canvas->IsAnimating());
    Ticks(3);
    EXPECT_TRUE(canvas->IsAnimating());
    EXPECT_FLOAT_EQ(canvas->GetScale(), 1 + 4 * 0.75f);
    Ticks(1);
    EXPECT_FALSE(canvas->IsAnimating());
    EXPECT_EQ(canvas->GetScale(), 5);
}

// A single object used to be fitted at the closest zoom whatever the window's size, so in a
// window smaller than the object there (625 pixels for 50 units) it was cut at the edges.
TEST_F(BaseCanvasViewTest, ASingleObjectIsFittedAtTheClosestZoomWhereItFitsWhole)
{
    PlanObject& spot = Add(300, 200);
    Add(-100, 50);
    spot.Select(true);
    struct Case
    {
        wxSize window;
        float scale;
    };
    const Case cases[] = {
        {{1000, 700}, 0.08f},
        {{200, 100}, 0.5f}, // its 50 units over the 100 pixels of the height
        {{600, 800}, 50.0f / 600},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.window.x << " x " << c.window.y);
        canvas->SetSize(c.window);
        canvas->SetScale(2, 0);
        canvas->Zoom();
        Ticks(4);
        EXPECT_EQ(canvas->GetCentre(), wxRealPoint(300, 200));
        EXPECT_FLOAT_EQ(canvas->GetScale(), c.scale);
    }
}

TEST_F(BaseCanvasViewTest, ZoomFitsTheSelectionOrGoesHome)
{
    PlanObject& spot = Add(300, 200);
    Add(-100, 50);
    canvas->SetScale(2, 0);
    // One selected object, in a window smaller than it is at the closest zoom: it fills the
    // window's height.
    spot.Select(true);
    canvas->Zoom();
    Ticks(4);
    EXPECT_EQ(canvas->GetCentre(), wxRealPoint(300, 200));
    EXPECT_FLOAT_EQ(canvas->GetScale(), 0.5f);
    // None selected: back to the origin at scale 1.
    spot.Select(false);
    canvas->Zoom();
    Ticks(4);
    EXPECT_EQ(canvas->GetCentre(), wxRealPoint(0, 0));
    EXPECT_FLOAT_EQ(canvas->GetScale(), 1);
    // All of them: the box of both over the 200 x 100 window.
    canvas->SetZoomToAll(true);
    canvas->Zoom();
    Ticks(4);
    EXPECT_EQ(canvas->GetCentre(), wxRealPoint(100, 125));
    EXPECT_FLOAT_EQ(canvas->GetScale(), 450.0f / 200);
}

// An empty canvas used to take the scale 0, which every paint divides by.
TEST_F(BaseCanvasViewTest, ZoomOnAnEmptyCanvasKeepsAUsableView)
{
    canvas->AdjustScrollPosition(40, 20, 0);
    canvas->SetScale(4, 0);
    canvas->Zoom();
    EXPECT_EQ(canvas->GetCentre(), wxRealPoint(0, 0));
    EXPECT_EQ(canvas->GetScale(), 1);
}

TEST_F(BaseCanvasViewTest, ZoomToObjectJumpsAndHiddenPositionsAreNotFitted)
{
    PlanObject& spot = Add(30, -20);
    canvas->ZoomToObject(&spot);
    EXPECT_FALSE(canvas->IsAnimating());
    EXPECT_EQ(canvas->GetCentre(), wxRealPoint(30, -20));
    EXPECT_FLOAT_EQ(canvas->GetScale(), 0.08f);

    PlanObject& hidden = Add(1000, 1000);
    hidden.Position().SetFlags(gxPROP_HIDDEN);
    wxRealPoint min(7, 7);
    wxRealPoint max(7, 7);
    EXPECT_EQ(canvas->GetZoomPoints(true, min, max), 1);
    EXPECT_EQ(min, wxRealPoint(5, -45));
    EXPECT_EQ(max, wxRealPoint(55, 5));
    spot.Position().SetFlags(gxPROP_HIDDEN);
    min = max = wxRealPoint(7, 7);
    EXPECT_EQ(canvas->GetZoomPoints(true, min, max), 0);
    EXPECT_EQ(min, wxRealPoint(7, 7));
}

TEST_F(BaseCanvasViewTest, SelectionNoticesKeepTheSelectedList)
{
    PlanObject& a = Add(0, 0);
    PlanObject& b = Add(10, 0);
    b.Select(true);
    a.Select(true);
    EXPECT_EQ(canvas->GetSelectedObjects(), (gxObjectWithPropertiesPool{&b, &a}));
    b.Select(false);
    EXPECT_EQ(canvas->GetSelectedObjects(), (gxObjectWithPropertiesPool{&a}));
    EXPECT_TRUE(canvas->IsBackgroundStale());
}
TEST_F(BaseCanvasViewTest, TheVisibleListsHoldWhatTouchesTheViewByKind)
{
    PlanObject& inside = Add(0, 0);
    PlanObject& touching = Add(120, 0);
    Add(200, 0);
    gxDrawObject drawing;
    drawing.SetPosition(-90, 40, false);
    canvas->GetObjects().push_back(&drawing);

    gxObjectWithPropertiesPool plan;
    canvas->GetVisibleObjectsPool(&plan, 1, 0, 0, false);
    EXPECT_EQ(plan, (gxObjectWithPropertiesPool{&inside, &touching}));
    gxObjectWithPropertiesPool drawings;
    canvas->GetVisibleObjectsPool(&drawings, 1, 0, 0, true);
    EXPECT_EQ(drawings, (gxObjectWithPropertiesPool{&drawing}));
    canvas->GetVisibleObjectsPool(&drawings, 1, 1000, 0, true);
    EXPECT_TRUE(drawings.empty());
    gxObjectWithPropertiesPool items;
    canvas->GetDrawItems(&items);
    EXPECT_EQ(items, (gxObjectWithPropertiesPool{&drawing}));
    canvas->GetObjects().pop_back();
}

// Whether a pixel next to (x, y) along the line has the colour.
bool LineNear(const wxImage& image, int x, int y, const wxColour& colour)
{
    for (int d = -1; d <= 1; ++d)
        for (int e = -1; e <= 1; ++e)
        {
            const int px = x + d;
            const int py = y + e;
            if (px >= 0 && py >= 0 && px < image.GetWidth() && py < image.GetHeight() &&
                image.GetRed(px, py) == colour.Red() && image.GetGreen(px, py) == colour.Green() &&
                image.GetBlue(px, py) == colour.Blue())
                return true;
        }
    return false;
}

TEST_F(BaseCanvasViewTest, TheGridFollowsTheScaleWithRedAxesThroughTheOrigin)
{
    wxBitmap bitmap(200, 100, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
        canvas->DrawGrid(gc.get(), 1, wxRealPoint(200, 100), wxRealPoint(0, 0), *wxWHITE);
    }
    const wxImage image = bitmap.ConvertToImage();
    const wxColour red(255, 0, 0);
    for (int x : {50, 150})
        EXPECT_TRUE(LineNear(image, x, 20, *wxWHITE)) << x;
    EXPECT_TRUE(LineNear(image, 20, 0, *wxWHITE));
    EXPECT_TRUE(LineNear(image, 100, 20, red));
    EXPECT_TRUE(LineNear(image, 20, 50, red));
    EXPECT_FALSE(LineNear(image, 25, 25, *wxWHITE));
    EXPECT_FALSE(LineNear(image, 75, 25, red));
}
// The grid of that size drawn in white at the scale on black, 200 x 100 pixels around (0, 0).
wxImage GridPicture(TestCanvas& canvas, float gridSize, float scale)
{
    canvas.SetGridSize(gridSize);
    wxBitmap bitmap(200, 100, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
        canvas.DrawGrid(gc.get(), scale, wxRealPoint(200, 100), wxRealPoint(0, 0), *wxWHITE);
    }
    return bitmap.ConvertToImage();
}

int WhitePixels(const wxImage& image)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 &&
                image.GetBlue(x, y) == 255)
                ++count;
    return count;
}

// A grid closer than a few pixels on the screen was drawn line by line: a grid size of 0.001
// asked for a stroke per thousandth of a plan unit and the lines covered the whole plan; a grid
// size of 0 drew not even the axes.
TEST_F(BaseCanvasViewTest, GridLinesCloserThanFourPixelsAreLeftOutButTheAxesStay)
{
    struct Case
    {
        float gridSize;
        float scale;
        bool lines;
    };
    const Case cases[] = {{4, 1, true},    {3.9f, 1, false},   {8, 2, true},  {7.9f, 2, false},
                          {2, 0.5f, true}, {0.001f, 1, false}, {0, 1, false}, {-50, 1, false}};
    const wxColour red(255, 0, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.gridSize << " at " << c.scale);
        const wxImage image = GridPicture(*canvas, c.gridSize, c.scale);
        EXPECT_EQ(WhitePixels(image) > 0, c.lines);
        EXPECT_TRUE(LineNear(image, 100, 20, red));
        EXPECT_TRUE(LineNear(image, 20, 50, red));
    }
}

// The background is drawn for the view the canvas is heading to, its lists rebuilt while stale.
TEST_F(BaseCanvasViewTest, TheBackgroundIsDrawnForTheViewAhead)
{
    Add(0, 0);
    Add(600, 0);
    canvas->SetScale(4, 400);
    canvas->AdjustScrollPosition(600, 0, 400);
    canvas->backgrounds.clear();
    canvas->UpdateBackgroundBitmap();
    ASSERT_EQ(canvas->backgrounds.size(), 1u);
    EXPECT_EQ(canvas->backgrounds[0].scale, 4);
    EXPECT_EQ(canvas->backgrounds[0].size, wxRealPoint(200, 100));
    EXPECT_EQ(canvas->backgrounds[0].centre, wxRealPoint(600, 0));
    // At scale 4 around (600, 0) the view spans 200 to 1000: only the second object.
    EXPECT_EQ(canvas->backgrounds[0].planObjects, 1u);
    EXPECT_FALSE(canvas->IsBackgroundStale());
    EXPECT_TRUE(canvas->GetBackgroundBitmap().IsOk());
}

// Whether the pixel is black.
bool IsBlack(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
}

// What the canvas's frame shows: its foreground drawn over its background picture.
wxImage Frame(TestCanvas& canvas)
{
    const wxSize client = canvas.wxPanel::GetClientSize();
    wxBitmap bitmap(client.x, client.y, 24);
    {
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        canvas.DrawForeground(gc.get(), canvas.GetScale());
    }
    return bitmap.ConvertToImage();
}

// Each background starts blank at the window's size, and the frames show the latest one.
TEST_F(BaseCanvasViewTest, EachBackgroundStartsBlankAtTheWindowsSize)
{
    // The red axis through the middle of 200 x 100 at scale 1 around (0, 0).
    canvas->UpdateBackgroundBitmap();
    EXPECT_FALSE(IsBlack(canvas->GetBackgroundBitmap().ConvertToImage(), 100, 20));
    EXPECT_FALSE(IsBlack(Frame(*canvas), 100, 20));

    canvas->ShowGrid(false);
    canvas->UpdateBackgroundBitmap();
    EXPECT_TRUE(IsBlack(canvas->GetBackgroundBitmap().ConvertToImage(), 100, 20));
    EXPECT_TRUE(IsBlack(Frame(*canvas), 100, 20));

    canvas->SetSize(300, 150);
    canvas->ShowGrid(true);
    canvas->UpdateBackgroundBitmap();
    EXPECT_EQ(canvas->GetBackgroundBitmap().GetLogicalSize(), wxSize(300, 150));
    const wxImage frame = Frame(*canvas);
    EXPECT_FALSE(IsBlack(frame, 150, 20));
    EXPECT_TRUE(IsBlack(frame, 125, 20));
}

TEST_F(BaseCanvasViewTest, DrawObjectsGoBeneathOrOnTop)
{
    struct Counted : gxDrawObject
    {
        void DrawObject(wxGraphicsContext*, float) override { ++drawn; }
        int drawn = 0;
    };
    Counted beneath;
    Counted onTop;
    onTop.DrawOnTopProperty().SetValue(true);
    Counted dragged;
    dragged.SetDragged(true);
    gxObjectWithPropertiesPool pool{&beneath, &onTop, &dragged};
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    canvas->DrawDrawObjects(gc.get(), &pool, false);
    EXPECT_EQ(beneath.drawn, 1);
    EXPECT_EQ(onTop.drawn + dragged.drawn, 0);
    canvas->DrawDrawObjects(gc.get(), &pool, true);
    EXPECT_EQ(beneath.drawn, 1);
    EXPECT_EQ(onTop.drawn, 1);
    EXPECT_EQ(dragged.drawn, 1);
}

TEST_F(BaseCanvasViewTest, TheSpaceBarIsHeldUntilReleased)
{
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_SPACE;
    canvas->ProcessWindowEvent(down);
    EXPECT_TRUE(canvas->IsSpaceHeld());
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = WXK_SPACE;
    canvas->ProcessWindowEvent(up);
    EXPECT_FALSE(canvas->IsSpaceHeld());
}
// The zoom picture covers the view before and after, at the coarser scale, and is made only at
// a size the machine can hold.
TEST_F(BaseCanvasViewTest, TheZoomPictureCoversBothViewsAtTheCoarserScale)
{
    canvas->SetScale(2, 400);
    EXPECT_EQ(canvas->GetZoomBitmapSize(), wxRealPoint(400, 200));
    EXPECT_EQ(canvas->GetZoomBitmapCentre(), wxRealPoint(0, 0));
    EXPECT_FLOAT_EQ(canvas->GetZoomBitmapScale(), 2);
    ASSERT_TRUE(canvas->GetZoomBitmap().IsOk());
    EXPECT_EQ(canvas->GetZoomBitmap().GetWidth(), 200);
    ASSERT_FALSE(canvas->backgrounds.empty());
    EXPECT_EQ(canvas->backgrounds.back().scale, 2);
    Ticks(4);

    // Panning far while zooming in would need a picture over 100000 pixels wide: none is made.
    canvas->backgrounds.clear();
    canvas->AdjustScrollPosition(10000000, 0, 400);
    canvas->SetScale(0.08f, 400);
    EXPECT_TRUE(canvas->backgrounds.empty());
    EXPECT_EQ(canvas->GetZoomBitmap().GetWidth(), 200);
}

TEST_F(BaseCanvasViewTest, TheMemoryContextHookOnlyReportsItself)
{
    krTest::StdoutCapture out;
    EXPECT_TRUE(canvas->UpdateMemDC(nullptr));
    EXPECT_EQ(out.Text(), "Updating MEM DC\n");
}

// The real timer repaints every tick from the background picture; the background itself is
// drawn again only when the view or a shown object changes.
TEST_F(BaseCanvasViewTest, IdleTicksRepaintWithoutDrawingTheBackgroundAgain)
{
    PlanObject& spot = Add(0, 0);
    frame->Show();
    // Ticks counted, not time: the guard only keeps a broken display from hanging the run.
    const auto waitTicks = [this](int count) {
        const int target = canvas->ticks + count;
        return krTest::PumpEventsUntil([&] { return canvas->ticks >= target; }, 10000);
    };
    ASSERT_TRUE(krTest::PumpEventsUntil([&] { return canvas->paints > 0; }, 10000));
    ASSERT_TRUE(waitTicks(3));
    const size_t drawn = canvas->backgrounds.size();
    const int paints = canvas->paints;
    ASSERT_TRUE(waitTicks(5));
    EXPECT_GT(canvas->paints, paints);
    EXPECT_EQ(canvas->backgrounds.size(), drawn);

    spot.Notify(gxEVT_OBJECT_CHANGED);
    ASSERT_TRUE(waitTicks(3));
    EXPECT_EQ(canvas->backgrounds.size(), drawn + 1);

    canvas->AdjustScrollPosition(30, 0, 0);
    ASSERT_TRUE(waitTicks(3));
    EXPECT_EQ(canvas->backgrounds.size(), drawn + 2);
    EXPECT_EQ(canvas->backgrounds.back().centre, wxRealPoint(30, 0));
}
} // namespace

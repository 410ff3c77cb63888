// How the plan view paints: its layers, the rubber band, the mouse position, a paused
// application and a zoom under way, probed on the pictures it draws.
#include "PlanViewTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using planView::Box;
using planView::IsNear;
using planView::kPaper;
using planView::kPlanBackground;
using planView::PlanViewTest;
using planView::Sheet;

const wxColour kRed(255, 0, 0);
const wxColour kGreen(0, 255, 0);
const wxColour kBlue(0, 0, 255);
const wxColour kYellow(255, 255, 0);
const wxColour kBand(200, 200, 200);

class krCanvasDrawingTest : public PlanViewTest
{
protected:
    void SetUp() override
    {
        PlanViewTest::SetUp();
        // Grid lines would cross the probed pixels.
        SetOption(krCanvas::kGridOption, false);
    }

    // A red box with a green detail at the centre of the plan, a blue draw object beneath it
    // to the right and a yellow one on top of it to the left.
    void AddLayers()
    {
        box = Add(std::make_unique<Box>(0, 0, kRed, kGreen));
        Add(std::make_unique<Sheet>(30, 0, kBlue, false));
        Add(std::make_unique<Sheet>(-30, 0, kYellow, true));
        ShowAll();
    }

    bool At(const wxImage& image, wxRealPoint plan, const wxColour& colour)
    {
        const wxPoint p = Pixel(plan);
        return IsNear(image, p.x, p.y, colour);
    }

    // The columns from x0 to x1 in which a line along row y (or the row above, which an
    // antialiased line shares) shows.
    static int LineColumns(const wxImage& image, int y, int x0, int x1)
    {
        int columns = 0;
        for (int x = x0; x <= x1; ++x)
            if (planView::Distance(image, x, y, kPlanBackground) >= 60 ||
                planView::Distance(image, x, y - 1, kPlanBackground) >= 60)
                ++columns;
        return columns;
    }

    Box* box = nullptr;
};

TEST_F(krCanvasDrawingTest, DrawObjectsOnTopLieAboveTheObjectsAndTheOthersBeneath)
{
    AddLayers();
    const wxImage frame = Frame();
    EXPECT_TRUE(At(frame, wxRealPoint(-15, 0), kYellow));
    EXPECT_TRUE(At(frame, wxRealPoint(15, 0), kRed));
    EXPECT_TRUE(At(frame, wxRealPoint(0, 0), kGreen));
    EXPECT_TRUE(At(frame, wxRealPoint(40, 0), kBlue));
    EXPECT_TRUE(At(frame, wxRealPoint(-40, 0), kYellow));
    EXPECT_TRUE(At(frame, wxRealPoint(0, 100), kPlanBackground));

    // The background holds the plan, the draw objects beneath and the objects, no details and
    // nothing on top.
    const wxImage background = Background();
    EXPECT_TRUE(At(background, wxRealPoint(-15, 0), kRed));
    EXPECT_TRUE(At(background, wxRealPoint(15, 0), kRed));
    EXPECT_TRUE(At(background, wxRealPoint(0, 0), kRed));
    EXPECT_TRUE(At(background, wxRealPoint(40, 0), kBlue));
    EXPECT_TRUE(At(background, wxRealPoint(-40, 0), kPlanBackground));
}

TEST_F(krCanvasDrawingTest, TheOptionsLeaveOutTheirLayers)
{
    AddLayers();
    SetOption(krCanvas::kDetailsOption, false);
    SetOption(krCanvas::kDrawObjectsOption, false);
    view->MarkBackgroundStale();
    const wxImage frame = Frame();
    EXPECT_TRUE(At(frame, wxRealPoint(0, 0), kRed));
    EXPECT_TRUE(At(frame, wxRealPoint(-15, 0), kRed));
    EXPECT_TRUE(At(frame, wxRealPoint(40, 0), kPlanBackground));
    EXPECT_TRUE(At(frame, wxRealPoint(-40, 0), kPlanBackground));
}

TEST_F(krCanvasDrawingTest, TheRubberBandIsSolidToTheRightAndDashedToTheLeft)
{
    struct Case
    {
        const char* name;
        wxPoint from;
        wxPoint to;
        bool solid;
    };
    const Case cases[] = {{"right", wxPoint(100, 100), wxPoint(300, 220), true},
                          {"left", wxPoint(300, 220), wxPoint(100, 100), false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mouse(wxEVT_ENTER_WINDOW, c.from, false);
        Mouse(wxEVT_LEFT_DOWN, c.from, true);
        Mouse(wxEVT_MOTION, c.to, true);
        ASSERT_EQ(view->GetMouseState(), gxBaseCanvas::MouseBand);

        const wxImage frame = Frame();
        // The band's top edge runs along pixel row 100 from x 100 to 300.
        const int columns = LineColumns(frame, 100, 110, 290);
        if (c.solid)
            EXPECT_EQ(columns, 181);
        else
        {
            EXPECT_GT(columns, 60);
            EXPECT_LT(columns, 170);
        }
        EXPECT_TRUE(IsNear(frame, 200, 160, kPlanBackground));

        Mouse(wxEVT_LEFT_UP, c.to, false);
        EXPECT_EQ(LineColumns(Frame(), 100, 110, 290), 0);
    }
}

TEST_F(krCanvasDrawingTest, TheCornerTellsTheMousePositionInWholePlanUnits)
{
    view->SetCentre(wxRealPoint(0.4, -0.2), 0);
    Mouse(wxEVT_ENTER_WINDOW, wxPoint(320, 115), false);
    Mouse(wxEVT_MOTION, wxPoint(320, 115), false);
    EXPECT_EQ(view->GetMousePositionText(), "Mouse: 120, -35");

    Mouse(wxEVT_LEAVE_WINDOW, wxPoint(500, 115), false);
    EXPECT_EQ(view->GetMousePositionText(), "Mouse: N/A");

    // The text stands below the buttons, from 25 pixels down.
    const auto written = [](const wxImage& image) {
        int pixels = 0;
        for (int y = 26; y < 45; ++y)
            for (int x = 5; x < 120; ++x)
                pixels += IsNear(image, x, y, kPlanBackground) ? 0 : 1;
        return pixels;
    };
    EXPECT_GT(written(Frame()), 20);
    SetOption(krCanvas::kMousePositionOption, false);
    EXPECT_EQ(written(Frame()), 0);
}

TEST_F(krCanvasDrawingTest, APausedApplicationDrawsNothing)
{
    AddLayers();
    g_ApplicationPaused = true;
    const wxImage frame = Frame();
    for (const wxPoint& p : {wxPoint(0, 0), wxPoint(10, 10), wxPoint(200, 150), wxPoint(399, 299)})
        EXPECT_TRUE(IsNear(frame, p.x, p.y, kPaper)) << p.x << ", " << p.y;

    const wxImage background = Background();
    EXPECT_FALSE(IsNear(background, 200, 150, kRed));
    EXPECT_FALSE(IsNear(background, 300, 150, kPlanBackground));
}

TEST_F(krCanvasDrawingTest, AZoomUnderWayShowsTheZoomPictureWithoutDetails)
{
    AddLayers();
    ASSERT_TRUE(At(Frame(), wxRealPoint(0, 0), kGreen));

    view->SetScale(0.5f, 400);
    ASSERT_TRUE(view->IsAnimating());
    const wxImage frame = Frame();
    // The picture at the starting scale: the box where it stood, its detail left out.
    EXPECT_TRUE(At(frame, wxRealPoint(0, 0), kRed));
    EXPECT_TRUE(At(frame, wxRealPoint(15, 0), kRed));
    EXPECT_TRUE(At(frame, wxRealPoint(40, 0), kBlue));
    // What lies on top is still drawn over the picture.
    EXPECT_TRUE(At(frame, wxRealPoint(-40, 0), kYellow));

    // A view outside the zoom picture draws nothing at all this time.
    view->SetCentre(wxRealPoint(5000, 0), 0);
    ASSERT_TRUE(view->IsAnimating());
    const wxImage outside = Frame();
    for (const wxPoint& p : {wxPoint(10, 10), wxPoint(200, 150), wxPoint(20, 30)})
        EXPECT_TRUE(IsNear(outside, p.x, p.y, kPaper)) << p.x << ", " << p.y;
}
} // namespace

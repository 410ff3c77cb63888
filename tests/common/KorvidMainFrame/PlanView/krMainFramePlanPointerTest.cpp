// The plan tab of the main window under the display's real pointer and keyboard: a click inside
// a fixture, a node, a universe or a draw object, as each is drawn, selects that object at any
// zoom, and Fit (Z) shows every object whole.
#include "../MainFrameTestSupport.h"
#include "TabDrag.h"
#include "TestSupport.h"

#include "Canvas/Canvas.h"
#include "Canvas/DrawObjects/DrawObjectRectangle.h"
#include "Canvas/FilterCanvas.h"
#include "KorvidObjects/NetworkItems/krZYRNode4.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krUniverse.h"
#include "TabPanel/krTabPanel.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace mainFrameTest
{
namespace
{
// How far inside the drawn box's corners the pointer clicks, in pixels: clear of the rounded
// corners and of the smoothed edge.
constexpr int kInset = 4;
// Room round the window's area in the pictures that show what a fit leaves outside it.
constexpr int kMargin = 300;

// One object on the plan, filled with a colour of its own so that its drawn box can be found
// in a picture of the plan.
struct Placed
{
    const char* what;
    gxCanvasObjectWithProperties* object;
    wxColour colour;
};

int Distance(const wxImage& image, int x, int y, const wxColour& colour)
{
    return std::abs(image.GetRed(x, y) - colour.Red()) +
           std::abs(image.GetGreen(x, y) - colour.Green()) +
           std::abs(image.GetBlue(x, y) - colour.Blue());
}

// The smallest rectangle holding every pixel of the colour; empty when there is none.
wxRect DrawnBox(const wxImage& image, const wxColour& colour)
{
    wxRect box;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (Distance(image, x, y, colour) < 40)
                box.Union(wxRect(x, y, 1, 1));
    return box;
}

class MainFramePlanPointerTest : public MainFrameTest
{
protected:
    void TearDown() override
    {
        if (view)
        {
            view->Unbind(wxEVT_LEFT_UP, &MainFramePlanPointerTest::CountRelease, this);
            view->Unbind(wxEVT_MENU, &MainFramePlanPointerTest::CountFit, this,
                         krCanvas::kFitCommand);
        }
        MainFrameTest::TearDown();
    }

    // The main window with the plan tab shown, its grid off, and the four kinds of object on
    // the plan at the positions given.
    void StartWithObjects(wxRealPoint fixtureAt, wxRealPoint nodeAt, wxRealPoint universeAt,
                          wxRealPoint rectangleAt)
    {
        StartSettled();
        krTabPanel* panel = frame->GetMainTabPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->GetPageText(0), "Plan View");
        panel->SetSelection(0);
        auto* plan = dynamic_cast<krFilterCanvas*>(panel->GetPage(0));
        ASSERT_NE(plan, nullptr);
        view = plan->GetCanvas();
        frame->Raise();
        ASSERT_TRUE(PumpUntil([this] { return view->IsShownOnScreen(); }));
        view->SetOptions(view->GetOptions() & ~krCanvas::kGridOption);
        view->Bind(wxEVT_LEFT_UP, &MainFramePlanPointerTest::CountRelease, this);
        view->Bind(wxEVT_MENU, &MainFramePlanPointerTest::CountFit, this, krCanvas::kFitCommand);

        auto* fixture = new krFixture;
        fixture->IDProperty().SetValue(2);
        fixture->ColorProperty().SetValue(wxColour(230, 90, 20));
        auto* node = new krZYRNode4;
        node->NameProperty().SetValue("Truss");
        node->ColorProperty().SetValue(wxColour(30, 170, 60));
        auto* universe = new krUniverse;
        universe->IDProperty().SetValue(1);
        universe->TypeProperty().SetValue(krUNIVERSE_SACN);
        universe->InitUniverseType();
        universe->ColorProperty().SetValue(wxColour(60, 90, 230));
        universe->UniverseColorProperty().SetValue(wxColour(60, 90, 230));
        auto* rectangle = new gxDrawObjectRectangle;
        rectangle->WidthProperty().SetValue(70);
        rectangle->LengthProperty().SetValue(70);
        rectangle->ColorProperty().SetValue(wxColour(210, 200, 30));
        rectangle->FillColorProperty().SetValue(wxColour(210, 200, 30));
        rectangle->UpdateSize();
        placed = {{"fixture", fixture, fixture->ColorProperty().GetValue()},
                  {"node", node, node->ColorProperty().GetValue()},
                  {"universe", universe, universe->ColorProperty().GetValue()},
                  {"draw object", rectangle, rectangle->FillColorProperty().GetValue()}};
        const wxRealPoint places[] = {fixtureAt, nodeAt, universeAt, rectangleAt};
        for (size_t i = 0; i < placed.size(); ++i)
        {
            ASSERT_TRUE(g_Pool->PushBack(placed[i].object, true, false));
            placed[i].object->SetPosition(static_cast<float>(places[i].x),
                                          static_cast<float>(places[i].y), false);
        }
        ASSERT_TRUE(PumpUntil([this] {
            const gxObjectWithPropertiesPool& shown = view->GetObjects();
            return std::all_of(placed.begin(), placed.end(), [&](const Placed& p) {
                return std::find(shown.begin(), shown.end(), p.object) != shown.end();
            });
        }));
    }

    void CountRelease(wxMouseEvent& event)
    {
        ++releases;
        event.Skip();
    }

    // The view at once at the scale and centre.
    void Look(float scale, wxRealPoint centre)
    {
        view->SetScale(scale, 0);
        view->SetCentre(centre, 0);
        view->MarkBackgroundStale();
    }

    // The view as its paint draws it now.
    wxImage Picture()
    {
        view->MarkBackgroundStale();
        view->UpdateBackgroundBitmap();
        wxBitmap bitmap(view->GetClientSize(), 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
            view->DrawForeground(context.get(), view->GetScale());
        }
        return bitmap.ConvertToImage();
    }

    // The plan's objects as the view draws them at its scale and centre, on a picture kMargin
    // larger on every side than the window's area, which lies in its middle.
    wxImage PictureAround()
    {
        const wxSize client = view->GetClientSize();
        const wxSize size(client.x + 2 * kMargin, client.y + 2 * kMargin);
        gxObjectWithPropertiesPool planObjects;
        gxObjectWithPropertiesPool drawObjects;
        for (const Placed& p : placed)
            (dynamic_cast<gxDrawObject*>(p.object) ? drawObjects : planObjects).push_back(p.object);
        wxBitmap bitmap(size, 24);
        {
            wxMemoryDC dc(bitmap);
            std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
            view->DrawBackground(context.get(), view->GetScale(), wxRealPoint(size.x, size.y),
                                 view->GetCentre(), &planObjects, &drawObjects);
        }
        return bitmap.ConvertToImage();
    }

    // A press and release of the display's left button at the pixel of the view, waited for
    // until the view has had the release.
    void Click(wxPoint pixel)
    {
        ASSERT_TRUE(krTest::MoveMouseTo(view->ClientToScreen(pixel)));
        const int before = releases;
        wxUIActionSimulator().MouseClick();
        ASSERT_TRUE(krTest::PumpEventsUntil([&] { return releases > before; }, 5000));
    }

    // The placed objects that are selected.
    std::vector<gxCanvasObjectWithProperties*> Selected() const
    {
        std::vector<gxCanvasObjectWithProperties*> selected;
        for (const Placed& p : placed)
            if (p.object->IsSelected())
                selected.push_back(p.object);
        return selected;
    }

    void CountFit(wxCommandEvent& event)
    {
        ++fits;
        event.Skip();
    }

    // Z pressed on the display's keyboard, waited for until the fit it starts has ended.
    void PressFit()
    {
        const int before = fits;
        wxUIActionSimulator().Char('z');
        ASSERT_TRUE(
            krTest::PumpEventsUntil([&] { return fits > before && !view->IsAnimating(); }, 5000));
    }

    // Whether the object's drawn box lies inside the window's area.
    ::testing::AssertionResult ShownWhole(const wxImage& around, const Placed& p) const
    {
        const wxRect box = DrawnBox(around, p.colour);
        const wxRect area(wxPoint(kMargin, kMargin), view->GetClientSize());
        if (box.IsEmpty())
            return ::testing::AssertionFailure() << p.what << " is not drawn";
        if (!area.Contains(box))
            return ::testing::AssertionFailure()
                   << p.what << " drawn from (" << box.x - kMargin << ", " << box.y - kMargin
                   << ") to (" << box.GetRight() - kMargin << ", " << box.GetBottom() - kMargin
                   << ") in a window of " << area.width << " x " << area.height;
        return ::testing::AssertionSuccess();
    }

    krCanvas* view = nullptr;
    std::vector<Placed> placed;
    int releases = 0;
    int fits = 0;
};

// A click on the middle of fixture 2 used to select nothing and a click below and to the right
// of it selected it: the fixture was drawn half its size up and to the left of where the view
// picked it, while nodes, universes and draw objects were picked where they were drawn.
TEST_F(MainFramePlanPointerTest, AClickInsideADrawnObjectSelectsIt)
{
    StartWithObjects({-60, -60}, {60, -60}, {-60, 60}, {60, 60});
    if (HasFatalFailure())
        return;
    for (const float scale : {0.5f, 2.0f})
    {
        Look(scale, wxRealPoint(0, 0));
        const wxImage picture = Picture();
        for (const Placed& p : placed)
        {
            const wxRect box = DrawnBox(picture, p.colour);
            SCOPED_TRACE(::testing::Message()
                         << p.what << " at scale " << scale << ", drawn at " << box.x << ", "
                         << box.y << " " << box.width << " x " << box.height);
            ASSERT_GT(box.width, 2 * kInset);
            ASSERT_GT(box.height, 2 * kInset);
            const wxPoint points[] = {
                {box.x + box.width / 2, box.y + box.height / 2},
                {box.GetLeft() + kInset, box.GetTop() + kInset},
                {box.GetRight() - kInset, box.GetTop() + kInset},
                {box.GetLeft() + kInset, box.GetBottom() - kInset},
                {box.GetRight() - kInset, box.GetBottom() - kInset},
            };
            for (const wxPoint& point : points)
            {
                SCOPED_TRACE(::testing::Message() << "click at " << point.x << ", " << point.y);
                view->DeselectObjectsExcept(nullptr);
                Click(point);
                EXPECT_EQ(Selected(), std::vector<gxCanvasObjectWithProperties*>{p.object});
            }
        }
    }
}

// Fit with everything far apart, then a fit of each object clicked alone: every object lies
// inside the window. A fit to one object used to take the closest zoom even where the object
// was larger than the window there.
TEST_F(MainFramePlanPointerTest, FitShowsEveryObjectWhole)
{
    StartWithObjects({-400, -300}, {520, -260}, {-380, 290}, {470, 310});
    if (HasFatalFailure())
        return;
    auto* rectangle = static_cast<gxDrawObjectRectangle*>(placed.back().object);
    rectangle->WidthProperty().SetValue(160);
    rectangle->LengthProperty().SetValue(60);
    rectangle->RotationProperty().SetValue(30);
    rectangle->LineWeightProperty().SetValue(12);
    rectangle->UpdateSize();

    // Zoomed in on the middle: every object lies beyond the window.
    Look(0.25f, wxRealPoint(0, 0));
    view->SetZoomToAll(false);
    Click(wxPoint(view->GetClientSize().x / 2, view->GetClientSize().y / 2));
    ASSERT_TRUE(Selected().empty());
    // With nothing selected the first Z goes home; the second fits all.
    PressFit();
    PressFit();
    const wxImage around = PictureAround();
    for (const Placed& p : placed)
        EXPECT_TRUE(ShownWhole(around, p));

    // Each object clicked from that view, then Z: the fit of the selection shows it whole.
    const float allScale = view->GetScale();
    const wxRealPoint allCentre = view->GetCentre();
    for (const Placed& p : placed)
    {
        SCOPED_TRACE(p.what);
        Look(allScale, allCentre);
        const wxRect box = DrawnBox(Picture(), p.colour);
        ASSERT_FALSE(box.IsEmpty());
        Click(wxPoint(box.x + box.width / 2, box.y + box.height / 2));
        ASSERT_EQ(Selected(), std::vector<gxCanvasObjectWithProperties*>{p.object});
        PressFit();
        EXPECT_TRUE(ShownWhole(PictureAround(), p));
        EXPECT_LT(view->GetScale(), allScale) << "the fit closes in on the object";
    }
}
} // namespace
} // namespace mainFrameTest

// How a universe draws itself in the plan view, and what it puts into resource trees, image
// lists and context menus.
#include "../PlanDrawingTestSupport.h"
#include "../UniverseTestSupport.h"
#include "PicturePixels.h"
#include "TestSupport.h"

#include "KorvidObjects/krTreeItemData.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using Scheme = vuRorozer4AriveZavavu;
using planDrawing::ColourDistance;

// The box, tag and dot colours all differ, so a single pixel tells which part of the drawing
// covers it.
const wxColour kBoxColour(20, 60, 90);
const wxColour kTagColour(0, 200, 0);
const wxColour kRed(255, 0, 0);
const wxColour kWhite(255, 255, 255);
const wxColour kDotRed(177, 0, 0);
const wxColour kDotGreen(55, 177, 0);
const wxColour kDotOrange(228, 133, 16);
constexpr unsigned int kSender = 0x0A000107; // 10.0.1.7

// A picture of plan units drawn pixelsPerUnit large, with the plan point (left, top) at its
// top-left corner.
struct PlanPicture
{
    double pixelsPerUnit;
    double left;
    double top;
    int width;
    int height;

    wxImage Render(const std::function<void(wxGraphicsContext*)>& draw) const
    {
        // Scaling comes before translation, so the offset is in plan units. In kSymbol the plan
        // point (-2, -4) lands on pixel (0, 0) and the plan origin on (16, 32).
        return planDrawing::RenderOnBlack(width, height, [&](wxGraphicsContext* context) {
            context->Scale(pixelsPerUnit, pixelsPerUnit);
            context->Translate(-left, -top);
            draw(context);
        });
    }

    wxColour At(const wxImage& image, double x, double y) const
    {
        // The point has to lie inside the picture, as no clipping is done. In kSymbol the plan
        // point (20, 30) reads pixel (176, 272).
        const wxPoint p = Pixel(x, y);
        return wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
    }

    wxPoint Pixel(double x, double y) const
    {
        return wxPoint(static_cast<int>((x - left) * pixelsPerUnit),
                       static_cast<int>((y - top) * pixelsPerUnit));
    }

    // Whether a pixel of the area, in plan units, lies within tolerance of the colour.
    bool HasColourIn(const wxImage& image, const wxRect2DDouble& area, const wxColour& colour,
                     int tolerance) const
    {
        // The right and bottom edges are exclusive, so an area less than a pixel wide or high may
        // hold no pixel and give false.
        const wxPoint from = Pixel(area.m_x, area.m_y);
        const wxPoint to = Pixel(area.GetRight(), area.GetBottom());
        for (int y = from.y; y < to.y; ++y)
            for (int x = from.x; x < to.x; ++x)
                if (ColourDistance(image, x, y, colour) <= tolerance)
                    return true;
        return false;
    }
};

// The whole symbol, 8 pixels a unit, with room for the ID text above and the edge around it.
const PlanPicture kSymbol{8, -2, -4, 420, 420};

// The level graph one pixel a graph unit (1/64 of a plan unit): channels 1 to 17 of the first
// two rows, their baselines at y 1080 and 1580.
const PlanPicture kGraph{64, 100.0 / 64, 700.0 / 64, 400, 1000};

// A universe that keeps no history, in the box and tag colours.
std::unique_ptr<krUniverse> MakeUniverse(int status)
{
    auto universe = std::make_unique<krUniverse>(false, 10);
    universe->IDProperty().SetValue(12);
    // Together with ID 12 this type gives the text "S 12" that the symbol test expects.
    universe->TypeProperty().SetValue(krUNIVERSE_SACN);
    universe->NameProperty().SetValue("U");
    universe->ColorProperty().SetValue(kBoxColour);
    universe->UniverseColorProperty().SetValue(kTagColour);
    universe->SetStatus(status);
    return universe;
}

// A universe whose sender 10.0.1.7 sent the levels, shown OK.
std::unique_ptr<krUniverse> MakeReceivingUniverse(const std::vector<uint8_t>& levels,
                                                  std::atomic<unsigned int>& cachedSender)
{
    auto universe = MakeUniverse(krUNIVERSE_STATUS_OK);
    // MakeUniverse sets sACN, while the levels below arrive as Art-Net, so the type is changed
    // before they are fed.
    universe->TypeProperty().SetValue(krUNIVERSE_ARTNET);
    krTest::FeedArtNet(universe.get(), cachedSender, kSender, levels);
    return universe;
}

// How the plan view paints a universe: the symbol, then the details.
wxImage RenderUniverse(krUniverse& universe, float zoom, const PlanPicture& picture = kSymbol)
{
    // The order matters: the status dot and the red frame belong to the details and have to cover
    // the symbol.
    return picture.Render([&](wxGraphicsContext* context) {
        universe.DrawObject(context, zoom);
        universe.DrawObjectDetails(context, zoom, 0);
    });
}

wxImage RenderDetails(krUniverse& universe, float zoom, const PlanPicture& picture = kSymbol)
{
    return picture.Render(
        [&](wxGraphicsContext* context) { universe.DrawObjectDetails(context, zoom, 0); });
}

// The symbol, drawn step by step.
void DrawReferenceSymbol(wxGraphicsContext* context, const wxColour& edge, const wxString& id)
{
    // The steps follow the stacking order: the box with its edge, then the ID text, then the tag.
    // The tag spans x 32 to 41 and y 4 to 9, so the test's sample at (36.5, 6.5) is its middle.
    context->SetBrush(wxBrush(kBoxColour));
    context->SetPen(wxPen(edge, 2));
    context->DrawRoundedRectangle(0, 0, 45, 45, 2);
    context->SetFont(Scheme::GetFont(-1), *wxWHITE);
    context->DrawText(id, 2, -1);
    context->SetPen(wxPen(kTagColour, 1));
    context->SetBrush(wxBrush(kTagColour));
    context->DrawRoundedRectangle(32, 4, 9, 5, 1);
}

TEST(krUniverseDrawing, SymbolIsTheBoxWithTheIdAndTheUniverseColourTag)
{
    for (bool selected : {false, true})
    {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        auto universe = MakeUniverse(krUNIVERSE_STATUS_NONE);
        universe->Select(selected, false);
        // Selection changes only the edge colour. An unselected box has an edge in its own fill
        // colour.
        const wxColour edge = selected ? wxColour(200, 200, 200) : kBoxColour;
        const wxImage drawn =
            kSymbol.Render([&](wxGraphicsContext* c) { universe->DrawObject(c, 1); });

        EXPECT_EQ(kSymbol.At(drawn, 20, 30), kBoxColour) << "inside";
        EXPECT_EQ(kSymbol.At(drawn, 0, 25), edge) << "left edge";
        EXPECT_EQ(kSymbol.At(drawn, 36.5, 6.5), kTagColour) << "tag";
        EXPECT_TRUE(kSymbol.HasColourIn(drawn, {2, -1, 20, 10}, kWhite, 60)) << "ID text";
        // The samples above name the part that went wrong; this comparison of the whole picture
        // catches everything they miss.
        EXPECT_TRUE(krTest::SamePixels(drawn, kSymbol.Render([&](wxGraphicsContext* c) {
            DrawReferenceSymbol(c, edge, "S 12");
        })));
    }
}

// Two points well inside the dot, a circle of radius 10 around (22, 22).
void ExpectDot(const wxImage& image, const wxColour& colour)
{
    // The second point is 7 units above the centre, so both lie within the radius. Expecting the
    // box colour here means expecting no dot.
    EXPECT_EQ(kSymbol.At(image, 22, 22), colour);
    EXPECT_EQ(kSymbol.At(image, 22, 15), colour);
}

// The cases at 4.9 and 5 pin the limit: at 5 the dot is already gone and the box shows through.
TEST(krUniverseDrawing, StatusDotShowsTheStatusColourBelowZoomFive)
{
    struct Case
    {
        int status;
        float zoom;
        wxColour expected;
    };
    const Case cases[] = {
        {krUNIVERSE_STATUS_NONE, 1, kBoxColour}, // no dot without status
        {krUNIVERSE_STATUS_LOST, 1, kDotRed},
        {krUNIVERSE_STATUS_OK, 1, kDotGreen},
        {krUNIVERSE_STATUS_MULTIPLE_SENDERS, 1, kDotOrange},
        {krUNIVERSE_STATUS_SENDER_COUNT, 1, kDotOrange},
        {krUNIVERSE_STATUS_LOST, 4.9f, kDotRed},
        {krUNIVERSE_STATUS_LOST, 5, kBoxColour}, // zoomed out too far
        {krUNIVERSE_STATUS_OK, 7, kBoxColour},
        {krUNIVERSE_STATUS_OK, 0.2f, kDotGreen}, // with the name box
        // Closest zoom without senders: no detail view, so the dot.
        {krUNIVERSE_STATUS_LOST, 0.05f, kDotRed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("status %d at zoom %g", c.status, c.zoom));
        auto universe = MakeUniverse(c.status);
        ExpectDot(RenderUniverse(*universe, c.zoom), c.expected);
    }
}

// The universe has no status, so neither a dot nor the detail view is drawn, even at 0.05, and the
// name box is all that the details can contain. The cases at 0.29 and 0.31 enclose the limit.
TEST(krUniverseDrawing, NameBoxIsTheBasesBelowZoomPointThree)
{
    struct Case
    {
        float zoom;
        bool name;
    };
    const Case cases[] = {{0.05f, true}, {0.29f, true}, {0.31f, false}, {1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.zoom);
        auto universe = MakeUniverse(krUNIVERSE_STATUS_NONE);
        universe->NameProperty().SetValue("Truss");
        const wxImage reference = c.name ? kSymbol.Render([&](wxGraphicsContext* context) {
            universe->DrawObjectDetailsName(context, "Truss");
        })
                                         : kSymbol.Render([](wxGraphicsContext*) {});
        // Above the limit the reference is an untouched black picture, so any stray drawing fails
        // too.
        EXPECT_TRUE(krTest::SamePixels(RenderDetails(*universe, c.zoom), reference));
    }
}

// The red frame alone, drawn step by step.
void DrawReferenceFrame(wxGraphicsContext* context)
{
    // The frame has the same rectangle, corner radius and pen width as the symbol's edge, so it
    // covers that edge completely.
    context->SetPen(wxPen(kRed, 2));
    context->SetBrush(*wxTRANSPARENT_BRUSH);
    context->DrawRoundedRectangle(0, 0, 45, 45, 2);
}

TEST(krUniverseDrawing, ControlledUniverseHasARedFrameAtEveryZoom)
{
    struct Case
    {
        int status;
        float zoom;
    };
    const Case cases[] = {
        {krUNIVERSE_STATUS_NONE, 1}, {krUNIVERSE_STATUS_OK, 1},      {krUNIVERSE_STATUS_LOST, 0.2f},
        {krUNIVERSE_STATUS_OK, 5},   {krUNIVERSE_STATUS_LOST, 7.5f}, {krUNIVERSE_STATUS_NONE, 20},
    };
    for (const Case& c : cases)
    {
        for (bool controlled : {false, true})
        {
            SCOPED_TRACE(wxString::Format("status %d at zoom %g, controlled %d", c.status, c.zoom,
                                          controlled));
            auto universe = MakeUniverse(c.status);
            // One controlled channel is enough to bring up the frame.
            if (controlled)
                universe->SetUniverseControlValue(40, 100);
            const wxImage drawn = RenderUniverse(*universe, c.zoom);
            // Both points lie on the edge and outside the dot, which reaches only from 12 to 32 in
            // either direction, so the status cannot change them.
            EXPECT_EQ(kSymbol.At(drawn, 0, 25), controlled ? kRed : kBoxColour) << "left edge";
            EXPECT_EQ(kSymbol.At(drawn, 25, 45), controlled ? kRed : kBoxColour) << "bottom edge";
            // At closer zooms the dot or the name box may be in the details as well, so the
            // comparison with the frame alone holds only from 5 on.
            if (c.zoom < 5)
                continue;
            // Zoomed out this far nothing but the frame is drawn.
            const wxImage details = RenderDetails(*universe, c.zoom);
            if (controlled)
                EXPECT_TRUE(krTest::SamePixels(details, kSymbol.Render(DrawReferenceFrame)));
            else
                EXPECT_TRUE(krTest::IsBlack(details));
        }
    }
}

// The detail view's colour box, where the name and the sender line are drawn.
const wxRect2DDouble kDetailNameArea{23.5, 3.5, 18, 6};

TEST(krUniverseDrawing, DetailViewOnlyWhenZoomedInClosestOnAUniverseWithSenders)
{
    struct Case
    {
        float contentScale;
        int status;
        float zoom;
        bool detail;
    };
    // The detail view up to 0.08 / content scale + 0.002, with status OK or above.
    const Case cases[] = {
        {1, krUNIVERSE_STATUS_OK, 0.01f, true},
        {1, krUNIVERSE_STATUS_OK, 0.081f, true},
        {1, krUNIVERSE_STATUS_OK, 0.083f, false},
        {2, krUNIVERSE_STATUS_OK, 0.041f, true},
        {2, krUNIVERSE_STATUS_OK, 0.043f, false},
        {1, krUNIVERSE_STATUS_MULTIPLE_SENDERS, 0.05f, true},
        {1, krUNIVERSE_STATUS_SENDER_COUNT, 0.05f, true},
        {1, krUNIVERSE_STATUS_LOST, 0.05f, false},
        {1, krUNIVERSE_STATUS_NONE, 0.05f, false},
    };
    // At content scale 1 the limit is 0.08 + 0.002 = 0.082, between the cases 0.081 and 0.083. At
    // scale 2 it is 0.04 + 0.002 = 0.042, between 0.041 and 0.043.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("content scale %g, status %d, zoom %g", c.contentScale,
                                      c.status, c.zoom));
        planDrawing::ContentScale contentScale(c.contentScale);
        auto universe = MakeUniverse(c.status);
        const wxImage drawn = RenderDetails(*universe, c.zoom);
        // Only the details are rendered, so without the detail view both points stay black. The
        // dot does not reach them: (35, 35) is about 18 units from its centre, and its radius is
        // 10.
        EXPECT_EQ(kSymbol.At(drawn, 40, 8), c.detail ? kTagColour : *wxBLACK) << "colour box";
        EXPECT_EQ(kSymbol.At(drawn, 35, 35), c.detail ? Scheme::GetForegroundColor() : *wxBLACK)
            << "graph background";
        // A lost universe falls back to its dot even at a zoom that would otherwise open the
        // detail view.
        if (!c.detail && c.status == krUNIVERSE_STATUS_LOST)
            ExpectDot(drawn, kDotRed);
    }
}

// The distances in the table add up the differences of the three channels: blue is 255 + 255 + 0 =
// 510 away from white. The text is white only above 250, so 251 and 250 mark the two sides of the
// limit.
TEST(krUniverseDrawing, DetailNameIsWhiteOnDarkUniverseColoursElseInTheBackgroundColour)
{
    // The check for the other colour needs a background colour that is clearly not white.
    ASSERT_EQ(Scheme::GetBackgroundColor(), *wxBLACK);
    struct Case
    {
        wxColour universeColour;
        bool white;
    };
    const Case cases[] = {
        {wxColour(0, 0, 255), true},      // distance 510 from white
        {wxColour(255, 255, 255), false}, // distance 0
        {wxColour(255, 255, 4), true},    // distance 251
        {wxColour(255, 255, 5), false},   // distance 250
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.universeColour.GetAsString());
        auto universe = MakeUniverse(krUNIVERSE_STATUS_OK);
        universe->NameProperty().SetValue("MMMM");
        universe->UniverseColorProperty().SetValue(c.universeColour);
        const wxImage drawn = RenderDetails(*universe, 0.05f);
        // The exact comparison needs a pixel that no letter touches, so it is taken close to the
        // bottom right corner of the name area.
        EXPECT_EQ(kSymbol.At(drawn, 41, 9), c.universeColour) << "colour box";
        const wxColour text = c.white ? kWhite : Scheme::GetBackgroundColor();
        const wxColour other = c.white ? Scheme::GetBackgroundColor() : kWhite;
        EXPECT_TRUE(kSymbol.HasColourIn(drawn, kDetailNameArea, text, 40)) << "name";
        // The other colour is looked for only where the box does not have it itself.
        if (krUniverse::GetColorDistance(c.universeColour, other) > 100)
        {
            EXPECT_FALSE(kSymbol.HasColourIn(drawn, kDetailNameArea, other, 40)) << "name";
        }
    }
}

TEST(krUniverseDrawing, DetailNameIsCutToTheRightHalfOfTheSymbol)
{
    auto universe = MakeUniverse(krUNIVERSE_STATUS_OK);
    const double half = universe->GetObjectSize().x / 2;
    for (const wxString name : {"Dim", "Moving head truss left 12"})
    {
        SCOPED_TRACE(name);
        double width = 0;
        // This picture is thrown away; it only supplies a context to measure in. The font has to
        // be set first, and it is the same one that draws the title below.
        kSymbol.Render([&](wxGraphicsContext* context) {
            context->SetFont(Scheme::GetFont(3), *wxWHITE);
            universe->GetTextExtent(context, name, &width, nullptr, nullptr, nullptr);
        });
        // The width is a divisor in the calculation below.
        ASSERT_GT(width, 0);
        wxString shown = name;
        if (width > half - 2)
        {
            // The share of letters that fits, with 5 units left for the dots, is rounded down, but
            // at least one letter is kept. With a half of 22 and a width of 40, say, the 25
            // letters give 17 / 40 * 25 - 1 = 9.6, cut to 9, plus 1: 10 letters, "Moving hea..".
            const double kept = std::trunc((half - 5) / width * name.length() - 1) + 1;
            shown = name.Left(static_cast<size_t>(kept)) + "..";
        }
        // Makes sure that the two names really cover both branches: the short one stays whole and
        // the long one is cut.
        EXPECT_EQ(shown == name, name == "Dim");
        const auto draw = [&](const std::function<void(wxGraphicsContext*)>& title) {
            return kSymbol.Render([&](wxGraphicsContext* context) {
                context->SetFont(Scheme::GetFont(3), *wxWHITE);
                title(context);
            });
        };
        EXPECT_TRUE(krTest::SamePixels(
            draw([&](wxGraphicsContext* c) { universe->DrawDetailsTitle(c, name, 3); }),
            draw([&](wxGraphicsContext* c) { c->DrawText(shown, half - 1, 3); })));
    }
}

// The bar of a channel (0 .. 511) in the graph picture: its middle column and its baseline.
struct Bar
{
    // Both are pixel positions in kGraph. The baseline is the first row below the bar, not its
    // lowest row.
    int x;
    int baseline;
};

// Each row holds 128 channels, 20 pixels apart. The plan origin lies at (-100, -700) in this
// picture, so channel 4 has x = -100 + 160 + 80 + 7 = 147 and baseline 380, and channel 128 has x
// 67 and baseline 880. Column 16, at x 387, is the last one inside the width of 400.
Bar BarOf(int channel)
{
    const int row = channel / 128;
    const int column = channel % 128;
    const wxPoint origin = kGraph.Pixel(0, 0);
    return {origin.x + 160 + 20 * column + 7, origin.y + 1080 + 500 * row};
}

wxColour PixelOf(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Whether the bar is drawn exactly height pixels high in the colour.
void ExpectBar(const wxImage& image, int channel, int height, const wxColour& colour)
{
    SCOPED_TRACE(wxString::Format("channel %d, %d high", channel + 1, height));
    const Bar bar = BarOf(channel);
    // A bar fills the rows from baseline - height to baseline - 1. The rows just outside must show
    // the background, so a bar one pixel too high or too low fails. For channel 4 at level 200
    // these are rows 180 to 379, with background at 179 and 380.
    EXPECT_EQ(PixelOf(image, bar.x, bar.baseline - 1), colour) << "bottom";
    EXPECT_EQ(PixelOf(image, bar.x, bar.baseline - height), colour) << "top";
    EXPECT_EQ(PixelOf(image, bar.x, bar.baseline - height - 1), Scheme::GetForegroundColor())
        << "above";
    EXPECT_EQ(PixelOf(image, bar.x, bar.baseline), Scheme::GetForegroundColor()) << "below";
}

// A take-over value replaces the sent level and turns the bar red: channel 6 is sent 200 but drawn
// 100 high. A take-over of 0 is a real value with a red bar of the minimum height, which is why -1
// stands for no control. Channels 128 and 130 check the second row.
TEST(krUniverseDrawing, LevelGraphShowsTheSendersLevelsAndTheTakeOverValues)
{
    struct Channel
    {
        int channel;
        uint8_t sent;
        int takeOver; // -1: not controlled
        int height;
        wxColour colour;
    };
    // Levels below 3 are drawn 2 high.
    const Channel channels[] = {
        {0, 0, -1, 2, kWhite},     {1, 1, -1, 2, kWhite},     {2, 2, -1, 2, kWhite},
        {3, 3, -1, 3, kWhite},     {4, 200, -1, 200, kWhite}, {5, 255, -1, 255, kWhite},
        {6, 200, 100, 100, kRed},  {7, 10, 0, 2, kRed},       {8, 0, 255, 255, kRed},
        {128, 40, -1, 40, kWhite}, {130, 90, 60, 60, kRed},
    };
    std::vector<uint8_t> levels(512, 0);
    // Channels outside the table stay at level 0.
    for (const Channel& c : channels)
        levels[static_cast<size_t>(c.channel)] = c.sent;
    std::atomic<unsigned int> cachedSender{0};
    auto universe = MakeReceivingUniverse(levels, cachedSender);
    for (const Channel& c : channels)
        if (c.takeOver >= 0)
            universe->SetUniverseControlValue(c.channel, c.takeOver);

    // Zoom 0.05 and status OK open the detail view, the only one with the graph; kGraph enlarges
    // the part that holds the tested channels.
    const wxImage drawn = RenderDetails(*universe, 0.05f, kGraph);
    for (const Channel& c : channels)
        ExpectBar(drawn, c.channel, c.height, c.colour);
}

// Both universes have status OK and so open the detail view. Only one of them has received levels,
// so the bars are the difference.
TEST(krUniverseDrawing, LevelGraphNeedsASelectedSender)
{
    std::vector<uint8_t> levels(512, 128);
    std::atomic<unsigned int> cachedSender{0};
    auto receiving = MakeReceivingUniverse(levels, cachedSender);
    auto silent = MakeUniverse(krUNIVERSE_STATUS_OK);

    // In graph units this is x 160 to 400 and y 700 to 1080, the space above the first baseline.
    // In the picture it covers pixels 60 to 299 across and 0 to 379 down.
    const wxRect2DDouble bars{160.0 / 64, 700.0 / 64, 240.0 / 64, 380.0 / 64};
    EXPECT_TRUE(kGraph.HasColourIn(RenderDetails(*receiving, 0.05f, kGraph), bars, kWhite, 0));
    const wxImage empty = RenderDetails(*silent, 0.05f, kGraph);
    // The wide tolerance also rules out faint or blended bars.
    EXPECT_FALSE(kGraph.HasColourIn(empty, bars, kWhite, 200));
    // The background must be there, which shows that the graph itself was drawn and only its bars
    // are absent.
    EXPECT_EQ(PixelOf(empty, BarOf(0).x, BarOf(0).baseline - 1), Scheme::GetForegroundColor());
}

TEST(krUniversePresentationWindow, ResourceTreeEntryFollowsTheNameAndStatus)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "tree");
    auto* tree = new wxTreeCtrl(frame, wxID_ANY);
    const wxTreeItemId root = tree->AddRoot("Show");
    auto universe = MakeUniverse(krUNIVERSE_STATUS_LOST);
    universe->NameProperty().SetValue("Stage left");

    // An invalid item makes the call add an entry under the root. Passing the existing entry, as
    // in the loop below, updates it in place and returns it.
    const wxTreeItemId entry = universe->AddToResourceTree(tree, root, wxTreeItemId());
    ASSERT_TRUE(entry.IsOk());
    EXPECT_EQ(tree->GetItemParent(entry), root);
    EXPECT_EQ(tree->GetItemText(entry), "Stage left");
    // The number is a position in the list built by krUniverse::FillImageList, where index 3 is
    // the dot for a lost universe. The tree has no image list here, so only the stored number is
    // checked.
    EXPECT_EQ(tree->GetItemImage(entry, wxTreeItemIcon_Normal), 3) << "red dot";
    EXPECT_EQ(tree->GetItemImage(entry, wxTreeItemIcon_Selected), 3);
    auto* data = dynamic_cast<krTreeItemData*>(tree->GetItemData(entry));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetObject(), universe.get());

    const int statuses[] = {krUNIVERSE_STATUS_OK, krUNIVERSE_STATUS_SENDER_COUNT,
                            krUNIVERSE_STATUS_NONE, krUNIVERSE_STATUS_LOST};
    for (int status : statuses)
    {
        SCOPED_TRACE(status);
        universe->SetStatus(status);
        // Every status gets its own name, so text left over from the previous pass would be
        // noticed.
        universe->NameProperty().SetValue(wxString::Format("Status %d", status));
        EXPECT_EQ(universe->AddToResourceTree(tree, root, entry), entry);
        EXPECT_EQ(tree->GetChildrenCount(root), 1u) << "nothing is added";
        EXPECT_EQ(tree->GetItemText(entry), wxString::Format("Status %d", status));
        // The expected image comes from the universe's own list column, so tree and list have to
        // agree on the dot for each status.
        EXPECT_EQ(tree->GetItemImage(entry, wxTreeItemIcon_Normal),
                  universe->GetImageNrForColumn(0));
        EXPECT_EQ(tree->GetItemImage(entry, wxTreeItemIcon_Selected),
                  universe->GetImageNrForColumn(0));
    }
    // The tree goes away here while the universe its entry points to is still alive; the universe
    // is deleted only at the end of the test.
    frame->Destroy();
    krTest::PumpEvents();
}

TEST(krUniversePresentationWindow, ImageListHoldsTheFourStatusDotsAtTheListsWidth)
{
    wxImageList list(16, 16, true, 3);
    // The list starts with six pictures so that the count of four below proves that filling
    // replaces the old content.
    for (int i = 0; i < 6; ++i)
        list.Add(wxBitmap(16, 16));

    krUniverse::FillImageList(list);

    // The order is part of the contract, since tree entries refer to the dots by index.
    const wxColour expected[] = {
        Scheme::GetColor(3), // grey: none
        Scheme::GetColor(2), // green: OK
        Scheme::GetColor(1), // orange: multiple senders, sender count
        Scheme::GetColor(0), // red: lost
    };
    ASSERT_EQ(list.GetImageCount(), 4);
    for (int index = 0; index < 4; ++index)
    {
        SCOPED_TRACE(index);
        const wxImage image = list.GetBitmap(index).ConvertToImage();
        EXPECT_EQ(image.GetSize(), wxSize(16, 16));
        // The small tolerance leaves room for colour changes when the picture is scaled to the
        // list's size.
        EXPECT_LE(ColourDistance(image, 8, 8, expected[index]), 6);
        // Reading alpha values requires an image that has an alpha channel, so this has to stop
        // the test first.
        ASSERT_TRUE(image.HasAlpha());
        EXPECT_EQ(image.GetAlpha(0, 0), 0) << "transparent corner";
    }
}

TEST(krUniversePresentationWindow, ContextMenuOffersViewUniverse)
{
    auto universe = MakeUniverse(krUNIVERSE_STATUS_OK);
    wxMenu menu;
    universe->AppendContextMenu(&menu);
    // The universe must add exactly one entry to the empty menu. The check also makes sure that
    // position 0 below exists.
    ASSERT_EQ(menu.GetMenuItemCount(), 1u);
    const wxMenuItem* item = menu.FindItemByPosition(0);
    EXPECT_EQ(item->GetId(), 6100);
    EXPECT_EQ(item->GetItemLabelText(), "View Universe");
    EXPECT_EQ(item->GetHelp(), "View the values of this univesere)");
}
} // namespace

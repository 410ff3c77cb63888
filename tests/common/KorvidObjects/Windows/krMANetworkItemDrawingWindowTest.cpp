// How a grandMA console item draws itself in the plan view.
#include "../PlanDrawingTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/NetworkItems/krMANetworkItem.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/graphics.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
using Scheme = vuRorozer4AriveZavavu;

// Plan units are drawn kPixelsPerUnit pixels large, the object's origin at unit (2, 2).
constexpr double kPixelsPerUnit = 16;
constexpr double kOrigin = 2;
// 800 / 16 = 50 units, so with the origin at 2 the picture spans units -2 to 48 and holds the
// 45-unit area the tests search.
constexpr int kPictureSide = 800;
// The plan view's scales: the close view, the name label, the dot alone, nothing.
constexpr float kCloseView = 0.05f;
constexpr float kNameLabel = 0.2f;
constexpr float kDotOnly = 1.0f;
// Exactly 5 no longer shows the dot, so its limit is exclusive.
constexpr float kFarOut = 5.0f;

const wxColour kBoxColour(20, 60, 90);

wxImage RenderItem(krMANetworkItem& item, float scale)
{
    // Scaling comes before translating, so the shift counts in plan units: 2 units are 32 pixels.
    return planDrawing::RenderOnBlack(kPictureSide, kPictureSide, [&](wxGraphicsContext* c) {
        c->Scale(kPixelsPerUnit, kPixelsPerUnit);
        c->Translate(kOrigin, kOrigin);
        item.DrawObject(c, scale);
        item.DrawObjectDetails(c, scale, 0);
    });
}

wxColour At(const wxImage& image, double x, double y)
{
    // Unit 22 lands on pixel (22 + 2) * 16 = 384; x and y must lie from -2 to below 48 to fall
    // inside the picture.
    const int px = static_cast<int>((x + kOrigin) * kPixelsPerUnit);
    const int py = static_cast<int>((y + kOrigin) * kPixelsPerUnit);
    return wxColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py));
}

// Whether near-white text shows in the area, in plan units.
bool HasWhiteIn(const wxImage& image, double left, double top, double right, double bottom)
{
    // The grey edge of a selected item, 200 in each channel, stays below this and does not pass
    // for text.
    constexpr unsigned char kNearWhite = 230;
    // Steps of 1/16 unit advance one pixel at a time; right and bottom are exclusive, so a band
    // one unit high covers 16 rows.
    for (double y = top; y < bottom; y += 1 / kPixelsPerUnit)
    {
        for (double x = left; x < right; x += 1 / kPixelsPerUnit)
        {
            const wxColour pixel = At(image, x, y);
            // The lowest channel decides, so a bright but coloured pixel is not taken for white.
            if (std::min({pixel.Red(), pixel.Green(), pixel.Blue()}) >= kNearWhite)
                return true;
        }
    }
    return false;
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    const size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
    // The sizes are compared first, so std::equal does not run past the end of a smaller b.
    return a.GetSize() == b.GetSize() && std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
}

template <class Item>
std::unique_ptr<Item> MakeItem(int status)
{
    auto item = std::make_unique<Item>();
    item->ColorProperty().SetValue(kBoxColour);
    item->SetStatus(status);
    return item;
}

TEST(krMANetworkItemDrawing, BoxInTheItemsColourEdgedGreyWhenSelected)
{
    for (bool selected : {false, true})
    {
        SCOPED_TRACE(selected);
        auto item = MakeItem<krMA2NetworkItem>(krITEM_LOADED);
        item->Select(selected, false);
        // At this scale neither dot nor lines cover the box, so its centre shows the plain item
        // colour.
        const wxImage drawn = RenderItem(*item, kFarOut);
        EXPECT_EQ(At(drawn, 22, 22), kBoxColour);
        EXPECT_EQ(At(drawn, 0, 25), selected ? wxColour(200, 200, 200) : kBoxColour);
        // Pixel (-1.5 + 2) * 16 = 8 lies left of the box, whose edge is sampled at pixel 32.
        EXPECT_EQ(At(drawn, -1.5, 25), *wxBLACK);
        EXPECT_FALSE(HasWhiteIn(drawn, 0, 0, 45, 45)) << "no ID, no text";
    }
}

TEST(krMANetworkItemDrawing, StatusDotInTheStatusColourBelowScaleFive)
{
    const struct
    {
        int status;
        wxColour colour;
    } cases[] = {
        {krITEM_LOADED, Scheme::GetColor(3)},
        {krITEM_CREATED, Scheme::GetColor(3)},
        {krITEM_LOST, Scheme::GetColor(0)},
        {krITEM_ONLINE, Scheme::GetColor(2)},
        {krITEM_CONFLICT, wxColour(106, 0, 0)},
        {krITEM_SCANNED, wxColour(106, 0, 0)},
        {6, wxColour(106, 0, 0)},
        {krITEM_NOT_IN_SESSION, Scheme::GetColor(4)},
    };
    // The table compares against the scheme itself and would follow a changed colour 4; this line
    // pins its value.
    EXPECT_EQ(Scheme::GetColor(4), wxColour(0, 0, 180)) << "not in session is blue";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.status);
        auto ma2 = MakeItem<krMA2NetworkItem>(c.status);
        auto ma3 = MakeItem<krMA3NetworkItem>(c.status);
        // The casts give the braced list one element type; ma2 and ma3 keep ownership.
        for (krMANetworkItem* item :
             {static_cast<krMANetworkItem*>(ma2.get()), static_cast<krMANetworkItem*>(ma3.get())})
        {
            for (float scale : {kNameLabel, kDotOnly})
            {
                const wxImage drawn = RenderItem(*item, scale);
                EXPECT_EQ(At(drawn, 22, 22), c.colour);
                // Together these probes show the dot reaching at least 8 units above (22, 22) and
                // ending less than 11 below it.
                EXPECT_EQ(At(drawn, 22, 14), c.colour);
                EXPECT_EQ(At(drawn, 22, 33), kBoxColour) << "below the dot";
            }
            EXPECT_EQ(At(RenderItem(*item, kFarOut), 22, 22), kBoxColour) << "too far out";
            EXPECT_EQ(At(RenderItem(*item, kCloseView), 22, 30), kBoxColour)
                << "the close view has lines, no dot";
        }
    }
}

// The close view writes the name and one line per value, one unit apart from y 7 on: five for
// an MA-Net2 console, seven for an MA-Net3 one.
TEST(krMANetworkItemDrawing, CloseViewWritesTheConsolesLines)
{
    auto ma2 = MakeItem<krMA2NetworkItem>(krITEM_ONLINE);
    auto ma3 = MakeItem<krMA3NetworkItem>(krITEM_NOT_IN_SESSION);
    const struct
    {
        krMANetworkItem* item;
        int lines;
    } cases[] = {{ma2.get(), 5}, {ma3.get(), 7}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lines);
        c.item->NameProperty().SetValue("Desk");
        const wxImage drawn = RenderItem(*c.item, kCloseView);
        EXPECT_TRUE(HasWhiteIn(drawn, 2, 4, 20, 7)) << "the name";
        for (int line = 0; line < c.lines; ++line)
            EXPECT_TRUE(HasWhiteIn(drawn, 2, 7 + line, 44, 8 + line)) << "line " << line;
        // The last band ends at 12 for five lines and at 14 for seven; the area searched here
        // starts at 13.5 and 15.5.
        EXPECT_FALSE(HasWhiteIn(drawn, 0, 8.5 + c.lines, 45, 45)) << "nothing below";
    }
    EXPECT_EQ(krMANetworkItem::GetMAStatusText(krITEM_NOT_IN_SESSION), "Not in session");
    EXPECT_EQ(krMANetworkItem::GetMAStatusText(krITEM_LOADED), "Loaded form File");
    EXPECT_EQ(krMANetworkItem::GetMAStatusText(krITEM_CREATED), "Offline");
    EXPECT_EQ(krMANetworkItem::GetMAStatusText(krITEM_LOST), "Lost");
    EXPECT_EQ(krMANetworkItem::GetMAStatusText(krITEM_ONLINE), "Online");
    EXPECT_EQ(krMANetworkItem::GetMAStatusText(krITEM_CONFLICT), "");
}

// A name wider than half the box minus 2 is cut to its first characters and "..": the item's
// close view then shows exactly what a short name of those characters shows whole.
TEST(krMANetworkItemDrawing, CloseViewCutsALongNameWithTwoDots)
{
    const wxString name = "grandMA3 full-size Main Console Stage Left";
    auto item = MakeItem<krMA3NetworkItem>(krITEM_ONLINE);
    // Measured as the plan view measures it, in a context of the same scale.
    double width = 0;
    planDrawing::RenderOnBlack(kPictureSide, kPictureSide, [&](wxGraphicsContext* c) {
        c->Scale(kPixelsPerUnit, kPixelsPerUnit);
        c->SetFont(Scheme::GetFont(3), *wxWHITE);
        item->GetTextExtent(c, name, &width, nullptr, nullptr, nullptr);
    });
    const double half = item->GetObjectSize().x / 2;
    // A narrower name would be drawn whole, and the comparisons below would test no cut.
    ASSERT_GT(width, half - 2);
    // The characters that fit are estimated from the average width. With half 22 and width 40, for
    // instance, 17 / 40 * 42 - 1 = 16.85 is cut to 16, and adding 1 keeps 17 of the 42 characters.
    const auto kept = static_cast<size_t>((half - 5) / width * name.length() - 1) + 1;
    const wxString cut = name.Left(kept) + "..";

    item->NameProperty().SetValue(name);
    const wxImage whole = RenderItem(*item, kCloseView);
    item->NameProperty().SetValue(cut);
    EXPECT_TRUE(SamePixels(whole, RenderItem(*item, kCloseView))) << cut;
    // This control shows that one character more is visible in the picture, so the match above
    // pins the exact count.
    item->NameProperty().SetValue(name.Left(kept + 1) + "..");
    EXPECT_FALSE(SamePixels(whole, RenderItem(*item, kCloseView)));
}
} // namespace

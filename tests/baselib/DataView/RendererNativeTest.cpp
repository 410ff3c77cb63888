/*
 * Draws the expand button of a tree row into a small black picture and checks single pixels of it.
 * Testing chosen points for grey, touched or black fixes the triangle's direction and extent
 * without depending on the exact antialiasing.
 */
#include "DataView/RendererNative.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <vector>

namespace
{
// Draws one button into a black 20 x 20 picture at (0, 0).
wxImage DrawButton(int size, int flags)
{
    wxBitmap bitmap(20, 20, 24);
    {
        // The DC must let go of the bitmap before its pixels are read, hence the inner block.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        gxRendererNative renderer;
        renderer.DrawTreeItemButton(nullptr, dc, wxRect(0, 0, size, size), flags);
    }
    return bitmap.ConvertToImage();
}

bool IsGrey(const wxImage& image, const wxPoint& p)
{
    return image.GetRed(p.x, p.y) == 150 && image.GetGreen(p.x, p.y) == 150 &&
           image.GetBlue(p.x, p.y) == 150;
}

bool IsTouched(const wxImage& image, const wxPoint& p)
{
    // The background is black, so a red value above 0 means that something was drawn there.
    return image.GetRed(p.x, p.y) > 0;
}

// Edges are antialiased: corner pixels are only touched, inner pixels fully grey.
struct Triangle
{
    const char* name;
    int size;
    int flags;
    std::vector<wxPoint> corners;
    std::vector<wxPoint> inside;
    // These must stay fully black, so not even an antialiased edge may reach them.
    std::vector<wxPoint> outside;
};

TEST(RendererNativeTest, TreeButtonsAreGreyTriangles)
{
    // The expanded points are the collapsed ones with x and y swapped: the tip moves from (6, 5),
    // pointing right, to (5, 6), pointing down.
    const Triangle cases[] = {
        {"collapsed 10",
         10,
         0,
         {{1, 1}, {1, 8}, {6, 5}},
         {{2, 5}, {4, 5}},
         {{0, 0}, {8, 5}, {4, 9}}},
        {"expanded 10",
         10,
         wxCONTROL_EXPANDED,
         {{1, 1}, {8, 1}, {5, 6}},
         {{5, 2}, {5, 4}},
         {{0, 0}, {5, 8}, {9, 4}}},
        {"collapsed 9", 9, 0, {{0, 0}, {0, 6}, {4, 3}}, {{1, 3}, {2, 3}}, {{6, 3}, {1, 8}}},
    };
    for (const Triangle& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxImage image = DrawButton(c.size, c.flags);
        for (const wxPoint& p : c.corners)
            EXPECT_TRUE(IsTouched(image, p)) << p.x << "," << p.y;
        for (const wxPoint& p : c.inside)
            EXPECT_TRUE(IsGrey(image, p)) << p.x << "," << p.y;
        for (const wxPoint& p : c.outside)
            EXPECT_FALSE(IsTouched(image, p)) << p.x << "," << p.y;
    }
}
} // namespace

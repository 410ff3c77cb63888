/*
 * Draws with krRendererNative into a small bitmap in memory and reads single pixels back to check
 * fill, outline and extent. Paint does the drawing for both tests and At turns a pixel into a
 * colour that can be compared.
 */
#include "TestSupport.h"

#include "List/KrRendererNative.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace
{
template <typename Draw>
wxImage Paint(Draw draw)
{
    // Larger than the 30 by 10 rectangles the tests draw, so that pixels outside them can be
    // checked too.
    wxBitmap bitmap(40, 20, 24);
    {
        // The inner block ends the DC's life before the conversion, since a bitmap should not be
        // read while it is still selected into a DC.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        krRendererNative renderer;
        draw(renderer, dc);
    }
    return bitmap.ConvertToImage();
}

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

TEST(KrRendererNativeTest, HeadersAreFlatGreyBarsOfTheirWidth)
{
    int width = 0;
    const wxImage image = Paint([&](krRendererNative& renderer, wxDC& dc) {
        // The pressed state and sort arrow are passed on purpose: the bar must stay plain grey at
        // its centre.
        width = renderer.DrawHeaderButton(nullptr, dc, wxRect(0, 0, 30, 10), wxCONTROL_PRESSED,
                                          wxHDR_SORT_ICON_UP);
    });
    EXPECT_EQ(width, 30);
    EXPECT_EQ(At(image, 15, 5), wxColour(80, 80, 80));
    // A hairline, so the drawing back end may blend its edge a little.
    const wxColour outline = At(image, 0, 0);
    EXPECT_LT(outline.Red() + outline.Green() + outline.Blue(), 30) << "black outline";
    // x = 35 is beyond the 30 pixel bar, so the white background must remain.
    EXPECT_EQ(At(image, 35, 5), *wxWHITE);
}

TEST(KrRendererNativeTest, SelectionsUseTheBrandColourOnlyWithFocus)
{
    const struct
    {
        int flags;
        wxColour fill;
    } cases[] = {{wxCONTROL_SELECTED, wxColour(150, 150, 150)},
                 {wxCONTROL_SELECTED | wxCONTROL_FOCUSED, wxColour(0, 0, 109)},
                 {0, wxColour(150, 150, 150)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flags);
        const wxImage image = Paint([&](krRendererNative& renderer, wxDC& dc) {
            renderer.DrawItemSelectionRect(nullptr, dc, wxRect(0, 0, 30, 10), c.flags);
        });
        // The corner has the fill colour itself, unlike a header's dark corner.
        EXPECT_EQ(At(image, 0, 0), c.fill) << "no outline";
        EXPECT_EQ(At(image, 15, 5), c.fill);
    }
}
} // namespace

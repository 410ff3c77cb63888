/*
 * Draws the expander button of a tree row as a filled grey triangle, pointing down when expanded
 * and right when collapsed; other drawing calls go on to the platform's default renderer.
 */
#include "RendererNative.h"

#include <wx/dc.h>

namespace
{
const wxColour kButtonGrey(150, 150, 150);
constexpr double kShrink = 0.8;

int Trunc(double value)
{
    return static_cast<int>(value);
}
} // namespace

gxRendererNative::gxRendererNative() : wxDelegateRendererNative(wxRendererNative::GetDefault())
{
}

void gxRendererNative::DrawTreeItemButton(wxWindow* /*win*/, wxDC& dc, const wxRect& rect,
                                          int flags)
{
    const int w = rect.width;
    const int h = rect.height;
    dc.SetBrush(wxBrush(kButtonGrey, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(kButtonGrey, 1, wxPENSTYLE_SOLID));
    wxPoint corners[4];
    corners[0] = wxPoint(0, 0);
    if (flags & wxCONTROL_EXPANDED)
    {
        // A 16 by 16 button gets corners at (0, 0), (12, 0) and (6, 10), moved by 1 in both
        // directions.
        corners[1] = wxPoint(Trunc(w * kShrink), 0);
        corners[2] = wxPoint(Trunc((w / 2) * kShrink), Trunc(h * kShrink * kShrink));
    }
    else
    {
        corners[1] = wxPoint(0, Trunc(h * kShrink));
        corners[2] = wxPoint(Trunc(w * kShrink * kShrink), Trunc((h / 2) * kShrink));
    }
    corners[3] = wxPoint(0, 0);
    // One tenth of the width, in both directions.
    const int d = Trunc((w * -kShrink + w) * 0.5);
    dc.DrawPolygon(4, corners, rect.x + d, rect.y + d, wxODDEVEN_RULE);
}

#include "krZYRSwitchQNUnits.h"

#include "KorvidObjects/krClickRegion.h"

#include <wx/graphics.h>

namespace
{
// Device-view marks of a switch port: a region number n stands at 62 * n + 126 thousandths
// on the front, one unit right of the region's left edge.
constexpr int kMarkOffset = 1;
constexpr int kMarkTop = 55;
constexpr int kSpeedX = 6;
constexpr int kSpeedY = 16;
constexpr int kLedSide = 6;

// Placed by the region itself: on the back the region numbers do not follow the ports.
wxPoint MarkCorner(float scale, const krClickRegion& region)
{
    return wxPoint(static_cast<int>((region.rect.x + kMarkOffset) * scale),
                   static_cast<int>(kMarkTop * scale));
}
} // namespace

void krZYRSwitchQNUnits::DrawPortLinkSpeed(wxGraphicsContext* context, float scale,
                                           const krClickRegion& region, wxFont font, int speed)
{
    const wxPoint corner = MarkCorner(scale, region);
    const wxPoint centre(corner.x + static_cast<int>(kSpeedX * scale),
                         corner.y + static_cast<int>(kSpeedY * scale));
    DrawSwitchPortState(context, speed, centre, scale, font);
}

void krZYRSwitchQNUnits::DrawPortStatusLED(wxGraphicsContext* context, float scale,
                                           const krClickRegion& region, const wxColour& colour)
{
    const wxPoint corner = MarkCorner(scale, region);
    context->SetBrush(wxBrush(colour));
    context->SetPen(wxPen(colour, 1));
    const int side = kLedSide * static_cast<int>(kLedSide * scale);
    context->DrawRectangle(corner.x - 2, corner.y - 2, side, side);
}

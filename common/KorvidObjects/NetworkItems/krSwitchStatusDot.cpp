/*
 * Maps a switch's online status to a fill colour and paints that fill as a small outlined dot on a
 * graphics context the caller supplies.
 */
#include "krSwitchStatusDot.h"

#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/graphics.h>

namespace
{
constexpr double kDotX = 12;
constexpr double kDotY = 7;
constexpr double kDotSize = 20;
} // namespace

wxColour krSwitchStatusDot::Colour(int status, const wxColour& own)
{
    switch (status)
    {
    case krITEM_LOST:
        return wxColour(177, 0, 0);
    case krITEM_ONLINE:
        return wxColour(55, 177, 0);
    case krITEM_CONFLICT:
        return wxColour(207, 200, 0);
    default:
        return own;
    }
}

void krSwitchStatusDot::Draw(wxGraphicsContext* context, const wxColour& fill)
{
    context->SetBrush(fill.IsOk() ? wxBrush(fill) : *wxTRANSPARENT_BRUSH);
    context->SetPen(wxPen(vuRorozer4AriveZavavu::GetForegroundColor(), 1));
    // A corner radius of half the side, 10 of 20 units, rounds the square into a circle.
    context->DrawRoundedRectangle(kDotX, kDotY, kDotSize, kDotSize, kDotSize / 2);
}

#pragma once

#include <wx/colour.h>

class wxGraphicsContext;

// The status dot every ZYR switch draws in the plan view: a circle of 20 units at (12, 7),
// outlined in the colour scheme's foreground colour.
namespace krSwitchStatusDot
{
// Lost red, online green, an IP or ID conflict yellow; every other status the switch's own
// colour.
wxColour Colour(int status, const wxColour& own);
// A fill that is not valid leaves the dot unfilled.
void Draw(wxGraphicsContext* context, const wxColour& fill);
} // namespace krSwitchStatusDot

#pragma once

#include "Canvas/gxBaseCanvas.h"

#include <cmath>

namespace krTest
{
// The window pixel at which the canvas shows a plan point.
inline wxPoint CanvasPixel(const gxBaseCanvas& view, wxRealPoint plan)
{
    const double s = view.GetScale();
    const wxRealPoint centre = view.GetCentre();
    const wxSize size = view.GetClientSize();
    return wxPoint(static_cast<int>(std::lround((plan.x - centre.x) / s + size.x / 2.0)),
                   static_cast<int>(std::lround((plan.y - centre.y) / s + size.y / 2.0)));
}
} // namespace krTest

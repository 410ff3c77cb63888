/*
 * Keeps the geometry that plan objects share. Position plus drawing offset gives a centre, the
 * full size less the border gives the inner size, and GetInnerBox joins the two into a rectangle.
 * Hit tests, bounds and the origin for drawing are all taken from that rectangle, so a change to
 * it moves them together. Draw and DrawDetails set the origin and leave the shape itself to the
 * DrawObject and DrawObjectDetails overrides.
 */
#include "CanvasObjectWithProperties.h"

#include <wx/graphics.h>

#include <cmath>
#include <cstdlib>

wxIMPLEMENT_DYNAMIC_CLASS(gxCanvasObjectWithProperties, gxObjectWithProperties);

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// The angle brought into [0, 2pi]; fmod instead of repeated steps so that huge angles end.
double NormaliseAngle(double angle)
{
    // fmod keeps the sign, so -pi/2 stays -pi/2 and the added turn makes it 3pi/2. A whole
    // negative turn gives 2pi itself, which is why the upper end is closed.
    if (angle < 0)
        return std::fmod(angle, kTwoPi) + kTwoPi;
    if (angle > kTwoPi)
        return std::fmod(angle, kTwoPi);
    return angle;
}
} // namespace

gxCanvasObjectWithProperties::gxCanvasObjectWithProperties(gxPropertyGrid* grid)
    : gxObjectWithPropertiesDV(grid)
{
}

void gxCanvasObjectWithProperties::PostProcessDuplicate(void* /*source*/)
{
    m_position.AddXYOffset(50);
}

void gxCanvasObjectWithProperties::SetSize(float width, float height, bool centre)
{
    // This is 6 units. A width of 5 or less becomes 6 and leaves an inner width of 1, while 5.5 is
    // kept and leaves 0.5, so the inner size stays above zero.
    const float smallest = 2 * kBorder + 1;
    m_width = width > 2 * kBorder ? width : smallest;
    m_height = height > 2 * kBorder ? height : smallest;
    m_drawingOffset = centre ? wxRealPoint(-width / 2.0, -height / 2.0) : wxRealPoint(0, 0);
}

void gxCanvasObjectWithProperties::SetPosition(float x, float y, bool relative)
{
    if (relative)
    {
        // Taking the offset off puts the centre of the inner box on the given point: with an
        // offset of -50 an x of 100 is stored as 150, and 150 - 50 is 100 again.
        x = static_cast<float>(x - m_drawingOffset.x);
        y = static_cast<float>(y - m_drawingOffset.y);
    }
    m_position.SetValue(x, 0);
    m_position.SetValue(y, 1);
}

void gxCanvasObjectWithProperties::MoveObject(wxRealPoint delta)
{
    m_position.SetValue(static_cast<float>(m_position.GetValue(0) + delta.x), 0);
    m_position.SetValue(static_cast<float>(m_position.GetValue(1) + delta.y), 1);
}

wxRealPoint gxCanvasObjectWithProperties::GetObjectSize() const
{
    return wxRealPoint(static_cast<float>(m_width - 2 * kBorder),
                       static_cast<float>(m_height - 2 * kBorder));
}

wxRealPoint gxCanvasObjectWithProperties::GetPosition() const
{
    return wxRealPoint(m_position.GetValue(0), m_position.GetValue(1));
}

wxRect2DDouble gxCanvasObjectWithProperties::GetInnerBox() const
{
    // With Position (100, 100), the default size of 50 and no offset, the inner size is 45 and the
    // box runs from 77.5 to 122.5 on both axes.
    const wxRealPoint centre = GetPosition() + m_drawingOffset;
    const wxRealPoint inner = GetObjectSize();
    return wxRect2DDouble(centre.x - inner.x / 2, centre.y - inner.y / 2, inner.x, inner.y);
}

wxRect2DDouble gxCanvasObjectWithProperties::GetDrawnBounds() const
{
    wxRect2DDouble bounds = GetInnerBox();
    // A negative inset grows the box: 45 units become 50, the full size again.
    bounds.Inset(-kBorder, -kBorder);
    return bounds;
}

bool gxCanvasObjectWithProperties::PointCheck(wxRealPoint p)
{
    const wxRect2DDouble box = GetInnerBox();
    return box.GetLeft() <= p.x && p.x <= box.GetRight() && box.GetTop() <= p.y &&
           p.y <= box.GetBottom();
}

bool gxCanvasObjectWithProperties::RectCheck(wxRect r, bool partial)
{
    // The four edges are inclusive units: x 10 with width 5 covers 10 to 14. A width or height of
    // zero or less takes the other branch, so left stays below right and top below bottom.
    const int left = r.width > 0 ? r.x : r.x + r.width - 1;
    const int right = r.width > 0 ? r.x + r.width - 1 : r.x;
    const int top = r.height > 0 ? r.y : r.y + r.height - 1;
    const int bottom = r.height > 0 ? r.y + r.height - 1 : r.y;

    const wxRect2DDouble box = GetInnerBox();
    // The box keeps its fractions here, so one from 77.5 to 122.5 needs a left edge of at most 77
    // and a right edge of at least 123.
    if (!partial)
        return left <= box.GetLeft() && box.GetRight() <= right && top <= box.GetTop() &&
               box.GetBottom() <= bottom;

    const wxRect band(left, top, right - left + 1, bottom - top + 1);
    // An inner box narrower than a unit still occupies its column.
    const int width = gxProperty::ToInt(box.m_width);
    const int height = gxProperty::ToInt(box.m_height);
    const wxRect inner(gxProperty::ToInt(box.m_x), gxProperty::ToInt(box.m_y),
                       width == 0 ? 1 : width, height == 0 ? 1 : height);
    return band.Intersects(inner);
}

void gxCanvasObjectWithProperties::TranslateToObject(wxGraphicsContext* gc) const
{
    const wxRect2DDouble box = GetInnerBox();
    gc->Translate(box.m_x, box.m_y);
}

void gxCanvasObjectWithProperties::Draw(wxGraphicsContext* gc, float scale, bool translate)
{
    if (translate)
        TranslateToObject(gc);
    DrawObject(gc, scale);
}

void gxCanvasObjectWithProperties::DrawDetails(wxGraphicsContext* gc, float scale, bool translate,
                                               int details)
{
    if (translate)
        TranslateToObject(gc);
    DrawObjectDetails(gc, scale, details);
}

float gxCanvasObjectWithProperties::GetDistanceFromCenterToBorderForAngle(float angle) const
{
    // Without a width there is no corner angle to divide the sides by. SetSize does not produce
    // this case, but derived classes can write m_width themselves.
    if (m_width == 0)
        return 0;
    const double a = NormaliseAngle(angle);
    const double hw = m_width / 2;
    const double hh = m_height / 2;
    const double t = std::atan(hh / hw);
    // In each quadrant the ray meets one side below the corner's angle and the next from it
    // on; phi is the ray's angle from that side's normal.
    struct Side
    {
        double halfExtent;
        double phi;
    };
    Side side;
    // An angle of exactly 2pi ends in the last branch with phi 0 and the half width, the same
    // result as for angle 0.
    if (a < kPi / 2)
        side = a < t ? Side{hw, a} : Side{hh, kPi / 2 - a};
    else if (a < kPi)
        side = a < kPi - t ? Side{hh, a - kPi / 2} : Side{hw, kPi - a};
    else if (a < 3 * kPi / 2)
        side = a < kPi + t ? Side{hw, a - kPi} : Side{hh, 3 * kPi / 2 - a};
    else
        side = a < kTwoPi - t ? Side{hh, a - 3 * kPi / 2} : Side{hw, kTwoPi - a};
    // For a 50 x 50 object, angle 0 gives 25 / cos(0) = 25, and the corner at pi/4 gives 25 /
    // cos(pi/4), about 35.36.
    return static_cast<float>(side.halfExtent / std::cos(side.phi));
}

int gxCanvasObjectWithProperties::GetColorDistance(const wxColour& a, const wxColour& b)
{
    // The channels widen to int before the subtraction, so a difference may be negative until abs.
    // The result runs from 0 to 765, the distance from black to white.
    return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) +
           std::abs(a.Blue() - b.Blue());
}

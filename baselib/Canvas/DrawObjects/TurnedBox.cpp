/*
 * Gives a turned rectangle its hit test, its two drag handles and its selection marks, working on
 * an owner object and three of its properties. PointCheck grabs a handle and opens the undo step,
 * and Edit then reads the grabbed handle from the owner to decide between turning and resizing.
 * The centre stays fixed in both cases. Refreshing the owner's box and announcing the change are
 * left to the caller.
 */
#include "TurnedBox.h"

#include "Canvas/gxDrawObject.h"
#include "Object/gxUndoController.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 57.29578;
// How near the pointer must come to a handle to grab it.
constexpr double kHandleReach = 5;
// The smallest side the resize handle leaves.
constexpr double kSmallestSide = 5;

double Distance(wxRealPoint a, wxRealPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

gxTurnedBox::gxTurnedBox(gxCanvasObjectWithProperties& owner, gxFloatProperty& width,
                         gxFloatProperty& length, gxFloatProperty& rotation)
    : m_owner(owner), m_width(width), m_length(length), m_rotation(rotation)
{
}

bool gxTurnedBox::PointCheck(wxRealPoint p)
{
    const wxRealPoint centre = m_owner.GetPosition();
    const int hw = gxProperty::ToInt(m_width.GetValue() / 2.0);
    const int hl = gxProperty::ToInt(m_length.GetValue() / 2.0);
    const double a = m_rotation.GetValue() / kDegreesPerRadian;
    const double c = std::cos(a);
    const double s = std::sin(a);
    if (m_owner.IsSelected())
    {
        // Keeps a running drag alive when the pointer leaves the handle, and keeps it to one undo
        // step.
        if (m_owner.IsHandleGrabbed())
            return true;
        // The corner (hw, -hl) turned about the centre: for 200 x 100 it is (100, -50) from the
        // centre at 0 degrees and (50, 100) at 90.
        const wxRealPoint resizeCorner(centre.x + hw * c + hl * s, centre.y + hw * s - hl * c);
        if (Distance(p, resizeCorner) < kHandleReach)
        {
            GrabHandle(kResizeHandle);
            return true;
        }
        const wxRealPoint rotateCorner(centre.x - hw * c + hl * s, centre.y - hw * s - hl * c);
        if (Distance(p, rotateCorner) < kHandleReach)
        {
            GrabHandle(kRotateHandle);
            return true;
        }
    }
    m_owner.SetHandleGrabbed(false);
    m_owner.SetGrabbedHandle(kNoHandle);
    // Inside the turned box: within half the length of the axis along the width, and within
    // half the width of the axis along the length.
    const wxRealPoint widthAxis(hw * c, hw * s);
    const wxRealPoint lengthAxis(-hl * s, hl * c);
    // Each test alone also accepts points past the ends of its axis; together they leave the
    // rectangle. At 200 x 100 unturned, a point 120 to the right of the centre passes the first
    // but fails the second, as 120 exceeds 100.
    return gxDrawObject::LineCircleIntersection(p, hl, centre - widthAxis, centre + widthAxis) &&
           gxDrawObject::LineCircleIntersection(p, hw, centre + lengthAxis, centre - lengthAxis);
}

void gxTurnedBox::GrabHandle(Handle handle)
{
    m_owner.SetHandleGrabbed(true);
    m_owner.SetGrabbedHandle(handle);
    if (!g_UndoController)
        return;
    g_UndoController->AddNewUndoMark();
    if (handle == kResizeHandle)
    {
        g_UndoController->AddUndoProperty(&m_width, m_width.GetPropertyUndoStruct());
        g_UndoController->AddUndoProperty(&m_length, m_length.GetPropertyUndoStruct());
    }
    else
        g_UndoController->AddUndoProperty(&m_rotation, m_rotation.GetPropertyUndoStruct());
}

bool gxTurnedBox::Edit(wxRealPoint p)
{
    const wxRealPoint offset = p - m_owner.GetPosition();
    // An offset of (10, -10) gives t = -45 degrees and a bearing of 45; (10, 10) gives t = 45 and
    // a bearing of 135. On the centre itself 0 / 0 is not a number, which the checks further on
    // catch.
    const double t = std::atan(offset.x / offset.y);
    // Clockwise from straight up, y growing downwards.
    const double bearing = offset.y < 0 ? -t : kPi - t;
    if (m_owner.GetGrabbedHandle() == kRotateHandle)
    {
        // Unturned, the top-left corner lies this arctangent anticlockwise from straight up. For a
        // square that is 45 degrees, so a pointer straight above the centre sets the rotation to
        // 45.
        const double turned = bearing + std::atan(m_width.GetValue() / m_length.GetValue());
        if (std::isnan(turned))
            return false;
        m_rotation.SetValue(gxProperty::ToFloat(turned / kPi * 180));
        return true;
    }
    if (m_owner.GetGrabbedHandle() == kResizeHandle)
        return Resize(bearing, std::hypot(offset.x, offset.y));
    return true;
}

bool gxTurnedBox::Resize(double bearing, double distance)
{
    // The pointer's angle from the box's own upward axis. Its distance along each axis is half a
    // side, hence the doubling: unturned, an offset of (60, -40) gives width 120 and length 80.
    const double across = bearing - m_rotation.GetValue() / kDegreesPerRadian;
    const double length = 2 * distance * std::cos(across);
    const double width = 2 * distance * std::sin(across);
    if (std::isnan(length) || std::isnan(width))
        return false;
    // A pointer dragged across the centre makes a side negative, and the minimum then holds it at
    // 5.
    m_length.SetValue(gxProperty::ToFloat(std::max(kSmallestSide, length)));
    m_width.SetValue(gxProperty::ToFloat(std::max(kSmallestSide, width)));
    return true;
}

bool gxTurnedBox::IsDrawable() const
{
    return std::isfinite(m_width.GetValue()) && std::isfinite(m_length.GetValue()) &&
           std::isfinite(m_rotation.GetValue());
}

void gxTurnedBox::DrawSelectionMarks(wxGraphicsContext* gc, const wxColour& colour) const
{
    // Expects the origin on the box's centre and the axes already turned, as the handles are
    // placed at the unturned corners.
    const double hw = m_width.GetValue() / 2;
    const double hl = m_length.GetValue() / 2;
    gc->SetPen(wxPen(colour, 2));
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    gc->StrokeLine(-5, -5, 5, 5);
    gc->StrokeLine(-5, 5, 5, -5);
    gc->DrawEllipse(hw - 5, -hl - 5, 10, 10);
    gc->DrawEllipse(-hw - 5, -hl - 5, 10, 10);
    // The arrow tip beside the rotate handle.
    gc->StrokeLine(-hw - 8, -hl - 3, -hw - 4, -hl - 4);
    gc->StrokeLine(-hw - 1, -hl, -hw - 3, -hl - 4);
}

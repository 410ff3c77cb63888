/*
 * Draws, hit-tests and edits a straight line that is stored as a centre, a length and an angle.
 * GetEnds turns those three into two end points, and both hit testing and dragging start from it.
 * A drag begins in PointCheck, which grabs an end and takes the undo snapshots; EditObject then
 * moves that end and works the stored values back out of the new pair. UpdateSize has to follow a
 * change of length or rotation, because the box is derived from them.
 */
#include "DrawObjectLine.h"

#include "Object/gxEvents.h"
#include "Object/gxUndoController.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(gxDrawObjectLine, gxDrawObject);

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 57.29578;
// How near the pointer must come to an end to grab it.
constexpr double kHandleReach = 5;
// How far beside the line a point still hits it.
constexpr int kHitReach = 20;
// The shortest line an end drag leaves.
constexpr double kShortestLine = 50;

double Distance(wxRealPoint a, wxRealPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

gxDrawObjectLine::gxDrawObjectLine()
{
    m_color.Init(this, "Color", wxPG_LABEL, 0, gxDrawObject::GetForegroundColor());
    m_lineWeight.Init(this, "Line Weigth", wxPG_LABEL, 0, 3);
    m_lineWeight.SetMinAndMax(1, 30);
    // Length and Rotation tell the owner because the box depends on both; colour and weight leave
    // it alone.
    m_length.Init(this, "Length", wxPG_LABEL, gxPROP_TELL_OWNER, 200);
    m_rotation.Init(this, "Rotation", wxPG_LABEL, gxPROP_TELL_OWNER, 0);
    AddProperty(&m_color);
    AddProperty(&m_lineWeight);
    AddProperty(&m_length);
    AddProperty(&m_rotation);
    TypeProperty().SetValue("Line");
    NameProperty().SetValue("New Line");
    UpdateSize();
}

gxObjectWithProperties* gxDrawObjectLine::GetClone(gxObjectWithProperties* /*other*/)
{
    return new gxDrawObjectLine;
}

std::unique_ptr<gxDrawObject> gxDrawObjectLine::GetNewDrawObject()
{
    return std::make_unique<gxDrawObjectLine>();
}

void gxDrawObjectLine::PropertyChanged(const wxString& /*name*/)
{
    UpdateSize();
}

void gxDrawObjectLine::UpdateSize()
{
    // The box is the line's extent along x and y: length 200 at 30 degrees gives about 173 x 100.
    // The absolute values keep it positive for angles whose sine or cosine is negative.
    const double r = m_rotation.GetValue() / kDegreesPerRadian;
    const double length = m_length.GetValue();
    SetSize(gxProperty::ToFloat(std::fabs(length * std::cos(r))),
            gxProperty::ToFloat(std::fabs(length * std::sin(r))), false);
}

std::pair<wxRealPoint, wxRealPoint> gxDrawObjectLine::GetEnds() const
{
    // With y growing downwards, a line of 200 at 90 degrees centred on (100, 100) has its first
    // end at (100, 0) and its second at (100, 200).
    const double r = m_rotation.GetValue() / kDegreesPerRadian;
    const double h = m_length.GetValue() / 2.0;
    const wxRealPoint centre = GetPosition();
    const wxRealPoint half(h * std::cos(r), h * std::sin(r));
    return {centre - half, centre + half};
}

void gxDrawObjectLine::Rotate90Degrees()
{
    m_rotation.SetValue(AddQuarterTurn(m_rotation.GetValue()));
    UpdateSize();
}

bool gxDrawObjectLine::PointCheck(wxRealPoint p)
{
    if (IsSelected())
    {
        // A grabbed end stays grabbed however far the pointer has run from it; testing again could
        // drop it in mid-drag or open a second undo step.
        if (IsHandleGrabbed())
            return true;
        const auto [first, second] = GetEnds();
        if (Distance(p, first) < kHandleReach)
        {
            GrabHandle(kFirstEnd);
            return true;
        }
        if (Distance(p, second) < kHandleReach)
        {
            GrabHandle(kSecondEnd);
            return true;
        }
    }
    SetHandleGrabbed(false);
    SetGrabbedHandle(kNoHandle);
    return IsNearLine(p);
}

bool gxDrawObjectLine::IsNearLine(wxRealPoint p) const
{
    const auto [first, second] = GetEnds();
    return LineCircleIntersection(p, kHitReach, first, second);
}

void gxDrawObjectLine::GrabHandle(Handle handle)
{
    SetHandleGrabbed(true);
    SetGrabbedHandle(handle);
    if (!g_UndoController)
        return;
    // The snapshots must be taken before EditObject changes anything. Moving one end alters the
    // length, the angle and the centre, so all three belong to the step.
    g_UndoController->AddNewUndoMark();
    g_UndoController->AddUndoProperty(&m_length, m_length.GetPropertyUndoStruct());
    g_UndoController->AddUndoProperty(&m_rotation, m_rotation.GetPropertyUndoStruct());
    g_UndoController->AddUndoProperty(&m_position, m_position.GetPropertyUndoStruct());
}

void gxDrawObjectLine::EditObject(wxRealPoint p)
{
    auto [first, second] = GetEnds();
    const int handle = GetGrabbedHandle();
    if (handle == kFirstEnd)
        first = p;
    else if (handle == kSecondEnd)
        second = p;
    const wxRealPoint v = second - first;
    // The arctangent lies between -90 and 90 degrees. A vertical line divides by zero and still
    // yields 90 or -90, but two coinciding ends give 0 / 0, which is not a number and leaves the
    // line as it was.
    const double angle = std::atan(v.y / v.x);
    const double length = std::hypot(v.x, v.y);
    if (std::isnan(angle) || std::isnan(length))
        return;
    // The centre below is the middle of the real ends, even when the length is raised to the
    // minimum: ends 20 apart become a line of 50 that reaches 15 past each of them.
    m_length.SetValue(gxProperty::ToFloat(std::max(kShortestLine, length)));
    m_rotation.SetValue(gxProperty::ToFloat(angle / kPi * 180));
    SetPosition(gxProperty::ToFloat(first.x + v.x / 2), gxProperty::ToFloat(first.y + v.y / 2),
                false);
    // The line always points to the right (or straight up or down), so an end dragged past the
    // other one becomes the other end; the drag goes on with that end, not the one held still.
    const bool turnedAround = v.x * std::cos(angle) + v.y * std::sin(angle) < 0;
    // With the first end at (100, 0) and the second dragged to (50, 0), v is (-50, 0) and the
    // angle 0, so the product is -50. The pointer now holds the left end, which GetEnds returns as
    // the first.
    if (turnedAround && handle == kFirstEnd)
        SetGrabbedHandle(kSecondEnd);
    else if (turnedAround && handle == kSecondEnd)
        SetGrabbedHandle(kFirstEnd);
    UpdateSize();
    Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

void gxDrawObjectLine::DrawObject(wxGraphicsContext* gc, float /*scale*/)
{
    const double length = m_length.GetValue();
    const double rotation = m_rotation.GetValue();
    // A transformation that is not a number would spoil the context for every later drawing.
    if (!std::isfinite(length) || !std::isfinite(rotation))
        return;
    const wxColour colour = IsSelected() ? wxColour(200, 200, 200) : m_color.GetValue();
    gc->SetPen(wxPen(colour, static_cast<int>(m_lineWeight.GetValue()), wxPENSTYLE_SOLID));
    gc->PushState();
    // Moves the origin to the line's centre, so that the stroke and the marks can be given along
    // an untilted x axis.
    gc->Translate(GetWidth() / 2 - kBorder, GetHeight() / 2 - kBorder);
    gc->Rotate(rotation / kDegreesPerRadian);
    gc->StrokeLine(-length / 2, 0, length / 2, 0);
    if (IsSelected())
        DrawSelectionMarks(gc);
    gc->PopState();
}

wxRect2DDouble gxDrawObjectLine::GetDrawnBounds() const
{
    const double length = m_length.GetValue();
    const double rotation = m_rotation.GetValue();
    if (!std::isfinite(length) || !std::isfinite(rotation))
        return gxDrawObject::GetDrawnBounds();
    // The stroke's rounded ends reach half the pen's width round each end in every direction.
    return TurnedBounds(GetPosition(), length, 0, rotation,
                        static_cast<int>(m_lineWeight.GetValue()));
}

void gxDrawObjectLine::DrawSelectionMarks(wxGraphicsContext* gc)
{
    // Works in the moved and turned context of DrawObject, where the ends lie at -h and h. The
    // circles' radius of 5 equals the reach for grabbing an end.
    const double h = m_length.GetValue() / 2;
    gc->SetPen(wxPen(GetBrandColor(), 2));
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    gc->StrokeLine(-5, -5, 5, 5);
    gc->StrokeLine(-5, 5, 5, -5);
    gc->DrawEllipse(-h - 5, -5, 10, 10);
    gc->DrawEllipse(h - 5, -5, 10, 10);
}

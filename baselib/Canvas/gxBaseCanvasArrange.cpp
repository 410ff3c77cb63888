// The arrange tools of gxBaseCanvas (the selection laid out as an array, along a line or round a
// circle at points the user clicks) and the transforms of the whole plan: rotate, mirror and a
// new origin.
#include "gxBaseCanvas.h"

#include "ArrangeObjectsWizard.h"
#include "CanvasObjectWithProperties.h"
#include "Object/gxEvents.h"
#include "Object/gxUndoController.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace
{
constexpr double kPi = 3.14159265358979323846;
// The spacing of an arrangement by location.
constexpr float kLocationColumn = 50;
constexpr float kLocationRow = 50;
constexpr float kLocationGroupGap = 100;

// Gives null for an object that is not a canvas object. Loops over mixed pools test the result and
// skip such objects.
gxCanvasObjectWithProperties* AsCanvasObject(gxObjectWithProperties* object)
{
    return dynamic_cast<gxCanvasObjectWithProperties*>(object);
}

// An arranged object: other views of the show follow, as they do after a drag.
void MoveTo(gxCanvasObjectWithProperties* object, wxRealPoint p)
{
    object->SetPosition(static_cast<float>(p.x), static_cast<float>(p.y), false);
    object->Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

double Distance(wxRealPoint a, wxRealPoint b)
{
    // The differences are narrowed to float before squaring, so the result has float precision
    // although it is returned as double.
    const auto dx = static_cast<float>(b.x - a.x);
    const auto dy = static_cast<float>(b.y - a.y);
    return std::sqrt(dx * dx + dy * dy);
}

// The direction from a to b as atan of the slope, straight up or down for a vertical run.
float LineAngle(wxRealPoint a, wxRealPoint b)
{
    const auto dx = static_cast<float>(b.x - a.x);
    // Handled apart because the slope would divide by zero. Two equal points also land here and
    // give pi/2.
    if (dx == 0)
        return static_cast<float>(a.y <= b.y ? kPi / 2 : -kPi / 2);
    // The slope alone cannot tell a run from its reverse: (0,0) to (-1,1) and (0,0) to (1,-1) both
    // give -pi/4. Callers pass the sign of dx to Direction to settle it.
    return std::atan(static_cast<float>(b.y - a.y) / dx);
}

// The unit vector of the angle, turned round when the run goes to the left.
wxRealPoint Direction(float angle, bool leftwards)
{
    // For a run to (-1,1) the angle is -pi/4 and the sign -1, which gives (-0.71, 0.71). A
    // vertical run passes false, since its angle already says up or down.
    const float sign = leftwards ? -1.0f : 1.0f;
    return wxRealPoint(sign * std::cos(angle), sign * std::sin(angle));
}

// The direction from the centre to p in (-pi, pi].
float CircleAngle(wxRealPoint centre, wxRealPoint p)
{
    const auto dx = static_cast<float>(p.x - centre.x);
    const auto dy = static_cast<float>(p.y - centre.y);
    if (dx == 0)
        return static_cast<float>(centre.y <= p.y ? kPi / 2 : -kPi / 2);
    // Taken as if p lay to the right of the centre, then reflected for the left half. With dx = -1
    // and dy = 1 this is pi/4, which becomes 3pi/4; with dy = -1 it becomes -3pi/4. A point
    // straight to the left has angle 0 here and comes out as -pi.
    float angle = std::atan(dy / std::fabs(dx));
    if (dx < 0)
        angle = static_cast<float>(angle > 0 ? kPi - angle : -kPi - angle);
    return angle;
}

// Each coordinate of the axes taken through v - c, the change and + c, every step stored.
template <typename Change>
void TransformAboutCentre(gxObjectWithPropertiesPool* pool, std::initializer_list<unsigned> axes,
                          Change change)
{
    gxObjectWithPropertiesPool objects;
    // The centre is fixed before anything moves, so all objects turn about the same point. The
    // call also fills the local pool with canvas objects only, which is why the cast in the loop
    // is used without a null test. A null pool leaves it empty.
    const wxRealPoint centre = gxBaseCanvas::GetObjectsCenterAndScalePool(pool, &objects);
    const double centres[] = {centre.x, centre.y};
    for (gxObjectWithProperties* object : objects)
    {
        gxCanvasPositionProperty* position = AsCanvasObject(object)->GetPositionProperty();
        for (const unsigned index : axes)
        {
            // Index 0 is x and 1 is y, in the centres as in the position property. Mirroring x =
            // 10 about a centre of 30 goes through -20 and 20 to 50.
            const double c = centres[index];
            position->SetValue(static_cast<float>(position->GetValue(index) - c), index);
            position->SetValue(static_cast<float>(change(position->GetValue(index))), index);
            position->SetValue(static_cast<float>(position->GetValue(index) + c), index);
        }
    }
}
} // namespace

void gxBaseCanvas::StartArrangeWizard()
{
    if (m_selected.empty())
    {
        wxMessageBox(_("Please select objects first"), "Arrange Objects", wxOK, this);
        return;
    }
    auto* wizard = new gxArrangeObjectsWizard(this, GetIcon(218));
    wizard->SetTitle("Arrange Objects");
    // Settings are read while the wizard still exists, and only after a finished run. A cancelled
    // wizard leaves any earlier arrange settings untouched.
    if (wizard->Run() && wizard->GetReturnCode() == wxID_OK)
    {
        gxArrangeSettings settings;
        settings.type = wizard->GetArrangeType();
        settings.options = wizard->GetSnapOptions();
        settings.arrayWidth = wizard->GetArrayWidth();
        settings.direction = wizard->GetDirection();
        // Any align mode other than AlignDistribute packs the objects by their own sizes instead
        // of spreading them between picked points.
        settings.align = wizard->GetAlignMode() != gxArrangeObjectsWizard::AlignDistribute;
        StartArrangePick(settings);
    }
    wizard->Destroy();
}

void gxBaseCanvas::StartArrangePick(const gxArrangeSettings& settings)
{
    // The list is copied when picking starts, and its order decides which object gets which place
    // in the array, line and circle layouts.
    m_arrangeObjects = m_selected;
    m_arrange = settings;
    m_pickActive = true;
    m_setOriginPick = false;
    m_pickStep = 0;
    m_redrawRequested = true;
}

void gxBaseCanvas::StartSetOriginPick()
{
    // Makes PickPoint snap the marker that follows the mouse. The other arrange settings stay as
    // they were, but are not consulted while m_setOriginPick is set.
    m_arrange.options = gxArrangeObjectsWizard::SnapSelectors;
    m_pickActive = true;
    m_setOriginPick = true;
    m_pickStep = 0;
    m_redrawRequested = true;
}

wxRealPoint gxBaseCanvas::PickPoint(wxRealPoint p) const
{
    // A grid size of 0 leaves the point as it is, even when snapping is chosen.
    if ((m_arrange.options & gxArrangeObjectsWizard::SnapSelectors) && m_gridSize != 0)
        return GetNearestGridPoint(p);
    return p;
}

void gxBaseCanvas::Pick(wxRealPoint p)
{
    // An origin needs one click and stores no pick point, so it is finished before the step logic
    // below.
    if (m_setOriginPick)
    {
        m_setOriginPick = false;
        m_pickActive = false;
        SetOriginTo(GetNearestGridPoint(p));
        return;
    }
    m_pickPoints[m_pickStep] = PickPoint(p);
    // An aligned array needs one click, a line two, and a distributed array or a circle three. The
    // step therefore stays within 0 to 2, the indexes used in m_pickPoints.
    const bool last = (m_pickStep == 0 && m_arrange.type == gxArrangeObjectsWizard::ArrangeArray &&
                       m_arrange.align) ||
                      (m_pickStep == 1 && m_arrange.type == gxArrangeObjectsWizard::ArrangeLine) ||
                      m_pickStep == 2;
    if (last)
        ArrangeObjects();
    else
        ++m_pickStep;
}

void gxBaseCanvas::ArrangeObjects()
{
    m_pickActive = false;
    if (g_UndoController)
    {
        g_UndoController->AddNewUndoMark();
        // The positions must be recorded before the switch below, because placing the objects
        // overwrites them. Without an undo controller the arrangement still runs, just unrecorded.
        for (gxObjectWithProperties* object : m_objects)
        {
            gxCanvasObjectWithProperties* canvasObject = AsCanvasObject(object);
            if (!canvasObject || !canvasObject->IsSelected())
                continue;
            gxCanvasPositionProperty* position = canvasObject->GetPositionProperty();
            g_UndoController->AddUndoProperty(position, position->GetPropertyUndoStruct());
        }
    }
    switch (m_arrange.type)
    {
    case gxArrangeObjectsWizard::ArrangeArray:
        if (m_arrange.options & gxArrangeObjectsWizard::GroupPerLocation)
            ArrangeByLocation();
        else
            ArrangeArray();
        break;
    case gxArrangeObjectsWizard::ArrangeLine:
        ArrangeOnLine();
        break;
    case gxArrangeObjectsWizard::ArrangeCircle:
        ArrangeOnCircle();
        break;
    default:
        break;
    }
    UpdateBackgroundBitmap();
}

void gxBaseCanvas::PlaceObject(gxCanvasObjectWithProperties* object, wxRealPoint p)
{
    // SnapObjects governs the placed objects and SnapSelectors the picked points, so either can be
    // on without the other.
    if ((m_arrange.options & gxArrangeObjectsWizard::SnapObjects) && m_gridSize != 0)
        p = GetNearestGridPoint(p);
    MoveTo(object, p);
}

void gxBaseCanvas::ArrangeArray()
{
    const int n = static_cast<int>(m_arrangeObjects.size());
    // Keeps the divisions below away from zero when the width is 0 or negative.
    const int width = std::max(m_arrange.arrayWidth, 1);
    const wxRealPoint& p1 = m_pickPoints[0];
    // Rounded up for a part-filled last row: 7 objects at width 3 make 3 rows.
    const int rows = n / width + (n % width != 0 ? 1 : 0);
    // The picked corners are the first and last columns, so the span is divided by the gaps
    // between them: 200 units at width 3 give columns at 0, 100 and 200. With align only the first
    // point was picked, so the other two may be old and dx and dy go unused.
    const double dx = width >= 2 ? (m_pickPoints[1].x - p1.x) / (width - 1) : 0;
    const double dy = rows >= 2 ? (m_pickPoints[2].y - p1.y) / (rows - 1) : 0;
    int column = 0;
    int row = 0;
    double rowWidth = 0;
    double rowsHeight = 0;
    for (gxObjectWithProperties* object : m_arrangeObjects)
    {
        gxCanvasObjectWithProperties* canvasObject = AsCanvasObject(object);
        if (!canvasObject)
            continue;
        if (m_arrange.align)
            PlaceObject(canvasObject, wxRealPoint(p1.x + rowWidth, p1.y + rowsHeight));
        else
            PlaceObject(canvasObject, wxRealPoint(p1.x + column * dx, p1.y + row * dy));
        rowWidth += canvasObject->GetWidth();
        if (++column == width)
        {
            ++row;
            column = 0;
            rowWidth = 0;
            // The next row starts below by the height of the object that closed this one.
            rowsHeight += canvasObject->GetHeight();
        }
    }
}

void gxBaseCanvas::ArrangeOnLine()
{
    const wxRealPoint& p1 = m_pickPoints[0];
    const wxRealPoint& p2 = m_pickPoints[1];
    const float angle = LineAngle(p1, p2);
    const wxRealPoint u = Direction(angle, p2.x - p1.x < 0);
    const size_t n = m_arrangeObjects.size();
    // The first and last objects sit on the picked points: 5 objects over 200 units are 50 apart.
    // A single object stays at the start.
    const double step = n >= 2 ? Distance(p1, p2) / static_cast<double>(n - 1) : 0;
    wxRealPoint at = p1;
    gxCanvasObjectWithProperties* previous = nullptr;
    for (size_t i = 0; i < n; ++i)
    {
        gxCanvasObjectWithProperties* object = AsCanvasObject(m_arrangeObjects[i]);
        if (!object)
            continue;
        // The place follows from the index, so a skipped object leaves its place empty.
        if (!m_arrange.align)
            at = p1 + u * (static_cast<double>(i) * step);
        else if (previous)
        {
            // Packed objects touch along the line: reaches of 20 and 30 put the positions 50
            // apart. The second point then gives only the direction. The previous position is read
            // back from the object, so any grid snapping of it carries on to the next.
            const double reach = previous->GetDistanceFromCenterToBorderForAngle(angle) +
                                 object->GetDistanceFromCenterToBorderForAngle(angle);
            at = previous->GetPosition() + u * reach;
        }
        PlaceObject(object, at);
        previous = object;
    }
}

void gxBaseCanvas::ArrangeOnCircle()
{
    const wxRealPoint& centre = m_pickPoints[0];
    const auto radius = static_cast<float>(Distance(centre, m_pickPoints[1]));
    // Snapping can take the point off the circle again, which does no harm here since only its
    // angle is used.
    m_pickPoints[2] = PickPoint(GetNearestPointOnCircle(centre, m_pickPoints[2], radius));
    const float start = CircleAngle(centre, m_pickPoints[1]);
    const float end = CircleAngle(centre, m_pickPoints[2]);
    const bool counterClockwise = m_arrange.direction == gxArrangeObjectsWizard::CounterClockWise;
    // Brought to the range from 0 up to 2pi, then replaced by the remainder for the other way
    // round. From 90 to 0 degrees the span is 270, or 90 counterclockwise; four objects then step
    // by -30 through 90, 60, 30 and 0.
    double span = end - start;
    if (span < 0)
        span += 2 * kPi;
    if (counterClockwise)
        span = 2 * kPi - span;
    const size_t n = m_arrangeObjects.size();
    double step = 0;
    // A zero span means the full circle. It is divided by n, not n - 1, so that the last object
    // does not land on the first: 4 objects stand 90 degrees apart.
    if (span == 0)
        step = 2 * kPi / static_cast<double>(n);
    else if (n >= 2)
        step = span / static_cast<double>(n - 1);
    if (counterClockwise)
        step = -step;
    for (size_t i = 0; i < n; ++i)
    {
        if (gxCanvasObjectWithProperties* object = AsCanvasObject(m_arrangeObjects[i]))
        {
            const double angle = start + static_cast<double>(i) * step;
            PlaceObject(object,
                        centre + wxRealPoint(radius * std::cos(angle), radius * std::sin(angle)));
        }
    }
}

gxLocationList* gxBaseCanvas::FindList(const wxString& name, gxLocationListList* lists)
{
    // The returned pointer is owned by the list. It stays valid while further groups are added,
    // since each group is its own heap object.
    for (const auto& list : *lists)
        if (list->name == name)
            return list.get();
    return nullptr;
}

void gxBaseCanvas::ArrangeByLocation()
{
    std::printf("Arranging %d objects\n", static_cast<int>(m_arrangeObjects.size()));
    gxLocationListList groups;
    for (gxObjectWithProperties* object : m_selected)
    {
        const wxString location = object->GetPropertyStringByLabel("Location");
        // Objects without a location keep their position. The groups come out in the order in
        // which their locations first appear.
        if (location.empty() || !AsCanvasObject(object))
            continue;
        gxLocationList* group = FindList(location, &groups);
        if (!group)
        {
            groups.push_back(std::make_unique<gxLocationList>());
            group = groups.back().get();
            group->name = location;
        }
        group->objects.push_back(object);
    }
    const wxRealPoint& p1 = m_pickPoints[0];
    double y = p1.y;
    for (const auto& group : groups)
    {
        double x = p1.x;
        int count = 0;
        for (gxObjectWithProperties* object : group->objects)
        {
            // The test against the front object stops a width of 0 from wrapping before anything
            // is placed; each object then gets its own row.
            if (count >= m_arrange.arrayWidth && object != group->objects.front())
            {
                x = p1.x;
                y += kLocationRow;
                count = 0;
            }
            MoveTo(AsCanvasObject(object), wxRealPoint(x, y));
            x += kLocationColumn;
            ++count;
        }
        // Counted from the last row of the group. At width 3, a first group of 4 objects uses rows
        // at 0 and 50, and the next group starts at 150.
        y += kLocationGroupGap;
    }
}

wxRealPoint gxBaseCanvas::GetNearestPointOnCircle(wxRealPoint centre, wxRealPoint p, float radius)
{
    const float angle = LineAngle(centre, p);
    // The difference is narrowed to float just as in LineAngle, so both agree on whether the run
    // is vertical. If p is the centre itself, the result lies at centre.y + radius.
    return centre + Direction(angle, static_cast<float>(p.x - centre.x) < 0) * radius;
}

void gxBaseCanvas::SetOriginTo(wxRealPoint p)
{
    SetOriginTo(p, &m_objects);
}

void gxBaseCanvas::SetOriginTo(wxRealPoint p, gxObjectWithPropertiesPool* pool)
{
    for (gxObjectWithProperties* object : *pool)
        if (gxCanvasObjectWithProperties* canvasObject = AsCanvasObject(object))
            canvasObject->MoveObject(wxRealPoint(-p.x, -p.y));
    // The view centre shifts by the same amount as the objects, so the plan appears to stay put
    // while its coordinates change: with p = (100, 50), a centre at (120, 80) becomes (20, 30).
    m_cx.SetValue(static_cast<float>(m_cx.GetValue() - p.x));
    m_cy.SetValue(static_cast<float>(m_cy.GetValue() - p.y));
    MarkBackgroundStale();
}

void gxBaseCanvas::RotatePlanView()
{
    RotatePlanView(&m_objects);
}

void gxBaseCanvas::RotatePlanView(gxObjectWithPropertiesPool* pool)
{
    for (gxObjectWithProperties* object : *pool)
    {
        gxCanvasObjectWithProperties* canvasObject = AsCanvasObject(object);
        if (!canvasObject)
            continue;
        canvasObject->Rotate90Degrees();
        const wxRealPoint p = canvasObject->GetPosition();
        // A quarter turn about the plan's origin, not about the middle of the objects: (10, 0)
        // goes to (0, 10).
        canvasObject->SetPosition(static_cast<float>(-p.y), static_cast<float>(p.x), false);
    }
    // Animations toward the old plan stop where they are.
    m_cx.SetValue(m_cx.GetValue());
    m_cy.SetValue(m_cy.GetValue());
    MarkBackgroundStale();
}

wxRealPoint gxBaseCanvas::GetObjectsCenterAndScalePool(gxObjectWithPropertiesPool* in,
                                                       gxObjectWithPropertiesPool* out)
{
    // Cleared before the input is read, so the two pools must not be the same one. A null input
    // still leaves the output empty.
    out->clear();
    wxRealPoint low;
    wxRealPoint high;
    if (!in)
        return low;
    for (gxObjectWithProperties* object : *in)
    {
        auto* canvasObject = dynamic_cast<gxCanvasObjectWithProperties*>(object);
        if (!canvasObject)
            continue;
        const wxRealPoint p = canvasObject->GetPosition();
        // The first canvas object sets both corners; starting from (0, 0) would wrongly draw the
        // origin into the box.
        if (out->empty())
        {
            low = p;
            high = p;
        }
        low = wxRealPoint(std::min(low.x, p.x), std::min(low.y, p.y));
        high = wxRealPoint(std::max(high.x, p.x), std::max(high.y, p.y));
        out->push_back(canvasObject);
    }
    // The middle of the bounding box of the positions, not their average: 0, 10 and 100 give 50.
    // Object sizes play no part, and no objects give (0, 0).
    return wxRealPoint((low.x + high.x) / 2, (low.y + high.y) / 2);
}

void gxBaseCanvas::MirrorPlanView(int axis, gxObjectWithPropertiesPool* pool)
{
    // The axis becomes an index into two coordinates, so other values are turned away here.
    if (axis != 0 && axis != 1)
        return;
    TransformAboutCentre(pool, {static_cast<unsigned>(axis)}, [](double v) { return -v; });
}

void gxBaseCanvas::ScalePlanView(gxObjectWithPropertiesPool* pool, double factor)
{
    // Only the distances from the common centre change, not the object sizes: with the centre at
    // 50 and a factor of 2, x = 80 moves to 110.
    TransformAboutCentre(pool, {0, 1}, [factor](double v) { return v * factor; });
}

void gxBaseCanvas::DrawSelector(wxGraphicsContext* context, wxRealPoint p, const wxString& label)
{
    context->SetFont(GetFont(10), wxColour(255, 0, 0));
    context->SetPen(wxPen(wxColour(255, 0, 0), 3, wxPENSTYLE_SOLID));
    context->SetBrush(*wxTRANSPARENT_BRUSH);
    // A corner radius of half the side makes the square a circle.
    context->DrawRoundedRectangle(p.x - 25, p.y - 25, 50, 50, 25);
    context->StrokeLine(p.x, p.y - 45, p.x, p.y + 45);
    context->StrokeLine(p.x - 45, p.y, p.x + 45, p.y);
    if (!label.empty())
        context->DrawText(label, p.x + 5, p.y - 40);
}

void gxBaseCanvas::DrawObjectArrangeHelp(wxGraphicsContext* context)
{
    const wxSize client = wxPanel::GetClientSize();
    const float s = m_scale.GetValue();
    context->PushState();
    // Puts the plan point (m_cx, m_cy) in the middle of the panel, with m_scale as plan units per
    // pixel: at a scale of 2, a point 100 units to the right is drawn 50 pixels to the right.
    context->Translate(client.x / 2, client.y / 2);
    context->Scale(1 / s, 1 / s);
    context->Translate(-m_cx.GetValue(), -m_cy.GetValue());
    const wxRealPoint q = PickPoint(m_mousePosition);
    if (m_setOriginPick)
        DrawSelector(context, q, _("Set As Origin"));
    else
        DrawArrangeGuides(context, q);
    context->PopState();
}

void gxBaseCanvas::DrawArrangeGuides(wxGraphicsContext* context, wxRealPoint q)
{
    context->SetPen(wxPen(GetBrandColor(), 2, wxPENSTYLE_SOLID));
    context->SetBrush(*wxTRANSPARENT_BRUSH);
    const wxRealPoint& p1 = m_pickPoints[0];
    const wxRealPoint& p2 = m_pickPoints[1];
    const wxString upperLeft = _("Upper Left");
    const wxString centre = _("Center");
    const wxString start = _("Start");
    switch (m_arrange.type * 3 + m_pickStep)
    {
    case 0: // array, nothing picked
        DrawSelector(context, q, upperLeft);
        break;
    case 1: // array, upper left picked
        // Guide shapes are drawn before the selectors, because DrawSelector replaces the pen. The
        // marker is held at p1.y since ArrangeArray takes only x from the second point.
        context->StrokeLine(p1.x, p1.y, q.x, p1.y);
        DrawSelector(context, p1, upperLeft);
        DrawSelector(context, wxRealPoint(q.x, p1.y), _("Upper Right"));
        break;
    case 2: // array, both upper corners picked
        // The minimum and absolute values let the corners be picked in any order.
        context->DrawRectangle(std::min(p1.x, p2.x), std::min(p1.y, q.y), std::fabs(p2.x - p1.x),
                               std::fabs(p1.y - q.y));
        DrawSelector(context, p1, upperLeft);
        DrawSelector(context, wxRealPoint(p2.x, p1.y), _("Upper Right"));
        DrawSelector(context, wxRealPoint(p1.x, q.y), _("Lower Left"));
        break;
    case 3: // line, nothing picked
        DrawSelector(context, q, start);
        break;
    case 4: // line, start picked
        context->StrokeLine(p1.x, p1.y, q.x, q.y);
        DrawSelector(context, p1, start);
        DrawSelector(context, q, _("End"));
        break;
    case 6: // circle, nothing picked
        DrawSelector(context, q, centre);
        break;
    case 7: // circle, centre picked
    {
        const double r = Distance(p1, q);
        context->DrawEllipse(p1.x - r, p1.y - r, 2 * r, 2 * r);
        DrawSelector(context, p1, centre);
        DrawSelector(context, q, start);
        break;
    }
    case 8: // circle, centre and start picked
    {
        const auto r = static_cast<float>(Distance(p1, p2));
        context->DrawEllipse(p1.x - r, p1.y - r, 2 * r, 2 * r);
        DrawSelector(context, p1, centre);
        DrawSelector(context, p2, start);
        // Projected onto the circle first and snapped afterwards, so with snapping on the marker
        // can sit slightly off the circle.
        DrawSelector(context, PickPoint(GetNearestPointOnCircle(p1, m_mousePosition, r)), _("End"));
        break;
    }
    default:
        break;
    }
}

/*
 * Implements a circle whose size, hit test and drawing all follow from its radius. A new radius
 * comes either from the property, through PropertyChanged, or from the handle, through EditObject;
 * both call UpdateSize so that the base's size keeps up with it. A handle drag begins in
 * PointCheck, which records the undo step, and EditObject then changes the radius without
 * recording more.
 */
#include "DrawObjectCircel.h"

#include "Object/gxEvents.h"
#include "Object/gxUndoController.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(gxDrawObjectCircel, gxDrawObject);

namespace
{
constexpr unsigned int kMaxRadius = 100000;
// How near the pointer must come to the handle to grab it.
constexpr double kHandleReach = 5;
// Radii the handle sets below this become kSmallestDraggedRadius.
constexpr double kSmallestKeptRadius = 6;
constexpr unsigned int kSmallestDraggedRadius = 5;

double Distance(wxRealPoint a, wxRealPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

gxDrawObjectCircel::gxDrawObjectCircel()
{
    // The base's colour: no derived colour scheme exists while the object is being built.
    const wxColour foreground = gxDrawObject::GetForegroundColor();
    m_color.Init(this, "Color", wxPG_LABEL, 0, foreground);
    m_fillColor.Init(this, "Fill Color", wxPG_LABEL, 0, foreground);
    m_lineWeight.Init(this, "Line Weigth", wxPG_LABEL, 0, 1);
    m_lineWeight.SetMinAndMax(1, 30);
    // The radius alone carries this flag, as it is the one property PropertyChanged acts on.
    m_radius.Init(this, "Radius", wxPG_LABEL, gxPROP_TELL_OWNER, 100);
    m_radius.SetMinAndMax(0, kMaxRadius);
    AddProperty(&m_color);
    AddProperty(&m_fillColor);
    AddProperty(&m_lineWeight);
    AddProperty(&m_radius);
    TypeProperty().SetValue("Circle");
    NameProperty().SetValue("New Circle");
    // Replaces the base's 50 x 50 with 200 x 200 for the default radius of 100.
    UpdateSize();
}

gxObjectWithProperties* gxDrawObjectCircel::GetClone(gxObjectWithProperties* /*other*/)
{
    return new gxDrawObjectCircel;
}

std::unique_ptr<gxDrawObject> gxDrawObjectCircel::GetNewDrawObject()
{
    return std::make_unique<gxDrawObjectCircel>();
}

void gxDrawObjectCircel::PropertyChanged(const wxString& name)
{
    if (name == m_radius.GetName())
        UpdateSize();
}

void gxDrawObjectCircel::UpdateSize()
{
    // A radius of 0 gives a diameter of 0, which SetSize raises to 6, while drawing and hit test
    // go on using the radius itself.
    const auto diameter = static_cast<float>(2.0 * m_radius.GetValue());
    SetSize(diameter, diameter, false);
}

bool gxDrawObjectCircel::PointCheck(wxRealPoint p)
{
    const wxRealPoint centre = GetPosition();
    const double r = m_radius.GetValue();
    if (IsSelected())
    {
        // During a drag any point counts as a hit, so the pointer may leave the handle, and no
        // second undo mark is opened.
        if (IsHandleGrabbed())
            return true;
        // With the centre at x 100 and radius 100 the handle is at 200: a pointer at 203 on the
        // same height grabs it, one at 205 does not.
        if (Distance(p, wxRealPoint(centre.x + r, centre.y)) < kHandleReach)
        {
            SetHandleGrabbed(true);
            if (g_UndoController)
            {
                // The snapshot has to be taken before EditObject first alters the radius, so that
                // undo returns to the radius from before the drag.
                g_UndoController->AddNewUndoMark();
                g_UndoController->AddUndoProperty(&m_radius, m_radius.GetPropertyUndoStruct());
            }
            return true;
        }
    }
    SetHandleGrabbed(false);
    return Distance(p, centre) <= r;
}

wxRect2DDouble gxDrawObjectCircel::GetDrawnBounds() const
{
    const double diameter = 2.0 * m_radius.GetValue();
    return TurnedBounds(GetPosition(), diameter, diameter, 0,
                        static_cast<int>(m_lineWeight.GetValue()));
}

void gxDrawObjectCircel::EditObject(wxRealPoint p)
{
    // The horizontal distance alone counts, cut to whole units: a pointer at 142.7 with the centre
    // at 100 gives 42.
    const double dragged = std::trunc(p.x - GetPosition().x);
    // Beyond the largest radius the drag keeps it instead of letting the range rule wrap it.
    unsigned int radius = kMaxRadius;
    // This also catches a pointer left of the centre, whose negative distance must not reach the
    // cast to unsigned.
    if (dragged < kSmallestKeptRadius)
        radius = kSmallestDraggedRadius;
    else if (dragged < kMaxRadius)
        radius = static_cast<unsigned int>(dragged);
    m_radius.SetValue(radius);
    UpdateSize();
    Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

void gxDrawObjectCircel::DrawObject(wxGraphicsContext* gc, float /*scale*/)
{
    const double r = m_radius.GetValue();
    const wxColour outline = IsSelected() ? wxColour(200, 200, 200) : m_color.GetValue();
    gc->SetPen(wxPen(outline, static_cast<int>(m_lineWeight.GetValue()), wxPENSTYLE_SOLID));
    gc->SetBrush(wxBrush(m_fillColor.GetValue(), wxBRUSHSTYLE_SOLID));
    // The circle fills the whole box, border included.
    gc->PushState();
    // The origin lies at the inner box's corner, 2.5 units inside the full box. Shifting back by
    // the border centres the ellipse on the Position.
    gc->Translate(-kBorder, -kBorder);
    gc->DrawEllipse(0, 0, 2 * r, 2 * r);
    gc->PopState();
    if (IsSelected())
        DrawSelectionMarks(gc);
}

void gxDrawObjectCircel::DrawSelectionMarks(wxGraphicsContext* gc)
{
    const double r = m_radius.GetValue();
    gc->SetPen(wxPen(GetBrandColor(), 2));
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    // Seen from the inner corner the centre is at r - 2.5, so for radius 100 the cross runs from
    // 92.5 to 102.5.
    const double low = r - 5 - kBorder;
    const double high = r + 5 - kBorder;
    gc->StrokeLine(low, low, high, high);
    gc->StrokeLine(low, high, high, low);
    // For radius 100 the ring spans x 193 to 203, round the diameter's right end at 197.5.
    gc->DrawEllipse(2 * r - 7, r - 7, 10, 10);
}

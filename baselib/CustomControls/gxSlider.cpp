/*
 * Draws a slider by hand and turns mouse and key input into a value reported by wxEVT_SLIDER.
 * Value, range and travel length are kept here, while gxSliderGeometry converts between value and
 * position. That geometry works along and across the track, so a vertical slider swaps coordinates
 * on the way in (AlongAcross) and on the way out (ToWindow). Input handlers store the new value
 * before sending the event. Dragging lasts from a press that sets m_dragging to the release.
 */
#include "gxSlider.h"

#include "gxSliderKeys.h"

#include <wx/dc.h>
#include <wx/dcclient.h>

gxSlider::gxSlider(wxWindow* parent, int id, int value, int min, int max, wxSize size,
                   bool vertical)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, 0, "panel"),
      m_requestedSize(size),
      m_value(value),
      m_min(min),
      m_max(max),
      m_windowId(id),
      m_vertical(vertical)
{
    const wxColour foreground = parent->GetForegroundColour();
    SetColours(foreground, foreground, foreground, foreground);
    UpdateSize(size);

    wxSize minSize = size;
    // A reference to the component across the track, so that assigning it changes minSize: a
    // horizontal slider requested as (200, -1) gets a minimum of (200, 22).
    int& cross = vertical ? minSize.x : minSize.y;
    if (cross == -1)
        cross = 22;
    SetMinSize(minSize);

    Bind(wxEVT_PAINT, &gxSlider::OnPaint, this);
    Bind(wxEVT_SIZE, &gxSlider::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &gxSlider::OnPress, this);
    Bind(wxEVT_LEFT_DCLICK, &gxSlider::OnPress, this);
    Bind(wxEVT_LEFT_UP, &gxSlider::OnRelease, this);
    Bind(wxEVT_MOTION, &gxSlider::OnMotion, this);
    Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent&) {});
    Bind(wxEVT_LEAVE_WINDOW, [](wxMouseEvent&) {});
    Bind(wxEVT_MOUSEWHEEL, [](wxMouseEvent& event) { event.Skip(); });
    Bind(wxEVT_KEY_DOWN, &gxSlider::OnKeyDown, this);
}

// Stores the value as given, without limiting it to the range, and sends no event, so a handler of
// wxEVT_SLIDER can call this without setting off another one.
void gxSlider::SetValue(int value)
{
    m_value = value;
    PaintNow();
}

void gxSlider::SetColours(const wxColour& gripperFill, const wxColour& gripperOutline,
                          const wxColour& track, const wxColour& valuePart)
{
    m_gripperFill = gripperFill;
    m_gripperOutline = gripperOutline;
    m_trackColour = track;
    m_valueColour = valuePart;
}

void gxSlider::SetContentScaleFactor(float scale)
{
    m_contentScale = scale;
    UpdateSize(m_requestedSize);
}

void gxSlider::UpdateSize(wxSize size)
{
    const gxSliderExtent extent = gxGetSliderExtent(size, m_contentScale, m_vertical, GetMinSize());
    m_width = extent.width;
    m_height = extent.height;
    m_travelLength = extent.travel;
}

gxSliderGeometry gxSlider::Geometry() const
{
    // Built anew on each call, so a changed scale, range or travel length takes effect without any
    // cached geometry to refresh.
    return gxSliderGeometry(m_travelLength, m_contentScale, m_min, m_max);
}

wxPoint gxSlider::AlongAcross(wxPoint point) const
{
    return m_vertical ? wxPoint(point.y, point.x) : point;
}

wxRect gxSlider::ToWindow(const wxRect& rect) const
{
    return m_vertical ? wxRect(rect.y, rect.x, rect.height, rect.width) : rect;
}

int gxSlider::GetGripperX() const
{
    return Geometry().GripperPosition(m_value);
}

int gxSlider::UpdateValueFromMousePosition(wxPoint point)
{
    m_value = Geometry().ValueAt(AlongAcross(point).x);
    return m_value;
}

// The event carries the id and the slider itself but not the value, which is why callers update
// m_value first.
void gxSlider::SendUpdateValueEvent()
{
    wxCommandEvent changed(wxEVT_SLIDER, m_windowId);
    changed.SetEventObject(this);
    GetEventHandler()->ProcessEvent(changed);
}

void gxSlider::PaintNow()
{
    wxClientDC dc(this);
    Render(dc);
}

void gxSlider::Render(wxDC& dc)
{
    if (!IsShown())
        return;
    wxDCClipper clip(dc, wxRect(0, 0, m_travelLength, static_cast<int>(m_height * m_contentScale)));

    const wxColour background = GetBackgroundColour();
    dc.SetPen(wxPen(background));
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(0, 0, m_width, m_height);

    // The gripper is drawn last because it lies over the place where the two track parts meet.
    const gxSliderShapes shapes = Geometry().Shapes(m_value);
    dc.SetPen(wxPen(m_valueColour));
    dc.SetBrush(wxBrush(m_valueColour));
    dc.DrawRoundedRectangle(ToWindow(shapes.valuePart), 1);
    dc.SetPen(wxPen(m_trackColour));
    dc.SetBrush(wxBrush(m_trackColour));
    dc.DrawRoundedRectangle(ToWindow(shapes.rest), 1);
    dc.SetPen(wxPen(m_gripperOutline));
    dc.SetBrush(wxBrush(m_gripperFill));
    dc.DrawEllipse(ToWindow(shapes.gripper));
}

void gxSlider::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Render(dc);
}

void gxSlider::OnSize(wxSizeEvent& event)
{
    UpdateSize(event.GetSize());
    PaintNow();
}

void gxSlider::OnPress(wxMouseEvent& event)
{
    if (!IsShown() || !IsEnabled())
        return;
    SetFocus();
    const gxSliderGeometry geometry = Geometry();
    const wxPoint pointer = AlongAcross(event.GetPosition());
    // A press on the gripper starts a drag without moving it or sending an event; otherwise the
    // value could jump when the gripper is gripped off its centre.
    if (geometry.GripperBox(m_value).Contains(pointer))
    {
        m_dragging = true;
        return;
    }
    // Beside the gripper, a press counts only within the gripper's breadth across the track, both
    // ends included. It moves the value there at once and goes on as a drag.
    if (pointer.y < 0 || pointer.y > geometry.GripperSize())
        return;
    UpdateValueFromMousePosition(event.GetPosition());
    m_dragging = true;
    PaintNow();
    SendUpdateValueEvent();
}

void gxSlider::OnRelease(wxMouseEvent&)
{
    // Cleared before the enabled test, so a slider disabled during a drag does not resume it when
    // enabled again.
    m_dragging = false;
    if (!IsShown() || !IsEnabled())
        return;
    PaintNow();
    // Sent even when the value has not changed since the last motion, so a handler gets an event
    // at the end of a drag.
    SendUpdateValueEvent();
}

void gxSlider::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (!IsShown() || !IsEnabled() || !m_dragging)
        return;
    // The position across the track is not checked here, so a drag goes on when the pointer strays
    // off the track sideways.
    UpdateValueFromMousePosition(event.GetPosition());
    SendUpdateValueEvent();
    PaintNow();
}

void gxSlider::OnKeyDown(wxKeyEvent& event)
{
    std::optional<int> value;
    if (IsEnabled())
        value = gxSliderKeyValue(event.GetKeyCode(), event.GetModifiers(), m_value, m_min, m_max,
                                 m_vertical);
    // An empty value means a disabled slider or a key that gives no new value; skipping lets
    // others handle the key.
    if (!value)
    {
        event.Skip();
        return;
    }
    // As a drag does: the new value is sent at once.
    m_value = *value;
    SendUpdateValueEvent();
    PaintNow();
}

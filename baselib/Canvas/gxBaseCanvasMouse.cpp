// The mouse side of gxBaseCanvas: clicks, rubber bands, drags with snap and undo, panning,
// wheel zoom, context menus and the canvas buttons.
#include "gxBaseCanvas.h"

#include "CanvasObjectWithProperties.h"
#include "Object/gxEvents.h"
#include "Object/gxUndoController.h"
#include "gxDrawObject.h"

#include <cmath>

namespace
{
// World units the left button must move before a band, drag or pan starts.
constexpr double kDragThreshold = 2;
// One wheel event divides or multiplies the scale by this, so a step in and a step out cancel each
// other.
constexpr float kWheelFactor = 1.08f;
constexpr int kWheelZoomMs = 30;
constexpr int kBorderScrollMs = 30;
// Width of the strip along each window edge, in pixels, where a band or a drag scrolls the view.
constexpr double kBorderPixels = 40;

bool IsDrawObject(gxObjectWithProperties* object)
{
    return dynamic_cast<gxDrawObject*>(object) != nullptr;
}

// The target coordinate put on the grid line it lies within a quarter step of, else itself.
float SnapCoordinate(float v, float g)
{
    // g must not be 0; SnapDelta checks that first. With g 10, 28 gives q 2.8 and goes to 30, 22
    // goes to 20, and 26 stays. A value exactly a quarter step away, such as 22.5, stays too.
    const float q = v / g;
    const float n = std::trunc(q);
    const float fraction = q - n;
    if (fraction > 0.75f)
        return (n + 1) * g;
    if (fraction > 0 && fraction < 0.25f)
        return n * g;
    if (fraction < -0.75f)
        return (n - 1) * g;
    // Takes in a fraction of 0, a value that is already on a grid line.
    if (fraction > -0.25f && fraction <= 0)
        return n * g;
    return v;
}

// Rounds to a multiple of g, with ties going towards zero. With g 10, 26 starts at n 2, exceeds 25
// and becomes 30; 25 becomes 20 and -26 becomes -30.
float NearestGridValue(float v, float g)
{
    float n = std::trunc(v / g);
    if (std::fabs(v) > std::fabs(n) * g + g / 2)
        n += v > 0 ? 1 : -1;
    return n * g;
}

float SnapToGridValue(float v, float g)
{
    // With g 10, 28 lies 2 from 30 and moves there, while 27 lies 3 away, more than the 2.5
    // allowed, and stays.
    const float nearest = NearestGridValue(v, g);
    return std::fabs(v - nearest) < g / 4 ? nearest : v;
}

// Mouse events do not go up to the parents unless told to.
void PassOnToParents(wxMouseEvent& event)
{
    // Skip alone would not be enough: the propagation level of a mouse event stops it at this
    // window.
    event.Skip();
    event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
}
} // namespace

wxRealPoint gxBaseCanvas::ToWorld(wxPoint pixel) const
{
    // The scale is world units per pixel, and (m_cx, m_cy) is the world point in the middle of the
    // window. With centre 100, scale 0.5 and a client width of 400 world units, pixel 0 maps to
    // 100 + 0 - 200 = -100 and pixel 800 to 300.
    const float s = m_scale.GetValue();
    const wxRealPoint size = GetClientSizeInWorld();
    return wxRealPoint(m_cx.GetValue() + s * pixel.x - size.x / 2,
                       m_cy.GetValue() + s * pixel.y - size.y / 2);
}

// Runs the mouse state machine: a press sets MousePressed, motion may turn that into a band, a
// drag or a pan, and a release goes back to MouseIdle. While the state is MouseOutside, everything
// but entering is dropped.
void gxBaseCanvas::OnMouseEvent(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEAVE_WINDOW)
    {
        SetCursor(wxCursor(wxCURSOR_ARROW));
        m_mouseState = MouseOutside;
        // The button may be released outside, where this canvas would ignore it, so a drag ends
        // here. The objects stay where they were last moved to.
        DragStopped();
        m_spaceHeld = false;
        return;
    }
    if (type == wxEVT_ENTER_WINDOW)
    {
        if (m_panMode)
            SetCursor(wxCursor(wxCURSOR_SIZING));
        m_mouseState = MouseIdle;
    }
    else if (m_mouseState == MouseOutside)
        return;

    // Worked out before the dispatch, because the handlers below read m_mousePosition and not the
    // event's pixels.
    m_mousePosition = ToWorld(event.GetPosition());
    if (type == wxEVT_LEFT_DOWN)
    {
        m_mouseState = MousePressed;
        m_pressPoint = m_mousePosition;
    }
    else if (type == wxEVT_LEFT_UP)
        OnLeftUp(event);
    else if (type == wxEVT_RIGHT_DOWN)
    {
        SetCursor(wxCursor(wxCURSOR_SIZING));
        m_mouseState = MousePanning;
        m_pressPoint = m_mousePosition;
    }
    else if (type == wxEVT_LEFT_DCLICK)
        OnLeftDoubleClick();
    else if (type == wxEVT_RIGHT_UP)
        OnRightUp();
    else if (type == wxEVT_MOTION)
        OnMotion(event);
    else if (event.GetWheelRotation() != 0)
    {
        // A zoom under way swallows the wheel, so a fast spin zooms one step a tick.
        if (IsAnimating())
            return;
        OnWheel(event);
    }
    m_redrawRequested = true;
}

void gxBaseCanvas::OnLeftUp(wxMouseEvent& event)
{
    PassOnToParents(event);
    // Still MousePressed means that neither a band nor a drag began, so the release counts as a
    // click.
    if (m_mouseState == MousePressed)
        OnMouseSelectionHandling(event);
    else if (m_mouseState == MouseDragging)
        DragStopped();
    else if (m_mouseState == MouseBand)
        RectangleSelect();
    // An object grabs a handle when the press lands on it, also for a click without motion that
    // never makes it the pressed object: every grab ends with the button.
    for (gxObjectWithProperties* object : m_objects)
        if (auto* canvasObject = dynamic_cast<gxCanvasObjectWithProperties*>(object))
            canvasObject->SetHandleGrabbed(false);
    // Let go here, so that no later release reaches an object deleted in the meantime.
    m_pressedObject = nullptr;
    m_mouseState = MouseIdle;
}

void gxBaseCanvas::OnRightUp()
{
    if (!m_panMode)
        SetCursor(wxCursor(wxCURSOR_ARROW));
    // The state is reset before the menu opens. The menu belongs to a selected object under the
    // mouse; elsewhere a right click only ends the pan.
    m_mouseState = MouseIdle;
    gxCanvasObjectWithProperties* object = FindObjectAt(m_mousePosition);
    if (object && object->IsSelected())
        OnObjectContextMenu(object);
}

void gxBaseCanvas::OnLeftDoubleClick()
{
    // The second press of a double click arrives as this event instead of a left down, so the
    // press state and point must be set here too, or a following drag would not start.
    m_mouseState = MousePressed;
    m_pressPoint = m_mousePosition;
    if (gxCanvasObjectWithProperties* object = FindObjectAt(m_pressPoint))
        ObjectDoubleLeftClicked(object);
}

void gxBaseCanvas::OnMotion(wxMouseEvent& event)
{
    if (event.ButtonIsDown(wxMOUSE_BTN_ANY))
        PassOnToParents(event);
    switch (m_mouseState)
    {
    case MousePressed:
        if (m_spaceHeld)
            Pan();
        else if (std::fabs(m_mousePosition.x - m_pressPoint.x) > kDragThreshold ||
                 std::fabs(m_mousePosition.y - m_pressPoint.y) > kDragThreshold)
            StartBandOrDrag(event);
        break;
    case MouseBand:
        CheckBorder();
        break;
    case MouseDragging:
        // The delta is the way since the previous motion, because the press point follows the
        // mouse. The first one also covers the way up to the threshold, as StartBandOrDrag leaves
        // the press point alone.
        DragObjects(m_mousePosition - m_pressPoint);
        m_pressPoint = m_mousePosition;
        break;
    case MousePanning:
        Pan();
        break;
    default:
        break;
    }
}

void gxBaseCanvas::StartBandOrDrag(wxMouseEvent& event)
{
    if (m_panMode)
    {
        // Nothing moves yet; the next motion pans from the unchanged press point, so the distance
        // so far is not lost.
        m_mouseState = MousePanning;
        return;
    }
    m_pressedObject = FindObjectAt(m_pressPoint);
    // Keeps the original press point for RectangleSelect and SnapDelta, since m_pressPoint moves
    // along during a drag.
    m_bandAnchor = m_pressPoint;
    if (m_noDragging || !m_pressedObject)
    {
        m_mouseState = MouseBand;
        if (!event.ControlDown())
            DeselectObjectsExcept(nullptr);
    }
    else if (m_pressedObject->IsHandleGrabbed())
    {
        // The object changes its shape for every further motion; the state stays.
        DeselectObjectsExcept(m_pressedObject);
        // As the state remains MousePressed, each later motion beyond the threshold comes through
        // here again with the new mouse position.
        m_pressedObject->EditObject(m_snapToGrid ? GetSnapToGridPoint(m_mousePosition)
                                                 : m_mousePosition);
    }
    else
        StartDrag(event);
}

void gxBaseCanvas::StartDrag(wxMouseEvent& event)
{
    // Must come first: it settles the selection, and both the undo step below and DragObjects work
    // on whatever is selected.
    OnMouseSelectionHandling(event);
    m_mouseState = MouseDragging;
    // SnapDelta measures from this position, so it is taken before anything moves.
    m_dragStart = m_pressedObject->GetPosition();
    if (!g_UndoController)
        return;
    // One step for the whole drag: one undo puts every moved object back.
    g_UndoController->AddNewUndoMark();
    for (gxObjectWithProperties* object : m_objects)
    {
        auto* canvasObject = dynamic_cast<gxCanvasObjectWithProperties*>(object);
        if (!canvasObject || !canvasObject->IsSelected())
            continue;
        gxCanvasPositionProperty* position = canvasObject->GetPositionProperty();
        // Records the position while it still holds the value from before the drag.
        g_UndoController->AddUndoProperty(position, position->GetPropertyUndoStruct());
    }
}

// The world point under the mouse stays under it: the press point is not moved.
void gxBaseCanvas::Pan()
{
    // With centre 100, press point 50 and mouse at 56, the centre becomes 94. The same pixel then
    // maps to 50 again, so the next motion yields only the new difference.
    m_cx.SetValue(static_cast<float>(m_cx.GetValue() + m_pressPoint.x - m_mousePosition.x));
    m_cy.SetValue(static_cast<float>(m_cy.GetValue() + m_pressPoint.y - m_mousePosition.y));
    MarkBackgroundStale();
    m_zoomToAll = false;
}

// One factor per wheel event whatever its rotation; the centre stays.
void gxBaseCanvas::OnWheel(wxMouseEvent& event)
{
    m_zoomToAll = false;
    m_cx.SetValue(m_cx.GetValue());
    m_cy.SetValue(m_cy.GetValue());
    MarkBackgroundStale();
    const float scale = m_scale.GetValue();
    // Turning the wheel forward makes the scale smaller, so fewer world units fit a pixel and the
    // plan appears larger.
    SetScale(event.GetWheelRotation() > 0 ? scale / kWheelFactor : scale * kWheelFactor,
             kWheelZoomMs);
}

// Serves both a click, from OnLeftUp, and the start of a drag, from StartDrag; the event type
// tells them apart. Canvas buttons come first, then an active pick, and only then the selection.
// Shift leaves the selection as it is, Ctrl toggles the one object.
void gxBaseCanvas::OnMouseSelectionHandling(wxMouseEvent& event)
{
    SetFocus();
    if (CheckCanvasButtons(event.GetPosition()))
        return;
    if (m_pickActive)
    {
        Pick(m_mousePosition);
        return;
    }
    // Looks under the press point, not the current mouse position, which may have moved since.
    gxCanvasObjectWithProperties* object = FindObjectAt(m_pressPoint);
    if (event.ShiftDown())
        return;
    if (event.ControlDown())
    {
        if (object)
            object->Select(!object->IsSelected());
        return;
    }
    if (event.GetEventType() == wxEVT_MOTION)
    {
        // A drag from a selected object takes the whole selection along.
        if (object && !object->IsSelected())
            DeselectObjectsExcept(object);
        return;
    }
    if (object != m_lastZoomedObject)
        m_selectionChangedByClick = true;
    // A click on empty ground has a null object and so deselects everything.
    DeselectObjectsExcept(object);
}

// The first match in the order of m_objects wins. Hidden objects are passed over, and so are draw
// objects while they are locked; null means that nothing was hit.
gxCanvasObjectWithProperties* gxBaseCanvas::FindObjectAt(wxRealPoint p)
{
    for (gxObjectWithProperties* object : m_objects)
    {
        auto* canvasObject = dynamic_cast<gxCanvasObjectWithProperties*>(object);
        if (canvasObject && canvasObject->PointCheck(p) &&
            !(m_drawObjectsLocked && IsDrawObject(object)) &&
            !canvasObject->GetPositionProperty()->HasFlag(gxPROP_HIDDEN))
            return canvasObject;
    }
    return nullptr;
}

void gxBaseCanvas::DeselectObjectsExcept(gxObjectWithProperties* object)
{
    DeselectObjectsExcept(object, &m_objects);
}

// A null object deselects the whole pool. The object to keep is selected even if it was not
// before, but only when it is in the pool; the others are touched only if they are selected.
void gxBaseCanvas::DeselectObjectsExcept(gxObjectWithProperties* object,
                                         gxObjectWithPropertiesPool* pool)
{
    // A copy: the pool may be one that the selection notices change.
    const gxObjectWithPropertiesPool objects = *pool;
    for (gxObjectWithProperties* each : objects)
    {
        if (each == object)
            each->Select(true);
        else if (each->IsSelected())
            each->Select(false);
    }
    UpdateBackgroundBitmap();
}

void gxBaseCanvas::RectangleSelect()
{
    // A band drawn from right to left asks RectCheck for partial hits. Width and height are
    // negative for a band drawn left or up, and RectCheck gets them like that.
    const bool partial = m_mousePosition.x <= m_bandAnchor.x;
    const wxRect band(static_cast<int>(m_bandAnchor.x), static_cast<int>(m_bandAnchor.y),
                      static_cast<int>(m_mousePosition.x - m_bandAnchor.x),
                      static_cast<int>(m_mousePosition.y - m_bandAnchor.y));
    for (gxObjectWithProperties* object : m_objects)
    {
        auto* canvasObject = dynamic_cast<gxCanvasObjectWithProperties*>(object);
        if (!canvasObject || (m_drawObjectsLocked && IsDrawObject(object)))
            continue;
        // Hits are added to the selection; StartBandOrDrag has already cleared the old one unless
        // Ctrl was down.
        if (canvasObject->RectCheck(band, partial))
            canvasObject->Select(true);
    }
    m_zoomToAll = false;
    UpdateBackgroundBitmap();
}

wxRealPoint gxBaseCanvas::SnapDelta(wxRealPoint delta) const
{
    if (!m_snapToGrid || m_gridSize == 0)
        return delta;
    // The target is the start position plus the whole mouse way, not a sum of snapped steps, so
    // rounding does not pile up. With grid 10, start 3, anchor 50 and mouse 66, the target 19
    // snaps to 20 and the delta is 17. At mouse 68 the target 21 also snaps to 20, so the delta is
    // 0.
    const wxRealPoint target = m_mousePosition - m_bandAnchor + m_dragStart;
    const wxRealPoint now = m_pressedObject->GetPosition();
    return wxRealPoint(SnapCoordinate(static_cast<float>(target.x), m_gridSize) - now.x,
                       SnapCoordinate(static_cast<float>(target.y), m_gridSize) - now.y);
}

void gxBaseCanvas::DragObjects(wxRealPoint delta)
{
    if (!m_pressedObject || m_noDragging)
        return;
    // Only the pressed object lands on the grid; the others keep their offsets to it.
    delta = SnapDelta(delta);
    // Rebuilt at each step; DragStopped uses it to know whom to notify.
    m_dragged.clear();
    for (gxObjectWithProperties* object : m_objects)
    {
        auto* canvasObject = dynamic_cast<gxCanvasObjectWithProperties*>(object);
        if (!canvasObject || !canvasObject->IsSelected())
            continue;
        canvasObject->MoveObject(delta);
        canvasObject->SetDragged(true);
        m_dragged.push_back(canvasObject);
    }
    if (!m_dragAnnounced)
    {
        // The background is drawn once more without the objects now moving.
        UpdateBackgroundBitmap();
        m_dragAnnounced = true;
    }
    CheckBorder();
}

void gxBaseCanvas::CheckBorder()
{
    const auto scroll = [this](float dx, float dy) {
        m_cx.Animate(m_cx.GetValue() + dx, kBorderScrollMs);
        m_cy.Animate(m_cy.GetValue() + dy, kBorderScrollMs);
        MarkBackgroundStale();
    };
    const auto margin = [this] { return kBorderPixels * m_scale.GetValue(); };
    const auto step = [this] { return m_scale.GetValue() * m_gridSize; };
    const wxRealPoint& mouse = m_mousePosition;
    if (mouse.x > m_cx.GetValue() + GetClientSizeInWorld().x / 2 - margin())
        scroll(step(), 0);
    if (mouse.x < m_cx.GetValue() - GetClientSizeInWorld().x / 2 + margin())
        scroll(-step(), 0);
    if (mouse.y > m_cy.GetValue() + GetClientSizeInWorld().y / 2 - margin())
        scroll(0, step());
    if (mouse.y < m_cy.GetValue() - GetClientSizeInWorld().y / 2 + margin())
        scroll(0, -step());
}

// Also called when no drag is running, as on leaving the window; m_dragged is then empty and
// nobody is notified. The mouse state is left to the caller.
void gxBaseCanvas::DragStopped()
{
    m_pressedObject = nullptr;
    // The list is copied and emptied before the notices go out, so a handler that leads back here
    // does not announce the same objects again.
    const gxObjectWithPropertiesPool dragged = m_dragged;
    m_dragged.clear();
    for (gxObjectWithProperties* object : dragged)
    {
        // The cast holds because DragObjects puts only gxCanvasObjectWithProperties into
        // m_dragged.
        static_cast<gxCanvasObjectWithProperties*>(object)->SetDragged(false);
        object->Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
    }
    m_dragAnnounced = false;
    UpdateBackgroundBitmap();
}

bool gxBaseCanvas::CheckCanvasButtons(wxPoint pixel)
{
    // Buttons are tested in window pixels, not world units, and are out of use while a pick is
    // active.
    const int button = m_pickActive ? -1 : m_canvasButtons.GetButtonAtPoint(pixel);
    if (button < 0)
        return false;
    HandleButton(button);
    m_redrawRequested = true;
    return true;
}

// Moves the point to the grid however far off it is, unlike GetSnapToGridPoint. A grid size of 0
// means no grid and must not reach the division.
wxRealPoint gxBaseCanvas::GetNearestGridPoint(wxRealPoint p) const
{
    if (m_gridSize == 0)
        return p;
    return wxRealPoint(NearestGridValue(static_cast<float>(p.x), m_gridSize),
                       NearestGridValue(static_cast<float>(p.y), m_gridSize));
}

// Each axis snaps on its own, so a point can land on a vertical grid line and keep its y.
wxRealPoint gxBaseCanvas::GetSnapToGridPoint(wxRealPoint p) const
{
    if (m_gridSize == 0)
        return p;
    return wxRealPoint(SnapToGridValue(static_cast<float>(p.x), m_gridSize),
                       SnapToGridValue(static_cast<float>(p.y), m_gridSize));
}

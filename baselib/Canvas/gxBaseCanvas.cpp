/*
 * Keeps a movable, zoomable view on a list of objects and turns changes of either into repaints.
 * Changes of scale, centre, window size or objects mark the background stale, and the timer steps
 * the animated scale and centre and refreshes the panel. A paint hands the frame to DrawForeground
 * with the scale of that moment, while the background bitmap is drawn for the scale and centre the
 * view is heading to. The zoom picture spans the views before and after a change of scale, so a
 * new centre has to be set before SetScale is called. The pools hold plain pointers and own
 * nothing.
 */
#include "gxBaseCanvas.h"

#include "CanvasObjectWithProperties.h"
#include "Object/gxEvents.h"
#include "gxDrawObject.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#ifdef __WXGTK3__
#include <cairo.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>

namespace
{
constexpr int kTimerId = 6000;
// Both the timer's interval and the repaint threshold in OnTimer; with the two equal, each tick
// repaints.
constexpr int kTickMs = 50;
// Animation time, not clock time: OnTimer steps twice a tick, so these 400 ms pass in about 200.
constexpr int kZoomMs = 400;
// The closest grid lines drawn, in pixels.
constexpr double kMinGridPixels = 4;

// The object as a canvas object, or null. Walking the class information costs a fraction of a
// dynamic_cast through the show objects' several bases, and every frame and every new visible
// list asks it of every object.
gxCanvasObjectWithProperties* AsCanvasObject(gxObjectWithProperties* object)
{
    return object->IsKindOf(wxCLASSINFO(gxCanvasObjectWithProperties))
               ? static_cast<gxCanvasObjectWithProperties*>(object)
               : nullptr;
}

// Each canvas object of the pool whose dragging mark equals dragged, drawn by draw between a
// push and a pop of the context's state.
template <typename Draw>
void DrawEachInItsOwnState(wxGraphicsContext* context, gxObjectWithPropertiesPool* pool,
                           bool dragged, Draw draw)
{
    for (gxObjectWithProperties* object : *pool)
    {
        gxCanvasObjectWithProperties* canvasObject = AsCanvasObject(object);
        if (!canvasObject || canvasObject->IsDragged() != dragged)
            continue;
        // The state is saved round each object so that a transform, clip or pen set while drawing
        // one does not carry over to the next.
        context->PushState();
        draw(canvasObject);
        context->PopState();
    }
}

// The bitmap's pixels as a graphics bitmap of the context's renderer. With GTK the graphics
// bitmap shares the bitmap's own cairo surface: copying a whole background through a pixbuf costs
// as much as drawing its grid. The graphics bitmap takes over the reference it is given.
wxGraphicsBitmap GraphicsBitmapOf(const wxBitmap& bitmap, wxGraphicsContext& context)
{
#ifdef __WXGTK3__
    cairo_t* cairo = bitmap.CairoCreate();
    // cairo_get_target only lends the surface, so a reference is added for the graphics bitmap to
    // own; the cairo_destroy below then gives up no more than the context's own.
    wxGraphicsBitmap shared = context.GetRenderer()->CreateBitmapFromNativeBitmap(
        cairo_surface_reference(cairo_get_target(cairo)));
    cairo_destroy(cairo);
    return shared;
#else
    return context.CreateBitmap(bitmap);
#endif
}
} // namespace

wxBEGIN_EVENT_TABLE(gxBaseCanvas, wxPanel)
    EVT_TIMER(kTimerId, gxBaseCanvas::OnTimer)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_CHANGED, gxBaseCanvas::OnObjectChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_SELECTED, gxBaseCanvas::OnObjectSelected)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DESELECTED, gxBaseCanvas::OnObjectDeselected)
    EVT_PAINT(gxBaseCanvas::OnPaint)
    EVT_SIZE(gxBaseCanvas::OnResize)
    EVT_KEY_DOWN(gxBaseCanvas::OnKeyDown)
    EVT_KEY_UP(gxBaseCanvas::OnKeyUp)
    EVT_MOUSE_EVENTS(gxBaseCanvas::OnMouseEvent)
wxEND_EVENT_TABLE()

gxBaseCanvas::gxBaseCanvas(wxWindow* parent, int id, const wxString& /*name*/)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_timer(this, kTimerId)
{
    // Runs for the canvas's whole life, also while nothing moves, because m_redrawRequested is
    // only a mark that the next tick turns into a repaint.
    m_timer.Start(kTickMs);
}

gxBaseCanvas::~gxBaseCanvas()
{
    m_timer.Stop();
    // The objects outlive the canvas and are not deleted here, but each one is called, so every
    // pointer still in the list must be alive.
    for (gxObjectWithProperties* object : m_objects)
        object->RemoveReference(this);
    m_selected.clear();
    m_objects.clear();
}

void gxBaseCanvas::SetScale(float scale, int milliseconds)
{
    // A fit of a window without area asks for no number at all.
    if (scale == 0 || std::isnan(scale))
        scale = 1;
    // With a content scale of 1 a request of 200 becomes 100, with 2 it becomes 50. Clamping comes
    // before the comparison so that zooming further at a limit returns early instead of drawing
    // the zoom picture again.
    scale = std::min(std::max(scale, MinScale()), MaxScale());
    if (scale == m_scale.GetValue())
        return;
    // Must precede UpdateZoomBitmap, which reads the start and target that Animate stores.
    m_scale.Animate(scale, milliseconds);
    MarkBackgroundStale();
    UpdateZoomBitmap();
}

void gxBaseCanvas::AdjustScrollPosition(float x, float y, int milliseconds)
{
    // Counts from where the centre is now, not from its target, so a call during a scroll shifts
    // the position shown at that moment.
    SetCentre(wxRealPoint(m_cx.GetValue() + x, m_cy.GetValue() + y), milliseconds);
}

void gxBaseCanvas::SetCentre(wxRealPoint centre, int milliseconds)
{
    const auto x = static_cast<float>(centre.x);
    const auto y = static_cast<float>(centre.y);
    if (milliseconds != 0)
    {
        m_cx.Animate(x, milliseconds);
        m_cy.Animate(y, milliseconds);
    }
    else
    {
        // SetValue moves the start value along with the target. Animate with 0 ms would leave the
        // start at the old centre, and the next zoom picture would stretch to cover that as well.
        m_cx.SetValue(x);
        m_cy.SetValue(y);
    }
    MarkBackgroundStale();
}

void gxBaseCanvas::ZoomToObject(gxCanvasObjectWithProperties* object)
{
    if (!object)
        return;
    const wxRealPoint p = object->GetPosition();
    m_cx.SetValue(static_cast<float>(p.x));
    m_cy.SetValue(static_cast<float>(p.y));
    // Needed besides the mark in SetScale, which returns before marking when the canvas already
    // stands at the closest zoom.
    MarkBackgroundStale();
    SetScale(MinScale(), 0);
}

void gxBaseCanvas::Zoom()
{
    // An empty canvas keeps a usable view: a scale of 0 would divide every paint by zero.
    if (m_objects.empty())
    {
        m_cx.SetValue(0);
        m_cy.SetValue(0);
        m_scale.SetValue(1);
        MarkBackgroundStale();
        return;
    }
    bool all = m_zoomToAll;
    // A selection made by click ends the fit-all mode: this call fits the selection, and later
    // ones do too until the mode is set again. The click mark is used up here.
    if (m_selectionChangedByClick)
    {
        m_selectionChangedByClick = false;
        m_zoomToAll = false;
        all = false;
    }
    wxRealPoint min;
    wxRealPoint max;
    GetZoomPoints(all, min, max);
    // With nothing selected both corners are still (0, 0): the view goes to the origin, and the
    // extent of 0 makes SetScale choose 1. The centre is animated before SetScale so that the zoom
    // picture covers the way there.
    m_cx.Animate(static_cast<float>((min.x + max.x) / 2), kZoomMs);
    m_cy.Animate(static_cast<float>((min.y + max.y) / 2), kZoomMs);
    const wxSize client = wxPanel::GetClientSize();
    // World units per pixel for the tighter direction: a box of 800 by 300 in a window of 400 by
    // 300 gives max(2, 1) = 2, which shows 800 by 600 units.
    const float t = std::max(static_cast<float>(max.x - min.x) / static_cast<float>(client.x),
                             static_cast<float>(max.y - min.y) / static_cast<float>(client.y));
    // The scale that shows the box whole, never a closer one: a single object goes to the
    // closest zoom only where it fits the window there.
    SetScale(t, kZoomMs);
}

int gxBaseCanvas::GetZoomPoints(bool all, wxRealPoint& min, wxRealPoint& max)
{
    int count = 0;
    bool first = true;
    for (gxObjectWithProperties* object : m_objects)
    {
        auto* canvasObject = dynamic_cast<gxCanvasObjectWithProperties*>(object);
        if (!canvasObject || canvasObject->GetPositionProperty()->HasFlag(gxPROP_HIDDEN) ||
            (!all && !canvasObject->IsSelected()))
            continue;
        const wxRect2DDouble bounds = canvasObject->GetDrawnBounds();
        const wxRealPoint low(bounds.GetLeft(), bounds.GetTop());
        const wxRealPoint high(bounds.GetRight(), bounds.GetBottom());
        // The first object sets both corners outright. Merging it into the values passed in would
        // stretch the box to them, to the origin in the case of Zoom.
        if (first)
        {
            min = low;
            max = high;
            first = false;
            if (!dynamic_cast<gxDrawObject*>(canvasObject))
                ++count;
            continue;
        }
        min = wxRealPoint(std::min(min.x, low.x), std::min(min.y, low.y));
        max = wxRealPoint(std::max(max.x, high.x), std::max(max.y, high.y));
        ++count;
    }
    return count;
}

bool gxBaseCanvas::GetViewRect(float scale, float cx, float cy, wxRect* rect) const
{
    const wxSize client = wxPanel::GetClientSize();
    if (client.x == 0 || client.y == 0)
        return false;
    // A client width of 800 at scale 2 has a half width of 800 units, so a centre of 100 gives
    // -700 to 900. The casts cut toward zero, and wxRect counts both corners in, which makes that
    // view 1601 wide.
    const float halfW = client.x * scale / 2;
    const float halfH = client.y * scale / 2;
    const wxPoint low(static_cast<int>(cx - halfW), static_cast<int>(cy - halfH));
    const wxPoint high(static_cast<int>(halfW + cx), static_cast<int>(halfH + cy));
    *rect = wxRect(low, high);
    return true;
}

void gxBaseCanvas::GetVisibleObjectsPool(gxObjectWithPropertiesPool* pool, float scale, float cx,
                                         float cy, bool drawObjects)
{
    wxRect rect;
    if (GetViewRect(scale, cx, cy, &rect))
        GetVisibleObjectsPool(pool, rect, drawObjects);
}

void gxBaseCanvas::GetVisibleObjectsPool(gxObjectWithPropertiesPool* pool, const wxRect& rect,
                                         bool drawObjects)
{
    pool->clear();
    for (gxObjectWithProperties* object : m_objects)
    {
        auto* canvasObject = dynamic_cast<gxCanvasObjectWithProperties*>(object);
        // The kind is compared before RectCheck, so only objects of the wanted kind have their
        // geometry tested.
        if (canvasObject && (dynamic_cast<gxDrawObject*>(object) != nullptr) == drawObjects &&
            canvasObject->RectCheck(rect, true))
            pool->push_back(object);
    }
}

void gxBaseCanvas::GetVisibleObjects(const wxRect& rect, gxObjectWithPropertiesPool* plan,
                                     gxObjectWithPropertiesPool* drawings)
{
    plan->clear();
    drawings->clear();
    // Both lists keep the order of the object list, which is also the order in which the drawing
    // loops go through them.
    for (gxObjectWithProperties* object : m_objects)
    {
        gxCanvasObjectWithProperties* canvasObject = AsCanvasObject(object);
        if (!canvasObject || !canvasObject->RectCheck(rect, true))
            continue;
        (dynamic_cast<gxDrawObject*>(object) ? drawings : plan)->push_back(object);
    }
}

void gxBaseCanvas::GetDrawItems(gxObjectWithPropertiesPool* pool)
{
    pool->clear();
    for (gxObjectWithProperties* object : m_objects)
        if (dynamic_cast<gxDrawObject*>(object))
            pool->push_back(object);
}

void gxBaseCanvas::DrawGrid(wxGraphicsContext* context, float scale, wxRealPoint size,
                            wxRealPoint centre, const wxColour& colour)
{
    const double w = size.x;
    const double h = size.y;
    // Pixels between two lines: a grid of 50 at scale 2 gives 25. A grid size of 0 gives 0 and a
    // scale of 0 no finite number, and the test below draws no grid for either.
    const double g = m_gridSize / scale;
    // Pixel row of the world's origin: with a height of 600, a centre of 110 and scale 2 it is 300
    // - 55 = 245.
    const double oy = h / 2 - centre.y / scale;
    const double ox = w / 2 - centre.x / scale;
    // Lines closer than that would only cover the view, a stroke for every few pixels.
    if (g >= kMinGridPixels && std::isfinite(g))
    {
        // The part of a step by which the lines are shifted so that one falls on the origin: 245 /
        // 25 = 9.8 gives 0.8, so lines stand at 20, 45 and on to 245.
        const double fy = oy / g - std::trunc(oy / g);
        const double fx = ox / g - std::trunc(ox / g);
        if (std::isnan(fy) || std::isnan(fx))
            return;
        context->SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        const int ny = static_cast<int>(h / g);
        // Truncation leaves the shift negative when the origin lies above the view. The first line
        // may then fall outside, and the extra steps past ny make up for it at the far edge.
        for (int i = 0; i <= ny + 1; ++i)
            context->StrokeLine(0, (i + fy) * g, w, (i + fy) * g);
        const int nx = static_cast<int>(w / g);
        for (int i = 0; i <= nx + 1; ++i)
            context->StrokeLine((i + fx) * g, 0, (i + fx) * g, h);
    }
    // The axes come after the grid so that they lie over its lines, and they are drawn even where
    // the grid is too dense to show.
    context->SetPen(wxPen(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID));
    if (oy > 0 && oy < h)
        context->StrokeLine(0, oy, w, oy);
    if (ox > 0 && ox < w)
        context->StrokeLine(ox, 0, ox, h);
}

void gxBaseCanvas::DrawObjects(wxGraphicsContext* context, gxObjectWithPropertiesPool* pool,
                               bool dragged)
{
    const float scale = m_scale.GetValue();
    DrawEachInItsOwnState(context, pool, dragged, [&](gxCanvasObjectWithProperties* object) {
        object->Draw(context, scale, true);
    });
}

void gxBaseCanvas::DrawObjectDetails(wxGraphicsContext* context, gxObjectWithPropertiesPool* pool,
                                     bool dragged)
{
    const float scale = m_scale.GetValue();
    const int details = m_detailMode ? 1 : 0;
    DrawEachInItsOwnState(context, pool, dragged, [&](gxCanvasObjectWithProperties* object) {
        object->DrawDetails(context, scale, true, details);
    });
}

void gxBaseCanvas::DrawDrawObjects(wxGraphicsContext* context, gxObjectWithPropertiesPool* pool,
                                   bool onTop)
{
    for (gxObjectWithProperties* object : *pool)
    {
        auto* drawObject = dynamic_cast<gxDrawObject*>(object);
        if (!drawObject)
            continue;
        // A dragged draw object counts as above whatever its property says, so one call for each
        // value of onTop draws every draw object of the pool exactly once.
        const bool above = drawObject->DrawOnTopProperty().GetValue() || drawObject->IsDragged();
        if (above != onTop)
            continue;
        context->PushState();
        drawObject->Draw(context, m_scale.GetValue(), true);
        context->PopState();
    }
}

void gxBaseCanvas::UpdateBackgroundBitmap()
{
    const wxSize client = wxPanel::GetClientSize();
    // A bitmap needs at least one pixel each way, also while the window has no area.
    const wxSize size(std::max(client.x, 1), std::max(client.y, 1));
    const double factor = GetContentScaleFactor();
    // A bitmap of the same size is cleared and drawn over again: cheaper than a new one.
    const bool reused = m_background.IsOk() && m_background.GetLogicalSize() == size &&
                        m_background.GetScaleFactor() == factor;
    if (!reused)
        m_background.CreateScaled(size.x, size.y, wxBITMAP_SCREEN_DEPTH, factor);
    wxMemoryDC dc(m_background);
    if (reused)
    {
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }
    if (m_backgroundStale)
    {
        wxRect view;
        // The target values, not the present ones: during a zoom or scroll the lists and the
        // picture already belong to the view at its end. In a window without area the lists stay
        // as they are, and the next resize sets the mark again.
        if (GetViewRect(m_scale.GetLastValue(), m_cx.GetLastValue(), m_cy.GetLastValue(), &view))
            GetVisibleObjects(view, &m_visiblePlan, &m_visibleDraw);
        m_backgroundStale = false;
    }
    std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
    if (!context)
        return;
    DrawBackground(context.get(), m_scale.GetLastValue(), wxRealPoint(client.x, client.y),
                   wxRealPoint(m_cx.GetLastValue(), m_cy.GetLastValue()), &m_visiblePlan,
                   &m_visibleDraw);
    m_redrawRequested = true;
    // Made after the drawing, so that it shows the finished picture also where it does not share
    // the bitmap's pixels.
    m_backgroundGraphics = GraphicsBitmapOf(m_background, *context);
}

void gxBaseCanvas::UpdateZoomBitmap()
{
    const wxSize client = wxPanel::GetClientSize();
    if (client.x == 0 || client.y == 0)
    {
        m_zoomBitmap.Create(1, 1);
        return;
    }
    const double s0 = m_scale.GetStartValue();
    const double s1 = m_scale.GetLastValue();
    const wxRealPoint before(m_cx.GetStartValue(), m_cy.GetStartValue());
    const wxRealPoint after(m_cx.GetLastValue(), m_cy.GetLastValue());
    const wxRealPoint half0(client.x * s0 / 2, client.y * s0 / 2);
    const wxRealPoint half1(client.x * s1 / 2, client.y * s1 / 2);
    // The union of both views: a window 400 wide going from centre 0 at scale 1 to centre 1000 at
    // scale 2 shows -200 to 200, then 600 to 1400. The picture spans -200 to 1400, which is 1600
    // units or 800 pixels at the coarser scale of 2.
    const wxRealPoint min(std::min(before.x - half0.x, after.x - half1.x),
                          std::min(before.y - half0.y, after.y - half1.y));
    const wxRealPoint max(std::max(before.x + half0.x, after.x + half1.x),
                          std::max(before.y + half0.y, after.y + half1.y));
    m_zoomSize = max - min;
    m_zoomCentre = wxRealPoint(min.x + m_zoomSize.x / 2, min.y + m_zoomSize.y / 2);
    m_zoomScale = static_cast<float>(std::max(s0, s1));
    if (m_zoomScale == 0)
        m_zoomScale = 1;
    gxObjectWithPropertiesPool plan;
    gxObjectWithPropertiesPool drawings;
    const wxRect area(wxPoint(static_cast<int>(min.x), static_cast<int>(min.y)),
                      wxPoint(static_cast<int>(max.x), static_cast<int>(max.y)));
    GetVisibleObjects(area, &plan, &drawings);
    const float width = static_cast<float>(m_zoomSize.x) / m_zoomScale;
    const float height = static_cast<float>(m_zoomSize.y) / m_zoomScale;
    const auto drawable = [](float pixels) {
        return !std::isnan(pixels) && pixels >= 10 && pixels <= 100000;
    };
    if (!drawable(width) || !drawable(height))
        return;
    wxBitmap bitmap(static_cast<int>(width), static_cast<int>(height));
    if (!bitmap.IsOk())
        return;
    // Replaced only once the new bitmap is known to be valid, so a failed allocation keeps the
    // previous picture.
    m_zoomBitmap = bitmap;
    wxMemoryDC dc(m_zoomBitmap);
    std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
    if (context)
        DrawBackground(context.get(), m_zoomScale, wxRealPoint(width, height), m_zoomCentre, &plan,
                       &drawings);
}

bool gxBaseCanvas::UpdateMemDC(wxDC* /*dc*/)
{
    std::fputs("Updating MEM DC\n", stdout);
    return true;
}

void gxBaseCanvas::DeRefAll()
{
    for (gxObjectWithProperties* object : m_objects)
        object->RemoveReference(this);
}

void gxBaseCanvas::ForgetObject(const gxObjectWithProperties* object)
{
    const auto drop = [object](gxObjectWithPropertiesPool& pool) {
        pool.erase(std::remove(pool.begin(), pool.end(), object), pool.end());
    };
    // These pools hold plain pointers, so one left out would keep the address of a destroyed
    // object. A new member that holds objects has to be cleared here too.
    for (gxObjectWithPropertiesPool* pool :
         {&m_objects, &m_selected, &m_visiblePlan, &m_visibleDraw, &m_dragged, &m_arrangeObjects})
        drop(*pool);
    if (m_pressedObject == object)
        m_pressedObject = nullptr;
    MarkBackgroundStale();
}

void gxBaseCanvas::ClearVisibleObjects()
{
    // The lists are emptied at once, not only marked, so that nothing drawn before the rebuild
    // goes through pointers the object list may have dropped.
    m_visiblePlan.clear();
    m_visibleDraw.clear();
    MarkBackgroundStale();
}

void gxBaseCanvas::OnPaint(wxPaintEvent& /*event*/)
{
    // Created before the early return because a paint handler must always make a wxPaintDC: on
    // some platforms the area otherwise stays invalid and paint events keep coming.
    wxPaintDC dc(this);
    if (!IsShownOnScreen())
        return;
    std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
    wxCHECK_RET(context, "no graphics context for the canvas");
    DrawForeground(context.get(), m_scale.GetValue());
}

void gxBaseCanvas::OnResize(wxSizeEvent& event)
{
    MarkBackgroundStale();
    // Lets wxPanel handle the resize too, its layout included.
    event.Skip();
}

void gxBaseCanvas::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_SPACE)
    {
        event.Skip();
        return;
    }
    // A held key repeats its key-down event; setting the flag and cursor again does no harm.
    m_spaceHeld = true;
    SetCursor(wxCursor(wxCURSOR_SIZING));
}

void gxBaseCanvas::OnKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_SPACE)
    {
        event.Skip();
        return;
    }
    m_spaceHeld = false;
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

bool gxBaseCanvas::IsAnimating() const
{
    // A change made with 0 ms never sets the running mark, so a jump does not count as animating.
    return m_scale.IsRunning() || m_cx.IsRunning() || m_cy.IsRunning();
}

wxRealPoint gxBaseCanvas::GetClientSizeInWorld() const
{
    const wxSize client = wxPanel::GetClientSize();
    return wxRealPoint(client.x * m_scale.GetValue(), client.y * m_scale.GetValue());
}

void gxBaseCanvas::OnTimer(wxTimerEvent& event)
{
    bool repaint = false;
    m_sinceRepaint += event.GetInterval();
    if (m_sinceRepaint >= kTickMs)
    {
        m_sinceRepaint = 0;
        repaint = true;
    }
    // Each animation moves by two intervals a tick: a 400 ms zoom takes four ticks.
    for (gxAnimatedValue* value :
         {static_cast<gxAnimatedValue*>(&m_scale), static_cast<gxAnimatedValue*>(&m_cx),
          static_cast<gxAnimatedValue*>(&m_cy)})
    {
        if (value->UpdateAnimation(event))
            repaint = true;
        // The second step is harmless when the first one ended the animation: the value is idle by
        // then and the call changes nothing. Only the first result matters for the repaint, as an
        // idle value cannot start here.
        value->UpdateAnimation(event);
    }
    // Refresh only queues the paint, and false leaves out erasing the old contents, which would
    // flicker.
    if (repaint || m_redrawRequested)
        Refresh(false);
    // Cleared before the queued paint runs, so a request that UpdateBackgroundBitmap makes during
    // it lasts until the next tick.
    m_redrawRequested = false;
}

void gxBaseCanvas::OnObjectChanged(wxCommandEvent& /*event*/)
{
    MarkBackgroundStale();
    m_redrawRequested = true;
}

void gxBaseCanvas::OnObjectSelected(wxCommandEvent& event)
{
    OnObjectChanged(event);
    // Appended at the end, which keeps the pool in the order of selection that the arrange tools
    // work by.
    if (auto* object = dynamic_cast<gxObjectWithProperties*>(event.GetEventObject()))
        m_selected.push_back(object);
}

void gxBaseCanvas::OnObjectDeselected(wxCommandEvent& event)
{
    OnObjectChanged(event);
    auto* object = dynamic_cast<gxObjectWithProperties*>(event.GetEventObject());
    // Takes out every entry of the object, also when more than one selection notice had added it.
    m_selected.erase(std::remove(m_selected.begin(), m_selected.end(), object), m_selected.end());
}

namespace
{
// The text from..to (to excluded; npos for the end) read as atoi reads it, to eight bits.
unsigned char ColourPart(const std::string& text, size_t from, size_t to)
{
    // substr throws for a start beyond the end; a start exactly at the end gives an empty part,
    // which atoi reads as 0.
    if (from > text.size())
        return 0;
    const std::string part = text.substr(from, to == std::string::npos ? to : to - from);
    // atoi skips leading blanks and stops at the first character that is no digit, so "10)" reads
    // as 10 and text without a number as 0.
    return static_cast<unsigned char>(std::atoi(part.c_str()) & 0xFF);
}
} // namespace

wxColour gxBaseCanvas::GetColourFromString(const wxString& text)
{
    constexpr size_t kNone = std::string::npos;
    const std::string s = text.ToStdString();
    const size_t open = s.find('(');
    const size_t first = s.find(',');
    const size_t last = s.rfind(',');
    // In "(10,20,30)" the commas stand at 3 and 6, so the parts are "10", "20" and "30". With a
    // single comma first equals last: "(10,20)" gives red 10, green 0 and blue 20. Without a comma
    // red runs to the end of the text, and the other two are 0.
    const unsigned char red = open == kNone ? 0 : ColourPart(s, open + 1, first);
    const unsigned char green = first == last ? 0 : ColourPart(s, first + 1, last);
    const unsigned char blue = last == kNone ? 0 : ColourPart(s, last + 1, s.find(')', last + 1));
    return wxColour(red, green, blue, 255);
}

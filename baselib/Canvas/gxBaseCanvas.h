#pragma once

#include "Object/gxObjectWithProperties.h"
#include "CanvasObjectWithProperties.h"
#include "gxAnimatedFloat.h"

#include <wx/colour.h>
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>
#include <wx/panel.h>
#include <wx/timer.h>

// The panel under every plan view: a world of canvas objects (gxCanvasObjectWithProperties)
// seen through a movable, zoomable window. So far it holds the whole-plan scaling and the mark
// that makes the next paint rebuild the cached background; the view, its timer and its
// drawing come with the plan view that derives from it.
class gxBaseCanvas : public wxPanel
{
public:
    // The name is not used. The 50 ms timer (id 6000) runs from here on.
    gxBaseCanvas(wxWindow* parent, int id, const wxString& name);
    ~gxBaseCanvas() override;
    gxBaseCanvas(const gxBaseCanvas&) = delete;
    gxBaseCanvas& operator=(const gxBaseCanvas&) = delete;

    // The view: a centre in world units and a scale in world units per pixel, kept between
    // 0.08 and 100 divided by the content scale.
    //
    // 0 means 1; the request is held within the limits; the present value changes nothing.
    virtual void SetScale(float scale, int milliseconds);
    // Moves the centre by (x, y), animated over the time or at once for 0.
    void AdjustScrollPosition(float x, float y, int milliseconds);
    // Centres the object at the closest zoom, at once.
    void ZoomToObject(gxCanvasObjectWithProperties* object);
    // Fits the selected objects (or all, see SetZoomToAll) into the window over 400 ms.
    void Zoom();
    // The box of the objects whose Position is shown, selected ones only unless all; the count
    // considered (a first draw object not counted); min and max stay as given when none is.
    int GetZoomPoints(bool all, wxRealPoint& min, wxRealPoint& max);
    bool IsAnimating() const;
    // The client area in world units at the present scale.
    wxRealPoint GetClientSizeInWorld() const;
    float GetScale() const { return m_scale.GetValue(); }
    wxRealPoint GetCentre() const { return wxRealPoint(m_cx.GetValue(), m_cy.GetValue()); }
    void SetContentScale(float scale) { m_contentScale = scale; }
    void SetZoomToAll(bool all) { m_zoomToAll = all; }
    void SetSelectionChangedByClick(bool changed) { m_selectionChangedByClick = changed; }

    // The objects touching the view of that scale and centre (integer corners, inclusive) that
    // are draw objects, or are not; the pool is left alone while the window has no area.
    void GetVisibleObjectsPool(gxObjectWithPropertiesPool* pool, float scale, float cx, float cy,
                               bool drawObjects);
    void GetVisibleObjectsPool(gxObjectWithPropertiesPool* pool, const wxRect& rect,
                               bool drawObjects);
    void GetDrawItems(gxObjectWithPropertiesPool* pool);
    // The grid in pixels for the scale, the pixel size and the world centre: lines every grid
    // size in the colour, and the axes through the world's origin in red.
    virtual void DrawGrid(wxGraphicsContext* context, float scale, wxRealPoint size,
                          wxRealPoint centre, const wxColour& colour);
    void SetGridSize(float size) { m_gridSize = size; }
    // Each object of the pool whose dragging mark equals dragged, drawn in its own state with
    // the present scale; the world transform is the caller's.
    void DrawObjects(wxGraphicsContext* context, gxObjectWithPropertiesPool* pool, bool dragged);
    void DrawObjectDetails(wxGraphicsContext* context, gxObjectWithPropertiesPool* pool,
                           bool dragged);
    // The draw objects drawn on top ("Draw On Top" or being dragged) or beneath (neither).
    void DrawDrawObjects(wxGraphicsContext* context, gxObjectWithPropertiesPool* pool, bool onTop);
    // Draws the background for the view the canvas is heading to, the visible lists rebuilt
    // first when stale.
    virtual void UpdateBackgroundBitmap();
    const wxBitmap& GetBackgroundBitmap() const { return m_background; }
    const wxGraphicsBitmap& GetBackgroundGraphicsBitmap() const { return m_backgroundGraphics; }
    const gxObjectWithPropertiesPool& GetVisiblePlanObjects() const { return m_visiblePlan; }
    const wxBitmap& GetZoomBitmap() const { return m_zoomBitmap; }
    // The world rectangle the zoom picture shows, and its world units per pixel.
    wxRealPoint GetZoomBitmapCentre() const { return m_zoomCentre; }
    wxRealPoint GetZoomBitmapSize() const { return m_zoomSize; }
    float GetZoomBitmapScale() const { return m_zoomScale; }
    const gxObjectWithPropertiesPool& GetVisibleDrawObjects() const { return m_visibleDraw; }
    void SetDetailMode(bool details) { m_detailMode = details; }
    bool IsSpaceHeld() const { return m_spaceHeld; }
    // The canvas stops observing its objects; the list stays.
    void DeRefAll();

    // The objects the canvas shows, filled by the derived view; not owned.
    gxObjectWithPropertiesPool& GetObjects() { return m_objects; }
    const gxObjectWithPropertiesPool& GetSelectedObjects() const { return m_selected; }

    // Empties out, appends every canvas object of in and returns the middle of the bounding box
    // of their positions (sizes not considered); (0, 0) when there is none. A null in counts
    // as empty.
    static wxRealPoint GetObjectsCenterAndScalePool(gxObjectWithPropertiesPool* in,
                                                    gxObjectWithPropertiesPool* out);
    // Scales the positions of the canvas objects of the pool about that middle: each
    // coordinate v becomes c + (v - c) * factor, every step stored as a float.
    static void ScalePlanView(gxObjectWithPropertiesPool* pool, double factor);
    // A colour written "(red,green,blue)": red between the first "(" and the first ",", green up
    // to the last ",", blue up to the next ")"; each read as atoi reads and kept to its low eight
    // bits (256 is 0, -1 is 255); alpha 255.
    static wxColour GetColourFromString(const wxString& text);

    // The visible-object lists and the background picture are rebuilt at the next paint.
    void MarkBackgroundStale() { m_backgroundStale = true; }
    bool IsBackgroundStale() const { return m_backgroundStale; }

protected:
    // Steps the animations (each twice a tick) and repaints.
    virtual void OnTimer(wxTimerEvent& event);
    // The zoom picture covering the view before and after a scale change, drawn once at the
    // coarser scale; the previous one stays when it would be under 10 or over 100000 pixels.
    virtual void UpdateZoomBitmap();
    // The derived view's frame: the foreground over the background bitmap, in pixels.
    virtual void DrawForeground(wxGraphicsContext* /*context*/, float /*scale*/) {}
    // The background of a view: scale, pixel size and world centre, and the objects touching it.
    virtual void DrawBackground(wxGraphicsContext* /*context*/, float /*scale*/,
                                wxRealPoint /*size*/, wxRealPoint /*centre*/,
                                gxObjectWithPropertiesPool* /*planObjects*/,
                                gxObjectWithPropertiesPool* /*drawObjects*/)
    {
    }
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnResize(wxSizeEvent& event);
    virtual void OnKeyDown(wxKeyEvent& event);
    virtual void OnKeyUp(wxKeyEvent& event);
    // Observed objects: a change or a selection asks for a new background and a repaint.
    void OnObjectChanged(wxCommandEvent& event);
    void OnObjectSelected(wxCommandEvent& event);
    void OnObjectDeselected(wxCommandEvent& event);

    // Cleared by the view when it has rebuilt what the mark asks for.
    bool m_backgroundStale = true;
    bool m_redrawRequested = true;

private:
    float MinScale() const { return 0.08f / m_contentScale; }
    float MaxScale() const { return 100.0f / m_contentScale; }

    wxTimer m_timer;
    int m_sinceRepaint = 0;
    gxAnimatedFloat m_scale{1};
    gxAnimatedFloat m_cx;
    gxAnimatedFloat m_cy;
    float m_contentScale = 1;
    float m_gridSize = 50;
    bool m_zoomToAll = false;
    bool m_selectionChangedByClick = false;
    gxObjectWithPropertiesPool m_objects;
    gxObjectWithPropertiesPool m_selected;
    gxObjectWithPropertiesPool m_visiblePlan;
    gxObjectWithPropertiesPool m_visibleDraw;
    wxBitmap m_background;
    wxGraphicsBitmap m_backgroundGraphics;
    wxBitmap m_zoomBitmap;
    wxRealPoint m_zoomCentre;
    wxRealPoint m_zoomSize;
    float m_zoomScale = 1;
    bool m_detailMode = false;
    bool m_spaceHeld = false;

    wxDECLARE_EVENT_TABLE();
};

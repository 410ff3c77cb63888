#pragma once

#include "Object/gxObjectWithProperties.h"
#include "CanvasObjectWithProperties.h"
#include "gxAnimatedFloat.h"
#include "gxCanvasButtonHandler.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

class wxDC;

// The objects of one location, in the order they joined it.
struct gxLocationList
{
    wxString name;
    gxObjectWithPropertiesPool objects;
};
using gxLocationListList = std::vector<std::unique_ptr<gxLocationList>>;

// How the arrange tools lay out the selection: what the arrange wizard asks for.
struct gxArrangeSettings
{
    // 0 array, 1 line, 2 circle.
    int type = 0;
    // Bit 0 puts the picked points on the grid, bit 1 the arranged objects, bit 2 groups an
    // array by location.
    int options = 1;
    int arrayWidth = 10;
    // A circle's: 0 clockwise, 1 counter-clockwise.
    int direction = 0;
    // Packed edge to edge instead of spread between the picked points.
    bool align = true;
};

// The panel under every plan view: a world of canvas objects (gxCanvasObjectWithProperties)
// seen through a movable, zoomable window. It keeps the view, its 50 ms timer, the cached
// background and the mouse (selection, rubber band, dragging with snap and undo, panning, wheel
// zoom); what a frame looks like is the derived view's, through the drawing hooks.
class gxBaseCanvas : public wxPanel
{
public:
    // What the left and right buttons are doing; the derived view draws the rubber band while
    // the state is MouseBand.
    enum MouseState
    {
        MouseOutside = 0, // every mouse event but enter is ignored
        MouseIdle = 1,
        MousePressed = 2, // the left button is down and has not moved far enough yet
        MouseBand = 3,
        MouseDragging = 4,
        MousePanning = 6
    };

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
    // Moves the centre to the point, animated over the time or at once for 0.
    void SetCentre(wxRealPoint centre, int milliseconds);
    // Centres the object at the closest zoom, at once.
    void ZoomToObject(gxCanvasObjectWithProperties* object);
    // Fits the selected objects (or all, see SetZoomToAll) into the window over 400 ms, each
    // shown whole.
    void Zoom();
    // The box round the drawn bounds of the objects whose Position is shown, selected ones only
    // unless all; the count considered (a first draw object not counted); min and max stay as
    // given when none is.
    int GetZoomPoints(bool all, wxRealPoint& min, wxRealPoint& max);
    bool IsAnimating() const;
    // The client area in world units at the present scale.
    wxRealPoint GetClientSizeInWorld() const;
    float GetScale() const { return m_scale.GetValue(); }
    wxRealPoint GetCentre() const { return wxRealPoint(m_cx.GetValue(), m_cy.GetValue()); }
    void SetContentScale(float scale) { m_contentScale = scale; }
    float GetContentScale() const { return m_contentScale; }
    // The fit-all toggle: Zoom fits all objects instead of the selected ones.
    void SetZoomToAll(bool all) { m_zoomToAll = all; }
    bool IsZoomToAll() const { return m_zoomToAll; }
    void SetSelectionChangedByClick(bool changed) { m_selectionChangedByClick = changed; }

    // The objects touching the view of that scale and centre (integer corners, inclusive) that
    // are draw objects, or are not; the pool is left alone while the window has no area.
    void GetVisibleObjectsPool(gxObjectWithPropertiesPool* pool, float scale, float cx, float cy,
                               bool drawObjects);
    void GetVisibleObjectsPool(gxObjectWithPropertiesPool* pool, const wxRect& rect,
                               bool drawObjects);
    // Both lists in one walk of the object list: the objects touching the rectangle that are
    // not draw objects, and those that are.
    void GetVisibleObjects(const wxRect& rect, gxObjectWithPropertiesPool* plan,
                           gxObjectWithPropertiesPool* drawings);
    void GetDrawItems(gxObjectWithPropertiesPool* pool);
    // The grid in pixels for the scale, the pixel size and the world centre: lines every grid
    // size in the colour, none when they would stand closer than 4 pixels, and the axes through
    // the world's origin in red.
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
    bool IsDetailMode() const { return m_detailMode; }
    bool IsSpaceHeld() const { return m_spaceHeld; }
    bool IsGridShown() const { return m_showGrid; }
    void ShowGrid(bool show) { m_showGrid = show; }
    float GetGridSize() const { return m_gridSize; }

    // The mouse. Positions are world points; the pixel under the mouse is turned into one at
    // each event.
    int GetMouseState() const { return m_mouseState; }
    wxRealPoint GetMousePosition() const { return m_mousePosition; }
    // The start of the rubber band or of the drag under way.
    wxRealPoint GetBandAnchor() const { return m_bandAnchor; }
    // Left-button drags pan the view.
    void SetPanMode(bool pan) { m_panMode = pan; }
    bool IsPanMode() const { return m_panMode; }
    // Presses on objects start a rubber band instead of a drag.
    void SetNoDragging(bool noDragging) { m_noDragging = noDragging; }
    bool IsNoDragging() const { return m_noDragging; }
    void SetSnapToGrid(bool snap) { m_snapToGrid = snap; }
    bool IsSnapToGrid() const { return m_snapToGrid; }
    // Draw objects can be neither picked nor band-selected.
    void SetDrawObjectsLocked(bool locked) { m_drawObjectsLocked = locked; }
    bool IsDrawObjectsLocked() const { return m_drawObjectsLocked; }
    bool IsSelectionChangedByClick() const { return m_selectionChangedByClick; }
    // Kept by the derived view; a click that selects another object marks the selection as
    // changed by click.
    void SetLastZoomedObject(gxCanvasObjectWithProperties* object) { m_lastZoomedObject = object; }
    gxCanvasButtonHandler& GetCanvasButtons() { return m_canvasButtons; }
    const gxObjectWithPropertiesPool& GetDraggedObjects() const { return m_dragged; }

    // The first shown canvas object under the point, in the order of the object list; draw
    // objects are skipped while locked. Null when there is none.
    gxCanvasObjectWithProperties* FindObjectAt(wxRealPoint p);
    // The object is selected and every other selected one of the list (or of the pool)
    // deselected, all with notices; null deselects everything. The background is redrawn.
    virtual void DeselectObjectsExcept(gxObjectWithProperties* object);
    void DeselectObjectsExcept(gxObjectWithProperties* object, gxObjectWithPropertiesPool* pool);
    // Ends the rubber band from the band anchor to the mouse: drawn right to left it selects
    // what it touches, left to right what lies inside it. Nothing is deselected.
    void RectangleSelect();
    // Moves the selected objects by delta, or so that the pressed object lands on the grid
    // when it comes within a quarter of a grid step of a line.
    void DragObjects(wxRealPoint delta);
    // Scrolls one grid step toward an edge the mouse is within 40 pixels of.
    void CheckBorder();
    // The objects dragged are announced as changed and let go.
    virtual void DragStopped();
    // Presses the canvas button under the pixel; false when there is none.
    bool CheckCanvasButtons(wxPoint pixel);
    // The nearest multiple of the grid size per coordinate, exact halves toward zero; p itself
    // for a grid size of 0.
    wxRealPoint GetNearestGridPoint(wxRealPoint p) const;
    // Per coordinate the nearest grid value when within a quarter step of it, else p's own.
    wxRealPoint GetSnapToGridPoint(wxRealPoint p) const;
    // The canvas stops observing its objects; the list stays.
    void DeRefAll();
    // The object leaves the object list, the selection, the visible lists and the drag under
    // way. Only its address is compared: it may be an object being destroyed.
    void ForgetObject(const gxObjectWithProperties* object);
    // Empties the visible lists and marks them for rebuilding, for an object list that changed.
    void ClearVisibleObjects();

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

    // The arrange tools and the plan transforms (gxBaseCanvasArrange.cpp).
    //
    // Takes the selection, in the order it was selected, as the objects to arrange and asks
    // how to arrange them; "Please select objects first" when nothing is selected. A finished
    // wizard starts the pick of the points.
    void StartArrangeWizard();
    // Starts the pick of the points that place the selection as the settings say.
    void StartArrangePick(const gxArrangeSettings& settings);
    // The next click makes its grid point the origin of the plan.
    void StartSetOriginPick();
    // Lays the objects to arrange out at the picked points, as one undo step.
    virtual void ArrangeObjects();
    // The array variant that puts the objects of each location together, 50 units apart.
    void ArrangeByLocation();
    // The list of that exact name; null when there is none.
    static gxLocationList* FindList(const wxString& name, gxLocationListList* lists);
    // The markers and lines of the pick under way; the caller's transform is pixels.
    void DrawObjectArrangeHelp(wxGraphicsContext* context);
    // One red pick marker at the world point, with the label above it.
    virtual void DrawSelector(wxGraphicsContext* context, wxRealPoint p, const wxString& label);
    // Moves the plan so that p becomes its origin; the picture on screen stays where it is.
    virtual void SetOriginTo(wxRealPoint p);
    void SetOriginTo(wxRealPoint p, gxObjectWithPropertiesPool* pool);
    // Turns the plan 90 degrees clockwise about its origin.
    virtual void RotatePlanView();
    void RotatePlanView(gxObjectWithPropertiesPool* pool);
    // Mirrors the positions of the pool's canvas objects about the middle of their box: axis
    // 0 x, 1 y; any other axis changes nothing.
    static void MirrorPlanView(int axis, gxObjectWithPropertiesPool* pool);
    // The point of the circle round the centre in the direction of p.
    static wxRealPoint GetNearestPointOnCircle(wxRealPoint centre, wxRealPoint p, float radius);
    bool IsPickActive() const { return m_pickActive; }
    bool IsSetOriginPick() const { return m_setOriginPick; }
    // How many points the pick under way has.
    int GetPickStep() const { return m_pickStep; }
    const gxArrangeSettings& GetArrangeSettings() const { return m_arrange; }

    // What the derived view paints with.
    virtual wxColour GetBrandColor() = 0;
    virtual wxColour GetForegroundColor() = 0;
    virtual wxColour GetBackgroundColor() = 0;
    virtual wxFont GetFont(int size) = 0;
    // An XPM picture.
    virtual const char** GetIcon(int size) = 0;
    // Writes "Updating MEM DC" to standard output; true.
    virtual bool UpdateMemDC(wxDC* dc);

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
    // The space bar held down pans. Every other key goes on, so that the menus' accelerators
    // work while the canvas has the focus; a derived view passes on the keys it does not use.
    virtual void OnKeyDown(wxKeyEvent& event);
    virtual void OnKeyUp(wxKeyEvent& event);
    // Observed objects: a change or a selection asks for a new background and a repaint.
    void OnObjectChanged(wxCommandEvent& event);
    void OnObjectSelected(wxCommandEvent& event);
    void OnObjectDeselected(wxCommandEvent& event);

    // The mouse's state machine: presses, motions and releases become clicks, bands, drags,
    // pans and wheel zooms.
    virtual void OnMouseEvent(wxMouseEvent& event);
    // A click, or the start of a drag: canvas buttons first, then the selection.
    virtual void OnMouseSelectionHandling(wxMouseEvent& event);
    virtual void ObjectDoubleLeftClicked(gxCanvasObjectWithProperties* /*object*/) {}
    // A right click on a selected object.
    virtual void OnObjectContextMenu(gxCanvasObjectWithProperties* /*object*/) {}
    virtual void HandleButton(int /*button*/) {}

    // Cleared by the view when it has rebuilt what the mark asks for.
    bool m_backgroundStale = true;
    bool m_redrawRequested = true;

private:
    // A left click while a pick is active.
    void Pick(wxRealPoint p);
    // The point through GetNearestGridPoint when the picked points snap.
    wxRealPoint PickPoint(wxRealPoint p) const;
    void ArrangeArray();
    void ArrangeOnLine();
    void ArrangeOnCircle();
    // Stores the position, on the grid when the arranged objects snap.
    void PlaceObject(gxCanvasObjectWithProperties* object, wxRealPoint p);
    void DrawArrangeGuides(wxGraphicsContext* context, wxRealPoint q);
    float MinScale() const { return 0.08f / m_contentScale; }
    // The plan rectangle a view of that scale and centre shows (integer corners); false while
    // the window has no area.
    bool GetViewRect(float scale, float cx, float cy, wxRect* rect) const;
    // The world point under the pixel at the present view.
    wxRealPoint ToWorld(wxPoint pixel) const;
    void OnLeftUp(wxMouseEvent& event);
    void OnRightUp();
    void OnLeftDoubleClick();
    void OnMotion(wxMouseEvent& event);
    // The left button has gone beyond the threshold: a band, an edit or a drag starts.
    void StartBandOrDrag(wxMouseEvent& event);
    void StartDrag(wxMouseEvent& event);
    void Pan();
    void OnWheel(wxMouseEvent& event);
    // The delta that puts the pressed object on the grid where it comes near a line.
    wxRealPoint SnapDelta(wxRealPoint delta) const;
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
    bool m_showGrid = true;
    bool m_panMode = false;
    bool m_noDragging = false;
    bool m_snapToGrid = true;
    // The drag under way has redrawn the background without its objects.
    bool m_dragAnnounced = false;
    bool m_drawObjectsLocked = false;
    gxCanvasButtonHandler m_canvasButtons;
    int m_mouseState = MouseIdle;
    wxRealPoint m_mousePosition;
    // Where the left or right button went down; a drag moves it along with the mouse.
    wxRealPoint m_pressPoint;
    wxRealPoint m_bandAnchor;
    // The pressed object's position when its drag began.
    wxRealPoint m_dragStart;
    // Under the press that started the drag or the band; not owned.
    gxCanvasObjectWithProperties* m_pressedObject = nullptr;
    // Only compared, never followed.
    gxCanvasObjectWithProperties* m_lastZoomedObject = nullptr;
    gxObjectWithPropertiesPool m_dragged;
    // The pick of the arrange tools and of the set-origin command.
    bool m_pickActive = false;
    bool m_setOriginPick = false;
    gxArrangeSettings m_arrange;
    int m_pickStep = 0;
    wxRealPoint m_pickPoints[3];
    gxObjectWithPropertiesPool m_arrangeObjects;

    wxDECLARE_EVENT_TABLE();
};

#pragma once

#include "Canvas/gxBaseCanvas.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/timer.h>

#include <vector>

// A plan view as small as the base allows, painting the way the real one does: the background
// picture holds the grid, the draw objects beneath and the plan objects not being dragged; a
// frame is that picture, then the dragged objects, the draw objects on top and the rubber band.
// It counts what it draws and records what the mouse hands to its hooks.
class TestCanvas : public gxBaseCanvas
{
public:
    explicit TestCanvas(wxWindow* parent, int id = wxID_ANY) : gxBaseCanvas(parent, id, "plan") {}

    wxColour GetBrandColor() override { return wxColour(0, 120, 215); }
    wxColour GetForegroundColor() override { return wxColour(90, 90, 90); }
    wxColour GetBackgroundColor() override { return *wxBLACK; }
    wxFont GetFont(int size) override
    {
        return wxFont(wxFontInfo(size).Family(wxFONTFAMILY_SWISS));
    }
    const char** GetIcon(int /*size*/) override { return kIcon; }

    // One tick of a 50 ms timer, handed over by the test instead of the real timer.
    void Tick()
    {
        wxTimer timer;
        timer.Start(50);
        timer.Stop();
        wxTimerEvent event(timer);
        OnTimer(event);
    }

    struct Background
    {
        float scale;
        wxRealPoint size;
        wxRealPoint centre;
        size_t planObjects;
        size_t drawObjects;
    };

    int ticks = 0;
    int paints = 0;
    int zoomBitmaps = 0;
    std::vector<Background> backgrounds;
    std::vector<gxCanvasObjectWithProperties*> contextMenus;
    std::vector<gxCanvasObjectWithProperties*> doubleClicks;
    std::vector<int> buttons;

protected:
    void OnTimer(wxTimerEvent& event) override
    {
        ++ticks;
        gxBaseCanvas::OnTimer(event);
    }
    void UpdateZoomBitmap() override
    {
        ++zoomBitmaps;
        gxBaseCanvas::UpdateZoomBitmap();
    }
    void OnObjectContextMenu(gxCanvasObjectWithProperties* object) override
    {
        contextMenus.push_back(object);
    }
    void ObjectDoubleLeftClicked(gxCanvasObjectWithProperties* object) override
    {
        doubleClicks.push_back(object);
    }
    void HandleButton(int button) override { buttons.push_back(button); }

    void DrawBackground(wxGraphicsContext* gc, float scale, wxRealPoint size, wxRealPoint centre,
                        gxObjectWithPropertiesPool* plan, gxObjectWithPropertiesPool* draw) override
    {
        backgrounds.push_back({scale, size, centre, plan->size(), draw->size()});
        if (IsGridShown())
            DrawGrid(gc, scale, size, centre, GetForegroundColor());
        gc->PushState();
        SetWorldTransform(gc, scale, size, centre);
        DrawDrawObjects(gc, draw, false);
        DrawObjects(gc, plan, false);
        DrawObjectDetails(gc, plan, false);
        gc->PopState();
    }

public:
    // A frame, drawn by tests and benches into pictures of their own too.
    void DrawForeground(wxGraphicsContext* gc, float scale) override
    {
        ++paints;
        if (IsBackgroundStale())
            UpdateBackgroundBitmap();
        const wxSize client = wxPanel::GetClientSize();
        gc->DrawBitmap(GetBackgroundGraphicsBitmap(), 0, 0, client.x, client.y);
        gc->PushState();
        SetWorldTransform(gc, scale, wxRealPoint(client.x, client.y), GetCentre());
        gxObjectWithPropertiesPool dragged = GetDraggedObjects();
        DrawObjects(gc, &dragged, true);
        DrawObjectDetails(gc, &dragged, true);
        gxObjectWithPropertiesPool drawings = GetVisibleDrawObjects();
        DrawDrawObjects(gc, &drawings, true);
        if (GetMouseState() == MouseBand)
            DrawBand(gc);
        gc->PopState();
    }

private:
    // World units from here on: the middle of the window is the centre.
    static void SetWorldTransform(wxGraphicsContext* gc, float scale, wxRealPoint size,
                                  wxRealPoint centre)
    {
        gc->Translate(static_cast<int>(size.x) / 2, static_cast<int>(size.y) / 2);
        gc->Scale(1 / scale, 1 / scale);
        gc->Translate(-centre.x, -centre.y);
    }

    void DrawBand(wxGraphicsContext* gc)
    {
        const wxRealPoint from = GetBandAnchor();
        const wxRealPoint to = GetMousePosition();
        gc->SetPen(wxPen(GetBrandColor()));
        gc->SetBrush(*wxTRANSPARENT_BRUSH);
        gc->DrawRectangle(from.x, from.y, to.x - from.x, to.y - from.y);
    }

    static inline const char* kIcon[] = {"1 1 1 1", ". c #FFFFFF", "."};
};

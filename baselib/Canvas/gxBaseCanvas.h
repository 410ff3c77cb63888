#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/panel.h>

// The panel under every plan view: a world of canvas objects (gxCanvasObjectWithProperties)
// seen through a movable, zoomable window. So far it holds the whole-plan scaling and the mark
// that makes the next paint rebuild the cached background; the view, its timer and its
// drawing come with the plan view that derives from it.
class gxBaseCanvas : public wxPanel
{
public:
    // The name is not used.
    gxBaseCanvas(wxWindow* parent, int id, const wxString& name);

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
    // Cleared by the view when it has rebuilt what the mark asks for.
    bool m_backgroundStale = true;
};

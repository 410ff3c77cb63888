#pragma once

#include "Canvas/CanvasObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxFloatProperty.h"

#include <wx/colour.h>

class wxGraphicsContext;

// The shape the rectangle and the picture share: Width along its own x axis and Length along
// its own y axis, centred on the owner's Position and turned clockwise by Rotation degrees, with
// a resize handle on the turned top-right corner and a rotate handle on the top-left one. The
// owner keeps the properties; the box reads and edits them. User-interface thread only.
class gxTurnedBox
{
public:
    // The grabbed handle, as the owner's grabbed-handle number.
    enum Handle
    {
        kNoHandle = 0,
        kResizeHandle = 1,
        kRotateHandle = 2,
    };

    gxTurnedBox(gxCanvasObjectWithProperties& owner, gxFloatProperty& width,
                gxFloatProperty& length, gxFloatProperty& rotation);
    gxTurnedBox(const gxTurnedBox&) = delete;
    gxTurnedBox& operator=(const gxTurnedBox&) = delete;

    // On a selected owner a point within 5 units of a handle grabs it and opens one undo step
    // for the whole drag; otherwise the point hits inside the turned box.
    bool PointCheck(wxRealPoint p);
    // The resize handle follows the pointer with the centre kept, each side at least 5; the
    // rotate handle turns the top-left corner onto the line from the centre to the pointer.
    // False when the pointer gives no direction and nothing changed.
    bool Edit(wxRealPoint p);
    // The cross on the centre and both handles, in the box's own turned frame.
    void DrawSelectionMarks(wxGraphicsContext* gc, const wxColour& colour) const;
    // Whether width, length and rotation can be drawn: a transformation that is not a number
    // would spoil the context for every later drawing.
    bool IsDrawable() const;

private:
    // Opens the undo step of a grabbed handle with the snapshots of its properties.
    void GrabHandle(Handle handle);
    // Sizes the box so that its turned top-right corner follows the pointer's offset from the
    // centre at the given bearing (clockwise from up); false when the offset has none.
    bool Resize(double bearing, double distance);

    gxCanvasObjectWithProperties& m_owner;
    gxFloatProperty& m_width;
    gxFloatProperty& m_length;
    gxFloatProperty& m_rotation;
};

#pragma once

#include "CanvasPositionProperty.h"
#include "Object/gxObjectWithPropertiesDV.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/geometry.h>

class wxGraphicsContext;

// Base of every object a plan view draws and lets the user pick, drag and edit. Plan units:
// x to the right, y downwards; the Position is the object's centre; width and height include
// a border of 2.5 units on every side. The box of the inner size (GetInnerBox) is the one
// rectangle the drawing starts in and the hit tests look at.
//
// The Position is constructed empty: each concrete class initialises it (label "Position")
// and adds it to the category it saves it in.
class gxCanvasObjectWithProperties : public gxObjectWithPropertiesDV
{
    wxDECLARE_DYNAMIC_CLASS(gxCanvasObjectWithProperties);

public:
    static constexpr float kBorder = 2.5f;

    explicit gxCanvasObjectWithProperties(gxPropertyGrid* grid = nullptr);

    // Moves the copy 50 units to the right and 50 down.
    void PostProcessDuplicate(void* source) override;
    // True when p lies on or inside the inner box.
    virtual bool PointCheck(wxRealPoint p);
    // r may have a negative width or height (a band drawn up or to the left). True when the
    // inner box lies wholly inside r, or with partial when the two share a unit.
    virtual bool RectCheck(wxRect r, bool partial);
    virtual void Drag(wxRealPoint p) {}
    // With translate, moves the context's origin to the inner box's top-left corner first. The
    // caller saves and restores the context state.
    virtual void Draw(wxGraphicsContext* gc, float scale, bool translate);
    virtual void DrawDetails(wxGraphicsContext* gc, float scale, bool translate, int details);
    virtual void DrawObject(wxGraphicsContext* gc, float scale) {}
    virtual void DrawObjectDetails(wxGraphicsContext* gc, float scale, int details) {}
    virtual void Rotate90Degrees() {}
    virtual void WillBeDragged() {}
    virtual void DragEnded() {}
    // Objects with handles change their shape for the pointer position.
    virtual void EditObject(wxRealPoint p) {}

    // Sizes up to twice the border become 2 x border + 1. With centre the drawing offset is
    // minus half the requested size, otherwise 0.
    void SetSize(float width, float height, bool centre);
    // With relative the drawing offset is taken off the point first.
    void SetPosition(float x, float y, bool relative);
    void MoveObject(wxRealPoint delta);
    // The inner size.
    wxRealPoint GetObjectSize() const;
    wxRealPoint GetPosition() const;
    // The inner size round the Position moved by the drawing offset, in plan units: where the
    // object's own drawing starts (its top-left corner) and what the hit tests and bands take,
    // so that an object is picked where it is drawn.
    wxRect2DDouble GetInnerBox() const;
    // What a fit of the view must show for the object to be seen whole: the inner box with the
    // border round it. Objects that draw beyond it (turned shapes, wide pens) give their own.
    virtual wxRect2DDouble GetDrawnBounds() const;
    // From the centre to the edge of the full-size rectangle, angle in radians.
    float GetDistanceFromCenterToBorderForAngle(float angle) const;
    // |dRed| + |dGreen| + |dBlue|, alpha ignored.
    static int GetColorDistance(const wxColour& a, const wxColour& b);

    gxCanvasPositionProperty* GetPositionProperty() { return &m_position; }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    wxRealPoint GetDrawingOffset() const { return m_drawingOffset; }
    float GetBorder() const { return kBorder; }
    // Set by the canvas on the objects it moves during a drag.
    bool IsDragged() const { return m_dragged; }
    void SetDragged(bool dragged) { m_dragged = dragged; }
    // Set by a PointCheck that hit an editing handle; the canvas clears it on button release.
    bool IsHandleGrabbed() const { return m_handleGrabbed; }
    void SetHandleGrabbed(bool grabbed) { m_handleGrabbed = grabbed; }
    int GetGrabbedHandle() const { return m_grabbedHandle; }
    void SetGrabbedHandle(int handle) { m_grabbedHandle = handle; }

protected:
    gxCanvasPositionProperty m_position;
    // Full size, border included.
    double m_width = 50;
    double m_height = 50;
    // Extra shift of the drawing, set by SetSize.
    wxRealPoint m_drawingOffset;

private:
    // The translation that puts the origin at the inner box's top-left corner.
    void TranslateToObject(wxGraphicsContext* gc) const;

    bool m_dragged = false;
    bool m_handleGrabbed = false;
    int m_grabbedHandle = 0;
};

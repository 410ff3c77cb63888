#pragma once

#include "Canvas/gxDrawObject.h"
#include "TurnedBox.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "PropertyGridBaseClasses/gxFloatProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <memory>

// A rectangle of Width along its own x axis and Length along its own y axis, centred on the
// Position and turned clockwise by Rotation degrees; outlined in Color, filled with Fill Color,
// its corners rounded by Rounding Radius. Selected, it shows a cross on its centre, a resize
// handle on the top-right corner and a rotate handle on the top-left corner. User-interface
// thread only.
class gxDrawObjectRectangle : public gxDrawObject
{
    wxDECLARE_DYNAMIC_CLASS(gxDrawObjectRectangle);

public:
    gxDrawObjectRectangle();

    gxObjectWithProperties* GetClone(gxObjectWithProperties* other) override;
    void PropertyChanged(const wxString& name) override;
    // On a selected rectangle a point within 5 units of a handle grabs it and opens one undo
    // step for the whole drag; otherwise the point hits inside the turned rectangle.
    bool PointCheck(wxRealPoint p) override;
    void DrawObject(wxGraphicsContext* gc, float scale) override;
    // The turned rectangle with the outer half of its outline.
    wxRect2DDouble GetDrawnBounds() const override;
    // Adds 90 degrees, kept below 360.
    void Rotate90Degrees() override;
    // The resize handle follows the pointer with the centre kept, each side at least 5; the
    // rotate handle turns the top-left corner onto the line from the centre to the pointer.
    void EditObject(wxRealPoint p) override;
    void UpdateSize() override;
    std::unique_ptr<gxDrawObject> GetNewDrawObject() override;

    gxColorProperty& ColorProperty() { return m_color; }
    gxColorProperty& FillColorProperty() { return m_fillColor; }
    gxUIntProperty& LineWeightProperty() { return m_lineWeight; }
    gxFloatProperty& WidthProperty() { return m_width; }
    gxFloatProperty& LengthProperty() { return m_length; }
    gxFloatProperty& RotationProperty() { return m_rotation; }
    gxUIntProperty& RoundingRadiusProperty() { return m_roundingRadius; }

private:
    gxColorProperty m_color;
    gxColorProperty m_fillColor;
    gxUIntProperty m_lineWeight;
    gxFloatProperty m_width;
    gxFloatProperty m_length;
    gxFloatProperty m_rotation;
    gxUIntProperty m_roundingRadius;
    gxTurnedBox m_box{*this, m_width, m_length, m_rotation};
};

#pragma once

#include "Canvas/CanvasPositionProperty.h"
#include "Canvas/gxDrawObject.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <memory>

// The object's Name as one line of bold text, centred on its Position and turned clockwise by
// Rotation degrees. Its size is the extent the last drawing measured; until the first drawing
// it is the smallest box there is. It has no handles. User-interface thread only.
class gxDrawObjectText : public gxDrawObject
{
    wxDECLARE_DYNAMIC_CLASS(gxDrawObjectText);

public:
    gxDrawObjectText();

    // A point hits within half the Font Size of the text's middle line, selected or not.
    bool PointCheck(wxRealPoint p) override;
    // Measures the text with the context's font first; the measured extent becomes the size.
    void DrawObject(wxGraphicsContext* gc, float scale) override;
    // The turned text as last measured.
    wxRect2DDouble GetDrawnBounds() const override;
    // Adds 90 degrees, kept below 360.
    void Rotate90Degrees() override;
    // The measured extent, shown in Size too.
    void UpdateSize() override;
    std::unique_ptr<gxDrawObject> GetNewDrawObject() override;

    // Width and height of the text as last drawn; 0, 0 before.
    wxRealPoint GetMeasuredExtent() const { return m_extent; }

    gxColorProperty& ColorProperty() { return m_color; }
    gxUIntProperty& FontSizeProperty() { return m_fontSize; }
    // Saved and edited, but the text is always drawn bold.
    gxUIntProperty& FontWeightProperty() { return m_fontWeight; }
    gxIntProperty& RotationProperty() { return m_rotation; }
    gxCanvasPositionProperty& SizeProperty() { return m_size; }

private:
    gxColorProperty m_color;
    gxUIntProperty m_fontSize;
    gxUIntProperty m_fontWeight;
    gxIntProperty m_rotation;
    // Shows the measured extent; saved, never read back into the drawing.
    gxCanvasPositionProperty m_size;
    wxRealPoint m_extent;
};

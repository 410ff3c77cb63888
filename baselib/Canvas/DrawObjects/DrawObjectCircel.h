#pragma once

#include "Canvas/gxDrawObject.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <memory>

// A circle drawn on the plan around its Position, outlined in Color and filled with Fill Color.
// Selected, it shows a cross on its centre and a handle at the right end of its horizontal
// diameter that drags the radius. User-interface thread only.
class gxDrawObjectCircel : public gxDrawObject
{
    wxDECLARE_DYNAMIC_CLASS(gxDrawObjectCircel);

public:
    gxDrawObjectCircel();

    gxObjectWithProperties* GetClone(gxObjectWithProperties* other) override;
    void PropertyChanged(const wxString& name) override;
    // On a selected circle a point within 5 units of the handle grabs it and opens one undo
    // step for the whole drag; otherwise the point hits within the radius.
    bool PointCheck(wxRealPoint p) override;
    void DrawObject(wxGraphicsContext* gc, float scale) override;
    // The circle with the outer half of its outline.
    wxRect2DDouble GetDrawnBounds() const override;
    // The radius follows the pointer's distance to the right of the centre, at least 5.
    void EditObject(wxRealPoint p) override;
    void UpdateSize() override;
    std::unique_ptr<gxDrawObject> GetNewDrawObject() override;

    gxColorProperty& ColorProperty() { return m_color; }
    gxColorProperty& FillColorProperty() { return m_fillColor; }
    gxUIntProperty& LineWeightProperty() { return m_lineWeight; }
    gxUIntProperty& RadiusProperty() { return m_radius; }

private:
    // The centre's cross and the radius handle.
    void DrawSelectionMarks(wxGraphicsContext* gc);

    gxColorProperty m_color;
    gxColorProperty m_fillColor;
    gxUIntProperty m_lineWeight;
    gxUIntProperty m_radius;
};

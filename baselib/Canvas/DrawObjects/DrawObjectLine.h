#pragma once

#include "Canvas/gxDrawObject.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "PropertyGridBaseClasses/gxFloatProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <memory>
#include <utility>

// A straight line of Length through its Position, turned clockwise by Rotation degrees. Its
// ends are not stored: they follow from those three. Selected, it shows a cross on its centre
// and a handle on each end that drags that end while the other stays. User-interface thread
// only.
class gxDrawObjectLine : public gxDrawObject
{
    wxDECLARE_DYNAMIC_CLASS(gxDrawObjectLine);

public:
    // Grabbed handles.
    enum Handle
    {
        kNoHandle = 0,
        kFirstEnd = 1,
        kSecondEnd = 2,
    };

    gxDrawObjectLine();

    gxObjectWithProperties* GetClone(gxObjectWithProperties* other) override;
    void PropertyChanged(const wxString& name) override;
    // On a selected line a point within 5 units of an end grabs that end and opens one undo
    // step for the whole drag; otherwise the point hits within 20 units of the line.
    bool PointCheck(wxRealPoint p) override;
    void DrawObject(wxGraphicsContext* gc, float scale) override;
    // The line with half its pen's width round it, the rounded ends included.
    wxRect2DDouble GetDrawnBounds() const override;
    // Adds 90 degrees, kept below 360.
    void Rotate90Degrees() override;
    // The grabbed end goes to the pointer. The line is at least 50 long, centred between the
    // two ends; an end dropped on the other changes nothing.
    void EditObject(wxRealPoint p) override;
    // The box holding the line whichever way it points.
    void UpdateSize() override;
    std::unique_ptr<gxDrawObject> GetNewDrawObject() override;

    // First and second end, in plan units.
    std::pair<wxRealPoint, wxRealPoint> GetEnds() const;

    gxColorProperty& ColorProperty() { return m_color; }
    gxUIntProperty& LineWeightProperty() { return m_lineWeight; }
    gxFloatProperty& LengthProperty() { return m_length; }
    gxFloatProperty& RotationProperty() { return m_rotation; }

private:
    void DrawSelectionMarks(wxGraphicsContext* gc);
    // Opens the undo step of a grabbed end with the snapshots of what a drag changes.
    void GrabHandle(Handle handle);
    bool IsNearLine(wxRealPoint p) const;

    gxColorProperty m_color;
    gxUIntProperty m_lineWeight;
    gxFloatProperty m_length;
    gxFloatProperty m_rotation;
};

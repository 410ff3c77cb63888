#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/propgrid/propgrid.h>

// The property grid that shows the selected objects. Objects reach it only through the
// pointer they were given, so objects without a grid need no window.
class gxPropertyGrid : public wxPropertyGrid
{
public:
    explicit gxPropertyGrid(wxWindow* parent, wxWindowID id = wxID_ANY);

    virtual void AddToPropertyGrid(gxObjectWithProperties* object);
    virtual void RemoveFromPropertyGrid(gxObjectWithProperties* object, bool update);
    // Appends the shown objects in the grid's order.
    void GetSelectedObjects(gxObjectWithPropertiesPool* out) const;

private:
    gxObjectWithPropertiesPool m_objects;
};

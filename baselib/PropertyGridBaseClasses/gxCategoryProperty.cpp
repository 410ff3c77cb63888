#include "gxCategoryProperty.h"

#include <wx/propgrid/propgrid.h>

wxIMPLEMENT_DYNAMIC_CLASS(gxCategoryProperty, gxProperty);

gxCategoryProperty::gxCategoryProperty(wxObject* owner, const wxString& label)
{
    Init(owner, label);
}

void gxCategoryProperty::Init(wxObject* owner, const wxString& label)
{
    Set(owner, label, label, 0);
}

wxPGProperty* gxCategoryProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    wxPGProperty* row = new wxPropertyCategory(GetLabel(), GetName());
    // Set on the row itself: the grid cannot collapse a category before its rows are added.
    row->SetExpanded(m_categoryExpanded);
    if (grid)
        grid->Append(row);
    return row;
}

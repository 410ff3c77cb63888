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
    if (grid)
    {
        grid->Append(row);
        if (!m_categoryExpanded)
            grid->Collapse(row);
    }
    return row;
}

/*
 * Two grid rows, one for text and one for choices, that show a button and pass its click on to a
 * gxProperty. Both send their events through ForwardClick, which lets only button events reach the
 * property's OnEvent. The rows keep a plain pointer, so the property must outlive them or be
 * replaced through SetClickProperty.
 */
#include "gxButtonProperty.h"

#include "gxProperty.h"

#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>

wxIMPLEMENT_DYNAMIC_CLASS(gxButtonProperty, wxStringProperty);
wxIMPLEMENT_DYNAMIC_CLASS(gxButtonEnumProperty, wxEnumProperty);

namespace
{
void ForwardClick(gxProperty* property, wxPropertyGrid* grid, wxWindow* window, wxEvent& event)
{
    // The constructors allow a null property; its clicks are dropped.
    if (property && event.GetEventType() == wxEVT_BUTTON)
        property->OnEvent(grid, window, event);
}
} // namespace

gxButtonProperty::gxButtonProperty(gxProperty* property, const wxString& label,
                                   const wxString& name)
    : wxStringProperty(label, name, wxEmptyString), m_property(property)
{
}

bool gxButtonProperty::OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event)
{
    ForwardClick(m_property, grid, window, event);
    return true;
}

const wxPGEditor* gxButtonProperty::DoGetEditorClass() const
{
    return wxPGEditor_TextCtrlAndButton;
}

gxButtonEnumProperty::gxButtonEnumProperty(gxProperty* property, const wxString& label,
                                           const wxString& name)
    : wxEnumProperty(label, name), m_property(property)
{
    SetValue(wxVariant(0L));
}

bool gxButtonEnumProperty::OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event)
{
    ForwardClick(m_property, grid, window, event);
    return true;
}

const wxPGEditor* gxButtonEnumProperty::DoGetEditorClass() const
{
    // Replaces the drop-down editor wxEnumProperty would use.
    return wxPGEditor_TextCtrlAndButton;
}

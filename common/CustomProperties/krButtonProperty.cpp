/*
 * Lets a cell show its button only when there is a click property to receive the press; otherwise
 * the cell falls back to the plain text or choice editor.
 */
#include "krButtonProperty.h"

wxIMPLEMENT_DYNAMIC_CLASS(krButtonProperty, gxButtonProperty);
wxIMPLEMENT_DYNAMIC_CLASS(krButtonEnumProperty, gxButtonEnumProperty);

krButtonProperty::krButtonProperty(gxProperty* owner, const wxString& label, const wxString& name)
    : gxButtonProperty(owner, label, name)
{
}

const wxPGEditor* krButtonProperty::DoGetEditorClass() const
{
    // Naming wxStringProperty in the call skips the override in gxButtonProperty, which a virtual
    // call would reach.
    return GetClickProperty() ? gxButtonProperty::DoGetEditorClass()
                              : wxStringProperty::DoGetEditorClass();
}

krButtonEnumProperty::krButtonEnumProperty(gxProperty* owner, const wxString& label,
                                           const wxString& name)
    : gxButtonEnumProperty(owner, label, name)
{
}

const wxPGEditor* krButtonEnumProperty::DoGetEditorClass() const
{
    return GetClickProperty() ? gxButtonEnumProperty::DoGetEditorClass()
                              : wxEnumProperty::DoGetEditorClass();
}

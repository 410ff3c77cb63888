#pragma once

#include "PropertyGridBaseClasses/gxButtonProperty.h"

// The grid's button cells under the names the ports use: a text cell and a choice cell with a
// button beside the value, whose press goes to the gxProperty that owns the row (not owned by
// the cell). The cells do no work of their own; the owner decides what a press does.

class krButtonProperty : public gxButtonProperty
{
    wxDECLARE_DYNAMIC_CLASS(krButtonProperty);

public:
    // No owner, for creation by class name: a press does nothing.
    krButtonProperty() = default;
    krButtonProperty(gxProperty* owner, const wxString& label, const wxString& name);

    // Without an owner the text cell keeps the text cell's own editor.
    const wxPGEditor* DoGetEditorClass() const override;
};

class krButtonEnumProperty : public gxButtonEnumProperty
{
    wxDECLARE_DYNAMIC_CLASS(krButtonEnumProperty);

public:
    // No owner, for creation by class name: a press does nothing.
    krButtonEnumProperty() = default;
    // No choices and value 0.
    krButtonEnumProperty(gxProperty* owner, const wxString& label, const wxString& name);

    // Without an owner the choice cell keeps the choice cell's own editor.
    const wxPGEditor* DoGetEditorClass() const override;
};

#pragma once

#include <wx/propgrid/props.h>

class gxProperty;

// A text row with a button; the click goes to the property given (not owned).
class gxButtonProperty : public wxStringProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxButtonProperty);

public:
    explicit gxButtonProperty(gxProperty* property = nullptr, const wxString& label = wxPG_LABEL,
                              const wxString& name = wxPG_LABEL);

    void SetClickProperty(gxProperty* property) { m_property = property; }
    gxProperty* GetClickProperty() const { return m_property; }

    // Hands a button click to the property; every event counts as handled.
    bool OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event) override;
    const wxPGEditor* DoGetEditorClass() const override;

private:
    gxProperty* m_property = nullptr;
};

// A choice row with a button; starts with no choices and value 0. The click goes to the
// property given (not owned).
class gxButtonEnumProperty : public wxEnumProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxButtonEnumProperty);

public:
    explicit gxButtonEnumProperty(gxProperty* property = nullptr,
                                  const wxString& label = wxPG_LABEL,
                                  const wxString& name = wxPG_LABEL);

    void SetClickProperty(gxProperty* property) { m_property = property; }
    gxProperty* GetClickProperty() const { return m_property; }

    // Hands a button click to the property; every event counts as handled.
    bool OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event) override;
    const wxPGEditor* DoGetEditorClass() const override;

private:
    gxProperty* m_property = nullptr;
};

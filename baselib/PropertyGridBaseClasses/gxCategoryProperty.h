#pragma once

#include "gxProperty.h"

// A category row: groups the properties added after it. The object writes the category's
// XML element and TLV item itself; the row writes nothing of its own.
class gxCategoryProperty : public gxProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxCategoryProperty);

public:
    gxCategoryProperty() = default;
    gxCategoryProperty(wxObject* owner, const wxString& label);
    void Init(wxObject* owner, const wxString& label);

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override { return false; }
    void InvalidateCheck(wxPGProperty* row) override {}
    void SaveToXml(wxXmlNode* element) override {}
    void SetValueFromVariant(wxVariant value, int index) override {}
    wxString GetValueString(wxPGProperty* row = nullptr) override { return wxString(); }
    wxString GetColumnString() override { return wxString(); }
    bool IsCategory() const override { return true; }
    int CompareWith(gxProperty* other) override { return 0; }
    wxVariant GetValueAsVariant() override { return wxVariant(); }
    // Keeps the row as the user left it when the grid is rebuilt.
    void SetExpanded(bool expanded, const wxString& name) override
    {
        m_categoryExpanded = expanded;
    }
    bool IsCategoryExpanded() const { return m_categoryExpanded; }

private:
    bool m_categoryExpanded = true;
};

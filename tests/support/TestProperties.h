/*
 * Holds one string and serves it through the property interface as text, variant and XML
 * attribute, with no property grid needed. Changes through a variant go through SetValue too, so
 * they mark the property in the same way.
 */
#pragma once

#include "PropertyGridBaseClasses/gxProperty.h"

#include <wx/propgrid/property.h>
#include <wx/xml/xml.h>

namespace krTest
{
// A plain text property for testing the object machinery apart from the typed properties.
class TextProperty : public gxProperty
{
public:
    TextProperty() = default;
    TextProperty(wxObject* owner, const wxString& label, int flags = 0,
                 const wxString& value = wxEmptyString)
        : m_value(value)
    {
        Set(owner, label, wxPG_LABEL, flags);
    }

    const wxString& GetValue() const { return m_value; }
    void SetValue(const wxString& value)
    {
        // Only a differing value marks the property, and nothing here clears the mark: "a" to "b"
        // and back to "a" leaves it set.
        if (value != m_value)
            SetChanged(true);
        m_value = value;
    }

    bool UpdatePropertyValue(wxPGProperty*, gxProperty*) override { return false; }
    void InvalidateCheck(wxPGProperty*) override {}
    void SaveToXml(wxXmlNode* element) override { element->AddAttribute(GetXmlName(), m_value); }
    void SetValueFromVariant(wxVariant value, int) override { SetValue(value.GetString()); }
    wxString GetValueString(wxPGProperty* = nullptr) override { return m_value; }
    int CompareWith(gxProperty* other) override
    {
        // Compares by the other's text, so it need not be a TextProperty; case counts.
        return m_value.Cmp(other->GetValueString(nullptr));
    }
    wxVariant GetValueAsVariant() override { return wxVariant(m_value); }

private:
    wxString m_value;
};
} // namespace krTest

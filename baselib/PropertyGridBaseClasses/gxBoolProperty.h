#pragma once

#include "gxProperty.h"

// An on/off value: a check box in the grid, "True"/"False" in XML, 0 or 1 in TLV.
class gxBoolProperty : public gxProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxBoolProperty);

public:
    gxBoolProperty() = default;
    gxBoolProperty(wxObject* owner, const wxString& label, const wxString& name, int flags,
                   bool value);
    gxBoolProperty(const gxBoolProperty&) = default;
    // Copies value, label, name and flags only.
    gxBoolProperty& operator=(const gxBoolProperty& other);

    // Stores the value as it is: no changed mark.
    void Init(wxObject* owner, const wxString& label, const wxString& name, int flags, bool value);
    void SetValue(bool value);
    bool GetValue() const { return m_value; }

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    void InvalidateCheck(wxPGProperty* row) override;
    void SaveToXml(wxXmlNode* element) override;

    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    // "yes" and "True" are true, as is any text or number whose value is not 0.
    void SetValueFromVariant(wxVariant value, int index) override;
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    wxString GetColumnString() override;
    int CompareWith(gxProperty* other) override;
    wxVariant GetValueAsVariant() override { return wxVariant(m_value); }
    bool HasNumericalValue() override { return true; }
    double GetNumericalValue() override { return m_value ? 1 : 0; }
    int GetAcnValue() override { return m_value ? 1 : 0; }

    void AddToTLV(Tlv* list) override;
    void HandleTLV(Tlv* item) override;
    bool ValueIsEqualToTlvValue(Tlv* item) override;

private:
    bool m_value = false;
};

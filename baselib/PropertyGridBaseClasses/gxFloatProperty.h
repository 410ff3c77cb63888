#pragma once

#include "gxProperty.h"

class gxPool;

// A single-precision number. XML and TLV carry it as "%f" text; the grid shows two decimals.
class gxFloatProperty : public gxProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxFloatProperty);

public:
    gxFloatProperty() = default;
    gxFloatProperty(wxObject* owner, const wxString& label, const wxString& name, int flags,
                    float value);
    gxFloatProperty(const gxFloatProperty&) = default;
    // Copies value, label, name and flags only.
    gxFloatProperty& operator=(const gxFloatProperty& other);

    // Stores the value as it is: no changed mark.
    void Init(wxObject* owner, const wxString& label, const wxString& name, int flags, float value);
    // Sets the changed mark when the value differs (a NaN always does).
    void SetValue(float value);
    float GetValue() const { return m_value; }
    // Kept for the owner; no rule searches it.
    void SetPool(gxPool* pool) { m_pool = pool; }
    gxPool* GetPool() const { return m_pool; }
    // Decimals the grid row shows while editing.
    void SetPrecision(int precision) { m_precision = precision; }
    int GetPrecision() const { return m_precision; }

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    // True when the typed number has more digits than a float keeps.
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    void InvalidateCheck(wxPGProperty* row) override;
    void SaveToXml(wxXmlNode* element) override;

    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    // A text must be a number as a whole, otherwise it gives 0.
    void SetValueFromVariant(wxVariant value, int index) override;
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    int CompareWith(gxProperty* other) override;
    wxVariant GetValueAsVariant() override { return wxVariant(static_cast<double>(m_value)); }
    bool HasNumericalValue() override { return true; }
    double GetNumericalValue() override { return m_value; }
    int GetAcnValue() override { return ToInt(m_value); }

    void AddToTLV(Tlv* list) override;
    // An item whose text is not a number leaves the value unchanged.
    void HandleTLV(Tlv* item) override;
    bool ValueIsEqualToTlvValue(Tlv* item) override;

private:
    float m_value = 0;
    gxPool* m_pool = nullptr;
    int m_precision = 6;
};

#pragma once

#include "gxMultiProperty.h"

#include <vector>

// Single-precision sub-values, one per sub-label. Grid rows show two decimals; XML and TLV
// carry "%f" texts (TLV: one nested item with inner tags 1..N).
class gxMultiFloatProperty : public gxMultiProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxMultiFloatProperty);

public:
    gxMultiFloatProperty() = default;
    gxMultiFloatProperty(wxObject* owner, const wxString& label, const wxArrayString& subLabels,
                         int flags);

    // Name and title become the label; the sub-labels are replaced and every value is 0.
    void Init(wxObject* owner, const wxString& label, const wxArrayString& subLabels, int flags);
    // Sets the changed mark when the value differs (a NaN always does).
    void SetValue(float value, unsigned int index);
    float GetValue(unsigned int index) const;
    const wxString& GetTitle() const { return m_title; }

    void CopyPropertyFrom(gxMultiProperty* source) override;

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    // Always false: the edited row keeps what was typed.
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    // A child row differs when its number is more than 0.00001 away from the value.
    void InvalidateCheck(wxPGProperty* row) override;
    void SaveToXml(wxXmlNode* element) override;
    // Given the category element; reads its first child element.
    bool HandleXmlNode(wxXmlNode* element) override;

    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    void SetValueFromVariant(wxVariant value, int index) override;
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    int CompareWith(gxProperty* other) override { return 0; }
    wxVariant GetValueAsVariant() override { return wxVariant(GetValueString(nullptr)); }

    void AddToTLV(Tlv* list) override;
    // Inner items whose text is not a number leave their values.
    void HandleTLV(Tlv* item) override;
    bool ValueIsEqualToTlvValue(Tlv* item) override;

private:
    size_t GetValueCount() const;
    // The text of each child row.
    wxArrayString GetRowTexts() const;

    std::vector<float> m_values;
    wxString m_title;
};

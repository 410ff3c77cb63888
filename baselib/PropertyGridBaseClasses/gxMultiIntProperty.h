#pragma once

#include "gxMultiProperty.h"

#include <vector>

// Signed 32-bit sub-values, one per sub-label. The summary row takes comma-separated numbers
// ("*" keeps a sub-value); XML is one element named by the title with an attribute per
// sub-label; TLV is one nested item with inner tags 1..N.
class gxMultiIntProperty : public gxMultiProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxMultiIntProperty);

public:
    gxMultiIntProperty() = default;
    gxMultiIntProperty(wxObject* owner, const wxString& label, const wxArrayString& subLabels,
                       int flags);

    // Name and title become the label; the sub-labels are replaced and every value is 0.
    void Init(wxObject* owner, const wxString& label, const wxArrayString& subLabels, int flags);
    void InitPt(wxObject* owner, const wxString& label, wxArrayString* subLabels, int flags);
    // Sets the changed mark when the value differs.
    void SetValue(int value, unsigned int index);
    int GetValue(unsigned int index) const;
    // Replaces the sub-labels; values keep their positions, new ones start at 0.
    void UpdateLabels(const wxArrayString& subLabels);
    const wxString& GetTitle() const { return m_title; }

    void CopyPropertyFrom(gxMultiProperty* source) override;

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    // Always false: the edited row keeps what was typed.
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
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
    void HandleTLV(Tlv* item) override;
    bool ValueIsEqualToTlvValue(Tlv* item) override;

private:
    size_t GetValueCount() const;
    // The text of each child row.
    wxArrayString GetRowTexts() const;

    wxString m_title;
    std::vector<int> m_values;
};

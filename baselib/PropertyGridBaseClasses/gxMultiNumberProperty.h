#pragma once

#include "gxMultiProperty.h"

#include <cstdint>
#include <vector>

// Numbers of type T (int or float), one per sub-label. The summary row takes comma-separated
// numbers ("*" keeps a sub-value); XML is one element named by the title with an attribute
// per sub-label; TLV is one nested item with inner tags 1..N. How a number is shown, saved,
// read and sent is the type's own (see gxMultiIntProperty and gxMultiFloatProperty); the
// members are instantiated for int and float in gxMultiNumberProperty.cpp.
template <typename T>
class gxMultiNumberProperty : public gxMultiProperty
{
public:
    // Name and title become the label; the sub-labels are replaced and every value is 0.
    void Init(wxObject* owner, const wxString& label, const wxArrayString& subLabels, int flags);
    // Sets the changed mark when the value differs (a NaN always does).
    void SetValue(T value, unsigned int index);
    T GetValue(unsigned int index) const;
    const wxString& GetTitle() const { return m_title; }

    void CopyPropertyFrom(gxMultiProperty* source) override;

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    // Always false: the edited row keeps what was typed.
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    void InvalidateCheck(wxPGProperty* row) override;
    void SaveToXml(wxXmlNode* element) override;
    // Given the category element; reads its child element named by the title, so that several
    // multi-value properties of one category each read their own.
    bool HandleXmlNode(wxXmlNode* element) override;

    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    void SetValueFromVariant(wxVariant value, int index) override;
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    int CompareWith(gxProperty* other) override { return 0; }
    wxVariant GetValueAsVariant() override { return wxVariant(GetValueString(nullptr)); }

    void AddToTLV(Tlv* list) override;
    void HandleTLV(Tlv* item) override;
    // Equal when every inner item carries its sub-value as this property sends it (a float
    // as its six-decimal text).
    bool ValueIsEqualToTlvValue(Tlv* item) override;

protected:
    gxMultiNumberProperty() = default;
    gxMultiNumberProperty(wxObject* owner, const wxString& label, const wxArrayString& subLabels,
                          int flags)
    {
        Init(owner, label, subLabels, flags);
    }

    // Gives every sub-label a value: values keep their positions, new ones start at 0.
    void FitValuesToLabels() { m_values.resize(GetChildrenCount(), T()); }

private:
    size_t GetValueCount() const;
    // The text of each child row.
    wxArrayString GetRowTexts() const;

    // What each type defines for itself.
    // A typed or read number as a value.
    static T FromNumber(double number);
    // The text of a child row showing value.
    static wxString RowText(T value);
    // The text a child row takes when its number is typed into the summary row.
    static wxString TypedRowText(double number);
    // The text of an XML attribute and of the text form.
    static wxString SavedText(T value);
    // True when a child row showing the number shown does not show value.
    static bool ShowsOtherValue(double shown, T value);
    static void WriteTlvValue(Tlv* nested, uint32_t tag, T value);
    // The number an inner item carries; false when it carries none.
    static bool ReadTlvNumber(Tlv* inner, double* number);

    wxString m_title;
    std::vector<T> m_values;
};

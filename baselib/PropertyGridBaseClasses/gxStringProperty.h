#pragma once

#include "gxProperty.h"

// A text, optionally limited to a maximum number of characters and optionally edited as
// several lines (the row then keeps each line break as backslash and "n").
class gxStringProperty : public gxProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxStringProperty);

public:
    gxStringProperty() = default;
    gxStringProperty(wxObject* owner, const wxString& label, const wxString& name, int flags,
                     const wxString& value);
    gxStringProperty(const gxStringProperty&) = default;
    // Copies value, label, name and flags only.
    gxStringProperty& operator=(const gxStringProperty& other);

    // Stores the text as it is: no maximum length, no changed mark.
    void Init(wxObject* owner, const wxString& label, const wxString& name, int flags,
              const wxString& value);
    // The changed mark compares the new text before it is cut to the maximum length.
    void SetValue(const wxString& value);
    const wxString& GetValue() const { return m_value; }
    // -1: no limit. Cuts a longer current text without setting the changed mark.
    void SetMaxStringLength(int length);
    int GetMaxStringLength() const { return m_maxLength; }
    void SetMultiLine(bool multiLine) { m_multiLine = multiLine; }
    bool IsMultiLine() const { return m_multiLine; }
    // The lines of a multi-line text (a trailing break adds no empty line); otherwise the
    // text as the one item.
    wxArrayString GetLongStringValueArray() const;
    // When the text from position on is a whole number: stores it and returns the position
    // just past the digit run as the text comparison counts it; otherwise 0.
    static int GetNumberFromPos(const wxString& text, int position, long* number);
    // Numbers before texts; texts in character order with digit runs compared as numbers.
    static int CompareTexts(const wxString& a, const wxString& b);

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    void InvalidateCheck(wxPGProperty* row) override;
    void SaveToXml(wxXmlNode* element) override;

    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    void SetValueFromVariant(wxVariant value, int index) override;
    wxString GetValueString(wxPGProperty* row = nullptr) override { return m_value; }
    const wxString& GetValueText(wxString&) override { return m_value; }
    const wxString& GetColumnText(wxString&) override { return m_value; }
    int CompareWith(gxProperty* other) override;
    wxVariant GetValueAsVariant() override { return wxVariant(GetValueString(nullptr)); }

    void AddToTLV(Tlv* list) override;
    void HandleTLV(Tlv* item) override;
    bool ValueIsEqualToTlvValue(Tlv* item) override;

protected:
    // Stores the text, cut to the maximum length; the changed mark only when asked for.
    void StoreText(const wxString& text, bool markChanged);
    // The text a row holds, unmasked.
    static wxString GetRowText(wxPGProperty* row);

private:
    wxString m_value;
    int m_maxLength = -1;
    bool m_multiLine = false;
};

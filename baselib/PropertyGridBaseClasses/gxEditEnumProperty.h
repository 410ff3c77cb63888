#pragma once

#include "gxProperty.h"

#include <wx/propgrid/property.h>

#include <cstdint>

// A list of (label, value) choices that also takes a free whole number within min..max when
// no choice fits. The value is the choice's value or the free number; the shown text is the
// chosen choice's label or the number's text.
//
// A number outside min..max is refused. Typed in the grid or set by code, the refusal is a
// message box; arriving in a TLV record or an XML file, it is one line on standard output,
// since no dialog may open while a network reply or a file is being read.
//
// TLV: by default the shown text travels (a label such as "Normal", or the number's text);
// with the numeric form, which the owner switches on, the value travels as an integer item.
class gxEditEnumProperty : public gxProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxEditEnumProperty);

public:
    gxEditEnumProperty() = default;
    gxEditEnumProperty(wxObject* owner, const wxString& label, const wxPGChoices& choices,
                       const wxString& name, int flags, int index);
    gxEditEnumProperty(const gxEditEnumProperty&) = default;
    // Copies value, position, shown text, label, name and flags only.
    gxEditEnumProperty& operator=(const gxEditEnumProperty& other);

    // Takes its own copy of the choices and the choice at index, which must exist.
    void Init(wxObject* owner, const wxString& label, const wxPGChoices& choices,
              const wxString& name, int flags, int index);
    // Store only: the current value is not checked again.
    void SetMinAndMax(int min, int max);
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }

    // Outside min..max: a message box, nothing changes.
    void SetValue(int value);
    // SetValue(int) of the text's leading whole number, 0 without one.
    void SetValue(const wxString& text);
    // The shown text.
    const wxString& GetValue() const { return m_shownText; }
    int GetNumber() const { return m_value; }
    int GetIndex() const { return m_Index; }
    const wxPGChoices& GetChoices() const { return m_Choices; }
    // Position of the first choice carrying value; -1 when none does.
    int CheckChoiceArray(int value) const;

    // Off by default: the shown text travels. On: the value travels as an integer item.
    void SetNumericTlv(bool numeric) { m_numericTlv = numeric; }
    bool IsNumericTlv() const { return m_numericTlv; }

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    void InvalidateCheck(wxPGProperty* row) override;
    void SaveToXml(wxXmlNode* element) override;
    // As the base reads the attribute, but a refused number is logged instead of shown.
    bool HandleXmlNode(wxXmlNode* element) override;

    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    // A number a choice carries (decimals cut off) selects that choice; else a whole number
    // as text becomes the free value, shown as typed; anything else is ignored.
    void SetValueFromVariant(wxVariant value, int index) override;
    wxString GetValueString(wxPGProperty* row = nullptr) override { return m_shownText; }
    int CompareWith(gxProperty* other) override;
    wxVariant GetValueAsVariant() override { return wxVariant(m_shownText); }
    bool HasNumericalValue() override { return true; }
    double GetNumericalValue() override { return m_value; }
    int GetAcnValue() override { return m_value; }

    void AddToTLV(Tlv* list) override;
    // Text form: a choice label selects that choice, otherwise the leading whole number.
    void HandleTLV(Tlv* item) override;
    bool ValueIsEqualToTlvValue(Tlv* item) override;

private:
    // How a number outside min..max is refused.
    enum class Refusal
    {
        AskUser, // a message box with the given text
        Log,     // one line on standard output
    };

    struct UndoSnapshot
    {
        int value;
        int index;
        wxString shownText;
    };

    // True when number lies in min..max; otherwise tells the user or logs the refusal.
    bool Accepts(long long number, const char* message, Refusal refusal) const;
    // Takes value, position and shown text, marking a change when any of them differs.
    void Store(int value, int index, const wxString& shownText);
    // The choice at index.
    void Choose(int index);
    // The range check, then the choice carrying number or number as free text.
    void SetNumber(long long number, Refusal refusal);
    void SetFromVariant(const wxVariant& value, Refusal refusal);

    int m_value = 0;
    int m_Index = -1;
    wxString m_shownText{"0"};
    wxPGChoices m_Choices;
    int m_min = INT32_MIN;
    int m_max = INT32_MAX;
    bool m_numericTlv = false;
};

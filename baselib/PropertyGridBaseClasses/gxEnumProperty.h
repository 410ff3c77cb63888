#pragma once

#include "gxProperty.h"

#include <wx/propgrid/property.h>

// The number a variant holds, read as a floating-point number and truncated toward zero. A
// text gives its leading numeric part (0 without one) whatever the locale; a null or
// unconvertible variant gives 0.
double gxGetVariantTruncated(const wxVariant& value);

// A copy that shares no entries with choices (copies of wxPGChoices share them).
wxPGChoices gxCopyChoices(const wxPGChoices& choices);

// Position of the first choice whose value equals number; -1 when none does.
int gxFindChoiceByNumber(const wxPGChoices& choices, double number);

// One integer picked from a list of (label, value) choices. The value is the choice's value,
// not its position; a value no choice carries is kept and shown as "?". The owner may refresh
// the list (GetNewChoices) before a row is built and before a value is set from a variant.
class gxEnumProperty : public gxProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxEnumProperty);

public:
    gxEnumProperty() = default;
    gxEnumProperty(wxObject* owner, const wxString& label, const wxPGChoices& choices,
                   const wxString& name, int flags, int value);
    gxEnumProperty(const gxEnumProperty&) = default;
    // Copies value, shown label, label, name and flags only.
    gxEnumProperty& operator=(const gxEnumProperty& other);

    // Takes its own copy of the choices, then SetValue(value).
    void Init(wxObject* owner, const wxString& label, const wxPGChoices& choices,
              const wxString& name, int flags, int value);
    // Marks the property changed when the value differs.
    void SetValue(int value);
    int GetValue() const { return m_value; }
    const wxPGChoices& GetChoices() const { return m_choices; }

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    void InvalidateCheck(wxPGProperty* row) override;
    void SaveToXml(wxXmlNode* element) override;

    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    // A number no choice carries takes the first choice; with no choices nothing changes.
    void SetValueFromVariant(wxVariant value, int index) override;
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    wxString GetColumnString() override { return m_shownText; }
    const wxString& GetColumnText(wxString&) override { return m_shownText; }
    int CompareWith(gxProperty* other) override;
    wxVariant GetValueAsVariant() override { return wxVariant(static_cast<long>(m_value)); }
    bool HasNumericalValue() override { return true; }
    double GetNumericalValue() override { return m_value; }
    int GetAcnValue() override { return m_value; }

    void AddToTLV(Tlv* list) override;
    void HandleTLV(Tlv* item) override;
    bool ValueIsEqualToTlvValue(Tlv* item) override;

private:
    struct UndoSnapshot
    {
        int value;
        wxString shownText;
    };

    // Lets the owner replace the choices.
    void AskOwnerForChoices();

    int m_value = 0;
    wxString m_shownText{"?"};
    wxPGChoices m_choices;
};

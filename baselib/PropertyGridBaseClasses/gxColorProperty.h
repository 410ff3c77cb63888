#pragma once

#include "gxProperty.h"

#include <wx/colour.h>

// A colour with alpha, edited with the grid's colour row. Its text is "(r,g,b)", followed
// directly by "Alpha: a" when the colour is not opaque; TLV carries 0xRRGGBB without alpha.
// Colours never order a list: any two compare equal.
class gxColorProperty : public gxProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxColorProperty);

public:
    gxColorProperty() = default;
    gxColorProperty(wxObject* owner, const wxString& label, const wxString& name, int flags,
                    const wxColour& colour);
    gxColorProperty(const gxColorProperty&) = default;
    // Copies colour, label, name and flags only.
    gxColorProperty& operator=(const gxColorProperty& other);

    // Stores the colour as it is: no changed mark.
    void Init(wxObject* owner, const wxString& label, const wxString& name, int flags,
              const wxColour& colour);
    // Marks the property changed when the colour differs.
    void SetValue(const wxColour& colour);
    const wxColour& GetValue() const { return m_colour; }

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    void InvalidateCheck(wxPGProperty* row) override;
    void SaveToXml(wxXmlNode* element) override;

    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    // A long variant is 0xRRGGBB; anything else is read as the colour text, and a text with
    // fewer than three numbers between its parentheses is ignored.
    void SetValueFromVariant(wxVariant value, int index) override;
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    int CompareWith(gxProperty* other) override { return 0; }
    wxVariant GetValueAsVariant() override { return wxVariant(); }
    int GetAcnValue() override { return Rgb(); }

    void AddToTLV(Tlv* list) override;
    void HandleTLV(Tlv* item) override;
    // Red, green and blue must match; alpha is not sent.
    bool ValueIsEqualToTlvValue(Tlv* item) override;

    // The colour a text gives; false when it has fewer than three numbers.
    static bool ParseColourText(const wxString& text, wxColour* colour);
    // The opaque colour of 0xRRGGBB.
    static wxColour FromRgb(long rgb);

private:
    int Rgb() const;

    wxColour m_colour{255, 255, 255, wxALPHA_OPAQUE};
};

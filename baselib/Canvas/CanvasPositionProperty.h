#pragma once

#include "PropertyGridBaseClasses/gxMultiProperty.h"

#include <vector>

class gxCanvasObjectWithProperties;

// The position of an object on a plan view: x and y, or x, y and z, each shown, saved and
// edited with two decimals. Saved as a child element of the category element named by the
// label; TLV and CopyPropertyFrom stay those of the bases (nothing is written or copied).
class gxCanvasPositionProperty : public gxMultiProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxCanvasPositionProperty);

public:
    // Without coordinates until Init.
    gxCanvasPositionProperty() = default;
    gxCanvasPositionProperty(gxCanvasObjectWithProperties* owner, const wxString& label,
                             bool threeD, int flags);

    // Every coordinate 0, sub-labels "x", "y" and for three-D "z".
    void Init(gxCanvasObjectWithProperties* owner, const wxString& label, bool threeD, int flags);
    // Sets the changed mark when the value differs (a NaN always does).
    void SetValue(float value, unsigned int index);
    float GetValue(unsigned int index) const;
    void AddXYOffset(int offset);
    bool IsThreeD() const { return m_threeD; }
    const wxString& GetElementName() const { return m_elementName; }

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    // reference: the same property of the object the grid handled just before, or null.
    // Always false: the edited row keeps what was typed.
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* reference) override;
    void InvalidateCheck(wxPGProperty* row) override;
    void SaveToXml(wxXmlNode* element) override;
    // Given the category element: reads its child element named by the label, or else its
    // first child element; false when it has none.
    bool HandleXmlNode(wxXmlNode* element) override;

    void* GetPropertyUndoStruct() override;
    // Restores every coordinate without a changed mark.
    void UndoProperty(void* snapshot) override;

    // A null variant changes nothing; no changed mark.
    void SetValueFromVariant(wxVariant value, int index) override;
    // "x=12.50, y=0.00": "-0.00" is shown as "0.00".
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    // By x, then y, then (three-D only) z.
    int CompareWith(gxProperty* other) override;
    // A position has no single value: null.
    wxVariant GetValueAsVariant() override { return wxVariant(); }

    // Applies the typed text of one coordinate, without a changed mark. Without a reference
    // a number sets it. With one, R being the reference's owner: "a/d" gives R's coordinate
    // + d, a single item places this object one whole size of R after it (z: at R's z).
    void SetItemFromString(int index, const wxString& text, gxCanvasPositionProperty* reference);

private:
    size_t GetValueCount() const;
    wxArrayString GetRowTexts() const;
    // The coordinate that follows R's by one whole object size of R along the axis.
    bool GetNextToReference(unsigned int index, gxCanvasPositionProperty* reference,
                            float* value) const;

    std::vector<float> m_values;
    wxString m_elementName;
    bool m_threeD = false;
};

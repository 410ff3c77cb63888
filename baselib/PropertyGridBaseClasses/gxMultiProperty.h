#pragma once

#include "gxProperty.h"

#include <wx/dynarray.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

// Base of the properties that hold several labelled sub-values under one name: one summary
// grid row with a child row per sub-label. The position of a sub-label in the list is the
// index of its sub-value everywhere (child rows, XML attributes, TLV inner tags). An object
// finds such a property under its name and under name + "." + sub-label.
class gxMultiProperty : public gxProperty
{
    wxDECLARE_ABSTRACT_CLASS(gxMultiProperty);

public:
    explicit gxMultiProperty(wxObject* owner = nullptr);

    // True when text is GetName() + "." + one of the sub-labels (case-sensitive).
    virtual bool HasLabel(const wxString& text);
    virtual wxString GetExtendedValueString(wxPGProperty* row);
    // Copies the sub-values of a property of the same kind; the base copies nothing.
    virtual void CopyPropertyFrom(gxMultiProperty* source) {}
    virtual wxArrayString GetLabels();
    // The sub-label list itself, for filling and changing.
    virtual wxArrayString* GetLabelPt();
    virtual void SetACNOptionArrays(const wxArrayInt& addresses, const wxArrayInt& options);
    virtual void AddACNOption(int address, unsigned int option);

    bool HasMultiplesACNAddresses() override;
    bool HasAcnPropertyAddress(int address) override;
    // 0: the property's ACN size; an address at position i of the address list: the position
    // of the first option equal to i (-1 when none); any other address: 0.
    int GetAcnPropertySizeForAddress(int address) override;
    int GetIndexForACNAddress(int address) override { return 0; }

    // Replaces sub-label index; an index beyond the list is ignored.
    void SetChildLabel(const wxString& label, int index);
    // Empties the sub-label list and fills it with labels.
    void SetLabels(const wxArrayString& labels);
    unsigned int GetChildrenCount() const { return static_cast<unsigned int>(m_labels.size()); }
    // Sub-label index, which must exist.
    const wxString& GetSubLabel(size_t index) const { return m_labels[index]; }

protected:
    // Copies a snapshot made by MakeUndoSnapshot(values) back, as far as both reach.
    template <typename T>
    static void RestoreValues(std::vector<T>& values, void* snapshot)
    {
        if (const std::vector<T>* saved = UndoSnapshotValue<std::vector<T>>(snapshot))
            std::copy_n(saved->begin(), std::min(saved->size(), values.size()), values.begin());
    }

    // Asserts "GetChildrenCount()>index"; true when index also lies within valueCount.
    bool IsValidIndex(unsigned int index, size_t valueCount) const;

    // The value of a variant as a number: a text by its leading numeric part (0 without one),
    // a null or unconvertible variant 0.
    static double GetVariantNumber(const wxVariant& value);

    // Grid rows. rowTexts holds the text of each sub-value's child row.
    // For each sub-label: label + ": " + its text + " ".
    wxString GetCompositeText(const wxArrayString& rowTexts) const;
    // A text summary row named like the property with one child row per sub-label, appended
    // to grid when one is given.
    wxPGProperty* AddRowsToGrid(wxPropertyGrid* grid, const wxArrayString& rowTexts);
    // The row's text; empty for an unspecified row.
    static wxString GetRowText(wxPGProperty* row);
    // The parts of an edited row's name cut at "." (the summary row's is the property's name,
    // a child's has its sub-label after it); none when the row is not this property's.
    wxArrayString RowNameParts(const wxPGProperty* row) const;
    // The position of a child row among its parent's children; -1 for a row that is not a
    // child of a summary row or lies beyond the sub-labels.
    int GetChildRowIndex(wxPGProperty* row) const;
    // Sets the child row of sub-label index, when the summary row has one.
    void SetChildRowText(wxPGProperty* summary, unsigned int index, const wxString& text);
    void SetSummaryText(wxPGProperty* summary, const wxArrayString& rowTexts);
    // Marks a child row and its summary row as showing differing values.
    static void SetRowUnspecified(wxPGProperty* child);
    // Hands each item of the summary row's comma-separated text to apply with its sub-value
    // index; "*" items and items beyond the sub-labels are left out.
    void ForEachSummaryItem(wxPGProperty* summary,
                            const std::function<void(unsigned int, const wxString&)>& apply);

    // XML. The element name for a title: its XML name escaped (EncodeXmlName); "_" for a
    // title that leaves no name.
    wxString GetXmlElementName(const wxString& title) const;
    // The attribute name of sub-value index: its sub-label's XML name, escaped.
    wxString GetSubLabelXmlName(size_t index) const;
    // A new element of that name inserted as the first child of the category element.
    wxXmlNode* AddXmlElement(wxXmlNode* category, const wxString& title) const;
    static wxXmlNode* GetFirstChildElement(wxXmlNode* parent);
    // For each sub-label whose attribute is in element: SetValueFromVariant of its text. True
    // when no attribute found was empty.
    bool ReadXmlAttributes(wxXmlNode* element);

    // TLV. Walks the inner items of a nested item by the codec's rules and hands each to
    // visit with its tag until visit returns false.
    static void ForEachInnerItem(Tlv* item, const std::function<bool(uint32_t, Tlv*)>& visit);

private:
    wxArrayString m_labels;
    wxArrayInt m_acnAddresses;
    wxArrayInt m_acnOptions;
};

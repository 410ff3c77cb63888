#pragma once

#include "krPatchPartList.h"
#include "krPatchProperty.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>

#include <memory>
#include <vector>

class gxObjectWithProperties;
class krUniverse;

// A fixture's Patch Information: one patch part per part of its library definition, in library
// order ("All" for a fixture of one part). The rest of the program reads a fixture's patch only
// through its queries and sets it only through SetPatchFromString; the grid shows it as one row
// with a row per part below it.
//
// Parts are told apart by position everywhere: grid rows by their index under the fixture's
// row, show-file elements of one name by their order among the elements of that name, so a
// definition whose parts share a name keeps every part's patch. User-interface thread only.
class krMultiPatchProperty : public gxMultiProperty, public krPatchPartList
{
    wxDECLARE_DYNAMIC_CLASS(krMultiPatchProperty);

public:
    // One empty name, align 0, no parts, no owner.
    krMultiPatchProperty();
    krMultiPatchProperty(gxObjectWithProperties* owner, const wxArrayString& names,
                         const wxArrayInt& aligns, int flags);
    krMultiPatchProperty(const krMultiPatchProperty&) = delete;
    krMultiPatchProperty& operator=(const krMultiPatchProperty&) = delete;
    ~krMultiPatchProperty() override;

    // Builds the property again as the constructor does; every part starts unpatched.
    krMultiPatchProperty* Init(gxObjectWithProperties* owner, const wxArrayString& names,
                               const wxArrayInt& aligns, int flags);
    // Seven sub-labels per part: the name, then name + ".Patch Mode", ".Universe", ".Node ID",
    // ".Port", ".Address" and ".Universe Type".
    void SetLabels();

    // The whole fixture's text, parts separated by ","; previous is the Patch Information of the
    // fixture handled just before (continuation) or null, row this property's grid row or null.
    // A refused item refuses the whole text and leaves every part as it was.
    bool SetPatchFromString(const wxString& text, gxProperty* previous, wxPGProperty* row);

    // Queries by position n in the name list.
    // The address whatever the patch mode: -2 when n is not below the number of parts, -1 for a
    // negative n or a part without address.
    int GetAddress(int n) const;
    krUniverse* GetUniverse(int n) const;
    wxString GetPatchItem(int n) const;
    // The sum of the align list; align n (-1 outside the list); sets align n inside the list.
    int GetDefaultAlign() const;
    int GetDefaultAlign(int n) const;
    void SetDefaultAlign(int align, int n);
    // Per part: its align when it is patched to the universe (the address not looked at), else
    // 0; without a universe the align list.
    wxArrayInt GetPatchPartParameters(const krUniverse* universe) const;
    // The indexes of the parts patched to the universe with an address.
    wxArrayInt GetPatchPartsUsingUniverse(const krUniverse* universe) const;
    // The part whose part index is n, or null.
    krPatchProperty* GetPatchPropertyForPatchPart(int n) const;
    const wxArrayString& GetNames() const { return m_names; }
    const wxArrayInt& GetAligns() const { return m_aligns; }

    // The owner leaves every universe a part names: for an owner that goes.
    void UnsubscribeOwner();

    // krPatchPartList.
    size_t GetPatchPartCount() const override { return m_parts.size(); }
    const krPatchProperty& GetPatchPart(size_t n) const override { return *m_parts.at(n); }

    // gxProperty and gxMultiProperty.
    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    void InvalidateCheck(wxPGProperty* row) override;
    void SaveToXml(wxXmlNode* parent) override;
    bool HandleXmlNode(wxXmlNode* element) override;
    void SetValueFromVariant(wxVariant value, int index) override {}
    // The parts' value texts joined by " | ".
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    int CompareWith(gxProperty* other) override;
    wxVariant GetValueAsVariant() override { return wxVariant(); }
    void CopyPropertyFrom(gxMultiProperty* other) override;
    // One S_UndoPatch per part, in part-index order.
    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;
    void SetValue(int value, unsigned int index) {}
    int GetValue(unsigned int index) const { return 0; }

    // Writes the name, the label and each part to standard output.
    void PrintInfo();

private:
    void BuildParts(gxObjectWithProperties* owner);
    // Whether a part names the universe of that number and type.
    bool NamesUniverse(int universe, int type) const;
    // The owner's rows in the main grid show its fields again.
    void RefreshGridRows() const;
    bool IsOwnRow(const wxPGProperty* row) const;
    // The part whose rows hold row (its part row or a child of it), by the position of the
    // part row; null for any other row.
    krPatchProperty* PartOfRow(const wxPGProperty* row) const;

    wxArrayInt m_aligns;
    wxArrayString m_names;
    std::vector<std::unique_ptr<krPatchProperty>> m_parts;
};

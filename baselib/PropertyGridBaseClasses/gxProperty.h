#pragma once

#include "Object/gxObject.h"
#include "Object/gxSharedText.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>
#include <wx/variant.h>

#include <cstdint>
#include <utility>

class gxObjectWithProperties;
class Tlv;
class wxEvent;
class wxPGProperty;
class wxPropertyGrid;
class wxWindow;
class wxXmlNode;

// Property flags.
enum gxPropertyFlag : int
{
    gxPROP_READONLY = 0x1,
    gxPROP_HIDDEN = 0x2,
    gxPROP_PASSWORD = 0x4,
    gxPROP_UNIQUE = 0x8,
    gxPROP_NO_XML = 0x10,
    gxPROP_COLUMN = 0x40,
    gxPROP_CONFIRM = 0x100,
    gxPROP_TELL_OWNER = 0x200,
    gxPROP_NO_UNDO = 0x400,
    gxPROP_AUTO_INCREMENT = 0x800,
    gxPROP_NO_TLV = 0x1000,
};

// Longest text, in UTF-8 bytes, that goes into a TLV item.
constexpr int gxMAX_TLV_STRING_BYTES = 400;
// Work area of ReadTLVString used by every property type.
constexpr int gxTLV_STRING_READ_SIZE = 512;

// Base of every undo snapshot. A record can outlive the typed part of its property (the
// property's destructor purges it from the undo history while only the base is left), so
// the base must be able to free any snapshot itself.
class gxUndoSnapshot
{
public:
    virtual ~gxUndoSnapshot() = default;
};

template <typename T>
class gxUndoValue : public gxUndoSnapshot
{
public:
    template <typename... Args>
    explicit gxUndoValue(Args&&... args) : value(std::forward<Args>(args)...)
    {
    }
    T value;
};

// One typed value of an object. The owner constructs it, gives it label, name and flags
// (Set or the typed Init) and adds it to its property list, which fixes its name, category
// and TLV tag. The typed forms fill in the operations the base leaves open.
class gxProperty : public gxObject
{
    wxDECLARE_ABSTRACT_CLASS(gxProperty);

public:
    explicit gxProperty(wxObject* owner = nullptr);
    gxProperty(const gxProperty&) = default;
    gxProperty& operator=(const gxProperty&) = default;
    // Purges the property from its owner's undo history.
    ~gxProperty() override;

    void Set(wxObject* owner, const wxString& label, const wxString& name, int flags);

    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }
    bool HasFlag(int flag) const { return (m_flags & flag) != 0; }
    const wxString& GetName() const { return m_name.Get(); }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetLabel() const { return m_label.Get(); }
    void SetLabel(const wxString& label) { m_label = label; }
    const wxString& GetCategory() const { return m_category.Get(); }
    void SetCategory(const wxString& category) { m_category = category; }
    wxObject* GetOwner() const { return m_owner; }
    gxObjectWithProperties* GetOwnerObject() const;
    void SetOwner(wxObject* owner) { m_owner = owner; }

    // With an empty text the stored attribute name (the label with blanks turned into "_" and
    // ( ) removed, escaped with EncodeXmlName); otherwise the text with blanks turned into "_"
    // and & ' " < > ( ) removed, not escaped.
    wxString GetXmlName(const wxString& text = wxEmptyString) const;

    // Show files hold what XML 1.0 cannot carry as "_xHHHH_" (a UTF-16 code unit in hex, the
    // escape of XML name mapping). Any text as a well-formed element or attribute name: ASCII
    // letters, digits, "_", "-", "." and the Latin-1 letters stay (a digit, "-" or "." not
    // first), so such names come back unchanged; every other character is escaped, and so is
    // an "_" followed by "x" and four hexadecimal digits, so that different texts never share
    // a name.
    static wxString EncodeXmlName(const wxString& text);
    // The text with every character XML 1.0 cannot carry (control characters other than tab,
    // line feed and carriage return; surrogates; U+FFFE and U+FFFF) escaped, and every "_"
    // followed by "x" and four hexadecimal digits. DecodeXmlText gives the text back.
    static wxString EncodeXmlText(const wxString& text);
    static wxString DecodeXmlText(const wxString& text);

    bool IsMultiValue() const { return m_isMultiValue; }
    int GetMultiEditIndex() const { return m_multiEditIndex; }
    void SetMultiEditIndex(int index) { m_multiEditIndex = index; }
    int GetChangeId() const { return m_changeId; }
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }
    bool IsExpanded() const { return m_expanded; }
    void SetConfirmationString(const wxString& text) { m_confirmation = text; }
    int GetAutoIncrementStep() const { return m_autoIncrementStep; }
    void SetAutoIncrementStep(int step) { m_autoIncrementStep = step; }
    uint32_t GetTlvTag() const { return m_tlvTag; }
    void SetTlvTag(uint32_t tag) { m_tlvTag = tag; }
    wxPGProperty* GetGridRow() const { return m_gridRow; }
    void SetGridRow(wxPGProperty* row) { m_gridRow = row; }

    void SetTextgroundColour(const wxColour& colour);
    void SetBackgroundColour(const wxColour& colour);
    const wxColour& GetTextgroundColour() const { return m_textColour; }
    const wxColour& GetBackgroundColour() const { return m_backgroundColour; }
    bool HasTextgroundColour() const { return m_textColourSet; }
    bool HasBackgroundColour() const { return m_backgroundColourSet; }

    // Grid rows.
    virtual wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid);
    // Takes the edited row's value; true when the row must show the stored value instead.
    virtual bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) = 0;
    // Sets the row unspecified when it does not show this property's value.
    virtual void InvalidateCheck(wxPGProperty* row) = 0;
    virtual wxString GetConfirmationString(wxPGProperty* row);
    virtual bool OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event);
    virtual void OnRightClick(wxPropertyGrid* grid, const wxString& name) {}
    virtual void SetExpanded(bool expanded, const wxString& name);

    // XML: one attribute in the element of the property's category.
    virtual void SaveToXml(wxXmlNode* element) = 0;
    // Given the object's element; false when the category element is missing.
    virtual bool LoadFromXml(wxXmlNode* element);
    // Given the category element; a missing attribute sets the value of the empty text.
    virtual bool HandleXmlNode(wxXmlNode* element);
    // The element of an object's element that holds this property's attributes: its
    // category's element, or the object's own for a property without a category; null when
    // the category's element is missing.
    wxXmlNode* GetStoredElement(wxXmlNode* element) const;
    // The property's attribute holding text, escaped where XML cannot carry it.
    void SaveXmlText(wxXmlNode* element, const wxString& text) const;
    // The text SaveXmlText saved; empty when the element lacks the attribute.
    wxString LoadXmlText(wxXmlNode* element) const;
    virtual void SetXmlName(const wxString& label);

    // Undo snapshots, owned by the caller of GetPropertyUndoStruct; every snapshot is a
    // gxUndoSnapshot (MakeUndoSnapshot), which the base releases.
    virtual void* GetPropertyUndoStruct() { return nullptr; }
    virtual void UndoProperty(void* snapshot) {}
    virtual void DeleteUndoProperty(void* snapshot);

    // Values.
    virtual void SetValueFromVariant(wxVariant value, int index) = 0;
    virtual wxString GetValueString(wxPGProperty* row = nullptr) = 0;
    virtual wxString GetColumnString();
    // The value text and the list-column text without building a new string where the
    // property keeps that text: the kept text itself, otherwise the text written into work,
    // whose storage serves call after call. Valid until the property or work changes. A
    // class that overrides GetValueString or GetColumnString overrides these with them.
    virtual const wxString& GetValueText(wxString& work);
    virtual const wxString& GetColumnText(wxString& work);
    virtual bool IsCategory() const { return false; }
    // -1, 0 or 1 against a property of the same type.
    virtual int CompareWith(gxProperty* other) = 0;
    // A null variant means nothing to show.
    virtual wxVariant GetValueAsVariant() = 0;
    virtual bool HasNumericalValue() { return false; }
    virtual double GetNumericalValue() { return 0; }

    // Address hooks, answered from the change id and the ACN size.
    virtual int GetAcnPropertySize() { return m_acnSize; }
    virtual int GetAcnPropertySizeForAddress(int address) { return m_acnSize; }
    virtual int GetAcnValue() { return 0; }
    virtual int GetAcnValueForAddress(int address) { return GetAcnValue(); }
    virtual bool HasMultiplesACNAddresses() { return false; }
    virtual bool HasAcnPropertyAddress(int address) { return address == m_changeId; }
    virtual int GetIndexForACNAddress(int address) { return 0; }

    // TLV items in the list of the property's category.
    virtual void AddToTLV(Tlv* list) {}
    virtual void HandleTLV(Tlv* item) {}
    virtual bool ValueIsEqualToTlvValue(Tlv* item) { return true; }
    virtual bool HasTLVType(unsigned int tag) { return tag == m_tlvTag; }

    // The text of the item, cut to size - 1 bytes and at a zero byte; empty when not UTF-8.
    static wxString ReadTLVString(Tlv* item, int size);
    // Whole or nothing; nothing at all for more than 400 UTF-8 bytes.
    static bool WriteTLVString(Tlv* list, int tag, const wxString& text);

    // Trimmed items between separators; a trailing separator adds no empty item.
    static wxArrayString GetValueArray(wxString text, char separator);
    // "start" or "start/step": result = start + index x step.
    static bool GetCurrentItemValue(const wxString& text, int index, double* result);
    // Truncated toward zero; beyond int's range the nearest end, NaN 0.
    static int ToInt(double number);
    // Beyond float's range the nearest infinity, where a plain cast would be undefined.
    static float ToFloat(double number);

protected:
    template <typename T>
    static void* MakeUndoSnapshot(T value)
    {
        gxUndoSnapshot* snapshot = new gxUndoValue<T>(std::move(value));
        return snapshot;
    }
    // The value a snapshot of this type holds; null for a null or foreign snapshot.
    template <typename T>
    static const T* UndoSnapshotValue(void* snapshot)
    {
        auto* held = dynamic_cast<gxUndoValue<T>*>(static_cast<gxUndoSnapshot*>(snapshot));
        return held ? &held->value : nullptr;
    }

    void SetMultiValue() { m_isMultiValue = true; }
    // What the typed assignments copy besides the value: label, name and flags.
    void CopyIdentityFrom(const gxProperty& other);
    // The first child element of parent with that name; null when there is none.
    static wxXmlNode* GetChildElement(wxXmlNode* parent, const wxString& name);

private:
    int m_flags = 0;
    // Objects of a kind give their properties the same texts: each is held once for all.
    gxSharedText m_name;
    gxSharedText m_label;
    wxObject* m_owner = nullptr;
    gxSharedText m_category;
    gxSharedText m_xmlName;
    bool m_isMultiValue = false;
    int m_multiEditIndex = 0;
    int m_changeId = -1;
    int m_acnSize = 0;
    bool m_changed = true;
    bool m_expanded = false;
    gxSharedText m_confirmation;
    int m_autoIncrementStep = 1;
    uint32_t m_tlvTag = 0;
    wxPGProperty* m_gridRow = nullptr;
    wxColour m_textColour;
    wxColour m_backgroundColour;
    bool m_textColourSet = false;
    bool m_backgroundColourSet = false;
};

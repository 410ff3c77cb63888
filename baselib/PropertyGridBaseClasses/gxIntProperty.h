#pragma once

#include "gxProperty.h"

#include <cstdint>

class gxPool;

// The leading whole number of a text as strtol reads it: leading blanks, sign, the digits up
// to the first other character; 0 without digits.
long gxLeadingWholeNumber(const wxString& text);
// The same, a number beyond int's range giving its nearest end.
int gxLeadingInt(const wxString& text);

// The whole number of a variant, as the grid and the XML reader need it: a text converts
// by gxLeadingWholeNumber, a null or unconvertible variant gives 0.
long gxGetVariantLong(const wxVariant& value);

// The unique rule shared by the two integer types, on the 32 bits of the values: from v, step
// one at a time (up or down, wrapping from one end of min..max to the other) to the first value
// that no other object of the pool holds in its property named like `self`; after
// (max - min) attempts the last value reached.
uint32_t gxUniqueValue(const gxProperty* self, gxPool* pool, uint32_t value, uint32_t min,
                       uint32_t max, bool up);

// A signed 32-bit number. A new value that crosses an end of the range in the direction of the
// change wraps around to the other end, and with gxPROP_UNIQUE it is moved on to the next value
// no other object of the property pool holds.
class gxIntProperty : public gxProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxIntProperty);

public:
    gxIntProperty() = default;
    gxIntProperty(wxObject* owner, const wxString& label, const wxString& name, int flags,
                  int value);
    gxIntProperty(const gxIntProperty&) = default;
    // Copies value, label, name and flags only.
    gxIntProperty& operator=(const gxIntProperty& other);

    // Stores the value as it is: no range rule, no changed mark.
    void Init(wxObject* owner, const wxString& label, const wxString& name, int flags, int value);
    // Range rule, unique rule, then the changed mark when the result differs.
    void SetValue(int value);
    int GetValue() const { return m_value; }
    // Store only: the current value is not checked again.
    void SetMinAndMax(int min, int max);
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    void SetPool(gxPool* pool) { m_pool = pool; }
    gxPool* GetPool() const { return m_pool; }
    int UniqueCheck(int value, bool up);

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    void InvalidateCheck(wxPGProperty* row) override;
    void SaveToXml(wxXmlNode* element) override;

    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    void SetValueFromVariant(wxVariant value, int index) override;
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    int CompareWith(gxProperty* other) override;
    wxVariant GetValueAsVariant() override { return wxVariant(static_cast<long>(m_value)); }
    bool HasNumericalValue() override { return true; }
    double GetNumericalValue() override { return m_value; }
    int GetAcnValue() override { return m_value; }

    void AddToTLV(Tlv* list) override;
    void HandleTLV(Tlv* item) override;
    bool ValueIsEqualToTlvValue(Tlv* item) override;

private:
    // The range rule against the current value, then the unique rule under gxPROP_UNIQUE.
    int Normalise(int value);

    int m_value = 0;
    int m_min = INT32_MIN;
    int m_max = INT32_MAX;
    gxPool* m_pool = nullptr;
};

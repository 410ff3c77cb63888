#pragma once

#include "gxProperty.h"

#include <cstdint>

class gxPool;

// An unsigned 32-bit number: IDs, addresses, universes, counts. Range and unique rules as
// gxIntProperty, compared unsigned. With gxPROP_AUTO_INCREMENT a multi-object grid edit counts
// up from object to object. XML and TLV carry the same 32 bits as a signed number, so values
// from 2147483648 up are written negative and read back whole.
class gxUIntProperty : public gxProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxUIntProperty);

public:
    gxUIntProperty() = default;
    gxUIntProperty(wxObject* owner, const wxString& label, const wxString& name, int flags,
                   unsigned int value);
    gxUIntProperty(const gxUIntProperty&) = default;
    // Copies value, label, name and flags only.
    gxUIntProperty& operator=(const gxUIntProperty& other);

    // Stores the value as it is: no range rule, no changed mark.
    void Init(wxObject* owner, const wxString& label, const wxString& name, int flags,
              unsigned int value);
    // Range rule, unique rule, then the changed mark when the result differs.
    void SetValue(unsigned int value);
    unsigned int GetValue() const { return m_value; }
    // Store only: the current value is not checked again.
    void SetMinAndMax(unsigned int min, unsigned int max);
    unsigned int GetMin() const { return m_min; }
    unsigned int GetMax() const { return m_max; }
    void SetPool(gxPool* pool) { m_pool = pool; }
    gxPool* GetPool() const { return m_pool; }
    unsigned int UniqueCheck(unsigned int value, bool up);
    // 10 or 16: how the grid row shows the number.
    void SetDisplayBase(int base) { m_displayBase = base; }
    int GetDisplayBase() const { return m_displayBase; }
    // The low byte as two hexadecimal digits joined by a dash: 0x23 gives "2-3".
    wxString GetHexString(wxPGProperty* row = nullptr) const;

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    void InvalidateCheck(wxPGProperty* row) override;
    void SaveToXml(wxXmlNode* element) override;

    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    // A text reads like strtol, so "-1" gives 4294967295.
    void SetValueFromVariant(wxVariant value, int index) override;
    // "%u"; given a number row, the text in that row's base.
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    // The "%u" text, written into work.
    const wxString& GetValueText(wxString& work) override;
    const wxString& GetColumnText(wxString& work) override { return GetValueText(work); }
    int CompareWith(gxProperty* other) override;
    // The same 32 bits as a signed number.
    wxVariant GetValueAsVariant() override;
    bool HasNumericalValue() override { return true; }
    double GetNumericalValue() override { return m_value; }
    int GetAcnValue() override { return static_cast<int>(m_value); }

    void AddToTLV(Tlv* list) override;
    void HandleTLV(Tlv* item) override;
    bool ValueIsEqualToTlvValue(Tlv* item) override;

private:
    // The range rule against the current value, then the unique rule under gxPROP_UNIQUE.
    unsigned int Normalise(unsigned int value);

    unsigned int m_value = 0;
    unsigned int m_min = 0;
    unsigned int m_max = UINT32_MAX;
    gxPool* m_pool = nullptr;
    int m_displayBase = 10;
};

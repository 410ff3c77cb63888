/*
 * Holds one signed number under a range rule and an optional uniqueness rule, and supplies
 * whole-number parsing that the enum property uses too. SetValue and grid edits both run
 * Normalise, which wraps the value at the range ends and then, under the unique flag, has
 * gxUniqueValue step past numbers found in other pool objects. Init and undo store the value
 * unchecked. Range and pool must be set before a value is assigned if the rules are to apply to
 * it.
 */
#include "gxIntProperty.h"

#include "Object/Tlv.h"
#include "Object/gxObjectWithProperties.h"
#include "Object/gxPool.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unordered_set>

wxIMPLEMENT_DYNAMIC_CLASS(gxIntProperty, gxProperty);

long gxLeadingWholeNumber(const wxString& text)
{
    // A number too large for long gives the nearest end of long's range, whose width depends on
    // the platform.
    return std::strtol(text.utf8_str(), nullptr, 10);
}

int gxLeadingInt(const wxString& text)
{
    return static_cast<int>(std::clamp<long>(gxLeadingWholeNumber(text), INT_MIN, INT_MAX));
}

long gxGetVariantLong(const wxVariant& value)
{
    if (value.IsNull())
        return 0;
    if (value.GetType() == "string")
        return gxLeadingWholeNumber(value.GetString());
    long number = 0;
    return value.Convert(&number) ? number : 0;
}

namespace
{
// The low 32 bits of the numbers that the other objects' like-named properties hold.
std::unordered_set<uint32_t> HeldValues(const gxProperty* self, gxPool* pool)
{
    std::unordered_set<uint32_t> held;
    for (gxObjectWithProperties* object : *pool->GetPool())
    {
        gxProperty* property = object->FindPropertyByName(self->GetName());
        // The property itself is left out, so that its present number does not count as taken.
        if (!property || property == self)
            continue;
        // Reading through GetValueString lets a like-named property of another type take part;
        // text without digits counts as 0.
        const long number = gxLeadingWholeNumber(property->GetValueString(nullptr));
        held.insert(static_cast<uint32_t>(number));
    }
    return held;
}
} // namespace

uint32_t gxUniqueValue(const gxProperty* self, gxPool* pool, uint32_t value, uint32_t min,
                       uint32_t max, bool up)
{
    // The pool does not change during the search, so one scan serves every attempt.
    const std::unordered_set<uint32_t> held = HeldValues(self, pool);
    // Unsigned subtraction also gives the right distance for signed ends: -5..5 arrives as
    // 4294967291..5 and yields 10.
    const uint32_t attempts = max - min;
    for (uint32_t attempt = 0; attempt < attempts; ++attempt)
    {
        if (held.count(value) == 0)
            return value;
        // The ends are tested by equality because signed ranges lose their order as unsigned
        // numbers. Going up in 1..4 from 4, with 4 and 1 held, the search passes 4 and 1 and
        // returns 2.
        if (up)
            value = value == max ? min : value + 1;
        else
            value = value == min ? max : value - 1;
    }
    return value;
}

gxIntProperty::gxIntProperty(wxObject* owner, const wxString& label, const wxString& name,
                             int flags, int value)
{
    Init(owner, label, name, flags, value);
}

gxIntProperty& gxIntProperty::operator=(const gxIntProperty& other)
{
    if (this == &other)
        return *this;
    m_value = other.m_value;
    CopyIdentityFrom(other);
    return *this;
}

void gxIntProperty::Init(wxObject* owner, const wxString& label, const wxString& name, int flags,
                         int value)
{
    Set(owner, label, name, flags);
    m_value = value;
}

void gxIntProperty::SetMinAndMax(int min, int max)
{
    m_min = min;
    m_max = max;
}

int gxIntProperty::UniqueCheck(int value, bool up)
{
    // Besides a missing pool, this keeps out a reversed range, whose distance would wrap to a huge
    // number of attempts.
    if (!m_pool || m_max <= m_min)
        return value;
    return static_cast<int>(gxUniqueValue(this, m_pool, static_cast<uint32_t>(value),
                                          static_cast<uint32_t>(m_min),
                                          static_cast<uint32_t>(m_max), up));
}

int gxIntProperty::Normalise(int value)
{
    // Only a value that crosses an end in the direction of the change wraps.
    const bool up = value >= m_value;
    // With range 1..10, going from 10 to 11 gives 1 and from 1 to 0 gives 10. In range 10..20 a
    // current 0 may rise to 5 and stay there, since no end was crossed in that direction.
    if (up && value > m_max)
        value = m_min;
    else if (!up && value < m_min)
        value = m_max;
    // The direction is passed on so that the search for a free number continues the way the value
    // was moving.
    return HasFlag(gxPROP_UNIQUE) ? UniqueCheck(value, up) : value;
}

void gxIntProperty::SetValue(int value)
{
    // Must come before the comparison, so that the changed mark reflects the number actually
    // stored.
    value = Normalise(value);
    if (value != m_value)
        SetChanged(true);
    m_value = value;
}

wxPGProperty* gxIntProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    wxPGProperty* row = new wxIntProperty(GetLabel(), GetName(), m_value);
    // The spin editor does not exist until the additional editors are registered, so this has to
    // precede SetEditor.
    wxPropertyGrid::RegisterAdditionalEditors();
    row->SetEditor(wxPGEditor_SpinCtrl);
    if (grid)
        grid->Append(row);
    return row;
}

bool gxIntProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* /*previous*/)
{
    // Auto-increment belongs to the unsigned type only.
    const long typed = gxGetVariantLong(row->GetValue());
    m_value = Normalise(static_cast<int>(static_cast<uint32_t>(typed)));
    // True when the stored number is not the typed one, for example when 11 wrapped to 1 or a held
    // number was stepped over.
    return static_cast<long>(m_value) != typed;
}

void gxIntProperty::InvalidateCheck(wxPGProperty* row)
{
    if (row->GetName() == "null" || gxGetVariantLong(row->GetValue()) != m_value)
        row->SetValueToUnspecified();
}

void gxIntProperty::SaveToXml(wxXmlNode* element)
{
    element->AddAttribute(GetXmlName(), wxString::Format("%d", m_value));
}

void* gxIntProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(m_value);
}

void gxIntProperty::UndoProperty(void* snapshot)
{
    // Not sent through SetValue, which could wrap the old number or move it past one that another
    // object now holds.
    if (const auto* value = UndoSnapshotValue<int>(snapshot))
        m_value = *value;
}

void gxIntProperty::SetValueFromVariant(wxVariant value, int /*index*/)
{
    SetValue(static_cast<int>(static_cast<uint32_t>(gxGetVariantLong(value))));
}

wxString gxIntProperty::GetValueString(wxPGProperty* /*row*/)
{
    return wxString::Format("%d", m_value);
}

int gxIntProperty::CompareWith(gxProperty* other)
{
    const auto* o = dynamic_cast<const gxIntProperty*>(other);
    if (!o || o->m_value == m_value)
        return 0;
    return m_value > o->m_value ? 1 : -1;
}

void gxIntProperty::AddToTLV(Tlv* list)
{
    list->WriteInt(GetTlvTag(), m_value);
}

void gxIntProperty::HandleTLV(Tlv* item)
{
    // A received number obeys the range and unique rules too, so the stored value may differ from
    // the item's.
    SetValue(Tlv::ReadInt(item->GetItemData(), item->GetItemLength()));
}

bool gxIntProperty::ValueIsEqualToTlvValue(Tlv* item)
{
    return Tlv::ReadInt(item->GetItemData(), item->GetItemLength()) == m_value;
}

/*
 * Keeps one unsigned number and carries it between a grid row, XML, TLV, variants and undo
 * snapshots. SetValue, and with it variant and TLV input, runs the number through Normalise, which
 * wraps it at the ends of the range and, for unique properties, goes on to UniqueCheck. Grid edits
 * follow the same rule unless auto-increment takes over, and they leave the changed mark alone.
 * Init, assignment and undo store the number unchecked, so a stored value can lie outside the
 * range.
 */
#include "gxUIntProperty.h"

#include "gxIntProperty.h"
#include "Object/Tlv.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(gxUIntProperty, gxProperty);

gxUIntProperty::gxUIntProperty(wxObject* owner, const wxString& label, const wxString& name,
                               int flags, unsigned int value)
{
    Init(owner, label, name, flags, value);
}

gxUIntProperty& gxUIntProperty::operator=(const gxUIntProperty& other)
{
    if (this == &other)
        return *this;
    // Range, pool and display base are not copied; the target goes on with its own.
    m_value = other.m_value;
    CopyIdentityFrom(other);
    return *this;
}

void gxUIntProperty::Init(wxObject* owner, const wxString& label, const wxString& name, int flags,
                          unsigned int value)
{
    Set(owner, label, name, flags);
    m_value = value;
}

void gxUIntProperty::SetMinAndMax(unsigned int min, unsigned int max)
{
    m_min = min;
    m_max = max;
}

unsigned int gxUIntProperty::UniqueCheck(unsigned int value, bool up)
{
    // A range of a single value leaves nothing to move to, so the value comes back unchanged.
    if (!m_pool || m_min == m_max)
        return value;
    return gxUniqueValue(this, m_pool, value, m_min, m_max, up);
}

unsigned int gxUIntProperty::Normalise(unsigned int value)
{
    // Only a value that crosses an end in the direction of the change wraps.
    const bool up = value >= m_value;
    // With a range of 1 to 512, 513 after 512 becomes 1, and 0 after 1 becomes 512. With 600
    // stored, 550 counts as a step down and is kept, since it is not below the minimum.
    if (up && value > m_max)
        value = m_min;
    else if (!up && value < m_min)
        value = m_max;
    return HasFlag(gxPROP_UNIQUE) ? UniqueCheck(value, up) : value;
}

void gxUIntProperty::SetValue(unsigned int value)
{
    value = Normalise(value);
    // Compares the normalised number: with 1 stored in a range of 1 to 512, 513 wraps back to 1
    // and sets no mark.
    if (value != m_value)
        SetChanged(true);
    m_value = value;
}

wxString gxUIntProperty::GetHexString(wxPGProperty* /*row*/) const
{
    return wxString::Format("%1X-%1X", (m_value / 16) % 16, m_value % 16);
}

wxPGProperty* gxUIntProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    wxPGProperty* row = new wxUIntProperty(GetLabel(), GetName(), m_value);
    row->SetAttribute(wxPG_UINT_BASE, m_displayBase);
    if (m_displayBase == 10)
    {
        // wxPGEditor_SpinCtrl is null until the additional editors are registered, so this call
        // must come before the editor is set.
        wxPropertyGrid::RegisterAdditionalEditors();
        row->SetEditor(wxPGEditor_SpinCtrl);
    }
    if (grid)
        grid->Append(row);
    return row;
}

bool gxUIntProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* previous)
{
    const long typed = gxGetVariantLong(row->GetValue());
    // Null when there is no previous property or it has another type; the typed number then goes
    // through Normalise. With 7 before and a step of 1, this object gets 8 whatever was typed.
    const auto* before = dynamic_cast<const gxUIntProperty*>(previous);
    if (HasFlag(gxPROP_AUTO_INCREMENT) && !HasFlag(gxPROP_UNIQUE) && before)
    {
        // Counts on from the object before, past the range on purpose.
        m_value = before->m_value + static_cast<unsigned int>(GetAutoIncrementStep());
    }
    else
    {
        m_value = Normalise(static_cast<unsigned int>(typed));
    }
    // True when the stored number is not the one in the row, as after a wrap or a count.
    return static_cast<long>(m_value) != typed;
}

void gxUIntProperty::InvalidateCheck(wxPGProperty* row)
{
    const wxVariant value = row->GetValue();
    if (row->GetName() == "null" || value.IsNull() ||
        static_cast<unsigned int>(gxGetVariantLong(value)) != m_value)
        row->SetValueToUnspecified();
}

void gxUIntProperty::SaveToXml(wxXmlNode* element)
{
    // 3000000000 is written as -1294967296.
    element->AddAttribute(GetXmlName(), wxString::Format("%d", static_cast<int>(m_value)));
}

void* gxUIntProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(m_value);
}

void gxUIntProperty::UndoProperty(void* snapshot)
{
    if (const auto* value = UndoSnapshotValue<unsigned int>(snapshot))
        m_value = *value;
}

void gxUIntProperty::SetValueFromVariant(wxVariant value, int /*index*/)
{
    SetValue(static_cast<unsigned int>(gxGetVariantLong(value)));
}

wxString gxUIntProperty::GetValueString(wxPGProperty* row)
{
    // Given its row, the text in the row's own base, so that writing it back into a
    // hexadecimal row does not read decimal digits as hexadecimal ones.
    if (row && row->IsKindOf(wxCLASSINFO(wxUIntProperty)))
    {
        wxVariant value(static_cast<long>(m_value));
        return row->ValueToString(value, 0);
    }
    return wxString::Format("%u", m_value);
}

const wxString& gxUIntProperty::GetValueText(wxString& work)
{
    // Sixteen places are ample, as 32 bits need at most 10 digits. They are filled from the back:
    // 305 is written as 5, 0, 3 and first ends on the 3. The loop body runs at least once, so 0
    // gives "0".
    wchar_t digits[16];
    wchar_t* const end = digits + 16;
    wchar_t* first = end;
    unsigned int rest = m_value;
    do
    {
        *--first = static_cast<wchar_t>(L'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    work.assign(first, static_cast<size_t>(end - first));
    return work;
}

int gxUIntProperty::CompareWith(gxProperty* other)
{
    const auto* o = dynamic_cast<const gxUIntProperty*>(other);
    if (!o || o->m_value == m_value)
        return 0;
    return m_value > o->m_value ? 1 : -1;
}

wxVariant gxUIntProperty::GetValueAsVariant()
{
    // The step through int keeps the sign the same where long has 64 bits: 4294967295 gives -1
    // there too.
    return wxVariant(static_cast<long>(static_cast<int>(m_value)));
}

void gxUIntProperty::AddToTLV(Tlv* list)
{
    list->WriteInt(GetTlvTag(), static_cast<int32_t>(m_value));
}

void gxUIntProperty::HandleTLV(Tlv* item)
{
    SetValue(static_cast<unsigned int>(Tlv::ReadInt(item->GetItemData(), item->GetItemLength())));
}

bool gxUIntProperty::ValueIsEqualToTlvValue(Tlv* item)
{
    // Compares the bits as they arrive, without the range and unique rules that HandleTLV applies
    // through SetValue.
    return static_cast<unsigned int>(Tlv::ReadInt(item->GetItemData(), item->GetItemLength())) ==
           m_value;
}

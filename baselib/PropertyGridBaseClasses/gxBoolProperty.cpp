/*
 * Keeps one bool and carries it between the property grid, XML, TLV, undo snapshots and list
 * sorting. SetValue is the path that marks a change, and both SetValueFromVariant and HandleTLV go
 * through it. Init, UpdatePropertyValue and UndoProperty write the member directly and set no mark
 * here. InvalidateCheck works the other way round: it compares a row with the stored value and
 * blanks the row when they differ.
 */
#include "gxBoolProperty.h"

#include "gxIntProperty.h"
#include "Object/Tlv.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(gxBoolProperty, gxProperty);

gxBoolProperty::gxBoolProperty(wxObject* owner, const wxString& label, const wxString& name,
                               int flags, bool value)
{
    Init(owner, label, name, flags, value);
}

gxBoolProperty& gxBoolProperty::operator=(const gxBoolProperty& other)
{
    if (this == &other)
        return *this;
    m_value = other.m_value;
    CopyIdentityFrom(other);
    return *this;
}

void gxBoolProperty::Init(wxObject* owner, const wxString& label, const wxString& name, int flags,
                          bool value)
{
    Set(owner, label, name, flags);
    m_value = value;
}

void gxBoolProperty::SetValue(bool value)
{
    if (value != m_value)
        SetChanged(true);
    m_value = value;
}

wxPGProperty* gxBoolProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    wxPGProperty* row = new wxBoolProperty(GetLabel(), GetName(), m_value);
    row->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
    if (grid)
        grid->Append(row);
    return row;
}

bool gxBoolProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* /*previous*/)
{
    // The row's own bool rather than its caption, which a translation may change.
    const wxVariant value = row->GetValue();
    // The type test comes first because a row set to unspecified holds a null variant; such a row
    // reads as false.
    m_value = value.GetType() == "bool" && value.GetBool();
    return false;
}

void gxBoolProperty::InvalidateCheck(wxPGProperty* row)
{
    const wxString text = row->GetValue().MakeString();
    // MakeString writes a bool variant as 1 or 0, so a row holding 1 against a stored false is
    // blanked. A row that is already unspecified matches neither text.
    if (row->GetName() == "null" || (text == "1" && !m_value) || (text == "0" && m_value))
        row->SetValueToUnspecified();
}

void gxBoolProperty::SaveToXml(wxXmlNode* element)
{
    element->AddAttribute(GetXmlName(), m_value ? "True" : "False");
}

void* gxBoolProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(m_value);
}

void gxBoolProperty::UndoProperty(void* snapshot)
{
    // Restored without SetValue, so an undo sets no changed mark here.
    if (const auto* value = UndoSnapshotValue<bool>(snapshot))
        m_value = *value;
}

void gxBoolProperty::SetValueFromVariant(wxVariant value, int /*index*/)
{
    const wxString text = value.MakeString();
    SetValue(text == "yes" || text == "True" || gxGetVariantLong(value) != 0);
}

wxString gxBoolProperty::GetValueString(wxPGProperty* /*row*/)
{
    return m_value ? "yes" : "no";
}

wxString gxBoolProperty::GetColumnString()
{
    return m_value ? "Yes" : "No";
}

int gxBoolProperty::CompareWith(gxProperty* other)
{
    const auto* o = dynamic_cast<const gxBoolProperty*>(other);
    if (!o || o->m_value == m_value)
        return 0;
    // False sorts before true.
    return m_value ? 1 : -1;
}

void gxBoolProperty::AddToTLV(Tlv* list)
{
    list->WriteInt(GetTlvTag(), m_value ? 1 : 0);
}

void gxBoolProperty::HandleTLV(Tlv* item)
{
    // Zero and negative numbers give false.
    SetValue(Tlv::ReadInt(item->GetItemData(), item->GetItemLength()) > 0);
}

bool gxBoolProperty::ValueIsEqualToTlvValue(Tlv* item)
{
    return Tlv::ReadInt(item->GetItemData(), item->GetItemLength()) == (m_value ? 1 : 0);
}

#include "gxMultiIntProperty.h"

#include "Object/Tlv.h"

#include <wx/propgrid/property.h>
#include <wx/xml/xml.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(gxMultiIntProperty, gxMultiProperty);

gxMultiIntProperty::gxMultiIntProperty(wxObject* owner, const wxString& label,
                                       const wxArrayString& subLabels, int flags)
{
    Init(owner, label, subLabels, flags);
}

void gxMultiIntProperty::Init(wxObject* owner, const wxString& label,
                              const wxArrayString& subLabels, int flags)
{
    wxArrayString labels = subLabels;
    InitPt(owner, label, &labels, flags);
}

void gxMultiIntProperty::InitPt(wxObject* owner, const wxString& label, wxArrayString* subLabels,
                                int flags)
{
    Set(owner, label, label, flags);
    m_title = label;
    SetLabels(*subLabels);
    m_values.assign(GetChildrenCount(), 0);
}

size_t gxMultiIntProperty::GetValueCount() const
{
    return std::min<size_t>(GetChildrenCount(), m_values.size());
}

void gxMultiIntProperty::SetValue(int value, unsigned int index)
{
    if (!IsValidIndex(index, m_values.size()))
        return;
    if (value != m_values[index])
        SetChanged(true);
    m_values[index] = value;
}

int gxMultiIntProperty::GetValue(unsigned int index) const
{
    return IsValidIndex(index, m_values.size()) ? m_values[index] : 0;
}

void gxMultiIntProperty::UpdateLabels(const wxArrayString& subLabels)
{
    SetLabels(subLabels);
    m_values.resize(GetChildrenCount(), 0);
}

void gxMultiIntProperty::CopyPropertyFrom(gxMultiProperty* source)
{
    const auto* other = dynamic_cast<gxMultiIntProperty*>(source);
    if (!other)
        return;
    const size_t count = std::min(GetValueCount(), other->GetValueCount());
    for (size_t i = 0; i < count; ++i)
        SetValue(other->m_values[i], static_cast<unsigned int>(i));
}

wxArrayString gxMultiIntProperty::GetRowTexts() const
{
    wxArrayString texts;
    for (size_t i = 0; i < GetValueCount(); ++i)
        texts.Add(wxString::Format("%d", m_values[i]));
    return texts;
}

wxPGProperty* gxMultiIntProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    return AddRowsToGrid(grid, GetRowTexts());
}

bool gxMultiIntProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* /*previous*/)
{
    const int editIndex = GetMultiEditIndex();
    if (row->GetChildCount() > 0)
    {
        ForEachSummaryItem(row, [&](unsigned int index, const wxString& item) {
            double number = 0;
            if (index >= GetValueCount() || !GetCurrentItemValue(item, editIndex, &number))
                return;
            m_values[index] = ToInt(number);
            SetChildRowText(row, index, wxString::FromCDouble(number, 0));
        });
        return false;
    }
    const int index = GetChildRowIndex(row);
    double number = 0;
    if (index >= 0 && static_cast<size_t>(index) < GetValueCount() &&
        GetCurrentItemValue(GetRowText(row), editIndex, &number))
        m_values[static_cast<size_t>(index)] = ToInt(number);
    SetSummaryText(row->GetParent(), GetRowTexts());
    return false;
}

void gxMultiIntProperty::InvalidateCheck(wxPGProperty* row)
{
    if (row->GetChildCount() > 0)
        return;
    const int index = GetChildRowIndex(row);
    if (index < 0 || static_cast<size_t>(index) >= GetValueCount())
        return;
    double shown = 0;
    if (!GetRowText(row).ToCDouble(&shown))
        shown = 0;
    if (shown != m_values[static_cast<size_t>(index)])
        SetRowUnspecified(row);
}

void gxMultiIntProperty::SaveToXml(wxXmlNode* element)
{
    wxXmlNode* own = AddXmlElement(element, m_title);
    for (size_t i = 0; i < GetValueCount(); ++i)
        own->AddAttribute(GetXmlName(GetSubLabel(i)), wxString::Format("%d", m_values[i]));
}

bool gxMultiIntProperty::HandleXmlNode(wxXmlNode* element)
{
    wxXmlNode* own = GetFirstChildElement(element);
    return own && ReadXmlAttributes(own);
}

void* gxMultiIntProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(m_values);
}

void gxMultiIntProperty::UndoProperty(void* snapshot)
{
    RestoreValues(m_values, snapshot);
}

void gxMultiIntProperty::SetValueFromVariant(wxVariant value, int index)
{
    SetValue(ToInt(GetVariantNumber(value)), static_cast<unsigned int>(index));
}

wxString gxMultiIntProperty::GetValueString(wxPGProperty* /*row*/)
{
    wxString text;
    for (size_t i = 0; i < GetValueCount(); ++i)
        text += GetSubLabel(i) + wxString::Format("=%d,", m_values[i]);
    return text;
}

void gxMultiIntProperty::AddToTLV(Tlv* list)
{
    Tlv nested(GetTlvTag(), list);
    for (size_t i = 0; i < GetValueCount(); ++i)
        nested.WriteInt(static_cast<uint32_t>(i + 1), m_values[i]);
}

void gxMultiIntProperty::HandleTLV(Tlv* item)
{
    ForEachInnerItem(item, [this](uint32_t tag, Tlv* inner) {
        if (tag >= 1 && tag <= GetValueCount())
            SetValue(Tlv::ReadInt(inner->GetItemData(), inner->GetItemLength()), tag - 1);
        return true;
    });
}

bool gxMultiIntProperty::ValueIsEqualToTlvValue(Tlv* item)
{
    bool equal = true;
    ForEachInnerItem(item, [&](uint32_t tag, Tlv* inner) {
        equal = tag >= 1 && tag <= GetValueCount() &&
                Tlv::ReadInt(inner->GetItemData(), inner->GetItemLength()) == m_values[tag - 1];
        return equal;
    });
    return equal;
}

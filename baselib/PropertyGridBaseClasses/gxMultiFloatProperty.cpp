#include "gxMultiFloatProperty.h"

#include "Object/Tlv.h"

#include <wx/propgrid/property.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(gxMultiFloatProperty, gxMultiProperty);

namespace
{
// The "%f" text of XML and TLV, with a decimal point whatever the locale.
wxString FixedText(float value)
{
    return wxString::FromCDouble(value, 6);
}

wxString RowText(double value)
{
    return wxString::FromCDouble(value, 2);
}

constexpr double kShownTolerance = 0.00001;
} // namespace

gxMultiFloatProperty::gxMultiFloatProperty(wxObject* owner, const wxString& label,
                                           const wxArrayString& subLabels, int flags)
{
    Init(owner, label, subLabels, flags);
}

void gxMultiFloatProperty::Init(wxObject* owner, const wxString& label,
                                const wxArrayString& subLabels, int flags)
{
    Set(owner, label, label, flags);
    m_title = label;
    SetLabels(subLabels);
    m_values.assign(GetChildrenCount(), 0.0f);
}

size_t gxMultiFloatProperty::GetValueCount() const
{
    return std::min<size_t>(GetChildrenCount(), m_values.size());
}

void gxMultiFloatProperty::SetValue(float value, unsigned int index)
{
    if (!IsValidIndex(index, m_values.size()))
        return;
    if (!(value == m_values[index]))
        SetChanged(true);
    m_values[index] = value;
}

float gxMultiFloatProperty::GetValue(unsigned int index) const
{
    return IsValidIndex(index, m_values.size()) ? m_values[index] : 0.0f;
}

void gxMultiFloatProperty::CopyPropertyFrom(gxMultiProperty* source)
{
    const auto* other = dynamic_cast<gxMultiFloatProperty*>(source);
    if (!other)
        return;
    const size_t count = std::min(GetValueCount(), other->GetValueCount());
    for (size_t i = 0; i < count; ++i)
        SetValue(other->m_values[i], static_cast<unsigned int>(i));
}

wxArrayString gxMultiFloatProperty::GetRowTexts() const
{
    wxArrayString texts;
    for (size_t i = 0; i < GetValueCount(); ++i)
        texts.Add(RowText(m_values[i]));
    return texts;
}

wxPGProperty* gxMultiFloatProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    return AddRowsToGrid(grid, GetRowTexts());
}

bool gxMultiFloatProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* /*previous*/)
{
    const int editIndex = GetMultiEditIndex();
    if (row->GetChildCount() > 0)
    {
        ForEachSummaryItem(row, [&](unsigned int index, const wxString& item) {
            double number = 0;
            if (index >= GetValueCount() || !GetCurrentItemValue(item, editIndex, &number))
                return;
            m_values[index] = ToFloat(number);
            SetChildRowText(row, index, RowText(number));
        });
        return false;
    }
    const int index = GetChildRowIndex(row);
    double number = 0;
    if (index >= 0 && static_cast<size_t>(index) < GetValueCount() &&
        GetCurrentItemValue(GetRowText(row), editIndex, &number))
        m_values[static_cast<size_t>(index)] = ToFloat(number);
    SetSummaryText(row->GetParent(), GetRowTexts());
    return false;
}

void gxMultiFloatProperty::InvalidateCheck(wxPGProperty* row)
{
    if (row->GetChildCount() > 0)
        return;
    const int index = GetChildRowIndex(row);
    if (index < 0 || static_cast<size_t>(index) >= GetValueCount())
        return;
    double shown = 0;
    if (!GetRowText(row).ToCDouble(&shown))
        shown = 0;
    if (std::fabs(shown - m_values[static_cast<size_t>(index)]) > kShownTolerance)
        SetRowUnspecified(row);
}

void gxMultiFloatProperty::SaveToXml(wxXmlNode* element)
{
    wxXmlNode* own = AddXmlElement(element, m_title);
    for (size_t i = 0; i < GetValueCount(); ++i)
        own->AddAttribute(GetXmlName(GetSubLabel(i)), FixedText(m_values[i]));
}

bool gxMultiFloatProperty::HandleXmlNode(wxXmlNode* element)
{
    wxXmlNode* own = GetFirstChildElement(element);
    return own && ReadXmlAttributes(own);
}

void* gxMultiFloatProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(m_values);
}

void gxMultiFloatProperty::UndoProperty(void* snapshot)
{
    RestoreValues(m_values, snapshot);
}

void gxMultiFloatProperty::SetValueFromVariant(wxVariant value, int index)
{
    SetValue(ToFloat(GetVariantNumber(value)), static_cast<unsigned int>(index));
}

wxString gxMultiFloatProperty::GetValueString(wxPGProperty* /*row*/)
{
    wxString text;
    for (size_t i = 0; i < GetValueCount(); ++i)
        text += GetSubLabel(i) + "=" + FixedText(m_values[i]) + ",";
    return text;
}

void gxMultiFloatProperty::AddToTLV(Tlv* list)
{
    Tlv nested(GetTlvTag(), list);
    for (size_t i = 0; i < GetValueCount(); ++i)
        WriteTLVString(&nested, static_cast<int>(i + 1), FixedText(m_values[i]));
}

void gxMultiFloatProperty::HandleTLV(Tlv* item)
{
    ForEachInnerItem(item, [this](uint32_t tag, Tlv* inner) {
        double number = 0;
        if (tag >= 1 && tag <= GetValueCount() &&
            ReadTLVString(inner, gxTLV_STRING_READ_SIZE).ToCDouble(&number))
            SetValue(ToFloat(number), tag - 1);
        return true;
    });
}

bool gxMultiFloatProperty::ValueIsEqualToTlvValue(Tlv* item)
{
    bool equal = true;
    ForEachInnerItem(item, [&](uint32_t tag, Tlv* inner) {
        if (tag < 1 || tag > GetValueCount())
            return equal = false;
        double number = 0;
        if (ReadTLVString(inner, gxTLV_STRING_READ_SIZE).ToCDouble(&number))
            equal = number == static_cast<double>(m_values[tag - 1]);
        return equal;
    });
    return equal;
}

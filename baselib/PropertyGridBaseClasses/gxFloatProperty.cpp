/*
 * Holds one single-precision number and converts it to and from grid doubles, variants and
 * locale-free text for XML and TLV. SetValue is where the changed mark is set; Init, undo and grid
 * edits write the value directly. Unreadable variant text becomes 0, while an unreadable TLV item
 * is ignored.
 */
#include "gxFloatProperty.h"

#include "Object/Tlv.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(gxFloatProperty, gxProperty);

namespace
{
// The "%f" text of XML and TLV, with a decimal point whatever the locale.
wxString FixedText(float value)
{
    return wxString::FromCDouble(value, 6);
}

// A text must be a number as a whole; anything unreadable gives 0.
double VariantToDouble(const wxVariant& value)
{
    if (value.IsNull())
        return 0;
    double number = 0;
    // The parsed number is used only on success: "1.5" gives 1.5, but "1.5 s" gives 0.
    if (value.GetType() == "string")
        return value.GetString().ToCDouble(&number) ? number : 0;
    return value.Convert(&number) ? number : 0;
}
} // namespace

gxFloatProperty::gxFloatProperty(wxObject* owner, const wxString& label, const wxString& name,
                                 int flags, float value)
{
    Init(owner, label, name, flags, value);
}

gxFloatProperty& gxFloatProperty::operator=(const gxFloatProperty& other)
{
    if (this == &other)
        return *this;
    m_value = other.m_value;
    CopyIdentityFrom(other);
    return *this;
}

void gxFloatProperty::Init(wxObject* owner, const wxString& label, const wxString& name, int flags,
                           float value)
{
    Set(owner, label, name, flags);
    m_value = value;
}

void gxFloatProperty::SetValue(float value)
{
    if (!(value == m_value))
        SetChanged(true);
    m_value = value;
}

wxPGProperty* gxFloatProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    wxPGProperty* row = new wxFloatProperty(GetLabel(), GetName(), m_value);
    row->SetAttribute(wxPG_FLOAT_PRECISION, m_precision);
    if (grid)
        grid->Append(row);
    return row;
}

bool gxFloatProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* /*previous*/)
{
    const double typed = VariantToDouble(row->GetValue());
    m_value = ToFloat(typed);
    // Typing 0.5 returns false because a float holds it exactly; 0.1 becomes about 0.1000000015
    // and returns true.
    return static_cast<double>(m_value) != typed;
}

void gxFloatProperty::InvalidateCheck(wxPGProperty* row)
{
    const wxVariant value = row->GetValue();
    // The type test must precede GetDouble, which needs a double. It also catches a null value, so
    // an unspecified row stays unspecified.
    if (row->GetName() == "null" || value.GetType() != "double" ||
        value.GetDouble() != static_cast<double>(m_value))
        row->SetValueToUnspecified();
}

void gxFloatProperty::SaveToXml(wxXmlNode* element)
{
    element->AddAttribute(GetXmlName(), FixedText(m_value));
}

void* gxFloatProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(m_value);
}

void gxFloatProperty::UndoProperty(void* snapshot)
{
    if (const auto* value = UndoSnapshotValue<float>(snapshot))
        m_value = *value;
}

void gxFloatProperty::SetValueFromVariant(wxVariant value, int /*index*/)
{
    SetValue(ToFloat(VariantToDouble(value)));
}

wxString gxFloatProperty::GetValueString(wxPGProperty* /*row*/)
{
    // Rounded for display: 1.239 gives "1.24" here, whereas FixedText gives "1.239000".
    return wxString::FromCDouble(m_value, 2);
}

int gxFloatProperty::CompareWith(gxProperty* other)
{
    const auto* o = dynamic_cast<const gxFloatProperty*>(other);
    if (!o)
        return 0;
    if (m_value > o->m_value)
        return 1;
    // A NaN is neither greater nor smaller, so it compares as 0, the same result as for another
    // property type.
    return m_value < o->m_value ? -1 : 0;
}

void gxFloatProperty::AddToTLV(Tlv* list)
{
    WriteTLVString(list, static_cast<int>(GetTlvTag()), FixedText(m_value));
}

void gxFloatProperty::HandleTLV(Tlv* item)
{
    double number = 0;
    if (ReadTLVString(item, gxTLV_STRING_READ_SIZE).ToCDouble(&number))
        SetValue(ToFloat(number));
}

bool gxFloatProperty::ValueIsEqualToTlvValue(Tlv* item)
{
    double number = 0;
    if (!ReadTLVString(item, gxTLV_STRING_READ_SIZE).ToCDouble(&number))
        return false;
    // Both sides are compared as floats: the text 0.100000 equals a stored 0.1f, which it would
    // not as a double.
    return ToFloat(number) == m_value;
}

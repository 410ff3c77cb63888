/*
 * Keeps one integer chosen from a label/value list, together with the text shown for it, and moves
 * it between grid rows, XML, TLV items, variants and undo snapshots. Grid edits and variants pass
 * through SetValueFromVariant, which lets the owner refresh the list and then maps the number to
 * an existing choice. Init and TLV items go straight to SetValue, so there a number outside the
 * list is kept. SetValue pairs value and text, and undo restores the pair without consulting the
 * list.
 */
#include "gxEnumProperty.h"

#include "gxIntProperty.h"
#include "Object/Tlv.h"
#include "Object/gxObjectWithProperties.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

wxIMPLEMENT_DYNAMIC_CLASS(gxEnumProperty, gxProperty);

namespace
{
// The leading numeric part of a text as strtod reads it, but with a decimal point in every
// locale: leading blanks, an optional sign, then the longest number; 0 without one.
double LeadingNumber(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const char* start = utf8.data();
    const char* end = start + std::strlen(start);
    while (start != end && std::isspace(static_cast<unsigned char>(*start)))
        ++start;
    // from_chars rejects a leading plus, so it is skipped here. "+-5" keeps its plus and therefore
    // fails to 0 instead of being read as -5.
    if (start != end && *start == '+' && end - start > 1 && start[1] != '-')
        ++start;
    double number = 0;
    const std::from_chars_result read = std::from_chars(start, end, number);
    // An unread tail is ignored, so "12abc" gives 12; a number outside double's range gives 0.
    return read.ec == std::errc() ? number : 0;
}

const char* const kUnknownChoice = "?";
} // namespace

double gxGetVariantTruncated(const wxVariant& value)
{
    if (value.IsNull())
        return 0;
    double number = 0;
    // Text does not go through Convert, which follows the locale and rejects trailing characters.
    // "3.7 dB" gives 3.7 here and 3 after truncation.
    if (value.GetType() == "string")
        number = LeadingNumber(value.GetString());
    else if (!value.Convert(&number))
        return 0;
    return std::trunc(number);
}

wxPGChoices gxCopyChoices(const wxPGChoices& choices)
{
    // Copy() cannot copy the shared empty list.
    return choices.IsOk() ? choices.Copy() : wxPGChoices();
}

int gxFindChoiceByNumber(const wxPGChoices& choices, double number)
{
    // Comparing as doubles avoids narrowing: 4294967297 matches no choice, where a cast to 32 bits
    // would turn it into 1.
    for (unsigned int i = 0; i < choices.GetCount(); ++i)
        if (static_cast<double>(choices.GetValue(i)) == number)
            return static_cast<int>(i);
    return -1;
}

gxEnumProperty::gxEnumProperty(wxObject* owner, const wxString& label, const wxPGChoices& choices,
                               const wxString& name, int flags, int value)
{
    Init(owner, label, choices, name, flags, value);
}

gxEnumProperty& gxEnumProperty::operator=(const gxEnumProperty& other)
{
    if (this == &other)
        return *this;
    // The target keeps its own choice list, which may lack this value, so the shown text is copied
    // rather than looked up.
    m_value = other.m_value;
    m_shownText = other.m_shownText;
    CopyIdentityFrom(other);
    return *this;
}

void gxEnumProperty::Init(wxObject* owner, const wxString& label, const wxPGChoices& choices,
                          const wxString& name, int flags, int value)
{
    Set(owner, label, name, flags);
    // The list must be in place before SetValue, which looks the label up in it.
    m_choices = gxCopyChoices(choices);
    SetValue(value);
}

void gxEnumProperty::SetValue(int value)
{
    if (value != m_value)
        SetChanged(true);
    m_value = value;
    // Looked up even when the value is unchanged, because the owner may have replaced the list
    // since the last call.
    const int index = m_choices.Index(value);
    m_shownText = index >= 0 ? m_choices.GetLabel(static_cast<unsigned int>(index))
                             : wxString(kUnknownChoice);
}

void gxEnumProperty::AskOwnerForChoices()
{
    if (gxObjectWithProperties* owner = GetOwnerObject())
        owner->GetNewChoices(this, &m_choices);
}

wxPGProperty* gxEnumProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    AskOwnerForChoices();
    // The row gets its own entries; a plain copy would share them, and a change on one side would
    // show on the other.
    wxPGChoices rowChoices = gxCopyChoices(m_choices);
    wxPGProperty* row = new wxEnumProperty(GetLabel(), GetName(), rowChoices, m_value);
    if (grid)
        grid->Append(row);
    return row;
}

bool gxEnumProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* /*previous*/)
{
    SetValueFromVariant(row->GetValue(), 0);
    return false;
}

void gxEnumProperty::InvalidateCheck(wxPGProperty* row)
{
    const wxVariant value = row->GetValue();
    // Null is tested on its own because gxGetVariantLong turns it into 0, which would pass for a
    // stored 0.
    if (row->GetName() == "null" || value.IsNull() || gxGetVariantLong(value) != m_value)
        row->SetValueToUnspecified();
}

void gxEnumProperty::SaveToXml(wxXmlNode* element)
{
    element->AddAttribute(GetXmlName(), wxString::Format("%d", m_value));
}

void* gxEnumProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(UndoSnapshot{m_value, m_shownText});
}

void gxEnumProperty::UndoProperty(void* snapshot)
{
    const auto* saved = UndoSnapshotValue<UndoSnapshot>(snapshot);
    if (!saved)
        return;
    // Written directly, so undo does not set the changed mark and the old text returns even if the
    // list no longer has the value.
    m_value = saved->value;
    m_shownText = saved->shownText;
}

void gxEnumProperty::SetValueFromVariant(wxVariant value, int /*index*/)
{
    if (value.IsNull() || !GetOwner())
        return;
    AskOwnerForChoices();
    // With choices 10, 20 and 30, the number 20.9 is cut to 20 and selects it, while 25 is not
    // found and ends as 10.
    int index = gxFindChoiceByNumber(m_choices, gxGetVariantTruncated(value));
    if (index < 0)
    {
        if (m_choices.GetCount() == 0)
            return;
        index = 0;
    }
    SetValue(m_choices.GetValue(static_cast<unsigned int>(index)));
}

wxString gxEnumProperty::GetValueString(wxPGProperty* /*row*/)
{
    // The number rather than the label, so that HeldValues in gxIntProperty.cpp can parse it
    // during a uniqueness search.
    return wxString::Format("%d", m_value);
}

int gxEnumProperty::CompareWith(gxProperty* other)
{
    const auto* o = dynamic_cast<const gxEnumProperty*>(other);
    if (!o || o->m_value == m_value)
        return 0;
    return m_value > o->m_value ? 1 : -1;
}

void gxEnumProperty::AddToTLV(Tlv* list)
{
    list->WriteInt(GetTlvTag(), m_value);
}

void gxEnumProperty::HandleTLV(Tlv* item)
{
    SetValue(Tlv::ReadInt(item->GetItemData(), item->GetItemLength()));
}

bool gxEnumProperty::ValueIsEqualToTlvValue(Tlv* item)
{
    return Tlv::ReadInt(item->GetItemData(), item->GetItemLength()) == m_value;
}

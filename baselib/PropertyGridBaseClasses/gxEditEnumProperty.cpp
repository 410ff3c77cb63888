/*
 * Keeps a number together with its position in a choice list and its shown text; position -1 means
 * a free number that was matched to no choice. Input arrives by two routes: SetNumber for plain
 * numbers and SetFromVariant for grid values, variants and XML text. Both end in Store, directly
 * or through Choose, so the three members change together and a difference marks the property
 * changed. Each caller names how a refusal is reported, a message box or a log line. Init, undo
 * and assignment write the members without Store.
 */
#include "gxEditEnumProperty.h"

#include "gxEnumProperty.h"
#include "gxIntProperty.h"
#include "Object/Tlv.h"
#include "Object/gxObjectWithProperties.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

#include <cstdio>

wxIMPLEMENT_DYNAMIC_CLASS(gxEditEnumProperty, gxProperty);

namespace
{
const char* const kValueMessage = "Please fill in a value between %d and %d";
const char* const kNumberMessage = "Please fill in a number between %d and %d";
} // namespace

gxEditEnumProperty::gxEditEnumProperty(wxObject* owner, const wxString& label,
                                       const wxPGChoices& choices, const wxString& name, int flags,
                                       int index)
{
    Init(owner, label, choices, name, flags, index);
}

gxEditEnumProperty& gxEditEnumProperty::operator=(const gxEditEnumProperty& other)
{
    if (this == &other)
        return *this;
    // Choices, range and TLV form stay the target's own, so the copied position counts in the
    // target's list.
    m_value = other.m_value;
    m_Index = other.m_Index;
    m_shownText = other.m_shownText;
    CopyIdentityFrom(other);
    return *this;
}

void gxEditEnumProperty::Init(wxObject* owner, const wxString& label, const wxPGChoices& choices,
                              const wxString& name, int flags, int index)
{
    Set(owner, label, name, flags);
    m_Choices = gxCopyChoices(choices);
    // The unsigned casts let one comparison refuse both ends: -1 turns into a huge number and
    // fails like an index past the end. The value, position and shown text then keep what they
    // held.
    const bool exists = (unsigned int)m_Choices.GetCount() > (unsigned int)index;
    wxASSERT_MSG(exists, "(unsigned int)m_Choices.GetCount() > (unsigned int)m_Index");
    if (!exists)
        return;
    m_Index = index;
    m_value = m_Choices.GetValue(static_cast<unsigned int>(index));
    m_shownText = m_Choices.GetLabel(static_cast<unsigned int>(index));
}

void gxEditEnumProperty::SetMinAndMax(int min, int max)
{
    m_min = min;
    m_max = max;
}

int gxEditEnumProperty::CheckChoiceArray(int value) const
{
    return m_Choices.Index(value);
}

bool gxEditEnumProperty::Accepts(long long number, const char* message, Refusal refusal) const
{
    // Checked as long long, before any narrowing to int, so 5000000000 is refused instead of being
    // cut to some number within the range.
    if (number >= m_min && number <= m_max)
        return true;
    if (refusal == Refusal::AskUser)
    {
        wxMessageBox(wxString::Format(wxGetTranslation(message), m_min, m_max),
                     wxGetTranslation("Message"), wxOK | wxCENTRE);
        return false;
    }
    const wxString line = wxString::Format("%s: value %lld refused, allowed %d..%d\n", GetName(),
                                           number, m_min, m_max);
    std::fputs(line.utf8_str(), stdout);
    return false;
}

void gxEditEnumProperty::Store(int value, int index, const wxString& shownText)
{
    if (value != m_value || index != m_Index || shownText != m_shownText)
        SetChanged(true);
    m_value = value;
    m_Index = index;
    m_shownText = shownText;
}

// The index must be a valid position in m_Choices, as it is not checked here.
void gxEditEnumProperty::Choose(int index)
{
    const auto at = static_cast<unsigned int>(index);
    Store(m_Choices.GetValue(at), index, m_Choices.GetLabel(at));
}

void gxEditEnumProperty::SetNumber(long long number, Refusal refusal)
{
    // The range check comes before the choice lookup, so on this path a choice whose value lies
    // outside min..max is refused. SetFromVariant looks for a choice first and takes it without a
    // range check.
    if (!Accepts(number, kValueMessage, refusal))
        return;
    const int value = static_cast<int>(number);
    const int index = CheckChoiceArray(value);
    // With choices carrying 0, 10 and 20, the number 10 selects position 1 and shows its label,
    // while 15 is stored with position -1 and shown as "15".
    if (index >= 0)
        Choose(index);
    else
        Store(value, -1, wxString::Format("%d", value));
}

void gxEditEnumProperty::SetValue(int value)
{
    SetNumber(value, Refusal::AskUser);
}

void gxEditEnumProperty::SetValue(const wxString& text)
{
    SetNumber(gxLeadingWholeNumber(text), Refusal::AskUser);
}

void gxEditEnumProperty::SetFromVariant(const wxVariant& value, Refusal refusal)
{
    // An unspecified row gives a null value, which leaves the property unchanged.
    if (value.IsNull())
        return;
    const int index = gxFindChoiceByNumber(m_Choices, gxGetVariantTruncated(value));
    if (index >= 0)
    {
        Choose(index);
        return;
    }
    const wxString text = value.MakeString();
    long long number = 0;
    // ToLongLong must consume the whole text, so "10.7" is ignored when no choice carries 10.
    // Accepts runs only after a successful conversion, so text that is no number brings up no
    // message.
    if (!text.ToLongLong(&number, 10) || !Accepts(number, kNumberMessage, refusal))
        return;
    // The text is kept as typed: "007" is stored as 7 but still shown as "007".
    Store(static_cast<int>(number), -1, text);
}

void gxEditEnumProperty::SetValueFromVariant(wxVariant value, int /*index*/)
{
    SetFromVariant(value, Refusal::AskUser);
}

wxPGProperty* gxEditEnumProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    // The owner may replace the choices just before the row is built, so the stored position is
    // checked against the list again below and the shown text serves when it no longer fits.
    if (gxObjectWithProperties* owner = GetOwnerObject())
        owner->GetNewChoices(this, &m_Choices);
    const bool chosen = m_Index >= 0 && static_cast<unsigned int>(m_Index) < m_Choices.GetCount();
    const wxString text = chosen ? m_Choices.GetLabel(static_cast<unsigned int>(m_Index))
                                 : m_shownText;
    // wxPGChoices objects share their data when copied plainly; a separate copy keeps the row's
    // list apart from the property's.
    wxPGChoices rowChoices = gxCopyChoices(m_Choices);
    wxPGProperty* row = new wxEditEnumProperty(GetLabel(), GetName(), rowChoices, text);
    if (grid)
        grid->Append(row);
    return row;
}

bool gxEditEnumProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* /*previous*/)
{
    SetFromVariant(row->GetValue(), Refusal::AskUser);
    return false;
}

void gxEditEnumProperty::InvalidateCheck(wxPGProperty* row)
{
    // A picked choice holds its value; the row's text is then the choice's label.
    if (row->GetValueAsString() != m_shownText)
        row->SetValueToUnspecified();
}

void gxEditEnumProperty::SaveToXml(wxXmlNode* element)
{
    // A choice is saved by its number, not its label, so a file still finds the choice after the
    // label is reworded.
    const wxString text = m_Index >= 0 ? wxString::Format("%d", m_value) : m_shownText;
    SaveXmlText(element, text);
}

bool gxEditEnumProperty::HandleXmlNode(wxXmlNode* element)
{
    const wxString text = LoadXmlText(element);
    SetFromVariant(wxVariant(text), Refusal::Log);
    // Tells whether there was any text, not whether its number was accepted.
    return !text.empty();
}

void* gxEditEnumProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(UndoSnapshot{m_value, m_Index, m_shownText});
}

void gxEditEnumProperty::UndoProperty(void* snapshot)
{
    const auto* saved = UndoSnapshotValue<UndoSnapshot>(snapshot);
    if (!saved)
        return;
    // Written directly, so an undo sets no changed mark here.
    m_value = saved->value;
    m_Index = saved->index;
    m_shownText = saved->shownText;
}

int gxEditEnumProperty::CompareWith(gxProperty* other)
{
    const auto* o = dynamic_cast<const gxEditEnumProperty*>(other);
    if (!o || o->m_value == m_value)
        return 0;
    // Compared rather than subtracted, since the difference of two far-apart ints can overflow.
    return m_value > o->m_value ? 1 : -1;
}

void gxEditEnumProperty::AddToTLV(Tlv* list)
{
    if (m_numericTlv)
        list->WriteInt(GetTlvTag(), m_value);
    else
        WriteTLVString(list, static_cast<int>(GetTlvTag()), m_shownText);
}

void gxEditEnumProperty::HandleTLV(Tlv* item)
{
    if (m_numericTlv)
    {
        SetNumber(Tlv::ReadInt(item->GetItemData(), item->GetItemLength()), Refusal::Log);
        return;
    }
    const wxString text = ReadTLVString(item, gxTLV_STRING_READ_SIZE);
    // Labels are tried before numbers: if a choice labelled "5" carries 2, the text "5" stores 2.
    const int index = m_Choices.Index(text);
    if (index >= 0)
        Choose(index);
    else
        SetNumber(gxLeadingWholeNumber(text), Refusal::Log);
}

bool gxEditEnumProperty::ValueIsEqualToTlvValue(Tlv* item)
{
    if (m_numericTlv)
        return Tlv::ReadInt(item->GetItemData(), item->GetItemLength()) == m_value;
    const wxString text = ReadTLVString(item, gxTLV_STRING_READ_SIZE);
    const int index = m_Choices.Index(text);
    // Follows the same order as HandleTLV, so a label is compared by the value it would select.
    if (index >= 0)
        return m_Choices.GetValue(static_cast<unsigned int>(index)) == m_value;
    return gxLeadingWholeNumber(text) == m_value;
}

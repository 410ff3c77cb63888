/*
 * Holds one text and moves it between a property-grid row, XML, TLV, variants and undo snapshots.
 * Grid edits, variants and TLV input pass through StoreText, which applies the length limit and,
 * when asked, the changed mark; Init, assignment and undo write the text directly. Sorting goes
 * from CompareWith to CompareTexts, which settles equal texts and whole numbers first and leaves
 * the rest to CompareWords.
 */
#include "gxStringProperty.h"

#include "Object/Tlv.h"
#include "Object/gxSortHelper.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(gxStringProperty, gxProperty);

namespace
{
// Step 4 of the comparison: neither text is a number as a whole.
int CompareWords(const wxString& a, const wxString& b)
{
    // Equal texts do not get here, since CompareTexts has already answered them, so no path
    // returns 0.
    const size_t common = std::min(a.length(), b.length());
    size_t i = 0;
    while (i < common)
    {
        size_t next = i + 1;
        if (gxSortHelper::IsDigit(a[i]) && gxSortHelper::IsDigit(b[i]))
        {
            // Digits are weighed as a number only when both texts are numeric from here to their
            // end. "Item 9" and "Item 10" meet at i = 5 and are decided by 9 against 10, not by
            // "9" against "1". In "9a" and "10a" the letter makes both calls return 0, and the
            // characters decide.
            long numberA = 0;
            long numberB = 0;
            const int endA = gxStringProperty::GetNumberFromPos(a, static_cast<int>(i), &numberA);
            const int endB = gxStringProperty::GetNumberFromPos(b, static_cast<int>(i), &numberB);
            if (endA != 0 && endB != 0)
            {
                if (numberA != numberB)
                    return numberA < numberB ? 1 : -1;
                next = static_cast<size_t>(endA) + 1;
            }
        }
        const long rankA = gxSortHelper::CharacterCode(a[i]);
        const long rankB = gxSortHelper::CharacterCode(b[i]);
        if (rankA != rankB)
            return rankA < rankB ? 1 : -1;
        i = next;
    }
    return a.length() <= b.length() ? 1 : -1;
}
} // namespace

gxStringProperty::gxStringProperty(wxObject* owner, const wxString& label, const wxString& name,
                                   int flags, const wxString& value)
{
    Init(owner, label, name, flags, value);
}

gxStringProperty& gxStringProperty::operator=(const gxStringProperty& other)
{
    if (this == &other)
        return *this;
    // The target keeps its own length limit and multi-line mode, and the copied text is not cut to
    // that limit here.
    m_value = other.m_value;
    CopyIdentityFrom(other);
    return *this;
}

void gxStringProperty::Init(wxObject* owner, const wxString& label, const wxString& name, int flags,
                            const wxString& value)
{
    Set(owner, label, name, flags);
    m_value = value;
}

void gxStringProperty::StoreText(const wxString& text, bool markChanged)
{
    // The comparison has to come before the assignment. With a limit of 3 and "abc" stored, "abcd"
    // sets the mark although "abc" is stored again.
    if (markChanged && text != m_value)
        SetChanged(true);
    m_value = text;
    // A limit of 0 empties the text. A negative one is ruled out first, because the cast would
    // turn it into a huge size.
    if (m_maxLength >= 0 && m_value.length() > static_cast<size_t>(m_maxLength))
        m_value.Truncate(static_cast<size_t>(m_maxLength));
}

void gxStringProperty::SetValue(const wxString& value)
{
    StoreText(value, true);
}

void gxStringProperty::SetMaxStringLength(int length)
{
    // StoreText reads the limit from the field, so it must be set first. The text passed is
    // m_value itself, which works because StoreText does not look at its parameter again after the
    // assignment.
    m_maxLength = length;
    StoreText(m_value, false);
}

wxArrayString gxStringProperty::GetLongStringValueArray() const
{
    wxArrayString lines;
    if (!m_multiLine)
    {
        lines.Add(m_value);
        return lines;
    }
    // The break is two characters, a backslash and an n, not a line feed. For one\ntwo the hit is
    // at 3, start moves to 5 and the rest is "two". Two breaks in a row give an empty line, and an
    // empty text gives no lines at all.
    const wxString mark = "\\n";
    size_t start = 0;
    for (size_t at = m_value.find(mark); at != wxString::npos; at = m_value.find(mark, start))
    {
        lines.Add(m_value.substr(start, at - start));
        start = at + mark.length();
    }
    if (start < m_value.length())
        lines.Add(m_value.substr(start));
    return lines;
}

int gxStringProperty::GetNumberFromPos(const wxString& text, int position, long* number)
{
    if (position < 0 || static_cast<size_t>(position) > text.length())
        return 0;
    long value = 0;
    // ToLong succeeds only when the whole remainder converts, so trailing letters, an empty
    // remainder or a number too big for a long give 0 and leave number untouched.
    if (!text.Mid(static_cast<size_t>(position)).ToLong(&value, 10))
        return 0;
    *number = value;
    int k = 1;
    for (long n = value; n > 10; n /= 10)
        ++k;
    return position + k;
}

int gxStringProperty::CompareTexts(const wxString& a, const wxString& b)
{
    if (a == b)
        return 0;
    double numberA = 0;
    double numberB = 0;
    // ToCDouble expects a dot as the decimal separator whatever the user's locale. Texts that
    // differ but have the same value, such as "1.5" and "1.50", compare as equal.
    const bool aIsNumber = a.ToCDouble(&numberA);
    const bool bIsNumber = b.ToCDouble(&numberB);
    if (aIsNumber)
    {
        if (!bIsNumber)
            return -1;
        if (numberA == numberB)
            return 0;
        return numberA > numberB ? 1 : -1;
    }
    if (bIsNumber)
        return 1;
    return CompareWords(a, b);
}

wxString gxStringProperty::GetRowText(wxPGProperty* row)
{
    // The variant, not the shown text, which a password row masks.
    return row->GetValue().MakeString();
}

wxPGProperty* gxStringProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    // The cast gives both branches of the conditional a common pointer type. Without a grid the
    // new row belongs to the caller; Append hands it to the grid.
    wxPGProperty* row =
        m_multiLine
            ? static_cast<wxPGProperty*>(new wxLongStringProperty(GetLabel(), GetName(), m_value))
            : new wxStringProperty(GetLabel(), GetName(), m_value);
    if (grid)
        grid->Append(row);
    return row;
}

bool gxStringProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* /*previous*/)
{
    StoreText(GetRowText(row), false);
    return false;
}

void gxStringProperty::InvalidateCheck(wxPGProperty* row)
{
    if (GetRowText(row) != m_value)
        row->SetValueToUnspecified();
}

void gxStringProperty::SaveToXml(wxXmlNode* element)
{
    SaveXmlText(element, m_value);
}

void* gxStringProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(m_value);
}

void gxStringProperty::UndoProperty(void* snapshot)
{
    // The snapshot must hold a wxString, as GetPropertyUndoStruct makes it.
    if (const auto* value = UndoSnapshotValue<wxString>(snapshot))
        m_value = *value;
}

void gxStringProperty::SetValueFromVariant(wxVariant value, int /*index*/)
{
    StoreText(value.MakeString(), true);
}

int gxStringProperty::CompareWith(gxProperty* other)
{
    // The other property may be of another type, since only its text is asked for, but it must not
    // be null.
    return CompareTexts(m_value, other->GetValueString(nullptr));
}

void gxStringProperty::AddToTLV(Tlv* list)
{
    WriteTLVString(list, static_cast<int>(GetTlvTag()), m_value);
}

void gxStringProperty::HandleTLV(Tlv* item)
{
    SetValue(ReadTLVString(item, gxTLV_STRING_READ_SIZE));
}

bool gxStringProperty::ValueIsEqualToTlvValue(Tlv* item)
{
    return ReadTLVString(item, gxTLV_STRING_READ_SIZE) == m_value;
}

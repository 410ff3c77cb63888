/*
 * Holds a plan object's coordinates as floats and carries them between the property grid, XML,
 * undo snapshots and display text. Init fixes how many there are; with an index beyond that, a
 * read gives 0 and a write does nothing. Grid edits enter through UpdatePropertyValue, which
 * passes the typed items to SetItemFromString and then rewrites the related row texts from the
 * stored values. SetValue sets the changed mark, whereas typed edits and variants write the values
 * directly.
 */
#include "CanvasPositionProperty.h"

#include "CanvasObjectWithProperties.h"
#include "Object/gxSortHelper.h"

#include <wx/propgrid/property.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(gxCanvasPositionProperty, gxObject);

namespace
{
// Every coordinate text, in XML, grid rows and the text form.
wxString CoordinateText(float value)
{
    // FromCDouble writes a dot as decimal point in every locale, so saved files read the same
    // everywhere: 12.5 becomes "12.50".
    return wxString::FromCDouble(value, 2);
}

int Compare(float a, float b)
{
    // A NaN is neither smaller nor greater than anything, so it compares as equal.
    if (a < b)
        return -1;
    return a > b ? 1 : 0;
}
} // namespace

gxCanvasPositionProperty::gxCanvasPositionProperty(gxCanvasObjectWithProperties* owner,
                                                   const wxString& label, bool threeD, int flags)
{
    Init(owner, label, threeD, flags);
}

void gxCanvasPositionProperty::Init(gxCanvasObjectWithProperties* owner, const wxString& label,
                                    bool threeD, int flags)
{
    // The length of this vector decides which indices are valid: on a two-D position index 2 is
    // refused, not stored.
    m_values.assign(threeD ? 3 : 2, 0.0f);
    m_elementName = label;
    Set(owner, label, wxPG_LABEL, flags);
    m_threeD = threeD;
    wxArrayString labels;
    labels.Add("x");
    labels.Add("y");
    if (threeD)
        labels.Add("z");
    SetLabels(labels);
}

size_t gxCanvasPositionProperty::GetValueCount() const
{
    // The smaller count keeps the loops inside m_values whatever number of children the base
    // reports. Before Init it is 0, so nothing is shown or saved.
    return std::min<size_t>(GetChildrenCount(), m_values.size());
}

void gxCanvasPositionProperty::SetValue(float value, unsigned int index)
{
    if (!IsValidIndex(index, m_values.size()))
        return;
    if (!(value == m_values[index]))
        SetChanged(true);
    m_values[index] = value;
}

float gxCanvasPositionProperty::GetValue(unsigned int index) const
{
    return IsValidIndex(index, m_values.size()) ? m_values[index] : 0.0f;
}

void gxCanvasPositionProperty::AddXYOffset(int offset)
{
    // Going through SetValue sets the changed mark for a non-zero offset; a z stays as it is.
    SetValue(GetValue(0) + static_cast<float>(offset), 0);
    SetValue(GetValue(1) + static_cast<float>(offset), 1);
}

wxArrayString gxCanvasPositionProperty::GetRowTexts() const
{
    wxArrayString texts;
    for (size_t i = 0; i < GetValueCount(); ++i)
        texts.Add(CoordinateText(m_values[i]));
    return texts;
}

wxPGProperty* gxCanvasPositionProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    return AddRowsToGrid(grid, GetRowTexts());
}

bool gxCanvasPositionProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* reference)
{
    auto* previous = dynamic_cast<gxCanvasPositionProperty*>(reference);
    // A row with children is the summary row, whose text holds several coordinates; each item is
    // applied at its own index.
    if (row->GetChildCount() > 0)
    {
        ForEachSummaryItem(row, [&](unsigned int index, const wxString& item) {
            SetItemFromString(static_cast<int>(index), item, previous);
        });
        // Read after the items were applied, so a child row whose item was refused shows the value
        // that still stands.
        const wxArrayString texts = GetRowTexts();
        for (size_t i = 0; i < texts.size(); ++i)
            SetChildRowText(row, static_cast<unsigned int>(i), texts[i]);
        return false;
    }
    const int index = GetChildRowIndex(row);
    if (index >= 0)
        SetItemFromString(index, GetRowText(row), previous);
    SetSummaryText(row->GetParent(), GetRowTexts());
    return false;
}

// The caller must have checked index against the reference's value count, since the reference's
// vector is read here without a test. SetItemFromString does so.
bool gxCanvasPositionProperty::GetNextToReference(unsigned int index,
                                                  gxCanvasPositionProperty* reference,
                                                  float* value) const
{
    // Objects have no depth: a z follows at the reference's own z.
    if (index == 2)
    {
        *value = reference->m_values[2];
        return true;
    }
    const auto* owner = dynamic_cast<gxCanvasObjectWithProperties*>(reference->GetOwner());
    if (!owner)
        return false;
    // Both parts lose their fractions before the sum: a width of 100.5 and a reference x of 20.75
    // give 120.
    const double size = index == 0 ? owner->GetWidth() : owner->GetHeight();
    *value = static_cast<float>(std::trunc(size) + std::trunc(reference->m_values[index]));
    return true;
}

void gxCanvasPositionProperty::SetItemFromString(int index, const wxString& text,
                                                 gxCanvasPositionProperty* reference)
{
    // A negative index becomes a huge unsigned number here and fails the range test.
    if (!IsValidIndex(static_cast<unsigned int>(index), m_values.size()))
        return;
    const auto n = static_cast<unsigned int>(index);
    const wxArrayString items = GetValueArray(text, '/');
    double number = 0;
    if (!reference)
    {
        // Without a reference the first item alone counts, and text that is no number leaves the
        // coordinate unchanged.
        if (!items.empty() && gxSortHelper::ReadNumber(items[0], &number))
            m_values[n] = ToFloat(number);
        return;
    }
    // A z cannot follow a two-D reference; it keeps its value.
    if (n >= reference->GetValueCount())
        return;
    float next = 0;
    // With the reference at x 20, "5/10" gives 30; the part before the slash is not used. A single
    // item is not read as a number either: with a reference width of 100, typing "7" gives 120.
    if (items.size() == 2 && gxSortHelper::ReadNumber(items[1], &number))
        m_values[n] = ToFloat(reference->m_values[n] + number);
    else if (items.size() == 1 && GetNextToReference(n, reference, &next))
        m_values[n] = next;
}

void gxCanvasPositionProperty::InvalidateCheck(wxPGProperty* row)
{
    if (row->GetChildCount() > 0)
        return;
    const int index = GetChildRowIndex(row);
    if (index < 0 || static_cast<size_t>(index) >= GetValueCount())
        return;
    // Compared as two-decimal text, so a stored 1.001 agrees with a row that reads "1.00".
    if (CoordinateText(m_values[static_cast<size_t>(index)]) != GetRowText(row))
        SetRowUnspecified(row);
}

void gxCanvasPositionProperty::SaveToXml(wxXmlNode* element)
{
    wxXmlNode* own = AddXmlElement(element, m_elementName);
    for (size_t i = 0; i < GetValueCount(); ++i)
        own->AddAttribute(GetSubLabelXmlName(i), CoordinateText(m_values[i]));
}

bool gxCanvasPositionProperty::HandleXmlNode(wxXmlNode* element)
{
    // Several positions of one category each insert their element first, so the first child
    // is not necessarily this one's.
    wxXmlNode* own = GetChildElement(element, GetXmlElementName(m_elementName));
    // The fallback still reads a position whose element was saved under another name.
    if (!own)
        own = GetFirstChildElement(element);
    return own && ReadXmlAttributes(own);
}

void* gxCanvasPositionProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(m_values);
}

void gxCanvasPositionProperty::UndoProperty(void* snapshot)
{
    RestoreValues(m_values, snapshot);
}

void gxCanvasPositionProperty::SetValueFromVariant(wxVariant value, int index)
{
    if (value.IsNull() || !IsValidIndex(static_cast<unsigned int>(index), m_values.size()))
        return;
    m_values[static_cast<size_t>(index)] = ToFloat(GetVariantNumber(value));
}

wxString gxCanvasPositionProperty::GetValueString(wxPGProperty* /*row*/)
{
    wxString text;
    for (size_t i = 0; i < GetValueCount(); ++i)
    {
        wxString coordinate = CoordinateText(m_values[i]);
        // A tiny negative such as -0.001 rounds to "-0.00". The sign is dropped in this text
        // alone; rows and XML keep it.
        if (coordinate == "-0.00")
            coordinate = "0.00";
        if (i > 0)
            text += ", ";
        text += GetSubLabel(i) + "=" + coordinate;
    }
    return text;
}

int gxCanvasPositionProperty::CompareWith(gxProperty* other)
{
    const auto* o = dynamic_cast<gxCanvasPositionProperty*>(other);
    // Another kind of property, or null, counts as equal.
    if (!o)
        return 0;
    // The first coordinate that differs decides: (1, 5) comes after (1, 3). The size tests in the
    // loop cover a three-D position compared with a two-D one, where z is skipped.
    const size_t count = m_threeD ? 3 : 2;
    for (size_t i = 0; i < count && i < m_values.size() && i < o->m_values.size(); ++i)
        if (const int order = Compare(m_values[i], o->m_values[i]))
            return order;
    return 0;
}

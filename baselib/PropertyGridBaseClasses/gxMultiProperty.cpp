/*
 * Ties one list of sub-labels to the places that show, save or send the matching sub-values. The
 * values themselves live in derived classes, which pass in row texts to build or refresh the grid
 * rows and get edits, XML attributes and TLV items back through callbacks or SetValueFromVariant.
 * A position in m_labels selects the sub-value, so the labels must be filled before rows are built
 * or attributes read, and reordering them reassigns the values.
 */
#include "gxMultiProperty.h"

#include "Object/Tlv.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

#include <charconv>
#include <string>

wxIMPLEMENT_ABSTRACT_CLASS(gxMultiProperty, gxProperty);

namespace
{
bool IsNumberCharacter(wxUniChar c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
}
} // namespace

gxMultiProperty::gxMultiProperty(wxObject* owner) : gxProperty(owner)
{
    SetMultiValue();
}

bool gxMultiProperty::HasLabel(const wxString& text)
{
    // For a property named Pos with a sub-label X, "Pos.X" matches, while "Pos" alone and "Pos.x"
    // do not.
    const wxString prefix = GetName() + ".";
    if (!text.StartsWith(prefix))
        return false;
    return m_labels.Index(text.Mid(prefix.length()), true) != wxNOT_FOUND;
}

wxArrayString gxMultiProperty::RowNameParts(const wxPGProperty* row) const
{
    // The grid puts the parent's name in front of a child row's name, so row X under Pos yields
    // Pos and X. A different first part marks another property's row and empties the result.
    wxArrayString parts = GetValueArray(row->GetName(), '.');
    if (!parts.empty() && parts[0] != GetName())
        parts.clear();
    return parts;
}

wxString gxMultiProperty::GetExtendedValueString(wxPGProperty* /*row*/)
{
    return GetValueString(nullptr);
}

wxArrayString gxMultiProperty::GetLabels()
{
    return m_labels;
}

wxArrayString* gxMultiProperty::GetLabelPt()
{
    return &m_labels;
}

void gxMultiProperty::SetACNOptionArrays(const wxArrayInt& addresses, const wxArrayInt& options)
{
    m_acnAddresses = addresses;
    m_acnOptions = options;
}

void gxMultiProperty::AddACNOption(int address, unsigned int option)
{
    m_acnAddresses.Add(address);
    m_acnOptions.Add(static_cast<int>(option));
}

bool gxMultiProperty::HasMultiplesACNAddresses()
{
    return m_acnAddresses.size() > 1;
}

bool gxMultiProperty::HasAcnPropertyAddress(int address)
{
    return m_acnAddresses.Index(address) != wxNOT_FOUND;
}

int gxMultiProperty::GetAcnPropertySizeForAddress(int address)
{
    if (address == 0)
        return gxProperty::GetAcnPropertySizeForAddress(address);
    const int position = m_acnAddresses.Index(address);
    if (position == wxNOT_FOUND)
        return 0;
    // With addresses 10, 20 and options 1, 0, address 20 is at position 1; the value 1 comes first
    // among the options, so the answer is 0.
    return m_acnOptions.Index(position);
}

void gxMultiProperty::SetChildLabel(const wxString& label, int index)
{
    wxCHECK_RET(index >= 0, "negative sub-label index");
    if (static_cast<size_t>(index) < m_labels.size())
        m_labels[static_cast<size_t>(index)] = label;
}

void gxMultiProperty::SetLabels(const wxArrayString& labels)
{
    // The list is emptied before labels is read, so labels must not be the list that GetLabelPt
    // hands out.
    m_labels.Clear();
    // Exactly as many: the array would otherwise reserve sixteen, for every position
    // property of every object.
    m_labels.Alloc(labels.size());
    for (const wxString& label : labels)
        m_labels.Add(label);
}

bool gxMultiProperty::IsValidIndex(unsigned int index, size_t valueCount) const
{
    // An index without a sub-label is a caller's error and asserts; one that merely has no value
    // yet, as after labels were added through GetLabelPt, is refused quietly.
    wxCHECK_MSG(GetChildrenCount() > index, false, "sub-value index beyond the sub-labels");
    return index < valueCount;
}

double gxMultiProperty::GetVariantNumber(const wxVariant& value)
{
    if (value.IsNull())
        return 0;
    double number = 0;
    if (value.GetType() != "string")
        return value.Convert(&number) ? number : 0;

    // Like strtod in the C locale, without infinities, NaN and hexadecimal forms.
    const wxString text = value.GetString();
    size_t i = 0;
    while (i < text.length() && wxIsspace(text[i]))
        ++i;
    // from_chars accepts no leading plus, so it is skipped here. A second sign must then be
    // refused, or "+-5" would read as -5.
    if (i < text.length() && text[i] == '+')
    {
        ++i;
        if (i < text.length() && (text[i] == '+' || text[i] == '-'))
            return 0;
    }
    // Copying stops at the first character that cannot belong to a number, so "12.5 mm" gives 12.5
    // and "0x10" gives 0.
    std::string ascii;
    for (; i < text.length() && IsNumberCharacter(text[i]); ++i)
        ascii += static_cast<char>(text[i].GetValue());
    // from_chars reads the longest number at the start and leaves number alone without one.
    std::from_chars(ascii.data(), ascii.data() + ascii.size(), number);
    return number;
}

wxString gxMultiProperty::GetCompositeText(const wxArrayString& rowTexts) const
{
    wxString text;
    for (size_t i = 0; i < m_labels.size() && i < rowTexts.size(); ++i)
        text += m_labels[i] + ": " + rowTexts[i] + " ";
    return text;
}

wxPGProperty* gxMultiProperty::AddRowsToGrid(wxPropertyGrid* grid, const wxArrayString& rowTexts)
{
    wxPGProperty* summary = new wxStringProperty(GetLabel(), GetName(), wxEmptyString);
    summary->SetValue(GetCompositeText(rowTexts));
    if (grid)
        grid->Append(summary);
    // The summary row owns the children appended to it; without a grid, the summary row itself is
    // left to the caller. Each child is named by its sub-label, which is how SetChildRowText finds
    // it again.
    for (size_t i = 0; i < m_labels.size() && i < rowTexts.size(); ++i)
        summary->AppendChild(new wxStringProperty(m_labels[i], m_labels[i], rowTexts[i]));
    return summary;
}

wxString gxMultiProperty::GetRowText(wxPGProperty* row)
{
    const wxVariant value = row->GetValue();
    return value.IsNull() ? wxString() : value.MakeString();
}

int gxMultiProperty::GetChildRowIndex(wxPGProperty* row) const
{
    wxPGProperty* parent = row->GetParent();
    // Summary rows sit directly under the root or a category, so a parent of that kind means the
    // row is not a child row.
    if (!parent || parent->IsRoot() || parent->IsCategory())
        return -1;
    const unsigned int index = row->GetIndexInParent();
    return index < m_labels.size() ? static_cast<int>(index) : -1;
}

void gxMultiProperty::SetChildRowText(wxPGProperty* summary, unsigned int index,
                                      const wxString& text)
{
    if (index >= m_labels.size())
        return;
    if (wxPGProperty* child = summary->GetPropertyByName(m_labels[index]))
        child->SetValue(text);
}

void gxMultiProperty::SetSummaryText(wxPGProperty* summary, const wxArrayString& rowTexts)
{
    if (summary && !summary->IsRoot() && !summary->IsCategory())
        summary->SetValue(GetCompositeText(rowTexts));
}

void gxMultiProperty::SetRowUnspecified(wxPGProperty* child)
{
    child->SetValueToUnspecified();
    // The composite text includes this sub-value, so the summary row cannot go on showing a
    // definite text either.
    wxPGProperty* parent = child->GetParent();
    if (parent && !parent->IsRoot() && !parent->IsCategory())
        parent->SetValueToUnspecified();
}

void gxMultiProperty::ForEachSummaryItem(
    wxPGProperty* summary, const std::function<void(unsigned int, const wxString&)>& apply)
{
    // For sub-labels X, Y, Z the text "1,*,3" calls apply with 0 and "1", then with 2 and "3". An
    // empty item between two commas is still handed on, as an empty text.
    const wxArrayString items = GetValueArray(GetRowText(summary), ',');
    for (size_t i = 0; i < items.size() && i < m_labels.size(); ++i)
        if (items[i] != "*")
            apply(static_cast<unsigned int>(i), items[i]);
}

wxString gxMultiProperty::GetXmlElementName(const wxString& title) const
{
    // GetXmlName of an empty text answers the stored attribute name instead.
    const wxString name = title.empty() ? wxString() : EncodeXmlName(GetXmlName(title));
    return name.empty() ? wxString("_") : name;
}

wxString gxMultiProperty::GetSubLabelXmlName(size_t index) const
{
    return EncodeXmlName(GetXmlName(m_labels[index]));
}

wxXmlNode* gxMultiProperty::AddXmlElement(wxXmlNode* category, const wxString& title) const
{
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, GetXmlElementName(title));
    // Elements added one after another end up in reverse order, since each goes before the current
    // first child. The category node owns them.
    if (wxXmlNode* first = category->GetChildren())
        category->InsertChild(element, first);
    else
        category->AddChild(element);
    return element;
}

wxXmlNode* gxMultiProperty::GetFirstChildElement(wxXmlNode* parent)
{
    for (wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            return child;
    return nullptr;
}

bool gxMultiProperty::ReadXmlAttributes(wxXmlNode* element)
{
    bool noneEmpty = true;
    for (size_t i = 0; i < m_labels.size(); ++i)
    {
        wxString text;
        // A sub-value whose attribute is absent keeps its present value and does not affect the
        // result, so an element with no matching attribute returns true. An empty attribute is
        // still applied, but turns the result false.
        if (!element->GetAttribute(GetSubLabelXmlName(i), &text))
            continue;
        SetValueFromVariant(wxVariant(text), static_cast<int>(i));
        noneEmpty &= !text.empty();
    }
    return noneEmpty;
}

void gxMultiProperty::ForEachInnerItem(Tlv* item, const std::function<bool(uint32_t, Tlv*)>& visit)
{
    // One cursor walks the payload and is itself passed to visit, so the pointer shows a different
    // item after each step and must not be kept beyond the call.
    Tlv inner(item->GetItemData(), item->GetItemLength());
    while (inner.Next())
        if (!visit(inner.GetTag(), &inner))
            return;
}

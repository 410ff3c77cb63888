/*
 * Implements a list of numbers of one type, each with its own sub-label, for int and float from a
 * single template. The specialisations at the top decide how a number is narrowed, shown, saved,
 * compared and carried in TLV, and the generic methods below build grid, XML, TLV and variant
 * handling on them. Labels and values are separate lists that may differ in length, so loops run
 * to GetValueCount, the smaller of the two sizes.
 */
#include "gxMultiNumberProperty.h"

#include "Object/Tlv.h"

#include <wx/propgrid/property.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cmath>

// ---- int ----

template <>
int gxMultiNumberProperty<int>::FromNumber(double number)
{
    return ToInt(number);
}

template <>
wxString gxMultiNumberProperty<int>::RowText(int value)
{
    return wxString::Format("%d", value);
}

template <>
wxString gxMultiNumberProperty<int>::TypedRowText(double number)
{
    return wxString::FromCDouble(number, 0);
}

template <>
wxString gxMultiNumberProperty<int>::SavedText(int value)
{
    return wxString::Format("%d", value);
}

template <>
bool gxMultiNumberProperty<int>::ShowsOtherValue(double shown, int value)
{
    // A double holds every 32-bit int exactly, so no tolerance is needed.
    return shown != value;
}

template <>
void gxMultiNumberProperty<int>::WriteTlvValue(Tlv* nested, uint32_t tag, int value)
{
    nested->WriteInt(tag, value);
}

template <>
bool gxMultiNumberProperty<int>::ReadTlvNumber(Tlv* inner, double* number)
{
    *number = Tlv::ReadInt(inner->GetItemData(), inner->GetItemLength());
    // An integer item has no unreadable form here, unlike the float text, so reading it does not
    // report failure.
    return true;
}

// ---- float ----

template <>
float gxMultiNumberProperty<float>::FromNumber(double number)
{
    return ToFloat(number);
}

template <>
wxString gxMultiNumberProperty<float>::TypedRowText(double number)
{
    return wxString::FromCDouble(number, 2);
}

template <>
wxString gxMultiNumberProperty<float>::RowText(float value)
{
    return TypedRowText(value);
}

// The "%f" text, with a decimal point whatever the locale.
template <>
wxString gxMultiNumberProperty<float>::SavedText(float value)
{
    return wxString::FromCDouble(value, 6);
}

template <>
bool gxMultiNumberProperty<float>::ShowsOtherValue(double shown, float value)
{
    constexpr double kShownTolerance = 0.00001;
    // Absorbs the gap between decimal text and a float: 0.1 and 0.1f differ by about 0.0000000015
    // and count as equal.
    return std::fabs(shown - value) > kShownTolerance;
}

template <>
void gxMultiNumberProperty<float>::WriteTlvValue(Tlv* nested, uint32_t tag, float value)
{
    WriteTLVString(nested, static_cast<int>(tag), SavedText(value));
}

template <>
bool gxMultiNumberProperty<float>::ReadTlvNumber(Tlv* inner, double* number)
{
    return ReadTLVString(inner, gxTLV_STRING_READ_SIZE).ToCDouble(number);
}

// ---- every type ----

template <typename T>
void gxMultiNumberProperty<T>::Init(wxObject* owner, const wxString& label,
                                    const wxArrayString& subLabels, int flags)
{
    // The label also serves as the property name, and m_title keeps it as the source of the XML
    // element's name.
    Set(owner, label, label, flags);
    m_title = label;
    SetLabels(subLabels);
    // Sized by the labels, so it must come after SetLabels. Earlier values are dropped and the
    // changed mark is not set.
    m_values.assign(GetChildrenCount(), T());
}

template <typename T>
size_t gxMultiNumberProperty<T>::GetValueCount() const
{
    return std::min<size_t>(GetChildrenCount(), m_values.size());
}

template <typename T>
void gxMultiNumberProperty<T>::SetValue(T value, unsigned int index)
{
    if (!IsValidIndex(index, m_values.size()))
        return;
    if (!(value == m_values[index]))
        SetChanged(true);
    m_values[index] = value;
}

template <typename T>
T gxMultiNumberProperty<T>::GetValue(unsigned int index) const
{
    return IsValidIndex(index, m_values.size()) ? m_values[index] : T();
}

template <typename T>
void gxMultiNumberProperty<T>::CopyPropertyFrom(gxMultiProperty* source)
{
    // A null source or one with another number type fails the cast, and nothing is copied.
    const auto* other = dynamic_cast<gxMultiNumberProperty<T>*>(source);
    if (!other)
        return;
    // Lists of different length share their first positions: copying 5 values into 3 fills those
    // 3, and copying 3 into 5 leaves the last 2 alone.
    const size_t count = std::min(GetValueCount(), other->GetValueCount());
    for (size_t i = 0; i < count; ++i)
        SetValue(other->m_values[i], static_cast<unsigned int>(i));
}

template <typename T>
wxArrayString gxMultiNumberProperty<T>::GetRowTexts() const
{
    wxArrayString texts;
    for (size_t i = 0; i < GetValueCount(); ++i)
        texts.Add(RowText(m_values[i]));
    return texts;
}

template <typename T>
wxPGProperty* gxMultiNumberProperty<T>::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    return AddRowsToGrid(grid, GetRowTexts());
}

template <typename T>
bool gxMultiNumberProperty<T>::UpdatePropertyValue(wxPGProperty* row, gxProperty* /*previous*/)
{
    const int editIndex = GetMultiEditIndex();
    // A row with children is the summary row, whose text holds all the sub-values; a row without
    // children stands for one of them.
    if (row->GetChildCount() > 0)
    {
        ForEachSummaryItem(row, [&](unsigned int index, const wxString& item) {
            double number = 0;
            // An item beyond the values, or one that gives no number, leaves both the stored value
            // and its child row as they were.
            if (index >= GetValueCount() || !GetCurrentItemValue(item, editIndex, &number))
                return;
            m_values[index] = FromNumber(number);
            // Keeps the child row in step with the summary that was edited.
            SetChildRowText(row, index, TypedRowText(number));
        });
        return false;
    }
    const int index = GetChildRowIndex(row);
    double number = 0;
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index >= 0 && static_cast<size_t>(index) < GetValueCount() &&
        GetCurrentItemValue(GetRowText(row), editIndex, &number))
        m_values[static_cast<size_t>(index)] = FromNumber(number);
    // Rebuilt from the stored values even if the typed text was rejected, so the summary shows
    // what is really held.
    SetSummaryText(row->GetParent(), GetRowTexts());
    return false;
}

template <typename T>
void gxMultiNumberProperty<T>::InvalidateCheck(wxPGProperty* row)
{
    // The summary row is passed over; the comparison is made for each child row by itself.
    if (row->GetChildCount() > 0)
        return;
    const int index = GetChildRowIndex(row);
    if (index < 0 || static_cast<size_t>(index) >= GetValueCount())
        return;
    double shown = 0;
    // Text that is not a number counts as 0 and so agrees with a stored 0. The reset matters
    // because a failed parse may leave a partial number behind.
    if (!GetRowText(row).ToCDouble(&shown))
        shown = 0;
    if (ShowsOtherValue(shown, m_values[static_cast<size_t>(index)]))
        SetRowUnspecified(row);
}

template <typename T>
void gxMultiNumberProperty<T>::SaveToXml(wxXmlNode* element)
{
    wxXmlNode* own = AddXmlElement(element, m_title);
    for (size_t i = 0; i < GetValueCount(); ++i)
        own->AddAttribute(GetSubLabelXmlName(i), SavedText(m_values[i]));
}

template <typename T>
bool gxMultiNumberProperty<T>::HandleXmlNode(wxXmlNode* element)
{
    // The element name comes from m_title, as in SaveToXml. Without such an element the result is
    // false and the values stay untouched.
    wxXmlNode* own = GetChildElement(element, GetXmlElementName(m_title));
    return own && ReadXmlAttributes(own);
}

template <typename T>
void* gxMultiNumberProperty<T>::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(m_values);
}

template <typename T>
void gxMultiNumberProperty<T>::UndoProperty(void* snapshot)
{
    RestoreValues(m_values, snapshot);
}

template <typename T>
void gxMultiNumberProperty<T>::SetValueFromVariant(wxVariant value, int index)
{
    SetValue(FromNumber(GetVariantNumber(value)), static_cast<unsigned int>(index));
}

template <typename T>
wxString gxMultiNumberProperty<T>::GetValueString(wxPGProperty* /*row*/)
{
    wxString text;
    // Float sub-labels X and Y holding 1 and 2.5 give "X=1.000000,Y=2.500000,", with the comma
    // after the last pair included.
    for (size_t i = 0; i < GetValueCount(); ++i)
        text += GetSubLabel(i) + "=" + SavedText(m_values[i]) + ",";
    return text;
}

template <typename T>
void gxMultiNumberProperty<T>::AddToTLV(Tlv* list)
{
    Tlv nested(GetTlvTag(), list);
    // Inner tags are positions counted from 1, so reordering the sub-labels changes which value a
    // tag refers to.
    for (size_t i = 0; i < GetValueCount(); ++i)
        WriteTlvValue(&nested, static_cast<uint32_t>(i + 1), m_values[i]);
}

template <typename T>
void gxMultiNumberProperty<T>::HandleTLV(Tlv* item)
{
    ForEachInnerItem(item, [this](uint32_t tag, Tlv* inner) {
        double number = 0;
        // With 3 values, tags 1 to 3 are accepted. Tag 0 must be refused before the subtraction,
        // which would wrap around.
        if (tag >= 1 && tag <= GetValueCount() && ReadTlvNumber(inner, &number))
            SetValue(FromNumber(number), tag - 1);
        return true;
    });
}

template <typename T>
bool gxMultiNumberProperty<T>::ValueIsEqualToTlvValue(Tlv* item)
{
    bool equal = true;
    ForEachInnerItem(item, [&](uint32_t tag, Tlv* inner) {
        // A tag without a value here counts as a difference, although HandleTLV merely skips it.
        if (tag < 1 || tag > GetValueCount())
            return equal = false;
        double number = 0;
        // HandleTLV would leave the value alone for such an item, so it is not a difference
        // either.
        if (!ReadTlvNumber(inner, &number))
            return true;
        // The device holds what was sent: the saved text's number, not the value itself.
        const T value = m_values[tag - 1];
        double sent = 0;
        // A float 0.1234567 is sent as "0.123457"; comparing the echoed number with the unrounded
        // value would report a difference every time. Int text is exact, so there this step
        // changes nothing.
        const T held = SavedText(value).ToCDouble(&sent) ? FromNumber(sent) : value;
        equal = FromNumber(number) == held;
        return equal;
    });
    return equal;
}

// The method bodies are in a .cpp, so other units can link only against the types instantiated
// here. A further number type needs its own specialisations above and a line here.
template class gxMultiNumberProperty<int>;
template class gxMultiNumberProperty<float>;

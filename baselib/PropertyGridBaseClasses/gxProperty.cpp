/*
 * Holds what grid properties share: identity, the link to the owning object, and conversion of
 * values to and from XML, TLV and typed text. Loading runs from LoadFromXml through
 * GetStoredElement, which picks the category's element, to HandleXmlNode, which decodes the
 * attribute and hands it to SetValueFromVariant; a derived class can replace that last step. Names
 * and texts pass through one escape scheme, so characters XML refuses can still be stored. Set
 * must run before XML is used, because it derives the attribute name from the label.
 */
#include "gxProperty.h"

#include "Object/Tlv.h"
#include "Object/gxObjectWithProperties.h"
#include "Object/gxUndoController.h"

#include <wx/intl.h>
#include <wx/propgrid/property.h>
#include <wx/xml/xml.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

wxIMPLEMENT_ABSTRACT_CLASS(gxProperty, gxObject);

namespace
{
// "_x", four hexadecimal digits, "_".
constexpr size_t kEscapeLength = 7;

bool IsHexDigit(wxUniChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "_x" and four hexadecimal digits: an "_" there is escaped, whatever follows, since what
// follows may itself be escaped and so begin with the "_" that completes an escape.
bool IsEscapeStartAt(const wxString& text, size_t at)
{
    // The length test comes first so that the indexing after it stays inside the text: six
    // characters are needed, "_x" and the four digits.
    if (at + kEscapeLength - 1 > text.length() || text[at] != '_' || text[at + 1] != 'x')
        return false;
    for (size_t i = at + 2; i < at + kEscapeLength - 1; ++i)
        if (!IsHexDigit(text[i]))
            return false;
    return true;
}

bool IsEscapeAt(const wxString& text, size_t at)
{
    // Decoding needs the closing "_" as well, while Escape already reacts to the first six
    // characters.
    return IsEscapeStartAt(text, at) && text[at + kEscapeLength - 1] == '_';
}

// A character beyond U+FFFF as its two UTF-16 code units, so every escape has four digits.
void AppendEscape(wxString& out, wxUint32 code)
{
    if (code > 0xFFFF)
    {
        // U+1F600 leaves 0xF600, whose upper bits give D83D and lower ten bits DE00, so
        // "_xD83D__xDE00_" is written. Both halves are below 0x10000, so the recursion ends there.
        code -= 0x10000;
        AppendEscape(out, 0xD800 + (code >> 10));
        AppendEscape(out, 0xDC00 + (code & 0x3FF));
        return;
    }
    out += wxString::Format("_x%04X_", code);
}

// Copies text, escaping each character that keep(character, position) refuses and each "_"
// that could start what would read as an escape.
template <typename Keep>
wxString Escape(const wxString& text, Keep keep)
{
    wxString out;
    out.reserve(text.length());
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wxUniChar c = text[i];
        // A literal "_x0041_" becomes "_x005F_x0041_": only its first "_" is escaped, and decoding
        // gives the literal back instead of "A".
        if (keep(c.GetValue(), i) && !IsEscapeStartAt(text, i))
            out += c;
        else
            AppendEscape(out, c.GetValue());
    }
    return out;
}

// Name characters in every edition of XML 1.0 and for every parser; beyond Latin-1 the
// editions differ (the expat that wxXmlDocument reads with follows the older one).
bool CanStartXmlName(wxUint32 c)
{
    // 0xD7 and 0xF7 are the multiplication and division signs, which lie among the Latin-1 letters
    // but are not name characters.
    const bool latin1Letter = c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || latin1Letter;
}

bool CanStandInXmlName(wxUint32 c)
{
    return CanStartXmlName(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsXmlCharacter(wxUint32 c)
{
    // Of the control characters below 0x20, XML 1.0 admits only tab, line feed and carriage
    // return; surrogates and the two noncharacters tested below are excluded too.
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    return (c < 0xD800 || c > 0xDFFF) && c != 0xFFFE && c != 0xFFFF;
}
} // namespace

gxProperty::gxProperty(wxObject* owner) : m_owner(owner)
{
}

gxProperty::~gxProperty()
{
    // Undo and redo entries for this property are removed with it, so that neither list can later
    // be applied to a destroyed object.
    gxObjectWithProperties* owner = GetOwnerObject();
    if (owner && owner->GetUndoController())
        owner->GetUndoController()->RemovePropertyFromUndoAndRedo(this);
}

void gxProperty::DeleteUndoProperty(void* snapshot)
{
    // The pointer must have been a gxUndoSnapshot pointer when it became void, because the cast
    // back cannot adjust an address. Null is allowed.
    delete static_cast<gxUndoSnapshot*>(snapshot);
}

gxObjectWithProperties* gxProperty::GetOwnerObject() const
{
    // Null when there is no owner or the owner is of another class, so callers must test the
    // result.
    return dynamic_cast<gxObjectWithProperties*>(m_owner);
}

void gxProperty::Set(wxObject* owner, const wxString& label, const wxString& name, int flags)
{
    m_label = label;
    m_owner = owner;
    // wxPG_LABEL is the property grid's marker for "use the label as the name".
    m_name = (name == wxPG_LABEL) ? label : name;
    m_flags = flags;
    // The stored label must be assigned before this call, since SetXmlName reads m_label and
    // ignores its argument.
    SetXmlName(label);
}

void gxProperty::CopyIdentityFrom(const gxProperty& other)
{
    // The owner is left alone, so the copy still belongs to its own object.
    m_label = other.m_label;
    m_name = other.m_name;
    m_flags = other.m_flags;
}

void gxProperty::SetXmlName(const wxString& /*label*/)
{
    // Derived from the stored label; '&' and quotes are escaped here, not dropped as
    // GetXmlName of a text drops them.
    wxString xmlName = m_label.Get();
    // "Size (mm)" becomes "Size_mm"; whatever else cannot stand in a name is escaped afterwards.
    xmlName.Replace(" ", "_");
    xmlName.Replace("(", "");
    xmlName.Replace(")", "");
    m_xmlName = EncodeXmlName(xmlName);
}

wxString gxProperty::GetXmlName(const wxString& text) const
{
    if (text.empty())
        return m_xmlName.Get();
    wxString xmlName = text;
    xmlName.Replace(" ", "_");
    // "R&D (x)" comes out as "RD_x". The result may be empty, or may still need EncodeXmlName, for
    // instance when it begins with a digit.
    for (const char* dropped : {"&", "'", "\"", "<", ">", "(", ")"})
        xmlName.Replace(dropped, "");
    return xmlName;
}

wxString gxProperty::EncodeXmlName(const wxString& text)
{
    return Escape(text, [](wxUint32 c, size_t position) {
        // The first character has stricter rules: "3D" becomes "_x0033_D", while "D3" stays as it
        // is.
        return position == 0 ? CanStartXmlName(c) : CanStandInXmlName(c);
    });
}

wxString gxProperty::EncodeXmlText(const wxString& text)
{
    return Escape(text, [](wxUint32 c, size_t) { return IsXmlCharacter(c); });
}

wxString gxProperty::DecodeXmlText(const wxString& text)
{
    if (text.find("_x") == wxString::npos)
        return text;
    wxString out;
    out.reserve(text.length());
    for (size_t i = 0; i < text.length();)
    {
        unsigned long code = 0;
        // The scan resumes behind the whole escape, so a decoded "_" is never joined with the text
        // after it to form another escape.
        if (IsEscapeAt(text, i) && text.Mid(i + 2, 4).ToULong(&code, 16))
        {
            out += wxUniChar(static_cast<wxUint32>(code));
            i += kEscapeLength;
        }
        else
        {
            out += text[i++];
        }
    }
    return out;
}

void gxProperty::SetTextgroundColour(const wxColour& colour)
{
    m_textColour = colour;
    m_textColourSet = true;
}

void gxProperty::SetBackgroundColour(const wxColour& colour)
{
    m_backgroundColour = colour;
    m_backgroundColourSet = true;
}

wxPGProperty* gxProperty::AddPropertyToPropertyGrid(wxPropertyGrid* /*grid*/)
{
    return nullptr;
}

wxString gxProperty::GetConfirmationString(wxPGProperty* row)
{
    if (!m_confirmation.IsEmpty())
        return m_confirmation.Get();
    // GetValueString supplies the value the property holds now and the row supplies the new one,
    // so the question must be built before the edit is applied.
    return wxGetTranslation("Are you sure you want to change the ") + m_label.Get() +
           wxGetTranslation(" from '") + GetValueString(nullptr) + wxGetTranslation("' to '") +
           (row ? row->GetValueAsString(0) : wxString()) + wxGetTranslation("'?");
}

bool gxProperty::OnEvent(wxPropertyGrid* /*grid*/, wxWindow* /*window*/, wxEvent& /*event*/)
{
    return true;
}

void gxProperty::SetExpanded(bool expanded, const wxString& /*name*/)
{
    m_expanded = expanded;
}

bool gxProperty::LoadFromXml(wxXmlNode* element)
{
    // False when there is no element or the category has no element in it; the value is then left
    // untouched.
    wxXmlNode* stored = element ? GetStoredElement(element) : nullptr;
    return stored && HandleXmlNode(stored);
}

wxXmlNode* gxProperty::GetStoredElement(wxXmlNode* element) const
{
    // The category name is escaped before the lookup because element names hold the escaped form.
    return m_category.IsEmpty() ? element
                                : GetChildElement(element, EncodeXmlName(m_category.Get()));
}

wxXmlNode* gxProperty::GetChildElement(wxXmlNode* parent, const wxString& name)
{
    // Only direct children are searched, and the first of several with the same name wins.
    for (wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    return nullptr;
}

bool gxProperty::HandleXmlNode(wxXmlNode* element)
{
    const wxString text = LoadXmlText(element);
    // A missing attribute reads as an empty text and is still applied, so a false result does not
    // mean that the value was kept.
    SetValueFromVariant(wxVariant(text), 0);
    return !text.empty();
}

void gxProperty::SaveXmlText(wxXmlNode* element, const wxString& text) const
{
    element->AddAttribute(m_xmlName.Get(), EncodeXmlText(text));
}

wxString gxProperty::LoadXmlText(wxXmlNode* element) const
{
    return DecodeXmlText(element->GetAttribute(m_xmlName.Get(), wxEmptyString));
}

wxString gxProperty::GetColumnString()
{
    return GetValueString(nullptr);
}

const wxString& gxProperty::GetValueText(wxString& work)
{
    // The returned reference is to the caller's work text and holds only as long as that text
    // lives unchanged.
    work = GetValueString(nullptr);
    return work;
}

const wxString& gxProperty::GetColumnText(wxString& work)
{
    work = GetColumnString();
    return work;
}

wxString gxProperty::ReadTLVString(Tlv* item, int size)
{
    if (size <= 0)
        return wxString();
    std::vector<char> work(static_cast<size_t>(size), 0);
    if (item && item->GetItemData())
    {
        // size includes the terminating zero: with size 8, a 20-byte item gives its first 7 bytes,
        // and the zero-filled buffer ends the text. A zero byte inside the item ends it earlier.
        const uint32_t n = std::min<uint32_t>(item->GetItemLength(), uint32_t(size - 1));
        std::memcpy(work.data(), item->GetItemData(), n);
    }
    return wxString::FromUTF8(work.data());
}

bool gxProperty::WriteTLVString(Tlv* list, int tag, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // The limit applies to UTF-8 bytes, not characters, so "é" counts as two. A longer text is
    // refused whole instead of being cut.
    const size_t count = utf8.data() ? std::strlen(utf8.data()) : 0;
    if (count > size_t(gxMAX_TLV_STRING_BYTES))
        return false;
    return list->WriteItem(static_cast<uint32_t>(tag),
                           reinterpret_cast<const uint8_t*>(utf8.data()),
                           static_cast<uint32_t>(count));
}

wxArrayString gxProperty::GetValueArray(wxString text, char separator)
{
    wxArrayString items;
    while (!text.empty())
    {
        // Items are trimmed and inner empty ones kept, but a trailing separator adds none: "a,
        // ,b," gives "a", "" and "b".
        const int at = text.Find(separator);
        wxString item = (at == wxNOT_FOUND) ? text : text.Left(at);
        items.Add(item.Trim(true).Trim(false));
        text = (at == wxNOT_FOUND) ? wxString() : text.Mid(at + 1);
        text.Trim(true).Trim(false);
    }
    return items;
}

bool gxProperty::GetCurrentItemValue(const wxString& text, int index, double* result)
{
    // The text is a start with an optional step: "10/2.5" at index 3 gives 10 + 3 * 2.5 = 17.5,
    // and "10" gives 10 at any index. On failure the result is not written.
    const wxArrayString items = GetValueArray(text, '/');
    if (items.size() < 1 || items.size() > 2)
        return false;
    double start = 0;
    double step = 0;
    if (!items[0].ToCDouble(&start))
        return false;
    if (items.size() == 2 && !items[1].ToCDouble(&step))
        return false;
    *result = start + index * step;
    return true;
}

int gxProperty::ToInt(double number)
{
    // NaN fails every comparison, so it has to be caught before the range tests. Converting an
    // out-of-range double to int is undefined, hence the clamping: 1e12 gives the largest int,
    // while 2.9 and -2.9 are cut to 2 and -2.
    if (std::isnan(number))
        return 0;
    if (number >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (number <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

float gxProperty::ToFloat(double number)
{
    // A double beyond float's range, such as 1e39, becomes infinity explicitly, because the plain
    // cast is undefined there. NaN fails both tests and passes through the cast as NaN.
    if (number > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (number < std::numeric_limits<float>::lowest())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(number);
}

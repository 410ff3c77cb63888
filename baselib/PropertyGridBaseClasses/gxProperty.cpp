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

gxProperty::gxProperty(wxObject* owner) : m_owner(owner)
{
}

gxProperty::~gxProperty()
{
    gxObjectWithProperties* owner = GetOwnerObject();
    if (owner && owner->GetUndoController())
        owner->GetUndoController()->RemovePropertyFromUndoAndRedo(this);
}

void gxProperty::DeleteUndoProperty(void* snapshot)
{
    delete static_cast<gxUndoSnapshot*>(snapshot);
}

gxObjectWithProperties* gxProperty::GetOwnerObject() const
{
    return dynamic_cast<gxObjectWithProperties*>(m_owner);
}

void gxProperty::Set(wxObject* owner, const wxString& label, const wxString& name, int flags)
{
    m_label = label;
    m_owner = owner;
    m_name = (name == wxPG_LABEL) ? label : name;
    m_flags = flags;
    SetXmlName(label);
}

void gxProperty::CopyIdentityFrom(const gxProperty& other)
{
    m_label = other.m_label;
    m_name = other.m_name;
    m_flags = other.m_flags;
}

void gxProperty::SetXmlName(const wxString& /*label*/)
{
    // Derived from the stored label; '&' and quotes are left to GetXmlName's callers.
    wxString xmlName = m_label;
    xmlName.Replace(" ", "_");
    xmlName.Replace("(", "");
    xmlName.Replace(")", "");
    m_xmlName = xmlName;
}

wxString gxProperty::GetXmlName(const wxString& text) const
{
    if (text.empty())
        return m_xmlName;
    wxString xmlName = text;
    xmlName.Replace(" ", "_");
    for (const char* dropped : {"&", "'", "\"", "<", ">", "(", ")"})
        xmlName.Replace(dropped, "");
    return xmlName;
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
    if (!m_confirmation.empty())
        return m_confirmation;
    return wxGetTranslation("Are you sure you want to change the ") + m_label +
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
    if (!element)
        return false;
    if (m_category.empty())
        return HandleXmlNode(element);
    wxXmlNode* category = GetChildElement(element, m_category);
    return category && HandleXmlNode(category);
}

wxXmlNode* gxProperty::GetChildElement(wxXmlNode* parent, const wxString& name)
{
    for (wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    return nullptr;
}

bool gxProperty::HandleXmlNode(wxXmlNode* element)
{
    const wxString text = element->GetAttribute(m_xmlName, wxEmptyString);
    SetValueFromVariant(wxVariant(text), 0);
    return !text.empty();
}

wxString gxProperty::GetColumnString()
{
    return GetValueString(nullptr);
}

wxString gxProperty::ReadTLVString(Tlv* item, int size)
{
    if (size <= 0)
        return wxString();
    std::vector<char> work(static_cast<size_t>(size), 0);
    if (item && item->GetItemData())
    {
        const uint32_t n = std::min<uint32_t>(item->GetItemLength(), uint32_t(size - 1));
        std::memcpy(work.data(), item->GetItemData(), n);
    }
    return wxString::FromUTF8(work.data());
}

bool gxProperty::WriteTLVString(Tlv* list, int tag, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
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
    if (number > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (number < std::numeric_limits<float>::lowest())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(number);
}

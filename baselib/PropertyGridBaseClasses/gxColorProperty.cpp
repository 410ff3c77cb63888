/*
 * Keeps one colour and converts it between the grid's colour row, a text form and a packed
 * 0xRRGGBB number. XML uses the text form, which keeps alpha, while TLV uses the packed form,
 * which does not. GetValueString writes the text that ParseColourText reads, so the two must
 * change together; FromRgb and Rgb are the matching pair for the number. Incoming variants and TLV
 * items end in SetValue, which marks a change, while grid edits and undo store the colour
 * directly.
 */
#include "gxColorProperty.h"

#include "gxIntProperty.h"
#include "Object/Tlv.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(gxColorProperty, gxProperty);

namespace
{
// The text between the first "(" and the last ")", empty when either is missing.
wxString InnerText(const wxString& text)
{
    // For "(1,2,3)" open is 0 and close is 6, so five characters are taken: "1,2,3".
    const size_t open = text.find('(');
    const size_t close = text.rfind(')');
    if (open == wxString::npos || close == wxString::npos || close <= open)
        return wxString();
    return text.substr(open + 1, close - open - 1);
}

unsigned char LowByte(long component)
{
    return static_cast<unsigned char>(component & 0xFF);
}
} // namespace

gxColorProperty::gxColorProperty(wxObject* owner, const wxString& label, const wxString& name,
                                 int flags, const wxColour& colour)
{
    Init(owner, label, name, flags, colour);
}

gxColorProperty& gxColorProperty::operator=(const gxColorProperty& other)
{
    if (this == &other)
        return *this;
    m_colour = other.m_colour;
    CopyIdentityFrom(other);
    return *this;
}

void gxColorProperty::Init(wxObject* owner, const wxString& label, const wxString& name, int flags,
                           const wxColour& colour)
{
    Set(owner, label, name, flags);
    m_colour = colour;
}

void gxColorProperty::SetValue(const wxColour& colour)
{
    if (colour != m_colour)
        SetChanged(true);
    m_colour = colour;
}

bool gxColorProperty::ParseColourText(const wxString& text, wxColour* colour)
{
    const wxArrayString items = GetValueArray(InnerText(text), ',');
    if (items.size() < 3)
        return false;
    long alpha = wxALPHA_OPAQUE;
    // Alpha can come in two forms. In "(10,20,30)Alpha: 128" it is the text after the last space;
    // in "(10,20,30,128)" it is the fourth number, which wins when both are present. With neither,
    // the colour is opaque.
    if (text.Contains("Alpha: "))
        alpha = gxLeadingWholeNumber(text.AfterLast(' '));
    if (items.size() == 4)
        alpha = gxLeadingWholeNumber(items[3]);
    // A component above 255 becomes 0 rather than wrapping: 300 gives 0, not its low byte 44.
    long red = gxLeadingWholeNumber(items[0]);
    long green = gxLeadingWholeNumber(items[1]);
    long blue = gxLeadingWholeNumber(items[2]);
    // Only red is checked for a negative number; a negative green or blue keeps its low byte.
    if (red < 0 || red > 255)
        red = 0;
    if (green > 255)
        green = 0;
    if (blue > 255)
        blue = 0;
    colour->Set(LowByte(red), LowByte(green), LowByte(blue), LowByte(alpha));
    return true;
}

wxColour gxColorProperty::FromRgb(long rgb)
{
    // 0xFF8000 gives red 255, green 128 and blue 0; bits above the lowest 24 are ignored.
    return wxColour(LowByte(rgb >> 16), LowByte(rgb >> 8), LowByte(rgb), wxALPHA_OPAQUE);
}

int gxColorProperty::Rgb() const
{
    return (m_colour.Red() << 16) | (m_colour.Green() << 8) | m_colour.Blue();
}

wxPGProperty* gxColorProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    wxPGProperty* row = new wxColourProperty(GetLabel(), GetName(), m_colour);
    row->SetAttribute("HasAlpha", true);
    if (grid)
        grid->Append(row);
    return row;
}

bool gxColorProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* /*previous*/)
{
    wxColour colour;
    colour << row->GetValue();
    // A row without a usable colour leaves the stored one as it was.
    if (colour.IsOk())
        m_colour = colour;
    return false;
}

void gxColorProperty::InvalidateCheck(wxPGProperty* row)
{
    // The row's colour rather than its text: the row writes alpha as a fourth number.
    wxColour colour;
    if (!row->GetValue().IsNull())
        colour << row->GetValue();
    // A null row value leaves the local colour invalid, so that row is set to unspecified too.
    if (!colour.IsOk() || colour != m_colour)
        row->SetValueToUnspecified();
}

void gxColorProperty::SaveToXml(wxXmlNode* element)
{
    element->AddAttribute(GetXmlName(), GetValueString(nullptr));
}

void* gxColorProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(m_colour);
}

void gxColorProperty::UndoProperty(void* snapshot)
{
    if (const auto* colour = UndoSnapshotValue<wxColour>(snapshot))
        m_colour = *colour;
}

void gxColorProperty::SetValueFromVariant(wxVariant value, int /*index*/)
{
    if (value.GetType() == "long")
    {
        // Packed numbers carry no alpha, so the colour becomes opaque.
        SetValue(FromRgb(value.GetLong()));
        return;
    }
    wxColour colour;
    if (ParseColourText(value.MakeString(), &colour))
        SetValue(colour);
}

wxString gxColorProperty::GetValueString(wxPGProperty* /*row*/)
{
    wxString text =
        wxString::Format("(%d,%d,%d)", m_colour.Red(), m_colour.Green(), m_colour.Blue());
    // The space after the colon matters: ParseColourText looks for "Alpha: " and takes what
    // follows the last space.
    if (m_colour.Alpha() != wxALPHA_OPAQUE)
        text += wxString::Format("Alpha: %d", m_colour.Alpha());
    return text;
}

void gxColorProperty::AddToTLV(Tlv* list)
{
    list->WriteInt(GetTlvTag(), Rgb());
}

void gxColorProperty::HandleTLV(Tlv* item)
{
    // The new colour is opaque, replacing any alpha stored before.
    SetValue(FromRgb(Tlv::ReadInt(item->GetItemData(), item->GetItemLength())));
}

bool gxColorProperty::ValueIsEqualToTlvValue(Tlv* item)
{
    const int32_t rgb = Tlv::ReadInt(item->GetItemData(), item->GetItemLength());
    // The mask drops the top byte, which Rgb() never fills.
    return (rgb & 0xFFFFFF) == Rgb();
}

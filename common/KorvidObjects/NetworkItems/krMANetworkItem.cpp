/*
 * Turns grandMA console datagrams into item properties and draws the console in the plan view. A
 * datagram handler first checks that the console's address arrived, then stores the other fields
 * through ReadTextField, SetText and SetNumber, whose results tell whether a value really changed,
 * so that a repeated datagram with the same values queues no value event. Names are read before
 * UpdateSender, which is passed m_name. The base constructor sets up an MA-Net2 console and the
 * MA-Net3 constructor adjusts that. The close view gets its lines from the subclass through
 * GetDetailLines.
 */
#include "krMANetworkItem.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"
#include "Object/gxWireFields.h"

#include <wx/graphics.h>
#include <wx/intl.h>
#include <wx/listbase.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <limits>

wxIMPLEMENT_DYNAMIC_CLASS(krMANetworkItem, krNetworkItem);
wxIMPLEMENT_DYNAMIC_CLASS(krMA2NetworkItem, krMANetworkItem);
wxIMPLEMENT_DYNAMIC_CLASS(krMA3NetworkItem, krMANetworkItem);

namespace
{
const char kDescription[] = "GrandMA Item";
constexpr int kShownFlags = gxPROP_READONLY | gxPROP_COLUMN;
constexpr int kHiddenFlags = gxPROP_HIDDEN | gxPROP_NO_XML | gxPROP_COLUMN;
constexpr unsigned int kMA2Mode = 2;
constexpr unsigned int kMA3Mode = 3;
constexpr size_t kUnbounded = std::numeric_limits<size_t>::max();

// MA-Net2 datagrams.
constexpr size_t kMA2Address = 0;
constexpr size_t kMA2Session = 13;
constexpr size_t kMA2ConsoleName = 69;
constexpr size_t kMA2SecondPortAddress = 136;

// MA-Net3 info datagram: each text field reaches to the next field.
constexpr size_t kMA3Address = 8;
constexpr size_t kMA3SessionSlot = 18;
constexpr size_t kMA3SessionField = 28;
constexpr size_t kMA3SecondSessionField = 44;
constexpr size_t kMA3SessionFieldSize = 8;
struct TextField
{
    size_t offset;
    size_t width;
};
constexpr TextField kMA3SessionName{56, 32};
constexpr TextField kMA3LocationName{88, 32};
constexpr TextField kMA3ShowName{120, 64};
constexpr TextField kMA3ConsoleName{184, 40};
constexpr size_t kMA3MacAddress = 224;
constexpr size_t kMacSize = 6;

// The close view, in plan units.
constexpr int kNameFontSize = 3;
constexpr int kLineFontSize = 1;
constexpr double kTextX = 2;
constexpr double kNameY = 4;
constexpr double kFirstLineY = 7;

// The scheme's colours of the status dot.
constexpr int kSchemeRed = 0;
constexpr int kSchemeGreen = 2;
constexpr int kSchemeGrey = 3;
constexpr int kSchemeBlue = 4;
const wxColour kConflictRed(106, 0, 0);

// Subtracting after the first test avoids a sum of offset and size that could wrap. With length
// 139, offset 136 and size 4 only 3 bytes are left, so the field has not arrived.
bool FieldArrived(size_t length, size_t offset, size_t size)
{
    return offset <= length && size <= length - offset;
}

bool AllZero(const uint8_t* field, size_t size)
{
    return std::all_of(field, field + size, [](uint8_t byte) { return byte == 0; });
}

// Text and comments are nodes of their own in a wxXml tree, so the first child need not be an
// element.
const wxXmlNode* FirstElement(const wxXmlNode* parent)
{
    for (const wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_ELEMENT_NODE)
            return child;
    }
    return nullptr;
}

const wxXmlNode* ChildElement(const wxXmlNode* parent, const wxString& name)
{
    for (const wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    }
    return nullptr;
}
} // namespace

krMANetworkItem::krMANetworkItem()
{
    // GetMAItemFromXML compares a saved element's description with this same constant, so a
    // changed text would leave consoles in existing show files unrecognised.
    m_description.SetValue(kDescription);
    m_ethercon2.Init(this, "Ethercon 2 IP", wxPG_LABEL, kShownFlags, wxEmptyString);
    AddPropertyToCategory(&m_ethercon2, "Generic");

    m_sessionInfo.Init(this, "Session Info");
    m_mode.Init(this, "GrandMA Mode", wxPG_LABEL, kShownFlags, kMA2Mode);
    m_sessionName.Init(this, "Session Name", wxPG_LABEL, kShownFlags, wxEmptyString);
    m_sessionNumber.Init(this, "Session Number", wxPG_LABEL, kShownFlags, 0);
    m_showName.Init(this, "Show Name", wxPG_LABEL, kHiddenFlags, wxEmptyString);
    m_locationName.Init(this, "Location Name", wxPG_LABEL, kHiddenFlags, wxEmptyString);
    for (gxProperty* property :
         std::initializer_list<gxProperty*>{&m_sessionInfo, &m_mode, &m_sessionName,
                                            &m_sessionNumber, &m_showName, &m_locationName})
        AddProperty(property);
}

// Two places decide the class: the first child element must carry the description set in the
// constructor, and Session_Info must carry the mode. A missing or non-numeric mode becomes 0 and
// ends in the default case. Nothing else of the element is copied into the new item.
std::unique_ptr<krMANetworkItem> krMANetworkItem::GetMAItemFromXML(const wxXmlNode* element)
{
    const wxXmlNode* generic = element ? FirstElement(element) : nullptr;
    if (!generic || generic->GetAttribute("Description", wxEmptyString) != kDescription)
        return nullptr;
    const wxXmlNode* sessionInfo = ChildElement(element, "Session_Info");
    if (!sessionInfo)
        return nullptr;
    switch (wxAtoi(sessionInfo->GetAttribute("GrandMA_Mode", "0")))
    {
    case kMA2Mode:
        return std::make_unique<krMA2NetworkItem>();
    case kMA3Mode:
        return std::make_unique<krMA3NetworkItem>();
    default:
        return nullptr;
    }
}

void krMANetworkItem::GetPropertyListItemByName(const wxString& name, wxListItem& item)
{
    // The base fills the cell first; the dash then replaces its text, since 0 stands for no
    // session.
    krNetworkItem::GetPropertyListItemByName(name, item);
    if (name == m_sessionNumber.GetName() && m_sessionNumber.GetValue() == 0)
        item.SetText("-");
}

int krMANetworkItem::GetImageNrForColumn(int column)
{
    if (column != 0)
        return -1;
    switch (GetStatus())
    {
    case krITEM_LOADED:
    case krITEM_CREATED:
        return 0;
    case krITEM_LOST:
        return 3;
    case krITEM_ONLINE:
        return 1;
    case krITEM_CONFLICT:
        return 2;
    case krITEM_SCANNED:
        return 4;
    case krITEM_NOT_IN_SESSION:
        return 5;
    default:
        return -1;
    }
}

// A conflict or scanned status has no text here and gives an empty string, while GetMAStatusColour
// gives both the dark red of its default case.
wxString krMANetworkItem::GetMAStatusText(int status)
{
    switch (status)
    {
    case krITEM_LOADED:
    case krITEM_CREATED:
    case krITEM_LOST:
    case krITEM_ONLINE:
        return GetStatusText(status);
    case krITEM_NOT_IN_SESSION:
        return _("Not in session");
    default:
        return wxString();
    }
}

wxColour krMANetworkItem::GetMAStatusColour(int status)
{
    switch (status)
    {
    case krITEM_LOADED:
    case krITEM_CREATED:
        return vuRorozer4AriveZavavu::GetColor(kSchemeGrey);
    case krITEM_LOST:
        return vuRorozer4AriveZavavu::GetColor(kSchemeRed);
    case krITEM_ONLINE:
        return vuRorozer4AriveZavavu::GetColor(kSchemeGreen);
    case krITEM_NOT_IN_SESSION:
        return vuRorozer4AriveZavavu::GetColor(kSchemeBlue);
    default:
        return kConflictRed;
    }
}

void krMANetworkItem::DrawObject(wxGraphicsContext* context, float /*scale*/)
{
    DrawPlanBox(context, m_color.GetValue());
}

void krMANetworkItem::DrawObjectDetails(wxGraphicsContext* context, float scale, int /*details*/)
{
    if (ShowsCloseDetails(scale))
    {
        DrawCloseView(context);
        return;
    }
    if (ShowsNameLabel(scale))
        DrawObjectDetailsName(context, m_name.GetValue());
    if (ShowsStatusDot(scale))
        DrawPlanStatusDot(context, GetMAStatusColour(GetStatus()));
}

void krMANetworkItem::DrawCloseView(wxGraphicsContext* context)
{
    const double half = GetObjectSize().x / 2;
    // Set before the name is measured, because the text extent depends on the font current in the
    // context.
    context->SetFont(vuRorozer4AriveZavavu::GetFont(kNameFontSize), *wxWHITE);
    const wxString name = m_name.GetValue();
    double nameWidth = 0;
    GetTextExtent(context, name, &nameWidth, nullptr, nullptr, nullptr);
    DrawText(context, ShortenText(name, nameWidth, half - 2, half - 5), kTextX, kNameY);

    context->SetFont(vuRorozer4AriveZavavu::GetFont(kLineFontSize), *wxWHITE);
    // Lines step by one unit: the five of an MA-Net2 console take y 7 to 11, the seven of an
    // MA-Net3 console y 7 to 13.
    double y = kFirstLineY;
    for (const auto& [caption, value] : GetDetailLines())
        DrawText(context, caption + value, kTextX, y++);
}

// A field cut off by the end of the datagram is still read as far as it arrived: with length 75,
// offset 69 and no width limit, at most 6 bytes are taken. A field starting at or past the end is
// refused, which also keeps length - offset from wrapping.
bool krMANetworkItem::ReadText(const uint8_t* data, size_t length, size_t offset, size_t width,
                               wxString* text)
{
    if (offset >= length)
        return false;
    const std::string bytes = GetText(data + offset, std::min(width, length - offset));
    *text = wxString(bytes.c_str(), wxConvLocal).Strip(wxString::both);
    return true;
}

// False covers both a field that did not arrive and a value that stayed the same; either way there
// is nothing to announce.
bool krMANetworkItem::ReadTextField(gxStringProperty& property, const uint8_t* data, size_t length,
                                    size_t offset, size_t width)
{
    wxString text;
    return ReadText(data, length, offset, width, &text) && SetText(property, text);
}

bool krMANetworkItem::SetText(gxStringProperty& property, const wxString& value)
{
    if (property.GetValue() == value)
        return false;
    property.SetValue(value);
    return true;
}

bool krMANetworkItem::SetNumber(gxUIntProperty& property, unsigned int value)
{
    if (property.GetValue() == value)
        return false;
    property.SetValue(value);
    return true;
}

void krMANetworkItem::NotifyValuesChanged()
{
    NotifyPending(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

// ---- MA-Net2 ----------------------------------------------------------------------------------

void krMA2NetworkItem::UpdateInfo(const uint8_t* data, size_t length)
{
    if (!FieldArrived(length, kMA2Address, 4))
        return;
    bool changed = length > kMA2Session && UpdateSession(data[kMA2Session]);
    // The read stands left of the || so that the name is taken even when the session has already
    // changed.
    changed = ReadTextField(m_name, data, length, kMA2ConsoleName, kUnbounded) || changed;
    if (changed)
        NotifyValuesChanged();
    RefreshSender(data);
}

// The datagram counts sessions from 0 and the property from 1, which leaves 0 for none: byte 0
// gives session 1, byte 4 gives session 5, and 0x3F clears number and name. When the number is
// already 0, nothing is touched and no change is reported.
bool krMA2NetworkItem::UpdateSession(uint8_t session)
{
    if (session != kNoSession)
        return SetNumber(m_sessionNumber, session + 1u);
    if (m_sessionNumber.GetValue() == 0)
        return false;
    m_sessionNumber.SetValue(0);
    m_sessionName.SetValue(wxEmptyString);
    return true;
}

void krMA2NetworkItem::UpdatePortInfo(const uint8_t* data, size_t length)
{
    if (!FieldArrived(length, kMA2Address, 4))
        return;
    if (FieldArrived(length, kMA2SecondPortAddress, 4) &&
        SetText(m_ethercon2, UInt32ToIPString(GetU32BE(data + kMA2SecondPortAddress))))
        NotifyValuesChanged();
    RefreshSender(data);
}

// Reads the address without a length check, so callers must first make sure that 4 bytes arrived.
// UpdateInfo calls this after reading the name, so that a renamed console is passed on under its
// new name.
void krMA2NetworkItem::RefreshSender(const uint8_t* data)
{
    UpdateSender(GetU32BE(data + kMA2Address), m_name.GetValue(), GetKey());
}

krMANetworkItem::DetailLines krMA2NetworkItem::GetDetailLines()
{
    return {{"Session: ", m_sessionName.GetValue()},
            {"Session nr: ", m_sessionNumber.GetValueString()},
            {"EtherCon 2 IP: ", m_ethercon2.GetValue()},
            {"GrandMA Mode: ", m_mode.GetValueString()},
            {"Status: ", GetMAStatusText(GetStatus())}};
}

// ---- MA-Net3 ----------------------------------------------------------------------------------

krMA3NetworkItem::krMA3NetworkItem()
{
    // The base constructor has already run and left mode 2 with the show and location names
    // hidden. Here both names are shown, the session number gives way to the slot, and mode 3 lets
    // GetMAItemFromXML pick this class again.
    m_showName.SetFlags(kShownFlags);
    m_locationName.SetFlags(kShownFlags);
    m_sessionNumber.SetFlags(gxPROP_HIDDEN | gxPROP_NO_XML);
    m_mode.SetValue(kMA3Mode);
    m_sessionSlot.Init(this, "Session Slot", wxPG_LABEL, gxPROP_READONLY, 0);
    m_macAddress.Init(this, "MAC Address", wxPG_LABEL, gxPROP_READONLY, wxEmptyString);
    AddProperty(&m_sessionSlot);
    AddProperty(&m_macAddress);
}

void krMA3NetworkItem::UpdateInfo(const uint8_t* data, size_t length)
{
    if (!FieldArrived(length, kMA3Address, 4))
        return;
    // Kept from before UpdateSender and UpdateSessionStatus, so that one comparison at the end
    // covers what both do to the status and queues at most one status event here.
    const int before = GetStatus();
    bool changed = UpdateNames(data, length);
    UpdateSender(GetU32BE(data + kMA3Address), m_name.GetValue(), GetKey());
    UpdateSessionStatus(data, length);
    if (length > kMA3SessionSlot)
        changed = SetNumber(m_sessionSlot, data[kMA3SessionSlot]) || changed;
    // All six bytes are needed, so a datagram shorter than 230 bytes keeps the previous address.
    if (FieldArrived(length, kMA3MacAddress, kMacSize))
    {
        const uint8_t* mac = data + kMA3MacAddress;
        changed = SetText(m_macAddress, wxString::Format("%02X:%02X:%02X:%02X:%02X:%02X", mac[0],
                                                         mac[1], mac[2], mac[3], mac[4], mac[5])) ||
                  changed;
    }
    if (changed)
        NotifyValuesChanged();
    if (GetStatus() != before)
        NotifyPending(gxEVT_OBJECT_STATUS_CHANGED, nullptr, -1, wxEmptyString);
}

// Each field is judged by itself: a datagram of 100 bytes gives the whole session name (bytes 56
// to 87) and the first 12 bytes of the location name at 88, while the show and console names keep
// their values.
bool krMA3NetworkItem::UpdateNames(const uint8_t* data, size_t length)
{
    bool changed = false;
    const std::pair<gxStringProperty*, TextField> fields[] = {
        {&m_name, kMA3ConsoleName},
        {&m_sessionName, kMA3SessionName},
        {&m_locationName, kMA3LocationName},
        {&m_showName, kMA3ShowName},
    };
    for (const auto& [property, field] : fields)
        changed = ReadTextField(*property, data, length, field.offset, field.width) || changed;
    return changed;
}

// Reaching the end of the second field takes 52 bytes; with fewer, the status stays as it is. One
// non-zero byte in each field is enough for online, and one all-zero field is enough for not in
// session.
void krMA3NetworkItem::UpdateSessionStatus(const uint8_t* data, size_t length)
{
    if (!FieldArrived(length, kMA3SecondSessionField, kMA3SessionFieldSize))
        return;
    const bool inSession = !AllZero(data + kMA3SessionField, kMA3SessionFieldSize) &&
                           !AllZero(data + kMA3SecondSessionField, kMA3SessionFieldSize);
    SetStatus(inSession ? krITEM_ONLINE : krITEM_NOT_IN_SESSION);
}

krMANetworkItem::DetailLines krMA3NetworkItem::GetDetailLines()
{
    return {{"Session: ", m_sessionName.GetValue()},
            {"Session Slot: ", m_sessionSlot.GetValueString()},
            {"Location Name: ", m_locationName.GetValue()},
            {"GrandMA Mode: ", m_mode.GetValueString()},
            {"Show Name: ", m_showName.GetValue()},
            {"MAC Address: ", m_macAddress.GetValue()},
            {"Status: ", GetMAStatusText(GetStatus())}};
}

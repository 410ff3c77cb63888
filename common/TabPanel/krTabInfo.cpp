#include "krTabInfo.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

krTabInfo g_TabInfo;

namespace
{
const char* const kUniverseCanvas = "krUniverseCanvas";
const char* const kFilterList = "krFilterList";
const char* const kFilterCanvas = "krFilterCanvas";
const char* const kFixtureCanvas = "krFilterFixtureCanvas";
const char* const kNetworkItemCanvas = "krNetworkItemCanvas";
const char* const kWebview = "krWebview";

// The bits a plan view and a universe monitor keep in Options, and the fixture view's value
// modes (decimal to range names).
constexpr int kPlanOptionBits = 0x1FF;
constexpr int kMonitorOptionBits = 0x3F;
constexpr int kLastValueMode = 3;
constexpr int kMaxWindowCoordinate = krTabPanelInfo::kMaxWindowCoordinate;
// A column as wide as its heading (the list's own choice for -1), up to the widest window.
constexpr int kHeadingWidth = -1;

// Every child element of a description goes in front of the earlier ones.
wxXmlNode* PrependChild(wxXmlNode* parent, const wxString& name)
{
    auto* child = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    if (parent->GetChildren())
        parent->InsertChild(child, parent->GetChildren());
    else
        parent->AddChild(child);
    return child;
}

void AddInt(wxXmlNode* element, const wxString& name, int value)
{
    element->AddAttribute(name, wxString::Format("%d", value));
}

// As printf's "%.<decimals>f" writes it in the C locale, whatever the program's locales.
void AddFixed(wxXmlNode* element, const wxString& name, double value, int decimals)
{
    std::array<char, 400> text{};
    const std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(),
                                                       value, std::chars_format::fixed, decimals);
    element->AddAttribute(name, wxString::FromAscii(text.data(), written.ptr - text.data()));
}

// The leading whole number as strtoll reads it: leading blanks, a sign, the digits up to the
// first other character; 0 without digits.
long long LeadingWholeNumber(const wxString& text)
{
    return std::strtoll(text.utf8_str(), nullptr, 10);
}

int ReadInt(const wxXmlNode* element, const wxString& name, const wxString& absent)
{
    const long long number = LeadingWholeNumber(element->GetAttribute(name, absent));
    return static_cast<int>(number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : number);
}

// The leading number as strtod reads it in the C locale: leading blanks, a sign, then the
// longest decimal number. False without one, and for an infinity or NaN, which no view can use.
bool LeadingReal(const wxString& text, double& number)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const char* start = utf8.data();
    const char* const end = start + std::strlen(start);
    while (start != end && std::isspace(static_cast<unsigned char>(*start)))
        ++start;
    // from_chars takes a minus sign only.
    if (end - start > 1 && *start == '+' && start[1] != '-')
        ++start;
    double read = 0;
    const std::from_chars_result result = std::from_chars(start, end, read);
    if (result.ec != std::errc() || !std::isfinite(read))
        return false;
    number = read;
    return true;
}

// As LeadingReal; a number beyond the range of a float is no number for a float field.
bool LeadingFloat(const wxString& text, float& number)
{
    double wide = 0;
    if (!LeadingReal(text, wide) || std::fabs(wide) > std::numeric_limits<float>::max())
        return false;
    number = static_cast<float>(wide);
    return true;
}

double ReadDouble(const wxXmlNode* element, const wxString& name, const wxString& absent)
{
    double number = 0;
    return LeadingReal(element->GetAttribute(name, absent), number) ? number : 0;
}

// A plan's centre, held to what the view's float coordinates hold.
double ReadPlanCoordinate(const wxXmlNode* element, const wxString& name)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    return std::clamp(ReadDouble(element, name, "0.00"), -kMax, kMax);
}

float ReadFloat(const wxXmlNode* element, const wxString& name, const wxString& absent)
{
    float number = 0;
    return LeadingFloat(element->GetAttribute(name, absent), number) ? number : 0;
}

// A preset value that is no number reads as an absent one: a scale of 0 shows no plan at all.
float ReadPresetFloat(const wxXmlNode* element, const wxString& name, float absent)
{
    float number = absent;
    return LeadingFloat(element->GetAttribute(name), number) ? number : absent;
}

void SaveColumns(const krTabInfo& info, wxXmlNode* element)
{
    for (size_t i = 0; i < info.ColumnNames.size(); ++i)
    {
        wxXmlNode* column = PrependChild(element, "Column");
        column->AddAttribute("Name", info.ColumnNames[i]);
        AddInt(column, "Size", i < info.ColumnSizes.size() ? info.ColumnSizes[i] : 0);
    }
}

void SavePresets(const krTabInfo& info, wxXmlNode* element)
{
    for (size_t i = 0; i < info.Presets.size(); ++i)
    {
        const krTabPreset& preset = info.Presets[i];
        if (preset.Name.empty())
            continue;
        wxXmlNode* node = PrependChild(element, "Preset");
        AddInt(node, "Number", static_cast<int>(i));
        node->AddAttribute("Name", preset.Name);
        node->AddAttribute("Filter", preset.Filter);
        AddFixed(node, "Scale", preset.Scale, 3);
        AddFixed(node, "X", preset.X, 3);
        AddFixed(node, "Y", preset.Y, 3);
    }
}

void LoadColumns(krTabInfo& info, const wxXmlNode* element)
{
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetName() != "Column")
            continue;
        info.ColumnNames.Insert(child->GetAttribute("Name"), 0);
        info.ColumnSizes.Insert(
            std::clamp(ReadInt(child, "Size", "0"), kHeadingWidth, kMaxWindowCoordinate), 0);
    }
}

void LoadPresets(krTabInfo& info, const wxXmlNode* element)
{
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        const int number = ReadInt(child, "Number", "-1");
        if (number < 0 || number >= static_cast<int>(info.Presets.size()))
            continue;
        krTabPreset& preset = info.Presets[number];
        preset.Scale = ReadPresetFloat(child, "Scale", 1);
        preset.X = ReadPresetFloat(child, "X", 0);
        preset.Y = ReadPresetFloat(child, "Y", 0);
        preset.Filter = child->GetAttribute("Filter");
        preset.Name = child->GetAttribute("Name");
    }
}
} // namespace

void krTabInfo::SaveToXml(wxXmlNode* element) const
{
    if (!element)
        return;
    element->AddAttribute("Name", Name);
    element->AddAttribute("Filter", Filter);
    element->AddAttribute("Type", Type);

    if (Type == kUniverseCanvas)
    {
        AddInt(element, "Universe_ID", Universe_ID);
        AddInt(element, "Universe_Type", Universe_Type);
        AddFixed(element, "Zoom", Zoom, 2);
        AddInt(element, "Options", Options);
    }
    else if (Type == kFilterList)
    {
        SaveColumns(*this, element);
    }
    else if (Type == kFilterCanvas)
    {
        AddFixed(element, "PositionX", PositionX, 2);
        AddFixed(element, "PositionY", PositionY, 2);
        AddFixed(element, "Zoom", Zoom, 2);
        AddFixed(element, "GridSize", GridSize, 2);
        AddInt(element, "Options", Options);
        SavePresets(*this, element);
    }
    else if (Type == kFixtureCanvas)
    {
        AddInt(element, "Options", Options);
    }
    else if (Type == kNetworkItemCanvas)
    {
        element->AddAttribute("IpAddress", wxString::Format("%u", IpAddress));
    }
    else if (Type == kWebview)
    {
        element->AddAttribute("URL", URL);
    }
}

void krTabInfo::LoadFromXml(wxXmlNode* element)
{
    if (!element || element->GetName() != "TabInfo")
        return;
    Name = element->GetAttribute("Name");
    Filter = element->GetAttribute("Filter");
    Type = element->GetAttribute("Type");

    if (Type == kUniverseCanvas)
    {
        Universe_ID = ReadInt(element, "Universe_ID", "0");
        Universe_Type = ReadInt(element, "Universe_Type", "0");
        Zoom = ReadFloat(element, "Zoom", "1");
        Options = ReadInt(element, "Options", "0") & kMonitorOptionBits;
    }
    else if (Type == kFilterList)
    {
        LoadColumns(*this, element);
    }
    else if (Type == kFilterCanvas)
    {
        PositionX = ReadPlanCoordinate(element, "PositionX");
        PositionY = ReadPlanCoordinate(element, "PositionY");
        Zoom = ReadFloat(element, "Zoom", "1");
        // A grid of no size is none; the view draws and snaps to none.
        GridSize = std::max(ReadFloat(element, "GridSize", "50.00"), 0.0f);
        Options = ReadInt(element, "Options", "0") & kPlanOptionBits;
        LoadPresets(*this, element);
    }
    else if (Type == kFixtureCanvas)
    {
        Options = std::clamp(ReadInt(element, "Options", "1"), 0, kLastValueMode);
    }
    else if (Type == kNetworkItemCanvas)
    {
        // The low 32 bits, so that every "%u" value reads back as written.
        IpAddress =
            static_cast<uint32_t>(LeadingWholeNumber(element->GetAttribute("IpAddress", "0")));
    }
    else if (Type == kWebview)
    {
        URL = element->GetAttribute("URL");
    }
}

void krTabPanelInfo::SaveToXml(wxXmlNode* element) const
{
    if (!element)
        return;
    wxXmlNode* tabs = PrependChild(element, "Tabs");
    for (auto tab = Tabs.rbegin(); tab != Tabs.rend(); ++tab)
        (*tab)->SaveToXml(PrependChild(tabs, "TabInfo"));

    wxXmlNode* aui = PrependChild(element, "AuiInfo");
    aui->AddAttribute("Name", Name);
    AddInt(aui, "SelectedTab", SelectedTab);
    AddInt(aui, "FlexTab", FlexTab);
    aui->AddAttribute("Floating", Floating ? "1" : "0");
    AddInt(aui, "DisplayNr", DisplayNr);
    AddInt(aui, "PositionX", PositionX);
    AddInt(aui, "PositionY", PositionY);
    AddInt(aui, "SizeX", SizeX);
    AddInt(aui, "SizeY", SizeY);
}

namespace
{
// A page among the panel's tabs (a flex tab outside them is none), a display number of -1 (none
// stored) or more, and a place and size the window system can take (a window has a pixel at
// least).
void HoldToRanges(krTabPanelInfo& panel)
{
    const int tabs = static_cast<int>(panel.Tabs.size());
    panel.SelectedTab = std::clamp(panel.SelectedTab, 0, std::max(tabs - 1, 0));
    if (panel.FlexTab < -1 || panel.FlexTab >= tabs)
        panel.FlexTab = -1;
    panel.DisplayNr = std::max(panel.DisplayNr, -1);
    for (int* coordinate : {&panel.PositionX, &panel.PositionY})
        *coordinate = std::clamp(*coordinate, -kMaxWindowCoordinate - 1, kMaxWindowCoordinate);
    for (int* size : {&panel.SizeX, &panel.SizeY})
        *size = std::clamp(*size, 1, kMaxWindowCoordinate);
}
} // namespace

void krTabPanelInfo::LoadFromXml(wxXmlNode* element)
{
    if (!element)
        return;
    for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetName() == "AuiInfo")
        {
            Name = child->GetAttribute("Name");
            SelectedTab = ReadInt(child, "SelectedTab", "0");
            FlexTab = ReadInt(child, "FlexTab", "-1");
            Floating = LeadingWholeNumber(child->GetAttribute("Floating", "0")) != 0;
            DisplayNr = ReadInt(child, "DisplayNr", "-1");
            PositionX = ReadInt(child, "PositionX", "-1");
            PositionY = ReadInt(child, "PositionY", "-1");
            SizeX = ReadInt(child, "SizeX", "500");
            SizeY = ReadInt(child, "SizeY", "500");
        }
        else if (child->GetName() == "Tabs")
        {
            for (wxXmlNode* tab = child->GetChildren(); tab; tab = tab->GetNext())
            {
                auto info = std::make_unique<krTabInfo>();
                info->LoadFromXml(tab);
                Tabs.push_back(std::move(info));
            }
        }
    }
    HoldToRanges(*this);
}

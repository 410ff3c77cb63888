#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class krTabPanel;
class wxWindow;
class wxXmlNode;

// A stored view of a plan: its name, filter, centre and scale.
struct krTabPreset
{
    wxString Name; // empty: not in use
    wxString Filter;
    float X = 0;
    float Y = 0;
    float Scale = 0;
};

// How to make one tab of a tab panel again: the kind of window (its run-time class name), its
// name and filter, and the view state the window wants back. Written into the show file as a
// "TabInfo" element; a Type the tab panel does not know makes no tab.
//
// Dragging, MoveTab, DragIndex, DragPanel and TabPending are never saved: they carry the state
// of a tab drag and of a copied or moved tab, in the one scratch description g_TabInfo.
struct krTabInfo
{
    wxString Name;
    wxString Filter;
    wxString Type;
    wxString URL;
    wxArrayString FilterHistory;
    // A list tab's shown column headings, left to right, and their widths at content scale 1.
    wxArrayString ColumnNames;
    wxArrayInt ColumnSizes;
    bool Dragging = false;
    bool MoveTab = false;
    int DragIndex = 0;
    krTabPanel* DragPanel = nullptr;
    bool TabPending = false;
    // Universe monitor: the universe, and in Zoom its history time setting.
    int Universe_ID = 0;
    int Universe_Type = 0;
    // Plan view: centre, scale and grid spacing, in plan units.
    double PositionX = 0;
    double PositionY = 0;
    float Zoom = 0;
    float GridSize = 0;
    // Device view: the shown device's IPv4 address, host order; 0 when none.
    uint32_t IpAddress = 0;
    std::array<krTabPreset, 10> Presets;
    // Bits whose meaning depends on Type.
    int Options = 0;

    void SaveToXml(wxXmlNode* element) const;
    // Reads nothing unless the element is a "TabInfo".
    void LoadFromXml(wxXmlNode* element);
};

using krTabInfoList = std::vector<std::unique_ptr<krTabInfo>>;

// How to make one whole tab panel again: its name, tabs, selected and flex tab, and where it
// stood. Written into a "TabbedPanel" element.
struct krTabPanelInfo
{
    // The window system's coordinates and sizes are 16-bit numbers.
    static constexpr int kMaxWindowCoordinate = 32767;

    wxString Name;
    krTabInfoList Tabs;
    int SelectedTab = 0;
    int FlexTab = -1;
    bool Floating = false;
    int DisplayNr = 0;
    int PositionX = 0;
    int PositionY = 0;
    int SizeX = 500;
    int SizeY = 400;
    // The floating frame that held the panel; memory only.
    wxWindow* Frame = nullptr;

    // Into an existing, empty "TabbedPanel" element.
    void SaveToXml(wxXmlNode* element) const;
    // From a "TabbedPanel" element, into a description that holds the defaults.
    void LoadFromXml(wxXmlNode* element);
};

using krTabPanelInfoList = std::vector<std::unique_ptr<krTabPanelInfo>>;

// The description of the tab being dragged, copied or moved, shared by every tab panel.
extern krTabInfo g_TabInfo;

#pragma once

class gxCanvasObjectWithProperties;
class krTabPanel;
class krUniverse;
class wxString;
class wxWindow;

// Positions of a new tab in its panel (krTabPanel::AddTab): the last tab, before the add-tab
// page, or the panel's flex tab.
constexpr int krTAB_APPEND = -1;
constexpr int krTAB_FLEX = -2;

// What universes ask of the parts of the program that own sockets, threads, panels and the plan
// view: the sACN socket's multicast groups, the default plan position of a new object, the
// ZYR-Net universe list, the receive threads' look-up tables, the universe control panel, and
// the tab panels that show universe monitors.
// The main window provides it and sets g_UniverseServices once these exist; while it is null,
// universes do without them.
// User-interface thread only.
class krUniverseServices
{
public:
    virtual ~krUniverseServices() = default;

    // Joins or leaves the sACN multicast group of the universe number on every interface.
    virtual void JoinAcnUniverse(unsigned int universe) = 0;
    virtual void LeaveAcnUniverse(unsigned int universe) = 0;
    // Gives a new show object its default plan position.
    virtual void PlaceNewObject(gxCanvasObjectWithProperties* object) = 0;
    // Broadcasts the ZYR-Net universe list at once.
    virtual void SendUniverseInfo() = 0;
    // Drops a universe that is being deleted from the look-up table of the receive thread of
    // its type (sACN, ShowNet; the Art-Net thread for any other type). Called while the
    // caller holds the universe look-up guard (krUniverse::FindUniverseLocked), so it must not
    // take that guard itself.
    virtual void ForgetReceiveLookup(int type, krUniverse* universe) = 0;
    // Runs a universe command-line text on the universe as its control panel would: through
    // a hidden universe control panel of the main window, deleted afterwards.
    virtual void ControlUniverseUsingString(krUniverse* universe, const wxString& text) = 0;

    // Tab panels and universe monitors; without them none is found and nothing opens.
    //
    // The nearest tab panel above the window, starting with its parent; null when none.
    virtual krTabPanel* FindTabPanelAbove(wxWindow* /*window*/) { return nullptr; }
    // The main window's main tab panel; null when there is none.
    virtual krTabPanel* GetMainTabPanel() { return nullptr; }
    // Opens a universe monitor of the universe, its window named name, as a tab of the panel
    // at the position (krTAB_APPEND or krTAB_FLEX), the panel frozen while it is inserted; a
    // null panel opens it in a floating pane of the main window.
    virtual void AddUniverseMonitorTab(krTabPanel* /*panel*/, krUniverse* /*universe*/,
                                       const wxString& /*name*/, int /*position*/)
    {
    }
};

extern krUniverseServices* g_UniverseServices;

#pragma once

#include "krControlSubPanel.h"

#include <wx/panel.h>

#include <array>

class gxObjectWithProperties;
class krControlPanelFixture;
class krRdmResponseEvent;
class wxBoxSizer;

// The docked control-panel pane: one live control surface for the first selected object of the
// show. A fixture gets the fixture panel; universes, RDM devices, scenes, nodes and switches get
// their own panels; any other object an empty panel. Each kind of panel is made when first
// needed and kept; switching kinds hides one and shows another.
//
// It observes g_Pool and every pool object. Selection notices only mark a switch as pending; the
// main timer applies it at most once per 100 ms, so selecting many objects at once rebuilds the
// shown panel once. Every tick reaches the fixture panel, whatever is shown, and RDM replies
// reach the fixture and RDM device panels. User-interface thread only.
class krControlPanel : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(krControlPanel);

public:
    krControlPanel() = default;
    krControlPanel(wxWindow* parent, int id);
    ~krControlPanel() override;

    // Shows the panel of the first selected object at once; nothing while the host is hidden.
    void UpdateCP();
    // One main-timer tick, ms after the one before.
    void OnTimer(int ms);

    krControlPanelFixture* GetFixturePanel() const { return m_fixturePanel; }
    krControlSubPanel* GetSubPanel(krControlSubPanelKind kind) const
    {
        return m_subPanels[static_cast<size_t>(kind)];
    }
    wxWindow* GetEmptyPanel() const { return m_emptyPanel; }
    // The panel shown last; it stays when the selection empties.
    wxWindow* GetCurrentPanel() const { return m_currentPanel; }
    // How often a panel was shown for the selection.
    int GetSwitchCount() const { return m_switchCount; }

private:
    void OnPoolChanged(wxCommandEvent& event);
    void OnObjectChanged(wxCommandEvent& event);
    void OnObjectSelected(wxCommandEvent& event);
    void OnObjectDeSelected(wxCommandEvent& event);
    void OnObjectDeleted(wxCommandEvent& event);
    void OnRdmResponse(krRdmResponseEvent& event);

    // Observes every object of g_Pool exactly once.
    void ObserveAllObjects();
    void ForgetShownObject(const void* object);
    // The window for the object, its panel made when first needed and given the object.
    wxWindow* PanelFor(gxObjectWithProperties* object);
    wxWindow* EmptyPanel();
    wxWindow* SubPanelFor(krControlSubPanelKind kind, gxObjectWithProperties* object);
    void ShowPanel(wxWindow* panel);

    krControlPanelFixture* m_fixturePanel = nullptr;
    std::array<krControlSubPanel*, static_cast<size_t>(krControlSubPanelKind::Count)> m_subPanels{};
    wxPanel* m_emptyPanel = nullptr;
    wxWindow* m_currentPanel = nullptr;
    // The object given to the shown panel; only compared.
    const void* m_shownObject = nullptr;
    bool m_switchPending = false;
    int m_accumulatedTime = 0;
    bool m_bulkChange = false;
    int m_switchCount = 0;
    int m_libraryListener = 0;
    wxBoxSizer* m_sizer = nullptr;

    wxDECLARE_EVENT_TABLE();
};

#pragma once

#include "Object/gxObjectWithProperties.h"
#include "Object/gxSortedPool.h"

#include <wx/arrstr.h>
#include <wx/panel.h>
#include <wx/string.h>
#include <wx/timer.h>

class gxFilterComboCtrl;
class gxPool;
class krFixtureCanvas;
struct krTabInfo;

// A fixture tab: a filter bar over the fixture view. It keeps every fixture of a pool sorted by
// manufacturer, type, mode and name; the bar chooses among them, always restricted to fixtures,
// and the view shows the chosen ones. Changes of the pool and of the filter are served by one
// refill of the shown fixtures 500 ms after the first of them; a fixture that leaves the pool
// leaves the view at once. User-interface thread only.
class krFilterFixtureCanvas : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(krFilterFixtureCanvas);

public:
    static constexpr int kFixtureViewId = 6000;
    static constexpr int kFilterBarId = 6001;
    static constexpr int kRefreshTimerId = 6002;
    static constexpr int kRefreshDelayMs = 500;
    // The part of every filter of the tab.
    static constexpr const char* kFixtureKind = "GenericDescription==Fixture";

    // The filter with kFixtureKind in it: appended after a "," when missing.
    static wxString FixedFilter(const wxString& filter);

    // An empty panel without children or pool, for creation by class name.
    krFilterFixtureCanvas();
    // The name is the window name of the panel and of its fixture view; the filter, fixed,
    // becomes the bar's predefined filter.
    krFilterFixtureCanvas(wxWindow* parent, int id, gxPool* pool, const wxString& name,
                          const wxString& filter);
    ~krFilterFixtureCanvas() override;
    krFilterFixtureCanvas(const krFilterFixtureCanvas&) = delete;
    krFilterFixtureCanvas& operator=(const krFilterFixtureCanvas&) = delete;

    // Replaces the bar's predefined filter (fixed), sorts the pool's fixtures anew and asks for
    // a refill.
    void SetPreDefinedFilter(const wxString& filter);
    // Empties the sorted fixtures and puts in every fixture of the pool at its sorted place.
    void UpdateSortedPool();
    // Gives the bar the alias words of the kinds of object in the pool not seen before.
    void SetFilterAliases();
    // Asks for a refill of the shown fixtures; requests until it happens are served by one.
    void UpdateFilteredList();
    // Type, name, the predefined filter (not the typed text) and the filter history, then the
    // fixture view's own state.
    void GetTabInfo(krTabInfo* record);
    // While blocked, pool notices other than removals are ignored.
    void Block(bool blocked) { m_blocked = blocked; }
    // Lets go of the pool before the show is cleared: the panel stops observing it, shows
    // nothing and keeps no fixture.
    void ClosingApplication();
    // Observes the pool instead of the one before and sorts its fixtures; null: none.
    void SetPool(gxPool* pool);

    // The refill of the shown fixtures; the refresh timer's tick, which tests drive directly.
    void OnRefreshTimer(wxTimerEvent& event);

    krFixtureCanvas* GetFixtureView() const { return m_fixtureView; }
    gxFilterComboCtrl* GetFilterBar() const { return m_filterBar; }
    gxPool* GetPool() const { return m_pool; }
    const gxObjectWithPropertiesPool& GetSortedFixtures() const { return *m_sorted.GetPool(); }
    const gxObjectWithPropertiesPool& GetShownFixtures() const { return m_shown; }
    wxTimer& GetRefreshTimer() { return m_refreshTimer; }
    bool IsBlocked() const { return m_blocked; }
    // The XML element names of the kinds whose alias words the bar has.
    const wxArrayString& GetAliasKinds() const { return m_aliasKinds; }

private:
    // The fixtures that pass the bar, appended to shown.
    void FillShown(gxObjectWithPropertiesPool& shown);
    void AddFixture(gxObjectWithProperties* object);
    void RemoveFixture(gxObjectWithProperties* object);
    void ForgetFixtures();
    // The shown fixtures filled again at once.
    void Refill();
    void BeginBulkChange();
    void EndBulkChange();
    // Whether the pool still holds the object (a queued notice may name one already gone).
    bool PoolHolds(gxObjectWithProperties* object) const;
    void OnFilterChanged(wxCommandEvent& event);
    void OnNewViewWithFilter(wxCommandEvent& event);
    void OnPoolChanged(wxCommandEvent& event);
    void OnObjectSelected(wxCommandEvent& event);

    krFixtureCanvas* m_fixtureView = nullptr;
    gxFilterComboCtrl* m_filterBar = nullptr;
    gxPool* m_pool = nullptr;
    gxSortedPool m_sorted;
    gxObjectWithPropertiesPool m_shown;
    bool m_blocked = false;
    wxTimer m_refreshTimer;
    wxArrayString m_aliasKinds;

    wxDECLARE_EVENT_TABLE();
};

#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/arrstr.h>
#include <wx/panel.h>
#include <wx/string.h>

class gxFilterComboCtrl;
class gxPool;
class krCanvas;
struct krTabInfo;

// A plan tab: a filter bar over a plan view. It watches one pool and keeps the view supplied
// with the pool's objects that pass the filter, refiltering once at the end of a bulk change
// and once after a batch of silent additions (gxPushBackBatch), when the event loop next runs;
// it teaches the filter bar the list-column labels of each kind of object in the pool as alias
// words, once per kind; it describes itself in a tab description and hands a typed filter term
// (Shift+Return in the bar) up to its tab panel with a description of itself. User-interface
// thread only.
class krFilterCanvas : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(krFilterCanvas);

public:
    static constexpr int kCanvasId = 6000;
    static constexpr int kFilterBarId = 6001;

    // An empty panel without children or pool, for creation by class name.
    krFilterCanvas() = default;
    // The filter is the bar's predefined filter, the fixed part of every filter string; the
    // name is the window name of the panel and of its plan view.
    krFilterCanvas(wxWindow* parent, int id, gxPool* pool, const wxString& name,
                   const wxString& filter);
    ~krFilterCanvas() override;
    krFilterCanvas(const krFilterCanvas&) = delete;
    krFilterCanvas& operator=(const krFilterCanvas&) = delete;

    // Replaces the bar's predefined filter and refilters the view.
    void SetPreDefinedFilter(const wxString& filter);
    // Type, name, filter and filter history, then the plan view's own state.
    void GetTabInfo(krTabInfo* record);
    // Lets go of the pool before the show is cleared: the view shows nothing and pool notices
    // change nothing from now on.
    void ClosingApplication();
    // Gives the bar the alias words of the kinds of object in the pool not seen before.
    void SetFilterAliases();

    krCanvas* GetCanvas() const { return m_canvas; }
    gxFilterComboCtrl* GetFilterBar() const { return m_filterBar; }
    gxPool* GetPool() const { return m_pool; }
    // The XML element names of the kinds whose alias words the bar has.
    const wxArrayString& GetAliasKinds() const { return m_aliasKinds; }

private:
    void Refilter();
    // Refilters once the notices being delivered now are all handled.
    void ScheduleRefilter();
    void OnFilterChanged(wxCommandEvent& event);
    void OnNewViewWithFilter(wxCommandEvent& event);
    void OnPoolChanged(wxCommandEvent& event);
    void OnObjectSelected(wxCommandEvent& event);

    krCanvas* m_canvas = nullptr;
    gxFilterComboCtrl* m_filterBar = nullptr;
    gxPool* m_pool = nullptr;
    bool m_bulkChange = false;
    bool m_refilterScheduled = false;
    wxArrayString m_aliasKinds;

    wxDECLARE_EVENT_TABLE();
};

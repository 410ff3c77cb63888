#pragma once

#include <wx/panel.h>

class gxFilterComboCtrl;
class gxPool;
class gxPropertyGrid;
class krResourceTree;
struct krTabInfo;

// The resource pane: a filter bar over the resource tree, which shows the pool's objects that
// pass the filter. User-interface thread only.
class krFilterTree : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(krFilterTree);

public:
    static constexpr int kFilterBarId = 6000;
    static constexpr int kTreeId = 6001;

    krFilterTree() = default;
    // The grid is not used.
    krFilterTree(wxWindow* parent, int id, gxPool* pool, gxPropertyGrid* grid, const wxString& name,
                 const wxString& filter);
    ~krFilterTree() override;
    krFilterTree(const krFilterTree&) = delete;
    krFilterTree& operator=(const krFilterTree&) = delete;

    // Rebuilds the tree at once from the objects that pass the filter.
    void UpdateTree();
    // Observes the pool (none when null) and gives it to the filter bar and the tree.
    void SetPool(gxPool* pool);
    gxPool* GetPool() const { return m_pool; }
    void SetPreDefinedFilter(const wxString& filter);
    void GetTabInfo(krTabInfo* info);
    void ClosingApplication();
    bool IsInBulkChange() const { return m_bulk; }

    gxFilterComboCtrl* GetFilterBar() const { return m_filterBar; }
    krResourceTree* GetTree() const { return m_tree; }

private:
    void OnPoolChanged(wxCommandEvent& event);
    void OnFilterChanged(wxCommandEvent& event);

    gxFilterComboCtrl* m_filterBar = nullptr;
    krResourceTree* m_tree = nullptr;
    gxPool* m_pool = nullptr;
    bool m_bulk = false;

    wxDECLARE_EVENT_TABLE();
};

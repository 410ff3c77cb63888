/*
 * Joins a filter bar and a resource tree in one panel over a shared pool. The tree asks the panel
 * for its content through two callbacks: one supplies the filtered objects for a rebuild, the
 * other tests a single object. Filter changes rebuild the tree at once, while pool notices
 * schedule a rebuild, held back during a bulk change. The bar, the tree and m_pool must refer to
 * the same pool, so SetPool and ClosingApplication change them together.
 */
#include "FilterTree.h"

#include "ResourceTree.h"

#include "CustomControls/krButton.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "TabPanel/krTabInfo.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
struct Alias
{
    const char* alias;
    const char* name;
};

// Lets a filter use the short word on the left for the property name on the right, such as Name
// for GenericName.
constexpr Alias kAliases[] = {
    {"Name", "GenericName"}, {"ID", "GenericID"},     {"Manufacturer", "GenericManufacturer"},
    {"Type", "GenericType"}, {"Mode", "GenericMode"}, {"Location", "GenericLocation"},
};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(krFilterTree, wxPanel);

wxBEGIN_EVENT_TABLE(krFilterTree, wxPanel)
    EVT_COMMAND(wxID_ANY, gxEVT_POOL_CHANGED, krFilterTree::OnPoolChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_FILTER_CHANGED, krFilterTree::OnFilterChanged)
wxEND_EVENT_TABLE()

krFilterTree::krFilterTree(wxWindow* parent, int id, gxPool* pool, gxPropertyGrid* /*grid*/,
                           const wxString& name, const wxString& filter)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE)
{
    SetName(name);
    m_filterBar = new gxFilterComboCtrl(this, kFilterBarId, pool ? pool->GetPool() : nullptr,
                                        filter, true, true);
    m_tree = new krResourceTree(this, kTreeId, pool);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_filterBar, 0, wxEXPAND | wxALL, 2);
    sizer->Add(m_tree, 1, wxEXPAND);
    SetSizer(sizer);
    sizer->Fit(this);
    sizer->SetSizeHints(this);

    m_filterBar->GetTextCtrl()->SetBackgroundColour(vuRorozer4AriveZavavu::GetTextColor());
    krButton::SetButtonStyle(m_filterBar->GetPopupButton());
    krButton::SetButtonStyle(m_filterBar->GetRefreshButton());

    // Set before UpdateTree at the end of the constructor, because the object source below
    // supplies nothing while m_pool is null.
    m_pool = pool;
    if (m_pool)
        m_pool->AddReference(this);
    SetBackgroundColour(*wxBLACK);
    for (const Alias& alias : kAliases)
        m_filterBar->AddAlias(alias.alias, alias.name);
    // Every rebuild of the tree shows what passes the filter.
    m_tree->SetObjectSource([this](gxObjectWithPropertiesPool& objects) {
        if (m_pool)
            m_filterBar->GetFilteredPool(&objects);
    });
    m_tree->SetObjectFilter(
        [this](gxObjectWithProperties* object) { return m_filterBar->ObjectPasses(object); });
    UpdateTree();
}

krFilterTree::~krFilterTree()
{
    if (m_pool)
        m_pool->RemoveReference(this);
}

void krFilterTree::UpdateTree()
{
    m_tree->RebuildTree();
}

void krFilterTree::OnPoolChanged(wxCommandEvent& event)
{
    if (!m_pool)
        return;
    switch (event.GetInt())
    {
    case gxPOOL_BULK_CHANGE_BEGINS:
        // From here until the end notice, other changes schedule nothing: 500 removals in one bulk
        // change lead to a single ScheduleRebuild call.
        m_bulk = true;
        return;
    case gxPOOL_BULK_CHANGE_ENDS:
        m_bulk = false;
        m_tree->ScheduleRebuild();
        return;
    case gxPOOL_OBJECT_ADDED:
    case gxPOOL_ADDED_SILENTLY:
        // The tree inserts additions itself, under the filter set above.
        return;
    default:
        if (!m_bulk)
            m_tree->ScheduleRebuild();
        return;
    }
}

void krFilterTree::OnFilterChanged(wxCommandEvent& /*event*/)
{
    if (m_pool)
        for (gxObjectWithProperties* object : *m_pool->GetPool())
            if (object)
            {
                // The rebuild replaces the tree's items, so each object first loses its selection
                // and its stored item; one that the new filter rejects would otherwise keep a
                // stale item.
                object->Select(false, true, 0);
                object->SetResourceTreeItem(wxTreeItemId());
            }
    UpdateTree();
}

void krFilterTree::SetPool(gxPool* pool)
{
    if (m_pool)
        m_pool->RemoveReference(this);
    if (pool)
        pool->AddReference(this);
    m_pool = pool;
    // The old pool's end notice will no longer arrive here, so a bulk change begun there must not
    // hold back rebuilds for the new pool.
    m_bulk = false;
    m_filterBar->SetSource(pool ? pool->GetPool() : nullptr);
    m_tree->SetPool(pool);
    if (m_pool)
        m_tree->ScheduleRebuild();
}

void krFilterTree::SetPreDefinedFilter(const wxString& filter)
{
    m_filterBar->SetPreDefinedFilter(filter);
    UpdateTree();
}

void krFilterTree::GetTabInfo(krTabInfo* info)
{
    if (!info)
        return;
    info->Type = GetClassInfo()->GetClassName();
    info->Name = GetName();
    info->Filter = m_filterBar->GetPreDefinedFilter();
    info->FilterHistory = m_filterBar->GetRecentFilters();
}

void krFilterTree::ClosingApplication()
{
    // From here on pool notices are ignored, the object source supplies nothing and the destructor
    // leaves the pool alone.
    m_pool = nullptr;
    m_filterBar->SetSource(nullptr);
    m_tree->ClosingApplication();
}

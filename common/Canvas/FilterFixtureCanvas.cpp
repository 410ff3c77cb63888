#include "FilterFixtureCanvas.h"

#include "FilterTabSupport.h"
#include "FixtureCanvas.h"
#include "Filter/gxFilterComboCtrl.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "TabPanel/krTabInfo.h"

#include <wx/sizer.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(krFilterFixtureCanvas, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(krFilterFixtureCanvas, wxPanel)
    EVT_COMMAND(wxID_ANY, gxEVT_FILTER_CHANGED, krFilterFixtureCanvas::OnFilterChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_FILTER_STRING, krFilterFixtureCanvas::OnNewViewWithFilter)
    EVT_COMMAND(wxID_ANY, gxEVT_POOL_CHANGED, krFilterFixtureCanvas::OnPoolChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_SELECTED, krFilterFixtureCanvas::OnObjectSelected)
    EVT_TIMER(krFilterFixtureCanvas::kRefreshTimerId, krFilterFixtureCanvas::OnRefreshTimer)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
constexpr int kBorder = 2;
// The first key is the same for every fixture: the order is manufacturer, type, mode, name.
const char* const kSortKeys =
    "GenericDescription,GenericManufacturer,GenericType,GenericMode,GenericName";
} // namespace

wxString krFilterFixtureCanvas::FixedFilter(const wxString& filter)
{
    if (filter.Contains(kFixtureKind))
        return filter;
    return filter.empty() ? wxString(kFixtureKind) : filter + "," + kFixtureKind;
}

krFilterFixtureCanvas::krFilterFixtureCanvas()
    : m_sorted(kSortKeys, INT_MAX), m_refreshTimer(this, kRefreshTimerId)
{
}

krFilterFixtureCanvas::krFilterFixtureCanvas(wxWindow* parent, int id, gxPool* pool,
                                             const wxString& name, const wxString& filter)
    : wxPanel(parent, id),
      m_pool(pool),
      m_sorted(kSortKeys, INT_MAX),
      m_refreshTimer(this, kRefreshTimerId)
{
    UpdateSortedPool();
    SetName(name);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_filterBar = new gxFilterComboCtrl(this, kFilterBarId, m_sorted.GetPool(), FixedFilter(filter),
                                        true, true);
    sizer->Add(m_filterBar, 0, wxEXPAND | wxALL, kBorder);
    m_fixtureView = new krFixtureCanvas(this, kFixtureViewId, name, &m_shown);
    sizer->Add(m_fixtureView, 1, wxEXPAND | wxALL, kBorder);
    krStyleFilterBar(*m_filterBar);
    SetSizer(sizer);
    sizer->SetSizeHints(this);

    FillShown(m_shown);
    m_fixtureView->Resize();
    if (m_pool)
        m_pool->AddReference(this);
    SetFilterAliases();
}

krFilterFixtureCanvas::~krFilterFixtureCanvas()
{
    m_refreshTimer.Stop();
    if (m_pool && !m_pool->RemoveReference(this))
        std::printf("Remove Ref m_ObjectPool failed\n");
    // The bar reads the sorted fixtures and the view the shown ones, both members that go
    // before the base class destroys the children.
    DestroyChildren();
}

void krFilterFixtureCanvas::SetPreDefinedFilter(const wxString& filter)
{
    if (!m_filterBar)
        return;
    m_filterBar->SetPreDefinedFilter(FixedFilter(filter));
    UpdateSortedPool();
    UpdateFilteredList();
    m_fixtureView->Refresh(false);
}

void krFilterFixtureCanvas::UpdateSortedPool()
{
    m_sorted.RemoveAll(false, false, false);
    if (!m_pool)
        return;
    gxObjectWithPropertiesPool fixtures;
    m_pool->GetFilteredPool(&fixtures, kFixtureKind);
    for (gxObjectWithProperties* object : fixtures)
        m_sorted.InsertSorted(object, false, false, false);
}

void krFilterFixtureCanvas::SetFilterAliases()
{
    if (m_pool && m_filterBar)
        krAddFilterAliases(*m_filterBar, *std::as_const(*m_pool).GetPool(), m_aliasKinds);
}

void krFilterFixtureCanvas::UpdateFilteredList()
{
    if (!m_refreshTimer.IsRunning())
        m_refreshTimer.StartOnce(kRefreshDelayMs);
}

void krFilterFixtureCanvas::GetTabInfo(krTabInfo* record)
{
    krDescribeFilterTab(*this, m_filterBar, *record);
    if (m_fixtureView)
        m_fixtureView->SetTabInfo(record);
}

void krFilterFixtureCanvas::ClosingApplication()
{
    m_refreshTimer.Stop();
    if (m_pool)
        m_pool->RemoveReference(this);
    ForgetFixtures();
}

void krFilterFixtureCanvas::SetPool(gxPool* pool)
{
    if (m_pool)
        m_pool->RemoveReference(this);
    m_pool = pool;
    if (m_pool)
        m_pool->AddReference(this);
    UpdateSortedPool();
    if (m_pool)
        UpdateFilteredList();
}

void krFilterFixtureCanvas::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    Refill();
}

void krFilterFixtureCanvas::Refill()
{
    // A tick driven by hand serves the pending request as the timer's own would.
    m_refreshTimer.Stop();
    if (!m_filterBar)
        return;
    gxObjectWithPropertiesPool shown;
    if (m_pool && !std::as_const(*m_pool).GetPool()->empty())
        FillShown(shown);
    // Resizing scrolls the view back to its start: a refill that changed nothing (a changed
    // value, say) leaves the user where they were.
    if (shown == m_shown)
        return;
    m_shown.swap(shown);
    m_fixtureView->Resize();
}

void krFilterFixtureCanvas::FillShown(gxObjectWithPropertiesPool& shown)
{
    // The bar reads the sorted fixtures' list, which sorted insertion may have left in pieces:
    // reading it once joins them.
    std::as_const(m_sorted).GetPool();
    m_filterBar->GetFilteredPool(&shown);
}

void krFilterFixtureCanvas::AddFixture(gxObjectWithProperties* object)
{
    if (!object || !PoolHolds(object) || !m_pool->ObjectIsVisible(object, kFixtureKind) ||
        m_sorted.HasObject(object))
        return;
    m_sorted.InsertSorted(object, false, false, false);
}

void krFilterFixtureCanvas::RemoveFixture(gxObjectWithProperties* object)
{
    m_sorted.RemoveSorted(object);
    // The removal may delete the object before the next refill, and the view paints the
    // shown fixtures every 50 ms.
    const auto shown = std::find(m_shown.begin(), m_shown.end(), object);
    if (shown == m_shown.end())
        return;
    m_shown.erase(shown);
    m_fixtureView->Resize();
}

void krFilterFixtureCanvas::ForgetFixtures()
{
    m_sorted.RemoveAll(false, false, false);
    m_shown.clear();
    if (m_fixtureView)
        m_fixtureView->Resize();
}

void krFilterFixtureCanvas::BeginBulkChange()
{
    m_blocked = true;
    // A bulk change may delete objects without a removal notice: nothing of the pool is kept
    // until it ends.
    ForgetFixtures();
}

void krFilterFixtureCanvas::EndBulkChange()
{
    // The end of a change inside another: the outer one's end rebuilds.
    if (m_pool && m_pool->IsInBulkChange())
        return;
    m_blocked = false;
    // The fixtures added during the change were not inserted one by one.
    UpdateSortedPool();
    SetFilterAliases();
    Refill();
}

bool krFilterFixtureCanvas::PoolHolds(gxObjectWithProperties* object) const
{
    return m_pool && m_pool->HasObject(object);
}

void krFilterFixtureCanvas::OnFilterChanged(wxCommandEvent& /*event*/)
{
    UpdateFilteredList();
    m_fixtureView->Resize();
}

void krFilterFixtureCanvas::OnNewViewWithFilter(wxCommandEvent& event)
{
    auto record = std::make_unique<krTabInfo>();
    GetTabInfo(record.get());
    krHandUpNewView(*this, event, std::move(record));
}

void krFilterFixtureCanvas::OnPoolChanged(wxCommandEvent& event)
{
    auto* object = static_cast<gxObjectWithProperties*>(event.GetClientData());
    const int code = event.GetInt();
    // Removals are followed also during a bulk change: the objects may be deleted.
    if (code == gxPOOL_OBJECT_REMOVED)
        RemoveFixture(object);
    else if (code == gxPOOL_ALL_REMOVED)
        ForgetFixtures();
    else if (code == gxPOOL_BULK_CHANGE_BEGINS)
        BeginBulkChange();
    else if (code == gxPOOL_BULK_CHANGE_ENDS)
    {
        EndBulkChange();
        return;
    }
    else if (!m_blocked && (code == gxPOOL_OBJECT_ADDED || code == gxPOOL_ADDED_SILENTLY))
        AddFixture(object);
    if (!m_blocked)
        UpdateFilteredList();
}

void krFilterFixtureCanvas::OnObjectSelected(wxCommandEvent& /*event*/)
{
    // Taken here so that it goes no further up.
}

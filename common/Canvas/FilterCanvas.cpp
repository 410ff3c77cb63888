/*
 * Feeds a plan view with the part of a pool that passes a filter bar. The bar reads the pool's own
 * list, and its filtered result goes to the view through UpdatePool, whether the filter or the
 * pool has changed. Pool notices are either served at once, held back until a bulk change ends, or
 * merged into one deferred pass. A non-null m_pool also means that both child windows exist, since
 * the constructor that builds them is the one place that sets it.
 */
#include "FilterCanvas.h"

#include "Canvas.h"
#include "FilterTabSupport.h"
#include "Filter/gxFilterComboCtrl.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "TabPanel/krTabInfo.h"

#include <wx/sizer.h>

#include <cstdio>
#include <memory>
#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(krFilterCanvas, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(krFilterCanvas, wxPanel)
    EVT_COMMAND(wxID_ANY, gxEVT_FILTER_CHANGED, krFilterCanvas::OnFilterChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_FILTER_STRING, krFilterCanvas::OnNewViewWithFilter)
    EVT_COMMAND(wxID_ANY, gxEVT_POOL_CHANGED, krFilterCanvas::OnPoolChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_SELECTED, krFilterCanvas::OnObjectSelected)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
constexpr int kBorder = 2;
} // namespace

krFilterCanvas::krFilterCanvas(wxWindow* parent, int id, gxPool* pool, const wxString& name,
                               const wxString& filter)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_filterBar = new gxFilterComboCtrl(this, kFilterBarId, pool ? pool->GetPool() : nullptr,
                                        filter, true, true);
    sizer->Add(m_filterBar, 0, wxEXPAND | wxALL, kBorder);
    m_canvas = new krCanvas(this, kCanvasId, name);
    sizer->Add(m_canvas, 1, wxEXPAND | wxALL, kBorder);
    krStyleFilterBar(*m_filterBar);
    SetSizerAndFit(sizer);

    m_pool = pool;
    SetName(name);
    // This reference is given back once, by ClosingApplication or by the destructor, whichever
    // comes first.
    if (m_pool)
        m_pool->AddReference(this);
    m_canvas->UpdatePool(m_filterBar->GetFilteredPool());
    SetFilterAliases();
}

krFilterCanvas::~krFilterCanvas()
{
    if (m_pool && !m_pool->RemoveReference(this))
        std::printf("Remove Ref m_ObjectPool failed\n");
}

void krFilterCanvas::SetFilterAliases()
{
    // m_aliasKinds carries the kinds already handled from one call to the next.
    if (m_pool && m_filterBar)
        krAddFilterAliases(*m_filterBar, *std::as_const(*m_pool).GetPool(), m_aliasKinds);
}

void krFilterCanvas::Refilter()
{
    // Uses both children unchecked, so callers test m_pool first.
    m_canvas->UpdatePool(m_filterBar->GetFilteredPool());
}

void krFilterCanvas::SetPreDefinedFilter(const wxString& filter)
{
    if (!m_filterBar)
        return;
    m_filterBar->SetPreDefinedFilter(filter);
    if (m_pool)
        Refilter();
    // Done without a pool too, so the view is repainted in either case.
    m_canvas->MarkBackgroundStale();
    m_canvas->Refresh(false);
}

void krFilterCanvas::GetTabInfo(krTabInfo* record)
{
    krDescribeFilterTab(*this, m_filterBar, *record);
    if (m_canvas)
        m_canvas->SetTabInfo(record);
}

void krFilterCanvas::ClosingApplication()
{
    if (m_pool)
        m_pool->RemoveReference(this);
    // With the pointer null, later notices and an already queued refilter return early, and the
    // destructor does not remove the reference a second time.
    m_pool = nullptr;
    if (!m_filterBar)
        return;
    // The bar would otherwise go on reading the list of a pool that the shut-down deletes.
    m_filterBar->SetSource(nullptr);
    m_canvas->UpdatePool(nullptr);
}

void krFilterCanvas::OnFilterChanged(wxCommandEvent& /*event*/)
{
    if (!m_pool)
        return;
    gxObjectWithPropertiesPool passing;
    m_canvas->UpdatePool(m_filterBar->GetFilteredPool(&passing));
}

void krFilterCanvas::OnPoolChanged(wxCommandEvent& event)
{
    if (!m_pool)
        return;
    switch (event.GetInt())
    {
    case gxPOOL_BULK_CHANGE_BEGINS:
        m_bulkChange = true;
        return;
    // Leaves the switch rather than returning: 50 removals between begin and end cost one
    // refilter, made here.
    case gxPOOL_BULK_CHANGE_ENDS:
        m_bulkChange = false;
        break;
    case gxPOOL_ADDED_SILENTLY:
        // A batch announces its objects one after the other once all of them are in the pool:
        // one pass after the last notice takes them all, where a pass for each would walk the
        // whole pool once per object.
        if (!m_bulkChange)
            ScheduleRefilter();
        return;
    default:
        if (m_bulkChange)
            return;
        break;
    }
    SetFilterAliases();
    Refilter();
}

void krFilterCanvas::ScheduleRefilter()
{
    // A batch of 100 silent additions queues one call: the first sets the flag, the other 99
    // return here.
    if (m_refilterScheduled)
        return;
    m_refilterScheduled = true;
    CallAfter([this] {
        // Cleared before the early return below, or no later addition could schedule a refilter
        // again.
        m_refilterScheduled = false;
        // A bulk change refilters at its end; until then the pool may hold deleted objects.
        if (!m_pool || m_bulkChange)
            return;
        SetFilterAliases();
        Refilter();
    });
}

void krFilterCanvas::OnNewViewWithFilter(wxCommandEvent& event)
{
    auto record = std::make_unique<krTabInfo>();
    GetTabInfo(record.get());
    // The record is filled first because its ownership passes on with this call.
    krHandUpNewView(*this, event, std::move(record));
}

void krFilterCanvas::OnObjectSelected(wxCommandEvent& /*event*/)
{
    // Without Skip the event counts as handled and does not propagate to the parent window.
    std::printf("Object selected\n");
}

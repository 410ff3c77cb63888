/*
 * Keeps the objects behind a data view's rows in step with the native selection, and installs a
 * custom renderer while a control exists. A selection event reaches OnSelChanged, which compares
 * the control's selection with m_rememberedSelection and calls Select on the objects of the rows
 * that differ. Model changes reach RowWatch, which updates m_topRows and drops lost rows from
 * m_rememberedSelection before the native control reacts. m_selectionBusy is set while
 * SetItemSelected or OnSelChanged works, so that events raised meanwhile are not reported again.
 * The renderer is global to the program, so the controls share one chain.
 */
#include "gxBaseDataViewPropertyGrid.h"

#include "RendererNative.h"
#include "gxObjectWithPropertiesDVModel.h"
#include "List/gxBaseListPropertyGrid.h"
#include "Object/gxEvents.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>
#include <vector>

namespace
{
using RowSet = std::unordered_set<void*>;

RowSet SetOf(const wxDataViewItemArray& rows)
{
    RowSet set;
    set.reserve(rows.size());
    for (const wxDataViewItem& row : rows)
        set.insert(row.GetID());
    return set;
}

void SelectObject(const wxDataViewItem& row, bool select)
{
    if (gxObjectWithPropertiesDV* object = gxObjectWithPropertiesDVModel::ObjectOf(row))
        object->Select(select, true, 0);
}

// The controls whose renderers are installed, oldest first. Each one's replaced renderer is
// the one installed before it, so a control that leaves hands its own on to the next.
std::vector<gxBaseDataViewPropertyGrid*>& RendererChain()
{
    // The pointers are not owned; each control takes itself out in ReleaseRenderer, which its
    // destructor calls.
    static std::vector<gxBaseDataViewPropertyGrid*> chain;
    return chain;
}
} // namespace

// Sees the model's rows go before the native control does: the native control announces a
// selection change for each selected row it loses.
class gxBaseDataViewPropertyGrid::RowWatch : public wxDataViewModelNotifier
{
public:
    explicit RowWatch(gxBaseDataViewPropertyGrid& view) : m_view(view) {}

    bool ItemAdded(const wxDataViewItem& parent, const wxDataViewItem& item) override
    {
        if (!parent.IsOk())
            m_view.m_topRows.insert(item.GetID());
        return true;
    }
    bool ItemDeleted(const wxDataViewItem& parent, const wxDataViewItem& item) override
    {
        if (!parent.IsOk())
            m_view.m_topRows.erase(item.GetID());
        // ForgetRow asks the model for the parents of the remembered rows, so the model must still
        // be able to answer GetParent for them when it announces a deletion.
        m_view.ForgetRow(item);
        return true;
    }
    bool ItemChanged(const wxDataViewItem&) override { return true; }
    bool ValueChanged(const wxDataViewItem&, unsigned int) override { return true; }
    bool Cleared() override
    {
        m_view.ForgetAllRows();
        return true;
    }
    bool BeforeReset() override
    {
        // The old rows are dropped before the model changes. The default AfterReset() of wxWidgets
        // then calls Cleared(), which reads the new top rows.
        m_view.ForgetAllRows();
        return true;
    }
    void Resort() override {}

private:
    gxBaseDataViewPropertyGrid& m_view;
};

wxBEGIN_EVENT_TABLE(gxBaseDataViewPropertyGrid, wxDataViewCtrl)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_CHANGED, gxBaseDataViewPropertyGrid::OnObjectChanged)
    EVT_DATAVIEW_SELECTION_CHANGED(wxID_ANY, gxBaseDataViewPropertyGrid::OnSelChanged)
    EVT_DATAVIEW_ITEM_ACTIVATED(wxID_ANY, gxBaseDataViewPropertyGrid::OnItemActivated)
    EVT_DATAVIEW_COLUMN_HEADER_CLICK(wxID_ANY, gxBaseDataViewPropertyGrid::OnColClick)
    EVT_DATAVIEW_COLUMN_SORTED(wxID_ANY, gxBaseDataViewPropertyGrid::OnColSorted)
    EVT_MOUSE_EVENTS(gxBaseDataViewPropertyGrid::OnMouseEvent)
    EVT_SET_FOCUS(gxBaseDataViewPropertyGrid::SetSettingsFocus)
wxEND_EVENT_TABLE()

gxBaseDataViewPropertyGrid::gxBaseDataViewPropertyGrid(wxWindow* parent, int id, gxPropertyGrid*,
                                                       const wxPoint& pos, const wxSize& size,
                                                       long style)
    : wxDataViewCtrl(parent, id, pos, size, style | wxWANTS_CHARS)
{
    AllowMultiColumnSort(false);
    InstallRenderer();
}

gxBaseDataViewPropertyGrid::~gxBaseDataViewPropertyGrid()
{
    // The model may outlive the control, and RowWatch refers to the control, so the notifier has
    // to go first. RemoveNotifier also deletes it, as the model owns its notifiers.
    if (GetModel() && m_rowWatch)
        GetModel()->RemoveNotifier(m_rowWatch);
    ReleaseRenderer();
}

bool gxBaseDataViewPropertyGrid::AssociateModel(wxDataViewModel* model)
{
    if (GetModel() && m_rowWatch)
        GetModel()->RemoveNotifier(m_rowWatch);
    m_rowWatch = nullptr;
    ForgetAllRows();
    // Ahead of the native control's own notifier, so that it sees every change first.
    if (model)
    {
        m_rowWatch = new RowWatch(*this);
        model->AddNotifier(m_rowWatch);
    }
    const bool associated = wxDataViewCtrl::AssociateModel(model);
    // Until the base class has associated the new model, GetModel() still gives the old one, so
    // the read inside ForgetAllRows above took the old rows and is repeated here.
    ReadTopRows();
    return associated;
}

// Renderer

void gxBaseDataViewPropertyGrid::InstallRenderer()
{
    // The first Get() has the application create its renderer, deleting whatever was installed
    // before: that must not be ours.
    wxRendererNative::Get();
    m_renderer = std::make_unique<gxRendererNative>();
    m_replacedRenderer = wxRendererNative::Set(m_renderer.get());
    RendererChain().push_back(this);
}

void gxBaseDataViewPropertyGrid::ReleaseRenderer()
{
    std::vector<gxBaseDataViewPropertyGrid*>& chain = RendererChain();
    chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
    if (&wxRendererNative::Get() == m_renderer.get())
    {
        wxRendererNative::Set(m_replacedRenderer);
        return;
    }
    // A control installed later still holds this renderer as the one to put back, and the renderer
    // dies with this control, so that pointer is moved on. With A, B and C installed in that
    // order, releasing B makes C hold A's renderer; releasing C then brings A's back.
    for (gxBaseDataViewPropertyGrid* later : chain)
        if (later->m_replacedRenderer == m_renderer.get())
            later->m_replacedRenderer = m_replacedRenderer;
}

void gxBaseDataViewPropertyGrid::SetRenderer(wxRendererNative*)
{
    if (&wxRendererNative::Get() == m_renderer.get())
        return;
    // Leaving the chain before joining it again keeps it free of loops: with A then B installed, B
    // holds A's renderer, and setting A's again without the release would make each hold the
    // other's.
    ReleaseRenderer();
    m_replacedRenderer = wxRendererNative::Set(m_renderer.get());
    RendererChain().push_back(this);
}

// Columns and rows

void gxBaseDataViewPropertyGrid::AddStandardColumn(const wxString& label, int width)
{
    // The column count before appending serves as the model column, so the first column added
    // shows model column 0, the next 1. The control takes over the column, and with it the
    // renderer.
    auto* renderer = new wxDataViewTextRenderer("string", wxDATAVIEW_CELL_INERT);
    AppendColumn(new wxDataViewColumn(label, renderer, GetColumnCount(), width, wxALIGN_LEFT,
                                      wxDATAVIEW_COL_RESIZABLE | wxDATAVIEW_COL_SORTABLE));
}

void gxBaseDataViewPropertyGrid::AddImageTextColumn(const wxString& label, int width)
{
    auto* renderer = new wxDataViewIconTextRenderer("wxDataViewIconText", wxDATAVIEW_CELL_INERT);
    AppendColumn(new wxDataViewColumn(label, renderer, GetColumnCount(), width, wxALIGN_LEFT,
                                      wxDATAVIEW_COL_RESIZABLE | wxDATAVIEW_COL_SORTABLE));
}

void gxBaseDataViewPropertyGrid::GetAllItems(wxDataViewItemArray& rows) const
{
    if (const auto* model = dynamic_cast<const gxObjectWithPropertiesDVModel*>(GetModel()))
        model->GetAllItems(rows);
}

gxObjectWithPropertiesDV* gxBaseDataViewPropertyGrid::GetSelection() const
{
    wxDataViewItemArray rows;
    GetSelections(rows);
    return rows.empty() ? nullptr : gxObjectWithPropertiesDVModel::ObjectOf(rows[0]);
}

void gxBaseDataViewPropertyGrid::SetSelection(const wxDataViewItemArray& rows)
{
    for (const wxDataViewItem& row : rows)
        SetItemSelected(row, true);
}

void gxBaseDataViewPropertyGrid::SelectAll()
{
    wxDataViewCtrl::SelectAll();
    GetSelections(m_rememberedSelection);
}

void gxBaseDataViewPropertyGrid::SetItemSelected(const wxDataViewItem& row, bool select)
{
    if (IsSelected(row) == select)
        return;
    // OnSelChanged returns early while this is set, so an event raised by Select or Unselect does
    // not call the row's object, and the remembered list is adjusted by hand instead.
    m_selectionBusy = true;
    if (select)
    {
        Select(row);
        m_rememberedSelection.Add(row);
    }
    else
    {
        Unselect(row);
        const int at = m_rememberedSelection.Index(row);
        wxASSERT_MSG(at != wxNOT_FOUND, "an unselected row that was not remembered as selected");
        if (at != wxNOT_FOUND)
            m_rememberedSelection.RemoveAt(static_cast<size_t>(at));
    }
    m_selectionBusy = false;
}

void gxBaseDataViewPropertyGrid::DeSelectChildren(const wxDataViewItem&)
{
}

void gxBaseDataViewPropertyGrid::DeSelectAllSelectedObjects(const wxDataViewItem&)
{
}

gxObjectWithProperties* gxBaseDataViewPropertyGrid::GetLastPGChangedObject() const
{
    return nullptr;
}

void gxBaseDataViewPropertyGrid::DeSelectAll()
{
    if (HasFlag(wxDV_MULTIPLE))
        UnselectAll();
    else if (!m_rememberedSelection.empty())
        Unselect(m_rememberedSelection[0]);
}

void gxBaseDataViewPropertyGrid::DeleteItem(const wxDataViewItem& row, bool)
{
    wxDataViewModel* model = GetModel();
    // Nothing is taken out of the model's data here: ItemDeleted announces the deletion to the
    // notifiers, which brings RowWatch to ForgetRow.
    if (model && row.IsOk())
        model->ItemDeleted(model->GetParent(row), row);
}

void gxBaseDataViewPropertyGrid::ForgetRow(const wxDataViewItem& row)
{
    wxDataViewItemArray kept;
    // Rows below the deleted one go too, as they vanish with it: with A, its child B and an
    // unrelated C remembered, forgetting A leaves C.
    for (const wxDataViewItem& remembered : m_rememberedSelection)
        if (remembered != row && !IsBelow(remembered, row))
            kept.Add(remembered);
    m_rememberedSelection.swap(kept);
}

bool gxBaseDataViewPropertyGrid::IsBelow(const wxDataViewItem& row,
                                         const wxDataViewItem& ancestor) const
{
    for (wxDataViewItem up = GetModel()->GetParent(row); up.IsOk(); up = GetModel()->GetParent(up))
        if (up == ancestor)
            return true;
    return false;
}

void gxBaseDataViewPropertyGrid::ForgetAllRows()
{
    m_rememberedSelection.clear();
    ReadTopRows();
}

void gxBaseDataViewPropertyGrid::ReadTopRows()
{
    m_topRows.clear();
    if (!GetModel())
        return;
    wxDataViewItemArray rows;
    GetModel()->GetChildren(wxDataViewItem(), rows);
    m_topRows = SetOf(rows);
}

bool gxBaseDataViewPropertyGrid::IsShownRow(const wxDataViewItem& row) const
{
    if (IsTopRow(row))
        return true;
    if (!row.IsOk() || !GetModel())
        return false;
    const wxDataViewItem parent = GetModel()->GetParent(row);
    // Every ancestor has to be expanded: for C under B under top row A, both A and B. The checks
    // run from the top down, so IsExpanded is asked just about a parent that is itself shown.
    return parent.IsOk() && IsShownRow(parent) && IsExpanded(parent);
}

// Events

void gxBaseDataViewPropertyGrid::OnObjectChanged(wxCommandEvent&)
{
}

void gxBaseDataViewPropertyGrid::OnSelChanged(wxDataViewEvent& event)
{
    // Done even when m_selectionBusy ends the call below, and ahead of the comparison, so that
    // rows in m_removedRows are not in the list whose objects get deselected.
    const RowSet removed = SetOf(m_removedRows);
    m_rememberedSelection.erase(
        std::remove_if(m_rememberedSelection.begin(), m_rememberedSelection.end(),
                       [&](const wxDataViewItem& row) { return removed.count(row.GetID()) > 0; }),
        m_rememberedSelection.end());
    m_removedRows.clear();
    event.Skip();
    if (m_selectionBusy)
        return;
    m_selectionBusy = true;
    wxDataViewItemArray selected;
    GetSelections(selected);
    // Copies: the objects' observers may change the selection meanwhile.
    const wxDataViewItemArray before = m_rememberedSelection;
    const RowSet now = SetOf(selected);
    const RowSet then = SetOf(before);
    // With A and B remembered and B and C now selected, A's object is deselected first, then C's
    // selected, and B's is left alone.
    for (const wxDataViewItem& row : before)
        if (now.count(row.GetID()) == 0)
            SelectObject(row, false);
    for (const wxDataViewItem& row : selected)
        if (then.count(row.GetID()) == 0)
            SelectObject(row, true);
    m_rememberedSelection = selected;
    m_selectionBusy = false;
}

void gxBaseDataViewPropertyGrid::OnItemActivated(wxDataViewEvent& event)
{
    if (gxObjectWithPropertiesDV* object = gxObjectWithPropertiesDVModel::ObjectOf(event.GetItem()))
        object->Activate();
    event.Skip();
}

void gxBaseDataViewPropertyGrid::OnColClick(wxDataViewEvent& event)
{
    event.Skip();
    std::printf("OnColClick: %d\n", event.GetColumn());
    DeSelectAll();
}

void gxBaseDataViewPropertyGrid::OnColSorted(wxDataViewEvent&)
{
}

void gxBaseDataViewPropertyGrid::OnMouseEvent(wxMouseEvent& event)
{
    event.Skip();
    m_commandKeyDown = event.ControlDown();
    m_mouseState = gxBaseListPropertyGrid::MouseStateOf(event);
}

void gxBaseDataViewPropertyGrid::SetSettingsFocus(wxFocusEvent& event)
{
    // Focus events do not travel up the window tree by themselves, so the parent gets this one by
    // hand.
    if (GetParent())
        GetParent()->GetEventHandler()->ProcessEvent(event);
}

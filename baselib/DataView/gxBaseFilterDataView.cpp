/*
 * Keeps a data view in step with the objects of a pool that pass a filter bar. The filter result
 * sits in m_filtered, which the model reads in place, so a change of rows starts by refilling that
 * container and then telling the model. Pool and object events come in through the event table and
 * add, drop or rebuild top-level rows, or report changed rows at once or when the timer fires.
 * Commands such as remove act on the pool, whose notices then lead back to the rows. Until
 * InitWithModelAndImageList has made the model, the handlers for pool and object events return
 * early.
 */
#include "gxBaseFilterDataView.h"

#include "gxBaseDataViewPropertyGrid.h"
#include "gxObjectWithPropertiesDVModel.h"
#include "Filter/gxFilterComboCtrl.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Print/gxPoolPrint.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_set>
#include <vector>

namespace
{
// An invalid item stands for the invisible root in wxDataViewModel, so rows added under it become
// top-level rows.
const wxDataViewItem kRoot;

// Gives null for a null pointer and for an object that is not a gxObjectWithPropertiesDV; such an
// object can be in the pool but has no row here, so callers test the result.
gxObjectWithPropertiesDV* AsRowObject(gxObjectWithProperties* object)
{
    return dynamic_cast<gxObjectWithPropertiesDV*>(object);
}
} // namespace

// Entries are tried in order, so the wxID_ANY menu entry has to follow the ones with fixed ids.
// Ids without an entry of their own, such as kDuplicateId, kCountId and those appended by derived
// panes or objects, end in OnMenu.
wxBEGIN_EVENT_TABLE(gxBaseFilterDataView, wxPanel)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_CHANGED, gxBaseFilterDataView::OnObjectChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_STATUS_CHANGED, gxBaseFilterDataView::OnObjectChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_BECOMES_CHILD, gxBaseFilterDataView::OnObjectBecomesChild)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_BECOMES_MASTER, gxBaseFilterDataView::OnObjectBecomesMaster)
    EVT_COMMAND(wxID_ANY, gxEVT_POOL_CHANGED, gxBaseFilterDataView::OnPoolChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_SELECTED, gxBaseFilterDataView::OnObjectSelected)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DESELECTED, gxBaseFilterDataView::OnObjectDeSelected)
    EVT_COMMAND(wxID_ANY, gxEVT_FILTER_CHANGED, gxBaseFilterDataView::OnFilterChanged)
    EVT_MENU(gxBaseFilterDataView::kAddId, gxBaseFilterDataView::OnAdd)
    EVT_MENU(gxBaseFilterDataView::kRemoveId, gxBaseFilterDataView::OnRemove)
    EVT_MENU(gxBaseFilterDataView::kEditId, gxBaseFilterDataView::OnEdit)
    EVT_MENU(gxBaseFilterDataView::kPrintId, gxBaseFilterDataView::OnPrint)
    EVT_MENU(wxID_ANY, gxBaseFilterDataView::OnMenu)
    EVT_TIMER(gxBaseFilterDataView::kRefreshTimerId, gxBaseFilterDataView::OnTimer)
    EVT_DATAVIEW_ITEM_CONTEXT_MENU(wxID_ANY, gxBaseFilterDataView::OnContextMenu)
wxEND_EVENT_TABLE()

gxBaseFilterDataView::gxBaseFilterDataView(wxWindow* parent, int id, gxPool* pool,
                                           const wxString& filter, long style, const wxString& name,
                                           bool refreshButton)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              name),
      m_pool(pool),
      m_givenId(id),
      m_refreshTimer(this, kRefreshTimerId)
{
    // The panel itself was created with wxID_ANY; the caller's id is merely kept in m_givenId. The
    // pool may be null, and the filter bar then starts without a list.
    m_filterBar = new gxFilterComboCtrl(this, kFilterBarId, pool ? pool->GetPool() : nullptr,
                                        filter, true, refreshButton);
    m_dataView = new gxBaseDataViewPropertyGrid(this, kDataViewId, nullptr, wxDefaultPosition,
                                                wxSize(200, 150), style);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_filterBar, 0, wxEXPAND | wxALL, 5);
    sizer->Add(m_dataView, 1, wxEXPAND | wxALL, 2);
    SetSizerAndFit(sizer);
    // Paired with RemoveReference in the destructor; this registration makes the panel known to
    // the pool.
    if (m_pool)
        m_pool->AddReference(this);
    m_imageList.Create(16, 16, true);
}

gxBaseFilterDataView::~gxBaseFilterDataView()
{
    // The timer goes first so that no refresh run can start while the panel is being taken apart.
    m_refreshTimer.Stop();
    if (!m_pool)
        return;
    // Asks the pool to take the panel off its objects, whether or not they are in m_filtered at
    // this moment, before the panel leaves the pool itself.
    m_pool->RemoveReferenceFromAllObjects(this);
    if (!m_pool->RemoveReference(this))
        std::printf("Remove Ref m_ObjectPool failed\n");
}

void gxBaseFilterDataView::InitWithModelAndImageList(gxObjectWithPropertiesDV* prototype,
                                                     wxImageList* images)
{
    // A second call changes nothing: the first model, its columns and its aliases stay.
    if (!prototype || m_model)
        return;
    m_model = new gxObjectWithPropertiesDVModel(prototype);
    // The model gets the address of m_filtered below, so later code refills this same container
    // and must not swap in another one.
    m_filterBar->GetFilteredPool(&m_filtered);
    // Before the association: the control reads the top level at once.
    m_model->SetSourceList(&m_filtered);
    // Has to be set before AddColumnsFromModel, which asks the model for the image list to decide
    // whether the first column shows icons.
    m_model->SetImageList(images);
    m_model->SetOwnerPanel(this);
    m_dataView->AssociateModel(m_model);
    // The control took its own reference when the model was associated. Giving up the creator's
    // reference leaves the control as the owner, so m_model stays valid as long as the control
    // keeps the model.
    m_model->DecRef();
    AddColumnsFromModel();
}

// Columns

int gxBaseFilterDataView::TextWidth(const wxString& text)
{
    // A short-lived child control measures the text, so the width fits the font that static text
    // has in this panel. It is destroyed on return.
    auto measure = std::make_unique<wxStaticText>(this, wxID_ANY, text);
    return measure->GetTextExtent(text).GetWidth();
}

void gxBaseFilterDataView::AddColumnsFromModel()
{
    // Appends to m_allLabels and m_allNames without clearing them, so a second call would list the
    // prototype's columns twice.
    if (!m_dataView->GetModel() || !m_model)
        return;
    gxObjectWithPropertiesDV* prototype = m_model->GetPrototype();
    const wxArrayString labels = prototype->GetColumnLabels();
    const wxArrayString names = prototype->GetColumnNames();
    for (size_t i = 0; i < labels.size(); ++i)
    {
        m_allLabels.Add(labels[i]);
        // A missing or empty property name falls back to the label. With labels {A, B, C} and
        // names {a, ""}, the names used are a, B and C.
        const wxString name = i < names.size() && !names[i].empty() ? names[i] : labels[i];
        m_allNames.Add(name);
        const bool withIcon = i == 0 && m_model->GetImageList();
        // The 70 added pixels leave room beside the label: a label 42 wide gives a column of 112.
        AddShownColumn(labels[i], TextWidth(labels[i]) + 70, name, withIcon);
    }
    // This empty last column is not entered in m_shownLabels or m_shownNames and gets no alias in
    // the filter bar.
    m_dataView->AddStandardColumn(wxString(), 0);
}

void gxBaseFilterDataView::AddColumn(const wxString& label, int width, const wxString& name,
                                     int kind)
{
    if (width == -1)
        width = TextWidth(label) + 70;
    AddShownColumn(label, width, name.empty() ? label : name, kind == 1);
}

void gxBaseFilterDataView::AddShownColumn(const wxString& label, int width, const wxString& name,
                                          bool withIcon)
{
    // The three additions belong together: the two arrays stay parallel, and the alias ties the
    // label a user sees to the property name for the filter bar.
    m_shownLabels.Add(label);
    m_shownNames.Add(name);
    if (withIcon)
        m_dataView->AddImageTextColumn(label, width);
    else
        m_dataView->AddStandardColumn(label, width);
    m_filterBar->AddAlias(label, name);
}

void gxBaseFilterDataView::RemoveColumn(int index)
{
    // The index has to be valid for the shown labels, which also rules out the empty column that
    // AddColumnsFromModel puts at the end.
    if (index < 0 || static_cast<size_t>(index) >= m_shownLabels.size())
        return;
    const auto at = static_cast<size_t>(index);
    // The alias goes first because it is looked up by the very strings that the next two lines
    // delete.
    m_filterBar->RemoveAlias(m_shownLabels[at], m_shownNames[at]);
    m_shownLabels.RemoveAt(at);
    m_shownNames.RemoveAt(at);
    if (wxDataViewColumn* column = m_dataView->GetColumn(static_cast<unsigned int>(index)))
        m_dataView->DeleteColumn(column);
}

void gxBaseFilterDataView::ClearColumns()
{
    if (m_model)
        m_model->Cleared();
    m_dataView->ClearColumns();
}

// The column that shows column property 0 carries the icon exactly when the model was given an
// image list: the model delivers icon-and-text values for that property then, and a column must
// show the kind of value it gets.
void gxBaseFilterDataView::SetShownColumns(const wxArrayString& labels, const wxArrayInt& widths)
{
    // Worked example: with all labels {Name, Size, Date}, saved labels {Date, Old, Name} and
    // widths {80, 50, 120}, Old is skipped. That leaves translated {2, 0} and shownWidths {80,
    // 120}, so Date comes first and Name, as property 0, takes the icon in second place.
    if (labels.empty() || labels.size() != widths.size())
        return;
    m_dataView->ClearColumns();
    m_shownLabels.clear();
    m_shownNames.clear();
    wxArrayInt translated;
    wxArrayInt shownWidths;
    for (size_t i = 0; i < labels.size(); ++i)
    {
        // The comparison is case-sensitive, so a saved label that differs in case counts as a
        // column that no longer exists.
        const int j = m_allLabels.Index(labels[i], true);
        if (j == wxNOT_FOUND)
            continue;
        translated.Add(j);
        // Added in the same step as the index, so widths stay matched to their columns when a
        // label is skipped.
        shownWidths.Add(widths[i]);
    }
    // Before the columns: the control may read their cells as soon as they are there.
    if (m_model)
        m_model->SetTranslatedColumnNumbers(translated);
    for (size_t i = 0; i < translated.size(); ++i)
    {
        const auto j = static_cast<size_t>(translated[i]);
        const bool withIcon = j == 0 && m_model && m_model->GetImageList();
        AddShownColumn(m_allLabels[j], shownWidths[i], m_allNames[j], withIcon);
    }
    const wxColour panel = GetBackgroundColour();
    m_dataView->SetBackgroundColour(
        wxColour(panel.Red(), panel.Green(), static_cast<unsigned char>(panel.Blue() + 1), 255));
}

wxArrayInt gxBaseFilterDataView::GetShownColumnSizes() const
{
    wxArrayInt sizes;
    for (unsigned int i = 0; i < m_dataView->GetColumnCount(); ++i)
        sizes.Add(m_dataView->GetColumn(i)->GetWidth());
    return sizes;
}

void gxBaseFilterDataView::SaveToXml(wxXmlNode* node)
{
    if (!m_pool || !node)
        return;
    // Works on a copy of the pool's list and runs from the last object to the first; the order of
    // the calls decides the order in which objects add their nodes.
    const gxObjectWithPropertiesPool objects = *m_pool->GetPool();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        (*it)->SaveToXml(node);
}

void gxBaseFilterDataView::SetToolbar(wxToolBar* toolbar)
{
    // The windows leave the old sizer, which goes, before they join the new one.
    GetSizer()->Clear(false);
    // Clear(false) detached the windows without destroying them. SetSizer with true then deletes
    // the old sizer, and a tool bar from an earlier call stays a child of the panel but is no
    // longer laid out.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_filterBar, 0, wxEXPAND | wxALL, 5);
    if (toolbar)
        sizer->Add(toolbar, 0, wxEXPAND);
    sizer->Add(m_dataView, 1, wxEXPAND);
    SetSizer(sizer, true);
    Layout();
}

// Filtered objects and rows

void gxBaseFilterDataView::Observe()
{
    // Registers the panel with the objects now in m_filtered. StopObserving undoes this from the
    // same container, so it must run before the container is changed, unless the objects may not
    // be touched any more.
    for (gxObjectWithProperties* object : m_filtered)
        object->AddReference(this);
}

void gxBaseFilterDataView::StopObserving()
{
    for (gxObjectWithProperties* object : m_filtered)
        object->RemoveReference(this);
}

void gxBaseFilterDataView::UpdateFilteredPool()
{
    // The order matters: objects are released while m_filtered still names them, and those that
    // pass again are registered anew. An object that dropped out thus stops reporting here. The
    // rows are not touched; callers tell the model.
    StopObserving();
    m_filtered.clear();
    m_filterBar->GetFilteredPool(&m_filtered);
    Observe();
}

bool gxBaseFilterDataView::IsFiltered(gxObjectWithProperties* object) const
{
    return std::find(m_filtered.begin(), m_filtered.end(), object) != m_filtered.end();
}

bool gxBaseFilterDataView::ItemIsVisible(gxObjectWithProperties* object,
                                         gxObjectWithPropertiesPool* list)
{
    // With a list this is a plain search by address. Without one, the single object is tested
    // against pool and filter, which leaves m_filtered alone and treats an object that has left
    // the pool as not visible.
    if (list)
        return std::find(list->begin(), list->end(), object) != list->end();
    return m_pool && m_pool->HasObject(object) && m_filterBar->ObjectPasses(object);
}

void gxBaseFilterDataView::UpdateDataView()
{
    if (!m_model)
        return;
    // The rebuilt rows show the current values.
    m_pendingRows.clear();
    m_pendingSet.clear();
    // Makes the control read its rows anew, which loses its selection; the loop below brings it
    // back from the objects' selected state.
    m_model->Cleared();
    wxDataViewItemArray rows;
    m_dataView->GetAllItems(rows);
    for (const wxDataViewItem& row : rows)
    {
        gxObjectWithPropertiesDV* object = gxObjectWithPropertiesDVModel::ObjectOf(row);
        if (!object->IsSelected())
            continue;
        // The control holds a lower row only while its parents are expanded, so the ancestors are
        // opened before the row can be selected.
        m_dataView->ExpandAncestors(row);
        m_dataView->SetItemSelected(row, true);
    }
}

void gxBaseFilterDataView::FilterChanged()
{
    // Deselecting comes before the new result: an object that the new filter hides would otherwise
    // stay selected without a row to show it.
    if (m_pool)
        m_pool->DeselectAll(true);
    UpdateFilteredPool();
    UpdateDataView();
    if (m_model)
        m_model->Resort();
}

void gxBaseFilterDataView::SelectAll()
{
    if (!m_filtered.empty())
        m_dataView->SelectAll();
    // A copy, because Select may lead to events, and OnObjectChanged erases from m_filtered; a
    // loop over the member itself could then run on invalid iterators.
    const gxObjectWithPropertiesPool objects = m_filtered;
    for (gxObjectWithProperties* object : objects)
        object->Select(true, true, 0);
}

void gxBaseFilterDataView::DeSelectAll()
{
    if (m_pool)
        m_pool->DeselectAll(true);
}

// Row updates

void gxBaseFilterDataView::AddPendingUpdateItem(const wxDataViewItem& row)
{
    // Without deferral the row is announced here and does not enter the pending list. The Refresh
    // that follows still sends out rows left from a time when deferral was on.
    if (!m_deferredRefresh)
    {
        if (m_model && m_dataView->IsShownRow(row))
            m_model->ItemChanged(row);
        Refresh(true, nullptr);
        return;
    }
    // The set keeps a row from being queued twice: ten changes to one object within a timer period
    // give one announcement.
    if (m_pendingSet.insert(row.GetID()).second)
        m_pendingRows.Add(row);
    Refresh(true, nullptr);
}

void gxBaseFilterDataView::AnnouncePendingRows()
{
    wxDataViewItemArray shown;
    for (const wxDataViewItem& row : m_pendingRows)
        if (m_dataView->IsShownRow(row))
            shown.Add(row);
    // The list is emptied before the model is told, so a row queued during the announcement starts
    // a new list instead of being wiped with the old one.
    m_pendingRows.clear();
    m_pendingSet.clear();
    // A row below a collapsed one shows its values when it is drawn.
    if (m_model && !shown.empty())
        m_model->ItemsChanged(shown);
}

void gxBaseFilterDataView::ProcessPendingItemUpdates()
{
    if (m_model)
        AnnouncePendingRows();
}

void gxBaseFilterDataView::ForgetPending(const wxDataViewItem& row)
{
    // The set answers quickly for the common case of a row that is not queued. A queued row has to
    // leave both containers, since its id is the address of an object that may soon be deleted.
    if (m_pendingSet.erase(row.GetID()) == 0)
        return;
    const int at = m_pendingRows.Index(row);
    if (at != wxNOT_FOUND)
        m_pendingRows.RemoveAt(static_cast<size_t>(at));
}

void gxBaseFilterDataView::Refresh(bool erase, const wxRect* rect)
{
    if (m_deferredRefresh)
    {
        // The first call arms the timer and later ones join it without restarting it. Calls at 0,
        // 30 and 60 ms therefore lead to one run at about 100 ms, and steady changes cannot keep
        // pushing the refresh back.
        if (m_timerRunning)
            return;
        m_timerRunning = true;
        m_refreshTimer.StartOnce(kRefreshDelayMs);
        return;
    }
    // m_dataView is null until the constructor has made it, which happens after the filter bar is
    // created.
    if (!m_dataView)
        return;
    AnnouncePendingRows();
    m_dataView->Refresh(erase, rect);
}

void gxBaseFilterDataView::OnTimer(wxTimerEvent&)
{
    if (m_model)
        AnnouncePendingRows();
    m_dataView->Refresh(true, nullptr);
    m_timerRunning = false;
}

// Pool and object events

void gxBaseFilterDataView::OnPoolChanged(wxCommandEvent& event)
{
    // The event's integer tells the kind of change, and its client data carries the object
    // concerned.
    if (!m_model)
        return;
    auto* object = static_cast<gxObjectWithProperties*>(event.GetClientData());
    switch (event.GetInt())
    {
    case gxPOOL_OBJECT_ADDED:
    case gxPOOL_ADDED_SILENTLY:
        ObjectAdded(object);
        return;
    case gxPOOL_OBJECT_REMOVED:
        ObjectRemoved(object);
        return;
    case gxPOOL_OBJECT_CHANGED:
    {
        // A changed value can alter the filter result, so the result is renewed before the object
        // is looked up in it.
        UpdateFilteredPool();
        gxObjectWithPropertiesDV* row = AsRowObject(object);
        if (row && row->GetOwnItem().IsOk() && ItemIsVisible(object, &m_filtered))
            AddPendingUpdateItem(row->GetOwnItem());
        return;
    }
    case gxPOOL_ALL_REMOVED:
        // Every object still exists during this notice, and one the pool does not delete
        // lives on: it must not keep reporting to a panel that may be gone by then.
        StopObserving();
        AllObjectsReplaced();
        return;
    case gxPOOL_BULK_CHANGE_ENDS:
        AllObjectsReplaced();
        return;
    default:
        UpdateDataView();
        return;
    }
}

// The native control takes only rows that the model gives as children of the parent, once.
void gxBaseFilterDataView::ObjectAdded(gxObjectWithProperties* object)
{
    // An object with a parent gets no row of its own here; it appears through its parent's row.
    // The IsTopRow test covers the case that the control already read the object when its top
    // level was rebuilt.
    UpdateFilteredPool();
    gxObjectWithPropertiesDV* row = AsRowObject(object);
    if (row && !row->GetParentObject() && IsFiltered(object) &&
        !m_dataView->IsTopRow(wxDataViewItem(row)))
        m_model->ItemAdded(kRoot, wxDataViewItem(row));
}

// The pool announces a removal after the object left it and may delete it right after: its row
// goes now, whatever a fresh filter result says, and the object is no longer observed.
void gxBaseFilterDataView::ObjectRemoved(gxObjectWithProperties* object)
{
    UpdateFilteredPool();
    if (!object)
        return;
    // Needed even after UpdateFilteredPool, whose Observe registers the panel again if the filter
    // result still contains the object.
    object->RemoveReference(this);
    if (gxObjectWithPropertiesDV* row = AsRowObject(object))
    {
        ForgetPending(wxDataViewItem(row));
        DropRow(row);
    }
}

void gxBaseFilterDataView::AllObjectsReplaced()
{
    // The objects may be on their way out: they are let go without being touched.
    m_filtered.clear();
    m_filterBar->GetFilteredPool(&m_filtered);
    // Registers with the new result alone; the previous objects were dropped from m_filtered
    // without a RemoveReference call because they may no longer exist.
    Observe();
    UpdateDataView();
}

// Removes the top-level row above the object, since lower rows are not addressed singly. If child
// C of A goes, A's row leaves with all below it, and RestoreRow adds A again later, when C is no
// longer among its children.
void gxBaseFilterDataView::DropRow(gxObjectWithPropertiesDV* object)
{
    gxObjectWithPropertiesDV* top = object;
    while (top->GetParentObject())
        top = top->GetParentObject();
    if (!m_dataView->IsTopRow(wxDataViewItem(top)))
        return;
    m_dataView->DeleteItem(wxDataViewItem(top), false);
    // CallAfter waits for the event loop, so the current removal is finished before the row
    // returns. wxWidgets drops the call if the panel is destroyed first.
    if (top != object)
        CallAfter([this, top] { RestoreRow(top); });
}

// By then the top-level object may be gone too: it is looked for among the filtered objects
// before it is touched.
void gxBaseFilterDataView::RestoreRow(gxObjectWithPropertiesDV* top)
{
    // IsFiltered compares addresses without reading the object, so it has to come before the
    // GetParentObject call below. The IsTopRow test prevents a second row when a rebuild has
    // already brought the object back.
    if (!m_model || !IsFiltered(top) || m_dataView->IsTopRow(wxDataViewItem(top)))
        return;
    if (!top->GetParentObject())
        m_model->ItemAdded(kRoot, wxDataViewItem(top));
}

void gxBaseFilterDataView::OnObjectChanged(wxCommandEvent& event)
{
    gxObjectWithPropertiesDV* object =
        AsRowObject(dynamic_cast<gxObjectWithProperties*>(event.GetEventObject()));
    if (!m_model || !object || !object->GetOwnItem().IsOk())
        return;
    const wxDataViewItem row = object->GetOwnItem();
    if (ItemIsVisible(object, nullptr))
        AddPendingUpdateItem(row);
    else
    {
        // A row below a collapsed parent is not held by the control and has no selection there to
        // take away.
        if (m_dataView->IsShownRow(row))
            m_dataView->SetItemSelected(row, false);
        object->RemoveReference(this);
        m_filtered.erase(std::remove(m_filtered.begin(), m_filtered.end(), object),
                         m_filtered.end());
    }
    if (object == m_dataView->GetLastPGChangedObject())
        UpdateDataView();
}

void gxBaseFilterDataView::OnObjectBecomesChild(wxCommandEvent&)
{
}

void gxBaseFilterDataView::OnObjectBecomesMaster(wxCommandEvent&)
{
}

void gxBaseFilterDataView::SelectShownRow(gxObjectWithProperties* object, bool select)
{
    gxObjectWithPropertiesDV* row = AsRowObject(object);
    // Rows the control does not hold are passed over; UpdateDataView selects them from the
    // objects' state at the next rebuild. SetItemSelected leaves the object alone, so the object's
    // event does not set off another selection change.
    if (!m_model || !row || !row->GetOwnItem().IsOk() || !m_dataView->IsShownRow(row->GetOwnItem()))
        return;
    m_dataView->SetItemSelected(row->GetOwnItem(), select);
}

void gxBaseFilterDataView::OnObjectSelected(wxCommandEvent& event)
{
    SelectShownRow(dynamic_cast<gxObjectWithProperties*>(event.GetEventObject()), true);
}

void gxBaseFilterDataView::OnObjectDeSelected(wxCommandEvent& event)
{
    SelectShownRow(dynamic_cast<gxObjectWithProperties*>(event.GetEventObject()), false);
}

void gxBaseFilterDataView::OnFilterChanged(wxCommandEvent&)
{
    FilterChanged();
}

// Context menu and commands

wxMenu* gxBaseFilterDataView::GetContextMenu()
{
    // The caller owns the returned menu. An override has to return a new one each time, because
    // OnContextMenu deletes it after use.
    return new wxMenu;
}

void gxBaseFilterDataView::AppendContextMenu(wxMenu*, int)
{
}

int gxBaseFilterDataView::HandleAppendedContextValues(int, int)
{
    return 0;
}

bool gxBaseFilterDataView::AddContextRemoveItem()
{
    return true;
}

gxObjectWithPropertiesDV* gxBaseFilterDataView::FirstSelectedObject() const
{
    return m_dataView->GetSelection();
}

wxMenu* gxBaseFilterDataView::CreateContextMenu()
{
    wxMenu* menu = GetContextMenu();
    const int selected = m_dataView->GetSelectedItemsCount();
    // The first number counts filtered objects, children in the filter result included, and so may
    // differ from the number of visible rows. The entry is disabled because it is information, not
    // a command.
    menu->Append(kCountId, wxString::Format(_("%d Items, %d Selected"),
                                            static_cast<int>(m_filtered.size()), selected));
    menu->Enable(kCountId, false);
    menu->Append(kPrintId, "Print");
    AppendContextMenu(menu, kFirstAppendedId);
    if (selected > 0 && AddContextRemoveItem())
    {
        menu->Append(kRemoveId, _("Remove"));
        menu->Append(kDuplicateId, _("Duplicate"));
    }
    // The object's own entries come last; their commands reach it through OnMenu.
    if (gxObjectWithPropertiesDV* object = FirstSelectedObject())
        object->AppendContextMenu(menu);
    return menu;
}

void gxBaseFilterDataView::OnContextMenu(wxDataViewEvent&)
{
    // PopupMenu does not take ownership, so the menu is deleted here once it has closed.
    std::unique_ptr<wxMenu> menu(CreateContextMenu());
    PopupMenu(menu.get());
}

void gxBaseFilterDataView::OnPrint(wxCommandEvent&)
{
    if (!m_model)
        return;
    gxPropertyList columns;
    // The columns come from the prototype rather than from m_shownLabels, so hiding or reordering
    // columns in the view does not change the printed list.
    m_model->GetPrototype()->GetPropertiesWithColumn(&columns);
    gxPoolPrint::PrintPool(this, "Print List", wxString(), &m_filtered, true, false, &columns);
}

void gxBaseFilterDataView::OnRemove(wxCommandEvent&)
{
    wxDataViewItemArray rows;
    m_dataView->GetSelections(rows);
    RemoveItems(rows);
}

void gxBaseFilterDataView::OnAdd(wxCommandEvent&)
{
}

void gxBaseFilterDataView::OnEdit(wxCommandEvent&)
{
}

void gxBaseFilterDataView::MenuItemSelected(wxCommandEvent&)
{
}

void gxBaseFilterDataView::OnMenu(wxCommandEvent& event)
{
    // Three stages see the command in turn: MenuItemSelected is told of it in any case, the
    // derived pane may then claim it with a non-zero result, and otherwise the first selected
    // object receives it.
    MenuItemSelected(event);
    if (HandleAppendedContextValues(event.GetId(), kFirstAppendedId) != 0)
        return;
    if (gxObjectWithPropertiesDV* object = FirstSelectedObject())
        object->OnContextResult(event, this);
}

// Removing a child takes its parent with every child. Each object's row goes before its
// children are taken from it, while the control still finds them under it.
void gxBaseFilterDataView::RemoveItems(wxDataViewItemArray rows)
{
    // Returns before the first change event, so the start and end events below stay paired.
    if (!m_model || !m_pool)
        return;
    m_pool->GeneratePoolMultiChangeEvent();
    // The list holds addresses from the previous removal, and new objects may have been created at
    // those addresses since.
    m_dataView->GetRemovedRows().clear();
    std::vector<gxObjectWithPropertiesDV*> doomed;
    for (const wxDataViewItem& row : rows)
    {
        gxObjectWithPropertiesDV* object = gxObjectWithPropertiesDVModel::ObjectOf(row);
        if (!object)
            continue;
        // Selecting child C1 of A, then A, then B gives the targets A, A and B, and the search
        // below reduces them to A and B.
        gxObjectWithPropertiesDV* target = object->GetParentObject() ? object->GetParentObject()
                                                                     : object;
        if (std::find(doomed.begin(), doomed.end(), target) == doomed.end())
            doomed.push_back(target);
    }
    std::printf("Item to delete: %d\n", static_cast<int>(doomed.size()));
    // Done while all objects still exist, so that no selected state refers to an object deleted
    // further down.
    m_pool->DeselectAll(true);
    std::unordered_set<void*> gone;
    for (gxObjectWithPropertiesDV* object : doomed)
    {
        // A parent removed earlier deleted its children with it.
        if (gone.count(object) > 0)
            continue;
        DropRow(object);
        // The copy is taken before ClearChildren empties the parent's list. With the children
        // detached, each is removed from the pool once, and the parent goes last.
        const gxObjectWithPropertiesPool children = object->GetChildren();
        object->ClearChildren();
        for (gxObjectWithProperties* child : children)
        {
            m_dataView->GetRemovedRows().Add(wxDataViewItem(AsRowObject(child)));
            gone.insert(child);
            m_pool->Remove(child, true, true, true);
        }
        gone.insert(object);
        m_pool->Remove(object, true, true, true);
    }
    m_pool->GeneratePoolMultiChangeEndEvent(false);
}

/*
 * Shows the pool's objects that pass the filter bar as rows of a sorted list, with one column per
 * shown property. A changed filter is applied at once, while notices from the pool and its objects
 * either touch single rows or are gathered and worked off by the update timer. A row goes with a
 * reference on its object and an entry in m_shown, and code that adds or drops rows has to keep
 * the three in step. During a bulk change m_bulk holds updates back, since rows may then point to
 * deleted objects; its end rebuilds the list.
 */
#include "gxFilterList.h"

#include "Filter/gxFilterComboCtrl.h"
#include "List/gxBaseListPropertyGrid.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Print/gxPoolPrint.h"
#include "PropertyGridBaseClasses/gxProperty.h"

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr int kCountItemId = 6006;
constexpr int kPrintId = 6007;
constexpr int kRemoveId = 6009;
constexpr int kMoveUpId = 6004;
constexpr int kMoveDownId = 6005;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(gxFilterList, wxPanel);

wxBEGIN_EVENT_TABLE(gxFilterList, wxPanel)
    EVT_CONTEXT_MENU(gxFilterList::OnContextMenu)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_CHANGED, gxFilterList::OnObjectChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_STATUS_CHANGED, gxFilterList::OnObjectStatusChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_SELECTED, gxFilterList::OnObjectSelected)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DESELECTED, gxFilterList::OnObjectDeSelected)
    EVT_COMMAND(wxID_ANY, gxEVT_FILTER_CHANGED, gxFilterList::OnFilterChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_POOL_CHANGED, gxFilterList::OnPoolChanged)
    EVT_TIMER(gxFilterList::kUpdateTimerId, gxFilterList::OnUpdateTimer)
    EVT_MENU(wxID_ANY, gxFilterList::OnContextResult)
wxEND_EVENT_TABLE()

gxFilterList::gxFilterList(wxWindow* parent, wxWindowID id, gxPool* pool, gxPropertyGrid* grid,
                           const wxString& name, const wxString& filter, long /*style*/)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, name),
      m_pool(pool),
      m_updateTimer(this, kUpdateTimerId),
      m_rowFont(*wxNORMAL_FONT)
{
    m_filterBar = new gxFilterComboCtrl(this, kFilterBarId, pool ? pool->GetPool() : nullptr,
                                        filter, true, true);
    m_list = new gxBaseListPropertyGrid(this, kListId, grid, wxDefaultPosition, wxDefaultSize,
                                        wxLC_REPORT | wxLC_SORT_ASCENDING | wxNO_BORDER);
    m_columnFit = std::make_unique<gxColumnFit>(*m_list);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_filterBar, 0, wxEXPAND | wxALL, 2);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 2);
    SetSizerAndFit(sizer);
    // StopFitting is called for the dragged column alone. Skip leaves the event to the list's
    // other handlers.
    m_list->Bind(wxEVT_LIST_COL_END_DRAG, [this](wxListEvent& event) {
        m_columnFit->StopFitting(event.GetColumn());
        event.Skip();
    });

    Bind(
        wxEVT_LIST_COL_RIGHT_CLICK, [this](wxListEvent& event) { OnColRightClick(event); },
        kListId);
    Bind(wxEVT_LIST_ITEM_SELECTED, &gxFilterList::OnListItemSelected, this, kListId);
    SetImageList(16);
    if (m_pool)
    {
        m_pool->AddReference(this);
        // A list made while the pool is in a bulk change fills once, when the change ends.
        m_bulk = m_pool->IsInBulkChange();
    }
    // No column exists yet, so AddListItem turns every object away here; rows appear once columns
    // have been made and UpdateList runs again.
    UpdateList();

    wxAcceleratorEntry keys[] = {{wxACCEL_CMD, WXK_UP, kMoveUpId},
                                 {wxACCEL_CMD, WXK_DOWN, kMoveDownId}};
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
    m_updateTimer.Start(kUpdatePeriod);
}

gxFilterList::~gxFilterList()
{
    // Stopped first, so that no tick works on a list that is being taken down.
    m_updateTimer.Stop();
    // After ClosingApplication the pool pointer is null, and neither the pool nor its objects are
    // touched.
    if (!m_pool)
        return;
    // The references on the objects are given up through the pool, so this comes before the list
    // lets go of the pool itself.
    m_pool->RemoveReferenceFromAllObjects(this);
    if (!m_pool->RemoveReference(this))
        std::printf("Remove Ref m_ObjectPool failed\n");
}

void gxFilterList::SetImageList(int size)
{
    // SetImageList lends the images to the control without handing over ownership, so m_imageList
    // has to live as long as m_list uses it.
    m_imageList.Create(size, size, true);
    m_list->SetImageList(&m_imageList, wxIMAGE_LIST_SMALL);
}

// Columns

void gxFilterList::CreateColumns(gxObjectWithProperties* prototype)
{
    if (!prototype)
        return;
    // Goes through RemoveColumn so that the aliases leave the filter bar too. RemoveColumn ignores
    // an index beyond m_shownLabels, so the loop ends only as long as the labels and the list's
    // columns match in number.
    while (m_list->GetColumnCount() > 0)
        RemoveColumn(0);
    gxPropertyList columns;
    prototype->GetPropertiesWithColumn(&columns);
    for (gxProperty* property : columns)
    {
        // The two available lists are read by the same index in ToggleColumn and keep a column's
        // entry while it is hidden, so that the column menu can offer it again.
        m_availableLabels.Add(property->GetLabel());
        m_availableNames.Add(property->GetName());
        AddColumn(property->GetLabel(), -1, property->GetName(), 0);
    }
}

void gxFilterList::SetShownColumns(const wxArrayString& labels, const wxArrayInt& widths)
{
    // Labels and widths belong together by index; if their counts differ, or there are none, the
    // present columns stay.
    if (labels.empty() || labels.size() != widths.size())
        return;
    while (m_list->GetColumnCount() > 0)
        RemoveColumn(0);
    for (size_t i = 0; i < labels.size(); ++i)
    {
        // A label that isn't available gets an empty name, for which AddColumn puts the label
        // itself.
        const int available = m_availableLabels.Index(labels[i]);
        const wxString name = available == wxNOT_FOUND ? wxString() : m_availableNames[available];
        AddColumn(labels[i], widths[i], name, 0);
    }
}

wxArrayInt gxFilterList::GetShownColumnSizes() const
{
    wxArrayInt sizes;
    for (int i = 0; i < m_list->GetColumnCount(); ++i)
        sizes.Add(m_list->GetColumnWidth(i));
    return sizes;
}

void gxFilterList::AddColumn(const wxString& label, int width, const wxString& name, int format)
{
    m_shownLabels.Add(label);
    m_shownNames.Add(name.empty() ? label : name);
    // Has to see the width before it is replaced below, as -1 marks a fitting column. A label 40
    // pixels wide then starts with 40 + 70 = 110 pixels; a given width is used as it is.
    m_columnFit->AddColumn(width == -1);
    if (width == -1)
        width = TextWidth(label) + 70;
    m_list->InsertColumn(m_list->GetColumnCount(), label, format, width);
    // Lets the user filter by the header text as shown, and makes it a completion word of the
    // entry.
    m_filterBar->AddAlias(label, m_shownNames.Last());
}

void gxFilterList::RemoveColumn(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_shownLabels.size())
        return;
    // Comes first, while label and name are still stored. The removals after it take the same
    // index out of every list, which keeps column numbers and m_shownNames aligned.
    m_filterBar->RemoveAlias(m_shownLabels[index], m_shownNames[index]);
    m_shownLabels.RemoveAt(index);
    m_shownNames.RemoveAt(index);
    m_columnFit->RemoveColumn(index);
    m_list->DeleteColumn(index);
}

int gxFilterList::TextWidth(const wxString& text)
{
    // A short-lived control does the measuring; its own text has no influence, since GetTextExtent
    // measures the argument. Destroying it also takes it off this panel.
    auto measure = std::make_unique<wxStaticText>(this, wxID_ANY, "Name");
    return measure->GetTextExtent(text).GetWidth();
}

wxMenu* gxFilterList::CreateColumnMenu() const
{
    auto* menu = new wxMenu;
    for (size_t i = 0; i < m_availableLabels.size(); ++i)
    {
        // The id carries the index into the available lists; OnContextResult subtracts
        // kFirstColumnId to get it back. The caller owns the menu.
        menu->AppendCheckItem(kFirstColumnId + static_cast<int>(i), m_availableLabels[i]);
        menu->Check(kFirstColumnId + static_cast<int>(i),
                    m_shownLabels.Index(m_availableLabels[i]) != wxNOT_FOUND);
    }
    return menu;
}

void gxFilterList::OnColRightClick(wxListEvent& /*event*/)
{
    std::unique_ptr<wxMenu> menu(CreateColumnMenu());
    PopupMenu(menu.get());
}

void gxFilterList::ToggleColumn(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_availableLabels.size())
        return;
    // The index counts the available columns, while RemoveColumn wants the place among the shown
    // ones: of A, B and C with B hidden, C has index 2 but place 1. A column shown again goes to
    // the end.
    const int shown = m_shownLabels.Index(m_availableLabels[index]);
    if (shown == wxNOT_FOUND)
        AddColumn(m_availableLabels[index], -1, m_availableNames[index], 0);
    else
        RemoveColumn(shown);
    // The rows are rebuilt because a newly inserted column has no cell texts.
    UpdateList();
}

// Rows

void gxFilterList::AddListItem(gxObjectWithProperties* object)
{
    // The first cell is inserted together with the row, so without a column there can be no row.
    if (m_shownNames.empty() || !object)
        return;
    wxListItem item;
    object->GetPropertyListItemByName(m_shownNames[0], item);
    // Placed where the sort puts it, so that an addition never re-sorts the whole list.
    item.SetId(m_list->SortedPlace(object));
    item.SetColumn(0);
    item.SetTextColour(GetForegroundColour());
    item.SetFont(m_rowFont);
    // Given with the row: the list control measures the cell again for every later setting.
    item.SetData(object);
    const long row = m_list->InsertItem(item);
    FitColumn(item);
    // Given back when the row goes, in DropRow, RemoveAllListItems, OnFilterChanged or the removal
    // notice.
    object->AddReference(this);
    for (size_t i = 1; i < m_shownNames.size(); ++i)
    {
        wxListItem cell;
        object->GetPropertyListItemByName(m_shownNames[i], cell);
        // A new row's cells are empty: setting an empty one would only be measured.
        if (IsEmptyCell(cell))
            continue;
        cell.SetId(row);
        cell.SetColumn(static_cast<int>(i));
        m_list->SetItem(cell);
        FitColumn(cell);
    }
    m_shown.insert(object);
    // Setting the state makes the list report a selection. Callers that add many rows hold a
    // Filling meanwhile, so that OnListItemSelected doesn't take it for a new choice and deselect
    // other objects.
    if (object->IsSelected())
        m_list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void gxFilterList::UpdateItem(long row)
{
    gxObjectWithProperties* object = m_list->GetRowObject(row);
    if (!object)
        return;
    bool changed = false;
    for (size_t i = 0; i < m_shownNames.size(); ++i)
    {
        wxListItem cell;
        object->GetPropertyListItemByName(m_shownNames[i], cell);
        cell.SetId(row);
        cell.SetColumn(static_cast<int>(i));
        // Cells that already show the right content are left alone, so a status notice without a
        // visible change costs no drawing or measuring.
        if (!CellDiffers(cell))
            continue;
        m_list->SetItem(cell);
        FitColumn(cell);
        changed = true;
    }
    // Counts rows, not cells: three changed cells in a row add one.
    if (changed)
        ++m_rowRefreshes;
}

bool gxFilterList::IsEmptyCell(const wxListItem& cell)
{
    // An empty cell with attributes isn't taken as empty, because its colours still have to reach
    // the list.
    return cell.GetText().empty() && cell.GetImage() < 0 && !cell.HasAttributes();
}

bool gxFilterList::CellDiffers(const wxListItem& cell) const
{
    // The list is asked for text and image alone, so colours can't be compared; a cell that has
    // them counts as changed every time.
    if (cell.HasAttributes())
        return true;
    wxListItem shown;
    shown.SetId(cell.GetId());
    shown.SetColumn(cell.GetColumn());
    shown.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
    if (!m_list->GetItem(shown))
        return true;
    // Just the parts the property filled in are compared: a cell with a text but no image in its
    // mask equals a shown cell with the same text, whatever icon that has.
    const long mask = cell.GetMask();
    return ((mask & wxLIST_MASK_TEXT) && shown.GetText() != cell.GetText()) ||
           ((mask & wxLIST_MASK_IMAGE) && shown.GetImage() != cell.GetImage());
}

void gxFilterList::FitColumn(const wxListItem& cell)
{
    int iconWidth = 0;
    int iconHeight = 0;
    // The icons of an image list share one size, so icon 0 answers for whichever one the cell
    // shows.
    if (cell.GetImage() >= 0)
        m_imageList.GetSize(0, iconWidth, iconHeight);
    m_columnFit->Fit(cell.GetColumn(), cell.GetText(), m_rowFont, iconWidth);
}

void gxFilterList::UpdateAllItems()
{
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        UpdateItem(row);
}

void gxFilterList::RemoveAllListItems()
{
    m_list->DeSelectAll();
    m_shown.clear();
    ForgetNoticedRows();
    // The references are given back while the rows still name their objects, so before the rows
    // are deleted. The objects must still exist; where they may be gone, DropAllRows is used
    // instead.
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        if (gxObjectWithProperties* object = m_list->GetRowObject(row))
            object->RemoveReference(this);
    m_list->DeleteAllItems();
}

void gxFilterList::UpdateList()
{
    if (m_bulk)
        return;
    RemoveAllListItems();
    // A local list, because the engine's own result is overwritten by any query that runs while
    // the rows are added.
    gxObjectWithPropertiesPool passing;
    m_filterBar->GetFilteredPool(&passing);
    // Hidden during the filling, so that the single insertions aren't drawn one by one.
    m_list->Hide();
    {
        const Filling filling(m_filling);
        // The rows were cleared above; the check keeps an object that occurs twice in passing to
        // one row.
        for (gxObjectWithProperties* object : passing)
            if (!IsListed(object))
                AddListItem(object);
    }
    m_list->Show();
    if (m_list->GetItemCount() > 0)
        m_list->EnsureVisible(0);
}

void gxFilterList::SetPreDefinedFilter(const wxString& filter)
{
    m_filterBar->SetPreDefinedFilter(filter);
    UpdateList();
}

void gxFilterList::AddItem(gxObjectWithProperties* object)
{
    if (m_list->GetColumnCount() == 0)
        return;
    if (m_filterBar->ObjectPasses(object) && !IsListed(object))
        AddListItem(object);
}

// The rows are looked up before any row comes or goes, so that the look-up stays valid; the rows
// that go leave from the last, and the new objects are merged into the sorted rows.
void gxFilterList::UpdateObjects(const gxObjectWithPropertiesPool& objects)
{
    gxObjectWithPropertiesPool result;
    // One query for the whole batch and then look-ups in a set, instead of a filter run for each
    // object. An object that has left the source isn't in the result either and loses its row.
    m_filterBar->GetFilteredPool(&result);
    const std::unordered_set<gxObjectWithProperties*> passing(result.begin(), result.end());
    const Filling filling(m_filling);
    std::vector<std::pair<long, gxObjectWithProperties*>> dropped;
    gxObjectWithPropertiesPool added;
    for (gxObjectWithProperties* object : objects)
    {
        const long row = m_list->FindRow(object);
        if (passing.count(object) == 0)
        {
            if (row >= 0)
                dropped.emplace_back(row, object);
        }
        else if (row >= 0)
            UpdateItem(row);
        else
            added.push_back(object);
    }
    // Sorting through reverse iterators gives descending rows: 2, 7, 5 become 7, 5, 2, and
    // deleting row 7 leaves the numbers 5 and 2 valid.
    std::sort(dropped.rbegin(), dropped.rend());
    for (const auto& [row, object] : dropped)
        DropRow(row, object);
    for (gxObjectWithProperties* object : added)
        AddListItem(object);
}

bool gxFilterList::ItemIsVisible(gxObjectWithProperties* object,
                                 gxObjectWithPropertiesPool* objects)
{
    // A given list is taken as the result of a query already made, so just membership counts and
    // the filter isn't run.
    if (objects)
        return std::find(objects->begin(), objects->end(), object) != objects->end();
    return m_filterBar->ObjectPasses(object);
}

void gxFilterList::DropRow(long row, gxObjectWithProperties* object)
{
    // Calls the object, which therefore must still exist; ForgetRow below uses the pointer merely
    // as a key for m_shown.
    object->RemoveReference(this);
    object->Select(false, true, 0);
    ForgetRow(row, object);
}

void gxFilterList::ForgetRow(long row, gxObjectWithProperties* object)
{
    m_list->DeleteItem(row, false);
    m_shown.erase(object);
}

void gxFilterList::DropAllRows()
{
    m_list->DeleteAllItems();
    m_shown.clear();
    ForgetNoticedRows();
}

void gxFilterList::Resort()
{
    m_list->SortList(-1, m_list->IsSortAscending());
}

long gxFilterList::FirstSelectedRow() const
{
    return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// A copy in display order: Print follows the sort, and callers may change rows while they walk it.
gxObjectWithPropertiesPool gxFilterList::GetRowObjects() const
{
    gxObjectWithPropertiesPool objects;
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        if (gxObjectWithProperties* object = m_list->GetRowObject(row))
            objects.push_back(object);
    return objects;
}

// Removal, selection and moving

void gxFilterList::RemoveItem(long row)
{
    // The row isn't deleted here; that is left to OnPoolChanged when the pool reports the removal.
    gxObjectWithProperties* object = m_list->GetRowObject(row);
    if (object && m_pool)
        m_pool->Remove(object, true, true, true);
}

void gxFilterList::RemoveSelected()
{
    // Collected before anything is removed, because a removal shifts the rows and would upset the
    // walk by GetNextItem.
    gxObjectWithPropertiesPool selected;
    for (long row = FirstSelectedRow(); row != -1;
         row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (gxObjectWithProperties* object = m_list->GetRowObject(row))
            selected.push_back(object);
    m_list->DeSelectAll();
    if (!m_pool)
        return;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        m_pool->Remove(*it, true, true, true);
}

void gxFilterList::SelectAll()
{
    for (gxObjectWithProperties* object : GetRowObjects())
        object->Select(true, true, 0);
}

void gxFilterList::MoveItem(bool up)
{
    const long selected = FirstSelectedRow();
    gxObjectWithProperties* object = m_list->GetRowObject(selected);
    if (!object)
        return;
    object->MoveItem(up);
    UpdateList();
    // Looked up again, since UpdateList has rebuilt the rows and the old number may belong to
    // another object. The object may also have no row any more.
    const long row = m_list->FindRow(object);
    if (row < 0)
        return;
    m_list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_list->EnsureVisible(row);
    // Brings the row below into view as well, so that the moved one doesn't sit at the very edge.
    if (row + 1 < m_list->GetItemCount())
        m_list->EnsureVisible(row + 1);
}

void gxFilterList::ClosingApplication()
{
    // With the pointer null the destructor leaves the pool alone, which allows the pool to go
    // before this panel. The gathered objects are forgotten without being touched.
    m_pool = nullptr;
    m_shown.clear();
    m_pendingObjects.clear();
    m_pendingSet.clear();
}

void gxFilterList::SetPool(gxPool* pool)
{
    if (m_pool)
    {
        m_pool->RemoveReferenceFromAllObjects(this);
        m_pool->RemoveReference(this);
        DropAllRows();
        // The gathered objects belong to the old pool; the next tick must not look for them in the
        // new one.
        m_pendingObjects.clear();
        m_pendingSet.clear();
    }
    if (pool)
        pool->AddReference(this);
    m_pool = pool;
    // A list made while the pool is in a bulk change fills once, when the change ends.
    m_bulk = pool && pool->IsInBulkChange();
    // The filter bar gets the new source, but no rows are added here; that is left to the next
    // UpdateList.
    m_filterBar->SetSource(pool ? pool->GetPool() : nullptr);
}

// Events

bool gxFilterList::IsUpdating() const
{
    return !m_onlyWhileShown || IsShown();
}

void gxFilterList::OnObjectChanged(wxCommandEvent& event)
{
    auto* object = dynamic_cast<gxObjectWithProperties*>(event.GetEventObject());
    // Rows may hold objects the bulk change deleted; its end rebuilds every row anyway.
    if (!object || m_bulk)
        return;
    // In batched mode the object waits for the next tick. The set keeps repeated notices out, so
    // ten changes of one object cost one row update, and the vector keeps the order of arrival.
    if (m_batchedUpdate)
    {
        m_dirty = true;
        if (m_pendingSet.insert(object).second)
            m_pendingObjects.push_back(object);
        return;
    }
    if (IsUpdating())
        ObjectChanged(object);
}

void gxFilterList::ObjectChanged(gxObjectWithProperties* object)
{
    const long row = m_list->FindRow(object);
    // The change may have touched a property the filter tests. A row whose object now fails is
    // dropped, one that passes is updated, and an object without a row gets one only if it passes.
    if (!m_filterBar->ObjectPasses(object))
    {
        if (row >= 0)
            DropRow(row, object);
        return;
    }
    if (row >= 0)
    {
        UpdateItem(row);
        return;
    }
    AddListItem(object);
}

// Every universe sends its status once a second; the notices until the next tick update each
// row once.
void gxFilterList::OnObjectStatusChanged(wxCommandEvent& event)
{
    auto* object = dynamic_cast<gxObjectWithProperties*>(event.GetEventObject());
    // The insertion stands last in the chain because it has a side effect: an object turned down
    // by an earlier test must not be marked as noticed.
    if (object && !m_bulk && IsUpdating() && IsListed(object) && m_noticedSet.insert(object).second)
        m_noticedObjects.push_back(object);
}

// An object that lost its row meanwhile may have been deleted: only listed ones are reached.
void gxFilterList::RefreshNoticedRows()
{
    // Rows may hold objects the bulk change deleted; its end rebuilds every row anyway.
    if (m_bulk)
        return;
    gxObjectWithPropertiesPool objects;
    // Swapped out before the work, so that notices arriving meanwhile gather for the next tick
    // instead of changing the list being walked.
    objects.swap(m_noticedObjects);
    m_noticedSet.clear();
    for (gxObjectWithProperties* object : objects)
        if (IsListed(object))
            UpdateItem(m_list->FindRow(object));
}

void gxFilterList::ForgetNoticedRows()
{
    m_noticedObjects.clear();
    m_noticedSet.clear();
}

void gxFilterList::SelectRow(gxObjectWithProperties* object, bool select)
{
    const long row = m_list->FindRow(object);
    // The mask limits the change to the selection, so the focus stays where it is. An object
    // without a row is ignored.
    if (row >= 0)
        m_list->SetItemState(row, select ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

void gxFilterList::OnObjectSelected(wxCommandEvent& event)
{
    SelectRow(dynamic_cast<gxObjectWithProperties*>(event.GetEventObject()), true);
}

void gxFilterList::OnObjectDeSelected(wxCommandEvent& event)
{
    SelectRow(dynamic_cast<gxObjectWithProperties*>(event.GetEventObject()), false);
}

void gxFilterList::OnListItemSelected(wxListEvent& event)
{
    event.Skip();
    gxObjectWithProperties* chosen = m_list->GetRowObject(event.GetIndex());
    // Rows the list fills show a selection that stands; the rule is for a new one.
    if (m_filling || !chosen || !m_pool || chosen->GetObjectName() == "Group")
        return;
    // A pool of its own, since the deselections below may change what the pool counts as selected.
    gxObjectWithPropertiesPool selected;
    m_pool->GetSelectedObjectsPool(&selected, wxString());
    for (gxObjectWithProperties* other : selected)
    {
        // Other objects stay selected only if they have the same object name and a row in this
        // list. That permits a multiple selection within one list, while a selected object of
        // another kind, or one shown only elsewhere, is deselected.
        const bool sameKindShownHere = other->GetObjectName() == chosen->GetObjectName() &&
                                       IsListed(other);
        if (other != chosen && !sameKindShownHere)
            other->Select(false, true, 0);
    }
}

void gxFilterList::OnFilterChanged(wxCommandEvent& /*event*/)
{
    // A hidden page of a notebook stays hidden.
    const bool shown = IsShown();
    Hide();
    gxObjectWithPropertiesPool passing;
    m_filterBar->GetFilteredPool(&passing);
    // Starts with everything that passes and loses what already has a row. With A, B, C passing
    // and rows for B and D, B stays, D is dropped, and A and C are left to be added.
    std::unordered_set<gxObjectWithProperties*> newcomers(passing.begin(), passing.end());
    std::vector<long> dropped;
    for (long row = 0; row < m_list->GetItemCount(); ++row)
    {
        gxObjectWithProperties* object = m_list->GetRowObject(row);
        if (object && newcomers.erase(object) > 0)
            continue;
        dropped.push_back(row);
        if (object)
            object->RemoveReference(this);
    }
    // From the last row up, because each deletion shifts the rows below it.
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it)
    {
        // Has to precede the deletion, as the row is what names the object.
        m_shown.erase(m_list->GetRowObject(*it));
        m_list->DeleteItem(*it, true);
    }
    {
        const Filling filling(m_filling);
        // Erasing while adding lets an object that occurs twice in passing in only once.
        for (gxObjectWithProperties* object : passing)
            if (newcomers.erase(object) > 0)
                AddListItem(object);
    }
    if (m_list->GetItemCount() > 0)
    {
        Resort();
        m_list->EnsureVisible(0);
    }
    Show(shown);
}

void gxFilterList::OnPoolChanged(wxCommandEvent& event)
{
    auto* object = static_cast<gxObjectWithProperties*>(event.GetClientData());
    // An addition may be announced through the event queue: the object can have left the
    // pool, and been deleted, before the notice arrives.
    const bool added = event.GetInt() == gxPOOL_OBJECT_ADDED ||
                       event.GetInt() == gxPOOL_ADDED_SILENTLY;
    if (added && (!m_pool || !m_pool->HasObject(object)))
        return;
    switch (event.GetInt())
    {
    case gxPOOL_OBJECT_ADDED:
        if (!m_bulk)
            AddItem(object);
        return;
    case gxPOOL_OBJECT_REMOVED:
        // A pending object that leaves the pool may be deleted before the next tick.
        if (m_pendingSet.erase(object) > 0)
            m_pendingObjects.erase(
                std::remove(m_pendingObjects.begin(), m_pendingObjects.end(), object),
                m_pendingObjects.end());
        // During a bulk change the row may stay, as the end of the change drops all rows.
        if (m_bulk || !IsListed(object))
            return;
        // DropRow isn't used here, which leaves out its Select call on an object that is leaving
        // the pool.
        object->RemoveReference(this);
        ForgetRow(m_list->FindRow(object), object);
        return;
    case gxPOOL_ALL_REMOVED:
        // The objects are gone or about to go: the rows are let go without touching them.
        DropAllRows();
        m_pendingObjects.clear();
        m_pendingSet.clear();
        return;
    case gxPOOL_BULK_CHANGE_BEGINS:
        m_bulk = true;
        return;
    case gxPOOL_BULK_CHANGE_ENDS:
        // Lowered first, because UpdateList returns at once while it is set. DropAllRows comes
        // before UpdateList so that RemoveAllListItems finds no rows and calls no object that the
        // bulk change deleted.
        m_bulk = false;
        DropAllRows();
        UpdateList();
        return;
    case gxPOOL_ADDED_SILENTLY:
        // Silent additions wait for the timer, so a long run of them costs one query in
        // UpdateObjects instead of one test each.
        m_pending = true;
        if (m_pendingSet.insert(object).second)
            m_pendingObjects.push_back(object);
        return;
    default:
        // A code between the two bounds that has no case above changes nothing; a code outside
        // them rebuilds the list.
        if (event.GetInt() < gxPOOL_OBJECT_ADDED || event.GetInt() > gxPOOL_ADDED_SILENTLY)
            UpdateList();
        return;
    }
}

void gxFilterList::OnUpdateTimer(wxTimerEvent& /*event*/)
{
    RefreshNoticedRows();
    if (!m_pending && !(m_batchedUpdate && m_dirty))
        return;
    // Flags and gathered objects are cleared before the update, so that notices arriving during it
    // count for the next tick and aren't lost.
    m_pending = false;
    m_dirty = false;
    gxObjectWithPropertiesPool objects;
    objects.swap(m_pendingObjects);
    m_pendingSet.clear();
    UpdateObjects(objects);
}

// Context menu and commands

gxObjectWithProperties* gxFilterList::MenuObject() const
{
    // Falls back to the first row when nothing is selected. Building the menu and handling its
    // result both ask here, so the object that added the entries also gets the choice, as long as
    // selection and rows stay the same in between.
    const long selected = FirstSelectedRow();
    return m_list->GetRowObject(selected != -1 ? selected : 0);
}

wxMenu* gxFilterList::CreateContextMenu()
{
    auto* menu = new wxMenu;
    menu->Append(kCountItemId, wxString::Format(_("%d Items, %d Selected"), m_list->GetItemCount(),
                                                m_list->GetSelectedItemCount()));
    // Disabled, as it merely informs.
    menu->Enable(kCountItemId, false);
    // Entries added there should count their ids from kFirstAppendedId, because OnContextResult
    // passes ids from that value on to HandleAppendedContextValues.
    AppendContextMenu(menu, kFirstAppendedId);
    menu->Append(kPrintId, _("Print"));
    if (m_list->GetSelectedItemCount() > 0)
        menu->Append(kRemoveId, _("Remove"));
    // The object's own ids have to miss the ranges and commands that OnContextResult tests first,
    // or the choice won't reach the object.
    if (gxObjectWithProperties* object = MenuObject())
        object->AppendContextMenu(menu);
    return menu;
}

void gxFilterList::OnContextMenu(wxContextMenuEvent& /*event*/)
{
    std::unique_ptr<wxMenu> menu(CreateContextMenu());
    PopupMenu(menu.get());
}

void gxFilterList::OnContextResult(wxCommandEvent& event)
{
    // The accelerator keys, the column menu and the context menu all arrive here and are told
    // apart by id alone, so the order of the tests decides where ranges meet.
    const int id = event.GetId();
    if (id >= kFirstAppendedId)
        HandleAppendedContextValues(id, kFirstAppendedId);
    else if (id >= kFirstColumnId && id <= kLastColumnId)
        ToggleColumn(id - kFirstColumnId);
    else if (id == kMoveUpId || id == kMoveDownId)
        MoveItem(id == kMoveUpId);
    else if (id == kPrintId)
        Print();
    else if (id == kRemoveId)
        RemoveSelected();
    else if (gxObjectWithProperties* object = MenuObject())
        object->OnContextResult(event, this);
}

void gxFilterList::Print()
{
    // Prints the rows as they stand, filtered and sorted, not the whole pool.
    gxObjectWithPropertiesPool objects = GetRowObjects();
    gxPoolPrint::PrintPool(this, GetFileName(), GetPrintCaption(), &objects, true, true, nullptr);
}

void gxFilterList::AppendContextMenu(wxMenu* /*menu*/, int /*firstId*/)
{
}

bool gxFilterList::HandleAppendedContextValues(int /*id*/, int /*firstId*/)
{
    return false;
}

wxString gxFilterList::GetFileName()
{
    return wxString();
}

wxString gxFilterList::GetPrintCaption()
{
    return wxString();
}

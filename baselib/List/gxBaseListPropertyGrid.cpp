#include "gxBaseListPropertyGrid.h"

#include "Object/gxEvents.h"
#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxProperty.h"

#include <algorithm>
#include <numeric>

namespace
{
// Sets a flag for its lifetime.
class FlagScope
{
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

using RankOfData = std::unordered_map<wxUIntPtr, long>;

int wxCALLBACK CompareRanks(wxIntPtr first, wxIntPtr second, wxIntPtr ranks)
{
    const RankOfData& rankOf = *reinterpret_cast<const RankOfData*>(ranks);
    const long a = rankOf.at(static_cast<wxUIntPtr>(first));
    const long b = rankOf.at(static_cast<wxUIntPtr>(second));
    return a < b ? -1 : a > b ? 1 : 0;
}
} // namespace

wxBEGIN_EVENT_TABLE(gxBaseListPropertyGrid, gxBaseList)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_CHANGED, gxBaseListPropertyGrid::OnObjectChanged)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, gxBaseListPropertyGrid::ItemActivated)
    EVT_LIST_COL_CLICK(wxID_ANY, gxBaseListPropertyGrid::OnColClick)
    EVT_KEY_DOWN(gxBaseListPropertyGrid::OnKeyDown)
    EVT_MOUSE_EVENTS(gxBaseListPropertyGrid::OnMouseEvent)
    EVT_LIST_INSERT_ITEM(wxID_ANY, gxBaseListPropertyGrid::OnRowsChanged)
    EVT_LIST_DELETE_ITEM(wxID_ANY, gxBaseListPropertyGrid::OnRowsChanged)
    EVT_LIST_DELETE_ALL_ITEMS(wxID_ANY, gxBaseListPropertyGrid::OnRowsChanged)
wxEND_EVENT_TABLE()

gxBaseListPropertyGrid::gxBaseListPropertyGrid(wxWindow* parent, int id, gxPropertyGrid*,
                                               const wxPoint& pos, const wxSize& size, long style)
    : gxBaseList(parent, id, pos, size, style)
{
}

gxObjectWithProperties* gxBaseListPropertyGrid::GetRowObject(long row) const
{
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    return reinterpret_cast<gxObjectWithProperties*>(GetItemData(row));
}

// The cache remembers the row each object was last seen in. A hit counts only when that row
// still holds the object; a miss counts only while the rows are as they were when the cache
// was built (same number, none inserted, deleted or sorted since). Otherwise the cache is
// built again, so that repeated lookups in an unchanged list take constant time.
long gxBaseListPropertyGrid::FindRow(const gxObjectWithProperties* object) const
{
    if (!object)
        return -1;
    auto found = m_rowCache.find(object);
    if (found != m_rowCache.end() && GetRowObject(found->second) == object)
        return found->second;
    if (found == m_rowCache.end() && !m_rowCacheStale && m_rowCacheCount == GetItemCount())
        return -1;
    RebuildRowCache();
    found = m_rowCache.find(object);
    return found == m_rowCache.end() ? -1 : found->second;
}

void gxBaseListPropertyGrid::RebuildRowCache() const
{
    m_rowCache.clear();
    m_rowCacheCount = GetItemCount();
    m_rowCache.reserve(static_cast<size_t>(m_rowCacheCount));
    for (long row = 0; row < m_rowCacheCount; ++row)
        if (const gxObjectWithProperties* object = GetRowObject(row))
            m_rowCache.emplace(object, row);
    m_rowCacheStale = false;
}

void gxBaseListPropertyGrid::OnRowsChanged(wxListEvent& event)
{
    m_rowCacheStale = true;
    event.Skip();
}

void gxBaseListPropertyGrid::OnObjectChanged(wxCommandEvent&)
{
}

void gxBaseListPropertyGrid::SortList(int column, bool ascending)
{
    if (column == -1)
        column = m_sortColumn;
    const bool labelled = column >= 0 && static_cast<size_t>(column) < m_columnLabels.size();
    const wxString label = labelled ? m_columnLabels[static_cast<size_t>(column)] : wxString();

    std::unordered_set<const gxObjectWithProperties*> remembered;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (const gxObjectWithProperties* object = GetRowObject(row))
            remembered.insert(object);

    const std::vector<long> order = SortedOrder(label, ascending);
    // The control unmarks every row when it sorts; the objects keep their state meanwhile.
    FlagScope own(m_ownSelectionChange);
    Reorder(order);
    MarkRows(remembered);
}

gxProperty* gxBaseListPropertyGrid::SortKey(const gxObjectWithProperties* object) const
{
    if (!object || m_sortColumn < 0 || static_cast<size_t>(m_sortColumn) >= m_columnLabels.size())
        return nullptr;
    return object->FindPropertyByLabel(m_columnLabels[static_cast<size_t>(m_sortColumn)]);
}

// Rows without the property keep their places in a sort (SortedOrder), so the search orders the
// object among the other rows only: a probe that lands on such a row takes the next row with
// the property instead. The keyed rows before the place sort before the object or alike, those
// after it sort after it.
long gxBaseListPropertyGrid::SortedPlace(const gxObjectWithProperties* object) const
{
    const long count = GetItemCount();
    gxProperty* key = SortKey(object);
    if (!key)
        return count;
    long first = 0;
    long last = count;
    while (first < last)
    {
        const long middle = first + (last - first) / 2;
        long probe = middle;
        gxProperty* row = nullptr;
        while (probe < last && !(row = SortKey(GetRowObject(probe))))
            ++probe;
        const int r = row ? key->CompareWith(row) : 0;
        if (!row || (m_sortAscending ? r < 0 : r > 0))
            last = middle;
        else
            first = probe + 1;
    }
    return first;
}

void gxBaseListPropertyGrid::MarkRows(
    const std::unordered_set<const gxObjectWithProperties*>& objects)
{
    for (long row = 0; row < GetItemCount(); ++row)
    {
        const bool selected = objects.count(GetRowObject(row)) != 0;
        if (selected != (GetItemState(row, wxLIST_STATE_SELECTED) != 0))
            SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
}

// Rows whose object has no property of that label count as equal to every row: they keep
// their places, and the others are ordered among the places that remain. Each row's property
// is looked up once.
std::vector<long> gxBaseListPropertyGrid::SortedOrder(const wxString& label, bool ascending) const
{
    const long count = GetItemCount();
    std::vector<long> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0L);
    std::vector<gxProperty*> properties(order.size(), nullptr);
    std::vector<long> keyed;
    for (long row = 0; row < count; ++row)
    {
        const gxObjectWithProperties* object = GetRowObject(row);
        gxProperty* property = object ? object->FindPropertyByLabel(label) : nullptr;
        properties[static_cast<size_t>(row)] = property;
        if (property)
            keyed.push_back(row);
    }
    std::vector<long> sorted = keyed;
    std::stable_sort(sorted.begin(), sorted.end(), [&](long a, long b) {
        const int r =
            properties[static_cast<size_t>(a)]->CompareWith(properties[static_cast<size_t>(b)]);
        return ascending ? r < 0 : r > 0;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        order[static_cast<size_t>(keyed[i])] = sorted[i];
    return order;
}

// The control sorts by item data only, so the comparison ranks each row's data by its new
// place. Rows that share their data (several without object) share the first one's rank:
// they stay together, in no set order.
void gxBaseListPropertyGrid::Reorder(const std::vector<long>& order)
{
    RankOfData ranks;
    ranks.reserve(order.size());
    bool moved = false;
    for (size_t place = 0; place < order.size(); ++place)
    {
        moved = moved || order[place] != static_cast<long>(place);
        ranks.emplace(GetItemData(order[place]), static_cast<long>(place));
    }
    if (!moved)
        return;
    SortItems(CompareRanks, reinterpret_cast<wxIntPtr>(&ranks));
    m_rowCacheStale = true;
}

long gxBaseListPropertyGrid::InsertColumn(long col, const wxString& heading, int format, int width)
{
    const long inserted = gxBaseList::InsertColumn(col, heading, format, width);
    if (col >= 0 && static_cast<size_t>(col) <= m_columnLabels.size())
        m_columnLabels.Insert(heading, static_cast<size_t>(col));
    return inserted;
}

bool gxBaseListPropertyGrid::DeleteColumn(int col)
{
    const bool deleted = gxBaseList::DeleteColumn(col);
    if (col >= 0 && static_cast<size_t>(col) < m_columnLabels.size())
        m_columnLabels.RemoveAt(static_cast<size_t>(col));
    return deleted;
}

bool gxBaseListPropertyGrid::DeleteItem(long row, bool deselect)
{
    gxObjectWithProperties* object = GetRowObject(row);
    if (deselect && object && object->IsSelected())
        object->Select(false, true, 0);
    m_rowCacheStale = true;
    return gxBaseList::DeleteItem(row);
}

void gxBaseListPropertyGrid::DeSelectAll()
{
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    {
        SetItemState(row, 0, wxLIST_STATE_FOCUSED);
        if (gxObjectWithProperties* object = GetRowObject(row))
            object->Select(false, true, 0);
    }
}

void gxBaseListPropertyGrid::ItemSelected(wxListEvent& event)
{
    if (gxObjectWithProperties* object = SelectRowObject(event, true))
        Selected(object);
}

void gxBaseListPropertyGrid::ItemDeSelected(wxListEvent& event)
{
    if (gxObjectWithProperties* object = SelectRowObject(event, false))
        DeSelected(object);
}

gxObjectWithProperties* gxBaseListPropertyGrid::SelectRowObject(wxListEvent& event, bool select)
{
    event.Skip();
    if (m_ownSelectionChange)
        return nullptr;
    gxObjectWithProperties* object = GetRowObject(event.GetIndex());
    if (object)
        object->Select(select, true, static_cast<int>(m_commandKeyDown));
    return object;
}

void gxBaseListPropertyGrid::ItemActivated(wxListEvent& event)
{
    if (gxObjectWithProperties* object = GetRowObject(event.GetIndex()))
        object->Activate();
}

void gxBaseListPropertyGrid::OnColClick(wxListEvent& event)
{
    m_sortAscending = !m_sortAscending;
    SortList(event.GetColumn(), m_sortAscending);
    m_sortColumn = event.GetColumn();
}

void gxBaseListPropertyGrid::OnMouseEvent(wxMouseEvent& event)
{
    event.Skip();
    m_commandKeyDown = event.ControlDown();
    m_mouseState = MouseStateOf(event);
}

int gxBaseListPropertyGrid::MouseStateOf(const wxMouseEvent& event)
{
    return (event.ControlDown() ? kCommandDown : 0) | (event.ShiftDown() ? kShiftDown : 0) |
           (event.AltDown() ? kAltDown : 0) | (event.LeftDown() ? kLeftDown : 0) |
           (event.RightDown() ? kRightDown : 0) | (event.MiddleDown() ? kMiddleDown : 0);
}

void gxBaseListPropertyGrid::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
    if (event.GetKeyCode() != 'A' || !event.ControlDown())
        return;
    for (long row = 0; row < GetItemCount(); ++row)
        if (gxObjectWithProperties* object = GetRowObject(row))
            object->Select(true, true, 0);
}

void gxBaseListPropertyGrid::Selected(gxObject*)
{
}

void gxBaseListPropertyGrid::DeSelected(gxObject*)
{
}

void gxBaseListPropertyGrid::SetPropertyGrid(gxPropertyGrid*)
{
}

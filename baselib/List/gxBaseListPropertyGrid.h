#pragma once

#include "gxBaseList.h"

#include <wx/arrstr.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class gxObject;
class gxObjectWithProperties;
class gxProperty;
class gxPropertyGrid;

// The report list whose rows carry their objects (a row's item data is its
// gxObjectWithProperties*, not owned). Selecting rows selects their objects, and with them the
// property grid's subject, everywhere; activating a row activates its object; a header click
// sorts by that column's property; Command+A selects every object of the list.
//
// The grid argument is not kept: the binding to the grid runs through the objects' selected
// state. User-interface thread only.
class gxBaseListPropertyGrid : public gxBaseList
{
public:
    // Mouse state bits of the last mouse event.
    enum MouseState : int
    {
        kCommandDown = 1,
        kShiftDown = 2,
        kAltDown = 4,
        kLeftDown = 8,
        kRightDown = 16,
        kMiddleDown = 32,
    };
    // The mouse state bits of the event.
    static int MouseStateOf(const wxMouseEvent& event);

    gxBaseListPropertyGrid(wxWindow* parent, int id, gxPropertyGrid* grid, const wxPoint& pos,
                           const wxSize& size, long style);

    // The row's object, or null when it has none (or the row does not exist).
    gxObjectWithProperties* GetRowObject(long row) const;
    // The row that holds the object, or -1.
    long FindRow(const gxObjectWithProperties* object) const;

    virtual void OnObjectChanged(wxCommandEvent& event);
    // Sorts the rows by the property whose label is the column's heading (column -1: the last
    // sort column), keeping the objects of the selected rows selected.
    virtual void SortList(int column, bool ascending);
    // The row at which the object's row keeps the rows in the order of the last sort (its
    // column and direction): after every row that sorts before it or alike, so that objects
    // that sort alike stay in the order they came. Found by binary search, on the rows being
    // in that order; the end when the object has no property of the sort column.
    long SortedPlace(const gxObjectWithProperties* object) const;
    virtual long InsertColumn(long col, const wxString& heading, int format = wxLIST_FORMAT_LEFT,
                              int width = -1);
    bool DeleteColumn(int col) override;
    // Deselects the row's object first, with notification, when deselect is set.
    virtual bool DeleteItem(long row, bool deselect);
    // Deselects the object of every selected row, with notification; the rows keep their marks.
    void DeSelectAll() override;
    void ItemSelected(wxListEvent& event) override;
    void ItemDeSelected(wxListEvent& event) override;
    virtual void ItemActivated(wxListEvent& event);
    virtual void OnColClick(wxListEvent& event);
    virtual void OnMouseEvent(wxMouseEvent& event);
    virtual void OnKeyDown(wxKeyEvent& event);
    // Called after a row's object was selected or deselected.
    virtual void Selected(gxObject* object);
    virtual void DeSelected(gxObject* object);

    void SetPropertyGrid(gxPropertyGrid* grid);
    const wxArrayString& GetColumnLabels() const { return m_columnLabels; }
    bool IsSortAscending() const { return m_sortAscending; }
    int GetSortColumn() const { return m_sortColumn; }
    int GetMouseState() const { return m_mouseState; }
    bool IsCommandKeyDown() const { return m_commandKeyDown; }

private:
    // The object's property that the last sort ordered by; null when it has none.
    gxProperty* SortKey(const gxObjectWithProperties* object) const;
    // The old row of each new row that sorting by the property so labelled gives.
    std::vector<long> SortedOrder(const wxString& label, bool ascending) const;
    // Moves the rows into that order (old row of each new row); they keep their item data.
    void Reorder(const std::vector<long>& order);
    // Marks the rows that hold one of the objects and unmarks the others.
    void MarkRows(const std::unordered_set<const gxObjectWithProperties*>& objects);
    void OnRowsChanged(wxListEvent& event);
    // Selects or deselects the event's row object (null when none, or while the list changes
    // its own rows' selection) and returns it.
    gxObjectWithProperties* SelectRowObject(wxListEvent& event, bool select);
    void RebuildRowCache() const;

    wxArrayString m_columnLabels;
    bool m_sortAscending = true;
    int m_sortColumn = 0;
    int m_mouseState = 0;
    bool m_commandKeyDown = false;
    // Set while the list changes its rows' selection itself: the objects keep their state.
    bool m_ownSelectionChange = false;
    // FindRow's object -> row cache, see FindRow.
    mutable std::unordered_map<const gxObjectWithProperties*, long> m_rowCache;
    mutable long m_rowCacheCount = 0;
    mutable bool m_rowCacheStale = true;

    wxDECLARE_EVENT_TABLE();
};

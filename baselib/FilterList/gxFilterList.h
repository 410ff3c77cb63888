#pragma once

#include "List/gxColumnFit.h"
#include "Object/gxObjectWithProperties.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/font.h>
#include <wx/listbase.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>
#include <unordered_set>

class gxBaseListPropertyGrid;
class gxFilterComboCtrl;
class gxPool;
class gxPropertyGrid;
class wxListEvent;
class wxMenu;

// The objects of a pool as a multi-column list under a filter bar. The columns are the
// properties a prototype object flags as list columns; each row is one object, whose selection
// the row follows and sets. The list observes the pool and every listed object and keeps its
// rows current: single additions, removals and changes touch single rows, status notices update
// their rows once per update tick, a bulk change of the pool is applied once at its end, and a
// filter change keeps the rows of the objects that still pass. Objects added without their
// notice (a batch of the pool, gxPushBackBatch) are collected and merged into the sorted rows
// at the update timer's next tick. A row's cell is set only when its text or image changed.
// User-interface thread only.
class gxFilterList : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(gxFilterList);

public:
    static constexpr int kListId = 6000;
    static constexpr int kFilterBarId = 6001;
    static constexpr int kUpdateTimerId = 6003;
    static constexpr int kUpdatePeriod = 500;
    static constexpr int kFirstAppendedId = 6400;
    static constexpr int kFirstColumnId = 6200;
    static constexpr int kLastColumnId = 6399;

    gxFilterList() = default;
    gxFilterList(wxWindow* parent, wxWindowID id, gxPool* pool, gxPropertyGrid* grid,
                 const wxString& name, const wxString& filter, long style);
    ~gxFilterList() override;

    void CreateColumns(gxObjectWithProperties* prototype);
    // Shows the columns of these headings; nothing when labels is empty or the arrays differ.
    void SetShownColumns(const wxArrayString& labels, const wxArrayInt& widths);
    wxArrayInt GetShownColumnSizes() const;
    // Width -1: the heading's width + 70; an empty name: the label is the property name.
    void AddColumn(const wxString& label, int width, const wxString& name, int format);
    void RemoveColumn(int index);

    // Rebuilds every row from the filter; the rows' objects are deselected.
    void UpdateList();
    void SetPreDefinedFilter(const wxString& filter);
    void AddItem(gxObjectWithProperties* object);
    // Gives the object its row at its place in the list's sort order
    // (gxBaseListPropertyGrid::SortedPlace).
    virtual void AddListItem(gxObjectWithProperties* object);
    // Sets the cells whose text or image differ from what the row shows.
    void UpdateItem(long row);
    // Widens the cell's column to the cell's text while the column has its default width.
    void FitColumn(const wxListItem& cell);
    void UpdateAllItems();
    // Brings the rows of these objects in line with the filter, with one filter run; the new
    // rows are merged into the sorted ones, the list is not sorted again.
    void UpdateObjects(const gxObjectWithPropertiesPool& objects);
    void RemoveAllListItems();
    bool ItemIsVisible(gxObjectWithProperties* object, gxObjectWithPropertiesPool* objects);
    // Removes the row's object from the pool and deletes it.
    void RemoveItem(long row);
    // Removes every selected object from the pool, deleting it, without asking.
    void RemoveSelected();
    void SelectAll();
    void MoveItem(bool up);

    // Before shut-down: forgets the pool and the shown objects, observers untouched.
    void ClosingApplication();
    void SetPool(gxPool* pool);
    gxPool* GetPool() const { return m_pool; }

    virtual void AppendContextMenu(wxMenu* menu, int firstId);
    virtual bool HandleAppendedContextValues(int id, int firstId);
    virtual void OnColRightClick(wxListEvent& event);
    virtual wxString GetFileName();
    virtual wxString GetPrintCaption();

    // The context menu as it would pop up now.
    wxMenu* CreateContextMenu();
    wxMenu* CreateColumnMenu() const;
    // Runs a menu command or accelerator of the list.
    void OnContextResult(wxCommandEvent& event);

    gxFilterComboCtrl* GetFilterBar() const { return m_filterBar; }
    gxBaseListPropertyGrid* GetListCtrl() const { return m_list; }
    wxImageList& GetImageList() { return m_imageList; }
    wxTimer& GetUpdateTimer() { return m_updateTimer; }
    void SetBatchedUpdate(bool batched) { m_batchedUpdate = batched; }
    void SetUpdateOnlyWhileShown(bool onlyWhileShown) { m_onlyWhileShown = onlyWhileShown; }
    bool IsUpdateOnlyWhileShown() const { return m_onlyWhileShown; }
    void SetRowFont(const wxFont& font) { m_rowFont = font; }
    const wxFont& GetRowFont() const { return m_rowFont; }
    const wxArrayString& GetShownColumnLabels() const { return m_shownLabels; }
    const wxArrayString& GetShownColumnNames() const { return m_shownNames; }
    // Whether the object has a row.
    bool IsListed(gxObjectWithProperties* object) const { return m_shown.count(object) > 0; }
    size_t GetShownCount() const { return m_shown.size(); }
    // The objects of every row, in row order.
    gxObjectWithPropertiesPool GetRowObjects() const;
    // The update timer's tick; tests drive it directly.
    void OnUpdateTimer(wxTimerEvent& event);
    // How many times UpdateItem changed a row.
    int GetRowRefreshCount() const { return m_rowRefreshes; }

protected:
    // The list's own image list again, for a creator that replaced it.
    void SetImageList(int size);

private:
    void OnContextMenu(wxContextMenuEvent& event);
    void OnObjectChanged(wxCommandEvent& event);
    void OnObjectStatusChanged(wxCommandEvent& event);
    void OnObjectSelected(wxCommandEvent& event);
    void OnObjectDeSelected(wxCommandEvent& event);
    void OnFilterChanged(wxCommandEvent& event);
    void OnPoolChanged(wxCommandEvent& event);
    void OnKeyEvent(wxKeyEvent& event);
    void OnListItemSelected(wxListEvent& event);

    void ObjectChanged(gxObjectWithProperties* object);
    // Text, image and look as a new row's cell has them.
    static bool IsEmptyCell(const wxListItem& cell);
    // Whether setting the cell would change what its row shows.
    bool CellDiffers(const wxListItem& cell) const;
    // Updates the rows whose objects sent a status notice since the last tick.
    void RefreshNoticedRows();
    void ForgetNoticedRows();
    // Takes the row of an object that no longer passes: the object is deselected, with notice.
    void DropRow(long row, gxObjectWithProperties* object);
    void ForgetRow(long row, gxObjectWithProperties* object);
    void DropAllRows();
    void SelectRow(gxObjectWithProperties* object, bool select);
    bool IsUpdating() const;
    void Resort();
    int TextWidth(const wxString& text);
    gxObjectWithProperties* MenuObject() const;
    long FirstSelectedRow() const;
    void Print();
    void ToggleColumn(int index);

    // Marks the list as filling rows while it lives.
    class Filling
    {
    public:
        explicit Filling(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
        ~Filling() { m_flag = m_was; }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        bool& m_flag;
        bool m_was;
    };

    gxFilterComboCtrl* m_filterBar = nullptr;
    bool m_filling = false;
    gxBaseListPropertyGrid* m_list = nullptr;
    // Columns shown with their default width widen to their texts.
    std::unique_ptr<gxColumnFit> m_columnFit;
    gxPool* m_pool = nullptr;
    bool m_bulk = false;
    bool m_pending = false;
    bool m_batchedUpdate = false;
    wxTimer m_updateTimer;
    bool m_dirty = false;
    wxFont m_rowFont;
    bool m_onlyWhileShown = false;
    std::unordered_set<gxObjectWithProperties*> m_shown;
    wxArrayString m_availableLabels;
    wxArrayString m_availableNames;
    wxArrayString m_shownLabels;
    wxArrayString m_shownNames;
    wxImageList m_imageList;
    gxObjectWithPropertiesPool m_pendingObjects;
    std::unordered_set<gxObjectWithProperties*> m_pendingSet;
    // Listed objects that sent a status notice since the last tick, each once.
    gxObjectWithPropertiesPool m_noticedObjects;
    std::unordered_set<gxObjectWithProperties*> m_noticedSet;
    int m_rowRefreshes = 0;

    wxDECLARE_EVENT_TABLE();
};

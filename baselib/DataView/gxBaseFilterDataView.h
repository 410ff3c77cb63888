#pragma once

#include "Object/gxObjectWithPropertiesDV.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/dataview.h>
#include <wx/dynarray.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <unordered_set>

class gxBaseDataViewPropertyGrid;
class gxFilterComboCtrl;
class gxObjectWithPropertiesDVModel;
class gxPool;
class wxMenu;
class wxToolBar;
class wxXmlNode;

// The objects of a pool that pass a filter bar, as the rows of a data view below it: one column
// per list-column property of a prototype, children under their parents. The panel follows the
// pool and the listed objects through their events, keeps the rows' selection and the objects'
// selected state in step, offers a context menu (count, print, remove, duplicate and the first
// selected object's own items), and can gather row updates behind a 100 ms timer.
//
// Rows are addressed one by one only at the top level and below expanded rows; any other row
// goes and comes with the top-level row above it. A base for panes: add, edit, extra menu items
// and what may be removed are for derived classes. User-interface thread only.
class gxBaseFilterDataView : public wxPanel
{
public:
    static constexpr int kAddId = 6000;
    static constexpr int kRemoveId = 6001;
    static constexpr int kDuplicateId = 6002;
    static constexpr int kEditId = 6003;
    static constexpr int kFilterBarId = 6004;
    static constexpr int kDataViewId = 6005;
    static constexpr int kRefreshTimerId = 6007;
    static constexpr int kCountId = 6008;
    static constexpr int kPrintId = 6009;
    static constexpr int kFirstAppendedId = 5999;
    static constexpr int kRefreshDelayMs = 100;

    gxBaseFilterDataView(wxWindow* parent, int id, gxPool* pool, const wxString& filter, long style,
                         const wxString& name, bool refreshButton);
    // Stops observing the pool's objects and the pool.
    ~gxBaseFilterDataView() override;

    // Creates the model on the prototype (not owned) and the columns; once, and not for a null
    // prototype. The images (not owned, may be null) give the icons of column property 0.
    void InitWithModelAndImageList(gxObjectWithPropertiesDV* prototype, wxImageList* images);
    void AddColumnsFromModel();
    // Width -1: the label's width + 70. An empty name: the label is the property name. Kind 1
    // is an icon-and-text column, any other a text column.
    void AddColumn(const wxString& label, int width, const wxString& name, int kind);
    void RemoveColumn(int index);
    // Every row and column goes; the shown labels and names stay.
    void ClearColumns();
    // Shows the saved columns that still exist, in the saved order; nothing when labels is
    // empty or the arrays differ in length.
    void SetShownColumns(const wxArrayString& labels, const wxArrayInt& widths);
    wxArrayInt GetShownColumnSizes() const;
    // Every object of the pool, filtered or not, in pool order.
    void SaveToXml(wxXmlNode* node);
    // Lays out filter bar, tool bar and data view.
    void SetToolbar(wxToolBar* toolbar);

    void UpdateFilteredPool();
    // Rebuilds every row; rows of selected objects are selected.
    void UpdateDataView();
    void FilterChanged();
    // Whether the object is in list; a null list means a fresh result of the filter bar.
    bool ItemIsVisible(gxObjectWithProperties* object, gxObjectWithPropertiesPool* list);
    void SelectAll();
    // Deselects every object of the pool.
    void DeSelectAll();
    // Announces the row as changed now, or with deferred refresh at the next timer run.
    void AddPendingUpdateItem(const wxDataViewItem& row);
    void ProcessPendingItemUpdates();
    // The context menu as it pops up now.
    wxMenu* CreateContextMenu();

    virtual void OnRemove(wxCommandEvent& event);
    virtual void OnAdd(wxCommandEvent& event);
    virtual void OnEdit(wxCommandEvent& event);
    virtual void OnPrint(wxCommandEvent& event);
    virtual void MenuItemSelected(wxCommandEvent& event);
    virtual void OnObjectSelected(wxCommandEvent& event);
    virtual void OnObjectDeSelected(wxCommandEvent& event);
    virtual void OnContextMenu(wxDataViewEvent& event);
    virtual void AppendContextMenu(wxMenu* menu, int firstId);
    // Non-zero for a command the derived pane carried out.
    virtual int HandleAppendedContextValues(int id, int firstId);
    virtual bool AddContextRemoveItem();
    // Removes the rows' objects from the pool and deletes them; a child takes its parent, with
    // all its children.
    virtual void RemoveItems(wxDataViewItemArray rows);
    // A new menu that the context menu is built on.
    virtual wxMenu* GetContextMenu();
    // With deferred refresh: arms the refresh timer. Without: announces the pending rows and
    // refreshes the data view.
    void Refresh(bool erase = true, const wxRect* rect = nullptr) override;

    gxFilterComboCtrl* GetFilterBar() const { return m_filterBar; }
    gxBaseDataViewPropertyGrid* GetDataView() const { return m_dataView; }
    gxPool* GetPool() const { return m_pool; }
    gxObjectWithPropertiesDVModel* GetModel() const { return m_model; }
    const gxObjectWithPropertiesPool& GetFilteredObjects() const { return m_filtered; }
    wxImageList& GetImageList() { return m_imageList; }
    int GetGivenId() const { return m_givenId; }
    const wxArrayString& GetAllColumnLabels() const { return m_allLabels; }
    const wxArrayString& GetAllColumnNames() const { return m_allNames; }
    const wxArrayString& GetShownColumnLabels() const { return m_shownLabels; }
    const wxArrayString& GetShownColumnNames() const { return m_shownNames; }
    bool IsDeferredRefresh() const { return m_deferredRefresh; }
    void SetDeferredRefresh(bool deferred) { m_deferredRefresh = deferred; }
    bool IsTimerRunning() const { return m_timerRunning; }
    const wxDataViewItemArray& GetPendingRows() const { return m_pendingRows; }
    // The refresh timer's run; tests drive it directly.
    void OnTimer(wxTimerEvent& event);

private:
    void OnObjectChanged(wxCommandEvent& event);
    void OnObjectBecomesChild(wxCommandEvent& event);
    void OnObjectBecomesMaster(wxCommandEvent& event);
    void OnPoolChanged(wxCommandEvent& event);
    void OnFilterChanged(wxCommandEvent& event);
    void OnMenu(wxCommandEvent& event);

    void ObjectAdded(gxObjectWithProperties* object);
    void ObjectRemoved(gxObjectWithProperties* object);
    void AllObjectsReplaced();
    // Takes the object's row out before the object goes (see the class comment).
    void DropRow(gxObjectWithPropertiesDV* object);
    // Shows the top-level row again that DropRow took away for a lower one.
    void RestoreRow(gxObjectWithPropertiesDV* top);
    void ForgetPending(const wxDataViewItem& row);
    // Announces the pending rows that the data view shows as changed, and empties them.
    void AnnouncePendingRows();
    void SelectShownRow(gxObjectWithProperties* object, bool select);
    void Observe();
    void StopObserving();
    bool IsFiltered(gxObjectWithProperties* object) const;
    int TextWidth(const wxString& text);
    gxObjectWithPropertiesDV* FirstSelectedObject() const;
    void AddShownColumn(const wxString& label, int width, const wxString& name, bool withIcon);

    gxFilterComboCtrl* m_filterBar = nullptr;
    gxBaseDataViewPropertyGrid* m_dataView = nullptr;
    gxPool* m_pool;
    gxObjectWithPropertiesPool m_filtered;
    wxImageList m_imageList;
    int m_givenId;
    wxArrayString m_allLabels;
    wxArrayString m_allNames;
    wxArrayString m_shownLabels;
    wxArrayString m_shownNames;
    gxObjectWithPropertiesDVModel* m_model = nullptr;
    bool m_timerRunning = false;
    bool m_deferredRefresh = false;
    wxTimer m_refreshTimer;
    wxDataViewItemArray m_pendingRows;
    std::unordered_set<void*> m_pendingSet;

    wxDECLARE_EVENT_TABLE();
};

#pragma once

#include "Object/gxObjectWithPropertiesDV.h"

#include <wx/dataview.h>

#include <memory>
#include <unordered_set>

class gxPropertyGrid;
class gxRendererNative;
class wxRendererNative;

// The rows of a gxObjectWithPropertiesDVModel as a tree whose selection follows and sets the
// objects' selected state: selecting rows selects their objects everywhere (the property grid
// then edits them), rows that lose their selection deselect theirs, activating a row activates
// its object. The grid argument is not kept: the binding runs through the objects' selected
// state.
//
// While it lives, the control's renderer draws for the whole program; when it goes, the
// renderer it replaced is put back. User-interface thread only.
class gxBaseDataViewPropertyGrid : public wxDataViewCtrl
{
public:
    gxBaseDataViewPropertyGrid(wxWindow* parent, int id, gxPropertyGrid* grid, const wxPoint& pos,
                               const wxSize& size, long style);
    ~gxBaseDataViewPropertyGrid() override;

    bool AssociateModel(wxDataViewModel* model) override;

    // Text ("string") and icon-and-text columns, read-only, left aligned, resizable and
    // sortable; the model column is the number of columns before.
    void AddStandardColumn(const wxString& label, int width);
    void AddImageTextColumn(const wxString& label, int width);

    // The model's rows (gxObjectWithPropertiesDVModel::GetAllItems); nothing without a model.
    void GetAllItems(wxDataViewItemArray& rows) const;
    // The object of the first selected row, or null.
    gxObjectWithPropertiesDV* GetSelection() const;
    // Selects the rows, or every row, and remembers them so, without touching their objects.
    void SetSelection(const wxDataViewItemArray& rows);
    void SelectAll() override;
    // Selects or unselects the row, and remembers it so, without touching its object.
    void SetItemSelected(const wxDataViewItem& row, bool select);
    void DeSelectChildren(const wxDataViewItem& row);
    void DeSelectAllSelectedObjects(const wxDataViewItem& row);
    // The object last changed through the bound property grid: null, no grid is bound.
    gxObjectWithProperties* GetLastPGChangedObject() const;
    // Installs the control's renderer for the whole program again; the argument is not used.
    void SetRenderer(wxRendererNative* renderer);

    virtual void OnObjectChanged(wxCommandEvent& event);
    // Unselects the rows; no object changes state.
    virtual void DeSelectAll();
    // Announces the row as deleted under its parent; deselect is not used.
    virtual void DeleteItem(const wxDataViewItem& row, bool deselect);
    virtual void OnSelChanged(wxDataViewEvent& event);
    virtual void OnItemActivated(wxDataViewEvent& event);
    virtual void OnColClick(wxDataViewEvent& event);
    virtual void OnColSorted(wxDataViewEvent& event);
    virtual void OnMouseEvent(wxMouseEvent& event);

    // Whether the row stands at the top level of the control.
    bool IsTopRow(const wxDataViewItem& row) const { return m_topRows.count(row.GetID()) > 0; }
    // Whether the native control holds the row where the model puts it: a top-level row, or
    // one whose parent row it holds and shows expanded (only then are a row's children read).
    bool IsShownRow(const wxDataViewItem& row) const;

    gxRendererNative* GetRenderer() const { return m_renderer.get(); }
    // Rows whose objects the owner deleted: a later selection change leaves those objects
    // alone.
    wxDataViewItemArray& GetRemovedRows() { return m_removedRows; }
    // The selected rows as of the last selection change handled here.
    const wxDataViewItemArray& GetRememberedSelection() const { return m_rememberedSelection; }
    int GetMouseState() const { return m_mouseState; }
    bool IsCommandKeyDown() const { return m_commandKeyDown; }

private:
    class RowWatch;

    void SetSettingsFocus(wxFocusEvent& event);
    // A row leaves the control (with the rows below it), or every row does: the remembered
    // selection lets go of them before the native control announces their loss.
    void ForgetRow(const wxDataViewItem& row);
    void ForgetAllRows();
    bool IsBelow(const wxDataViewItem& row, const wxDataViewItem& ancestor) const;
    // The top-level rows as the native control reads them anew.
    void ReadTopRows();
    void InstallRenderer();
    // Takes the renderer out of the chain of installed ones, reinstalling the one it replaced
    // when it was the current one.
    void ReleaseRenderer();

    std::unique_ptr<gxRendererNative> m_renderer;
    // What was installed before the renderer, handed on when it leaves.
    wxRendererNative* m_replacedRenderer = nullptr;
    gxPropertyGrid* m_propertyGrid = nullptr;
    bool m_selectionBusy = false;
    int m_mouseState = 0;
    bool m_commandKeyDown = false;
    wxDataViewItemArray m_removedRows;
    wxDataViewItemArray m_rememberedSelection;
    std::unordered_set<void*> m_topRows;
    // Owned by the model.
    RowWatch* m_rowWatch = nullptr;

    wxDECLARE_EVENT_TABLE();
};

#pragma once

#include "Object/gxObject.h"
#include "Object/gxObjectWithProperties.h"
#include "Object/gxObjectWithReference.h"

#include <wx/propgrid/propgrid.h>
#include <wx/timer.h>

class gxUndoController;

// The grid that shows and edits the selected objects together. Rows come from the first shown
// object; an edit is applied to every shown object that has the row's property, as one undo
// step. A 100 ms timer rebuilds the rows when the set of objects changed or when someone other
// than the grid changed a shown object, and writes the values a shown object changed itself
// (with a status notice) into their rows.
class gxPropertyGrid : public wxPropertyGrid
{
    wxDECLARE_DYNAMIC_CLASS(gxPropertyGrid);

public:
    static constexpr int kTimerId = 6000;
    static constexpr int kRefreshMs = 100;

    gxPropertyGrid();
    gxPropertyGrid(wxWindow* parent, int id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0,
                   const wchar_t* name = nullptr);
    // Leaves every object it observes, so none of them can reach a freed grid.
    ~gxPropertyGrid() override;
    gxPropertyGrid(const gxPropertyGrid&) = delete;
    gxPropertyGrid& operator=(const gxPropertyGrid&) = delete;

    virtual void AddToPropertyGrid(gxObject* object);
    virtual bool RemoveFromPropertyGrid(gxObject* object, bool removeReference);
    // Empties rows and shown objects; the grid stays registered with the objects.
    void ClearPropertyGrid();
    void GetSelectedObjects(gxObjectList* list) const;
    void GetSelectedObjects(gxObjectWithPropertiesPool* pool) const;

    void AddReference(wxEvtHandler* handler) { m_observers.push_back(handler); }
    bool RemoveReference(wxEvtHandler* handler);

    gxUndoController* GetUndoController() const { return m_undoController; }
    void SetUndoController(gxUndoController* controller) { m_undoController = controller; }
    void SetUpdateOnlyWhenShown(bool onlyWhenShown) { m_updateOnlyWhenShown = onlyWhenShown; }
    bool IsRepopulatePending() const { return m_repopulatePending; }

    void UpdatePropertyListFromPool();
    void PopulatePropertyGrid(gxObjectWithProperties* object);
    void UpdatePropertyList(gxObjectWithProperties* object);
    void UpdateChangedProperties();
    // The timer's work, now.
    void DoUpdate();

protected:
    // A key held with Control or Alt for which the grid has no action goes on to the menus'
    // accelerators: the library's grid takes every key while no row is selected.
    bool TryBefore(wxEvent& event) override;
    void OnPropertyGridChange(wxPropertyGridEvent& event);
    void OnPropertyRightClick(wxPropertyGridEvent& event);
    void OnPropertyGridExpand(wxPropertyGridEvent& event);
    void OnPropertyGridCollapse(wxPropertyGridEvent& event);
    void OnObjectDeleted(wxCommandEvent& event);
    void OnObjectChanged(wxCommandEvent& event);
    // A status notice: the object changed values of its own (a fixture's Status) without a
    // change notice; the next tick writes them into their rows, without a rebuild.
    void OnObjectStatusChanged(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    // An edit of the row of that name has reached the edited objects, the shown objects that
    // have its property. Nothing here.
    virtual void EditApplied(const wxString& /*rowName*/,
                             const gxObjectWithPropertiesPool& /*edited*/)
    {
    }

    // Drops the object from the shown objects; true when it was shown.
    bool ForgetObject(wxObject* object);
    const gxObjectWithPropertiesPool& GetShownObjects() const { return m_objects; }

private:
    // Applies the edited row to one object; false when the user refused the confirmation.
    bool ApplyEdit(gxObjectWithProperties* object, wxPGProperty* row, int& counter, bool& confirmed,
                   gxProperty*& previous);
    bool Confirm(gxProperty* property, wxPGProperty* row);
    // The box of Confirm runs an event loop, in which shown objects may leave the grid or be
    // destroyed. Afterwards: the object's property of that name, or null when the object left;
    // `previous` becomes null when its object left.
    gxProperty* PropertyAfterConfirmation(gxObjectWithProperties* object, const wxString& name,
                                          gxProperty*& previous) const;
    bool CanRebuild() const;
    // Adds the rows of the first shown object; with `checkOthers` each row is checked against
    // every shown object, else the properties keep their rows and expanded marks.
    void Rebuild(gxObjectWithProperties* first, bool checkOthers);
    void ApplyRowFlags(gxProperty* property, wxPGProperty* row);
    // False when the row was removed because an object lacks its property.
    bool CheckRowAgainstObjects(gxProperty* property, wxPGProperty* row);
    void UpdateChangedRow(wxPGProperty* row);
    void ShowChangedValue(wxPGProperty* row, gxProperty* property, const wxVariant& value);
    bool HasRow(const wxPGProperty* row);
    template <typename Visit>
    void ForEachPropertyOfRow(const wxString& name, Visit visit);

    gxObjectWithPropertiesPool m_objects;
    // Objects the grid observes: the shown ones and those left shown by a clear.
    gxObjectWithPropertiesPool m_observed;
    gxEventHandlerList m_observers;
    gxUndoController* m_undoController = nullptr;
    bool m_updateOnlyWhenShown = false;
    bool m_repopulatePending = true;
    bool m_editInProgress = false;
    wxPoint m_savedScroll;
    wxPGProperty* m_lastEditedRow = nullptr;
    wxTimer m_timer;
    wxString m_savedEditableState;

    wxDECLARE_EVENT_TABLE();
};

/*
 * Shows the properties of one or more objects as grid rows and carries edits both ways. Adding or
 * forgetting an object only marks the rows as outdated; the timer later calls DoUpdate, which
 * rebuilds the rows or writes changed values into the existing ones. A user's edit goes from the
 * row through ApplyEdit to the shown objects that have the property, with an undo snapshot taken
 * before the value changes. m_objects decides what is shown and edited, while m_observed holds the
 * objects the destructor must still leave. Since rows and objects can vanish between events,
 * stored pointers are looked up by address before they are used.
 */
#include "gxPropertyGrid.h"

#include "Object/gxEvents.h"
#include "Object/gxUndoController.h"
#include "gxProperty.h"

#include <wx/msgdlg.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(gxPropertyGrid, wxPropertyGrid);

// clang-format off
wxBEGIN_EVENT_TABLE(gxPropertyGrid, wxPropertyGrid)
    EVT_PG_CHANGED(wxID_ANY, gxPropertyGrid::OnPropertyGridChange)
    EVT_PG_RIGHT_CLICK(wxID_ANY, gxPropertyGrid::OnPropertyRightClick)
    EVT_PG_ITEM_EXPANDED(wxID_ANY, gxPropertyGrid::OnPropertyGridExpand)
    EVT_PG_ITEM_COLLAPSED(wxID_ANY, gxPropertyGrid::OnPropertyGridCollapse)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DELETED, gxPropertyGrid::OnObjectDeleted)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_CHANGED, gxPropertyGrid::OnObjectChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_STATUS_CHANGED, gxPropertyGrid::OnObjectStatusChanged)
    EVT_TIMER(gxPropertyGrid::kTimerId, gxPropertyGrid::OnTimer)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// Compares addresses and never reads the item, so it may be asked about an object that has already
// been destroyed.
template <typename List, typename Item>
bool Contains(const List& list, const Item* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Marks an edit as running for the life of the object, whichever way the edit ends: refreshes
// asked for meanwhile wait for its end.
class EditInProgress
{
public:
    // Not meant to be nested: the destructor writes false instead of the earlier value, so an
    // inner guard would end the outer one's protection too.
    explicit EditInProgress(bool& flag) : m_flag(flag) { m_flag = true; }
    ~EditInProgress() { m_flag = false; }
    EditInProgress(const EditInProgress&) = delete;
    EditInProgress& operator=(const EditInProgress&) = delete;

private:
    bool& m_flag;
};
} // namespace

gxPropertyGrid::gxPropertyGrid() : m_timer(this, kTimerId)
{
}

// Starts the periodic refresh. The unspecified appearance set here, "<..>", is what a row shows
// when the shown objects hold different values for it.
gxPropertyGrid::gxPropertyGrid(wxWindow* parent, int id, const wxPoint& position,
                               const wxSize& size, long style, const wchar_t* name)
    : wxPropertyGrid(parent, id, position, size, style | wxFULL_REPAINT_ON_RESIZE,
                     name ? wxString(name) : wxString()),
      m_timer(this, kTimerId)
{
    SetUnspecifiedValueAppearance(wxPGCell("<..>"));
    SetExtraStyle(wxPG_EX_HELP_AS_TOOLTIPS);
    SetWindowStyle(wxPG_NO_INTERNAL_BORDER);
    m_timer.Start(kRefreshMs);
}

// Walks m_observed, not m_objects, because ClearPropertyGrid empties only the latter and the grid
// stays registered. OnObjectDeleted has already taken destroyed objects out, so the loop does not
// call into them.
gxPropertyGrid::~gxPropertyGrid()
{
    m_timer.Stop();
    for (gxObjectWithProperties* object : m_observed)
        object->RemoveReference(this);
}

// Ignores objects without properties and objects already shown. The rows are not built here, so
// adding many objects in a row costs one rebuild at the next DoUpdate.
void gxPropertyGrid::AddToPropertyGrid(gxObject* object)
{
    auto* shown = dynamic_cast<gxObjectWithProperties*>(object);
    if (!shown || Contains(m_objects, shown))
        return;
    shown->AddReference(this);
    // After ClearPropertyGrid the object may still be in m_observed; a second entry would make the
    // destructor call RemoveReference twice for it.
    if (!Contains(m_observed, shown))
        m_observed.push_back(shown);
    m_objects.push_back(shown);
    m_repopulatePending = true;
}

// Without removeReference the object leaves the rows but stays observed, so the destructor still
// leaves it. The result tells whether it was shown, not whether it was observed.
bool gxPropertyGrid::RemoveFromPropertyGrid(gxObject* object, bool removeReference)
{
    auto* shown = dynamic_cast<gxObjectWithProperties*>(object);
    if (removeReference && shown)
    {
        shown->RemoveReference(this);
        m_observed.erase(std::remove(m_observed.begin(), m_observed.end(), shown),
                         m_observed.end());
    }
    return ForgetObject(object);
}

bool gxPropertyGrid::ForgetObject(wxObject* object)
{
    // Compared as pointers only: the object may be in the middle of its destruction.
    auto it = std::find_if(m_objects.begin(), m_objects.end(), [object](gxObjectWithProperties* o) {
        return static_cast<wxObject*>(o) == object;
    });
    if (it == m_objects.end())
        return false;
    m_objects.erase(it);
    m_repopulatePending = true;
    return true;
}

// Clear destroys the rows, so the pointer to the last edited one has to go with them.
void gxPropertyGrid::ClearPropertyGrid()
{
    Clear();
    m_lastEditedRow = nullptr;
    m_objects.clear();
}

// Appends to the list and keeps what the caller already had in it; the pointers stay owned
// elsewhere.
void gxPropertyGrid::GetSelectedObjects(gxObjectList* list) const
{
    list->insert(list->end(), m_objects.begin(), m_objects.end());
}

void gxPropertyGrid::GetSelectedObjects(gxObjectWithPropertiesPool* pool) const
{
    pool->insert(pool->end(), m_objects.begin(), m_objects.end());
}

// Takes out one entry per call: a handler added twice has to be removed twice.
bool gxPropertyGrid::RemoveReference(wxEvtHandler* handler)
{
    auto it = std::find(m_observers.begin(), m_observers.end(), handler);
    if (it == m_observers.end())
        return false;
    m_observers.erase(it);
    return true;
}

// Skips objects that lack the property. The walk runs over m_objects itself, not a copy, so visit
// must not add or remove shown objects.
template <typename Visit>
void gxPropertyGrid::ForEachPropertyOfRow(const wxString& name, Visit visit)
{
    for (gxObjectWithProperties* object : m_objects)
        if (gxProperty* property = object->FindPropertyShowing(name))
            visit(property);
}

// Control+Tab and Alt+Tab, and combinations the grid has an action for, still take the library's
// normal path, as do keys pressed without Control or Alt.
bool gxPropertyGrid::TryBefore(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_KEY_DOWN)
    {
        auto& key = static_cast<wxKeyEvent&>(event);
        if ((key.ControlDown() || key.AltDown()) && key.GetKeyCode() != WXK_TAB &&
            KeyEventToAction(key) == wxPG_ACTION_INVALID)
        {
            // Stopped here but not handled: the window passes the key on.
            key.Skip();
            return true;
        }
    }
    return wxPropertyGrid::TryBefore(event);
}

// Applies one edit to the shown objects in their order. The undo mark is set once, before the
// loop, so that the snapshots of all objects fall under it. The scroll position is kept for
// OnObjectChanged, which restores it when the change notice arrives.
void gxPropertyGrid::OnPropertyGridChange(wxPropertyGridEvent& event)
{
    wxPGProperty* row = event.GetProperty();
    if (m_objects.empty() || !row)
        return;
    m_savedScroll = GetViewStart();
    if (m_undoController && m_objects.front()->GetUndoController())
        m_undoController->AddNewUndoMark();
    m_lastEditedRow = row;

    int counter = 0;
    bool confirmed = false;
    gxProperty* previous = nullptr;
    const wxString name = row->GetName();
    // A copy: a confirmation runs an event loop, in which the shown objects may change.
    const gxObjectWithPropertiesPool objects = m_objects;
    for (gxObjectWithProperties* object : objects)
    {
        // An object that left during a confirmation may be destroyed, so its address is checked
        // against the live list before anything is called on it.
        if (!Contains(m_objects, object))
            continue;
        if (!ApplyEdit(object, row, counter, confirmed, previous))
            return;
    }
    // Collected after the loop, so that objects which left the grid during a confirmation are not
    // reported as edited.
    gxObjectWithPropertiesPool edited;
    for (gxObjectWithProperties* object : objects)
        if (Contains(m_objects, object) && object->FindPropertyShowing(name))
            edited.push_back(object);
    EditApplied(name, edited);
}

// Returning false ends the whole edit; true lets the loop go on, also when this object has no such
// property. The guard covers the confirmation box as well: a timer tick there would otherwise
// rebuild the grid and destroy the row still in use.
bool gxPropertyGrid::ApplyEdit(gxObjectWithProperties* object, wxPGProperty* row, int& counter,
                               bool& confirmed, gxProperty*& previous)
{
    const EditInProgress editing(m_editInProgress);
    gxProperty* property = object->FindPropertyShowing(row->GetName());
    if (!property)
        return true;
    // The question is asked once per edit: after the first OK, confirmed stays true for the
    // remaining objects.
    if (property->HasFlag(gxPROP_CONFIRM) && !confirmed)
    {
        if (!Confirm(property, row))
        {
            UpdatePropertyListFromPool();
            if (m_undoController)
                m_undoController->RemoveFirstUndoStep(nullptr);
            return false;
        }
        confirmed = true;
        property = PropertyAfterConfirmation(object, row->GetName(), previous);
        if (!property)
            return true;
    }
    // The snapshot has to be taken before UpdatePropertyValue, or undo would hold the new value
    // instead of the old one.
    if (gxUndoController* undo = object->GetUndoController())
        undo->AddUndoProperty(property, property->GetPropertyUndoStruct());
    // The index counts edited properties, not shown objects. If the second of three objects lacks
    // the property, the first gets 0 and the third gets 1; for the text "1/10",
    // GetCurrentItemValue yields 1 and 11 for these indexes.
    property->SetMultiEditIndex(counter);
    if (property->UpdatePropertyValue(row, previous))
        SetPropertyValueString(row, property->GetValueString(row));
    object->NotifyPending(gxEVT_OBJECT_CHANGED, this, property->GetChangeId(), wxEmptyString);
    if (property->HasFlag(gxPROP_TELL_OWNER))
        object->PropertyChanged(property->GetName());
    ++counter;
    previous = property;
    return true;
}

bool gxPropertyGrid::Confirm(gxProperty* property, wxPGProperty* row)
{
    const int answer = wxMessageBox(property->GetConfirmationString(row), _("Warning"),
                                    wxOK | wxCANCEL | wxICON_WARNING, this);
    return answer == wxOK;
}

// Looks both properties up again by name instead of trusting pointers from before the box. A null
// result makes ApplyEdit skip this object without using up an index.
gxProperty* gxPropertyGrid::PropertyAfterConfirmation(gxObjectWithProperties* object,
                                                      const wxString& name,
                                                      gxProperty*& previous) const
{
    // Compared as pointers only: the previous property may have been destroyed.
    const bool previousShown =
        std::any_of(m_objects.begin(), m_objects.end(), [&](gxObjectWithProperties* shown) {
            return shown->FindPropertyShowing(name) == previous;
        });
    if (!previousShown)
        previous = nullptr;
    return Contains(m_objects, object) ? object->FindPropertyShowing(name) : nullptr;
}

// With m_updateOnlyWhenShown set, a grid that is itself hidden, or sits in a hidden parent, is not
// rebuilt.
bool gxPropertyGrid::CanRebuild() const
{
    return !m_updateOnlyWhenShown || IsShownOnScreen();
}

void gxPropertyGrid::UpdatePropertyListFromPool()
{
    if (!CanRebuild())
        return;
    Rebuild(m_objects.empty() ? nullptr : m_objects.front(), true);
}

void gxPropertyGrid::PopulatePropertyGrid(gxObjectWithProperties* object)
{
    if (!CanRebuild())
        return;
    Rebuild(object, false);
}

// The scroll position is saved before Clear and restored once the new rows exist. A null first
// object leaves the grid empty. Freeze and Thaw must stay paired on every path.
void gxPropertyGrid::Rebuild(gxObjectWithProperties* first, bool checkOthers)
{
    // Frozen rather than hidden: the rows are rebuilt out of sight without changing whether
    // the grid counts as shown.
    Freeze();
    m_savedEditableState = SaveEditableState(wxPropertyGridInterface::ScrollPosState);
    Clear();
    m_lastEditedRow = nullptr;
    if (first)
    {
        gxPropertyList properties;
        first->GetPropertyList(&properties);
        for (gxProperty* property : properties)
        {
            wxPGProperty* row = property->AddPropertyToPropertyGrid(this);
            if (!row)
                continue;
            ApplyRowFlags(property, row);
            if (checkOthers)
            {
                // The row may have been deleted by this call, so it must not be touched
                // afterwards.
                CheckRowAgainstObjects(property, row);
                continue;
            }
            if (property->IsExpanded())
                Expand(row);
            property->SetGridRow(row);
        }
    }
    RestoreEditableState(m_savedEditableState);
    Thaw();
}

void gxPropertyGrid::ApplyRowFlags(gxProperty* property, wxPGProperty* row)
{
    if (property->HasFlag(gxPROP_READONLY))
        EnableProperty(row, false);
    if (property->HasFlag(gxPROP_HIDDEN))
        HideProperty(row, true, wxPG_RECURSE);
    if (property->HasFlag(gxPROP_PASSWORD))
        SetPropertyAttribute(row, wxPG_STRING_PASSWORD, 1);
}

// Compares a row of the first object with all shown objects. If the first holds 5 and the second
// 7, the second one's InvalidateCheck turns the row unspecified.
bool gxPropertyGrid::CheckRowAgainstObjects(gxProperty* property, wxPGProperty* row)
{
    for (gxObjectWithProperties* object : m_objects)
    {
        gxProperty* own = object->FindPropertyByName(property->GetName());
        if (!own)
        {
            // Deleting a category would take its child rows along, so it is hidden instead. The
            // function returns at once because a deleted row cannot be checked against further
            // objects.
            if (row->IsCategory())
                HideProperty(row, true, wxPG_RECURSE);
            else
                DeleteProperty(row);
            return false;
        }
        own->InvalidateCheck(row);
    }
    return true;
}

// Works on the existing rows and adds none: rows the object has a property for are checked against
// its value, the others are removed.
void gxPropertyGrid::UpdatePropertyList(gxObjectWithProperties* object)
{
    if (!CanRebuild())
        return;
    m_savedEditableState = SaveEditableState(wxPropertyGridInterface::ScrollPosState);
    std::vector<wxPGProperty*> unknown;
    for (wxPropertyGridIterator it = GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
    {
        wxPGProperty* row = *it;
        if (gxProperty* property = object->FindPropertyShowing(row->GetName()))
            property->InvalidateCheck(row);
        else
            unknown.push_back(row);
    }
    // Deleted after the walk, children before their parents, so no pointer goes stale in it.
    for (auto it = unknown.rbegin(); it != unknown.rend(); ++it)
        DeleteProperty(*it);
    // The deletions may have included the last edited row; HasRow compares addresses only, so a
    // stale pointer does no harm here.
    if (m_lastEditedRow && !HasRow(m_lastEditedRow))
        m_lastEditedRow = nullptr;
}

void gxPropertyGrid::UpdateChangedProperties()
{
    for (wxPropertyGridIterator it = GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
        if (!(*it)->IsCategory())
            UpdateChangedRow(*it);
    // Cleared only after all rows are done, because UpdateChangedRow skips objects that do not
    // carry this mark.
    for (gxObjectWithProperties* object : m_objects)
        object->SetObjectChanged(nullptr, false);
}

// The first shown object is the reference, and a different value or different flags count as a
// difference. With values 5, 5 and 7 the third object sets differ. An object without the property
// does not count, and if the first one lacks it nothing is compared.
void gxPropertyGrid::UpdateChangedRow(wxPGProperty* row)
{
    bool differ = false;
    gxProperty* reference = nullptr;
    int referenceFlags = 0;
    for (size_t i = 0; i < m_objects.size(); ++i)
    {
        gxObjectWithProperties* object = m_objects[i];
        gxProperty* property = object->FindPropertyShowing(row->GetName());
        if (i == 0)
        {
            reference = property;
            referenceFlags = property ? property->GetFlags() : 0;
        }
        else if (property && reference &&
                 (reference->CompareWith(property) != 0 || property->GetFlags() != referenceFlags))
        {
            differ = true;
        }
        if (differ && !row->IsValueUnspecified())
        {
            SetPropertyValueUnspecified(row);
            continue;
        }
        if (!object->IsObjectChanged() || !property || !property->IsChanged())
            continue;
        const wxVariant value = property->GetValueAsVariant();
        if (!value.IsNull())
            ShowChangedValue(row, property, value);
        property->SetChanged(false);
    }
}

// An unspecified row holds a null value, so it does not match and gets written. Value, enabled
// state and visibility are brought in line together, since a property's flags can change along
// with its value.
void gxPropertyGrid::ShowChangedValue(wxPGProperty* row, gxProperty* property,
                                      const wxVariant& value)
{
    const bool enabled = !property->HasFlag(gxPROP_READONLY);
    const bool hidden = property->HasFlag(gxPROP_HIDDEN);
    // Writing a row resets an editor open on it, and the marks of values shown long ago may
    // still be set: a row that shows the property as it is stays untouched.
    if (value == row->GetValue() && enabled == row->IsEnabled() &&
        hidden == row->HasFlag(wxPG_PROP_HIDDEN))
        return;
    SetPropertyValue(row, value);
    EnableProperty(row, enabled);
    if (hidden != row->HasFlag(wxPG_PROP_HIDDEN))
        HideProperty(row, hidden, wxPG_RECURSE);
    RefreshProperty(row);
}

// While an edit runs nothing is done and the pending mark stays set, so a later tick catches up. A
// pending rebuild goes first, as values need rows to be written into.
void gxPropertyGrid::DoUpdate()
{
    if (m_editInProgress)
        return;
    if (m_repopulatePending)
    {
        m_repopulatePending = false;
        // A single object needs no comparison with others, and this path also restores expanded
        // rows and links each property to its row. No object or several go through the pool.
        if (m_objects.size() == 1)
            PopulatePropertyGrid(m_objects.front());
        else
            UpdatePropertyListFromPool();
        return;
    }
    for (gxObjectWithProperties* object : m_objects)
    {
        // Changes made last by this grid are left out, as its rows already show them. One foreign
        // change is enough, because UpdateChangedProperties handles all shown objects.
        if (object->IsObjectChanged() && object->GetLastChanger() != this)
        {
            UpdateChangedProperties();
            return;
        }
    }
}

void gxPropertyGrid::OnTimer(wxTimerEvent& /*event*/)
{
    DoUpdate();
}

// Tells whether a remembered row still exists, without reading through the pointer.
bool gxPropertyGrid::HasRow(const wxPGProperty* row)
{
    for (wxPropertyGridIterator it = GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
        if (*it == row)
            return true;
    return false;
}

// Brings back the view and selection from the last edit, without moving the focus into the row's
// editor. A rebuild is requested only for a notice that came from elsewhere and carries no text.
void gxPropertyGrid::OnObjectChanged(wxCommandEvent& event)
{
    Scroll(m_savedScroll);
    if (m_lastEditedRow && HasRow(m_lastEditedRow))
        SelectProperty(m_lastEditedRow, false);
    if (event.GetClientData() != this && event.GetString().empty())
        m_repopulatePending = true;
}

void gxPropertyGrid::OnObjectStatusChanged(wxCommandEvent& event)
{
    // The windows above the grid hear of it as before.
    event.Skip();
    // The values the object set carry their changed marks; the object's own mark lets the next
    // tick write them into their rows.
    // Compared as pointers only: a queued notice may arrive after its object was destroyed.
    const wxObject* sender = event.GetEventObject();
    for (gxObjectWithProperties* object : m_objects)
        if (static_cast<wxObject*>(object) == sender)
            object->SetObjectChanged(nullptr, true);
}

// RemoveReference is not called, as the object is going away; it only has to leave both lists so
// that neither the timer nor the destructor uses it.
void gxPropertyGrid::OnObjectDeleted(wxCommandEvent& event)
{
    wxObject* object = event.GetEventObject();
    m_observed.erase(std::remove_if(m_observed.begin(), m_observed.end(),
                                    [object](gxObjectWithProperties* o) {
                                        return static_cast<wxObject*>(o) == object;
                                    }),
                     m_observed.end());
    // Dropped even where removals are refused (a suspended pool grid): the refresh must never
    // reach a destroyed object.
    ForgetObject(object);
}

void gxPropertyGrid::OnPropertyRightClick(wxPropertyGridEvent& event)
{
    if (!event.GetProperty())
        return;
    const wxString name = event.GetProperty()->GetName();
    ForEachPropertyOfRow(name, [&](gxProperty* property) { property->OnRightClick(this, name); });
}

// The expanded mark is stored in the properties, not in the row, so that Rebuild can open the row
// again after Clear has destroyed it.
void gxPropertyGrid::OnPropertyGridExpand(wxPropertyGridEvent& event)
{
    if (!event.GetProperty())
        return;
    const wxString name = event.GetProperty()->GetName();
    ForEachPropertyOfRow(name, [&](gxProperty* property) { property->SetExpanded(true, name); });
}

void gxPropertyGrid::OnPropertyGridCollapse(wxPropertyGridEvent& event)
{
    if (!event.GetProperty())
        return;
    ForEachPropertyOfRow(event.GetProperty()->GetName(),
                         [](gxProperty* property) { property->SetExpanded(false, wxEmptyString); });
}

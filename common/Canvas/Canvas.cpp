/*
 * Keeps the plan view's lists of shown objects in step with object lifetimes, runs deletions, and
 * copies the view's state to and from a tab description. UpdatePool fills the lists and registers
 * the view with each object; a deletion notice then takes the object out again through
 * OnObjectDeleted. Deleting on request goes through a Deletion, which holds its own references:
 * DeleteSelectedObjects runs one at once, while AskToDeleteSelectedObjects parks one beside its
 * question until the timer's HandleDialogs collects the answer. GetOptions and SetOptions
 * translate the view's flags to the bits that a tab description stores.
 */
#include "Canvas.h"

#include "Canvas/gxCanvasButton.h"
#include "Dialog/gxMessageDialog.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "TabPanel/krTabInfo.h"

#include <algorithm>
#include <initializer_list>

namespace
{
// The canvas buttons' picture types, in button order: minus, plus, double arrow, magnifier,
// list, circle and square, crosshair.
constexpr int kButtonPictures[] = {2, 1, 4, 0, 3, 6, 7};
constexpr int kButtonSide = 16;
constexpr int kButtonFontSize = 12;
constexpr int kIconSize = 218;

// Holds any index to the array: 12 gives 9 and -3 gives 0, so the preset accessors need no range
// check of their own.
size_t PresetIndex(int index)
{
    return static_cast<size_t>(std::clamp(index, 0, krCanvas::kPresetCount - 1));
}
} // namespace

// Objects to delete later, in order. Each leaves the list when it is deleted meanwhile, so that
// only living objects are deleted.
class krCanvas::Deletion : public wxEvtHandler
{
public:
    // Registers with each object, so a list that waits behind an open question still hears when
    // one of its objects goes. The pool itself is not kept, so a local one will do.
    explicit Deletion(const gxObjectWithPropertiesPool& objects)
    {
        Bind(gxEVT_OBJECT_DELETED, &Deletion::OnObjectDeleted, this);
        for (gxObjectWithProperties* object : objects)
        {
            object->AddReference(this);
            m_objects.push_back({object, object});
        }
    }
    // Only objects still listed hold a reference to this handler: Run and OnObjectDeleted have
    // taken the others out, so none is released twice or after its deletion.
    ~Deletion() override
    {
        for (const Entry& entry : m_objects)
            entry.object->RemoveReference(this);
    }
    Deletion(const Deletion&) = delete;
    Deletion& operator=(const Deletion&) = delete;

    // Each object still listed is deselected with notice, removed from g_Pool with notice and
    // deleted. The list is read afresh for each, since a deletion may take others along.
    void Run()
    {
        while (!m_objects.empty())
        {
            gxObjectWithProperties* object = m_objects.front().object;
            // The entry goes and the reference is released before the object is deleted. The list
            // therefore shrinks on every pass, and the destructor cannot touch this object again.
            m_objects.erase(m_objects.begin());
            object->RemoveReference(this);
            object->Select(false);
            // Without g_Pool the object is only deselected and leaves the list; nothing here
            // deletes it.
            if (g_Pool)
                g_Pool->Remove(object, true, false, true);
        }
    }

private:
    struct Entry
    {
        // The address the deletion notice names.
        const wxObject* key;
        gxObjectWithProperties* object;
    };

    // The object is already on its way out, so its address is only compared, and no reference is
    // released here.
    void OnObjectDeleted(wxCommandEvent& event)
    {
        const wxObject* gone = event.GetEventObject();
        m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                       [gone](const Entry& entry) { return entry.key == gone; }),
                        m_objects.end());
    }

    std::vector<Entry> m_objects;
};

// clang-format off
wxBEGIN_EVENT_TABLE(krCanvas, gxBaseCanvas)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DELETED, krCanvas::OnObjectDeleted)
    EVT_MENU(wxID_ANY, krCanvas::OnMenu)
wxEND_EVENT_TABLE()
// clang-format on

krCanvas::krCanvas(wxWindow* parent, int id, const wxString& name) : gxBaseCanvas(parent, id, name)
{
    SetName(name);
    SetGridSize(static_cast<float>(g_PlanGridSize));
    SetDetailMode(true);
    SetContentScale(g_ContentScaleFactor);
    GetCanvasButtons().SetColour(vuRorozer4AriveZavavu::GetForegroundColor());
    GetCanvasButtons().SetFont(GetFont(kButtonFontSize));
    CreateButtons();
    GetCanvasButtons().SetContentScaleFactor(g_ContentScaleFactor);
    CreateAccelerators();
}

// The open questions' lists go first, while their objects can still be told to drop them. Then the
// view releases the one reference it holds on each observed object.
krCanvas::~krCanvas()
{
    m_deletions.clear();
    for (const auto& observed : m_observed)
        observed.second->RemoveReference(this);
    m_observed.clear();
    // The base class outlives this body; its list is emptied so that it keeps no pointers to
    // objects the view is no longer registered with.
    GetObjects().clear();
}

void krCanvas::CreateButtons()
{
    // The side grows with the display scale and the fraction is cut off: 16 at a factor of 1.5
    // gives 24.
    const int side = static_cast<int>(kButtonSide * g_ContentScaleFactor);
    for (int picture : kButtonPictures)
    {
        // The handler owns its buttons.
        auto* button = new gxCanvasButton(side, wxEmptyString, true);
        button->SetPictureType(picture);
        GetCanvasButtons().AddButton(button);
    }
}

// Registers at most once per object, however often UpdatePool shows it: emplace reports false for
// a known key. That matches the single RemoveReference in the destructor.
void krCanvas::Observe(gxObjectWithProperties* object)
{
    // The key is the wxObject address, because that is what GetEventObject returns; the address of
    // the derived object need not be the same.
    const wxObject* key = object;
    if (m_observed.emplace(key, object).second)
        object->AddReference(this);
}

// Rebuilds the shown lists from scratch but leaves m_observed alone, so objects that drop out stay
// registered. The pool must not be the view's own list, which is emptied before the pool is read.
void krCanvas::UpdatePool(gxObjectWithPropertiesPool* pool)
{
    gxObjectWithPropertiesPool& objects = GetObjects();
    objects.clear();
    m_universes.clear();
    m_nodes.clear();
    if (pool)
        for (gxObjectWithProperties* object : *pool)
        {
            // Objects that cannot be placed on a canvas are neither shown nor observed.
            if (!dynamic_cast<gxCanvasObjectWithProperties*>(object))
                continue;
            Observe(object);
            objects.push_back(object);
            if (auto* universe = dynamic_cast<krUniverse*>(object))
                m_universes.push_back({object, universe});
            else if (auto* node = dynamic_cast<krZYRNode*>(object))
                m_nodes.push_back({object, node});
        }
    // The visible lists may hold objects that are no longer shown and may be deleted before
    // the lists are rebuilt; a window without area would never rebuild them.
    ClearVisibleObjects();
    m_redrawRequested = true;
}

// Clears each place where the view holds the object's pointer; one left behind would be followed
// at a later drawing. Notices for objects the view never observed are ignored.
void krCanvas::OnObjectDeleted(wxCommandEvent& event)
{
    const auto found = m_observed.find(event.GetEventObject());
    if (found == m_observed.end())
        return;
    // Copied out first, since the erase makes found invalid. From here on the pointer is only
    // compared.
    const gxObjectWithProperties* object = found->second;
    m_observed.erase(found);
    ForgetObject(object);
    if (m_lastDoubleClicked == object)
        m_lastDoubleClicked = nullptr;
    const auto drop = [object](auto& shown) {
        shown.erase(std::remove_if(shown.begin(), shown.end(),
                                   [object](const auto& entry) { return entry.object == object; }),
                    shown.end());
    };
    drop(m_universes);
    drop(m_nodes);
    m_redrawRequested = true;
}

void krCanvas::DeleteSelectedObjects()
{
    if (!g_Pool)
        return;
    gxObjectWithPropertiesPool selected;
    g_Pool->GetSelectedObjectsPool(&selected, wxEmptyString);
    // The temporary lives to the end of the statement, so it hears the notices its own run sets
    // off and drops objects that go along with another.
    Deletion(selected).Run();
}

// The view's selection decides whether to ask, but the objects come from g_Pool, so selected
// objects that this view does not show are included.
bool krCanvas::AskToDeleteSelectedObjects()
{
    if (GetSelectedObjects().empty() || !g_Pool)
        return false;
    gxObjectWithPropertiesPool selected;
    g_Pool->GetSelectedObjectsPool(&selected, wxEmptyString);
    // Parented by the view, so it goes with the view.
    auto* question = new gxMessageDialog(this, kDeleteQuestionId, _("Warning"),
                                         _("Are you sure you want to delete the selected objects?"),
                                         wxYES | wxCANCEL, vuRorozer4AriveZavavu::GetLogo64());
    // Stored before the dialog is handed over, so that HandleDialogs finds the list when the
    // answer comes.
    m_deletions.emplace_back(question, std::make_unique<Deletion>(selected));
    m_dialogs.AddDialog(question, true);
    return true;
}

// Hands over the list kept for the dialog, or null when the dialog has none. Moving it out leaves
// a null pointer in the entry, which the erase below uses to remove it.
std::unique_ptr<krCanvas::Deletion> krCanvas::TakeDeletion(const wxDialog* dialog)
{
    std::unique_ptr<Deletion> taken;
    for (auto& entry : m_deletions)
        if (entry.first.get() == dialog)
            taken = std::move(entry.second);
    // Questions destroyed elsewhere go with their lists.
    m_deletions.erase(
        std::remove_if(m_deletions.begin(), m_deletions.end(),
                       [](const auto& entry) { return !entry.second || !entry.first; }),
        m_deletions.end());
    return taken;
}

void krCanvas::HandleDialogs()
{
    while (wxDialog* dialog = m_dialogs.GetFirstDismissedDialog())
    {
        // Taken whatever the answer, so a Cancel discards the list and releases its references
        // without deleting anything.
        const std::unique_ptr<Deletion> deletion = TakeDeletion(dialog);
        if (deletion && dialog->GetId() == kDeleteQuestionId && dialog->GetReturnCode() == wxYES)
            deletion->Run();
        dialog->Destroy();
    }
}

void krCanvas::OnTimer(wxTimerEvent& event)
{
    gxBaseCanvas::OnTimer(event);
    HandleDialogs();
}

void krCanvas::DeselectObjectsExcept(gxObjectWithProperties* object)
{
    if (!g_Pool)
    {
        gxBaseCanvas::DeselectObjectsExcept(object);
        return;
    }
    // Passing the show's pool widens the deselection from this view's objects to all objects of
    // the show.
    gxBaseCanvas::DeselectObjectsExcept(object, g_Pool->GetPool());
}

wxColour krCanvas::GetBrandColor()
{
    return vuRorozer4AriveZavavu::GetZYRColor();
}

wxColour krCanvas::GetForegroundColor()
{
    return vuRorozer4AriveZavavu::GetForegroundColor();
}

wxColour krCanvas::GetBackgroundColor()
{
    return vuRorozer4AriveZavavu::GetBackgroundColor();
}

wxFont krCanvas::GetFont(int size)
{
    return vuRorozer4AriveZavavu::GetFont(size);
}

const char** krCanvas::GetIcon(int /*size*/)
{
    return vuRorozer4AriveZavavu::GetLogo(kIconSize);
}

// Each flag that is on adds its bit: grid and snap alone give 1 + 4 = 5.
int krCanvas::GetOptions() const
{
    int options = 0;
    const std::pair<bool, Option> flags[] = {
        {IsGridShown(), kGridOption},
        {IsNoDragging(), kDragLockOption},
        {IsSnapToGrid(), kSnapOption},
        {m_showMousePosition, kMousePositionOption},
        {m_showConnections, kConnectionsOption},
        {m_showDetails, kDetailsOption},
        {m_showDrawObjects, kDrawObjectsOption},
        {IsDrawObjectsLocked(), kDrawObjectSelectionOffOption},
        {IsDetailMode(), kMatrixPixelsOption},
    };
    for (const auto& flag : flags)
        if (flag.first)
            options |= flag.second;
    return options;
}

// The reverse of GetOptions. A clear bit switches its option off, so 0 turns off all nine; bits
// above kMatrixPixelsOption are ignored.
void krCanvas::SetOptions(int options)
{
    ShowGrid((options & kGridOption) != 0);
    SetNoDragging((options & kDragLockOption) != 0);
    SetSnapToGrid((options & kSnapOption) != 0);
    m_showMousePosition = (options & kMousePositionOption) != 0;
    m_showConnections = (options & kConnectionsOption) != 0;
    m_showDetails = (options & kDetailsOption) != 0;
    m_showDrawObjects = (options & kDrawObjectsOption) != 0;
    SetDrawObjectsLocked((options & kDrawObjectSelectionOffOption) != 0);
    SetDetailMode((options & kMatrixPixelsOption) != 0);
}

const krCanvas::Preset& krCanvas::GetPreset(int index) const
{
    return m_presets[PresetIndex(index)];
}

void krCanvas::SetPreset(int index, const Preset& preset)
{
    m_presets[PresetIndex(index)] = preset;
}

// The record must exist and have room for all ten presets. An empty name marks an unused slot: its
// other fields keep their old values, and LoadTabInfo skips it.
void krCanvas::SetTabInfo(krTabInfo* record) const
{
    const wxRealPoint centre = GetCentre();
    record->PositionX = centre.x;
    record->PositionY = centre.y;
    record->Zoom = GetScale();
    record->GridSize = GetGridSize();
    record->Options = GetOptions();
    for (size_t i = 0; i < m_presets.size(); ++i)
    {
        krTabPreset& stored = record->Presets[i];
        stored.Name.clear();
        const Preset& preset = m_presets[i];
        if (preset.name.empty())
            continue;
        stored.Name = preset.name;
        stored.Filter = preset.filter;
        stored.X = preset.centreX;
        stored.Y = preset.centreY;
        stored.Scale = preset.scale;
    }
}

void krCanvas::LoadTabInfo(krTabInfo* record)
{
    SetGridSize(record->GridSize);
    SetScale(record->Zoom, 0);
    SetCentre(
        wxRealPoint(static_cast<float>(record->PositionX), static_cast<float>(record->PositionY)),
        0);
    SetOptions(record->Options);
    for (size_t i = 0; i < m_presets.size(); ++i)
    {
        const krTabPreset& stored = record->Presets[i];
        // A slot without a name leaves the view's own preset at that index as it is, rather than
        // clearing it.
        if (stored.Name.empty())
            continue;
        // The values follow the order of Preset's members: filter, scale, centre x, centre y,
        // name.
        m_presets[i] = {stored.Filter, stored.Scale, stored.X, stored.Y, stored.Name};
    }
    MarkBackgroundStale();
}

// The format rounds to whole units: 12.4 and 7.6 read "Mouse: 12, 8".
wxString krCanvas::GetMousePositionText() const
{
    if (GetMouseState() == MouseOutside)
        return "Mouse: N/A";
    const wxRealPoint mouse = GetMousePosition();
    return wxString::Format("Mouse: %.0f, %.0f", mouse.x, mouse.y);
}

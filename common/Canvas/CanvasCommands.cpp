// What the user does to the plan view besides the base canvas's mouse handling: the canvas
// buttons and the menus behind them, the command every menu entry and key ends in, the keys,
// the double-click fit, the object context menu, the presets and the draw-object wizard.
#include "Canvas.h"

#include "DrawObjectConnection.h"
#include "FilterCanvas.h"
#include "krDrawObjectWizardRunner.h"

#include "Dialogs/krScaleDialog.h"
#include "Dialogs/krStringAndOptionsDialog.h"
#include "Dialogs/krStringDialog.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krFixtureServices.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "Object/gxPool.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"

#include <wx/accel.h>
#include <wx/cursor.h>
#include <wx/menu.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// The scale is plan units per pixel, so a bigger number shows more of the plan: zooming in divides
// by this step and zooming out multiplies by it.
constexpr float kZoomStep = 1.25f;
constexpr int kZoomButtonMs = 125;
// Given to both the centre and the scale when a preset is recalled, so the two movements take the
// same time.
constexpr int kPresetMs = 400;
// Plan units an arrow key pans by, before the content scale.
constexpr float kPanStep = 50;
// Where a button's menu opens from the button's top-left corner, before the content scale.
constexpr double kMenuOffsetX = 8;
// Both offsets are multiplied by the content scale and cut to whole pixels: at a scale of 1.5 the
// menu opens 12 to the right and 15 down.
constexpr double kMenuOffsetY = 10;

// A menu entry of a command. The texts are UTF-8.
struct CommandEntry
{
    // Doubles as the id of the menu item, so it is what OnMenu gets back when the entry is chosen.
    int command;
    // Kept untranslated in the tables; Translated looks it up each time a menu is built.
    const char* text;
    const char* help;
};

// A check entry showing an option flag; choosing it toggles the flag.
struct OptionEntry
{
    CommandEntry entry;
    krCanvas::Option option;
};

// The order here is the order in the menu. FindOption searches this table too, so an entry added
// here is shown, checked and toggled without a case in RunCommand.
const OptionEntry kViewOptions[] = {
    {{krCanvas::kGridCommand, "Grid On", "If checked, the grid is visible"}, krCanvas::kGridOption},
    {{krCanvas::kSnapCommand, "Snap To Grid On",
      "If checked, the objects snap to the grid when dragging"},
     krCanvas::kSnapOption},
    {{krCanvas::kDragLockCommand, "Drag Lock On", "If checked, the objects can't be dragged"},
     krCanvas::kDragLockOption},
    {{krCanvas::kMousePositionCommand, "Show Mouse Position",
      "If checked, the mouse position is displayed"},
     krCanvas::kMousePositionOption},
    {{krCanvas::kConnectionsCommand, "Show Connections",
      "If checked, the connections from Network Items to Universes are shown"},
     krCanvas::kConnectionsOption},
    {{krCanvas::kDetailsCommand, "Show Details",
      "If checked, the details of the objects are shown"},
     krCanvas::kDetailsOption},
    {{krCanvas::kMatrixPixelsCommand, "Show Matrix Pixels",
      "If checked, all the individual pixels are shown in the Fixture Details"},
     krCanvas::kMatrixPixelsOption},
};

// The first entry works the other way round from the rest: its check mark means that selecting
// draw objects is off, as its flag does.
const OptionEntry kDrawObjectOptions[] = {
    {{krCanvas::kDrawObjectSelectionCommand, "Disable Select Draw Object",
      "Disables the selection of Draw Objects"},
     krCanvas::kDrawObjectSelectionOffOption},
    {{krCanvas::kDrawObjectsCommand, "Show Draw Objects",
      "If checked, the plan view shows the Draw Objects"},
     krCanvas::kDrawObjectsOption},
};

// The options menu's plain entries after the check entries, then its mirror submenu.
const CommandEntry kViewCommands[] = {
    {krCanvas::kGridSizeCommand, "Set Grid Size", "Set the grid size"},
    {krCanvas::kArrangeCommand, "Arrange Selected Objects", "Arrange the selected objects"},
    {krCanvas::kSetOriginCommand, "Set Origin", "Select a new position for the (0,0) coördinate"},
    {krCanvas::kRotateCommand, "Rotate Plan View",
     "Rotate the Plan View 90 degrees clockwise around the Origin"},
    {krCanvas::kScaleCommand, "Scale Object Positions",
     "Scales the position of all the objects on the Plan View"},
};
const CommandEntry kMirrorCommands[] = {
    {krCanvas::kMirrorXCommand, "Mirror X",
     "Mirrors the X position of all the objects on the Plan View"},
    {krCanvas::kMirrorYCommand, "Mirror Y",
     "Mirrors the Y position of all the objects on the Plan View"},
};

const CommandEntry kAddDrawObjectEntry = {krCanvas::kAddDrawObjectCommand, "Add Draw Object",
                                          "Add a Line, Rectangle, etc."};
const CommandEntry kSavePresetEntry = {krCanvas::kSavePresetCommand, "Save Preset",
                                       "Save the current Zoom, Position and Filter"};

// The context menu's entries for every selection, then those for two or more selected objects
// and for a fixture with a network item.
const CommandEntry kContextCommands[] = {
    {krCanvas::kRemoveSelectedCommand, "Remove Selected Objects", "Remove the selected objects"},
    {krCanvas::kRemoveHybridCommand, "Remove Hybrid Partner",
     "Remove the hybrid partnership from these objects"},
    {krCanvas::kArrangeCommand, "Arrange Objects", "Arrange the selected objects"},
};
const CommandEntry kAddConnectionEntry = {krCanvas::kAddConnectionCommand, "Add Connection",
                                          "Connect the selected objects"};
const CommandEntry kCreateHybridEntry = {krCanvas::kCreateHybridCommand, "Create Hybrid Fixture",
                                         "Create a hybrid fixture from the selected objects"};

// These keys are not in the accelerator table; OnKeyDown and OnKeyUp look them up here so that the
// pan can wait for the release.
const std::pair<int, int> kArrowCommands[] = {
    {WXK_LEFT, krCanvas::kPanLeftCommand},
    {WXK_RIGHT, krCanvas::kPanRightCommand},
    {WXK_UP, krCanvas::kPanUpCommand},
    {WXK_DOWN, krCanvas::kPanDownCommand},
};

// The pan command of an arrow key; 0 for any other key.
int PanCommandOf(int key)
{
    for (const auto& arrow : kArrowCommands)
        if (key == arrow.first)
            return arrow.second;
    // Callers read 0 as "not an arrow", so no pan command may have the id 0.
    return 0;
}

// The conversion names UTF-8 because the texts hold characters outside ASCII, such as the ö of
// "coördinate", which the locale's own encoding could misread.
wxString Translated(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

wxMenuItem* Append(wxMenu& menu, const CommandEntry& entry)
{
    return menu.Append(entry.command, Translated(entry.text), Translated(entry.help));
}

// Adds the entries from begin up to, not including, end. Each check mark is taken from the entry's
// bit in options at this moment, so a menu has to be built anew to show a later change.
void AppendChecks(wxMenu& menu, const OptionEntry* begin, const OptionEntry* end, int options)
{
    for (const OptionEntry* option = begin; option != end; ++option)
    {
        const CommandEntry& entry = option->entry;
        menu.AppendCheckItem(entry.command, Translated(entry.text), Translated(entry.help))
            ->Check((options & option->option) != 0);
    }
}

// The pointer goes into one of the static tables and stays valid. A null result means that the
// command is no option, and RunCommand then tries the presets and its switch.
const OptionEntry* FindOption(int command)
{
    for (const OptionEntry& option : kViewOptions)
        if (option.entry.command == command)
            return &option;
    for (const OptionEntry& option : kDrawObjectOptions)
        if (option.entry.command == command)
            return &option;
    return nullptr;
}

// Tells the user that the command is not part of this version: the main window writes it in the
// log, once per run.
void SayNotAvailable(const wxString& command)
{
    // Without the fixture services the message is dropped silently.
    if (g_FixtureServices)
        g_FixtureServices->SayNotAvailable(command);
}

// This property's text tells the kinds of objects apart. The hybrid commands compare it with
// "Fixture" and "Network Item", so a change of those texts would stop them from recognising the
// objects.
wxString Description(const gxObjectWithProperties* object)
{
    return object->GetPropertyStringByName("GenericDescription");
}

// Exactly two objects: a fixture and a network item, in either order.
bool IsFixtureAndNetworkItem(const gxObjectWithPropertiesPool& objects)
{
    // Checked first because front and back need an element to refer to.
    if (objects.size() != 2)
        return false;
    const wxString first = Description(objects.front());
    const wxString second = Description(objects.back());
    return (first == "Fixture" && second == "Network Item") ||
           (first == "Network Item" && second == "Fixture");
}

// A grid size typed by the user: a number greater than 0 that a float holds.
bool ReadGridSize(const wxString& text, float& size)
{
    // Reads a decimal point whatever the user's locale, matching the FromCDouble text that
    // AskForGridSize puts in the dialog. Blanks around the number are stripped first, as the
    // conversion must use up the whole text.
    double number = 0;
    if (!text.Strip(wxString::both).ToCDouble(&number))
        return false;
    // Narrowed before the checks, so that they judge the value really stored: 1e300 becomes
    // infinity as a float and 1e-60 becomes 0, and both are refused. On a refusal size keeps its
    // old value.
    const auto read = static_cast<float>(number);
    if (!std::isfinite(read) || read <= 0)
        return false;
    size = read;
    return true;
}

// "n Name" without trailing blanks; an empty preset reads "n Empty".
wxString PresetText(int number, const krCanvas::Preset& preset)
{
    // For number 3 and the name "Front" this gives "3 Front". Without a name "3 " is trimmed to
    // "3", and the appended text brings its own leading blank, giving "3 Empty".
    wxString text = wxString::Format("%d ", number) + preset.name;
    text.Trim(true);
    if (preset.name.empty())
        text += _(" Empty");
    return text;
}
} // namespace

void krCanvas::CreateAccelerators()
{
    // Each key carries the id its menu entry has, so both end in the same branch of RunCommand.
    std::vector<wxAcceleratorEntry> entries = {
        {wxACCEL_NORMAL, 'Z', kFitCommand},           {wxACCEL_NORMAL, 'G', kGridCommand},
        {wxACCEL_NORMAL, 'A', kArrangeCommand},       {wxACCEL_NORMAL, 'M', kMousePositionCommand},
        {wxACCEL_NORMAL, 'C', kConnectionsCommand},   {wxACCEL_NORMAL, 'D', kDetailsCommand},
        {wxACCEL_NORMAL, 'L', kDragLockCommand},      {wxACCEL_NORMAL, 'S', kSnapCommand},
        {wxACCEL_NORMAL, 'O', kAddDrawObjectCommand},
    };
    // Preset 10 has no key; its menu entry recalls it.
    for (int number = 1; number <= 9; ++number)
        entries.emplace_back(wxACCEL_NORMAL, '0' + number, kFirstPresetCommand + number - 1);
    // The table makes its own copy of the entries, so the local vector may go afterwards.
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

// Buttons act directly or open a menu, whose choice arrives later through OnMenu. An unknown index
// returns early and leaves the cursor as it is.
void krCanvas::HandleButton(int index)
{
    switch (index)
    {
    case kZoomOutButton:
    case kZoomInButton:
        StepZoom(index == kZoomInButton);
        break;
    case kPanButton:
        SetPanMode(!IsPanMode());
        break;
    case kFitButton:
        Fit();
        break;
    case kOptionsButton:
    case kDrawObjectButton:
    case kPresetsButton:
        PopUpButtonMenu(index);
        break;
    default:
        return;
    }
    // Set again after every handled button, since the pan button may just have switched the mode.
    ShowPanModeCursor();
}

void krCanvas::StepZoom(bool in)
{
    // A centre animation under way stops where it stands.
    AdjustScrollPosition(0, 0, 0);
    // From a scale of 2, zooming in gives 1.6 and zooming out 2.5; one step each way returns to
    // the start.
    const float scale = GetScale();
    SetScale(in ? scale / kZoomStep : scale * kZoomStep, kZoomButtonMs);
    SetZoomToAll(false);
}

// The flag is flipped only after Zoom, so this fit starts with the value the last command left and
// the next one starts with the opposite. ObjectDoubleLeftClicked, in contrast, sets the flag
// before it zooms.
void krCanvas::Fit()
{
    Zoom();
    SetZoomToAll(!IsZoomToAll());
}

// CreateButtonMenu returns null for a button without a menu, and then nothing opens. PopupMenu
// returns once the menu is closed, so the local pointer keeps the menu alive for as long as it is
// shown.
void krCanvas::PopUpButtonMenu(int index)
{
    const std::unique_ptr<wxMenu> menu = CreateButtonMenu(index);
    if (!menu)
        return;
    const double scale = GetContentScale();
    const wxPoint offset(static_cast<int>(kMenuOffsetX * scale),
                         static_cast<int>(kMenuOffsetY * scale));
    PopupMenu(menu.get(), GetCanvasButtons().GetButtonLocation(index) + offset);
}

void krCanvas::ShowPanModeCursor()
{
    SetCursor(wxCursor(IsPanMode() ? wxCURSOR_SIZING : wxCURSOR_ARROW));
}

// Builds a new menu for each opening, so the check marks and preset names show the state of that
// moment. The caller owns the result.
std::unique_ptr<wxMenu> krCanvas::CreateButtonMenu(int index)
{
    auto menu = std::make_unique<wxMenu>();
    const int options = GetOptions();
    if (index == kOptionsButton)
    {
        AppendChecks(*menu, std::begin(kViewOptions), std::end(kViewOptions), options);
        for (const CommandEntry& entry : kViewCommands)
            Append(*menu, entry);
        // A plain pointer because AppendSubMenu hands the submenu to the parent menu, which
        // deletes it; a smart pointer here would delete it twice.
        auto* mirror = new wxMenu;
        for (const CommandEntry& entry : kMirrorCommands)
            Append(*mirror, entry);
        menu->AppendSubMenu(mirror, _("Mirror"));
    }
    else if (index == kDrawObjectButton)
    {
        Append(*menu, kAddDrawObjectEntry);
        AppendChecks(*menu, std::begin(kDrawObjectOptions), std::end(kDrawObjectOptions), options);
    }
    else if (index == kPresetsButton)
    {
        Append(*menu, kSavePresetEntry);
        // Numbers shown to the user start at 1, while preset indexes and command offsets start at
        // 0: "1" is preset 0 and sends kFirstPresetCommand. Unnamed presets are greyed out, but
        // their digit keys still work, so RecallPreset checks the name itself.
        for (int number = 1; number <= kPresetCount; ++number)
        {
            const Preset& preset = GetPreset(number - 1);
            menu->Append(kFirstPresetCommand + number - 1, PresetText(number, preset),
                         _("Recall this Preset"))
                ->Enable(!preset.name.empty());
        }
    }
    else
    {
        return nullptr;
    }
    return menu;
}

// The entries depend on the whole selection, and the object adds its own after the separator. The
// object may be null, which leaves only the canvas's entries.
std::unique_ptr<wxMenu> krCanvas::CreateContextMenu(gxCanvasObjectWithProperties* object)
{
    auto menu = std::make_unique<wxMenu>();
    for (const CommandEntry& entry : kContextCommands)
        Append(*menu, entry);
    const gxObjectWithPropertiesPool& selected = GetSelectedObjects();
    if (selected.size() >= 2)
        Append(*menu, kAddConnectionEntry);
    if (IsFixtureAndNetworkItem(selected))
        Append(*menu, kCreateHybridEntry);
    menu->AppendSeparator();
    // Ids added by the object must differ from those RunCommand handles: it is asked first, and
    // only an id it refuses is passed on to an object.
    if (object)
        object->AppendContextMenu(menu.get());
    return menu;
}

void krCanvas::OnObjectContextMenu(gxCanvasObjectWithProperties* object)
{
    const std::unique_ptr<wxMenu> menu = CreateContextMenu(object);
    // Without a position the menu opens at the mouse pointer.
    PopupMenu(menu.get());
}

// The base handles the key first, so that the Skip(false) here has the last word on whether the
// event goes further. The question about deleting is asked only for the Delete key; if it returns
// false, the event stays as the base left it.
void krCanvas::OnKeyDown(wxKeyEvent& event)
{
    gxBaseCanvas::OnKeyDown(event);
    const int key = event.GetKeyCode();
    // An arrow pans when it is let go; pressed, it stays with the view.
    if ((key == WXK_DELETE && AskToDeleteSelectedObjects()) || PanCommandOf(key) != 0)
        event.Skip(false);
}

void krCanvas::OnKeyUp(wxKeyEvent& event)
{
    gxBaseCanvas::OnKeyUp(event);
    const int pan = PanCommandOf(event.GetKeyCode());
    if (pan == 0)
        return;
    event.Skip(false);
    // Sent through OnMenu instead of calling Pan, so a key pan takes the same path as a menu
    // command, redraw request included. A key held down pans once, on its release.
    wxCommandEvent command(wxEVT_MENU, pan);
    OnMenu(command);
}

// The first double-click on an object clears the zoom-to-all flag, and each further one on the
// same object flips it: A gives false, A again true, then B false. The flag and the last zoomed
// object are both set before Zoom runs.
void krCanvas::ObjectDoubleLeftClicked(gxCanvasObjectWithProperties* object)
{
    DeselectObjectsExcept(object);
    if (object == m_lastDoubleClicked)
    {
        SetZoomToAll(!IsZoomToAll());
    }
    else
    {
        m_lastDoubleClicked = object;
        SetZoomToAll(false);
    }
    SetLastZoomedObject(object);
    Zoom();
}

// A command the canvas doesn't know goes to the object under the mouse. A redraw is requested in
// either case, even if a dialog was cancelled and nothing changed.
void krCanvas::OnMenu(wxCommandEvent& event)
{
    if (!RunCommand(event.GetId()))
        PassToObjectUnderMouse(event);
    m_redrawRequested = true;
}

// True means that the id belongs to the canvas, not that the command succeeded: a cancelled dialog
// also gives true. Options and presets are tried before the switch, so their ids need no case
// there.
bool krCanvas::RunCommand(int id)
{
    if (const OptionEntry* option = FindOption(id))
    {
        ToggleOption(option->option);
        return true;
    }
    if (id >= kFirstPresetCommand && id < kFirstPresetCommand + kPresetCount)
    {
        RecallPreset(id - kFirstPresetCommand);
        return true;
    }
    // With a content scale of 2 a step is 100 plan units. The zoom plays no part, so the same step
    // covers fewer pixels the further the view is zoomed out.
    const float step = kPanStep * GetContentScale();
    switch (id)
    {
    case kGridSizeCommand:
        AskForGridSize();
        break;
    case kRemoveSelectedCommand:
        DeleteSelectedObjects();
        break;
    case kArrangeCommand:
        StartArrangeWizard();
        break;
    case kSetOriginCommand:
        StartSetOriginPick();
        break;
    case kRotateCommand:
        RotatePositions();
        break;
    case kScaleCommand:
        ScalePositions();
        break;
    case kMirrorXCommand:
        MirrorPositions(0);
        break;
    case kMirrorYCommand:
        MirrorPositions(1);
        break;
    case kAddDrawObjectCommand:
    {
        // The wizard takes whole numbers, so the centre is rounded to the nearest; a plain cast
        // would turn -3.7 into -3 instead of -4. The braces keep this variable out of the later
        // cases, which could not be jumped to past its initialisation.
        const wxRealPoint centre = GetCentre();
        AddDrawObject(this,
                      wxPoint(static_cast<int>(std::lround(centre.x)),
                              static_cast<int>(std::lround(centre.y))),
                      g_Pool);
        break;
    }
    case kAddConnectionCommand:
        AddConnection();
        break;
    case kCreateHybridCommand:
        CreateHybridFixture();
        break;
    case kRemoveHybridCommand:
        RemoveHybridPartners();
        break;
    case kSavePresetCommand:
        SavePreset();
        break;
    case kFitCommand:
        Fit();
        break;
    case kPanLeftCommand:
        // Left and up are negative: plan y grows downwards, as window y does.
        Pan(-step, 0);
        break;
    case kPanRightCommand:
        Pan(step, 0);
        break;
    case kPanUpCommand:
        Pan(0, -step);
        break;
    case kPanDownCommand:
        Pan(0, step);
        break;
    default:
        return false;
    }
    return true;
}

// The object is looked up where the mouse is when the command arrives, not remembered from the
// opening of the menu. With nothing there the command is dropped.
void krCanvas::PassToObjectUnderMouse(wxCommandEvent& event)
{
    if (gxCanvasObjectWithProperties* object = FindObjectAt(GetMousePosition()))
        object->OnContextResult(event, this);
}

void krCanvas::ToggleOption(Option option)
{
    // The exclusive or flips this one bit and leaves the other options alone.
    SetOptions(GetOptions() ^ option);
    MarkBackgroundStale();
    // Only the grid is redrawn at once; for other options the stale mark is enough, as
    // DrawForeground renews a stale background at the next paint.
    if (option == kGridOption)
        UpdateBackgroundBitmap();
}

void krCanvas::Pan(float dx, float dy)
{
    AdjustScrollPosition(dx, dy, 0);
    // The background picture is painted at a fixed place in the window, so it has to be drawn
    // again for the new centre.
    UpdateBackgroundBitmap();
}

// Input that is cancelled or refused by ReadGridSize leaves the grid size alone, without a
// message. The background is redrawn in each case.
void krCanvas::AskForGridSize()
{
    krStringDialog dialog(this, wxID_ANY, _("Set grid size"), _("Grid size"),
                          wxString::FromCDouble(GetGridSize(), 2), false);
    float size = 0;
    if (dialog.ShowModal() == wxID_OK && ReadGridSize(dialog.GetValue(), size))
        SetGridSize(size);
    MarkBackgroundStale();
    UpdateBackgroundBitmap();
}

// The objects a mirror or scale works on: the selection or, if nothing is selected, the whole
// pool. It returns a copy of the list, so the commands can hand out a changeable pointer without
// exposing the selection itself. The list is empty if there is neither a selection nor a pool.
gxObjectWithPropertiesPool krCanvas::GeometryPool() const
{
    gxObjectWithPropertiesPool pool = GetSelectedObjects();
    if (pool.empty() && g_Pool)
        pool = *g_Pool->GetPool();
    return pool;
}

// Doesn't use GeometryPool: with nothing selected, the overload below gets the pool's own list
// instead of a copy.
void krCanvas::RotatePositions()
{
    if (GetSelectedObjects().empty())
    {
        RotatePlanView();
        return;
    }
    gxObjectWithPropertiesPool pool = GetSelectedObjects();
    RotatePlanView(&pool);
}

void krCanvas::MirrorPositions(int axis)
{
    gxObjectWithPropertiesPool pool = GeometryPool();
    MirrorPlanView(axis, &pool);
    MarkBackgroundStale();
}

void krCanvas::RotatePlanView()
{
    if (g_Pool)
        RotatePlanView(g_Pool->GetPool());
}

void krCanvas::SetOriginTo(wxRealPoint point)
{
    if (g_Pool)
        SetOriginTo(point, g_Pool->GetPool());
}

// The dialog is given the view and the list of objects, and no factor is read back here. Closed
// without OK, the view only has its background marked stale for the next paint.
void krCanvas::ScalePositions()
{
    gxObjectWithPropertiesPool pool = GeometryPool();
    krScaleDialog dialog(this, wxID_ANY, _("Set scale"), _("Scale"), this, &pool);
    if (dialog.ShowModal() != wxID_OK)
        MarkBackgroundStale();
}

// The new connection gets its objects from the property grid's selection, not from
// GetSelectedObjects. The pool owns it once PushBack returns true; if it is refused, the smart
// pointer deletes it.
void krCanvas::AddConnection()
{
    if (!g_Pool)
        return;
    auto connection = std::make_unique<gxDrawObjectConnection>();
    connection->SetPropertyGrid(g_PropertyGrid);
    connection->CreateConnectionFromSelectedObjects();
    if (g_Pool->PushBack(connection.get(), true, false))
        connection.release();
}

void krCanvas::CreateHybridFixture()
{
    // The menu offers this for exactly two objects, but the command itself accepts more and then
    // uses only the first and the last.
    const gxObjectWithPropertiesPool& selected = GetSelectedObjects();
    if (selected.size() < 2)
        return;
    gxObjectWithProperties* first = selected.front();
    gxObjectWithProperties* last = selected.back();
    // The selection may hold the pair in either order; after the swap the fixture is expected
    // first. The casts below then verify both, so a wrong pair changes nothing.
    if (Description(first) != "Fixture")
        std::swap(first, last);
    auto* fixture = dynamic_cast<krFixture*>(first);
    auto* item = dynamic_cast<krNetworkItem*>(last);
    if (!fixture || !item)
        return;
    // The partnership is kept on both sides, so both calls belong together.
    fixture->SetHybridPartner(item);
    item->SetHybridPartner(fixture);
}

void krCanvas::RemoveHybridPartners()
{
    // A copy, so the loop stays valid even if clearing a partner changes the selection. Objects of
    // other kinds are passed over.
    const gxObjectWithPropertiesPool selected = GetSelectedObjects();
    for (gxObjectWithProperties* object : selected)
    {
        const wxString description = Description(object);
        if (description == "Fixture")
        {
            if (auto* fixture = dynamic_cast<krFixture*>(object))
                fixture->ClearHybridPartner();
        }
        else if (description == "Network Item")
        {
            if (auto* item = dynamic_cast<krNetworkItem*>(object))
                item->ClearHybridPartner();
        }
    }
}

// Null if the parent window is no filter canvas; saving then stores an empty filter, and recalling
// leaves the filter alone.
gxFilterComboCtrl* krCanvas::GetFilterBar() const
{
    auto* tab = dynamic_cast<krFilterCanvas*>(GetParent());
    return tab ? tab->GetFilterBar() : nullptr;
}

void krCanvas::SavePreset()
{
    wxArrayString numbers;
    for (int number = 1; number <= kPresetCount; ++number)
        numbers.Add(wxString::Format(_("Preset %d"), number));
    krStringAndOptionsDialog dialog(this, wxID_ANY, _("Save Preset"), _("Preset name"), numbers,
                                    _("Preset Number"), wxEmptyString);
    dialog.GetChoice()->SetSelection(0);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int index = dialog.GetSelection();
    // Also covers the negative index that stands for no choice.
    if (index < 0 || index >= kPresetCount)
        return;
    const wxString name = dialog.GetValue();
    // Saving without a name is how a preset is cleared: an empty name marks a free slot for
    // PresetText, the presets menu and RecallPreset.
    if (name.empty())
    {
        SetPreset(index, Preset());
        return;
    }
    const wxRealPoint centre = GetCentre();
    const gxFilterComboCtrl* bar = GetFilterBar();
    // The values follow the order of Preset's fields: filter, scale, centre x, centre y and name.
    SetPreset(index, {bar ? bar->GetTypedValue() : wxString(), GetScale(),
                      static_cast<float>(centre.x), static_cast<float>(centre.y), name});
}

void krCanvas::RecallPreset(int index)
{
    // Copied, so the values stay the same while the view moves and refilters below.
    const Preset preset = GetPreset(index);
    if (preset.name.empty())
        return;
    SetCentre(wxRealPoint(preset.centreX, preset.centreY), kPresetMs);
    SetScale(preset.scale, kPresetMs);
    // The bar announces the new filter: the filter canvas refilters this view at once.
    if (gxFilterComboCtrl* bar = GetFilterBar())
        bar->SetValue(preset.filter);
}

// The result owns the wizard's object until the pool accepts it. A null pool is allowed, but the
// object is then discarded after the wizard has run.
void krCanvas::AddDrawObject(wxWindow* parent, wxPoint position, gxPool* pool)
{
    krDrawObjectWizardResult result = krGetDrawObjectWizardRunner().Run(parent, position);
    if (result.answer == krDrawObjectWizardResult::kNotAvailable)
        SayNotAvailable(_("Add Draw Object"));
    // An object of a cancelled wizard goes with the result.
    if (result.answer != krDrawObjectWizardResult::kOk || !result.object || !pool)
        return;
    gxDrawObject* object = result.object.get();
    if (!pool->PushBack(object, true, false))
        return;
    // Released only after PushBack succeeded; earlier, a refused object would leak. The raw
    // pointer stays usable because the pool now owns the object, which is selected and sized as a
    // member of it.
    result.object.release();
    object->Select(true, true);
    object->UpdateSize();
}

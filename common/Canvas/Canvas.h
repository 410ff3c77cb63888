#pragma once

#include "Canvas/gxBaseCanvas.h"
#include "Dialog/gxDialogHandler.h"

#include <wx/string.h>
#include <wx/weakref.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class gxFilterComboCtrl;
class gxPool;
class krUniverse;
class krZYRNode;
class wxDialog;
class wxMenu;
struct krTabInfo;

// The plan view: the show's placeable objects (universes, network items, fixtures, VLANs,
// trackers and the user's draw objects) at their plan positions, on the base canvas's zoomable,
// pannable view. It adds the colours, fonts and icon the base asks for, its own option flags,
// ten saved views (presets), seven canvas buttons with their menus, the commands that menus and
// keys give (CanvasCommands.cpp), the two drawing layers with the lines between ZYR nodes and
// the universes they use, a modeless delete confirmation, and its state in a tab description. A
// filter canvas creates it and feeds it the filtered objects; the preset commands read and set
// that filter canvas's filter bar.
//
// The view stays registered with objects that leave its shown set, so their notices still reach
// it, and forgets an object when the object is deleted. User-interface thread only.
class krCanvas : public gxBaseCanvas
{
public:
    static constexpr int kPresetCount = 10;
    // The window id of the delete confirmation.
    static constexpr int kDeleteQuestionId = 0;

    // The option flags as bits of a tab description's Options.
    enum Option : int
    {
        kGridOption = 1 << 0,
        kDragLockOption = 1 << 1,
        kSnapOption = 1 << 2,
        kMousePositionOption = 1 << 3,
        kConnectionsOption = 1 << 4,
        kDetailsOption = 1 << 5,
        kDrawObjectsOption = 1 << 6,
        kDrawObjectSelectionOffOption = 1 << 7,
        kMatrixPixelsOption = 1 << 8,
    };

    // The commands of the menus and keys.
    enum Command : int
    {
        kGridCommand = 6000,
        kSnapCommand = 6001,
        kDragLockCommand = 6002,
        kGridSizeCommand = 6003,
        kMousePositionCommand = 6004,
        kConnectionsCommand = 6005,
        kDetailsCommand = 6006,
        kMatrixPixelsCommand = 6007,
        kArrangeCommand = 6009,
        kRemoveSelectedCommand = 6010,
        kSetOriginCommand = 6011,
        kRotateCommand = 6012,
        kScaleCommand = 6013,
        kMirrorXCommand = 6014,
        kMirrorYCommand = 6015,
        kAddDrawObjectCommand = 6016,
        kDrawObjectSelectionCommand = 6017,
        kDrawObjectsCommand = 6018,
        kAddConnectionCommand = 6019,
        kCreateHybridCommand = 6020,
        kRemoveHybridCommand = 6021,
        kSavePresetCommand = 6022,
        // Recalls preset 1; presets 2 to 10 follow.
        kFirstPresetCommand = 6024,
        kFitCommand = 6034,
        kPanLeftCommand = 6035,
        kPanRightCommand = 6036,
        kPanUpCommand = 6037,
        kPanDownCommand = 6038,
    };

    // The canvas buttons, in order.
    enum Button : int
    {
        kZoomOutButton,
        kZoomInButton,
        kPanButton,
        kFitButton,
        kOptionsButton,
        kDrawObjectButton,
        kPresetsButton,
    };

    // A saved view. One without a name is empty and cannot be recalled.
    struct Preset
    {
        wxString filter;
        float scale = 1;
        float centreX = 0;
        float centreY = 0;
        wxString name;
    };

    // The name becomes the window name.
    krCanvas(wxWindow* parent, int id, const wxString& name);
    ~krCanvas() override;
    krCanvas(const krCanvas&) = delete;
    krCanvas& operator=(const krCanvas&) = delete;

    // Shows the canvas objects of the pool, in pool order; null shows nothing.
    void UpdatePool(gxObjectWithPropertiesPool* pool);
    // Removes every selected object of the show from g_Pool and deletes it.
    void DeleteSelectedObjects();
    // With at least one object of the view selected, opens the modeless question whether to
    // delete the selected objects and remembers the show's selection with it: a Yes deletes
    // those of them that still exist, whatever is selected by then. False when nothing of the
    // view is selected.
    bool AskToDeleteSelectedObjects();
    // Collects the dismissed dialogs and acts on their answers (also done by the timer).
    void HandleDialogs();

    // Runs the command a menu entry or key gives (Command); any other id goes to the object
    // under the mouse, whose own context menu entry it is. Asks for a repaint.
    void OnMenu(wxCommandEvent& event);
    // The menu that button opens as it would open now; null for buttons without one.
    std::unique_ptr<wxMenu> CreateButtonMenu(int index);
    // The context menu of the selected object: the view's entries, then the object's own.
    std::unique_ptr<wxMenu> CreateContextMenu(gxCanvasObjectWithProperties* object);
    // Runs the draw-object wizard for a new object at the plan position; on OK the object goes
    // into the pool with notice, is selected with notice and sizes itself.
    static void AddDrawObject(wxWindow* parent, wxPoint position, gxPool* pool);

    void SetTabInfo(krTabInfo* record) const;
    void LoadTabInfo(krTabInfo* record);

    // Selects the object and deselects every other object of the whole show.
    void DeselectObjectsExcept(gxObjectWithProperties* object) override;
    // The whole show turns or moves, not only the objects this view shows.
    using gxBaseCanvas::RotatePlanView;
    using gxBaseCanvas::SetOriginTo;
    void RotatePlanView() override;
    void SetOriginTo(wxRealPoint point) override;

    wxColour GetBrandColor() override;
    wxColour GetForegroundColor() override;
    wxColour GetBackgroundColor() override;
    wxFont GetFont(int size) override;
    // The 218-pixel logo whatever the size.
    const char** GetIcon(int size) override;

    // The nine option flags as Option bits.
    int GetOptions() const;
    void SetOptions(int options);
    bool IsShowingConnections() const { return m_showConnections; }
    bool IsShowingDetails() const { return m_showDetails; }
    bool IsShowingMousePosition() const { return m_showMousePosition; }
    bool IsShowingDrawObjects() const { return m_showDrawObjects; }

    // Presets by index 0 to 9 (numbers 1 to 10); other indexes are held to that range.
    const Preset& GetPreset(int index) const;
    void SetPreset(int index, const Preset& preset);

    gxDialogHandler& GetDialogHandler() { return m_dialogs; }
    // How many objects the view is registered with.
    size_t GetObservedCount() const { return m_observed.size(); }
    // The corner text: "Mouse: x, y" in whole plan units, or "Mouse: N/A" outside the view.
    wxString GetMousePositionText() const;

    // The drawing (CanvasDrawing.cpp); public so that tests and benches draw into pictures of
    // their own. The background holds the plan, the grid, the draw objects beneath, the objects
    // not being dragged and the connections; a frame adds the rest over it.
    void DrawBackground(wxGraphicsContext* context, float scale, wxRealPoint size,
                        wxRealPoint centre, gxObjectWithPropertiesPool* objects,
                        gxObjectWithPropertiesPool* drawObjects) override;
    void DrawForeground(wxGraphicsContext* context, float scale) override;
    // Lines between the shown universes and ZYR nodes that use them, for the pairs with a
    // selected end; objects being dragged have none.
    void DrawConnections(wxGraphicsContext* context);

protected:
    // The base's step, then the dismissed dialogs.
    void OnTimer(wxTimerEvent& event) override;

    // Commands (CanvasCommands.cpp).
    // The button's action; a menu opens under the button. The cursor then shows the pan mode.
    void HandleButton(int index) override;
    // After the base's handling: Delete asks whether to delete the selected objects. Keys the
    // view does not use go on to the menus' accelerators.
    void OnKeyDown(wxKeyEvent& event) override;
    // After the base's handling: the arrow keys pan the view; other keys go on.
    void OnKeyUp(wxKeyEvent& event) override;
    // The object alone becomes selected; the first double-click on it fits the view to it, the
    // next one to all objects, and so on.
    void ObjectDoubleLeftClicked(gxCanvasObjectWithProperties* object) override;
    void OnObjectContextMenu(gxCanvasObjectWithProperties* object) override;

private:
    class Deletion;
    template <typename Kind>
    struct Shown
    {
        gxObjectWithProperties* object;
        Kind* kind;
    };

    void CreateButtons();
    void CreateAccelerators();
    void Observe(gxObjectWithProperties* object);
    void OnObjectDeleted(wxCommandEvent& event);
    std::unique_ptr<Deletion> TakeDeletion(const wxDialog* dialog);

    // Drawing helpers (CanvasDrawing.cpp).
    // The part of the zoom picture that the view shows now; false when there is none.
    bool DrawZoomPart(wxGraphicsContext* context, float scale);
    void DrawRubberBand(wxGraphicsContext* context, float scale);
    void DrawButtons(wxGraphicsContext* context);
    void DrawMousePosition(wxGraphicsContext* context);
    static void Connect(wxGraphicsContext* context, const std::array<wxGraphicsPen, 4>& pens,
                        krUniverse* universe, krZYRNode* node);

    // Command helpers (CanvasCommands.cpp).
    // False for an id that is no command of the view.
    bool RunCommand(int id);
    void PassToObjectUnderMouse(wxCommandEvent& event);
    void ToggleOption(Option option);
    // Zooms in or out one step over 125 ms; the fit-all toggle is cleared.
    void StepZoom(bool in);
    // Fits the selection or, with the fit-all toggle, all objects, then flips the toggle.
    void Fit();
    // Moves the centre at once and redraws the background.
    void Pan(float dx, float dy);
    void AskForGridSize();
    void ScalePositions();
    // The selected objects of the view, or else the whole show.
    gxObjectWithPropertiesPool GeometryPool() const;
    void RotatePositions();
    void MirrorPositions(int axis);
    // A connection of the objects selected in the main grid, into the show.
    void AddConnection();
    void CreateHybridFixture();
    void RemoveHybridPartners();
    void SavePreset();
    void RecallPreset(int index);
    void PopUpButtonMenu(int index);
    void ShowPanModeCursor();
    // The parent filter canvas's bar; null under another parent.
    gxFilterComboCtrl* GetFilterBar() const;

    bool m_showConnections = true;
    bool m_showDetails = true;
    bool m_showMousePosition = true;
    bool m_showDrawObjects = true;
    gxDialogHandler m_dialogs{nullptr};
    std::array<Preset, kPresetCount> m_presets;
    // Every object the view registered with and that still exists, by its address as the
    // deletion notice names it.
    std::unordered_map<const wxObject*, gxObjectWithProperties*> m_observed;
    // The shown universes and ZYR nodes, in list order.
    std::vector<Shown<krUniverse>> m_universes;
    std::vector<Shown<krZYRNode>> m_nodes;
    // The open delete confirmations with the objects each was asked about.
    std::vector<std::pair<wxWeakRef<wxDialog>, std::unique_ptr<Deletion>>> m_deletions;
    // Only compared, never followed; forgotten when the object is deleted.
    const gxObjectWithProperties* m_lastDoubleClicked = nullptr;

    wxDECLARE_EVENT_TABLE();
};

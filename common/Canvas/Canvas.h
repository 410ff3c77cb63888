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

class krUniverse;
class krZYRNode;
class wxDialog;
struct krTabInfo;

// The plan view: the show's placeable objects (universes, network items, fixtures, VLANs,
// trackers and the user's draw objects) at their plan positions, on the base canvas's zoomable,
// pannable view. It adds the colours, fonts and icon the base asks for, its own option flags,
// ten saved views (presets), seven canvas buttons, the two drawing layers with the lines between
// ZYR nodes and the universes they use, a modeless delete confirmation, and its state in a tab
// description. A filter canvas creates it and feeds it the filtered objects.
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

    void SetTabInfo(krTabInfo* record) const;
    void LoadTabInfo(krTabInfo* record);

    // Selects the object and deselects every other object of the whole show.
    void DeselectObjectsExcept(gxObjectWithProperties* object) override;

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

private:
    class Deletion;
    template <typename Kind>
    struct Shown
    {
        gxObjectWithProperties* object;
        Kind* kind;
    };

    void CreateButtons();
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

    wxDECLARE_EVENT_TABLE();
};

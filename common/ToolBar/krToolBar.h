#pragma once

#include "krTool.h"
#include "krToolIconCache.h"

#include "KorvidObjects/krUserToolBar.h"

#include <wx/scrolwin.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class gxPool;
class krToolEditor;
class krToolObject;
class wxMenu;
class wxStaticText;

// The main window's tool pane: large square icon buttons with a caption under each, in as many
// columns as the pane's width allows. It holds the main window's fixed tools, whose presses go
// on to the main window's handlers, and the show's user tools, which run their tool object.
// Changes only mark the bar for a rebuild; UpdateToolbar (the main timer, once a second)
// rebuilds a marked bar and a size change rebuilds at once. It watches the pool that is g_Pool
// when it is made, so that a user tool leaves the bar as soon as its tool object leaves the
// show. User-interface thread only.
class krToolBar : public wxScrolledWindow, public krUserToolBar
{
    wxDECLARE_CLASS(krToolBar);

public:
    // Ids of the context menu's own items.
    enum
    {
        ID_DELETE_TOOL = 6000,
        ID_EDIT_TOOL = 6001,
        ID_ADD_TOOL = 6002,
        ID_SHOW_UPDATE_PROPS = 6003
    };
    // A tool cell's side and the gap between cells, in pixels at scale 1.
    static constexpr int kCellSide = 70;
    static constexpr int kCellGap = 17;
    static constexpr int kCaptionWrap = 66;

    krToolBar(wxWindow* parent, wxWindowID id);
    ~krToolBar() override;
    krToolBar(const krToolBar&) = delete;
    krToolBar& operator=(const krToolBar&) = delete;

    // Appends a fixed tool; its icon is the file of the resources' SVG folder.
    krTool* AddBitmapTool(int id, const wxString& label, const wxString& iconFile, bool enabled,
                          const wxColour& normalColour, const wxColour& disabledColour,
                          int toolNumber);
    // Appends a user tool made from the tool object (not owned).
    void AddBitmapTool(krToolObject* tool) override;
    // The first tool with the id, or null.
    krTool* GetTool(int id) const;
    const krToolList& GetTools() const { return m_tools; }

    // Enables or disables the buttons of the tools with the id whose state differs; stops at
    // the first such tool that has no button.
    void SetToolEnable(int id, bool enable);
    void RefreshToolbar() { m_rebuildMarked = true; }
    bool IsRebuildMarked() const { return m_rebuildMarked; }
    // The pool watched for the user tools' objects; null once it is gone.
    const gxPool* GetWatchedPool() const { return m_pool; }
    // Rebuilds a marked bar and clears the mark.
    void UpdateToolbar();
    // Makes every button anew from the tools.
    void BuildToolBar();
    // One step of the rotating icons; called at every tick of the main timer.
    void HandleTimer(int elapsedMs);

    // Drops the user tools at the end of the list; the fixed tools stay.
    void ClearToolList();
    // Shows every fixed tool again.
    void ShowAllTools();
    // The tool numbers of the hidden fixed tools, in list order.
    std::vector<int> GetHiddenToolNrs() const;
    // Shows or hides the fixed tools with the number; marks no rebuild.
    void HideToolNr(int toolNumber, bool shown);

    // A new user tool through the tool editor, pooled and added.
    void NewTool();
    // Edits the tool, or with null the context menu's tool; its tools take its values again
    // whether or not the user finished with OK.
    void EditTool(krToolObject* tool);
    // Removes the context menu's tool from the bar and from the show.
    void DeleteTool();
    // The modal list of the properties waiting to be programmed.
    void ShowUpdateProps();

    // The context menu for a point in bar coordinates; remembers the user tool hit there.
    std::unique_ptr<wxMenu> CreateContextMenu(const wxPoint& point);
    krToolObject* GetContextToolObject() const { return m_contextTool; }

    // Where new and edited tools are asked for.
    void SetToolEditor(std::unique_ptr<krToolEditor> editor);
    // The number of columns a bar of that width holds at the scale.
    static int ColumnsFor(int width, float scale);
    // A rotating icon's next angle.
    static int NextAngle(int angle);

private:
    void OnSize(wxSizeEvent& event);
    void OnTool(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnContextResult(wxCommandEvent& event);
    void OnPoolChanged(wxCommandEvent& event);
    void OnPoolDeleted(wxCommandEvent& event);

    // Drops the user tools whose tool object the pool no longer holds; compares addresses
    // only, since such an object may be deleted already.
    void ForgetToolsOutsidePool();

    void DestroyButtons();
    // The cell of one tool on the inner panel: its button and caption.
    wxSizer* CreateCell(krTool& tool, wxWindow* panel, const wxFont& captionFont);
    void StyleButton(const krTool& tool);
    // Wraps the caption's text at its width; each text is measured once, in the caption font.
    void SetWrappedCaption(wxStaticText& label, const wxString& text);
    static void TakeFromToolObject(krTool& tool);

    krToolList m_tools;
    krToolObject* m_contextTool = nullptr;
    // The pool watched; null once it is gone.
    gxPool* m_pool = nullptr;
    bool m_rebuildMarked = false;
    // The bar's size at the last rebuild.
    wxSize m_builtSize;
    krToolIconCache m_icons;
    // The wrapped caption by text and wrap width.
    std::map<std::pair<wxString, int>, wxString> m_wrappedCaptions;
    std::unique_ptr<krToolEditor> m_editor;

    wxDECLARE_EVENT_TABLE();
};

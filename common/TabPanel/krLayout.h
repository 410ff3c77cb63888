#pragma once

#include "krTabInfo.h"

#include "Object/gxObjectWithPropertiesDV.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxEnumProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"

#include <vector>

class krToolBar;
class wxAuiManager;
class wxCommandEvent;
class wxMenu;
class wxWindow;
class wxXmlNode;

// A saved arrangement of the main window's workspace: the docking manager's perspective of
// every pane, the tab panels with their tabs, and the fixed tools hidden on the tool bar. A
// show object of the kind "Layout", kept in the show file's "Layouts" section and bound to
// Cmd + digit through its Shortcut. It owns its panel descriptions.
//
// The hidden tools are the layout's own: taken from the tool bar with the arrangement, read
// from and written to its element, and put on the tool bar only when the layout is applied.
// Reading a layout leaves the tool bar alone, so that opening a show with several layouts does
// not hide the tools of them all. User-interface thread only.
class krLayout : public gxObjectWithPropertiesDV
{
    wxDECLARE_DYNAMIC_CLASS(krLayout);

public:
    // A blank layout "New Layout": no shortcut digit chosen yet (0), no manager, empty
    // perspective, no panel descriptions, no hidden tools.
    krLayout();
    // A layout of the manager's window as it is arranged now.
    krLayout(wxAuiManager* manager, const wxString& name);
    krLayout(const krLayout&) = delete;
    krLayout& operator=(const krLayout&) = delete;

    // Every "Layout" child of the show file's "Layouts" section, in file order, into g_Pool
    // without a change notice, each with the manager.
    static void LoadLayouts(wxXmlNode* section, wxAuiManager* manager);

    // Context commands of a layout's list row.
    static constexpr int kLoadLayoutId = 6099;
    static constexpr int kUpdateLayoutId = 6100;

    // Appends the current arrangement (perspective, one description per tab panel, hidden
    // tools) to the layout.
    void SetLayoutInfo();
    // Takes the arrangement anew; nothing without a manager.
    void Update();
    // Replaces the window's tab panels by the layout's and applies its perspective and hidden
    // tools; nothing without panel descriptions.
    void Load(wxAuiManager* manager);
    void AppendContextMenu(wxMenu* menu);
    void OnContextResult(wxCommandEvent& event, wxWindow* window);

    // Asks for a name and a free shortcut and pools a layout of the current arrangement; null
    // when cancelled.
    static krLayout* SaveLayout(wxAuiManager* manager);
    // The current arrangement as one "Layout" element "Current" under the node.
    static void SaveCurrentToXml(wxXmlNode* node, wxAuiManager* manager);
    // Applies every "Layout" child of the node, in file order.
    static void LoadCurrentLayout(wxXmlNode* node, wxAuiManager* manager, bool flag);
    // Applies the CurrentLayout section of a default-layout file; a missing or foreign file
    // changes nothing.
    static void LoadCurrentLayoutFromFile(wxAuiManager* manager, const wxString& path);
    static bool HasRDMDeviceList(wxAuiManager* manager);
    // Appends the tab to the first tab panel of the window.
    static void AddTab(wxAuiManager* manager, const krTabInfo& tab);
    // The menu's ten items from firstId: the first layout in pool order with each shortcut.
    static void SetLayoutInMenu(wxMenu* menu, int firstId);
    static void ClearLayout(wxAuiManager* manager);

    // The Perspective, TabbedPanel and Toolbar children of the layout's element.
    void SaveExtraXmlInformation(wxXmlNode* element) override;
    void LoadExtraXmlInformation(wxXmlNode* element) override;
    // Every cell in the colour scheme's foreground colour.
    bool GetItemAttributeForColumn(int column, wxDataViewItemAttr& attribute) override;

    // The tool bar of the manager's window: the window of its pane "ToolBar"; null when the
    // manager is null or has no such tool bar.
    static krToolBar* FindToolBar(wxAuiManager* manager);
    // Takes the tool bar's hidden fixed tools; without a tool bar the layout hides none.
    void TakeHiddenTools();
    // Hides the layout's tools on the manager's tool bar and marks it for a rebuild; other
    // tools keep their state. Nothing without a tool bar.
    void ApplyHiddenTools(wxAuiManager* manager) const;

    gxStringProperty& NameProperty() { return m_name; }
    gxEnumProperty& ShortcutProperty() { return m_shortcut; }
    wxAuiManager* GetManager() const { return m_manager; }
    void SetManager(wxAuiManager* manager) { m_manager = manager; }
    const wxString& GetPerspective() const { return m_perspective; }
    void SetPerspective(const wxString& perspective) { m_perspective = perspective; }
    krTabPanelInfoList& GetPanelInfos() { return m_panels; }
    const krTabPanelInfoList& GetPanelInfos() const { return m_panels; }
    // In the tool bar's order.
    const std::vector<int>& GetHiddenToolNrs() const { return m_hiddenToolNrs; }
    void SetHiddenToolNrs(const std::vector<int>& numbers) { m_hiddenToolNrs = numbers; }

private:
    void ReadToolbar(wxXmlNode* toolbar);

    gxCategoryProperty m_generic;
    gxStringProperty m_name;
    gxStringProperty m_description;
    gxEnumProperty m_shortcut;
    wxString m_perspective;
    krTabPanelInfoList m_panels;
    // The main window's docking manager; not owned.
    wxAuiManager* m_manager = nullptr;
    std::vector<int> m_hiddenToolNrs;
};

// The View, Layout and general commands: panes shown again, layouts, undo and redo, the
// preferences, file information, the window's size and the device maker's applications.
#include "krMainFrame.h"
#include "krMainFrameServices.h"
#include "krPaneFactory.h"
#include "TabPanel/krLayout.h"

#include "KorvidObjects/krGlobals.h"
#include "Dialogs/krSettingsDialog.h"
#include "Log/krLog.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "Platform/krSiblingApplication.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"

#include <wx/msgdlg.h>

bool krMainFrame::ShowPane(wxWindow* window, bool withFloatingPanels)
{
    if (!window)
        return false;
    wxAuiPaneInfo pane = m_paneManager.GetPane(window);
    if (!pane.IsOk() || pane.IsShown())
        return false;
    pane.Show();
    // Through its text form the description leaves behind what the manager kept of its last
    // showing, as a pane added anew.
    wxAuiPaneInfo fresh;
    m_paneManager.LoadPaneInfo(m_paneManager.SavePaneInfo(pane), fresh);
    m_paneManager.DetachPane(window);
    m_paneManager.AddPane(window, fresh);
    if (withFloatingPanels)
        UpdateFrameManager();
    else
        m_paneManager.Update();
    return true;
}

void krMainFrame::OnShowPropertyPanel(wxCommandEvent& /*event*/)
{
    // The grid rebuilds only while it is shown: its rows are rebuilt as soon as it is, before
    // anything is drawn.
    if (ShowPane(g_PropertyGrid, true))
        g_PropertyGrid->UpdatePropertyListFromPool();
}

void krMainFrame::OnShowControlPanel(wxCommandEvent& /*event*/)
{
    ShowPane(m_controlPanel, true);
    // Shown already or not, it catches up with the selection.
    if (m_controlPanel)
        krGetPaneFactory().UpdateControlPanel(m_controlPanel);
}

void krMainFrame::OnShowToolBar(wxCommandEvent& /*event*/)
{
    ShowPane(PaneWindowNamed("ToolBar"), true);
}

void krMainFrame::OnShowLog(wxCommandEvent& /*event*/)
{
    ShowPane(g_Log, false);
}

void krMainFrame::OnShowResourceTree(wxCommandEvent& /*event*/)
{
    ShowPane(m_resourceTree, false);
}

void krMainFrame::OnShowChatPanel(wxCommandEvent& /*event*/)
{
    BuildChatPanel();
    ShowPane(m_chatPanel, false);
}

void krMainFrame::OnLoadDefaultLayout(wxCommandEvent& /*event*/)
{
    LoadDefaultLayout(-1);
}

void krMainFrame::OnSaveLayout(wxCommandEvent& /*event*/)
{
    krLayout::SaveLayout(&m_paneManager);
}

namespace
{
// The first layout in pool order with the shortcut digit; null when none has it.
krLayout* LayoutWithShortcut(int digit)
{
    gxObjectWithPropertiesPool layouts;
    g_Pool->GetFilteredPool(&layouts, "GenericDescription==Layout");
    for (gxObjectWithProperties* object : layouts)
        if (auto* layout = dynamic_cast<krLayout*>(object))
            if (layout->ShortcutProperty().GetValue() == digit)
                return layout;
    return nullptr;
}
} // namespace

void krMainFrame::OnLoadLayout(wxCommandEvent& event)
{
    if (krLayout* layout = LayoutWithShortcut(event.GetId() - 6065))
        layout->Load(&m_paneManager);
}

void krMainFrame::OnUpdateLayout(wxCommandEvent& event)
{
    if (krLayout* layout = LayoutWithShortcut(event.GetId() - 6075))
        layout->Update();
}

void krMainFrame::OnPreferences(wxCommandEvent& /*event*/)
{
    Lower();
    m_settingsDialog->Centre(wxBOTH);
    m_settingsDialog->Show(true);
}

void krMainFrame::OnUndo(wxCommandEvent& /*event*/)
{
    g_UndoController->Undo();
}

void krMainFrame::OnRedo(wxCommandEvent& /*event*/)
{
    g_UndoController->Redo();
}

void krMainFrame::OnZoomFit(wxCommandEvent& /*event*/)
{
    Maximize();
}

void krMainFrame::OnShowInfo(wxCommandEvent& /*event*/)
{
    m_services->ShowNotice(_("Show Information"), GetFileInfoString());
}

void krMainFrame::OnOpenLibraryEditor(wxCommandEvent& /*event*/)
{
    StartSiblingApplication("Rigsheet Editor.app", _("Open Rigsheet Editor"));
}

void krMainFrame::OnOpenFirmwareUpdate(wxCommandEvent& /*event*/)
{
    StartSiblingApplication("Korvid Firmware Updater.app", _("Firmware Update"));
}

void krMainFrame::StartSiblingApplication(const wxString& bundleName, const wxString& caption)
{
    if (krSiblingApplication::Start(bundleName))
        return;
    wxString name = bundleName;
    bundleName.EndsWith(".app", &name);
    wxMessageBox(wxString::Format(_("%s is not installed on this computer."), name), caption,
                 wxOK | wxICON_INFORMATION | wxCENTRE, this);
}

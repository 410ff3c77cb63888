// The View, Layout and general commands: panes shown again, layouts, undo and redo, the
// preferences, file information and the window's size.
#include "krMainFrame.h"

void krMainFrame::OnPreferences(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Preferences"));
}

void krMainFrame::OnUndo(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Undo"));
}

void krMainFrame::OnRedo(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Redo"));
}

void krMainFrame::OnShowPropertyPanel(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Show Property Panel"));
}

void krMainFrame::OnShowControlPanel(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Show Control Panel"));
}

void krMainFrame::OnShowToolBar(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Show ToolBar"));
}

void krMainFrame::OnShowLog(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Show Log"));
}

void krMainFrame::OnShowResourceTree(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Show Resource Tree"));
}

void krMainFrame::OnShowChatPanel(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Show Chat Panel"));
}

void krMainFrame::OnLoadDefaultLayout(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Load Default Layout"));
}

void krMainFrame::OnSaveLayout(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Save Layout"));
}

void krMainFrame::OnLoadLayout(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Load Layout"));
}

void krMainFrame::OnUpdateLayout(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Update Layout"));
}

void krMainFrame::OnOpenLibraryEditor(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Open Rigsheet Editor"));
}

void krMainFrame::OnShowInfo(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Get File Info"));
}

void krMainFrame::OnZoomFit(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Zoom"));
}

void krMainFrame::OnOpenFirmwareUpdate(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Firmware Update"));
}

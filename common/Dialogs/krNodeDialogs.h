#pragma once

class wxDialog;
class wxString;
class wxWindow;

// The ZYR node's modeless dialogs as krNodeServices opens them: created hidden over parent
// (may be null) with the node's window ids (krZyrNodeDialogId), answering with the node's
// return codes (krZyrNodeAnswer). User-interface thread.
namespace krNodeDialogs
{
wxDialog* CreateProgramPopUp(wxWindow* parent, const wxString& heading, const wxString& message);
wxDialog* CreateWrongPasswordDialog(wxWindow* parent);
wxDialog* CreateMessage(wxWindow* parent, const wxString& caption, const wxString& message);
// The text typed into a dialog CreateWrongPasswordDialog made; empty for any other dialog.
wxString GetEnteredPassword(const wxDialog& dialog);
} // namespace krNodeDialogs

#pragma once

#include <wx/defs.h>

class krZyrNetSender;
class wxDialog;
class wxString;

// Window ids of a ZYR node's modeless dialogs.
enum krZyrNodeDialogId : int
{
    krZYR_DIALOG_WRONG_PASSWORD = 0,
    krZYR_DIALOG_PROGRAM_POPUP = 1,
    krZYR_DIALOG_MESSAGE = 2,
};

// The return codes the node reads from its dismissed dialogs: the program pop-up leaves one
// of the first four, the wrong-password dialog Ok or Cancel, a message Ok.
enum krZyrNodeAnswer : int
{
    krZYR_ANSWER_PROGRAM = wxYES,
    krZYR_ANSWER_READ = wxNO,
    krZYR_ANSWER_DISMISS = wxCANCEL,
    krZYR_ANSWER_PROGRAM_ALL = 0xF0,
    krZYR_ANSWER_OK = wxOK,
    krZYR_ANSWER_CANCEL = wxCANCEL,
};

// What ZYR nodes ask of the parts of the program that own the ZYR-Net socket, the windows and
// the secret store: where requests go out, the node's dialogs, keeping the program password
// and lighting the program tool. The main window provides it and sets g_NodeServices once
// these exist; while it is null, nodes do without them: nothing goes out but through a
// node's own sender, no dialog opens, the password is kept for this run only.
// User-interface thread, but for GetZyrNetSender.
class krNodeServices
{
public:
    virtual ~krNodeServices() = default;

    // Where a node without a sender of its own sends; null while there is no ZYR-Net socket.
    // User-interface thread and take-over worker.
    virtual krZyrNetSender* GetZyrNetSender() = 0;

    // The node's modeless dialogs, created hidden with their window ids
    // (krZyrNodeDialogId): the node shows them through its dialog handler, reads the return
    // code (krZyrNodeAnswer) once one is dismissed and destroys it. Null when none can be
    // opened; the node then takes the question as dismissed.
    // The pop-up asking whether to program or read a node that differs from the show.
    virtual wxDialog* OpenProgramPopUp(const wxString& heading, const wxString& message) = 0;
    // The device refused the password: asks for another, hidden as it is typed.
    virtual wxDialog* OpenWrongPasswordDialog() = 0;
    // A message with an Ok button and the logo.
    virtual wxDialog* OpenMessage(const wxString& caption, const wxString& message) = 0;
    // The password typed into a dialog that OpenWrongPasswordDialog returned.
    virtual wxString GetEnteredPassword(const wxDialog& dialog) = 0;

    // Keeps the program password in the secret store for later runs.
    virtual void WritePassword(const wxString& password) = 0;
    // An online node holds changes its device does not have: the program tool lights up.
    virtual void SetNodeModified() = 0;
};

extern krNodeServices* g_NodeServices;

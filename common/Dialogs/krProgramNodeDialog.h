#pragma once

#include <wx/defs.h>
#include <wx/dialog.h>

// The popup asking what to do with a node whose read-back configuration differs from the show.
// It is shown modeless and registered with its owner's gxDialogHandler. Each answer button
// leaves its answer code as the return code and only hides the popup; the owner collects it
// later, reads the answer and destroys it. The close box and Escape answer as "Dismiss".
// "Show" opens the list of pending properties and leaves the popup open.
class krProgramNodeDialog : public wxDialog
{
public:
    enum Answer
    {
        ANSWER_PROGRAM = wxYES,    // 2: program this node
        ANSWER_READ = wxNO,        // 8: read the node's configuration into the show
        ANSWER_DISMISS = wxCANCEL, // 16: leave the node as it is; the answer until another
        ANSWER_PROGRAM_ALL = 0xF0  // program this node and every node that asks shortly
    };

    krProgramNodeDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxString& message);

    // Handles every button itself; the dialog's own button handling never runs.
    void OnButton(wxCommandEvent& event);

private:
    void Answer(int answer);

    wxDECLARE_EVENT_TABLE();
};

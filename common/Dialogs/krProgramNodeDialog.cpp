/*
 * Lays out five buttons and turns four of them into a return code followed by a hide, while the
 * fifth opens the list of properties. No modal loop is ended here, so the return code is the only
 * message to the owner and must be set before it looks.
 */
#include "krProgramNodeDialog.h"

#include "krInputDialogParts.h"
#include "krShowUpdateProps.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// One handler catches the buttons by wxID_ANY and tells them apart by their ids.
wxBEGIN_EVENT_TABLE(krProgramNodeDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, krProgramNodeDialog::OnButton)
wxEND_EVENT_TABLE()

krProgramNodeDialog::krProgramNodeDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxString& message)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP, wxDialogNameStr)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_YESTOALL, _("Program All")), 0, wxALL, 5);
    // The stretch sets "Program All" apart from the buttons that concern this node.
    buttons->AddStretchSpacer(1);
    auto* program = new wxButton(this, wxID_YES, _("Program"));
    buttons->Add(program, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_NO, _("Read")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_HELP, _("Show")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Dismiss")), 0, wxALL, 5);

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY, message), 0, wxALL, 5);
    content->Add(buttons, 0, wxALL, 5);

    krInputDialogParts::FrameWithIcon(this, content);

    // Enter presses the focused button, so "Program" takes the focus as well as the default.
    program->SetDefault();
    program->SetFocus();
    // Set in advance, so that an owner reading the code before a button was pressed finds
    // "Dismiss".
    SetReturnCode(ANSWER_DISMISS);
}

// The event is not skipped, so wxDialog's own handling of the standard ids does not run after it.
void krProgramNodeDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case wxID_YESTOALL:
        Answer(ANSWER_PROGRAM_ALL);
        break;
    case wxID_YES:
        Answer(ANSWER_PROGRAM);
        break;
    case wxID_NO:
        Answer(ANSWER_READ);
        break;
    case wxID_CANCEL:
        Answer(ANSWER_DISMISS);
        break;
    case wxID_HELP:
        // The popup may be destroyed while the modal list runs: nothing may follow this call.
        krShowUpdateProps();
        break;
    default:
        break;
    }
}

// The code is stored before the hide, so a hidden popup already carries its answer.
void krProgramNodeDialog::Answer(int answer)
{
    SetReturnCode(answer);
    Hide();
}

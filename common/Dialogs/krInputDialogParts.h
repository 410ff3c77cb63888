#pragma once

#include <wx/string.h>

class wxDialog;
class wxSizer;
class wxTextCtrl;

// What the one-line input dialogs share: their text row, their frame around the content and
// the answer code their buttons leave. The program-node popup shares the frame.
namespace krInputDialogParts
{
// Adds a row with the prompt and a 300-pixel text field holding the value, wholly selected so
// that typing replaces it, to the content sizer. style: extra text-field style (wxTE_PASSWORD).
wxTextCtrl* AddTextRow(wxDialog* dialog, wxSizer* content, const wxString& prompt,
                       const wxString& value, long style);

// Adds the OK and Cancel row below the content, then frames it as FrameWithIcon does.
void FinishLayout(wxDialog* dialog, wxSizer* content);

// Puts the application icon beside the content, makes that the dialog's sizer, fits the
// dialog and centres it on both axes.
void FrameWithIcon(wxDialog* dialog, wxSizer* content);

// The return code left after pressing a button: wxOK (4) for OK, wxCANCEL (16) for Cancel,
// otherwise the current one.
int AnswerFor(int buttonId, int current);
} // namespace krInputDialogParts

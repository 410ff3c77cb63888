/*
 * Builds the parts that small input dialogs have in common. AddTextRow puts rows into the caller's
 * content sizer, FinishLayout adds the buttons, and FrameWithIcon sets the content beside the icon
 * and sizes the dialog. Rows must be added before framing, since the dialog is fitted to what the
 * sizer holds then.
 */
#include "krInputDialogParts.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace krInputDialogParts
{
namespace
{
constexpr int kTextFieldWidth = 300;
}

wxTextCtrl* AddTextRow(wxDialog* dialog, wxSizer* content, const wxString& prompt,
                       const wxString& value, long style)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(dialog, wxID_ANY, prompt), 0, wxALL, 5);
    auto* text = new wxTextCtrl(dialog, wxID_ANY, value, wxDefaultPosition,
                                wxSize(kTextFieldWidth, -1), style);
    text->SelectAll();
    row->Add(text, 0, wxALL, 5);
    content->Add(row, 0, wxALL, 5);
    return text;
}

void FinishLayout(wxDialog* dialog, wxSizer* content)
{
    content->Add(dialog->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, 0, 0);
    FrameWithIcon(dialog, content);
}

void FrameWithIcon(wxDialog* dialog, wxSizer* content)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(dialog, wxID_ANY, wxBitmap(vuRorozer4AriveZavavu::GetIcon())), 0,
             wxALL, 15);
    top->Add(content, 0, wxALL, 5);
    // The dialog now owns the outer sizer and through it the content, so the caller must not
    // delete the content sizer.
    dialog->SetSizer(top);
    top->Fit(dialog);
    top->SetSizeHints(dialog);
    dialog->Centre(wxBOTH);
}

int AnswerFor(int buttonId, int current)
{
    if (buttonId == wxID_OK)
        return wxOK;
    if (buttonId == wxID_CANCEL)
        return wxCANCEL;
    // Another button keeps the earlier answer: with current at wxCANCEL, wxID_HELP returns
    // wxCANCEL.
    return current;
}
} // namespace krInputDialogParts

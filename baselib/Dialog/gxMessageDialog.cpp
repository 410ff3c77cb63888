/*
 * Builds a hidden message dialog and turns button presses into a stored answer. The constructor
 * lays out icon, text and button row on a panel, and the event table routes each button id to a
 * handler that passes its flag value to Answer. Answer records the value and hides the window
 * without destroying it, so the owner can notice that the dialog is hidden and then read its
 * return code.
 */
#include "gxMessageDialog.h"

#include "gxGrowToContentOnShow.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace
{
constexpr int kMinimumWidth = 400;
}

wxBEGIN_EVENT_TABLE(gxMessageDialog, wxDialog)
    EVT_BUTTON(wxID_YES, gxMessageDialog::OnYes)
    EVT_BUTTON(wxID_OK, gxMessageDialog::OnOk)
    EVT_BUTTON(wxID_NO, gxMessageDialog::OnNo)
    EVT_BUTTON(wxID_CANCEL, gxMessageDialog::OnCancel)
    EVT_BUTTON(wxID_APPLY, gxMessageDialog::OnApply)
    EVT_BUTTON(wxID_CLOSE, gxMessageDialog::OnClose)
    EVT_BUTTON(wxID_HELP, gxMessageDialog::OnHelp)
    EVT_CLOSE(gxMessageDialog::OnCloseBox)
wxEND_EVENT_TABLE()

gxMessageDialog::gxMessageDialog(wxWindow* parent, int id, const wxString& caption,
                                 const wxString& message, int flags, const char* const* icon)
    : wxDialog(parent, id, caption, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP, "dialog"),
      m_panel(new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxNO_BORDER)),
      m_topSizer(new wxBoxSizer(wxHORIZONTAL))
{
    m_topSizer->Add(m_panel, 1, wxEXPAND);
    // Read before any button is pressed, the return code already means Cancel.
    SetReturnCode(wxCANCEL);

    auto* content = new wxBoxSizer(wxHORIZONTAL);
    if (icon)
        content->Add(new wxStaticBitmap(m_panel, wxID_ANY, wxBitmap(icon)), 0, wxALL, 20);

    auto* text = new wxBoxSizer(wxVERTICAL);
    text->Add(new wxStaticText(m_panel, wxID_ANY, message), 0, wxEXPAND | wxALL, 20);
    text->AddStretchSpacer(1);
    text->Add(CreateButtonRow(flags), 0, wxEXPAND | wxRIGHT | wxBOTTOM, 10);
    content->Add(text, 1, wxEXPAND);

    m_panel->SetSizer(content);
    // The -1 leaves the height to the content; only the width has a floor.
    m_topSizer->SetMinSize(wxSize(kMinimumWidth, -1));
    SetSizer(m_topSizer);
    Fit();
    gxGrowToContentOnShow(*this);
    // Centring depends on the window's size, so it follows Fit.
    CentreOnParent(wxBOTH);
}

wxSizer* gxMessageDialog::CreateButtonRow(int flags)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(1);
    auto addButton = [&](int flag, wxWindowID id, const char* label) -> wxButton* {
        // A button that was not asked for stays null, so the choice of the default below can skip
        // it.
        if (!(flags & flag))
            return nullptr;
        auto* button = new wxButton(m_panel, id, label);
        row->Add(button, 0, wxALL, 3);
        return button;
    };
    wxButton* const no = addButton(wxNO, wxID_NO, "No");
    wxButton* const cancel = addButton(wxCANCEL, wxID_CANCEL, "Cancel");
    wxButton* const yes = addButton(wxYES, wxID_YES, "Yes");
    addButton(wxOK, wxID_OK, "Ok"); // never the default button

    // No and Cancel can claim the default only if their button exists; Cancel wins when both are
    // requested, as it is set last. Yes is the fallback: wxYES | wxNO gives Yes, and adding
    // wxNO_DEFAULT gives No.
    bool haveDefault = false;
    if (no && (flags & wxNO_DEFAULT))
    {
        no->SetDefault();
        haveDefault = true;
    }
    if (cancel && (flags & wxCANCEL_DEFAULT))
    {
        cancel->SetDefault();
        haveDefault = true;
    }
    if (yes && !haveDefault)
        yes->SetDefault();
    return row;
}

void gxMessageDialog::Answer(int answer)
{
    // The code is stored before hiding, because an owner that finds the dialog hidden takes it as
    // answered.
    SetReturnCode(answer);
    Show(false);
}

void gxMessageDialog::OnYes(wxCommandEvent&)
{
    Answer(wxYES);
}

void gxMessageDialog::OnOk(wxCommandEvent&)
{
    Answer(wxOK);
}

void gxMessageDialog::OnNo(wxCommandEvent&)
{
    Answer(wxNO);
}

void gxMessageDialog::OnCancel(wxCommandEvent&)
{
    Answer(wxCANCEL);
}

void gxMessageDialog::OnApply(wxCommandEvent&)
{
    Answer(wxAPPLY);
}

void gxMessageDialog::OnClose(wxCommandEvent&)
{
    Answer(wxCLOSE);
}

void gxMessageDialog::OnHelp(wxCommandEvent&)
{
    Answer(wxHELP);
}

// The dialog's own close handling would press Ok on a dialog without a Cancel button; the
// close box always answers Cancel.
void gxMessageDialog::OnCloseBox(wxCloseEvent&)
{
    Answer(wxCANCEL);
}

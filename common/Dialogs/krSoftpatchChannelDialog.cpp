#include "krSoftpatchChannelDialog.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(krSoftpatchChannelDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(krSoftpatchChannelDialog, krBaseDialog)
    EVT_UPDATE_UI(wxID_ANY, krSoftpatchChannelDialog::OnUpdateUI)
    EVT_CHECKBOX(krSoftpatchChannelDialog::ID_FIXED, krSoftpatchChannelDialog::OnFixed)
wxEND_EVENT_TABLE()
// clang-format on

krSoftpatchChannelDialog::krSoftpatchChannelDialog() = default;

krSoftpatchChannelDialog::krSoftpatchChannelDialog(wxWindow* parent, int /*channel*/,
                                                   const wxString& title)
    : krBaseDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                   _("dialogBox"))
{
}

bool krSoftpatchChannelDialog::IsFixed() const
{
    return false;
}

int krSoftpatchChannelDialog::GetValue() const
{
    return 0;
}

int krSoftpatchChannelDialog::GetDirection() const
{
    return 2;
}

int krSoftpatchChannelDialog::GetLoop() const
{
    return 0;
}

int krSoftpatchChannelDialog::GetRepeat() const
{
    return 1;
}

void krSoftpatchChannelDialog::OnUpdateUI(wxUpdateUIEvent& /*event*/)
{
}

void krSoftpatchChannelDialog::OnFixed(wxCommandEvent& /*event*/)
{
}

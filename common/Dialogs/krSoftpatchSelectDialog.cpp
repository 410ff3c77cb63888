#include "krSoftpatchSelectDialog.h"

#include <wx/spinctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(krSoftpatchSelectDialog, wxDialog);

krSoftpatchSelectDialog::krSoftpatchSelectDialog() = default;

krSoftpatchSelectDialog::krSoftpatchSelectDialog(wxWindow* parent, const wxString& title)
    : krBaseDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                   _("dialogBox"))
{
}

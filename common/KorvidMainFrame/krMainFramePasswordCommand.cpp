// The command that sets a new password in the selected nodes.
#include "krMainFrame.h"

void krMainFrame::SetPassword(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Set Password"));
}

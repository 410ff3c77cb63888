// The command that sets a new password in the selected nodes.
#include "krMainFrame.h"

#include "Dialogs/krMultiStringDialog.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krZYRNode.h"
#include "Object/gxPool.h"

#include <wx/msgdlg.h>

namespace
{
// The most characters a node's password holds.
constexpr size_t kMaxPasswordLength = 8;

// True, after showing the complaint, when the password is longer than a node takes.
bool IsTooLong(const wxString& password, const wxString& complaint)
{
    if (password.length() <= kMaxPasswordLength)
        return false;
    wxMessageBox(complaint, _("Message"), wxOK);
    return true;
}
} // namespace

// g_Password is left as it is: each node keeps the new password only once its device has taken
// it, so a device that refuses the change leaves the password the others still know.
void krMainFrame::SetPassword(wxCommandEvent& /*event*/)
{
    gxObjectWithPropertiesPool selected;
    g_Pool->GetSelectedObjectsPool(&selected, wxEmptyString);
    wxString oldPassword;
    wxString newPassword;
    for (gxObjectWithProperties* object : selected)
    {
        auto* node = dynamic_cast<krZYRNode*>(object);
        if (!node || node->GetStatus() != krITEM_ONLINE)
            continue;
        if (oldPassword.empty() && newPassword.empty() &&
            !AskForPasswords(&oldPassword, &newPassword))
            return;
        node->ProgramPassword(oldPassword, newPassword);
    }
}

bool krMainFrame::AskForPasswords(wxString* oldPassword, wxString* newPassword)
{
    wxArrayString labels;
    labels.Add(_("Old Password"));
    labels.Add(_("New Password"));
    krMultiStringDialog dialog(this, wxID_ANY, _("Set Password  (max 8 characters)"), labels, true);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxArrayString texts = dialog.GetStrings();
    if (IsTooLong(texts[0], _("Old Password to long")) ||
        IsTooLong(texts[1], _("New Password to long")))
        return false;
    *oldPassword = texts[0];
    *newPassword = texts[1];
    return true;
}

/*
 * Makes the dialogs the node code asks for and hands them out as plain wxDialog pointers, so that
 * callers need not know the concrete classes. The assertion above the functions ties the node's
 * answer codes to those of the pop-up, because the codes pass between the two as bare numbers.
 */
#include "krNodeDialogs.h"

#include "Dialog/gxMessageDialog.h"
#include "KorvidObjects/krNodeServices.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "krProgramNodeDialog.h"
#include "krStringDialog.h"

#include <wx/intl.h>

// The two enumerations are compared as numbers: the node's codes are the dialog's answers.
static_assert(int{krZYR_ANSWER_PROGRAM} == krProgramNodeDialog::ANSWER_PROGRAM &&
                  int{krZYR_ANSWER_READ} == krProgramNodeDialog::ANSWER_READ &&
                  int{krZYR_ANSWER_DISMISS} == krProgramNodeDialog::ANSWER_DISMISS &&
                  int{krZYR_ANSWER_PROGRAM_ALL} == krProgramNodeDialog::ANSWER_PROGRAM_ALL,
              "the program pop-up answers with the node's return codes");

namespace krNodeDialogs
{
wxDialog* CreateProgramPopUp(wxWindow* parent, const wxString& heading, const wxString& message)
{
    return new krProgramNodeDialog(parent, krZYR_DIALOG_PROGRAM_POPUP, heading, message);
}

wxDialog* CreateWrongPasswordDialog(wxWindow* parent)
{
    return new krStringDialog(parent, krZYR_DIALOG_WRONG_PASSWORD, _("Wrong Password"),
                              _("Password"), wxEmptyString, true);
}

wxDialog* CreateMessage(wxWindow* parent, const wxString& caption, const wxString& message)
{
    return new gxMessageDialog(parent, krZYR_DIALOG_MESSAGE, caption, message, wxOK,
                               vuRorozer4AriveZavavu::GetLogo64());
}

// Relies on CreateWrongPasswordDialog making a krStringDialog; if that class changes, the cast
// here must change with it. For another dialog type the cast gives null and the result is an empty
// string.
wxString GetEnteredPassword(const wxDialog& dialog)
{
    const auto* password = dynamic_cast<const krStringDialog*>(&dialog);
    return password ? password->GetValue() : wxString();
}
} // namespace krNodeDialogs

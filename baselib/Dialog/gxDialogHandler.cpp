/*
 * Tracks dialogs through weak references from registration until they are collected or destroyed.
 * Lookups skip entries that IsGone reports, while GetFirstDismissedDialog prunes them first and
 * then gives up the entry of the dialog it returns.
 */
#include "gxDialogHandler.h"

#include <wx/app.h>

#include <algorithm>

namespace
{
// Destroyed, or Destroy()ed and waiting for the next idle time to be deleted.
bool IsGone(const wxWeakRef<wxDialog>& dialog)
{
    // The null test has to come first, as the other two need a live dialog.
    return !dialog || dialog->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(dialog.get());
}
} // namespace

gxDialogHandler::gxDialogHandler(wxTopLevelWindow* owner) : m_owner(owner)
{
}

void gxDialogHandler::AddDialog(wxDialog* dialog, bool show)
{
    if (!dialog)
        return;
    // A dialog registered again is still shown and raised, but gets no second entry that could
    // hand it out twice.
    if (std::find(m_dialogs.begin(), m_dialogs.end(), dialog) == m_dialogs.end())
        m_dialogs.emplace_back(dialog);
    if (!show)
        return;
    if (m_owner && m_owner->IsIconized())
        m_owner->Iconize(false);
    dialog->Show(true);
    dialog->Raise();
}

wxDialog* gxDialogHandler::GetFirstDismissedDialog()
{
    // The search below dereferences each entry unchecked, so cleared references have to go first.
    ForgetDestroyedDialogs();
    const auto dismissed = std::find_if(m_dialogs.begin(), m_dialogs.end(),
                                        [](const wxWeakRef<wxDialog>& d) { return !d->IsShown(); });
    if (dismissed == m_dialogs.end())
        return nullptr;
    wxDialog* dialog = dismissed->get();
    m_dialogs.erase(dismissed);
    return dialog;
}

bool gxDialogHandler::HasDialogsOpen() const
{
    return std::any_of(m_dialogs.begin(), m_dialogs.end(),
                       [](const wxWeakRef<wxDialog>& d) { return !IsGone(d); });
}

wxDialog* gxDialogHandler::GetDlgById(int id) const
{
    const auto found =
        std::find_if(m_dialogs.begin(), m_dialogs.end(),
                     [id](const wxWeakRef<wxDialog>& d) { return !IsGone(d) && d->GetId() == id; });
    return found == m_dialogs.end() ? nullptr : found->get();
}

void gxDialogHandler::ForgetDestroyedDialogs()
{
    m_dialogs.erase(std::remove_if(m_dialogs.begin(), m_dialogs.end(), IsGone), m_dialogs.end());
}

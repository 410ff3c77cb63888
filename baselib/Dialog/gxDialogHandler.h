#pragma once

#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <vector>

// Registered dialogs in registration order. The references clear themselves when a dialog is
// destroyed elsewhere (for example with its parent window), so the list never dangles.
using gxDialogList = std::vector<wxWeakRef<wxDialog>>;

// The modeless dialogs one window has open. It shows a dialog when it is registered and hands
// back, one at a time, the dialogs the user has dismissed (hidden), so that their owner can
// read the answer and destroy them. It never destroys a dialog itself.
class gxDialogHandler
{
public:
    // owner may be null; it is restored from the minimised state when a dialog is shown.
    explicit gxDialogHandler(wxTopLevelWindow* owner);

    // Registers the dialog (once) and, when show is true, shows and raises it modeless. A
    // dialog registered hidden counts as dismissed at once.
    void AddDialog(wxDialog* dialog, bool show);
    // Removes and returns the first registered dialog that is no longer shown, or null. The
    // caller reads its id and return code and destroys it.
    wxDialog* GetFirstDismissedDialog();
    // True while any registered dialog is shown or waits to be collected.
    bool HasDialogsOpen() const;
    // The first registered dialog with this window id, or null.
    wxDialog* GetDlgById(int id) const;

private:
    // Drops dialogs that were destroyed, or are about to be, by someone else.
    void ForgetDestroyedDialogs();

    wxWeakRef<wxTopLevelWindow> m_owner;
    gxDialogList m_dialogs;
};

// The offer to reopen the last show at start-up.
#include "krMainFrame.h"

#include "Dialogs/krLoadLastShowDialog.h"
#include "Dialogs/krSettingsStore.h"
#include "KorvidObjects/krSettings.h"
#include "krShellSteps.h"
#include "krShowFile.h"
#include "Platform/krPlatform.h"

#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

void krMainFrame::OfferLastShow()
{
    // A show opened before the first tick (named on the command line, or the one whose opening
    // started the timer) is not to be replaced by the last one.
    if (!m_currentShowPath.empty())
        return;
    if (!krShowFile::HasName(m_lastShow))
    {
        LoadFirstTickLayout();
        krShellStep("first tick: default layout");
        return;
    }
    auto* offer = new krLoadLastShowDialog(this, ID_LAST_SHOW_OFFER, m_lastShow);
    const wxRect area = wxDisplay().GetClientArea();
    const wxSize size = offer->GetSize();
    offer->Move(area.width / 2 - size.x / 2, area.height / 2 - size.y / 2);
    m_dialogHandler.AddDialog(offer, true);
    krShellStep("first tick: last show offered");
}

void krMainFrame::HandleLastShowAnswer(wxDialog* offer)
{
    const bool accepted = offer->GetReturnCode() == wxYES;
    offer->Destroy();
    if (!accepted)
    {
        RemoveDeclinedRecovery(m_lastShow);
        m_lastShow.clear();
    }
    // A show opened while the offer was pending stays as it is, whatever the answer.
    if (!m_currentShowPath.empty())
        return;
    // A show that could not be opened leaves the path as it was: empty.
    if (accepted)
        OpenFile(m_lastShow);
    if (g_UseDefaultLayout && m_currentShowPath.empty())
    {
        LoadDefaultLayout(0);
        krShellStep("last show answer: default layout");
    }
}

void krMainFrame::DismissLoadingLastShow()
{
    auto* offer =
        dynamic_cast<krLoadLastShowDialog*>(m_dialogHandler.GetDlgById(ID_LAST_SHOW_OFFER));
    if (!offer)
        return;
    // The user turned to another show without answering: a recovery offered stays.
    m_lastShow.clear();
    offer->Decline();
}

void krMainFrame::RemoveDeclinedRecovery(const wxString& path)
{
    if (path.empty() || !wxFileName::DirName(wxFileName(path).GetPath())
                             .SameAs(wxFileName::DirName(krPlatform::GetStateDir())))
        return;
    wxLogNull quiet;
    wxRemoveFile(path);
    m_settingsStore->WriteLastShow(wxEmptyString);
}

// The offer to reopen the last show at start-up.
#include "krMainFrame.h"

#include "Dialogs/krLoadLastShowDialog.h"
#include "KorvidObjects/krSettings.h"
#include "krShellSteps.h"
#include "krShowFile.h"

#include <wx/display.h>

void krMainFrame::OfferLastShow()
{
    // A show opened before the first tick (named on the command line, or the one whose opening
    // started the timer) is not to be replaced by the last one.
    if (!m_currentShowPath.empty())
        return;
    if (!krShowFile::HasName(m_lastShow))
    {
        LoadDefaultLayout(0);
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
        m_lastShow.clear();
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
    if (auto* offer =
            dynamic_cast<krLoadLastShowDialog*>(m_dialogHandler.GetDlgById(ID_LAST_SHOW_OFFER)))
        offer->Decline();
}

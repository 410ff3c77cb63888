// The offer to reopen the last show at start-up.
#include "krMainFrame.h"

#include <wx/dialog.h>

void krMainFrame::OfferLastShow()
{
}

void krMainFrame::HandleLastShowAnswer(wxDialog* offer)
{
    offer->Destroy();
}

void krMainFrame::DismissLoadingLastShow()
{
}

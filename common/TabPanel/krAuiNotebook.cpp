/*
 * Hands the notebook its tab art, which the notebook then owns, and fixes the strip height for the
 * content scale.
 */
#include "krAuiNotebook.h"

#include "KorvidObjects/krGlobals.h"
#include "TabPanel/krAuiTabArt.h"

krAuiNotebook::krAuiNotebook(wxWindow* parent, wxWindowID id)
    : wxAuiNotebook(parent, id, wxDefaultPosition, wxDefaultSize, kStyle)
{
    SetArtProvider(new krAuiTabArt);
    SetTabCtrlHeight(static_cast<int>(35 * g_ContentScaleFactor));
}

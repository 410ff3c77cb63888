#include "krAuiNotebook.h"

#include "KorvidObjects/krGlobals.h"

krAuiNotebook::krAuiNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxAuiNotebook(parent, id, pos, size, style)
{
    SetTabCtrlHeight(static_cast<int>(35 * g_ContentScaleFactor));
}

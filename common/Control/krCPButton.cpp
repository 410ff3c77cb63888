/*
 * Fixes one look for gxButton by layering colours: each broad setting comes first and the
 * exceptions for single states after it, so the order of the calls matters.
 */
#include "krCPButton.h"

#include "KorvidObjects/krGlobals.h"

namespace
{
const int kStates = gxBUTTON_NORMAL | gxBUTTON_PRESSED | gxBUTTON_DISABLED | gxBUTTON_ACTIVE;
const wxColour kBorderGrey(112, 112, 112);
const wxColour kFace(0, 0, 109);
const wxColour kDisabledFace(0, 0, 45);
const wxColour kOutline(70, 70, 70);
} // namespace

krCPButton::krCPButton(wxWindow* parent, int id, wxString label, wxSize size)
    : gxButton(parent, id, label, size)
{
    // A later setting replaces an earlier one for the states it names.
    SetBorderColor(kBorderGrey, kStates);
    // Before this line a pressed button's border is grey like the rest, since kStates includes
    // that state.
    SetBorderColor(*wxWHITE, gxBUTTON_PRESSED);
    SetBorderColor(*wxWHITE, gxBUTTON_HOVER);
    SetButtonColor(kFace, kStates);
    SetButtonColor(kDisabledFace, gxBUTTON_DISABLED);
    SetTextColor(*wxWHITE, kStates);
    SetTextColor(kBorderGrey, gxBUTTON_DISABLED);
    SetOutline(kOutline, 2);
    SetContentScaleFactor(g_ContentScaleFactor);
}

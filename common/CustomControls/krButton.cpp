/*
 * Gives a button its colours, corners, least size and font in one static function, which the
 * constructor also uses, so that a plain gxButton can get the same look.
 */
#include "krButton.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

namespace
{
// Every colour is first set for these four states together; the calls for a single state then
// replace it there, so their order matters.
const int kStates = gxBUTTON_NORMAL | gxBUTTON_PRESSED | gxBUTTON_DISABLED | gxBUTTON_ACTIVE;
const wxColour kFrameGrey(112, 112, 112);
const wxColour kFace(0, 0, 109);
const wxColour kDisabledFace(0, 0, 45);
const wxColour kSurround(70, 70, 70);
} // namespace

krButton::krButton(wxWindow* parent, int id, wxString label, wxSize size)
    : gxButton(parent, id, label, size)
{
    SetButtonStyle(this);
}

void krButton::SetButtonStyle(gxButton* button)
{
    if (!button)
        return;
    // Later settings override earlier ones for the states they name.
    button->SetBorderColor(kFrameGrey, kStates);
    button->SetBorderColor(*wxWHITE, gxBUTTON_PRESSED);
    button->SetButtonColor(kFace, kStates);
    button->SetButtonColor(kDisabledFace, gxBUTTON_DISABLED);
    button->SetTextColor(*wxWHITE, kStates);
    button->SetTextColor(kFrameGrey, gxBUTTON_DISABLED);
    button->SetBackgroundColour(kSurround);
    button->SetCornerRadius(2);
    // The floor grows with the content scale and loses its fraction: at 1.5 it is 60 by 37.
    button->SetMinimumFloor(wxSize(static_cast<int>(40 * g_ContentScaleFactor),
                                   static_cast<int>(25 * g_ContentScaleFactor)));
    button->SetFont(g_ColorScheme.GetScaledFont(-1));
    // Painting comes last so that it shows all the settings above.
    button->PaintNow();
}

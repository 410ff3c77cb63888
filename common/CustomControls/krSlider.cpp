/*
 * Applies the application's colours and content scale to a slider; the constructor goes through
 * the same static function that restyles a plain gxSlider.
 */
#include "krSlider.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

krSlider::krSlider(wxWindow* parent, int id, int value, int minimum, int maximum, wxSize size,
                   bool vertical)
    : gxSlider(parent, id, value, minimum, maximum, size, vertical)
{
    SetSliderStyle(this);
}

void krSlider::SetSliderStyle(gxSlider* slider)
{
    if (!slider)
        return;
    slider->SetColours(wxColour(0, 0, 109), wxColour(112, 112, 112), wxColour(80, 80, 80),
                       g_ColorScheme.GetForegroundColor());
    // The scale is handed over as a factor, not as sizes already multiplied.
    slider->SetContentScaleFactor(g_ContentScaleFactor);
    slider->SetBackgroundColour(g_ColorScheme.GetControlBackgroundColor());
}

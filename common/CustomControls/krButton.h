#pragma once

#include "CustomControls/gxButton.h"

// The base library's button in the application's look: white text on dark blue in a grey
// frame with round corners, the interface font, sized for the content scale.
class krButton : public gxButton
{
public:
    krButton(wxWindow* parent, int id, wxString label, wxSize size);

    // Gives any button that look; null is ignored.
    static void SetButtonStyle(gxButton* button);
};

#pragma once

#include "CustomControls/gxButton.h"

// The push button of every live control panel: a dark blue face in a grey border with white
// text; pressed, the border turns white; disabled, the face darkens and the text turns grey.
// Buttons of one size look alike on every panel.
class krCPButton : public gxButton
{
public:
    krCPButton(wxWindow* parent, int id, wxString label, wxSize size = wxDefaultSize);
};

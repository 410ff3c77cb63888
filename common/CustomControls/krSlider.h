#pragma once

#include "CustomControls/gxSlider.h"

// The base library's slider in the application's look: a grey value part, a dark track beyond
// the gripper and a dark blue gripper, sized for the content scale.
class krSlider : public gxSlider
{
public:
    krSlider(wxWindow* parent, int id, int value, int minimum, int maximum, wxSize size,
             bool vertical);

    // Gives any slider that look; null is ignored.
    static void SetSliderStyle(gxSlider* slider);
};

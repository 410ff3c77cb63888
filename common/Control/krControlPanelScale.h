#pragma once

#include "KorvidObjects/krGlobals.h"

// A fixed size or border of the control panels, given in pixels, at the interface's scale.
inline int krScaled(int pixels)
{
    return static_cast<int>(static_cast<float>(pixels) * g_ContentScaleFactor);
}

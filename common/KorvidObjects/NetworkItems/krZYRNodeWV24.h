#pragma once

#include "krThirdGenerationModel.h"

// The 24-port stand-alone node of the third generation: redundant DMX and serial LEDs, no
// port LED intensity, no port-status reporting and no pictures.
class krZYRNodeWV24 : public krThirdGenerationModel<24>
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNodeWV24);

public:
    krZYRNodeWV24();
    ~krZYRNodeWV24() override;

    // None: the device view has nothing to draw.
    const char* GetSVGDataStringFront() override;
    const char* GetSVGDataStringBack() override;
};

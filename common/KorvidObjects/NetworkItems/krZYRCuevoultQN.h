#pragma once

#include "krThirdGenerationModel.h"

// The four-port show-storage device of the third generation, its ports on the back. Its port
// LEDs have no intensity setting, though the global record still carries one.
class krZYRCuevoultQN : public krThirdGenerationModel<4>
{
    wxDECLARE_DYNAMIC_CLASS(krZYRCuevoultQN);

public:
    krZYRCuevoultQN();
    ~krZYRCuevoultQN() override;

    const char* GetSVGDataStringFront() override;
    const char* GetSVGDataStringBack() override;
    // The ports of the back; the body is not clickable.
    void FillClickRegionList(krClickRegionList* list) override;
};

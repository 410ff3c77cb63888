#pragma once

#include "krThirdGenerationModel.h"

// The eight-port third-generation node, its ports on the front, each with a status LED window
// below its socket. As a slave unit of a switch it shows the unit's front and no back.
class krZYRNode8q : public krThirdGenerationModel<8>
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNode8q);

public:
    krZYRNode8q();
    ~krZYRNode8q() override;

    const char* GetSVGDataStringFront() override;
    const char* GetSVGDataStringBack() override;
    void FillClickRegionList(krClickRegionList* list) override;
    // Over each port region: before the picture the port's status-LED colour behind its LED
    // window, after it the glyph of the port's state.
    void DrawNodeAddOns(wxGraphicsContext* context, float scale, krClickRegion* region, wxFont font,
                        bool foreground) override;
};

#pragma once

#include "CustomProperties/krInputPortProperty.h"
#include "CustomProperties/krOutputPortProperty.h"
#include "krZYRNodeV2.h"

#include <array>

// The show-storage device: two DMX inputs (no packet port number) before two DMX outputs
// (packet port numbers 0 and 1); it has no lock, no backlight and no ID of its own.
class krZYRCuevaultKorvid : public krZYRNodeV2
{
    wxDECLARE_DYNAMIC_CLASS(krZYRCuevaultKorvid);

public:
    krZYRCuevaultKorvid();
    ~krZYRCuevaultKorvid() override;

    // Macros 0 to 3; macro 2 numbers the outputs from the start universe.
    void SetMacro(int macro, int startUniverse, int universeType) override;

private:
    std::array<krInputPortProperty, 2> m_inputPorts;
    std::array<krOutputPortProperty, 2> m_outputPorts;
};

#pragma once

#include "krThirdGenerationModel.h"

// The four-port DMX unit that is part of a QN switch; only its switch makes it. It has no
// pictures of its own.
class krZYRNode4qSlave : public krThirdGenerationModel<4>
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNode4qSlave);

public:
    krZYRNode4qSlave();
    ~krZYRNode4qSlave() override;
};

#pragma once

#include "KorvidObjects/krZYRNode.h"

// The second node generation: Node Generation 3 or 2 after the soft-patch generation setting
// until the device's global settings say which; view output from software version 2.07 on.
class krZYRNodeV2 : public krZYRNode
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNodeV2);

public:
    // The software version from which a device reports what its ports output.
    static constexpr int kViewOutputVersion = 207;

    krZYRNodeV2();

    bool HasViewOutput() override;
    // The number of a software version text ("V 2.07" is 207): the part after its last blank,
    // without dots and trailing non-digits; -1 when it does not start with a digit. A number
    // too long for an int counts as INT_MAX.
    static int GetVersionNumber(const wxString& version);
};

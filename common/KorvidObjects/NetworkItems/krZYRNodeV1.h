#pragma once

#include "KorvidObjects/krZYRNode.h"

// The first node generation: Node Generation 1 for the node's whole life, no lock and no
// backlight, no programming password.
class krZYRNodeV1 : public krZYRNode
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNodeV1);

public:
    krZYRNodeV1();

    // Programming starts at once with the global settings packet, never with the password
    // packet; all is not used, as the device takes every setting in each run.
    void Program(bool all) override;
    // The device has no programming password.
    void ProgramPassword(const wxString& oldPassword, const wxString& newPassword) override {}
};

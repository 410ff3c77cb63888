/*
 * Configures a five-port model and applies port macros from one shared table.
 */
#include "krOKVNode5.h"

#include "krPortMacroTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(krOKVNode5, krZYRNodeV2);

namespace
{
using P = krMacroPort;

// The uniform macro 3 would give 5 / 2 = 2 inputs; this exception makes it three inputs and two
// outputs.
const krPortMacroTable kMacros(3, {{3, {P::In(0), P::In(1), P::In(2), P::Out(0), P::Out(1)}}});

// The family's initial backlight, "Always On".
constexpr int kBacklightAlwaysOn = 1;
} // namespace

krOKVNode5::krOKVNode5()
{
    krNodeModelSetup::HideLockBacklightAndId(*this);
    // Has to follow the call above, which sets the backlight to 0.
    BacklightProperty().SetValue(kBacklightAlwaysOn);
    IPAddressProperty().SetFlags(gxPROP_COLUMN | gxPROP_TELL_OWNER);
    Build("OKV Orrin ORST/ORSR", 0x0B12, false);
}

krOKVNode5::~krOKVNode5() = default;

void krOKVNode5::SetMacro(int macro, int startUniverse, int universeType)
{
    kMacros.Apply(*this, macro, startUniverse, universeType);
}

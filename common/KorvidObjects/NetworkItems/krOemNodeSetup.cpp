/*
 * Gives OEM models their common property values and one shared macro table, on top of the general
 * model setup.
 */
#include "krOemNodeSetup.h"

#include "krPortMacroTable.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"

namespace
{
// "30 Seconds" among the backlight choices.
constexpr int kBacklightThirtySeconds = 4;
} // namespace

namespace krOemNodeSetup
{
void ShowTarvelSettings(krZYRNode& node)
{
    node.NodeGenerationProperty().SetFlags(gxPROP_HIDDEN);
    node.BacklightProperty().SetValue(kBacklightThirtySeconds);
}

void HideTarvelSettings(krZYRNode& node)
{
    krNodeModelSetup::HideLockBacklightAndId(node);
    // Runs second, since the call above leaves the backlight at 0.
    ShowTarvelSettings(node);
}

void SetBrandColour(krZYRNode& node)
{
    node.ColorProperty().SetValue(vuRorozer4AriveZavavu::GetZYRColor());
}
} // namespace krOemNodeSetup

const krPortMacroTable& krTarvelThreePortMacros()
{
    using P = krMacroPort;
    // The uniform split would give 3 / 2 = 1 input, so macro 3 is listed as an exception.
    static const krPortMacroTable macros(3, {{3, {P::In(0), P::In(1), P::Out(0)}}});
    return macros;
}

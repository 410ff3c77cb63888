/*
 * Sets up the first-generation one-port node and applies its macros from a table shared with
 * krZYRNode1r.
 */
#include "krZYRNode1.h"

#include "krPortMacroTable.h"

#include "KorvidObjects/krUniverseHelper.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode1, krZYRNodeV1);

krZYRNode1::krZYRNode1()
{
    SetMacroMask(kMacroMask);
    m_itemType.SetValue("ZYR Korvid node1");
    SetDeviceCode(kDeviceCode);
    AddPort();
}

void krZYRNode1::SetMacro(int macro, int startUniverse, int universeType)
{
    // With any other universe type the call does nothing and the port keeps its settings.
    if (universeType == krUNIVERSE_ARTNET)
        krSinglePortMacros().Apply(*this, macro, startUniverse, universeType);
}

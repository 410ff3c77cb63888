#include "krZYRNode1.h"

#include "krPortMacroTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode1, krZYRNodeV1);

namespace
{
constexpr int kArtNet = 1;
} // namespace

krZYRNode1::krZYRNode1()
{
    SetMacroMask(kMacroMask);
    m_itemType.SetValue("ZYR Korvid node1");
    SetDeviceCode(kDeviceCode);
    AddPort();
}

void krZYRNode1::SetMacro(int macro, int startUniverse, int universeType)
{
    if (universeType == kArtNet)
        krSinglePortMacros().Apply(*this, macro, startUniverse, universeType);
}

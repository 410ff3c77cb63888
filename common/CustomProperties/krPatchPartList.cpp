#include "krPatchPartList.h"

#include "krPatchProperty.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverseHelper.h"

const krPatchProperty* krPatchPartList::FindPart(int n) const
{
    if (n < 0 || static_cast<size_t>(n) >= GetPatchPartCount())
        return nullptr;
    return &GetPatchPart(static_cast<size_t>(n));
}

int krPatchPartList::GetAddress(int n) const
{
    const krPatchProperty* part = FindPart(n);
    return part ? part->GetAddress() : -2;
}

int krPatchPartList::GetDefaultAlign(int n) const
{
    const krPatchProperty* part = FindPart(n);
    return part ? part->GetDefaultAlign() : 0;
}

krUniverse* krPatchPartList::GetUniverse(int n) const
{
    const krPatchProperty* part = FindPart(n);
    if (!part || !g_UniverseList)
        return nullptr;
    return krUniverseHelper::GetUniverse(g_UniverseList->GetPool(), part->GetUniverseType(),
                                         part->GetUniverse());
}

#include "krPatchPartList.h"

#include "krPatchProperty.h"
#include "KorvidObjects/krUniverse.h"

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
    // Through the list's index, which finds the universe a walk of the list would: a fixture
    // asks once per parameter as it binds them, and a walk of a long universe list for each was
    // close to half the time of loading a large show's fixtures.
    const krPatchProperty* part = FindPart(n);
    return part ? krUniverse::FindUniverse(part->GetUniverse(), part->GetUniverseType()) : nullptr;
}

#pragma once

#include <cstddef>

class krPatchProperty;
class krUniverse;

// The patch parts of one owner, in part order, as the property that holds them offers them. A
// part reads two such lists: its own owner's (found among the owner's properties), so that a
// universe another of its parts still names keeps the owner's subscription; and the one of the
// fixture handled just before its own, which a patch text continues from.
class krPatchPartList
{
public:
    virtual size_t GetPatchPartCount() const = 0;
    // The part at position n, which must exist.
    virtual const krPatchProperty& GetPatchPart(size_t n) const = 0;

    // The address of part n whatever its patch mode; -2 when there are fewer than n + 1 parts.
    int GetAddress(int n) const;
    // The channel count of part n; 0 when there is no such part.
    int GetDefaultAlign(int n) const;
    // The universe of g_UniverseList that part n names (never created); null when it names
    // none or there is no such part.
    krUniverse* GetUniverse(int n) const;

protected:
    ~krPatchPartList() = default;

    // The part at position n; null when there is none.
    const krPatchProperty* FindPart(int n) const;
};

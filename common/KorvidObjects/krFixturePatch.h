#pragma once

#include "krUniverseHelper.h"

#include <wx/string.h>

#include <vector>

// One patch part of a fixture as the show's reports read it.
struct krFixturePatchPart
{
    // The library's name of the part ("All" for a fixture of one part).
    wxString name;
    // The first channel, 1-based; -1 (or 0) while the part is unpatched.
    int address = -1;
    // The number of channels the part takes.
    int align = 0;
    // The universe the part is patched to; krUNIVERSE_NONE for none.
    int universeType = krUNIVERSE_NONE;
    int universeIndex = krUNIVERSE_NONE;

    bool HasUniverse() const
    {
        return universeType != krUNIVERSE_NONE && universeIndex != krUNIVERSE_NONE;
    }
};

// What the show's reports (summary, CSV export, patch check) read of a fixture besides its
// text properties: its ID and its patch parts in part order. Fixtures implement it; the
// reports find them among the show's objects by it.
class krFixturePatch
{
public:
    virtual int GetFixtureID() const = 0;
    virtual std::vector<krFixturePatchPart> GetFixturePatchParts() const = 0;

protected:
    ~krFixturePatch() = default;
};

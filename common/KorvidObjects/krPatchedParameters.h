#pragma once

#include <wx/string.h>

#include <vector>

// What the soft-patch editor reads of a show object that is a fixture: its "GenericID" and,
// for each patch part in part order, where the part is patched and the names of its channels
// as the fixture library gives them (fine channels included). The fixtures implement it.
class krPatchedParameters
{
public:
    struct Part
    {
        // False for a part that is not patched or is patched to a node port.
        bool patchedToUniverse = false;
        int universeIndex = -1;
        int universeType = -1;
        // 1-based DMX address of the part's first channel.
        int startAddress = 1;
        int channelCount = 0;
        std::vector<wxString> channelNames;
    };

    virtual ~krPatchedParameters() = default;

    virtual int GetFixtureID() const = 0;
    virtual std::vector<Part> GetPatchParts() const = 0;
};

#pragma once

#include <vector>

class krUniverse;

// A run of channels that one patch part of a fixture takes in a universe.
struct krPatchSpan
{
    // The first channel, 1-based.
    int address;
    int channelCount;
    // The part's index in its fixture.
    int part;
};

// What a universe asks of a fixture: the fixture's side of its subscription and the channels
// it has patched. Fixtures implement it; a universe ignores other subscribers and other
// objects of the pool in these respects.
class krUniverseFixture
{
public:
    // The universe is being deleted: the fixture forgets it in every parameter and in its list
    // of subscribed universes.
    virtual void SubscribedUniverseDeleted(krUniverse* universe) = 0;
    // The patch parts of the fixture patched to the universe with an address.
    virtual std::vector<krPatchSpan> GetPatchSpansInUniverse(const krUniverse* universe) const = 0;

protected:
    ~krUniverseFixture() = default;
};

#pragma once

// The fixture's side of the pairing between a fixture and a network item ("hybrid partner").
// A network item pairs only with objects that implement it.
class krHybridPartner
{
public:
    // Drops the fixture's side of the pairing and empties its "Partner" text.
    virtual void ClearHybridPartner() = 0;

protected:
    ~krHybridPartner() = default;
};

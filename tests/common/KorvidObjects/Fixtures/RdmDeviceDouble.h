/*
 * Plays an RDM device that is online and fully read, and keeps both ends of a match in step. Match
 * sets the two pointers and gives the fixture the UID; RemoveMatchInfo logs its force flag, then
 * clears both pointers.
 */
#pragma once

#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krFixtureRdm.h"
#include "Object/gxObjectWithProperties.h"

#include <vector>

namespace krTest
{
// A matched RDM device that the pool can hold and select.
class RdmDeviceDouble : public gxObjectWithProperties, public krFixtureRdmDevice
{
public:
    unsigned long long GetRdmUid() const override { return 0x010203040506; }
    bool IsOnline() const override { return true; }
    bool HasReadAllInformation() const override { return true; }
    void SetFixtureMatchMark() override {}
    void MatchWithFixture(krFixture*, bool, bool, bool) override {}
    void RemoveMatchInfo(bool force) override
    {
        removals.push_back(force);
        if (matched)
            matched->SetMatchedRdmDevice(nullptr);
        matched = nullptr;
    }
    // Clears this side alone; a fixture that still points here must clear its own pointer.
    void ForgetMatchedFixture() override { matched = nullptr; }

    void Match(krFixture& fixture)
    {
        matched = &fixture;
        fixture.SetMatchedRdmDevice(this);
        fixture.SetRdmUid(GetRdmUid());
        fixture.SetRdmUidText("0102-03040506");
    }

    krFixture* matched = nullptr;
    std::vector<bool> removals;
};
} // namespace krTest

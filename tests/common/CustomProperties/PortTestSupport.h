#pragma once

#include "../KorvidObjects/UniverseTestSupport.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krGlobals.h"

#include <cstddef>

namespace krTest
{
// A show for port tests; the RDM settings a port reads are put back after each test.
class PortShow : public UniverseShow
{
protected:
    void TearDown() override
    {
        g_RdmMode = 0;
        g_GlobalRDMEnabled = false;
        UniverseShow::TearDown();
    }

    // How many of the show's universes list the object among their subscribers; only the
    // address is compared, so it may be that of a deleted object.
    size_t UniversesHolding(const void* object)
    {
        size_t holding = 0;
        for (gxObjectWithProperties* item : *pool.GetPool())
            if (auto* universe = wxDynamicCast(item, krUniverse))
                for (gxObjectWithProperties* subscriber : *universe->GetSubscribers()->GetPool())
                    holding += subscriber == object ? 1 : 0;
        return holding;
    }
};
} // namespace krTest

#pragma once

#include "../KorvidObjects/UniverseTestSupport.h"

#include "Socket/krUniverseReceiveThread.h"

namespace krTest
{
// Routes a deleted universe to a receive thread's table, as the main window does.
class ReceiveRoutingServices : public UniverseServicesRecorder
{
public:
    void ForgetReceiveLookup(int type, krUniverse* universe) override
    {
        UniverseServicesRecorder::ForgetReceiveLookup(type, universe);
        if (thread)
            thread->RemoveLUTEntry(universe);
    }

    krUniverseReceiveThread* thread = nullptr;
};
} // namespace krTest

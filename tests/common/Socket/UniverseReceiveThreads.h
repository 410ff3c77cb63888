#pragma once

#include "AcnGoldenPackets.h"
#include "ShownetTestSupport.h"
#include "SocketTestSupport.h"

#include "../KorvidObjects/UniverseTestSupport.h"

#include "KorvidObjects/krArtNetPacket.h"
#include "KorvidObjects/krUniverse.h"
#include "Socket/krACNReceiveThread.h"
#include "Socket/krArtNetReceiveThread.h"
#include "Socket/krArtNetSocket.h"
#include "Socket/krShownetReceiveThread.h"
#include "Socket/krShownetSocket.h"

#include <cstdint>
#include <vector>

namespace krTest
{
// A frame for universe number of the type with every channel at level.
inline std::vector<uint8_t> UniverseFrame(int type, int number, uint8_t level)
{
    const std::vector<uint8_t> values(512, level);
    switch (type)
    {
    case krUNIVERSE_ARTNET:
        return ArtDmxPacket(values, -1, static_cast<uint16_t>(number));
    case krUNIVERSE_SACN:
        return AcnPacket(static_cast<unsigned int>(number), values);
    default:
        return ShownetPacket((number - 1) * 512 + 1, 512, ShownetRuns(512, level));
    }
}

// The port the receive thread of the type listens on.
inline uint16_t UniversePort(int type)
{
    switch (type)
    {
    case krUNIVERSE_ARTNET:
        return krArtNet::kPort;
    case krUNIVERSE_SACN:
        return krAcnSocket::kPort;
    default:
        return krShownetSocket::kPort;
    }
}

// The receive threads of the three DMX protocols, each on its socket, posting to one event
// sink; as universe services, a deleted universe goes to the table of its type's thread, as
// the main window routes it. Set as g_UniverseServices before universes are deleted.
class UniverseReceiveThreads : public UniverseServicesRecorder
{
public:
    // Opens the sockets and starts the threads; false when one fails.
    bool Start()
    {
        return artNetSocket.Init() && acnSocket.IsOk() && shownetSocket.Init() &&
               artNetThread.Start() && acnThread.Start() && shownetThread.Start();
    }

    // Stops the threads and handles what they posted.
    bool Stop()
    {
        const bool stopped = artNetThread.Stop() & acnThread.Stop() & shownetThread.Stop();
        events.Deliver();
        return stopped;
    }

    void ForgetReceiveLookup(int type, krUniverse* universe) override
    {
        switch (type)
        {
        case krUNIVERSE_ARTNET:
            artNetThread.RemoveLUTEntry(universe);
            return;
        case krUNIVERSE_SACN:
            acnThread.RemoveLUTEntry(universe);
            return;
        default:
            shownetThread.RemoveLUTEntry(universe);
            return;
        }
    }

    EventSink events;
    krArtNetSocket artNetSocket{&events};
    krArtNetReceiveThread artNetThread{&events, &artNetSocket};
    AcnSocket acnSocket{&events};
    krACNReceiveThread acnThread{&events, &acnSocket};
    krShownetSocket shownetSocket{&events};
    krShownetReceiveThread shownetThread{&events, &shownetSocket};
};
} // namespace krTest

#pragma once

#include "ArtDmxPacket.h"
#include "EventRecorder.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseServices.h"
#include "KorvidObjects/krUniverseSettings.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

namespace krTest
{
// Records what universes ask of the sockets, threads and plan view.
class UniverseServicesRecorder : public krUniverseServices
{
public:
    struct Forgotten
    {
        int type;
        krUniverse* universe;
        // Whether another thread found the look-up guard taken during the call.
        bool guardHeld;
    };

    void JoinAcnUniverse(unsigned int universe) override { joined.push_back(universe); }
    void LeaveAcnUniverse(unsigned int universe) override { left.push_back(universe); }
    void PlaceNewObject(gxCanvasObjectWithProperties* object) override
    {
        placed.push_back(object);
        object->SetPosition(120, 80, false);
    }
    void SendUniverseInfo() override { ++universeInfoSent; }
    void ForgetReceiveLookup(int type, krUniverse* universe) override
    {
        bool busy = false;
        if (g_UniverseList)
        {
            std::thread probe([&] {
                const wxMutexError result = g_UniverseList->GetMutex().TryLock();
                busy = result == wxMUTEX_BUSY;
                if (result == wxMUTEX_NO_ERROR)
                    g_UniverseList->GetMutex().Unlock();
            });
            probe.join();
        }
        forgotten.push_back({type, universe, busy});
    }

    void ControlUniverseUsingString(krUniverse* universe, const wxString& text) override
    {
        controlled.push_back({universe, text});
    }

    void Clear()
    {
        controlled.clear();
        joined.clear();
        left.clear();
        placed.clear();
        universeInfoSent = 0;
        forgotten.clear();
    }

    std::vector<unsigned int> joined;
    std::vector<unsigned int> left;
    std::vector<gxCanvasObjectWithProperties*> placed;
    int universeInfoSent = 0;
    std::vector<Forgotten> forgotten;
    std::vector<std::pair<krUniverse*, wxString>> controlled;
};

// Hands an Art-Net frame to the universe as a receive thread does: a source that differs from
// the thread's cached last sender is announced first.
inline void FeedArtNet(krUniverse* universe, std::atomic<unsigned int>& cachedSender,
                       unsigned int address, const std::vector<uint8_t>& values)
{
    if (cachedSender.load() != address)
        universe->UpdateSender(address, &cachedSender);
    const std::vector<uint8_t> packet = ArtDmxPacket(values);
    universe->HandleArtNetDmx(packet.data(), packet.size(), address, 0);
}

// A show with its pool as g_Pool, its universe list as g_UniverseList and the services
// recorded; the settings start at their defaults. Every global it touches is put back.
class UniverseShow : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Pool = &pool;
        g_UniverseList = &universes;
        g_UniverseServices = &services;
        g_LastUniverseColorIndex = 0;
        g_ArtNetHex = true;
        g_StandardUniverseType = krUNIVERSE_ARTNET;
        g_LogEnabled = true;
        g_LogTime = 300;
        pool.AddReference(&poolEvents);
    }

    void TearDown() override
    {
        // Queued notices name universes that the clearing deletes.
        pool.DeletePendingEvents();
        pool.RemoveReference(&poolEvents);
        pool.RemoveAll(false, true, false);
        g_UniverseServices = nullptr;
        g_UniverseList = nullptr;
        g_Pool = nullptr;
        g_LastUniverseColorIndex = 0;
        g_ArtNetHex = true;
        g_StandardUniverseType = krUNIVERSE_ARTNET;
        g_LogEnabled = true;
        g_LogTime = 300;
    }

    // A universe in the pool and the list, named, without the look-up of GetUniverse.
    krUniverse* AddUniverse(int index, int type, const wxString& name)
    {
        auto* universe = new krUniverse;
        universe->IDProperty().SetValue(static_cast<unsigned int>(index));
        universe->TypeProperty().SetValue(type);
        universe->NameProperty().SetValue(name);
        universe->InitUniverseType();
        pool.PushBack(universe, true, false);
        return universe;
    }

    // The pool's 6002 notices delivered so far, by the object they name.
    std::vector<void*> AddedNotices() const
    {
        std::vector<void*> added;
        for (const EventRecorder::Record& record : poolEvents.events)
            if (record.type == gxEVT_POOL_CHANGED && record.value == gxPOOL_OBJECT_ADDED)
                added.push_back(record.data);
        return added;
    }

    gxPool pool{2147483647};
    krSingleTypeList universes{"Universe", &pool};
    UniverseServicesRecorder services;
    EventRecorder poolEvents;
};

// A show of universes and network items; the items are g_NetworkItemList, which the take-over
// worker walks.
class TakeOverShow : public UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        g_NetworkItemList = &networkItems;
    }

    void TearDown() override
    {
        g_NetworkItemList = nullptr;
        UniverseShow::TearDown();
    }

    krSingleTypeList networkItems{"Network Item", &pool};
};
} // namespace krTest

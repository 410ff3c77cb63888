#pragma once

// What the universe benchmarks share: the resident memory of the process, a show of Art-Net
// universes fed as the Art-Net receive thread feeds them, its ArtDmx packets and its clock.

#include "KorvidObjects/krArtNetPacket.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseTimer.h"
#include "Object/gxPool.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace krBench
{
constexpr int kFramesPerSecond = 44;
constexpr unsigned int kSender = 0x0A000001;
constexpr size_t kArtDmxHeader = 18;

// The resident memory of this process in bytes (VmRSS of /proc/self/status).
inline double ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    }
    return 0;
}

inline double ResidentMiB()
{
    return ResidentBytes() / (1024.0 * 1024.0);
}

// A full ArtDmx packet of 512 slots at level for port address 0.
inline std::vector<uint8_t> ArtDmx(uint8_t level = 0x80)
{
    std::vector<uint8_t> packet = {'A',  'r', 't', '-', 'N', 'e', 't', 0,    0x00,
                                   0x50, 0,   14,  0,   0,   0,   0,   0x02, 0x00};
    packet.resize(kArtDmxHeader + 512, level);
    return packet;
}

// Moves the universe clock on to the given 44th of a second.
inline void AdvanceClock(krUniverseTimer& clock, long round)
{
    clock.Update(clock.GetStart() + std::chrono::milliseconds(round * 1000 / kFramesPerSecond));
}

// The show's pool as g_Pool and its universe list as g_UniverseList, for the life of the
// object; the universes are made as network data makes them, with the settings' logging
// defaults (five minutes of history each).
class UniversePool
{
public:
    UniversePool()
    {
        g_Pool = &m_pool;
        g_UniverseList = &m_list;
    }
    ~UniversePool()
    {
        m_pool.RemoveAll(false, true, false);
        g_UniverseList = nullptr;
        g_Pool = nullptr;
    }
    UniversePool(const UniversePool&) = delete;
    UniversePool& operator=(const UniversePool&) = delete;

    // Universes first .. first + count - 1 of the type.
    std::vector<krUniverse*> Add(int type, int first, int count)
    {
        std::vector<krUniverse*> made;
        for (int index = first; index < first + count; ++index)
            made.push_back(krUniverse::GetUniverse(index, type));
        m_pool.DeletePendingEvents();
        return made;
    }

    krSingleTypeList& GetList() { return m_list; }

private:
    gxPool m_pool{2147483647};
    krSingleTypeList m_list{"Universe", &m_pool};
};

// A show of count Art-Net universes and the receive thread's table of them.
class UniverseShow
{
public:
    explicit UniverseShow(int count) { Make(count); }
    // The program's pool and universe list without a universe, until Make.
    UniverseShow() = default;

    // Makes count universes; once only.
    void Make(int count)
    {
        m_table = std::vector<TableEntry>(static_cast<size_t>(count));
        m_pool.Add(krUNIVERSE_ARTNET, 0, count);
        wxMutexLocker lock(m_pool.GetList().GetMutex());
        for (int index = 0; index < count; ++index)
            m_table[static_cast<size_t>(index)].universe =
                krUniverse::FindUniverseLocked(index, krUNIVERSE_ARTNET);
    }

    // One datagram of the receive thread for the universe: its ArtDmx parsed once into a
    // frame, which the universe takes with the cached sender.
    void Receive(int index, const std::vector<uint8_t>& packet)
    {
        wxMutexLocker lock(m_pool.GetList().GetMutex());
        TableEntry& entry = m_table[static_cast<size_t>(index)];
        krArtNet::ArtDmx dmx;
        if (!krArtNet::ArtDmx::Unpack(packet.data(), packet.size(), dmx))
            return;
        krUniverseFrame frame;
        frame.values = dmx.data;
        frame.slots = static_cast<unsigned int>(dmx.slots);
        frame.address = kSender;
        frame.sequence = dmx.sequence;
        frame.timeStamp = krUniverseTimer::GetClockMs();
        entry.universe->ReceiveFrames(&frame, 1, entry.cachedSender);
    }

private:
    // One entry of the receive thread's look-up table: the universe and its cached last sender.
    struct TableEntry
    {
        krUniverse* universe = nullptr;
        std::atomic<unsigned int> cachedSender{0};
    };

    UniversePool m_pool;
    std::vector<TableEntry> m_table;
};
} // namespace krBench

/*
 * Translates a switch port to and from its part of the whole-switch record and compares the two.
 * Mode, MA-Net block and filter flag lie in the port's own block, but the universe map is shared:
 * byte u belongs to universe u and holds one bit per port. Writing must therefore leave the other
 * ports' bits alone. Reading replaces the port's settings except label and alias, and verifying
 * accepts a record that matches what filling would send, as far as the mode makes it matter.
 */
#include "krSwitchPortProperty.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krZyrSwitchRecords.h"
#include "Object/gxPool.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>

namespace
{
using UniverseMap = std::bitset<tZyrSwitch8PR::kUniverseCount>;

// The other modes are sent as mode + 1: Disabled 0, Normal 1, Loop 2, Filter 3. Monitor would give
// 4 by that rule but is sent as 5, so it is treated apart in all three record methods.
constexpr uint8_t kModeCodeMonitor = 5;

bool IsPortPosition(int position)
{
    return position >= 0 && static_cast<size_t>(position) < tZyrSwitch8PR::kBlockCount;
}

// A universe the list still refers to: one the pool holds. Removing a universe from the show
// leaves the list's reference behind; it is then passed over.
const krUniverse* LiveUniverse(gxObjectWithProperties* object)
{
    // The pool is asked before the cast because dynamic_cast reads the object, and a reference
    // left behind by a removed universe must not be followed.
    if (!object || !g_Pool || !g_Pool->HasObject(object))
        return nullptr;
    return dynamic_cast<const krUniverse*>(object);
}

// The filter universes the universe map can carry: Art-Net universes 0 to 255. Others (sACN
// universes read from a file, Art-Net universes from 256 on) have no map byte.
UniverseMap CarriedUniverses(const gxObjectWithPropertiesPool& list)
{
    // A set of numbers, so neither the order of the list nor a universe listed twice makes a
    // difference when ports are compared.
    UniverseMap carried;
    for (gxObjectWithProperties* object : list)
    {
        const krUniverse* universe = LiveUniverse(object);
        if (!universe || universe->GetType() != krUNIVERSE_ARTNET)
            continue;
        const int number = universe->GetIndex();
        if (number >= 0 && static_cast<size_t>(number) < carried.size())
            carried.set(static_cast<size_t>(number));
    }
    return carried;
}

UniverseMap PortBits(const tZyrSwitch8PR& record, int position)
{
    UniverseMap bits;
    // For position 2 a map byte of 0x05 gives (5 >> 2) & 1 = 1, so the universe is in the set;
    // 0x03 gives 0.
    for (size_t u = 0; u < bits.size(); ++u)
        bits.set(u, (record.MapByte(u) >> position) & 1);
    return bits;
}

bool MaNetBlocked(const uint8_t* block)
{
    // A range that mixes 0xFF with other values is neither blocked here nor open in MaNetOpen.
    // Reading takes it as not blocked, and verifying fails on it whatever the setting.
    for (size_t i = 0; i < tZyrSwitch8PR::kBlockMaNetLength; ++i)
        if (block[tZyrSwitch8PR::kBlockMaNet + i] != 0xFF)
            return false;
    return true;
}

bool MaNetOpen(const uint8_t* block)
{
    for (size_t i = 0; i < tZyrSwitch8PR::kBlockMaNetLength; ++i)
        if (block[tZyrSwitch8PR::kBlockMaNet + i] != 0)
            return false;
    return true;
}
} // namespace

void krSwitchPortProperty::FillProgramSwitchPacket(tZyrSwitch8PR* record, int position)
{
    if (!record || !IsPortPosition(position))
        return;
    uint8_t* block = record->Block(static_cast<size_t>(position));
    // Clearing first gives every byte not set below a defined value; an open MA-Net and a filter
    // that is off rely on these zeros.
    std::fill(block, block + tZyrSwitch8PR::kBlockLength, 0);
    if (m_settings.maNetBlock)
        std::fill_n(block + tZyrSwitch8PR::kBlockMaNet, tZyrSwitch8PR::kBlockMaNetLength, 0xFF);
    block[tZyrSwitch8PR::kBlockMode] = m_settings.mode == kModeMonitor
                                           ? kModeCodeMonitor
                                           : static_cast<uint8_t>(m_settings.mode + 1);
    const uint8_t bit = static_cast<uint8_t>(1u << position);
    UniverseMap passed;
    if (m_settings.artNetFilter)
    {
        block[tZyrSwitch8PR::kBlockArtNetFilter] = 1;
        // With the filter on, only listed universes pass, so an empty list passes none. With it
        // off, the port's bit is set for all universes.
        passed = CarriedUniverses(m_settings.filterUniverses);
    }
    else
    {
        passed.set();
    }
    for (size_t u = 0; u < passed.size(); ++u)
    {
        uint8_t& mapByte = record->MapByte(u);
        // Only this port's bit changes. At position 2 the bit is 0x04: a map byte 0x03 becomes
        // 0x07 when the universe passes, and 0x07 becomes 0x03 when it does not.
        mapByte = passed[u] ? (mapByte | bit) : (mapByte & ~bit);
    }
}

void krSwitchPortProperty::ReadPrPort(const tZyrSwitch8PR* record, int position)
{
    if (!record || !IsPortPosition(position))
        return;
    const uint8_t* block = record->Block(static_cast<size_t>(position));
    const uint8_t code = block[tZyrSwitch8PR::kBlockMode];
    m_settings.mode = code == kModeCodeMonitor ? kModeMonitor : code - 1;
    m_settings.maNetBlock = MaNetBlocked(block) ? 1 : 0;
    // Depends on the mode assigned just above: outside Filter the record's filter flag is dropped.
    m_settings.artNetFilter =
        (block[tZyrSwitch8PR::kBlockArtNetFilter] & 1) && m_settings.mode == kModeFilter ? 1 : 0;
    // Emptied before the early return, so a port read without a filter keeps no old universes.
    m_settings.filterUniverses.clear();
    if (!m_settings.artNetFilter)
        return;
    const UniverseMap bits = PortBits(*record, position);
    // A set bit for which GetUniverse yields no universe is passed over, so the list can end up
    // shorter than the map.
    for (size_t u = 0; u < bits.size(); ++u)
        if (bits[u])
            if (krUniverse* universe =
                    krUniverse::GetUniverse(static_cast<int>(u), krUNIVERSE_ARTNET))
                m_settings.filterUniverses.push_back(universe);
}

bool krSwitchPortProperty::VerifyPrPort(const tZyrSwitch8PR* record, int position)
{
    if (!record || !IsPortPosition(position))
        return false;
    const uint8_t* block = record->Block(static_cast<size_t>(position));
    const uint8_t code = block[tZyrSwitch8PR::kBlockMode];
    if (code == kModeCodeMonitor)
    {
        if (m_settings.mode != kModeMonitor)
            return false;
    }
    else if (code != m_settings.mode + 1)
    {
        return false;
    }
    else if (code == 0)
    {
        // Code 0 has already matched mode -1, so both sides are Disabled and the remaining fields
        // do not count.
        return true;
    }
    // The setting picks the test, so an open port needs all zeros and not merely the absence of a
    // full block.
    if (!(m_settings.maNetBlock ? MaNetBlocked(block) : MaNetOpen(block)))
        return false;
    // Filling writes the filter flag in any mode, but it is compared in Filter only, just as
    // reading ignores it elsewhere.
    if (m_settings.mode != kModeFilter)
        return true;
    const bool filterOn = block[tZyrSwitch8PR::kBlockArtNetFilter] & 1;
    if (filterOn != (m_settings.artNetFilter != 0))
        return false;
    if (!filterOn)
        return true;
    // Only what the map can carry is compared: universes it has no byte for were never sent.
    return PortBits(*record, position) == CarriedUniverses(m_settings.filterUniverses);
}

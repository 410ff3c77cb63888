/*
 * Writes a port into its block of the whole-switch records, reads it back and compares the two.
 * Both record versions share the block layout, and the V3 methods also carry auto trunking. One
 * 16-bit word holds either the VLAN or the loop partner, so it means something only together with
 * the mode. The two block finders check the index before any byte is touched, and for received
 * records the length too.
 */
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/krZyrSwitchRecords.h"
#include "Object/gxWireFields.h"
#include "krSwitchTGPortProperty.h"

namespace
{
using Block = tZyrSwitchTGBlock;

// The block of index i, or null for an index outside the record or a length that does not
// reach the end of the block.
template <class Record>
const uint8_t* ReceivedBlock(const Record* record, int i, size_t length)
{
    if (!record || i < 0 || static_cast<size_t>(i) >= Record::kBlockCount)
        return nullptr;
    // Offset just past block i: block 0 needs kPortBlocks plus one block length, block 2 needs
    // three. A record cut inside the block is refused as a whole.
    const size_t end = Record::kPortBlocks + Record::kBlockLength * (static_cast<size_t>(i) + 1);
    return length >= end ? record->Block(static_cast<size_t>(i)) : nullptr;
}

template <class Record>
uint8_t* WritableBlock(Record* record, int i)
{
    // No length is passed here, so the caller must provide a complete record.
    if (!record || i < 0 || static_cast<size_t>(i) >= Record::kBlockCount)
        return nullptr;
    return record->Block(static_cast<size_t>(i));
}

int BlockMode(const uint8_t* block)
{
    // Modes are stored one higher, so that Disabled (-1) fits a byte as 0 and Normal is 1.
    return block[Block::kMode] - 1;
}

int BlockWord(const uint8_t* block)
{
    return GetU16LE(block + Block::kVlanOrPartner);
}
} // namespace

void krSwitchTGPortProperty::FillBlock(uint8_t* block)
{
    block[Block::kMode] = static_cast<uint8_t>(m_mode + 1);
    block[Block::kPortType] = static_cast<uint8_t>(m_portType);
    // The word is written only where the mode gives it a meaning. Otherwise, and for Trunk/Loop
    // without a partner, it keeps what the caller's record held. Partners are stored from 1: index
    // 2 is written as 3, which leaves 0 free for none.
    if (m_mode == Normal || m_mode == IGMP)
        PutU16LE(block + Block::kVlanOrPartner, static_cast<unsigned int>(m_vlan));
    else if (m_mode == TrunkLoop && m_loopPartner != -1)
        PutU16LE(block + Block::kVlanOrPartner, static_cast<unsigned int>(m_loopPartner + 1));
}

void krSwitchTGPortProperty::FillProgramSwitchPacket(tZyrProgramSwitchV2* record, int i)
{
    if (uint8_t* block = WritableBlock(record, i))
        FillBlock(block);
}

void krSwitchTGPortProperty::FillProgramSwitchPacket(tZyrProgramSwitchV3* record, int i)
{
    if (uint8_t* block = WritableBlock(record, i))
    {
        FillBlock(block);
        block[Block::kAutoTrunk] = m_autoTrunking ? 1 : 0;
    }
}

void krSwitchTGPortProperty::ReadBlock(const uint8_t* block, bool v3)
{
    m_mode = BlockMode(block);
    m_portType = block[Block::kPortType];
    // From a V3 record an auto-only port takes 100 MBit (1) and 10 MBit (2) as Auto; 3 and above
    // are kept.
    if (v3 && m_autoOnly && m_portType < TypeFiber)
        m_portType = TypeAuto;
    const int word = BlockWord(block);
    // For Trunk/Loop, word 3 means partner index 2, or none if this port itself has index 2. Word
    // 0 clears the partner from a V2 record but leaves it alone from a V3 one. Only this port
    // changes; the partner port is not told.
    if (m_mode == Normal || m_mode == IGMP)
        m_vlan = word;
    else if (m_mode == TrunkLoop && !(v3 && word == 0))
        m_loopPartner = word == GetPortIndex() + 1 ? -1 : ValidPartner(word - 1);
}

void krSwitchTGPortProperty::ReadTgPort(const tZyrProgramSwitchV2* record, int i, size_t length)
{
    if (const uint8_t* block = ReceivedBlock(record, i, length))
        ReadBlock(block, false);
}

void krSwitchTGPortProperty::ReadTgPort(const tZyrProgramSwitchV3* record, int i, size_t length)
{
    if (const uint8_t* block = ReceivedBlock(record, i, length))
    {
        ReadBlock(block, true);
        // Only the lowest bit counts; the others are ignored.
        m_autoTrunking = (block[Block::kAutoTrunk] & 1) != 0;
    }
}

bool krSwitchTGPortProperty::VerifyTgPort(const tZyrProgramSwitchV2* record, int i, size_t length)
{
    const uint8_t* block = ReceivedBlock(record, i, length);
    // Once the modes are known to agree, the word can be judged by m_mode below.
    if (!block || BlockMode(block) != m_mode || block[Block::kPortType] != m_portType)
        return false;
    const int word = BlockWord(block);
    switch (m_mode)
    {
    case Normal:
        // A port without VLAN accepts any number here, but an IGMP port must match in any case.
        return m_noVLAN || word == m_vlan;
    case IGMP:
        return word == m_vlan;
    case TrunkLoop:
        // Word 0 matches whatever partner is set; otherwise partner index 2 needs word 3.
        return word == 0 || word == m_loopPartner + 1;
    default:
        return true;
    }
}

void krSwitchTGPortProperty::ReportDifference(const char* suffix)
{
    // With an owner that is not a krZYRNode nothing is filed, but the comparison still fails.
    if (auto* node = dynamic_cast<krZYRNode*>(GetOwner()))
        node->AddVerifyPropFailedItem(GetLabel() + suffix, wxEmptyString);
}

bool krSwitchTGPortProperty::VerifyTgPort(const tZyrProgramSwitchV3* record, int i, size_t length)
{
    const uint8_t* block = ReceivedBlock(record, i, length);
    // A block that cannot be reached fails without filing a difference.
    if (!block)
        return false;
    // Unlike the V2 form this goes on after a mismatch, so that one pass files them all.
    bool same = true;
    if (BlockMode(block) != m_mode)
    {
        ReportDifference(" Mode");
        same = false;
    }
    if (block[Block::kPortType] != m_portType)
    {
        ReportDifference(" Type (Speed & ");
        same = false;
    }
    const int word = BlockWord(block);
    // The word is judged by the port's own mode even if the block's mode differs, so a single
    // wrong mode can file two differences.
    if (m_mode == IGMP && word != m_vlan)
    {
        ReportDifference(" IGMP");
        same = false;
    }
    else if (m_mode == TrunkLoop && word != 0 && word != m_loopPartner + 1)
    {
        ReportDifference(" Loop Partner");
        same = false;
    }
    else if (m_mode == Normal && !m_noVLAN && word != m_vlan)
    {
        ReportDifference(" VLAN");
        same = false;
    }
    return same;
}

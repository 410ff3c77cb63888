#include "krZYRSwitchV3.h"

#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krZyrNetPacket.h"

#include <algorithm>
#include <string>

namespace
{
// The device-info reply (00 18): byte 18 the unit number (0 the switch itself, n the unit in
// slot n - 1), from byte 24 on the software version as zero-terminated text.
constexpr int kDeviceInfoUnit = 18;
constexpr int kDeviceInfoVersion = 24;

// The text from offset to the first zero byte or the end of the datagram.
std::string TextUpToZero(const uint8_t* packet, int offset, int length)
{
    const uint8_t* begin = packet + offset;
    const uint8_t* end = std::find(begin, packet + length, uint8_t{0});
    return std::string(begin, end);
}
} // namespace

bool krZYRSwitchV3::PortMapChanged(const tZyrProgramSwitchV3& record)
{
    for (int slot = 0; slot < kMaxSlaves; ++slot)
        if (GetUnitMapEntry(record, slot) != m_unitMap[static_cast<size_t>(slot)])
            return true;
    return false;
}

void krZYRSwitchV3::CheckSlaves(const tZyrProgramSwitchV3& record)
{
    bool verify = false;
    bool read = false;
    for (int slot = 0; slot < kMaxSlaves; ++slot)
    {
        const int before = m_unitMap[static_cast<size_t>(slot)];
        const int now = GetUnitMapEntry(record, slot);
        m_unitMap[static_cast<size_t>(slot)] = now;
        krZYRNodeV3* unit = GetSlave(slot);
        if (now == before && now != 0)
        {
            if (unit)
                unit->SetStatus(krITEM_ONLINE);
        }
        else if (before == 0 && now != 0)
        {
            if (unit)
            {
                unit->SetStatus(krITEM_ONLINE);
                verify = true;
            }
            else
            {
                read = AttachDetectedSlave() || read;
                // The device's entry holds, whatever ports the new unit's model has.
                m_unitMap[static_cast<size_t>(slot)] = now;
            }
            krLogLine("Detected Slave", this, false);
        }
        else if (now < before)
        {
            if (unit)
                unit->SetStatus(krITEM_LOST);
            UpdateSlaveStatus();
            krLogLine("Lost Slave", this, true);
        }
    }
    FillPortList(wxEmptyString);
    // A running read or verify goes on over the units as they are now.
    if (GetOperation() != krZYR_OP_IDLE)
        return;
    if (read)
        Read();
    else if (verify)
        Verify();
}

bool krZYRSwitchV3::AttachDetectedSlave()
{
    // Whatever the unit's model, it is taken for a nodeQN 8 until it is read.
    auto* unit = new krZYRNode8q;
    if (!AddSlaveNode(unit, wxEmptyString))
        return false;
    // The switch reports it, so it is there.
    unit->SetStatus(krITEM_ONLINE);
    return GetStatus() == krITEM_ONLINE;
}

int krZYRSwitchV3::SetNextPort()
{
    if (++m_readPort < GetSlavePortCount(m_readSlot))
        return m_readPort;
    m_readPort = 0;
    // Units without ports in the map have nothing to read.
    while (++m_readSlot < m_slaveCount)
        if (GetSlavePortCount(m_readSlot) > 0)
            return 0;
    return -1;
}

void krZYRSwitchV3::UpdateSoftwareVersion(const uint8_t* reply, int length)
{
    if (!reply || length < kDeviceInfoVersion)
        return;
    const int unitNumber = reply[kDeviceInfoUnit];
    const wxString version = krZyrLocalText(TextUpToZero(reply, kDeviceInfoVersion, length));
    if (unitNumber == 0)
    {
        m_softwareVersion.SetValue(version);
        m_softwareVersion.SetChanged(true);
        return;
    }
    krSlaveNodeProperty* property = GetSlaveProperty(unitNumber - 1);
    if (!property)
        return;
    property->SetVersion(version);
    property->SetChanged(true);
}

void krZYRSwitchV3::FillPortList(const wxString& /*category*/)
{
    RefillDMXPortList();
    krZYRNode::FillPortList(wxEmptyString);
}

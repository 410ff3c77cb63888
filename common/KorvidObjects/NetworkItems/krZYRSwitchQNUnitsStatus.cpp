/*
 * Derives the switch's labels and status from its units, and asks the units that are online for
 * their port status. UpdateSlaveStatus compares before it writes and sends one change event at the
 * end, so repeated calls with unchanged units stay silent.
 */
#include "krZYRSwitchQNUnits.h"

#include "KorvidObjects/krZyrNetPacket.h"
#include "Object/gxEvents.h"

#include <array>

namespace
{
constexpr int kPortStatusRequestLength = 10;
} // namespace

void krZYRSwitchQNUnits::UpdateSlaveStatus()
{
    bool changed = false;
    for (int slot = 0; slot < m_slaveCount; ++slot)
    {
        const int status = GetSlave(slot)->GetStatus();
        // Any other status leaves the label alone, so " - LOADED FROM FILE -" stays until the unit
        // is online or lost.
        if (status != krITEM_ONLINE && status != krITEM_LOST)
            continue;
        gxCategoryProperty& category = m_slaveCategories[static_cast<size_t>(slot)];
        // The built-in unit keeps the name the switch gave it.
        const wxString name = GetSlave(slot)->IsBuiltIn()
                                  ? m_slaveProperties[static_cast<size_t>(slot)].GetLabel()
                                  : GetSlaveName(slot);
        const wxString label = status == krITEM_LOST ? name + " - LOST -" : name;
        if (category.GetLabel() == label)
            continue;
        category.SetLabel(label);
        changed = true;
    }
    // With no units AllSlavesOnline is true, so an empty switch is not marked as missing one. When
    // all are online, just the slave-missing status turns back to online; any other status of the
    // switch stays.
    const bool allOnline = AllSlavesOnline();
    if (allOnline && GetStatus() == kStatusSlaveMissing)
    {
        SetStatus(krITEM_ONLINE);
        changed = true;
    }
    else if (!allOnline && GetStatus() != kStatusSlaveMissing)
    {
        SetStatus(kStatusSlaveMissing);
        changed = true;
    }
    if (changed)
        Notify(gxEVT_OBJECT_CHANGED);
}

bool krZYRSwitchQNUnits::AllSlavesOnline()
{
    for (int slot = 0; slot < m_slaveCount; ++slot)
        if (GetSlave(slot)->GetStatus() != krITEM_ONLINE)
            return false;
    return true;
}

void krZYRSwitchQNUnits::RequestPortStatus()
{
    // Nothing is sent while another operation is running.
    if (!HasPortStatusFeedback() || GetOperation() != krZYR_OP_IDLE)
        return;
    for (int slot = 0; slot < m_slaveCount; ++slot)
    {
        // A unit that is not there would leave the request unanswered and the switch lost.
        if (GetSlave(slot)->GetStatus() != krITEM_ONLINE)
            continue;
        std::array<uint8_t, kPortStatusRequestLength> request{};
        request[krZyrNet::kOpcodeOffset] = krZyrNet::kOpPortStatus;
        // The byte after the header names the unit by its first packet port number: 16 for slot 0,
        // 240 for slot 14, which still fits.
        request[krZyrNet::kHeaderLength] =
            static_cast<uint8_t>(krSlaveNodeProperty::kPortsPerSlot * (slot + 1));
        SendZyrNet(request.data(), kPortStatusRequestLength, kRequestTimeOutMs);
    }
}

#pragma once

#include "CustomProperties/krOutputPortProperty.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/krZyrNetPacket.h"

#include <wx/propgrid/propgriddefs.h>

#include <atomic>
#include <memory>
#include <vector>

namespace krTest
{
// An output port that can take over, whose RDM queue the test fills: each of the next
// rdmSends visits sends an RDM request.
class RdmOutputPort : public krOutputPortProperty
{
public:
    RdmOutputPort(gxObjectWithProperties* owner, const wxString& label, int packetPortNr)
    {
        Init(owner, label, wxPG_LABEL, kGeneration, gxPROP_TELL_OWNER, true, packetPortNr);
    }

    bool ProcessPendingRDMPackets() override
    {
        ++rdmVisits;
        if (rdmSends <= 0)
            return false;
        --rdmSends;
        return true;
    }

    static constexpr int kGeneration = 2;
    std::atomic<int> rdmSends{0};
    std::atomic<int> rdmVisits{0};
};

// A ZYR node (or a switch, with slave units) online at an address with its own output ports
// in its "Port" category; slave unit ports are not in that list. SetTakeOverPort refuses while
// refuseTakeOver is set.
class TakeOverNode : public krZYRNode
{
public:
    TakeOverNode(unsigned int address, int portCount, int slaveUnits = 0, int slavePortsPerUnit = 8)
    {
        for (int i = 0; i < portCount; ++i)
        {
            m_own.push_back(
                std::make_unique<RdmOutputPort>(this, wxString::Format("Output %d", i + 1), i));
            AddProperty(m_own.back().get());
        }
        FillPortList("Port");
        for (int unit = 0; unit < slaveUnits; ++unit)
        {
            m_slaves.emplace_back();
            for (int i = 0; i < slavePortsPerUnit; ++i)
                m_slaves.back().push_back(std::make_unique<RdmOutputPort>(
                    this, wxString::Format("Slave %d.%d", unit + 1, i + 1), i));
        }
        SetIPAddress(address);
        SetStatus(krITEM_ONLINE);
    }

    bool SetTakeOverPort(int packetPortNr, tZyrTakeOver* packet) override
    {
        return !refuseTakeOver && krZYRNode::SetTakeOverPort(packetPortNr, packet);
    }
    int GetSlaveCount() override { return static_cast<int>(m_slaves.size()); }
    krBasePortProperty* GetSlavePort(int unit, int index) override
    {
        if (unit < 0 || unit >= GetSlaveCount() || index < 0 ||
            index >= static_cast<int>(m_slaves[static_cast<size_t>(unit)].size()))
            return nullptr;
        return m_slaves[static_cast<size_t>(unit)][static_cast<size_t>(index)].get();
    }

    RdmOutputPort& Port(int index) { return *m_own.at(static_cast<size_t>(index)); }
    RdmOutputPort& SlavePort(int unit, int index)
    {
        return *m_slaves.at(static_cast<size_t>(unit)).at(static_cast<size_t>(index));
    }

    std::atomic<bool> refuseTakeOver{false};

private:
    std::vector<std::unique_ptr<RdmOutputPort>> m_own;
    std::vector<std::vector<std::unique_ptr<RdmOutputPort>>> m_slaves;
};
} // namespace krTest

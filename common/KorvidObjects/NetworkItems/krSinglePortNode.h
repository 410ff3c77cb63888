#pragma once

#include "krNodeModelSetup.h"
#include "krSidedPortReader.h"

#include "CustomProperties/krBidirectionalPortProperty.h"

#include <array>
#include <cstdint>

class krPortMacroTable;

// What the one-port models of the first and the second generation share, on top of their
// family: one bidirectional port, "Port 1", which the device calls port 1 in read requests,
// program packets and soft-patch blocks; its input side and output side come in separate
// replies. The models' own read and verify ask for no soft-patch block.
template <class Family>
class krSinglePortNode : public Family
{
public:
    static constexpr unsigned int kMacroMask = 0x7;
    static constexpr int kDeviceCode = 0x92;

    // The port's packet under port number 1, which its soft-patch blocks then follow; nothing
    // (0) for another position.
    int FillProgramPortPacket(krBasePortProperty* port, int position, uint8_t* buffer) override
    {
        return position == 0 && port ? port->FillProgramPortPacket(kPortNumber, buffer) : 0;
    }

protected:
    // The model's constructor calls it after its own settings.
    void AddPort()
    {
        krNodeModelSetup::AddPorts(*this, m_ports, "Port %d");
        this->FillPortList(wxEmptyString);
    }

    void HandleRead(const uint8_t* packet, int length) override
    {
        m_reader.HandleReply(*this, packet, length, false);
    }
    void HandleVerify(const uint8_t* packet, int length) override
    {
        m_reader.HandleReply(*this, packet, length, true);
    }
    // Index 0 asks for the input side, 1 for the output side.
    void SendPortRequest(int index) override
    {
        krSidedPortReader::SendRequest(*this, kReadRules.portCount, index);
    }
    // Sent for any index but the port's own, under the index as port number.
    void SendSoftpatchRequest(int index, int block) override
    {
        if (index != 0)
            Family::SendSoftpatchRequest(index, block);
    }

private:
    static constexpr int kPortNumber = 1;
    // A read reply is applied when its side byte is 1 to 3 and the device did not refuse it.
    static constexpr krSidedPortReader::Rules kReadRules{1, 3, true};

    std::array<krBidirectionalPortProperty, 1> m_ports;
    krSidedPortReader m_reader{kReadRules};
};

// Macros 0 to 2 of the one-port models.
const krPortMacroTable& krSinglePortMacros();

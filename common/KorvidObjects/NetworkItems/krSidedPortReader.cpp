/*
 * Reads or verifies a node as a chain of requests in which each accepted reply leads to the next
 * one. HandleReply sorts replies by opcode: the global settings set m_index to 0, and each port
 * reply that is taken moves it on until GetRequest finds no further request and SendNext reports
 * the end to the node. A reply that is dropped leaves m_index alone, so the same request stays
 * awaited.
 */
#include "krSidedPortReader.h"

#include "CustomProperties/krBasePortProperty.h"
#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrProgramGlobal.h"

#include <array>
#include <vector>

namespace
{
constexpr int kRequestLength = 10;
constexpr int kSides = 2;
} // namespace

bool krSidedPortReader::GetRequest(int portCount, int index, int& number, int& side)
{
    if (portCount <= 0 || index < 0 || index >= kSides * portCount)
        return false;
    // For 4 ports, index 5 gives number 5 % 4 + 1 = 2 and side 5 / 4 + 1 = 2, the output side of
    // the second port.
    number = index % portCount + 1;
    side = index / portCount + 1;
    return true;
}

void krSidedPortReader::SendRequest(krZYRNode& node, int portCount, int index)
{
    int number = 0;
    int side = 0;
    if (!GetRequest(portCount, index, number, side))
        return;
    std::array<uint8_t, kRequestLength> request{};
    request[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
    request[krPortRecord::kPort] = static_cast<uint8_t>(number);
    request[krPortRecord::kKind] = static_cast<uint8_t>(side);
    node.SendZyrNet(request.data(), kRequestLength, krZYRNode::kRequestTimeOutMs);
}

void krSidedPortReader::HandleReply(krZYRNode& node, const uint8_t* packet, int length, bool verify)
{
    const uint8_t opcode = packet[krZyrNet::kOpcodeOffset];
    if (opcode == krZyrNet::kOpReadGlobal)
        TakeGlobal(node, packet, length, verify);
    else if (opcode == krZyrNet::kOpReadPort)
        TakePort(node, packet, length, verify);
}

void krSidedPortReader::TakeGlobal(krZYRNode& node, const uint8_t* packet, int length, bool verify)
{
    // A reply shorter than the base record is dropped, and the request is sent again.
    if (length < static_cast<int>(tZyrProgramGlobal::kLength))
        return;
    // m_failed gathers mismatches from here to the last port, so it is cleared before the first
    // comparison.
    m_failed = false;
    if (!verify)
        node.ReadGlobal(packet, length);
    else if (!node.VerifyGlobal(packet, length))
        m_failed = true;
    m_index = 0;
    SendNext(node, verify);
}

void krSidedPortReader::TakePort(krZYRNode& node, const uint8_t* packet, int length, bool verify)
{
    int number = 0;
    int side = 0;
    // The length is tested first, as the port byte is read below. With m_index at -1 GetRequest
    // fails, which drops port replies that come when no request is awaited.
    if (length < static_cast<int>(krPortRecord::kDisabledLength) ||
        !GetRequest(m_rules.portCount, m_index, number, side) ||
        packet[krPortRecord::kPort] != number)
        return;
    krBasePortProperty* port = node.GetPort(m_index % m_rules.portCount);
    // A reply that does not apply still counts as answered, so a refused side or a missing port
    // does not stall the chain.
    if (port && Applies(packet, verify))
    {
        std::vector<uint8_t> record(packet, packet + length);
        --record[krPortRecord::kPort];
        const size_t size = record.size();
        if (!verify)
        {
            // A record too short for its kind changes nothing; it is asked for again.
            if (!port->ReadPort(record.data(), size))
                return;
        }
        else if (!port->VerifyPort(record.data(), size, false))
        {
            node.AddVerifyPropFailedItem(port->GetName(), port->GetLabel());
            m_failed = true;
        }
    }
    ++m_index;
    SendNext(node, verify);
}

bool krSidedPortReader::Applies(const uint8_t* packet, bool verify) const
{
    const int side = packet[krPortRecord::kKind];
    if (side < 1 || side > m_rules.maxSide)
        return false;
    // A refusal can bar a reply from a read; a verify compares it all the same.
    const bool refused = (packet[krZyrNet::kStatusOffset] & krZyrNet::kStatusRefused) != 0;
    return verify || !m_rules.skipRefusedRead || !refused;
}

void krSidedPortReader::SendNext(krZYRNode& node, bool verify)
{
    int number = 0;
    int side = 0;
    if (GetRequest(m_rules.portCount, m_index, number, side))
    {
        SendRequest(node, m_rules.portCount, m_index);
        return;
    }
    // Reset before the node is told, so that a late port reply is no longer taken.
    m_index = -1;
    if (verify)
        node.VerifyDone(!m_failed, false);
    else
        node.ReadDone();
}

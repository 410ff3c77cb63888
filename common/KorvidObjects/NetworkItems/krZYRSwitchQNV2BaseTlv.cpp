#include "krZYRSwitchQNV2Base.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Object/Tlv.h"
#include "Object/gxWireFields.h"

#include <cstdio>
#include <utility>

namespace
{
// Bytes 8 to 23 of a TLV packet: message number, eight zero bytes, request mark, record length.
constexpr int kMessageNumber = krZyrNet::kTlvTransferId;
constexpr int kRequestMark = 20;

// A packet with room for the largest record; the writer keeps its last byte free, so a
// record that fits is at most kRecordLimit bytes long.
std::vector<uint8_t> EmptyPacket(uint8_t opcode)
{
    std::vector<uint8_t> packet(krZyrNet::kTlvData + krZYRSwitchQNV2Base::kRecordLimit + 1, 0);
    packet[krZyrNet::kOpcodeOffset] = opcode;
    return packet;
}

// Writes the object's record behind the packet's header; false when it does not fit.
bool WriteRecord(gxObjectWithProperties& object, std::vector<uint8_t>& packet, int mode,
                 gxPropertyList* listed)
{
    const uint32_t room = static_cast<uint32_t>(packet.size()) - krZyrNet::kTlvData;
    Tlv record(packet.data() + krZyrNet::kTlvData, room, true);
    if (!object.AddToTLV(&record, mode, listed))
        return false;
    const uint32_t length = record.GetPosition();
    PutU16BE(&packet[krZyrNet::kTlvDataCount], length);
    packet.resize(krZyrNet::kTlvData + length);
    return true;
}
} // namespace

std::vector<uint8_t> krZYRSwitchQNV2Base::BuildRequest()
{
    std::vector<uint8_t> packet = EmptyPacket(krZyrNet::kOpTlv);
    // A 32-bit little-endian number whose upper half stays 0.
    PutU16LE(&packet[kMessageNumber], GetTlvTransferId());
    packet[kRequestMark] = 1;
    if (!WriteRecord(*this, packet, gxTLV_REQUEST, nullptr))
        return {};
    return packet;
}

std::vector<uint8_t> krZYRSwitchQNV2Base::BuildProgramPacket(gxPropertyList* listed)
{
    std::vector<uint8_t> packet = EmptyPacket(kOpProgramTlv);
    PutU16BE(&packet[kMessageNumber], GetTlvTransferId());
    if (!WriteRecord(*this, packet, gxTLV_SELECTED, listed))
        return {};
    return packet;
}

void krZYRSwitchQNV2Base::Read()
{
    std::fputs("Read Switch QN via TLV\n", stdout);
    SendRequest(krZYR_OP_READ);
}

void krZYRSwitchQNV2Base::Verify()
{
    std::fputs("Verify Switch QN via TLV\n", stdout);
    if (IsProgramming())
        return;
    SendRequest(krZYR_OP_VERIFY);
}

void krZYRSwitchQNV2Base::SendRequest(int operation)
{
    if (!IsReachable(GetIPAddress()))
    {
        // The engine defers an unreachable read or verify to the next status update.
        if (operation == krZYR_OP_READ)
            krZYRSwitchQNUnits::Read();
        else
            krZYRSwitchQNUnits::Verify();
        return;
    }
    BeginOperation(operation);
    std::vector<uint8_t> packet = BuildRequest();
    SendZyrNet(packet.data(), static_cast<int>(packet.size()), kRequestTimeOutMs);
}

void krZYRSwitchQNV2Base::Program(bool all)
{
    m_programming = true;
    if (all)
        AddAllPropertiesToUpdateList();
    BeginOperation(krZYR_OP_PROGRAM);
    ExecuteNextProgramStep();
}

void krZYRSwitchQNV2Base::ExecuteNextProgramStep()
{
    // The entries leave the update list only with a record that goes out.
    std::vector<std::pair<wxString, wxString>> entries;
    if (g_UpdatePropList)
        for (const krUpdatePropEntry* entry : *g_UpdatePropList)
            if (entry->node == this)
                entries.emplace_back(entry->propertyName, entry->displayText);
    gxPropertyList listed;
    GetChangedProperties(&listed);
    std::vector<uint8_t> packet = BuildProgramPacket(&listed);
    if (packet.empty())
    {
        std::fputs("TLV to Big\n", stdout);
        for (const auto& [name, text] : entries)
            krZYRNode::AddVerifyPropFailedItem(name, text);
        m_programming = false;
        ClearPendingRequest();
        BeginOperation(krZYR_OP_IDLE);
        krLogLine("TLV to Big", this, true);
        return;
    }
    SendZyrNet(packet.data(), static_cast<int>(packet.size()), kRequestTimeOutMs);
    SetTlvTransferId(static_cast<uint16_t>(GetTlvTransferId() + 1));
}

void krZYRSwitchQNV2Base::HandleProgram(const uint8_t* packet, int length)
{
    if (length > krZyrNet::kOpcodeOffset && packet[krZyrNet::kOpcodeOffset] == kOpProgramTlv)
        ProgramDone();
}

void krZYRSwitchQNV2Base::ProgramDone()
{
    krZYRSwitchQNUnits::ProgramDone();
    m_programming = false;
}

void krZYRSwitchQNV2Base::VerifyDone(bool equal, bool firmwareHint)
{
    krZYRSwitchQNUnits::VerifyDone(equal, firmwareHint);
    UpdateSlaveStatus();
}

void krZYRSwitchQNV2Base::Lost()
{
    m_programming = false;
    krZYRSwitchQNUnits::Lost();
}

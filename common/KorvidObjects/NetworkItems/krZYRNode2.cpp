/*
 * Runs a two-port node's exchanges with the device. Read and verify replies both go to one
 * krSidedPortReader, told apart by a flag, while programming is a run of its own that moves on
 * only when an answer arrives. m_programIndex holds the place in that run between answers.
 */
#include "krZYRNode2.h"

#include "krNodeModelSetup.h"
#include "krPortMacroTable.h"

#include "KorvidObjects/krUniverseHelper.h"

#include "KorvidObjects/krZyrNetPacket.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode2, krZYRNodeV1);

namespace
{
// One bit for each of the macros 0 to 3, binary 1111; it has to match kHighestMacro.
constexpr unsigned int kMacroMask = 0xF;
constexpr int kHighestMacro = 3;
constexpr int kPortCount = 2;
// Every side the device names but 0 is applied; the status byte is not looked at.
constexpr krSidedPortReader::Rules kReadRules{kPortCount, 255, false};
} // namespace

krZYRNode2::krZYRNode2() : m_reader(kReadRules)
{
    SetMacroMask(kMacroMask);
    m_itemType.SetValue("ZYR Korvid node2");
    SetDeviceCode(0x90);
    krNodeModelSetup::AddPorts(*this, m_ports, "Port %d");
    FillPortList(wxEmptyString);
}

void krZYRNode2::SetMacro(int macro, int startUniverse, int universeType)
{
    static const krPortMacroTable macros(kHighestMacro);
    if (universeType == krUNIVERSE_ARTNET)
        macros.Apply(*this, macro, startUniverse, universeType);
}

void krZYRNode2::HandleRead(const uint8_t* packet, int length)
{
    m_reader.HandleReply(*this, packet, length, false);
}

void krZYRNode2::HandleVerify(const uint8_t* packet, int length)
{
    m_reader.HandleReply(*this, packet, length, true);
}

void krZYRNode2::HandleProgram(const uint8_t* packet, int length)
{
    // An answer with any other opcode leaves the run where it is.
    const uint8_t opcode = packet[krZyrNet::kOpcodeOffset];
    if (opcode == krZyrNet::kOpProgramGlobal)
    {
        // The answer to the global settings starts the ports from the first one, whatever an
        // earlier run left in the index.
        m_programIndex = 0;
        SendProgramPort();
    }
    else if (opcode == krZyrNet::kOpProgramPort)
    {
        // The answer for port 0 raises the index to 1 and sends that port; the next answer raises
        // it to 2, which equals kPortCount, and the run ends.
        ++m_programIndex;
        if (m_programIndex < kPortCount)
            SendProgramPort();
        else
            ProgramDone();
    }
}

void krZYRNode2::SendPortRequest(int index)
{
    krSidedPortReader::SendRequest(*this, kPortCount, index);
}

void krZYRNode2::SendProgramPort()
{
    // Zero-filled, so a byte the filling leaves out is sent as 0.
    std::array<uint8_t, kPendingCapacity> packet{};
    const int length =
        FillProgramPortPacket(GetPort(m_programIndex), m_programIndex, packet.data());
    // A port with nothing to send would leave the run waiting for an answer forever.
    if (!SendZyrNet(packet.data(), length, kRequestTimeOutMs))
        ProgramDone();
}

#pragma once

#include "krSidedPortReader.h"
#include "krZYRNodeV1.h"

#include "CustomProperties/krBidirectionalPortProperty.h"

#include <array>

// The first-generation node with two bidirectional ports ("ZYR Korvid node2"). It is always
// programmed whole: the global settings, then both ports, whatever is queued.
class krZYRNode2 : public krZYRNodeV1
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNode2);

public:
    krZYRNode2();

    // Macros 0 to 3, on Art-Net only.
    void SetMacro(int macro, int startUniverse, int universeType) override;

protected:
    void HandleRead(const uint8_t* packet, int length) override;
    void HandleVerify(const uint8_t* packet, int length) override;
    // After the global settings the packet of "Port 1" (port number 0), after its answer that
    // of "Port 2" (1), after that the end; no soft-patch block is sent.
    void HandleProgram(const uint8_t* packet, int length) override;
    void SendPortRequest(int index) override;

private:
    void SendProgramPort();

    std::array<krBidirectionalPortProperty, 2> m_ports;
    krSidedPortReader m_reader;
    // The port whose program packet was sent last.
    int m_programIndex = 0;
};

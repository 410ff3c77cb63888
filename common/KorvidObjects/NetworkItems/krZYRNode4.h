#pragma once

#include "krZYRNodeV1.h"

#include "CustomProperties/krInputPortProperty.h"
#include "CustomProperties/krOutputPortProperty.h"

#include <array>

// The first-generation node with four inputs and four outputs ("ZYR Korvid node4"): ports 0 to
// 3 of the port table are "Input 1" to "Input 4", 4 to 7 "Output 1" to "Output 4". The device
// numbers inputs and outputs each from 0 in program packets, soft-patch blocks and take-over,
// and from 1 in read requests, with the side (1 input, 2 output). Only outputs have soft-patch
// blocks and take over. An output set to soft-patch disables its input.
class krZYRNode4 : public krZYRNodeV1
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNode4);

public:
    static constexpr int kPortsPerSide = 4;

    krZYRNode4();

    // An output switched to soft-patch disables the input of the same number when that input
    // has a universe, and says so once; the change is queued either way.
    void PropertyChanged(const wxString& name) override;
    // Macros 0 to 3, on Art-Net only.
    void SetMacro(int macro, int startUniverse, int universeType) override;
    // Inputs under their input number, outputs under their output number; the soft-patch
    // blocks of an output follow under its number.
    int FillProgramPortPacket(krBasePortProperty* port, int position, uint8_t* buffer) override;
    // Outputs only, under their output number. Take-over worker and user-interface thread.
    bool SetTakeOverPort(int packetPortNr, tZyrTakeOver* packet) override;

protected:
    void SendPortRequest(int index) override;
    void SendSoftpatchRequest(int index, int block) override;

private:
    std::array<krInputPortProperty, kPortsPerSide> m_inputs;
    std::array<krOutputPortProperty, kPortsPerSide> m_outputs;
};

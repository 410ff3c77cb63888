/*
 * Maps one port table, inputs first and outputs after them, to the device's separate numbering of
 * each side. The constructor builds the table in that order, and the number helpers depend on it.
 * Program packets accept both sides, while take-over and soft-patch requests drop an input before
 * the base class sees it. A change to an output may also clear the input of the same number.
 */
#include "krZYRNode4.h"

#include "krNodeModelSetup.h"
#include "krPortMacroTable.h"

#include "KorvidObjects/krUniverseHelper.h"
#include "krSidedPortReader.h"

#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode4, krZYRNodeV1);

namespace
{
constexpr unsigned int kMacroMask = 0xF;
constexpr int kHighestMacro = 3;

// All outputs count from the start universe, as the inputs do; the other macros follow the
// uniform patterns.
const krPortMacroTable& GetMacros()
{
    using P = krMacroPort;
    // Built on the first call and shared by the nodes of this class. The entry for macro 2
    // switches the four inputs off and gives the outputs offsets 0 to 3.
    static const krPortMacroTable macros(
        kHighestMacro,
        {{2,
          {P::Off(), P::Off(), P::Off(), P::Off(), P::Out(0), P::Out(1), P::Out(2), P::Out(3)}}});
    return macros;
}

// The device's number of the output at index (4 to 7 give 0 to 3); -1 for an input.
int OutputNumber(int index)
{
    const int number = index - krZYRNode4::kPortsPerSide;
    return number >= 0 && number < krZYRNode4::kPortsPerSide ? number : -1;
}

// Inputs and outputs each from 0; -1 outside the port table.
int ProgramNumber(int index)
{
    // Index 2 stays 2 as an input, 6 becomes 2 as an output, and 8 gives -1 through OutputNumber.
    return index >= 0 && index < krZYRNode4::kPortsPerSide ? index : OutputNumber(index);
}
} // namespace

krZYRNode4::krZYRNode4()
{
    SetMacroMask(kMacroMask);
    m_itemType.SetValue("ZYR Korvid node4");
    SetDeviceCode(0x91);
    // The inputs must go in first, because OutputNumber takes table index 4 as the first output.
    krNodeModelSetup::AddPorts(*this, m_inputs, _("Input %d").mb_str());
    krNodeModelSetup::AddPorts(*this, m_outputs, _("Output %d").mb_str());
    FillPortList(wxEmptyString);
}

void krZYRNode4::PropertyChanged(const wxString& name)
{
    for (size_t k = 0; k < m_outputs.size(); ++k)
    {
        krInputPortProperty& input = m_inputs[k];
        // The configured test keeps the message away when there is no input to switch off.
        if (m_outputs[k].GetName() != name || !m_outputs[k].IsSoftPatched() ||
            !input.IsConfigured())
            continue;
        ShowMessage(_("Message"), _("Using softpatch will disable the corresponding input port"));
        input.SetPortFromString("-");
    }
    krZYRNodeV1::PropertyChanged(name);
}

void krZYRNode4::SetMacro(int macro, int startUniverse, int universeType)
{
    if (universeType == krUNIVERSE_ARTNET)
        GetMacros().Apply(*this, macro, startUniverse, universeType);
}

int krZYRNode4::FillProgramPortPacket(krBasePortProperty* port, int position, uint8_t* buffer)
{
    const int number = ProgramNumber(position);
    return port && number >= 0 ? port->FillProgramPortPacket(number, buffer) : 0;
}

bool krZYRNode4::SetTakeOverPort(int packetPortNr, tZyrTakeOver* packet)
{
    const int number = OutputNumber(packetPortNr);
    // The left test stops a -1 from reaching the base class.
    return number >= 0 && krZYRNodeV1::SetTakeOverPort(number, packet);
}

void krZYRNode4::SendPortRequest(int index)
{
    krSidedPortReader::SendRequest(*this, kPortsPerSide, index);
}

void krZYRNode4::SendSoftpatchRequest(int index, int block)
{
    const int number = OutputNumber(index);
    if (number >= 0)
        krZYRNodeV1::SendSoftpatchRequest(number, block);
}

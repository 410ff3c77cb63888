#pragma once

#include "krNodeModelSetup.h"
#include "krZYRNodeV2.h"

#include "CustomProperties/krBidirectionalPortProperty.h"

#include <array>
#include <cstddef>

class krPortMacroTable;

// What the OEM node models share on top of the model setup.
namespace krOemNodeSetup
{
// The Tarvel models that show lock, backlight and ID: "Node Generation" hidden, the others as
// the family leaves them, Backlight "30 Seconds".
void ShowTarvelSettings(krZYRNode& node);
// The Tarvel models without lock, backlight and ID: "Node Generation", "Lock" and "Backlight"
// hidden, Backlight "30 Seconds", "ID" hidden and not saved.
void HideTarvelSettings(krZYRNode& node);
// The brand colour on the plan in place of the node default.
void SetBrandColour(krZYRNode& node);
} // namespace krOemNodeSetup

// Macros 0 to 3 of the three-port Tarvel models that follow the rule: under "Half Input, Half
// Output" Ports 1 and 2 are inputs and Port 3 an output.
const krPortMacroTable& krTarvelThreePortMacros();

// The OEM models of the second generation with N bidirectional ports, "Port 1" to "Port N".
template <size_t N>
class krOemPortNode : public krZYRNodeV2
{
protected:
    // The model's constructor calls it after its own settings: Item Type, device code (the
    // Art-Net OEM code), brand colour, the ports and their table, then Vision.net on the node
    // and its ports when the model carries it.
    void Build(const char* itemType, int deviceCode, bool visionNet)
    {
        ItemTypeProperty().SetValue(itemType);
        SetDeviceCode(deviceCode);
        krOemNodeSetup::SetBrandColour(*this);
        krNodeModelSetup::AddPorts(*this, m_dmxPorts, "Port %d");
        FillPortList(wxEmptyString);
        if (visionNet)
            EnableTarvelVisionNet(true);
    }

private:
    std::array<krBidirectionalPortProperty, N> m_dmxPorts;
};

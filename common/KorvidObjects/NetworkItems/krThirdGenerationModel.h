#pragma once

#include "krNodeModelSetup.h"
#include "krZYRNodeV3.h"

#include "CustomProperties/krBidirectionalPortProperty.h"

#include <array>
#include <cstddef>

// The macros 0 to 5 of the third-generation models: "All Same Output" (4) sends the start
// universe out of every port, the splitter (5) takes it in on the first port and sends it out
// of the others.
void krApplyThirdGenerationMacro(krZYRNode& node, int macro, int startUniverse, int universeType);

// What the third-generation node models share: PortCount bidirectional ports "Port 1" on,
// packet port numbers from 0, the six macros of the family's mask and the model word of the
// Item Type as firmware name, case kept.
template <size_t PortCount>
class krThirdGenerationModel : public krZYRNodeV3
{
public:
    void SetMacro(int macro, int startUniverse, int universeType) override
    {
        krApplyThirdGenerationMacro(*this, macro, startUniverse, universeType);
    }
    wxString GetFirwareDeviceName() override { return GetModelWord(m_itemType.GetValue()); }

protected:
    // The model's constructor calls it after its Item Type and device code, before it
    // switches on port options.
    void AddPorts()
    {
        krNodeModelSetup::AddPorts(*this, m_dmxPorts, "Port %d");
        FillPortList(wxEmptyString);
    }

    std::array<krBidirectionalPortProperty, PortCount> m_dmxPorts;
};

/*
 * Describes a three-port node: the constructor names the model and adds the ports, and the rest
 * supplies its pictures, click regions and macros. The click layout is measured from the sockets
 * of the back picture, and the macro row goes by the order in which the ports were added.
 */
#include "krZYRNode3.h"

#include "krNodeModelSetup.h"
#include "krPortMacroTable.h"
#include "krPortRegionLayout.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode3, krZYRNodeV2);

namespace
{
using P = krMacroPort;

// Inputs and outputs are numbered separately from the start universe: with 4, macro 3 puts Port 1
// on 4 and Port 2 on 5 as inputs, and Port 3 on 4 as an output.
const krPortMacroTable kMacros(3, {{3, {P::In(0), P::In(1), P::Out(0)}}});

// In thousandths of the picture width: the first region starts at 105, the next ones follow 52
// apart, each is 50 wide, and the body takes 405. The first centre, 130, is 273.6 units and the
// second, 182, is 383.1, as in the back picture; 405 is 852.4, just past the body's right edge.
constexpr krPortRegionLayout kRegions{false, 105, 52, 50, 405};

// The body fills only the left 851 units; the full width of 2104.72 has to stay, since the regions
// are fractions of it.
const char* const kFrontSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2104.72 194.8" width="2104.72" height="194.8">
<rect x="1.5" y="1.5" width="849.4" height="191.8" rx="6" fill="#303236" stroke="#17181a" stroke-width="3"/>
<text x="60" y="112" font-family="sans-serif" font-size="48" fill="#e0e0e0" text-anchor="start">node3</text>
<rect x="330" y="50" width="260" height="90" rx="4" fill="#0b2a4a" stroke="#a0a0a0" stroke-width="3"/>
<g fill="#2fbf4a">
<circle cx="650" cy="97" r="7"/>
<circle cx="690" cy="97" r="7"/>
<circle cx="730" cy="97" r="7"/>
<circle cx="770" cy="97" r="7"/>
</g>
</svg>)";

const char* const kBackSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2104.72 194.8" width="2104.72" height="194.8">
<rect x="1.5" y="1.5" width="849.4" height="191.8" rx="6" fill="#303236" stroke="#17181a" stroke-width="3"/>
<rect x="40" y="55" width="130" height="85" rx="4" fill="#121212" stroke="#a0a0a0" stroke-width="3"/>
<g class="sockets" fill="#121212" stroke="#a0a0a0" stroke-width="5">
<circle cx="273.6" cy="84" r="38"/>
<circle cx="383.1" cy="84" r="38"/>
<circle cx="492.5" cy="84" r="38"/>
</g>
<g font-family="sans-serif" font-size="24" fill="#e0e0e0" text-anchor="middle">
<text x="273.6" y="174">1</text>
<text x="383.1" y="174">2</text>
<text x="492.5" y="174">3</text>
</g>
<rect x="700" y="60" width="110" height="75" rx="4" fill="#121212" stroke="#a0a0a0" stroke-width="3"/>
</svg>)";
} // namespace

krZYRNode3::krZYRNode3()
{
    m_itemType.SetValue("ZYR Korvid node3");
    SetDeviceCode(0x95);
    krNodeModelSetup::AddPorts(*this, m_dmxPorts, "Port %d");
    FillPortList("");
}

krZYRNode3::~krZYRNode3() = default;

const char* krZYRNode3::GetSVGDataStringFront()
{
    return kFrontSvg;
}

const char* krZYRNode3::GetSVGDataStringBack()
{
    return kBackSvg;
}

void krZYRNode3::FillClickRegionList(krClickRegionList* list)
{
    kRegions.Fill(*this, list);
}

void krZYRNode3::SetMacro(int macro, int startUniverse, int universeType)
{
    kMacros.Apply(*this, macro, startUniverse, universeType);
}

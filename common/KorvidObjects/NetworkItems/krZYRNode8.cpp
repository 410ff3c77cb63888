/*
 * Joins eight bidirectional ports and two input-only ports into one run of ten. The constructor
 * adds the two arrays in turn, and the macro table, the click regions and the socket labels count
 * by that order. The sockets are drawn on the back picture, whose coordinates and kRegions must
 * change together. Macro and region calls only pass the node on to the constant tables.
 */
#include "krZYRNode8.h"

#include "krNodeModelSetup.h"
#include "krPortMacroTable.h"
#include "krPortRegionLayout.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode8, krZYRNodeV2);

namespace
{
using P = krMacroPort;

// The ten entries follow the port order. "Port 1" to "Port 5" are outputs with offsets 0 to 4, and
// "Port 6" to "Port 10" are inputs with the same offsets, so "Port 1" and "Port 6" both have
// offset 0. The last two entries must not become outputs, as their properties are input-only.
const krPortMacroTable kMacros(3, {{3,
                                    {P::Out(0), P::Out(1), P::Out(2), P::Out(3), P::Out(4),
                                     P::In(0), P::In(1), P::In(2), P::In(3), P::In(4)}}});

// The negative step runs leftwards: the first region starts at 870 thousandths and the tenth at
// 870 - 9 * 50 = 420. Their middles, 895 and 445, times 2104.72 / 1000 give 1883.7 and 936.6, the
// cx of sockets 1 and 10.
constexpr krPortRegionLayout kRegions{false, 870, -50, 50, 1000};

const char* const kFrontSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2104.72 194.8" width="2104.72" height="194.8">
<rect x="1.5" y="1.5" width="2101.7" height="191.8" rx="6" fill="#303236" stroke="#17181a" stroke-width="3"/>
<text x="60" y="112" font-family="sans-serif" font-size="56" fill="#e0e0e0" text-anchor="start">node8</text>
<rect x="700" y="45" width="420" height="105" rx="4" fill="#0b2a4a" stroke="#a0a0a0" stroke-width="3"/>
<rect x="1180" y="70" width="60" height="55" rx="4" fill="#505358" stroke="#a0a0a0" stroke-width="3"/>
<rect x="1270" y="70" width="60" height="55" rx="4" fill="#505358" stroke="#a0a0a0" stroke-width="3"/>
<rect x="1360" y="70" width="60" height="55" rx="4" fill="#505358" stroke="#a0a0a0" stroke-width="3"/>
<rect x="1450" y="70" width="60" height="55" rx="4" fill="#505358" stroke="#a0a0a0" stroke-width="3"/>
<g fill="#2fbf4a">
<circle cx="1600" cy="97" r="7"/>
<circle cx="1645" cy="97" r="7"/>
<circle cx="1690" cy="97" r="7"/>
<circle cx="1735" cy="97" r="7"/>
<circle cx="1780" cy="97" r="7"/>
<circle cx="1825" cy="97" r="7"/>
<circle cx="1870" cy="97" r="7"/>
<circle cx="1915" cy="97" r="7"/>
<circle cx="1960" cy="97" r="7"/>
<circle cx="2005" cy="97" r="7"/>
</g>
</svg>)";

const char* const kBackSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2104.72 194.8" width="2104.72" height="194.8">
<rect x="1.5" y="1.5" width="2101.7" height="191.8" rx="6" fill="#303236" stroke="#17181a" stroke-width="3"/>
<rect x="90" y="50" width="170" height="95" rx="4" fill="#121212" stroke="#a0a0a0" stroke-width="3"/>
<rect x="420" y="55" width="130" height="85" rx="4" fill="#121212" stroke="#a0a0a0" stroke-width="3"/>
<g class="sockets" fill="#121212" stroke="#a0a0a0" stroke-width="5">
<circle cx="1883.7" cy="84" r="38"/>
<circle cx="1778.5" cy="84" r="38"/>
<circle cx="1673.3" cy="84" r="38"/>
<circle cx="1568" cy="84" r="38"/>
<circle cx="1462.8" cy="84" r="38"/>
<circle cx="1357.5" cy="84" r="38"/>
<circle cx="1252.3" cy="84" r="38"/>
<circle cx="1147.1" cy="84" r="38"/>
<circle cx="1041.8" cy="84" r="38"/>
<circle cx="936.6" cy="84" r="38"/>
</g>
<g font-family="sans-serif" font-size="24" fill="#e0e0e0" text-anchor="middle">
<text x="1883.7" y="174">1</text>
<text x="1778.5" y="174">2</text>
<text x="1673.3" y="174">3</text>
<text x="1568" y="174">4</text>
<text x="1462.8" y="174">5</text>
<text x="1357.5" y="174">6</text>
<text x="1252.3" y="174">7</text>
<text x="1147.1" y="174">8</text>
<text x="1041.8" y="174">9</text>
<text x="936.6" y="174">10</text>
</g>
</svg>)";
} // namespace

krZYRNode8::krZYRNode8()
{
    m_itemType.SetValue("ZYR Korvid node8");
    SetDeviceCode(0x94);
    krNodeModelSetup::AddPorts(*this, m_dmxPorts, "Port %d");
    // The labels go on at 9, after the eight ports above; another size of m_dmxPorts needs another
    // start here.
    krNodeModelSetup::AddPorts(*this, m_inputPorts, "Port %d", 9);
    m_backlight.SetFlags(gxPROP_HIDDEN);
    FillPortList("");
}

krZYRNode8::~krZYRNode8() = default;

const char* krZYRNode8::GetSVGDataStringFront()
{
    return kFrontSvg;
}

const char* krZYRNode8::GetSVGDataStringBack()
{
    return kBackSvg;
}

void krZYRNode8::FillClickRegionList(krClickRegionList* list)
{
    kRegions.Fill(*this, list);
}

void krZYRNode8::SetMacro(int macro, int startUniverse, int universeType)
{
    kMacros.Apply(*this, macro, startUniverse, universeType);
}

/*
 * Sets up eight bidirectional ports whose sockets are drawn on the back picture, with the display
 * and LEDs on the front. The constructor's port order is the one the macros and click regions
 * count by, and both of those calls only pass the node on to constant tables. The socket
 * coordinates and kRegions describe the same places and must change together. The firmware name is
 * derived from the item type text set in the constructor, so a new type text changes it too.
 */
#include "krZYRNode8r.h"

#include "krNodeModelSetup.h"
#include "krPortMacroTable.h"
#include "krPortRegionLayout.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode8r, krZYRNodeV2);

namespace
{
// The highest macro is 4 and no port list is given, so all five macros follow the uniform
// patterns.
const krPortMacroTable kMacros(4);

// The regions run leftwards from 812 thousandths to 812 - 7 * 57 = 413, each as wide as the step,
// so they meet without gaps. The first middle, 812 + 28.5 = 840.5, times 2104.72 / 1000 gives
// 1769, the cx of socket 1; the last, 441.5, gives 929.2 for socket 8.
constexpr krPortRegionLayout kRegions{false, 812, -57, 57, 1000};

const char* const kFrontSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2104.72 194.8" width="2104.72" height="194.8">
<rect x="1.5" y="1.5" width="2101.7" height="191.8" rx="6" fill="#303236" stroke="#17181a" stroke-width="3"/>
<text x="60" y="112" font-family="sans-serif" font-size="52" fill="#e0e0e0" text-anchor="start">node8r/tg</text>
<rect x="560" y="55" width="300" height="85" rx="4" fill="#0b2a4a" stroke="#a0a0a0" stroke-width="3"/>
<g fill="#2fbf4a">
<circle cx="960" cy="97" r="7"/>
<circle cx="1010" cy="97" r="7"/>
<circle cx="1060" cy="97" r="7"/>
<circle cx="1110" cy="97" r="7"/>
<circle cx="1160" cy="97" r="7"/>
<circle cx="1210" cy="97" r="7"/>
<circle cx="1260" cy="97" r="7"/>
<circle cx="1310" cy="97" r="7"/>
</g>
<rect x="1500" y="52" width="120" height="90" rx="4" fill="#121212" stroke="#a0a0a0" stroke-width="3"/>
<rect x="1660" y="52" width="120" height="90" rx="4" fill="#121212" stroke="#a0a0a0" stroke-width="3"/>
</svg>)";

const char* const kBackSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2104.72 194.8" width="2104.72" height="194.8">
<rect x="1.5" y="1.5" width="2101.7" height="191.8" rx="6" fill="#303236" stroke="#17181a" stroke-width="3"/>
<rect x="60" y="60" width="150" height="75" rx="4" fill="#121212" stroke="#a0a0a0" stroke-width="3"/>
<rect x="300" y="45" width="120" height="105" rx="4" fill="#505358" stroke="#a0a0a0" stroke-width="3"/>
<g class="sockets" fill="#121212" stroke="#a0a0a0" stroke-width="5">
<circle cx="1769" cy="84" r="38"/>
<circle cx="1649" cy="84" r="38"/>
<circle cx="1529.1" cy="84" r="38"/>
<circle cx="1409.1" cy="84" r="38"/>
<circle cx="1289.1" cy="84" r="38"/>
<circle cx="1169.2" cy="84" r="38"/>
<circle cx="1049.2" cy="84" r="38"/>
<circle cx="929.2" cy="84" r="38"/>
</g>
<g font-family="sans-serif" font-size="24" fill="#e0e0e0" text-anchor="middle">
<text x="1769" y="174">1</text>
<text x="1649" y="174">2</text>
<text x="1529.1" y="174">3</text>
<text x="1409.1" y="174">4</text>
<text x="1289.1" y="174">5</text>
<text x="1169.2" y="174">6</text>
<text x="1049.2" y="174">7</text>
<text x="929.2" y="174">8</text>
</g>
</svg>)";
} // namespace

krZYRNode8r::krZYRNode8r()
{
    m_itemType.SetValue("ZYR Korvid node8r/tg");
    SetDeviceCode(0x9B);
    krNodeModelSetup::AddPorts(*this, m_dmxPorts, "Port %d");
    FillPortList("");
}

krZYRNode8r::~krZYRNode8r() = default;

const char* krZYRNode8r::GetSVGDataStringFront()
{
    return kFrontSvg;
}

const char* krZYRNode8r::GetSVGDataStringBack()
{
    return kBackSvg;
}

void krZYRNode8r::FillClickRegionList(krClickRegionList* list)
{
    kRegions.Fill(*this, list);
}

void krZYRNode8r::SetMacro(int macro, int startUniverse, int universeType)
{
    kMacros.Apply(*this, macro, startUniverse, universeType);
}

wxString krZYRNode8r::GetFirwareDeviceName()
{
    const wxString word = GetModelWord(m_itemType.GetValue());
    // BeforeLast returns an empty string when the character is missing, so the Contains test is
    // what keeps a word without a slash whole.
    return word.Contains('/') ? word.BeforeLast('/') : word;
}

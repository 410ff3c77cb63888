/*
 * Sets up six bidirectional ports and hands macros and click regions to two constant tables. The
 * array order gives the port numbers, and the sockets in the picture follow it from left to right.
 * The picture and kRegions hold the same geometry separately, so moving a socket means changing
 * both.
 */
#include "krZYRNode6q.h"

#include "krNodeModelSetup.h"
#include "krPortMacroTable.h"
#include "krPortRegionLayout.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode6q, krZYRNodeV2);

namespace
{
// No port list is given, so macros 0 to 3 all follow the uniform patterns.
const krPortMacroTable kMacros(3);

// In thousandths of the picture width, the first region starts at 373 and is 52 wide, so its
// middle is 399; times 2104.72 / 1000 that is 839.8, the cx of socket 1. The next lies 52 further,
// at 949.2.
constexpr krPortRegionLayout kRegions{true, 373, 52, 52, 1000};

const char* const kFrontSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2104.72 194.8" width="2104.72" height="194.8">
<rect x="1.5" y="1.5" width="2101.7" height="191.8" rx="6" fill="#303236" stroke="#17181a" stroke-width="3"/>
<text x="60" y="112" font-family="sans-serif" font-size="56" fill="#e0e0e0" text-anchor="start">node6q</text>
<rect x="360" y="50" width="330" height="90" rx="4" fill="#0b2a4a" stroke="#a0a0a0" stroke-width="3"/>
<g class="sockets" fill="#121212" stroke="#a0a0a0" stroke-width="5">
<circle cx="839.8" cy="84" r="38"/>
<circle cx="949.2" cy="84" r="38"/>
<circle cx="1058.7" cy="84" r="38"/>
<circle cx="1168.1" cy="84" r="38"/>
<circle cx="1277.6" cy="84" r="38"/>
<circle cx="1387" cy="84" r="38"/>
</g>
<g font-family="sans-serif" font-size="24" fill="#e0e0e0" text-anchor="middle">
<text x="839.8" y="174">1</text>
<text x="949.2" y="174">2</text>
<text x="1058.7" y="174">3</text>
<text x="1168.1" y="174">4</text>
<text x="1277.6" y="174">5</text>
<text x="1387" y="174">6</text>
</g>
<g fill="#2fbf4a">
<circle cx="1560" cy="97" r="7"/>
<circle cx="1600" cy="97" r="7"/>
<circle cx="1640" cy="97" r="7"/>
<circle cx="1680" cy="97" r="7"/>
<circle cx="1720" cy="97" r="7"/>
<circle cx="1760" cy="97" r="7"/>
</g>
<rect x="1880" y="55" width="130" height="85" rx="4" fill="#121212" stroke="#a0a0a0" stroke-width="3"/>
</svg>)";
} // namespace

krZYRNode6q::krZYRNode6q()
{
    m_itemType.SetValue("ZYR Korvid node6q");
    SetDeviceCode(0x99);
    krNodeModelSetup::AddPorts(*this, m_dmxPorts, "Port %d");
    FillPortList("");
}

krZYRNode6q::~krZYRNode6q() = default;

const char* krZYRNode6q::GetSVGDataStringFront()
{
    return kFrontSvg;
}

void krZYRNode6q::FillClickRegionList(krClickRegionList* list)
{
    kRegions.Fill(*this, list);
}

void krZYRNode6q::SetMacro(int macro, int startUniverse, int universeType)
{
    kMacros.Apply(*this, macro, startUniverse, universeType);
}

wxString krZYRNode6q::GetFirwareDeviceName()
{
    wxString word = GetModelWord(m_itemType.GetValue());
    // Whatever the last letter is goes, so the name follows the item type text; an empty word
    // stays empty.
    if (!word.empty())
        word.RemoveLast();
    return word;
}

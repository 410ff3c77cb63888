/*
 * Describes a four-port device through its constructor, two embedded pictures and a click layout.
 * The constructor names the model, adds the ports through the shared template and then switches on
 * a port option. The layout and the back picture describe the same four sockets, so they have to
 * change together.
 */
#include "krZYRCuevoultQN.h"

#include "krPortRegionLayout.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRCuevoultQN, krZYRNodeV3);

namespace
{
// Positions are thousandths of the picture width: the first region starts at 563, the next ones
// follow 62 apart, and each is 63 wide. The first centre is 563 + 31.5 = 594.5, which is 1251.3 of
// 2104.72 units, the first socket's cx; the second is 656.5, or 1381.7.
constexpr krPortRegionLayout kRegions{false, 563, 62, 63, 0, false};

const char* const kFrontSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2104.72 194.8" width="2104.72" height="194.8">
<rect x="1.5" y="1.5" width="2101.7" height="191.8" rx="6" fill="#303236" stroke="#17181a" stroke-width="3"/>
<text x="60" y="112" font-family="sans-serif" font-size="52" fill="#e0e0e0">cuevaultQN</text>
<rect x="700" y="45" width="420" height="105" rx="4" fill="#0b2a4a" stroke="#a0a0a0" stroke-width="3"/>
<g fill="#707378"><circle cx="1250" cy="97" r="22"/><circle cx="1330" cy="97" r="22"/><circle cx="1410" cy="97" r="22"/><circle cx="1490" cy="97" r="22"/></g>
</svg>)";

// The socket centres are what kRegions is measured from; moving a circle means moving its region
// too.
const char* const kBackSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2104.72 194.8" width="2104.72" height="194.8">
<rect x="1.5" y="1.5" width="2101.7" height="191.8" rx="6" fill="#303236" stroke="#17181a" stroke-width="3"/>
<rect x="60" y="60" width="150" height="75" rx="4" fill="#121212" stroke="#a0a0a0" stroke-width="3"/>
<rect x="300" y="45" width="120" height="105" rx="4" fill="#505358" stroke="#a0a0a0" stroke-width="3"/>
<rect x="600" y="52" width="120" height="90" rx="4" fill="#121212" stroke="#a0a0a0" stroke-width="3"/>
<g class="sockets" fill="#121212" stroke="#a0a0a0" stroke-width="5">
<circle cx="1251.3" cy="84" r="38"/>
<circle cx="1381.7" cy="84" r="38"/>
<circle cx="1512.2" cy="84" r="38"/>
<circle cx="1642.7" cy="84" r="38"/>
</g>
<g font-family="sans-serif" font-size="24" fill="#e0e0e0" text-anchor="middle">
<text x="1251.3" y="174">1</text>
<text x="1381.7" y="174">2</text>
<text x="1512.2" y="174">3</text>
<text x="1642.7" y="174">4</text>
</g>
</svg>)";
} // namespace

krZYRCuevoultQN::krZYRCuevoultQN()
{
    m_ledsIntensity.SetFlags(gxPROP_HIDDEN);
    m_itemType.SetValue("ZYR Korvid cuevaultQN");
    // krZYRCuevaultKorvid sets the same device code, so the code alone does not tell the two
    // models apart.
    SetDeviceCode(0x93);
    AddPorts();
    // Port options come after AddPorts, the order the template asks for.
    EnableSerialLEDs(true);
}

krZYRCuevoultQN::~krZYRCuevoultQN() = default;

const char* krZYRCuevoultQN::GetSVGDataStringFront()
{
    return kFrontSvg;
}

const char* krZYRCuevoultQN::GetSVGDataStringBack()
{
    return kBackSvg;
}

void krZYRCuevoultQN::FillClickRegionList(krClickRegionList* list)
{
    kRegions.Fill(*this, list);
}

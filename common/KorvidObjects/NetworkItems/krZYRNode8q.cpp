/*
 * Gives the eight-port model two faces, chosen at each call by whether the node has a parent
 * switch. Both faces share one drawing of the ports, whose LED windows are holes in the body.
 * DrawNodeAddOns works in two passes, the colour behind the holes and then the state glyph on top.
 * The regions, the LED offsets and the drawing hold the same geometry separately and must be
 * changed together.
 */
#include "krZYRNode8q.h"

#include "krPortRegionLayout.h"

#include "KorvidObjects/krClickRegion.h"

#include <wx/graphics.h>

#include <string>

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode8q, krZYRNodeV3);

namespace
{
// The middle of the first region is 187 + 63 / 2 = 218.5 thousandths, which is 459.9 in the
// picture, the cx of socket 1. The width exceeds the step by one, so neighbouring regions overlap
// by one thousandth.
constexpr krPortRegionLayout kRegions{true, 187, 62, 63, 1000};

// The LED window of the port of region index i: left edge at 62 i + 125 thousandths, top at 55.
constexpr int kLedStep = 62;
// Index 1 gives 62 + 125 = 187, the left edge of the first region, so the offset fits region
// indexes that count from 1.
constexpr int kLedOffset = 125;
constexpr int kLedTop = 55;

// The front of the ports, standalone and as a slave unit: the body with an LED window under
// each socket, and the sockets.
const char* const kPortFaceSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2104.72 194.8" width="2104.72" height="194.8">
<path d="M1.5 1.5H2103.2V193.3H1.5ZM397.6 122h68v62h-68ZM528.1 122h68v62h-68ZM658.6 122h68v62h-68ZM789.1 122h68v62h-68ZM919.6 122h68v62h-68ZM1050.0 122h68v62h-68ZM1180.5 122h68v62h-68ZM1311.0 122h68v62h-68Z" fill="#303236" fill-rule="evenodd" stroke="#17181a" stroke-width="3"/>
<g class="sockets" fill="#121212" stroke="#a0a0a0" stroke-width="5">
<circle cx="459.9" cy="60" r="38"/>
<circle cx="590.4" cy="60" r="38"/>
<circle cx="720.9" cy="60" r="38"/>
<circle cx="851.4" cy="60" r="38"/>
<circle cx="981.9" cy="60" r="38"/>
<circle cx="1112.3" cy="60" r="38"/>
<circle cx="1242.8" cy="60" r="38"/>
<circle cx="1373.3" cy="60" r="38"/>
</g>
)";

// kPortFaceSvg leaves its svg element open; the text added here closes it, and a further face
// built on it must do the same.
const std::string kFrontSvg =
    std::string(kPortFaceSvg) +
    R"(<text x="40" y="80" font-family="sans-serif" font-size="44" fill="#e0e0e0">nodeQN 8</text>
<rect x="1500" y="45" width="300" height="85" rx="4" fill="#0b2a4a" stroke="#a0a0a0" stroke-width="3"/>
<rect x="1850" y="52" width="120" height="90" rx="4" fill="#121212" stroke="#a0a0a0" stroke-width="3"/>
</svg>)";

const std::string kSlaveUnitFrontSvg =
    std::string(kPortFaceSvg) +
    R"(<text x="40" y="80" font-family="sans-serif" font-size="44" fill="#e0e0e0">QN unit</text>
</svg>)";

const char* const kBackSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2104.72 194.8" width="2104.72" height="194.8">
<rect x="1.5" y="1.5" width="2101.7" height="191.8" rx="6" fill="#303236" stroke="#17181a" stroke-width="3"/>
<rect x="60" y="60" width="150" height="75" rx="4" fill="#121212" stroke="#a0a0a0" stroke-width="3"/>
<rect x="300" y="45" width="120" height="105" rx="4" fill="#505358" stroke="#a0a0a0" stroke-width="3"/>
<rect x="1700" y="52" width="120" height="90" rx="4" fill="#121212" stroke="#a0a0a0" stroke-width="3"/>
</svg>)";
} // namespace

krZYRNode8q::krZYRNode8q()
{
    m_itemType.SetValue("ZYR Korvid nodeQN 8");
    SetDeviceCode(0x9E);
    AddPorts();
    EnablePortLEDs(true);
    EnableSerialLEDs(true);
    EnableRedundantDMX(true);
}

krZYRNode8q::~krZYRNode8q() = default;

const char* krZYRNode8q::GetSVGDataStringFront()
{
    // Both strings live at namespace scope, so the returned pointer stays valid after the call.
    return GetParentSwitch() ? kSlaveUnitFrontSvg.c_str() : kFrontSvg.c_str();
}

const char* krZYRNode8q::GetSVGDataStringBack()
{
    // A slave unit gives nullptr, so a caller must test the result before using it as text.
    return GetParentSwitch() ? nullptr : kBackSvg;
}

void krZYRNode8q::FillClickRegionList(krClickRegionList* list)
{
    kRegions.Fill(*this, list);
}

void krZYRNode8q::DrawNodeAddOns(wxGraphicsContext* context, float scale, krClickRegion* region,
                                 wxFont, bool foreground)
{
    if (!context || !region || region->kind != krREGION_DMX_PORT)
        return;
    auto* port = wxDynamicCast(region->port, krBidirectionalPortProperty);
    if (!port)
        return;
    // The scale is applied before the cut to whole pixels: index 2 at scale 1.5 gives 249 * 1.5 =
    // 373.5, so x is 373.
    const int x = static_cast<int>((kLedStep * region->index + kLedOffset) * scale);
    const int y = static_cast<int>(kLedTop * scale);
    if (foreground)
    {
        const wxPoint corner(static_cast<int>(x + 6 * scale), static_cast<int>(y + 14 * scale));
        DrawDMXPortState(context, port->GetStatusIndicator(), corner, scale);
        return;
    }
    // This pass runs before the picture, whose even-odd body fill leaves the windows open, so the
    // colour shows through them.
    const wxColour colour = port->GetStatusLEDColour();
    context->SetBrush(wxBrush(colour));
    context->SetPen(wxPen(colour, 1));
    // The cut comes before the multiplication, so the side grows in steps of 6: 36 at scale 1, 48
    // at 1.4 and 54 at 1.5.
    const int side = 6 * static_cast<int>(6 * scale);
    context->DrawRectangle(x - 2, y - 2, side, side);
}

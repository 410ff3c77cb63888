/*
 * Sets up the second-generation one-port node, draws its front and lists the places on it that can
 * be clicked. The picture and the region table describe the same device in two scales, picture
 * units and thousandths, and have to be changed together. Reading, verifying and programming are
 * left to the base template.
 */
#include "krZYRNode1r.h"

#include "krPortMacroTable.h"

#include "KorvidObjects/krClickRegion.h"

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode1r, krZYRNodeV2);

namespace
{
// The picture is 2104.72 wide: a thousandth of its width is 2.105 units. The device body
// takes the first 140 thousandths, the DMX socket lies under the port's region (10 to 70).
const char kFrontPicture[] = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="2104.72" height="194.8" viewBox="0 0 2104.72 194.8">
  <rect x="2" y="2" width="290.6" height="190.8" rx="14" fill="#2b2b33" stroke="#0a0a0f" stroke-width="4"/>
  <rect x="10" y="10" width="274.6" height="174.8" rx="10" fill="none" stroke="#4a4a55" stroke-width="2"/>
  <circle cx="84.2" cy="97.4" r="56" fill="#8c8c96" stroke="#1c1c22" stroke-width="5"/>
  <circle cx="84.2" cy="97.4" r="44" fill="#151518"/>
  <rect x="78.2" y="47" width="12" height="10" fill="#8c8c96"/>
  <circle cx="62.2" cy="88.4" r="7" fill="#d8c060"/>
  <circle cx="106.2" cy="88.4" r="7" fill="#d8c060"/>
  <circle cx="84.2" cy="118.4" r="7" fill="#d8c060"/>
  <circle cx="178" cy="46" r="8" fill="#30d050" stroke="#103818" stroke-width="2"/>
  <text x="160" y="100" font-family="sans-serif" font-size="30" font-weight="bold" fill="#e8e8f0">node1(r)</text>
  <text x="160" y="150" font-family="sans-serif" font-size="24" fill="#a0a0b0">DMX</text>
</svg>
)svg";

struct RegionRow
{
    // Across the picture, in thousandths of its width: the port's region runs from 10 to 70, so
    // its centre 40 falls on 84.2 units, the cx of the socket.
    wxRect rect;
    // The number the region is given in the list; it is not the port's position, since "Port 1"
    // has index 1 but position 0.
    int index;
    // Position in the port table; -1 for none.
    int port;
    int kind;
};

// The port's region lies inside the body's, so a point in it belongs to both; the port's row is
// appended first.
const RegionRow kRegions[] = {
    {wxRect(10, 0, 60, 140), 1, 0, krREGION_DMX_PORT},
    {wxRect(0, 0, 140, 1000), krClickRegion::kDeviceIndex, -1, krREGION_DEVICE},
};

// Neither flag makes the property read-only, so the address stays editable.
constexpr int kAddressFlags = gxPROP_COLUMN | gxPROP_TELL_OWNER;
} // namespace

krZYRNode1r::krZYRNode1r()
{
    SetMacroMask(kMacroMask);
    m_backlight.SetFlags(gxPROP_HIDDEN);
    // The property cannot be seen, so it is also given a fixed value of 0.
    m_backlight.SetValue(0);
    m_id.SetFlags(gxPROP_HIDDEN | gxPROP_NO_XML | gxPROP_COLUMN);
    m_itemType.SetValue("ZYR Korvid node1(r)");
    SetDeviceCode(kDeviceCode);
    AddPort();
    m_ipAddressText.SetFlags(kAddressFlags);
}

const char* krZYRNode1r::GetSVGDataStringFront()
{
    return kFrontPicture;
}

void krZYRNode1r::FillClickRegionList(krClickRegionList* list)
{
    // A row with port -1 passes a null port, and GetPort is not asked for it. The list receives
    // each region as a unique_ptr and so owns it.
    for (const RegionRow& row : kRegions)
        list->Append(std::make_unique<krClickRegion>(
            this, row.rect, row.index, row.port < 0 ? nullptr : GetPort(row.port), row.kind, true));
}

void krZYRNode1r::SetMacro(int macro, int startUniverse, int universeType)
{
    // Unlike krZYRNode1, no universe type is turned away here.
    krSinglePortMacros().Apply(*this, macro, startUniverse, universeType);
}

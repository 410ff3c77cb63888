/*
 * Converts a layout into click regions and hands their ownership to the list. The number of port
 * regions comes from the node's port table, so that table must be filled first.
 */
#include "krPortRegionLayout.h"

#include "KorvidObjects/krClickRegion.h"
#include "KorvidObjects/krZYRNode.h"

#include <memory>

namespace
{
constexpr int kFullHeight = 1000;
} // namespace

void krPortRegionLayout::Fill(krZYRNode& node, krClickRegionList* list) const
{
    const int count = static_cast<int>(node.GetDMXPortList()->size());
    for (int k = 0; k < count; ++k)
        list->Append(
            std::make_unique<krClickRegion>(&node, wxRect(firstX + step * k, 0, width, kFullHeight),
                                            k + 1, node.GetPort(k), krREGION_DMX_PORT, front));
    // The body goes on the front picture even when the ports of this layout lie on the back, and
    // it has no port to point at.
    if (withBody)
        list->Append(std::make_unique<krClickRegion>(&node, wxRect(0, 0, bodyWidth, kFullHeight),
                                                     krClickRegion::kDeviceIndex, nullptr,
                                                     krREGION_DEVICE, true));
}

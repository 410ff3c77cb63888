/*
 * Finds the nodes and ports a fixture can be patched to. Each lookup goes through
 * ForEachPatchNode, so the node choices, the port list and the node search agree on which items
 * count. The walk has no early exit, and a null list gives empty results.
 */
#include "krPatchNodes.h"

#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krZYRNode.h"

#include <wx/propgrid/property.h>

#include <algorithm>
#include <functional>

namespace
{
// Visits each node of g_NetworkItemList that can take over, in list order.
void ForEachPatchNode(const std::function<void(krNetworkItem&)>& visit)
{
    if (!g_NetworkItemList)
        return;
    for (gxObjectWithProperties* object : *g_NetworkItemList->GetPool())
        if (auto* item = dynamic_cast<krNetworkItem*>(object); item && item->CanTakeOver())
            visit(*item);
}

bool HasId(const krNetworkItem& item, int nodeId)
{
    // The sign is tested before the cast, since -1 would turn into a huge unsigned ID.
    return nodeId >= 0 && item.GetID() == static_cast<unsigned int>(nodeId);
}
} // namespace

wxPGChoices krPatchNodeChoices()
{
    wxPGChoices choices;
    ForEachPatchNode([&choices](krNetworkItem& item) {
        const int id = static_cast<int>(item.GetID());
        choices.Add(wxString::Format("%d ", id) + item.NameProperty().GetValue(), id);
    });
    return choices;
}

std::vector<krPatchNodePort> krPatchNodePorts(int nodeId)
{
    std::vector<krPatchNodePort> ports;
    ForEachPatchNode([&](krNetworkItem& item) {
        // The node choices accept any item that can take over, but only a krZYRNode yields ports
        // here.
        auto* node = dynamic_cast<krZYRNode*>(&item);
        if (!node || !HasId(item, nodeId))
            return;
        const int count = static_cast<int>(node->GetDMXPortList()->size());
        for (int i = 0; i < count; ++i)
        {
            // The loop index is a position in the port list; the number stored in a patch comes
            // from this conversion.
            const int number = node->GetPortNrFromAbsolutePortNr(i);
            ports.push_back({number, node->GetDMXPortNameString(number)});
        }
    });
    return ports;
}

bool krPatchNodeHasPort(int nodeId, int port)
{
    const std::vector<krPatchNodePort> ports = krPatchNodePorts(nodeId);
    return std::any_of(ports.begin(), ports.end(),
                       [port](const krPatchNodePort& p) { return p.number == port; });
}

krZYRNode* krFindPatchNode(int nodeId)
{
    krZYRNode* found = nullptr;
    ForEachPatchNode([&](krNetworkItem& item) {
        if (auto* node = dynamic_cast<krZYRNode*>(&item); node && HasId(item, nodeId))
            found = node;
    });
    return found;
}

#pragma once

#include <wx/string.h>

#include <vector>

class krZYRNode;
class wxPGChoices;

// The nodes and switches of g_NetworkItemList that a patch part can be patched to: those that
// can take over, named by their ID.

// One entry per such node in list order: its ID and name ("%d Name"), valued by the ID.
wxPGChoices krPatchNodeChoices();

struct krPatchNodePort
{
    // The port number as the node numbers its DMX ports.
    int number;
    wxString name;
};

// The DMX ports of every such node with the ID, node by node in list order.
std::vector<krPatchNodePort> krPatchNodePorts(int nodeId);
// Whether one of them has the port number.
bool krPatchNodeHasPort(int nodeId, int port);
// The last such node with the ID in list order; null when there is none.
krZYRNode* krFindPatchNode(int nodeId);

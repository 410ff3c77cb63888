#pragma once

#include "CustomProperties/krInputPortProperty.h"
#include "KorvidObjects/krZYRNode.h"

#include <wx/propgrid/propgriddefs.h>

#include <array>
#include <cstddef>
#include <type_traits>

// What the node model constructors share.
namespace krNodeModelSetup
{
// Binds a run of the model's ports to it and adds them in order: port k is labelled
// labelFormat with firstLabel + k, carries the node's current generation and tells the node
// of its changes. Bidirectional and output-only ports take over under packet port number
// firstNumber + k; input-only ports take neither and keep -1.
template <class Port, size_t N>
void AddPorts(krZYRNode& node, std::array<Port, N>& ports, const char* labelFormat,
              int firstLabel = 1, int firstNumber = 0)
{
    const int generation = static_cast<int>(node.NodeGenerationProperty().GetValue());
    for (size_t k = 0; k < N; ++k)
    {
        const int offset = static_cast<int>(k);
        const wxString label = wxString::Format(labelFormat, firstLabel + offset);
        if constexpr (std::is_same_v<Port, krInputPortProperty>)
            node.AddProperty(
                ports[k].Init(&node, label, wxPG_LABEL, generation, gxPROP_TELL_OWNER));
        else
            node.AddProperty(ports[k].Init(&node, label, wxPG_LABEL, generation, gxPROP_TELL_OWNER,
                                           true, firstNumber + offset));
    }
}

// Devices without lock, backlight and ID: "Lock" and "Backlight" hidden (flags replaced),
// Backlight 0, "ID" hidden, not saved and still a list column.
void HideLockBacklightAndId(krZYRNode& node);
} // namespace krNodeModelSetup

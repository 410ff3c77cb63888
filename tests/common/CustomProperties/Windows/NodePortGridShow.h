#pragma once

#include "../PortTestSupport.h"
#include "PortGridTestSupport.h"

#include "CustomProperties/krInputPortProperty.h"
#include "CustomProperties/krOutputPortProperty.h"
#include "KorvidObjects/NetworkItems/krZYRCuevaultKorvid.h"
#include "KorvidObjects/NetworkItems/krZYRNode4.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUpdatePropList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace krTest
{
// The node models with output-only and input-only ports, by the generation of their ports.
enum class PortModel
{
    Generation1,
    Generation2,
    Generation3,
};

// A show of node models with output and input ports, shown in the application's property
// grid; a node queues the ports it is told of in the update list.
class NodePortGridShow : public PortShow
{
protected:
    void SetUp() override
    {
        PortShow::SetUp();
        g_ArtNetHex = false;
        g_StandardUniverseType = krUNIVERSE_SACN;
        g_UpdatePropList = &updates;
        grid = std::make_unique<PortGrid>();
    }

    void TearDown() override
    {
        // The grid leaves the nodes first; the nodes leave the undo controller before it goes.
        grid->DestroyFrame();
        nodes.clear();
        grid.reset();
        PortShow::TearDown();
    }

    // "ZYR Korvid node4" for generation 1, the show-storage device for generations 2 and 3.
    krZYRNode& Make(PortModel model)
    {
        if (model == PortModel::Generation1)
        {
            nodes.push_back(std::make_unique<krZYRNode4>());
        }
        else
        {
            g_SoftpatchGeneration = model == PortModel::Generation3 ? 3 : 2;
            nodes.push_back(std::make_unique<krZYRCuevaultKorvid>());
        }
        return *nodes.back();
    }

    template <class Port>
    static Port& PortOf(krZYRNode& node, const wxString& label)
    {
        for (krBasePortProperty* port : *node.GetDMXPortList())
            if (auto* found = dynamic_cast<Port*>(port); found && found->GetPortName() == label)
                return *found;
        throw std::runtime_error("no such port");
    }

    // The node leaves the grid, which empties when it was the last one shown.
    void Leave(krZYRNode& node)
    {
        node.Select(false, false);
        grid->grid->DoUpdate();
    }

    // As the user committing the value in the port's child row (its own row for no child): one
    // more undo step, and the node queues the port for programming.
    void EditInOneStep(krZYRNode& node, const gxProperty& port, const wxString& child,
                       const wxVariant& value)
    {
        node.ClearUpdatePropList();
        const size_t steps = grid->undo.GetUndoList().size();
        grid->Edit(port.GetName(), child, value);
        EXPECT_EQ(grid->undo.GetUndoList().size(), steps + 1);
        EXPECT_TRUE(Queued(node, port.GetName()));
    }

    // Two ports of one label set from one text, the second then changed, and which child rows
    // show blank and which show when both are selected.
    template <class Port>
    struct MultiCase
    {
        const char* what;
        std::function<void(Port&)> change;
        std::vector<wxString> blank;
        std::vector<wxString> shown;
    };

    // Each case on two new nodes of the model selected together; the port row is blank exactly
    // when a child row is.
    template <class Port>
    void CheckMultiSelection(PortModel model, const wxString& label, const char* text,
                             const std::vector<MultiCase<Port>>& cases)
    {
        for (const MultiCase<Port>& c : cases)
        {
            SCOPED_TRACE(c.what);
            krZYRNode& first = Make(model);
            krZYRNode& second = Make(model);
            Port& shown = PortOf<Port>(first, label);
            Port& other = PortOf<Port>(second, label);
            shown.SetPortFromString(text);
            other.SetPortFromString(text);
            c.change(other);
            grid->Show(first);
            grid->Show(second);
            const wxString name = shown.GetName();
            EXPECT_EQ(BlankRows(name), c.blank);
            EXPECT_EQ(grid->Row(name)->IsValueUnspecified(), !c.blank.empty());
            EXPECT_EQ(ShownRows(name), c.shown);
            first.Select(false, false);
            Leave(second);
        }
    }

    // The labels of the port row's child rows that are not hidden, in their order.
    std::vector<wxString> ShownRows(const wxString& port) const
    {
        std::vector<wxString> shown;
        wxPGProperty* row = grid->Row(port);
        for (unsigned int i = 0; i < row->GetChildCount(); ++i)
            if (!row->Item(i)->HasFlag(wxPG_PROP_HIDDEN))
                shown.push_back(row->Item(i)->GetLabel());
        return shown;
    }

    // The labels of the port row's blank child rows, in their order.
    std::vector<wxString> BlankRows(const wxString& port) const
    {
        std::vector<wxString> blank;
        wxPGProperty* row = grid->Row(port);
        for (unsigned int i = 0; i < row->GetChildCount(); ++i)
            if (row->Item(i)->IsValueUnspecified())
                blank.push_back(row->Item(i)->GetLabel());
        return blank;
    }

    // Whether the node queued the property for programming; the nodes own the entries.
    bool Queued(const krZYRNode& node, const wxString& name) const
    {
        for (const krUpdatePropEntry* entry : updates)
            if (entry->node == &node && entry->propertyName == name)
                return true;
        return false;
    }

    krUpdatePropList updates;
    std::vector<std::unique_ptr<krZYRNode>> nodes;
    std::unique_ptr<PortGrid> grid;
};
} // namespace krTest

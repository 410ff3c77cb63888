// Node ports at show scale: writing and reading the XML of soft-patched ports (512 channel
// entries each), and the whole-port undo snapshots a grid edit takes and an undo restores.

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "KorvidObjects/krZYRNode.h"

#include <benchmark/benchmark.h>
#include <wx/propgrid/propgriddefs.h>
#include <wx/xml/xml.h>

#include <array>

namespace
{
constexpr int kPorts = 8;

// A third-generation node whose eight ports output soft-patched, with every table filled.
class SoftpatchedNode : public krZYRNode
{
public:
    SoftpatchedNode()
    {
        for (int n = 0; n < kPorts; ++n)
        {
            krBidirectionalPortProperty& port = ports[static_cast<size_t>(n)];
            // The label counts from 1 and the last argument from 0: n = 0 gives "Port 1", n = 7
            // gives "Port 8".
            port.Init(this, wxString::Format("Port %d", n + 1), wxPG_LABEL, 3, gxPROP_TELL_OWNER,
                      true, n);
            AddProperty(&port);
            krBidirectionalSettings& s = port.GetSettings();
            s.type = krPORT_TYPE_OUTPUT;
            s.output.outputMode = krOUTPUT_SOFTPATCH;
            for (int c = 0; c < krBasePortProperty::kChannels; ++c)
            {
                const auto i = static_cast<size_t>(c);
                // 7 and 512 share no factor, so 512 channels get 512 different values in scattered
                // order: c = 73 gives 511, c = 74 gives 6.
                s.output.primaryTable[i] = (c * 7) % 512;
                // Runs from 512 to 767 and then repeats: c = 0 and c = 256 both give 512.
                s.output.secondaryTable[i] = 512 + c % 256;
                s.output.tertiaryTable[i] = 511 - c;
                s.output.mergeTable[i] = c % 7;
            }
        }
        FillPortList("Port");
    }

    // Held by value, while AddProperty receives their addresses, so a port must not move once the
    // constructor has run.
    std::array<krBidirectionalPortProperty, kPorts> ports;
};

void SaveNodePorts(benchmark::State& state)
{
    SoftpatchedNode node;
    for (auto _ : state)
    {
        // A new root for each pass keeps the tree from growing; freeing it and its children is
        // part of the measured time.
        wxXmlNode show(wxXML_ELEMENT_NODE, "Show");
        node.SaveToXml(&show);
        benchmark::DoNotOptimize(show.GetChildren());
    }
    state.SetItemsProcessed(state.iterations() * kPorts);
}
BENCHMARK(SaveNodePorts)->Unit(benchmark::kMicrosecond);

void LoadNodePorts(benchmark::State& state)
{
    SoftpatchedNode written;
    // Must outlive the loop, which reads from this tree's nodes on every pass.
    wxXmlNode show(wxXML_ELEMENT_NODE, "Show");
    written.SaveToXml(&show);
    SoftpatchedNode read;
    for (auto _ : state)
        read.LoadFromXml(show.GetChildren());
    state.SetItemsProcessed(state.iterations() * kPorts);
}
BENCHMARK(LoadNodePorts)->Unit(benchmark::kMicrosecond);

void SnapshotAndRestorePort(benchmark::State& state)
{
    SoftpatchedNode node;
    krBidirectionalPortProperty& port = node.ports[0];
    for (auto _ : state)
    {
        void* snapshot = port.GetPropertyUndoStruct();
        port.UndoProperty(snapshot);
        // The snapshot is an untyped pointer, so the port that made it has to free it, and only
        // after the restore has read it.
        port.DeleteUndoProperty(snapshot);
    }
    // Counts the struct itself, without heap memory its members may own.
    state.counters["snapshot_bytes"] = sizeof(S_UndoBidirectionalPort);
}
BENCHMARK(SnapshotAndRestorePort);
} // namespace

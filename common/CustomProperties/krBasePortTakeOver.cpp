/*
 * Lets channels of an output port be overridden. SetChannel and TakeOverOutput write levels and
 * control bits into layers, IsChanged merges the layers into the output tables and compares these
 * with what was last handed out, and FillTakeOverRecord copies the output tables into a record and
 * remembers them as sent. IsChanged therefore has to run before FillTakeOverRecord for layer
 * changes to reach the record. These tables are shared and are accessed under m_takeOverMutex. The
 * remaining methods turn port status entries into messages and pass output reports on to the view
 * universe.
 */
#include "krBasePortProperty.h"

#include "KorvidObjects/krTakeOverPortValues.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krZyrNetPacket.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
constexpr int kChannels = krBasePortProperty::kChannels;
// Selects the output tables themselves instead of a layer. IsChanged rebuilds those tables from
// the layers, so a direct value lasts only until its next call.
constexpr int kDirectLayer = -1;
constexpr int kFixtureLayer = 3;
// The layers in the order they win a channel.
constexpr int kMergeOrder[] = {kFixtureLayer, 0, 1, 2};
// A layer that the universe does not feed at a channel.
constexpr int kNoSource = -1;

// Texts of the line states 1 .. 9 of a port-status entry.
const char* const kLineStateTexts[] = {
    "Port %s Line changed (Open)",
    "Port %s Terminated",
    "Short Circuit on port %s",
    "Pin 1 & 3 Short Circuit on port %s",
    "Pin 2 & 3 Short Circuit on port %s",
    "Low Voltage on port %s",
    "High Voltage on port %s",
    "Voltage Changed on port %s",
    "Error on port %s",
};
constexpr int kBackupOk = 1;
constexpr int kBackupFailed = 2;

bool MaskBit(const uint8_t* mask, int channel)
{
    // Channel 10 is bit 2 of byte 1.
    return (mask[channel / 8] & (1u << (channel % 8))) != 0;
}

// Value -1 releases the channel, 0 .. 255 controls it; anything else changes nothing.
void WriteChannel(uint8_t* mask, uint8_t* values, int channel, int value)
{
    const auto bit = static_cast<uint8_t>(1u << (channel % 8));
    if (value == -1)
    {
        mask[channel / 8] &= static_cast<uint8_t>(~bit);
        values[channel] = 0;
    }
    else if (value >= 0 && value <= 255)
    {
        mask[channel / 8] |= bit;
        values[channel] = static_cast<uint8_t>(value);
    }
}

// Layers 0 and 1 return their table entry whatever the merge rule is. The tertiary entry counts
// only under the tertiary and HTP rules.
int SoftpatchSource3(const krOutputSettings& output, int layer, size_t c)
{
    switch (layer)
    {
    case 0:
        return output.primaryTable[c];
    case 1:
        return output.secondaryTable[c];
    default:
    {
        const int merge = output.mergeTable[c];
        return merge == krMERGE_TERTIARY || merge == krMERGE_HTP ? output.tertiaryTable[c]
                                                                 : kNoSource;
    }
    }
}

// Here the merge rule decides, because both tables can hold a channel while just one is in use.
// There is no third source.
int SoftpatchSource12(const krOutputSettings& output, int layer, size_t c)
{
    const int merge = output.mergeTable[c];
    if (layer == 0)
        return merge == krMERGE_SECONDARY ? kNoSource : output.primaryTable[c];
    if (layer == 1)
        return merge == krMERGE_PRIMARY ? kNoSource : output.secondaryTable[c];
    return kNoSource;
}

// The channel of the layer's universe that drives output channel c; outside 0 .. 511 when
// none does (no source, a fixed value or an offset past the universe's edge).
int SourceChannel(const krOutputSettings& output, int generation, int layer, int c)
{
    const auto index = static_cast<size_t>(c);
    switch (output.outputMode)
    {
    case krOUTPUT_SINGLE:
        return layer == 0 ? c : kNoSource;
    case krOUTPUT_PRIORITY:
    case krOUTPUT_HTP:
    case krOUTPUT_LTP:
        return c;
    case krOUTPUT_DUAL_CUSTOM:
        if (layer == 0)
            return c - output.primaryOffset;
        return layer == 1 ? c - output.secondaryOffset : kNoSource;
    case krOUTPUT_SOFTPATCH:
        return generation == 3 ? SoftpatchSource3(output, layer, index)
                               : SoftpatchSource12(output, layer, index);
    default:
        return kNoSource;
    }
}

// The layer that a port's universes give the universe (index, type); -1 when none matches.
// A port universe of none matches nothing.
int LayerOfUniverse(const krPortUniverse* const (&universes)[3], int index, int type)
{
    // Searched from primary to tertiary and ended at the first match, so a universe used twice is
    // assigned to the earlier layer.
    for (int layer = 0; layer < 3; ++layer)
    {
        const krPortUniverse& universe = *universes[layer];
        if (universe.index != -1 && universe.type != -1 && universe.Is(index, type))
            return layer;
    }
    return -1;
}

// "1" .. "16" for a port of the node itself, "A-1" .. "O-16" for a port of a slave unit.
wxString PortLabel(uint8_t id)
{
    // The low four bits are the port, the high four the slave unit: 0x25 is port 6 of unit 2 and
    // gives "B-6".
    const int port = (id & 0x0F) + 1;
    if (id < 16)
        return wxString::Format("%d", port);
    return wxString::Format("%c-%d", static_cast<char>(0x40 + (id >> 4)), port);
}

wxString LineStateText(int state, const wxString& label)
{
    constexpr int kStates = static_cast<int>(std::size(kLineStateTexts));
    // State 1 is the first text, hence the index state - 1 below. State 0 and states beyond the
    // table have no text.
    if (state < 1 || state > kStates)
        return wxEmptyString;
    return wxString::Format(kLineStateTexts[state - 1], label);
}

wxString BackupStateText(int state, const wxString& label)
{
    if (state == kBackupOk)
        return "Port " + label + " Backup OK";
    if (state == kBackupFailed)
        return "Port " + label + " Backup Failed";
    return wxEmptyString;
}
} // namespace

void krBasePortProperty::SetChannel(unsigned short channel, int value, int layer)
{
    // Layer -1 passes as the direct layer. Anything outside the tables is ignored, since channel
    // and layer are used as indexes below.
    if (channel >= kChannels || layer < kDirectLayer || layer >= TakeOverTables::kLayers)
        return;
    std::lock_guard<std::mutex> lock(m_takeOverMutex);
    if (layer == kDirectLayer)
        WriteChannel(m_takeOver.outputMask, m_takeOver.outputValues, channel, value);
    else
        WriteChannel(m_takeOver.layerMask[layer], m_takeOver.layerValues[layer], channel, value);
}

// Looks at the layers only; a channel set through the direct layer does not count.
bool krBasePortProperty::IsControlled()
{
    std::lock_guard<std::mutex> lock(m_takeOverMutex);
    for (const auto& mask : m_takeOver.layerMask)
        if (std::any_of(std::begin(mask), std::end(mask), [](uint8_t byte) { return byte != 0; }))
            return true;
    return false;
}

// More than a query: it rebuilds the output mask and values from the layers before comparing them.
bool krBasePortProperty::IsChanged()
{
    std::lock_guard<std::mutex> lock(m_takeOverMutex);
    TakeOverTables& t = m_takeOver;
    for (int i = 0; i < TakeOverTables::kMaskBytes; ++i)
        t.outputMask[i] = t.layerMask[0][i] | t.layerMask[1][i] | t.layerMask[2][i] |
                          t.layerMask[3][i];
    for (int c = 0; c < kChannels; ++c)
    {
        // Channels that no layer controls become 0, so a leftover level cannot show up as a
        // change.
        t.outputValues[c] = 0;
        for (int layer : kMergeOrder)
            if (MaskBit(t.layerMask[layer], c))
            {
                // The first controlling layer in kMergeOrder wins: if layer 3 holds 200 and layer
                // 0 holds 50, the output is 200.
                t.outputValues[c] = t.layerValues[layer][c];
                break;
            }
    }
    return std::memcmp(t.outputMask, t.sentMask, sizeof(t.sentMask)) != 0 ||
           std::memcmp(t.outputValues, t.sentValues, sizeof(t.sentValues)) != 0;
}

// Sends the output tables as they stand, without merging. Storing them as sent makes the next
// IsChanged return false unless the merged result differs from this record.
void krBasePortProperty::FillTakeOverRecord(tZyrTakeOver* record)
{
    std::lock_guard<std::mutex> lock(m_takeOverMutex);
    TakeOverTables& t = m_takeOver;
    std::memcpy(record->data + tZyrTakeOver::kValues, t.outputValues, sizeof(t.outputValues));
    std::memcpy(record->data + tZyrTakeOver::kMask, t.outputMask, sizeof(t.outputMask));
    std::memcpy(t.sentValues, t.outputValues, sizeof(t.sentValues));
    std::memcpy(t.sentMask, t.outputMask, sizeof(t.sentMask));
}

void krBasePortProperty::TakeOverOutput(const OutputFields& fields,
                                        const T_TakeOverPortValues* values)
{
    const int mode = fields.output.outputMode;
    // A disabled port or one that puts out zero has no source universe to follow.
    if (!values || !CanTakeOver() || mode == krOUTPUT_DISABLED || mode == krOUTPUT_OUT_ZERO)
        return;
    const krPortUniverse* const universes[3] = {&fields.primary, &fields.secondary,
                                                &fields.tertiary};
    const int layer = LayerOfUniverse(universes, values->universeIndex, values->universeType);
    if (layer < 0)
        return;

    // Held for the whole loop, so a merge cannot see a half-updated layer. The loop calls
    // WriteChannel because SetChannel would lock the same non-recursive mutex again.
    std::lock_guard<std::mutex> lock(m_takeOverMutex);
    uint8_t* mask = m_takeOver.layerMask[layer];
    uint8_t* levels = m_takeOver.layerValues[layer];
    for (int c = 0; c < kChannels; ++c)
    {
        const int s = SourceChannel(fields.output, GetGeneration(), layer, c);
        // Output channels without a source in this universe keep what the layer already holds.
        if (s < 0 || s >= kChannels)
            continue;
        // A universe channel that is not controlled passes -1 and so releases the output channel.
        // With softpatch one universe channel can drive several outputs.
        WriteChannel(mask, levels, c, values->controlled[s] ? values->values[s] : -1);
    }
}

// Returns the messages for whatever changed, the line state before the backup state, or an empty
// string.
wxString krBasePortProperty::UpdatePortInfo(const tZyrPortStatusEntry& entry)
{
    // The old states are saved first because the members are overwritten before the comparison.
    const int oldLineState = m_lineState;
    const int oldBackupState = m_backupState;
    m_lineState = entry.lineState;
    m_backupState = entry.backupState;
    const wxString label = PortLabel(entry.label);

    wxString text;
    // The first entry after the port was made only sets the line state it starts from.
    if (oldLineState != 0 && m_lineState != oldLineState)
        text = LineStateText(m_lineState, label);
    if (!text.empty())
        text += "\n";
    // Unlike the line state, the backup state is also reported on the first entry if it differs
    // from the initial value.
    if (m_backupState != oldBackupState)
        text += BackupStateText(m_backupState, label);
    return text;
}

// Returns false for a port that is not an output and leaves the view universe alone.
bool krBasePortProperty::UpdateViewOutputUniverse(const tZyrViewOutput& report, unsigned int sender)
{
    if (!IsOutput())
        return false;
    m_viewUniverse->SetOutputCounters(report.counters);
    m_viewUniverse->HandleViewNodeOutputDmx(sender, report.values.data(), report.mask.data());
    return true;
}

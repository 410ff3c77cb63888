/*
 * Turns the bytes of node replies into records. Each Unpack tests for null and length before it
 * reads, and leaves out unchanged when it returns false. None of them checks the magic or the
 * opcode, so the caller must choose the right record. A fragment's data points into the datagram;
 * the other records hold copies.
 */
#include "krZyrNetPacket.h"

using namespace krZyrNet;

bool tZyrPortStatusEntry::Unpack(const uint8_t* buf, size_t len, tZyrPortStatusEntry& out)
{
    if (!buf || len < kLength)
        return false;
    out.lineState = buf[kPortInfoLineState];
    out.label = buf[kPortInfoLabel];
    out.backupState = buf[kPortInfoBackupState];
    return true;
}

bool tZyrPortStatus::Unpack(const uint8_t* buf, size_t len, tZyrPortStatus& out)
{
    if (!buf || len <= static_cast<size_t>(kPortInfoCount))
        return false;
    out.refused = (buf[kStatusOffset] & kStatusRefused) != 0;
    out.entries.clear();
    const size_t declared = buf[kPortInfoCount];
    for (size_t i = 0; i < declared; ++i)
    {
        const size_t offset = kPortInfoEntries + i * tZyrPortStatusEntry::kLength;
        tZyrPortStatusEntry entry;
        // The offset test comes first, as len - offset would wrap. With 3 entries declared in 80
        // bytes, those at 16 and 44 are kept and the one at 72 is cut off.
        if (offset > len || !tZyrPortStatusEntry::Unpack(buf + offset, len - offset, entry))
            break;
        out.entries.push_back(entry);
    }
    return true;
}

bool tZyrViewOutput::Unpack(const uint8_t* buf, size_t len, tZyrViewOutput& out)
{
    if (!buf || len < static_cast<size_t>(kDmxOutputLength))
        return false;
    out.port = buf[kDmxOutputPort];
    for (size_t i = 0; i < out.counters.size(); ++i)
        out.counters[i] = GetU32BE(buf + kDmxOutputCounters + 4 * i);
    std::copy_n(buf + kDmxOutputValues, out.values.size(), out.values.begin());
    std::copy_n(buf + kDmxOutputMask, out.mask.size(), out.mask.begin());
    return true;
}

bool tZyrTlvFragment::Unpack(const uint8_t* buf, size_t len, tZyrTlvFragment& out)
{
    if (!buf || len < static_cast<size_t>(kTlvData))
        return false;
    out.transferId = GetU16BE(buf + kTlvTransferId);
    out.data = buf + kTlvData;
    // A declared count of 1000 in a 524-byte datagram gives 500.
    out.count = std::min<size_t>(GetU16BE(buf + kTlvDataCount), len - kTlvData);
    return true;
}

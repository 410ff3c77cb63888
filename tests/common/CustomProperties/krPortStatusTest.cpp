/*
 * Checks how a node's ports take in two kinds of packet: port-status entries, which change the
 * stored line and backup states and yield log texts, and view-output reports, which fill a port's
 * view universe. The helpers build raw packets byte by byte and pass them through the real Unpack
 * functions, so the tests cover the packet layout as well as the port. A port remembers its last
 * states and answers by comparing with them, so the order of updates on one node matters.
 */
#include "../KorvidObjects/UniverseTestSupport.h"
#include "../KorvidObjects/ZyrNodeTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/krZyrNetPacket.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
using krTest::TestZyrNode;

constexpr unsigned int kSender = 0x0A000005;

struct Entry
{
    int lineState;
    // The high four bits name the unit, 0 being the node itself and 1 to 15 the slave units A to
    // O; the low four bits are the port counted from 0. So 0x00 is port 1, 0x13 is A-4 and 0xFF is
    // O-16.
    uint8_t id;
    int backupState;
};

// A port-status packet with one entry per given entry.
std::vector<uint8_t> PortStatusPacket(const std::vector<Entry>& entries, uint8_t status = 0)
{
    // The vector starts zeroed, so bytes not written below are 0.
    std::vector<uint8_t> packet(krZyrNet::kPortInfoEntries +
                                entries.size() * krZyrNet::kPortInfoEntryLength);
    std::copy(std::begin(krZyrNet::kMagic), std::end(krZyrNet::kMagic), packet.begin());
    packet[4] = krZyrNet::kVersion[0];
    packet[5] = krZyrNet::kVersion[1];
    packet[krZyrNet::kStatusOffset] = status;
    packet[krZyrNet::kOpcodeOffset] = krZyrNet::kOpPortStatus;
    packet[krZyrNet::kPortInfoCount] = static_cast<uint8_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        uint8_t* entry =
            packet.data() + krZyrNet::kPortInfoEntries + i * krZyrNet::kPortInfoEntryLength;
        // Status words and counters the port reads past.
        std::fill(entry, entry + krZyrNet::kPortInfoLineState, 0xA5);
        // Written after the filler, which stops just before the line state. If the port took a
        // state from the wrong place it would meet 0xA5 there.
        entry[krZyrNet::kPortInfoLineState] = static_cast<uint8_t>(entries[i].lineState);
        entry[krZyrNet::kPortInfoLabel] = entries[i].id;
        entry[krZyrNet::kPortInfoBackupState] = static_cast<uint8_t>(entries[i].backupState);
    }
    return packet;
}

// The entries of a port-status packet as the node reads them.
std::vector<tZyrPortStatusEntry> Unpacked(const std::vector<uint8_t>& packet)
{
    tZyrPortStatus status;
    // EXPECT rather than ASSERT, since the function returns a value and ASSERT can only be used
    // where the return type is void.
    EXPECT_TRUE(tZyrPortStatus::Unpack(packet.data(), packet.size(), status));
    return status.entries;
}

// Sends the entry through a packet and back instead of filling the record directly. With one entry
// in the packet, at(0) throws if unpacking gave none.
wxString Update(krBasePortProperty& port, const Entry& entry)
{
    return port.UpdatePortInfo(Unpacked(PortStatusPacket({entry})).at(0));
}

using krPortStatusTest = krTest::UniverseShow;

// A line text needs a known new state that differs from a stored state other than 0, so a first
// report is silent, and so is 3 after a return to 0. A backup text needs only a change, so its
// first report is told. Unknown states such as 10 are stored all the same, which is why 2 after 10
// gives "Terminated".
TEST_F(krPortStatusTest, StatusChangesGiveTheirLogTexts)
{
    struct Case
    {
        const char* name;
        // Each entry with the text it gives, in turn, on a new port. A line-state text always
        // ends in a line break, with or without a backup text after it.
        std::vector<std::pair<Entry, const char*>> steps;
    };
    const Case cases[] = {
        {"short circuit after terminated",
         {{{2, 0x00, 0}, ""}, {{3, 0x00, 0}, "Short Circuit on port 1\n"}}},
        {"open line on a slave unit's port",
         {{{6, 0x13, 0}, ""}, {{1, 0x13, 0}, "Port A-4 Line changed (Open)\n"}}},
        {"unchanged line state", {{{2, 0x00, 0}, ""}, {{2, 0x00, 0}, ""}}},
        {"the first line state is only stored", {{{2, 0x00, 0}, ""}}},
        {"line and backup change together",
         {{{2, 0x00, 1}, "Port 1 Backup OK"},
          {{6, 0x00, 2}, "Low Voltage on port 1\nPort 1 Backup Failed"}}},
        {"line change with the backup unchanged",
         {{{2, 0x00, 1}, "Port 1 Backup OK"}, {{6, 0x00, 1}, "Low Voltage on port 1\n"}}},
        {"the first backup state is told", {{{2, 0x00, 1}, "Port 1 Backup OK"}}},
        {"unknown states are stored without text",
         {{{2, 0x00, 1}, "Port 1 Backup OK"},
          {{10, 0x00, 3}, ""},
          {{2, 0x00, 2}, "Port 1 Terminated\nPort 1 Backup Failed"}}},
        {"back to line state 0 and out again",
         {{{3, 0x00, 0}, ""}, {{0, 0x00, 0}, ""}, {{3, 0x00, 0}, ""}}},
        {"last port of the last slave unit",
         {{{2, 0xFF, 0}, ""}, {{9, 0xFF, 0}, "Error on port O-16\n"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new node for each case, because states left by an earlier one would change which texts
        // appear.
        TestZyrNode node;
        for (const auto& [entry, text] : c.steps)
        {
            EXPECT_EQ(Update(node.output, entry), text);
            // The states are checked after each step, as a step without a text must still store
            // them.
            EXPECT_EQ(node.output.GetLineState(), entry.lineState);
            EXPECT_EQ(node.output.GetBackupState(), entry.backupState);
        }
    }
}

TEST_F(krPortStatusTest, EveryLineStateHasItsText)
{
    struct Case
    {
        int state;
        uint8_t id;
        const char* text;
    };
    const Case cases[] = {
        {1, 0x00, "Port 1 Line changed (Open)"},
        {2, 0x0F, "Port 16 Terminated"},
        {3, 0x10, "Short Circuit on port A-1"},
        {4, 0x13, "Pin 1 & 3 Short Circuit on port A-4"},
        {5, 0x21, "Pin 2 & 3 Short Circuit on port B-2"},
        {6, 0x03, "Low Voltage on port 4"},
        {7, 0x03, "High Voltage on port 4"},
        {8, 0xE7, "Voltage Changed on port N-8"},
        {9, 0x00, "Error on port 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        TestZyrNode node;
        // A first line state gives no text, so the port is primed with a different one: 2 when
        // state 1 is tested, else 1.
        Update(node.bidirectional, {c.state == 1 ? 2 : 1, c.id, 0});
        EXPECT_EQ(Update(node.bidirectional, {c.state, c.id, 0}), wxString(c.text) + "\n");
    }
}

TEST_F(krPortStatusTest, RefusedStatusIsIgnored)
{
    TestZyrNode node;
    // Entry label 1: packet port 1, the output port.
    const std::vector<uint8_t> refused = PortStatusPacket({{2, 0x01, 1}}, krZyrNet::kStatusRefused);
    // Goes in through the node's own receive call, so the refusal has to take effect before the
    // entry reaches the port.
    node.ReceiveZYRNet(refused.data(), static_cast<int>(refused.size()), kSender);
    EXPECT_EQ(node.output.GetLineState(), 0);
    EXPECT_EQ(node.output.GetBackupState(), 0);
    // Shows that nothing was kept. Had the refused states 2 and 1 been stored, the change to 3
    // would give a short circuit text and the unchanged backup would give none.
    EXPECT_EQ(Update(node.output, {3, 0x00, 1}), "Port 1 Backup OK");
}

TEST_F(krPortStatusTest, EntryIsReadAtItsOwnPlace)
{
    TestZyrNode node;
    const std::vector<uint8_t> packet =
        PortStatusPacket({{1, 0x00, 0}, {2, 0x01, 0}, {7, 0x12, 2}});
    // The third entry is taken, with id 0x12 for port A-3. Line state 7 is the port's first and so
    // has no text, which leaves only the backup's.
    EXPECT_EQ(node.output.UpdatePortInfo(Unpacked(packet).at(2)), "Port A-3 Backup Failed");
    EXPECT_EQ(node.output.GetLineState(), 7);
    EXPECT_EQ(node.output.GetBackupState(), 2);
}

// A view-output report: counters, values i % 200 + 1 and channels 16 and 23 taken over.
std::vector<uint8_t> DmxOutputPacket(const std::array<uint32_t, 4>& counters)
{
    std::vector<uint8_t> packet(krZyrNet::kDmxOutputLength);
    std::copy(std::begin(krZyrNet::kMagic), std::end(krZyrNet::kMagic), packet.begin());
    packet[krZyrNet::kOpcodeOffset] = krZyrNet::kOpViewOutput;
    packet[krZyrNet::kDmxOutputPort] = 1;
    for (size_t i = 0; i < counters.size(); ++i)
        PutU32BE(packet.data() + krZyrNet::kDmxOutputCounters + 4 * i, counters[i]);
    // Values run from 1 to 200 and start again, so none is 0 and a channel that was not copied
    // stands out.
    for (int c = 0; c < 512; ++c)
        packet[krZyrNet::kDmxOutputValues + c] = static_cast<uint8_t>(c % 200 + 1);
    // The mask has one bit per channel, so byte 2 covers channels 16 to 23 counted from 0, and
    // 0x81 sets the two at its ends.
    packet[krZyrNet::kDmxOutputMask + 2] = 0x81;
    return packet;
}

TEST_F(krPortStatusTest, OutputPortsTakeTheReportIntoTheirViewUniverse)
{
    // The first counter has four different bytes, which shows a wrong byte order; the next two are
    // the smallest and largest values.
    const std::array<uint32_t, 4> counters = {0x01020304, 0, 0xFFFFFFFF, 7};
    const std::vector<uint8_t> packet = DmxOutputPacket(counters);
    TestZyrNode node;
    // The bidirectional port accepts a report only as an output.
    node.bidirectional.GetSettings().type = krPORT_TYPE_OUTPUT;
    for (krBasePortProperty* port : {static_cast<krBasePortProperty*>(&node.bidirectional),
                                     static_cast<krBasePortProperty*>(&node.output)})
    {
        SCOPED_TRACE(port->GetPortName());
        tZyrViewOutput report;
        ASSERT_TRUE(tZyrViewOutput::Unpack(packet.data(), packet.size(), report));
        ASSERT_TRUE(port->UpdateViewOutputUniverse(report, kSender));
        const krUniverse* view = port->GetViewOutputUniverse();
        EXPECT_EQ(view->GetOutputCounters(), counters);
        for (int c = 0; c < 512; ++c)
        {
            SCOPED_TRACE(c);
            // Received values are counted from 1 and controlled channels from 0. For c = 16 both
            // give 17, while a channel not taken over gives -1.
            EXPECT_EQ(view->GetReceivedValue(c + 1), c % 200 + 1);
            const bool controlled = c == 16 || c == 23;
            EXPECT_EQ(view->GetControlledChannel(c), controlled ? c % 200 + 1 : -1);
        }
        EXPECT_EQ(view->GetSenders().size(), 1u);
    }
}

// A report shorter than its fixed size used to be read to its full length.
TEST_F(krPortStatusTest, ViewOutputIsRefusedByNonOutputsAndShortReports)
{
    const std::vector<uint8_t> packet = DmxOutputPacket({1, 2, 3, 4});
    const int full = static_cast<int>(packet.size());
    TestZyrNode node;
    struct Case
    {
        const char* name;
        krBasePortProperty* port;
        int type;
        int length;
    };
    const Case cases[] = {
        {"bidirectional input", &node.bidirectional, krPORT_TYPE_INPUT, full},
        {"bidirectional Vision.net", &node.bidirectional, krPORT_TYPE_VISION_NET, full},
        {"bidirectional disabled", &node.bidirectional, krPORT_TYPE_DISABLED, full},
        {"input port", &node.input, krPORT_TYPE_INPUT, full},
        {"one byte short", &node.output, krPORT_TYPE_OUTPUT, full - 1},
        {"header only", &node.output, krPORT_TYPE_OUTPUT, krZyrNet::kHeaderLength},
        {"no length", &node.output, krPORT_TYPE_OUTPUT, 0},
        {"negative length", &node.output, krPORT_TYPE_OUTPUT, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Changes the bidirectional port alone; rows for the other ports are not affected by it.
        node.bidirectional.GetSettings().type = c.type;
        // A short report is refused as a record; a whole one by a port that outputs nothing.
        tZyrViewOutput report;
        // The sign is tested first, because -1 cast to size_t would become a huge length and pass
        // as long enough.
        const bool unpacked =
            c.length >= 0 &&
            tZyrViewOutput::Unpack(packet.data(), static_cast<size_t>(c.length), report);
        EXPECT_EQ(unpacked, c.length == full);
        if (unpacked)
        {
            EXPECT_FALSE(c.port->UpdateViewOutputUniverse(report, kSender));
        }
        // The view universe exists even without a report and must still be empty: zero counters,
        // no values, no takeover and no sender.
        const krUniverse* view = c.port->GetViewOutputUniverse();
        EXPECT_EQ(view->GetOutputCounters(), (std::array<uint32_t, 4>{}));
        EXPECT_EQ(view->GetReceivedValue(1), 0);
        EXPECT_EQ(view->GetControlledChannel(16), -1);
        EXPECT_TRUE(view->GetSenders().empty());
    }
}
} // namespace

/*
 * Checks which datagrams a ZYR node sends when channels on its ports are taken over, and what it
 * does with the output and status reports it receives. The sending tests set channels through
 * SetChannel or a universe's value block, call the TakeOver helper and compare the datagrams it
 * returns with a TakeOverPacket. The receiving tests build a raw report, pass it to ReceiveZYRNet
 * with a chosen length and read the result from the ports. Table rows each get a new node, while
 * the log list and the feedback switch are shared and must be reset between rows.
 */
#include "ZyrNodeTakeOverTestSupport.h"
#include "NetworkItemTestSupport.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrNetRecorder.h"
#include "ZyrNodeTestSupport.h"

#include "Socket/krNetworkInterfaces.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krTakeOverPortValues.h"
#include "KorvidObjects/krZyrNetPacket.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace takeOverTest;

// The second argument of TakeOver separates the two kinds of run: false sends ports whose channels
// changed since their last packet, true also sends a controlled port that has not changed. The
// order of the calls matters, because the first run uses up the change and the second therefore
// returns nothing.
TEST_F(krZYRNodeTakeOverTest, ChangedPortGoesOutOnceAndControlledPortsOnRequest)
{
    OutputNode node;
    node.SetIPAddress(kDeviceIp);
    node.SetChannel(0, 255, 2);
    node.SetChannel(9, 10, 2);

    std::string printed;
    std::vector<ZyrNetRecorder::Datagram> sent = TakeOver(node, false, &printed);
    ASSERT_EQ(sent.size(), 1u);
    const Bytes expected = TakeOverPacket(2, {{0, 255}, {9, 10}});
    EXPECT_EQ(sent[0].bytes, expected);
    EXPECT_EQ(sent[0].ip, kDeviceIp);
    // From byte 524 on, one bit per channel marks what is controlled, lowest bit first. Channel 0
    // is bit 0 of byte 524, giving 0x01; channel 9 is bit 9 - 8 = 1 of byte 525, giving 0x02.
    EXPECT_EQ(sent[0].bytes[524], 0x01);
    EXPECT_EQ(sent[0].bytes[525], 0x02);
    EXPECT_EQ(printed, "Take over port: 2\n");
    // Sent beside the request engine: nothing pending, nothing resent.
    EXPECT_EQ(node.GetPendingLength(), 0);

    EXPECT_TRUE(TakeOver(node, false).empty());
    sent = TakeOver(node, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, expected);

    // A value of -1 releases the channel. That counts as a change, so the port goes out without a
    // request, and the new packet no longer holds channel 9 while channel 0 keeps 255.
    node.SetChannel(9, -1, 2);
    sent = TakeOver(node, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, TakeOverPacket(2, {{0, 255}}));
}

TEST_F(krZYRNodeTakeOverTest, PortNumberIsPrintedInHexAndEveryChangedPortIsSent)
{
    OutputNode node;
    // Port 10 is set before port 0, yet the packets are expected in order of port number. Index
    // 511 is the last of the 512 channels.
    node.SetChannel(511, 1, 10);
    node.SetChannel(3, 7, 0);
    std::string printed;
    const std::vector<ZyrNetRecorder::Datagram> sent = TakeOver(node, false, &printed);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes, TakeOverPacket(0, {{3, 7}}));
    EXPECT_EQ(sent[1].bytes, TakeOverPacket(10, {{511, 1}}));
    EXPECT_EQ(printed, "Take over port: 0\nTake over port: A\n");
}

TEST_F(krZYRNodeTakeOverTest, PortsThatCannotTakeOverOrAreRefusedSendNothing)
{
    RefusingNode refusing;
    // Both ports get the same channel and value, so a single packet for port 0 shows that the
    // refusal depends on the port.
    refusing.SetChannel(0, 1, 0);
    refusing.SetChannel(0, 1, 1);
    std::vector<ZyrNetRecorder::Datagram> sent = TakeOver(refusing, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes[tZyrTakeOver::kPort], 0);

    // Packet port 2 is an input; port 0 is bidirectional and no output yet; 7 does not exist.
    TestZyrNode node;
    node.SetChannel(0, 1, 2);
    node.SetChannel(0, 1, 0);
    node.SetChannel(0, 1, 7);
    // The run uses true so that an empty result cannot be explained by a lack of changes.
    EXPECT_TRUE(TakeOver(node, true).empty());
    node.bidirectional.GetSettings().type = krPORT_TYPE_OUTPUT;
    // The run with false still finds port 0: the attempt above sent nothing and left the change
    // marked, so it goes out once the port's type is output.
    sent = TakeOver(node, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, TakeOverPacket(0, {{0, 1}}));
}

// A universe's take-over reaches every port that outputs it; a fixture patched to the port
// (SetChannel) outranks the universe.
TEST_F(krZYRNodeTakeOverTest, UniverseTakeOverReachesThePortsOutputtingIt)
{
    OutputNode node;
    for (int number : {0, 1, 3})
    {
        // Ports 0 and 3 output universe 5 and port 1 outputs universe 6, so the block for universe
        // 5 below must not produce a packet for port 1.
        krOutputPortSettings& settings = node.outputs[static_cast<size_t>(number)].GetSettings();
        settings.output.outputMode = krOUTPUT_SINGLE;
        settings.primary = {number == 1 ? 6 : 5, krUNIVERSE_ARTNET};
    }
    T_TakeOverPortValues values;
    values.universeIndex = 5;
    values.universeType = krUNIVERSE_ARTNET;
    // The two arrays run in parallel by channel index: controlled marks the channel as taken,
    // values holds its level.
    values.controlled[2] = 1;
    values.values[2] = 99;
    values.controlled[3] = 1;
    values.values[3] = 50;
    node.TakeOverPort(&values);
    node.SetChannel(3, 7, 0);

    const std::vector<ZyrNetRecorder::Datagram> sent = TakeOver(node, false);
    ASSERT_EQ(sent.size(), 2u);
    // On port 0 channel 3 has two sources, 50 from the universe and 7 from the fixture, and 7
    // wins. Port 3 has no fixture value and sends 50. Channel 2 has one source and is 99 on both.
    EXPECT_EQ(sent[0].bytes, TakeOverPacket(0, {{2, 99}, {3, 7}}));
    EXPECT_EQ(sent[1].bytes, TakeOverPacket(3, {{2, 99}, {3, 50}}));
}

TEST_F(krZYRNodeTakeOverTest, PacketPortNumberIsThePositionInThePortList)
{
    TestZyrNode node;
    EXPECT_EQ(node.GetPacketPortNrForProperty(&node.bidirectional), 0);
    EXPECT_EQ(node.GetPacketPortNrForProperty(&node.output), 1);
    EXPECT_EQ(node.GetPacketPortNrForProperty(&node.input), 2);
    // A property that is not a port, and a null pointer, both give -1, so a caller has to test the
    // result before using it as an index.
    EXPECT_EQ(node.GetPacketPortNrForProperty(&node.SoftwareVersionProperty()), -1);
    EXPECT_EQ(node.GetPacketPortNrForProperty(nullptr), -1);
    for (int number = 0; number < 3; ++number)
        EXPECT_EQ(node.GetPacketPortNrForProperty(node.GetPort(number)), number);
}

TEST_F(krZYRNodeTakeOverTest, ViewOutputFlagFollowsStartAndStop)
{
    SwitchNode node;
    node.ViewOutputStarted(1);
    EXPECT_TRUE(node.output.IsViewingOutput());
    // The node has no port 9. Starting and stopping its view must leave the flag of port 1 as it
    // was.
    node.ViewOutputStarted(9);
    node.ViewOutputStopped(9);
    EXPECT_TRUE(node.output.IsViewingOutput());
    node.ViewOutputStopped(1);
    EXPECT_FALSE(node.output.IsViewingOutput());

    // Stopping used to look the number up among the node's own ports only, so the view of a
    // slave unit's port kept its flag, and the requests, after the view closed.
    node.ViewOutputStarted(16);
    EXPECT_TRUE(node.slave.IsViewingOutput());
    node.ViewOutputStopped(16);
    EXPECT_FALSE(node.slave.IsViewingOutput());
}

TEST_F(krZYRNodeTakeOverTest, ViewOutputReportReachesThePortItNames)
{
    struct Row
    {
        const char* what;
        int port;
        int length;
        // The port whose view universe takes the report, or -1.
        int taker;
    };
    // The last two rows probe the length checks. One byte less than the full report is refused as
    // a whole, and a length equal to the offset kDmxOutputPort ends just before the port byte, so
    // there is no port number to read.
    const Row rows[] = {
        {"output port", 1, krZyrNet::kDmxOutputLength, 1},
        {"bidirectional output", 0, krZyrNet::kDmxOutputLength, 0},
        {"input port refuses", 2, krZyrNet::kDmxOutputLength, -1},
        {"no such port", 9, krZyrNet::kDmxOutputLength, -1},
        {"one byte short", 1, krZyrNet::kDmxOutputLength - 1, -1},
        {"no port byte", 1, krZyrNet::kDmxOutputPort, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        TestZyrNode node;
        node.bidirectional.GetSettings().type = krPORT_TYPE_OUTPUT;
        Bytes report(krZyrNet::kDmxOutputLength, 0);
        const Bytes header = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x80};
        std::copy(header.begin(), header.end(), report.begin());
        report[krZyrNet::kDmxOutputPort] = static_cast<uint8_t>(row.port);
        // The counters are 32-bit big-endian numbers, so offset 12 is entry 12 / 4 = 3, read back
        // below as GetOutputCounters()[3].
        PutU32BE(&report[krZyrNet::kDmxOutputCounters + 12], 77);
        report[krZyrNet::kDmxOutputValues + 4] = 200;
        // 0x10 is bit 4, which marks the channel at offset 4, the one carrying 200, as controlled.
        // GetControlledChannel counts it as 4, GetReceivedValue as 5.
        report[krZyrNet::kDmxOutputMask] = 0x10;
        // Only the declared length is handed over, as a shorter datagram would be.
        node.ReceiveZYRNet(report.data(), row.length, kDeviceIp);
        // All three ports are checked in each row, so a report that also reached a wrong port
        // would fail the test.
        for (int number = 0; number < 3; ++number)
        {
            SCOPED_TRACE(number);
            const krUniverse* universe = node.GetPort(number)->GetViewOutputUniverse();
            const bool took = number == row.taker;
            EXPECT_EQ(universe->GetReceivedValue(5), took ? 200 : 0);
            EXPECT_EQ(universe->GetControlledChannel(4), took ? 200 : -1);
            EXPECT_EQ(universe->GetOutputCounters()[3], took ? 77u : 0u);
        }
    }
}

// Each PortStatus entry is a label, a line state and a backup state. Labels 0x00 and 0x01 are
// packet ports 0 and 1, which the log texts call port 1 and port 2. When line and backup change
// together, both texts arrive joined in one log line.
TEST_F(krZYRNodeTakeOverTest, PortStatusUpdatesPortsAndLogsTheirChanges)
{
    struct Row
    {
        const char* what;
        // With this set, a changed line state alone is not logged, but a changed backup state
        // still is, along with its line text. The ports store the new states either way.
        bool ignoreFeedback;
        // Built complete, then cut by the length below where a row gives one. The cut of 16 + 28 +
        // 27 = 71 bytes leaves the 16 bytes before the entries, one whole 28-byte entry and a
        // second one lacking its last byte, so port 0 is updated and port 1 keeps its states.
        Bytes reply;
        // Bytes of the reply the node is told arrived; 0: all of them.
        size_t length;
        std::vector<wxString> logged;
        // Line and backup state of packet ports 0 and 1 afterwards.
        std::array<int, 4> states;
    };
    // Every row follows a first report: line state 2 on both ports, backup OK on port 0.
    const Row rows[] = {
        {"line and backup changes",
         false,
         PortStatus(0x80, 2, {{0x00, 6, 2}, {0x01, 3, 0}}),
         0,
         {"Low Voltage on port 1\nPort 1 Backup Failed", "Short Circuit on port 2\n"},
         {6, 2, 3, 0}},
        {"feedback ignored but for Backup",
         true,
         PortStatus(0x80, 2, {{0x00, 6, 2}, {0x01, 3, 0}}),
         0,
         {"Low Voltage on port 1\nPort 1 Backup Failed"},
         {6, 2, 3, 0}},
        {"unchanged entries log nothing",
         false,
         PortStatus(0x80, 2, {{0x00, 2, 1}, {0x01, 2, 0}}),
         0,
         {},
         {2, 1, 2, 0}},
        {"refused", false, PortStatus(0xC0, 2, {{0x00, 6, 2}, {0x01, 3, 0}}), 0, {}, {2, 1, 2, 0}},
        {"slave label reaches no port",
         false,
         PortStatus(0x80, 2, {{0x01, 9, 0}, {0x12, 6, 2}}),
         0,
         {"Error on port 2\n"},
         {2, 1, 9, 0}},
        {"count 0", false, PortStatus(0x80, 0, {{0x00, 6, 2}}), 0, {}, {2, 1, 2, 0}},
        // The count used to be trusted: the second entry, past the end of the datagram, was
        // read as well.
        {"count runs past the datagram",
         false,
         PortStatus(0x80, 2, {{0x00, 6, 1}, {0x01, 3, 0}}),
         16 + 28 + 27,
         {"Low Voltage on port 1\n"},
         {6, 1, 2, 0}},
        {"count byte only", false, PortStatus(0x80, 1, {{0x00, 6, 2}}), 9, {}, {2, 1, 2, 0}},
        {"header only", false, PortStatus(0x80, 1, {{0x00, 6, 2}}), 8, {}, {2, 1, 2, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        TestZyrNode node;
        const Bytes first = PortStatus(0x80, 2, {{0x00, 2, 1}, {0x01, 2, 0}});
        node.ReceiveZYRNet(first.data(), static_cast<int>(first.size()), kDeviceIp);
        // Going to line state 2 logs nothing, so the backup text is the single line here. It is
        // cleared so that the row's own lines can be compared alone.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].text, "Port 1 Backup OK");
        logged.clear();

        // The switch is a global, so it is set for this one reply and put back before the checks;
        // otherwise later rows would inherit it.
        g_IgnoreFeedbackMessages = row.ignoreFeedback;
        const int length = static_cast<int>(row.length ? row.length : row.reply.size());
        node.ReceiveZYRNet(row.reply.data(), length, kDeviceIp);
        g_IgnoreFeedbackMessages = false;

        std::vector<wxString> texts;
        for (const LogLine& line : logged)
        {
            texts.push_back(line.text);
            EXPECT_EQ(line.sender, &node);
            EXPECT_FALSE(line.alert);
        }
        EXPECT_EQ(texts, row.logged);
        // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
        // commas inside the braces.
        EXPECT_EQ((std::array<int, 4>{node.bidirectional.GetLineState(),
                                      node.bidirectional.GetBackupState(),
                                      node.output.GetLineState(), node.output.GetBackupState()}),
                  row.states);
        logged.clear();
    }
}

TEST_F(krZYRNodeTakeOverTest, PortStatusIsAskedOfIdleNodesThatReportIt)
{
    krNetworkInterfaces::Set({kLocalIp}, {0xFF000000});
    struct Row
    {
        const char* what;
        bool feedback;
        bool reading;
        bool asked;
    };
    const Row rows[] = {
        {"idle with feedback", true, false, true},
        {"no feedback", false, false, false},
        {"reading", true, true, false},
    };
    gxObjectWithPropertiesPool items;
    // The pool takes plain pointers, so the nodes are held by unique_ptr: when the vector grows it
    // moves the pointers and the nodes stay at their addresses.
    std::vector<std::unique_ptr<TestZyrNode>> nodes;
    std::vector<std::unique_ptr<ZyrNetRecorder>> recorders;
    for (const Row& row : rows)
    {
        nodes.push_back(std::make_unique<TestZyrNode>());
        recorders.push_back(std::make_unique<ZyrNetRecorder>());
        TestZyrNode& node = *nodes.back();
        // A recorder per node shows which node was asked. It has to be set before Read, whose
        // request is expected in it too.
        node.SetZyrNetSender(recorders.back().get());
        node.SetIPAddress(kDeviceIp);
        node.SetPortStatusFeedback(row.feedback);
        if (row.reading)
            node.Read();
        items.push_back(&node);
    }
    // A network item that is not a ZYR node and a null entry: the sweep has to pass over both.
    krNetworkItem plainItem;
    items.push_back(&plainItem);
    items.push_back(nullptr);

    krZYRNode::RequestAllNodePortStatus(&items);
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        SCOPED_TRACE(rows[i].what);
        std::vector<ZyrNetRecorder::Datagram> sent = recorders[i]->Sent();
        // The first datagram is the node's own read request. Anything left after it would be a
        // status request sent while the node was busy.
        if (rows[i].reading)
            sent.erase(sent.begin());
        if (!rows[i].asked)
        {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].bytes, (Bytes{0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x1F, 0, 0}));
        EXPECT_EQ(sent[0].ip, kDeviceIp);
        // Unlike a take-over packet, the status request goes through the request engine: opcode
        // 0x1F stays pending with a countdown of 500.
        EXPECT_EQ(nodes[i]->GetPendingOpcode(), 0x1F);
        EXPECT_EQ(nodes[i]->GetCountdown(), 500);
    }
}
} // namespace

/*
 * Drives the four first-generation node models against a loop-back device and checks the requests
 * they send, how they take the replies, and the numbers, macros and click regions of their ports.
 * A typical test connects a node, fills portReplies, starts an operation and lets link.Exchange
 * run it; Answer then builds the reply to a request, and HeardSince turns the recorded requests
 * into short texts to compare. Expected port settings come from a second node of the same model,
 * so both sides are encoded by the same code. Replies and the recorded requests live in the
 * fixture, so tests that loop over rows clear them or note where a row starts.
 */
#include "../NodeServicesDouble.h"
#include "../UniverseTestSupport.h"
#include "../ZyrDeviceShow.h"
#include "FakeZyrDevice.h"
#include "SteppedClock.h"
#include "TestSupport.h"

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "CustomProperties/krInputPortProperty.h"
#include "CustomProperties/krOutputPortProperty.h"
#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/NetworkItems/krZYRNode1.h"
#include "KorvidObjects/NetworkItems/krZYRNode1r.h"
#include "KorvidObjects/NetworkItems/krZYRNode2.h"
#include "KorvidObjects/NetworkItems/krZYRNode4.h"
#include "KorvidObjects/krClickRegion.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrProgramGlobal.h"
#include "Socket/krNetworkInterfaces.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using Heard = std::vector<std::string>;

// The step in milliseconds by which TickUntilResent moves both the clock and the node's timer; its
// 20 steps make one second.
constexpr int kTick = 50;
// The sender address passed along when a test hands a datagram to ReceiveZYRNet itself instead of
// going through the link.
const unsigned int kDeviceIp = krTest::FakeZyrDevice::kAddress;
constexpr uint8_t kPasswordAccepted = 0x40;

// The models of these tests with their protected request operations in reach.
template <class Model>
class Exposed : public Model
{
public:
    using Model::SendPortRequest;
    using Model::SendSoftpatchRequest;
};

// Makes a node by its class name, as a row of a test table names it. The result is null when the
// name is unknown or the object is no krZYRNode, and the object is then destroyed here.
std::unique_ptr<krZYRNode> MakeNode(const wxString& className)
{
    // Held as a wxObject first, so that an object of the wrong class is still deleted when the
    // cast below fails.
    std::unique_ptr<wxObject> object(wxCreateDynamicObject(className));
    auto* node = dynamic_cast<krZYRNode*>(object.get());
    // Ownership moves to the returned pointer only after a successful cast; without the release
    // two owners would delete the same node.
    if (node)
        object.release();
    return std::unique_ptr<krZYRNode>(node);
}

// The shortcut text a port of that class takes for a universe text in the direction given.
wxString DirectedText(int portClass, const wxString& direction, const wxString& universe)
{
    // With direction "o" and universe "a40" a bidirectional port gets "o,a40", while a pure input
    // or output port gets "a40", since its class already fixes the direction.
    return portClass == krPORT_CLASS_BIDIRECTIONAL ? direction + "," + universe : universe;
}

// Writes the soft-patch mode straight into the settings. Input ports match neither cast and stay
// as they are, so a test may call this for all ports of a node. Queueing the port is left to the
// caller, through PropertyChanged.
void SoftPatch(krBasePortProperty* port)
{
    if (auto* bidirectional = dynamic_cast<krBidirectionalPortProperty*>(port))
    {
        // A bidirectional port may stand on input, so its type has to become output as well for
        // the output mode to count.
        bidirectional->GetSettings().type = krPORT_TYPE_OUTPUT;
        bidirectional->GetSettings().output.outputMode = krOUTPUT_SOFTPATCH;
    }
    else if (auto* output = dynamic_cast<krOutputPortProperty*>(port))
        output->GetSettings().output.outputMode = krOUTPUT_SOFTPATCH;
}

// The texts follow the order of the port list, so two nodes of the same model can be compared port
// by port with one vector comparison.
std::vector<wxString> Configs(krZYRNode& node)
{
    std::vector<wxString> configs;
    for (krBasePortProperty* port : *node.GetDMXPortList())
        configs.push_back(port->GetPortConfig());
    return configs;
}

// A first-generation device on loop-back: it answers the global request with its settings,
// each port request with the record the test gives for its port number and side (a disabled
// side without one), each soft-patch request with an empty block, and acknowledges every
// program packet and the password.
class krFirstGenerationNodeTest : public krTest::ZyrDeviceShow
{
protected:
    // Notes the dialogs that nodes open; its list outlives the single row of a test table.
    krTest::NodeServicesDouble nodeServices;

    // Gives the node the name that GlobalReply reports too. A verify therefore finds no difference
    // in the name, and the tests can expect the update list to hold the port's entry alone.
    void Connect(krZYRNode& node)
    {
        krTest::ZyrDeviceShow::Connect(node);
        node.NameProperty().SetValue(kDeviceName);
    }

    static Bytes GlobalReply()
    {
        // The buffer needs its full length before Pack, which gets a bare pointer and cannot make
        // it grow.
        Bytes reply = Header(krZyrNet::kOpReadGlobal, tZyrProgramGlobal::kLength);
        tZyrProgramGlobal record;
        record.opcode = krZyrNet::kOpReadGlobal;
        record.name = kDeviceName;
        record.lock = tZyrProgramGlobal::kLockOff;
        record.Pack(reply.data());
        return reply;
    }

    // The device's record of a port set as text says: its program record under the port
    // number, answered as a read reply with the status byte given.
    Bytes PortRecord(const char* className, int index, const wxString& text, int number,
                     uint8_t status = 0)
    {
        // A scratch node of the same model encodes the text, so the record has that model's layout
        // and the node under test is left untouched. The index is the position in the port table,
        // while number is what the device calls the port: position 5 of krZYRNode4 is read as
        // output 2.
        std::unique_ptr<krZYRNode> reference = MakeNode(className);
        krBasePortProperty* port = reference->GetPort(index);
        port->SetPortFromString(text);
        // Starts at the greatest length to give the fill room, then shrinks to the length the fill
        // returns.
        Bytes record = Header(krZyrNet::kOpReadPort, krPortRecord::kMaxLength, status);
        record.resize(static_cast<size_t>(port->FillProgramPortPacket(number, record.data())));
        // Status and opcode are set after the fill, which writes a program packet; these two bytes
        // turn it into a read reply.
        record[krZyrNet::kStatusOffset] = status;
        record[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
        return record;
    }

    // The number of the request has to come back in the reply, because a node drops a port reply
    // that names another port.
    static Bytes DisabledSide(int number)
    {
        Bytes reply = Header(krZyrNet::kOpReadPort, krPortRecord::kDisabledLength);
        reply[krPortRecord::kPort] = static_cast<uint8_t>(number);
        return reply;
    }

    // Prepares the reply that fits the request just received and returns true, or returns false
    // for an opcode it has no reply for. It is rebuilt per request because port and block replies
    // depend on bytes of the request.
    bool Answer(const Bytes& request) override
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        switch (opcode)
        {
        case krZyrNet::kOpReadGlobal:
            device.SetReply(opcode, GlobalReply());
            return true;
        case krZyrNet::kOpReadPort:
        {
            // The key is the port number and the side as the request carries them: side 1 is the
            // input, side 2 the output. Request "31 2 1" looks up {2, 1}.
            const auto side =
                std::make_pair(request[krPortRecord::kPort], request[krPortRecord::kKind]);
            const auto found = portReplies.find(side);
            // A side without an entry counts as disabled, so a test lists just the sides it cares
            // about, and an empty map describes a device with all ports off.
            device.SetReply(opcode,
                            found != portReplies.end() ? found->second : DisabledSide(side.first));
            return true;
        }
        case krZyrNet::kOpReadSoftpatch:
        {
            Bytes block = Header(opcode, krPortRecord::kSoftpatchLength);
            // Port and block number are copied from the request so that the reply names the block
            // the node is waiting for.
            block[krPortRecord::kPort] = request[krPortRecord::kPort];
            block[krPortRecord::kBlock] = request[krPortRecord::kBlock];
            device.SetReply(opcode, block);
            return true;
        }
        case krZyrNet::kOpProgramGlobal:
        case krZyrNet::kOpProgramPort:
        case krZyrNet::kOpProgramSoftpatch:
        case krZyrNet::kOpAllowProgramming:
        {
            // The four opcodes share one form of acknowledgement; they differ in the status, which
            // is kPasswordAccepted for the password and 0 for the program packets.
            Bytes ack = Header(opcode, krPortRecord::kDisabledLength,
                               opcode == krZyrNet::kOpAllowProgramming ? kPasswordAccepted : 0);
            // Both bytes are copied whatever the opcode, so each of these requests must be long
            // enough to hold them.
            ack[krPortRecord::kPort] = request[krPortRecord::kPort];
            ack[krPortRecord::kKind] = request[krPortRecord::kKind];
            device.SetReply(opcode, ack);
            return true;
        }
        // Take-over requests end here: no reply is prepared, but the device still records them and
        // HeardSince can show them.
        default:
            return false;
        }
    }

    // Every request the device received from the first one on: the opcode in hexadecimal,
    // then byte 8 for port packets, take-over and soft-patch requests, and byte 9 for port
    // read requests and soft-patch packets.
    Heard HeardSince(size_t first = 0) const
    {
        // A test takes the size of the request list before an action and passes it as first, which
        // leaves out what went before. An index at or past the end gives an empty list.
        Heard heard;
        const std::vector<Bytes>& requests = device.GetRequests();
        for (size_t i = first; i < requests.size(); ++i)
        {
            const Bytes& request = requests[i];
            const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
            // The longest text, such as "33 255 255", takes 10 characters and the terminator.
            char text[24];
            switch (opcode)
            {
            case krZyrNet::kOpReadPort:
            case krZyrNet::kOpReadSoftpatch:
            case krZyrNet::kOpProgramSoftpatch:
                // "31 1 2" is thus the read request for port 1, side 2, and "32 2 1" the
                // soft-patch packet for output 2, block 1.
                std::snprintf(text, sizeof text, "%02X %d %d", opcode, request[8], request[9]);
                break;
            case krZyrNet::kOpProgramPort:
            case krZyrNet::kOpTakeOver:
                std::snprintf(text, sizeof text, "%02X %d", opcode, request[8]);
                break;
            default:
                std::snprintf(text, sizeof text, "%02X", opcode);
                break;
            }
            heard.push_back(text);
        }
        return heard;
    }

    // Filters by node, so entries that belong to another node in the same list do not count. The
    // names keep the order of the list.
    std::vector<wxString> EntriesOf(const krZYRNode& node) const
    {
        std::vector<wxString> entries;
        for (const krUpdatePropEntry* entry : updateList)
            if (entry->node == &node)
                entries.push_back(entry->propertyName);
        return entries;
    }

    // Lets the pending request time out until the device hears it again; false when it never
    // does.
    bool TickUntilResent(krZYRNode& node)
    {
        // Bounded, so that a node which does not ask again makes the test fail instead of hang.
        for (int tick = 0; tick < 20; ++tick)
        {
            // The clock moves before the handler runs, and by the same step, so the node sees the
            // time at the end of its tick.
            krTest::NodeClock().Advance(kTick);
            node.HandleTimer(kTick);
            // Served after each tick, so the loop ends on the very tick of the repeat and the
            // device has not yet heard a second one.
            if (device.Serve() > 0)
                return true;
        }
        return false;
    }

    static constexpr const char* kDeviceName = "Stage Left";

    // The records the device answers, by port number and side of the request.
    std::map<std::pair<int, int>, Bytes> portReplies;
};

// The test trace prints the plain number: "operation 2" in a failure message is kProgram.
enum Operation
{
    kRead,
    kVerify,
    kProgram,
    kProgramAll,
};

// Only starts the operation; the caller has to carry the packets to and fro afterwards.
void Start(krZYRNode& node, Operation operation)
{
    switch (operation)
    {
    case kRead:
        node.Read();
        break;
    case kVerify:
        node.Verify();
        break;
    case kProgram:
    case kProgramAll:
        // One call serves both cases: the argument is true for kProgramAll and false for kProgram.
        node.Program(operation == kProgramAll);
        break;
    }
}

// Runs each row on a new node and compares the requests heard since the start of the operation.
// portReplies stays empty here, so each side comes back disabled and no soft-patch block is asked
// for, even in the read rows that soft-patch the ports first.
TEST_F(krFirstGenerationNodeTest, EachModelSendsItsSequenceOnTheWire)
{
    struct Row
    {
        const char* model;
        Operation operation;
        // Every port that can output is soft-patched.
        bool softPatched;
        // Every port is queued for programming.
        bool queued;
        Heard heard;
        // Only the start of the sequence is the model's own.
        bool startOnly;
    };
    const Heard node1Read = {"21", "31 1 1", "31 1 2"};
    // The input sides of all ports are read before the output sides, so the side is the slower
    // counter: "31 1 1", "31 2 1", then "31 1 2", "31 2 2".
    const Heard node2Read = {"21", "31 1 1", "31 2 1", "31 1 2", "31 2 2"};
    const Heard node4Read = {"21",     "31 1 1", "31 2 1", "31 3 1", "31 4 1",
                             "31 1 2", "31 2 2", "31 3 2", "31 4 2"};
    const Heard node2Program = {"20", "30 0", "30 1"};
    // Program packets of krZYRNode1 number its port 1, those of the two larger models count from
    // 0. In the fully queued krZYRNode4 row 0 to 3 come twice after the first "30 0", because its
    // inputs and outputs share these numbers.
    const Row rows[] = {
        {"krZYRNode1", kRead, true, false, node1Read, false},
        {"krZYRNode1", kVerify, true, false, node1Read, false},
        {"krZYRNode1r", kRead, true, false, node1Read, false},
        {"krZYRNode1r", kVerify, true, false, node1Read, false},
        {"krZYRNode2", kRead, false, false, node2Read, false},
        {"krZYRNode2", kVerify, true, false, node2Read, false},
        {"krZYRNode4", kRead, false, false, node4Read, false},
        {"krZYRNode4", kVerify, false, false, node4Read, false},
        {"krZYRNode1", kProgram, false, false, {"20", "30 1"}, false},
        {"krZYRNode1", kProgramAll, false, false, {"20", "30 1"}, false},
        {"krZYRNode1", kProgram, true, false, {"20", "30 1", "32 1 0", "32 1 1", "32 1 2"}, false},
        {"krZYRNode1", kProgram, false, true, {"20", "30 1", "30 1"}, false},
        {"krZYRNode2", kProgram, false, false, node2Program, false},
        {"krZYRNode2", kProgramAll, false, false, node2Program, false},
        {"krZYRNode2", kProgram, true, true, node2Program, false},
        {"krZYRNode4", kProgram, false, false, {"20", "30 0"}, false},
        {"krZYRNode4", kProgramAll, false, false, {"20", "30 0"}, false},
        {"krZYRNode4",
         kProgram,
         false,
         true,
         {"20", "30 0", "30 0", "30 1", "30 2", "30 3", "30 0", "30 1", "30 2", "30 3"},
         false},
        {"krZYRNode1r", kProgram, false, false, {"90"}, false},
        {"krZYRNode1r", kProgramAll, false, false, {"90"}, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.model) + " operation " + std::to_string(row.operation) +
                     (row.softPatched ? " soft-patched" : "") + (row.queued ? " queued" : ""));
        std::unique_ptr<krZYRNode> node = MakeNode(row.model);
        ASSERT_TRUE(node);
        Connect(*node);
        for (krBasePortProperty* port : *node->GetDMXPortList())
        {
            // The mode is set before the port is queued, so PropertyChanged already sees the
            // soft-patched port.
            if (row.softPatched)
                SoftPatch(port);
            if (row.queued)
                node->PropertyChanged(port->GetName());
        }
        // Taken after the ports are prepared, so the list holds nothing but the operation's own
        // requests.
        const size_t first = device.GetRequests().size();
        Start(*node, row.operation);
        link.Exchange(*node);
        // A node that is still busy would leave the list of requests incomplete, so this tells a
        // stalled sequence from a wrong one.
        EXPECT_EQ(node->GetOperation(), krZYR_OP_IDLE);
        Heard heard = HeardSince(first);
        // Cuts off only what goes beyond the expected start; a sequence that is too short keeps
        // its length and fails the comparison.
        if (row.startOnly && heard.size() > row.heard.size())
            heard.resize(row.heard.size());
        EXPECT_EQ(heard, row.heard);
    }
}

TEST_F(krFirstGenerationNodeTest, Node4ReadsTheBlocksOfASoftPatchedOutputUnderItsOutputNumber)
{
    krZYRNode4 node;
    Connect(node);
    // Read requests count the outputs from 1, so {2, 2} is the second output, at position 4 + 2 -
    // 1 = 5 of the port table.
    portReplies[{2, 2}] = PortRecord("krZYRNode4", 5, "a7", 2);
    // The output mode code of a first-generation soft-patch.
    portReplies[{2, 2}][krPortRecord::kMode] = 7;
    node.Read();
    link.Exchange(node);

    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_TRUE(node.GetPort(5)->IsSoftPatched());
    // The three blocks are fetched right after the record that calls for them, before "31 3 2".
    // They carry the output number from 0, 5 - 4 = 1, although the read request for the same
    // output said 2.
    EXPECT_EQ(HeardSince(), (Heard{"21", "31 1 1", "31 2 1", "31 3 1", "31 4 1", "31 1 2", "31 2 2",
                                   "33 1 0", "33 1 1", "33 1 2", "31 3 2", "31 4 2"}));
}

// A queued output goes out under its output number and its blocks follow under the same;
// the engine then goes on with the next output.
TEST_F(krFirstGenerationNodeTest, Node4ProgramsAQueuedSoftPatchedOutputUnderItsOutputNumber)
{
    krZYRNode4 node;
    Connect(node);
    // Position 6 is output 6 - 4 = 2, the number expected in both the port packet and the block
    // packets below.
    krBasePortProperty* output = node.GetPort(6);
    SoftPatch(output);
    node.PropertyChanged(output->GetName());
    node.Program(false);
    link.Exchange(node);

    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(HeardSince(), (Heard{"20", "30 0", "30 2", "32 2 0", "32 2 1", "32 2 2", "30 3"}));
}

// Each side of a port arrives in a reply of its own; a read reply the device marks refused
// (status bit 0x40) is passed over, and the read goes on.
TEST_F(krFirstGenerationNodeTest, ReadTakesEachSideIntoItsPort)
{
    struct Reply
    {
        // The device's number counts from 1 and the index from 0, so the second port of krZYRNode2
        // is number 2 with index 1.
        int number;
        int side;
        int index;
        const char* text;
        uint8_t status;
    };
    struct Row
    {
        const char* model;
        std::vector<Reply> replies;
        std::vector<const char*> expected;
    };
    // The side a row does not list is answered as disabled and must not undo the other: in the
    // first row "31 1 1" brings "i,a3", and the disabled reply to "31 1 2" leaves it in place. A
    // refused record leaves the port at "-".
    const Row rows[] = {
        {"krZYRNode1", {{1, 1, 0, "i,a3", 0}}, {"i,a3"}},
        {"krZYRNode1", {{1, 2, 0, "o,a5", 0}}, {"o,a5"}},
        {"krZYRNode1", {{1, 2, 0, "o,a5", krZyrNet::kStatusRefused}}, {"-"}},
        {"krZYRNode1r", {{1, 2, 0, "o,a5", 0}}, {"o,a5"}},
        {"krZYRNode1r", {{1, 1, 0, "i,a3", krZyrNet::kStatusRefused}}, {"-"}},
        {"krZYRNode2", {{1, 1, 0, "i,a3", 0}, {2, 2, 1, "o,a6", 0}}, {"i,a3", "o,a6"}},
        {"krZYRNode2", {{2, 1, 1, "i,a4", 0}, {1, 2, 0, "o,a8", 0}}, {"o,a8", "i,a4"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.model) + " " + row.replies[0].text);
        // Records of the row before would otherwise go on answering for sides this row leaves out.
        portReplies.clear();
        for (const Reply& reply : row.replies)
            portReplies[{reply.number, reply.side}] =
                PortRecord(row.model, reply.index, reply.text, reply.number, reply.status);
        std::unique_ptr<krZYRNode> node = MakeNode(row.model);
        std::unique_ptr<krZYRNode> expected = MakeNode(row.model);
        Connect(*node);
        for (size_t k = 0; k < row.expected.size(); ++k)
        {
            // All ports start disabled, so a setting found afterwards can only have come from a
            // reply.
            node->GetPort(static_cast<int>(k))->SetPortFromString("-");
            expected->GetPort(static_cast<int>(k))->SetPortFromString(row.expected[k]);
        }
        node->Read();
        link.Exchange(*node);
        EXPECT_EQ(node->GetOperation(), krZYR_OP_IDLE);
        EXPECT_EQ(Configs(*node), Configs(*expected));
    }
}

// The counterpart to the read, which passes over a refused reply: a verify still compares the
// record. The port is off while the record says "o,a5", so the port is entered in the update list
// and the node is marked modified.
TEST_F(krFirstGenerationNodeTest, VerifyComparesARefusedReplyToo)
{
    portReplies[{1, 2}] = PortRecord("krZYRNode1", 0, "o,a5", 1, krZyrNet::kStatusRefused);
    for (const char* model : {"krZYRNode1", "krZYRNode1r"})
    {
        SCOPED_TRACE(model);
        std::unique_ptr<krZYRNode> node = MakeNode(model);
        Connect(*node);
        node->GetPort(0)->SetPortFromString("-");
        node->Verify();
        link.Exchange(*node);
        EXPECT_EQ(node->GetOperation(), krZYR_OP_IDLE);
        EXPECT_EQ(EntriesOf(*node), std::vector<wxString>{node->GetPort(0)->GetName()});
        EXPECT_TRUE(node->IsModified());
    }
}

// A reply used to be taken for the port of the current request whatever port its byte 8
// named, and byte 8 was decremented in the received datagram itself (0 became 255). Now a
// reply naming another port is dropped and the request is sent again, and the datagram is
// never written.
TEST_F(krFirstGenerationNodeTest, PortReplyNamingAnotherPortIsDroppedAndAskedForAgain)
{
    struct Row
    {
        const char* model;
        bool verify;
    };
    const Row rows[] = {
        {"krZYRNode1", false}, {"krZYRNode1", true}, {"krZYRNode1r", false},
        {"krZYRNode2", false}, {"krZYRNode2", true},
    };
    const Bytes global = GlobalReply();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.model) + (row.verify ? " verify" : " read"));
        std::unique_ptr<krZYRNode> node = MakeNode(row.model);
        Connect(*node);
        // Differs from the "i,a9" of the replies below in direction and universe, so a reply taken
        // by mistake would show.
        node->GetPort(0)->SetPortFromString("o,a7");
        const std::vector<wxString> before = Configs(*node);
        row.verify ? node->Verify() : node->Read();
        // The global reply is handed over directly. link.Exchange would go on to answer the port
        // request too, and the test needs that request still pending.
        node->ReceiveZYRNet(global.data(), static_cast<int>(global.size()), kDeviceIp);
        device.Serve();
        const size_t first = device.GetRequests().size();
        // The last request recorded has to be the first port read. With nothing recorded, first -
        // 1 wraps to the largest index, the list is empty and the assertion stops the test.
        ASSERT_EQ(HeardSince(first - 1), Heard{"31 1 1"});

        // Number 2 is a real port of krZYRNode2 but lies beyond the one-port models; 0 lies below
        // the first number.
        for (const int number : {2, 0})
        {
            SCOPED_TRACE(number);
            const Bytes reply = PortRecord(row.model, 0, "i,a9", number);
            // The node gets a copy, so comparing it with the untouched reply shows any write into
            // the datagram.
            const Bytes received = reply;
            node->ReceiveZYRNet(received.data(), static_cast<int>(received.size()), kDeviceIp);
            EXPECT_EQ(received, reply);
            EXPECT_EQ(Configs(*node), before);
            // The read request stays pending and nothing is sent at once; the repeat comes from
            // the timeout alone.
            EXPECT_EQ(node->GetPendingOpcode(), krZyrNet::kOpReadPort);
            EXPECT_EQ(device.Serve(), 0);
        }
        EXPECT_TRUE(EntriesOf(*node).empty());
        ASSERT_TRUE(TickUntilResent(*node));
        EXPECT_EQ(HeardSince(first), Heard{"31 1 1"});

        const Bytes reply = PortRecord(row.model, 0, "i,a9", 1);
        const Bytes received = reply;
        node->ReceiveZYRNet(received.data(), static_cast<int>(received.size()), kDeviceIp);
        EXPECT_EQ(received, reply);
        device.Serve();
        // Starts at first + 1 because the request at first is the repeat. After port 1's input,
        // krZYRNode2 goes on to the input of port 2, while a one-port model turns to its output
        // side.
        EXPECT_EQ(HeardSince(first + 1).at(0),
                  row.model == std::string("krZYRNode2") ? "31 2 1" : "31 1 2");
        if (row.verify)
        {
            EXPECT_EQ(EntriesOf(*node), std::vector<wxString>{node->GetPort(0)->GetName()});
        }
        else
        {
            EXPECT_NE(Configs(*node), before);
        }
    }
}

TEST_F(krFirstGenerationNodeTest, Node4TakesOverItsOutputsUnderTheirOutputNumbers)
{
    krZYRNode4 node;
    Connect(node);
    // Each pass changes one more port and expects that port alone: index 5 gives "50 1" and does
    // not repeat the "50 0" of the pass before. Inputs, at 0 to 3, send nothing.
    for (int index = 0; index < 8; ++index)
    {
        SCOPED_TRACE(index);
        const size_t first = device.GetRequests().size();
        node.GetPort(index)->SetChannel(0, 200, 0);
        node.ZYRTakeOver(false);
        device.Serve();
        const Heard expected = index < 4 ? Heard{} : Heard{"50 " + std::to_string(index - 4)};
        EXPECT_EQ(HeardSince(first), expected);
    }
    // -1 and 8 lie just outside the port table and must be turned down like the inputs. The packet
    // is read only when SetTakeOverPort returns true, since otherwise nothing need have been
    // filled in.
    for (int index = -1; index <= 8; ++index)
    {
        SCOPED_TRACE(index);
        tZyrTakeOver packet;
        const int carried = node.SetTakeOverPort(index, &packet) ? packet.data[tZyrTakeOver::kPort]
                                                                 : -1;
        EXPECT_EQ(carried, index >= 4 && index < 8 ? index - 4 : -1);
    }
}

// The number each model gives a port's program packet by the port's position in its port
// table; -1: nothing is filled. The soft-patch blocks follow under the same number.
TEST_F(krFirstGenerationNodeTest, ProgramPacketsCarryTheDeviceNumberOfThePortPosition)
{
    struct Row
    {
        const char* model;
        int position;
        int number;
    };
    const Row rows[] = {
        {"krZYRNode1", 0, 1},  {"krZYRNode1", 1, -1}, {"krZYRNode1r", 0, 1}, {"krZYRNode1r", 1, -1},
        {"krZYRNode2", 0, 0},  {"krZYRNode2", 1, 1},  {"krZYRNode4", 0, 0},  {"krZYRNode4", 2, 2},
        {"krZYRNode4", 3, 3},  {"krZYRNode4", 4, 0},  {"krZYRNode4", 6, 2},  {"krZYRNode4", 7, 3},
        {"krZYRNode4", 8, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.model) + " " + std::to_string(row.position));
        std::unique_ptr<krZYRNode> node = MakeNode(row.model);
        krBasePortProperty* port = node->GetPort(row.position);
        // A position past the table has no port; the first one is passed instead, so that the
        // position alone makes the fill return nothing.
        if (!port)
            port = node->GetPort(0);
        std::array<uint8_t, krZYRNode::kPendingCapacity> packet{};
        const int length = node->FillProgramPortPacket(port, row.position, packet.data());
        // The length has to be checked first: 0 is a valid port number and also what the cleared
        // buffer holds.
        EXPECT_EQ(length > 0 ? packet[krPortRecord::kPort] : -1, row.number);
    }
}

TEST_F(krFirstGenerationNodeTest, RequestsOutsideTheTablesSendNothing)
{
    Exposed<krZYRNode1> node1;
    Exposed<krZYRNode1r> node1r;
    Exposed<krZYRNode2> node2;
    Exposed<krZYRNode4> node4;
    // The list type is spelled out because pointers to four different classes have no common type
    // to deduce. All four nodes talk to one device, so their requests land in one list in calling
    // order.
    for (krZYRNode* node : std::initializer_list<krZYRNode*>{&node1, &node1r, &node2, &node4})
        Connect(*node);
    // The argument is an index into the model's port read requests. krZYRNode1 has two of them,
    // krZYRNode2 four and krZYRNode4 eight, so 2, 4 and 8 are the first indexes past the end.
    node1.SendPortRequest(2);
    node1.SendSoftpatchRequest(0, 0);
    node1.SendSoftpatchRequest(1, 0);
    node1r.SendPortRequest(2);
    node1r.SendSoftpatchRequest(0, 1);
    node2.SendPortRequest(4);
    node4.SendPortRequest(8);
    node4.SendSoftpatchRequest(3, 0);
    node4.SendSoftpatchRequest(7, 1);
    device.Serve();
    // Two block requests get through: block 0 of krZYRNode1's single port, and block 1 of
    // krZYRNode4's position 7, output 7 - 4 = 3. Position 3 is an input and sends none.
    EXPECT_EQ(HeardSince(), (Heard{"33 1 0", "33 3 1"}));
}

TEST_F(krFirstGenerationNodeTest, Node4SoftPatchedOutputDisablesItsConfiguredInputOnce)
{
    const wxString notice = "Using softpatch will disable the corresponding input port";
    struct Row
    {
        const char* input;
        bool softPatched;
        bool shown;
    };
    const Row rows[] = {
        {"a5", true, true},
        {"-", true, false},
        {"a5", false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.input) + (row.softPatched ? " soft-patched" : ""));
        // The fixture's list would otherwise still hold the notice of the row before.
        nodeServices.opened.clear();
        krZYRNode4 node;
        // Positions 2 and 6 belong together: the input and the output with device number 2.
        krBasePortProperty* input = node.GetPort(2);
        krBasePortProperty* output = node.GetPort(6);
        input->SetPortFromString(row.input);
        output->SetPortFromString("a9");
        if (row.softPatched)
            SoftPatch(output);
        // Read before PropertyChanged, which may switch the input off.
        const bool configured = input->IsConfigured();

        // Called twice on purpose: the first call disables the input, so the second finds nothing
        // left to disable and must neither show the notice again nor add a second entry.
        node.PropertyChanged(output->GetName());
        node.PropertyChanged(output->GetName());

        const std::vector<krTest::NodeServicesDouble::Opened> shown = {
            {krZYR_DIALOG_MESSAGE, "Message", notice}};
        EXPECT_EQ(nodeServices.opened, row.shown ? shown : decltype(shown){});
        // With "a5" and soft-patch the input ends up off; without soft-patch it stays configured;
        // with "-" it was off from the start.
        EXPECT_EQ(input->IsConfigured(), configured && !row.shown);
        EXPECT_EQ(EntriesOf(node), std::vector<wxString>{output->GetName()});
        EXPECT_TRUE(node.IsModified());
    }
}

TEST_F(krFirstGenerationNodeTest, MacrosGiveThePortsTheirTexts)
{
    struct Row
    {
        const char* model;
        int macro;
        int start;
        int type;
        // The texts the ports take; none: nothing changes.
        std::vector<const char*> texts;
    };
    // The type picks the letter: 0 gives "s", 1 "a" and 2 "n". The universe is written in
    // hexadecimal, so start 26 becomes "1a", and it counts up by port: start 5 gives "a5", "a6".
    // Where inputs and outputs are both set, each half counts from the start again.
    const Row rows[] = {
        {"krZYRNode1", 1, 5, 0, {}},
        {"krZYRNode1r", 1, 5, 0, {"i,s5"}},
        {"krZYRNode1", 1, 5, 1, {"i,a5"}},
        {"krZYRNode1", 2, 26, 1, {"o,a1a"}},
        {"krZYRNode1", 0, 5, 1, {"-"}},
        {"krZYRNode1", 3, 5, 1, {}},
        {"krZYRNode1r", 2, 7, 2, {"o,n7"}},
        {"krZYRNode1r", 3, 5, 0, {}},
        {"krZYRNode1r", 1, 5, 3, {}},
        {"krZYRNode2", 1, 5, 1, {"i,a5", "i,a6"}},
        {"krZYRNode2", 2, 5, 1, {"o,a5", "o,a6"}},
        {"krZYRNode2", 3, 5, 1, {"i,a5", "o,a5"}},
        {"krZYRNode2", 3, 5, 0, {}},
        {"krZYRNode2", 4, 5, 1, {}},
        {"krZYRNode4", 0, 5, 1, {"-", "-", "-", "-", "-", "-", "-", "-"}},
        {"krZYRNode4", 1, 5, 1, {"a5", "a6", "a7", "a8", "-", "-", "-", "-"}},
        {"krZYRNode4", 2, 5, 1, {"-", "-", "-", "-", "a5", "a6", "a7", "a8"}},
        {"krZYRNode4", 3, 5, 1, {"a5", "a6", "a7", "a8", "a5", "a6", "a7", "a8"}},
        {"krZYRNode4", 1, 5, 2, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.model) + " macro " + std::to_string(row.macro) + " type " +
                     std::to_string(row.type));
        std::unique_ptr<krZYRNode> node = MakeNode(row.model);
        std::unique_ptr<krZYRNode> expected = MakeNode(row.model);
        const krBasePortPropertyList& ports = *node->GetDMXPortList();
        for (size_t k = 0; k < ports.size(); ++k)
        {
            const int index = static_cast<int>(k);
            // A known setting that no row produces, so a macro that does nothing can be told from
            // one that sets the ports.
            const wxString before = DirectedText(ports[k]->GetPortClass(), "o", "a40");
            node->GetPort(index)->SetPortFromString(before);
            // A row with texts needs one for each port of its model, as at() throws on a missing
            // one. A row without texts expects the earlier setting.
            expected->GetPort(index)->SetPortFromString(
                row.texts.empty() ? before : wxString(row.texts.at(k)));
        }
        node->SetMacro(row.macro, row.start, row.type);
        EXPECT_EQ(Configs(*node), Configs(*expected));
    }
}

// Ties the offered names to the macro numbers of the test above: three names match 0 to 2 on the
// one-port models, four match 0 to 3 on the others, and the next number changes nothing there.
TEST_F(krFirstGenerationNodeTest, MaskOffersExactlyTheHandledMacros)
{
    using Names = std::vector<wxString>;
    const Names three = {"All Ports Disabled", "All Ports Input", "All Ports Output"};
    Names four = three;
    four.push_back("Half Input, Half Output");
    const auto offered = [](const krZYRNode& node) {
        const wxArrayString names = node.GetAvailableMacros();
        return Names(names.begin(), names.end());
    };
    EXPECT_EQ(offered(krZYRNode1()), three);
    EXPECT_EQ(offered(krZYRNode1r()), three);
    EXPECT_EQ(offered(krZYRNode2()), four);
    EXPECT_EQ(offered(krZYRNode4()), four);
}

TEST_F(krFirstGenerationNodeTest, Node1rRegionsLieOnItsFrontPicture)
{
    struct Row
    {
        wxRect rect;
        int index;
        // Position in the port table; -1 none.
        int port;
        int kind;
        bool front;
        const char* text;
    };
    // The port's rectangle runs from x 10 to 70 and lies inside the device's, which follows it in
    // the list.
    const Row withoutAlias[] = {
        {wxRect(10, 0, 60, 140), 1, 0, krREGION_DMX_PORT, true, "Port 1"},
        {wxRect(0, 0, 140, 1000), krClickRegion::kDeviceIndex, -1, krREGION_DEVICE, true, ""},
    };
    krZYRNode1r node;
    for (const char* alias : {"", "Truss"})
    {
        SCOPED_TRACE(alias);
        // The cast is not checked, so the test relies on the port being bidirectional.
        dynamic_cast<krBidirectionalPortProperty*>(node.GetPort(0))->GetSettings().alias = alias;
        // A new list for each alias, since the count below has to be that of a single fill.
        krClickRegionList regions;
        node.FillClickRegionList(&regions);
        // Stops the test on a wrong count, because the loop indexes the two expected rows by
        // region.
        ASSERT_EQ(regions.size(), 2u);
        for (size_t i = 0; i < regions.size(); ++i)
        {
            SCOPED_TRACE(i);
            const Row& row = withoutAlias[i];
            const krClickRegion& region = regions[i];
            EXPECT_EQ(region.rect, row.rect);
            EXPECT_EQ(region.index, row.index);
            EXPECT_EQ(region.port, row.port < 0 ? nullptr : node.GetPort(row.port));
            EXPECT_EQ(region.kind, row.kind);
            EXPECT_EQ(region.front, row.front);
            EXPECT_EQ(region.owner, &node);
            // An alias replaces the text of the port's region only; the device's region keeps its
            // empty text.
            EXPECT_EQ(region.text, row.port >= 0 && *alias ? alias : row.text);
        }
    }

    const wxString front = node.GetSVGDataStringFront();
    EXPECT_TRUE(front.Contains("viewBox=\"0 0 2104.72 194.8\""));
    EXPECT_EQ(node.GetSVGDataStringBack(), nullptr);
    EXPECT_TRUE(node.SetSVGData(node.GetSVGDataStringFront(), true));
    krClickRegionList none;
    krZYRNode1().FillClickRegionList(&none);
    EXPECT_TRUE(none.empty());
}
} // namespace

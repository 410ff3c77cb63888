#include "FakeZyrDevice.h"
#include "SteppedClock.h"
#include "UniverseTestSupport.h"
#include "ZyrDeviceLink.h"
#include "ZyrNodeTestSupport.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Object/Tlv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

constexpr int kTick = 50;
constexpr uint8_t kOpProgramTlv = 0xC1;
constexpr uint32_t kRecordLimit = 1200;

// A model configured by TLV, as the TLV switches are: read and verify ask for the whole
// configuration in one TLV request, programming sends the queued properties in one TLV
// record and ends at once.
class TlvZyrNode : public krTest::TestZyrNode
{
public:
    void Read() override
    {
        BeginOperation(krZYR_OP_READ);
        SendRecord(krZyrNet::kOpTlv, gxTLV_REQUEST, nullptr);
    }

    void Verify() override
    {
        BeginOperation(krZYR_OP_VERIFY);
        SendRecord(krZyrNet::kOpTlv, gxTLV_REQUEST, nullptr);
    }

    void Program(bool all) override
    {
        if (all)
            AddAllPropertiesToUpdateList();
        gxPropertyList changed;
        GetChangedProperties(&changed);
        SendRecord(kOpProgramTlv, gxTLV_SELECTED, &changed);
        ProgramDone();
    }

private:
    void SendRecord(uint8_t opcode, int mode, gxPropertyList* selection)
    {
        Bytes packet(krZyrNet::kTlvData + kRecordLimit, 0);
        Tlv record(packet.data() + krZyrNet::kTlvData, kRecordLimit, true);
        ASSERT_TRUE(AddToTLV(&record, mode, selection));
        packet[krZyrNet::kOpcodeOffset] = opcode;
        PutU16BE(&packet[krZyrNet::kTlvDataCount], static_cast<uint16_t>(record.GetPosition()));
        SendZyrNet(packet.data(), krZyrNet::kTlvData + static_cast<int>(record.GetPosition()),
                   kRequestTimeOutMs);
    }
};

class krZYRNodeTlvTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        krTest::UniverseShow::SetUp();
        g_UpdatePropList = &updateList;
        ASSERT_TRUE(device.IsOk());
        ASSERT_TRUE(link.IsOk());
        node.SetZyrNetSender(&link);
        node.SetIPAddress(device.GetAddress());
        // The device's configuration differs from the node's in its name and backlight.
        model.NameProperty().SetValue("Stage Left");
        model.BacklightProperty().SetValue(4);
        node.NameProperty().SetValue("Stage Right");
        node.BacklightProperty().SetValue(2);
    }

    void TearDown() override
    {
        node.ClearUpdatePropList();
        g_UpdatePropList = nullptr;
        g_ProgramNodePopupShown = false;
        krTest::UniverseShow::TearDown();
    }

    // The device's whole configuration as one item list, in the fragments of one transfer:
    // the list cut in two in the middle of an item.
    std::vector<Bytes> Fragments(uint16_t transferId)
    {
        Bytes items(kRecordLimit, 0);
        Tlv list(items.data(), kRecordLimit, true);
        EXPECT_TRUE(model.AddToTLV(&list, gxTLV_ALL));
        const size_t length = list.GetPosition();
        const size_t cut = length / 2;
        std::vector<Bytes> fragments;
        for (const auto& [from, to] : {std::pair{size_t{0}, cut}, std::pair{cut, length}})
        {
            Bytes fragment(krZyrNet::kTlvData, 0);
            fragment[krZyrNet::kOpcodeOffset] = krZyrNet::kOpTlv;
            PutU16BE(&fragment[krZyrNet::kTlvTransferId], transferId);
            PutU16BE(&fragment[krZyrNet::kTlvDataCount], static_cast<uint16_t>(to - from));
            fragment.insert(fragment.end(), items.begin() + static_cast<long>(from),
                            items.begin() + static_cast<long>(to));
            fragments.push_back(fragment);
        }
        return fragments;
    }

    // The device answers the request it has heard with the first fragment and sends the
    // second after it, unless told to stop after the first.
    void DeviceAnswers(uint16_t transferId, bool whole = true)
    {
        const std::vector<Bytes> fragments = Fragments(transferId);
        device.SetReply(krZyrNet::kOpTlv, fragments[0]);
        ASSERT_EQ(device.Serve(), 1);
        ASSERT_EQ(link.Deliver(node), 1);
        if (!whole)
            return;
        ASSERT_TRUE(link.DeviceSends(fragments[1]));
        ASSERT_EQ(link.Deliver(node), 1);
    }

    std::vector<wxString> UpdateEntries() const
    {
        std::vector<wxString> entries;
        for (const krUpdatePropEntry* entry : updateList)
            if (entry->node == &node)
                entries.push_back(entry->propertyName);
        return entries;
    }

    krUpdatePropList updateList;
    krTest::FakeZyrDevice device;
    krTest::ZyrDeviceStream link{device};
    TlvZyrNode node;
    TlvZyrNode model;
};

// The first TLV fragment used to end the read or verify at once, taking the part that had
// arrived as the device's whole configuration.
TEST_F(krZYRNodeTlvTest, ReadAndVerifyWaitForTheWholeTransfer)
{
    for (const int operation : {krZYR_OP_READ, krZYR_OP_VERIFY})
    {
        SCOPED_TRACE(operation);
        node.ClearUpdatePropList();
        node.SetModified(false);
        if (operation == krZYR_OP_READ)
            node.Read();
        else
            node.Verify();
        const std::vector<Bytes> fragments = Fragments(1);
        device.SetReply(krZyrNet::kOpTlv, fragments[0]);
        ASSERT_EQ(device.Serve(), 1);
        ASSERT_EQ(link.Deliver(node), 1);
        EXPECT_EQ(node.GetOperation(), operation);
        EXPECT_EQ(node.NameProperty().GetValue(), "Stage Right");

        ASSERT_TRUE(link.DeviceSends(fragments[1]));
        ASSERT_EQ(link.Deliver(node), 1);
        EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
        if (operation == krZYR_OP_READ)
        {
            EXPECT_EQ(node.NameProperty().GetValue(), "Stage Left");
            EXPECT_EQ(node.BacklightProperty().GetValue(), 4);
            EXPECT_FALSE(node.IsModified());
            // The verify that follows starts from the node as it was.
            node.NameProperty().SetValue("Stage Right");
            node.BacklightProperty().SetValue(2);
        }
        else
        {
            EXPECT_TRUE(node.IsModified());
            EXPECT_TRUE(node.IsPopUpPending());
        }
    }
}

// A TLV verify used to drop the list of differing properties, so the node was marked modified
// with nothing queued and "Program" sent nothing.
TEST_F(krZYRNodeTlvTest, VerifyQueuesEveryDifferenceAndProgramSendsThem)
{
    node.Verify();
    DeviceAnswers(1);
    ASSERT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(UpdateEntries(), (std::vector<wxString>{node.NameProperty().GetName(),
                                                      node.BacklightProperty().GetName()}));

    const size_t before = device.GetRequests().size();
    node.Program(false);
    ASSERT_EQ(device.Serve(), 1);
    const Bytes& sent = device.GetRequests()[before];
    ASSERT_EQ(sent[krZyrNet::kOpcodeOffset], kOpProgramTlv);
    gxPropertyList differing = {&node.NameProperty(), &node.BacklightProperty()};
    Bytes expected(kRecordLimit, 0);
    Tlv record(expected.data(), kRecordLimit, true);
    ASSERT_TRUE(node.AddToTLV(&record, gxTLV_SELECTED, &differing));
    expected.resize(record.GetPosition());
    EXPECT_EQ(Bytes(sent.begin() + krZyrNet::kTlvData, sent.end()), expected);
    EXPECT_TRUE(UpdateEntries().empty());
}

// A request resent after part of its answer had arrived was answered again under the same
// transfer id, and the new fragments used to be appended to the old part: the reassembled
// configuration was the first part twice and then the rest.
TEST_F(krZYRNodeTlvTest, EveryRequestStartsAnEmptyTransfer)
{
    node.Read();
    DeviceAnswers(4, false);
    ASSERT_EQ(node.GetOperation(), krZYR_OP_READ);
    ASSERT_GT(node.GetTlvBuffer().received, 0);

    for (int elapsed = 0; elapsed < krZYRNode::kRequestTimeOutMs; elapsed += kTick)
    {
        krTest::NodeClock().Advance(kTick);
        node.HandleTimer(kTick);
    }
    ASSERT_EQ(node.GetResendsLeft(), krZYRNode::kResends - 1);
    EXPECT_EQ(node.GetTlvBuffer().received, 0);

    DeviceAnswers(4);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(node.NameProperty().GetValue(), "Stage Left");
    EXPECT_EQ(node.BacklightProperty().GetValue(), 4);

    // A new request empties what a finished transfer left.
    node.Verify();
    EXPECT_EQ(node.GetTlvBuffer().received, 0);
}
} // namespace

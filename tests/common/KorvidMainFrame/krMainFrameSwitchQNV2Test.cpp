#include "FakeZyrDevice.h"
#include "MainFrameTestSupport.h"
#include "VethLink.h"

#include "CustomProperties/krSwitchQNV2PortProperty.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch10qV2.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Object/Tlv.h"
#include "Object/gxWireFields.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using krTest::FakeZyrDevice;
using mainFrameTest::NetworkItems;
using Port = krSwitchQNV2PortProperty;

constexpr uint8_t kOpProgramTlv = 0xC1;
constexpr uint8_t kReplyStatus = 0x80;
constexpr size_t kReadRequestLength = 39;
constexpr size_t kRenameLength = 36;

// The configuration of the switch the fake holds, as two 00 C0 fragments of one transfer, cut
// in the middle of the record.
std::vector<Bytes> ConfigurationFragments()
{
    krZYRSwitch10qV2 model;
    model.IDProperty().SetValue(1285);
    model.NameProperty().SetValue("Truss Left");
    model.SerialNumberProperty().SetValue(40512);
    model.ControlVlanProperty().SetValue(515);
    model.GetSwitchPort(0)->SetMode(Port::FixedVLAN);
    model.GetSwitchPort(0)->SetVLANNumber(200);
    model.GetSwitchPort(2)->SetMode(Port::ThirdPartyLink);
    model.GetSwitchPort(2)->SetTrunkEntry(0, 12);
    Bytes items(krZYRSwitchQNV2Base::kRecordLimit, 0);
    Tlv list(items.data(), krZYRSwitchQNV2Base::kRecordLimit, true);
    if (!model.AddToTLV(&list, gxTLV_ALL))
        return {};
    const size_t length = list.GetPosition();
    std::vector<Bytes> fragments;
    for (const auto& [from, to] : {std::pair{size_t{0}, length / 2}, std::pair{length / 2, length}})
    {
        Bytes fragment = krTest::ZyrReply(krZyrNet::kOpTlv, Bytes(krZyrNet::kTlvData, 0));
        PutU16BE(&fragment[krZyrNet::kTlvTransferId], 7);
        PutU16BE(&fragment[krZyrNet::kTlvDataCount], static_cast<uint16_t>(to - from));
        fragment.insert(fragment.end(), items.begin() + static_cast<long>(from),
                        items.begin() + static_cast<long>(to));
        fragments.push_back(fragment);
    }
    return fragments;
}

// The switch on the peer's host, 10.99.0.2: it sends its poll reply every 200 ms, answers each
// TLV request with its configuration in two fragments and acknowledges each TLV program.
class SwitchPeer
{
public:
    ::testing::AssertionResult Connect()
    {
        return m_host.Connect([this] { return Open(); }, [this] { Serve(); });
    }
    void Stop() { m_host.Stop(); }
    void Join() { m_host.Join(); }
    // The TLV programs the device has taken; any thread.
    size_t Programs() const { return m_programs; }

    std::unique_ptr<FakeZyrDevice> device;

private:
    bool Open()
    {
        device = std::make_unique<FakeZyrDevice>(krTest::kVethPeer, FakeZyrDevice::kZyrNetPort);
        m_fragments = ConfigurationFragments();
        device->SetReply(kOpProgramTlv,
                         krTest::ZyrReply(kOpProgramTlv, Bytes(krZyrNet::kTlvData, 0)));
        return device->IsOk() && m_fragments.size() == 2;
    }

    void Serve()
    {
        int tick = 0;
        size_t seen = 0;
        while (!m_host.Stopped())
        {
            device->Serve();
            const std::vector<Bytes>& requests = device->GetRequests();
            for (; seen < requests.size(); ++seen)
            {
                const uint8_t opcode = requests[seen][krZyrNet::kOpcodeOffset];
                if (opcode == krZyrNet::kOpTlv)
                    for (const Bytes& fragment : m_fragments)
                        device->SendTo(fragment, krTest::kVethHost, FakeZyrDevice::kZyrNetPort);
                else if (opcode == kOpProgramTlv)
                    ++m_programs;
            }
            if (tick++ % 100 == 0)
                device->SendTo(mainFrameTest::SwitchPollReply("Truss Left", "SwitchQNV2", 10, {}),
                               krTest::kVethHost, FakeZyrDevice::kZyrNetPort);
            wxMilliSleep(2);
        }
    }

    std::vector<Bytes> m_fragments;
    std::atomic<size_t> m_programs{0};
    mainFrameTest::PeerHost m_host{"qv"};
};

krZYRSwitch10qV2* FindSwitch()
{
    std::vector<krNetworkItem*> items = NetworkItems();
    return items.size() == 1 ? dynamic_cast<krZYRSwitch10qV2*>(items.front()) : nullptr;
}

std::vector<Bytes> RequestsOf(const FakeZyrDevice& device, uint8_t opcode)
{
    std::vector<Bytes> found;
    for (const Bytes& request : device.GetRequests())
        if (request[krZyrNet::kOpcodeOffset] == opcode)
            found.push_back(request);
    return found;
}

using MainFrameSwitchQNV2Test = mainFrameTest::DeviceModelsTest;

// A second-firmware switchQN 10 on another host announces itself: its poll reply makes one
// switch, which reads its configuration with one TLV request once it is detected and takes
// the answer from two fragments. Renamed and programmed twice from the window, it sends the
// name alone in a TLV record each time, under the next message number.
TEST_F(MainFrameSwitchQNV2Test, ASwitchIsFoundReadByTlvAndRenamed)
{
    SwitchPeer peer;
    ASSERT_TRUE(peer.Connect());

    Start();
    krZYRSwitch10qV2* sw = nullptr;
    ASSERT_TRUE(PumpLong([&] {
        sw = FindSwitch();
        return sw && sw->GetOperation() == krZYR_OP_IDLE && sw->GetStatus() == krITEM_ONLINE &&
               sw->SerialNumberProperty().GetValue() == 40512u;
    }));
    EXPECT_EQ(sw->GetID(), 1285u);
    EXPECT_EQ(sw->NameProperty().GetValue(), "Truss Left");
    EXPECT_EQ(sw->ControlVlanProperty().GetValue(), 515u);
    EXPECT_EQ(sw->GetSwitchPort(0)->GetMode(), Port::FixedVLAN);
    EXPECT_EQ(sw->GetSwitchPort(0)->GetVLANNumber(), 200);
    EXPECT_EQ(sw->GetSwitchPort(2)->GetMode(), Port::ThirdPartyLink);
    EXPECT_EQ(sw->GetSwitchPort(2)->GetTrunkList()[0], 12);
    EXPECT_FALSE(sw->IsModified());

    for (const char* name : {"Sw1", "Sw2"})
    {
        const size_t programs = peer.Programs();
        sw->NameProperty().SetValue(name);
        sw->PropertyChanged(sw->NameProperty().GetName());
        ASSERT_TRUE(sw->IsModified());
        wxCommandEvent program(wxEVT_MENU, 6023);
        frame->GetEventHandler()->ProcessEvent(program);
        ASSERT_TRUE(PumpLong([&] {
            return peer.Programs() > programs && sw->GetOperation() == krZYR_OP_IDLE &&
                   !sw->IsModified();
        })) << name;
    }
    peer.Stop();
    peer.Join();

    const std::vector<Bytes> reads = RequestsOf(*peer.device, krZyrNet::kOpTlv);
    ASSERT_FALSE(reads.empty());
    ASSERT_EQ(reads.front().size(), kReadRequestLength);
    const Bytes readRecord = {0x00, 0x0F, 0x11, 0,    0x11, 0,    0x11, 0, 0x11,
                              0,    0x11, 0,    0x11, 0,    0x11, 0,    0};
    EXPECT_EQ(Bytes(reads.front().begin() + 22, reads.front().end()), readRecord);
    EXPECT_EQ(reads.front()[20], 0x01);
    EXPECT_EQ(reads.front()[21], 0x00);

    const std::vector<Bytes> programs = RequestsOf(*peer.device, kOpProgramTlv);
    ASSERT_EQ(programs.size(), 2u);
    ASSERT_EQ(programs[0].size(), kRenameLength);
    const Bytes renamed = {0x00, 0x0C, 0x41, 0x32, 0x53, 0x77, 0x31,
                           0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00};
    EXPECT_EQ(Bytes(programs[0].begin() + 22, programs[0].end()), renamed);
    EXPECT_EQ(GetU16BE(&programs[1][krZyrNet::kTlvTransferId]),
              GetU16BE(&programs[0][krZyrNet::kTlvTransferId]) + 1);
}

// The show's switchQN 10 "Truss Left", ID 1285 at 10.99.0.2.
void BuildTrussSwitch(krZYRSwitch10qV2& sw)
{
    sw.IDProperty().SetValue(1285);
    sw.NameProperty().SetValue("Truss Left");
    sw.IPAddressProperty().SetValue("10.99.0.2");
    sw.SetIPAddress(krTest::kVethPeer);
}

// The configuration a device keeps: its category items in order, each with its inner items in
// order. A program record replaces the inner items it carries and adds those it lacks.
class DeviceConfiguration
{
public:
    void Take(const uint8_t* record, size_t length)
    {
        Tlv outer(record, static_cast<uint32_t>(length));
        while (outer.Next())
        {
            Items& items = Category(outer.GetTag());
            Tlv inner(outer.GetItemData(), outer.GetItemLength());
            while (inner.Next())
                Set(items, inner.GetTag(),
                    Bytes(inner.GetItemData(), inner.GetItemData() + inner.GetItemLength()));
        }
    }

    // The record a 00 C0 reply carries.
    Bytes Record() const
    {
        Bytes record(krZYRSwitchQNV2Base::kRecordLimit, 0);
        Tlv list(record.data(), krZYRSwitchQNV2Base::kRecordLimit, true);
        for (const auto& [tag, items] : m_categories)
        {
            Tlv category(tag, &list);
            for (const auto& [inner, data] : items)
                category.WriteItem(inner, data.data(), static_cast<uint32_t>(data.size()));
        }
        list.WriteEnd();
        record.resize(list.GetPosition());
        return record;
    }

private:
    using Items = std::vector<std::pair<uint32_t, Bytes>>;

    Items& Category(uint32_t tag)
    {
        for (auto& [known, items] : m_categories)
            if (known == tag)
                return items;
        m_categories.emplace_back(tag, Items{});
        return m_categories.back().second;
    }

    static void Set(Items& items, uint32_t tag, Bytes data)
    {
        for (auto& [known, held] : items)
            if (known == tag)
            {
                held = std::move(data);
                return;
            }
        items.emplace_back(tag, std::move(data));
    }

    std::vector<std::pair<uint32_t, Items>> m_categories;
};

// The configuration of a device that holds the settings of a freshly built show switch, and
// its own software version "V2.03" in "Node Information" (category 3, inner item 1).
DeviceConfiguration TrussSwitchConfiguration()
{
    krZYRSwitch10qV2 model;
    BuildTrussSwitch(model);
    Bytes record(krZYRSwitchQNV2Base::kRecordLimit, 0);
    Tlv list(record.data(), krZYRSwitchQNV2Base::kRecordLimit, true);
    model.AddToTLV(&list, gxTLV_ALL);
    DeviceConfiguration configuration;
    configuration.Take(record.data(), list.GetPosition());
    Bytes version(krZYRSwitchQNV2Base::kRecordLimit, 0);
    Tlv versionList(version.data(), krZYRSwitchQNV2Base::kRecordLimit, true);
    {
        Tlv nodeInformation(3, &versionList);
        const std::string text = "V2.03";
        nodeInformation.WriteItem(1, reinterpret_cast<const uint8_t*>(text.data()),
                                  static_cast<uint32_t>(text.size()));
    }
    versionList.WriteEnd();
    configuration.Take(version.data(), versionList.GetPosition());
    return configuration;
}

// The second-firmware switchQN 10 on the peer's host, 10.99.0.2: once it announces itself it
// sends its poll reply every 200 ms, answers each TLV request with its configuration in one
// fragment, and takes each TLV program record into that configuration before acknowledging it.
class ConfiguredSwitchPeer
{
public:
    ::testing::AssertionResult Connect()
    {
        return m_host.Connect([this] { return Open(); }, [this] { Serve(); });
    }
    void Stop() { m_host.Stop(); }
    void Join() { m_host.Join(); }
    // Poll replies from now on; any thread.
    void Announce() { m_announcing = true; }
    // Requests the device has received so far; any thread.
    size_t Requests() const { return m_requests; }
    size_t Programs() const { return m_programs; }

    std::unique_ptr<FakeZyrDevice> device;

private:
    bool Open()
    {
        device = std::make_unique<FakeZyrDevice>(krTest::kVethPeer, FakeZyrDevice::kZyrNetPort);
        m_configuration = TrussSwitchConfiguration();
        device->SetReply(kOpProgramTlv,
                         krTest::ZyrReply(kOpProgramTlv, Bytes(krZyrNet::kTlvData, 0)));
        return device->IsOk();
    }

    void Serve()
    {
        int tick = 0;
        size_t seen = 0;
        while (!m_host.Stopped())
        {
            device->Serve();
            const std::vector<Bytes>& requests = device->GetRequests();
            for (; seen < requests.size(); ++seen)
                Answer(requests[seen]);
            if (m_announcing && tick++ % 100 == 0)
                device->SendTo(mainFrameTest::SwitchPollReply("Truss Left", "SwitchQNV2", 10, {}),
                               krTest::kVethHost, FakeZyrDevice::kZyrNetPort);
            wxMilliSleep(2);
        }
    }

    void Answer(const Bytes& request)
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        if (opcode == krZyrNet::kOpTlv)
        {
            const Bytes record = m_configuration.Record();
            Bytes reply = krTest::ZyrReply(krZyrNet::kOpTlv, Bytes(krZyrNet::kTlvData, 0));
            PutU16BE(&reply[krZyrNet::kTlvTransferId], 9);
            PutU16BE(&reply[krZyrNet::kTlvDataCount], static_cast<uint16_t>(record.size()));
            reply.insert(reply.end(), record.begin(), record.end());
            device->SendTo(reply, krTest::kVethHost, FakeZyrDevice::kZyrNetPort);
            ++m_requests;
        }
        else if (opcode == kOpProgramTlv && request.size() >= krZyrNet::kTlvData)
        {
            m_configuration.Take(request.data() + krZyrNet::kTlvData,
                                 request.size() - krZyrNet::kTlvData);
            ++m_programs;
        }
    }

    DeviceConfiguration m_configuration;
    std::atomic<bool> m_announcing{false};
    std::atomic<size_t> m_requests{0};
    std::atomic<size_t> m_programs{0};
    mainFrameTest::PeerHost m_host{"qc"};
};

// The categories of a program record that carry items, each as "outer: inner ...".
std::vector<std::string> FilledCategories(const Bytes& packet)
{
    std::vector<std::string> filled;
    Tlv outer(packet.data() + krZyrNet::kTlvData,
              static_cast<uint32_t>(packet.size() - krZyrNet::kTlvData));
    while (outer.Next())
    {
        std::string text = std::to_string(outer.GetTag()) + ":";
        Tlv inner(outer.GetItemData(), outer.GetItemLength());
        while (inner.Next())
            text += " " + std::to_string(inner.GetTag());
        if (outer.GetItemLength() > 0)
            filled.push_back(text);
    }
    return filled;
}

// A show opened from a file sets Front Port 2 to VLAN 200, which the switch does not hold.
// The verify that follows its poll reply used to file the show's Software Version and Node
// Generation as well, which only the device sets, and the programming wrote them: no verify
// ever came out equal. Only the port is filed and programmed, the switch reports its own
// version, and the next verify is equal.
TEST_F(MainFrameSwitchQNV2Test, AShowsPortVlanIsProgrammedAndThenVerifiesEqual)
{
    ConfiguredSwitchPeer peer;
    ASSERT_TRUE(peer.Connect());

    Start();
    auto* built = new krZYRSwitch10qV2;
    BuildTrussSwitch(*built);
    built->GetSwitchPort(1)->SetMode(Port::FixedVLAN);
    built->GetSwitchPort(1)->SetVLANNumber(200);
    ASSERT_TRUE(g_Pool->PushBack(built, true, false));
    krTest::TempDir files;
    const wxString path = files.File("Truss.krl");
    ASSERT_TRUE(frame->SaveFile(path, false));
    ASSERT_TRUE(frame->OpenFile(path));
    krZYRSwitch10qV2* sw = FindSwitch();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->GetStatus(), krITEM_LOADED);

    peer.Announce();
    ASSERT_TRUE(PumpLong([&] {
        return sw->GetStatus() == krITEM_ONLINE && sw->GetOperation() == krZYR_OP_IDLE &&
               sw->IsPopUpOpen();
    }));
    EXPECT_EQ(mainFrameTest::QueuedNames(sw),
              std::vector<wxString>{sw->GetSwitchPort(1)->GetName()});
    EXPECT_EQ(sw->SoftwareVersionProperty().GetValue(), "V2.03");

    ASSERT_TRUE(mainFrameTest::AnswerProgram(*sw));
    ASSERT_TRUE(PumpLong([&] {
        return peer.Programs() > 0 && sw->GetOperation() == krZYR_OP_IDLE && !sw->IsModified();
    }));

    const size_t requests = peer.Requests();
    sw->Verify();
    ASSERT_TRUE(PumpLong(
        [&] { return sw->GetOperation() == krZYR_OP_IDLE && peer.Requests() > requests; }));
    EXPECT_TRUE(mainFrameTest::QueuedNames(sw).empty());
    EXPECT_FALSE(sw->IsModified());
    EXPECT_FALSE(sw->IsPopUpPending());
    peer.Stop();
    peer.Join();

    const std::vector<Bytes> programs = RequestsOf(*peer.device, kOpProgramTlv);
    ASSERT_EQ(programs.size(), 1u);
    // The port alone: "Node Information" (3) carries no software version.
    EXPECT_EQ(FilledCategories(programs[0]), std::vector<std::string>{"7: 2"});
}
} // namespace

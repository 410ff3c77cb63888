// The RDM device: its properties, the requests it builds byte for byte, its request engine
// stepped by the main timer, its status, identify and connection test.
#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krRdmDevice.h"
#include "Object/gxPool.h"
#include "Object/gxWireFields.h"
#include "PropertyGridBaseClasses/gxProperty.h"

#include <wx/listbase.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr uint8_t kUid[6] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
constexpr int kTickMs = 50;

struct LoggedLine
{
    wxString text;
    gxObjectWithProperties* sender;
    bool alert;
};

class RdmDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device.SetUID(kUid);
        SkipInformationFetch(device);
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties* sender, bool alert) {
            logged.push_back({text, sender, alert});
        });
    }

    void TearDown() override { krSetLogObserver({}); }

    // The device of these tests has no link: its requests stay in its message list.
    krRdmDevice device;
    std::vector<LoggedLine> logged;

    void Tick(krRdmDevice& target, int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            target.HandleTimer(kTickMs);
    }

    size_t Pending() const { return device.GetPendingPackets().size(); }

    tRdmBasePacket Last() const
    {
        const krRdmPacketList packets = device.GetPendingPackets();
        return packets.empty() ? tRdmBasePacket{} : packets.back();
    }

    static int Pid(const tRdmBasePacket& entry) { return GetU16BE(entry.pid); }

    static std::vector<uint8_t> Data(const tRdmBasePacket& entry)
    {
        return {entry.parameterData, entry.parameterData + entry.parameterDataLength};
    }

    static tRdmBasePacket Reply(uint8_t commandClass, int pid, uint8_t responseType = 0x00)
    {
        tRdmBasePacket reply{};
        reply.subStartCode = 0x01;
        reply.messageLength = 24;
        std::copy(std::begin(kUid), std::end(kUid), reply.sourceUid);
        reply.portIdOrResponseType = responseType;
        reply.commandClass = commandClass;
        PutU16BE(reply.pid, static_cast<unsigned int>(pid));
        return reply;
    }

    static tRdmBasePacket AckTimer(int units)
    {
        tRdmBasePacket reply = Reply(0x21, 0x0060, 0x01);
        reply.messageLength = 26;
        reply.parameterDataLength = 2;
        PutU16BE(reply.parameterData, static_cast<unsigned int>(units));
        return reply;
    }

    // A new device asks for DEVICE_INFO first. Refused, its information fetch asks nothing
    // more, so that the tests see only the requests they make themselves.
    static void SkipInformationFetch(krRdmDevice& target)
    {
        tRdmBasePacket refused = Reply(0x21, 0x0060, 0x02);
        refused.messageLength = 26;
        refused.parameterDataLength = 2;
        target.HandleRDMPacket(refused);
    }

    // Steps whole seconds until the device is Lost.
    void MakeLost()
    {
        Tick(device, (krRdmDevice::kResponseTimeMs + 1000) / kTickMs);
        ASSERT_EQ(device.GetStatus(), krRdmDevice::kLost);
    }
};

// An Art-Net device behind a plain network item: it writes itself into the item's queue,
// which nothing reads while the item's timer stands, so every hand-over shows as one more
// queued entry.
class ArtNetRdmDeviceTest : public RdmDeviceTest
{
protected:
    void SetUp() override
    {
        RdmDeviceTest::SetUp();
        artNet.SetUID(kUid);
        SkipInformationFetch(artNet);
        artNet.SetArtNet(true);
        artNet.SetNode(&item, "Networked Devices");
    }

    int Queued() { return item.GetRDMQueue().GetCount(); }

    // The item's queue holds as many others as it can take: every hand-over is refused.
    void FillQueue()
    {
        for (int i = 0; i < item.GetRDMQueue().GetCapacity(); ++i)
            ASSERT_TRUE(item.GetRDMQueue().WriteObject(&item));
    }

    // With a free place in the queue again, the device idle since a refusal is offered a second
    // after it, not before.
    void ExpectOfferedASecondLater()
    {
        EXPECT_EQ(artNet.GetRequestState(), krRdmDevice::kIdle);
        item.GetRDMQueue().ReadObject();
        Tick(artNet, 19);
        EXPECT_EQ(Queued(), 1023);
        Tick(artNet);
        EXPECT_EQ(Queued(), 1024);
        EXPECT_EQ(artNet.GetRequestState(), krRdmDevice::kHandedOver);
    }

    krNetworkItem item;
    krRdmDevice artNet;
};

TEST_F(RdmDeviceTest, PropertiesStandInTheirOrderWithTheirFlagsAndDefaults)
{
    struct Row
    {
        const char* name;
        int flags;
        // Null where the text is not compared (categories, switches).
        const char* value;
    };
    const Row rows[] = {
        {"Generic", 0, nullptr},
        {"GenericUID", 0x41, "1234-56789ABC"},
        {"GenericManufacturer", 0x41, "N/A"},
        {"GenericType", 0x41, "N/A"},
        {"GenericDevice Model ID", 0x1, "N/A"},
        {"GenericLabel", 0x241, "N/A"},
        {"GenericNote", 0x200, ""},
        {"GenericVersion", 0x41, "N/A"},
        {"GenericProduct Category", 0x41, "N/A"},
        {"GenericDescription", 0x1, "RDM Device"},
        {"GenericSubdevice Count", 0x3, "0"},
        {"GenericIs Sub Device", 0x3, nullptr},
        {"GenericIp Address", 0x3, ""},
        {"GenericStatus", 0x51, "Offline"},
        {"Info", 0, nullptr},
        {"InfoNode", 0x41, ""},
        {"InfoPort", 0x42, ""},
        {"InfoAddress", 0x241, "1"},
        {"InfoDMX Block Address", 0x202, "0"},
        {"InfoDMX Block Address Footprint", 0x203, "0"},
        {"InfoMode", 0x241, "N/A"},
        {"InfoFootprint", 0x1, "1"},
        {"InfoSensors", 0x41, ""},
        {"InfoPower On Self Test", 0x202, nullptr},
        {"InfoLast Status Message", 0x41, ""},
        {"InfoFixture ID", 0x240, "0"},
        {"InfoIdentify Mode", 0x202, "Quiet Identify"},
        {"Configuration", 0x2, nullptr},
        {"ConfigurationPan Invert", 0x203, nullptr},
        {"ConfigurationTilt Invert", 0x203, nullptr},
        {"ConfigurationPan/Tilt Swap", 0x203, nullptr},
        {"ConfigurationDimmer Curve", 0x202, "N/A"},
        {"Display", 0x2, nullptr},
        {"DisplayDisplay Invert", 0x203, "Normal"},
        {"DisplayDisplay Level", 0x203, "Min"},
        {"Lamp", 0x2, nullptr},
        {"LampLamp State", 0x203, "Lamp Off"},
        {"LampLamp On Mode", 0x203, "Off"},
    };
    const gxPropertyList& properties = *device.GetPropertyList();
    ASSERT_EQ(properties.size(), std::size(rows));
    for (size_t i = 0; i < properties.size(); ++i)
    {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(properties[i]->GetName(), rows[i].name);
        EXPECT_EQ(properties[i]->GetFlags(), rows[i].flags);
        if (rows[i].value)
        {
            EXPECT_EQ(device.GetPropertyColumnStringByName(rows[i].name), rows[i].value);
        }
        else if (!properties[i]->IsCategory())
        {
            EXPECT_EQ(properties[i]->GetNumericalValue(), 0);
        }
    }
    EXPECT_STREQ(device.GetClassInfo()->GetClassName(), L"krRdmDevice");
    EXPECT_EQ(device.GetObjectName(), "RDM_Device");
    EXPECT_EQ(device.GetUIDNumber(), 0x123456789ABCull);
}

TEST_F(RdmDeviceTest, TheListShowsAnAddressOfZeroAsNotApplicableAndTheStatusByTheUid)
{
    wxListItem item;
    device.GetPropertyListItemByName("InfoAddress", item);
    EXPECT_EQ(item.GetText(), "1");
    device.AddressProperty().SetValue(0);
    device.GetPropertyListItemByName("InfoAddress", item);
    EXPECT_EQ(item.GetText(), "N/A");

    wxListItem uid;
    device.GetPropertyListItemByName("GenericUID", uid);
    EXPECT_EQ(uid.GetText(), "1234-56789ABC");
    EXPECT_EQ(uid.GetImage(), 1); // Online
}

TEST_F(RdmDeviceTest, AGetIsBuiltByteForByte)
{
    ASSERT_TRUE(device.SendGetCommand(0x0060, nullptr, 0));
    std::array<uint8_t, 256> expected{};
    const uint8_t head[] = {0x01, 0x18, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    std::copy(std::begin(head), std::end(head), expected.begin());
    const uint8_t tail[] = {0x20, 0x00, 0x60, 0x00};
    std::copy(std::begin(tail), std::end(tail), expected.begin() + 19);
    const tRdmBasePacket entry = Last();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&entry);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 256),
              std::vector<uint8_t>(expected.begin(), expected.end()));
}

TEST_F(RdmDeviceTest, ASetOfASubDeviceCarriesItsNumberAndData)
{
    device.SetSubDevice(2);
    device.AddressProperty().SetValue(300);
    device.PropertyChanged("InfoAddress");
    const tRdmBasePacket entry = Last();
    EXPECT_EQ(entry.messageLength, 26);
    EXPECT_EQ(entry.subDevice[0], 0x00);
    EXPECT_EQ(entry.subDevice[1], 0x02);
    EXPECT_EQ(entry.commandClass, 0x30);
    EXPECT_EQ(Pid(entry), 0x00F0);
    EXPECT_EQ(entry.parameterDataLength, 2);
    EXPECT_EQ(Data(entry), (std::vector<uint8_t>{0x01, 0x2C}));
}

TEST_F(RdmDeviceTest, EditsTurnIntoSets)
{
    struct Case
    {
        const char* name;
        wxVariant value;
        int pid; // -1: nothing is sent
        std::vector<uint8_t> data;
    };
    const Case cases[] = {
        {"InfoAddress", wxVariant(300L), 0x00F0, {0x01, 0x2C}},
        {"InfoAddress", wxVariant(0L), -1, {}},
        {"InfoDMX Block Address", wxVariant(513L), 0x0140, {0x02, 0x01}},
        {"InfoDMX Block Address", wxVariant(0L), -1, {}},
        {"InfoPower On Self Test", wxVariant(true), 0x1044, {1}},
        {"ConfigurationPan Invert", wxVariant(true), 0x0600, {1}},
        {"ConfigurationTilt Invert", wxVariant(true), 0x0601, {1}},
        {"ConfigurationPan/Tilt Swap", wxVariant(false), 0x0602, {0}},
        {"ConfigurationDimmer Curve", wxVariant(0L), 0x0343, {0}},
        {"DisplayDisplay Invert", wxVariant(2L), 0x0500, {2}},
        {"DisplayDisplay Level", wxVariant(200L), 0x0501, {200}},
        {"LampLamp State", wxVariant(127L), 0x0403, {127}},
        {"LampLamp On Mode", wxVariant(3L), 0x0404, {3}},
        {"InfoIdentify Mode", wxVariant(255L), 0x1040, {255}},
        {"InfoFixture ID", wxVariant(7L), -1, {}},
        {"GenericNote", wxVariant("checked"), -1, {}},
        {"GenericManufacturer", wxVariant("Other"), -1, {}},
    };
    for (const Case& edit : cases)
    {
        SCOPED_TRACE(wxString::Format("%s %s", edit.name, edit.value.MakeString()));
        device.ClearPendingPackets();
        gxProperty* property = device.FindPropertyByName(edit.name);
        ASSERT_NE(property, nullptr);
        property->SetValueFromVariant(edit.value, 0);
        device.PropertyChanged(edit.name);
        if (edit.pid < 0)
        {
            EXPECT_EQ(Pending(), 0u);
            continue;
        }
        ASSERT_EQ(Pending(), 1u);
        EXPECT_EQ(Last().commandClass, krRdmDevice::kSetCommand);
        EXPECT_EQ(Pid(Last()), edit.pid);
        EXPECT_EQ(Data(Last()), edit.data);
    }
}

TEST_F(RdmDeviceTest, AModeEditSetsThePersonalityThenPausesAndFetchesAgain)
{
    device.FindPropertyByName("InfoMode")->SetValueFromVariant(wxVariant(0L), 0);
    device.PropertyChanged("InfoMode");
    const krRdmPacketList packets = device.GetPendingPackets();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(Pid(packets[0]), 0x00E0);
    EXPECT_EQ(Data(packets[0]), std::vector<uint8_t>{0});
    EXPECT_EQ(packets[1].commandClass, krRdmDevice::kDelayEntry);
    EXPECT_EQ(GetU16BE(packets[1].pid), 5000);
    EXPECT_EQ(device.GetInformationPhase(), 1);
}

class RecordingNoteLog : public krRdmNoteLog
{
public:
    void UpdateNote(krRdmDevice* device) override { notes.push_back(device); }
    std::vector<krRdmDevice*> notes;
};

TEST_F(RdmDeviceTest, ANoteGoesToTheInstalledNotesLogUnlessEmpty)
{
    RecordingNoteLog log;
    krRdmNoteLog* before = krSetRdmNoteLog(&log);
    device.PropertyChanged("GenericNote");
    device.FindPropertyByName("GenericNote")->SetValueFromVariant(wxVariant("cable loose"), 0);
    device.PropertyChanged("GenericNote");
    krSetRdmNoteLog(before);
    EXPECT_EQ(log.notes, std::vector<krRdmDevice*>{&device});
    EXPECT_EQ(Pending(), 0u);
}

std::string Repeat(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// A label goes out as its UTF-8 bytes, at most 32 of them (E1.20's DEVICE_LABEL), cut after
// the last whole character that fits; the property keeps what was sent. The cut used to count
// 32 characters, so that a label of 33 to 128 bytes went out.
TEST_F(RdmDeviceTest, ALabelIsSentAsAtMost32BytesOfUtf8CutAfterAWholeCharacter)
{
    struct Case
    {
        const char* what;
        std::string label;
        std::string sent;
    };
    const std::string e = "\xC3\xA9";            // two bytes
    const std::string euro = "\xE2\x82\xAC";     // three bytes
    const std::string clef = "\xF0\x9D\x84\x9E"; // four bytes
    const Case cases[] = {
        {"seven characters, one of two bytes", "Beam" + e + "12", "Beam" + e + "12"},
        {"32 ASCII characters", std::string(32, 'a'), std::string(32, 'a')},
        {"40 ASCII characters", std::string(40, 'a'), std::string(32, 'a')},
        {"a two-byte character across the cut", std::string(31, 'a') + e + std::string(8, 'b'),
         std::string(31, 'a')},
        {"a two-byte character ending at the cut", std::string(30, 'a') + e + std::string(8, 'b'),
         std::string(30, 'a') + e},
        {"a three-byte character across the cut", std::string(30, 'a') + euro + "bbbb",
         std::string(30, 'a')},
        {"a four-byte character across the cut", std::string(29, 'a') + clef + "bbbb",
         std::string(29, 'a')},
        {"a four-byte character ending at the cut", std::string(28, 'a') + clef + "bbbb",
         std::string(28, 'a') + clef},
        {"40 two-byte characters", Repeat(e, 40), Repeat(e, 16)},
        {"40 three-byte characters", Repeat(euro, 40), Repeat(euro, 10)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        device.LabelProperty().SetValue(wxString::FromUTF8(c.label.c_str()));
        device.PropertyChanged("GenericLabel");
        const tRdmBasePacket entry = Last();
        EXPECT_EQ(Pid(entry), 0x0082);
        EXPECT_EQ(static_cast<size_t>(entry.parameterDataLength), c.sent.size());
        EXPECT_EQ(static_cast<size_t>(entry.messageLength), 24 + c.sent.size());
        const std::vector<uint8_t> data = Data(entry);
        EXPECT_EQ(std::string(data.begin(), data.end()), c.sent);
        EXPECT_EQ(device.LabelProperty().GetValue(), wxString::FromUTF8(c.sent.c_str()));
    }
}

TEST_F(RdmDeviceTest, MoreThan231BytesOfDataAreRefused)
{
    const std::vector<unsigned char> data(232, 0x55);
    EXPECT_FALSE(device.SendGetCommand(0x8000, data.data(), 232));
    EXPECT_FALSE(device.SendSetCommand(0x8000, data.data(), 232));
    EXPECT_EQ(Pending(), 0u);
    EXPECT_TRUE(device.SendSetCommand(0x8000, data.data(), 231));
    EXPECT_EQ(Last().messageLength, 255);
    EXPECT_EQ(Last().parameterData[230], 0x55);
}

TEST_F(RdmDeviceTest, ANewDeviceShowsOfflineForItsFirstSecond)
{
    Tick(device, 19);
    EXPECT_EQ(device.StatusProperty().GetValue(), "Offline");
    Tick(device);
    EXPECT_EQ(device.StatusProperty().GetValue(), "Online");
}

TEST_F(RdmDeviceTest, ADeviceSilentFor32SecondsIsLostAtTheNextWholeSecond)
{
    Tick(device, 31000 / kTickMs);
    device.HandleRDMPacket(Reply(0x21, 0x0060));
    Tick(device, 31000 / kTickMs);
    EXPECT_EQ(device.StatusProperty().GetValue(), "Online");
    EXPECT_TRUE(logged.empty());

    Tick(device, 2000 / kTickMs);
    EXPECT_EQ(device.StatusProperty().GetValue(), "Lost");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].text, "Lost RDM Device 1234-56789ABC");
    EXPECT_EQ(logged[0].sender, &device);
    EXPECT_TRUE(logged[0].alert);

    // A lost device drops every request.
    EXPECT_FALSE(device.SendGetCommand(0x0060, nullptr, 0));
    device.Identify(true, 0);
    EXPECT_EQ(Pending(), 0u);

    // Listed again by its transport, it is Online at the next whole second.
    device.KeepAlive();
    Tick(device, 1000 / kTickMs);
    EXPECT_EQ(device.StatusProperty().GetValue(), "Online");
}

TEST_F(ArtNetRdmDeviceTest,
       APauseIsTakenOutAtTheEleventhTickAndTheNextMessageHandedOverAtTheTwelfth)
{
    artNet.DelayNextMessage(500);
    ASSERT_TRUE(artNet.SendGetCommand(0x0060, nullptr, 0));
    Tick(artNet, 10);
    EXPECT_EQ(artNet.GetPendingPackets().size(), 2u);
    Tick(artNet);
    EXPECT_EQ(artNet.GetPendingPackets().size(), 1u);
    EXPECT_EQ(Queued(), 0);
    Tick(artNet);
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(artNet.GetRequestState(), krRdmDevice::kHandedOver);
    // Nothing is sent meanwhile.
    ASSERT_TRUE(artNet.SendGetCommand(0x0082, nullptr, 0));
    Tick(artNet, 10);
    EXPECT_EQ(Queued(), 1);
}

TEST_F(ArtNetRdmDeviceTest, ADeletedDeviceLeavesItsItemsQueue)
{
    {
        krRdmDevice other;
        other.SetArtNet(true);
        other.SetNode(&item, "Networked Devices");
        ASSERT_TRUE(other.SendGetCommand(0x0060, nullptr, 0));
        Tick(other);
        ASSERT_EQ(Queued(), 1);
    }
    EXPECT_EQ(Queued(), 0);
}

// A hand-over the transport refused used to leave the device handed over for good, waiting for
// a turn that never came; it now stays idle and offers again a second later.
TEST_F(ArtNetRdmDeviceTest, ARefusedHandOverIsOfferedAgainASecondLater)
{
    FillQueue();
    ASSERT_TRUE(artNet.SendGetCommand(0x0060, nullptr, 0));
    Tick(artNet);
    ExpectOfferedASecondLater();
}

TEST_F(ArtNetRdmDeviceTest, ABlacklistedDeviceStaysHandedOverWhenRefused)
{
    FillQueue();
    artNet.BlackListed();
    Tick(artNet); // the status takes the flag only at the one-second step
    ASSERT_TRUE(artNet.SendGetCommand(0x0060, nullptr, 0));
    Tick(artNet);
    EXPECT_EQ(artNet.GetRequestState(), krRdmDevice::kHandedOver);
}

// The blacklisted flag used to stay raised after the transport forgot its blacklist, so a
// hand-over refused afterwards (here by a full queue) left the device handed over for good.
TEST_F(ArtNetRdmDeviceTest, AfterTheBlacklistIsForgottenARefusedHandOverIsOfferedAgain)
{
    artNet.BlackListed();
    artNet.BlackListForgotten();
    EXPECT_FALSE(artNet.IsBlackListedFlagRaised());
    FillQueue();
    ASSERT_TRUE(artNet.SendGetCommand(0x0060, nullptr, 0));
    Tick(artNet);
    ExpectOfferedASecondLater();
}

// A device refused while blacklisted used to stay handed over even after its transport forgot
// the blacklist (another device of its port deleted, a flush): nothing made it idle again, so
// it never sent anything more.
TEST_F(ArtNetRdmDeviceTest, RefusedWhileBlacklistedItIsOfferedAgainOnceTheBlacklistIsForgotten)
{
    FillQueue();
    artNet.BlackListed();
    ASSERT_TRUE(artNet.SendGetCommand(0x0060, nullptr, 0));
    Tick(artNet);
    ASSERT_EQ(artNet.GetRequestState(), krRdmDevice::kHandedOver);
    Tick(artNet, 40);
    ASSERT_EQ(artNet.GetRequestState(), krRdmDevice::kHandedOver);

    artNet.BlackListForgotten();
    Tick(artNet);
    ExpectOfferedASecondLater();
}

TEST_F(RdmDeviceTest, IdentifyRepeatFlashesEvery2050MsFor450Ms)
{
    device.SetIdentifyRepeat(true);
    std::vector<std::pair<int, int>> switched; // time, state
    for (int time = kTickMs; time <= 5000; time += kTickMs)
    {
        const size_t before = Pending();
        Tick(device);
        if (Pending() > before)
        {
            ASSERT_EQ(Pid(Last()), 0x1000);
            switched.emplace_back(time, Last().parameterData[0]);
        }
    }
    const std::vector<std::pair<int, int>> expected = {{2050, 1}, {2500, 0}, {4100, 1}, {4550, 0}};
    EXPECT_EQ(switched, expected);

    device.SetIdentifyRepeat(false);
    device.ClearPendingPackets();
    Tick(device, 100);
    EXPECT_EQ(Pending(), 0u);
}

TEST_F(RdmDeviceTest, IdentifyWithATimeSwitchesOffWhenItRunsOut)
{
    device.Identify(true, 10000);
    ASSERT_EQ(Pending(), 1u);
    EXPECT_EQ(Data(Last()), std::vector<uint8_t>{1});
    Tick(device, 10000 / kTickMs - 1);
    EXPECT_EQ(Pending(), 1u);
    Tick(device);
    ASSERT_EQ(Pending(), 2u);
    EXPECT_EQ(Pid(Last()), 0x1000);
    EXPECT_EQ(Data(Last()), std::vector<uint8_t>{0});

    device.ClearPendingPackets();
    device.Identify(true, 0);
    Tick(device, 400);
    EXPECT_EQ(Pending(), 1u);
}

TEST_F(RdmDeviceTest, TheConnectionTestAsksOncePerIntervalAndFailsAnIntervalAfterNoReply)
{
    std::vector<int> sent;
    int answerAt = -1;
    int time = 0;
    device.StartRDMConnectionTest(1000);
    // The transport takes each request at once; the device answers 100 ms later for 3 s.
    while (device.IsConnectionTestRunning() && time < 10000)
    {
        if (const tRdmBasePacket* request = device.GetRDMPacket())
        {
            ASSERT_EQ(Pid(*request), 0x1000);
            ASSERT_EQ(request->commandClass, krRdmDevice::kGetCommand);
            sent.push_back(time);
            answerAt = time < 3000 ? time + 100 : -1;
        }
        Tick(device);
        time += kTickMs;
        if (time == answerAt)
            device.HandleRDMPacket(Reply(0x21, 0x1000));
    }
    EXPECT_EQ(sent, (std::vector<int>{0, 1000, 2000, 3000}));
    EXPECT_EQ(time, 4000);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].text,
              "RDM Device 1234-56789ABC Connection Test Failed after 4000ms, 4 Packet(s) Sent");
    EXPECT_TRUE(logged[0].alert);
}

TEST_F(ArtNetRdmDeviceTest, TwoAckTimersAskForTwoQueuedMessagesOneAfterTheOther)
{
    // Waits of 3000 ms and 2500 ms: each estimate in tenths of a second and 2000 ms more.
    artNet.HandleRDMPacket(AckTimer(10));
    artNet.HandleRDMPacket(AckTimer(5));
    EXPECT_EQ(artNet.GetQueuedMessageCounter(), 2);
    Tick(artNet, 49);
    EXPECT_TRUE(artNet.GetPendingPackets().empty());
    Tick(artNet); // 2500 ms: the shorter delay has run out
    ASSERT_EQ(artNet.GetPendingPackets().size(), 1u);
    const tRdmBasePacket first = artNet.GetPendingPackets().back();
    EXPECT_EQ(Pid(first), 0x0020);
    EXPECT_EQ(Data(first), std::vector<uint8_t>{0x04});
    EXPECT_EQ(Queued(), 1);

    // Handed over, the device asks for nothing more until the reply comes.
    Tick(artNet, 5);
    ASSERT_NE(artNet.GetRDMPacket(), nullptr);
    Tick(artNet, 5);
    EXPECT_TRUE(artNet.GetPendingPackets().empty());
    artNet.HandleRDMPacket(Reply(0x21, 0x0020));
    Tick(artNet);
    ASSERT_EQ(artNet.GetPendingPackets().size(), 1u);
    EXPECT_EQ(Pid(artNet.GetPendingPackets().back()), 0x0020);
    EXPECT_EQ(artNet.GetQueuedMessageCounter(), 0);
}

TEST_F(RdmDeviceTest, AReplyWithMessagesWaitingEndsTheDelay)
{
    device.HandleRDMPacket(AckTimer(100));
    // An answer without data (a DEVICE_INFO without its 19 bytes would tell nothing at all).
    tRdmBasePacket waiting = Reply(0x21, 0x1000);
    waiting.messageCount = 1;
    device.HandleRDMPacket(waiting);
    Tick(device);
    EXPECT_EQ(Pid(Last()), 0x0020);
}

// Blacklisting runs on the port's worker thread; it used to write "Status" there, beside the
// user-interface thread. It now only raises a flag that the one-second step takes over.
TEST_F(RdmDeviceTest, BlacklistingFromTheWorkerShowsAtTheNextOneSecondStep)
{
    Tick(device, 20);
    ASSERT_EQ(device.StatusProperty().GetValue(), "Online");
    device.SetObjectChanged(nullptr, false);

    std::thread worker([this] { device.BlackListed(); });
    worker.join();
    EXPECT_EQ(device.StatusProperty().GetValue(), "Online");
    Tick(device, 19);
    EXPECT_EQ(device.StatusProperty().GetValue(), "Online");
    EXPECT_FALSE(device.IsObjectChanged());
    Tick(device);
    EXPECT_EQ(device.StatusProperty().GetValue(), "Bad Communication");
    EXPECT_EQ(device.GetStatus(), krRdmDevice::kBadCommunication);
    EXPECT_TRUE(device.IsObjectChanged());

    // Answers do not bring it back; silence makes it Lost.
    device.HandleRDMPacket(Reply(0x21, 0x0060));
    Tick(device, 20);
    EXPECT_EQ(device.StatusProperty().GetValue(), "Bad Communication");
    MakeLost();
}

// The blacklisting used to be a flag raised for good and shown once: a device blacklisted, lost,
// listed again and blacklisted a second time stayed Online.
TEST_F(RdmDeviceTest, EachBlacklistingShowsAlsoAfterTheDeviceWasLostAndListedAgain)
{
    device.BlackListed();
    Tick(device, 20);
    ASSERT_EQ(device.StatusProperty().GetValue(), "Bad Communication");
    MakeLost();

    // A new device list keeps the device alive.
    device.KeepAlive();
    Tick(device, 20);
    ASSERT_EQ(device.StatusProperty().GetValue(), "Online");
    device.BlackListed();
    Tick(device, 19);
    EXPECT_EQ(device.StatusProperty().GetValue(), "Online");
    Tick(device);
    EXPECT_EQ(device.StatusProperty().GetValue(), "Bad Communication");
}

TEST_F(RdmDeviceTest, SelectingInHighlightModeSwitchesIdentify)
{
    device.Select(true, false, 0);
    EXPECT_EQ(Pending(), 0u);
    g_HighlightOn = true;
    device.Identify(true, 3000);
    device.Select(true, false, 0);
    EXPECT_EQ(Data(Last()), std::vector<uint8_t>{1});
    EXPECT_TRUE(device.IsSelected());
    // Identify stays on while selected.
    device.ClearPendingPackets();
    Tick(device, 100);
    EXPECT_EQ(Pending(), 0u);
    device.Select(false, false, 0);
    EXPECT_EQ(Pid(Last()), 0x1000);
    EXPECT_EQ(Data(Last()), std::vector<uint8_t>{0});
}

TEST_F(RdmDeviceTest, APooledDeviceIsNeverWrittenToTheShowFile)
{
    gxPool pool(100);
    g_Pool = &pool;
    ASSERT_TRUE(pool.PushBack(&device, false, false));
    krShowSections sections;
    krSetStandardShowSections(sections);
    const std::string show = krShowFile::Serialize(*sections.BuildDocument(false));
    pool.Remove(&device, false, false, false);
    EXPECT_EQ(show.find("RDM_Device"), std::string::npos);
    EXPECT_EQ(show.find("1234-56789ABC"), std::string::npos);
}
} // namespace

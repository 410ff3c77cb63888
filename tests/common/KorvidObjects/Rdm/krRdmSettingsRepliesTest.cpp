// The GET replies of sensors, counters, lamp, display, pan/tilt, clock, curves, lock states,
// status messages, identify and self test, on olad's recorded replies (mutated where a case
// needs a value olad does not give); the status they give the device.
#include "RecordedResponder.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krRdmLibDeviceLibary.h"
#include "KorvidObjects/krRdmResponse.h"
#include "KorvidObjects/krSettings.h"
#include "Object/gxPool.h"
#include "Object/gxWireFields.h"
#include "PropertyGridBaseClasses/gxProperty.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace krTest::ola;

constexpr uint8_t kDummy = 0x00;
constexpr uint8_t kMovingLight = 0x02;
constexpr uint8_t kAdvancedDimmer = 0x05;
constexpr uint8_t kSensorDevice = 0x06;
constexpr int kDeviceInfo = 0x0060;
constexpr int kStatusMessages = 0x0030;
constexpr int kStatusIdDescription = 0x0031;
constexpr int kCurve = 0x0343;
constexpr int kCurveDescription = 0x0344;
constexpr int kLockState = 0x0641;
constexpr int kLockStateDescription = 0x0642;

void SetDataLength(tRdmBasePacket& reply, int length)
{
    reply.parameterDataLength = static_cast<uint8_t>(length);
    reply.messageLength = static_cast<uint8_t>(krRdmDevice::kMessageHeaderLength + length);
}

void SetData(tRdmBasePacket& reply, const std::vector<uint8_t>& data)
{
    std::copy(data.begin(), data.end(), reply.parameterData);
    SetDataLength(reply, static_cast<int>(data.size()));
}

// An ACK of the PID made from a recorded reply of the responder (olad answered every
// STATUS_MESSAGES with a NACK).
tRdmBasePacket Ack(uint8_t responder, int pid, const std::vector<uint8_t>& data)
{
    tRdmBasePacket reply = Recorded(responder, kDeviceInfo);
    reply.portIdOrResponseType = 0x00;
    PutU16BE(reply.pid, static_cast<unsigned int>(pid));
    SetData(reply, data);
    return reply;
}

// The PIDs of the krEVT_RDM_RESPONSE notices a device raised, read while they are handled.
class NoticeRecorder : public wxEvtHandler
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        if (auto* response = dynamic_cast<krRdmResponseEvent*>(&event))
            pids.push_back(response->GetReply() ? GetU16BE(response->GetReply()->pid) : -1);
        return true;
    }

    std::vector<int> pids;
};

class RdmSettingsRepliesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_RdmLibDeviceLibrary = &library;
        g_Pool = &pool;
        g_RdmMode = 2;
    }

    void TearDown() override
    {
        for (auto& device : devices)
            device->RemoveReference(&notices);
        devices.clear();
        pool.RemoveAll(false, true, false);
    }

    // A device of the recorded responder that has answered DEVICE_INFO and
    // SUPPORTED_PARAMETERS: the loader of its model, its own requests taken away.
    krRdmDevice& Make(uint8_t responder)
    {
        devices.push_back(std::make_unique<krRdmDevice>());
        krRdmDevice& device = *devices.back();
        device.SetUID(ResponderUid(responder).data());
        device.AddReference(&notices);
        device.HandleRDMPacket(Recorded(responder, kDeviceInfo));
        device.HandleRDMPacket(Recorded(responder, 0x0050));
        device.ClearPendingPackets();
        return device;
    }

    std::vector<int> Notices()
    {
        wxTheApp->ProcessPendingEvents();
        return std::exchange(notices.pids, {});
    }

    static std::vector<std::string> Requests(const krRdmDevice& device)
    {
        std::vector<std::string> requests;
        for (const tRdmBasePacket& request : device.GetPendingPackets())
            requests.push_back(Describe(request));
        return requests;
    }

    static wxString Property(krRdmDevice& device, const wxString& name)
    {
        return device.GetPropertyStringByName(name);
    }

    // The text of a choice, as the grid shows it.
    static wxString Shown(krRdmDevice& device, const wxString& name)
    {
        return device.GetPropertyColumnStringByName(name);
    }

    static int Flags(krRdmDevice& device, const wxString& name)
    {
        return device.FindPropertyByName(name)->GetFlags();
    }

    static void Second(krRdmDevice& device)
    {
        for (int i = 0; i < 1000 / kTickMs; ++i)
            device.HandleTimer(kTickMs);
    }

    krRdmLibDeviceLibary library;
    gxPool pool{100000};
    NoticeRecorder notices;
    std::vector<std::unique_ptr<krRdmDevice>> devices;
};

// One reply each: what it stores, what it shows and which notice it raises.
TEST_F(RdmSettingsRepliesTest, GoldenRepliesStoreAndShowTheirValues)
{
    struct Case
    {
        const char* name;
        uint8_t responder;
        int pid;
        std::vector<uint8_t> request;
        std::function<void(tRdmBasePacket&)> mutate;
        std::function<void(krRdmDevice&)> check;
        // The PID of the notice raised, or none.
        std::vector<int> notices;
    };
    const auto keep = [](tRdmBasePacket&) {};
    const Case cases[] = {
        {"sensor 0 of the sensor device, 40",
         kSensorDevice,
         0x0201,
         {0x00},
         keep,
         [](krRdmDevice& d) { EXPECT_EQ(d.SensorsProperty().GetSensorValue(0), 40); },
         {}},
        {"a present value of FF F6 reads -10",
         kSensorDevice,
         0x0201,
         {0x05},
         [](tRdmBasePacket& r) { PutU16BE(r.parameterData + 1, 0xFFF6); },
         [](krRdmDevice& d) { EXPECT_EQ(d.SensorsProperty().GetSensorValue(5), -10); },
         {0x0201}},
        {"device hours",
         kMovingLight,
         0x0400,
         {},
         [](tRdmBasePacket& r) { PutU32BE(r.parameterData, 70000); },
         [](krRdmDevice& d) { EXPECT_EQ(d.GetDeviceHours(), 70000); },
         {0x0400}},
        {"lamp hours",
         kMovingLight,
         0x0401,
         {},
         keep,
         [](krRdmDevice& d) { EXPECT_EQ(d.GetLampHours(), 0); },
         {0x0401}},
        {"lamp strikes, all 32 bits",
         kMovingLight,
         0x0402,
         {},
         [](tRdmBasePacket& r) { PutU32BE(r.parameterData, 0xFFFFFFFF); },
         [](krRdmDevice& d) { EXPECT_EQ(d.GetLampStrikes(), 4294967295LL); },
         {0x0402}},
        {"device power cycles",
         kMovingLight,
         0x0405,
         {},
         keep,
         [](krRdmDevice& d) { EXPECT_EQ(d.GetDevicePowerCycles(), 0); },
         {0x0405}},
        {"lamp state on",
         kMovingLight,
         0x0403,
         {},
         keep,
         [](krRdmDevice& d) {
             EXPECT_EQ(d.GetLampState(), 1);
             EXPECT_EQ(Shown(d, "LampLamp State"), "Lamp On");
             EXPECT_EQ(Flags(d, "Lamp") & gxPROP_HIDDEN, 0);
             EXPECT_EQ(Flags(d, "LampLamp State") & (gxPROP_HIDDEN | gxPROP_READONLY), 0);
         },
         {}},
        {"lamp on mode DMX",
         kMovingLight,
         0x0404,
         {},
         keep,
         [](krRdmDevice& d) {
             EXPECT_EQ(d.GetLampOnMode(), 1);
             EXPECT_EQ(Shown(d, "LampLamp On Mode"), "DMX");
             EXPECT_EQ(Flags(d, "LampLamp On Mode") & gxPROP_HIDDEN, 0);
         },
         {}},
        {"display invert auto",
         kMovingLight,
         0x0500,
         {},
         keep,
         [](krRdmDevice& d) {
             EXPECT_EQ(d.GetDisplayInvert(), 2);
             EXPECT_EQ(Shown(d, "DisplayDisplay Invert"), "Auto");
             EXPECT_EQ(Flags(d, "Display") & gxPROP_HIDDEN, 0);
         },
         {}},
        {"display level 255",
         kMovingLight,
         0x0501,
         {},
         keep,
         [](krRdmDevice& d) {
             EXPECT_EQ(d.GetDisplayLevel(), 255);
             EXPECT_EQ(Shown(d, "DisplayDisplay Level"), "Max");
         },
         {}},
        {"pan invert 7 is true",
         kMovingLight,
         0x0600,
         {},
         [](tRdmBasePacket& r) { r.parameterData[0] = 7; },
         [](krRdmDevice& d) {
             EXPECT_EQ(d.GetPanInvert(), 7);
             EXPECT_EQ(d.FindPropertyByName("ConfigurationPan Invert")->GetNumericalValue(), 1);
             EXPECT_EQ(Flags(d, "Configuration") & gxPROP_HIDDEN, 0);
             EXPECT_EQ(Flags(d, "ConfigurationPan Invert") & gxPROP_HIDDEN, 0);
             // The curve is not shown by the category.
             EXPECT_NE(Flags(d, "ConfigurationDimmer Curve") & gxPROP_HIDDEN, 0);
         },
         {}},
        {"tilt invert false",
         kMovingLight,
         0x0601,
         {},
         keep,
         [](krRdmDevice& d) {
             EXPECT_EQ(d.GetTiltInvert(), 0);
             EXPECT_EQ(d.FindPropertyByName("ConfigurationTilt Invert")->GetNumericalValue(), 0);
             EXPECT_EQ(Flags(d, "ConfigurationTilt Invert") & gxPROP_HIDDEN, 0);
         },
         {}},
        {"pan/tilt swap",
         kMovingLight,
         0x0602,
         {},
         keep,
         [](krRdmDevice& d) { EXPECT_EQ(d.GetPanTiltSwap(), 0); },
         {}},
        {"the clock is stored and shown nowhere",
         kMovingLight,
         0x0602,
         {},
         [](tRdmBasePacket& r) {
             PutU16BE(r.pid, 0x0603);
             SetData(r, {0x07, 0xEA, 12, 18, 10, 41, 59});
         },
         [](krRdmDevice& d) {
             const krRdmDevice::Clock& clock = d.GetClock();
             EXPECT_EQ(clock.year, 2026);
             EXPECT_EQ(clock.month, 12);
             EXPECT_EQ(clock.day, 18);
             EXPECT_EQ(clock.hour, 10);
             EXPECT_EQ(clock.minute, 41);
             EXPECT_EQ(clock.second, 59);
         },
         {}},
        {"identify mode of the advanced dimmer",
         kAdvancedDimmer,
         0x1040,
         {},
         [](tRdmBasePacket& r) { r.parameterData[0] = 0xFF; },
         [](krRdmDevice& d) {
             EXPECT_EQ(Shown(d, "InfoIdentify Mode"), "Loud Identify");
             EXPECT_EQ(Flags(d, "InfoIdentify Mode") & gxPROP_HIDDEN, 0);
         },
         {}},
        {"power on self test",
         kAdvancedDimmer,
         0x1040,
         {},
         [](tRdmBasePacket& r) {
             PutU16BE(r.pid, 0x1044);
             r.parameterData[0] = 2;
         },
         [](krRdmDevice& d) {
             EXPECT_EQ(d.FindPropertyByName("InfoPower On Self Test")->GetNumericalValue(), 1);
             EXPECT_EQ(Flags(d, "InfoPower On Self Test") & gxPROP_HIDDEN, 0);
         },
         {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        krRdmDevice& device = Make(test.responder);
        Notices();
        tRdmBasePacket reply = Recorded(test.responder, test.pid, test.request);
        test.mutate(reply);
        device.HandleRDMPacket(reply);
        test.check(device);
        EXPECT_EQ(Notices(), test.notices);
    }
}

// Three sensors answered in turn raise one notice, after the last; the last alone raises it
// again. A value for a sensor beyond the rows changes no row.
TEST_F(RdmSettingsRepliesTest, ASensorPassRaisesOneNoticeAfterTheLastSensor)
{
    krRdmDevice& device = Make(kDummy);
    ASSERT_EQ(device.SensorsProperty().GetSensorCount(), 3);
    Notices();
    for (const uint8_t sensor : {0, 1})
    {
        device.HandleRDMPacket(Recorded(kDummy, 0x0201, {sensor}));
        EXPECT_TRUE(Notices().empty()) << int(sensor);
    }
    device.HandleRDMPacket(Recorded(kDummy, 0x0201, {0x02}));
    EXPECT_EQ(Notices(), std::vector<int>{0x0201});
    device.HandleRDMPacket(Recorded(kDummy, 0x0201, {0x02}));
    EXPECT_EQ(Notices(), std::vector<int>{0x0201});
    EXPECT_EQ(device.SensorsProperty().GetSensorValue(2), 0x0731);

    tRdmBasePacket beyond = Recorded(kDummy, 0x0201, {0x02});
    beyond.parameterData[0] = 3;
    device.HandleRDMPacket(beyond);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(device.SensorsProperty().GetSensorCount(), 3);
}

// The sensor device's definitions reach the model and, at the next second, the row labels.
TEST_F(RdmSettingsRepliesTest, SensorDefinitionsFillTheModelAndNameTheRows)
{
    krRdmDevice& device = Make(kSensorDevice);
    for (uint8_t sensor = 0; sensor < 6; ++sensor)
        device.HandleRDMPacket(Recorded(kSensorDevice, 0x0200, {sensor}));
    const krRdmSensor* temperature = device.GetLibDevice()->GetSensor(0);
    ASSERT_NE(temperature, nullptr);
    EXPECT_EQ(temperature->description, "Fake Temperature");
    EXPECT_EQ(temperature->unit, 1);
    EXPECT_EQ(temperature->rangeMinimum, 0);
    EXPECT_EQ(temperature->rangeMaximum, 100);
    EXPECT_EQ(temperature->normalMinimum, 10);
    EXPECT_EQ(temperature->normalMaximum, 20);
    EXPECT_EQ(temperature->recordedValueSupport, 3);
    EXPECT_TRUE(device.GetLibDevice()->IsLoaded(0x0200));
    Second(device);
    EXPECT_EQ(device.SensorsProperty().GetSensorLabel(1), "Fake Voltage");
    EXPECT_TRUE(Notices().empty());
}

// olad's advanced dimmer reports curve 2 of 3; with the count made 4 the loader builds four
// choices and asks each one's description once; a device that is not Online (here Lost) builds
// them and asks nothing.
TEST_F(RdmSettingsRepliesTest, TheLoadersFirstCurveBuildsTheChoicesAndAsksTheirDescriptions)
{
    for (const bool online : {true, false})
    {
        SCOPED_TRACE(online);
        krRdmDevice& device = Make(kAdvancedDimmer);
        if (!online)
            for (int i = 0; i < 33; ++i)
                Second(device);
        device.ClearPendingPackets();
        ASSERT_EQ(device.GetStatus() == krRdmDevice::kOnline, online);
        tRdmBasePacket curve = Recorded(kAdvancedDimmer, kCurve);
        curve.parameterData[1] = 4;
        device.HandleRDMPacket(curve);
        wxPGChoices& choices = device.GetLibDevice()->CurveChoices();
        ASSERT_EQ(choices.GetCount(), 4u);
        for (unsigned int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(choices.GetLabel(k), wxString::Format("Curve %u", k + 1));
            EXPECT_EQ(choices.GetValue(k), static_cast<int>(k + 1));
        }
        const std::vector<std::string> asked = {"0344 01", "0344 02", "0344 03", "0344 04"};
        EXPECT_EQ(Requests(device), online ? asked : std::vector<std::string>{});
        EXPECT_EQ(Flags(device, "ConfigurationDimmer Curve") & gxPROP_HIDDEN, 0);
        EXPECT_NE(Flags(device, "Configuration") & gxPROP_HIDDEN, 0);

        device.ClearPendingPackets();
        device.HandleRDMPacket(curve);
        EXPECT_EQ(choices.GetCount(), 4u);
        EXPECT_TRUE(Requests(device).empty());

        tRdmBasePacket soft = Ack(kAdvancedDimmer, kCurveDescription, {0x02, 'S', 'o', 'f', 't'});
        device.HandleRDMPacket(soft);
        EXPECT_EQ(choices.GetLabel(1), "Soft");
        EXPECT_EQ(choices.GetValue(1), 2);
        // Curve 0 and curves beyond the choices change nothing.
        for (const uint8_t number : {0, 5})
        {
            soft.parameterData[0] = number;
            device.HandleRDMPacket(soft);
        }
        EXPECT_EQ(choices.GetLabel(0), "Curve 1");
        EXPECT_EQ(choices.GetLabel(3), "Curve 4");
        Second(device);
        EXPECT_EQ(device.GetPropertyColumnStringByName("ConfigurationDimmer Curve"), "Soft");
        devices.clear();
        library.DeleteAllRmdLibDevices();
    }
}

// The loader's first LOCK_STATE names the states and asks their descriptions; later ones only
// store the state. Every device of the model writes the descriptions.
TEST_F(RdmSettingsRepliesTest, TheFirstLockStateNamesTheStatesOnce)
{
    krRdmDevice& device = Make(kAdvancedDimmer);
    tRdmBasePacket lock = Recorded(kAdvancedDimmer, kLockState);
    lock.parameterData[1] = 3;
    device.HandleRDMPacket(lock);
    const wxArrayString& texts = device.GetLibDevice()->LockStates();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], "Lock State 2");
    EXPECT_EQ(Requests(device), (std::vector<std::string>{"0642 00", "0642 01", "0642 02"}));
    EXPECT_EQ(device.GetLockState(), 0);

    device.ClearPendingPackets();
    lock.parameterData[0] = 1;
    lock.parameterData[1] = 5;
    device.HandleRDMPacket(lock);
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_TRUE(Requests(device).empty());
    EXPECT_EQ(device.GetLockState(), 1);

    device.HandleRDMPacket(
        Ack(kAdvancedDimmer, kLockStateDescription, {0x01, 'L', 'o', 'c', 'k', 'e', 'd'}));
    device.HandleRDMPacket(Ack(kAdvancedDimmer, kLockStateDescription, {0x03, 'X'}));
    EXPECT_EQ(texts[1], "Locked");
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_TRUE(Notices().empty());
}

// Of two status messages, the root device's is kept, with its data values as unsigned
// numbers; the reply raises a notice and asks the message's description when the model
// supports it.
TEST_F(RdmSettingsRepliesTest, TheRootDevicesStatusMessageIsKept)
{
    krRdmDevice& device = Make(kAdvancedDimmer);
    device.GetLibDevice()->SetSupportedPids({kStatusMessages, kStatusIdDescription});
    Notices();
    device.HandleRDMPacket(Ack(kAdvancedDimmer, kStatusMessages,
                               {0x00, 0x01, 0x04, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00,
                                0x03, 0x00, 0x21, 0xFF, 0xFF, 0x00, 0x55}));
    const krRdmDevice::StatusMessage& status = device.GetStatusMessage();
    EXPECT_TRUE(status.received);
    EXPECT_EQ(status.type, 3);
    EXPECT_EQ(status.id, 0x21);
    EXPECT_EQ(status.value1, 65535);
    EXPECT_EQ(status.value2, 0x55);
    EXPECT_EQ(Notices(), std::vector<int>{kStatusMessages});
    EXPECT_EQ(Requests(device), std::vector<std::string>{"0031 00 21"});
}

// Without a message, a STATUS_MESSAGES reply changes nothing: no notice, not even the
// object-changed mark, and the last message stays.
TEST_F(RdmSettingsRepliesTest, AStatusReplyWithoutAMessageKeepsTheLastOne)
{
    krRdmDevice& device = Make(kAdvancedDimmer);
    device.HandleRDMPacket(
        Ack(kAdvancedDimmer, kStatusMessages, {0x00, 0x00, 0x04, 0x00, 0x01, 0, 0, 0, 0}));
    Second(device);
    Notices();
    ASSERT_FALSE(device.HasObjectChanged());
    device.HandleRDMPacket(Ack(kAdvancedDimmer, kStatusMessages, {}));
    EXPECT_FALSE(device.HasObjectChanged());
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(device.GetStatusMessage().type, 4);
    Second(device);
    EXPECT_EQ(device.GetStatus(), krRdmDevice::kError);
}

// A new message ID empties the description; without STATUS_ID_DESCRIPTION nothing is asked.
TEST_F(RdmSettingsRepliesTest, ANewStatusIdEmptiesTheDescription)
{
    krRdmDevice& device = Make(kAdvancedDimmer);
    device.HandleRDMPacket(Ack(kAdvancedDimmer, kStatusIdDescription, {'H', 'o', 't'}));
    EXPECT_EQ(device.GetStatusMessage().description, "Hot");
    EXPECT_EQ(Property(device, "InfoLast Status Message"), "Hot");
    device.HandleRDMPacket(
        Ack(kAdvancedDimmer, kStatusMessages, {0x00, 0x00, 0x02, 0x00, 0x05, 0, 0, 0, 0}));
    EXPECT_EQ(device.GetStatusMessage().description, "");
    EXPECT_TRUE(Requests(device).empty());
}

// A description keeps at most 32 bytes, cut after a whole character; a tail that is no valid
// UTF-8 reads as U+FFFD. A cut through the euro sign at byte 32 used to leave a broken
// character, and the whole text then read as empty.
TEST_F(RdmSettingsRepliesTest, AStatusDescriptionKeeps32BytesOfWholeCharacters)
{
    struct Case
    {
        const char* name;
        std::string data;
        wxString expected;
    };
    const std::string thirty(30, 'a');
    const Case cases[] = {
        {"40 bytes keep 32", std::string(40, 'b'), wxString(32, 'b')},
        {"a character across byte 32 is left out", thirty + "\xE2\x82\xAC" + "cd",
         wxString(30, 'a')},
        {"a character ending at byte 32 stays", std::string(29, 'a') + "\xE2\x82\xAC" + "cd",
         wxString(29, 'a') + wxString::FromUTF8("\xE2\x82\xAC")},
        {"an invalid tail reads as the replacement character", "ok\xFF",
         wxString("ok") + wxUniChar(0xFFFD)},
        {"a zero byte ends the text", std::string("ab\0cd", 5), "ab"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        krRdmDevice& device = Make(kAdvancedDimmer);
        Notices();
        device.HandleRDMPacket(Ack(kAdvancedDimmer, kStatusIdDescription,
                                   std::vector<uint8_t>(test.data.begin(), test.data.end())));
        EXPECT_EQ(device.GetStatusMessage().description, test.expected);
        EXPECT_EQ(Property(device, "InfoLast Status Message"), test.expected);
        EXPECT_EQ(Notices(), std::vector<int>{kStatusIdDescription});
    }
}

// Only a warning or an error as the last message shows Error; advisories and the cleared
// types end it, and a device in Error goes on sending. Any non-zero type used to make the
// device Error for good: it then queued no request, so its status was never asked again.
TEST_F(RdmSettingsRepliesTest, OnlyAWarningOrAnErrorShowsErrorAndTheDeviceGoesOnAsking)
{
    const std::pair<uint8_t, int> types[] = {
        {0x00, krRdmDevice::kOnline}, {0x02, krRdmDevice::kOnline}, {0x03, krRdmDevice::kError},
        {0x04, krRdmDevice::kError},  {0x12, krRdmDevice::kOnline}, {0x13, krRdmDevice::kOnline},
        {0x14, krRdmDevice::kOnline},
    };
    krRdmDevice& device = Make(kAdvancedDimmer);
    for (const auto& [type, status] : types)
    {
        SCOPED_TRACE(int(type));
        device.HandleRDMPacket(
            Ack(kAdvancedDimmer, kStatusMessages, {0x00, 0x00, type, 0x00, 0x01, 0, 0, 0, 0}));
        Second(device);
        EXPECT_EQ(device.GetStatus(), status);
        device.ClearPendingPackets();
        EXPECT_TRUE(device.SendGetCommand(kStatusMessages, &type, 1));
        EXPECT_TRUE(device.SendSetCommand(0x1000, &type, 1));
        EXPECT_EQ(device.GetPendingPackets().size(), 2u);
    }
}
} // namespace

// The RDM information fetch and the GET replies that fill a device and its model entry, on
// olad's recorded replies (golden rows are mutated where a case needs a value olad does not
// give), and the model cache itself.
#include "EventRecorder.h"
#include "RecordedResponder.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krRdmLibDeviceLibary.h"
#include "KorvidObjects/krSettings.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxWireFields.h"
#include "PropertyGridBaseClasses/gxBoolProperty.h"
#include "PropertyGridBaseClasses/gxProperty.h"
#include "RDM/krRdmLibManSpecificParameter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace krTest::ola;
using Requests = std::vector<std::string>;

constexpr uint8_t kDummy = 0x00;
constexpr uint8_t kDimmer = 0x01;
constexpr uint8_t kMovingLight = 0x02;
constexpr uint8_t kSecondMovingLight = 0x03;
constexpr uint8_t kAckTimerResponder = 0x04;
constexpr uint8_t kAdvancedDimmer = 0x05;
constexpr uint8_t kSensorDevice = 0x06;
constexpr uint8_t kNetworkDevice = 0x07;
constexpr int kDeviceInfo = 0x0060;

// Sets the reply's parameter data length and message length together.
void SetDataLength(tRdmBasePacket& reply, int length)
{
    reply.parameterDataLength = static_cast<uint8_t>(length);
    reply.messageLength = static_cast<uint8_t>(krRdmDevice::kMessageHeaderLength + length);
}

class RdmFetchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_RdmLibDeviceLibrary = &library;
        g_Pool = &pool;
        g_RdmMode = 2;
        pool.AddReference(&poolEvents);
    }

    void TearDown() override
    {
        pool.RemoveReference(&poolEvents);
        devices.clear();
        pool.RemoveAll(false, true, false);
    }

    // A device of the recorded responder, not in the pool.
    krRdmDevice& Make(uint8_t responder)
    {
        devices.push_back(std::make_unique<krRdmDevice>());
        devices.back()->SetUID(ResponderUid(responder).data());
        return *devices.back();
    }

    static wxString Property(krRdmDevice& device, const wxString& name)
    {
        return device.GetPropertyStringByName(name);
    }

    static int Flags(krRdmDevice& device, const wxString& name)
    {
        return device.FindPropertyByName(name)->GetFlags();
    }

    // Ticks until the next one-second step has run.
    static void Second(krRdmDevice& device)
    {
        for (int i = 0; i < 1000 / kTickMs; ++i)
            device.HandleTimer(kTickMs);
    }

    krRdmLibDeviceLibary library;
    gxPool pool{100000};
    krTest::EventRecorder poolEvents;
    // Destroyed before the pool and the cache.
    std::vector<std::unique_ptr<krRdmDevice>> devices;
};

// The first device of its model asks DEVICE_INFO, then SOFTWARE_VERSION_LABEL and
// SUPPORTED_PARAMETERS, then the model questions its model supports and its own values, and
// ends in phase 0 with what olad reports.
TEST_F(RdmFetchTest, TheFirstDeviceOfAModelAsksInTheFetchOrder)
{
    krRdmDevice& device = Make(kDummy);
    const Requests heard = Converse(device, kDummy);
    const Requests expected = {
        "0060", "00C0", "0050",
        // The model: labels, personalities, sensors, slots, parameter descriptions.
        "0081", "0080", "00E1 01", "00E1 02", "00E1 03", "00E1 04", "0200 00", "0200 01", "0200 02",
        "0120", "0122", "0121 00 00", "0121 00 01", "0121 00 02", "0121 00 03", "0121 00 04",
        "0051 80 01", "0051 85 00",
        // Its own values, then with mode 2 the sensor values and counters.
        "0082", "0201 00", "0201 01", "0201 02", "0402"};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(device.GetInformationPhase(), 0);
    EXPECT_TRUE(device.IsLoader());
    Second(device);
    EXPECT_EQ(Property(device, "GenericManufacturer"), "Open Lighting Project");
    EXPECT_EQ(Property(device, "GenericType"), "Dummy Model");
    EXPECT_EQ(Property(device, "GenericLabel"), "Dummy RDM Device");
    EXPECT_EQ(Property(device, "GenericDevice Model ID"), "0001");
    EXPECT_EQ(Property(device, "InfoFootprint"), "5");
    EXPECT_EQ(Property(device, "InfoAddress"), "1");
    EXPECT_EQ(device.GetPropertyColumnStringByName("InfoMode"), "Personality 2 (5)");
    EXPECT_EQ(Flags(device, "InfoMode") & gxPROP_READONLY, 0);
    EXPECT_EQ(Flags(device, "GenericLabel") & gxPROP_READONLY, 0);
}

TEST_F(RdmFetchTest, PortModeOneAsksNoSensorValuesOrCounters)
{
    g_RdmMode = 1;
    krRdmDevice& device = Make(kDummy);
    const Requests heard = Converse(device, kDummy);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "0082");
    for (const std::string& request : heard)
        EXPECT_TRUE(request.rfind("0201", 0) != 0 && request != "0400" && request != "0405")
            << request;
}

// Two moving lights in one personality: the second asks DEVICE_INFO and then only its own
// values, once the first has loaded the model; both show the model's data.
TEST_F(RdmFetchTest, ASecondDeviceOfTheModelAsksOnlyItsOwnValues)
{
    krRdmDevice& first = Make(kMovingLight);
    krRdmDevice& second = Make(kSecondMovingLight);
    const Requests firstHeard = Converse(first, kMovingLight);
    EXPECT_GT(firstHeard.size(), 20u);
    const Requests secondHeard = Converse(second, kSecondMovingLight);
    EXPECT_EQ(secondHeard, (Requests{"0060", "0082", "0600", "0601", "0602", "0501", "0500", "0404",
                                     "0403", "0401", "0402", "0400", "0405"}));
    EXPECT_EQ(second.GetInformationPhase(), 0);
    EXPECT_FALSE(second.IsLoader());
    ASSERT_EQ(second.GetLibDevice(), first.GetLibDevice());
    Second(first);
    Second(second);
    for (krRdmDevice* device : {&first, &second})
    {
        EXPECT_EQ(Property(*device, "GenericType"), "OLA Moving Light");
        EXPECT_EQ(device->GetPropertyColumnStringByName("InfoMode"), "Full (17)");
    }
    EXPECT_EQ(second.GetLibDevice()->GetDevices().size(), 2u);
}

// The same moving light in another personality (byte 12 of its DEVICE_INFO) gets an entry of
// its own and loads it itself.
TEST_F(RdmFetchTest, AnotherPersonalityGetsItsOwnEntryAndLoader)
{
    krRdmDevice& first = Make(kMovingLight);
    Converse(first, kMovingLight);
    krRdmDevice& second = Make(kSecondMovingLight);
    tRdmBasePacket info = Recorded(kSecondMovingLight, kDeviceInfo);
    info.parameterData[12] = 2;
    second.HandleRDMPacket(info);
    EXPECT_NE(second.GetLibDevice(), first.GetLibDevice());
    EXPECT_TRUE(second.IsLoader());
    EXPECT_EQ(second.GetInformationPhase(), 3);
    EXPECT_EQ(library.GetEntries().size(), 2u);
}

// The key has five parts; a difference in any one makes another entry.
TEST_F(RdmFetchTest, EveryPartOfTheKeySeparatesEntries)
{
    struct Case
    {
        const char* name;
        int byte;
        uint8_t value;
        bool otherManufacturer;
        bool subDevice;
    };
    const Case cases[] = {{"same key", -1, 0, false, false},
                          {"device model ID", 3, 0x06, false, false},
                          {"software version ID", 9, 0x03, false, false},
                          {"personality", 12, 2, false, false},
                          {"manufacturer", -1, 0, true, false},
                          {"sub-device", -1, 0, false, true}};
    krRdmDevice& reference = Make(kMovingLight);
    reference.HandleRDMPacket(Recorded(kMovingLight, kDeviceInfo));
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        krRdmDevice& device = Make(kSecondMovingLight);
        if (row.otherManufacturer)
        {
            std::vector<uint8_t> uid = ResponderUid(kSecondMovingLight);
            uid[1] = 0x71;
            device.SetUID(uid.data());
        }
        if (row.subDevice)
            static_cast<gxBoolProperty*>(device.FindPropertyByName("GenericIs Sub Device"))
                ->SetValue(true);
        tRdmBasePacket info = Recorded(kSecondMovingLight, kDeviceInfo);
        if (row.byte >= 0)
            info.parameterData[row.byte] = row.value;
        device.HandleRDMPacket(info);
        ASSERT_NE(device.GetLibDevice(), nullptr);
        EXPECT_EQ(device.GetLibDevice() == reference.GetLibDevice(),
                  row.byte < 0 && !row.otherManufacturer && !row.subDevice);
    }
}

// A device whose personality changes moves to the entry of its new key. It used to stay in
// the old entry as its loader.
TEST_F(RdmFetchTest, ADeviceWhoseKeyChangesLeavesItsOldEntry)
{
    krRdmDevice& device = Make(kMovingLight);
    krRdmDevice& waiting = Make(kSecondMovingLight);
    device.HandleRDMPacket(Recorded(kMovingLight, kDeviceInfo));
    waiting.HandleRDMPacket(Recorded(kSecondMovingLight, kDeviceInfo));
    krRdmLibDevice* old = device.GetLibDevice();
    ASSERT_EQ(old->GetLoader(), &device);
    ASSERT_EQ(waiting.GetInformationPhase(), 6);

    tRdmBasePacket info = Recorded(kMovingLight, kDeviceInfo);
    info.parameterData[12] = 2;
    device.HandleRDMPacket(info);
    EXPECT_NE(device.GetLibDevice(), old);
    EXPECT_EQ(old->GetDevices(), std::vector<krRdmDevice*>{&waiting});
    EXPECT_EQ(old->GetLoader(), &waiting);
    EXPECT_EQ(waiting.GetInformationPhase(), 3);
}

// Deleting the loader leaves the other devices in the entry, and the first of them that waits
// loads the model in its place. They used to wait for ever.
TEST_F(RdmFetchTest, AWaitingDeviceTakesOverWhenTheLoaderIsDeleted)
{
    krRdmDevice& loader = Make(kMovingLight);
    krRdmDevice& waiting = Make(kSecondMovingLight);
    loader.HandleRDMPacket(Recorded(kMovingLight, kDeviceInfo));
    waiting.HandleRDMPacket(Recorded(kSecondMovingLight, kDeviceInfo));
    krRdmLibDevice* entry = loader.GetLibDevice();
    ASSERT_EQ(entry, waiting.GetLibDevice());
    ASSERT_EQ(waiting.GetInformationPhase(), 6);

    devices.front().reset();
    EXPECT_EQ(entry->GetDevices(), std::vector<krRdmDevice*>{&waiting});
    EXPECT_EQ(entry->GetLoader(), &waiting);
    EXPECT_TRUE(waiting.IsLoader());
    // It asks the model questions itself, on the second moving light's recorded replies.
    waiting.HandleTimer(kTickMs);
    ASSERT_GE(waiting.GetPendingPackets().size(), 2u);
    EXPECT_EQ(Describe(waiting.GetPendingPackets()[0]), "00C0");
    EXPECT_EQ(Describe(waiting.GetPendingPackets()[1]), "0050");
}

TEST_F(RdmFetchTest, AnEntryWithoutSensorsHasNoSensorZero)
{
    krRdmDevice& device = Make(kMovingLight);
    device.HandleRDMPacket(Recorded(kMovingLight, kDeviceInfo));
    ASSERT_NE(device.GetLibDevice(), nullptr);
    EXPECT_EQ(device.GetLibDevice()->GetSensor(0), nullptr);
}

// Each position of the supported list has a mark of its own. The marks used to be the bits
// of one word, bit (position mod 32), so that PIDs 32 positions apart shared one and the
// second of them was never asked.
TEST_F(RdmFetchTest, FortySupportedPidsKeepFortyIndependentLoadedMarks)
{
    krRdmLibDevice entry(0x7A70, 5, 2, 1, false);
    std::vector<int> pids;
    for (int i = 0; i < 40; ++i)
        pids.push_back(0x0100 + i);
    entry.SetSupportedPids(pids);
    for (int i = 0; i < 40; ++i)
    {
        SCOPED_TRACE(i);
        entry.MarkLoaded(pids[static_cast<size_t>(i)]);
        for (int k = 0; k < 40; ++k)
            EXPECT_EQ(entry.IsLoaded(pids[static_cast<size_t>(k)]), k <= i) << k;
    }
    EXPECT_FALSE(entry.IsLoaded(0x0200));
}

TEST_F(RdmFetchTest, AManufacturerWithoutDefinitionsIsLookedUpOnce)
{
    struct Counting : krRdmManSpecificDefinitions
    {
        krRdmLibManSpecific* Read(int) override
        {
            ++reads;
            return nullptr;
        }
        krRdmLibManSpecificParameter* Find(krRdmLibManSpecific*, int) override { return nullptr; }
        void Delete(krRdmLibManSpecific*) override {}
        int reads = 0;
    } reader;
    krRdmManSpecificDefinitions* before = krSetRdmManSpecificDefinitions(&reader);
    EXPECT_EQ(library.GetManufacturerSpecificPIDs(0x7A70), nullptr);
    EXPECT_EQ(library.GetManufacturerSpecificPIDs(0x7A70), nullptr);
    EXPECT_EQ(reader.reads, 1);
    krSetRdmManSpecificDefinitions(before);
}

// "Refresh Properties" with two devices of one model: both start again, the model loses its
// loader, and the first DEVICE_INFO answer makes its device the new loader.
TEST_F(RdmFetchTest, RefreshingTwoDevicesOfOneModelRestartsBothAndTheFirstAnswerLoads)
{
    auto* first = new krRdmDevice();
    auto* second = new krRdmDevice();
    first->SetUID(ResponderUid(kMovingLight).data());
    second->SetUID(ResponderUid(kSecondMovingLight).data());
    ASSERT_TRUE(pool.PushBack(first, false, false));
    ASSERT_TRUE(pool.PushBack(second, false, false));
    Converse(*first, kMovingLight);
    Converse(*second, kSecondMovingLight);
    ASSERT_TRUE(first->IsLoader());

    krRdmDevice::RefreshProperties();
    EXPECT_EQ(first->GetInformationPhase(), 1);
    EXPECT_EQ(second->GetInformationPhase(), 1);
    EXPECT_FALSE(first->IsLoader());
    EXPECT_EQ(first->GetLibDevice()->GetLoader(), nullptr);

    second->HandleRDMPacket(Recorded(kSecondMovingLight, kDeviceInfo));
    first->HandleRDMPacket(Recorded(kMovingLight, kDeviceInfo));
    EXPECT_TRUE(second->IsLoader());
    EXPECT_EQ(second->GetInformationPhase(), 3);
    EXPECT_EQ(first->GetInformationPhase(), 6);
}

TEST_F(RdmFetchTest, AManufacturerPidValueIsAskedOncePerDevice)
{
    krRdmDevice& device = Make(kDummy);
    Converse(device, kDummy);
    device.RequestManSpecificPIDValue(0x8123);
    device.RequestManSpecificPIDValue(0x8123);
    EXPECT_EQ(device.GetPendingPackets().size(), 1u);
    EXPECT_EQ(device.GetPIDValue(0x8123), "");
}

TEST_F(RdmFetchTest, ASensorBeyondTheRowsIsNotRefreshed)
{
    krRdmDevice& device = Make(kDummy);
    Converse(device, kDummy);
    device.RefreshSensor(5);
    EXPECT_TRUE(device.GetPendingPackets().empty());
    device.RefreshSensor(2);
    ASSERT_EQ(device.GetPendingPackets().size(), 1u);
    EXPECT_EQ(Describe(device.GetPendingPackets()[0]), "0201 02");
}

// DEVICE_INFO.

TEST_F(RdmFetchTest, AFootprintOfZeroMakesTheAddressZeroAndReadOnlyUntilAFootprintComes)
{
    krRdmDevice& device = Make(kNetworkDevice);
    device.HandleRDMPacket(Recorded(kNetworkDevice, kDeviceInfo));
    EXPECT_EQ(Property(device, "InfoAddress"), "0");
    EXPECT_NE(Flags(device, "InfoAddress") & gxPROP_READONLY, 0);

    tRdmBasePacket info = Recorded(kAdvancedDimmer, kDeviceInfo);
    ASSERT_EQ(GetU16BE(info.parameterData + 10), 12u);
    PutU16BE(info.parameterData + 14, 100);
    device.HandleRDMPacket(info);
    EXPECT_EQ(Property(device, "InfoAddress"), "100");
    EXPECT_EQ(Flags(device, "InfoAddress") & gxPROP_READONLY, 0);
}

TEST_F(RdmFetchTest, ACategoryFrom0x0800OnHidesTheFixtureId)
{
    for (const auto& [category, hidden] :
         {std::pair<unsigned, bool>{0x0800, true}, std::pair<unsigned, bool>{0x0101, false}})
    {
        SCOPED_TRACE(category);
        krRdmDevice& device = Make(kMovingLight);
        tRdmBasePacket info = Recorded(kMovingLight, kDeviceInfo);
        PutU16BE(info.parameterData + 4, category);
        device.HandleRDMPacket(info);
        EXPECT_EQ((Flags(device, "InfoFixture ID") & gxPROP_HIDDEN) != 0, hidden);
    }
}

// olad's dimmer reports two sub-devices: they are made once, named after the root, with one
// pool notice; answered from their own recorded replies they show their own addresses.
TEST_F(RdmFetchTest, SubDevicesAreMadeOnceAndShowTheirOwnAddresses)
{
    krRdmDevice& root = Make(kDimmer);
    root.HandleRDMPacket(Recorded(kDimmer, kDeviceInfo));
    root.HandleRDMPacket(Recorded(kDimmer, kDeviceInfo));
    ASSERT_EQ(root.GetSubDevices().size(), 2u);
    size_t endNotices = 0;
    for (const krTest::EventRecorder::Record& record : poolEvents.events)
        endNotices += record.type == gxEVT_POOL_CHANGED && record.value == gxPOOL_BULK_CHANGE_ENDS;
    EXPECT_EQ(endNotices, 1u);
    for (int number = 1; number <= 2; ++number)
    {
        SCOPED_TRACE(number);
        krRdmDevice& sub = *root.GetSubDevices()[static_cast<size_t>(number - 1)];
        EXPECT_EQ(sub.GetSubDevice(), number);
        EXPECT_EQ(Property(sub, "GenericUID"), wxString::Format("7A70-FFFFFF01 - %d", number));
        EXPECT_TRUE(sub.IsSubDevice());
        Converse(sub, kDimmer);
        EXPECT_EQ(Property(sub, "InfoAddress"), wxString::Format("%d", number));
        EXPECT_EQ(sub.GetInformationPhase(), 0);
    }
    EXPECT_NE(root.GetLibDevice(), root.GetSubDevices()[0]->GetLibDevice());
    EXPECT_EQ(root.GetSubDevices()[0]->GetLibDevice(), root.GetSubDevices()[1]->GetLibDevice());
}

// A sub-device count from the wire makes at most 512 sub-devices, a footprint at most 512
// slot records. Up to 65535 of each used to be made.
TEST_F(RdmFetchTest, SubDeviceCountsAndFootprintsAreBoundedTo512)
{
    krRdmDevice& device = Make(kDimmer);
    tRdmBasePacket info = Recorded(kDimmer, kDeviceInfo);
    PutU16BE(info.parameterData + 10, 0xFFFF);
    PutU16BE(info.parameterData + 16, 0xFFFF);
    device.HandleRDMPacket(info);
    EXPECT_EQ(device.GetSubDevices().size(), 512u);
    ASSERT_NE(device.GetLibDevice(), nullptr);
    EXPECT_EQ(device.GetLibDevice()->GetSlots().size(), 512u);
}

TEST_F(RdmFetchTest, TheSensorRowsAreNamedByNumber)
{
    krRdmDevice& device = Make(kSensorDevice);
    device.HandleRDMPacket(Recorded(kSensorDevice, kDeviceInfo));
    const auto* sensors = dynamic_cast<krSensorProperty*>(device.FindPropertyByName("InfoSensors"));
    ASSERT_NE(sensors, nullptr);
    ASSERT_EQ(sensors->GetSensorCount(), 6);
    EXPECT_EQ(device.GetLibDevice()->GetSensors().size(), 6u);
}

// Replies that end before their parameter data does are read only as far as they reach. A
// DEVICE_INFO of 10 bytes used to be read as if all 19 had come.
TEST_F(RdmFetchTest, AShortDeviceInfoChangesOnlyTheTimerAndTheRequestState)
{
    for (const auto& [pdl, messageLength] :
         {std::pair<int, int>{10, 34}, std::pair<int, int>{19, 34}, std::pair<int, int>{19, 24}})
    {
        SCOPED_TRACE(pdl);
        krRdmDevice& device = Make(kMovingLight);
        device.SetResponseTimer(100);
        tRdmBasePacket info = Recorded(kMovingLight, kDeviceInfo);
        info.parameterDataLength = static_cast<uint8_t>(pdl);
        info.messageLength = static_cast<uint8_t>(messageLength);
        device.HandleRDMPacket(info);
        EXPECT_EQ(device.GetResponseTimer(), krRdmDevice::kResponseTimeMs);
        EXPECT_EQ(device.GetRequestState(), krRdmDevice::kIdle);
        EXPECT_EQ(device.GetLibDevice(), nullptr);
        EXPECT_EQ(device.GetInformationPhase(), 1);
        EXPECT_EQ(Property(device, "InfoFootprint"), "1");
        EXPECT_FALSE(device.HasObjectChanged());
    }
}

// The reply table.

TEST_F(RdmFetchTest, AckTimerWaitsTheEstimateAndTwoSecondsAtMostTenSecondsFrom1181)
{
    const tRdmBasePacket recorded = RecordedSet(kAckTimerResponder, 0x1000, {0x01});
    for (const auto& [estimates, delay] : {std::pair<std::vector<int>, int>{{0}, 2000},
                                           {{1180}, 120000},
                                           {{1181}, 10000},
                                           {{50, 10}, 3000}})
    {
        SCOPED_TRACE(delay);
        krRdmDevice& device = Make(kAckTimerResponder);
        for (const int estimate : estimates)
        {
            tRdmBasePacket reply = recorded;
            // olad answers a SET with ACK_TIMER; the same reply to a GET.
            reply.commandClass = 0x21;
            PutU16BE(reply.parameterData, static_cast<unsigned>(estimate));
            device.HandleRDMPacket(reply);
        }
        EXPECT_EQ(device.GetQueuedMessageDelay(), delay);
        EXPECT_EQ(device.GetQueuedMessageCounter(), static_cast<int>(estimates.size()));
    }
}

// olad's ack-timer responder answers a SET of IDENTIFY_DEVICE with ACK_TIMER; once the wait
// has run out the device asks QUEUED_MESSAGE, and olad's queued answer, with a message count
// of 1, ends any wait still running.
TEST_F(RdmFetchTest, TheAckTimerResponderIsAskedForItsQueuedMessage)
{
    krRdmDevice& device = Make(kAckTimerResponder);
    Converse(device, kAckTimerResponder);
    const tRdmBasePacket ackTimer = RecordedSet(kAckTimerResponder, 0x1000, {0x01});
    ASSERT_EQ(ackTimer.portIdOrResponseType, 1);
    device.HandleRDMPacket(ackTimer);
    EXPECT_EQ(device.GetQueuedMessageDelay(), 2500);
    for (int i = 0; i < 2500 / kTickMs - 1; ++i)
        device.HandleTimer(kTickMs);
    EXPECT_TRUE(device.GetPendingPackets().empty());
    device.HandleTimer(kTickMs);
    ASSERT_EQ(device.GetPendingPackets().size(), 1u);
    EXPECT_EQ(Describe(device.GetPendingPackets()[0]), "0020 04");

    const tRdmBasePacket* queued = device.GetRDMPacket();
    ASSERT_NE(queued, nullptr);
    std::vector<tRdmBasePacket> answers;
    for (const RecordedReply& recorded : RecordedReplies())
        if (recorded.responder == kAckTimerResponder && recorded.pid == 0x0020)
        {
            answers.emplace_back();
            std::memcpy(&answers.back(), recorded.message.data(), recorded.message.size());
        }
    ASSERT_EQ(answers.size(), 1u);
    // The queued SET reply of IDENTIFY_DEVICE, here with one more message waiting.
    tRdmBasePacket value = answers.front();
    EXPECT_EQ(value.commandClass, 0x31);
    EXPECT_EQ(GetU16BE(value.pid), 0x1000u);
    value.messageCount = 1;
    device.HandleRDMPacket(ackTimer);
    ASSERT_GT(device.GetQueuedMessageDelay(), 0);
    device.HandleRDMPacket(value);
    EXPECT_EQ(device.GetQueuedMessageDelay(), 0);
}

TEST_F(RdmFetchTest, ANackMovesThePhaseOnButNotFromZero)
{
    const tRdmBasePacket nack = Recorded(kDummy, 0x0140);
    ASSERT_EQ(nack.portIdOrResponseType, 2);
    krRdmDevice& device = Make(kMovingLight);
    device.HandleRDMPacket(Recorded(kMovingLight, kDeviceInfo));
    ASSERT_EQ(device.GetInformationPhase(), 3);
    device.HandleRDMPacket(nack);
    EXPECT_EQ(device.GetInformationPhase(), 4);

    krRdmDevice& done = Make(kDummy);
    Converse(done, kDummy);
    ASSERT_EQ(done.GetInformationPhase(), 0);
    done.HandleRDMPacket(nack);
    EXPECT_EQ(done.GetInformationPhase(), 0);
}

TEST_F(RdmFetchTest, SupportedParametersMakeARecordPerManufacturerPidAndOneFor0x8500)
{
    const tRdmBasePacket recorded = Recorded(kDummy, 0x0050);
    for (const auto& [listed, records] :
         {std::pair<std::vector<int>, std::vector<int>>{{}, {0x8500}},
          {{0x8001, 0x8500}, {0x8001, 0x8500, 0x8500}}})
    {
        SCOPED_TRACE(listed.size());
        krRdmDevice& device = Make(kDummy);
        device.HandleRDMPacket(Recorded(kDummy, kDeviceInfo));
        tRdmBasePacket reply = recorded;
        SetDataLength(reply, static_cast<int>(listed.size() * 2));
        for (size_t i = 0; i < listed.size(); ++i)
            PutU16BE(reply.parameterData + 2 * i, static_cast<unsigned>(listed[i]));
        device.HandleRDMPacket(reply);
        std::vector<int> pids;
        for (const auto& record : device.GetLibDevice()->GetSpecificPids())
            pids.push_back(record->pid);
        EXPECT_EQ(pids, records);
        EXPECT_EQ(device.GetLibDevice()->GetSupportedPids(), listed);
        EXPECT_EQ(device.GetInformationPhase(), 5);
        devices.clear();
        library.DeleteAllRmdLibDevices();
    }
}

TEST_F(RdmFetchTest, AParameterDescriptionIsStoredAsReadableText)
{
    krRdmDevice& device = Make(kDummy);
    Converse(device, kDummy);
    const tRdmManufacturerSpecificPid* record = device.GetLibDevice()->GetSpecificPid(0x8001);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->description, "Code version");
    EXPECT_EQ(record->dataType, 2);

    tRdmBasePacket reply = Recorded(kDummy, 0x0051, {0x80, 0x01});
    const std::string text = "DIMMER_CURVE_MODE";
    std::copy(text.begin(), text.end(), reply.parameterData + 20);
    SetDataLength(reply, 20 + static_cast<int>(text.size()));
    device.HandleRDMPacket(reply);
    EXPECT_EQ(record->description, "Dimmer curve mode");
}

// olad's Dummy lists its code version among its manufacturer's parameters; the parameter file
// beside the library describes that manufacturer, so the model's record takes its definition.
TEST_F(RdmFetchTest, AManufacturerPidTakesItsDefinitionFromTheParameterFile)
{
    krTest::TempDir folder;
    g_LibraryLocation = folder.File("fixture.txt");
    wxFFile file(folder.File("ManufacturerSpecificPIDs.xml"), "w");
    ASSERT_TRUE(file.Write("<ManufacturerPIDs version=\"1\"><Manufacturer ID=\"31344\" "
                           "Name=\"Open Lighting\"><PID Value=\"32769\" Name=\"CODE_VERSION\">"
                           "<GetRequest/></PID></Manufacturer></ManufacturerPIDs>"));
    ASSERT_TRUE(file.Close());

    krRdmDevice& device = Make(kDummy);
    Converse(device, kDummy);
    const tRdmManufacturerSpecificPid* record = device.GetLibDevice()->GetSpecificPid(0x8001);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->definition, nullptr);
    EXPECT_EQ(record->definition->Name, "Code version");
    EXPECT_EQ(record->definition->GetRequest.size(), 1u);
}

// The personalities are complete only with the last description, in whatever order they come.
TEST_F(RdmFetchTest, PersonalitiesAreCompleteOnlyWithTheLastDescription)
{
    krRdmDevice& device = Make(kDummy);
    tRdmBasePacket info = Recorded(kDummy, kDeviceInfo);
    info.parameterData[13] = 3;
    device.HandleRDMPacket(info);
    krRdmLibDevice& model = *device.GetLibDevice();
    for (const uint8_t number : {3, 1, 2})
    {
        SCOPED_TRACE(number);
        EXPECT_FALSE(model.GetPersonalitiesComplete());
        tRdmBasePacket reply = Recorded(kDummy, 0x00E1, {number});
        if (number == 2)
        {
            const std::string text = "Extended";
            PutU16BE(reply.parameterData + 1, 16);
            std::copy(text.begin(), text.end(), reply.parameterData + 3);
            SetDataLength(reply, 3 + static_cast<int>(text.size()));
        }
        device.HandleRDMPacket(reply);
    }
    EXPECT_TRUE(model.GetPersonalitiesComplete());
    EXPECT_EQ(model.GetPersonalityDescriptions()[1], "Extended (16)");
}

TEST_F(RdmFetchTest, SlotInfoReadsOnlyWholeEntries)
{
    for (const auto& [pdl, updated] : {std::pair<int, size_t>{7, 1}, std::pair<int, size_t>{10, 2}})
    {
        SCOPED_TRACE(pdl);
        krRdmDevice& device = Make(kMovingLight);
        device.HandleRDMPacket(Recorded(kMovingLight, kDeviceInfo));
        tRdmBasePacket reply = Recorded(kMovingLight, 0x0120);
        SetDataLength(reply, pdl);
        device.HandleRDMPacket(reply);
        size_t changed = 0;
        for (const auto& slot : device.GetLibDevice()->GetSlots())
            changed += slot->type != 0 || slot->labelId != 0;
        EXPECT_EQ(changed, updated);
        devices.clear();
        library.DeleteAllRmdLibDevices();
    }
}

TEST_F(RdmFetchTest, AReplyForAManufacturerPidTheModelDoesNotListChangesNothing)
{
    krRdmDevice& device = Make(kDummy);
    Converse(device, kDummy);
    Second(device);
    ASSERT_FALSE(device.HasObjectChanged());
    tRdmBasePacket reply = Recorded(kDummy, 0x0082);
    PutU16BE(reply.pid, 0x8123);
    reply.messageCount = 1;
    device.HandleRDMPacket(reply);
    EXPECT_FALSE(device.HasObjectChanged());
    EXPECT_EQ(Property(device, "GenericLabel"), "Dummy RDM Device");
}
} // namespace

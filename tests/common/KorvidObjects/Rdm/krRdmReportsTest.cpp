// The lamp, device, sensor, slot and status reports of an RDM device, built from what its
// replies stored: each case brings a device of olad's recorded responders into a state through
// GET replies (olad's, with the values a case needs) and reads one report.
#include "ModelDeviceTest.h"

#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krRdmLibDevice.h"

#include <gtest/gtest.h>

#include <wx/propgrid/property.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using krTest::ola::GetReply;
using krTest::ola::kDummy;
using krTest::ola::kMovingLight;
using krTest::ola::kSensorDevice;
using krTest::ola::ModelDeviceTest;

// The PIDs are used in two independent ways: as the supported list written into the model, and as
// the PID of a reply fed to the device. A case can therefore send a value for a counter its model
// does not support.
constexpr int kStatusMessages = 0x0030;
constexpr int kStatusIdDescription = 0x0031;
constexpr int kDefaultSlotValue = 0x0122;
constexpr int kSlotInfo = 0x0120;
constexpr int kDeviceHours = 0x0400;
constexpr int kLampHours = 0x0401;
constexpr int kLampStrikes = 0x0402;
constexpr int kDevicePowerCycles = 0x0405;

using Bytes = std::vector<uint8_t>;

// One GET reply to feed to the device: Prepare passes both fields to GetReply for the moving
// light, so data holds the parameter data alone, without any packet header.
struct Reply
{
    int pid;
    Bytes data;
};

// A STATUS_MESSAGES entry for the root device.
Bytes Status(uint8_t type, uint16_t id, uint16_t value1, uint16_t value2)
{
    // The 16-bit fields go high byte first, and the two leading zero bytes address the root
    // device. Status(0x12, 0x0043, 1500, 0) gives 00 00 12 00 43 05 DC 00 00.
    return {0x00,
            0x00,
            type,
            static_cast<uint8_t>(id >> 8),
            static_cast<uint8_t>(id),
            static_cast<uint8_t>(value1 >> 8),
            static_cast<uint8_t>(value1),
            static_cast<uint8_t>(value2 >> 8),
            static_cast<uint8_t>(value2)};
}

// The parameter data of a counter reply, a 32-bit number with its high byte first: 1234 becomes 00
// 00 04 D2.
Bytes Count(uint32_t value)
{
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

using Report = wxString (krRdmDevice::*)() const;

// A state of olad's moving light (one slot) and the report it gives.
struct ReportCase
{
    const char* name;
    Report report;
    // Replaces the model's supported PIDs. The counter and slot reports depend on this list and
    // not only on stored values: lamp hours of 5 with just kDeviceHours listed give an empty lamp
    // report.
    std::vector<int> supported;
    // Handled in the order listed. A status message with a new ID empties the stored description,
    // so a description reply has to come after the status reply it belongs to.
    std::vector<Reply> replies;
    // Compared exactly, including the blanks after the dash of an unknown counter and the line end
    // that follows lamp hours but not lamp strikes.
    std::string text;
    // Model data the replies do not give: sensor names.
    std::vector<const char*> sensorNames = {};
};

// In the status rows the type picks the prefix: 0x04 Error, 0x03 Warning, 0x02 Advisory, 0x12
// Advisory Cleared, 0x01 a bare dash and 0x00 nothing. The two values fill the message text: for
// ID 0x0021 the values 2 and 85 are the sensor number, counted from 0, and the degrees, so the
// third name, "Fan", is shown, or "Sensor 2" if it has none. Slots also count from 0 in the
// replies but from 1 in the report. In SLOT_INFO data the third byte is the slot type, where 1
// adds ", Fine", and the last two are the label ID.
const ReportCase kReportCases[] = {
    {"lamp hours unknown",
     &krRdmDevice::GetLampReport,
     {kLampHours},
     {},
     "Lamp Hours: -         \n"},
    {"lamp hours only",
     &krRdmDevice::GetLampReport,
     {kLampHours},
     {{kLampHours, Count(1234)}},
     "Lamp Hours: 1234\n"},
    {"lamp strikes only, unknown",
     &krRdmDevice::GetLampReport,
     {kLampStrikes},
     {},
     "Lamp Strikes: -         "},
    {"both lamp counters",
     &krRdmDevice::GetLampReport,
     {kLampStrikes, kLampHours},
     {{kLampHours, Count(1234)}, {kLampStrikes, Count(7)}},
     "Lamp Hours: 1234\nLamp Strikes: 7"},
    // The counters are unsigned 32-bit numbers.
    {"lamp hours above 2^31",
     &krRdmDevice::GetLampReport,
     {kLampHours},
     {{kLampHours, Count(0xFFFFFFFE)}},
     "Lamp Hours: 4294967294\n"},
    {"no lamp counter supported",
     &krRdmDevice::GetLampReport,
     {kDeviceHours},
     {{kLampHours, Count(5)}},
     ""},
    {"device counters unknown",
     &krRdmDevice::GetDeviceReport,
     {kDeviceHours, kDevicePowerCycles},
     {},
     "Device Hours: -         \nDevice Power Cycles: -         "},
    {"device counters",
     &krRdmDevice::GetDeviceReport,
     {kDeviceHours, kDevicePowerCycles},
     {{kDeviceHours, Count(100)}, {kDevicePowerCycles, Count(3)}},
     "Device Hours: 100\nDevice Power Cycles: 3"},
    {"no status yet", &krRdmDevice::GetStatusReport, {}, {}, "-"},
    {"sensor error with the sensor's name",
     &krRdmDevice::GetStatusReport,
     {},
     {{kStatusMessages, Status(0x04, 0x0021, 2, 85)}},
     "Error: Fan over temp at 85 degrees C",
     {"", "", "Fan"}},
    {"sensor error of an unnamed sensor",
     &krRdmDevice::GetStatusReport,
     {},
     {{kStatusMessages, Status(0x04, 0x0021, 2, 85)}},
     "Error: Sensor 2 over temp at 85 degrees C"},
    {"get-last-message type",
     &krRdmDevice::GetStatusReport,
     {},
     {{kStatusMessages, Status(0x01, 0x0011, 0, 0)}},
     "-Lamp Doused"},
    {"no type",
     &krRdmDevice::GetStatusReport,
     {},
     {{kStatusMessages, Status(0x00, 0x0042, 0, 0)}},
     "Tripped Breaker"},
    {"cleared advisory",
     &krRdmDevice::GetStatusReport,
     {},
     {{kStatusMessages, Status(0x12, 0x0043, 1500, 0)}},
     "Advisory Cleared: 1500 Watts"},
    {"manufacturer message without description",
     &krRdmDevice::GetStatusReport,
     {},
     {{kStatusMessages, Status(0x02, 0x8001, 0, 0)}},
     "Advisory: Unknow"},
    {"message with its description",
     &krRdmDevice::GetStatusReport,
     {kStatusIdDescription},
     {{kStatusMessages, Status(0x03, 0x8001, 0, 0)},
      {kStatusIdDescription, {'F', 'a', 'n', ' ', 's', 't', 'o', 'p', 'p', 'e', 'd'}}},
     "Warning: Fan stopped"},
    {"slot message",
     &krRdmDevice::GetStatusReport,
     {},
     {{kStatusMessages, Status(0x04, 0x0001, 0, 0)}},
     "Error: Calibration failed for 'Color Wheel'"},
    {"primary slot with default",
     &krRdmDevice::GetSlotReport,
     {kSlotInfo, kDefaultSlotValue},
     {{kSlotInfo, {0x00, 0x00, 0x00, 0x02, 0x01}}, {kDefaultSlotValue, {0x00, 0x00, 0x00}}},
     "1:\tColor Wheel (0)\n"},
    {"fine slot with default",
     &krRdmDevice::GetSlotReport,
     {kSlotInfo, kDefaultSlotValue},
     {{kSlotInfo, {0x00, 0x00, 0x01, 0x02, 0x01}}, {kDefaultSlotValue, {0x00, 0x00, 0x00}}},
     "1:\tColor Wheel, Fine (0)\n"},
    {"defaults not supported",
     &krRdmDevice::GetSlotReport,
     {kSlotInfo},
     {{kSlotInfo, {0x00, 0x00, 0x00, 0x02, 0x01}}},
     "1:\tColor Wheel\n"},
    {"default still unknown",
     &krRdmDevice::GetSlotReport,
     {kSlotInfo, kDefaultSlotValue},
     {{kSlotInfo, {0x00, 0x00, 0x00, 0x02, 0x01}}},
     "1:\tColor Wheel\n"},
};

class RdmReportsTest : public ModelDeviceTest
{
protected:
    // olad's moving light with one slot, labelled Color Wheel unless a case says otherwise,
    // and three sensors.
    krRdmDevice& Prepare(const ReportCase& row)
    {
        // The three sensors bound a case's sensorNames: the loop below dereferences GetSensor for
        // each name without a check, and the sensor cases need index 2 to exist.
        krRdmDevice& device = Make(kMovingLight, 1, 3);
        // Set before the replies are handled, because handling can consult the list: a status
        // message asks for its description only if the model supports STATUS_ID_DESCRIPTION.
        Model(device).SetSupportedPids(row.supported);
        // The slot message case sends no SLOT_INFO, so its 'Color Wheel' comes from this label.
        // The slot cases send the same ID as the bytes 02 01.
        Model(device).GetSlots()[0]->labelId = 0x0201;
        for (size_t i = 0; i < row.sensorNames.size(); ++i)
            Model(device).GetSensor(static_cast<uint8_t>(i))->description = row.sensorNames[i];
        for (const Reply& reply : row.replies)
            device.HandleRDMPacket(GetReply(kMovingLight, reply.pid, reply.data));
        return device;
    }
};

TEST_F(RdmReportsTest, EachReportReadsTheDevicesState)
{
    for (const ReportCase& row : kReportCases)
    {
        SCOPED_TRACE(row.name);
        // Each case's device loads a model entry of its own.
        StartAgain();
        krRdmDevice& device = Prepare(row);
        // The parentheses around device.*row.report are required, since a call binds tighter than
        // the member pointer operator.
        EXPECT_EQ((device.*row.report)(), row.text);
    }
}

TEST_F(RdmReportsTest, ADeviceWithoutModelHasEmptyCounterAndSlotReports)
{
    // Neither a UID nor a reply is given, so there is no model to read. The status report still
    // gives its dash and the sensor report its heading with an empty time.
    krRdmDevice device;
    EXPECT_EQ(device.GetLampReport(), "");
    EXPECT_EQ(device.GetDeviceReport(), "");
    EXPECT_EQ(device.GetSlotReport(), "");
    EXPECT_EQ(device.GetStatusReport(), "-");
    EXPECT_EQ(device.GetSensorReport(), "Last Update: \n\n");
}

TEST_F(RdmReportsTest, TheSensorReportHasALinePerSensor)
{
    krRdmDevice& device = Make(kDummy, -1, 2);
    krRdmLibDevice& model = Model(device);
    model.GetSensor(0)->description = "Fake Temperature";
    model.GetSensor(0)->unit = 0x01;
    model.GetSensor(1)->description = "Fake Voltage";
    model.GetSensor(1)->unit = 0x02;
    model.GetSensor(1)->prefix = 0x03;
    // SENSOR_VALUE data: the sensor number, the present value with its high byte first, then six
    // bytes for the lowest, highest and recorded values, left at zero. A present value of 900 is
    // sent as 03 84.
    const auto value = [](uint8_t sensor, uint16_t present) {
        return Bytes{sensor,
                     static_cast<uint8_t>(present >> 8),
                     static_cast<uint8_t>(present),
                     0,
                     0,
                     0,
                     0,
                     0,
                     0};
    };
    device.HandleRDMPacket(GetReply(kDummy, 0x0201, value(0, 37)));
    device.HandleRDMPacket(GetReply(kDummy, 0x0201, value(1, 900)));
    // The time depends on when the test runs, so it is read back from the device. The check that
    // it is not empty proves that the values were stamped at all.
    const wxString update = device.SensorsProperty().GetLastUpdate();
    ASSERT_FALSE(update.empty());
    EXPECT_EQ(device.GetSensorReport(), "Last Update: " + update +
                                            "\n\nFake Temperature: 37.00 C\n"
                                            "Fake Voltage: 900.00 mV (DC)");
}

// The slots of olad's moving light, as its own SLOT_INFO, DEFAULT_SLOT_VALUE and
// SLOT_DESCRIPTION replies give them: a secondary slot names the slot it belongs to, not a
// slot ID.
TEST_F(RdmReportsTest, TheSlotReportOfOlasMovingLight)
{
    krRdmDevice& device = Make(kMovingLight);
    Model(device).SetSupportedPids({kSlotInfo, kDefaultSlotValue});
    device.HandleRDMPacket(krTest::ola::Recorded(kMovingLight, kSlotInfo));
    device.HandleRDMPacket(krTest::ola::Recorded(kMovingLight, kDefaultSlotValue));
    // The request data 00 00 asks for slot 0, so only the first slot gets a description here.
    device.HandleRDMPacket(krTest::ola::Recorded(kMovingLight, 0x0121, {0x00, 0x00}));
    const wxString report = device.GetSlotReport();
    // Every slot ends its line, the last one included, so the line ends count the slots. The text
    // itself is compared for the first four only.
    EXPECT_EQ(report.Freq('\n'), Model(device).GetSlots().size());
    EXPECT_TRUE(report.StartsWith("1:\tIntensity Coarse (0)\n"
                                  "2:\tNo Definition, Fine (0)\n"
                                  "3:\tNo Definition, Control (0)\n"
                                  "4:\tPan (127)\n"))
        << report;
}

// olad's sensor device after its fetch: the six sensors as SENSOR_DEFINITION names and
// describes them, with the values of its SENSOR_VALUE replies.
TEST_F(RdmReportsTest, OlasSensorDeviceShowsItsSixSensors)
{
    krRdmDevice device;
    device.SetUID(krTest::ola::ResponderUid(kSensorDevice).data());
    krTest::ola::Converse(device, kSensorDevice);
    // One second of ticks, because sensor names from the definitions reach the rows at the next
    // second and not when the reply is handled.
    for (int i = 0; i < 1000 / krTest::ola::kTickMs; ++i)
        device.HandleTimer(krTest::ola::kTickMs);
    // The load averages have two blanks after the value because the empty unit stands between
    // them.
    const std::vector<std::string> expected = {
        "Fake Temperature: 40.00 C Normal: 10-20 Min/Max: 0-100",
        // Deci-volts above 10 read as volts.
        "Fake Voltage: 13.30 V (DC) Normal: 119-125 Min/Max: 110-140",
        "Fake Beta Particle Counter: 36.00 K Normal: 0-1 Min/Max: 0-100",
        // Centi without a unit; 32767 leaves the maxima undefined.
        "Load Average 1 minute: 20.54  Normal Min: 0 Min: 0",
        "Load Average 5 minutes: 18.47  Normal Min: 0 Min: 0",
        "Load Average 15 minutes: 18.41  Normal Min: 0 Min: 0"};
    // Both expected texts are built from the same list: the report joins whole lines with line
    // ends, the grid column joins them with bars and leaves out the sensor names.
    wxString lines;
    wxString column;
    for (const std::string& line : expected)
    {
        lines += (lines.empty() ? "" : "\n") + wxString(line);
        // Cuts after the first colon and blank only, so the later "Normal: " stays. In "Fake
        // Voltage: 13.30 V (DC) ..." the colon is at 12, and the column text starts at 14 with
        // "13.30".
        column += (column.empty() ? "" : " | ") + wxString(line.substr(line.find(": ") + 2));
    }
    EXPECT_EQ(device.GetSensorReport(),
              "Last Update: " + device.SensorsProperty().GetLastUpdate() + "\n\n" + lines);
    EXPECT_EQ(device.GetPropertyStringByName("InfoSensors"), column);
    // No grid is passed that could take ownership of the new property, so the test holds it and
    // deletes it with its children.
    std::unique_ptr<wxPGProperty> row(
        device.FindPropertyByName("InfoSensors")->AddPropertyToPropertyGrid(nullptr));
    EXPECT_EQ(row->GetValue().GetString(), "6 Sensor(s)");
    // Asserted rather than expected, since Item(1) below needs the child to exist.
    ASSERT_EQ(row->GetChildCount(), 6u);
    EXPECT_EQ(row->Item(1)->GetLabel(), "Fake Voltage");
}
} // namespace

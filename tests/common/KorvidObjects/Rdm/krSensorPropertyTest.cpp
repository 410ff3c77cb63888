// The sensors of an RDM device: live values only, never saved, never edited.
#include "ModelDeviceTest.h"

#include "CustomProperties/krSensorProperty.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krRdmLibDevice.h"

#include <wx/propgrid/property.h>
#include <wx/propgrid/propgriddefs.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using krTest::ola::kDummy;
using krTest::ola::ModelDeviceTest;

// A limit at the end of its range puts no number into the text: with both normal limits and both
// range limits at these values, 25 reads just "25.00 C".
constexpr int16_t kNoMinimum = -32768;
constexpr int16_t kNoMaximum = 32767;

// One sensor of a model as SENSOR_DEFINITION gives it, a value, and the text it reads.
struct SensorCase
{
    const char* name;
    uint8_t unit;
    uint8_t prefix;
    // The four limits are judged one by one. Both of a pair give "Normal: 10-20" or "Min/Max:
    // 0-100", while a single one is named on its own, as in "Normal Min: 10" or "Max: 50".
    int16_t normalMinimum;
    int16_t normalMaximum;
    int16_t rangeMinimum;
    int16_t rangeMaximum;
    // Counted in the prefixed unit, so 1500 with the milli prefix stands for 1.5 V.
    double value;
    const char* text;
};

// Later tests pick rows 0, 2, 8 and 11 by index, so a new row belongs at the end. The prefix
// thresholds are exclusive: 25 dm is above 10 and becomes 25 / 10 = 2.50 m, while exactly 10 stays
// "10.00 dm". An empty unit still leaves the space after the number, hence "3.00 ".
const SensorCase kSensorCases[] = {
    {"plain temperature", 0x01, 0x00, kNoMinimum, kNoMaximum, kNoMinimum, kNoMaximum, 25,
     "25.00 C"},
    {"negative value", 0x01, 0x00, kNoMinimum, kNoMaximum, kNoMinimum, kNoMaximum, -10, "-10.00 C"},
    {"milli above 1000 loses its prefix", 0x02, 0x03, kNoMinimum, kNoMaximum, kNoMinimum,
     kNoMaximum, 1500, "1.50 V (DC)"},
    {"milli up to 1000 keeps it", 0x02, 0x03, kNoMinimum, kNoMaximum, kNoMinimum, kNoMaximum, 900,
     "900.00 mV (DC)"},
    {"deci above 10", 0x0C, 0x01, kNoMinimum, kNoMaximum, kNoMinimum, kNoMaximum, 25, "2.50 m"},
    {"deci up to 10", 0x0C, 0x01, kNoMinimum, kNoMaximum, kNoMinimum, kNoMaximum, 10, "10.00 dm"},
    {"centi above 100", 0x0C, 0x02, kNoMinimum, kNoMaximum, kNoMinimum, kNoMaximum, 150, "1.50 m"},
    {"kilo above 1000 becomes mega", 0x0A, 0x13, kNoMinimum, kNoMaximum, kNoMinimum, kNoMaximum,
     2500, "2.50 MW"},
    {"kilo up to 1000 stays", 0x0A, 0x13, kNoMinimum, kNoMaximum, kNoMinimum, kNoMaximum, 800,
     "800.00 KW"},
    {"micro is never scaled", 0x05, 0x04, kNoMinimum, kNoMaximum, kNoMinimum, kNoMaximum, 5000,
     "5000.00 uA (DC)"},
    {"no unit", 0x00, 0x00, kNoMinimum, kNoMaximum, kNoMinimum, kNoMaximum, 3, "3.00 "},
    {"full range", 0x01, 0x00, kNoMinimum, kNoMaximum, 0, 100, 37, "37.00 C Min/Max: 0-100"},
    {"normal and full range", 0x01, 0x00, 10, 20, 0, 100, 37,
     "37.00 C Normal: 10-20 Min/Max: 0-100"},
    {"normal minimum only", 0x01, 0x00, 10, kNoMaximum, kNoMinimum, kNoMaximum, 37,
     "37.00 C Normal Min: 10"},
    {"normal maximum only", 0x01, 0x00, kNoMinimum, 20, kNoMinimum, kNoMaximum, 37,
     "37.00 C Normal Max: 20"},
    {"range maximum only", 0x01, 0x00, kNoMinimum, kNoMaximum, kNoMinimum, 50, 37,
     "37.00 C Max: 50"},
    // The limits are signed 16-bit numbers.
    {"negative range minimum only", 0x01, 0x00, kNoMinimum, kNoMaximum, -20, kNoMaximum, 37,
     "37.00 C Min: -20"},
};

// The tests change the model's sensor record and the device's sensor values separately, since the
// text needs both: the value from the property, and the unit, prefix and limits from the record.
class SensorTextTest : public ModelDeviceTest
{
protected:
    // The device's "Sensors".
    static krSensorProperty& Sensors(krRdmDevice& device)
    {
        // The device's own property is found as "InfoSensors", not by the plain "Sensors" that the
        // tests below give to properties they make themselves.
        auto* sensors = dynamic_cast<krSensorProperty*>(device.FindPropertyByName("InfoSensors"));
        EXPECT_NE(sensors, nullptr);
        return *sensors;
    }

    // Overwrites all six fields that shape the text, so nothing of an earlier row survives when
    // one sensor is used for many rows. The value and the description are left to the caller.
    static void Define(krRdmSensor& sensor, const SensorCase& row)
    {
        sensor.unit = row.unit;
        sensor.prefix = row.prefix;
        sensor.normalMinimum = row.normalMinimum;
        sensor.normalMaximum = row.normalMaximum;
        sensor.rangeMinimum = row.rangeMinimum;
        sensor.rangeMaximum = row.rangeMaximum;
    }
};

TEST_F(SensorTextTest, AValueReadsInItsUnitPrefixAndRanges)
{
    krRdmDevice& device = Make(kDummy, -1, 1);
    krSensorProperty& sensors = Sensors(device);
    ASSERT_EQ(sensors.GetSensorCount(), 1);
    for (const SensorCase& row : kSensorCases)
    {
        SCOPED_TRACE(row.name);
        Define(*Model(device).GetSensor(0), row);
        // The value comes first and the index second; both are numbers, so swapped arguments would
        // still compile.
        sensors.SetSensorValue(row.value, 0);
        EXPECT_EQ(sensors.GetSensorValueString(0), row.text);
    }
}

TEST_F(SensorTextTest, WithoutAValueOrAModelSensorThereIsNoText)
{
    krRdmDevice& device = Make(kDummy, -1, 1);
    krSensorProperty& sensors = Sensors(device);
    Define(*Model(device).GetSensor(0), kSensorCases[0]);
    // A sensor that was never given a value reads as zero in its unit, not as an empty text.
    EXPECT_EQ(sensors.GetSensorValueString(0), "0.00 C");
    // A model sensor beyond the values, and a value beyond the model's sensors.
    EXPECT_EQ(sensors.GetSensorValueString(1), "");
    // Now there are two values but still one model sensor. The second text stays empty, yet the
    // column keeps its place, which leaves the separator at the end of "0.00 C | ".
    sensors.AddSensor("Sensor 2", 5);
    EXPECT_EQ(sensors.GetSensorValueString(1), "");
    EXPECT_EQ(sensors.GetColumnString(), "0.00 C | ");
    // A device without a model entry.
    krRdmDevice unknown;
    // Holds the address of the device, so it is declared after it and destroyed before it.
    krSensorProperty own(&unknown, "Sensors", 0x41);
    own.AddSensor("Sensor 1", 25);
    EXPECT_EQ(own.GetSensorValueString(0), "");
}

TEST_F(SensorTextTest, TheSensorsNameIsTheModelsDescription)
{
    krRdmDevice& device = Make(kDummy, -1, 2);
    krSensorProperty& sensors = Sensors(device);
    Model(device).GetSensor(1)->description = "Fake Voltage";
    EXPECT_EQ(sensors.GetSensorLabel(0), "");
    EXPECT_EQ(sensors.GetSensorLabel(1), "Fake Voltage");
    // Index 2 is one past the last of two sensors and gives an empty label.
    EXPECT_EQ(sensors.GetSensorLabel(2), "");
}

TEST_F(SensorTextTest, AValueBeyondTheSensorsChangesNothing)
{
    krRdmDevice& device = Make(kDummy, -1, 1);
    krSensorProperty& sensors = Sensors(device);
    Define(*Model(device).GetSensor(0), kSensorCases[0]);
    // With one sensor, index 1 is the first that does not exist. The value is dropped, and the
    // time of the last update is not set either.
    sensors.SetSensorValue(99, 1);
    EXPECT_EQ(sensors.GetSensorValueString(0), "0.00 C");
    EXPECT_TRUE(sensors.GetLastUpdate().empty());
}

TEST_F(SensorTextTest, WithoutLabelsTheRowIsHiddenButTheColumnListsEveryValue)
{
    krRdmDevice& device = Make(kDummy, -1, 3);
    krSensorProperty& sensors = Sensors(device);
    const double values[] = {25, 1500, 800};
    for (uint8_t i = 0; i < 3; ++i)
    {
        // Takes rows 0, 2 and 8, whose own values are the 25, 1500 and 800 above, so the column
        // must join exactly the texts of those rows.
        Define(*Model(device).GetSensor(i), kSensorCases[i == 0 ? 0 : i == 1 ? 2 : 8]);
        sensors.SetSensorValue(values[i], i);
    }
    std::unique_ptr<wxPGProperty> row(sensors.AddPropertyToPropertyGrid(nullptr));
    EXPECT_TRUE(row->HasFlag(wxPG_PROP_HIDDEN));
    // The number counts labels, not values: three sensors have values here, but none has been
    // given a label.
    EXPECT_EQ(row->GetValue().GetString(), "0 Sensor(s)");
    EXPECT_EQ(sensors.GetColumnString(), "25.00 C | 1.50 V (DC) | 800.00 KW");
    EXPECT_EQ(sensors.GetValueString(), sensors.GetColumnString());
}

TEST_F(SensorTextTest, TheChildRowsShowTheValueTexts)
{
    krRdmDevice& device = Make(kDummy, -1, 2);
    krSensorProperty& sensors = Sensors(device);
    // Row 11 is the one with only a full range of 0 to 100.
    Define(*Model(device).GetSensor(0), kSensorCases[11]);
    Model(device).GetSensor(0)->description = "Fake Temperature";
    sensors.SetSensorValue(37, 0);
    // Labels have to be set before the row is made, as its child rows are built from them. The
    // second sensor has no description, so its child falls back to "Sensor 2".
    sensors.SetSensorLabels(Model(device).GetSensorLabels());
    std::unique_ptr<wxPGProperty> row(sensors.AddPropertyToPropertyGrid(nullptr));
    EXPECT_EQ(row->GetValue().GetString(), "2 Sensor(s)");
    ASSERT_EQ(row->GetChildCount(), 2u);
    EXPECT_EQ(row->Item(0)->GetLabel(), "Fake Temperature");
    EXPECT_EQ(row->Item(0)->GetValue().GetString(), "37.00 C Min/Max: 0-100");
    EXPECT_EQ(row->Item(1)->GetLabel(), "Sensor 2");
}

TEST_F(SensorTextTest, TheShowFileNeverHoldsTheSensors)
{
    krRdmDevice& device = Make(kDummy, -1, 1);
    // Gives the device a live value, so that there is something that could wrongly be saved.
    Sensors(device).SetSensorValue(25, 0);
    wxXmlNode parent(wxXML_ELEMENT_NODE, "RDMDevices");
    device.SaveToXml(&parent);
    wxXmlDocument document;
    // The document deletes its root, so it gets a copy on the heap instead of the local node.
    document.SetRoot(new wxXmlNode(parent));
    wxStringOutputStream out;
    document.Save(out);
    // Searching the whole text also catches the name "InfoSensors" and any depth of nesting.
    EXPECT_EQ(out.GetString().Find("Sensors"), wxNOT_FOUND) << out.GetString();
}

TEST(SensorPropertyTest, ValuesAreKeptPerSensorAndOnlyExistingOnesChange)
{
    krRdmDevice device;
    krSensorProperty sensors(&device, "Sensors", 0x41);
    EXPECT_EQ(sensors.GetName(), "Sensors");
    sensors.AddSensor("Sensor 1", 0);
    sensors.AddSensor("Sensor 2", 0);
    sensors.AddSensor("Sensor 3", 0);
    EXPECT_EQ(sensors.GetSensorCount(), 3);

    // Three sensors have the indices 0 to 2. This refused value must come before the accepted one,
    // because the last update, once set, could no longer show that the refusal left it alone.
    sensors.SetSensorValue(25, 3);
    EXPECT_TRUE(sensors.GetLastUpdate().empty());
    sensors.SetSensorValue(25, 1);
    EXPECT_EQ(sensors.GetSensorValue(1), 25);
    EXPECT_FALSE(sensors.GetLastUpdate().empty());
    // Without the model's sensor records there is no value text, but one place per sensor.
    EXPECT_EQ(sensors.GetColumnString(), " |  | ");

    sensors.RemoveAllSensors();
    EXPECT_EQ(sensors.GetSensorCount(), 0);
    EXPECT_EQ(sensors.GetColumnString(), "");
}

TEST(SensorPropertyTest, TheGridRowIsHiddenUntilTheSensorsHaveLabels)
{
    krRdmDevice device;
    krSensorProperty sensors(&device, "Sensors", 0x41);
    sensors.AddSensor("Sensor 1", 0);
    sensors.AddSensor("Sensor 2", 0);
    std::unique_ptr<wxPGProperty> hidden(sensors.AddPropertyToPropertyGrid(nullptr));
    EXPECT_EQ(hidden->GetValue().GetString(), "0 Sensor(s)");
    EXPECT_TRUE(hidden->HasFlag(wxPG_PROP_HIDDEN));

    wxArrayString labels;
    labels.Add("Head Temperature");
    // The empty label still counts as one, so the row reads "2 Sensor(s)" and the second child
    // shows "Sensor 2".
    labels.Add("");
    sensors.SetSensorLabels(labels);
    // The grid rows take the given labels; the sensors' own names come from the model.
    EXPECT_EQ(sensors.GetSensorLabel(0), "");
    // A second row is made after the labels are set; each call hands over a property of its own,
    // which the test deletes.
    std::unique_ptr<wxPGProperty> shown(sensors.AddPropertyToPropertyGrid(nullptr));
    EXPECT_EQ(shown->GetValue().GetString(), "2 Sensor(s)");
    EXPECT_FALSE(shown->HasFlag(wxPG_PROP_HIDDEN));
    ASSERT_EQ(shown->GetChildCount(), 2u);
    EXPECT_EQ(shown->Item(0)->GetLabel(), "Head Temperature");
    EXPECT_EQ(shown->Item(1)->GetLabel(), "Sensor 2");
}

TEST(SensorPropertyTest, TheSensorsAreNeitherSavedNorEdited)
{
    krRdmDevice device;
    krSensorProperty sensors(&device, "Sensors", 0x41);
    sensors.AddSensor("Sensor 1", 0);
    // A value other than the initial 0, so that an edit or a reset would both be noticed below.
    sensors.SetSensorValue(12, 0);
    wxXmlNode element(wxXML_ELEMENT_NODE, "Info");
    sensors.SaveToXml(&element);
    EXPECT_EQ(element.GetAttributes(), nullptr);
    EXPECT_EQ(element.GetChildren(), nullptr);
    // An edit to 99 arriving from the grid is ignored, and the live 12 stays.
    sensors.SetValueFromVariant(wxVariant(99.0), 0);
    EXPECT_EQ(sensors.GetSensorValue(0), 12);
    EXPECT_FALSE(sensors.UpdatePropertyValue(nullptr, nullptr));
}
} // namespace

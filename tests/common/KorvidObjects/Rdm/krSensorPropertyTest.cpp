// The sensors of an RDM device: live values only, never saved, never edited.
#include "CustomProperties/krSensorProperty.h"
#include "KorvidObjects/krRdmDevice.h"

#include <wx/propgrid/property.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(SensorPropertyTest, ValuesAreKeptPerSensorAndOnlyExistingOnesChange)
{
    krRdmDevice device;
    krSensorProperty sensors(&device, "Sensors", 0x41);
    EXPECT_EQ(sensors.GetName(), "Sensors");
    sensors.AddSensor("Sensor 1", 0);
    sensors.AddSensor("Sensor 2", 0);
    sensors.AddSensor("Sensor 3", 0);
    EXPECT_EQ(sensors.GetSensorCount(), 3);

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
    labels.Add("");
    sensors.SetSensorLabels(labels);
    EXPECT_EQ(sensors.GetSensorLabel(0), "Head Temperature");
    EXPECT_EQ(sensors.GetSensorLabel(2), "");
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
    sensors.SetSensorValue(12, 0);
    wxXmlNode element(wxXML_ELEMENT_NODE, "Info");
    sensors.SaveToXml(&element);
    EXPECT_EQ(element.GetAttributes(), nullptr);
    EXPECT_EQ(element.GetChildren(), nullptr);
    sensors.SetValueFromVariant(wxVariant(99.0), 0);
    EXPECT_EQ(sensors.GetSensorValue(0), 12);
    EXPECT_FALSE(sensors.UpdatePropertyValue(nullptr, nullptr));
}
} // namespace

// The RDM device settings end to end: the main window with its real sockets, threads and timer
// finds olad as another maker's Art-Net node on its own network, behind a veth pair; the RDM
// tool brings olad's responders in, and what they report beyond their information (sensors,
// lamp, display, pan/tilt, curves, lock states, manufacturer values) shows as olad's own tool
// reads it, and the grid's edits reach them.
#include "../ListTestSupport.h"
#include "../MainFrameTestSupport.h"
#include "../../KorvidObjects/OlaShownFields.h"
#include "OlaPeer.h"
#include "PrivateNetwork.h"
#include "VethLink.h"

#include "CustomControls/gxButton.h"
#include "KorvidMainFrame/krMainFrame.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krRdmLibDevice.h"
#include "KorvidObjects/krSettings.h"
#include "List/gxBaseListPropertyGrid.h"
#include "List/krFilterList.h"
#include "Object/gxPool.h"
#include "Object/gxWireFields.h"
#include "PropertyGridBaseClasses/gxEnumProperty.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "ToolBar/krToolBar.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/uiaction.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using krTest::OlaPeer;
using krTest::RdmUid;

// The root devices of the pool.
std::vector<krRdmDevice*> RdmDevices()
{
    std::vector<krRdmDevice*> devices;
    for (gxObjectWithProperties* object : *g_Pool->GetPool())
        if (auto* device = dynamic_cast<krRdmDevice*>(object); device && !device->IsSubDevice())
            devices.push_back(device);
    return devices;
}

// The root device whose model olad describes so; null when none.
krRdmDevice* DeviceOfType(const wxString& type)
{
    for (krRdmDevice* device : RdmDevices())
        if (device->GetPropertyStringByName("GenericType") == type)
            return device;
    return nullptr;
}

// The device's UID as olad's tools write it.
std::string OlaUid(const krRdmDevice& device)
{
    return wxString::Format("%04x:%08x", GetU16BE(device.GetUID()), GetU32BE(device.GetUID() + 2))
        .ToStdString();
}

// The value olad's tool prints after the first ": ", without the line end.
std::string OlaValue(const std::string& printed)
{
    const size_t colon = printed.find(": ");
    if (colon == std::string::npos)
        return printed;
    const std::string value = printed.substr(colon + 2);
    return value.substr(0, value.find('\n'));
}

class MainFrameRdmSettingsTest : public mainFrameTest::MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        ASSERT_TRUE(network.Result());
        if (const ::testing::AssertionResult allowed = krTest::CanMakeVethPair("olas"); !allowed)
            GTEST_SKIP() << allowed.message();
        ASSERT_TRUE(node.Start());
    }

    void TearDown() override
    {
        MainFrameTest::TearDown();
        krNetworkItemFactory::Clear();
        krNetworkItem::ForgetUnavailableDevices();
    }

    // A click of the real pointer at the point of the window.
    static void ClickAt(wxWindow* window, const wxPoint& point)
    {
        wxUIActionSimulator pointer;
        pointer.MouseMove(window->ClientToScreen(point));
        krTest::PumpEvents();
        pointer.MouseClick();
        krTest::PumpEvents();
    }

    static void ClickOn(wxWindow* window)
    {
        const wxSize middle = window->GetSize() / 2;
        ClickAt(window, wxPoint(middle.x, middle.y));
    }

    // The technician clicks the RDM tool and answers Yes to the question for a device list.
    void ClickRdmToolAndYes()
    {
        auto* bar = dynamic_cast<krToolBar*>(wxWindow::FindWindowByName("ToolBar", frame));
        ASSERT_NE(bar, nullptr);
        gxButton* tool = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            tool = bar->GetTool(6024)->button;
            return tool && tool->IsShownOnScreen();
        }));
        frame->Raise();
        ClickOn(tool);
        ASSERT_TRUE(PumpUntil([] { return g_GlobalRDMEnabled; }));
        wxDialog* question = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            question = frame->GetDialogHandler().GetDlgById(krMainFrame::ID_RDM_LIST_QUESTION);
            return question && gtk_widget_get_mapped(question->GetHandle());
        }));
        auto* yes = dynamic_cast<wxButton*>(question->FindWindow(wxID_YES));
        ASSERT_NE(yes, nullptr);
        ClickOn(yes);
        ASSERT_TRUE(PumpUntil([&] { return mainFrameTest::ShowList(*frame, "RDM Device List"); }));
    }

    // Pumps until every RDM device has fetched its information and has its answers.
    bool AllFetched()
    {
        const auto fetched = [] {
            bool any = false;
            for (gxObjectWithProperties* object : *g_Pool->GetPool())
                if (auto* device = dynamic_cast<krRdmDevice*>(object))
                {
                    if (device->GetInformationPhase() != 0 ||
                        !device->GetPendingPackets().empty() ||
                        device->GetRequestState() != krRdmDevice::kIdle)
                        return false;
                    any = true;
                }
            return any;
        };
        for (int i = 0; i < 6; ++i)
            if (PumpLong(fetched))
                return true;
        return false;
    }

    // Shows the device alone in the grid, as a click on its row in the RDM list does.
    void ShowInGrid(krRdmDevice& device)
    {
        krFilterList* list = mainFrameTest::ShowList(*frame, "RDM Device List");
        ASSERT_NE(list, nullptr);
        gxBaseListPropertyGrid* rows = list->GetListCtrl();
        ASSERT_TRUE(PumpUntil([&] { return rows->FindRow(&device) >= 0; }));
        mainFrameTest::ClickRow(rows, rows->FindRow(&device));
        ASSERT_TRUE(device.IsSelected());
        g_PropertyGrid->DoUpdate();
        ASSERT_TRUE(PumpUntil([] { return g_PropertyGrid->GetPropertyByName("GenericUID"); }));
    }

    // A click of the real pointer into the value of the grid's row.
    void ClickValueOf(const wxString& name)
    {
        wxPGProperty* row = g_PropertyGrid->GetPropertyByName(name);
        ASSERT_NE(row, nullptr) << name;
        g_PropertyGrid->EnsureVisible(row);
        krTest::PumpEvents();
        // The row's place in the scrolled grid.
        const wxRect rect = g_PropertyGrid->GetPropertyRect(row, row);
        const wxPoint at = g_PropertyGrid->CalcScrolledPosition(
            wxPoint(g_PropertyGrid->GetSplitterPosition() + 8, rect.y + rect.height / 2));
        ClickAt(g_PropertyGrid->GetPanel(), at);
    }

    static double Value(krRdmDevice& device, const wxString& name)
    {
        return device.FindPropertyByName(name)->GetNumericalValue();
    }

    krTest::PrivateNetworkScope network;
    OlaPeer node{"olas"};
};

// What olad's sensor device, moving light and advanced dimmer report beyond their information:
// sensors with their definitions and values, the lamp, display and pan/tilt settings once the
// device has answered for them, curves and lock states with their descriptions; and the grid's
// edits of two settings reach the moving light.
TEST_F(MainFrameRdmSettingsTest, SensorsSettingsCurvesAndLockStatesShowWhatOladReports)
{
    // The program's setting that asks the sensor values and counters with the information.
    g_RdmMode = 2;
    const std::vector<RdmUid> responders = node.Discover();
    ASSERT_GE(responders.size(), 2u);
    StartSettled();
    ASSERT_TRUE(PumpLong([&] { return krNetworkItem::FindNetworkItem(OlaPeer::kOlaEnd, 0); }));
    ClickRdmToolAndYes();
    ASSERT_TRUE(PumpLong([&] { return RdmDevices().size() == responders.size(); }));
    ASSERT_TRUE(AllFetched()) << node.Log();

    // The sensor device: one row per sensor, named as olad defines it, its text in the
    // definition's unit and ranges.
    krRdmDevice* sensors = DeviceOfType("OLA Sensor Device");
    ASSERT_NE(sensors, nullptr);
    const std::string sensorUid = OlaUid(*sensors);
    const krSensorProperty& rows = sensors->SensorsProperty();
    ASSERT_GT(rows.GetSensorCount(), 1);
    for (int sensor = 0; sensor < rows.GetSensorCount(); ++sensor)
    {
        SCOPED_TRACE(sensor);
        const std::string definition =
            node.Get(sensorUid, "sensor_definition", {std::to_string(sensor)});
        EXPECT_FALSE(rows.GetSensorLabel(sensor).empty());
        EXPECT_NE(definition.find(rows.GetSensorLabel(sensor).ToStdString()), std::string::npos)
            << rows.GetSensorLabel(sensor) << "\n"
            << definition;
    }
    EXPECT_EQ(rows.GetSensorLabel(0), "Fake Temperature");
    const wxString temperature = rows.GetSensorValueString(0);
    double degrees = -1;
    EXPECT_TRUE(temperature.BeforeFirst(' ').ToCDouble(&degrees)) << temperature;
    EXPECT_TRUE(degrees >= 0 && degrees <= 100) << temperature;
    EXPECT_EQ(temperature.AfterFirst(' '), "C Normal: 10-20 Min/Max: 0-100") << temperature;
    ShowInGrid(*sensors);
    wxPGProperty* summary = g_PropertyGrid->GetPropertyByName("InfoSensors");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->GetValueAsString(), wxString::Format("%d Sensor(s)", rows.GetSensorCount()));
    ASSERT_EQ(summary->GetChildCount(), static_cast<unsigned>(rows.GetSensorCount()));
    EXPECT_EQ(summary->Item(1)->GetLabel(), rows.GetSensorLabel(1));

    // Olad's dummy device has no lamp: its Lamp stays hidden; the moving light shows its lamp,
    // display and pan/tilt settings as olad reads them.
    krRdmDevice* dummy = DeviceOfType("Dummy Model");
    ASSERT_NE(dummy, nullptr);
    EXPECT_NE(dummy->FindPropertyByName("Lamp")->GetFlags() & gxPROP_HIDDEN, 0);
    krRdmDevice* light = DeviceOfType("OLA Moving Light");
    ASSERT_NE(light, nullptr);
    const std::string lightUid = OlaUid(*light);
    for (const char* category : {"Lamp", "Display", "Configuration"})
        EXPECT_EQ(light->FindPropertyByName(category)->GetFlags() & gxPROP_HIDDEN, 0) << category;
    // olad's words for the values: the choice texts, the level as a number, the switches as
    // true or false.
    const auto shown = [&](const char* name) { return light->GetPropertyColumnStringByName(name); };
    const auto number = [&](const char* name) {
        return wxString::Format("%g", Value(*light, name));
    };
    const auto truth = [&](const char* name) {
        return wxString(Value(*light, name) != 0 ? "true" : "false");
    };
    struct Setting
    {
        const char* pid;
        wxString expected;
    };
    const Setting settings[] = {
        {"lamp_state", shown("LampLamp State").AfterFirst(' ')},
        {"lamp_on_mode", shown("LampLamp On Mode")},
        {"display_invert", shown("DisplayDisplay Invert")},
        {"display_level", number("DisplayDisplay Level")},
        {"pan_invert", truth("ConfigurationPan Invert")},
        {"tilt_invert", truth("ConfigurationTilt Invert")},
        {"pan_tilt_swap", truth("ConfigurationPan/Tilt Swap")},
    };
    for (const Setting& setting : settings)
        EXPECT_EQ(OlaValue(node.Get(lightUid, setting.pid)), setting.expected) << setting.pid;

    // The grid's edits of Pan Invert and Lamp On Mode reach the moving light.
    ShowInGrid(*light);
    ASSERT_TRUE(g_PropertyGrid->IsShownOnScreen());
    const bool panInverted = Value(*light, "ConfigurationPan Invert") != 0;
    ClickValueOf("ConfigurationPan Invert");
    if ((Value(*light, "ConfigurationPan Invert") != 0) == panInverted)
        ClickValueOf("ConfigurationPan Invert");
    ASSERT_NE(Value(*light, "ConfigurationPan Invert") != 0, panInverted);
    const std::string panRead = panInverted ? "false" : "true";
    EXPECT_TRUE(PumpLong([&] { return OlaValue(node.Get(lightUid, "pan_invert")) == panRead; }))
        << node.Get(lightUid, "pan_invert");
    const double onMode = Value(*light, "LampLamp On Mode");
    ClickValueOf("LampLamp On Mode");
    ASSERT_TRUE(PumpUntil([] { return g_PropertyGrid->GetEditorControl() != nullptr; }));
    {
        wxUIActionSimulator keys;
        keys.Char(WXK_DOWN);
        krTest::PumpEvents();
        keys.Char(WXK_RETURN);
        krTest::PumpEvents();
    }
    ASSERT_EQ(Value(*light, "LampLamp On Mode"), onMode + 1);
    const std::string onModeRead = shown("LampLamp On Mode").ToStdString();
    EXPECT_TRUE(PumpLong([&] {
        return OlaValue(node.Get(lightUid, "lamp_on_mode")) == onModeRead;
    })) << node.Get(lightUid, "lamp_on_mode");

    // The advanced dimmer: its identify mode, its curves by their descriptions and its lock
    // states by theirs.
    krRdmDevice* dimmer = DeviceOfType("OLA E1.37-1 Dimmer");
    ASSERT_NE(dimmer, nullptr);
    const std::string dimmerUid = OlaUid(*dimmer);
    EXPECT_EQ(dimmer->FindPropertyByName("InfoIdentify Mode")->GetFlags() & gxPROP_HIDDEN, 0);
    EXPECT_EQ(OlaValue(node.Get(dimmerUid, "identify_mode")),
              wxString::Format("%g", Value(*dimmer, "InfoIdentify Mode")));
    const auto* curve =
        dynamic_cast<gxEnumProperty*>(dimmer->FindPropertyByName("ConfigurationDimmer Curve"));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetFlags() & gxPROP_HIDDEN, 0);
    ASSERT_GT(curve->GetChoices().GetCount(), 1u);
    for (unsigned int k = 0; k < curve->GetChoices().GetCount(); ++k)
    {
        const std::string read = node.Get(dimmerUid, "curve_description", {std::to_string(k + 1)});
        EXPECT_NE(read.find(curve->GetChoices().GetLabel(k).ToStdString()), std::string::npos)
            << curve->GetChoices().GetLabel(k) << "\n"
            << read;
    }
    const wxArrayString& locks = dimmer->GetLibDevice()->LockStates();
    ASSERT_FALSE(locks.empty());
    for (size_t k = 0; k < locks.size(); ++k)
    {
        const std::string read = node.Get(dimmerUid, "lock_state_description", {std::to_string(k)});
        // A state olad does not describe keeps its stand-in.
        if (read.find("NACK") != std::string::npos)
            EXPECT_EQ(locks[k], wxString::Format("Lock State %zu", k)) << read;
        else
            EXPECT_EQ(krTest::OlaFields(read)["lock state description"], locks[k]) << read;
    }

    // Olad's code version, a parameter of its maker, reads as olad's tool reads it.
    dummy->RequestManSpecificPIDValue(0x8001);
    ASSERT_TRUE(PumpLong([&] { return !dummy->GetPIDValue(0x8001).empty(); }));
    const std::string version = node.Get(OlaUid(*dummy), "code_version");
    EXPECT_NE(version.find(dummy->GetPIDValue(0x8001).ToStdString()), std::string::npos)
        << dummy->GetPIDValue(0x8001) << "\n"
        << version;
    EXPECT_EQ(dummy->GetManSpecificPIDValue(0x8001), dummy->GetPIDValue(0x8001));
}
} // namespace

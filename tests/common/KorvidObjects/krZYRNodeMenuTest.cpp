// A node's macro names, universe codes, port lines, print rows, option switches, and the
// commands of its context menu and double-click.
#include "FakeZyrDevice.h"
#include "NodeServicesDouble.h"
#include "UniverseTestSupport.h"
#include "ZyrDeviceLink.h"
#include "ZyrNodeProgramTestSupport.h"
#include "ZyrNodeTestSupport.h"

#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Socket/krZYRNetTakeOverThread.h"
#include "Print/gxPoolPrint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using krTest::NodeServicesDouble;
using krTest::TestZyrNode;

// Tab panels as opaque handles, as the model sees them.
int g_mainPanelStandIn = 0;
int g_panelAboveStandIn = 0;
// Both handles are only addresses of two different ints: they can be passed on and compared, but
// following one as a panel would be invalid. Two variables are needed so that a tab opened in the
// wrong panel compares unequal.
krTabPanel* const kMainPanel = reinterpret_cast<krTabPanel*>(&g_mainPanelStandIn);
krTabPanel* const kPanelAbove = reinterpret_cast<krTabPanel*>(&g_panelAboveStandIn);

// Finds the tab panels a node looks for, while they are set.
class TabPanels : public krTest::UniverseServicesRecorder
{
public:
    // Notes where the search began and answers with whatever the test has set; a null panelAbove
    // plays a window that lies in no tab panel.
    krTabPanel* FindTabPanelAbove(wxWindow* window) override
    {
        searchedFrom.push_back(window);
        return panelAbove;
    }
    krTabPanel* GetMainTabPanel() override { return mainPanel; }

    krTabPanel* panelAbove = kPanelAbove;
    krTabPanel* mainPanel = kMainPanel;
    // Grows with each search and is not cleared between commands, so a check of the whole list has
    // to come before further searches.
    std::vector<wxWindow*> searchedFrom;
};

// Copies into a standard vector, which can be compared in one expectation with a braced list of
// the wanted strings.
std::vector<wxString> ToVector(const wxArrayString& strings)
{
    return std::vector<wxString>(strings.begin(), strings.end());
}

class krZYRNodeMenuTest : public krTest::TakeOverShow
{
protected:
    void SetUp() override
    {
        krTest::TakeOverShow::SetUp();
        // From here on a node's search for a tab panel ends in panels, where the test chooses the
        // answer. The name and address set below come back in the expected tab titles and print
        // row.
        g_UniverseServices = &panels;
        node.NameProperty().SetValue("Stage Left");
        node.IPAddressProperty().SetValue("127.0.0.5");
    }

    // Calls the node's menu handler directly, without a menu or an event loop. The window is the
    // one the command came from, where the search for a tab panel above starts; null serves when
    // the test does not care.
    void Command(krZYRNode& target, int id, wxWindow* window = nullptr)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        target.OnContextResult(event, window);
    }

    // Declared before the node, and so destroyed after it: the node never outlives the doubles it
    // may call.
    TabPanels panels;
    NodeServicesDouble services;
    TestZyrNode node;
};

TEST_F(krZYRNodeMenuTest, MaskOffersItsMacrosInBitOrder)
{
    // 0x15 is binary 10101, so bits 0, 2 and 4 are set and exactly three names are expected,
    // lowest bit first.
    node.SetMacroMask(0x15);
    EXPECT_EQ(ToVector(node.GetAvailableMacros()),
              (std::vector<wxString>{"All Ports Disabled", "All Ports Output", "All Same Output"}));
}

// ShowNet codes used to be written "Sn3", which the port reader takes for sACN or for nothing,
// so a macro on ShowNet universes set the ports to the wrong universe.
TEST_F(krZYRNodeMenuTest, UniverseCodesReadBackAsTheUniverseTheyName)
{
    struct Row
    {
        int universe;
        int type;
        bool hex;
        const char* code;
        // The universe the port reader takes the code for.
        int readBack;
    };
    // Art-Net codes depend on the notation: universe 26 is "a1a" in hex, counted from zero, but
    // "a27" in decimal, counted from one. In the same way universe 0 is "a0" or "a1". The sACN and
    // ShowNet codes are the same under both settings. The types -1 and 3 have no code and must
    // give an empty string.
    const Row rows[] = {
        {26, krUNIVERSE_ARTNET, true, "a1a", 26},
        {26, krUNIVERSE_ARTNET, false, "a27", 26},
        {0, krUNIVERSE_ARTNET, false, "a1", 0},
        {0, krUNIVERSE_ARTNET, true, "a0", 0},
        {1, krUNIVERSE_SACN, true, "s1", 1},
        {1, krUNIVERSE_SACN, false, "s1", 1},
        {3, krUNIVERSE_SHOWNET, true, "n3", 3},
        {3, krUNIVERSE_SHOWNET, false, "n3", 3},
        {5, -1, true, "", -1},
        {5, 3, true, "", -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.code);
        // Has to be set before the code is written and stay unchanged until it is read: "a1" means
        // universe 0 in decimal notation, so reading it under the other setting would give another
        // universe.
        g_ArtNetHex = row.hex;
        const wxString code = krZYRNode::GetUniverseString(row.universe, row.type);
        EXPECT_EQ(code, row.code);
        // Without a code there is nothing to read back, so the readBack of -1 in the last two rows
        // is never compared.
        if (code.empty())
            continue;
        // A new reader for each row, so that a universe left by the row before cannot make a
        // failed read look right.
        TestZyrNode reader;
        // The "o," makes the port an output; the first row, for example, is read as "o,a1a".
        reader.bidirectional.SetPortFromString("o," + code);
        const krBidirectionalSettings& settings = reader.bidirectional.GetSettings();
        EXPECT_EQ(static_cast<int>(settings.type), krPORT_TYPE_OUTPUT);
        EXPECT_EQ(settings.primary.index, row.readBack);
        EXPECT_EQ(settings.primary.type, row.type);
    }
}

TEST_F(krZYRNodeMenuTest, PortLinesCarryLabelAliasAndValueText)
{
    node.output.GetSettings().alias = "Truss";
    const wxArrayString lines = node.GetPortStrings();
    // The lines follow the port list: bidirectional at index 0, output at 1, input at 2. The view
    // commands further down count on the same indices. An alias appears in brackets after the
    // label, and a port without one gets no brackets.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Port 1: " + node.bidirectional.GetExtendedValueString(nullptr));
    EXPECT_EQ(lines[1], "Output 1 (Truss): " + node.output.GetExtendedValueString(nullptr));
    EXPECT_EQ(lines[2], "Input 1: " + node.input.GetExtendedValueString(nullptr));
    EXPECT_FALSE(node.output.GetExtendedValueString(nullptr).empty());

    krZYRNode bare;
    EXPECT_TRUE(bare.GetPortStrings().empty());
}

TEST_F(krZYRNodeMenuTest, PrintTextAddsOneRowPerPortLine)
{
    node.IDProperty().SetValue(12);
    const wxArrayString lines = node.GetPortStrings();
    // The qualified call skips the node's own override and yields the plain row of the base class,
    // to which the port rows are then appended. Port text must be escaped because it lands inside
    // an HTML cell.
    wxString expected = node.krNetworkItem::GetPrintText();
    EXPECT_TRUE(expected.StartsWith("<tr><td>12</td><td>Stage Left</td>"));
    for (const wxString& line : lines)
        expected += "<tr><td></td><td>" + gxPoolPrint::EscapeHtml(line) + "</td></tr>\n";
    EXPECT_EQ(node.GetPrintText(), expected);

    // With no ports there are no rows to add, so the override must return the base text unchanged.
    krZYRNode bare;
    EXPECT_EQ(bare.GetPrintText(), bare.krNetworkItem::GetPrintText());
}

TEST_F(krZYRNodeMenuTest, UniverseUseIsTheFirstPortsAnswer)
{
    krOutputPortSettings& output = node.output.GetSettings();
    output.output.outputMode = krOUTPUT_SINGLE;
    output.primary = {5, krUNIVERSE_ARTNET};
    krInputPortSettings& input = node.input.GetSettings();
    input.inputMode = krINPUT_PORT_NORMAL;
    input.universe = {5, krUNIVERSE_ARTNET};
    // Asked alone, the two ports give different answers for the same universe, so the node's
    // answer below reveals which port it came from.
    ASSERT_EQ(node.output.UsesUniverse(5, krUNIVERSE_ARTNET), krUSE_SINGLE_OUTPUT);
    ASSERT_EQ(node.input.UsesUniverse(5, krUNIVERSE_ARTNET), krUSE_INPUT_OR_RESEND);

    EXPECT_EQ(node.UsesUniverse(5, krUNIVERSE_ARTNET), krUSE_SINGLE_OUTPUT);
    EXPECT_EQ(node.UsesUniverse(5, krUNIVERSE_SACN), krUSE_NONE);
    EXPECT_EQ(node.UsesUniverse(6, krUNIVERSE_ARTNET), krUSE_NONE);
    // Once the output has moved to universe 6, the input further down the list is the first port
    // to use universe 5, and its answer comes through.
    output.primary = {6, krUNIVERSE_ARTNET};
    EXPECT_EQ(node.UsesUniverse(5, krUNIVERSE_ARTNET), krUSE_INPUT_OR_RESEND);
    EXPECT_EQ(node.UsesUniverse(6, krUNIVERSE_ARTNET), krUSE_SINGLE_OUTPUT);

    krZYRNode bare;
    EXPECT_EQ(bare.UsesUniverse(5, krUNIVERSE_ARTNET), krUSE_NONE);
}

TEST_F(krZYRNodeMenuTest, OptionSwitchesReachEveryPortOrOnlyTheNode)
{
    // Member pointers let one loop check every switch: the setter on the node, the getter on the
    // node and the getter on a port.
    struct Option
    {
        const char* name;
        void (krZYRNode::*enable)(bool);
        bool (krZYRNode::*node)() const;
        bool (krBasePortProperty::*port)() const;
    };
    const Option options[] = {
        {"Vision.net", &krZYRNode::EnableTarvelVisionNet, &krZYRNode::HasVisionNet,
         &krBasePortProperty::HasVisionNet},
        {"port LEDs", &krZYRNode::EnablePortLEDs, &krZYRNode::HasPortLEDs,
         &krBasePortProperty::HasPortLEDs},
        {"serial LEDs", &krZYRNode::EnableSerialLEDs, &krZYRNode::HasSerialLEDs,
         &krBasePortProperty::HasSerialLEDs},
        {"redundant DMX", &krZYRNode::EnableRedundantDMX, &krZYRNode::HasRedundantDMX,
         &krBasePortProperty::HasRedundantDMX},
    };
    for (const Option& option : options)
    {
        SCOPED_TRACE(option.name);
        for (bool on : {true, false})
        {
            // Built anew for each value, so the round with false starts from the defaults and not
            // from what the round with true left behind.
            TestZyrNode ported;
            (ported.*option.enable)(on);
            EXPECT_EQ((ported.*option.node)(), on);
            for (krBasePortProperty* port : *ported.GetDMXPortList())
                EXPECT_EQ((port->*option.port)(), on) << port->GetLabel();
            // The other options stay off.
            for (const Option& other : options)
            {
                // Both loops run over the same array, so comparing addresses is enough to leave
                // out the option under test.
                if (&other != &option)
                {
                    EXPECT_FALSE((ported.*other.node)());
                }
            }
        }
        // A node without ports must still keep the option itself, and the empty list must not be a
        // problem.
        krZYRNode bare;
        (bare.*option.enable)(true);
        EXPECT_TRUE((bare.*option.node)());
        EXPECT_TRUE(bare.GetDMXPortList()->empty());
    }
}

TEST_F(krZYRNodeMenuTest, CommandsOfOtherPartsReachTheServices)
{
    struct Row
    {
        int id;
        const char* command;
    };
    const Row rows[] = {
        {krID_PARTIALLY_SAVE, "PartiallySave"},
        {krID_DISABLE_RDM, "DisableRDMCommunication"},
        {krID_SET_IP_ADDRESS, "ConfigureIp"},
        {krID_UPDATE_FIRMWARE, "UpdateFirmware"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.command);
        // Cleared for each row, so the comparison also fails when a command reaches the services
        // twice or brings another one along.
        services.commands.clear();
        Command(node, row.id);
        EXPECT_EQ(services.commands, (std::vector<wxString>{row.command}));
    }
    // Without the services nothing happens.
    {
        NodeServicesDouble* const saved = &services;
        // The double is still read through the fixture while the global is null, so a call that
        // slipped through would show up in its list. The pointer is put back before the check.
        g_NodeServices = nullptr;
        services.commands.clear();
        for (const Row& row : rows)
            Command(node, row.id);
        g_NodeServices = saved;
        EXPECT_TRUE(services.commands.empty());
    }
    // Covers both passes above: none of these commands may open a tab.
    EXPECT_TRUE(services.tabs.empty());
}

TEST_F(krZYRNodeMenuTest, TemplateCommandsAskForTheirFileOrWizard)
{
    Command(node, krID_SAVE_TEMPLATE);
    Command(node, krID_LOAD_TEMPLATE);
    EXPECT_EQ(services.fileQuestions.size(), 2u);
    Command(node, krID_REPLACE_NODE);
    EXPECT_EQ(services.wizardTitles.size(), 1u);
}

TEST_F(krZYRNodeMenuTest, ViewOutputOpensTheMonitorOfThePortAndSetsItsFlag)
{
    // Another opaque address, used to prove that the window given with the command is the one the
    // search starts from.
    wxWindow* const shower = reinterpret_cast<wxWindow*>(&g_panelAboveStandIn);
    // The menu id carries the port index as an offset: + 1 means index 1, the output port. The tab
    // receives that index, while its title counts from one and says "Port 2".
    Command(node, krID_VIEW_PORT + 1, shower);
    EXPECT_EQ(panels.searchedFrom, (std::vector<wxWindow*>{shower}));
    ASSERT_EQ(services.tabs.size(), 1u);
    EXPECT_EQ(services.tabs[0],
              (NodeServicesDouble::Tab{kPanelAbove, node.output.GetViewOutputUniverse(),
                                       "View Stage Left, Port 2", &node, 1, -1}));
    EXPECT_TRUE(node.output.IsViewingOutput());
    EXPECT_FALSE(node.bidirectional.IsViewingOutput());

    struct Row
    {
        const char* what;
        int port;
        bool panel;
        bool monitorOpens;
        size_t tabsAsked;
        bool viewing;
    };
    // The viewing flag may be set only when a monitor really opened. Port 7 lies beyond the three
    // ports, so the services are not even asked; a refused monitor is asked for once but leaves
    // the flag off. A missing tab panel is no obstacle, since null is passed on.
    const Row rows[] = {
        {"no tab panel above: the services place it", 0, false, true, 1, true},
        {"no such port", 7, true, true, 0, false},
        {"the monitor does not open", 0, true, false, 1, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        services.tabs.clear();
        // The first row leaves this flag on, which would spoil the rows that expect it off.
        node.bidirectional.SetViewingOutput(false);
        panels.panelAbove = row.panel ? kPanelAbove : nullptr;
        services.monitorsOpen = row.monitorOpens;
        Command(node, krID_VIEW_PORT + row.port);
        EXPECT_EQ(services.tabs.size(), row.tabsAsked);
        EXPECT_EQ(node.bidirectional.IsViewingOutput(), row.viewing);
    }
}

TEST_F(krZYRNodeMenuTest, DoubleClickOpensTheDeviceViewAsTheFlexTab)
{
    node.Activate();
    ASSERT_EQ(services.tabs.size(), 1u);
    EXPECT_EQ(services.tabs[0], (NodeServicesDouble::Tab{
                                    kMainPanel, &node, "Stage Left (127.0.0.5)", nullptr, -1, -2}));
    services.tabs.clear();
    // Unlike the view of a port, the device view needs a panel: without a main panel no tab is
    // asked for.
    panels.mainPanel = nullptr;
    node.Activate();
    EXPECT_TRUE(services.tabs.empty());
}

// The view of a port, started from the menu, makes the take-over worker ask the device for
// what the port outputs, at each visit of the port's index.
TEST_F(krZYRNodeMenuTest, ViewedPortIsAskedForOnTheWire)
{
    krTest::FakeZyrDevice device;
    krTest::ZyrDeviceLink link{device};
    ASSERT_TRUE(device.IsOk());
    ASSERT_TRUE(link.IsBound());
    auto* online = new TestZyrNode;
    online->NameProperty().SetValue("Online");
    online->SetIPAddress(device.GetAddress());
    online->SetStatus(krITEM_ONLINE);
    pool.PushBack(online, true, false);
    // The test calls the worker's step function itself, so the number of steps is exact and no
    // timing is involved.
    krZYRNetTakeOverThread worker{&link, &networkItems};

    // Runs the given number of worker steps, lets the device take in what was sent, and returns
    // the port of each view request among the new ones. Requests heard before the call are skipped
    // by their count.
    const auto viewRequests = [&](int steps) {
        const size_t before = device.GetRequests().size();
        for (int i = 0; i < steps; ++i)
            worker.ZYRTakeOver();
        device.Serve();
        std::vector<int> ports;
        const std::vector<std::vector<uint8_t>>& requests = device.GetRequests();
        for (size_t i = before; i < requests.size(); ++i)
        {
            if (requests[i].at(krZyrNet::kOpcodeOffset) != krZyrNet::kOpViewOutput)
                continue;
            EXPECT_EQ(requests[i].size(), static_cast<size_t>(krZyrNet::kViewOutputRequestLength));
            // The first byte after the header is the port index.
            ports.push_back(requests[i].at(krZyrNet::kHeaderLength));
        }
        return ports;
    };
    const int round = krZYRNetTakeOverThread::kPortIndices;
    EXPECT_TRUE(viewRequests(round).empty());
    Command(*online, krID_VIEW_PORT + 1);
    // Each port index is visited once per round, so two rounds bring two requests, both for port
    // 1. Stopping the view below must silence them again.
    EXPECT_EQ(viewRequests(2 * round), (std::vector<int>{1, 1}));
    online->ViewOutputStopped(1);
    EXPECT_TRUE(viewRequests(round).empty());
}

class krZYRNodeMenuProgramTest : public programTest::krZYRNodeProgramTest
{
};

TEST_F(krZYRNodeMenuProgramTest, UpdateSettingsProgramsEverySetting)
{
    // Marks how much the device has heard so far, so that only requests caused by the menu command
    // are compared.
    const size_t first = device.GetRequests().size();
    wxCommandEvent event(wxEVT_MENU, krID_UPDATE_SETTINGS);
    {
        krTest::StdoutCapture capture;
        node.OnContextResult(event, nullptr);
        link.Exchange(node);
    }
    // The whole sequence is compared, so an extra, missing or reordered request fails the test.
    EXPECT_EQ(HeardSince(first), (programTest::Heard{"90", "20", "30 0", "30 0", "30 1", "30 2"}));
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_TRUE(EntriesOf(node).empty());
}

TEST(krZYRNodeClass, RegisteredUnderItsNameAsANetworkItem)
{
    // Looks the class up by its name as a string, which works only if the class is registered with
    // the wxWidgets runtime type information.
    wxClassInfo* info = wxClassInfo::FindClass("krZYRNode");
    ASSERT_TRUE(info);
    EXPECT_EQ(info, CLASSINFO(krZYRNode));
    EXPECT_TRUE(info->IsKindOf(CLASSINFO(krNetworkItem)));
    EXPECT_EQ(wxString(info->GetBaseClassName1()), "krNetworkItem");
    // CreateObject hands over a new object that the caller must delete, and returns null for a
    // class that cannot be created dynamically.
    std::unique_ptr<wxObject> made(info->CreateObject());
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsKindOf(CLASSINFO(krZYRNode)));
    TestZyrNode model;
    EXPECT_TRUE(model.IsKindOf(CLASSINFO(krZYRNode)));
}
} // namespace

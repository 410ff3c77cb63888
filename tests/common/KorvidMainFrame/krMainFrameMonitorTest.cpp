// The universe monitor in the running window: a universe fed by another host, opened from its
// "View Universe" command, and the output view of a node's port, opened from the node's menu.
#include "../Socket/AcnGoldenPackets.h"
#include "../Socket/SocketTestSupport.h"
#include "AcnMemberships.h"
#include "ListTestSupport.h"
#include "MainFrameTestSupport.h"
#include "Node8OnVeth.h"

#include "Canvas/krUniverseCanvas.h"
#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/NetworkItems/krZYRNode4qSlave.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch10q.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "List/krFilterList.h"
#include "Object/gxPool.h"
#include "Socket/krAcnSocket.h"
#include "TabPanel/krTabPanel.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include <netinet/in.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using namespace mainFrameTest::node8;

// The levels both senders send: channel 1 full, 2 half, 3 low enough to draw no bar.
const std::vector<uint8_t> kLevels = {255, 128, 5};
// The bar heights, in units, of those levels.
const int kBarUnits[] = {50, 25, 0};
constexpr uint16_t kArtNetAddress = 0x15;

// Another host at the far end of a veth pair that sends the levels as sACN universe 1
// (multicast from its end of the link) and as ArtDmx to this host.
class LevelSender
{
public:
    ::testing::AssertionResult Connect()
    {
        return m_host.Connect(
            [this] {
                m_socket = std::make_unique<krTest::FakeDevice>(krTest::kVethPeer);
                const in_addr from{htonl(krTest::kVethPeer)};
                return m_socket->IsBound() &&
                       m_socket->SetOption(IPPROTO_IP, IP_MULTICAST_IF, &from, sizeof from);
            },
            [this] {
                while (!m_host.Stopped())
                    wxMilliSleep(5);
            });
    }

    // One frame of each protocol; the socket belongs to the far host whichever thread sends.
    void Send() const
    {
        m_socket->SendTo(krAcnSocket::GroupOf(1), krAcnSocket::kPort,
                         krTest::AcnPacket(1, kLevels));
        m_socket->SendTo(krTest::kVethHost, mainFrameTest::kArtNetPort,
                         mainFrameTest::ArtDmx(kArtNetAddress, kLevels));
    }

private:
    std::unique_ptr<krTest::FakeDevice> m_socket;
    mainFrameTest::PeerHost m_host{"km"};
};

// The id of the object's context-menu item with that label; wxNOT_FOUND without one.
int MenuId(gxObjectWithProperties& object, const wxString& label)
{
    wxMenu menu;
    object.AppendContextMenu(&menu);
    return menu.FindItem(label);
}

bool InPool(gxObjectWithProperties* object)
{
    const gxObjectWithPropertiesPool& pool = *g_Pool->GetPool();
    return std::find(pool.begin(), pool.end(), object) != pool.end();
}

wxString ButtonText(const krUniverseCanvas& monitor, int index)
{
    return monitor.GetButtons().GetButtons().at(static_cast<size_t>(index))->GetText();
}

// The monitor painted on a bitmap of its client size, as a paint event would paint it.
wxImage Painted(krUniverseCanvas& monitor)
{
    wxBitmap bitmap(monitor.GetClientSize(), 24);
    {
        wxMemoryDC dc(bitmap);
        const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        monitor.Paint(gc.get());
    }
    return bitmap.ConvertToImage();
}

// How many pixel rows the brand-coloured bar of the channel's cell spans in the Channel grid's
// first row; 0 without a bar. Value texts drawn over the bar never fill a whole row.
int BarRows(const wxImage& image, int channel)
{
    const double s = g_ContentScaleFactor;
    const wxColour brand = vuRorozer4AriveZavavu::GetZYRColor();
    const int left = static_cast<int>(33 * (channel - 1) * s);
    const int top = static_cast<int>(20 * s);
    int first = -1;
    int last = -1;
    for (int y = top; y < top + static_cast<int>(59 * s); ++y)
        for (int x = left + static_cast<int>(4 * s); x < left + static_cast<int>(28 * s); ++x)
            if (image.GetRed(x, y) == brand.Red() && image.GetGreen(x, y) == brand.Green() &&
                image.GetBlue(x, y) == brand.Blue())
            {
                first = first < 0 ? y : first;
                last = y;
            }
    return first < 0 ? 0 : last - first + 1;
}

std::vector<bool> EnabledItems(const wxMenu& menu)
{
    std::vector<bool> enabled;
    for (const wxMenuItem* item : menu.GetMenuItems())
        enabled.push_back(item->IsEnabled());
    return enabled;
}

// A node's report of what the port outputs (opcode 0x80): the four source addresses, the
// values and no channel taken over.
Bytes ViewOutputReply(uint8_t port, const std::array<uint32_t, 4>& sources)
{
    Bytes reply = Header(krZyrNet::kDmxOutputLength);
    reply[krZyrNet::kOpcodeOffset] = krZyrNet::kOpViewOutput;
    reply[krZyrNet::kDmxOutputPort] = port;
    for (size_t i = 0; i < sources.size(); ++i)
        for (size_t byte = 0; byte < 4; ++byte)
            reply[krZyrNet::kDmxOutputCounters + 4 * i + byte] =
                static_cast<uint8_t>(sources[i] >> (24 - 8 * byte));
    std::copy(kLevels.begin(), kLevels.end(), reply.begin() + krZyrNet::kDmxOutputValues);
    return reply;
}

class MainFrameMonitorTest : public mainFrameTest::MainFrameTest
{
protected:
    void TearDown() override
    {
        MainFrameTest::TearDown();
        krNetworkItemFactory::Clear();
        krNetworkItem::ForgetUnavailableDevices();
    }

    // The main panel's list tab of that name, shown.
    krFilterList* List(const wxString& name) const { return mainFrameTest::ShowList(*frame, name); }

    // The main panel's monitor of that name.
    krUniverseCanvas* Monitor(const wxString& name) const
    {
        krTabPanel* panel = frame->GetMainTabPanel();
        for (size_t i = 0; i < panel->GetPageCount(); ++i)
            if (panel->GetPage(i)->GetName() == name)
                return dynamic_cast<krUniverseCanvas*>(panel->GetPage(i));
        return nullptr;
    }

    // Closes the monitor's tab as its tab menu does; the monitor goes with it.
    void Close(krUniverseCanvas* monitor)
    {
        krTabPanel* panel = frame->GetMainTabPanel();
        const int page = panel->GetPageIndex(monitor);
        ASSERT_NE(page, wxNOT_FOUND);
        wxWeakRef<wxWindow> closed(monitor);
        panel->SetSelection(static_cast<size_t>(page));
        panel->OnContextMenuResult(krTabPanel::kCloseTab);
        krTest::PumpEvents();
        EXPECT_FALSE(closed);
    }
};

// Both universes a far host feeds appear in the pool; each one's "View Universe" opens its
// monitor as a tab of the main panel, whose copies and bars follow the levels on the wire.
TEST_F(MainFrameMonitorTest, AUniverseFedByAnotherHostShowsItsLevelsInItsMonitor)
{
    LevelSender far;
    ASSERT_TRUE(far.Connect());
    StartSettled();
    // The show holds the sACN universe, so its group is joined on the link.
    krTest::AddShowUniverse(1, krUNIVERSE_SACN);
    krFilterList* list = List("Universes");
    ASSERT_NE(list, nullptr);

    struct Case
    {
        const char* what;
        int index;
        int type;
    };
    const Case cases[] = {
        {"sACN", 1, krUNIVERSE_SACN},
        {"Art-Net", kArtNetAddress, krUNIVERSE_ARTNET},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        krUniverse* universe = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            far.Send();
            universe = krUniverse::FindUniverse(c.index, c.type);
            return universe != nullptr;
        }));
        EXPECT_TRUE(InPool(universe));

        wxCommandEvent view(wxEVT_MENU, MenuId(*universe, "View Universe"));
        universe->OnContextResult(view, list);
        krUniverseCanvas* monitor = Monitor("View " + universe->GetName());
        ASSERT_NE(monitor, nullptr);
        EXPECT_EQ(monitor->GetUniverse(), universe);
        EXPECT_EQ(ButtonText(*monitor, krUniverseCanvas::kSourceButton),
                  "Source: " + universe->GetName());

        ASSERT_TRUE(PumpUntil([&] {
            far.Send();
            const std::array<uint8_t, krUniverseCanvas::kChannels>& copy =
                monitor->GetReceivedValues();
            const krUniverseReceiver::View data = universe->ViewReceivedData();
            return std::equal(kLevels.begin(), kLevels.end(), copy.begin()) &&
                   std::equal(kLevels.begin(), kLevels.end(), data.GetReceivedData());
        }));
        ASSERT_TRUE(PumpUntil([&] {
            far.Send();
            return universe->GetStatus() >= krUNIVERSE_STATUS_OK;
        }));

        const wxSize client = monitor->GetClientSize();
        ASSERT_GE(client.x, static_cast<int>(3 * 33 * g_ContentScaleFactor));
        ASSERT_GE(client.y, static_cast<int>(79 * g_ContentScaleFactor));
        const wxImage image = Painted(*monitor);
        for (int channel = 1; channel <= 3; ++channel)
        {
            SCOPED_TRACE(channel);
            EXPECT_EQ(BarRows(image, channel),
                      static_cast<int>(kBarUnits[channel - 1] * g_ContentScaleFactor));
        }
        Close(monitor);
    }
}

// A node8's port view opens from the node's menu, lists the sources the device reports and the
// node's ports; switching ports moves the port's request flag, closing the tab clears it, and
// deleting the node under an open view leaves the monitor safe to close.
TEST_F(MainFrameMonitorTest, ANodePortsOutputViewListsItsSourcesAndSwitchesPorts)
{
    Node8OnVeth far("kv");
    // Primary 10.99.0.7 and tertiary 10.99.0.9; no secondary and no control source.
    far.moreReplies = [](FakeZyrDevice& device) {
        device.SetReply(krZyrNet::kOpViewOutput, 0, 0,
                        ViewOutputReply(0, {0x0A630007, 0, 0x0A630009, 0}));
    };
    ASSERT_TRUE(far.Connect());
    StartSettled();
    krZYRNode8* node = nullptr;
    ASSERT_TRUE(PumpLong([&] {
        node = TheReadNode8();
        return node && node->GetStatus() == krITEM_ONLINE;
    }));
    krFilterList* list = List("Network Items");
    ASSERT_NE(list, nullptr);
    const krBasePortPropertyList& ports = *node->GetDMXPortList();

    wxCommandEvent viewPort(wxEVT_MENU, krID_VIEW_PORT);
    node->OnContextResult(viewPort, list);
    const wxString name = wxString("View ") + kDeviceName + ", Port 1";
    krUniverseCanvas* monitor = Monitor(name);
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->IsNodeOutputView());
    EXPECT_EQ(monitor->GetUniverse(), ports[0]->GetViewOutputUniverse());
    EXPECT_TRUE(ports[0]->IsViewingOutput());
    EXPECT_EQ(ButtonText(*monitor, krUniverseCanvas::kSourceButton),
              wxString("Source: ") + kDeviceName + ", Port 1");
    EXPECT_EQ(krTest::MenuTexts(*monitor->CreateButtonMenu(krUniverseCanvas::kModeButton)),
              (std::vector<wxString>{"Channel", "Fixture"}));

    // The device answers the port's view requests with its sources and values.
    ASSERT_TRUE(PumpUntil([&] {
        return std::equal(kLevels.begin(), kLevels.end(), monitor->GetReceivedValues().begin());
    }));
    std::unique_ptr<wxMenu> sources = monitor->CreateButtonMenu(krUniverseCanvas::kSourceButton);
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(krTest::MenuTexts(*sources),
              (std::vector<wxString>{"Primary: 10.99.0.7", "Secondary: -", "Tertiary: 10.99.0.9",
                                     "Control: -", "", "View Port 1", "View Port 2", "View Port 3",
                                     "View Port 4", "View Port 5", "View Port 6", "View Port 7",
                                     "View Port 8", "View Port 9", "View Port 10"}));
    // The addresses are never commands, and only the output ports (1, 3, 5 and 7) can be viewed;
    // the separator stands between them.
    const std::vector<bool> enabled = {false, false, false, false, true,  true,  false, true,
                                       false, true,  false, true,  false, false, false};
    EXPECT_EQ(EnabledItems(*sources), enabled);
    EXPECT_TRUE(sources->IsChecked(krUniverseCanvas::kFirstPort));

    wxCommandEvent toPort3(wxEVT_MENU, krUniverseCanvas::kFirstPort + 2);
    monitor->OnContextResult(toPort3);
    EXPECT_FALSE(ports[0]->IsViewingOutput());
    EXPECT_TRUE(ports[2]->IsViewingOutput());
    EXPECT_EQ(monitor->GetUniverse(), ports[2]->GetViewOutputUniverse());
    EXPECT_EQ(ButtonText(*monitor, krUniverseCanvas::kSourceButton),
              wxString("Source: ") + kDeviceName + ", Port 3");
    // The tab's name, from which its caption is made (shortened where the panel is narrow),
    // used to keep naming port 1.
    EXPECT_EQ(monitor->GetName(), wxString("View ") + kDeviceName + ", Port 3");
    EXPECT_TRUE(monitor->CreateButtonMenu(krUniverseCanvas::kSourceButton)
                    ->IsChecked(krUniverseCanvas::kFirstPort + 2));

    Close(monitor);
    EXPECT_FALSE(ports[2]->IsViewingOutput());
    EXPECT_FALSE(ports[0]->IsViewingOutput());

    // The node goes while its view is open: the monitor forgets it and its port's universe.
    node->OnContextResult(viewPort, list);
    monitor = Monitor(name);
    ASSERT_NE(monitor, nullptr);
    g_Pool->Remove(node, true, true, true);
    krTest::PumpEvents();
    EXPECT_EQ(monitor->GetNode(), nullptr);
    EXPECT_EQ(monitor->GetUniverse(), nullptr);
    EXPECT_EQ(monitor->CreateButtonMenu(krUniverseCanvas::kSourceButton), nullptr);
    Close(monitor);
    far.stop.Stop();
}

// A switch with units views a unit's port, named by its unit, and lists no ports to switch to.
TEST_F(MainFrameMonitorTest, ASwitchWithUnitsListsNoPortsInItsOutputView)
{
    StartWithoutTimer();
    krZYRSwitch10q sw;
    sw.NameProperty().SetValue("Rack");
    ASSERT_TRUE(sw.AddSlaveNode(new krZYRNode4qSlave, wxEmptyString));
    ASSERT_EQ(sw.GetSlaveCount(), 1);
    krFilterList* list = List("Network Items");
    ASSERT_NE(list, nullptr);

    wxCommandEvent viewPort(wxEVT_MENU, krID_VIEW_PORT);
    sw.OnContextResult(viewPort, list);
    krUniverseCanvas* monitor = Monitor("View Rack, Port 1");
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(ButtonText(*monitor, krUniverseCanvas::kSourceButton), "Source: Rack, Port A-1");
    EXPECT_EQ(monitor->GetPortNumber(), 16);
    krBasePortProperty* port = sw.GetPortForAbsoluteNr(0);
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(port->IsViewingOutput());
    const std::unique_ptr<wxMenu> sources =
        monitor->CreateButtonMenu(krUniverseCanvas::kSourceButton);
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(
        krTest::MenuTexts(*sources),
        (std::vector<wxString>{"Primary: -", "Secondary: -", "Tertiary: -", "Control: -", ""}));
    Close(monitor);
    EXPECT_FALSE(port->IsViewingOutput());
}
} // namespace

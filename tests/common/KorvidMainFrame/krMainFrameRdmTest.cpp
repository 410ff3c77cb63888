#include "ListTestSupport.h"
#include "MainFrameTestSupport.h"
#include "Node8OnVeth.h"
#include "OlaPeer.h"
#include "PrivateNetwork.h"
#include "TsharkCheck.h"
#include "VethLink.h"
#include "../KorvidObjects/OlaShownFields.h"

#include "CustomControls/gxButton.h"
#include "KorvidObjects/krArtNetPacket.h"
#include "KorvidObjects/krArtNetSender.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krRdmDevice.h"
#include "List/gxBaseListPropertyGrid.h"
#include "List/krFilterList.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "ToolBar/krToolBar.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

// The technician's RDM path, end to end: the main window with its real sockets, threads and
// timer; across a veth pair a node8 whose port 1 fronts olad's Dummy RDM responders, which the
// node reaches over Art-Net. Switching RDM on brings every responder into the pool as an RDM
// device; edits in the grid reach the responders; selecting a device with highlight on makes
// it identify. Then olad as another maker's Art-Net node on the window's own network: the RDM
// tool brings its responders in and each fetches what it is over ArtRdm.
namespace
{
using namespace mainFrameTest::node8;
using krTest::OlaPeer;
using krTest::RdmUid;

constexpr uint8_t kRelayedPortByte = 0;
constexpr int kRdmSwitch = 6089;

// "7a70:ffffff00" as the program writes a UID: "7A70-FFFFFF00".
wxString ProgramUidText(const RdmUid& uid)
{
    wxString text = wxString(uid.text).Upper();
    text.Replace(":", "-");
    return text;
}

// The root devices: the sub-devices that the dimmer's DEVICE_INFO makes are left out.
std::vector<krRdmDevice*> RdmDevices()
{
    std::vector<krRdmDevice*> devices;
    for (gxObjectWithProperties* object : *g_Pool->GetPool())
        if (auto* device = dynamic_cast<krRdmDevice*>(object); device && !device->IsSubDevice())
            devices.push_back(device);
    return devices;
}

krRdmDevice* FindDevice(const wxString& uidText)
{
    for (krRdmDevice* device : RdmDevices())
        if (device->GetUIDText() == uidText)
            return device;
    return nullptr;
}

// Records the objects g_Pool announces as added without its add notice.
class SilentAdditions : public wxEvtHandler
{
public:
    SilentAdditions() { Bind(gxEVT_POOL_CHANGED, &SilentAdditions::OnPoolChanged, this); }

    std::vector<void*> objects;

private:
    void OnPoolChanged(wxCommandEvent& event)
    {
        if (event.GetInt() == gxPOOL_ADDED_SILENTLY)
            objects.push_back(event.GetClientData());
        event.Skip();
    }
};

class MainFrameRdmTest : public mainFrameTest::MainFrameTest
{
protected:
    void TearDown() override
    {
        g_HighlightOn = false;
        MainFrameTest::TearDown();
        krNetworkItemFactory::Clear();
        krNetworkItem::ForgetUnavailableDevices();
    }

    // Pumps until olad's tool says so of the responder (olad's own RDM traffic, not ours).
    ::testing::AssertionResult OlaSays(const RdmUid& uid, const std::string& pid,
                                       const std::string& text)
    {
        std::string said;
        const bool found = PumpLong([&] {
            said = ola.Get(uid.text, pid);
            std::transform(said.begin(), said.end(), said.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return said.find(text) != std::string::npos;
        });
        if (found)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << pid << " of " << uid.text << ": " << said;
    }

    // Switches RDM on with the tool and answers the question for the device list with Yes.
    void SwitchRdmOnWithDeviceList()
    {
        wxCommandEvent on(wxEVT_MENU, kRdmSwitch);
        frame->GetEventHandler()->ProcessEvent(on);
        ASSERT_TRUE(g_GlobalRDMEnabled);
        wxDialog* question = frame->GetDialogHandler().GetDlgById(6101);
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(question->GetHandle()); }));
        question->SetReturnCode(wxYES);
        question->Hide();
        ASSERT_TRUE(PumpUntil([&] { return mainFrameTest::ShowList(*frame, "RDM Device List"); }));
    }

    OlaPeer ola;
};

TEST_F(MainFrameRdmTest, RespondersBehindANodePortAppearAndTakeTheGridsEdits)
{
    ::testing::AssertionResult olaStarted = ::testing::AssertionFailure() << "never started";
    bool relaying = false;
    Node8OnVeth far("rdme");
    far.moreReplies = [&](FakeZyrDevice& device) {
        // The device reports RDM support in its global settings.
        Bytes global = far.configuration.GlobalReply();
        global[tZyrProgramGlobal::kFlags] |= tZyrProgramGlobal::kFlagRdm;
        device.SetReply(krZyrNet::kOpReadGlobal, global);
        olaStarted = ola.Start();
        relaying = olaStarted &&
                   device.RelayRdmTo(ola.GetArtNetAddress(),
                                     static_cast<uint16_t>(ola.GetPortAddress()), kRelayedPortByte);
    };
    ASSERT_TRUE(far.Connect()) << olaStarted.message();
    ASSERT_TRUE(relaying);
    const std::vector<RdmUid> responders = ola.Discover();
    ASSERT_GE(responders.size(), 2u);

    SilentAdditions announced;
    StartSettled();
    g_Pool->AddReference(&announced);
    krZYRNode8* node = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (node = TheReadNode8()) != nullptr; }));
    ASSERT_TRUE(node->IsRdmCapable());
    SwitchRdmOnWithDeviceList();

    // Every responder appears once, announced as added, behind port 1 of the node.
    ASSERT_TRUE(PumpLong([&] { return RdmDevices().size() == responders.size(); }))
        << RdmDevices().size() << " of " << responders.size() << "\n"
        << ola.Log();
    for (const RdmUid& uid : responders)
    {
        SCOPED_TRACE(uid.text);
        krRdmDevice* device = FindDevice(ProgramUidText(uid));
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->GetPropertyStringByName("InfoPort"), "1");
        EXPECT_EQ(device->GetPropertyStringByName("InfoNode"), kDeviceName);
        EXPECT_EQ(std::count(announced.objects.begin(), announced.objects.end(), device), 1);
    }
    g_Pool->RemoveReference(&announced);
    // Each device, sub-devices included, fetches its information before the edits.
    ASSERT_TRUE(PumpLong([] {
        for (gxObjectWithProperties* object : *g_Pool->GetPool())
            if (auto* device = dynamic_cast<krRdmDevice*>(object);
                device && device->GetInformationPhase() != 0)
                return false;
        return true;
    }));
    // olad's moving light takes a label; its dummy device does not.
    const auto movingLight =
        std::find_if(responders.begin(), responders.end(), [&](const RdmUid& uid) {
            return ola.Get(uid.text, "device_info").find("Moving yoke fixture") !=
                   std::string::npos;
        });
    ASSERT_NE(movingLight, responders.end());
    krRdmDevice* first = FindDevice(ProgramUidText(responders[0]));
    krRdmDevice* labelled = FindDevice(ProgramUidText(*movingLight));
    ASSERT_NE(first, labelled);
    EXPECT_TRUE(
        PumpUntil([&] { return first->GetPropertyStringByName("GenericStatus") == "Online"; }));

    // Selected in the list with highlight on, a device identifies until another is selected.
    g_HighlightOn = true;
    krFilterList* list = mainFrameTest::ShowList(*frame, "RDM Device List");
    ASSERT_NE(list, nullptr);
    gxBaseListPropertyGrid* rows = list->GetListCtrl();
    ASSERT_TRUE(
        PumpUntil([&] { return rows->FindRow(first) >= 0 && rows->FindRow(labelled) >= 0; }));
    mainFrameTest::ClickRow(rows, rows->FindRow(first));
    ASSERT_TRUE(first->IsSelected());
    EXPECT_TRUE(OlaSays(responders[0], "identify_device", "identify state: true"));

    // The grid's edits: the address; then, on another device, a label of seven characters, one
    // of them two bytes long.
    g_PropertyGrid->DoUpdate();
    g_PropertyGrid->ChangePropertyValue("InfoAddress", 300L);
    EXPECT_TRUE(OlaSays(responders[0], "dmx_start_address", "dmx address: 300"));

    mainFrameTest::ClickRow(rows, rows->FindRow(labelled));
    ASSERT_TRUE(labelled->IsSelected());
    ASSERT_FALSE(first->IsSelected());
    EXPECT_TRUE(OlaSays(responders[0], "identify_device", "identify state: false"));
    EXPECT_TRUE(OlaSays(*movingLight, "identify_device", "identify state: true"));
    const wxString label = wxString::FromUTF8("B\xC3\xBChne 1");
    ASSERT_EQ(label.length(), 7u);
    g_PropertyGrid->DoUpdate();
    g_PropertyGrid->ChangePropertyValue("GenericLabel", label);
    // olad's tool writes the bytes beyond ASCII as escapes.
    EXPECT_TRUE(OlaSays(*movingLight, "device_label", "b\\xc3\\xbchne 1"));

    // Two requests as the device builds them: GET DEVICE_INFO of a root device, and SET
    // DMX_START_ADDRESS 300 of sub-device 2 (answered by olad as it sees fit).
    const size_t relayedBefore = far.device->GetRequestCount();
    first->SendGetCommand(0x0060, nullptr, 0);
    auto* subDevice = new krRdmDevice;
    subDevice->SetUID(first->GetUID());
    subDevice->SetSubDevice(2);
    subDevice->SetNode(node, node->NameProperty().GetValue());
    subDevice->SetPort(first->GetPort(), kRelayedPortByte, "1");
    node->Subscribe(subDevice);
    ASSERT_TRUE(g_Pool->PushBack(subDevice, true, false));
    subDevice->AddressProperty().SetValue(300);
    subDevice->PropertyChanged("InfoAddress");
    ASSERT_TRUE(PumpUntil([&] {
        return subDevice->GetRequestState() == krRdmDevice::kIdle &&
               subDevice->GetPendingPackets().empty() &&
               far.device->GetRequestCount() > relayedBefore + 1;
    }));

    // tshark reads the node's ArtRdm of the address edit as the same request, checksum good.
    far.stop.Stop();
    far.link.Join();
    std::vector<krTest::ArtNetDatagram> relayed;
    for (const Bytes& sent : far.device->GetSentArtRdm())
        relayed.push_back({sent, OlaPeer::kNodeEnd, OlaPeer::kOlaEnd});
    const std::string decoded = krTest::TsharkDecode(relayed);
    const int count = static_cast<int>(relayed.size());
    EXPECT_EQ(krTest::CountOf(decoded, "ArtRdm packet"), count) << decoded;
    EXPECT_EQ(krTest::CountOf(decoded, "[Checksum Status: Good]"), count) << decoded;
    // A reply olad gives later than 200 ms brings the port's resend of that request.
    EXPECT_GE(krTest::CountOf(decoded, "Parameter ID: DMX Start Address (0x00f0)"), 2) << decoded;
    EXPECT_GE(krTest::CountOf(decoded, "Parameter ID: Device Info (0x0060)"), 1) << decoded;
    EXPECT_GE(krTest::CountOf(decoded, "Sub-device: 2"), 1) << decoded;
    EXPECT_EQ(krTest::CountOf(decoded, "Malformed"), 0) << decoded;
    g_Pool->RemoveReference(&announced);
}

// The window's Art-Net socket, with what goes out through it kept for tshark.
class RecordedArtNet : public krArtNetSender
{
public:
    explicit RecordedArtNet(krArtNetSender* socket) : m_socket(socket) {}

    bool SendArtNet(const void* data, int length, const wxString& host) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        sent.emplace_back(bytes, bytes + length);
        return m_socket->SendArtNet(data, length, host);
    }

    std::vector<krTest::ArtNetDatagram> Datagrams(uint16_t opCode) const
    {
        std::vector<krTest::ArtNetDatagram> datagrams;
        for (const Bytes& datagram : sent)
            if (krArtNet::GetOpCode(datagram.data()) == opCode)
                datagrams.push_back({datagram, OlaPeer::kNodeEnd, OlaPeer::kOlaEnd});
        return datagrams;
    }

    std::vector<Bytes> sent;

private:
    krArtNetSender* m_socket;
};

// olad as another maker's Art-Net node on the window's own network, behind a veth pair.
class MainFrameArtNetRdmTest : public MainFrameRdmTest
{
protected:
    void SetUp() override
    {
        MainFrameRdmTest::SetUp();
        ASSERT_TRUE(network.Result());
        if (const ::testing::AssertionResult allowed = krTest::CanMakeVethPair("olam"); !allowed)
            GTEST_SKIP() << allowed.message();
        ASSERT_TRUE(node.Start());
    }

    void TearDown() override
    {
        if (sender)
            g_ArtNetSender = socket;
        MainFrameRdmTest::TearDown();
    }

    // Keeps what the window sends through its Art-Net socket from now on.
    void RecordArtNet()
    {
        ASSERT_NE(g_ArtNetSender, nullptr);
        socket = g_ArtNetSender;
        sender = std::make_unique<RecordedArtNet>(socket);
        g_ArtNetSender = sender.get();
    }

    // A click of the real pointer in the middle of the window.
    static void ClickOn(wxWindow* window)
    {
        wxUIActionSimulator pointer;
        pointer.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
        krTest::PumpEvents();
        pointer.MouseClick();
        krTest::PumpEvents();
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

    // Pumps until every RDM device, sub-devices included, has fetched its information and
    // has its answers, for as long as olad's devices take through their whole fetch.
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

    krTest::PrivateNetworkScope network;
    OlaPeer node{"olam"};
    krArtNetSender* socket = nullptr;
    std::unique_ptr<RecordedArtNet> sender;
};

// The technician's path to the devices behind another maker's Art-Net node: the window finds
// olad by its ArtPoll, the RDM tool asks it once for its table of devices, each device it
// lists comes in behind "Networked Devices" and is asked by ArtRdm until it shows what olad's
// own tool reads from it.
TEST_F(MainFrameArtNetRdmTest, DevicesBehindAnArtNetNodeShowWhatOladReports)
{
    const std::vector<RdmUid> responders = node.Discover();
    ASSERT_GE(responders.size(), 2u);
    StartSettled();
    krNetworkItem* item = nullptr;
    ASSERT_TRUE(PumpLong(
        [&] { return (item = krNetworkItem::FindNetworkItem(OlaPeer::kOlaEnd, 0)) != nullptr; }));
    RecordArtNet();

    ClickRdmToolAndYes();
    ASSERT_TRUE(PumpLong([&] { return RdmDevices().size() == responders.size(); }))
        << RdmDevices().size() << " of " << responders.size();
    ASSERT_TRUE(AllFetched()) << node.Log();

    EXPECT_EQ(item->GetRDMDevices().size(), responders.size());
    for (const RdmUid& uid : responders)
    {
        SCOPED_TRACE(uid.text);
        krRdmDevice* device = FindDevice(ProgramUidText(uid));
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->GetPropertyStringByName("InfoPort"), "Ethernet");
        EXPECT_EQ(device->GetPropertyStringByName("InfoNode"), "Networked Devices");
        EXPECT_EQ(device->GetPropertyStringByName("GenericIp Address"), "10.98.0.2");
        EXPECT_TRUE(krTest::ShowsWhatOlaReports(*device, node, uid.text));
    }

    // One table request of 56 bytes for olad's port; every request a well-formed ArtRdm.
    const std::vector<krTest::ArtNetDatagram> tables = sender->Datagrams(krArtNet::kOpTodRequest);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].payload.size(), 56u);
    const std::string table = krTest::TsharkDecode(tables, "artnet");
    EXPECT_EQ(krTest::CountOf(table, "OpCode: ArtTodRequest (0x8000)"), 1) << table;
    EXPECT_EQ(krTest::CountOf(table, "Address Count: 1"), 1) << table;
    const int portAddress = node.GetPortAddress();
    const std::string net = wxString::Format("Net: 0x%02x\n", portAddress >> 8).ToStdString();
    const std::string address =
        wxString::Format("Address: %02x\n", portAddress & 0xFF).ToStdString();
    EXPECT_EQ(krTest::CountOf(table, net), 1) << table;
    EXPECT_EQ(krTest::CountOf(table, address), 1) << table;
    const std::vector<krTest::ArtNetDatagram> requests = sender->Datagrams(krArtNet::kOpRdm);
    ASSERT_FALSE(requests.empty());
    const std::string decoded = krTest::TsharkDecode(requests);
    const int count = static_cast<int>(requests.size());
    EXPECT_EQ(krTest::CountOf(decoded, "ArtRdm packet"), count) << decoded;
    EXPECT_EQ(krTest::CountOf(decoded, "[Checksum Status: Good]"), count) << decoded;
    EXPECT_EQ(krTest::CountOf(decoded, "Malformed"), 0) << decoded;
}
} // namespace

#include "ListTestSupport.h"
#include "MainFrameTestSupport.h"
#include "Node8OnVeth.h"
#include "OlaPeer.h"
#include "TsharkCheck.h"

#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krRdmDevice.h"
#include "List/gxBaseListPropertyGrid.h"
#include "List/krFilterList.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

// The technician's RDM path, end to end: the main window with its real sockets, threads and
// timer; across a veth pair a node8 whose port 1 fronts olad's Dummy RDM responders, which the
// node reaches over Art-Net. Switching RDM on brings every responder into the pool as an RDM
// device; edits in the grid reach the responders; selecting a device with highlight on makes
// it identify.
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
} // namespace

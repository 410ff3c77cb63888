// A show's user tools in the running window: read from the show file onto the tool bar,
// pressed there while a far host streams sACN and a node8 answers across a veth pair, and
// written back into the show file.
#include "../Socket/AcnGoldenPackets.h"
#include "../Socket/SocketTestSupport.h"
#include "AcnMemberships.h"
#include "ButtonPress.h"
#include "ShowFileFrameTestSupport.h"
#include "Node8OnVeth.h"
#include "MainFrameTestSupport.h"

#include "CustomControls/gxButton.h"
#include "Dialog/gxMessageDialog.h"
#include "KorvidObjects/krToolObject.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krZyrProgramGlobal.h"
#include "Object/gxPool.h"
#include "Socket/krAcnSocket.h"
#include "ToolBar/krToolBar.h"

#include <gtest/gtest.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <gtk/gtk.h>

#include <netinet/in.h>

#include <memory>
#include <vector>

namespace
{
using namespace mainFrameTest::node8;
using Bytes = std::vector<uint8_t>;

const std::vector<uint8_t> kLevels = {255, 128, 5};
inline constexpr char kNewName[] = "Festoon";

// The three tools of the show as an older version and the tool wizard leave them: a legacy
// picture without an icon name, a Release tool on sACN universe 5 and a node tool that asks
// first. The partial file's path stands for %s.
const char kToolsXml[] =
    "<Tools>"
    "<Tool><Generic ID=\"1\" Name=\"Lock\" Description=\"Tool\" Bitmap=\"6\"/></Tool>"
    "<Tool><UniverseTool Universe_ID=\"5\" Universe_Action=\"0\" Univeser_Type=\"0\"/>"
    "<Generic ID=\"2\" Name=\"Release 5\" Description=\"Tool\" Tool_Type=\"1\"/></Tool>"
    "<Tool><SwitchTool Partial_File=\"%s\"/>"
    "<Generic ID=\"3\" Name=\"Festoon\" Description=\"Tool\" Confirmation=\"True\" "
    "Tool_Type=\"4\"/></Tool>"
    "</Tools>";

// The Tools element as a save writes it: every attribute of every tool, the categories last
// to first, the icon by its file name only. The partial file's path stands for %s.
const char kSavedTools[] = R"xml(  <Tools>
    <Tool>
      <SwitchTool Partial_File=""/>
      <SceneTool Scene_Action="0" Scene_ID="0" Fade_Time="0"/>
      <FixtureTool Fixture_Action="0" Select_Type="0" SelectNr="0" Macro="Lamp On" Use_Fade="False" Fade_Intensity_Type="0"/>
      <UniverseTool Universe_Control_String="" Universe_ID="0" Universe_Action="0" Univeser_Type="0"/>
      <Generic ID="1" Name="Lock" Description="Tool" Bitmap="6" SVG_Image_Name="lock-line.svg" Confirmation="False" Button_Colour="(150,150,150)" Image_Colour="(255,255,255)" Tool_Type="0"/>
    </Tool>
    <Tool>
      <SwitchTool Partial_File=""/>
      <SceneTool Scene_Action="0" Scene_ID="0" Fade_Time="0"/>
      <FixtureTool Fixture_Action="0" Select_Type="0" SelectNr="0" Macro="Lamp On" Use_Fade="False" Fade_Intensity_Type="0"/>
      <UniverseTool Universe_Control_String="" Universe_ID="5" Universe_Action="0" Univeser_Type="0"/>
      <Generic ID="2" Name="Release 5" Description="Tool" Bitmap="0" SVG_Image_Name="" Confirmation="False" Button_Colour="(150,150,150)" Image_Colour="(255,255,255)" Tool_Type="1"/>
    </Tool>
    <Tool>
      <SwitchTool Partial_File="%s"/>
      <SceneTool Scene_Action="0" Scene_ID="0" Fade_Time="0"/>
      <FixtureTool Fixture_Action="0" Select_Type="0" SelectNr="0" Macro="Lamp On" Use_Fade="False" Fade_Intensity_Type="0"/>
      <UniverseTool Universe_Control_String="" Universe_ID="0" Universe_Action="0" Univeser_Type="0"/>
      <Generic ID="3" Name="Festoon" Description="Tool" Bitmap="0" SVG_Image_Name="" Confirmation="True" Button_Colour="(150,150,150)" Image_Colour="(255,255,255)" Tool_Type="4"/>
    </Tool>
  </Tools>)xml";

// The partial file: the node8 of the far end under a new name.
void WritePartialFile(const wxString& path)
{
    krZYRNode8 node;
    node.IDProperty().SetValue(kNodeId);
    node.NameProperty().SetValue(kNewName);
    node.IPAddressProperty().SetValue("10.99.0.2");
    wxXmlDocument document;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "Korvid");
    root->AddAttribute("version", "4.0");
    document.SetRoot(root);
    auto* section = new wxXmlNode(root, wxXML_ELEMENT_NODE, "NetworkItems");
    gxObjectWithPropertiesPool objects;
    objects.push_back(&node);
    gxObjectWithProperties::SaveObjectsToXml(section, &objects);
    ASSERT_TRUE(document.Save(path, 2));
}

// Puts the tools into the show file in place of any Tools element it holds.
void PutTools(const wxString& show, const wxString& partial)
{
    wxXmlDocument document;
    ASSERT_TRUE(document.Load(show));
    wxXmlNode* root = document.GetRoot();
    for (wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
        if (child->GetName() == "Tools")
        {
            root->RemoveChild(child);
            delete child;
            break;
        }
    wxStringInputStream text(wxString::Format(kToolsXml, partial));
    wxXmlDocument tools(text);
    ASSERT_TRUE(tools.IsOk());
    root->AddChild(tools.DetachRoot());
    ASSERT_TRUE(document.Save(show, 2));
}

// The Tools element of the file as written, from its opening line to its closing one.
wxString ToolsText(const wxString& path)
{
    const wxString text = wxString::FromUTF8(krTest::ReadBytes(path));
    const int begin = text.Find("  <Tools>");
    const int end = text.Find("</Tools>");
    if (begin == wxNOT_FOUND || end == wxNOT_FOUND)
        return text;
    return text.Mid(begin, end - begin + wxStrlen("</Tools>"));
}

// The open question of a tool, shown; null without one.
gxMessageDialog* ShownQuestion()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<gxMessageDialog*>(window))
            if (dialog->IsShown())
                return dialog;
    return nullptr;
}

// Whether the device was asked to allow programming and then given global settings since the
// request of that index; the settings are the first such record.
bool ProgrammedGlobal(const FakeZyrDevice& device, size_t since, tZyrProgramGlobal& global)
{
    const std::vector<Bytes> requests = device.GetRequests();
    bool allowed = false;
    for (size_t r = since; r < requests.size(); ++r)
    {
        const Bytes& request = requests[r];
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        allowed = allowed || opcode == krZyrNet::kOpAllowProgramming;
        if (opcode == krZyrNet::kOpProgramGlobal)
            return allowed && tZyrProgramGlobal::Unpack(request.data(), request.size(), global);
    }
    return false;
}

void Press(const krTool& tool)
{
    wxCommandEvent press(wxEVT_BUTTON, tool.button->GetId());
    press.SetEventObject(tool.button);
    tool.button->GetEventHandler()->ProcessEvent(press);
}

class MainFrameUserToolsTest : public mainFrameTest::MainFrameTest
{
protected:
    krToolBar* Bar() const
    {
        return dynamic_cast<krToolBar*>(wxWindow::FindWindowByName("ToolBar", frame));
    }

    // The user tools of the bar, in its order.
    std::vector<krTool*> UserTools() const
    {
        std::vector<krTool*> tools;
        for (const std::unique_ptr<krTool>& tool : Bar()->GetTools())
            if (!tool->IsFixed())
                tools.push_back(tool.get());
        return tools;
    }

    // Opens the sACN sender of the far end, whose socket belongs to the far host.
    ::testing::AssertionResult OpenSender(Node8OnVeth& far)
    {
        return far.link.RunInPeer([this] {
            m_sender = std::make_unique<krTest::FakeDevice>(krTest::kVethPeer);
            const in_addr from{htonl(krTest::kVethPeer)};
            m_sender->SetOption(IPPROTO_IP, IP_MULTICAST_IF, &from, sizeof from);
        });
    }

    void SendUniverse5() const
    {
        m_sender->SendTo(krAcnSocket::GroupOf(5), krAcnSocket::kPort,
                         krTest::AcnPacket(5, kLevels));
    }

    std::unique_ptr<krTest::FakeDevice> m_sender;
};

// The technician opens a show with three user tools: the bar shows them, the legacy one with
// its icon file; the universe tool releases every channel of the streamed universe; the node
// tool asks, and Yes on a later tick programs the far node with the partial file. Saving
// writes the tools back as they stand.
TEST_F(MainFrameUserToolsTest, AShowsToolsRunFromTheBarAndSaveBack)
{
    Node8OnVeth far("ku");
    ASSERT_TRUE(far.Connect());
    ASSERT_TRUE(OpenSender(far));
    ASSERT_TRUE(m_sender && m_sender->IsBound());
    krTest::TempDir files;
    const wxString partial = files.File("Festoon.krl");
    const wxString show = files.File("Tools.krl");
    WritePartialFile(partial);
    StartWithoutTimer();
    krTest::AddShowUniverse(5, krUNIVERSE_SACN);
    ASSERT_TRUE(frame->SaveFile(show, false));
    DestroyFrame();
    PutTools(show, partial);

    StartSettled();
    ASSERT_TRUE(frame->OpenFile(show));
    ASSERT_TRUE(PumpUntil([&] {
        const std::vector<krTool*> tools = UserTools();
        return tools.size() == 3 && tools[0]->button && tools[1]->button && tools[2]->button;
    }));
    const std::vector<krTool*> tools = UserTools();
    EXPECT_EQ(tools[0]->labelText, "Lock");
    EXPECT_EQ(tools[0]->iconPath, krToolObject::GetFullSVGPath("lock-line.svg"));
    EXPECT_TRUE(wxFileExists(tools[0]->iconPath));
    EXPECT_EQ(tools[1]->labelText, "Release 5");
    EXPECT_EQ(tools[2]->labelText, "Festoon");

    // The universe tool while the far host streams.
    krUniverse* universe = krUniverse::FindUniverse(5, krUNIVERSE_SACN);
    ASSERT_NE(universe, nullptr);
    ASSERT_TRUE(PumpUntil([&] {
        SendUniverse5();
        return universe->GetStatus() >= krUNIVERSE_STATUS_OK;
    }));
    for (int channel : {0, 1, 511})
        universe->SetUniverseControlValue(channel, 200);
    ASSERT_TRUE(universe->IsControlled());
    Press(*tools[1]);
    EXPECT_FALSE(universe->IsControlled());
    for (int channel = 0; channel < 512; ++channel)
        ASSERT_EQ(universe->GetControlledChannel(channel), -1) << channel;
    ASSERT_TRUE(PumpUntil([&] {
        SendUniverse5();
        return universe->GetCurrentValue(1) == kLevels[0] &&
               universe->GetCurrentValue(2) == kLevels[1];
    }));

    // The node tool, once the far node has been read.
    krZYRNode8* node = nullptr;
    ASSERT_TRUE(PumpLong([&] {
        node = TheReadNode8();
        return node && node->GetStatus() == krITEM_ONLINE;
    }));
    const size_t heardBefore = far.device->GetRequests().size();
    Press(*tools[2]);
    gxMessageDialog* question = ShownQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetTitle(), "Warning");
    EXPECT_TRUE(mainFrameTest::Texts(question).Contains(
        "Are you sure you want to execute this tool:\n'Festoon'"))
        << mainFrameTest::Texts(question);
    EXPECT_EQ(node->NameProperty().GetValue(), kDeviceName) << "nothing runs before the answer";
    // A user answers what is on the screen: a press before the window is mapped would be
    // undone by its deferred showing.
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(question->GetHandle()); }));
    krTest::PressButton(question, wxID_YES);
    // The device keeps its own configuration, so the node's state after programming says
    // little; what crossed the link says what was programmed.
    tZyrProgramGlobal global;
    ASSERT_TRUE(PumpLong([&] { return ProgrammedGlobal(*far.device, heardBefore, global); }));
    EXPECT_EQ(global.name, kNewName);
    EXPECT_EQ(ShownQuestion(), nullptr);
    far.stop.Stop();
    far.link.Join();

    ASSERT_TRUE(frame->SaveFile(show, false));
    EXPECT_EQ(ToolsText(show), wxString::Format(kSavedTools, partial));
}
} // namespace

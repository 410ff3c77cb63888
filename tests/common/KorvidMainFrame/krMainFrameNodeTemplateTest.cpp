// Node templates through real files and the window's file chooser, and the window's part in
// replacing a node.
#include "FakeZyrDevice.h"
#include "MainFrameTestSupport.h"
#include "../KorvidObjects/ZyrDeviceLink.h"
#include "../KorvidObjects/ZyrNodeTestSupport.h"

#include "CustomProperties/krPortRecord.h"
#include "Dialog/gxMessageDialog.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNodeServices.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrProgramGlobal.h"
#include "Object/gxPool.h"
#include "Socket/krNetworkInterfaces.h"

#include <gtest/gtest.h>

#include <wx/weakref.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using krTest::TestZyrNode;

// Reply copies these bytes to the front of each answer the fake device gives; what follows them
// starts out as zero.
const Bytes kReplyHeader = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01};

// The window with a node of its show online at the fake device on 127.0.0.5, which holds
// the configuration of deviceModel; the node talks to it over real UDP through the link.
class MainFrameNodeTemplateTest : public mainFrameTest::MainFrameTest
{
protected:
    // The log observer and the link's prepare hook both capture this fixture. A failed assertion
    // here makes gtest skip the test body, so no test runs without a working device and a bound
    // link.
    void SetUp() override
    {
        mainFrameTest::MainFrameTest::SetUp();
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties*, bool) {
            logLines.push_back(text);
        });
        ASSERT_TRUE(device.IsOk());
        ASSERT_TRUE(link.IsBound());
        link.prepare = [this](const Bytes& request) { return Answer(request); };
    }

    // The pop-up flag, the interface list and the log observer are global and outlive the fixture,
    // so each is put back here for the next test. The observer goes before the base tear-down, so
    // nothing logged from there on reaches logLines.
    void TearDown() override
    {
        g_ProgramNodePopupShown = false;
        krNetworkInterfaces::Clear();
        krSetLogObserver({});
        mainFrameTest::MainFrameTest::TearDown();
    }

    // Has to run before a test touches node, which is null until then. The pool receives the node
    // as a raw pointer, and the test does not delete it.
    void StartWithNode()
    {
        StartWithoutTimer();
        // The chooser works on the fixture's own script, so a test can fill files.answers after
        // this call and read files.asked once the dialogs have run.
        frame->SetShowFileChooser(std::make_unique<mainFrameTest::ScriptedShowFileChooser>(files));
        krNetworkInterfaces::Set({krTest::ZyrDeviceLink::kProgramIp}, {0xFF000000});
        node = new TestZyrNode;
        node->NameProperty().SetValue("Stage Left");
        // Requests of the node go to the test's link instead of the window's sender, which lets
        // the test decide when packets are exchanged.
        node->SetZyrNetSender(&link);
        node->SetIPAddress(device.GetAddress());
        ASSERT_TRUE(g_Pool->PushBack(node, true, false));
    }

    // The length has to cover both the header and the opcode offset, because both are written
    // without a check.
    static Bytes Reply(uint8_t opcode, size_t length)
    {
        Bytes reply(length, 0);
        std::copy(kReplyHeader.begin(), kReplyHeader.end(), reply.begin());
        reply[krZyrNet::kOpcodeOffset] = opcode;
        return reply;
    }

    // The device answers the global settings and port requests of a verify from deviceModel.
    bool Answer(const Bytes& request)
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        Bytes reply;
        if (opcode == krZyrNet::kOpReadGlobal)
        {
            tZyrProgramGlobal global;
            global.opcode = opcode;
            // The same name StartWithNode gives the node, so the name itself is no difference when
            // the node is verified.
            global.name = "Stage Left";
            reply = Reply(opcode, tZyrProgramGlobal::kLength);
            global.Pack(reply.data());
        }
        else if (opcode == krZyrNet::kOpReadPort)
        {
            const int index = request[krPortRecord::kPort];
            reply = Reply(opcode, krPortRecord::kMaxLength);
            // The buffer starts at the longest possible port record and is then cut to the length
            // the fill returns, so the device sends no trailing zeros.
            reply.resize(static_cast<size_t>(
                deviceModel.GetPort(index)->FillProgramPortPacket(index, reply.data())));
            // Set again because the buffer was filled as a program packet; the reply has to carry
            // the opcode of the read request whatever the fill left there.
            reply[krZyrNet::kOpcodeOffset] = opcode;
        }
        else
        {
            // For any other opcode the device's reply is left as it was, and the caller learns
            // that nothing was prepared.
            return false;
        }
        device.SetReply(opcode, reply);
        return true;
    }

    // The names of the node's queued differences.
    std::vector<wxString> QueuedNames() const
    {
        // The list is shared by all nodes, so entries are picked by comparing the node pointer.
        std::vector<wxString> names;
        for (const krUpdatePropEntry* entry : *g_UpdatePropList)
            if (entry->node == node)
                names.push_back(entry->propertyName);
        return names;
    }

    krTest::FakeZyrDevice device;
    // Bound to device, so it must be declared after it: members are built in this order and
    // destroyed in reverse.
    krTest::ZyrDeviceLink link{device};
    TestZyrNode deviceModel;
    TestZyrNode* node = nullptr;
    mainFrameTest::ScriptedShowFileChooser::Script files;
    krTest::TempDir folder;
    std::vector<wxString> logLines;
};

// The source node is only a means to write a template file; the node in the show then loads that
// file and is compared with the device, whose model still has its default ports.
TEST_F(MainFrameNodeTemplateTest, TemplateOfOtherPortsIsFoundOnTheNextVerify)
{
    StartWithNode();
    TestZyrNode source;
    source.bidirectional.SetPortFromString("o,s,s1");
    source.output.SetPortFromString("s,s2");
    source.input.SetPortFromString("n,s3");
    // The save is answered without an extension and the load with one. The load can only find the
    // file if saving turned "ports" into "ports.ntx".
    files.answers = {folder.File("ports"), folder.File("ports.ntx")};
    source.SaveTemplate(frame);
    node->LoadTemplate(frame);

    ASSERT_EQ(files.asked.size(), 2u);
    // Each question is recorded as one string joined by bars: the title, the suggested file name,
    // the file filter and the style flags.
    EXPECT_EQ(files.asked[0], wxString::Format("Save node template as|template.ntx|Node "
                                               "Template(*.ntx)|*.ntx|%ld",
                                               long(wxFD_SAVE | wxFD_OVERWRITE_PROMPT)));
    EXPECT_EQ(node->bidirectional.GetPortConfig(), source.bidirectional.GetPortConfig());
    // Loading a template changes the node in memory only: it counts as loaded, and not one request
    // has gone to the device.
    EXPECT_EQ(node->GetStatus(), krITEM_LOADED);
    EXPECT_TRUE(device.GetRequests().empty());

    // The device answers the poll: the loaded node is verified against it.
    node->DetectedLoaded();
    link.Exchange(*node);
    ASSERT_EQ(node->GetOperation(), krZYR_OP_IDLE);
    // All three ports were changed by the template while deviceModel kept its own, so each port's
    // name must be among the queued differences. Further entries would not fail the test.
    const std::vector<wxString> queued = QueuedNames();
    for (const krBasePortProperty* port : {static_cast<krBasePortProperty*>(&node->bidirectional),
                                           static_cast<krBasePortProperty*>(&node->output),
                                           static_cast<krBasePortProperty*>(&node->input)})
        EXPECT_NE(std::find(queued.begin(), queued.end(), port->GetName()), queued.end())
            << port->GetName();
    EXPECT_TRUE(node->IsModified());

    // The window was started without its timer, so the ticks that bring up the program pop-up are
    // run by hand.
    Ticks(1, 50);
    EXPECT_TRUE(node->IsPopUpOpen());
    wxDialog* popUp = node->GetDialogHandler().GetDlgById(krZYR_DIALOG_PROGRAM_POPUP);
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->IsShown());
    EXPECT_EQ(popUp->GetParent(), frame.get());
}

TEST_F(MainFrameNodeTemplateTest, NoticeIsCollectedByTheWindow)
{
    StartWithoutTimer();
    g_NodeServices->ShowNotice("Warning", "Please check the port configuration");
    gxMessageDialog* notice = nullptr;
    for (wxWindow* child : frame->GetChildren())
        if (auto* message = dynamic_cast<gxMessageDialog*>(child))
            notice = message;
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(frame->GetDialogHandler().HasDialogsOpen());
    EXPECT_TRUE(notice->IsShown());
    EXPECT_EQ(notice->GetParent(), frame.get());
    EXPECT_EQ(notice->GetTitle(), "Warning");

    // A wxWeakRef turns null when its window is destroyed, so it can be tested after the notice is
    // gone, when the plain pointer could not. Events are pumped first because wx may put off
    // deleting a top-level window until the event loop runs.
    wxWeakRef<wxDialog> collected(notice);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    notice->OnOk(ok);
    frame->HandleDialogs();
    krTest::PumpEvents();
    EXPECT_FALSE(collected);
    EXPECT_FALSE(frame->GetDialogHandler().HasDialogsOpen());
}

TEST_F(MainFrameNodeTemplateTest, ReplacingSaysTheWizardIsNotThereYet)
{
    StartWithNode();
    node->bidirectional.SetPortFromString("o,s,s1");
    const size_t items = g_Pool->GetPool()->size();
    // Drops whatever was logged while starting, so the comparison below sees only the line from
    // ReplaceNode.
    logLines.clear();
    node->ReplaceNode(frame);
    krTest::PumpEvents();

    EXPECT_EQ(logLines, std::vector<wxString>{"Replace Node is not available in this version"});
    EXPECT_EQ(g_Pool->GetPool()->size(), items);
    // An unchanged pool size alone would also fit a swap of one node for another, so the node
    // itself is looked for and must be there exactly once.
    EXPECT_EQ(std::count(g_Pool->GetPool()->begin(), g_Pool->GetPool()->end(), node), 1);
    // The configuration set as "o,s,s1" reads back in its display form, with "s1" as "1 sACN".
    EXPECT_EQ(node->bidirectional.GetPortConfig(), "o,s,1 sACN");
}
} // namespace

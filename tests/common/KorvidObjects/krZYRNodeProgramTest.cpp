#include "EventRecorder.h"
#include "FakeZyrDevice.h"
#include "NodeServicesDouble.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrDeviceLink.h"
#include "ZyrNetRecorder.h"
#include "ZyrNodeTestSupport.h"

#include "Socket/krNetworkInterfaces.h"
#include "KorvidObjects/krSettings.h"
#include "Dialogs/krStringDialog.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Object/gxEvents.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"

#include <gtest/gtest.h>

#include <wx/toplevel.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using Heard = std::vector<std::string>;
using krTest::TestZyrNode;

constexpr int kTick = 50;
const unsigned int kDeviceIp = krTest::FakeZyrDevice::kAddress;
constexpr uint8_t kAccepted = 0x40;
constexpr uint8_t kRefused = 0x00;

// Fields of the allow-programming and set-password packets.
constexpr size_t kPasswordLength = 22;
constexpr size_t kPasswordCount = 9;
constexpr size_t kPasswordKey = 10;
constexpr size_t kPassword = 14;

// A node whose two ports are outputs, so that the last port can be soft-patched too.
class TwoOutputNode : public krZYRNode
{
public:
    TwoOutputNode()
    {
        first.Init(this, "Output 1", wxPG_LABEL, 2, gxPROP_TELL_OWNER, true, 0);
        AddProperty(&first);
        second.Init(this, "Output 2", wxPG_LABEL, 2, gxPROP_TELL_OWNER, true, 1);
        AddProperty(&second);
        FillPortList("Port");
        NodeGenerationProperty().SetValue(2);
    }

    krOutputPortProperty first;
    krOutputPortProperty second;
};

// A node with a property that is neither global nor a port.
class NodeWithNote : public TestZyrNode
{
public:
    NodeWithNote()
    {
        extra.Init(this, "Extra");
        AddProperty(&extra);
        note.Init(this, "Note", wxPG_LABEL, gxPROP_TELL_OWNER, wxEmptyString);
        AddProperty(&note);
    }

    gxCategoryProperty extra;
    gxStringProperty note;
};

void SoftPatch(krOutputSettings& output)
{
    output.outputMode = krOUTPUT_SOFTPATCH;
}

// The password bytes a packet carries, as many as its byte 9 says.
std::string PasswordIn(const Bytes& packet)
{
    if (packet.size() != kPasswordLength)
        return "<length " + std::to_string(packet.size()) + ">";
    return std::string(packet.begin() + kPassword,
                       packet.begin() + kPassword + packet[kPasswordCount]);
}

// Sets the C library's character encoding for the scope.
class LocalEncoding
{
public:
    explicit LocalEncoding(const char* locale)
        : m_previous(std::setlocale(LC_CTYPE, nullptr)), m_set(std::setlocale(LC_CTYPE, locale))
    {
    }
    ~LocalEncoding() { std::setlocale(LC_CTYPE, m_previous.c_str()); }
    LocalEncoding(const LocalEncoding&) = delete;
    LocalEncoding& operator=(const LocalEncoding&) = delete;

    bool IsSet() const { return m_set; }

private:
    std::string m_previous;
    bool m_set;
};

// The "Wrong Password" dialogs on screen.
int OpenPasswordDialogs()
{
    int open = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<krStringDialog*>(window) && window->IsShown() &&
            !window->IsBeingDeleted())
            ++open;
    return open;
}

class krZYRNodeProgramTest : public krTest::UniverseShow
{
protected:
    // The node's dialogs open as the main window opens them.
    krTest::NodeServicesDouble nodeServices{true};

    void SetUp() override
    {
        krTest::UniverseShow::SetUp();
        krNetworkInterfaces::Set({krTest::ZyrDeviceLink::kProgramIp}, {0xFF000000});
        g_UpdatePropList = &updateList;
        g_Password = "pass";
        ASSERT_TRUE(device.IsOk());
        ASSERT_TRUE(link.IsBound());
        link.prepare = [this](const Bytes& request) { return Answer(request); };
        Connect(node);
        node.NameProperty().SetValue("Stage Left");
        node.AddReference(&observer);
    }

    void TearDown() override
    {
        node.RemoveReference(&observer);
        DestroyDialogs(node);
        node.ClearUpdatePropList();
        g_UpdatePropList = nullptr;
        g_Password.clear();
        krNetworkInterfaces::Clear();
        krTest::PumpEvents();
        krTest::UniverseShow::TearDown();
    }

    void Connect(krZYRNode& programmed)
    {
        programmed.SetZyrNetSender(&link);
        programmed.SetIPAddress(kDeviceIp);
    }

    static void DestroyDialogs(krZYRNode& programmed)
    {
        for (int id : {krZYR_DIALOG_WRONG_PASSWORD, krZYR_DIALOG_PROGRAM_POPUP,
                       krZYR_DIALOG_MESSAGE})
            while (wxDialog* dialog = programmed.GetDialogHandler().GetDlgById(id))
                dialog->Destroy();
    }

    // Destroys the dialogs a node of the test itself left open.
    struct DialogGuard
    {
        ~DialogGuard() { DestroyDialogs(programmed); }
        krZYRNode& programmed;
    };

    static void SetGeneration(krZYRNode& programmed, int generation)
    {
        programmed.NodeGenerationProperty().SetValue(static_cast<unsigned int>(generation));
        for (krBasePortProperty* port : *programmed.GetDMXPortList())
            port->SetGeneration(generation);
    }

    // The device acknowledges every program request with the same opcode; the password
    // answer carries passwordStatus.
    bool Answer(const Bytes& request)
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        const uint8_t known[] = {krZyrNet::kOpAllowProgramming, krZyrNet::kOpProgramGlobal,
                                 krZyrNet::kOpProgramPort, krZyrNet::kOpProgramSoftpatch,
                                 krZyrNet::kOpSetPassword};
        if (std::find(std::begin(known), std::end(known), opcode) == std::end(known))
            return false;
        device.SetReply(opcode, Reply(request));
        return true;
    }

    Bytes Reply(const Bytes& request) const
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        Bytes reply = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, opcode, request[8], request[9]};
        if (opcode == krZyrNet::kOpAllowProgramming)
            reply[krZyrNet::kStatusOffset] = passwordStatus;
        return reply;
    }

    // Every request the device received from the first one on: the opcode in hexadecimal,
    // for a port packet its port and for a soft-patch block its port and block.
    Heard HeardSince(size_t first) const
    {
        Heard heard;
        const std::vector<Bytes>& requests = device.GetRequests();
        for (size_t i = first; i < requests.size(); ++i)
        {
            const Bytes& request = requests[i];
            char text[16];
            const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
            if (opcode == krZyrNet::kOpProgramPort)
                std::snprintf(text, sizeof text, "30 %d", request[8]);
            else if (opcode == krZyrNet::kOpProgramSoftpatch)
                std::snprintf(text, sizeof text, "32 %d %d", request[8], request[9]);
            else
                std::snprintf(text, sizeof text, "%02X", opcode);
            heard.push_back(text);
        }
        return heard;
    }

    const Bytes& RequestAt(size_t index) const { return device.GetRequests().at(index); }

    std::vector<wxString> EntriesOf(const krZYRNode& programmed) const
    {
        std::vector<wxString> entries;
        for (const krUpdatePropEntry* entry : updateList)
            if (entry->node == &programmed)
                entries.push_back(entry->propertyName);
        return entries;
    }

    void Tick(krZYRNode& programmed, int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            programmed.HandleTimer(kTick);
    }

    // Programs the node with the device answering; returns the console output.
    std::string ProgramAndExchange(krZYRNode& programmed, bool all)
    {
        krTest::StdoutCapture capture;
        programmed.Program(all);
        link.Exchange(programmed);
        return capture.Text();
    }

    // The name of the node edited in the property grid.
    void RenameInGrid(krZYRNode& programmed, const wxString& name)
    {
        programmed.NameProperty().SetValue(name);
        programmed.PropertyChanged(programmed.NameProperty().GetName());
    }

    krUpdatePropList updateList;
    krTest::FakeZyrDevice device;
    krTest::ZyrDeviceLink link{device};
    krTest::EventRecorder observer;
    TestZyrNode node;
    uint8_t passwordStatus = kAccepted;
};

TEST_F(krZYRNodeProgramTest, Generation3NameChangeSendsPasswordGlobalAndFirstPort)
{
    struct Case
    {
        bool firstPortSoftPatched;
        Heard heard;
    };
    const Case cases[] = {
        {false, {"90", "20", "30 0"}},
        {true, {"90", "20", "30 0", "32 0 11", "32 0 12", "32 0 13", "32 0 14"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.firstPortSoftPatched);
        SetGeneration(node, 3);
        node.bidirectional.GetSettings().type = krPORT_TYPE_OUTPUT;
        node.bidirectional.GetSettings().output.outputMode =
            c.firstPortSoftPatched ? krOUTPUT_SOFTPATCH : krOUTPUT_DISABLED;
        RenameInGrid(node, "Stage Right");
        ASSERT_TRUE(node.IsModified());
        krTest::PumpEvents();
        observer.events.clear();

        const size_t first = device.GetRequests().size();
        EXPECT_EQ(ProgramAndExchange(node, false), "Send ZYR Global\n");
        EXPECT_EQ(HeardSince(first), c.heard);

        const Bytes& allow = RequestAt(first);
        ASSERT_EQ(allow.size(), kPasswordLength);
        EXPECT_EQ(allow[8], 0);
        EXPECT_EQ(allow[kPasswordCount], 4);
        EXPECT_EQ(Bytes(allow.begin() + kPasswordKey, allow.begin() + kPassword),
                  (Bytes{0x00, 0x00, 0x27, 0x10}));
        EXPECT_EQ(Bytes(allow.begin() + kPassword, allow.end()),
                  (Bytes{'p', 'a', 's', 's', 0, 0, 0, 0}));

        const Bytes& global = RequestAt(first + 1);
        ASSERT_EQ(global.size(), 90u);
        EXPECT_EQ(std::string(global.begin() + 8, global.begin() + 19), "Stage Right");
        EXPECT_TRUE(std::all_of(global.begin() + 19, global.begin() + 25,
                                [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(global[25], 0x01); // generation 3, no RDM
        EXPECT_EQ(global[34], 1);    // lock off
        EXPECT_EQ(global[35], 1);    // backlight "Always On"
        EXPECT_TRUE(std::all_of(global.begin() + 36, global.end(),
                                [](uint8_t b) { return b == 0; }));

        EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
        EXPECT_FALSE(node.IsModified());
        EXPECT_TRUE(EntriesOf(node).empty());
        EXPECT_EQ(observer.Count(gxEVT_OBJECT_STATUS_CHANGED), 0u);
        krTest::PumpEvents();
        EXPECT_EQ(observer.Count(gxEVT_OBJECT_STATUS_CHANGED), 1u);
    }
}

TEST_F(krZYRNodeProgramTest, OnlyQueuedEntriesAreSentUnlessAll)
{
    struct Case
    {
        const char* name;
        bool all;
        Heard heard;
    };
    // The first port packet after the password is sent twice: its answer arrives in the
    // global step, which sends the port at the port index once more.
    const Case cases[] = {
        {"queued port", false, {"90", "30 1", "30 1"}},
        // Every global property in one packet; each port from its own entry.
        {"all", true, {"90", "20", "30 0", "30 0", "30 1", "30 2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!c.all)
            node.PropertyChanged(node.output.GetName());
        const size_t first = device.GetRequests().size();
        ProgramAndExchange(node, c.all);
        EXPECT_EQ(HeardSince(first), c.heard);
        EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
        EXPECT_TRUE(EntriesOf(node).empty());
    }
}

// For generations 1 and 2 the chain of soft-patched ports used to end the run once it passed
// the last port, dropping the entries still queued (here the name), and reported success.
TEST_F(krZYRNodeProgramTest, Generation2SoftPatchChainGoesOnWithTheQueue)
{
    struct Case
    {
        const char* name;
        bool secondSoftPatched;
        Heard heard;
    };
    const Case cases[] = {
        {"chain passes the last port", true,
         {"90", "30 0", "30 0", "32 0 0", "32 0 1", "32 0 2", "30 1", "32 1 0", "32 1 1",
          "32 1 2", "20", "30 0", "32 0 0", "32 0 1", "32 0 2", "30 1", "32 1 0", "32 1 1",
          "32 1 2"}},
        {"chain ends at a plain port", false,
         {"90", "30 0", "30 0", "32 0 0", "32 0 1", "32 0 2", "30 1", "20", "30 0", "32 0 0",
          "32 0 1", "32 0 2", "30 1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TwoOutputNode programmed;
        const DialogGuard guard{programmed};
        Connect(programmed);
        SoftPatch(programmed.first.GetSettings().output);
        if (c.secondSoftPatched)
            SoftPatch(programmed.second.GetSettings().output);
        programmed.PropertyChanged(programmed.first.GetName());
        RenameInGrid(programmed, "Stage Right");
        const size_t first = device.GetRequests().size();
        ProgramAndExchange(programmed, false);
        EXPECT_EQ(HeardSince(first), c.heard);
        EXPECT_EQ(programmed.GetOperation(), krZYR_OP_IDLE);
        EXPECT_TRUE(EntriesOf(programmed).empty());
    }
}

// A queued name that is neither global nor a port used to send nothing and leave the run
// waiting for an answer that never came.
TEST_F(krZYRNodeProgramTest, EntryOfNoGlobalAndNoPortIsSkipped)
{
    NodeWithNote programmed;
    const DialogGuard guard{programmed};
    Connect(programmed);
    programmed.PropertyChanged(programmed.note.GetName());
    programmed.PropertyChanged(programmed.output.GetName());
    EXPECT_EQ(ProgramAndExchange(programmed, false), "Send ZYR Program Port: PortOutput 1\n");
    EXPECT_EQ(HeardSince(0), (Heard{"90", "30 1", "30 1"}));
    EXPECT_EQ(programmed.GetOperation(), krZYR_OP_IDLE);
}

// The refused allow-programming request used to stay pending while "Wrong Password" was
// open: the time-out sent it again and each refusal raised one more dialog until the device
// was declared lost.
TEST_F(krZYRNodeProgramTest, RefusedPasswordAsksOnceUntilAnswered)
{
    passwordStatus = kRefused;
    RenameInGrid(node, "Stage Right");
    TestZyrNode other;
    const DialogGuard guard{other};
    Connect(other);
    other.PropertyChanged(other.NameProperty().GetName());
    ProgramAndExchange(node, false);
    ProgramAndExchange(other, false);
    // One dialog per node.
    EXPECT_EQ(OpenPasswordDialogs(), 2);
    ASSERT_NE(node.GetDialogHandler().GetDlgById(krZYR_DIALOG_WRONG_PASSWORD), nullptr);
    EXPECT_EQ(node.GetPendingLength(), 0);
    EXPECT_EQ(node.GetOperation(), krZYR_OP_PROGRAM);

    // Well past every resend time-out, and a late refusal: nothing more on the wire, no new
    // dialog, the device stays.
    const size_t heard = device.GetRequests().size();
    std::string console;
    {
        krTest::StdoutCapture capture;
        Tick(node, 60);
        const Bytes refusal = Reply(RequestAt(0));
        node.ReceiveZYRNet(refusal.data(), static_cast<int>(refusal.size()), kDeviceIp);
        console = capture.Text();
    }
    EXPECT_EQ(device.Serve(), 0);
    EXPECT_EQ(device.GetRequests().size(), heard);
    EXPECT_EQ(console, "");
    EXPECT_EQ(OpenPasswordDialogs(), 2);
    EXPECT_NE(node.GetStatus(), krITEM_LOST);

    // Each answer starts again with the text typed; a new refusal asks anew.
    struct Answer
    {
        const char* typed;
        uint8_t status;
        Heard heard;
        int operation;
    };
    const Answer answers[] = {
        {"still", kRefused, {"90"}, krZYR_OP_PROGRAM},
        {"right", kAccepted, {"90", "20", "30 0"}, krZYR_OP_IDLE},
    };
    for (const Answer& answer : answers)
    {
        SCOPED_TRACE(answer.typed);
        auto* dialog = dynamic_cast<krStringDialog*>(
            node.GetDialogHandler().GetDlgById(krZYR_DIALOG_WRONG_PASSWORD));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Wrong Password");
        dialog->GetTextField()->SetValue(answer.typed);
        dialog->SetReturnCode(wxOK);
        dialog->Hide();
        passwordStatus = answer.status;
        const size_t first = device.GetRequests().size();
        {
            krTest::StdoutCapture capture;
            Tick(node);
            link.Exchange(node);
        }
        krTest::PumpEvents();
        EXPECT_EQ(g_Password, answer.typed);
        EXPECT_EQ(HeardSince(first), answer.heard);
        EXPECT_EQ(PasswordIn(RequestAt(first)), answer.typed);
        EXPECT_EQ(node.GetOperation(), answer.operation);
    }
    EXPECT_EQ(node.GetDialogHandler().GetDlgById(krZYR_DIALOG_WRONG_PASSWORD), nullptr);
    EXPECT_EQ(OpenPasswordDialogs(), 1);
}

// The program password used to be replaced before the device answered, so a refused change
// left every later run with a password the device does not know.
TEST_F(krZYRNodeProgramTest, PasswordIsKeptOnlyWhenTheDeviceTakesIt)
{
    struct Row
    {
        const char* name;
        uint8_t status;
        const char* newPassword;
        const char* kept;
        Heard heard;
        const char* console;
    };
    const Row rows[] = {
        {"accepted", kAccepted, "newpw", "newpw", {"90", "A0"},
         "Password programmed for: Stage Left\nProgram Password Done\n"},
        {"accepted, cut to 8 bytes", kAccepted, "newpassword1", "newpassw", {"90", "A0"},
         "Password programmed for: Stage Left\nProgram Password Done\n"},
        {"refused", kRefused, "newpw", "old", {"90"}, "Program Password Done\n"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        g_Password = "old";
        passwordStatus = row.status;
        node.PropertyChanged(node.output.GetName());
        const size_t first = device.GetRequests().size();
        node.ProgramPassword(wxEmptyString, row.newPassword);
        EXPECT_EQ(node.GetOperation(), krZYR_OP_PASSWORD);
        EXPECT_EQ(g_Password, "old");
        std::string console;
        {
            krTest::StdoutCapture capture;
            link.Exchange(node);
            console = capture.Text();
        }
        EXPECT_EQ(console, row.console);
        EXPECT_EQ(HeardSince(first), row.heard);
        EXPECT_EQ(PasswordIn(RequestAt(first)), "old");
        if (row.heard.size() > 1)
        {
            EXPECT_EQ(RequestAt(first + 1).size(), kPasswordLength);
            EXPECT_EQ(PasswordIn(RequestAt(first + 1)), row.kept);
        }
        EXPECT_EQ(g_Password, row.kept);
        EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
        EXPECT_EQ(node.GetPendingPassword(), "");
        // A password change used to end like a programming run, dropping the change queued
        // before it and the node's modified mark although nothing of it was programmed.
        EXPECT_TRUE(node.IsModified());
        EXPECT_EQ(EntriesOf(node), std::vector<wxString>{node.output.GetName()});
        wxDialog* message = node.GetDialogHandler().GetDlgById(krZYR_DIALOG_MESSAGE);
        EXPECT_EQ(message != nullptr, row.status == kRefused);
        if (message)
        {
            EXPECT_TRUE(message->IsShown());
        }
        DestroyDialogs(node);

        // The next programming run sends the password the device holds.
        krTest::ZyrNetRecorder recorder;
        node.SetZyrNetSender(&recorder);
        node.Program(false);
        node.SetZyrNetSender(&link);
        ASSERT_EQ(recorder.Sent().size(), 1u);
        EXPECT_EQ(PasswordIn(recorder.Sent()[0].bytes), row.kept);
    }
}

TEST_F(krZYRNodeProgramTest, PasswordLongerThanItsFieldIsCut)
{
    // The local encoding is UTF-8 here; a character is never split.
    const LocalEncoding utf8("C.UTF-8");
    ASSERT_TRUE(utf8.IsSet());
    struct Row
    {
        const char* password; // UTF-8
        std::string sent;
    };
    const Row rows[] = {
        {"", ""},
        {"abc", "abc"},
        {"abcdefgh", "abcdefgh"},
        {"abcdefghijk", "abcdefgh"},
        {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"},
        {"abcdefg\xC3\xA4", "abcdefg"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.password);
        g_Password = wxString::FromUTF8(row.password);
        node.Program(false);
        ASSERT_EQ(link.last.size(), kPasswordLength);
        EXPECT_EQ(link.last[kPasswordCount], row.sent.size());
        Bytes field(row.sent.begin(), row.sent.end());
        field.resize(8, 0);
        EXPECT_EQ(Bytes(link.last.begin() + kPassword, link.last.end()), field);
    }
}

TEST_F(krZYRNodeProgramTest, EditsQueueOneEntryPerProperty)
{
    std::string console;
    {
        krTest::StdoutCapture capture;
        RenameInGrid(node, "Stage Right");
        RenameInGrid(node, "Stage Centre");
        node.PropertyChanged(node.output.GetName());
        console = capture.Text();
    }
    EXPECT_EQ(console, "Prop already in the update list..\n");
    EXPECT_EQ(EntriesOf(node), (std::vector<wxString>{"GenericName", "PortOutput 1"}));
    EXPECT_TRUE(node.IsModified());
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_STATUS_CHANGED), 0u);
    krTest::PumpEvents();
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_STATUS_CHANGED), 3u);
}

TEST_F(krZYRNodeProgramTest, AddressAndNameEditsReachTheNodeAndItsDevices)
{
    struct Row
    {
        const char* text;
        const char* address;
    };
    const Row rows[] = {
        {"10.1.2.3", "10.1.2.3"},
        {"10.1.2", "10.1.2.3"},      // not four parts: the address stays
        {"192.168.0.77", "192.168.0.77"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        node.IPAddressProperty().SetValue(row.text);
        node.PropertyChanged(node.IPAddressProperty().GetName());
        EXPECT_EQ(node.GetIPAddress(), krNetworkItem::IPStringToUInt32(row.address));
    }

    // An RDM device hanging on the node shows the node's new name; another object does not.
    struct Subscriber : gxObjectWithProperties
    {
        explicit Subscriber(const wxString& kind)
        {
            generic.Init(this, "Generic");
            description.Init(this, "Description", wxPG_LABEL, 0, kind);
            info.Init(this, "Info");
            nodeName.Init(this, "Node", wxPG_LABEL, 0, "old");
            for (gxProperty* property :
                 std::initializer_list<gxProperty*>{&generic, &description, &info, &nodeName})
                AddProperty(property);
        }
        gxCategoryProperty generic;
        gxStringProperty description;
        gxCategoryProperty info;
        gxStringProperty nodeName;
    };
    Subscriber rdmDevice("RDM Device");
    Subscriber fixture("Fixture");
    krTest::EventRecorder deviceEvents;
    rdmDevice.AddReference(&deviceEvents);
    node.GetSubscriberPool()->PushBack(&rdmDevice, false, false);
    node.GetSubscriberPool()->PushBack(&fixture, false, false);
    RenameInGrid(node, "Stage Right");
    EXPECT_EQ(rdmDevice.nodeName.GetValue(), "Stage Right");
    EXPECT_EQ(deviceEvents.Count(gxEVT_OBJECT_CHANGED), 1u);
    EXPECT_EQ(fixture.nodeName.GetValue(), "old");
    node.GetSubscriberPool()->RemoveAll(false, false, false);
    rdmDevice.RemoveReference(&deviceEvents);
}

TEST_F(krZYRNodeProgramTest, UpdateListTakesTheGlobalsTogether)
{
    TestZyrNode other;
    other.AddVerifyPropFailedItem("GenericName", "");
    for (const char* name : {"Bogus", "PortOutput 1", "GenericName", "Node_InformationLock",
                             "GenericUnknown", "PortInput 1"})
        node.AddVerifyPropFailedItem(name, "");
    EXPECT_TRUE(node.IsGlobalProperty("Plan_viewX"));
    EXPECT_FALSE(node.IsGlobalProperty("PortOutput 1"));

    // An entry of no property stays; a global one goes with the global packet.
    EXPECT_EQ(node.GetNextUpdateProp(), "PortOutput 1");
    EXPECT_EQ(node.GetNextUpdateProp(), "GenericName");
    EXPECT_EQ(EntriesOf(node), (std::vector<wxString>{"Bogus", "PortInput 1"}));

    gxPropertyList changed;
    node.GetChangedProperties(&changed);
    EXPECT_EQ(changed, (gxPropertyList{&node.input}));
    EXPECT_TRUE(EntriesOf(node).empty());
    EXPECT_EQ(node.GetNextUpdateProp(), "");
    EXPECT_EQ(EntriesOf(other), (std::vector<wxString>{"GenericName"}));
    other.ClearUpdatePropList();

    node.AddAllPropertiesToUpdateList();
    std::vector<wxString> expected;
    for (gxProperty* property : *node.GetPropertyList())
        if (!property->IsCategory())
            expected.push_back(property->GetName());
    EXPECT_EQ(EntriesOf(node), expected);
}
} // namespace

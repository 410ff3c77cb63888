// Partial node files through the window: saving the selected nodes, and loading a file into
// the nodes of the show, which then program the fake device on 127.0.0.5 over real UDP.
#include "EventRecorder.h"
#include "NodesOnFakeDevices.h"
#include "ShowFileFrameTestSupport.h"

#include "KorvidObjects/NetworkItems/krZYRNode8.h"
#include "KorvidObjects/krNodeServices.h"
#include "KorvidObjects/krSettings.h"
#include "Object/gxEvents.h"
#include "Socket/krNetworkInterfaces.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using Heard = std::vector<std::string>;

constexpr unsigned int kNodeId = 17;
const char kWildcard[] = "Korvid v4 settings(*.krl)|*.krl";
const char kConfirm[] = "Load Partial File: Are you sure you want to load this partial file? "
                        "Nodes in this file will be re-programmed automatically!";

// A node8 of the ID, named, at the address.
std::unique_ptr<krZYRNode8> Node8(unsigned int id, const wxString& name, const wxString& address)
{
    auto node = std::make_unique<krZYRNode8>();
    node->IDProperty().SetValue(id);
    node->NameProperty().SetValue(name);
    node->IPAddressProperty().SetValue(address);
    return node;
}

// A partial file written by hand: the root of the version with one "NetworkItems" section
// holding the items.
void WritePartialFile(const wxString& path, const std::vector<krNetworkItem*>& items,
                      const wxString& version = "4.0")
{
    wxXmlDocument document;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "Korvid");
    root->AddAttribute("version", version);
    document.SetRoot(root);
    auto* section = new wxXmlNode(root, wxXML_ELEMENT_NODE, "NetworkItems");
    gxObjectWithPropertiesPool objects(items.begin(), items.end());
    gxObjectWithProperties::SaveObjectsToXml(section, &objects);
    ASSERT_TRUE(document.Save(path, 2));
}

// The element as a file holds it.
wxString ElementText(const wxXmlNode& element)
{
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(element));
    wxStringOutputStream text;
    document.Save(text, 2);
    return text.GetString();
}

// The element names of the children of an element.
std::vector<wxString> ChildNames(const wxXmlNode* element)
{
    std::vector<wxString> names;
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            names.push_back(child->GetName());
    return names;
}

// The window's show holds the node8 "Stage Left" of ID 17, online at the fake device on
// 127.0.0.5, which acknowledges every request with its opcode.
class MainFramePartialFilesTest : public mainFrameTest::MainFrameTest
{
protected:
    void SetUp() override
    {
        mainFrameTest::MainFrameTest::SetUp();
        ASSERT_TRUE(device.IsOk());
        ASSERT_TRUE(link.IsBound());
        link.prepare = [this](const Bytes& request) {
            const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
            device.SetReply(
                opcode, {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x40, opcode, request[8], request[9]});
            return true;
        };
    }

    void TearDown() override
    {
        if (frame)
            g_Pool->RemoveReference(&poolEvents);
        krTest::ModalAnswers::Clear();
        krNetworkInterfaces::Clear();
        g_Password.clear();
        mainFrameTest::MainFrameTest::TearDown();
    }

    void StartWithNode()
    {
        StartWithoutTimer();
        frame->SetShowFileChooser(std::make_unique<mainFrameTest::ScriptedShowFileChooser>(files));
        krNetworkInterfaces::Set({krTest::ZyrDeviceLink::kProgramIp}, {0xFF000000});
        g_Password = "pass";
        node = Node8(kNodeId, "Stage Left", "127.0.0.5").release();
        node->SetZyrNetSender(&link);
        node->SetIPAddress(device.GetAddress());
        node->SetStatus(krITEM_ONLINE);
        ASSERT_TRUE(g_Pool->PushBack(node, true, false));
        krTest::PumpEvents();
        g_Pool->AddReference(&poolEvents);
    }

    // An object of the show that is not a node: a network item of another maker.
    krNetworkItem* AddPlainItem()
    {
        auto* item = new krNetworkItem;
        item->ItemTypeProperty().SetValue("Art-Net Node");
        item->IDProperty().SetValue(kNodeId);
        EXPECT_TRUE(g_Pool->PushBack(item, true, false));
        return item;
    }

    // Loads the file as the tool does, then lets the device answer the node until its
    // programming ends; what the device heard.
    Heard LoadAndProgram(const wxString& path)
    {
        frame->PartiallyLoad(path);
        frame->GetMainTimer().Stop();
        return ProgramHeard();
    }

    Heard ProgramHeard()
    {
        link.Exchange(*node);
        device.Serve();
        return mainFrameTest::RequestNames(device.GetRequests(), 0);
    }

    // What a program of every property sends: the password, the global settings, the first
    // port, then every port.
    Heard EverythingProgrammed() const
    {
        Heard heard = {"90", "20", "30 0"};
        for (size_t port = 0; port < node->GetDMXPortList()->size(); ++port)
            heard.push_back("30 " + std::to_string(port));
        return heard;
    }

    std::vector<krNetworkItem*> Items() const { return mainFrameTest::NetworkItems(); }

    size_t AddedNotices() const
    {
        size_t count = 0;
        for (const krTest::EventRecorder::Record& record : poolEvents.events)
            count += record.type == gxEVT_POOL_CHANGED && record.value == gxPOOL_OBJECT_ADDED;
        return count;
    }

    krTest::FakeZyrDevice device;
    krTest::ZyrDeviceLink link{device};
    krTest::EventRecorder poolEvents;
    krZYRNode8* node = nullptr;
    mainFrameTest::ScriptedShowFileChooser::Script files;
    krTest::TempDir folder;
};

// With the node and another maker's item selected, the file holds the node alone, in a show file's
// root of version 4.0 with no other section; ".krl" is added to the chosen name and the file is
// written in place (nothing else is left in the folder). The show's path stays as it was.
TEST_F(MainFramePartialFilesTest, SavesTheSelectedNodesOnly)
{
    StartWithNode();
    krNetworkItem* plain = AddPlainItem();
    node->Select(true, false);
    plain->Select(true, false);
    files.answers = {folder.File("Config")};

    wxCommandEvent command(wxEVT_MENU, 6043);
    EXPECT_TRUE(frame->ProcessWindowEvent(command));

    EXPECT_EQ(files.asked, std::vector<wxString>{wxString::Format(
                               "Save file as|NodeConfig.krl|%s|%ld", kWildcard, long(wxFD_SAVE))});
    wxArrayString written;
    wxDir::GetAllFiles(folder.Path(), &written, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], folder.File("Config.krl"));
    wxXmlDocument document;
    ASSERT_TRUE(document.Load(folder.File("Config.krl")));
    const wxXmlNode* root = document.GetRoot();
    EXPECT_EQ(root->GetName(), "Korvid");
    EXPECT_EQ(root->GetAttribute("version"), "4.0");
    EXPECT_FALSE(root->HasAttribute("read-only"));
    ASSERT_EQ(ChildNames(root), std::vector<wxString>{"NetworkItems"});
    EXPECT_EQ(ChildNames(root->GetChildren()), std::vector<wxString>{"NetworkItem"});
    wxXmlNode byNode(wxXML_ELEMENT_NODE, "NetworkItems");
    node->SaveToXml(&byNode);
    EXPECT_EQ(ElementText(*root->GetChildren()->GetChildren()), ElementText(*byNode.GetChildren()));
    EXPECT_EQ(frame->GetCurrentShowPath(), "");
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
}

// Without a node among the selection (nothing, or another maker's item) the user is told and no
// file is asked for.
TEST_F(MainFramePartialFilesTest, WithoutSelectedNodesSaysSo)
{
    StartWithNode();
    krNetworkItem* plain = AddPlainItem();
    for (const bool plainSelected : {false, true})
    {
        SCOPED_TRACE(plainSelected);
        plain->Select(plainSelected, false);
        krTest::ModalAnswers::Clear();
        krTest::ModalAnswers::Push(wxID_OK);
        frame->PartiallySave();
        EXPECT_EQ(krTest::ModalAnswers::Seen(),
                  std::vector<wxString>{
                      "Save Partial File: Please first select one or more network items."});
        EXPECT_TRUE(files.asked.empty());
    }
}

// A partial file that cannot be written used to fail without a word; the user is told where
// and why, and nothing is left behind.
TEST_F(MainFramePartialFilesTest, AFileThatCannotBeWrittenIsReported)
{
    StartWithNode();
    node->Select(true, false);
    const wxString path = folder.File("missing/Config.krl");
    files.answers = {path};
    krTest::ModalAnswers::Push(wxID_OK);
    frame->PartiallySave();

    ASSERT_EQ(krTest::ModalAnswers::Seen().size(), 1u);
    const wxString told = krTest::ModalAnswers::Seen()[0];
    EXPECT_TRUE(told.StartsWith("Error: The partial file could not be saved to '" + path + "'"))
        << told;
    EXPECT_TRUE(told.Contains("No such file or directory")) << told;
    EXPECT_FALSE(wxDirExists(folder.File("missing")));
}

// The node menu's "Partially Save" is the window's.
TEST_F(MainFramePartialFilesTest, TheNodeMenuSavesThroughTheWindow)
{
    StartWithNode();
    node->Select(true, false);
    files.answers = {folder.File("Menu.krl")};
    wxCommandEvent event(wxEVT_MENU, krID_PARTIALLY_SAVE);
    node->OnContextResult(event, frame);

    EXPECT_EQ(files.asked.size(), 1u);
    EXPECT_TRUE(wxFileExists(folder.File("Menu.krl")));
}

// A file saved from the show and loaded back after the node was changed: the node takes its
// configuration and its name back, stays the show's only item and programs every property on
// the wire. A path given (the user tool's entry) asks nothing; the application runs again
// afterwards.
TEST_F(MainFramePartialFilesTest, LoadingMergesIntoTheNodeAndProgramsIt)
{
    StartWithNode();
    krBasePortProperty& port = *node->GetDMXPortList()->at(0);
    port.SetPortFromString("o,s,s7");
    node->Select(true, false);
    const wxString path = folder.File("NodeConfig.krl");
    files.answers = {path};
    frame->PartiallySave();
    node->NameProperty().SetValue("Changed");
    port.SetPortFromString("i,s,s9");

    EXPECT_EQ(LoadAndProgram(path), EverythingProgrammed());

    EXPECT_EQ(Items(), std::vector<krNetworkItem*>{node});
    EXPECT_EQ(node->NameProperty().GetValue(), "Stage Left");
    EXPECT_EQ(port.GetPortConfig(), "o,s,7 sACN");
    EXPECT_EQ(AddedNotices(), 0u);
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
    EXPECT_EQ(files.asked.size(), 1u);
    EXPECT_FALSE(g_ApplicationPaused);
}

// A node of an ID the show lacks is added, announced once; the node of the show is left alone.
TEST_F(MainFramePartialFilesTest, AnUnknownIdIsAddedWithOneNotice)
{
    StartWithNode();
    const std::unique_ptr<krZYRNode8> other = Node8(kNodeId + 1, "Truss", "10.0.1.9");
    const wxString path = folder.File("Other.krl");
    WritePartialFile(path, {other.get()});

    EXPECT_EQ(LoadAndProgram(path), Heard{});
    krTest::PumpEvents();

    const std::vector<krNetworkItem*> items = Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->NameProperty().GetValue(), "Truss");
    EXPECT_EQ(items[1]->GetID(), kNodeId + 1);
    EXPECT_EQ(items[1]->GetStatus(), krITEM_LOADED);
    EXPECT_EQ(AddedNotices(), 1u);
    EXPECT_EQ(node->NameProperty().GetValue(), "Stage Left");
}

// Only version "4.0" is read: another is refused with the version message and changes nothing.
TEST_F(MainFramePartialFilesTest, AnotherVersionIsRefused)
{
    StartWithNode();
    const std::unique_ptr<krZYRNode8> saved = Node8(kNodeId, "Truss", "127.0.0.5");
    const std::unique_ptr<krZYRNode8> other = Node8(kNodeId + 1, "Other", "10.0.1.9");
    const wxString path = folder.File("Newer.krl");
    WritePartialFile(path, {saved.get(), other.get()}, "4.1");
    krTest::ModalAnswers::Push(wxID_OK);

    EXPECT_EQ(LoadAndProgram(path), Heard{});

    EXPECT_EQ(krTest::ModalAnswers::Seen(),
              std::vector<wxString>{
                  "Error: Wrong file version. Only Korvid Version 4 files can be opened"});
    EXPECT_EQ(Items(), std::vector<krNetworkItem*>{node});
    EXPECT_EQ(node->NameProperty().GetValue(), "Stage Left");
    EXPECT_FALSE(g_ApplicationPaused);
}

// Partial loading of an unreadable file used to end without a word; each is now reported with
// the reason (a foreign root too), and nothing is loaded.
TEST_F(MainFramePartialFilesTest, AFileThatCannotBeReadIsReported)
{
    StartWithNode();
    const struct
    {
        const char* file;
        const char* bytes;
        const char* told;
    } cases[] = {
        {"Missing.krl", nullptr, "The show file '%s' does not exist."},
        {"Text.krl", "not xml", "The show file '%s' can't be read: it is not an XML file."},
        {"Foreign.krl", "<Other version=\"4.0\"><NetworkItems/></Other>",
         "'%s' is not a Korvid show file."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const wxString path = folder.File(c.file);
        if (c.bytes)
            krTest::WriteBytes(path, c.bytes);
        krTest::ModalAnswers::Clear();
        krTest::ModalAnswers::Push(wxID_OK);
        EXPECT_EQ(LoadAndProgram(path), Heard{});
        EXPECT_EQ(krTest::ModalAnswers::Seen(),
                  std::vector<wxString>{"Error: " + wxString::Format(c.told, path)});
        EXPECT_EQ(Items(), std::vector<krNetworkItem*>{node});
        EXPECT_FALSE(g_ApplicationPaused);
    }
}

// A whole show file loaded as a partial file gives its network items only: its universes stay
// out, and the show's path is not touched.
TEST_F(MainFramePartialFilesTest, AShowFileAppliesItsNetworkItemsOnly)
{
    StartWithNode();
    const wxString show = folder.File("Show.krl");
    auto* universe = new krUniverse;
    universe->IDProperty().SetValue(3);
    ASSERT_TRUE(g_Pool->PushBack(universe, true, false));
    ASSERT_TRUE(frame->SaveFile(show, false));
    g_Pool->Remove(universe, true, true, true);
    const wxString other = folder.File("Other.krl");
    ASSERT_TRUE(frame->SaveFile(other, false));
    node->NameProperty().SetValue("Changed");

    EXPECT_EQ(LoadAndProgram(show), EverythingProgrammed());

    EXPECT_EQ(node->NameProperty().GetValue(), "Stage Left");
    gxObjectWithPropertiesPool universes;
    g_Pool->GetFilteredPool(&universes, "GenericDescription==Universe");
    EXPECT_TRUE(universes.empty());
    EXPECT_EQ(Items(), std::vector<krNetworkItem*>{node});
    EXPECT_EQ(frame->GetCurrentShowPath(), other);
}

// The menu's "Partially Load" asks to save changes, for the file (the show's path as default)
// and to confirm; Cancel at any of them loads nothing, Yes saves the show first. The
// application runs again after each.
TEST_F(MainFramePartialFilesTest, TheMenuAsksBeforeLoading)
{
    const wxString path = folder.File("NodeConfig.krl");
    const wxString show = folder.File("Show.krl");
    const wxString save = "Load Partial File: Save Changes?";
    const auto open = [](const wxString& defaultFile) {
        return wxString::Format("Open file|%s|%s|%ld", defaultFile, kWildcard,
                                long(wxFD_OPEN | wxFD_FILE_MUST_EXIST));
    };
    const wxString saveAs =
        wxString::Format("Save file as|Korvid.krl|%s|%ld", kWildcard, long(wxFD_SAVE));
    const struct
    {
        const char* name;
        std::vector<int> answers;
        std::vector<wxString> chosen;
        std::vector<wxString> seen;
        std::vector<wxString> asked;
        bool loaded;
    } cases[] = {
        {"cancel saving", {wxID_CANCEL}, {}, {save}, {}, false},
        {"cancel the file", {wxID_NO}, {""}, {save}, {open("")}, false},
        {"cancel confirming", {wxID_NO, wxID_CANCEL}, {path}, {save, kConfirm}, {open("")}, false},
        {"load", {wxID_NO, wxID_OK}, {path}, {save, kConfirm}, {open("")}, true},
        {"save first",
         {wxID_YES, wxID_OK},
         {show, path},
         {save, kConfirm},
         {saveAs, open(show)},
         true},
    };
    StartWithNode();
    const std::unique_ptr<krZYRNode8> saved = Node8(kNodeId, "Truss", "127.0.0.5");
    WritePartialFile(path, {saved.get()});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        node->NameProperty().SetValue("Stage Left");
        krTest::ModalAnswers::Clear();
        for (const int answer : c.answers)
            krTest::ModalAnswers::Push(answer);
        files.asked.clear();
        files.answers.assign(c.chosen.begin(), c.chosen.end());

        wxCommandEvent command(wxEVT_MENU, 6044);
        EXPECT_TRUE(frame->ProcessWindowEvent(command));
        frame->GetMainTimer().Stop();

        EXPECT_EQ(krTest::ModalAnswers::Seen(), c.seen);
        EXPECT_EQ(files.asked, c.asked);
        EXPECT_EQ(node->NameProperty().GetValue(), c.loaded ? "Truss" : "Stage Left");
        EXPECT_EQ(Items().size(), 1u);
        EXPECT_FALSE(g_ApplicationPaused);
    }
    EXPECT_TRUE(wxFileExists(show));
}
} // namespace

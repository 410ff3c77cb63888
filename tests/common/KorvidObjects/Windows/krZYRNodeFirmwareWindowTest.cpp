/*
 * Runs krZYRNode::CheckFirmware against a loopback HTTP server, or against a fetcher double that
 * does no networking, and checks which nodes it offers for an update and what it leaves on disk.
 * The fixture fills an object pool with four nodes and one plain item, points the global server
 * setting at the loopback server and TMPDIR at a folder of its own. A check then runs from the
 * setting through the download and the unpacking to ShowUpdatableNodes, which the services double
 * records. The server setting, the message function and the node factory are shared by the whole
 * process, so the teardown puts them back after a test.
 */
#include "../NodeServicesDouble.h"
#include "LogRecorder.h"
#include "LoopbackHttpServer.h"
#include "ScopedFetchOptions.h"
#include "TestSupport.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/krFirmwareFetcher.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krZYRNode.h"
#include "Update/gxFileDownloader.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/timer.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using krTest::LoopbackHttpServer;
using krTest::MakeZip;
using krTest::TempDir;

// Starts with a slash because the check appends it to the server. The same constant is the path
// served and the path expected in the recorded requests.
constexpr char kArchivePath[] = "/downloads/firmware/korvid/Firmware_Korvid.zip";

// Returns null when the item type yields no krZYRNode. The callers register the node models before
// they come here.
std::unique_ptr<krZYRNode> MakeNode(const wxString& itemType, const wxString& version,
                                    unsigned int id = 0)
{
    std::unique_ptr<krNetworkItem> item = krNetworkItem::GetNewNetworkItemForString(itemType);
    auto* node = dynamic_cast<krZYRNode*>(item.get());
    if (!node)
        return nullptr;
    // Ownership is given up only after the cast has succeeded. On the early return above, the item
    // is still owned by its pointer and is destroyed with it.
    item.release();
    node->SoftwareVersionProperty().SetValue(version);
    node->IDProperty().SetValue(id);
    return std::unique_ptr<krZYRNode>(node);
}

// Records the nodes the check would show.
class FirmwareServices : public krTest::NodeServicesDouble
{
public:
    void ShowUpdatableNodes(const std::vector<krZYRNode*>& nodes) override
    {
        // Keeps one list per call, so a test can tell a check that showed nothing (no entry) from
        // one that showed an empty list (one empty entry).
        shown.push_back(nodes);
    }

    std::vector<std::vector<krZYRNode*>> shown;
};

// Stands in for the HTTP fetcher while it lives and records what it was asked.
class FetcherDouble : public krFirmwareFetcher
{
public:
    // Replace hands back the fetcher that was in place, and the destructor installs it again, so
    // the swap lasts exactly as long as this object.
    FetcherDouble() : m_before(Replace(this)) {}
    ~FetcherDouble() override { Replace(m_before); }

    wxString DownloadFile(const wxString& folder, const wxString& url) override
    {
        urls.push_back(url);
        folders.push_back(folder);
        struct stat info
        {
        };
        // The mode has to be read during the call, because the folder is gone once the check
        // returns. The mask drops the file type and keeps the permission and special bits, and -1
        // stands for a folder that could not be examined.
        folderModes.push_back(stat(folder.fn_str(), &info) == 0 ? int(info.st_mode & 07777) : -1);
        return wxString();
    }
    bool UnzipFile(const wxString&, const wxString&, const wxString&) override { return false; }

    // The three lists grow together: entry i of each belongs to the same DownloadFile call.
    std::vector<wxString> urls;
    std::vector<wxString> folders;
    std::vector<int> folderModes;

private:
    krFirmwareFetcher* m_before;
};

class ZYRNodeFirmwareTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.IsListening());
        krRegisterNodeModels();
        g_FirmwareServer = wxString::FromUTF8(m_server.HostAndPort());
        // Answers wxOK at once, so no box waits for a user, and records "caption: text". The
        // function captures this fixture, which is why TearDown must put the former one back
        // before the fixture is destroyed.
        m_messageBefore = gxFileDownloader::SetMessageFunction(
            [this](const wxString& text, const wxString& caption, long) {
                messages.push_back(caption + ": " + text);
                return wxOK;
            });
        // Tests address these by position through Node(): 0 is node8, 1 is node8r/tg, 2 is node4
        // with the unknown version "-", and 3 is node2.
        m_nodes.push_back(MakeNode("ZYR Korvid node8", "1.5", 12));
        m_nodes.push_back(MakeNode("ZYR Korvid node8r/tg", "2.0", 0));
        m_nodes.push_back(MakeNode("ZYR Korvid node4", "-", 3));
        m_nodes.push_back(MakeNode("ZYR Korvid node2", "3.1", 4));
        for (const auto& node : m_nodes)
        {
            ASSERT_TRUE(node);
            // The pool gets plain pointers. They stay valid because the nodes live on the heap and
            // m_nodes keeps them until the fixture ends.
            objects.push_back(node.get());
        }
        // Not a ZYR node: never listed.
        m_plain = std::make_unique<krNetworkItem>();
        objects.push_back(m_plain.get());
    }

    void TearDown() override
    {
        gxFileDownloader::SetMessageFunction(std::move(m_messageBefore));
        g_FirmwareServer.clear();
        krNetworkItemFactory::Clear();
    }

    void ServeArchive(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        m_server.Serve(kArchivePath, MakeZip(entries));
    }

    krZYRNode* Node(size_t index) const { return m_nodes[index].get(); }

    // Whether the system's temporary folder is as empty as the test made it.
    bool TempIsEmpty() const
    {
        // A folder that cannot be opened counts as not empty, so a wrong path cannot pass for a
        // clean one. Hidden entries and folders are included, or a leftover folder with a leading
        // dot would be missed.
        wxDir dir(m_temp.Path());
        wxString name;
        return dir.IsOpened() &&
               !dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    }

    // Must stay above m_tmpdir, whose initializer reads this path. Members are destroyed in
    // reverse order, so the variable is restored before the folder object goes.
    TempDir m_temp;
    // The check's private folder is made under the system's temporary folder, which is this.
    krTest::ScopedEnv m_tmpdir{"TMPDIR", m_temp.Path().utf8_str()};
    LoopbackHttpServer m_server;
    FirmwareServices services;
    std::vector<wxString> messages;
    gxObjectWithPropertiesPool objects;

private:
    std::vector<std::unique_ptr<krZYRNode>> m_nodes;
    std::unique_ptr<krNetworkItem> m_plain;
    gxFileDownloader::MessageFunction m_messageBefore;
};

TEST_F(ZYRNodeFirmwareTest, TheArchiveNamesItsDevicesAndTheNodesThatCanBeUpdatedAreShown)
{
    // The device is the part of the file name before the underscore and the number ends at the
    // first dot: node8_207.dfu gives node8 and 207, node8r_2.1.0.dfu gives node8r and 2. The last
    // two names do not end in .dfu and are skipped.
    ServeArchive({{"node8_207.dfu", "a"},
                  {"firmware/node8r_2.1.0.dfu", "b"},
                  {"readme.txt", "not firmware"},
                  {"node2_3.dfu.txt", "not firmware either"}});
    krTest::StdoutCapture console;

    EXPECT_TRUE(krZYRNode::CheckFirmware(&objects));

    const std::string text = console.Text();
    EXPECT_NE(text.find("node8_207.dfu\nnode8\n207\n"), std::string::npos) << text;
    EXPECT_NE(text.find("node8r_2.1.0.dfu\nnode8r\n2\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("readme"), std::string::npos) << text;
    EXPECT_EQ(text.find("node2"), std::string::npos) << text;
    // node8 and node8r by their firmware names, node4 for its unknown version; node2 has
    // nothing in the archive.
    ASSERT_EQ(services.shown.size(), 1u);
    EXPECT_EQ(services.shown[0], (std::vector<krZYRNode*>{Node(0), Node(1), Node(2)}));
    EXPECT_EQ(m_server.Requests(), std::vector<std::string>{kArchivePath});
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(ZYRNodeFirmwareTest, DeviceNamesCompareExactly)
{
    // "node8" is a prefix of "node8r", so a comparison by prefix would wrongly list Node(0).
    // Node(2) appears again for its unknown version.
    ServeArchive({{"node8r_2.1.0.dfu", "b"}});
    krTest::StdoutCapture console;

    EXPECT_TRUE(krZYRNode::CheckFirmware(&objects));

    ASSERT_EQ(services.shown.size(), 1u);
    EXPECT_EQ(services.shown[0], (std::vector<krZYRNode*>{Node(1), Node(2)}))
        << "node8 is not listed against a node8r archive";
}

TEST_F(ZYRNodeFirmwareTest, WithoutUpdatableNodesNothingIsShown)
{
    ServeArchive({{"readme.txt", "no firmware"}});
    // node4 starts with the version "-", which gets it listed whatever the archive holds. It needs
    // a known version here for the list to be empty.
    Node(2)->SoftwareVersionProperty().SetValue("1.0");
    krTest::StdoutCapture console;

    EXPECT_TRUE(krZYRNode::CheckFirmware(&objects));

    EXPECT_TRUE(services.shown.empty());
    EXPECT_EQ(console.Text(), "");
    EXPECT_TRUE(TempIsEmpty());
}

// The archive used to be unpacked into a "Temp" folder of the resources folder, which is
// shared and read-only, and a failed check left the folder and the download behind.
TEST_F(ZYRNodeFirmwareTest, EveryPathRemovesThePrivateFolder)
{
    const struct
    {
        const char* what;
        const char* archive; // null: not served
        bool result;
        std::vector<wxString> messages;
        size_t errors;
    } cases[] = {
        {"download fails",
         nullptr,
         false,
         {"I'm sorry..: Could not connect to the Library Server"},
         0},
        {"unpacking fails", "no zip at all", false, {}, 1},
        {"success", "", true, {}, 0},
    };
    // The order of the rows matters: they share one server, and the failing download needs the
    // path not yet served. Messages, shown lists and the log recorder start afresh in each round,
    // so the counts belong to one row.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.archive)
            m_server.Serve(kArchivePath,
                           *c.archive ? std::string(c.archive) : MakeZip({{"node8_207.dfu", "a"}}));
        messages.clear();
        services.shown.clear();
        krTest::LogRecorder log;
        krTest::StdoutCapture console;

        EXPECT_EQ(krZYRNode::CheckFirmware(&objects), c.result);

        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(log.errors.size(), c.errors);
        EXPECT_EQ(services.shown.size(), c.result ? 1u : 0u);
        EXPECT_TRUE(TempIsEmpty());
    }
}

TEST_F(ZYRNodeFirmwareTest, TheServerIsASettingAndFetchingGoesThroughTheFetcher)
{
    FetcherDouble fetcher;
    const std::pair<const char*, const char*> cases[] = {
        {"downloads.example.test", "http://downloads.example.test"},
        {"127.0.0.1:8080/", "http://127.0.0.1:8080"},
        {" https://secure.example.test ", "https://secure.example.test"},
    };
    for (const auto& [setting, server] : cases)
    {
        SCOPED_TRACE(setting);
        g_FirmwareServer = setting;
        fetcher.urls.clear();
        fetcher.folders.clear();
        fetcher.folderModes.clear();

        // The double hands back no file name, so the check ends as a failed download, yet it still
        // has to remove its folder.
        EXPECT_FALSE(krZYRNode::CheckFirmware(&objects));

        EXPECT_EQ(fetcher.urls, std::vector<wxString>{wxString(server) + kArchivePath});
        ASSERT_EQ(fetcher.folders.size(), 1u);
        EXPECT_TRUE(fetcher.folders[0].StartsWith(m_temp.Path() + "/"));
        EXPECT_TRUE(fetcher.folders[0].EndsWith("/"));
        EXPECT_EQ(fetcher.folderModes[0], 0700) << "a folder of this user's own";
        EXPECT_TRUE(TempIsEmpty());
    }
    EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(ZYRNodeFirmwareTest, AnEmptySettingTellsTheUserAndFetchesNothing)
{
    FetcherDouble fetcher;
    // A setting of blanks alone is treated as not set. The user is told through the services
    // notice, not through the download's message function.
    for (const char* setting : {"", "   "})
    {
        SCOPED_TRACE(setting);
        g_FirmwareServer = setting;
        services.notices.clear();

        EXPECT_FALSE(krZYRNode::CheckFirmware(&objects));

        ASSERT_EQ(services.notices.size(), 1u);
        EXPECT_EQ(services.notices[0].title, "Check Firmware");
        EXPECT_TRUE(services.notices[0].text.StartsWith("No firmware server is set."));
    }
    EXPECT_TRUE(fetcher.urls.empty());
    EXPECT_TRUE(TempIsEmpty());
}

// Works without the fixture, so it registers the models and clears the factory itself.
TEST(ZYRNodeFirmware, HasLatestFirmwareAsksForTheDeviceNameOrAnUnknownVersion)
{
    krRegisterNodeModels();
    const wxArrayString devices = [] {
        wxArrayString names;
        names.Add("node8r");
        names.Add("node2");
        return names;
    }();
    const wxArrayString versions = [] {
        wxArrayString numbers;
        numbers.Add("2");
        numbers.Add("5");
        return numbers;
    }();
    // A listed device name or the version "-" gives 1. The version numbers are not compared: node2
    // at "5" still gives 1 although the archive also holds 5.
    const struct
    {
        const char* itemType;
        const char* version;
        int expected;
    } cases[] = {
        {"ZYR Korvid node8", "1.0", -1},    {"ZYR Korvid node8", "-", 1},
        {"ZYR Korvid node8r/tg", "9.9", 1}, {"ZYR Korvid node2", "5", 1},
        {"ZYR Korvid node4", "1.0", -1},    {"ZYR Korvid node4", "", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.itemType) + " " + c.version);
        const std::unique_ptr<krZYRNode> node = MakeNode(c.itemType, c.version);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->HasLatestFirmware(devices, versions), c.expected);
    }
    krNetworkItemFactory::Clear();
}

// The check used to download on the user-interface thread, where a server sending 2 bytes a
// second held the window for good. It now downloads behind a progress window while the
// user-interface thread goes on, and gives up at the deadline with a message.
TEST_F(ZYRNodeFirmwareTest, ATrickleIsGivenUpAtTheDeadlineAndTheUserIsTold)
{
    m_server.Trickle(kArchivePath, std::string(1000, 'f'));
    gxFetchOptions options;
    // The expected message below names these 2 seconds, so the two must be changed together.
    options.deadline = std::chrono::seconds(2);
    const krTest::ScopedFetchOptions limits(options);
    int ticks = 0;
    wxTimer ticker;
    ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    // Timer events arrive only while this thread dispatches events. Two seconds at 50 ms make
    // about 40 ticks, so more than 10 leaves room for a slow machine, while a blocked thread would
    // count none.
    ticker.Start(50);

    EXPECT_FALSE(krZYRNode::CheckFirmware(&objects));

    EXPECT_GT(ticks, 10) << "the user-interface thread went on meanwhile";
    EXPECT_EQ(messages, std::vector<wxString>{"I'm sorry..: The server did not send the whole "
                                              "file within 2 seconds. The download was given "
                                              "up."});
    EXPECT_TRUE(services.shown.empty());
    EXPECT_TRUE(TempIsEmpty());
}
} // namespace

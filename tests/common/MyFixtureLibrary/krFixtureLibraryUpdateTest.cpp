// Downloading the fixture library from the library server: the archive, served by Python's own
// HTTP server, replaces the library's files.
#include "DialogScript.h"
#include "LogRecorder.h"
#include "LoopbackHttpServer.h"
#include "PicturePixels.h"
#include "PythonHttpServer.h"
#include "PythonZip.h"
#include "ScopedFetchOptions.h"
#include "StalledServer.h"
#include "TestSupport.h"

#include "Dialog/gxDialogHandler.h"
#include "Dialog/gxMessageDialog.h"
#include "KorvidObjects/krSettings.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Update/gxFetchProgress.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using krTest::Strings;
using krTest::TempDir;

const char kOldLibrary[] = "manufacturer = \"Old Works\"\n"
                           "fixture = \"Dimmer\"\n"
                           "parameter = \"Intensity\"\n";
const char kNewLibrary[] = "manufacturer = \"New Works\"\n"
                           "fixture = \"Spot\", \"Basic\"\n"
                           "parameter = \"Intensity\"\n"
                           "parameter = \"Pan\"\n";

const wxString kWarning =
    "Warning!: This will overwrite the current fixture library!\nTo prevent overwriting your "
    "custom Fixture Library, make a copy and set the \"Custom Fixture Library\"-path in the "
    "Preferences.";
const wxString kOffer = "Hmmm..: Could not find a Fixture Library. Should I download the latest "
                        "library and configure the path? You need an active internet "
                        "connection for this.";
const wxString kSorry = "I'm sorry..: Could not connect to the Library Server, URL is invalid";
const wxString kFinished = "Update Fixture Library: Finished updating the Fixture Library";
const wxString kTooSlow = "I'm sorry..: The Library Server did not send the library within 2 "
                          "seconds. The download was given up; the library is as it was.";

constexpr char kPrimary[] = "downloads/Fixture Library.zip";
constexpr char kFallback[] = "Fixture Library.zip";

// A Python line that writes one entry.
std::string Entry(const std::string& name, const std::string& data)
{
    std::string hex;
    for (const unsigned char c : data)
    {
        const char digits[] = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return "z.writestr('" + name + "', bytes.fromhex('" + hex + "'))\n";
}

// The published library: its files in a folder of their own and a sub-folder, with folder
// entries, as the maker packs it.
const std::string kPublished =
    Entry("Fixture Library/", "") + Entry("Fixture Library/fixture.txt", kNewLibrary) +
    Entry("Fixture Library/parameter.txt", "basic = \"Pan\"\n") +
    Entry("Fixture Library/Docs/", "") + Entry("Fixture Library/Docs/readme.txt", "read me") +
    Entry("changes.txt", "what changed");

// Every file and folder below the folder, by relative path: a file with its bytes, a folder as
// "<folder>".
std::map<std::string, std::string> Snapshot(const wxString& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> items;
    const fs::path root(folder.ToStdString());
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(root))
    {
        const std::string name = fs::relative(item.path(), root).string();
        items[name] = item.is_directory() ? std::string("<folder>")
                                          : krTest::ReadBytes(wxString(item.path().string()));
    }
    return items;
}

// The names of the archive's entries as the system's unzip lists them.
std::vector<std::string> UnzipListing(const wxString& archive)
{
    std::vector<std::string> names;
    FILE* listing = popen(("unzip -Z1 '" + archive.ToStdString() + "'").c_str(), "r");
    if (!listing)
        return names;
    char line[4096];
    while (std::fgets(line, sizeof line, listing))
    {
        std::string name(line);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
            name.pop_back();
        names.push_back(name);
    }
    pclose(listing);
    return names;
}

// One modal message dialog as it was asked.
struct Asked
{
    wxString text; // "caption: message"
    long style;
};

class FixtureLibraryUpdateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.IsListening());
        ASSERT_TRUE(wxMkdir(LibraryFolder()));
        krTest::WriteBytes(LibraryFile(), kOldLibrary);
        krTest::WriteBytes(LibraryFolder() + "/my notes.txt", "mine");
        g_LibraryLocation = LibraryFile();
        g_CustomLibraryLocation.clear();
        g_FixtureLibraryServer = m_server.Url();

        m_owner = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(50, 50), wxSize(600, 400));
        m_owner->Show();
        krTest::PumpEvents();
        m_handler = std::make_unique<gxDialogHandler>(m_owner);
        m_library = std::make_unique<krFixtureLibrary>(m_owner);
        m_library->SetDialogHandler(m_handler.get());

        m_updaterBefore =
            krFixtureLibrary::SetPathUpdater([this] { pathUpdates.push_back(g_LibraryLocation); });
        m_messageBefore = gxFixtureLibrary::SetMessageFunction(
            [this](const wxString& text, const wxString& caption) {
                libraryMessages.push_back(caption + ": " + text);
            });
    }

    void TearDown() override
    {
        EXPECT_TRUE(answers.empty()) << "an answer was not asked for";
        krFixtureLibrary::SetPathUpdater(std::move(m_updaterBefore));
        gxFixtureLibrary::SetMessageFunction(std::move(m_messageBefore));
        m_library.reset();
        m_handler.reset();
        m_owner->Destroy();
        wxTheApp->ProcessIdle();
    }

    wxString LibraryFolder() const { return m_dir.File("Library"); }
    wxString LibraryFile() const { return LibraryFolder() + "/fixture.txt"; }

    // Writes an archive with Python's zip writer where the server serves path.
    void Publish(const std::string& path, const std::string& snippet)
    {
        const wxString file = m_served.File(path);
        wxFileName::Mkdir(wxFileName(file).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(krTest::WritePythonZip(file.ToStdString(), snippet));
    }

    // The message dialogs shown through the handler, as "caption: message".
    std::vector<wxString> Shown() const
    {
        std::vector<wxString> texts;
        for (const gxMessageDialog* dialog : ShownDialogs())
            texts.push_back(dialog->GetTitle() + ": " + MessageOf(dialog));
        return texts;
    }

    std::vector<gxMessageDialog*> ShownDialogs() const
    {
        std::vector<gxMessageDialog*> dialogs;
        for (wxWindow* child : m_owner->GetChildren())
            if (auto* dialog = dynamic_cast<gxMessageDialog*>(child); dialog && dialog->IsShown())
                dialogs.push_back(dialog);
        return dialogs;
    }

    template <class T>
    static T* Find(const wxWindow* root)
    {
        for (wxWindow* child : root->GetChildren())
        {
            if (auto* found = dynamic_cast<T*>(child))
                return found;
            if (T* deeper = Find<T>(child))
                return deeper;
        }
        return nullptr;
    }

    static wxString MessageOf(const wxWindow* dialog)
    {
        const wxStaticText* text = Find<wxStaticText>(dialog);
        return text ? text->GetLabel() : wxString();
    }

    // Whether the dialog shows the library's logo.
    bool ShowsLogo(const wxWindow* dialog) const
    {
        const wxStaticBitmap* picture = Find<wxStaticBitmap>(dialog);
        return picture && krTest::SamePixels(picture->GetBitmap().ConvertToImage(),
                                             wxBitmap(m_library->GetLogo()).ConvertToImage());
    }

    // Answers the modal message dialogs with the queued answers and records them.
    krTest::DialogScript<wxMessageDialog> m_script{[this](wxMessageDialog& dialog) {
        asked.push_back(
            {dialog.GetCaption() + ": " + dialog.GetMessage(), dialog.GetMessageDialogStyle()});
        if (answers.empty())
        {
            ADD_FAILURE() << "unexpected message: " << dialog.GetMessage();
            return int(wxID_CANCEL);
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }};
    std::deque<int> answers;
    std::vector<Asked> asked;

    // The documents folder is the home folder's (no desktop folder settings there).
    TempDir m_home;
    krTest::ScopedEnv m_homeEnv{"HOME", m_home.Path().utf8_str()};
    krTest::ScopedEnv m_configEnv{"XDG_CONFIG_HOME", (m_home.Path() + "/.config").utf8_str()};
    TempDir m_dir;
    TempDir m_served;
    krTest::PythonHttpServer m_server{m_served.Path().ToStdString()};
    wxFrame* m_owner = nullptr;
    std::unique_ptr<gxDialogHandler> m_handler;
    std::unique_ptr<krFixtureLibrary> m_library;
    std::vector<wxString> pathUpdates;
    std::vector<wxString> libraryMessages;

private:
    krFixtureLibrary::PathUpdater m_updaterBefore;
    gxFixtureLibrary::MessageFunction m_messageBefore;
};

std::vector<wxString> Texts(const std::vector<Asked>& asked)
{
    std::vector<wxString> texts;
    for (const Asked& one : asked)
        texts.push_back(one.text);
    return texts;
}

TEST_F(FixtureLibraryUpdateTest, TheArchiveLandsFlatInTheLibraryFolderAndTheLibraryIsReread)
{
    Publish(kPrimary, kPublished);
    const auto before = Snapshot(LibraryFolder());
    ASSERT_EQ(m_library->GetLibraryStrings().size(), 1u);
    EXPECT_EQ(m_library->GetLibFixture("New Works", "Spot", "Basic"), nullptr);
    answers = {wxID_OK};

    EXPECT_TRUE(m_library->UpdateFixtureLibrary(m_owner, m_handler.get(), false, false));

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, kWarning);
    EXPECT_EQ(asked[0].style & (wxOK | wxCANCEL | wxICON_WARNING),
              wxOK | wxCANCEL | wxICON_WARNING);
    // Every file entry of the archive, sub-folders' too, by its own name; the user's other
    // files stay; nothing else is left.
    std::map<std::string, std::string> expected = before;
    for (const std::string& name : UnzipListing(m_served.File(kPrimary)))
        if (name.back() != '/')
            expected[name.substr(name.rfind('/') + 1)];
    const auto after = Snapshot(LibraryFolder());
    std::vector<std::string> names;
    for (const auto& [name, bytes] : after)
        names.push_back(name);
    std::vector<std::string> expectedNames;
    for (const auto& [name, bytes] : expected)
        expectedNames.push_back(name);
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(after.at("fixture.txt"), kNewLibrary);
    EXPECT_EQ(after.at("readme.txt"), "read me");
    EXPECT_EQ(after.at("my notes.txt"), "mine");

    EXPECT_EQ(Shown(), std::vector<wxString>{kFinished});
    EXPECT_TRUE(ShowsLogo(ShownDialogs().at(0)));
    EXPECT_TRUE(m_handler->HasDialogsOpen());
    // Read afresh: the strings, the lookup that missed before and the parameter groups.
    EXPECT_EQ(m_library->GetLibraryStrings(), Strings({"New Works~~~Spot~~~Basic~~~(2)"}));
    EXPECT_NE(m_library->GetLibFixture("New Works", "Spot", "Basic"), nullptr);
    EXPECT_EQ(m_library->GetBasicGroup(), Strings({"Pan"}));
    EXPECT_EQ(m_server.Requests(), std::vector<std::string>{"/downloads/Fixture%20Library.zip"});
    EXPECT_TRUE(libraryMessages.empty());
}

TEST_F(FixtureLibraryUpdateTest, WithOnlyTheFallbackPathServedTheUpdateSucceedsWithoutAnError)
{
    Publish(kFallback, kPublished);
    answers = {wxID_OK};

    EXPECT_TRUE(m_library->UpdateFixtureLibrary(m_owner, m_handler.get(), false, false));

    EXPECT_EQ(Texts(asked), std::vector<wxString>{kWarning});
    EXPECT_EQ(Shown(), std::vector<wxString>{kFinished});
    EXPECT_EQ(krTest::ReadBytes(LibraryFile()), kNewLibrary);
    EXPECT_EQ(m_server.Requests(), (std::vector<std::string>{"/downloads/Fixture%20Library.zip",
                                                             "/Fixture%20Library.zip"}));
}

// Cancel used to be followed by a second download from the fallback path and a second
// warning, and the downloaded archive was left in the library folder.
TEST_F(FixtureLibraryUpdateTest, CancellingTheWarningEndsTheUpdateAndWritesNothing)
{
    Publish(kPrimary, kPublished);
    Publish(kFallback, kPublished);
    const auto before = Snapshot(LibraryFolder());
    answers = {wxID_CANCEL};

    EXPECT_FALSE(m_library->UpdateFixtureLibrary(m_owner, m_handler.get(), false, false));

    EXPECT_EQ(Texts(asked), std::vector<wxString>{kWarning});
    EXPECT_EQ(Snapshot(LibraryFolder()), before);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(m_server.Requests(), std::vector<std::string>{"/downloads/Fixture%20Library.zip"});
}

TEST_F(FixtureLibraryUpdateTest, AnUnreachableServerIsReportedThroughTheHandlerWithTheLogo)
{
    const wxString closedPort =
        wxString::Format("http://127.0.0.1:%d", krTest::StalledServer().Port());
    for (const wxString& server : {closedPort, wxString(), wxString("  ")})
    {
        SCOPED_TRACE(server);
        g_FixtureLibraryServer = server;
        const auto before = Snapshot(LibraryFolder());

        EXPECT_FALSE(m_library->UpdateFixtureLibrary(m_owner, m_handler.get(), false, false));

        EXPECT_TRUE(asked.empty()) << "no warning without a download";
        EXPECT_EQ(Shown(), std::vector<wxString>{kSorry});
        EXPECT_TRUE(ShowsLogo(ShownDialogs().at(0)));
        EXPECT_EQ(Snapshot(LibraryFolder()), before);
        for (gxMessageDialog* dialog : ShownDialogs())
            dialog->Destroy();
    }
}

TEST_F(FixtureLibraryUpdateTest, TheOfferIsMadeOnlyWithoutALibraryAndYesSetsUpTheDefaultOne)
{
    Publish(kPrimary, kPublished);
    m_library->SearchForLibrary(g_LibraryLocation);
    EXPECT_TRUE(asked.empty()) << "the library is there";

    const wxString missing = m_dir.File("nowhere/fixture.txt");
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    ASSERT_TRUE(documents.StartsWith(m_home.Path())) << documents;
    const wxString location = documents + "/Korvid Files/Fixture Library/fixture.txt";
    const struct
    {
        int answer;
        wxString location;
    } cases[] = {{wxID_NO, missing}, {wxID_YES, location}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        g_LibraryLocation = missing;
        asked.clear();
        answers = {c.answer};

        m_library->SearchForLibrary(g_LibraryLocation);

        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, kOffer);
        EXPECT_EQ(asked[0].style & wxYES_NO, wxYES_NO);
        EXPECT_EQ(g_LibraryLocation, c.location);
    }
    // Yes: no warning and no message of its own; the preferences store the location.
    EXPECT_EQ(pathUpdates, std::vector<wxString>{location});
    EXPECT_EQ(krTest::ReadBytes(location), kNewLibrary);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(wxDirExists(m_dir.File("nowhere")));
}

// Without a dialog handler (a library the main window has not given its own) the message used
// to go to the console only, so a Yes to the offer failed without a word in the window.
TEST_F(FixtureLibraryUpdateTest, WithoutAHandlerAnUnreachableServerIsToldInAMessageBox)
{
    g_FixtureLibraryServer = wxString::Format("127.0.0.1:%d/", krTest::StalledServer().Port());
    g_LibraryLocation = m_dir.File("nowhere/fixture.txt");
    krFixtureLibrary starting(m_owner);
    answers = {wxID_YES, wxID_OK};
    krTest::StdoutCapture console;

    starting.Init();

    EXPECT_EQ(Texts(asked), (std::vector<wxString>{kOffer, kSorry}));
    EXPECT_EQ(console.Text().find("sorry"), std::string::npos) << console.Text();
    EXPECT_TRUE(Shown().empty());
    const wxString location =
        wxStandardPaths::Get().GetDocumentsDir() + "/Korvid Files/Fixture Library/fixture.txt";
    EXPECT_TRUE(wxDirExists(wxFileName(location).GetPath()));
    EXPECT_EQ(pathUpdates, std::vector<wxString>{location});
}

// The archive used to be stored in the library folder and unpacked entry by entry straight over
// the library's files: an entry that left the folder, a link or a bomb was written or found
// only after the entries before it had replaced library files, an archive without the main
// library file left the library without it, and the archive stayed behind after a failure.
TEST_F(FixtureLibraryUpdateTest, HostileArchivesLeaveTheLibraryAsItWasAndNothingBehind)
{
    const std::string library = Entry("fixture.txt", kNewLibrary);
    const struct
    {
        const char* what;
        std::string snippet; // empty: a file that is no zip archive
    } cases[] = {
        {"parent folder", library + Entry("../x", "escape")},
        {"absolute name", library + Entry("/abs", "escape")},
        {"link", library + "link = zipfile.ZipInfo('parameter.txt')\n"
                           "link.create_system = 3\n"
                           "link.external_attr = (stat.S_IFLNK | 0o777) << 16\n"
                           "z.writestr(link, '/etc/passwd')\n"},
        {"bomb", library + "z.writestr('bomb.txt', bytes(20 * 1024 * 1024))\n"},
        {"too many entries", library + "for i in range(100000):\n"
                                       "    z.writestr('f%d' % i, b'', zipfile.ZIP_STORED)\n"},
        {"no zip archive", ""},
        {"no main library file", Entry("parameter.txt", "basic = \"Pan\"\n")},
    };
    const auto before = Snapshot(LibraryFolder());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.snippet.empty())
            krTest::WriteBytes(m_served.File("hostile.zip"), "this is no archive\n");
        else
            Publish("hostile.zip", c.snippet);
        krTest::LogRecorder log;

        EXPECT_EQ(m_library->UpdateFixtureLibrary(m_owner, m_handler.get(),
                                                  m_server.Url() + "/hostile.zip", true, true),
                  3);

        EXPECT_FALSE(log.errors.empty());
        EXPECT_EQ(Snapshot(LibraryFolder()), before);
    }
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(asked.empty());
}

// A server that took the connection and then said nothing used to hold the window for good.
TEST_F(FixtureLibraryUpdateTest, AServerThatNeverAnswersIsGivenUpAfterTheReadTimeOut)
{
    const krTest::StalledServer silent;
    ASSERT_TRUE(silent.IsListening());
    const krTest::ScopedFetchOptions limits(krTest::ScopedFetchOptions::Quick());
    const auto before = Snapshot(LibraryFolder());

    EXPECT_EQ(m_library->UpdateFixtureLibrary(
                  m_owner, m_handler.get(),
                  wxString::Format("http://127.0.0.1:%d/Fixture%%20Library.zip", silent.Port()),
                  false, false),
              1);

    EXPECT_EQ(Snapshot(LibraryFolder()), before);
    EXPECT_TRUE(asked.empty());
}

// Looks at the download's progress window from a timer while the download runs in its own
// event loop: whether the window showed and how often the user-interface thread came round.
// With pressCancel it moves the display's pointer onto the window's Cancel button and, once
// the pointer is there, clicks.
class ProgressWatch : public wxTimer
{
public:
    explicit ProgressWatch(bool pressCancel) : m_pressCancel(pressCancel) { Start(50); }

    int ticks = 0;
    bool shown = false;
    bool clicked = false;

    void Notify() override
    {
        ++ticks;
        const gxFetchProgress* progress = ShownProgress();
        if (!progress)
            return;
        shown = true;
        if (!m_pressCancel || clicked)
            return;
        const wxWindow* cancel = progress->FindWindow(wxID_CANCEL);
        const wxPoint centre = cancel->GetScreenPosition() + cancel->GetSize() / 2;
        wxUIActionSimulator pointer;
        if (wxGetMousePosition() != centre)
        {
            pointer.MouseMove(centre);
            return;
        }
        pointer.MouseClick();
        clicked = true;
    }

private:
    static const gxFetchProgress* ShownProgress()
    {
        for (const wxWindow* window : wxTopLevelWindows)
            if (const auto* progress = dynamic_cast<const gxFetchProgress*>(window);
                progress && progress->IsShownOnScreen())
                return progress;
        return nullptr;
    }

    bool m_pressCancel;
};

constexpr char kPrimaryUrlPath[] = "/downloads/Fixture%20Library.zip";

// The download used to run on the user-interface thread, so a server sending 2 bytes a second
// froze the window for good (only a transfer under a byte a second for 30 s was given up). It
// now runs behind a progress window while the window goes on, and the deadline ends it.
TEST_F(FixtureLibraryUpdateTest, ATrickleIsGivenUpAtTheDeadlineWithAMessageAndNothingWritten)
{
    krTest::LoopbackHttpServer slow;
    slow.Trickle(kPrimaryUrlPath, std::string(1000, 'z'));
    g_FixtureLibraryServer = wxString::FromUTF8(slow.Url(""));
    gxFetchOptions options;
    options.deadline = std::chrono::seconds(2);
    const krTest::ScopedFetchOptions limits(options);
    const auto before = Snapshot(LibraryFolder());
    const ProgressWatch watch(false);

    EXPECT_FALSE(m_library->UpdateFixtureLibrary(m_owner, m_handler.get(), false, false));

    EXPECT_TRUE(watch.shown) << "a progress window";
    EXPECT_GT(watch.ticks, 10) << "the user-interface thread went on meanwhile";
    EXPECT_EQ(Shown(), std::vector<wxString>{kTooSlow});
    EXPECT_TRUE(ShowsLogo(ShownDialogs().at(0)));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Snapshot(LibraryFolder()), before);
    // The deadline is one for the whole update: the fallback path is not tried after it.
    EXPECT_EQ(slow.Requests(), std::vector<std::string>{kPrimaryUrlPath});
}

// With the deadline at its two minutes, only the click on Cancel ends this download early.
TEST_F(FixtureLibraryUpdateTest, CancelInTheProgressWindowStopsTheDownloadAndWritesNothing)
{
    krTest::LoopbackHttpServer slow;
    slow.Trickle(kPrimaryUrlPath, std::string(1000, 'z'));
    g_FixtureLibraryServer = wxString::FromUTF8(slow.Url(""));
    ASSERT_EQ(gxFileDownloader::GetFetchOptions().deadline, std::chrono::seconds(120));
    const auto before = Snapshot(LibraryFolder());
    const ProgressWatch watch(true);

    EXPECT_FALSE(m_library->UpdateFixtureLibrary(m_owner, m_handler.get(), false, false));

    EXPECT_TRUE(watch.clicked);
    EXPECT_TRUE(Shown().empty()) << "the user's own cancel is not reported";
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Snapshot(LibraryFolder()), before);
    EXPECT_EQ(slow.Requests(), std::vector<std::string>{kPrimaryUrlPath});
}

TEST(FixtureLibraryServerUrl, TheSettingIsTrimmedAndGetsHttpsWhenItNamesNoScheme)
{
    const struct
    {
        const char* server;
        const char* url;
    } cases[] = {
        {"library.example.test", "https://library.example.test/downloads/Fixture%20Library.zip"},
        {" library.example.test:8443/ ",
         "https://library.example.test:8443/downloads/Fixture%20Library.zip"},
        {"http://127.0.0.1:8080//", "http://127.0.0.1:8080/downloads/Fixture%20Library.zip"},
        {"https://example.test/lib", "https://example.test/lib/downloads/Fixture%20Library.zip"},
        {"", ""},
        {" / ", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.server);
        EXPECT_EQ(krFixtureLibrary::LibraryServerUrl(c.server, "/downloads/Fixture%20Library.zip"),
                  c.url);
    }
}
} // namespace

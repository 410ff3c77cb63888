/*
 * Tests that gxFileDownloader turns a URL into a file, and an archive into extracted files, with
 * the right result, message and leftovers. The fixture swaps the downloader's message function for
 * one that records each text and style and returns a chosen answer, so a test can check what the
 * user would be told without a dialog. Downloads run against a loopback server whose list of
 * requests also shows when nothing was asked for. Fetch options are set through static calls of
 * the downloader, so tests that change them hold a ScopedFetchOptions object while they run.
 * Failures are judged twice: by the return value and by the files left in the folder.
 */
#include "CommandRun.h"
#include "LogRecorder.h"
#include "LoopbackHttpServer.h"
#include "PythonHttpServer.h"
#include "PythonZip.h"
#include "ScopedFetchOptions.h"
#include "StalledServer.h"
#include "TestSupport.h"
#include "Update/gxFileDownloader.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using krTest::Listing;
using krTest::LogRecorder;
using krTest::LoopbackHttpServer;
using krTest::MakeZip;
using krTest::ReadBytes;
using krTest::TempDir;

// GoogleTest builds a new object for each test, so the folder, the server and the recorded
// messages start empty every time. The installed message function points back into this object,
// which is why TearDown has to take it out again before the object goes.
class FileDownloaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test runs without
        // a listening server or the folder it writes into.
        ASSERT_TRUE(m_server.IsListening());
        ASSERT_TRUE(wxMkdir(Temp()));
        // Installing a function returns the one it replaces, which is kept for TearDown. The
        // lambda reads `answer` when it is called, not when it is installed, so a test can change
        // the user's reply between two calls.
        m_before = gxFileDownloader::SetMessageFunction(
            [this](const wxString& text, const wxString& caption, long style) {
                // Caption and text are joined into one string, so "Warning!" and "Replace the
                // files?" are compared as "Warning!: Replace the files?".
                messages.push_back(caption + ": " + text);
                styles.push_back(style);
                return answer;
            });
    }
    void TearDown() override { gxFileDownloader::SetMessageFunction(std::move(m_before)); }

    // The folder "Temp" inside the test's folder, with its separator.
    wxString Temp() const { return m_dir.File("Temp"); }

    wxString Url(const std::string& path) const { return wxString::FromUTF8(m_server.Url(path)); }

    // Fetches the URL into the temporary folder: the result, the bytes of a fetched file, and
    // no file left after a failure.
    void ExpectFetch(const wxString& url, gxFetchResult result, const std::string& bytes)
    {
        // Every call uses the same file name. That works because a fetched file is removed again
        // below; left in place, it would make the next failing case look as if it had left a file
        // behind.
        const wxString path = Temp() + "/fetched";
        EXPECT_EQ(gxFileDownloader::Fetch(url, path), result);
        const bool ok = result == gxFetchResult::Ok;
        EXPECT_EQ(wxFileExists(path), ok) << "a failed fetch leaves no file";
        if (ok)
        {
            // The bytes matter only for a successful fetch, so callers may pass any text along
            // with an expected failure.
            EXPECT_EQ(ReadBytes(path), bytes);
            wxRemoveFile(path);
        }
    }

    // Writes the archive as a file of the test's folder and returns its path.
    wxString Archive(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        // The archive lies beside the folder "Temp", not in it, so a listing of "Temp" shows
        // extracted files only. The name is fixed: a second call in the same test writes to the
        // same path.
        const wxString path = m_dir.File("archive.zip");
        krTest::WriteBytes(path, MakeZip(entries));
        return path;
    }

    TempDir m_dir;
    LoopbackHttpServer m_server;
    std::vector<wxString> messages;
    std::vector<long> styles;
    // What the replaced message function returns. With wxOK as the start value, a question counts
    // as agreed to unless a test says otherwise.
    int answer = wxOK;

private:
    gxFileDownloader::MessageFunction m_before;
};

TEST_F(FileDownloaderTest, DownloadsIntoTheTargetFolderWithBlanksForEncodedSpaces)
{
    // Because 7 and 256 share no factor, i * 7 cut to a byte runs through all 256 values, zero and
    // line ends included; at i = 37, 259 becomes 3. A download that stopped at a zero byte or
    // translated line ends would not match.
    std::string body(10000, '\0');
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 7);
    // The server knows the file by its encoded path. The checks below show that the request keeps
    // "%20" and that only the local file name gets a blank.
    m_server.Serve("/files/Firmware%20Pack.zip", body);

    const wxString path =
        gxFileDownloader::DownloadFile(Temp() + "/", Url("/files/Firmware%20Pack.zip"));

    EXPECT_EQ(path, Temp() + "/Firmware Pack.zip");
    EXPECT_EQ(ReadBytes(path), body);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(m_server.Requests(), std::vector<std::string>{"/files/Firmware%20Pack.zip"});
}

// DownloadFile takes the folder from its target and the file name from the URL. A name after the
// last separator, such as "name.zip", is dropped.
TEST_F(FileDownloaderTest, TheFolderPartOfTheTargetIsUpToItsLastSeparator)
{
    m_server.Serve("/a.bin", "abc");
    // Temp() ends without a separator here. In the third case its last part therefore counts as a
    // file name, and a.bin lands in the folder that holds "Temp".
    const struct
    {
        wxString target;
        wxString expected;
    } cases[] = {
        {Temp() + "/", Temp() + "/a.bin"},
        {Temp() + "/name.zip", Temp() + "/a.bin"},
        {Temp(), m_dir.File("a.bin")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(gxFileDownloader::DownloadFile(c.target, Url("/a.bin")), c.expected);
        EXPECT_EQ(ReadBytes(c.expected), "abc");
    }
}

// A url whose server has gone: the port it listened on.
wxString ClosedPortUrl()
{
    // The returned text is built before `gone` is destroyed, and the server goes when the function
    // returns. The caller thus gets a well-formed URL with a port that was just in use.
    const LoopbackHttpServer gone;
    return wxString::FromUTF8(gone.Url("/f.zip"));
}

TEST_F(FileDownloaderTest, ServerFailuresGiveAnEmptyTextAndTellTheUser)
{
    const struct
    {
        const char* what;
        wxString url;
    } cases[] = {
        // An error status counts as a failure.
        {"404", Url("/missing.zip")},
        {"nothing listens", ClosedPortUrl()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The recorder adds to its list on every call. Cleared here, the comparison with a
        // one-element list also proves that each failure is told exactly once.
        messages.clear();
        EXPECT_EQ(gxFileDownloader::DownloadFile(Temp() + "/", c.url), wxString());
        EXPECT_EQ(messages,
                  std::vector<wxString>{"I'm sorry..: Could not connect to the Library Server"});
        EXPECT_EQ(styles.back(), wxICON_EXCLAMATION | wxOK);
    }
}

// These two failures are left to the caller: an empty text comes back, but no message and no log
// error. The first URL lacks the colon after "http"; the second target names a folder that does
// not exist.
TEST_F(FileDownloaderTest, AUrlThatDoesNotParseOrAFileThatCannotBeMadeFailsSilently)
{
    m_server.Serve("/a.bin", "abc");
    const struct
    {
        const char* what;
        wxString target;
        wxString url;
    } cases[] = {
        {"no url", Temp() + "/", "http//127.0.0.1/a.bin"},
        {"no folder", m_dir.File("missing/"), Url("/a.bin")},
    };
    LogRecorder log;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gxFileDownloader::DownloadFile(c.target, c.url), wxString());
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(log.errors.empty());
    // The second URL is served, so an empty list shows that the download gave up before asking the
    // server, once the target file could not be made.
    EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(FileDownloaderTest, UnzipFlattensFoldersAndALaterEntryReplacesAnEarlierOne)
{
    // The two readme.txt entries lie in different folders and meet once the folders are dropped.
    // The entry "docs/" is a folder and must leave nothing in the target.
    const wxString archive = Archive({{"docs/", ""},
                                      {"docs/readme.txt", "first"},
                                      {"top.dfu", "image"},
                                      {"other/deep/readme.txt", "second"}});

    EXPECT_TRUE(gxFileDownloader::UnzipFile(Temp() + "/", archive, wxEmptyString));

    EXPECT_EQ(Listing(Temp()), (std::vector<wxString>{"readme.txt", "top.dfu"}));
    EXPECT_EQ(ReadBytes(Temp() + "/readme.txt"), "second");
    EXPECT_EQ(ReadBytes(Temp() + "/top.dfu"), "image");
    EXPECT_TRUE(messages.empty()) << "an empty warning extracts without asking";
}

// The target follows the same rule as in DownloadFile: without a separator at its end, "Temp" is
// taken for a file name and the files go into the folder above it.
TEST_F(FileDownloaderTest, UnzipIntoATargetWithoutSeparatorUsesTheFolderHoldingIt)
{
    const wxString archive = Archive({{"a.txt", "a"}});
    EXPECT_TRUE(gxFileDownloader::UnzipFile(Temp(), archive, wxEmptyString));
    EXPECT_EQ(ReadBytes(m_dir.File("a.txt")), "a");
    EXPECT_TRUE(Listing(Temp()).empty());
}

TEST_F(FileDownloaderTest, AWarningAsksFirstAndOnlyOkExtracts)
{
    const wxString archive = Archive({{"a.txt", "a"}});
    // The refused case has to come first. An extraction agreed to earlier would leave a.txt
    // behind, and the check that cancelling writes nothing would then fail.
    const struct
    {
        int answer;
        bool extracted;
    } cases[] = {{wxCANCEL, false}, {wxOK, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        // This sets the fixture's member, which the message function reads when UnzipFile asks.
        answer = c.answer;
        messages.clear();
        EXPECT_EQ(gxFileDownloader::UnzipFile(Temp() + "/", archive, "Replace the files?"),
                  c.extracted);
        EXPECT_EQ(messages, std::vector<wxString>{"Warning!: Replace the files?"});
        EXPECT_EQ(styles.back(), wxICON_EXCLAMATION | wxOK | wxCANCEL);
        EXPECT_EQ(wxFileExists(Temp() + "/a.txt"), c.extracted);
    }
}

TEST_F(FileDownloaderTest, AnArchiveThatCannotBeOpenedIsReported)
{
    // 300 letters hold no zip signature anywhere, so this file exists and can be read but is no
    // archive, while absent.zip fails because there is no file.
    krTest::WriteBytes(m_dir.File("garbage.zip"), std::string(300, 'x'));
    for (const wxString& archive : {m_dir.File("absent.zip"), m_dir.File("garbage.zip")})
    {
        SCOPED_TRACE(archive);
        // Made anew in each round, so that the list holds the errors of one archive only. Both
        // causes are logged with the same general text.
        LogRecorder log;
        EXPECT_FALSE(gxFileDownloader::UnzipFile(Temp() + "/", archive, wxEmptyString));
        EXPECT_EQ(log.errors, std::vector<wxString>{"Cannot open ZIP"});
    }
    EXPECT_TRUE(Listing(Temp()).empty());
}

// An entry named ".." used to be found only when its turn came, after the entries before it
// had been written. The archive is now checked whole before anything is written.
TEST_F(FileDownloaderTest, AnEntryNamedDotDotRefusesTheWholeArchive)
{
    // The entry in question stands between two ordinary ones. Were names checked during
    // extraction, a.txt would already be in the folder when "x/.." was met.
    const wxString archive = Archive({{"a.txt", "a"}, {"x/..", "escape"}, {"b.txt", "b"}});
    LogRecorder log;
    EXPECT_FALSE(gxFileDownloader::UnzipFile(Temp() + "/", archive, wxEmptyString));
    EXPECT_EQ(log.errors, std::vector<wxString>{"Cannot open ZIP"});
    EXPECT_TRUE(Listing(Temp()).empty());
    // Looks one level up, where a name that climbs out of "Temp" would land. Listing leaves
    // folders out: "Temp" itself exists here but is not expected.
    EXPECT_EQ(Listing(m_dir.Path()), std::vector<wxString>{"archive.zip"});
}

TEST_F(FileDownloaderTest, AnEntryThatCannotBeReadStopsTheExtractionAndIsReported)
{
    // The archive's index at the end stays intact, so the archive still opens. The damage shows
    // only when the second entry is read, after a.txt has been written.
    std::string bytes = MakeZip({{"a.txt", "a"}, {"docs/b.txt", "b"}, {"c.txt", "c"}});
    // The second entry's local header loses its signature.
    const size_t second = bytes.find("PK\x03\x04", 1);
    // The search began at 1 to pass over the first entry's header at offset 0. Without this check,
    // a failed search would make the next line write far outside the string.
    ASSERT_NE(second, std::string::npos);
    bytes[second] = 'X';
    krTest::WriteBytes(m_dir.File("broken.zip"), bytes);
    LogRecorder log;

    // Unlike a refused name, this fault is met halfway. The extraction stops at b.txt and does not
    // go on to c.txt, but it does not take back a.txt either.
    EXPECT_FALSE(
        gxFileDownloader::UnzipFile(Temp() + "/", m_dir.File("broken.zip"), wxEmptyString));

    // One error, in the archive reader's words.
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(Listing(Temp()), std::vector<wxString>{"a.txt"}) << "the entries before it stay";
}

TEST_F(FileDownloaderTest, AnOutputFileThatCannotBeCreatedStopsTheExtractionAndIsReported)
{
    // A folder already bearing the name b.txt keeps a file of that name from being created, which
    // works whatever rights the test runs with.
    ASSERT_TRUE(wxMkdir(Temp() + "/b.txt"));
    const wxString archive = Archive({{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}});
    LogRecorder log;

    EXPECT_FALSE(gxFileDownloader::UnzipFile(Temp() + "/", archive, wxEmptyString));

    EXPECT_EQ(log.errors.size(), 1u);
    // c.txt is missing because the extraction ended at b.txt. The folder b.txt is still there, but
    // Listing names files only.
    EXPECT_EQ(Listing(Temp()), std::vector<wxString>{"a.txt"});
}

// Archives only another zip writer makes: the firmware archive goes through the same check.
TEST_F(FileDownloaderTest, AnArchiveWithAnUnsafeEntryIsRefusedAndNothingIsWritten)
{
    // Each snippet writes a harmless a.txt first, so a check made entry by entry would leave a
    // file. For the link, the shift by 16 moves the Unix mode into the upper half of the
    // attributes, where the zip format keeps the file type.
    const struct
    {
        const char* what;
        const char* snippet;
    } cases[] = {
        {"parent folder", "z.writestr('a.txt', 'a')\nz.writestr('../x', 'escape')"},
        {"absolute name", "z.writestr('a.txt', 'a')\nz.writestr('/abs', 'escape')"},
        {"link", "z.writestr('a.txt', 'a')\n"
                 "link = zipfile.ZipInfo('link')\n"
                 "link.create_system = 3\n"
                 "link.external_attr = (stat.S_IFLNK | 0o777) << 16\n"
                 "z.writestr(link, '/etc/passwd')"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString archive = m_dir.File("hostile.zip");
        ASSERT_TRUE(krTest::WritePythonZip(archive.ToStdString(), c.snippet));
        LogRecorder log;

        EXPECT_FALSE(gxFileDownloader::UnzipFile(Temp() + "/", archive, wxEmptyString));

        EXPECT_EQ(log.errors, std::vector<wxString>{"Cannot open ZIP"});
        // The listing covers the folder above "Temp", since that is where "../x" would end up.
        EXPECT_EQ(Listing(m_dir.Path()), std::vector<wxString>{"hostile.zip"});
    }
}

// The required name is compared with the last part of an entry's name, so "lib/fixture.txt"
// satisfies "fixture.txt". Here Temp() is itself the target folder although it has no separator at
// its end, unlike the target of UnzipFile.
TEST_F(FileDownloaderTest, ARequiredFileMayLieInAnyFolderOfTheArchive)
{
    const wxString archive = Archive({{"lib/fixture.txt", "f"}, {"readme.txt", "r"}});
    LogRecorder log;

    // The refused call comes first, while the folder is still empty, so the listing can prove that
    // the required file is looked for before anything is written.
    EXPECT_FALSE(gxFileDownloader::ExtractArchive(archive, Temp(), "parameter.txt"));
    EXPECT_EQ(log.errors, std::vector<wxString>{"The archive holds no \"parameter.txt\"."});
    EXPECT_TRUE(Listing(Temp()).empty()) << "nothing is written";

    EXPECT_TRUE(gxFileDownloader::ExtractArchive(archive, Temp(), "fixture.txt"));
    EXPECT_EQ(Listing(Temp()), (std::vector<wxString>{"fixture.txt", "readme.txt"}));
}

TEST_F(FileDownloaderTest, FetchReportsWhatItCameTo)
{
    std::string body(5000, 'b');
    m_server.Serve("/a.bin", body);
    m_server.Redirect("/moved", "/a.bin");
    m_server.Redirect("/to-file", "file:///etc/passwd");
    m_server.Redirect("/to-ftp", "ftp://127.0.0.1/a.bin");
    // A chain of redirects: /hop6 -> /hop5 -> ... -> /hop1 -> /a.bin.
    m_server.Redirect("/hop1", "/a.bin");
    // Each hop points to the one below it, so the number in the path is the number of redirects:
    // /hop5 takes five to reach /a.bin and /hop6 takes six. The two cases below pin the limit
    // between them.
    for (int hop = 2; hop <= 6; ++hop)
        m_server.Redirect("/hop" + std::to_string(hop), "/hop" + std::to_string(hop - 1));
    // Redirects to "file:" and "ftp:" must fail although the first request succeeds; otherwise a
    // server could make the fetch read a file of this computer.
    const struct
    {
        const char* what;
        wxString url;
        gxFetchResult result;
    } cases[] = {
        {"served", Url("/a.bin"), gxFetchResult::Ok},
        {"redirected", Url("/moved"), gxFetchResult::Ok},
        {"five redirects", Url("/hop5"), gxFetchResult::Ok},
        {"six redirects", Url("/hop6"), gxFetchResult::NoConnection},
        {"redirected to a file", Url("/to-file"), gxFetchResult::NoConnection},
        {"redirected to ftp", Url("/to-ftp"), gxFetchResult::NoConnection},
        {"404", Url("/missing"), gxFetchResult::NoConnection},
        {"nothing listens", ClosedPortUrl(), gxFetchResult::NoConnection},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectFetch(c.url, c.result, body);
    }
    // Fetch only returns its result, even for the failures above. Telling the user is left to
    // DownloadFile.
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileDownloaderTest, OnlyHttpAndHttpsUrlsWithAHostAndFileUrlsOfThisComputerAreFetched)
{
    const struct
    {
        const char* url;
        bool valid;
    } cases[] = {
        {"http://127.0.0.1/a.bin", true},
        {"https://library.example.test/downloads/Fixture%20Library.zip", true},
        {"HTTPS://library.example.test/a.zip", true},
        {"file:///usr/share/korvid/Resources/downloads/Fixture%20Library.zip", true},
        {"file://localhost/etc/hosts", true},
        {"", false},
        {"http//127.0.0.1/a.bin", false},
        {"127.0.0.1/a.bin", false},
        {"ftp://127.0.0.1/a.bin", false},
        {"http://", false},
        {"file://library.example.test/a.zip", false},
        {"file:a.zip", false},
        {"file:///", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(gxFileDownloader::IsValidUrl(c.url), c.valid);
        // The valid URLs are only judged, not fetched, so the test needs neither a network nor the
        // files they name. The others must be refused by Fetch as well, before a file is made.
        if (c.valid)
            continue;
        EXPECT_EQ(gxFileDownloader::Fetch(c.url, Temp() + "/fetched"), gxFetchResult::InvalidUrl);
        EXPECT_FALSE(wxFileExists(Temp() + "/fetched"));
    }
    EXPECT_TRUE(m_server.Requests().empty());
}

// A library server can be a folder of this computer, so that a library installs offline.
TEST_F(FileDownloaderTest, AFileUrlIsCopiedAndAMissingFileCountsAsNoConnection)
{
    const std::string bytes(3000, 'f');
    const wxString source = m_dir.File("Server Folder/downloads/Fixture Library.zip");
    // Two folder levels are missing, "Server Folder" and "downloads" in it; wxPATH_MKDIR_FULL
    // creates both in one call.
    ASSERT_TRUE(
        wxFileName::Mkdir(wxFileName(source).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    krTest::WriteBytes(source, bytes);
    // The slash that starts the folder's path becomes the third one after "file:", which leaves
    // the host empty. The blank is written as "%20", so the fetch has to decode the path to find
    // the file.
    const wxString folderUrl = "file://" + m_dir.Path() + "/Server%20Folder/downloads/";
    const struct
    {
        const char* what;
        wxString url;
        gxFetchResult result;
    } cases[] = {
        {"present", folderUrl + "Fixture%20Library.zip", gxFetchResult::Ok},
        {"missing", folderUrl + "Other.zip", gxFetchResult::NoConnection},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectFetch(c.url, c.result, bytes);
    }
    // Guards against a fetch that moves or empties its source: the same server folder has to serve
    // the next installation too.
    EXPECT_EQ(ReadBytes(source), bytes) << "the source stays";
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileDownloaderTest, AFileThatCannotBeWrittenOrABodyOverTheCapCannotBeWritten)
{
    m_server.Serve("/a.bin", std::string(1000, 'x'));
    gxFetchOptions capped;
    // One byte less than the body of 1000 bytes, so the cap is crossed only by the very last byte.
    capped.maxSize = 999;
    const krTest::ScopedFetchOptions limits(capped);

    // The target is opened before the request goes out. A folder that does not exist therefore
    // costs no transfer, as the empty list of requests shows.
    EXPECT_EQ(gxFileDownloader::Fetch(Url("/a.bin"), m_dir.File("missing/a.bin")),
              gxFetchResult::CannotWrite);
    EXPECT_TRUE(m_server.Requests().empty()) << "nothing is asked for without a file";

    EXPECT_EQ(gxFileDownloader::Fetch(Url("/a.bin"), Temp() + "/a.bin"),
              gxFetchResult::CannotWrite);
    EXPECT_FALSE(wxFileExists(Temp() + "/a.bin"));

    // With the cap equal to the body's 1000 bytes the fetch succeeds, so the cap is the largest
    // size allowed, not the first one refused.
    capped.maxSize = 1000;
    gxFileDownloader::SetFetchOptions(capped);
    EXPECT_EQ(gxFileDownloader::Fetch(Url("/a.bin"), Temp() + "/a.bin"), gxFetchResult::Ok);
    EXPECT_EQ(ReadBytes(Temp() + "/a.bin").size(), 1000u);
}

TEST_F(FileDownloaderTest, AServerThatNeverAnswersIsGivenUpAfterTheReadTimeOut)
{
    const krTest::StalledServer silent;
    ASSERT_TRUE(silent.IsListening());
    const krTest::ScopedFetchOptions limits(krTest::ScopedFetchOptions::Quick());
    const wxString url = wxString::Format("http://127.0.0.1:%d/a.bin", silent.Port());
    // The steady clock does not jump when the system time is set. The bound of 20 s leaves a slow
    // machine room and still lies below the 30 s of the default.
    const auto start = std::chrono::steady_clock::now();

    EXPECT_EQ(gxFileDownloader::Fetch(url, Temp() + "/a.bin"), gxFetchResult::NoConnection);

    // The default read time-out would have waited 30 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_FALSE(wxFileExists(Temp() + "/a.bin"));
}

// A server sending 2 bytes a second used to hold a fetch, and the window, for ever: only a
// transfer under a byte a second for the whole read time-out was given up. The deadline ends
// it however the bytes trickle; the read time-out here stays at its 30 s.
TEST_F(FileDownloaderTest, ATrickleIsGivenUpAtTheDeadlineAndTheUserIsTold)
{
    // At 2 bytes a second, these 1000 bytes would take over eight minutes, so the deadline of 2 s
    // ends the transfer long before the body is complete.
    m_server.Trickle("/slow.zip", std::string(1000, 't'));
    gxFetchOptions options;
    options.deadline = std::chrono::seconds(2);
    const krTest::ScopedFetchOptions limits(options);

    EXPECT_EQ(gxFileDownloader::Fetch(Url("/slow.zip"), Temp() + "/fetched"),
              gxFetchResult::TimedOut);
    EXPECT_FALSE(wxFileExists(Temp() + "/fetched"));
    EXPECT_TRUE(messages.empty());

    // The same time-out seen from one level up: Fetch returned TimedOut and stayed silent, whereas
    // DownloadFile turns it into a message. The "2 seconds" in the text must follow the deadline
    // set above.
    EXPECT_EQ(gxFileDownloader::DownloadFile(Temp() + "/", Url("/slow.zip")), wxString());
    EXPECT_EQ(messages, std::vector<wxString>{"I'm sorry..: The server did not send the whole "
                                              "file within 2 seconds. The download was given "
                                              "up."});
    EXPECT_TRUE(Listing(Temp()).empty());
}

// With the deadline at its two minutes, only the cancel can end this fetch before then.
TEST_F(FileDownloaderTest, ACancelStopsAFetchOnAnotherThreadAndLeavesNoFile)
{
    m_server.Trickle("/slow.zip", std::string(1000, 't'));
    // Checks that no shorter deadline is in force. With one, the fetch could end as TimedOut
    // before the cancel reached it.
    ASSERT_EQ(gxFileDownloader::GetFetchOptions().deadline, std::chrono::seconds(120));
    gxFetchControl control;
    // Starts as a value the test does not expect, so the final check passes only if the worker
    // really stored Cancelled.
    gxFetchResult result = gxFetchResult::Ok;
    std::thread worker(
        [&] { result = gxFileDownloader::Fetch(Url("/slow.zip"), Temp() + "/fetched", &control); });

    // The cancel has to hit a running transfer, so the test first waits for a received byte. The
    // outcome is only noted here: leaving the test now would destroy a thread that is still
    // joinable, which ends the program.
    const bool started = krTest::PumpEventsUntil([&] { return control.Received() > 0; }, 10000);
    control.Cancel();
    // `result` is written by the worker without a lock and may be read only after this join.
    worker.join();

    EXPECT_TRUE(started) << "the fetch reports the bytes it received";
    EXPECT_EQ(control.Expected(), 1000u);
    EXPECT_EQ(result, gxFetchResult::Cancelled);
    EXPECT_TRUE(Listing(Temp()).empty());
}

// A secured library or firmware server can be trusted only when a redirect cannot hand the
// download to a plain one.
TEST(FileDownloaderRedirects, FromHttpsOnlyToHttps)
{
    // What counts is the scheme alone, in either case and with or without a port. The last URL has
    // "https" in its path and must still be treated as a plain one.
    const struct
    {
        const char* url;
        const char* schemes;
    } cases[] = {
        {"https://library.example.test/downloads/Fixture%20Library.zip", "https"},
        {"HTTPS://library.example.test:8443/a.zip", "https"},
        {"http://127.0.0.1/a.zip", "http,https"},
        {"http://library.example.test/https/a.zip", "http,https"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(gxFileDownloader::RedirectSchemes(c.url), c.schemes);
    }
}

// A certificate for 127.0.0.1 signed by its own key, which a fetch is told to trust.
krTest::PythonHttpServer::SecuredRedirects SelfSignedServer(const TempDir& dir,
                                                            const std::string& plainUrl)
{
    krTest::PythonHttpServer::SecuredRedirects secured{
        dir.File("server.pem").ToStdString(), dir.File("server.key").ToStdString(), plainUrl};
    // The address is entered as a subject alternative name because clients check an IP address
    // against that field. "-nodes" leaves the key without a passphrase, so the server can load it
    // without a prompt.
    const krTest::CommandOutput made = krTest::RunCommand(
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
         "-keyout", secured.key, "-out", secured.certificate});
    // GoogleTest's ASSERT macros need a function that returns void, so a failure is recorded here
    // and the paths are returned all the same.
    EXPECT_TRUE(made.Succeeded()) << made.err;
    return secured;
}

// A secured source handed to a plain server by its redirect: the fetch stops there and the
// plain server is never asked. A redirect within the secured server is followed, so the
// refusal is not a certificate failure.
TEST_F(FileDownloaderTest, ASecuredServersRedirectToAPlainOneIsNotFollowed)
{
    m_server.Serve("/plain.zip", "bytes of the plain server");
    // SelfSignedServer runs first, as the argument, so the certificate and key exist on disk
    // before the server starts. The plain URL is passed along as the place its redirect leads to.
    const krTest::PythonHttpServer secured(SelfSignedServer(m_dir, m_server.Url("/plain.zip")));
    ASSERT_TRUE(secured.IsListening());
    gxFetchOptions trusting = krTest::ScopedFetchOptions::Quick();
    // Has to name the file SelfSignedServer writes. Without this trust both fetches below would
    // fail at the certificate, and the second would prove nothing about redirects.
    trusting.certificateAuthorities = m_dir.File("server.pem").ToStdString();
    const krTest::ScopedFetchOptions options(trusting);

    ExpectFetch(wxString::FromUTF8(secured.Url() + "/to-secured"), gxFetchResult::Ok,
                krTest::PythonHttpServer::kSecuredBody);
    ExpectFetch(wxString::FromUTF8(secured.Url() + "/to-plain"), gxFetchResult::NoConnection, "");

    // "/file" is the followed redirect of the first fetch. After "/to-plain" comes no further
    // request, here or at the plain server, so the second fetch ended at the redirect itself.
    EXPECT_EQ(secured.Requests(), (std::vector<std::string>{"/to-secured", "/file", "/to-plain"}));
    EXPECT_TRUE(m_server.Requests().empty());
}
} // namespace

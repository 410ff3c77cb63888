// Publishing a show with its fixture libraries as a zip bundle and opening the bundle through
// the main window, with real files in a temporary folder.
#include "LogRecorder.h"
#include "ShowFileFrameTestSupport.h"
#include "ZipBundleTestSupport.h"

#include "Dialogs/krSettingsServices.h"
#include "KorvidObjects/krSettings.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>

#include <sys/stat.h>

namespace
{
using namespace mainFrameTest;
using namespace zipBundleTest;

// Counts the reloads of the fixture library while it is installed.
class CountingSettingsServices : public krSettingsServices
{
public:
    // Takes the place of the program's settings services and puts the earlier ones back at the
    // end, so objects of this class must end in reverse order of their making, as scoped variables
    // do.
    CountingSettingsServices() : m_before(g_SettingsServices) { g_SettingsServices = this; }
    ~CountingSettingsServices() override { g_SettingsServices = m_before; }
    // A copy would put the earlier services back while the original still counts.
    CountingSettingsServices(const CountingSettingsServices&) = delete;
    CountingSettingsServices& operator=(const CountingSettingsServices&) = delete;

    void ReloadFixtureLibrary() override { ++reloads; }
    void SaveCurrentLayout(wxXmlNode* /*element*/) override {}
    unsigned int GetCompanionAddress() override { return 0; }
    void DisableRdm(gxObjectWithProperties* /*networkItem*/) override {}

    int reloads = 0;

private:
    krSettingsServices* m_before;
};

class MainFrameZipBundleTest : public ShowFileFrameTest
{
protected:
    void Publish()
    {
        wxCommandEvent event;
        frame->OnFilePublish(event);
    }

    // Both library folders with a file of their own, a dot file and a subfolder.
    void MakeLibraries()
    {
        PutFile(files.File("Library/fixture.txt"), "main library");
        PutFile(files.File("Library/.DS_Store"), "dot file");
        PutFile(files.File("Library/Makers/spot.txt"), "spot");
        PutFile(files.File("Custom/fixture.txt"), "custom library");
        // The settings name a file inside a library folder, not the folder, and the bundle packs
        // what lies around it. The test below shows the rules: the dot file is left out, and
        // spot.txt from Makers lands directly under Fixture Library.
        g_LibraryLocation = files.File("Library/fixture.txt");
        g_CustomLibraryLocation = files.File("Custom/fixture.txt");
    }
};

// Publishes, opens the bundle and compares the show with the one that was saved. The list of saved
// objects is taken before the unsaved universe is added, so it would differ if the bundle held the
// show in memory.
TEST_F(MainFrameZipBundleTest, APublishedShowOpensFromItsBundleWithItsLibraries)
{
    StartQuiet();
    BuildShow();
    MakeLibraries();
    const wxString show = files.File("Tour.krl");
    ASSERT_TRUE(frame->SaveFile(show, false));
    const std::vector<wxString> saved = DescribePoolSorted();
    // An edit after saving: the bundle packs the file on disk, not the show in memory.
    AddUniverse(40, krUNIVERSE_ARTNET, "Unsaved");
    // The answer has no extension, and the bundle still has to appear as Out/Tour.zip.
    chooser.answers.push_back(files.File("Out/Tour"));
    wxFileName::Mkdir(files.File("Out"));

    Publish();

    // The recorded question joins title, proposed name, wildcard and style with "|"; the proposed
    // name is the show's, without its extension.
    EXPECT_EQ(chooser.asked,
              std::vector<wxString>{wxString::Format(
                  "Select name and location to save the published files|Tour|*.zip|%ld",
                  static_cast<long>(wxFD_SAVE))});
    const wxString zip = files.File("Out/Tour.zip");
    const auto entries = ReadZip(zip);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].first, "Tour.krl");
    // The show comes first and the custom library last. The two files of the main library may come
    // in either order, so entries 1 and 2 are sorted before they are compared; the end index 3 is
    // not included.
    EXPECT_EQ(SortedNames(entries, 1, 3),
              (std::vector<wxString>{"Fixture Library/fixture.txt", "Fixture Library/spot.txt"}));
    EXPECT_EQ(entries[3].first, "Custom Fixture Library/fixture.txt");
    EXPECT_EQ(entries[0].second, krTest::ReadBytes(show));

    // Installed after publishing, so the count covers the opening alone: one reload serves both
    // libraries.
    const CountingSettingsServices services;
    krTest::LogRecorder log;
    ASSERT_TRUE(frame->OpenFile(zip));

    EXPECT_TRUE(log.errors.empty());
    // The bundle is unpacked into a folder beside it that has its name without ".zip", and the
    // library settings are moved to the files in there.
    EXPECT_EQ(frame->GetCurrentShowPath(), files.File("Out/Tour/Tour.krl"));
    ExpectSameObjects(DescribePoolSorted(), saved);
    EXPECT_EQ(g_LibraryLocation, files.File("Out/Tour/Fixture Library/fixture.txt"));
    EXPECT_EQ(g_CustomLibraryLocation, files.File("Out/Tour/Custom Fixture Library/fixture.txt"));
    EXPECT_EQ(services.reloads, 1);
    EXPECT_EQ(krTest::ReadBytes(g_CustomLibraryLocation), "custom library");
    EXPECT_EQ(krTest::ReadBytes(files.File("Out/Tour/Fixture Library/spot.txt")), "spot");
}

// A show never saved, or whose file is gone, has nothing on disk to pack: no question, no file.
TEST_F(MainFrameZipBundleTest, AShowWithoutItsFilePublishesNothing)
{
    StartQuiet();
    BuildShow();
    MakeLibraries();
    // An answer is kept ready, so a question asked by mistake would show both in the record and as
    // a file.
    chooser.answers.push_back(files.File("Tour.zip"));
    Publish();

    const wxString show = files.File("Tour.krl");
    ASSERT_TRUE(frame->SaveFile(show, false));
    // Now the window has saved a show, but nothing lies behind its path any more.
    wxRemoveFile(show);
    Publish();

    EXPECT_TRUE(chooser.asked.empty());
    EXPECT_FALSE(wxFileExists(files.File("Tour.zip")));
}

TEST_F(MainFrameZipBundleTest, CancellingTheQuestionWritesNothing)
{
    StartQuiet();
    BuildShow();
    ASSERT_TRUE(frame->SaveFile(files.File("Tour.krl"), false));
    // No answer was pushed, and the chooser takes that as cancelling.
    Publish();
    EXPECT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(FilesUnder(files.Path()), std::vector<wxString>{"Tour.krl"});
}

// Publishing used to say nothing when the bundle could not be written. Now the user is told
// why, and no half-written file stays behind.
TEST_F(MainFrameZipBundleTest, ABundleThatCannotBeWrittenIsReported)
{
    StartQuiet();
    BuildShow();
    ASSERT_TRUE(frame->SaveFile(files.File("Tour.krl"), false));
    // A folder with the bundle's name makes the write fail for a second reason. FilesUnder lists
    // files and not folders, so Taken.zip does not appear in the listings below.
    wxFileName::Mkdir(files.File("Taken.zip"));
    struct Case
    {
        wxString target;
        const char* reason;
    };
    for (const Case& c : {Case{files.File("Nowhere/Tour.zip"), "No such file or directory"},
                          Case{files.File("Taken.zip"), "Is a directory"}})
    {
        SCOPED_TRACE(c.target);
        krTest::ModalAnswers::Clear();
        chooser.answers.push_back(c.target);
        krTest::ModalAnswers::Push(wxID_OK);

        Publish();

        EXPECT_EQ(krTest::ModalAnswers::Seen(),
                  std::vector<wxString>{"Error: The zip file could not be written to '" + c.target +
                                        "':\n" + c.reason});
        EXPECT_EQ(FilesUnder(files.Path()), std::vector<wxString>{"Tour.krl"});
    }
}

// A crafted bundle used to write wherever its entry names pointed.
TEST_F(MainFrameZipBundleTest, ABundleWithEntriesLeavingItsFolderOpensItsShowOnly)
{
    StartQuiet();
    BuildShow();
    ASSERT_TRUE(frame->SaveFile(files.File("Show.krl"), false));
    const std::vector<wxString> saved = DescribePoolSorted();
    const std::string show = krTest::ReadBytes(files.File("Show.krl"));
    wxRemoveFile(files.File("Show.krl"));
    AddUniverse(40, krUNIVERSE_ARTNET, "Unsaved");
    const wxString absolute = files.File("absolute-evil");
    const wxString zip = files.File("Shared/Bundles/Evil.zip");
    // The bundle lies two folders deep so that a stray entry stays in sight: it is unpacked in
    // Shared/Bundles/Evil, from where ../../evil leads to Shared/evil, still under the folder that
    // FilesUnder lists.
    wxFileName::Mkdir(files.File("Shared/Bundles"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Three entries lead out in different ways: a relative path that climbs, an absolute path and,
    // marked by true, a symbolic link. The show comes last, so it has to be read although the
    // three before it are refused.
    WriteZip(zip, {{"../../evil", "evil"},
                   {absolute, "evil"},
                   {"link", files.Path().utf8_string(), true},
                   {"Show.krl", show}});

    krTest::LogRecorder log;
    ASSERT_TRUE(frame->OpenFile(zip));

    EXPECT_EQ(frame->GetCurrentShowPath(), files.File("Shared/Bundles/Evil/Show.krl"));
    ExpectSameObjects(DescribePoolSorted(), saved);
    // One message names all refused entries, each on a line of its own.
    ASSERT_EQ(log.errors.size(), 1u);
    for (const wxString& refused : {wxString("../../evil"), absolute, wxString("link")})
        EXPECT_TRUE(log.errors[0].Contains("\n" + refused)) << refused;
    EXPECT_EQ(FilesUnder(files.Path()),
              (std::vector<wxString>{"Shared/Bundles/Evil.zip", "Shared/Bundles/Evil/Show.krl"}));
    struct stat link
    {
    };
    // lstat asks about the link itself and not its target, and a result other than 0 here means
    // that no such name was made.
    EXPECT_NE(lstat(files.File("Shared/Bundles/Evil/link").utf8_str(), &link), 0);
}

TEST_F(MainFrameZipBundleTest, BundlesThatHoldNoShowLeaveTheShowAsItWas)
{
    struct Case
    {
        const char* what;
        std::function<void(const wxString&)> make;
        // Empty for the zip without a show: that one is refused without a logged error.
        std::vector<wxString> errors;
    };
    const std::vector<Case> cases = {
        {"no zip",
         [](const wxString& zip) { PutFile(zip, "<Korvid version=\"4.0\"/>"); },
         {"Cannot open ZIP"}},
        {"no show",
         [](const wxString& zip) {
             WriteZip(zip, {{"readme.txt", "text"}});
         },
         {}},
    };
    StartQuiet();
    BuildShow();
    const std::vector<wxString> before = DescribePoolSorted();
    const wxString library = g_LibraryLocation;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString zip = files.File(wxString(c.what) + ".zip");
        c.make(zip);
        const CountingSettingsServices services;
        krTest::LogRecorder log;
        EXPECT_FALSE(frame->OpenFile(zip));
        EXPECT_EQ(log.errors, c.errors);
        ExpectSameObjects(DescribePoolSorted(), before);
        EXPECT_EQ(services.reloads, 0);
        EXPECT_EQ(g_LibraryLocation, library);
    }
}

// The library locations used to be taken from the bundle before its show was read, so a bundle
// whose show was then refused still pointed the program at its libraries.
TEST_F(MainFrameZipBundleTest, ABundleWhoseShowIsRefusedLeavesTheLibrarySettings)
{
    struct Case
    {
        const char* show;
        // "%s" takes the path of the unpacked show; the first message has none.
        const char* message;
    };
    const Case cases[] = {
        {"<Korvid version=\"4.1\"/>",
         "Error: Wrong file version. Only Korvid Version 4 files can be opened"},
        {"not a show", "Error: The show file '%s' can't be read: it is not an XML file."},
    };
    StartQuiet();
    BuildShow();
    MakeLibraries();
    const std::vector<wxString> before = DescribePoolSorted();
    const wxString library = g_LibraryLocation;
    const wxString custom = g_CustomLibraryLocation;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.show);
        // Both cases use one name, so the second unpacks where the first did and must still read
        // its own show.
        const wxString zip = files.File("Refused.zip");
        WriteZip(zip, {{"Tour.krl", c.show},
                       {"Fixture Library/fixture.txt", "bundled library"},
                       {"Custom Fixture Library/fixture.txt", "bundled custom library"}});
        const CountingSettingsServices services;
        krTest::ModalAnswers::Clear();
        krTest::ModalAnswers::Push(wxID_OK);
        EXPECT_FALSE(frame->OpenFile(zip));
        EXPECT_EQ(krTest::ModalAnswers::Seen(), std::vector<wxString>{wxString::Format(
                                                    c.message, files.File("Refused/Tour.krl"))});
        EXPECT_EQ(g_LibraryLocation, library);
        EXPECT_EQ(g_CustomLibraryLocation, custom);
        EXPECT_EQ(services.reloads, 0);
        ExpectSameObjects(DescribePoolSorted(), before);
    }
}
} // namespace

/*
 * Pins down how stored or typed settings are turned into values the program can use, and what
 * stands in when they are unusable. The first tests feed tables of inputs to functions from
 * krSettingsRules and compare the results. The path tests also need real files, so they work
 * inside temporary folders and set environment variables for the expansion cases. The
 * LibraryLocationTest cases share a fixture with one folder for documents and one for the program,
 * and each arranges files in them before calling VerifyLibraryLocation. They check the returned
 * path and also what was or was not copied.
 */
#include "SettingsTestSupport.h"

#include "Dialogs/krSettingsRules.h"

#include <wx/dir.h>
#include <wx/filefn.h>

namespace
{
using namespace krSettingsRules;
using settingsTest::ReadFile;
using settingsTest::WriteFile;

TEST(SettingsRulesTest, PsnAddressesMustBeDottedMulticastAddresses)
{
    struct Case
    {
        const char* text;
        bool multicast;
    };
    const Case cases[] = {
        {"236.10.10.10", true},     {"224.0.0.0", true},       {"239.255.255.255", true},
        {"223.255.255.255", false}, {"240.0.0.0", false},      {"192.168.1.1", false},
        {"236.10.10", false},       {"236.10.10.10.1", false}, {"236.10.10.256", false},
        {"236.-1.10.10", false},    {"236.+1.10.10", false},   {" 236.10.10.10", false},
        {"236.10.10.10 ", false},   {"236..10.10", false},     {"236.10.10.", false},
        {"236.1a.1.1", false},      {"236.10.10.0010", false}, {"", false},
        {"not an address", false},  {"0xEC.10.10.10", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsMulticastAddress(c.text), c.multicast);
        // The first case equals the fallback, so only the two range ends show that a valid address
        // is passed through rather than replaced.
        EXPECT_EQ(PsnAddressFromStore(c.text, "236.10.10.10"),
                  c.multicast ? wxString(c.text) : wxString("236.10.10.10"));
    }
}

TEST(SettingsRulesTest, ColourTextsAreParsedPartByPart)
{
    struct Case
    {
        const char* text;
        wxColour colour;
    };
    // In the cut case, 300 - 256 leaves 44, 256 leaves 0 and -1 wraps to 255. With four parts, the
    // text between the outer commas is "2,3", which reads as 2, while blue comes from the 4 after
    // the last comma.
    const Case cases[] = {
        {"(10,20,30)", wxColour(10, 20, 30)},
        {"(150,150,150)", wxColour(150, 150, 150)},
        {"(0,0,0)", wxColour(0, 0, 0)},
        {"( 10 , 20 , 30 )", wxColour(10, 20, 30)},
        // Each part is cut to its low 8 bits.
        {"(300,256,-1)", wxColour(44, 0, 255)},
        {"no colour at all", wxColour(0, 0, 0)},
        {"", wxColour(0, 0, 0)},
        {"(x,20,30)", wxColour(0, 20, 30)},
        // Green lies between the first and the last comma; with one comma it is empty.
        {"(10,20)", wxColour(10, 0, 20)},
        {"(1,2,3,4)", wxColour(1, 2, 4)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const wxColour colour = ColourFromText(c.text);
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(colour.Alpha(), 255);
    }
    // The round trip holds for texts without spaces whose parts are within 0 to 255; a part such
    // as 300 is cut while parsing and cannot come back.
    for (const char* text : {"(10,20,30)", "(0,0,0)", "(150,150,150)", "(255,128,0)"})
        EXPECT_EQ(krColourText(ColourFromText(text)), text);
}

TEST(SettingsRulesTest, StoredPositionsOutsideTheirChoicesFallBack)
{
    EXPECT_EQ(NodeModels().size(), 17u);
    EXPECT_EQ(NodeModels().front(), "ZYR Korvid Vesk");
    EXPECT_EQ(NodeModels()[10], "ZYR Korvid Node 8r/tg");
    EXPECT_EQ(NodeModels().back(), "ZYR Cuevault Korvid");

    // With 17 models the valid positions are 0 to 16. -1 is kept as a value of its own, while -2
    // and 17 fall back to 0.
    const std::pair<int, int> nodeCases[] = {{-2, 0}, {-1, -1}, {0, 0}, {16, 16}, {17, 0}, {99, 0}};
    for (const auto& [stored, read] : nodeCases)
        EXPECT_EQ(NodeChoiceFromStore(stored), read) << stored;

    // Three choices with a default of 1: here -1 gets no special treatment and becomes 1, just
    // like 3, the first position past the end.
    const std::pair<int, int> radioCases[] = {{-1, 1}, {0, 0}, {2, 2}, {3, 1}};
    for (const auto& [stored, read] : radioCases)
        EXPECT_EQ(RadioPositionFromStore(stored, 3, 1), read) << stored;
}

TEST(SettingsRulesTest, LayoutFilesEndInKrlCaseSensitively)
{
    EXPECT_EQ(WithLayoutExtension("/tmp/Stage"), "/tmp/Stage.krl");
    EXPECT_EQ(WithLayoutExtension("/tmp/Stage.krl"), "/tmp/Stage.krl");
    EXPECT_EQ(WithLayoutExtension("/tmp/Stage.KRL"), "/tmp/Stage.KRL.krl");
}

TEST(SettingsRulesTest, CompanionStatusNamesTheAddressMostSignificantByteFirst)
{
    EXPECT_EQ(CompanionStatusText(0), "Korvid Q!K not connected");
    // The bytes C0, A8, 01 and 05 read from the top give 192.168.1.5. Address 0 is what means "not
    // connected".
    EXPECT_EQ(CompanionStatusText(0xC0A80105), "Connected Korvid Q!K Application: 192.168.1.5");
}

TEST(SettingsRulesTest, CustomLibraryFilesAreFoundAfterNormalisation)
{
    // Declared before the environment objects, so the folder is destroyed after them.
    krTest::TempDir home;
    krTest::ScopedEnv homeEnv("HOME", home.Path().utf8_str());
    krTest::ScopedEnv folderEnv("KORVID_TEST_LIBRARY", home.Path().utf8_str());
    WriteFile(home.File("custom.txt"), "library");
    ASSERT_TRUE(wxMkdir(home.File("sub")));

    struct Case
    {
        wxString path;
        bool exists;
    };
    // A folder does not count as a library file, even though "sub" exists.
    const Case cases[] = {
        {home.File("custom.txt"), true},
        {"~/custom.txt", true},
        {"$KORVID_TEST_LIBRARY/custom.txt", true},
        {home.File("sub/../custom.txt"), true},
        {home.File("missing.txt"), false},
        {home.File("sub"), false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LibraryFileExists(c.path), c.exists) << c.path;
}

TEST(SettingsRulesTest, ATypedFolderStandsForTheLibraryFileInIt)
{
    krTest::TempDir home;
    krTest::ScopedEnv homeEnv("HOME", home.Path().utf8_str());
    ASSERT_TRUE(wxMkdir(home.File("Library")));
    WriteFile(home.File("Library/other.txt"), "library");

    struct Case
    {
        wxString typed;
        wxString library;
    };
    // Only an existing folder gets the file name added, whether or not that file is in it. The "~"
    // is expanded to find the folder but stays in the result, and a trailing slash is not doubled.
    const Case cases[] = {
        {home.File("Library"), home.File("Library/fixture.txt")},
        {home.File("Library/"), home.File("Library/fixture.txt")},
        {"~/Library", "~/Library/fixture.txt"},
        {home.File("Library/other.txt"), home.File("Library/other.txt")},
        {home.File("Missing"), home.File("Missing")},
        {home.File("Library/fixture.txt"), home.File("Library/fixture.txt")},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedLibraryFile(c.typed), c.library) << c.typed;
}

// The documents folder and the program's folder with its delivered library.
class LibraryLocationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wxMkdir(application.File("Fixture Library")));
        m_delivered = application.File("Fixture Library");
    }

    // Kept apart from SetUp, which leaves the program's library folder empty, so a test can also
    // run without a delivered library.
    void Deliver()
    {
        WriteFile(m_delivered + "/fixture.txt", "delivered library");
        WriteFile(m_delivered + "/.version", "7");
        WriteFile(m_delivered + "/gdtf.txt", "gdtf list");
    }

    wxString LibraryFolder() const { return documents.Path() + "/Korvid Files/Fixture Library"; }

    krTest::TempDir documents;
    krTest::TempDir application;

private:
    wxString m_delivered;
};

TEST_F(LibraryLocationTest, AnExistingStoredLibraryStaysAndNothingIsCopied)
{
    // Something must be available to copy, or the missing folder checked below would prove
    // nothing.
    Deliver();
    WriteFile(documents.File("own.txt"), "own library");
    EXPECT_EQ(
        VerifyLibraryLocation(documents.File("own.txt"), documents.Path(), application.Path()),
        documents.File("own.txt"));
    EXPECT_FALSE(wxDirExists(documents.Path() + "/Korvid Files"));
}

TEST_F(LibraryLocationTest, AMissingLibraryIsCopiedFromTheProgramIntoTheDocumentsFolder)
{
    Deliver();
    for (const wxString& stored : {wxString(), documents.File("deleted.txt")})
    {
        SCOPED_TRACE(stored);
        const wxString result = VerifyLibraryLocation(stored, documents.Path(), application.Path());
        EXPECT_EQ(result, LibraryFolder() + "/fixture.txt");
        EXPECT_EQ(ReadFile(result), "delivered library");
        EXPECT_EQ(ReadFile(LibraryFolder() + "/.version"), "7") << "hidden files come too";
        EXPECT_EQ(ReadFile(LibraryFolder() + "/gdtf.txt"), "gdtf list");
        // Without this, the second round would find the fixture.txt copied by the first and return
        // it without copying again.
        wxFileName::Rmdir(documents.Path() + "/Korvid Files", wxPATH_RMDIR_RECURSIVE);
    }
}

TEST_F(LibraryLocationTest, CopiedFilesReplaceOldOnesWhenTheLibraryFileIsMissing)
{
    Deliver();
    // The folder exists but lacks fixture.txt, and that alone triggers the copy. Files of the same
    // name are overwritten, others stay.
    ASSERT_TRUE(wxFileName::Mkdir(LibraryFolder(), 0777, wxPATH_MKDIR_FULL));
    WriteFile(LibraryFolder() + "/gdtf.txt", "old list");
    WriteFile(LibraryFolder() + "/notes.txt", "the user's own");
    VerifyLibraryLocation("", documents.Path(), application.Path());
    EXPECT_EQ(ReadFile(LibraryFolder() + "/gdtf.txt"), "gdtf list");
    EXPECT_EQ(ReadFile(LibraryFolder() + "/notes.txt"), "the user's own");
}

TEST_F(LibraryLocationTest, AnExistingDefaultLibraryIsUsedWithoutCopying)
{
    Deliver();
    ASSERT_TRUE(wxFileName::Mkdir(LibraryFolder(), 0777, wxPATH_MKDIR_FULL));
    WriteFile(LibraryFolder() + "/fixture.txt", "downloaded library");
    EXPECT_EQ(VerifyLibraryLocation("", documents.Path(), application.Path()),
              LibraryFolder() + "/fixture.txt");
    EXPECT_EQ(ReadFile(LibraryFolder() + "/fixture.txt"), "downloaded library");
    // gdtf.txt is delivered but absent here, which shows that the whole copy was skipped, not just
    // fixture.txt.
    EXPECT_FALSE(wxFileExists(LibraryFolder() + "/gdtf.txt"));
}

TEST_F(LibraryLocationTest, WithoutADeliveredLibraryTheDefaultPathIsGivenAndNothingMade)
{
    // The returned path names a file that does not exist, so a result from VerifyLibraryLocation
    // is no proof that a library is there.
    EXPECT_EQ(VerifyLibraryLocation("", documents.Path(), application.Path()),
              LibraryFolder() + "/fixture.txt");
    EXPECT_FALSE(wxDirExists(documents.Path() + "/Korvid Files"));
}
} // namespace

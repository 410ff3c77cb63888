// Zip bundles without a window: what a bundle holds, the entry names that are refused and
// what unpacking reports.
#include "ZipBundleTestSupport.h"

#include "KorvidMainFrame/krZipBundle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
using namespace zipBundleTest;

// GoogleTest builds a new fixture for each test, so every test starts with its own empty temporary
// folder. Zip() and Unpacked() only put paths together; nothing is on disk until a test writes the
// archive and unpacks it.
class ZipBundleTest : public testing::Test
{
protected:
    // The bundle F/N.zip unpacked into F/N.
    wxString Zip() const { return files.File("Shows/Tour.zip"); }
    // Unpack is given the archive's path alone, so the target folder follows from the archive's
    // name: Shows/Tour.zip goes to Shows/Tour. The tests compare these paths as text, so their
    // spelling matters as well as the file they lead to.
    wxString Unpacked(const wxString& name) const { return files.File("Shows/Tour/" + name); }

    krTest::TempDir files;
};

TEST_F(ZipBundleTest, ABundleHoldsTheShowThenBothLibrariesFlatWithoutDotFiles)
{
    const wxString show = files.File("Tour.krl");
    PutFile(show, "<Korvid version=\"4.0\"/>\n");
    const wxString library = files.File("Library");
    PutFile(library + "/fixture.txt", "main");
    PutFile(library + "/.DS_Store", "hidden file");
    PutFile(library + "/Makers/a.txt", "a");
    PutFile(library + "/Makers/Deeper/c.txt", "c");
    // Here the folder's name begins with a dot but the file's does not. b.txt is expected in the
    // bundle, so the dot rule looks at file names alone.
    PutFile(library + "/.cache/b.txt", "in a hidden folder");
    const wxString custom = files.File("Custom");
    // Both libraries have a fixture.txt with different content. The two folder names inside the
    // bundle keep them from replacing each other.
    PutFile(custom + "/fixture.txt", "custom");
    PutFile(custom + "/mine.txt", "mine");
    PutFile(custom + "/.hidden", "hidden file");

    std::string archive;
    wxString error;
    ASSERT_TRUE(krZipBundle::Pack({show, library, custom}, &archive, &error)) << error;

    const auto entries = ReadZipBytes(archive);
    // One show, four files of the main library and two of the custom one. The assertion also
    // guards the fixed positions used below.
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0].first, "Tour.krl");
    EXPECT_EQ(entries[0].second, krTest::ReadBytes(show));
    // The range ends before its second number: 1 to 5 covers entries 1, 2, 3 and 4. Names are
    // sorted first, so the order of the groups is checked but not the order within a library.
    EXPECT_EQ(SortedNames(entries, 1, 5),
              (std::vector<wxString>{"Fixture Library/a.txt", "Fixture Library/b.txt",
                                     "Fixture Library/c.txt", "Fixture Library/fixture.txt"}));
    EXPECT_EQ(SortedNames(entries, 5, 7),
              (std::vector<wxString>{"Custom Fixture Library/fixture.txt",
                                     "Custom Fixture Library/mine.txt"}));
    // c.txt lay two folders deep. Its content shows that the file was read from its real place
    // although its entry name is flat.
    for (const auto& [name, data] : entries)
    {
        if (name.EndsWith("/c.txt"))
        {
            EXPECT_EQ(data, "c");
        }
    }
}

// Without a custom library, or with library folders that hold no file of their own, the
// bundle holds the show alone.
TEST_F(ZipBundleTest, LibraryFoldersWithoutFilesOfTheirOwnAreLeftOut)
{
    const wxString show = files.File("Tour.krl");
    PutFile(show, "<Korvid/>");
    // The only file lies in a subfolder. Without a file directly in Library the whole library is
    // skipped, Makers included.
    PutFile(files.File("Library/Makers/a.txt"), "a");
    std::string archive;
    wxString error;
    ASSERT_TRUE(krZipBundle::Pack({show, files.File("Library"), ""}, &archive, &error));
    const auto entries = ReadZipBytes(archive);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "Tour.krl");
}

TEST_F(ZipBundleTest, AFileThatCannotBeReadIsNamed)
{
    std::string archive;
    wxString error;
    // The show was never written and both library paths are empty, so the show is the only thing
    // that can fail. The message quotes its full path.
    EXPECT_FALSE(krZipBundle::Pack({files.File("Gone.krl"), "", ""}, &archive, &error));
    EXPECT_EQ(error, "'" + files.File("Gone.krl") + "' could not be packed.");
}

// Names are resolved part by part. In './a//b/../c.txt' the dot and the empty part drop out and
// '..' takes back b, which leaves a/c.txt. In 'a/../../evil' the first '..' takes back a and the
// second would climb above the folder, so the name is refused. 'a/..' ends at the folder itself
// and is refused too.
TEST_F(ZipBundleTest, EntryNamesAreResolvedInsideTheFolder)
{
    struct Case
    {
        const char* name;
        const char* resolved;
    };
    // An empty resolution is a refused name.
    for (const Case& c :
         {Case{"Tour.krl", "Tour.krl"},
          Case{"Fixture Library/fixture.txt", "Fixture Library/fixture.txt"},
          Case{"./a//b/../c.txt", "a/c.txt"}, Case{"a/", "a"}, Case{"../../evil", ""},
          Case{"a/../../evil", ""}, Case{"/etc/passwd", ""}, Case{"\\evil", ""},
          Case{"C:/evil", ""}, Case{".", ""}, Case{"a/..", ""}, Case{"", ""}})
    {
        SCOPED_TRACE(c.name);
        wxString relative;
        EXPECT_EQ(krZipBundle::ResolveEntryPath(c.name, &relative), *c.resolved != '\0');
        // The resolved text is compared for accepted names only; what a refused name leaves in
        // relative is not laid down.
        if (*c.resolved)
        {
            EXPECT_EQ(relative, c.resolved);
        }
    }
}

TEST_F(ZipBundleTest, UnpackingFindsTheLastShowAndTheLibraryFiles)
{
    struct Case
    {
        const char* what;
        std::vector<Entry> entries;
        // The last entry ending in .krl wins, and case counts: Second.krl is taken over First.krl,
        // while the later Upper.KRL is not seen as a show.
        const char* show;
        // Only fixture.txt counts for the main library; other.txt in the third case leaves this
        // empty.
        const char* library;
        // fixture.txt wins even when later.txt follows it. Without it the last file directly in
        // the folder is taken: b.txt, not the a.txt before it nor Deeper/c.txt after it.
        const char* custom;
    };
    const std::vector<Case> cases = {
        {"both fixture files",
         {{"Fixture Library/fixture.txt", "main"},
          {"Custom Fixture Library/fixture.txt", "custom"},
          {"Custom Fixture Library/later.txt", "later"},
          {"Tour.krl", "show"}},
         "Tour.krl",
         "Fixture Library/fixture.txt",
         "Custom Fixture Library/fixture.txt"},
        {"custom library without fixture.txt, two shows",
         {{"First.krl", "1"},
          {"Custom Fixture Library/a.txt", "a"},
          {"Custom Fixture Library/b.txt", "b"},
          {"Custom Fixture Library/Deeper/c.txt", "c"},
          {"Second.krl", "2"},
          {"Upper.KRL", "3"}},
         "Second.krl",
         "",
         "Custom Fixture Library/b.txt"},
        {"no show", {{"Fixture Library/other.txt", "x"}, {"readme.txt", "x"}}, "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The archive is replaced for each case but the test does not empty the folder. The result
        // must therefore come from the entries of this archive and not from files an earlier case
        // unpacked.
        WriteZip(Zip(), c.entries);
        const krZipBundle::Unpacked result = krZipBundle::Unpack(Zip());
        // An empty name stands for an empty path. Unpacked("") would give the folder instead.
        const auto expected = [this](const char* name) {
            return *name ? Unpacked(name) : wxString();
        };
        EXPECT_EQ(result.showFile, expected(c.show));
        EXPECT_EQ(result.libraryFile, expected(c.library));
        EXPECT_EQ(result.customLibraryFile, expected(c.custom));
        EXPECT_TRUE(result.errors.empty());
        EXPECT_FALSE(result.stopped);
        for (const Entry& entry : c.entries)
            EXPECT_EQ(krTest::ReadBytes(Unpacked(entry.name)), entry.data) << entry.name;
    }
}

// Every file entry used to be written to the extraction folder followed by its name, so a
// crafted bundle wrote wherever its names pointed.
TEST_F(ZipBundleTest, EntriesLeavingTheFolderAndLinksAreRefusedAndNamedTogether)
{
    // The absolute path points into the temporary folder, so a file written there would turn up in
    // the listing below.
    const wxString absolute = files.File("absolute-evil");
    // From Shows/Tour both relative names lead to evil directly in the temporary folder:
    // 'Deeper/../../../evil' goes one down and three up. The true marks an entry as a link, with
    // its target as the data.
    WriteZip(Zip(), {{"../../evil", "evil"},
                     {"Show.krl", "show"},
                     {absolute, "evil"},
                     {"Deeper/../../../evil", "evil"},
                     {"link", files.Path().utf8_string(), true},
                     {"Deeper/file.txt", "fine"}});

    const krZipBundle::Unpacked result = krZipBundle::Unpack(Zip());

    // The show follows a refused entry, so a refusal skips that entry and unpacking goes on.
    EXPECT_EQ(result.showFile, Unpacked("Show.krl"));
    EXPECT_FALSE(result.stopped);
    // All four refused names share one message, in the order of the archive.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0],
              "These zip entries were not unpacked, as they are links or lead outside '" +
                  files.File("Shows/Tour") + "':\n../../evil\n" + absolute +
                  "\nDeeper/../../../evil\nlink");
    // The whole temporary folder is listed, not just Shows/Tour, so that anything written outside
    // the target shows up.
    EXPECT_EQ(FilesUnder(files.Path()),
              (std::vector<wxString>{"Shows/Tour.zip", "Shows/Tour/Deeper/file.txt",
                                     "Shows/Tour/Show.krl"}));
    struct stat link
    {
    };
    // lstat looks at the link itself, where stat would follow it to the existing folder. A result
    // other than 0 means that nothing has this name.
    EXPECT_NE(lstat(Unpacked("link").utf8_str(), &link), 0);
}

TEST_F(ZipBundleTest, AFileThatIsNoZipCannotBeOpened)
{
    PutFile(Zip(), "<Korvid version=\"4.0\"/>");
    const krZipBundle::Unpacked result = krZipBundle::Unpack(Zip());
    EXPECT_EQ(result.errors, std::vector<wxString>{"Cannot open ZIP"});
    EXPECT_TRUE(result.showFile.empty());
    // The folder is made before the archive is read.
    EXPECT_TRUE(wxDirExists(files.File("Shows/Tour")));
}

TEST_F(ZipBundleTest, AnEntryThatCannotBeWrittenStopsUnpacking)
{
    // Taken is unpacked as a file first, so the folder that Taken/b.krl needs cannot be made under
    // the same name.
    WriteZip(Zip(),
             {{"First.krl", "1"}, {"Taken", "a file"}, {"Taken/b.krl", "b"}, {"Last.krl", "2"}});
    const krZipBundle::Unpacked result = krZipBundle::Unpack(Zip());
    EXPECT_EQ(result.errors,
              std::vector<wxString>{"Can not create file '" + Unpacked("Taken/b.krl") + "'."});
    // This flag tells an abort from refused names, which also fill errors but leave it false.
    EXPECT_TRUE(result.stopped);
    // What was unpacked before the fault is kept and opened.
    EXPECT_EQ(result.showFile, Unpacked("First.krl"));
    EXPECT_FALSE(wxFileExists(Unpacked("Last.krl")));
}

TEST_F(ZipBundleTest, AnEntryThatCannotBeReadStopsUnpacking)
{
    WriteZip(Zip(), {{"First.krl", "1"}, {"Broken.txt", std::string(100, 'x')}, {"Last.krl", "2"}});
    // One byte of the second entry's compressed data changed: its checksum no longer holds.
    std::string archive = krTest::ReadBytes(Zip());
    // The first match is the name in the entry's own header; the archive's directory, which
    // repeats the names, stands at the end.
    const size_t name = archive.find("Broken.txt");
    ASSERT_NE(name, std::string::npos);
    // The name has 10 characters, so name + 12 is the third byte behind it. XOR with a value other
    // than 0 changes the byte whatever it was.
    archive[name + 12] = static_cast<char>(archive[name + 12] ^ 0x55);
    krTest::WriteBytes(Zip(), archive);

    const krZipBundle::Unpacked result = krZipBundle::Unpack(Zip());
    EXPECT_EQ(result.errors, std::vector<wxString>{"Can not read zip entry 'Broken.txt'."});
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.showFile, Unpacked("First.krl"));
    // A checksum can be judged only after all data has been read, so the faulty file must not stay
    // behind, not even in part.
    EXPECT_FALSE(wxFileExists(Unpacked("Broken.txt")));
}
// A bundle could unpack to any size, so a small archive of repeated bytes filled the disk. The
// bytes are counted as they are written, entry by entry and all together.
TEST_F(ZipBundleTest, UnpackingStopsAtAnEntryBeyondALimit)
{
    // The running totals are 100, 400, 1000 and 1100 bytes. A total limit of 1100 just fits, one
    // of 999 is crossed by big.txt, and so is an entry limit of 599.
    const std::vector<Entry> entries = {{"Tour.krl", std::string(100, 's')},
                                        {"Fixture Library/fixture.txt", std::string(300, 'f')},
                                        {"Fixture Library/big.txt", std::string(600, 'b')},
                                        {"Last.krl", std::string(100, 'l')}};
    struct Case
    {
        const char* what;
        // The most for one entry, then the most for the whole bundle. A size equal to its limit
        // passes.
        krZipBundle::Limits limits;
        // Empty when every entry is unpacked.
        const char* message;
    };
    const Case cases[] = {
        {"every entry and the whole at their limits", {600, 1100}, ""},
        {"an entry beyond its limit",
         {599, 100000},
         "The zip entry 'Fixture Library/big.txt' is larger than 599 B, the most one entry may "
         "unpack to. Unpacking stopped there."},
        {"all together beyond the limit",
         {100000, 999},
         "The zip file unpacks to more than 999 B, the most a bundle may unpack to. "
         "Unpacking stopped at the entry 'Fixture Library/big.txt'."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this, big.txt and Last.krl from the first case would still be there and the
        // checks that they are missing would fail.
        wxFileName::Rmdir(files.File("Shows/Tour"), wxPATH_RMDIR_RECURSIVE);
        WriteZip(Zip(), entries);
        const krZipBundle::Unpacked result = krZipBundle::Unpack(Zip(), c.limits);
        const bool stopped = *c.message != '\0';
        EXPECT_EQ(result.stopped, stopped);
        EXPECT_EQ(result.errors,
                  stopped ? std::vector<wxString>{c.message} : std::vector<wxString>());
        // Last.krl replaces Tour.krl as the show only if unpacking gets that far.
        EXPECT_EQ(result.showFile, Unpacked(stopped ? "Tour.krl" : "Last.krl"));
        EXPECT_EQ(result.libraryFile, Unpacked("Fixture Library/fixture.txt"));
        // The entry that crosses the limit leaves no shortened file behind.
        EXPECT_EQ(wxFileExists(Unpacked("Fixture Library/big.txt")), !stopped);
        EXPECT_EQ(wxFileExists(Unpacked("Last.krl")), !stopped);
    }
}
} // namespace

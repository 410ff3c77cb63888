/*
 * Tests which archives gxZipArchive opens, which it refuses, and what reading and extracting give.
 * The archives come from Python's zip writer, and some are then patched byte by byte to hold
 * records no ordinary writer produces. The first two tests divide the faults: those found by Open,
 * after which nothing can be extracted, and those that show only when an entry's data is read,
 * after which the entries before it stay. The remaining tests read good archives whole, in pieces
 * and flat into a folder, and check that one object can be used again after a failure.
 */
#include "PythonZip.h"
#include "TestSupport.h"
#include "Update/gxZipArchive.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filefn.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
using krTest::Listing;
using krTest::ReadBytes;
using krTest::TempDir;

// Takes the caps in the order entries, size of one entry, size of all together, both sizes in
// bytes. Limits(10, 100, 150) allows ten entries of up to 100 bytes each, but no more than 150
// bytes in total.
gxZipLimits Limits(size_t entries, std::uint64_t entrySize, std::uint64_t totalSize)
{
    gxZipLimits limits;
    limits.maxEntries = entries;
    limits.maxEntrySize = entrySize;
    limits.maxTotalSize = totalSize;
    return limits;
}

// An archive built by Python's zip writer: the snippet fills the archive `z`; the patch, when
// there is one, then changes the archive's bytes in `data`.
struct ArchiveCase
{
    // Names the case in the output of a failed check.
    const char* label;
    const char* entries;
    // An empty text means the archive stays as written. It must not be null, since WriteArchive
    // looks at its first character.
    const char* patch;
    // Part of the message the archive is refused with.
    const char* message;
    // A value-initialised gxZipLimits stands for the normal caps; only the cases about a cap bring
    // small ones of their own.
    gxZipLimits limits;
};

// Python lines that find the records of the archive's last entry and its end record.
const char* const kFindRecords = "local = data.rfind(b'PK\\x03\\x04')\n"
                                 "central = data.rfind(b'PK\\x01\\x02')\n"
                                 "end = data.rfind(b'PK\\x05\\x06')\n";

// Returns void because the ASSERT macros need it. A failure in here ends only this function, not
// the test that called it.
void WriteArchive(const wxString& path, const ArchiveCase& c)
{
    const std::string file = path.utf8_string();
    ASSERT_TRUE(krTest::WritePythonZip(file, c.entries));
    if (*c.patch == '\0')
        return;
    // The record positions are found before the patch runs, so a patch may use `local`, `central`
    // and `end` even if it changes the length. It may also replace `data` altogether, as "not a
    // zip" and "cut short" do. Whatever `data` holds afterwards is written back.
    ASSERT_TRUE(krTest::RunPython(file, std::string("data = bytearray(open(path, 'rb').read())\n") +
                                            kFindRecords + c.patch +
                                            "\nopen(path, 'wb').write(data)"));
}

class ZipArchiveTest : public testing::Test
{
protected:
    // The output folder is apart from the archive, so a listing of it shows extracted files and
    // nothing else.
    void SetUp() override { ASSERT_TRUE(wxMkdir(Folder())); }

    wxString Archive() const { return m_dir.File("archive.zip"); }
    // The folder files are extracted into.
    wxString Folder() const { return m_dir.File("out"); }

    TempDir m_dir;
};

// Everything here can be told from the index at the end of the archive, so Open itself must
// refuse. The patches aim at fields of the zip format: the flag bit for encryption is set in both
// of the entry's headers, the directory's offset is moved to the end of the data, and an entry's
// offset is moved to where the directory begins.
TEST_F(ZipArchiveTest, RefusesAHostileOrBrokenArchiveWholeAndExtractsNothing)
{
    const gxZipLimits normal;
    // The small caps are each crossed narrowly: three entries against 2, and 101 bytes against
    // 100. In the third case both entries have 100 bytes and pass their own cap, but their sum of
    // 200 is above 150. A control character in a name appears as "?" in the message.
    const ArchiveCase cases[] = {
        {"parent folder", "z.writestr('../x', 'x')", "",
         "The archive holds an entry with an unsafe name: ../x", normal},
        {"parent folder inside", "z.writestr('a.txt', 'a')\nz.writestr('a/../../x', 'x')", "",
         "unsafe name: a/../../x", normal},
        {"absolute", "z.writestr('/abs', 'x')", "", "unsafe name: /abs", normal},
        {"absolute with backslash", "z.writestr('\\\\x', 'x')", "", "unsafe name: \\x", normal},
        {"drive", "z.writestr('C:x', 'x')", "", "unsafe name: C:x", normal},
        {"backslash", "z.writestr('a\\\\b', 'x')", "", "unsafe name: a\\b", normal},
        {"control character", "z.writestr('a\\x01b', 'x')", "", "unsafe name: a?b", normal},
        {"empty name", "z.writestr(zipfile.ZipInfo(''), 'x')", "", "unsafe name: ", normal},
        {"symbolic link",
         "link = zipfile.ZipInfo('link')\nlink.create_system = 3\n"
         "link.external_attr = (stat.S_IFLNK | 0o777) << 16\nz.writestr(link, '/etc/passwd')",
         "", "The archive holds a symbolic link: link", normal},
        {"named pipe",
         "pipe = zipfile.ZipInfo('pipe')\npipe.create_system = 3\n"
         "pipe.external_attr = (stat.S_IFIFO | 0o644) << 16\nz.writestr(pipe, '')",
         "", "no regular file: pipe", normal},
        {"encrypted", "z.writestr('secret', 'x')", "data[local + 6] |= 1\ndata[central + 8] |= 1",
         "encrypted entry: secret", normal},
        {"other packing", "z.writestr('x', 'data', compress_type=zipfile.ZIP_BZIP2)", "",
         "packed in a way that is not read: x", normal},
        {"bomb", "z.writestr('zeros', bytes(50_000_000))", "",
         "unpacks to far more than it takes: zeros", normal},
        {"100,000 entries",
         "for i in range(100000):\n    z.writestr(str(i), b'', compress_type=zipfile.ZIP_STORED)",
         "", "The archive holds more than 20000 entries.", normal},
        {"more entries than the cap", "for name in 'abc':\n    z.writestr(name, name)", "",
         "more than 2 entries", Limits(2, 100, 1000)},
        {"entry above its cap", "z.writestr('big', bytes(101))", "", "too large: big",
         Limits(10, 100, 1000)},
        {"entries above their cap together",
         "z.writestr('one', bytes(100))\nz.writestr('two', bytes(100))", "", "too large together",
         Limits(10, 100, 150)},
        {"ZIP64 size", "z.writestr('x', 'x')", "data[end + 12:end + 16] = b'\\xff' * 4", "ZIP64",
         normal},
        {"not a zip", "", "data = bytearray(b'Just a text file.\\n')", "not a zip archive", normal},
        {"cut short", "z.writestr('x', 'x')", "data = data[:-5]", "not a zip archive", normal},
        {"broken directory record", "z.writestr('x', 'x')",
         "data[central:central + 4] = b'PK\\x01\\x03'", "index is damaged", normal},
        {"directory beyond the end", "z.writestr('x', 'x')",
         "data[end + 16:end + 20] = (len(data)).to_bytes(4, 'little')", "index is damaged", normal},
        {"entry beyond the directory", "z.writestr('x', 'x')",
         "data[central + 42:central + 46] = (central).to_bytes(4, 'little')", "index is damaged",
         normal},
    };
    for (const ArchiveCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        WriteArchive(Archive(), c);
        // A new object for each case, so neither an error nor an index can be carried over from
        // the archive before.
        gxZipArchive archive(c.limits);
        EXPECT_FALSE(archive.Open(Archive()));
        EXPECT_NE(archive.GetError().utf8_string().find(c.message), std::string::npos)
            << archive.GetError();
        EXPECT_TRUE(archive.GetFileNames().empty());
        // Extracting after a refusal must fail and keep the first message, so that the user learns
        // why the archive was refused and not merely that nothing is open.
        const wxString refusal = archive.GetError();
        EXPECT_FALSE(archive.ExtractFlat(Folder()));
        EXPECT_EQ(refusal, archive.GetError());
        EXPECT_TRUE(Listing(Folder()).empty());
    }
}

// Here the index is sound in itself, so Open succeeds. The contradiction appears only when an
// entry's data or local header is compared with its record in the index.
TEST_F(ZipArchiveTest, RefusesAnEntryWhoseDataDiffersFromItsRecordAndStopsThere)
{
    // The damaged entry comes last and the good one first, which lets the test show that reading
    // and extracting work up to the damage. 1000 equal letters pack well but still need more than
    // the 3 bytes left to them in one case.
    const char* const entries =
        "z.writestr('first.txt', 'first')\nz.writestr('sub/last.txt', 'a' * 1000)";
    const gxZipLimits normal;
    // The true size is 1000: one case declares 10, so data is left over, and one declares 2000, so
    // data runs out. The checksum case flips one byte of the recorded value. The last case turns
    // the local header's "sub" into "Sub" while the index keeps the old name.
    const ArchiveCase cases[] = {
        {"size understated", entries,
         "data[central + 24:central + 28] = (10).to_bytes(4, 'little')",
         "The archive holds an entry whose size differs from the one it declares: sub/last.txt",
         normal},
        {"size overstated", entries,
         "data[central + 24:central + 28] = (2000).to_bytes(4, 'little')",
         "size differs from the one it declares: sub/last.txt", normal},
        {"checksum wrong", entries, "data[central + 16] ^= 0xff", "damaged entry: sub/last.txt",
         normal},
        {"packed data cut", entries, "data[central + 20:central + 24] = (3).to_bytes(4, 'little')",
         "sub/last.txt", normal},
        {"name differs from the directory's", entries, "data[local + 30] = ord('S')",
         "damaged entry: sub/last.txt", normal},
    };
    for (const ArchiveCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        WriteArchive(Archive(), c);
        gxZipArchive archive(c.limits);
        ASSERT_TRUE(archive.Open(Archive())) << archive.GetError();
        std::string data;
        EXPECT_TRUE(archive.ReadFile("first.txt", &data));
        EXPECT_FALSE(archive.ReadFile("sub/last.txt", &data));
        EXPECT_NE(archive.GetError().utf8_string().find(c.message), std::string::npos)
            << archive.GetError();
        // The receiver accepts every piece, so a false result can come only from the archive's own
        // checks. The fault must be found in this form of reading as well as in the one that fills
        // a string.
        const auto anyPiece = [](const char*, size_t) { return true; };
        EXPECT_FALSE(archive.ReadFile("sub/last.txt", anyPiece));
        EXPECT_NE(archive.GetError().utf8_string().find(c.message), std::string::npos)
            << "in pieces: " << archive.GetError();
        EXPECT_FALSE(archive.ExtractFlat(Folder()));
        // The damaged entry must leave no partial file, even though its data may have been
        // unpacked in part before the fault was found.
        EXPECT_EQ(Listing(Folder()), std::vector<wxString>{"first.txt"});
        // Leaves the folder empty for the next case, whose listing could otherwise pass because of
        // this file.
        wxRemoveFile(Folder() + "/first.txt");
    }
}

TEST_F(ZipArchiveTest, ExtractsAGoodArchiveFlatIntoTheFolder)
{
    // The same bytes as Python's bytes(range(256)) * 100 in the snippet below: 100 runs of 256
    // make 25600. Built here independently, they show that binary data comes through unchanged.
    std::string bytes;
    for (int i = 0; i < 25600; ++i)
        bytes += static_cast<char>(i % 256);
    ASSERT_TRUE(krTest::WritePythonZip(
        Archive().utf8_string(),
        "z.writestr('a.txt', 'alpha')\n"
        "z.writestr('sub/', '')\n"
        "z.writestr('sub/b.txt', 'beta', compress_type=zipfile.ZIP_STORED)\n"
        "z.writestr('sub/deeper/c.bin', bytes(range(256)) * 100)\n"
        "z.writestr('one/same.txt', 'first')\n"
        "z.writestr('two/same.txt', 'second')\n"
        // Packed tightly, but not above a MiB, where the ratio counts.
        "z.writestr('zeros', bytes(1024 * 1024))\n"
        "z.writestr('caf\\u00e9.txt', 'utf-8 name')\n"
        // A comment that holds an end record's signature, which must not be taken for one.
        "z.comment = b'PK\\x05\\x06 comment'"));

    gxZipArchive archive;
    ASSERT_TRUE(archive.Open(Archive())) << archive.GetError();
    const wxArrayString names = archive.GetFileNames();
    // The names keep the order and the folders they have in the archive, and the entry "sub/" is
    // left out because it is a folder.
    EXPECT_EQ(std::vector<wxString>(names.begin(), names.end()),
              (std::vector<wxString>{"a.txt", "sub/b.txt", "sub/deeper/c.bin", "one/same.txt",
                                     "two/same.txt", "zeros", wxString::FromUTF8("café.txt")}));
    std::string data;
    ASSERT_TRUE(archive.ReadFile("sub/deeper/c.bin", &data));
    EXPECT_EQ(bytes, data);
    // A folder entry cannot be read as a file. These failed reads must not spoil the archive
    // either, since the same object is extracted next.
    EXPECT_FALSE(archive.ReadFile("sub/", &data));
    EXPECT_FALSE(archive.ReadFile("missing", &data));
    EXPECT_EQ("The archive holds no file named missing", archive.GetError());

    ASSERT_TRUE(archive.ExtractFlat(Folder())) << archive.GetError();
    // Seven files become six: the two entries named same.txt fall on one name when their folders
    // are dropped, and the later one, "second", is kept.
    EXPECT_EQ(Listing(Folder()),
              (std::vector<wxString>{"a.txt", "b.txt", "c.bin", wxString::FromUTF8("café.txt"),
                                     "same.txt", "zeros"}));
    EXPECT_EQ("alpha", ReadBytes(Folder() + "/a.txt"));
    EXPECT_EQ("beta", ReadBytes(Folder() + "/b.txt"));
    EXPECT_EQ(bytes, ReadBytes(Folder() + "/c.bin"));
    EXPECT_EQ("second", ReadBytes(Folder() + "/same.txt"));
    // The same kind of content as the refused "bomb", but of 1 MiB exactly, where the ratio does
    // not count yet.
    EXPECT_EQ(std::string(1024 * 1024, '\0'), ReadBytes(Folder() + "/zeros"));
}

TEST_F(ZipArchiveTest, ReadsEntriesOfAnyBytes)
{
    // Holds each byte value once, among them zero, line ends and quotes, which a careless passage
    // through Python source or text mode would change.
    std::string every;
    for (int c = 0; c < 256; ++c)
        every += static_cast<char>(c);
    // Names and contents are passed as pairs, not as a Python snippet, so the test has no quoting
    // of its own to do. The second file's text, two kinds of quote and a line end, would break a
    // plain Python literal.
    ASSERT_TRUE(krTest::WritePythonZip(
        Archive().utf8_string(),
        std::vector<std::pair<std::string, std::string>>{
            {"every.bin", every}, {"dir/", ""}, {"dir/\xc3\xa9.txt", "'\"\n"}}));
    gxZipArchive archive;
    ASSERT_TRUE(archive.Open(Archive())) << archive.GetError();
    const wxArrayString names = archive.GetFileNames();
    EXPECT_EQ(std::vector<wxString>(names.begin(), names.end()),
              (std::vector<wxString>{"every.bin", wxString::FromUTF8("dir/\xc3\xa9.txt")}));
    std::string data;
    ASSERT_TRUE(archive.ReadFile("every.bin", &data));
    EXPECT_EQ(every, data);
    ASSERT_TRUE(archive.ReadFile(wxString::FromUTF8("dir/\xc3\xa9.txt"), &data));
    EXPECT_EQ("'\"\n", data);
}

// An entry of a megabyte is handed over in pieces, stored or packed, whole and in order,
// and the reading ends at the first piece the receiver refuses.
TEST_F(ZipArchiveTest, HandsAnEntryOverInPiecesUntilTheReceiverStops)
{
    // The fixed seed makes the text the same in every run. Drawn at random from a few characters,
    // it can be packed, but not so tightly that it would be refused for its ratio.
    ASSERT_TRUE(krTest::WritePythonZip(
        Archive().utf8_string(),
        "import random\n"
        "random.seed(7)\n"
        "text = bytes(random.choice(b'<>abc \\n') for _ in range(1_000_000))\n"
        "z.writestr('stored.xml', text, compress_type=zipfile.ZIP_STORED)\n"
        "z.writestr('packed.xml', text)\n"
        "z.writestr('empty.xml', b'')"));
    gxZipArchive archive;
    ASSERT_TRUE(archive.Open(Archive())) << archive.GetError();
    for (const char* name : {"stored.xml", "packed.xml", "empty.xml"})
    {
        SCOPED_TRACE(name);
        std::string whole;
        // The whole entry, read in one go, is the measure for the joined pieces below.
        ASSERT_TRUE(archive.ReadFile(name, &whole)) << archive.GetError();
        std::string joined;
        size_t pieces = 0;
        // Returning true asks for the next piece. The bytes are copied at once into `joined`, so
        // the test relies on the pointer only during the call.
        EXPECT_TRUE(archive.ReadFile(name, [&](const char* bytes, size_t size) {
            joined.append(bytes, size);
            ++pieces;
            return true;
        })) << archive.GetError();
        EXPECT_EQ(joined, whole);
        // The empty entry need not yield a piece at all, so there is nothing to count and no call
        // in which the receiver could refuse.
        if (whole.empty())
            continue;
        EXPECT_EQ(whole.size(), 1000000u);
        EXPECT_GT(pieces, 1u);

        size_t calls = 0;
        // A receiver that refuses makes ReadFile return false although the archive is in order.
        // One call shows that no further piece is offered after the refusal.
        EXPECT_FALSE(archive.ReadFile(name, [&calls](const char*, size_t) {
            ++calls;
            return false;
        }));
        EXPECT_EQ(calls, 1u);
        EXPECT_TRUE(archive.ReadFile(name, &whole)) << "the archive reads on after a stop";
    }
}

// An archive without entries is valid: it opens, has no names, and extracting it succeeds with
// nothing to do.
TEST_F(ZipArchiveTest, OpensAnEmptyArchiveAndRefusesAMissingFile)
{
    ASSERT_TRUE(krTest::WritePythonZip(Archive().utf8_string(), ""));
    gxZipArchive archive;
    ASSERT_TRUE(archive.Open(Archive())) << archive.GetError();
    EXPECT_TRUE(archive.GetFileNames().empty());
    EXPECT_TRUE(archive.ExtractFlat(Folder()));

    // The same object is opened again on purpose. A failed Open must not leave the earlier archive
    // in use, so both forms of reading have to fail afterwards.
    EXPECT_FALSE(archive.Open(m_dir.File("missing.zip")));
    EXPECT_NE(archive.GetError().find("cannot be opened"), wxString::npos);
    std::string data;
    EXPECT_FALSE(archive.ReadFile("x", &data));
    EXPECT_FALSE(archive.ReadFile("x", [](const char*, size_t) { return true; }));
}
} // namespace

/*
 * Checks the store of log rows without any window: the order and cells of its rows, and the text
 * file it exports. ThreeRows() builds the rows that most tests share, with non-ASCII text in one
 * message and one sender. The export tests compare the written bytes and then list the folder, so
 * a leftover file would show as well as wrong content.
 */
#include "LogTestSupport.h"
#include "TestSupport.h"

#include "Log/krLogRows.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

using namespace krLogTest;

namespace
{
// The texts are taken as UTF-8 explicitly, so the result does not depend on the locale the tests
// run in.
wxArrayString Lines(std::initializer_list<const char*> texts)
{
    wxArrayString lines;
    for (const char* text : texts)
        lines.Add(wxString::FromUTF8(text));
    return lines;
}

// Three rows from two messages: "b", "a" (one message, lines a then b) under "c".
krLogRows ThreeRows()
{
    krLogRows rows;
    rows.AddLines(Lines({"a", "b"}), "Node 1", "ZYR Korvid node8", "Mon 09:00");
    rows.AddLines(Lines({"c \xC3\xBC"}), wxString::FromUTF8("B\xC3\xBChne"), "Universe",
                  "Mon 09:01");
    return rows;
}

// Lists sub-folders as well as files, in whatever order the system gives them, so a comparison
// with a fixed list is reliable for a single name.
std::vector<wxString> FilesIn(const wxString& folder)
{
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
        names.push_back(name);
    return names;
}

TEST(krLogRowsTest, NewestLineOnTopAndCellsByColumn)
{
    const krLogRows rows = ThreeRows();
    ASSERT_EQ(rows.GetCount(), 3u);
    EXPECT_EQ(rows.GetText(0, krLogRows::COLUMN_MESSAGE), wxString::FromUTF8("c \xC3\xBC"));
    EXPECT_EQ(rows.GetText(1, krLogRows::COLUMN_MESSAGE), "b");
    EXPECT_EQ(rows.GetText(2, krLogRows::COLUMN_MESSAGE), "a");
    EXPECT_EQ(rows.GetText(1, krLogRows::COLUMN_SENDER), "Node 1");
    EXPECT_EQ(rows.GetText(1, krLogRows::COLUMN_TYPE), "ZYR Korvid node8");
    EXPECT_EQ(rows.GetText(1, krLogRows::COLUMN_TIME), "Mon 09:00");
    // Three rows have the indexes 0 to 2, so 3 is the first one out of range; it reads as empty
    // text instead of failing.
    EXPECT_EQ(rows.GetText(3, krLogRows::COLUMN_MESSAGE), "") << "past the last row";
    EXPECT_EQ(rows.GetText(0, krLogRows::COLUMN_COUNT), "") << "past the last column";
}

TEST(krLogRowsTest, ExportWritesEveryRowNewestFirstInUtf8)
{
    krTest::TempDir dir;
    const wxString path = dir.File("log.txt");
    ASSERT_TRUE(ThreeRows().WriteToFile(path));
    // A line reads message, type, sender in quotes, then time. Lines "a" and "b" of the first
    // message repeat its sender and time.
    EXPECT_EQ(ReadBytes(path), "c \xC3\xBC Universe 'B\xC3\xBChne' on Mon 09:01\n"
                               "b ZYR Korvid node8 'Node 1' on Mon 09:00\n"
                               "a ZYR Korvid node8 'Node 1' on Mon 09:00\n");
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<wxString>{"log.txt"}) << "no temporary file left";
}

TEST(krLogRowsTest, ExportReplacesAnOldFileAndAnEmptyLogGivesAnEmptyFile)
{
    krTest::TempDir dir;
    const wxString path = dir.File("log.txt");
    // The old content is longer than the new, so a write that did not truncate the file would
    // leave some of it behind.
    WriteBytes(path, "an older and much longer export\nwith two lines\n");
    ASSERT_TRUE(krLogRows().WriteToFile(path));
    EXPECT_EQ(ReadBytes(path), "");
}

TEST(krLogRowsTest, ExportThatCannotBeWrittenFailsQuietlyAndLeavesTheFolderAsItWas)
{
    krTest::TempDir dir;
    // A folder that bears the export's name makes the write fail even though the parent folder
    // exists.
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("taken.txt")));
    const struct
    {
        const char* name;
        const char* path;
    } cases[] = {{"missing folder", "no such folder/log.txt"}, {"folder in the way", "taken.txt"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ThreeRows().WriteToFile(dir.File(c.path)));
        // The folder still holds its one entry, so the failed write left neither a partial nor a
        // temporary file.
        EXPECT_EQ(FilesIn(dir.Path()), std::vector<wxString>{"taken.txt"});
        EXPECT_TRUE(wxFileName::DirExists(dir.File("taken.txt")));
    }
    // Messages logged through wx would only show as a box when the log is flushed.
    wxLog::FlushActive();
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty()) << "a failed export is never a dialog";
}
} // namespace

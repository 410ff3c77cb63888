/*
 * Checks how krConfigFile splits configuration text into an identifier, typed items and a comment,
 * and how it reports errors and follows includes. A test gives the reader text in memory or a file
 * in a temporary folder, steps it with ProcessNextLine and then asks the accessors about the
 * current line. Errors go through a message function shared by all readers, which MessageRecorder
 * replaces for its own lifetime, so a recorder has to exist before the reading starts. ExpectLine
 * compares one line in full, while ReadAll condenses a whole reading into short strings for the
 * include tests.
 */
#include "ConfigFile/krConfigFile.h"
#include "FixtureLibrary/gxLibraryKeywords.h"

#include "ScopedCType.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <climits>
#include <cmath>
#include <vector>

#include <unistd.h>

using krTest::ScopedCType;
using krTest::TempDir;
using krTest::WriteBytes;

namespace
{

// One reported error. The reader passes the name of the file as the text and the position with its
// message as the caption.
struct Shown
{
    wxString text;
    wxString caption;
};

// Records the error boxes instead of showing them.
class MessageRecorder
{
public:
    // The installed function captures this object, so the recorder must stay where it was built.
    // The list of errors is declared before m_previous and therefore already exists when the
    // function is installed.
    MessageRecorder()
        : m_previous(krConfigFile::SetMessageFunction(
              [this](const wxString& text, const wxString& caption) {
                  shown.push_back({text, caption});
              }))
    {
    }
    // Putting the former function back before the members go keeps a later error from reaching a
    // destroyed recorder. Recorders that overlap must end in the reverse order of their creation.
    ~MessageRecorder() { krConfigFile::SetMessageFunction(m_previous); }

    std::vector<Shown> shown;

private:
    krConfigFile::MessageFunction m_previous;
};

// Builds the caption expected for an error. Line and column both count from 1, and the line break
// stays even when the message is empty: Caption(1, 6) ends right after "1:6" and a line feed.
wxString Caption(int line, int column, const wxString& message = wxString())
{
    return wxString::Format("Config File Error on Line %d:%d\n%s", line, column, message);
}

struct ExpectedItem
{
    // The tables below use 1 for an item that starts with a digit, 3 for text and 0 for an empty
    // item between commas.
    int type;
    int value;
    float floatValue;
    const wchar_t* text; // null for an empty item
};

// One line of a file as the accessors describe it.
struct Line
{
    // The defaults let a table entry leave off what it does not expect, so {"bare", {}} stands for
    // a line with no items and no comment.
    Line(const wxString& identText = wxString(), std::vector<ExpectedItem> itemList = {},
         const wxString& commentText = wxString())
        : ident(identText), items(std::move(itemList)), comment(commentText)
    {
    }

    wxString ident;
    std::vector<ExpectedItem> items;
    wxString comment;
};

// Collects what the accessors say about the current line. A null identifier or comment becomes
// empty text, so this comparison cannot tell null from empty; tests that care ask the accessor
// directly. Item texts are kept as the pointers the reader returned, not as copies, so the result
// is meant to be used before the reader moves on.
Line Describe(const krConfigFile& file)
{
    Line line;
    line.ident = file.GetIdent() ? file.GetIdent() : L"";
    for (int i = 0; i < file.GetItemCount(); ++i)
        line.items.push_back(
            {file.GetType(i), file.GetValue(i), file.GetFloat(i), file.GetString(i)});
    line.comment = file.GetLastComment() ? file.GetLastComment() : L"";
    return line;
}

void ExpectLine(const krConfigFile& file, const Line& expected)
{
    const Line actual = Describe(file);
    EXPECT_EQ(actual.ident, expected.ident);
    EXPECT_EQ(actual.comment, expected.comment);
    // A different number of items ends the helper here, since the loop below indexes both lists by
    // the expected size. It ends the helper alone; the calling test goes on.
    ASSERT_EQ(actual.items.size(), expected.items.size());
    for (size_t i = 0; i < expected.items.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual.items[i].type, expected.items[i].type);
        EXPECT_EQ(actual.items[i].value, expected.items[i].value);
        EXPECT_FLOAT_EQ(actual.items[i].floatValue, expected.items[i].floatValue);
        // The texts are wrapped in wxString to compare characters, as comparing the bare pointers
        // would compare addresses. An empty item must give a true null, not empty text.
        if (expected.items[i].text)
            EXPECT_EQ(wxString(actual.items[i].text), wxString(expected.items[i].text));
        else
            EXPECT_EQ(actual.items[i].text, nullptr);
    }
}

// Makes a line whose items equal their own index: Items(3) is "a = 0, 1, 2". A test can then tell
// from the value alone that an item landed in its place.
wxString Items(int count)
{
    wxString line = "a = ";
    for (int i = 0; i < count; ++i)
        line += wxString::Format(i ? ", %d" : "%d", i);
    return line;
}

} // namespace

// The first character decides the type: "-1", ".5" and a tab before 5 all come back as text, while
// 12.75 is a number with the integer value 12. Blanks at the end of unquoted text are kept, as in
// "Mode A ". Two slashes start a comment where an item would begin, but belong to the text once an
// unquoted word has started.
TEST(krConfigFileTest, SplitsEachLineIntoAnIdentifierAndTypedItems)
{
    struct Case
    {
        const char* text;
        Line line;
    } cases[] = {
        {"name = \"Spot, Wash\"", {"name", {{3, 0, 0, L"Spot, Wash"}}}},
        {"fixture=Spot 1,Mode A ", {"fixture", {{3, 0, 0, L"Spot 1"}, {3, 0, 0, L"Mode A "}}}},
        {"range = 0, 127, \"Open\", centre",
         {"range",
          {{1, 0, 0, L"0"}, {1, 127, 127, L"127"}, {3, 0, 0, L"Open"}, {3, 0, 0, L"centre"}}}},
        {"a = ,5", {"a", {{0, 0, 0, nullptr}, {1, 5, 5, L"5"}}}},
        {"step = delay, 1.5", {"step", {{3, 0, 0, L"delay"}, {1, 1, 1.5f, L"1.5"}}}},
        {"x = 12.75", {"x", {{1, 12, 12.75f, L"12.75"}}}},
        {"limit = -1", {"limit", {{3, 0, 0, L"-1"}}}},
        {"y = .5", {"y", {{3, 0, 0, L".5"}}}},
        {"a = 5, // note", {"a", {{1, 5, 5, L"5"}}, "note"}},
        {"a = 5, // 2nd note  ", {"a", {{1, 5, 5, L"5"}}, "2nd note  "}},
        {"word = text // not a comment", {"word", {{3, 0, 0, L"text // not a comment"}}}},
        {"a = /skipped/ comment", {"a", {}, "comment"}},
        {"bare", {"bare", {}}},
        {"bare   ", {"bare", {}}},
        {"   lead= 7", {"lead", {{1, 7, 7, L"7"}}}},
        {"q = \"runs to the end, of the line", {"q", {{3, 0, 0, L"runs to the end, of the line"}}}},
        {"a = \t5", {"a", {{3, 0, 0, L"\t5"}}}},
    };
    MessageRecorder messages;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        krConfigFile file(krConfigFileText(), "lines", c.text);
        ASSERT_TRUE(file.ProcessNextLine());
        ExpectLine(file, c.line);
        // Splitting must leave the line itself untouched, with its quotes, blanks and comment.
        EXPECT_EQ(file.GetWholeLine(), c.text);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The column is that of the first character that does not fit, counted from 1. In "ab1 = 5" it is
// the digit at 3, and in "a = 5 6" the second number at 7. After 32 items the comma stands at
// length + 1 and is still accepted; the blank behind it, at length + 2, starts a 33rd item and is
// refused.
TEST(krConfigFileTest, AFatalSyntaxErrorEndsTheFileAtItsColumn)
{
    struct Case
    {
        wxString text;
        int column;
        wxString message;
    } cases[] = {
        {"a = 5 // note", 7, ""},
        {"a = \"x\" // note", 9, ""},
        {"ab1 = 5", 3, ""},
        {"a_b = 5", 2, ""},
        {"a\tb = 5", 2, ""},
        {"a b = 5", 3, ""},
        {"a = 5 6", 7, ""},
        {Items(32) + ", ", static_cast<int>(Items(32).length()) + 2, "Too many items in line"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        MessageRecorder messages;
        krConfigFile file(krConfigFileText(), "fatal.txt", "first = 1\n" + c.text + "\nlast = 2\n");
        ASSERT_TRUE(file.ProcessNextLine());
        EXPECT_FALSE(file.ProcessNextLine());
        EXPECT_FALSE(file.ProcessNextLine()) << "the file stays ended";
        EXPECT_EQ(file.GetIdent(), nullptr) << "a reader walking on sees no line";
        EXPECT_EQ(file.GetItemCount(), 0);
        // The second call to ProcessNextLine must not report the same error again.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "fatal.txt");
        EXPECT_EQ(messages.shown[0].caption, Caption(2, c.column, c.message));
    }
}

TEST(krConfigFileTest, ThirtyTwoItemsAreTheMostALineHolds)
{
    MessageRecorder messages;
    krConfigFile file(krConfigFileText(), "items", Items(32) + "\n" + Items(32) + ",");
    ASSERT_TRUE(file.ProcessNextLine());
    EXPECT_EQ(file.GetItemCount(), 32);
    EXPECT_EQ(file.GetValue(31), 31);
    ASSERT_TRUE(file.ProcessNextLine()) << "a trailing comma with nothing after it is no item";
    EXPECT_EQ(file.GetItemCount(), 32);
    EXPECT_TRUE(messages.shown.empty());
}

// Unlike a fatal error, this one leaves the line usable. The digits on both sides of the stray
// character are joined, so 1x2 gives 12 and 3.2y5 gives 3.25, while the item's text keeps the
// character. The x is at column 6 and the y at column 13.
TEST(krConfigFileTest, AStrayCharacterInANumberIsReportedAndSkipped)
{
    MessageRecorder messages;
    krConfigFile file(krConfigFileText(), "number", "a = 1x2, 3.2y5");
    ASSERT_TRUE(file.ProcessNextLine());
    ExpectLine(file, {"a", {{1, 12, 12, L"1x2"}, {1, 3, 3.25f, L"3.2y5"}}});
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].caption, Caption(1, 6));
    EXPECT_EQ(messages.shown[1].caption, Caption(1, 13));
}

// A long run of digits used to overflow the integer value.
TEST(krConfigFileTest, ALongRunOfDigitsIsHeldAtTheLargestInteger)
{
    krConfigFile file(krConfigFileText(), "digits", "a = 99999999999999999999999.5, 2147483647");
    ASSERT_TRUE(file.ProcessNextLine());
    EXPECT_EQ(file.GetValue(0), INT_MAX);
    EXPECT_TRUE(std::isfinite(file.GetFloat(0)));
    // The largest integer itself must pass unchanged, which shows that the limit does not cut in
    // one too early.
    EXPECT_EQ(file.GetValue(1), INT_MAX);
}

// Of two comment lines in a row the later one counts, and a comment on the line itself replaces
// it. A comment is not carried past its line: the third line has none and gives null.
TEST(krConfigFileTest, TheLastCommentIsTheNearestBeforeOrOnTheLine)
{
    krConfigFile file(krConfigFileText(), "comments",
                      "// first\n"
                      "// second\n"
                      "a = 1\n"
                      "b = 2, // own\n"
                      "c = 3\n");
    ASSERT_TRUE(file.ProcessNextLine());
    EXPECT_STREQ(file.GetLastComment(), L"second");
    ASSERT_TRUE(file.ProcessNextLine());
    EXPECT_STREQ(file.GetLastComment(), L"own");
    ASSERT_TRUE(file.ProcessNextLine());
    EXPECT_EQ(file.GetLastComment(), nullptr);
}

// Lines that begin with "=" or a comma have no identifier and are passed over without an error.
// The text still counts as opened, even when it is empty.
TEST(krConfigFileTest, FilesWithoutIdentifierLinesGiveNothing)
{
    MessageRecorder messages;
    for (const char* text : {"", "\n\n   \n", "// only\n  // comments\n", "= 5\n, 7\n"})
    {
        SCOPED_TRACE(text);
        krConfigFile file(krConfigFileText(), "empty", text);
        EXPECT_TRUE(file.IsOpened());
        EXPECT_FALSE(file.ProcessNextLine());
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST(krConfigFileTest, AMissingFileMakesAnUnopenedReader)
{
    TempDir dir;
    krConfigFile file(dir.File("absent.txt"));
    EXPECT_FALSE(file.IsOpened());
    EXPECT_FALSE(file.ProcessNextLine());
}

// Only the first 130 characters of a line were split: a longer name came back cut, and the
// items after it were lost (a fixture line's mode among them).
TEST(krConfigFileTest, ALongLineIsSplitWhole)
{
    const wxString name('x', 300);
    const wxString line = "fixture = \"" + name + "\", \"Mode\", 12345";
    krConfigFile file(krConfigFileText(), "long", "// " + name + "\n" + line);
    ASSERT_TRUE(file.ProcessNextLine());
    ASSERT_EQ(file.GetItemCount(), 3);
    EXPECT_EQ(wxString(file.GetString(0)), name);
    EXPECT_STREQ(file.GetString(1), L"Mode");
    EXPECT_EQ(file.GetValue(2), 12345);
    ASSERT_NE(file.GetLastComment(), nullptr);
    EXPECT_EQ(wxString(file.GetLastComment()), name);
    EXPECT_EQ(file.GetWholeLine(), line);
}

// Index -1 looks up the identifier, and 0 and above look up the items. The answer is the position
// in the word list, -1 for a word not in it, and -2 for an item the line does not have.
TEST(krConfigFileTest, LooksItemsUpInAWordList)
{
    krConfigFile file(krConfigFileText(), "words", "limit = 255, \"color\"\nunknown = 1\n");
    ASSERT_TRUE(file.ProcessNextLine());
    EXPECT_EQ(file.GetStringIndex(gxLibraryKeywords, -1), 8);
    EXPECT_EQ(file.GetStringIndex(gxLibraryKeywords, 1), 10);
    EXPECT_EQ(file.GetStringIndex(gxLibraryKeywords, 0), -1) << "a number's text is its digits";
    EXPECT_EQ(file.GetStringIndex(gxLibraryKeywords, 5), -2);
    ASSERT_TRUE(file.ProcessNextLine());
    EXPECT_EQ(file.GetStringIndex(gxLibraryKeywords, -1), -1);
}

// The indices cover the place just after the last item, the place just after a full table of 32,
// and negative values. An absent item gives empty text, whereas an empty item that is present
// gives null.
TEST(krConfigFileTest, AbsentItemsReadAsNothing)
{
    krConfigFile file(krConfigFileText(), "absent", "a = 5");
    ASSERT_TRUE(file.ProcessNextLine());
    for (int i : {1, 32, -1, -7})
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(file.GetType(i), 0);
        EXPECT_EQ(file.GetValue(i), 0);
        EXPECT_EQ(file.GetFloat(i), 0);
        EXPECT_STREQ(file.GetString(i), L"");
    }
}

// Tab files follow other rules: there is no identifier, two tabs in a row yield no empty item, and
// a number has no float value. A number stops at its first other character, so 3b4 gives 3 without
// an error, and " -x" comes back as "x".
TEST(krConfigFileTest, TabFilesSplitFieldsAtTabs)
{
    TempDir dir;
    std::string text = "Name\t\t12\t3b4\t -x\tplain text\n"
                       "\n";
    // Forty fields against a table of 32: those beyond the limit are dropped, and the line is
    // still delivered.
    for (int i = 0; i < 40; ++i)
        text += std::to_string(i) + "\t";
    WriteBytes(dir.File("tabs.txt"), text);
    krConfigFile file(dir.File("tabs.txt"), krConfigFileTabs);
    ASSERT_TRUE(file.ProcessNextLine());
    ExpectLine(file, {"",
                      {{3, 0, 0, L"Name"},
                       {1, 12, 0, L"12"},
                       {1, 3, 0, L"3b4"},
                       {3, 0, 0, L"x"},
                       {3, 0, 0, L"plain text"}}});
    ASSERT_TRUE(file.ProcessNextLine()) << "a tab file yields its empty lines too";
    EXPECT_EQ(file.GetItemCount(), 0);
    // More fields than the table holds used to be written past its end.
    ASSERT_TRUE(file.ProcessNextLine());
    ASSERT_EQ(file.GetItemCount(), krConfigFile::MaxItems);
    EXPECT_EQ(file.GetValue(31), 31);
}

TEST(krConfigFileTest, ErrorsNameTheLineOfTheFileTheyLieIn)
{
    TempDir dir;
    wxFileName::Mkdir(dir.File("sub"));
    WriteBytes(dir.File("main.txt"), "a = 1\n"
                                     "\n"
                                     "#include = \"sub\\parts.txt\"\n"
                                     "b = 1y\n");
    WriteBytes(dir.File("sub/parts.txt"), "// parts\n"
                                          "c = 2z\n");
    MessageRecorder messages;
    krConfigFile file(dir.File("main.txt"));
    // Reading to the end is enough here, as the test looks at the reported errors and not at the
    // lines.
    while (file.ProcessNextLine())
        ;
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, dir.File("sub/parts.txt"));
    EXPECT_EQ(messages.shown[0].caption, Caption(2, 6));
    EXPECT_EQ(messages.shown[1].text, dir.File("main.txt"));
    EXPECT_EQ(messages.shown[1].caption, Caption(4, 6));
}

namespace
{

// Reads a file to its end and keeps each line's identifier, first item and line number.
std::vector<wxString> ReadAll(krConfigFile& file)
{
    std::vector<wxString> lines;
    // For "a = 1" on the first line this gives "a 1 @1". The number counts within the file the
    // line came from, so the lines of an included file start again at 1.
    while (file.ProcessNextLine())
        lines.push_back(wxString::Format("%s %s @%d", file.GetIdent(), file.GetString(0),
                                         file.GetLineNumber()));
    return lines;
}

// Gives each test its own folder and recorder. The recorder is declared last and so goes first,
// before the folder is removed.
class krConfigFileIncludeTest : public ::testing::Test
{
protected:
    void Write(const wxString& name, const std::string& text)
    {
        // Creates the missing parent folders as well, and accepts folders that already exist, so
        // tests can write files in whatever order suits them.
        wxFileName::Mkdir(wxFileName(dir.File(name)).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteBytes(dir.File(name), text);
    }

    TempDir dir;
    MessageRecorder messages;
};

} // namespace

TEST_F(krConfigFileIncludeTest, IncludedFilesAreReadInPlaceRelativeToTheirOwnFolder)
{
    Write("lib/fixture.txt", "a = one\n"
                             "#include = \"sub\\parts.txt\"\n"
                             "b = two\n");
    Write("lib/sub/parts.txt", "c = three\n"
                               "#include = \"deeper/more.txt\"\n"
                               "d = four\n");
    Write("lib/sub/deeper/more.txt", "\n"
                                     "e = five\n");
    krConfigFile file(dir.File("lib/fixture.txt"));
    EXPECT_EQ(ReadAll(file), (std::vector<wxString>{"a one @1", "c three @1", "e five @2",
                                                    "d four @3", "b two @3"}));
    EXPECT_TRUE(messages.shown.empty());
}

// The outer file holds nothing but the include, so an accessor that answered for the outer file
// would show no identifier and no items.
TEST_F(krConfigFileIncludeTest, AccessorsAnswerForTheInnermostFile)
{
    Write("fixture.txt", "#include = \"parts.txt\"\n");
    Write("parts.txt", "// inside\n"
                       "name = \"Inner\", 7.5\n");
    krConfigFile file(dir.File("fixture.txt"));
    ASSERT_TRUE(file.ProcessNextLine());
    EXPECT_STREQ(file.GetIdent(), L"name");
    EXPECT_EQ(file.GetItemCount(), 2);
    EXPECT_EQ(file.GetType(1), 1);
    EXPECT_EQ(file.GetValue(1), 7);
    EXPECT_FLOAT_EQ(file.GetFloat(1), 7.5f);
    EXPECT_STREQ(file.GetString(0), L"Inner");
    EXPECT_STREQ(file.GetLastComment(), L"inside");
    EXPECT_EQ(file.GetWholeLine(), "name = \"Inner\", 7.5");
    EXPECT_EQ(file.GetLineNumber(), 2);
    EXPECT_EQ(file.GetStringIndex(gxLibraryKeywords, -1), -1);
}

// A missing file is reported at the include line, and a syntax error in an included file ends that
// file alone: d is lost, but b still arrives. An include with a number or with nothing after it
// yields neither a line nor an error, which leaves two messages.
TEST_F(krConfigFileIncludeTest, AnIncludeThatFailsIsReportedAndTheIncludingFileGoesOn)
{
    Write("fixture.txt", "a = 1\n"
                         "#include = \"missing.txt\"\n"
                         "#include = \"broken.txt\"\n"
                         "#include = 5\n"
                         "#include\n"
                         "b = 2\n");
    Write("broken.txt", "c = 3\n"
                        "bad_name = 4\n"
                        "d = 5\n");
    krConfigFile file(dir.File("fixture.txt"));
    EXPECT_EQ(ReadAll(file), (std::vector<wxString>{"a 1 @1", "c 3 @1", "b 2 @6"}));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, dir.File("fixture.txt"));
    EXPECT_EQ(messages.shown[0].caption, Caption(2, 1, "Unable to open include file"));
    EXPECT_EQ(messages.shown[1].text, dir.File("broken.txt"));
    EXPECT_EQ(messages.shown[1].caption, Caption(2, 4));
}

// A file that included itself, directly or through another, used to recurse until the stack
// was gone.
TEST_F(krConfigFileIncludeTest, AnIncludeCycleIsRefused)
{
    Write("self.txt", "a = 1\n"
                      "#include = \"self.txt\"\n"
                      "b = 2\n");
    Write("ping.txt", "p = 1\n"
                      "#include = \"sub/pong.txt\"\n");
    Write("sub/pong.txt", "q = 2\n"
                          "#include = \"../ping.txt\"\n"
                          "r = 3\n");
    krConfigFile self(dir.File("self.txt"));
    EXPECT_EQ(ReadAll(self), (std::vector<wxString>{"a 1 @1", "b 2 @3"}));
    krConfigFile ping(dir.File("ping.txt"));
    EXPECT_EQ(ReadAll(ping), (std::vector<wxString>{"p 1 @1", "q 2 @1", "r 3 @3"}));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].caption, Caption(2, 1, "Include file is already being read"));
    EXPECT_EQ(messages.shown[1].text, dir.File("sub/pong.txt"));
    EXPECT_EQ(messages.shown[1].caption, Caption(2, 1, "Include file is already being read"));
}

// The outermost file counts as the first level. Files f1 to f16 each give one line, and the
// include in f16 is refused even though f17 exists.
TEST_F(krConfigFileIncludeTest, IncludesNestAtMostSixteenFilesDeep)
{
    for (int n = 1; n <= 20; ++n)
        Write(wxString::Format("f%d.txt", n),
              wxString::Format("level = %d\n#include = \"f%d.txt\"\n", n, n + 1).ToStdString());
    krConfigFile file(dir.File("f1.txt"));
    const std::vector<wxString> lines = ReadAll(file);
    ASSERT_EQ(lines.size(), size_t(krConfigFile::MaxIncludeDepth));
    EXPECT_EQ(lines.back(), "level 16 @1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, dir.File("f16.txt"));
    EXPECT_EQ(messages.shown[0].caption, Caption(2, 1, "Include files nested too deeply"));
}

// An include named with ".." or an absolute path used to read any file of the machine into a
// definition, which a show file then carried away.
TEST_F(krConfigFileIncludeTest, OnlyFilesInsideTheLibraryFolderAreIncluded)
{
    // The file to be kept out lies beside lib, the folder of the outermost file. It exists, so a
    // failed include below comes from its place and not from its absence.
    Write("secret.txt", "secret = 1\n");
    Write("lib/sub/parts.txt", "part = 1\n"
                               "#include = \"../../secret.txt\"\n");
    // Tries a relative and an absolute way out of the folder. The third include also contains
    // "..", but ends up inside lib and must be read, so the mere presence of ".." does not decide.
    Write("lib/fixture.txt", "#include = \"../secret.txt\"\n"
                             "#include = \"" +
                                 dir.File("secret.txt").ToStdString() +
                                 "\"\n"
                                 "#include = \"sub/../sub/parts.txt\"\n"
                                 "end = 1\n");
    wxFileName::Mkdir(dir.File("lib/link"));
    // By its name the link lies inside lib, but its target lies outside, so checking the path as
    // text would let it through.
    ASSERT_EQ(symlink(dir.File("secret.txt").fn_str(), dir.File("lib/link/secret.txt").fn_str()),
              0);
    Write("lib/linked.txt", "#include = \"link/secret.txt\"\n");

    krConfigFile file(dir.File("lib/fixture.txt"));
    EXPECT_EQ(ReadAll(file), (std::vector<wxString>{"part 1 @1", "end 1 @4"}));
    krConfigFile linked(dir.File("lib/linked.txt"));
    EXPECT_TRUE(ReadAll(linked).empty());
    // Two refusals come from fixture.txt, one from parts.txt and one from linked.txt. They carry
    // the same message as a file that does not exist.
    ASSERT_EQ(messages.shown.size(), 4u);
    for (const Shown& shown : messages.shown)
        EXPECT_TRUE(shown.caption.EndsWith("Unable to open include file")) << shown.caption;
}

TEST_F(krConfigFileIncludeTest, TextInMemoryObeysNoInclude)
{
    Write("parts.txt", "part = 1\n");
    krConfigFile file(krConfigFileText(), dir.File("show"),
                      "a = 1\n#include = \"parts.txt\"\nb = 2\n");
    EXPECT_EQ(ReadAll(file), (std::vector<wxString>{"a 1 @1", "b 2 @3"}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(krConfigFileIncludeTest, Utf8AndLatin1FilesReadAlike)
{
    ScopedCType utf8("C.UTF-8");
    ASSERT_TRUE(utf8.IsOk());
    Write("utf8.txt", "fixture = \"Projecteur \xc3\xa9t\xc3\xa9\"\n\xc3\xa9t\xc3\xa9 = 1\n");
    // Here the byte e9 is followed by a plain t, which is not valid UTF-8, so the reader has to
    // fall back to Latin-1. The accented word is also used as an identifier, which must accept
    // such letters.
    Write("latin1.txt", "fixture = \"Projecteur \xe9t\xe9\"\n\xe9t\xe9 = 1\n");
    for (const char* name : {"utf8.txt", "latin1.txt"})
    {
        SCOPED_TRACE(name);
        krConfigFile file(dir.File(name));
        EXPECT_EQ(ReadAll(file), (std::vector<wxString>{
                                     wxString::FromUTF8("fixture Projecteur \xc3\xa9t\xc3\xa9 @1"),
                                     wxString::FromUTF8("\xc3\xa9t\xc3\xa9 1 @2")}));
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The reader keeps the lines itself; a file and text in memory split alike, whatever ends their
// lines, and a file with a byte-order mark is read in its encoding.
TEST_F(krConfigFileIncludeTest, EveryLineEndingEndsALineOfAFileOrOfText)
{
    const struct
    {
        const char* label;
        std::string text;
        std::vector<wxString> lines;
    } cases[] = {
        {"line feeds", "a = 1\nb = 2\n", {"a 1 @1", "b 2 @2"}},
        {"mixed, the last line unended",
         "a = 1\r\nb = 2\rc = 3\n\r\nd = 4",
         {"a 1 @1", "b 2 @2", "c 3 @3", "d 4 @5"}},
        {"empty lines only", "\n\r\n\r", {}},
        {"UTF-16 with its mark",
         std::string("\xff\xfe"
                     "a\0=\0 \0"
                     "1\0\n\0",
                     12),
         {"a 1 @1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Write("lines.txt", c.text);
        krConfigFile file(dir.File("lines.txt"));
        ASSERT_TRUE(file.IsOpened());
        EXPECT_EQ(ReadAll(file), c.lines);
        // The UTF-16 bytes are not valid UTF-8 and could not be turned into text below, so this
        // case is read from the file alone.
        if (c.text[0] == '\xff')
            continue;
        krConfigFile text(krConfigFileText(), "lines", wxString::FromUTF8(c.text));
        EXPECT_EQ(ReadAll(text), c.lines) << "in memory";
    }
    EXPECT_TRUE(messages.shown.empty());
}

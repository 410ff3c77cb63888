/*
 * Drives the softpatch dialog's template reading and writing and compares the port's four tables,
 * the dialog's controls and the stored bytes with worked values. The first tests call the dialog's
 * two text parsers directly. The later ones share a fixture: they set up the port, make an editor
 * of one generation, load or store a template in a temporary folder and read the port back. That
 * order matters, since making a Generation 3 editor can itself change the port's tables. CSV and
 * XML templates end in the same tables, but which merge words are known, and what a merge code
 * means, depends on the editor's generation.
 */
#include "DialogScript.h"
#include "SoftpatchTestSupport.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/spinctrl.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
using softpatchTest::Variant;

// Copies the parser's wxArrayString into a vector, so that a test can compare it with a list
// written in braces.
std::vector<wxString> Items(const wxString& text, char separator)
{
    const wxArrayString items = krSoftpatchDialog::GetValueArray(text, separator);
    return {items.begin(), items.end()};
}

TEST(SoftpatchValueArray, SplitsAtTheSeparatorAndTrimsEachItem)
{
    struct Case
    {
        const char* text;
        char separator;
        std::vector<wxString> items;
    };
    // An empty item before or between separators is kept, so "a,,b" has three items, but nothing
    // is added after a last separator, so "a,b," has two. Empty text gives no items, while two
    // blanks give one item that trims to nothing.
    const Case cases[] = {
        {"1, pri ,5,F0,F0", ',', {"1", "pri", "5", "F0", "F0"}},
        {"a,,b", ',', {"a", "", "b"}},
        {"a,b,", ',', {"a", "b"}},
        {",a", ',', {"", "a"}},
        {"5;fad;7;8;9", ';', {"5", "fad", "7", "8", "9"}},
        {"5;fad;7;8;9", ',', {"5;fad;7;8;9"}},
        {"", ',', {}},
        {"  ", ',', {""}},
        {"\t x ,\ty\r", ',', {"x", "y"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Items(c.text, c.separator), c.items);
    }
}

int CsvEntry(const wxString& word)
{
    // -2 is no source, no level and not the none entry, so a call that left the int unwritten
    // would fail its case.
    int entry = -2;
    krSoftpatchDialog::ValStringToArray(word, &entry);
    return entry;
}

// Words outside source channels 1..512 and levels F0..F255 used to become -1, 599 or 1112,
// which the node would have taken as sources or levels.
TEST(SoftpatchCsvValueWord, ReadsSourcesAndLevelsAndAnythingElseAsNone)
{
    struct Case
    {
        const char* word;
        int entry;
    };
    // A source is held as its channel minus one, so "512" gives 511, and a level as 512 plus its
    // value, so "F128" gives 640; F0 and none therefore share 512. Digits are read up to the first
    // other character, so "7abc" gives 6, and a leading blank or plus sign does no harm. The F has
    // to be upper case: "f5" gives none.
    const Case cases[] = {
        {"1", 0},      {"512", 511}, {"20", 19},  {"7abc", 6},   {"+3", 2},     {"F0", 512},
        {"F000", 512}, {"F", 512},   {"F1", 513}, {"F128", 640}, {"F255", 767}, {"F256", 512},
        {"F600", 512}, {"F-5", 512}, {"f5", 512}, {"", 512},     {"x", 512},    {"0", 512},
        {"513", 512},  {"600", 512}, {"-4", 512}, {" 9", 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(CsvEntry(c.word), c.entry);
    }
}

// Splits at line feeds and drops them; a carriage return would stay in its line. Text after the
// last line feed counts as a line, but a closing line feed adds no empty one, so "a\nb" and
// "a\nb\n" both give two lines.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = bytes.find('\n'); end != std::string::npos; end = bytes.find('\n', start))
    {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

// An XML template: the root with the version attribute text (empty for none) and the
// children.
std::string XmlTemplate(const std::string& versionAttribute, const std::string& children)
{
    // The attribute text goes straight behind the element name, so it has to bring its own leading
    // space.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<softpatch_template" + versionAttribute +
           ">\n" + children + "</softpatch_template>\n";
}

// A Generation 2 editor reads this as flex mode 2, channel 10 and Art-Net universe index 3, and
// only when it is the root's first child.
const char* const kFlexOptions =
    "<flex_options flex_mode=\"ctr\" channel=\"10\" universe=\"a3\"/>\n";

// The tables of the port, as the four tables of the output settings.
struct Tables
{
    krSoftpatchTable primary;
    krSoftpatchTable secondary;
    krSoftpatchTable tertiary;
    krSoftpatchTable merge;

    bool operator==(const Tables& other) const
    {
        return primary == other.primary && secondary == other.secondary &&
               tertiary == other.tertiary && merge == other.merge;
    }
};

// One port row as the tests write it, with the merge code first and then the three entries. {5, 4,
// 5, 19} is the Generation 3 code for "con" with source channels 5, 6 and 20; 512 in an entry is
// none.
struct Row
{
    int merge;
    int primary;
    int secondary;
    int tertiary;

    bool operator==(const Row& other) const
    {
        return merge == other.merge && primary == other.primary && secondary == other.secondary &&
               tertiary == other.tertiary;
    }
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. It has to
// stay in Row's namespace, or a failed comparison would print raw bytes.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << "{merge " << row.merge << ", " << row.primary << ", " << row.secondary << ", "
        << row.tertiary << "}";
}

class SoftpatchTemplatesTest : public softpatchTest::SoftpatchShow
{
protected:
    // Queued answers and recorded messages do not belong to the fixture object, so they are
    // emptied here and in TearDown. A test that expects an exact list of messages relies on
    // starting from none.
    void SetUp() override
    {
        SoftpatchShow::SetUp();
        krTest::ModalAnswers::Clear();
    }

    void TearDown() override
    {
        krTest::ModalAnswers::Clear();
        SoftpatchShow::TearDown();
    }

    // Returns copies, so a result taken before a load stays a snapshot of the old state.
    Tables PortTables()
    {
        const krOutputSettings& out = Output();
        return {out.primaryTable, out.secondaryTable, out.tertiaryTable, out.mergeTable};
    }

    // Call this before Make, which may then drop entries that a row's merge code does not use.
    void SetPortTables(const Tables& tables)
    {
        krOutputSettings& out = Output();
        out.primaryTable = tables.primary;
        out.secondaryTable = tables.secondary;
        out.tertiaryTable = tables.tertiary;
        out.mergeTable = tables.merge;
    }

    // The row counts from 0, so row 0 is what a template calls channel 1.
    Row PortRow(int row)
    {
        const krOutputSettings& out = Output();
        const auto at = static_cast<size_t>(row);
        return {out.mergeTable[at], out.primaryTable[at], out.secondaryTable[at],
                out.tertiaryTable[at]};
    }

    // Writes the file and loads it into the editor.
    void Load(const wxString& name, const std::string& text)
    {
        // The ending of the name picks the reader: ".stp" is read as XML, and the other names used
        // here as CSV.
        krTest::WriteBytes(folder.File(name), text);
        editor->LoadTemplateFrom(folder.File(name));
    }

    // Every row of the port: source channel row + 1 in all three tables, merged as the code.
    void FillPort(int merge)
    {
        krOutputSettings& out = Output();
        for (int row = 0; row < krSoftpatchDialog::kChannels; ++row)
        {
            const auto at = static_cast<size_t>(row);
            out.primaryTable[at] = out.secondaryTable[at] = out.tertiaryTable[at] = row;
            // The same number means different things to different editors: 3 is "htp" in
            // Generation 3 but "ltp/flx" in Generation 2.
            out.mergeTable[at] = merge;
        }
    }

    // GoogleTest builds a new fixture for each test, so the folder is shared by the passes of one
    // test's loop but not between tests.
    krTest::TempDir folder;
};

// Follows each kind of line into its row. "2,htp,2,10,F0" becomes code 3 with entries 1, 9 and
// 512. "4,pri,F128,7,8" keeps only its primary level, 640, because a "pri" row uses no other
// source. The line with semicolons is read like the rest, and channel 600 has no row, so it is
// dropped without a message.
TEST_F(SoftpatchTemplatesTest, CsvWorkedExampleGivesItsTableInAGeneration3Editor)
{
    FillPort(krMERGE_HTP);
    Make(Variant::Generation3);
    // Taken after Make, so that anything the editor itself does to the port does not count as a
    // change made by the load.
    const Tables before = PortTables();
    Load("example.csv", "Korvid v4 Softpatch CSV version 1.0\n"
                        "Channel,Mode,Primary channel,Secondary channel,Tertiary channel\n"
                        "1,pri,1,F0,F0\n"
                        "2,htp,2,10,F0\n"
                        "3,con,5,6,20\n"
                        "4,pri,F128,7,8\n"
                        "5;fad;7;8;9\n"
                        "600,pri,1,1,1\n");
    const std::vector<Row> expected = {
        {0, 0, 512, 512}, {3, 1, 9, 512}, {5, 4, 5, 19}, {0, 640, 512, 512}, {6, 6, 7, 8}};
    for (int row = 0; row < krSoftpatchDialog::kChannels; ++row)
    {
        SCOPED_TRACE(row);
        const auto at = static_cast<size_t>(row);
        const Row unchanged{before.merge[at], before.primary[at], before.secondary[at],
                            before.tertiary[at]};
        EXPECT_EQ(PortRow(row), at < expected.size() ? expected[at] : unchanged);
    }
    // Entry 640 is shown as a fixed level of 128. In Generation 3 the merge text is in column 4,
    // behind three source columns; in Generation 2 it is in column 3.
    EXPECT_EQ(Cell(3, 1), "F(128)");
    EXPECT_EQ(Cell(4, 4), "Fade");
    EXPECT_EQ(portChanges, 1) << "one notice for the whole load";
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
}

// Every value the coding allows: sources 0..511, none, the fixed levels 1..255 and all seven
// merge codes.
Tables RoundTripTables(bool allMerges)
{
    Tables tables;
    for (int row = 0; row < krSoftpatchDialog::kChannels; ++row)
    {
        const auto at = static_cast<size_t>(row);
        tables.primary[at] = row;
        // Row 129 gets 512 + 129 = 641, written as F129. Row 256 starts again at 512, so each of
        // the 256 values occurs twice.
        tables.secondary[at] = krSOFTPATCH_NONE + row % 256;
        // 7 and 512 have no common factor, so row * 7 modulo 512 still gives each source exactly
        // once, only in another order.
        tables.tertiary[at] = allMerges ? (row * 7) % 512 : 511 - row;
        tables.merge[at] = allMerges ? row % 7 : krMERGE_HTP;
    }
    return tables;
}

TEST_F(SoftpatchTemplatesTest, Generation3StoreWritesTheCsvAndLoadsBackTheSameTables)
{
    // With HTP in all rows the three entries of a row are all in use, so every value is written
    // and read back. The second pass adds the other merge codes, some of which use only one
    // source.
    for (bool allMerges : {false, true})
    {
        SCOPED_TRACE(allMerges);
        SetPortTables(RoundTripTables(allMerges));
        Make(Variant::Generation3);
        // Read back from the port and not taken from RoundTripTables, because in the second pass
        // Make clears entries that rows with a single source do not use.
        const Tables stored = PortTables();
        const wxString path = folder.File("template.csv");
        editor->StoreTemplateTo(path);

        const std::string bytes = krTest::ReadBytes(path);
        const std::vector<std::string> lines = Lines(bytes);
        // Two heading lines and 512 rows. An assertion, because fixed lines up to 513 are indexed
        // below.
        ASSERT_EQ(lines.size(), 514u);
        EXPECT_EQ(lines[0], "Korvid v4 Softpatch CSV version 1.0");
        EXPECT_EQ(lines[1], "Channel,Mode,Primary channel,Secondary channel,Tertiary channel");
        // The line count alone would not show a missing final line feed, since Lines also counts
        // an unfinished last line.
        EXPECT_EQ(bytes.back(), '\n');
        EXPECT_EQ(bytes.find('\r'), std::string::npos);
        // Starts behind the two headings, which do contain blanks.
        for (size_t line = 2; line < lines.size(); ++line)
            EXPECT_EQ(lines[line].find_first_of(" \t"), std::string::npos) << lines[line];
        EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
        if (!allMerges)
        {
            EXPECT_EQ(lines[2], "1,htp,1,F0,512");
            EXPECT_EQ(lines[131], "130,htp,130,F129,383");
            EXPECT_EQ(lines[513], "512,htp,512,F255,1");
        }
        else
            EXPECT_EQ(lines[8], "7,fad,7,F6,43");

        // Puts sources below 512 where the stored secondary column has 512 or more, so that column
        // can match again only through the load.
        FillPort(krMERGE_FADE);
        Make(Variant::Generation3);
        portChanges = 0;
        editor->LoadTemplateFrom(path);
        EXPECT_TRUE(PortTables() == stored);
        EXPECT_EQ(portChanges, 1);
    }
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
}

TEST_F(SoftpatchTemplatesTest, StoreReplacesAnExistingFileAndTellsWhenItCannotCreateOne)
{
    Make(Variant::Generation3);
    const wxString path = folder.File("old.csv");
    // Longer than a whole template and without a line feed. If the old bytes were not cut off,
    // what is left of them would count as a 515th line.
    krTest::WriteBytes(path, std::string(20000, 'x'));
    editor->StoreTemplateTo(path);
    EXPECT_EQ(Lines(krTest::ReadBytes(path)).size(), 514u);

    // The answer has to be queued first, because the message box opens inside the call.
    krTest::ModalAnswers::Push(wxID_OK);
    // The folder "missing" does not exist, so the file cannot be created.
    editor->StoreTemplateTo(folder.File("missing/template.csv"));
    EXPECT_EQ(krTest::ModalAnswers::Seen(),
              (std::vector<wxString>{"Message: Error creating csv file"}));
}

// Storing used to create and empty the chosen file before it found the generation
// unsupported, destroying a file the user had just agreed to replace.
TEST_F(SoftpatchTemplatesTest, OlderEditorsStoreNothingAndLeaveAnExistingFileAlone)
{
    for (Variant variant : {Variant::Generation1, Variant::Generation2})
    {
        SCOPED_TRACE(softpatchTest::VariantName(variant));
        // Both passes expect exactly two messages, so those of the pass before have to go.
        krTest::ModalAnswers::Clear();
        Make(variant);
        const wxString path = folder.File("keep.csv");
        krTest::WriteBytes(path, "1,pri,1,F0,F0\n");
        krTest::ModalAnswers::Push(wxID_OK);
        editor->StoreTemplateTo(path);
        EXPECT_EQ(krTest::ReadBytes(path), "1,pri,1,F0,F0\n");

        // Counts file dialogs for the rest of this pass. StoreTemplate has to refuse before it
        // asks for a name, so the count stays 0; the two messages come from StoreTemplateTo and
        // StoreTemplate, one each.
        krTest::DialogScript<wxFileDialog> files([](wxFileDialog&) { return wxID_OK; });
        krTest::ModalAnswers::Push(wxID_OK);
        editor->StoreTemplate();
        EXPECT_EQ(files.calls, 0) << "no file is asked for";
        const wxString told = "Message: Template generation for older firmware is not supported";
        EXPECT_EQ(krTest::ModalAnswers::Seen(), (std::vector<wxString>{told, told}));
        EXPECT_EQ(krTest::ReadBytes(path), "1,pri,1,F0,F0\n");
    }
}

TEST_F(SoftpatchTemplatesTest, TheFileDialogsAskAsTheButtonsNeedAndCancelChangesNothing)
{
    FillPort(krMERGE_HTP);
    Make(Variant::Generation3);
    const Tables before = PortTables();
    std::vector<wxString> titles;
    // Stands in for the user in each file dialog opened while it exists. The save flag tells the
    // two dialogs apart, and the answer is always Cancel, so neither a load nor a store follows.
    krTest::DialogScript<wxFileDialog> files([&](wxFileDialog& dialog) {
        titles.push_back(dialog.GetMessage());
        if (dialog.HasFlag(wxFD_SAVE))
        {
            EXPECT_EQ(dialog.GetWildcard(), "Korvid v4 csv softpatch template(*.csv)|*.csv");
            EXPECT_TRUE(dialog.HasFlag(wxFD_OVERWRITE_PROMPT));
            EXPECT_EQ(dialog.GetFilename(), "template.csv");
        }
        else
        {
            EXPECT_EQ(dialog.GetWildcard(), "Korvid v4 softpatch template(*.stp)|*.stp|"
                                            "Korvid v4 csv softpatch template(*.csv)|*.csv");
            EXPECT_TRUE(dialog.HasFlag(wxFD_OPEN | wxFD_FILE_MUST_EXIST));
        }
        EXPECT_EQ(dialog.GetDirectory(), "");
        return wxID_CANCEL;
    });
    editor->LoadTemplate();
    editor->StoreTemplate();
    // The order of the titles also shows that each call opened one dialog, with no second try
    // after Cancel.
    EXPECT_EQ(titles, (std::vector<wxString>{"Load template", "Save template"}));
    EXPECT_TRUE(PortTables() == before);
    EXPECT_EQ(portChanges, 0);
}

TEST_F(SoftpatchTemplatesTest, AnUnopenableCsvTemplateIsReportedAndChangesNothing)
{
    Make(Variant::Generation3);
    const Tables before = PortTables();
    krTest::ModalAnswers::Push(wxID_OK);
    editor->LoadTemplateFrom(folder.File("missing.csv"));
    EXPECT_EQ(krTest::ModalAnswers::Seen(), (std::vector<wxString>{"Message: Error opening file"}));
    EXPECT_TRUE(PortTables() == before);
    EXPECT_EQ(portChanges, 0);
}

TEST_F(SoftpatchTemplatesTest, CsvLinesOfTheWrongShapeArePassedOverOneByOne)
{
    FillPort(krMERGE_HTP);
    Make(Variant::Generation3);
    Load("shapes.csv", "\xEF\xBB\xBF"
                       "1,fad,2,3,4,5\r\n"
                       "2,fad,2,3\r\n"
                       "7;htp;1;2;3\r\n"
                       "8,htp,,F0,abc\r\n"
                       "9,htp,600,F600,-1\r\n"
                       "10,what,F5,513,0\r\n"
                       "11x,fad,1,1,1\r\n"
                       "0,fad,1,1,1\r\n"
                       "12,ter,1,2,3");
    EXPECT_EQ(PortRow(0), (Row{3, 0, 0, 0})) << "six items";
    EXPECT_EQ(PortRow(1), (Row{3, 1, 1, 1})) << "four items";
    EXPECT_EQ(PortRow(6), (Row{3, 0, 1, 2}));
    EXPECT_EQ(PortRow(7), (Row{3, 512, 512, 512}));
    EXPECT_EQ(PortRow(8), (Row{3, 512, 512, 512}));
    EXPECT_EQ(PortRow(9), (Row{3, 517, 512, 512})) << "an unknown merge word keeps the code";
    EXPECT_EQ(PortRow(10), (Row{3, 10, 10, 10}));
    EXPECT_EQ(PortRow(11), (Row{2, 512, 512, 2})) << "a tertiary row keeps only its source";
}

// A CSV template in an editor without a tertiary table used to write its tertiary values
// through a null table.
TEST_F(SoftpatchTemplatesTest, OlderEditorsTakePrimarySecondaryAndTheirOwnMergeCodes)
{
    const std::string text = "1,pri,5,6,7\n2,sec,5,6,7\n3,htp,5,6,7\n4,ter,5,6,7\n"
                             "5,htpm,5,6,7\n6,con,5,6,7\n7,fad,5,6,7\n8,ltp/flx,5,6,7\n";
    for (Variant variant : {Variant::Generation1, Variant::Generation2})
    {
        SCOPED_TRACE(softpatchTest::VariantName(variant));
        FillPort(3);
        // 100 is a mark that no line of the template would produce, so it shows that older editors
        // leave the tertiary table alone.
        Output().tertiaryTable.fill(100);
        Make(variant);
        portChanges = 0;
        Load("older.csv", text);
        // Older editors know "pri", "sec", "htp" and "ltp/flx" as 0 to 3. The words "ter", "htpm",
        // "con" and "fad" are unknown to them and keep the 3 that FillPort set. Unlike in
        // Generation 3, a "pri" row keeps its secondary entry.
        const int merges[] = {0, 1, 2, 3, 3, 3, 3, 3};
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(PortRow(row), (Row{merges[row], 4, 5, 100})) << "row " << row;
        EXPECT_EQ(PortRow(8), (Row{3, 8, 8, 100}));
        EXPECT_EQ(portChanges, 1);
    }
}

TEST_F(SoftpatchTemplatesTest, XmlWorkedExampleSetsTheRowsAndTheFlexOptions)
{
    // Code 1 differs from what "htp" and "ltp/flx" give, so a row still holding 1 was either not
    // named or had an unknown word.
    FillPort(1);
    Output().tertiaryTable = krEmptySoftpatch();
    Make(Variant::Generation2);
    Load("example.stp", XmlTemplate(" version=\"4.1\"", std::string(kFlexOptions) +
                                                            "<config channel=\"1\" mode=\"htp\" "
                                                            "pri=\"1\" sec=\"5\"/>\n"
                                                            "<config channel=\"2\" "
                                                            "mode=\"ltp/flx\" pri=\"F128\"/>\n"
                                                            "<config channel=\"3\" mode=\"con\" "
                                                            "pri=\"7\"/>\n"));
    EXPECT_EQ(PortRow(0), (Row{2, 0, 4, 512}));
    // A missing sec attribute gives entry 0, which is source channel 1, and not none. The next row
    // shows the same, and its "con" is unknown to Generation 2, so code 1 stays.
    EXPECT_EQ(PortRow(1), (Row{3, 640, 0, 512}));
    EXPECT_EQ(PortRow(2), (Row{1, 6, 0, 512}));
    EXPECT_EQ(PortRow(3), (Row{1, 3, 3, 512}));
    EXPECT_EQ(Cell(1, 3), "Flex");
    EXPECT_EQ(Output().flexMode, 2);
    EXPECT_EQ(Output().flexChannel, 10);
    EXPECT_EQ(Flex().type, krUNIVERSE_ARTNET);
    EXPECT_EQ(Flex().index, 3);
    const krUniverse* universe = krUniverse::FindUniverse(3, krUNIVERSE_ARTNET);
    // The universe's name is read below, so a null pointer has to end the test here.
    ASSERT_NE(universe, nullptr);
    auto* mode = dynamic_cast<wxChoice*>(editor->FindWindow(krSoftpatchDialog::ID_FLEX_MODE));
    auto* combo =
        dynamic_cast<wxComboBox*>(editor->FindWindow(krSoftpatchDialog::ID_FLEX_UNIVERSE));
    auto* channel =
        dynamic_cast<wxSpinCtrl*>(editor->FindWindow(krSoftpatchDialog::ID_FLEX_CHANNEL));
    // The casts give null for a missing control as well as for one of another class.
    ASSERT_TRUE(mode && combo && channel);
    EXPECT_EQ(mode->GetSelection(), 2);
    EXPECT_EQ(combo->GetValue(), universe->GetName());
    EXPECT_EQ(channel->GetValue(), 10);
    EXPECT_EQ(portChanges, 1);
}

TEST_F(SoftpatchTemplatesTest, OnlyVersions40And41OfTheRightRootLoad)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool loads;
    };
    const std::string config = "<config channel=\"1\" mode=\"htp\" pri=\"9\" sec=\"9\"/>\n";
    const Case cases[] = {
        {"4.0", XmlTemplate(" version=\"4.0\"", kFlexOptions + config), true},
        {"4.1", XmlTemplate(" version=\"4.1\"", kFlexOptions + config), true},
        {"4.2", XmlTemplate(" version=\"4.2\"", kFlexOptions + config), false},
        {"no version", XmlTemplate("", kFlexOptions + config), false},
        {"another root", "<template version=\"4.1\">" + config + "</template>", false},
        {"not XML", "1,htp,9,9,F0\n", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FillPort(0);
        // An accepted file leaves index 3 and mode 2 behind, so each pass starts from an empty
        // universe, whose index is -1, and mode 0.
        Flex() = {};
        Output().flexMode = 0;
        Make(Variant::Generation2);
        portChanges = 0;
        Load("version.stp", c.text);
        // A refused file leaves the row as FillPort made it. An accepted one turns 9 into entry 8
        // twice and leaves the tertiary 0, as Generation 2 has no such source.
        EXPECT_EQ(PortRow(0), c.loads ? (Row{2, 8, 8, 0}) : (Row{0, 0, 0, 0}));
        EXPECT_EQ(Flex().index, c.loads ? 3 : -1);
        EXPECT_EQ(Output().flexMode, c.loads ? 2 : 0);
        EXPECT_EQ(portChanges, c.loads ? 1 : 0);
    }
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
}

TEST_F(SoftpatchTemplatesTest, OnlyALowerCaseStpEndingReadsXml)
{
    const std::string csv = "1,htp,9,9,F0\n";
    const std::string xml = XmlTemplate(
        " version=\"4.1\"", "<config channel=\"1\" mode=\"htp\" pri=\"9\" sec=\"9\"/>\n");
    struct Case
    {
        const char* name;
        std::string text;
        bool loads;
    };
    // Each text is tried under both endings. With ".STP" the CSV text loads and the XML does not,
    // so the comparison heeds case; a wrong pairing changes nothing and shows no message.
    const Case cases[] = {
        {"csv.STP", csv, true},
        {"xml.STP", xml, false},
        {"csv.stp", csv, false},
        {"xml.stp", xml, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FillPort(0);
        Make(Variant::Generation3);
        Load(c.name, c.text);
        // The unloaded row is {0, 0, 512, 512} and not all zeros, because making a Generation 3
        // editor clears the unused secondary and tertiary entries of a row with code 0.
        EXPECT_EQ(PortRow(0), c.loads ? (Row{3, 8, 8, 512}) : (Row{0, 0, 512, 512}));
    }
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
}

TEST_F(SoftpatchTemplatesTest, XmlConfigEdgesAndFlexOptionsOutOfPlace)
{
    // Channel " 1" is read as 1, and its three bad words become none. Channel 4 comes twice and
    // the later element wins: F256 and the empty text both give 512. The flex options stand behind
    // another element, so they are not read.
    const std::string children =
        "<other channel=\"4\"/>\n" + std::string(kFlexOptions) +
        "<config channel=\"0\" mode=\"fad\" pri=\"2\"/>\n"
        "<config channel=\"513\" mode=\"fad\" pri=\"2\"/>\n"
        "<config channel=\" 1\" mode=\"htpm\" pri=\"F600\" sec=\"600\" ter=\"x\"/>\n"
        "<config channel=\"2\" mode=\"ter\" pri=\"3\" sec=\"4\" ter=\"F5\"/>\n"
        "<config channel=\"3\" mode=\"ltp/flx\"/>\n"
        "<config channel=\"4\" mode=\"htp\" pri=\"F255\" sec=\"F0\"/>\n"
        "<config channel=\"4\" mode=\"fad\" pri=\"F256\" sec=\"\"/>\n";
    struct Case
    {
        Variant variant;
        std::vector<Row> rows;
    };
    // Channel 4 shows how unknown words work. Generation 3 takes "fad" as 6, while the older
    // editors do not know it and keep the 2 that the first element's "htp" had just set. In the
    // same way channel 1 gets 4 for "htpm" in Generation 3 and keeps 3 in the others.
    const Case cases[] = {
        {Variant::Generation3,
         {{4, 512, 512, 512}, {2, 512, 512, 517}, {3, 0, 0, 512}, {6, 512, 512, 512}}},
        {Variant::Generation2,
         {{3, 512, 512, 512}, {3, 2, 3, 512}, {3, 0, 0, 512}, {2, 512, 512, 512}}},
        {Variant::Generation1,
         {{3, 512, 512, 512}, {3, 2, 3, 512}, {3, 0, 0, 512}, {2, 512, 512, 512}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(softpatchTest::VariantName(c.variant));
        FillPort(3);
        Output().tertiaryTable = krEmptySoftpatch();
        Flex() = {};
        Output().flexChannel = 1;
        Make(c.variant);
        Load("edges.stp", XmlTemplate(" version=\"4.0\"", children));
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(PortRow(row), c.rows[static_cast<size_t>(row)]) << "row " << row;
        EXPECT_EQ(PortRow(4), (Row{3, 4, 4, 512})) << "channels 0 and 513 are passed over";
        EXPECT_EQ(PortRow(511), (Row{3, 511, 511, 512}));
        EXPECT_EQ(Flex().index, -1) << "flex options that are not first are passed over";
        EXPECT_EQ(Output().flexChannel, 1);
    }
}

TEST_F(SoftpatchTemplatesTest, FlexOptionsAreReadInGeneration2Only)
{
    const std::string text = XmlTemplate(" version=\"4.1\"",
                                         "<flex_options flex_mode=\"xfd\" channel=\"700\" "
                                         "universe=\"n9\"/>\n<config channel=\"5\" pri=\"1\"/>\n");
    for (Variant variant : {Variant::Generation1, Variant::Generation2, Variant::Generation3})
    {
        SCOPED_TRACE(softpatchTest::VariantName(variant));
        const bool flex = variant == Variant::Generation2;
        Flex() = {};
        Output().flexMode = 0;
        Output().flexChannel = 1;
        Make(variant);
        Load("flex.stp", text);
        // The config row is read in all three generations, so flex options that do not apply do
        // not stop the rest of the load.
        EXPECT_EQ(Output().primaryTable[4], 0);
        EXPECT_EQ(Output().flexMode, flex ? 3 : 0);
        EXPECT_EQ(Output().flexChannel, flex ? 512 : 1) << "held to the spin control's range";
        EXPECT_EQ(Flex().type, flex ? krUNIVERSE_SHOWNET : -1);
        EXPECT_EQ(Flex().index, flex ? 9 : -1);
    }
}

TEST_F(SoftpatchTemplatesTest, UniverseTextGivesTypeAndIndexAsWritten)
{
    // A number without a letter takes this type, which is why "7" gives sACN index 7.
    g_StandardUniverseType = krUNIVERSE_SACN;
    struct Case
    {
        const char* text;
        int type;
        int index;
    };
    // Letters count in either case, and "A" without a number gives index 0. An unknown letter,
    // trailing characters or empty text give index -1.
    const Case cases[] = {
        {"a12", krUNIVERSE_ARTNET, 12}, {"S5", krUNIVERSE_SACN, 5},    {"7", krUNIVERSE_SACN, 7},
        {"x7", krUNIVERSE_SHOWNET, -1}, {"N4", krUNIVERSE_SHOWNET, 4}, {"A", krUNIVERSE_ARTNET, 0},
        {"7x", krUNIVERSE_SHOWNET, -1}, {"", krUNIVERSE_SHOWNET, -1},
    };
    Make(Variant::Generation2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Index 20 is not expected in any case, so an index that was not written would show.
        Flex() = {20, krUNIVERSE_SHOWNET};
        editor->SetUniverseFromString(c.text);
        EXPECT_EQ(Flex().type, c.type);
        EXPECT_EQ(Flex().index, c.index);
    }
}
} // namespace

/*
 * Checks how text and file path properties store, cut, compare, save and reload their values. The
 * text cases build properties without an owner, pass a value through a setter, an XML element, a
 * TLV item, a variant or a detached grid row, and then look at the stored text. The changed mark
 * carries over from step to step, so tests clear it before the step they measure. The file cases
 * share a fixture whose show file path is the base for relative paths.
 */
#include "PropertyGridBaseClasses/gxFileProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "ScalarTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

namespace
{
using scalarTest::ItemBytes;
using scalarTest::OneItem;
using scalarTest::Row;

wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

// ---- gxStringProperty ----

TEST(gxStringProperty, MaxLengthCutsWithoutMarkingAndSettersCompareBeforeTheCut)
{
    gxStringProperty p(nullptr, "Name", wxPG_LABEL, 0, "Stage Left 1");
    p.SetChanged(false);
    // The limit also applies to the text already held: twelve characters become eight at once, and
    // this cut alone sets no changed mark.
    p.SetMaxStringLength(8);
    EXPECT_EQ(p.GetValue(), "Stage Le");
    EXPECT_FALSE(p.IsChanged());

    // The setter compares all twelve characters with the stored "Stage Le" and sets the mark,
    // although the cut then leaves the same eight characters.
    p.SetValue("Stage Left 2");
    EXPECT_EQ(p.GetValue(), "Stage Le");
    EXPECT_TRUE(p.IsChanged()) << "the uncut text differed";

    p.SetChanged(false);
    p.SetValue("Stage Le");
    EXPECT_FALSE(p.IsChanged());

    p.SetMaxStringLength(-1);
    p.SetValue("Stage Left 2");
    EXPECT_EQ(p.GetValue(), "Stage Left 2");
}

TEST(gxStringProperty, XmlReadsTheTextUnchangedThenCuts)
{
    wxXmlNode element(wxXML_ELEMENT_NODE, "Generic");
    gxStringProperty written(nullptr, "Name", wxPG_LABEL, 0, Utf8("  Bühne & <Saal> \"2\" "));
    written.SaveToXml(&element);

    gxStringProperty read(nullptr, "Name", wxPG_LABEL, 0, "");
    EXPECT_TRUE(read.HandleXmlNode(&element));
    EXPECT_EQ(read.GetValue(), written.GetValue());

    gxStringProperty shortRead(nullptr, "Name", wxPG_LABEL, 0, "");
    shortRead.SetMaxStringLength(4);
    shortRead.HandleXmlNode(&element);
    // The limit counts characters, not bytes: two blanks, B and ü make four, although ü takes two
    // bytes in UTF-8.
    EXPECT_EQ(shortRead.GetValue(), Utf8("  Bü"));

    // An element without the attribute gives false and also empties the property, which held the
    // long text until here, so the old value does not survive.
    wxXmlNode empty(wxXML_ELEMENT_NODE, "Generic");
    EXPECT_FALSE(read.HandleXmlNode(&empty));
    EXPECT_EQ(read.GetValue(), "");
}

TEST(gxStringProperty, TlvCarriesUtf8Texts)
{
    gxStringProperty written(nullptr, "Name", wxPG_LABEL, 0, Utf8("Grüße"));
    written.SetTlvTag(3);
    const std::vector<uint8_t> bytes = ItemBytes(written);
    // The upper four bits hold the length and the lower four the tag. G, r and e take one byte
    // each, ü and ß two each, so length 7 and tag 3 give 0x73.
    EXPECT_EQ(bytes.front(), 0x73) << "seven UTF-8 bytes under tag 3";

    // The item is compared, read and compared again without stepping the list, so neither call may
    // move the reader off it.
    OneItem item(bytes);
    gxStringProperty read(nullptr, "Name", wxPG_LABEL, 0, "");
    EXPECT_FALSE(read.ValueIsEqualToTlvValue(item.get()));
    read.SetChanged(false);
    read.HandleTLV(item.get());
    EXPECT_EQ(read.GetValue(), Utf8("Grüße"));
    EXPECT_TRUE(read.IsChanged());
    EXPECT_TRUE(read.ValueIsEqualToTlvValue(item.get()));

    // A text of 401 characters is left out of the list altogether instead of being cut.
    gxStringProperty tooLong(nullptr, "Name", wxPG_LABEL, 0, wxString('x', 401));
    tooLong.SetTlvTag(1);
    EXPECT_TRUE(ItemBytes(tooLong).empty());
}

TEST(gxStringProperty, LongStringArraySplitsAtEscapedLineBreaks)
{
    struct Case
    {
        const char* text;
        bool multiLine;
        std::vector<wxString> lines;
    };
    // The raw strings hold a backslash followed by n, not a real line feed. In multi-line mode a
    // break at the end adds no empty line, but one at the start does. Empty text gives no lines
    // there, yet one empty line in single-line mode.
    const Case cases[] = {
        {R"(one\ntwo)", true, {"one", "two"}},
        {R"(one\n\nthree)", true, {"one", "", "three"}},
        {R"(one\n)", true, {"one"}},
        {R"(\none)", true, {"", "one"}},
        {"", true, {}},
        {R"(one\ntwo)", false, {R"(one\ntwo)"}},
        {"", false, {""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        gxStringProperty p(nullptr, "Note", wxPG_LABEL, 0, c.text);
        p.SetMultiLine(c.multiLine);
        const wxArrayString lines = p.GetLongStringValueArray();
        EXPECT_EQ(std::vector<wxString>(lines.begin(), lines.end()), c.lines);
    }
}

TEST(gxStringProperty, GetNumberFromPosCountsDigitsAsTheComparisonDoes)
{
    struct Case
    {
        const char* text;
        int position;
        int result;
        long number;
    };
    // The results fit the start position plus one, plus one more for every whole division by ten
    // made while the number is above ten: 110 goes to 11, then 1, and gives 3, while 109 goes to
    // 10 and stops at 2. Digits followed by a letter give 0.
    const Case cases[] = {
        {"abc12", 3, 5, 12},  {"7", 0, 1, 7},     {"10", 0, 1, 10},
        {"11", 0, 2, 11},     {"109", 0, 2, 109}, {"110", 0, 3, 110},
        {"1099", 0, 3, 1099}, {"12a", 0, 0, -1},  {"a", 0, 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        long number = -1;
        EXPECT_EQ(gxStringProperty::GetNumberFromPos(c.text, c.position, &number), c.result);
        EXPECT_EQ(number, c.number);
    }
}

TEST(gxStringProperty, CompareWithOrdersNumbersTextsAndDigitRuns)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    // The sign depends on the kind of comparison: of two whole numbers the smaller first gives -1,
    // but of two texts the lower first gives 1. In the last case both digit runs are 5, so 0
    // against 5 decides.
    const Case cases[] = {
        {"same", "same", 0},
        {"2", "10", -1}, // numbers as a whole: the smaller gets -1
        {"10", "2", 1},
        {"1.5", "1.25", 1},
        {"5", "five", -1}, // numbers come first
        {"five", "5", 1},
        {"Dimmer 2", "Dimmer 10", 1}, // a trailing number: the smaller gets 1
        {"Dimmer 10", "Dimmer 2", -1},
        {"abc", "abd", 1},
        {"abd", "abc", -1},
        {"ab", "abc", 1},
        {"abc", "ab", -1},
        {"B", "a", 1},    // character codes, not dictionary order
        {"x05", "x5", 1}, // equal numbers, then the characters decide
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " <> " + c.b);
        gxStringProperty a(nullptr, "Name", wxPG_LABEL, 0, c.a);
        gxStringProperty b(nullptr, "Name", wxPG_LABEL, 0, c.b);
        EXPECT_EQ(a.CompareWith(&b), c.expected);
    }
    // Characters beyond ASCII rank below it, as signed 8-bit characters do.
    EXPECT_EQ(gxStringProperty::CompareTexts(Utf8("é"), "e"), 1);
    EXPECT_EQ(gxStringProperty::CompareTexts("e", Utf8("é")), -1);
}

TEST(gxStringProperty, RowsTakeTheTextAndCut)
{
    gxStringProperty p(nullptr, "Code", wxPG_LABEL, 0, "old");
    p.SetMaxStringLength(5);
    p.SetChanged(false);
    Row row(p.AddPropertyToPropertyGrid(nullptr));
    ASSERT_TRUE(row->IsKindOf(wxCLASSINFO(wxStringProperty)));
    EXPECT_FALSE(row->IsKindOf(wxCLASSINFO(wxLongStringProperty)));

    row->SetValueFromString("secret!");
    // The row hands over seven characters and the property keeps five. The changed mark stays
    // clear although "old" became "secre", so it does not tell of this row edit.
    EXPECT_FALSE(p.UpdatePropertyValue(row.get(), nullptr));
    EXPECT_EQ(p.GetValue(), "secre");
    EXPECT_FALSE(p.IsChanged());
    p.InvalidateCheck(row.get());
    EXPECT_TRUE(row->IsValueUnspecified()) << "the row still shows the uncut text";

    Row fresh(p.AddPropertyToPropertyGrid(nullptr));
    p.InvalidateCheck(fresh.get());
    EXPECT_FALSE(fresh->IsValueUnspecified());

    gxStringProperty note(nullptr, "Note", wxPG_LABEL, 0, R"(a\nb)");
    note.SetMultiLine(true);
    Row longRow(note.AddPropertyToPropertyGrid(nullptr));
    EXPECT_TRUE(longRow->IsKindOf(wxCLASSINFO(wxLongStringProperty)));
    note.InvalidateCheck(longRow.get());
    EXPECT_FALSE(longRow->IsValueUnspecified());
}

TEST(gxStringProperty, VariantsAndUndo)
{
    gxStringProperty p(nullptr, "Name", wxPG_LABEL, 0, "A");
    EXPECT_EQ(p.GetValueAsVariant().GetString(), "A");
    EXPECT_EQ(p.GetColumnString(), "A");
    EXPECT_FALSE(p.HasNumericalValue());
    p.SetValueFromVariant(wxVariant(12L), 0);
    EXPECT_EQ(p.GetValue(), "12");

    // UndoProperty restores the text without setting the changed mark and does not release the
    // snapshot. That is left to DeleteUndoProperty after the last use, as a void pointer cannot be
    // deleted directly.
    void* snapshot = p.GetPropertyUndoStruct();
    p.SetValue("B");
    p.SetChanged(false);
    p.UndoProperty(snapshot);
    EXPECT_EQ(p.GetValue(), "12");
    EXPECT_FALSE(p.IsChanged());
    p.DeleteUndoProperty(snapshot);
}

// ---- gxFileProperty ----

class FilePropertyTest : public testing::Test
{
protected:
    // The base is a file, and relative paths start from its folder, /shows/main. It is declared
    // before m_file and so is destroyed after the property that gets its address.
    const wxString m_showFile = "/shows/main/festival.kvd";
    gxFileProperty m_file{nullptr, "SVG Image Name", wxPG_LABEL, 0, ""};

    wxString SavedText()
    {
        wxXmlNode element(wxXML_ELEMENT_NODE, "Generic");
        m_file.SaveToXml(&element);
        // The fallback tells an attribute that was never written from one written as empty text.
        // Blanks in the label become underscores in the attribute name.
        return element.GetAttribute("SVG_Image_Name", "<missing>");
    }
};

TEST_F(FilePropertyTest, SavesPathsRelativeToTheShowFolder)
{
    m_file.SetBasePath(&m_showFile);
    // The folder "other" lies beside "main", so its path goes up one level first. An empty path
    // stays empty and does not turn into a reference to the show folder.
    const std::pair<const char*, const char*> cases[] = {
        {"/shows/main/media/logo.svg", "media/logo.svg"},
        {"/shows/other/logo.svg", "../other/logo.svg"},
        {"/shows/main/logo.svg", "logo.svg"},
        {"", ""},
    };
    for (const auto& [path, saved] : cases)
    {
        SCOPED_TRACE(path);
        m_file.SetValue(path);
        EXPECT_EQ(SavedText(), saved);
    }
}

TEST_F(FilePropertyTest, ReadsRelativePathsAgainstTheShowFolder)
{
    m_file.SetBasePath(&m_showFile);
    // Absolute paths bypass the base, and a leading ~ stands for the home folder. The "." and ".."
    // parts are resolved before the path is stored.
    const std::pair<wxString, wxString> cases[] = {
        {"media/logo.svg", "/shows/main/media/logo.svg"},
        {"../other/logo.svg", "/shows/other/logo.svg"},
        {"./logo.svg", "/shows/main/logo.svg"},
        {"/abs/logo.svg", "/abs/logo.svg"},
        {"~/logo.svg", wxGetHomeDir() + "/logo.svg"},
    };
    for (const auto& [text, path] : cases)
    {
        SCOPED_TRACE(text);
        m_file.SetValueFromVariant(wxVariant(text), 0);
        EXPECT_EQ(m_file.GetValue(), path);
    }
}

TEST_F(FilePropertyTest, WithoutABasePathTextsStayAsTheyAre)
{
    m_file.SetValueFromVariant(wxVariant("media/logo.svg"), 0);
    EXPECT_EQ(m_file.GetValue(), "media/logo.svg");
    m_file.SetValue("/shows/main/media/logo.svg");
    EXPECT_EQ(SavedText(), "/shows/main/media/logo.svg");
}

TEST_F(FilePropertyTest, NameOnlySavesTheFileNameWithItsExtension)
{
    m_file.SetBasePath(&m_showFile);
    // The name-only setting wins over the base path, which alone would give "../other/logo.svg".
    m_file.SetFileNameOnly(true);
    m_file.SetValue("/shows/other/logo.svg");
    EXPECT_EQ(SavedText(), "logo.svg");
    m_file.SetValue("");
    EXPECT_EQ(SavedText(), "");
}

TEST_F(FilePropertyTest, ChangedMarkOnNewAndClearedPaths)
{
    m_file.SetChanged(false);
    // The mark follows a difference from the held path: the first path and its clearing set it,
    // while repeating "/a/b.svg" does not.
    m_file.SetValueFromVariant(wxVariant(""), 0);
    EXPECT_FALSE(m_file.IsChanged()) << "empty stays empty";
    m_file.SetValueFromVariant(wxVariant("/a/b.svg"), 0);
    EXPECT_TRUE(m_file.IsChanged());
    m_file.SetChanged(false);
    m_file.SetValueFromVariant(wxVariant("/a/b.svg"), 0);
    EXPECT_FALSE(m_file.IsChanged());
    m_file.SetValueFromVariant(wxVariant(""), 0);
    EXPECT_TRUE(m_file.IsChanged());
    EXPECT_EQ(m_file.GetValue(), "");
}

TEST_F(FilePropertyTest, RowUpdateKeepsTheFileName)
{
    m_file.SetChanged(false);
    Row row(m_file.AddPropertyToPropertyGrid(nullptr));
    ASSERT_TRUE(row->IsKindOf(wxCLASSINFO(wxFileProperty)));
    row->SetValue(wxVariant("/media/pictures/stage.png"));
    EXPECT_FALSE(m_file.UpdatePropertyValue(row.get(), nullptr));
    EXPECT_EQ(m_file.GetValue(), "/media/pictures/stage.png");
    EXPECT_EQ(m_file.GetFileName().GetFullName(), "stage.png");
    EXPECT_FALSE(m_file.IsChanged());
    m_file.InvalidateCheck(row.get());
    EXPECT_FALSE(row->IsValueUnspecified());
}
} // namespace

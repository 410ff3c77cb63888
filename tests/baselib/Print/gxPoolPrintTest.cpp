/*
 * Compares the HTML page built from a pool of objects with literal text: the title block, one
 * section for each kind, tables made from columns, and objects that bring their own header, text
 * and footer. A test first fills the fixture's list, which holds bare pointers while a second
 * member owns the objects, and then builds the page. The printing time is a constant, so the page
 * does not depend on the clock.
 */
#include "../Object/PoolTestObject.h"

#include "Print/gxPoolPrint.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using krTest::PoolTestObject;

// An object that prints its own section, as universes and network items do: sorted by its
// "ID" row, one row of its name.
class SelfPrintingObject : public PoolTestObject
{
public:
    SelfPrintingObject(const wxString& kind, const wxString& name, const wxString& id)
        : PoolTestObject({{"Name", name}, {"ID", id}}, kind)
    {
    }

    // The row given as "ID" is addressed as "GenericID", just as the column tests look up "Name"
    // as "GenericName".
    wxArrayString GetPrintSortProperties() override
    {
        wxArrayString keys;
        keys.Add("GenericID");
        return keys;
    }
    // The object name is the kind given to the constructor, so a section of universes opens with
    // "[Universe" and the footer closes the bracket.
    wxString GetPrintHeader() override { return "[" + GetObjectName() + "\n"; }
    wxString GetPrintText() override { return Text("GenericName") + "\n"; }
    wxString GetPrintFooter() override { return "]\n"; }
};

const wxDateTime kPrintedOn(14, wxDateTime::Dec, 2026, 17, 5, 9);

wxString PrintedOn()
{
    // "%c" depends on the locale. The expected text is formatted here at run time instead of being
    // a literal, so the tests hold under other locales too.
    return "Printed On " + kPrintedOn.Format("%c");
}

class PoolPrintTest : public testing::Test
{
protected:
    SelfPrintingObject* Add(const wxString& kind, const wxString& name, const wxString& id)
    {
        return Own(std::make_unique<SelfPrintingObject>(kind, name, id));
    }

    PoolTestObject* AddPlain(PoolTestObject::Rows rows, const wxString& kind)
    {
        return Own(std::make_unique<PoolTestObject>(rows, kind));
    }

    wxString Page(const wxString& subtitle, const wxString& document, bool sort,
                  gxPropertyList* columns = nullptr)
    {
        return gxPoolPrint::BuildPage(subtitle, document, &list, sort, columns, kPrintedOn);
    }

    // The page after its title block.
    wxString Sections(bool sort, gxPropertyList* columns = nullptr)
    {
        const wxString page = Page("Korvid Print Sheet", "Tour.krl", sort, columns);
        const wxString start = "\n<hr/>\n";
        // Find returns the first match, which matters because a table section ends with the same
        // rule line as the title block.
        return page.Mid(page.Find(start) + start.length());
    }

    gxObjectWithPropertiesPool list;

private:
    template <class Object>
    Object* Own(std::unique_ptr<Object> object)
    {
        // The pointer must be taken before the move, which leaves the unique_ptr empty. The pool
        // gets the bare pointer and m_owned deletes the object.
        Object* kept = object.get();
        list.push_back(kept);
        m_owned.push_back(std::move(object));
        return kept;
    }

    std::vector<std::unique_ptr<gxObjectWithProperties>> m_owned;
};

TEST_F(PoolPrintTest, AnEmptyListPrintsNothing)
{
    EXPECT_FALSE(gxPoolPrint::PrintPool(nullptr, "Korvid Print Sheet", "Tour.krl", &list, true,
                                        true, nullptr));
}

TEST_F(PoolPrintTest, TheTitleIsTheDocumentsNameAndTheSubtitleLineNamesThePrintingTime)
{
    struct Case
    {
        const char* subtitle;
        const char* document;
        wxString titleBlock;
    };
    // The title loses its folder and its ".krl" ending, and an empty document name gives "Print
    // Sheet". An empty subtitle also drops the comma before the printing time.
    const Case cases[] = {
        {"Korvid Print Sheet", "/home/desk/shows/Stage A.krl",
         "<h1>Stage A</h1\n><h4>Korvid Print Sheet, " + PrintedOn() + "</h4>\n"},
        {"Korvid Print Sheet", "",
         "<h1>Print Sheet</h1\n><h4>Korvid Print Sheet, " + PrintedOn() + "</h4>\n"},
        {"", "Stage A.krl", "<h1>Stage A</h1\n><h4>" + PrintedOn() + "</h4>\n"},
    };
    Add("Universe", "Floor", "1");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(Page(c.subtitle, c.document, true),
                  "<html><body>\n" + c.titleBlock +
                      "\n<hr/>\n[Universe\nFloor\n]\n</html></body>\n");
    }
}

TEST_F(PoolPrintTest, EachKindIsOneSectionInTheOrderTheKindsFirstOccur)
{
    // U7 comes before the fixtures and the other universes after them, so the later ones must join
    // the section that U7 opened.
    Add("Universe", "U7", "7");
    for (int i = 10; i >= 1; --i)
        Add("Fixture", wxString::Format("F%d", i), wxString::Format("%d", i));
    for (const char* id : {"3", "12", "1", "5"})
        Add("Universe", wxString("U") + id, id);

    // The IDs sort as numbers: 12 comes after 7, where a text sort would put it before 3.
    EXPECT_EQ(Sections(true), "[Universe\nU1\nU3\nU5\nU7\nU12\n]\n"
                              "[Fixture\nF1\nF2\nF3\nF4\nF5\nF6\nF7\nF8\nF9\nF10\n]\n"
                              "</html></body>\n");
    // Without sorting, the objects keep the order in which they were added, and the order of the
    // sections is the same as before.
    EXPECT_EQ(Sections(false), "[Universe\nU7\nU3\nU12\nU1\nU5\n]\n"
                               "[Fixture\nF10\nF9\nF8\nF7\nF6\nF5\nF4\nF3\nF2\nF1\n]\n"
                               "</html></body>\n");
}

TEST_F(PoolPrintTest, ObjectsThatDoNotDescribeThemselvesPrintEmptySectionsWithoutColumns)
{
    AddPlain({{"Name", "Wash"}}, "Group");
    AddPlain({{"Name", "Box"}}, "DrawObject");

    // Without columns these objects give no output at all, not even a heading for their kind.
    EXPECT_EQ(Sections(true), "</html></body>\n");
    EXPECT_EQ(Page("", "", true), "<html><body>\n<h1>Print Sheet</h1\n><h4>" + PrintedOn() +
                                      "</h4>\n\n<hr/>\n</html></body>\n");
}

TEST_F(PoolPrintTest, ColumnsMakeATableOfTheirLabelsAndTheObjectsValues)
{
    AddPlain({{"Name", "Wash"}, {"Count", "12"}}, "Group");
    AddPlain({{"Name", "Spots <front> & rear"}, {"Count", "4"}}, "Group");
    // This object never enters the list and only lends its properties as columns. The columns
    // point into it, so it must outlive the building of the page.
    PoolTestObject heads({{"Name", ""}, {"Count", ""}}, "Group");
    gxPropertyList columns = {heads.FindPropertyByName("GenericName"),
                              heads.FindPropertyByName("GenericCount")};

    // A "<" or "&" in a value used to be written as it stands and started markup.
    EXPECT_EQ(Sections(false, &columns),
              "<b>Group</b>\n<p lign=\"center\">\n<table width=\"100%\">\n"
              "<tr><td>Name</td><td>Count</td></tr>\n"
              "<tr><td>Wash</td><td>12</td></tr>\n"
              "<tr><td>Spots &lt;front&gt; &amp; rear</td><td>4</td></tr>\n"
              "</table></p>\n\n<hr/>\n"
              "</html></body>\n");
}

TEST_F(PoolPrintTest, AnObjectsOwnTextsComeBeforeTheColumns)
{
    // The object has the Name row that the column asks for, yet all three calls return its own
    // texts and no table markup.
    SelfPrintingObject* universe = Add("Universe", "Floor", "1");
    PoolTestObject heads({{"Name", ""}}, "Universe");
    gxPropertyList columns = {heads.FindPropertyByName("GenericName")};

    EXPECT_EQ(gxPoolPrint::GetObjectPrintHeader(universe, &columns), "[Universe\n");
    EXPECT_EQ(gxPoolPrint::GetObjectPrintString(universe, &columns), "Floor\n");
    EXPECT_EQ(gxPoolPrint::GetObjectPrintFooter(universe, &columns), "]\n");
}
} // namespace

/*
 * Tests how an object names, numbers, finds, saves, loads and copies its properties. Many cases
 * build a Fixture, whose list holds the category Generic with the rows ID and Name, then the
 * category Plan_view with the row Color. The order of the AddProperty calls matters, because a row
 * takes its name prefix, category and tag from the category added before it. The ObjectXmlTest
 * cases save below one section node, and several load the result into a second object to compare
 * the values.
 */
#include "EventRecorder.h"
#include "ObjectFixture.h"
#include "TestProperties.h"
#include "TestSupport.h"

#include "Object/gxEvents.h"
#include "Object/gxObjectWithProperties.h"
#include "Object/gxObjectWithPropertiesDV.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <memory>
#include <utility>

namespace
{
using krTest::TextProperty;
using objectTest::Fixture;

// Categories are numbered through the object and rows start again at 1 in each category, so
// planView has tag 2 while color, the first row below it, has tag 1. A row's name is the
// category's name followed by the row's own label, which keeps equal labels in different
// categories apart.
TEST(gxObjectWithProperties, NamesCategoriesAndTagsFollowTheAddingOrder)
{
    Fixture f;
    EXPECT_EQ(f.GetObjectName(), "Test_Fixture");
    EXPECT_EQ(f.id.GetName(), "GenericID");
    EXPECT_EQ(f.name.GetName(), "GenericName");
    EXPECT_EQ(f.color.GetName(), "Plan_viewColor");
    EXPECT_EQ(f.planView.GetCategory(), "Plan_view");
    EXPECT_EQ(f.color.GetCategory(), "Plan_view");
    EXPECT_EQ(f.generic.GetTlvTag(), 1u);
    EXPECT_EQ(f.planView.GetTlvTag(), 2u);
    EXPECT_EQ(f.id.GetTlvTag(), 1u);
    EXPECT_EQ(f.name.GetTlvTag(), 2u);
    EXPECT_EQ(f.color.GetTlvTag(), 1u);
    EXPECT_EQ(f.GetCategoryCount(), 2);
}

// The row joins Plan_view, the last category in the Fixture. Its XML name needs the underscore
// because an XML attribute name cannot contain a blank.
TEST(gxObjectWithProperties, RowLabelKeepsItsBlankInTheName)
{
    Fixture f;
    TextProperty lamp(&f, "Lamp Hours");
    f.AddProperty(&lamp);
    EXPECT_EQ(lamp.GetName(), "Plan_viewLamp Hours");
    EXPECT_EQ(lamp.GetXmlName(), "Lamp_Hours");
}

// Objects of a kind hold each name, label, category and stored name of their properties once
// for all of them; each property used to keep its own copies, most of an idle universe's
// memory. A property given a new name keeps the others' as they were.
TEST(gxObjectWithProperties, ObjectsOfAKindShareTheTextsOfTheirProperties)
{
    Fixture first;
    Fixture second;
    for (auto [a, b] : {std::pair<gxProperty*, gxProperty*>{&first.id, &second.id},
                        {&first.name, &second.name},
                        {&first.planView, &second.planView},
                        {&first.color, &second.color}})
    {
        SCOPED_TRACE(a->GetName());
        // Addresses are compared because equal texts alone would not show that the storage is
        // shared.
        EXPECT_EQ(&a->GetName(), &b->GetName());
        EXPECT_EQ(&a->GetLabel(), &b->GetLabel());
        EXPECT_EQ(&a->GetCategory(), &b->GetCategory());
    }
    EXPECT_EQ(first.GetObjectName(), "Test_Fixture");
    EXPECT_EQ(&first.GetObjectName(), &second.GetObjectName());

    // The new name must get a text of its own. Writing into the shared one would rename first.id
    // as well.
    second.id.SetName("GenericUniverseID");
    EXPECT_EQ(first.id.GetName(), "GenericID");
    EXPECT_EQ(second.id.GetName(), "GenericUniverseID");
    EXPECT_EQ(second.id.GetLabel(), "ID");
    EXPECT_EQ(&first.id.GetLabel(), &second.id.GetLabel());
}

// The list starts with five entries, two categories and three rows. Adding f.name again moves it
// from Generic to the end, so it takes the prefix of Plan_view and, behind Color with tag 1, gets
// tag 2. The size stays 5 because the old entry is taken out.
TEST(gxObjectWithProperties, ReAddingReplacesAndTakesTheNextNumber)
{
    Fixture f;
    f.AddProperty(&f.name);
    EXPECT_EQ(f.GetPropertyList()->back(), &f.name);
    EXPECT_EQ(f.GetPropertyList()->size(), 5u);
    EXPECT_EQ(f.name.GetName(), "Plan_viewName");
    EXPECT_EQ(f.name.GetTlvTag(), 2u);

    // Same name, other object: the earlier row goes.
    TextProperty twin(&f, "Color");
    f.AddProperty(&twin);
    EXPECT_EQ(f.FindPropertyByName("Plan_viewColor"), &twin);
    EXPECT_EQ(f.GetPropertyList()->size(), 5u);
}

// The next category takes the counter plus one, here 10 + 1 = 11, although the list holds only two
// categories before it.
TEST(gxObjectWithProperties, SettableCategoryCounterNumbersTheNextCategory)
{
    Fixture f;
    f.SetCategoryCount(10);
    gxCategoryProperty extra(&f, "Extra");
    f.AddProperty(&extra);
    EXPECT_EQ(extra.GetTlvTag(), 11u);
}

// The inserted row's tag counts the category row and the row after the category, so a
// category followed by another gives n + 2 and the last category n + 1.
TEST(gxObjectWithProperties, AddPropertyToCategoryTagRule)
{
    struct Case
    {
        const char* name;
        const char* category;
        int rowsInCategory;
        bool categoryIsLast;
        uint32_t tag;
    };
    // With three rows in First, the tag counts those rows, First itself and the row of Second,
    // which makes 5. Second has nothing behind it, so its three rows and its own row make 4.
    const Case cases[] = {
        {"three rows, followed", "First", 3, false, 5},
        {"three rows, last", "Second", 3, true, 4},
        {"empty, followed", "First", 0, false, 2},
        {"empty, last", "Second", 0, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gxObjectWithProperties o;
        gxCategoryProperty first(&o, "First"), second(&o, "Second");
        // The object's list holds plain pointers to the rows, so each row is allocated by itself
        // and keeps its address when this vector grows.
        std::vector<std::unique_ptr<TextProperty>> rows;
        auto addRows = [&](int n) {
            for (int i = 0; i < n; ++i)
            {
                rows.push_back(std::make_unique<TextProperty>(&o, wxString::Format("R%d", i)));
                o.AddProperty(rows.back().get());
            }
        };
        o.AddProperty(&first);
        // The category that is not the target gets one row, so that a count or position taken from
        // the wrong category shows.
        addRows(c.categoryIsLast ? 1 : c.rowsInCategory);
        o.AddProperty(&second);
        addRows(c.categoryIsLast ? c.rowsInCategory : 1);

        TextProperty inserted(&o, "New");
        o.AddPropertyToCategory(&inserted, c.category);
        EXPECT_EQ(inserted.GetTlvTag(), c.tag);
        EXPECT_EQ(inserted.GetName(), wxString(c.category) + "New");
        EXPECT_EQ(inserted.GetCategory(), c.category);

        gxPropertyList* list = o.GetPropertyList();
        auto at = std::find(list->begin(), list->end(), &inserted);
        ASSERT_NE(at, list->end());
        // The new row goes to the end of its category: right before the next category row, or to
        // the end of the list if there is none.
        if (c.categoryIsLast)
            EXPECT_EQ(at + 1, list->end());
        else
            EXPECT_EQ(*(at + 1), &second);
    }
}

// The category is looked up by its text with the blank and in the same case. If it is not found,
// the row is not added at all, and the list still holds just the category. The row's name then
// uses the category's form with the underscore.
TEST(gxObjectWithProperties, AddPropertyToCategoryNeedsAnExactCategoryName)
{
    gxObjectWithProperties o;
    gxCategoryProperty planView(&o, "Plan view");
    o.AddProperty(&planView);
    TextProperty x(&o, "X");
    o.AddPropertyToCategory(&x, "plan view");
    EXPECT_EQ(o.GetPropertyList()->size(), 1u);

    o.AddPropertyToCategory(&x, "Plan view");
    EXPECT_EQ(x.GetName(), "Plan_viewX");
    EXPECT_EQ(o.GetPropertyList()->size(), 2u);
}

TEST(gxObjectWithProperties, TextLookups)
{
    Fixture f;
    EXPECT_EQ(f.GetPropertyStringByName("GenericName"), "Spot");
    // The dot and what follows it are ignored, so a longer dotted path still finds GenericName.
    EXPECT_EQ(f.GetPropertyStringByName("GenericName.anything.else"), "Spot");
    // An unknown name gives an empty text, which a caller cannot tell from a property whose value
    // is empty.
    EXPECT_EQ(f.GetPropertyStringByName("GenericNone"), "");
    EXPECT_EQ(f.GetPropertyStringByLabel("Color"), "(255,0,0)");
    EXPECT_EQ(f.FindPropertyByLabel("ID"), &f.id);
    EXPECT_EQ(f.FindPropertyByName("genericname"), nullptr);

    // The result holds full names with the category prefix, in list order, and leaves out the
    // category row itself.
    const wxArrayString generic = f.GetPropertiesForCategory("Generic");
    ASSERT_EQ(generic.size(), 2u);
    EXPECT_EQ(generic[0], "GenericID");
    EXPECT_EQ(generic[1], "GenericName");
}

// The first request for the labels fixes the set of columns, here two. A column property added
// later does not show up, so such properties have to be in the list before that first request.
TEST(gxObjectWithProperties, ColumnsAreCachedOnFirstUse)
{
    Fixture f;
    const wxArrayString labels = f.GetColumnLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], "ID");
    EXPECT_EQ(f.GetColumnNames()[1], "GenericName");
    EXPECT_EQ(f.GetColumnText(1), "Spot");
    // An index below zero or past the last column gives an empty text, so callers need no range
    // check of their own.
    EXPECT_EQ(f.GetColumnText(-1), "");
    EXPECT_EQ(f.GetColumnText(2), "");

    TextProperty late(&f, "Late", gxPROP_COLUMN);
    f.AddProperty(&late);
    EXPECT_EQ(f.GetColumnLabels().size(), 2u);
}

// A queued notice leaves the mark alone both when it is posted and when PumpEvents delivers it. An
// immediate gxEVT_OBJECT_CHANGED sets the mark and stores its data pointer as the last changer,
// while an immediate status change does not set it.
TEST(gxObjectWithProperties, ChangeNoticesSetTheChangedMarkOnlyWhenImmediate)
{
    krTest::EventRecorder observer;
    Fixture f;
    f.AddReference(&observer);
    int grid = 0;

    f.NotifyPending(gxEVT_OBJECT_CHANGED, &grid, -1);
    EXPECT_FALSE(f.IsObjectChanged());
    krTest::PumpEvents();
    EXPECT_FALSE(f.IsObjectChanged());

    f.Notify(gxEVT_OBJECT_STATUS_CHANGED, &grid);
    EXPECT_FALSE(f.IsObjectChanged());
    f.Notify(gxEVT_OBJECT_CHANGED, &grid, -1);
    EXPECT_TRUE(f.IsObjectChanged());
    EXPECT_EQ(f.GetLastChanger(), &grid);
    // One of the two came from the queue and one from the immediate call. The status change is
    // counted under its own type.
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_CHANGED), 2u);

    f.SetObjectChanged(nullptr, false);
    EXPECT_FALSE(f.IsObjectChanged());
    EXPECT_EQ(f.GetLastChanger(), nullptr);
    f.RemoveAllReferences();
}

// Properties count as changed from the start. ObjectHasChangedProperties clears the marks while it
// reports them, so asking has a side effect: the second call gives false, and the lookup by name
// gives nullptr. SetValue sets a mark again.
TEST(gxObjectWithProperties, ChangedPropertiesAreReportedOnceThenCleared)
{
    Fixture f;
    EXPECT_EQ(f.ObjectHasChangedProperty("GenericName"), &f.name);
    EXPECT_TRUE(f.ObjectHasChangedProperties());
    EXPECT_FALSE(f.ObjectHasChangedProperties());
    EXPECT_EQ(f.ObjectHasChangedProperty("GenericName"), nullptr);
    f.name.SetValue("Wash");
    EXPECT_TRUE(f.ObjectHasChangedProperties());
}

class ObjectXmlTest : public testing::Test
{
protected:
    // The section is the parent of the saved elements. Deleting it deletes the nodes below it too,
    // so the tests free only what they take out of the tree.
    std::unique_ptr<wxXmlNode> section{new wxXmlNode(wxXML_ELEMENT_NODE, "Fixtures")};
};

TEST_F(ObjectXmlTest, SavesOneElementWithCategoriesInListOrder)
{
    Fixture f;
    // Color is the only row of Plan_view, so that category has no attribute left to write.
    f.color.SetFlags(gxPROP_NO_XML);
    f.SaveToXml(section.get());

    wxXmlNode* element = section->GetChildren();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetName(), "Test_Fixture");
    EXPECT_EQ(element->GetNext(), nullptr);
    wxXmlNode* generic = element->GetChildren();
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(generic->GetName(), "Generic");
    // Rows become attributes of their category's element, under their XML name and without the
    // category prefix.
    EXPECT_EQ(generic->GetAttribute("ID"), "1");
    EXPECT_EQ(generic->GetAttribute("Name"), "Spot");
    wxXmlNode* planView = generic->GetNext();
    ASSERT_NE(planView, nullptr);
    EXPECT_EQ(planView->GetName(), "Plan_view");
    // A category is written even when all its rows stay out of the file.
    EXPECT_FALSE(planView->HasAttribute("Color"));
    EXPECT_EQ(planView->GetNext(), nullptr);
}

// Extra XML of a class: attributes on the object's element, children after the categories.
class FixtureWithExtra : public Fixture
{
public:
    void SaveExtraXmlInformation(wxXmlNode* element) override
    {
        element->AddAttribute("Extra", "1");
        // The constructor links the new node in front of the parent's present children and leaves
        // it to the parent to delete.
        new wxXmlNode(element, wxXML_ELEMENT_NODE, "Parameters");
    }
    void LoadExtraXmlInformation(wxXmlNode* element) override
    {
        // An absent attribute reads as an empty text, so the flag is true only if the saved value
        // came back.
        extraLoaded = element->GetAttribute("Extra") == "1";
    }
    bool extraLoaded = false;
};

TEST_F(ObjectXmlTest, ExtraChildrenFollowTheCategories)
{
    FixtureWithExtra f;
    f.SaveToXml(section.get());
    wxXmlNode* element = section->GetChildren();
    EXPECT_EQ(element->GetAttribute("Extra"), "1");
    std::vector<wxString> children;
    for (wxXmlNode* c = element->GetChildren(); c; c = c->GetNext())
        children.push_back(c->GetName());
    // Parameters must come last although its constructor inserts at the front, so the order in
    // which SaveToXml calls the hook and links the categories matters.
    EXPECT_EQ(children, (std::vector<wxString>{"Generic", "Plan_view", "Parameters"}));

    FixtureWithExtra loaded;
    loaded.LoadFromXml(element);
    EXPECT_TRUE(loaded.extraLoaded);
}

TEST_F(ObjectXmlTest, LoadingIntoAFreshObjectRestoresEveryValue)
{
    Fixture saved;
    saved.id.SetValue("17");
    // The nodes stay in memory and are not written out as text, so these characters must come back
    // exactly as set, with no escaping added on the way.
    saved.name.SetValue("Wash & \"Beam\" <1>");
    saved.color.SetValue("(0,128,255)");
    saved.SaveToXml(section.get());

    Fixture loaded;
    loaded.LoadFromXml(section->GetChildren());
    EXPECT_EQ(loaded.id.GetValue(), "17");
    EXPECT_EQ(loaded.name.GetValue(), "Wash & \"Beam\" <1>");
    EXPECT_EQ(loaded.color.GetValue(), "(0,128,255)");
}

TEST_F(ObjectXmlTest, MissingCategoryElementLeavesItsRows)
{
    Fixture saved;
    saved.name.SetValue("Saved");
    saved.SaveToXml(section.get());
    wxXmlNode* element = section->GetChildren();
    // The first child is Generic and the next one Plan_view.
    wxXmlNode* planView = element->GetChildren()->GetNext();
    element->RemoveChild(planView);
    // RemoveChild only unlinks the node, so it has to be deleted here.
    delete planView;

    Fixture loaded;
    // This value differs from the saved colour, so both an overwrite and a reset would be noticed.
    loaded.color.SetValue("untouched");
    loaded.LoadFromXml(element);
    EXPECT_EQ(loaded.name.GetValue(), "Saved");
    EXPECT_EQ(loaded.color.GetValue(), "untouched");
}

TEST_F(ObjectXmlTest, NotInXmlRowKeepsItsValueOnLoad)
{
    Fixture saved;
    saved.SaveToXml(section.get());
    // The attribute is added by hand because saved has no such row. It matches the XML name of the
    // row below, so only the flag gxPROP_NO_XML keeps the row from taking it.
    section->GetChildren()->GetChildren()->AddAttribute("Hidden", "from file");

    Fixture loaded;
    TextProperty hidden(&loaded, "Hidden", gxPROP_NO_XML, "mine");
    loaded.AddPropertyToCategory(&hidden, "Generic");
    loaded.LoadFromXml(section->GetChildren());
    EXPECT_EQ(hidden.GetValue(), "mine");
}

// The first category is followed directly by another one. Its element must still be written, ahead
// of the second and with the blank turned into an underscore.
TEST_F(ObjectXmlTest, EmptyFirstCategoryStillWritesBothElements)
{
    gxObjectWithProperties o;
    o.SetObjectName("Thing");
    gxCategoryProperty empty(&o, "Empty One"), second(&o, "Second");
    TextProperty row(&o, "Row", 0, "v");
    o.AddProperty(&empty);
    o.AddProperty(&second);
    o.AddProperty(&row);
    o.SaveToXml(section.get());
    wxXmlNode* first = section->GetChildren()->GetChildren();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Empty_One");
    ASSERT_NE(first->GetNext(), nullptr);
    EXPECT_EQ(first->GetNext()->GetName(), "Second");
    EXPECT_EQ(first->GetNext()->GetAttribute("Row"), "v");
}

// Saved objects go in front of what the section already holds, yet keep their own order. Linking
// each one to the front in list order would give B, A, Existing.
TEST_F(ObjectXmlTest, SaveObjectsKeepsListOrderBeforeExistingChildren)
{
    new wxXmlNode(section.get(), wxXML_ELEMENT_NODE, "Existing");
    Fixture a, b;
    a.SetObjectName("A");
    b.SetObjectName("B");
    gxObjectWithPropertiesPool list{&a, &b};
    gxObjectWithProperties::SaveObjectsToXml(section.get(), &list);

    std::vector<wxString> children;
    for (wxXmlNode* c = section->GetChildren(); c; c = c->GetNext())
        children.push_back(c->GetName());
    EXPECT_EQ(children, (std::vector<wxString>{"A", "B", "Existing"}));

    // An empty list must leave the children as they are.
    gxObjectWithPropertiesPool empty;
    gxObjectWithProperties::SaveObjectsToXml(section.get(), &empty);
    EXPECT_EQ(section->GetChildren()->GetName(), "A");
}

// Properties are matched by name, and the flags are replaced along with the value. A source
// without a matching property leaves the target's value as it was.
TEST(gxObjectWithProperties, CopyFromTakesValuesAndFlagsByName)
{
    Fixture source, target;
    source.name.SetValue("Copied");
    source.name.SetFlags(gxPROP_READONLY);
    gxObjectWithProperties other;
    TextProperty unrelated(&other, "Unrelated");
    target.CopyFrom(&source);
    EXPECT_EQ(target.name.GetValue(), "Copied");
    EXPECT_EQ(target.name.GetFlags(), gxPROP_READONLY);
    target.CopyFrom(&other);
    EXPECT_EQ(target.name.GetValue(), "Copied");
}

// The unique_ptrs here own the objects, while parent and child only point to each other. Whichever
// goes first must therefore undo the link on the other side, or a dangling pointer would stay
// behind.
TEST(gxObjectWithPropertiesDV, ParentAndChildrenLetGoOfEachOther)
{
    auto parent = std::make_unique<gxObjectWithPropertiesDV>();
    auto child = std::make_unique<gxObjectWithPropertiesDV>();
    auto other = std::make_unique<gxObjectWithPropertiesDV>();
    parent->AddChildObject(child.get());
    parent->AddChildObject(other.get());
    EXPECT_EQ(child->GetParentObject(), parent.get());

    // A destroyed child leaves its parent's list.
    child.reset();
    EXPECT_EQ(parent->GetChildren(), gxObjectWithPropertiesPool{other.get()});

    // A destroyed parent clears its children's parent pointer.
    parent.reset();
    EXPECT_EQ(other->GetParentObject(), nullptr);
}
} // namespace

#include "../Object/PoolTestObject.h"

#include "Filter/gxFilter.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxEnumProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace
{
using krTest::PoolTestObject;

wxArrayString Texts(std::initializer_list<const char*> texts)
{
    wxArrayString result;
    for (const char* t : texts)
        result.Add(wxString::FromUTF8(t));
    return result;
}

// A row whose list-column text differs from its value text, as some object classes have.
class ColumnOnlyProperty : public krTest::TextProperty
{
public:
    using TextProperty::TextProperty;
    wxString GetColumnString() override { return "[" + GetValue() + "]"; }
};

class FilterTest : public ::testing::Test
{
protected:
    FilterTest()
    {
        Add({{"Name", "Dimmer 1"}, {"Description", "Fixture"}, {"ID", "5"}, {"Status", "Idle"}});
        Add({{"Name", "xABCy"}, {"Description", "Fixture"}, {"ID", "12"}, {"Status", "Error"}});
        Add({{"Name", "abc"},
             {"Description", "Universe"},
             {"ID", ""},
             {"Universe Type", "Art-Net"}});
        Add({{"Name", "x+y"}, {"Description", "Group"}, {"ID", "abc"}});
        Add({{"Name", "x,y"}, {"Description", "Tool"}});
        columnRow = std::make_unique<ColumnOnlyProperty>(objects[0].get(), "Mode", 0, "On");
        objects[0]->AddProperty(columnRow.get());
    }

    void Add(PoolTestObject::Rows rows)
    {
        objects.push_back(std::make_unique<PoolTestObject>(rows));
        source.push_back(objects.back().get());
    }

    static wxArrayString Names(const gxObjectWithPropertiesPool& list)
    {
        wxArrayString names;
        for (gxObjectWithProperties* object : list)
            names.Add(object->GetPropertyStringByName("GenericName"));
        return names;
    }

    wxArrayString Query(const wxString& filterText)
    {
        return Names(*filter.GetObjectPool(filterText));
    }

    std::vector<std::unique_ptr<PoolTestObject>> objects;
    std::unique_ptr<ColumnOnlyProperty> columnRow;
    gxObjectWithPropertiesPool source;
    gxFilter filter{&source};
};

struct QueryCase
{
    const char* filter;
    std::initializer_list<const char*> names;
};

TEST_F(FilterTest, FilterStrings)
{
    const QueryCase cases[] = {
        {"", {"Dimmer 1", "xABCy", "abc", "x+y", "x,y"}},
        {"GenericDescription==Fixture", {"Dimmer 1", "xABCy"}},
        {"  GenericDescription == Fixture  ", {"Dimmer 1", "xABCy"}},
        {"GenericDescription==fixture", {}}, // equals is case-sensitive
        {"GenericDescription!=Fixture", {"abc", "x+y", "x,y"}},
        {"GenericDescription==Fixture, GenericStatus!=Idle", {"xABCy"}},
        {"GenericDescription==Fixture,", {"Dimmer 1", "xABCy"}}, // no empty last group
        {",GenericDescription==Fixture", {}},                    // empty first group
        {"GenericDescription==Fixture,,GenericName=a", {}},      // empty middle group
        {"GenericName=abc", {"xABCy", "abc"}},
        {"GenericName=ABC", {"xABCy", "abc"}},
        {"GenericName==abc", {"abc"}},
        {"GenericName=", {"Dimmer 1", "xABCy", "abc", "x+y", "x,y"}},
        {"GenericName==zz=abc", {"abc"}}, // A==B=C compares A with C
        {"GenericName==x\\+y", {"x+y"}},
        {"GenericName==x\\,y", {"x,y"}},
        {"GenericName==x+GenericName==abc", {"abc"}},
        {"GenericName.x==abc", {"abc"}}, // a sub-name is looked up by its property
        {"GenericUniverse Type==Art-Net", {"abc"}},
        {"GenericID<10", {"Dimmer 1"}}, // empty, missing and non-numeric texts fail
        {"GenericID>10", {"xABCy"}},
        {"GenericID>-1.5", {"Dimmer 1", "xABCy"}},
        {"GenericID<abc", {}},
        {"GenericID<=5", {}}, // not an operator: contains on the property "GenericID<"
        {"GenericID>=5", {}},
        {"GenericID==", {"abc", "x,y"}}, // empty text or no such property
        {"GenericID!=5", {"xABCy", "abc", "x+y", "x,y"}},
        {"GenericMode==[On]", {"Dimmer 1"}}, // the list-column text is compared
        {"GenericMode==On", {}},
        {"abc", {}}, // bare words search the aliases, and there are none
    };
    for (const QueryCase& c : cases)
    {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(Query(c.filter), Texts(c.names));
    }
}

TEST_F(FilterTest, OnlyTheFirstTenAlternativesCount)
{
    wxString nine;
    for (int i = 0; i < 9; ++i)
        nine << "GenericName==none" << i << "+";
    EXPECT_EQ(Query(nine + "GenericName==abc"), Texts({"abc"}));
    EXPECT_EQ(Query(nine + "GenericName==none+GenericName==abc"), Texts({}));
}

TEST_F(FilterTest, AliasesStandForPropertiesAndServeBareWords)
{
    filter.AddAlias("Name", "GenericName");
    filter.AddAlias("Description", "GenericDescription");
    filter.AddAlias("Title", "GenericName"); // one alias per property: ignored

    const QueryCase cases[] = {
        {"name==abc", {"abc"}},
        {"Description==Universe", {"abc"}},
        {"title==abc", {}},
        {"dim", {"Dimmer 1"}},
        {"FIXTURE", {"Dimmer 1", "xABCy"}},
        {"1fix", {"Dimmer 1"}}, // the alias texts are joined without a separator
        {"abc", {"xABCy", "abc"}},
        {"=dim", {"Dimmer 1"}}, // an empty property part searches like a bare word
        {"==Dimmer 1", {}},
        {"GenericName==abc", {"abc"}},
    };
    for (const QueryCase& c : cases)
    {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(Query(c.filter), Texts(c.names));
    }

    filter.RemoveAlias("Name", "GenericName");
    EXPECT_EQ(Query("name==abc"), Texts({}));
    EXPECT_EQ(Query("dim"), Texts({}));
    EXPECT_EQ(Query("universe"), Texts({"abc"}));
    filter.RemoveAllAlias();
    EXPECT_EQ(Query("universe"), Texts({}));
}

TEST_F(FilterTest, ResultLists)
{
    gxObjectWithPropertiesPool list{objects[3].get(), objects[0].get()};
    filter.GetObjectPool(&list, "GenericDescription==Fixture");
    // The objects that were in the list are filtered too; the source ones are appended.
    EXPECT_EQ(Names(list), Texts({"Dimmer 1", "Dimmer 1", "xABCy"}));

    EXPECT_EQ(filter.GetObject("GenericDescription==Universe"), objects[2].get());
    EXPECT_EQ(filter.GetObject("GenericDescription==Scene"), nullptr);

    gxObjectWithPropertiesPool* own = filter.GetObjectPool("GenericDescription==Fixture");
    EXPECT_EQ(own->size(), 2u);
    filter.Filter("GenericDescription==Group");
    EXPECT_EQ(Names(*own), Texts({"x+y"})); // overwritten by the next query

    filter.SetSource(nullptr);
    EXPECT_EQ(filter.GetObject(""), nullptr);
    list.clear();
    filter.GetObjectPool(&list, "");
    EXPECT_TRUE(list.empty());
}

TEST_F(FilterTest, FilteringItsOwnSourceList)
{
    filter.GetObjectPool(&source, "GenericDescription==Fixture");
    EXPECT_EQ(Names(source), Texts({"Dimmer 1", "xABCy", "Dimmer 1", "xABCy"}));
}

TEST_F(FilterTest, TestObjectWithoutRulesFails)
{
    EXPECT_EQ(filter.GenerateFilterRules(""), 0);
    EXPECT_FALSE(filter.TestObject(objects[0].get()));
    EXPECT_EQ(filter.GenerateFilterRules("GenericName==Dimmer 1"), 1);
    EXPECT_TRUE(filter.TestObject(objects[0].get()));
}

// A show object of the typed rows: a text, an unsigned number and a choice.
class TypedObject : public gxObjectWithProperties
{
public:
    TypedObject(const wxString& name, unsigned int id, int type)
        : m_category(this, "Generic"),
          m_name(this, "Name", wxPG_LABEL, 0, name),
          m_id(this, "ID", wxPG_LABEL, 0, id),
          m_type(this, "Type", Choices(), wxPG_LABEL, 0, type)
    {
        AddProperty(&m_category);
        AddProperty(&m_name);
        AddProperty(&m_id);
        AddProperty(&m_type);
    }

private:
    static wxPGChoices Choices()
    {
        wxPGChoices choices;
        choices.Add("Art-Net", 0);
        choices.Add("sACN", 1);
        return choices;
    }

    gxCategoryProperty m_category;
    gxStringProperty m_name;
    gxUIntProperty m_id;
    gxEnumProperty m_type;
};

// The filter reads each row's list-column text in place (a number written into one reused
// text) instead of building a new string per object and rule; what it compares must stay
// the text the list shows.
TEST(gxFilterTypedRows, CompareTheTextsTheListShows)
{
    std::vector<std::unique_ptr<TypedObject>> objects;
    gxObjectWithPropertiesPool source;
    for (auto [name, id, type] : {std::make_tuple("Dimmer 0", 0u, 0),
                                  {"Dimmer 7", 7u, 1},
                                  {"Dimmer 99", 99u, 0},
                                  {"Last", 4294967295u, 1},
                                  {"Big", 1990u, 5}})
    {
        objects.push_back(std::make_unique<TypedObject>(name, id, type));
        source.push_back(objects.back().get());
    }
    gxFilter filter(&source);
    filter.AddAlias("Kind", "GenericType");

    const QueryCase cases[] = {
        {"GenericID<10", {"Dimmer 0", "Dimmer 7"}},
        {"GenericID>4000000000", {"Last"}},
        {"GenericID==4294967295", {"Last"}},
        {"GenericID==07", {}}, // texts, not numbers
        {"GenericID=99", {"Dimmer 99", "Big"}},
        {"GenericID!=0, GenericID<100", {"Dimmer 7", "Dimmer 99"}},
        {"GenericType==sACN", {"Dimmer 7", "Last"}},
        {"GenericType==1", {}}, // the label, not the value
        {"GenericType<5", {}},
        {"GenericType==?", {"Big"}}, // a value no choice carries
        {"kind==Art-Net", {"Dimmer 0", "Dimmer 99"}},
        {"GenericName=dimmer 9", {"Dimmer 99"}},
        {"GenericName==Last+GenericID<1", {"Dimmer 0", "Last"}},
    };
    for (const QueryCase& c : cases)
    {
        SCOPED_TRACE(c.filter);
        wxArrayString names;
        for (gxObjectWithProperties* object : *filter.GetObjectPool(c.filter))
            names.Add(object->GetPropertyStringByName("GenericName"));
        EXPECT_EQ(names, Texts(c.names));
    }

    wxString work = "left over";
    for (const char* name : {"GenericID", "GenericType", "GenericName", "GenericID.x", "None"})
    {
        SCOPED_TRACE(name);
        for (const auto& object : objects)
            EXPECT_EQ(object->GetPropertyColumnText(name, work),
                      object->GetPropertyColumnStringByName(name));
    }
}

TEST(gxFilterParsing, DivideInBlocks)
{
    struct Case
    {
        const char* text;
        std::initializer_list<const char*> blocks;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},
        {",a", {"", "a"}},
        {" a , b\t", {"a", "b"}},
        {"x\\,y,z", {"x,y", "z"}},
        {"x\\,\\,y", {"x,,y"}},
        {"a+b", {"a+b"}},
        {"a\\+b", {"a\\+b"}}, // only the separator being split at is escaped
        // Left open by the language; here an escaped separator at the end still counts,
        // and a backslash with no separator after it stays.
        {"a\\,", {"a,"}},
        {"a\\", {"a\\"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(gxFilter::DivideInBlocks(c.text, ','), Texts(c.blocks));
    }
}

TEST(gxFilterParsing, GenerateFilterRules)
{
    struct Case
    {
        const char* alternative;
        const char* property;
        int op;
        const char* value;
    };
    const Case cases[] = {
        {"A==B", "A", gxFilter::gxFILTER_EQUALS, "B"},
        {"A==B=C", "A", gxFilter::gxFILTER_EQUALS, "C"},
        {"A!=B", "A", gxFilter::gxFILTER_DIFFERS, "B"},
        {"A = XyZ ", "A", gxFilter::gxFILTER_CONTAINS, "xyz"},
        {"A<=5", "A<", gxFilter::gxFILTER_CONTAINS, "5"},
        {"A>=5", "A>", gxFilter::gxFILTER_CONTAINS, "5"},
        {"A<5", "A", gxFilter::gxFILTER_LESS, "5"},
        {"A>5<3", "A>5", gxFilter::gxFILTER_LESS, "3"},
        {"A > 5", "A", gxFilter::gxFILTER_GREATER, "5"},
        {" Some Word ", "", gxFilter::gxFILTER_CONTAINS, "some word"},
        {"a!b", "", gxFilter::gxFILTER_CONTAINS, "a!b"},
        {"=Word", "", gxFilter::gxFILTER_CONTAINS, "word"},
    };
    gxFilter filter(nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alternative);
        ASSERT_EQ(filter.GenerateFilterRules(c.alternative), 1);
        const gxFilter::Rule& rule = filter.GetRule(0);
        EXPECT_EQ(rule.property, c.property);
        EXPECT_EQ(rule.op, c.op);
        EXPECT_EQ(rule.value, c.value);
    }

    EXPECT_EQ(filter.GenerateFilterRules("a+b+c"), 3);
    EXPECT_EQ(filter.GenerateFilterRules("1+2+3+4+5+6+7+8+9+10+11"), 10);
    EXPECT_EQ(filter.GetRule(9).value, "10");
    // Rebuilding resets the rules beyond the new count.
    EXPECT_EQ(filter.GenerateFilterRules("A==B"), 1);
    EXPECT_TRUE(filter.GetRule(1).value.empty());
    EXPECT_TRUE(gxFilter(nullptr).GetRule(0).value.empty());
}

// Every pool holds a filter, most never used (each universe's subscriber pool has one). Its ten
// rules and its lower-case table used to live in the object itself, 1,848 bytes per pool; they
// are made with the first group.
TEST(gxFilter, AnUnusedFilterStaysSmall)
{
    EXPECT_LE(sizeof(gxFilter), 320u);
}
} // namespace

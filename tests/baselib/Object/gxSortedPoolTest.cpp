#include "EventRecorder.h"
#include "PoolTestObject.h"

#include "Object/gxEvents.h"
#include "Object/gxSortHelper.h"
#include "Object/gxSortedPool.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <random>
#include <vector>

namespace
{
using krTest::EventRecorder;
using krTest::PoolCodes;
using krTest::PoolTestObject;

TEST(gxSortHelper, NaturalComparison)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        int expected;
    };
    const Case cases[] = {
        {L"same", L"same", 0},
        {L"Fixture 2", L"Fixture 10", 1}, // the number, not its digits
        {L"Fixture 10", L"Fixture 2", -1},
        {L"10", L"9a", 1}, // a number before any text
        {L"9a", L"10", -1},
        {L"2", L"10", 1}, // two numbers by value
        {L"-3", L"2", 1},
        {L"1.5", L"1.25", -1},
        {L"1.0", L"1", -1}, // equal values: the texts decide, only
        {L"01", L"1", 1},   // identical texts tie
        {L"B", L"a", 1},    // capitals first
        {L"Fixture 10", L"fixture 1", 1},
        {L"\u00e9", L"a", 1}, // beyond ASCII counts as a negative byte
        {L"\u20ac", L"\u00e9", -1},
        {L"ab", L"abc", 1},    // the shorter text first
        {L"a10b", L"a9b", -1}, // a digit run compares by value wherever it stands
        {L"a10b", L"a2", -1},
        {L"a2", L"a10", 1},
        {L"a10", L"a10b", 1},
        {L"a2b", L"a10", 1},
        {L"x 9 y", L"x 10", 1},
        {L"x 9", L"x 10", 1},
        {L"x07", L"x7", 1}, // equal numbers: the longer run of zeros first
        {L"x7", L"x07", -1},
        {L"x07y", L"x7z", 1}, // ... unless a later character decides
        {L"x7y", L"x07z", 1},
        {L"a1b01", L"a01b1", -1},
        {L"x99999999999999999999", L"x100000000000000000000", 1}, // beyond 64 bits
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.a) + " / " + c.b);
        EXPECT_EQ(gxSortHelper::AComesBeforeB(wxString(c.a), wxString(c.b)), c.expected);
    }
    EXPECT_EQ(gxSortHelper::AComesBeforeB(1.0, 1.0), 0);
    EXPECT_EQ(gxSortHelper::AComesBeforeB(1.0, 2.0), 1);
    EXPECT_EQ(gxSortHelper::AComesBeforeB(2.0, 1.0), -1);
}

// Texts of letters and digits, short enough that digit runs, leading zeros and texts that
// are whole numbers meet often.
std::vector<wxString> RandomTexts(std::mt19937& random, int count)
{
    static const wchar_t alphabet[] = L"aAbZ00129";
    std::uniform_int_distribution<int> length(0, 6);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(wcslen(alphabet)) - 1);
    std::vector<wxString> texts;
    for (int i = 0; i < count; ++i)
    {
        wxString text;
        for (int n = length(random); n > 0; --n)
            text += alphabet[pick(random)];
        texts.push_back(text);
    }
    return texts;
}

// The comparison used to break transitivity: a digit run was compared by value only when
// it ran to the end of both texts, so a10b came before a2, a2 before a10 and a10 before
// a10b, and a sorted pool's order depended on the order of insertion.
TEST(gxSortHelper, NaturalOrderIsAStrictWeakOrder)
{
    std::mt19937 random(17);
    for (int round = 0; round < 20; ++round)
    {
        const std::vector<wxString> texts = RandomTexts(random, 60);
        const size_t n = texts.size();
        std::vector<std::vector<int>> order(n, std::vector<int>(n));
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j)
                order[i][j] = gxSortHelper::AComesBeforeB(texts[i], texts[j]);

        for (size_t i = 0; i < n; ++i)
        {
            ASSERT_EQ(order[i][i], 0) << "irreflexive: " << texts[i];
            for (size_t j = 0; j < n; ++j)
            {
                ASSERT_EQ(order[i][j], -order[j][i])
                    << "asymmetric: " << texts[i] << " / " << texts[j];
                for (size_t k = 0; k < n; ++k)
                {
                    if (order[i][j] > 0 && order[j][k] > 0)
                    {
                        ASSERT_GT(order[i][k], 0)
                            << "transitive: " << texts[i] << " < " << texts[j] << " < " << texts[k];
                    }
                }
            }
        }
        // Only identical texts tie, so a sorted order never leans on the insertion order.
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j)
                ASSERT_EQ(order[i][j] == 0, texts[i] == texts[j]) << texts[i] << " / " << texts[j];
    }
}

TEST(gxSortHelper, GetNumberFromPos)
{
    struct Case
    {
        const char* text;
        int position;
        int end;
        long value;
    };
    const Case cases[] = {
        {"abc123", 3, 6, 123},
        {"abc123", 4, 6, 23},
        {"007", 0, 3, 7},
        {"9223372036854775807", 0, 19, 9223372036854775807L},
        {"9223372036854775808", 0, 0, 0}, // beyond 64 bits
        {"12a", 0, 0, 0},
        {"abc", 3, 0, 0},
        {"abc", -1, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s at %d", c.text, c.position));
        long value = -1;
        EXPECT_EQ(gxSortHelper::GetNumberFromPos(c.text, c.position, &value), c.end);
        if (c.end)
        {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(gxSortHelper, ReadNumber)
{
    struct Case
    {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {{"12", true, 12},  {"-1.5", true, -1.5}, {"+3", true, 3},
                          {".5", true, 0.5}, {"5.", true, 5},      {"", false, 0},
                          {"-", false, 0},   {".", false, 0},      {" 5", false, 0},
                          {"5 ", false, 0},  {"1e3", false, 0},    {"0x10", false, 0},
                          {"inf", false, 0}, {"1,5", false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        double value = -99;
        EXPECT_EQ(gxSortHelper::ReadNumber(c.text, &value), c.ok);
        if (c.ok)
        {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

class SortedPoolTest : public ::testing::Test
{
protected:
    ~SortedPoolTest() override
    {
        for (auto& object : objects)
            object->RemoveAllReferences();
    }

    PoolTestObject* Make(PoolTestObject::Rows rows)
    {
        objects.push_back(std::make_unique<PoolTestObject>(rows));
        return objects.back().get();
    }

    PoolTestObject* Named(const wxString& name) { return Make({{"Name", name}}); }

    // Description, group and ID, the ID answering as a number.
    PoolTestObject* Item(const wxString& description, const wxString& group, const wxString& id)
    {
        PoolTestObject* object = Make({{"Description", description}, {"Group", group}});
        object->AddNumber("ID", id, &reads);
        return object;
    }

    static wxArrayString Names(gxPool& pool, const wxString& key = "GenericName")
    {
        wxArrayString names;
        for (gxObjectWithProperties* object : *pool.GetPool())
            names.Add(object->GetPropertyStringByName(key));
        return names;
    }

    static wxArrayString Texts(std::initializer_list<const char*> texts)
    {
        wxArrayString result;
        for (const char* t : texts)
            result.Add(t);
        return result;
    }

    std::vector<std::unique_ptr<PoolTestObject>> objects;
    int reads = 0;
};

TEST_F(SortedPoolTest, SortKeyText)
{
    EXPECT_EQ(gxSortedPool("GenericDescription, GenericID", 10).GetSortProperties(),
              Texts({"GenericDescription", "GenericID"}));
    EXPECT_TRUE(gxSortedPool("", 10).GetSortProperties().empty());
    EXPECT_TRUE(gxSortedPool(10).GetSortProperties().empty());

    gxSortedPool pool("B", 10);
    pool.AddSortProperty("D", -1);
    pool.AddSortProperty("A", 0);
    pool.AddSortProperty("C", 2);
    pool.AddSortProperty("E", 99);
    EXPECT_EQ(pool.GetSortProperties(), Texts({"A", "B", "C", "D", "E"}));
}

TEST_F(SortedPoolTest, NaturalOrderOfNames)
{
    gxSortedPool pool("GenericName", 100);
    EventRecorder observer;
    pool.AddReference(&observer);
    for (const char* name : {"Fixture 10", "Fixture 2", "fixture 1", "10"})
        EXPECT_TRUE(pool.InsertSorted(Named(name), true, false, false));

    EXPECT_EQ(Names(pool), Texts({"10", "Fixture 2", "Fixture 10", "fixture 1"}));
    // Sorted insertions are announced with -1 and no object.
    ASSERT_EQ(observer.events.size(), 4u);
    for (const EventRecorder::Record& r : observer.events)
    {
        EXPECT_EQ(r.type, gxEVT_POOL_CHANGED);
        EXPECT_EQ(r.value, gxPOOL_SORTED_INSERTION);
        EXPECT_EQ(r.data, nullptr);
    }
    pool.RemoveReference(&observer);
}

TEST_F(SortedPoolTest, NumericPropertiesCompareByValue)
{
    gxSortedPool pool("GenericDescription,GenericID", 100);
    for (const char* id : {"100", "9", "10", "-1"})
        pool.InsertSorted(Item("Fixture", "g", id), false, false, false);
    EXPECT_EQ(Names(pool, "GenericID"), Texts({"-1", "9", "10", "100"}));
}

// A number meets a text by its value text: the pool reads that text from the object then.
TEST_F(SortedPoolTest, NumbersAndTextsInOneKey)
{
    for (const auto& order : {Texts({"10", "9a", "9", "10b"}), Texts({"10b", "9", "9a", "10"})})
    {
        gxSortedPool pool("GenericID", 100);
        for (const wxString& id : order)
        {
            PoolTestObject* object = Make({});
            if (id.IsNumber())
                object->AddNumber("ID", id);
            else
                object->AddText("ID", id);
            pool.InsertSorted(object, false, false, false);
        }
        EXPECT_EQ(Names(pool, "GenericID"), Texts({"9", "10", "9a", "10b"}));
    }
}

TEST_F(SortedPoolTest, EqualKeysKeepInsertionOrder)
{
    gxSortedPool pool("GenericDescription, GenericName", 100);
    PoolTestObject* first = Make({{"Description", "Fixture"}, {"Name", "same"}});
    PoolTestObject* second = Make({{"Description", "Fixture"}, {"Name", "same"}});
    PoolTestObject* before = Make({{"Description", "Fixture"}, {"Name", "earlier"}});
    EXPECT_TRUE(pool.InsertSorted(first, false, false, false));
    EXPECT_FALSE(pool.InsertSorted(second, false, false, false));
    EXPECT_FALSE(pool.InsertSorted(before, false, false, false));
    EXPECT_EQ(*pool.GetPool(), (gxObjectWithPropertiesPool{before, first, second}));
}

TEST_F(SortedPoolTest, AnObjectWithoutTheKeyTiesAndGoesLast)
{
    gxSortedPool pool("GenericName", 100);
    pool.InsertSorted(Named("b"), false, false, false);
    pool.InsertSorted(Named("a"), false, false, false);
    PoolTestObject* nameless = Make({{"Other", "zzz"}});
    pool.InsertSorted(nameless, false, false, false);
    EXPECT_EQ(pool.GetPool()->back(), nameless);
    EXPECT_EQ(Names(pool), Texts({"a", "b", ""}));
}

TEST_F(SortedPoolTest, WithoutKeysInsertionAppends)
{
    gxSortedPool pool(100);
    EventRecorder observer;
    pool.AddReference(&observer);
    EXPECT_TRUE(pool.InsertSorted(Named("b"), true, false, false));
    EXPECT_TRUE(pool.InsertSorted(Named("a"), true, false, true));
    EXPECT_EQ(Names(pool), Texts({"b", "a"}));
    ASSERT_EQ(observer.events.size(), 2u);
    EXPECT_EQ(observer.events[0].value, gxPOOL_OBJECT_ADDED);
    pool.RemoveReference(&observer);
}

// Presorted input lands in order with or without the hint; either way an insertion reads
// only the new object's own number: the pool compares the keys it stored when the other
// objects came in.
TEST_F(SortedPoolTest, PresortedInputReadsEachObjectOnce)
{
    const int count = 40;
    for (bool hint : {false, true})
    {
        SCOPED_TRACE(hint ? "hint" : "no hint");
        gxSortedPool pool("GenericDescription, GenericID", 1000);
        std::vector<PoolTestObject*> items;
        for (int i = 1; i <= count; ++i)
            items.push_back(Item("Fixture", "g", wxString::Format("%d", i)));
        reads = 0;
        for (PoolTestObject* item : items)
            pool.InsertSorted(item, false, false, hint);
        EXPECT_EQ(reads, count);
        EXPECT_EQ(*pool.GetPool(), gxObjectWithPropertiesPool(items.begin(), items.end()));
    }
}

TEST_F(SortedPoolTest, TheHintStillPlacesAnEarlierObjectCorrectly)
{
    gxSortedPool pool("GenericDescription, GenericID", 100);
    for (const char* id : {"1", "5", "9", "3", "10", "0"})
        pool.InsertSorted(Item("Fixture", "g", id), false, false, true);
    EXPECT_EQ(Names(pool, "GenericID"), Texts({"0", "1", "3", "5", "9", "10"}));
}

TEST_F(SortedPoolTest, GroupsOfSeveralKeys)
{
    gxSortedPool pool("GenericDescription, GenericGroup, GenericID", 100);
    EXPECT_TRUE(pool.InsertSorted(Item("Universe", "b", "2"), false, false, false));
    // Three keys: markers for the first two (the last key has none).
    EXPECT_EQ(pool.GetMarkerCount(), 2);
    EXPECT_TRUE(pool.InsertSorted(Item("Fixture", "b", "7"), false, false, false));
    EXPECT_FALSE(pool.InsertSorted(Item("Fixture", "a", "9"), false, false, false));
    EXPECT_FALSE(pool.InsertSorted(Item("Universe", "b", "1"), false, false, false));
    EXPECT_FALSE(pool.InsertSorted(Item("Fixture", "b", "3"), false, false, false));
    EXPECT_EQ(pool.GetMarkerCount(), 5);

    wxArrayString order;
    for (gxObjectWithProperties* o : *pool.GetPool())
        order.Add(o->GetPropertyStringByName("GenericDescription") +
                  o->GetPropertyStringByName("GenericGroup") +
                  o->GetPropertyStringByName("GenericID"));
    EXPECT_EQ(order, Texts({"Fixturea9", "Fixtureb3", "Fixtureb7", "Universeb1", "Universeb2"}));
}

// Removing an object in front of a group must pull that group's scan start back with it,
// or a later insertion at the front of the group lands behind its first object.
TEST_F(SortedPoolTest, RemoveSortedKeepsLaterGroupsFindable)
{
    gxSortedPool pool("GenericDescription, GenericGroup, GenericID", 100);
    PoolTestObject* removed = Item("A", "g", "1");
    for (PoolTestObject* o :
         {removed, Item("A", "g", "2"), Item("B", "g", "5"), Item("B", "g", "6")})
        pool.InsertSorted(o, false, false, false);

    EventRecorder observer;
    pool.AddReference(&observer);
    pool.RemoveSorted(removed);
    EXPECT_EQ(PoolCodes(observer), std::vector<int>{gxPOOL_OBJECT_REMOVED});
    pool.RemoveReference(&observer);
    EXPECT_EQ(removed->Text("GenericID"), "1"); // not deleted

    pool.InsertSorted(Item("B", "g", "3"), false, false, false);
    EXPECT_EQ(Names(pool, "GenericID"), Texts({"2", "3", "5", "6"}));
}

TEST_F(SortedPoolTest, SortPoolReordersAfterAChangeOfKeysQuietly)
{
    gxSortedPool pool(100);
    for (const char* name : {"c", "a 10", "a 9", "B"})
        pool.PushBack(Named(name), false, false);
    pool.SortPool();
    EXPECT_EQ(Names(pool), Texts({"c", "a 10", "a 9", "B"})); // no keys: unchanged

    EventRecorder observer;
    pool.AddReference(&observer);
    pool.AddSortProperty("GenericName", -1);
    pool.SortPool();
    EXPECT_EQ(Names(pool), Texts({"B", "a 9", "a 10", "c"}));
    EXPECT_TRUE(observer.events.empty());
    pool.RemoveReference(&observer);
}

// The pool compares the keys it read when each object came in. After a key's value changed,
// SortPool and a removal followed by an insertion read it again; a pool large enough to keep
// its objects in blocks while they come in is sorted as a small one.
TEST_F(SortedPoolTest, ResortingAfterAChangeReadsTheNewValue)
{
    for (int count : {3, 3000})
    {
        SCOPED_TRACE(count);
        gxSortedPool pool("GenericName", count);
        std::vector<krTest::TextProperty*> names;
        for (int i = 0; i < count; ++i)
            names.push_back(Make({})->AddText("Name", wxString::Format("n%d", i)));
        std::vector<gxObjectWithProperties*> order;
        for (krTest::TextProperty* name : names)
            order.push_back(name->GetOwnerObject());
        std::shuffle(order.begin(), order.end(), std::mt19937(4));
        for (gxObjectWithProperties* object : order)
            pool.InsertSorted(object, false, false, false);

        names[0]->SetValue("z");
        pool.SortPool();
        EXPECT_EQ(pool.GetPool()->back(), names[0]->GetOwnerObject());
        EXPECT_EQ(pool.GetPool()->front(), names[1]->GetOwnerObject());

        names[0]->SetValue("a");
        pool.RemoveSorted(names[0]->GetOwnerObject());
        pool.InsertSorted(names[0]->GetOwnerObject(), false, false, false);
        ASSERT_EQ(pool.GetPool()->size(), static_cast<size_t>(count));
        const wxArrayString sorted = Names(pool);
        EXPECT_EQ(sorted[0], "a");
        for (size_t i = 1; i + 1 < sorted.size(); ++i)
            ASSERT_EQ(gxSortHelper::AComesBeforeB(sorted[i], sorted[i + 1]), 1) << i;
    }
}

TEST_F(SortedPoolTest, RemoveAllDiscardsTheMarkers)
{
    gxSortedPool pool("GenericName", 100);
    pool.InsertSorted(Named("b"), false, false, false);
    pool.InsertSorted(Named("a"), false, false, false);
    ASSERT_EQ(pool.GetMarkerCount(), 2);
    pool.RemoveAll(false, false, false);
    EXPECT_EQ(pool.GetMarkerCount(), 0);
    EXPECT_TRUE(pool.InsertSorted(Named("b"), false, false, false));
    EXPECT_EQ(Names(pool), Texts({"b"}));
}

TEST_F(SortedPoolTest, NeighboursWrapRound)
{
    gxSortedPool pool("GenericName", 100);
    EXPECT_EQ(pool.GetObjectBefore(nullptr, true), nullptr);
    EXPECT_EQ(pool.GetObjectAfter(nullptr, true), nullptr);

    PoolTestObject* a = Named("a");
    PoolTestObject* b = Named("b");
    PoolTestObject* c = Named("c");
    PoolTestObject* absent = Named("absent");
    for (PoolTestObject* o : {c, a, b})
        pool.InsertSorted(o, false, false, false);

    struct Case
    {
        const char* name;
        gxObjectWithProperties* got;
        gxObjectWithProperties* expected;
    };
    const Case cases[] = {
        {"before middle", pool.GetObjectBefore(b, false), a},
        {"before first", pool.GetObjectBefore(a, false), nullptr},
        {"before first, wrap", pool.GetObjectBefore(a, true), c},
        {"before absent", pool.GetObjectBefore(absent, false), nullptr},
        {"before absent, wrap", pool.GetObjectBefore(absent, true), c},
        {"after middle", pool.GetObjectAfter(b, false), c},
        {"after last", pool.GetObjectAfter(c, false), nullptr},
        {"after last, wrap", pool.GetObjectAfter(c, true), a},
        {"after absent, wrap", pool.GetObjectAfter(absent, true), nullptr},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.got, k.expected);
    }
}

TEST_F(SortedPoolTest, OrderDoesNotDependOnInsertionOrder)
{
    std::mt19937 random(5);
    for (int round = 0; round < 10; ++round)
    {
        const std::vector<wxString> names = RandomTexts(random, 40);
        const std::vector<wxString> groups = RandomTexts(random, 3);
        std::vector<PoolTestObject*> items;
        for (size_t i = 0; i < names.size(); ++i)
            items.push_back(Make({{"Group", groups[i % groups.size()]}, {"Name", names[i]}}));

        wxString first;
        wxString firstSaved;
        for (int shuffle = 0; shuffle < 4; ++shuffle)
        {
            std::shuffle(items.begin(), items.end(), random);
            gxSortedPool pool("GenericGroup, GenericName", 1000);
            for (PoolTestObject* item : items)
                pool.InsertSorted(item, false, false, shuffle % 2 == 1);
            wxString order;
            for (gxObjectWithProperties* o : *pool.GetPool())
                order << o->GetPropertyStringByName("GenericGroup") << "|"
                      << o->GetPropertyStringByName("GenericName") << " ";

            gxObjectWithPropertiesPool list(items.begin(), items.end());
            wxXmlNode parent(wxXML_ELEMENT_NODE, "Fixtures");
            gxObjectWithProperties::SaveObjectsSortedToXml(&parent, &list,
                                                           "GenericGroup, GenericName", false);
            wxString saved;
            for (wxXmlNode* child = parent.GetChildren(); child; child = child->GetNext())
                saved << child->GetChildren()->GetAttribute("Group") << "|"
                      << child->GetChildren()->GetAttribute("Name") << " ";

            if (shuffle == 0)
            {
                first = order;
                firstSaved = saved;
                continue;
            }
            ASSERT_EQ(order, first) << "round " << round;
            ASSERT_EQ(saved, firstSaved) << "round " << round;
        }
    }

    for (const auto& names :
         {Texts({"a10b", "a2", "a10"}), Texts({"a10", "a10b", "a2"}), Texts({"a2", "a10", "a10b"})})
    {
        gxSortedPool pool("GenericName", 100);
        for (const wxString& name : names)
            pool.InsertSorted(Named(name), false, false, false);
        EXPECT_EQ(Names(pool), Texts({"a2", "a10", "a10b"}));
    }
}

// Each insertion used to compare the new object with every object from its group's scan
// start on, and the starts of later groups never moved forward: shuffled input of a show's
// size took seconds. The pool is kept sorted, so a search of the range needs a logarithmic
// number of comparisons; the order is the same.
TEST_F(SortedPoolTest, AShuffledInsertionComparesLogarithmicallyMany)
{
    const int count = 2000;
    std::vector<PoolTestObject*> items;
    for (int i = 0; i < count; ++i)
        items.push_back(Item("Fixture", wxString::Format("g%d", i % 7), wxString::Format("%d", i)));
    std::shuffle(items.begin(), items.end(), std::mt19937(3));

    gxSortedPool pool("GenericDescription, GenericGroup, GenericID", count);
    reads = 0;
    for (PoolTestObject* item : items)
        pool.InsertSorted(item, false, false, false);
    EXPECT_LT(reads, 20 * count);

    std::vector<PoolTestObject*> expected(items);
    std::stable_sort(expected.begin(), expected.end(), [](PoolTestObject* a, PoolTestObject* b) {
        const int group =
            gxSortHelper::AComesBeforeB(a->Text("GenericGroup"), b->Text("GenericGroup"));
        if (group != 0)
            return group > 0;
        return wxAtol(a->Text("GenericID")) < wxAtol(b->Text("GenericID"));
    });
    EXPECT_EQ(*pool.GetPool(), gxObjectWithPropertiesPool(expected.begin(), expected.end()));
}

// The pool keeps each object's keys from its insertion until its removal: removing many
// objects and inserting others must leave every object findable by its own keys.
TEST_F(SortedPoolTest, RemovalsAndInsertionsKeepTheOrder)
{
    std::vector<PoolTestObject*> items;
    for (int i = 0; i < 600; ++i)
        items.push_back(Item(i % 2 ? "Fixture" : "Group", wxString::Format("g%d", i % 5),
                             wxString::Format("%d", i)));
    std::shuffle(items.begin(), items.end(), std::mt19937(11));

    gxSortedPool pool("GenericDescription, GenericGroup, GenericID", 1000);
    for (size_t i = 0; i < 400; ++i)
        pool.InsertSorted(items[i], false, false, false);
    for (size_t i = 0; i < 400; i += 3)
        pool.RemoveSorted(items[i]);
    for (size_t i = 400; i < items.size(); ++i)
        pool.InsertSorted(items[i], false, false, i % 2 == 0);
    for (size_t i = 0; i < 400; i += 3)
        pool.InsertSorted(items[i], false, false, false);

    ASSERT_EQ(pool.GetPool()->size(), items.size());
    wxString previous;
    long previousID = -1;
    for (gxObjectWithProperties* o : *pool.GetPool())
    {
        const wxString group = o->GetPropertyStringByName("GenericDescription") + " " +
                               o->GetPropertyStringByName("GenericGroup");
        const long id = wxAtol(o->GetPropertyStringByName("GenericID"));
        if (group == previous)
        {
            EXPECT_LT(previousID, id) << group;
        }
        else
        {
            EXPECT_EQ(gxSortHelper::AComesBeforeB(previous, group), 1)
                << previous << " / " << group;
        }
        previous = group;
        previousID = id;
    }
}

// The pool keeps each object's keys beside its position; a change made through the handed-out
// list (here an object replaced by another of an earlier name) must not leave the insertion
// comparing against the keys of the object that went.
TEST_F(SortedPoolTest, AChangeThroughTheListIsSeenByTheNextInsertion)
{
    gxSortedPool pool("GenericName", 100);
    for (const char* name : {"a", "c", "e", "g"})
        pool.InsertSorted(Named(name), false, false, false);
    PoolTestObject* firstB = Named("b");
    (*pool.GetPool())[1] = firstB;
    PoolTestObject* secondB = Named("b");
    pool.InsertSorted(secondB, false, false, false);

    EXPECT_EQ(Names(pool), Texts({"a", "b", "b", "e", "g"}));
    // Equal keys: the new object goes after the one already there.
    EXPECT_EQ((*pool.GetPool())[1], firstB);
    EXPECT_EQ((*pool.GetPool())[2], secondB);
}

// An object without a key ties with every object, so the pool is not in one order that a
// search could rely on: the insertion keeps comparing object by object, as before.
TEST_F(SortedPoolTest, AnObjectWithoutTheKeyKeepsTheScanOrder)
{
    gxSortedPool pool("GenericName", 100);
    pool.InsertSorted(Named("c"), false, false, false);
    PoolTestObject* nameless = Make({{"Other", "zzz"}});
    pool.InsertSorted(nameless, false, false, false);
    pool.InsertSorted(Named("d"), false, false, false);
    pool.InsertSorted(Named("a"), false, false, false);
    EXPECT_EQ(Names(pool), Texts({"a", "c", "", "d"}));
}

TEST_F(SortedPoolTest, InsertAfter)
{
    gxSortedPool pool(100);
    PoolTestObject* a = Named("a");
    PoolTestObject* b = Named("b");
    pool.PushBack(a, false, false);
    pool.PushBack(b, false, false);
    pool.InsertAfter(a, Named("x"));
    pool.InsertAfter(b, Named("y"));
    pool.InsertAfter(Named("absent"), Named("z"));
    EXPECT_EQ(Names(pool), Texts({"a", "x", "b", "y", "z"}));
}

TEST_F(SortedPoolTest, SaveObjectsSortedToXml)
{
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Fixtures");
    parent.AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "Existing"));
    gxObjectWithPropertiesPool list{Named("Fixture 10"), Named("Fixture 2"), Named("Fixture 1")};
    gxObjectWithPropertiesPool empty;
    gxObjectWithProperties::SaveObjectsSortedToXml(&parent, &empty, "GenericName", false);
    gxObjectWithProperties::SaveObjectsSortedToXml(&parent, &list, "GenericName", false);

    wxArrayString saved;
    for (wxXmlNode* child = parent.GetChildren(); child; child = child->GetNext())
    {
        wxXmlNode* generic = child->GetChildren();
        saved.Add(generic ? generic->GetAttribute("Name") : child->GetName());
    }
    EXPECT_EQ(saved, Texts({"Fixture 1", "Fixture 2", "Fixture 10", "Existing"}));
    // The objects themselves are untouched.
    EXPECT_EQ(list[0]->GetReferences().size(), 0u);
}
} // namespace

/*
 * Tests groups, which hold a name, a number and a list of fixture IDs, and live in the same pool
 * as the fixtures. Grouping and updating read the current selection from the pool, and selecting a
 * group changes that selection. Questions to the user go through g_FixtureServices, which the
 * tests point at a double with prepared answers. A list made from a selection is sorted, while one
 * given to the constructor or read from XML keeps its order. Menu commands run through
 * OnContextResult, which gets an event with the command's number.
 */
#include "FixtureTestSupport.h"
#include "GroupSceneTestSupport.h"

#include "EventRecorder.h"
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krScene.h"
#include "Object/gxEvents.h"

#include <wx/xml/xml.h>

#include <algorithm>

using namespace krTest;

namespace
{
// The first two are event IDs of menu commands, the last two modifier bits for Select. They have
// to agree with the numbers krGroup uses: an event with another ID is ignored, as the 6102 in the
// rename test shows.
constexpr int kUpdateGroup = 6100;
constexpr int kRenameGroup = 6101;
constexpr int kCommand = 1;
constexpr int kShift = 2;

// A std::vector can be compared with a braced list and is printed element by element when an
// expectation fails.
std::vector<int> Values(const wxArrayInt& list)
{
    return std::vector<int>(list.begin(), list.end());
}

wxArrayInt ArrayOf(const std::vector<int>& values)
{
    wxArrayInt list;
    for (int value : values)
        list.Add(value);
    return list;
}

class krGroupTest : public FixtureShow
{
protected:
    void SetUp() override
    {
        FixtureShow::SetUp();
        // The double is a member, so each test begins with no answers prepared and no questions
        // recorded.
        g_FixtureServices = &services;
    }

    void TearDown() override
    {
        // Cleared before the base class takes the show down, so that nothing running then can
        // reach the double, which dies with this object.
        g_FixtureServices = nullptr;
        FixtureShow::TearDown();
    }

    // The pool takes the group over, so callers do not delete it. The reference holds until the
    // group is removed from the pool.
    krGroup& AddGroup(unsigned int id, const std::vector<int>& members,
                      const wxString& name = "Group")
    {
        auto* group = new krGroup(name, ArrayOf(members));
        group->IDProperty().SetValue(id);
        pool.PushBack(group, true, false);
        return *group;
    }

    // The IDs come in the order of the pool and are not sorted, so expectations depend on the
    // order in which the fixtures were added.
    std::vector<int> SelectedFixtureIDs()
    {
        gxObjectWithPropertiesPool selected;
        pool.GetSelectedObjectsPool(&selected, "GenericDescription==Fixture");
        std::vector<int> ids;
        for (gxObjectWithProperties* object : selected)
            ids.push_back(static_cast<krFixture*>(object)->GetFixtureID());
        return ids;
    }

    // Exactly the fixtures of these IDs are selected.
    void SelectFixtures(const std::vector<int>& ids)
    {
        gxObjectWithPropertiesPool fixtures;
        pool.GetFilteredPool(&fixtures, "GenericDescription==Fixture");
        for (gxObjectWithProperties* object : fixtures)
        {
            const int id = static_cast<krFixture*>(object)->GetFixtureID();
            // Fixtures that are not in the list are deselected explicitly, so nothing selected by
            // an earlier step remains.
            object->Select(std::find(ids.begin(), ids.end(), id) != ids.end(), true, 0);
        }
    }

    std::vector<krGroup*> PooledGroups()
    {
        gxObjectWithPropertiesPool objects;
        pool.GetObjectsWithObjectName(&objects, "Group");
        std::vector<krGroup*> groups;
        for (gxObjectWithProperties* object : objects)
            groups.push_back(static_cast<krGroup*>(object));
        return groups;
    }

    FixtureServicesDouble services;
};

// A group's members, the selection before the call, the two arguments for Select and the fixtures
// that must be selected afterwards.
struct SelectCase
{
    const char* what;
    std::vector<int> members;
    std::vector<int> selectedBefore;
    bool select;
    int modifiers;
    std::vector<int> selectedAfter;
};

// Selecting a group acts on its fixtures only: every other kind of object is deselected, the
// group itself never stays selected, and without Command or Shift the other fixtures go.
TEST_F(krGroupTest, SelectingAGroupActsOnItsFixtures)
{
    // With 1 and 3 in the group and 1, 2 and 3 selected, a deselect with Command leaves 2; without
    // it fixture 2 goes as well, although it is not in the group. The ID 77 has no fixture and is
    // passed over, while 3 is still selected.
    const SelectCase cases[] = {
        {"click", {1, 3}, {2, 4}, true, 0, {1, 3}},
        {"Command adds", {1, 3}, {2}, true, kCommand, {1, 2, 3}},
        {"Shift adds", {1, 3}, {4}, true, kShift, {1, 3, 4}},
        {"deselect without keys deselects all", {1, 3}, {1, 2, 3}, false, 0, {}},
        {"deselect with Command keeps the others", {1, 3}, {1, 2, 3}, false, kCommand, {2}},
        {"an empty group deselects every fixture", {}, {1, 2, 4}, true, 0, {}},
        {"members that do not exist match nothing", {3, 77}, {}, true, 0, {3}},
    };
    for (unsigned int id : {1u, 2u, 3u, 4u})
        AddFixture(id);
    krUniverse* universe = AddUniverse(1, krUNIVERSE_SACN, "Universe 1");
    auto* scene = new krScene;
    pool.PushBack(scene, true, false);
    for (const SelectCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        krGroup& group = AddGroup(1, c.members);
        SelectFixtures(c.selectedBefore);
        // Selected anew for each case. Otherwise the checks on other kinds of objects would prove
        // nothing after the first case has deselected them.
        universe->Select(true, true, 0);
        scene->Select(true, true, 0);

        group.Select(c.select, true, c.modifiers);

        EXPECT_EQ(SelectedFixtureIDs(), c.selectedAfter);
        EXPECT_FALSE(universe->IsSelected());
        EXPECT_FALSE(scene->IsSelected());
        EXPECT_FALSE(group.IsSelected());
        // The next case adds a group with the same ID 1, so this one has to go first.
        pool.Remove(&group, false, true, true);
    }
}

TEST_F(krGroupTest, GroupingTheSelectionAsksForANameProposingTypeAndCount)
{
    for (unsigned int id : {9u, 3u, 5u, 1u})
        AddFixture(id);
    // This fixture has another type and is not selected, so it may show up neither in the proposed
    // name nor in the list.
    AddFixture(2, wxEmptyString, "Spot", "Two");
    SelectFixtures({9, 3, 5, 1});
    services.answers = {"Front wash"};
    auto group = std::make_unique<krGroup>();

    ASSERT_TRUE(group->GroupFixtures(nullptr));
    // The pool holds the group once GroupFixtures has succeeded, so the unique_ptr gives it up
    // only after that check. Until then a failed assertion still frees it.
    krGroup* pooled = group.release();

    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0].title, "New Group Name");
    EXPECT_EQ(services.questions[0].prompt, "Name");
    EXPECT_EQ(services.questions[0].proposed, "Wash (4x)");
    EXPECT_EQ(PooledGroups(), std::vector<krGroup*>{pooled});
    EXPECT_EQ(pooled->NameProperty().GetValue(), "Front wash");
    EXPECT_EQ(pooled->IDProperty().GetValue(), 1u);
    // Sorted by ID, although the fixtures were added and selected as 9, 3, 5, 1.
    EXPECT_EQ(Values(pooled->m_FixtureIDs), (std::vector<int>{1, 3, 5, 9}));
}

TEST_F(krGroupTest, GroupingMakesNoGroupWhenCancelledWithoutServicesOrSelection)
{
    AddFixture(1);
    struct Case
    {
        const char* what;
        bool selected;
        bool services;
    };
    const Case cases[] = {
        {"cancelled", true, true},
        {"no services", true, false},
        {"no selection", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SelectFixtures(c.selected ? std::vector<int>{1} : std::vector<int>{});
        g_FixtureServices = c.services ? &services : nullptr;
        // Without a prepared answer the double behaves like a question that the user cancels.
        services.answers.clear();
        // A local is enough here, because a group that could not be made must not enter the pool;
        // if it did, the pool would be left with a pointer to a dead object.
        krGroup group;
        EXPECT_FALSE(group.GroupFixtures(nullptr));
        EXPECT_TRUE(PooledGroups().empty());
        EXPECT_FALSE(pool.HasObject(&group));
    }
    g_FixtureServices = &services;
}

// IDs run from 1 to 6000; the group after 6000 is numbered 1 again.
TEST_F(krGroupTest, GroupingNumbersAfterTheHighestGroupAndWrapsAfter6000)
{
    AddFixture(1);
    SelectFixtures({1});
    for (unsigned int highest : {0u, 17u, 6000u})
    {
        SCOPED_TRACE(highest);
        // Also removes the group that the round before has made, so that only the groups added
        // below count.
        for (krGroup* group : PooledGroups())
            pool.Remove(group, false, true, true);
        if (highest > 0)
        {
            // Group 3 shows that the highest ID decides and not the number of groups: 3 and 17
            // give 18, not 3. After 6000 the count goes back to 1, which is free here.
            AddGroup(3, {});
            AddGroup(highest, {});
        }
        services.answers = {"New"};
        auto group = std::make_unique<krGroup>();
        ASSERT_TRUE(group->GroupFixtures(nullptr));
        krGroup* pooled = group.release();
        EXPECT_EQ(pooled->IDProperty().GetValue(), highest == 6000u ? 1u : highest + 1);
    }
}

TEST_F(krGroupTest, GetNextFreeIDIsOneAboveTheHighestOfTheList)
{
    // Only the list passed in counts, and its groups need not be in the pool. An empty list gives
    // 1, while 12 and 4 give 13, as the gaps below the highest ID are not filled.
    gxObjectWithPropertiesPool none;
    EXPECT_EQ(krGroup::GetNextFreeID(&none), 1u);
    krGroup a;
    krGroup b;
    a.IDProperty().SetValue(12);
    b.IDProperty().SetValue(4);
    gxObjectWithPropertiesPool two{&a, &b};
    EXPECT_EQ(krGroup::GetNextFreeID(&two), 13u);
}

TEST_F(krGroupTest, CompareIntOrdersSignedAscending)
{
    // INT_MAX against INT_MIN rules out a comparison by subtraction, since that difference does
    // not fit in an int. The arguments are pointers, the form that wxArrayInt::Sort asks of its
    // compare function.
    struct Case
    {
        int a, b, result;
    };
    for (const Case& c :
         {Case{1, 2, -1}, Case{2, 1, 1}, Case{5, 5, 0}, Case{-3, 2, -1}, Case{INT_MAX, INT_MIN, 1}})
    {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        int a = c.a;
        int b = c.b;
        EXPECT_EQ(krGroup::CompareInt(&a, &b), c.result);
    }
}

TEST_F(krGroupTest, UpdateGroupTakesTheSelectionSortedAndKeepsNameAndID)
{
    for (unsigned int id : {9u, 3u, 5u, 1u})
        AddFixture(id);
    krGroup& group = AddGroup(7, {1}, "Keep");
    EventRecorder observer;
    group.AddReference(&observer);

    SelectFixtures({});
    wxCommandEvent update(wxEVT_MENU, kUpdateGroup);
    group.OnContextResult(update, nullptr);
    EXPECT_EQ(Values(group.m_FixtureIDs), std::vector<int>{1}) << "no selection changes nothing";

    SelectFixtures({9, 3, 5});
    // The same event now finds a selection. It replaces the old member 1 and does not add to it,
    // and the list comes out sorted.
    group.OnContextResult(update, nullptr);

    EXPECT_EQ(Values(group.m_FixtureIDs), (std::vector<int>{3, 5, 9}));
    EXPECT_EQ(group.NameProperty().GetValue(), "Keep");
    EXPECT_EQ(group.IDProperty().GetValue(), 7u);
    // An update is silent, unlike a rename, which sends this event once.
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_CHANGED), 0u);
    group.RemoveReference(&observer);
}

TEST_F(krGroupTest, MoveItemExchangesIDsWithTheNearestNeighbour)
{
    struct Case
    {
        const char* what;
        int moved;
        bool up;
        // The IDs in the order the groups were made, not sorted: {3, 9, 5} means that the second
        // group now has 9 and the third has 5.
        std::vector<unsigned int> after;
    };
    const Case cases[] = {
        {"5 down takes 9", 1, false, {3, 9, 5}},
        {"5 up takes 3", 1, true, {5, 3, 9}},
        {"the lowest up stays", 0, true, {3, 5, 9}},
        {"the highest down stays", 2, false, {3, 5, 9}},
        {"3 down takes 5", 0, false, {5, 3, 9}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<krGroup*> groups{&AddGroup(3, {}), &AddGroup(5, {}), &AddGroup(9, {})};
        // Up means towards the lower ID. The groups at either end have no neighbour on that side
        // and keep their number.
        groups[static_cast<size_t>(c.moved)]->MoveItem(c.up);
        std::vector<unsigned int> after;
        for (krGroup* group : groups)
            after.push_back(group->IDProperty().GetValue());
        EXPECT_EQ(after, c.after);
        for (krGroup* group : groups)
            pool.Remove(group, false, true, true);
    }
}

TEST_F(krGroupTest, MoveItemNeverTakesAGroupOfTheSameID)
{
    krGroup& a = AddGroup(4, {});
    krGroup& b = AddGroup(4, {});
    // The neighbour's ID has to be strictly lower or higher, so a group of equal ID is passed over
    // in both directions.
    a.MoveItem(true);
    a.MoveItem(false);
    EXPECT_EQ(a.IDProperty().GetValue(), 4u);
    EXPECT_EQ(b.IDProperty().GetValue(), 4u);
}

TEST_F(krGroupTest, RenameGroupAsksAndTellsTheObservers)
{
    krGroup& group = AddGroup(2, {}, "Old");
    EventRecorder observer;
    group.AddReference(&observer);
    wxCommandEvent rename(wxEVT_MENU, kRenameGroup);

    // An empty answer counts as no name: the question is asked, but the name stays and the
    // observers hear nothing.
    services.answers = {""};
    group.OnContextResult(rename, nullptr);
    EXPECT_EQ(group.NameProperty().GetValue(), "Old");
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_CHANGED), 0u);

    services.answers = {"New"};
    group.OnContextResult(rename, nullptr);
    ASSERT_EQ(services.questions.size(), 2u);
    EXPECT_EQ(services.questions[1].title, "Change the Group name");
    EXPECT_EQ(services.questions[1].prompt, "Name");
    EXPECT_EQ(services.questions[1].proposed, "Old");
    EXPECT_EQ(group.NameProperty().GetValue(), "New");
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_CHANGED), 1u);

    // An ID that is no command of the group must not ask anything, so the number of questions
    // stays at two.
    wxCommandEvent other(wxEVT_MENU, 6102);
    group.OnContextResult(other, nullptr);
    EXPECT_EQ(services.questions.size(), 2u);
    group.RemoveReference(&observer);
}

// The fixture wizard's groups keep the order of their fixtures; a file keeps it too.
TEST_F(krGroupTest, FixtureIDsAreWrittenInListOrderAndReadUnsorted)
{
    krGroup group("Wizard", ArrayOf({12, 3, 7}));
    group.IDProperty().SetValue(5);
    wxXmlNode section(wxXML_ELEMENT_NODE, "Groups");
    // SaveToXml puts its element in front of those already in the section, so the empty group
    // saved second comes first, both in the XML and among the loaded groups.
    group.SaveToXml(&section);
    krGroup empty;
    empty.SaveToXml(&section);

    wxXmlNode* emptyElement = section.GetChildren();
    wxXmlNode* element = emptyElement->GetNext();
    ASSERT_NE(element, nullptr);
    std::vector<wxString> written;
    for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
        if (child->GetName() == "FixtureIDs")
            for (wxXmlNode* f = child->GetChildren(); f; f = f->GetNext())
                written.push_back(f->GetName() + "=" + f->GetAttribute("ID"));
    EXPECT_EQ(written, (std::vector<wxString>{"Fixture=12", "Fixture=3", "Fixture=7"}));
    // An empty group writes no FixtureIDs element at all, and reading has to take its absence as
    // an empty list.
    for (wxXmlNode* child = emptyElement->GetChildren(); child; child = child->GetNext())
        EXPECT_NE(child->GetName(), "FixtureIDs");

    // The two groups above were never put in the pool, so PooledGroups finds just the ones made by
    // reading.
    krGroup::LoadGroups(&section);
    std::vector<krGroup*> loaded = PooledGroups();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_TRUE(loaded[0]->m_FixtureIDs.empty());
    EXPECT_EQ(Values(loaded[1]->m_FixtureIDs), (std::vector<int>{12, 3, 7}));
    EXPECT_EQ(loaded[1]->NameProperty().GetValue(), "Wizard");
    EXPECT_EQ(loaded[1]->IDProperty().GetValue(), 5u);
}

TEST_F(krGroupTest, ReadingSkipsIDsThatDoNotParseWhateverTheChildIsCalled)
{
    wxXmlNode element(wxXML_ELEMENT_NODE, "Group");
    // A wxXmlNode deletes its children, so the nodes made with new belong to the element on the
    // stack once they are attached.
    auto* list = new wxXmlNode(&element, wxXML_ELEMENT_NODE, "FixtureIDs");
    for (const char* id : {"4", "x", "", "-2", "12abc"})
    {
        auto* child = new wxXmlNode(wxXML_ELEMENT_NODE, "Anything");
        list->AddChild(child);
        // The empty string gives a child without any ID attribute, which has to be skipped like
        // one that does not parse.
        if (*id)
            child->AddAttribute("ID", id);
    }
    auto* last = new wxXmlNode(wxXML_ELEMENT_NODE, "Fixture");
    last->AddAttribute("ID", "8");
    list->AddChild(last);
    krGroup group;
    group.LoadExtraXmlInformation(&element);
    // The whole text has to be a number: x and 12abc are dropped, and no 12 is taken from the
    // latter. The -2 parses and is kept, as reading does not check the range.
    EXPECT_EQ(Values(group.m_FixtureIDs), (std::vector<int>{4, -2, 8}));
}

TEST_F(krGroupTest, TwoGroupsOfOneIDBothKeepItWhenRead)
{
    wxXmlNode section(wxXML_ELEMENT_NODE, "Groups");
    for (const char* name : {"B", "A"})
    {
        krGroup group(name, ArrayOf({1}));
        group.IDProperty().SetValue(3);
        group.SaveToXml(&section);
    }
    krGroup::LoadGroups(&section);
    std::vector<krGroup*> loaded = PooledGroups();
    ASSERT_EQ(loaded.size(), 2u);
    // B was saved first, so A stands in front of it in the section and is read first.
    EXPECT_EQ(loaded[0]->NameProperty().GetValue(), "A");
    // Reading does not renumber: both groups keep 3 although the ID is then no longer unique.
    for (krGroup* group : loaded)
        EXPECT_EQ(group->IDProperty().GetValue(), 3u);
}

TEST_F(krGroupTest, ListRowsUseTheSchemesForegroundColour)
{
    krGroup group;
    wxDataViewItemAttr attr;
    // True tells the list that attr has been filled in; with false it would draw the row in its
    // default colour.
    EXPECT_TRUE(group.GetItemAttributeForColumn(1, attr));
    EXPECT_EQ(attr.GetColour(), wxColour(150, 150, 150));
    const wxArrayString columns = group.GetColumnLabels();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0], "ID");
    EXPECT_EQ(columns[1], "Name");
}
} // namespace

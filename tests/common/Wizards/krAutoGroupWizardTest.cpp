// The auto-group wizard walked page by page in real windows, judged by the groups its caller's
// CreateGroups leaves in g_Pool.
#include "../../baselib/Wizard/WizardTestSupport.h"
#include "EventRecorder.h"
#include "TestSupport.h"

#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krGroup.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Wizards/krAutoGroupWizard.h"

#include <gtest/gtest.h>

#include <wx/checklst.h>
#include <wx/radiobox.h>

#include <ostream>
#include <vector>

namespace
{
using namespace wizardTest;

struct Group
{
    wxString name;
    unsigned int id;
    std::vector<int> fixtureIDs;

    bool operator==(const Group& other) const
    {
        return name == other.name && id == other.id && fixtureIDs == other.fixtureIDs;
    }
};

void PrintTo(const Group& group, std::ostream* os)
{
    *os << '"' << group.name.utf8_string() << "\" ID " << group.id << " {";
    for (int id : group.fixtureIDs)
        *os << ' ' << id;
    *os << " }";
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

wxArrayInt ArrayOf(const std::vector<int>& values)
{
    wxArrayInt array;
    for (int value : values)
        array.Add(value);
    return array;
}

std::vector<wxString> Strings(const wxCheckListBox& list)
{
    std::vector<wxString> strings;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        strings.push_back(list.GetString(i));
    return strings;
}

std::vector<wxString> Strings(const wxRadioBox& radio)
{
    std::vector<wxString> strings;
    for (unsigned i = 0; i < radio.GetCount(); ++i)
        strings.push_back(radio.GetString(i));
    return strings;
}

class AutoGroupWizardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Pool = &pool;
        pool.AddReference(&poolEvents);
    }

    void TearDown() override
    {
        pool.DeletePendingEvents();
        pool.RemoveReference(&poolEvents);
        pool.RemoveAll(false, true, false);
        g_Pool = nullptr;
    }

    void AddFixture(int id, const wxString& location, const wxString& manufacturer = "Acme",
                    const wxString& type = "Spot", const wxString& mode = "16ch")
    {
        auto* fixture = new krFixture;
        fixture->IDProperty().SetValue(static_cast<unsigned int>(id));
        fixture->ManufacturerProperty().SetValue(manufacturer);
        fixture->TypeProperty().SetValue(type);
        fixture->ModeProperty().SetValue(mode);
        fixture->LocationProperty().SetValue(location);
        pool.PushBack(fixture, true, false);
    }

    krGroup* AddGroup(unsigned int id, const wxString& name, const std::vector<int>& members)
    {
        auto* group = new krGroup(name, ArrayOf(members));
        group->IDProperty().SetValue(id);
        pool.PushBack(group, true, false);
        return group;
    }

    std::vector<Group> Groups()
    {
        std::vector<Group> groups;
        for (gxObjectWithProperties* object : *pool.GetPool())
        {
            if (auto* group = dynamic_cast<krGroup*>(object))
                groups.push_back(
                    {group->NameProperty().GetValue(), group->IDProperty().GetValue(),
                     std::vector<int>(group->m_FixtureIDs.begin(), group->m_FixtureIDs.end())});
        }
        return groups;
    }

    size_t Notices(int code) const
    {
        size_t count = 0;
        for (const krTest::EventRecorder::Record& record : poolEvents.events)
            count += record.type == gxEVT_POOL_CHANGED && record.value == code;
        return count;
    }

    // Runs the wizard as the main window does: ticks exactly the criteria on the first page,
    // picks the replace mode on the second, presses Finish and then lets the wizard make the
    // groups. Whether the run finished.
    bool Run(int criteria, int replaceMode)
    {
        auto* wizard = new krAutoGroupWizard(nullptr);
        RunDriven(wizard, [&] {
            auto* list = FindChild<wxCheckListBox>(wizard->GetCurrentPage());
            ASSERT_NE(list, nullptr);
            for (unsigned i = 0; i < list->GetCount(); ++i)
            {
                list->Check(i, (criteria & (1 << i)) != 0);
                SendCommand(list, wxEVT_CHECKLISTBOX, static_cast<int>(i));
            }
            Press(wizard, wxID_FORWARD);
            auto* radio = FindChild<wxRadioBox>(wizard->GetCurrentPage());
            ASSERT_NE(radio, nullptr);
            radio->SetSelection(replaceMode);
            SendCommand(radio, wxEVT_RADIOBOX, replaceMode);
            Press(wizard, wxID_FORWARD);
        });
        const bool finished = wizard->GetReturnCode() == wxID_OK;
        if (finished)
            wizard->CreateGroups();
        DestroyWizard(wizard);
        return finished;
    }

    gxPool pool{100000};
    krTest::EventRecorder poolEvents;
};

TEST_F(AutoGroupWizardTest, ThePagesOfferTheCriteriaThenTheReplaceModeAndCancelEndsTheRun)
{
    auto* wizard = new krAutoGroupWizard(nullptr);
    EXPECT_EQ(wizard->GetTitle(), "Auto Generate Groups");
    EXPECT_TRUE(wizard->GetBitmap().IsOk());
    RunDriven(wizard, [&] {
        auto* first = static_cast<gxWizardPage*>(wizard->GetCurrentPage());
        EXPECT_EQ(first->GetPageId(), 6001);
        auto* list = FindChild<wxCheckListBox>(first);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Strings(*list),
                  (std::vector<wxString>{"Same Manufacturer/Type/Mode", "Same Location",
                                         "Same Manufacturer/Type/Mode and Location"}));
        EXPECT_TRUE(list->IsChecked(0));
        EXPECT_FALSE(list->IsChecked(1));
        EXPECT_TRUE(list->IsChecked(2));

        Press(wizard, wxID_FORWARD);
        auto* second = static_cast<gxWizardPage*>(wizard->GetCurrentPage());
        EXPECT_EQ(second->GetPageId(), 6002);
        EXPECT_EQ(second->GetNext(), nullptr) << "the replace mode is the last page";
        auto* radio = FindChild<wxRadioBox>(second);
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(Strings(*radio), (std::vector<wxString>{"Keep all existing groups",
                                                          "Replace groups with the same name",
                                                          "Remove all existing groups"}));
        EXPECT_EQ(radio->GetSelection(), 0);
        Press(wizard, wxID_CANCEL);
    });
    EXPECT_NE(wizard->GetReturnCode(), wxID_OK);
    EXPECT_EQ(wizard->GetCriteria(), 5);
    EXPECT_EQ(wizard->GetReplaceMode(), 0);
    DestroyWizard(wizard);
}

TEST_F(AutoGroupWizardTest, TwelveSpotsGiveKindLocationAndKindAtLocationGroupsAsTicked)
{
    // Five at Truss 1, four at Truss 2, three without a location (they get no location group).
    for (int id = 1; id <= 12; ++id)
        AddFixture(id, id <= 5 ? "Truss 1" : id <= 9 ? "Truss 2" : "");
    const Group all{"All Spot 16ch (12x)", 0, Range(1, 12)};
    const Group atTruss1{"All Fixtures at Truss 1 (5x)", 0, Range(1, 5)};
    const Group atTruss2{"All Fixtures at Truss 2 (4x)", 0, Range(6, 9)};
    const Group spotsAtTruss1{"Truss 1 Spot 16ch (5x)", 0, Range(1, 5)};
    const Group spotsAtTruss2{"Truss 2 Spot 16ch (4x)", 0, Range(6, 9)};
    const struct
    {
        int criteria;
        std::vector<Group> groups; // without their IDs, which count up from 1
    } cases[] = {
        {5, {all, spotsAtTruss1, spotsAtTruss2}},
        {7, {all, atTruss1, atTruss2, spotsAtTruss1, spotsAtTruss2}},
        {2, {atTruss1, atTruss2}},
        {1, {all}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.criteria);
        ASSERT_TRUE(Run(c.criteria, krAutoGroupWizard::kRemoveAllGroups));
        std::vector<Group> expected = c.groups;
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i].id = static_cast<unsigned int>(i + 1);
        EXPECT_EQ(Groups(), expected);
    }
}

// The kind-at-location groups compare the fixture's own location text, the location groups
// trim it: a location with blanks around it names a location group of its own, which the
// filter's exact comparison leaves empty, and brings no kind into its kind-at-location groups.
TEST_F(AutoGroupWizardTest, ALocationWithBlanksAroundItGetsOnlyItsLocationGroup)
{
    AddFixture(1, " Stage ", "Acme", "Wash", "8ch");
    AddFixture(2, "Truss 1");
    AddFixture(3, "Truss 1");
    AddFixture(4, " Truss 1 ", "Acme", "Wash", "8ch");

    ASSERT_TRUE(Run(7, krAutoGroupWizard::kKeepGroups));
    EXPECT_EQ(Groups(), (std::vector<Group>{
                            {"All Wash 8ch (2x)", 1, {1, 4}},
                            {"All Spot 16ch (2x)", 2, {2, 3}},
                            {"All Fixtures at Stage (0x)", 3, {}},
                            {"All Fixtures at Truss 1 (2x)", 4, {2, 3}},
                            {"Truss 1 Spot 16ch (2x)", 5, {2, 3}},
                        }));
}

// Replace mode 1 refills a group that existed before the run only when its name matches
// including the count; no notice goes out for it.
TEST_F(AutoGroupWizardTest, ReplaceModeOneRefillsOnlyAGroupWhoseNameMatchesWithItsCount)
{
    for (int id = 1; id <= 12; ++id)
        AddFixture(id, "");
    AddGroup(4, "All Spot 16ch (12x)", {1});
    AddGroup(7, "All Spot 16ch (11x)", {1, 2});
    poolEvents.events.clear();

    ASSERT_TRUE(Run(krAutoGroupWizard::kSameKind, krAutoGroupWizard::kReplaceSameName));
    EXPECT_EQ(Groups(), (std::vector<Group>{
                            {"All Spot 16ch (12x)", 4, Range(1, 12)},
                            {"All Spot 16ch (11x)", 7, {1, 2}},
                        }));
    EXPECT_EQ(Notices(gxPOOL_OBJECT_ADDED), 0u);

    // One more fixture of the kind: the count differs and a new group stands beside the old.
    AddFixture(13, "");
    poolEvents.events.clear();
    ASSERT_TRUE(Run(krAutoGroupWizard::kSameKind, krAutoGroupWizard::kReplaceSameName));
    EXPECT_EQ(Groups(), (std::vector<Group>{
                            {"All Spot 16ch (12x)", 4, Range(1, 12)},
                            {"All Spot 16ch (11x)", 7, {1, 2}},
                            {"All Spot 16ch (13x)", 8, Range(1, 13)},
                        }));
    EXPECT_EQ(Notices(gxPOOL_OBJECT_ADDED), 1u);

    // Keeping the groups makes a second group of the same name.
    ASSERT_TRUE(Run(krAutoGroupWizard::kSameKind, krAutoGroupWizard::kKeepGroups));
    ASSERT_EQ(Groups().size(), 4u);
    EXPECT_EQ(Groups().back(), (Group{"All Spot 16ch (13x)", 9, Range(1, 13)}));
}

TEST_F(AutoGroupWizardTest, ReplaceModeTwoRemovesEveryGroupUnlessNoBoxIsTicked)
{
    const struct
    {
        int criteria;
        bool fixtures;
        std::vector<Group> groups;
    } cases[] = {
        {5, true, {{"All Spot 16ch (2x)", 1, {1, 2}}}},
        {5, false, {}},
        {0, true, {{"Old", 3, {1}}, {"Older", 5, {}}}},
        {0, false, {{"Old", 3, {1}}, {"Older", 5, {}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.criteria << (c.fixtures ? " with" : " without") << " fixtures");
        pool.RemoveAll(false, true, false);
        if (c.fixtures)
        {
            AddFixture(1, "");
            AddFixture(2, "");
        }
        AddGroup(3, "Old", {1});
        AddGroup(5, "Older", {});
        poolEvents.events.clear();

        ASSERT_TRUE(Run(c.criteria, krAutoGroupWizard::kRemoveAllGroups));
        EXPECT_EQ(Groups(), c.groups);
        const size_t removals = c.criteria ? 2u : 0u;
        EXPECT_EQ(Notices(gxPOOL_OBJECT_REMOVED), removals);
        EXPECT_EQ(Notices(gxPOOL_BULK_CHANGE_BEGINS), c.criteria ? 1u : 0u);
        EXPECT_EQ(Notices(gxPOOL_BULK_CHANGE_ENDS), c.criteria ? 1u : 0u);
    }
}

// Texts holding "+", "," or "\" are compared literally. A "," in a value used to go into the
// filter as it was and cut it into two groups, so "Acme, Inc." looked for the manufacturer
// "Acme" and the word "Inc." and found none of its fixtures; a "\" ending a value escaped the
// "," after it and joined the rest of the filter onto the value.
TEST_F(AutoGroupWizardTest, SeparatorsAndBackslashesInTextsSelectTheirOwnFixtures)
{
    const char* const texts[] = {"Acme+Co", "Acme, Inc.", "Acme,+Co", "Acme\\Lights",
                                 "Acme\\",  "Acme\\+",    "Acme\\,1", "Acme\\\\"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        pool.RemoveAll(false, true, false);
        // Decoys whose texts are parts of the odd text.
        AddFixture(1, "Acme");
        AddFixture(2, "Co", "Co");
        AddFixture(3, text, text);
        AddFixture(4, text, text);

        ASSERT_TRUE(Run(7, krAutoGroupWizard::kRemoveAllGroups));
        const wxString location(text);
        EXPECT_EQ(Groups(), (std::vector<Group>{
                                {"All Spot 16ch (1x)", 1, {1}},
                                {"All Spot 16ch (1x)", 2, {2}},
                                {"All Spot 16ch (2x)", 3, {3, 4}},
                                {"All Fixtures at Acme (1x)", 4, {1}},
                                {"All Fixtures at Co (1x)", 5, {2}},
                                {"All Fixtures at " + location + " (2x)", 6, {3, 4}},
                                {"Acme Spot 16ch (1x)", 7, {1}},
                                {"Co Spot 16ch (1x)", 8, {2}},
                                {location + " Spot 16ch (2x)", 9, {3, 4}},
                            }));
    }
}

// A filter handed to AddGroupsWithFilter itself has its "+" taken as text. It used to be read
// as given, so "Acme+Co" stood for the two alternatives "GenericManufacturer==Acme" and the
// bare word "Co", and the group held the fixture of Acme and none of Acme+Co.
TEST_F(AutoGroupWizardTest, AddGroupsWithFilterTakesAPlusInTheFilterAsText)
{
    AddFixture(1, "", "Acme");
    AddFixture(2, "", "Co");
    AddFixture(3, "", "Acme+Co");
    AddFixture(4, "", "Acme+Co");

    krAutoGroupWizard wizard(nullptr);
    wizard.AddGroupsWithFilter("Plus", "GenericManufacturer==Acme+Co,GenericDescription==Fixture",
                               wxArrayString(), nullptr);
    EXPECT_EQ(Groups(), (std::vector<Group>{{"Plus (2x)", 1, {3, 4}}}));
}

// "+" is left to AddGroupsWithFilter, which escapes it in the whole filter.
TEST(AutoGroupFilterValue, OnlyWhatTheFilterWouldReadAsSeparatorOrEscapeIsEscaped)
{
    const struct
    {
        const char* value;
        const char* escaped;
    } cases[] = {
        {"Truss 1", "Truss 1"}, {"A+B", "A+B"},       {"A,B", "A\\,B"}, {"A\\B", "A\\B"},
        {"A\\", "A\\ "},        {"A\\,B", "A\\\\,B"}, {"+,", "+\\,"},   {"", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(krAutoGroupWizard::EscapeFilterValue(c.value), c.escaped);
    }
}

TEST(AutoGroupByName, TheFirstGroupWithExactlyTheNameIsFound)
{
    krGroup lower("all spot", wxArrayInt());
    krGroup first("All Spot", wxArrayInt());
    krGroup second("All Spot", wxArrayInt());
    gxObjectWithPropertiesPool groups{&lower, &first, &second};
    EXPECT_EQ(krAutoGroupWizard::GetGroupByName("All Spot", &groups), &first);
    EXPECT_EQ(krAutoGroupWizard::GetGroupByName("All Spo", &groups), nullptr);
    EXPECT_EQ(krAutoGroupWizard::GetGroupByName("All Spot", nullptr), nullptr);
}
} // namespace

/*
 * Checks the switch model table through each of its lookups: by poll reply, class name, Item Type,
 * platform code and model text. A list of known identities is looked up one way, and the row found
 * must then come back from the other lookups. Further tests try keys that must find nothing,
 * compare the rows that share a model text, and pin the rules each text carries. The last test
 * asks krNetworkItemFactory about each row, so table and factory cannot drift apart unnoticed.
 */
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krZyrSwitchModels.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace
{
// Differs from a port count of 0: SwitchQNV2 with 0 finds the 18 port row, but with -1 it finds
// none.
constexpr int kUnsent = -1;

// What identifies a switch model: a poll reply's model text and port count, its class name,
// its Item Type and its platform code. className "" means no row.
struct Identity
{
    const char* pollModel;
    int portCount;
    const char* className;
    const char* itemType;
    // 0 means the row has no platform code, and the platform lookup is then not tried.
    unsigned short platform;
};

// For some texts the port count does not matter: Switch8PR gives the same row for 8, 0 and -1. For
// others it decides: SwitchQN gives three different rows for 8, 10 and 18, and none for 0 or 12.
// The text must match exactly, so "switchqn" and "Switch8PR " with its trailing space find
// nothing.
const Identity kIdentities[] = {
    {"Switch8PR", 8, "krZYRSwitch8PR", "ZYR Korvid switch8 PR", 776},
    {"Switch8PR", 0, "krZYRSwitch8PR", "ZYR Korvid switch8 PR", 776},
    {"Switch8PR", kUnsent, "krZYRSwitch8PR", "ZYR Korvid switch8 PR", 776},
    {"Switch8TG", 8, "krZYRSwitch8TG", "ZYR Korvid switch8 TG", 792},
    {"Switch8TG", 255, "krZYRSwitch8TG", "ZYR Korvid switch8 TG", 792},
    {"Switch8PR2", 8, "krZYRSwitch8PR2", "ZYR Korvid switch8 PR2", 12302},
    {"SwitchQNV2", 18, "krZYRSwitch18qV2", "ZYR Korvid switchQN 18 (V2.xx)", 0},
    {"SwitchQNV2", 0, "krZYRSwitch18qV2", "ZYR Korvid switchQN 18 (V2.xx)", 0},
    {"SwitchQNV2", 10, "krZYRSwitch10qV2", "ZYR Korvid switchQN 10 (V2.xx)", 0},
    {"SwitchQN", 8, "krZYRSwitchQN8V", "ZYR Korvid switchQN 8V", 0},
    {"SwitchQN", 18, "krZYRSwitch18q", "ZYR Korvid switchQN 18", 793},
    {"SwitchQN", 10, "krZYRSwitch10q", "ZYR Korvid switchQN 10", 0},
    // Identities of no switch model.
    {"SwitchQNV2", 12, "", "", 0},
    {"SwitchQNV2", kUnsent, "", "", 0},
    {"SwitchQN", 0, "", "", 0},
    {"SwitchQN", 12, "", "", 0},
    {"switchqn", 18, "", "", 0},
    {"Switch8", 8, "", "", 0},
    {"Switch8PR ", 8, "", "", 0},
    {"", 8, "", "", 0},
};

// The port count is part of the trace because one model text stands in several identities.
std::string Describe(const Identity& identity)
{
    return std::string(identity.pollModel) + " " + std::to_string(identity.portCount);
}

TEST(krZyrSwitchModels, EachIdentityMapsToItsRowAndUnknownToNone)
{
    for (const Identity& identity : kIdentities)
    {
        SCOPED_TRACE(Describe(identity));
        const krZyrSwitchModel* row =
            krZyrSwitchModels::FindByPollReply(identity.pollModel, identity.portCount);
        if (std::string(identity.className).empty())
        {
            EXPECT_EQ(row, nullptr);
            // There is no row to read for an unknown identity, so the checks below must be
            // skipped.
            continue;
        }
        // An assertion, not an expectation, as the next lines dereference the row. A failure here
        // ends the test and leaves the later identities untried.
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->className, identity.className);
        EXPECT_STREQ(row->itemType, identity.itemType);
        // Compares addresses: each lookup has to return the very same table entry, not just one
        // with equal fields.
        EXPECT_EQ(krZyrSwitchModels::FindByClass(identity.className), row);
        EXPECT_EQ(krZyrSwitchModels::FindByItemType(identity.itemType), row);
        // Several rows have platform 0, so that value cannot identify one of them.
        if (identity.platform != 0)
        {
            EXPECT_EQ(krZyrSwitchModels::FindByPlatform(identity.platform), row);
        }
    }
}

TEST(krZyrSwitchModels, OtherKeysFindNoRow)
{
    // krZYRSwitchV2 and krZYRSwitchV3 are class names of families, which have no model row of
    // their own. The lower case name shows that case counts.
    for (const char* text : {"krZYRNode8", "krZYRSwitchV2", "krZYRSwitchV3", "krzyrswitch8pr", ""})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(krZyrSwitchModels::FindByClass(text), nullptr);
    }
    for (const char* text : {"ZYR Korvid node8", "ZYR Korvid switch8", "zyr korvid switch8 pr",
                             "ZYR Korvid switch8 PR ", "Unknown", ""})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(krZyrSwitchModels::FindByItemType(text), nullptr);
    }
    // 775 and 12303 lie right beside the real codes 776 and 12302. The last value is 776 with the
    // top bit set, which must not be masked away. 0 finds nothing although rows carry it.
    for (const unsigned short platform : {0, 1, 264, 775, 12303, 0x8000 + 776})
    {
        SCOPED_TRACE(platform);
        EXPECT_EQ(krZyrSwitchModels::FindByPlatform(platform), nullptr);
    }
    for (const char* text : {"switch8PR", "Switch", "Node8", ""})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(krZyrSwitchModels::FindByPollModel(text), nullptr);
    }
}

// The dispatcher reads these fields by the model text alone, through the text's first row.
TEST(krZyrSwitchModels, RowsOfOneModelTextAgreeOnWhatTheTextDecides)
{
    for (const krZyrSwitchModel& row : krZyrSwitchModels::Table())
    {
        SCOPED_TRACE(row.className);
        // The first row of a text is compared with itself here. The check has its effect on texts
        // with several rows, such as SwitchQN with three and SwitchQNV2 with two.
        const krZyrSwitchModel* first = krZyrSwitchModels::FindByPollModel(row.pollModel);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(row.typeTest, first->typeTest);
        EXPECT_EQ(row.deviceCode, first->deviceCode);
        EXPECT_EQ(row.family, first->family);
        EXPECT_EQ(row.identifiedByAddress, first->identifiedByAddress);
        EXPECT_EQ(row.refreshesStatus, first->refreshesStatus);
    }
}

// What the dispatcher does with each model text's replies.
TEST(krZyrSwitchModels, ModelTextsCarryTheDispatchersRules)
{
    using Test = krZyrSwitchTypeTest;
    using Family = krZyrSwitchFamily;
    const struct
    {
        const char* pollModel;
        Test typeTest;
        // Counts only where typeTest is DeviceCode; the 0 in the other cases is a filler that is
        // never compared.
        int deviceCode;
        Family family;
        bool identifiedByAddress;
        bool readsOnCreation;
        bool refreshesStatus;
    } cases[] = {
        {"Switch8PR", Test::DeviceCode, 8, Family::None, true, false, false},
        {"Switch8TG", Test::DeviceCode, 0xF1, Family::V2, false, true, true},
        {"Switch8PR2", Test::Never, 0, Family::V2, false, true, true},
        {"SwitchQNV2", Test::Family, 0, Family::QNV2, false, false, true},
        {"SwitchQN", Test::Family, 0, Family::V3, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pollModel);
        const krZyrSwitchModel* row = krZyrSwitchModels::FindByPollModel(c.pollModel);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->typeTest, c.typeTest);
        if (c.typeTest == Test::DeviceCode)
        {
            EXPECT_EQ(row->deviceCode, c.deviceCode);
        }
        EXPECT_EQ(row->family, c.family);
        EXPECT_EQ(row->identifiedByAddress, c.identifiedByAddress);
        EXPECT_EQ(row->readsOnCreation, c.readsOnCreation);
        EXPECT_EQ(row->refreshesStatus, c.refreshesStatus);
    }
}

TEST(krZyrSwitchModels, FamiliesAreNamedByTheirClassRecords)
{
    // Wrapping the result in wxString compares the characters; two plain char pointers would be
    // compared by address.
    EXPECT_EQ(wxString(krZyrSwitchModels::GetFamilyClass(krZyrSwitchFamily::V2)), "krZYRSwitchV2");
    EXPECT_EQ(wxString(krZyrSwitchModels::GetFamilyClass(krZyrSwitchFamily::V3)), "krZYRSwitchV3");
    EXPECT_EQ(wxString(krZyrSwitchModels::GetFamilyClass(krZyrSwitchFamily::QNV2)),
              "krZYRSwitchQNV2Base");
    EXPECT_EQ(wxString(krZyrSwitchModels::GetFamilyClass(krZyrSwitchFamily::None)), "");
}

// The Item Type test is a containment test: the switch8 PR2's text contains the switch8 PR's.
TEST(krZyrSwitchModels, ItemTypesContainingAnAddressModelsTextAreTakenWhileNotOnline)
{
    // The match may start anywhere, so text before or after the model's Item Type does no harm,
    // but it keeps to case: "switch8 pr" is not taken.
    const struct
    {
        const char* itemType;
        bool taken;
    } cases[] = {
        {"ZYR Korvid switch8 PR", true},
        {"ZYR Korvid switch8 PR2", true},
        {"My ZYR Korvid switch8 PR", true},
        {"ZYR Korvid switch8 TG", false},
        {"ZYR Korvid switch8 pr", false},
        {"ZYR Korvid switchQN 18", false},
        {"Unknown", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.itemType);
        EXPECT_EQ(krZyrSwitchModels::IsTakenWhileNotOnline(c.itemType), c.taken);
    }
}

// The factory names the switches through the table.
TEST(krZyrSwitchModels, TheFactoryAnswersForEveryRow)
{
    for (const krZyrSwitchModel& row : krZyrSwitchModels::Table())
    {
        SCOPED_TRACE(row.className);
        EXPECT_EQ(krNetworkItemFactory::GetClassForItemType(row.itemType), row.className);
        EXPECT_EQ(krNetworkItemFactory::GetItemTypeOfClass(row.className), row.itemType);
        // A row without a platform code cannot be found by one, so only its class and Item Type
        // are asked for.
        if (row.platform != 0)
        {
            EXPECT_EQ(krNetworkItemFactory::GetClassForPlatform(
                          static_cast<unsigned short>(row.platform)),
                      row.className);
        }
    }
    // Eight is also the number of different class names in kIdentities. A row added to the table
    // fails here until the count is raised, which is the moment to add its identities above.
    EXPECT_EQ(std::distance(krZyrSwitchModels::Table().begin(), krZyrSwitchModels::Table().end()),
              8);
}
} // namespace

// The entries a fixture adds to the context menu of the objects clicked.
#include "../FixtureTestSupport.h"
#include "../RdmDeviceDouble.h"

#include <wx/menu.h>

#include <utility>
#include <vector>

using namespace krTest;

namespace
{
// The test class exists to put back g_SaveRDMMatch: both tests write that global, and a value left
// at true would change which entries a later test in the same process gets.
class krFixtureMenuTest : public FixtureShow
{
protected:
    void TearDown() override
    {
        g_SaveRDMMatch = false;
        FixtureShow::TearDown();
    }
};

TEST_F(krFixtureMenuTest, TheMenuOffersTheEntriesOfASelectedFixture)
{
    // The ids stand in menu order, because the check below compares whole vectors: an entry that
    // is missing, doubled or out of place fails it.
    const std::vector<int> always = {kCreateGroup, kCreateScene, kDuplicate, kReplace,
                                     kUseLocalLibrary};
    auto with = [&](std::vector<int> extra) {
        std::vector<int> ids = always;
        ids.insert(ids.end(), extra.begin(), extra.end());
        return ids;
    };
    struct Case
    {
        const char* name;
        bool selected;
        bool matched;
        bool saveMatches;
        const char* uidText;
        std::vector<int> ids;
    };
    // Select follows from a match alone. Remove needs saving switched on together with a UID text:
    // the row with the absent device has both and gets that one extra entry, while the last two
    // rows lack one of them and get none.
    const Case cases[] = {
        {"not selected", false, true, true, "0102-03040506", {}},
        {"selected", true, false, false, "", always},
        {"matched device", true, true, false, "0102-03040506", with({kSelectRdmDevice})},
        {"matched and saved", true, true, true, "0102-03040506",
         with({kSelectRdmDevice, kRemoveRdmDevice})},
        {"saved, device absent", true, false, true, "0102-03040506*", with({kRemoveRdmDevice})},
        {"saved, no UID", true, false, true, "", always},
        {"UID not saved", true, false, false, "0102-03040506*", always},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_SaveRDMMatch = c.saveMatches;
        krFixture& fixture = AddFixture(1, "1.1");
        RdmDeviceDouble device;
        if (c.matched)
            device.Match(fixture);
        // Set after the match, so the text the menu sees is the one of the case, whatever matching
        // did to it.
        fixture.SetRdmUidText(c.uidText);
        fixture.Select(c.selected, false);

        wxMenu menu;
        fixture.AppendContextMenu(&menu);

        std::vector<int> ids;
        for (const wxMenuItem* item : menu.GetMenuItems())
        {
            ids.push_back(item->GetId());
            EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
        }
        EXPECT_EQ(ids, c.ids);
        // The device is a local of this round and goes before the next one, so the fixture must
        // let go of it first. Removing the fixtures then frees id 1 and address 1.1 for the next
        // case.
        fixture.SetMatchedRdmDevice(nullptr);
        RemoveFixtures();
    }
}

TEST_F(krFixtureMenuTest, TheEntriesHaveTheirTextsAndHelp)
{
    // Saving, a selected fixture and a match together bring out all seven entries, so one menu
    // covers every text.
    g_SaveRDMMatch = true;
    krFixture& fixture = AddFixture(1, "1.1");
    fixture.Select(true, false);
    RdmDeviceDouble device;
    device.Match(fixture);
    wxMenu menu;
    fixture.AppendContextMenu(&menu);

    const std::vector<std::pair<wxString, wxString>> expected = {
        {"Create Group", "Create a group from the selected fixture(s)"},
        {"Create Scene", "Create a scene from the current output with the selected fixture(s)"},
        {"Duplicate Fixture", "Duplicate the selected fixture"},
        {"Replace Fixture(s)", "Replace fixture(s) with another fixture"},
        {"Use Fixture(s) from local Fixture Library",
         "Replace fixture(s) included in the .krl file with the fixture from the local Fixture "
         "Library"},
        {"Select matched RDM Device", "Select the RDM device matched to this fixture"},
        {"Remove matched RDM Device", "Remove the RDM device matched to this fixture"},
    };
    std::vector<std::pair<wxString, wxString>> entries;
    // GetItemLabelText gives the label without mnemonic and accelerator marks, so those are not
    // compared here.
    for (const wxMenuItem* item : menu.GetMenuItems())
        entries.emplace_back(item->GetItemLabelText(), item->GetHelp());
    EXPECT_EQ(entries, expected);
    fixture.SetMatchedRdmDevice(nullptr);
}
} // namespace

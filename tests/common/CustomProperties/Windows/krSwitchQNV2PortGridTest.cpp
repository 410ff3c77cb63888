// The Ethernet port of the TLV-configured switches in the application's property grid: the rows
// each mode shows, the slave-link row, the link speeds a port offers, the Start Universe ranges
// of the filter modes, the trunk VLAN choices and typed texts, and one undo step per edit.
#include "../../KorvidObjects/NodeServicesDouble.h"
#include "../PortTestSupport.h"
#include "../SwitchQNV2PortTestSupport.h"
#include "EventRecorder.h"
#include "PortGridTestSupport.h"

#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseSettings.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "Object/gxEvents.h"

#include <gtest/gtest.h>

#include <wx/propgrid/props.h>

#include <memory>
#include <vector>

namespace
{
using krTest::QNV2PortSwitch;
using Port = krSwitchQNV2PortProperty;

// The node services with an Art-Net filter editor that adds a universe to the list, as the
// dialog does when the user ticks one and closes it.
class FilterEditingServices : public krTest::NodeServicesDouble
{
public:
    // Appends whatever the test has put into added, once per call and without a null check, so
    // added must be set before the editor is opened.
    void EditSwitchPortArtNetFilter(wxWindow* parent, gxObjectWithPropertiesPool* filterList,
                                    const wxString& title) override
    {
        parents.push_back(parent);
        titles.push_back(title);
        filterList->push_back(added);
    }

    // A plain pointer that this class never deletes; the test points it at a universe from
    // GetUniverse.
    gxObjectWithProperties* added = nullptr;
    std::vector<wxWindow*> parents;
    std::vector<wxString> titles;
};

class krSwitchQNV2PortGridTest : public krTest::PortShow
{
protected:
    void SetUp() override
    {
        PortShow::SetUp();
        // The global points into this fixture, so TearDown has to clear it before the fixture and
        // its list are destroyed. It is set before the grid and the switch are created and cleared
        // after both are gone, so they never live without it.
        g_UpdatePropList = &updates;
        grid = std::make_unique<krTest::PortGrid>();
        owner = std::make_unique<QNV2PortSwitch>();
    }

    void TearDown() override
    {
        grid->DestroyFrame();
        owner.reset();
        grid.reset();
        g_UpdatePropList = nullptr;
        PortShow::TearDown();
    }

    // The switch shown in the grid; the port's name.
    wxString Show(int index)
    {
        // The whole switch is shown, whatever the index; the index only picks the name returned.
        // Rows of other ports can be used after one call.
        grid->Show(*owner);
        return owner->Port(index).GetName();
    }

    // Shows the switch again with its rows built anew.
    void ShowAgain()
    {
        // Needed after a test changes a port directly instead of through the grid. It also serves
        // as the first showing, since some tests call it without Show. Fetch row pointers again
        // afterwards, because the old rows are gone.
        grid->Release(*owner);
        grid->grid->DoUpdate();
        grid->Show(*owner);
    }

    // The labels of the rows under the row that are not hidden.
    static std::vector<wxString> ShownChildren(wxPGProperty* row)
    {
        // Looks one level down and reads the flag of each child itself. The rows under Filter and
        // Trunk VLANs therefore need their own call, and they must be flagged too when their
        // parent is hidden.
        std::vector<wxString> shown;
        for (unsigned int i = 0; i < row->GetChildCount(); ++i)
            if (!row->Item(i)->HasFlag(wxPG_PROP_HIDDEN))
                shown.push_back(row->Item(i)->GetLabel());
        return shown;
    }

    static std::vector<wxString> ChoiceLabels(const wxPGProperty* row)
    {
        std::vector<wxString> labels;
        const wxPGChoices& choices = row->GetChoices();
        for (unsigned int i = 0; i < choices.GetCount(); ++i)
            labels.push_back(choices.GetLabel(i));
        return labels;
    }

    // Target of g_UpdatePropList for the length of one test.
    krUpdatePropList updates;
    std::unique_ptr<krTest::PortGrid> grid;
    std::unique_ptr<QNV2PortSwitch> owner;
};

// Walks one port through the modes and checks three levels: the rows under the port, those under
// Filter and those under Trunk VLANs.
TEST_F(krSwitchQNV2PortGridTest, RowsShownPerMode)
{
    const std::vector<wxString> plain = {"Mode", "Link Speed", "Alias"};
    struct Case
    {
        const char* what;
        int mode;
        int filterMode;
        std::vector<wxString> shown;
        std::vector<wxString> filterShown;
        size_t trunkShown;
        const char* value;
    };
    // Auto and Third Party Link are given filter mode 2 and still show no filter rows, so the port
    // mode decides first and the filter mode only matters under Fixed VLAN. The 16 trunk rows are
    // Untagged and Tagged 1 to 15.
    const Case cases[] = {
        {"Disabled", Port::Disabled, 0, plain, {}, 0, "Disabled"},
        {"Auto", Port::Auto, 2, plain, {}, 0, "Auto"},
        {"Fixed VLAN, no filter",
         Port::FixedVLAN,
         Port::FilterDisabled,
         {"Mode", "VLAN", "Link Speed", "Filter", "Alias"},
         {"Filter Mode"},
         0,
         "Fixed VLAN 7"},
        {"Fixed VLAN, IGMP",
         Port::FixedVLAN,
         Port::FilterIGMP,
         {"Mode", "VLAN", "Link Speed", "Filter", "Alias"},
         {"Filter Mode"},
         0,
         "Fixed VLAN 7"},
        {"Fixed VLAN, Art-Net",
         Port::FixedVLAN,
         Port::FilterArtNetOnly,
         {"Mode", "VLAN", "Link Speed", "Filter", "Alias"},
         {"Filter Mode", "Start Universe", "Number of Universes"},
         0,
         "Fixed VLAN 7"},
        {"Fixed VLAN, sACN",
         Port::FixedVLAN,
         Port::FilterSacnOnly,
         {"Mode", "VLAN", "Link Speed", "Filter", "Alias"},
         {"Filter Mode", "Start Universe", "Number of Universes"},
         0,
         "Fixed VLAN 7"},
        {"Fixed VLAN, Block MA-Net",
         Port::FixedVLAN,
         Port::FilterBlockMANet,
         {"Mode", "VLAN", "Link Speed", "Filter", "Alias"},
         {"Filter Mode"},
         0,
         "Fixed VLAN 7"},
        {"Fixed Trunk", Port::FixedTrunk, 0, plain, {}, 0, "Fixed Trunk"},
        {"Third Party Link",
         Port::ThirdPartyLink,
         2,
         {"Mode", "Link Speed", "Trunk VLANs", "Alias"},
         {},
         16,
         "Third Party Link"},
        {"LAG", Port::LAG, 0, plain, {}, 0, "Link Aggregation, bond with Front Port 2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Port& port = owner->Port(2);
        port.SetMode(c.mode);
        // Set in every case, yet only the Fixed VLAN texts may show the 7.
        port.SetVLANNumber(7);
        port.SetFilterMode(c.filterMode);
        ShowAgain();
        wxPGProperty* row = grid->Row(port.GetName());
        ASSERT_TRUE(row);
        // All rows exist in every mode, which lets the checks below reach them by fixed index. It
        // is asserted because those indexes would be wrong with any other count.
        ASSERT_EQ(row->GetChildCount(), static_cast<unsigned int>(Port::RowCount));
        EXPECT_EQ(row->GetLabel(), "Front Port 3");
        EXPECT_EQ(row->GetValueAsString(), c.value);
        EXPECT_FALSE(row->IsExpanded());
        EXPECT_EQ(ShownChildren(row), c.shown);
        EXPECT_EQ(ShownChildren(row->Item(Port::RowFilter)), c.filterShown);
        EXPECT_EQ(ShownChildren(row->Item(Port::RowTrunk)).size(), c.trunkShown);
        // LAG is missing from the choices even in the case where the port is in that mode: the row
        // can show it but does not offer it.
        EXPECT_EQ(ChoiceLabels(row->Item(Port::RowMode)),
                  (std::vector<wxString>{"Disabled", "Auto", "Fixed VLAN", "Fixed Trunk",
                                         "Third Party Link"}));
    }
}

TEST_F(krSwitchQNV2PortGridTest, ModeEditsShowTheirRows)
{
    const wxString name = Show(0);
    // The cast matters: wxVariant holds integers as long, and an enum value does not pick that
    // constructor by itself.
    grid->Edit(name, "Mode", static_cast<long>(Port::FixedVLAN));
    EXPECT_EQ(owner->Port(0).GetMode(), Port::FixedVLAN);
    EXPECT_EQ(ShownChildren(grid->Row(name)),
              (std::vector<wxString>{"Mode", "VLAN", "Link Speed", "Filter", "Alias"}));
    // No VLAN number was set, so the port shows its initial 1.
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), "Fixed VLAN 1");

    // A dot in the child name leads to a nested row, here Filter Mode under Filter.
    grid->Edit(name, "Filter.Filter Mode", static_cast<long>(Port::FilterSacnOnly));
    EXPECT_EQ(owner->Port(0).GetFilterMode(), Port::FilterSacnOnly);
    EXPECT_EQ(ShownChildren(grid->Row(name, "Filter")),
              (std::vector<wxString>{"Filter Mode", "Start Universe", "Number of Universes"}));
    grid->Edit(name, "Filter.Start Universe", 300L);
    grid->Edit(name, "Filter.Number of Universes", 4L);
    EXPECT_EQ(owner->Port(0).GetStartUniverse(), 300);
    EXPECT_EQ(owner->Port(0).GetUniverseCount(), 4);

    grid->Edit(name, "Mode", static_cast<long>(Port::ThirdPartyLink));
    EXPECT_EQ(ShownChildren(grid->Row(name)),
              (std::vector<wxString>{"Mode", "Link Speed", "Trunk VLANs", "Alias"}));
    EXPECT_EQ(ShownChildren(grid->Row(name, "Trunk VLANs")).size(), 16u);

    // Comes after Fixed VLAN and Third Party Link, so the rows of both must be hidden again.
    grid->Edit(name, "Mode", static_cast<long>(Port::FixedTrunk));
    EXPECT_EQ(ShownChildren(grid->Row(name)),
              (std::vector<wxString>{"Mode", "Link Speed", "Alias"}));

    grid->Edit(name, "Link Speed", static_cast<long>(Port::Speed10MBit));
    grid->Edit(name, "Alias", "Desk");
    EXPECT_EQ(owner->Port(0).GetLinkSpeed(), Port::Speed10MBit);
    EXPECT_EQ(grid->Row(name)->GetLabel(), "Front Port 1 (Desk)");
    // The port row's own text changes nothing.
    grid->Edit(name, "", "Auto");
    // "Auto" is a valid mode label, so a port row that took typed text would have left Fixed Trunk
    // here.
    EXPECT_EQ(owner->Port(0).GetMode(), Port::FixedTrunk);
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), "Fixed Trunk");
}

TEST_F(krSwitchQNV2PortGridTest, ModeEditTellsTheSwitchObservers)
{
    const wxString name = Show(0);
    krTest::EventRecorder observer;
    // Added after the switch is shown, so that only the edits are counted.
    owner->AddReference(&observer);
    // Measures how many notices any grid edit causes. The mode edit must give one more: if this
    // edit gives 1, that one gives 2. The events are cleared in between to keep the two counts
    // apart.
    grid->Edit(name, "Link Speed", static_cast<long>(Port::Speed100MBit));
    const size_t afterOtherEdit = observer.Count(gxEVT_OBJECT_CHANGED);
    observer.events.clear();
    grid->Edit(name, "Mode", static_cast<long>(Port::FixedTrunk));
    // The port's own notice comes on top of the grid's.
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_CHANGED), afterOtherEdit + 1);
    // The recorder is local while the switch lives until TearDown, so it must be taken off before
    // it goes out of scope.
    owner->RemoveReference(&observer);
}

TEST_F(krSwitchQNV2PortGridTest, SlaveLinkIsOneDisabledRow)
{
    // The slave link shows this number as its VLAN, not the port's own VLAN number.
    owner->controlVLAN = 99;
    // The argument chooses between main and backup; false does not switch the slave link off. Port
    // 3 becomes "Slave Backup" that way, and SetDefault is what ends the slave state below.
    owner->Port(2).SetSlaveLink(true);
    owner->Port(3).SetSlaveLink(false);
    const wxString name = Show(2);
    wxPGProperty* row = grid->Row(name);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetLabel(), "Front Port 3 - Slave Main");
    EXPECT_EQ(row->GetValueAsString(), "Fixed VLAN 99");
    EXPECT_FALSE(row->IsEnabled());
    // A slave link has no child rows at all, unlike the other modes, which keep theirs and hide
    // them.
    EXPECT_EQ(row->GetChildCount(), 0u);
    EXPECT_EQ(grid->Row(owner->Port(3).GetName())->GetLabel(), "Front Port 4 - Slave Backup");

    owner->Port(2).SetDefault();
    ShowAgain();
    // Fetched again because ShowAgain has replaced the row. The name still fits, since only the
    // label changed.
    row = grid->Row(name);
    EXPECT_TRUE(row->IsEnabled());
    EXPECT_EQ(row->GetLabel(), "Front Port 3");
    EXPECT_EQ(row->GetValueAsString(), "Auto");
    EXPECT_EQ(ShownChildren(row), (std::vector<wxString>{"Mode", "Link Speed", "Alias"}));
}

TEST_F(krSwitchQNV2PortGridTest, LinkSpeedChoicesPerPortKind)
{
    // Set before showing so that the row has to display a stored speed other than its default.
    owner->Port(8).SetLinkSpeed(Port::Speed1GBit);
    Show(0);
    EXPECT_EQ(ChoiceLabels(grid->Row(owner->Port(0).GetName(), "Link Speed")),
              (std::vector<wxString>{"Auto", "100 MBit", "10 MBit"}));
    wxPGProperty* x1 = grid->Row(owner->Port(8).GetName(), "Link Speed");
    EXPECT_EQ(ChoiceLabels(x1), (std::vector<wxString>{"1.0Gb", "Max: 2.5Gb"}));
    EXPECT_EQ(x1->GetValueAsString(), "1.0Gb");
    // The same SpeedAuto value reads "Auto" on the first port and "Max: 2.5Gb" here, so labels
    // depend on the kind of port while the stored value does not.
    grid->Edit(owner->Port(8).GetName(), "Link Speed", static_cast<long>(Port::SpeedAuto));
    EXPECT_EQ(owner->Port(8).GetLinkSpeed(), Port::SpeedAuto);
    EXPECT_EQ(grid->Row(owner->Port(8).GetName(), "Link Speed")->GetValueAsString(), "Max: 2.5Gb");
}

TEST_F(krSwitchQNV2PortGridTest, StartUniverseRangeFollowsFilterModeAndArtNetHex)
{
    struct Case
    {
        const char* what;
        int filterMode;
        bool hex;
        long base, min, max;
        const char* shown;
    };
    // Art-Net runs from 0 to 0x7FFF in hexadecimal and from 1 to 32768 in decimal, but the stored
    // number is not shifted: 0x7FFF shows as "7FFF" or "32767". sACN ignores the hexadecimal
    // setting and is always decimal, 1 to 64999.
    const Case cases[] = {
        {"Art-Net, hexadecimal", Port::FilterArtNetOnly, true, wxPG_BASE_HEX, 0, 0x7FFF, "7FFF"},
        {"Art-Net, decimal", Port::FilterArtNetOnly, false, wxPG_BASE_DEC, 1, 32768, "32767"},
        {"sACN, hexadecimal setting", Port::FilterSacnOnly, true, wxPG_BASE_DEC, 1, 64999, "32767"},
        {"sACN", Port::FilterSacnOnly, false, wxPG_BASE_DEC, 1, 64999, "32767"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Must be set before ShowAgain, because the rows take their base and range from it when
        // they are built.
        g_ArtNetHex = c.hex;
        Port& port = owner->Port(1);
        port.SetMode(Port::FixedVLAN);
        port.SetFilterMode(c.filterMode);
        // 32767 lies within all four ranges, so differences in the shown text come from the base
        // alone.
        port.SetStartUniverse(0x7FFF);
        ShowAgain();
        wxPGProperty* start = grid->Row(port.GetName(), "Filter.Start Universe");
        ASSERT_TRUE(start);
        EXPECT_FALSE(start->HasFlag(wxPG_PROP_HIDDEN));
        EXPECT_EQ(start->GetAttribute(wxPG_UINT_BASE).GetLong(), c.base);
        EXPECT_EQ(start->GetAttribute(wxPG_ATTR_MIN).GetLong(), c.min);
        EXPECT_EQ(start->GetAttribute(wxPG_ATTR_MAX).GetLong(), c.max);
        EXPECT_EQ(start->GetValueAsString(), c.shown);
    }

    // Changing the filter mode in the grid changes the range at once.
    g_ArtNetHex = true;
    const wxString name = owner->Port(1).GetName();
    // The port is still in sACN mode from the last case, so this edit has to lower the maximum
    // from 64999 to 32767 and change the base from decimal to hexadecimal.
    grid->Edit(name, "Filter.Filter Mode", static_cast<long>(Port::FilterArtNetOnly));
    wxPGProperty* start = grid->Row(name, "Filter.Start Universe");
    EXPECT_EQ(start->GetAttribute(wxPG_ATTR_MAX).GetLong(), 0x7FFF);
    EXPECT_EQ(start->GetAttribute(wxPG_UINT_BASE).GetLong(), wxPG_BASE_HEX);
    // This filter mode has no universe range, so both universe rows must go. The row pointer from
    // above stays usable because an edit hides rows without rebuilding them.
    grid->Edit(name, "Filter.Filter Mode", static_cast<long>(Port::FilterQuillTxOnly));
    EXPECT_TRUE(start->HasFlag(wxPG_PROP_HIDDEN));
    EXPECT_TRUE(grid->Row(name, "Filter.Number of Universes")->HasFlag(wxPG_PROP_HIDDEN));
}

TEST_F(krSwitchQNV2PortGridTest, TrunkChoicesAndTypedTexts)
{
    // Added before the switch is shown, so that the choices can carry the name.
    krTest::AddPoolVLAN(pool, 12, "Stage");
    owner->Port(5).SetMode(Port::ThirdPartyLink);
    // Entry 0 is the Untagged row and entry n the row "Tagged n", so 300 appears under "Tagged 1".
    owner->Port(5).SetTrunkEntry(0, 12);
    owner->Port(5).SetTrunkEntry(1, 300);
    const wxString name = Show(5);
    wxPGProperty* untagged = grid->Row(name, "Trunk VLANs.Untagged");
    ASSERT_TRUE(untagged);
    const std::vector<wxString> labels = ChoiceLabels(untagged);
    // "None" plus the VLANs 1 to 4094. The position equals the VLAN number, and a named VLAN keeps
    // its place: Stage stands at 12, not at the top.
    ASSERT_EQ(labels.size(), 4095u);
    EXPECT_EQ(labels[0], "None");
    EXPECT_EQ(labels[11], "VLAN 11");
    EXPECT_EQ(labels[12], "Stage (VLAN 12)");
    EXPECT_EQ(labels[4094], "VLAN 4094");
    EXPECT_EQ(untagged->GetValueAsString(), "Stage (VLAN 12)");
    EXPECT_EQ(grid->Row(name, "Trunk VLANs.Tagged 1")->GetValueAsString(), "VLAN 300");
    EXPECT_EQ(grid->Row(name, "Trunk VLANs.Tagged 15")->GetValueAsString(), "None");
    EXPECT_EQ(ChoiceLabels(grid->Row(name, "Trunk VLANs.Tagged 15")).size(), 4095u);

    struct Case
    {
        const char* typed;
        int stored;
        const char* shown;
    };
    // Texts are matched as a number, a pool name or a full choice label. "40 tagged" counts by its
    // leading number, while "Backstage" must not match Stage by part of its name and gives 0. Both
    // texts that store 0 follow a case with another value, so the 0 cannot be a leftover.
    const Case cases[] = {
        {"12", 12, "Stage (VLAN 12)"}, {"Stage", 12, "Stage (VLAN 12)"},
        {"VLAN 7", 7, "VLAN 7"},       {"Backstage", 0, "None"},
        {"40 tagged", 40, "VLAN 40"},  {"Stage (VLAN 12)", 12, "Stage (VLAN 12)"},
        {"None", 0, "None"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        grid->Edit(name, "Trunk VLANs.Tagged 4", c.typed);
        EXPECT_EQ(owner->Port(5).GetTrunkList()[4], c.stored);
        EXPECT_EQ(grid->Row(name, "Trunk VLANs.Tagged 4")->GetValueAsString(), c.shown);
    }
    // Seven edits of entry 4 must not have touched the untagged entry.
    EXPECT_EQ(owner->Port(5).GetTrunkList()[0], 12);
}

TEST_F(krSwitchQNV2PortGridTest, VLANRowTakesNamesAndNumbers)
{
    // Kept to check that the port selects this very object and not merely its number.
    krVLAN* stage = krTest::AddPoolVLAN(pool, 12, "Stage");
    owner->Port(0).SetMode(Port::FixedVLAN);
    owner->Port(0).SetVLANNumber(12);
    const wxString name = Show(0);
    // Nothing is selected yet, so the number shows.
    EXPECT_EQ(grid->Row(name, "VLAN")->GetValueAsString(), "12");
    // Only VLANs from the pool are offered here, unlike the trunk rows, which list every number.
    EXPECT_EQ(ChoiceLabels(grid->Row(name, "VLAN")), std::vector<wxString>{"Stage"});

    // Choosing by name sets the selection as well as the number, so the row changes from "12" to
    // "Stage" although the number stays 12.
    grid->Edit(name, "VLAN", "Stage");
    EXPECT_EQ(owner->Port(0).GetVLANNumber(), 12);
    EXPECT_EQ(owner->Port(0).GetSelectedVlan(), stage);
    EXPECT_EQ(grid->Row(name, "VLAN")->GetValueAsString(), "Stage");

    // No pool VLAN has the number 9, so it is stored as typed and the earlier selection must be
    // dropped, or the row would go on showing "Stage".
    grid->Edit(name, "VLAN", "9");
    EXPECT_EQ(owner->Port(0).GetVLANNumber(), 9);
    EXPECT_EQ(owner->Port(0).GetSelectedVlan(), nullptr);
    EXPECT_EQ(grid->Row(name, "VLAN")->GetValueAsString(), "9");
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), "Fixed VLAN 9");
}

TEST_F(krSwitchQNV2PortGridTest, GridEditIsUndone)
{
    owner->Port(4).SetMode(Port::ThirdPartyLink);
    const wxString name = Show(4);
    grid->Edit(name, "Trunk VLANs.Tagged 2", "77");
    grid->Edit(name, "Mode", static_cast<long>(Port::FixedVLAN));
    // The trunk entry outlives the change to a mode that hides the trunk rows.
    EXPECT_EQ(owner->Port(4).GetTrunkList()[2], 77);
    EXPECT_EQ(owner->Port(4).GetMode(), Port::FixedVLAN);

    // Undo goes backwards: first the mode, with the trunk entry still 77, then the trunk entry,
    // back to 0.
    grid->Undo();
    EXPECT_EQ(owner->Port(4).GetMode(), Port::ThirdPartyLink);
    EXPECT_EQ(owner->Port(4).GetTrunkList()[2], 77);
    grid->Undo();
    EXPECT_EQ(owner->Port(4).GetTrunkList()[2], 0);
    // One redo brings back only the first edit, the trunk entry.
    grid->Redo();
    EXPECT_EQ(owner->Port(4).GetTrunkList()[2], 77);
}

TEST_F(krSwitchQNV2PortGridTest, ArtNetFilterEditorIsOneUndoStep)
{
    FilterEditingServices services;
    services.added = krUniverse::GetUniverse(9, krUNIVERSE_ARTNET);
    Port& port = owner->Port(1);
    Show(1);
    // Taken after showing the switch, so that only the editor's own step is counted.
    const size_t steps = grid->undo.GetUndoList().size();
    wxCommandEvent click(wxEVT_BUTTON);
    // The click goes straight to the port with no row given, and the port must report it as
    // handled. The grid passed in is expected to become the parent of the editor.
    EXPECT_TRUE(port.OnEvent(grid->grid, nullptr, click));
    EXPECT_EQ(services.titles, std::vector<wxString>{"Art-Net Filter"});
    EXPECT_EQ(services.parents, std::vector<wxWindow*>{grid->grid});
    EXPECT_EQ(port.GetFilterUniverses(), gxObjectWithPropertiesPool{services.added});
    EXPECT_EQ(grid->undo.GetUndoList().size(), steps + 1);

    grid->Undo();
    // The list was empty before the editor added its one universe, so a single undo must leave it
    // empty again.
    EXPECT_TRUE(port.GetFilterUniverses().empty());
}
} // namespace

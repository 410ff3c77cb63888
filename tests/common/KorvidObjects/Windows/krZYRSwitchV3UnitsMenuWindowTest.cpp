// The menus of a QN switch's slave units: the command that removes the last unit and the views
// of the units' ports.
#include "KorvidObjects/NetworkItems/krZYRNode4qSlave.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/NetworkItems/krZYRNodeQN4V.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch10q.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch10qV2.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <string>
#include <vector>

namespace
{
const std::string kRemoveLastSlave =
    "6111 Remove Last Slave Unit | Remove the last slave unit from this switch";

// The items of the menu, a submenu's items after its label, as "id label", a disabled one
// marked.
std::vector<std::string> Describe(const wxMenu& menu)
{
    std::vector<std::string> lines;
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (const wxMenu* sub = item->GetSubMenu())
        {
            lines.push_back(item->GetItemLabelText().utf8_string() + " >");
            for (const std::string& line : Describe(*sub))
                lines.push_back("  " + line);
            continue;
        }
        std::string line = item->GetItemLabelText().utf8_string();
        if (item->IsEnabled())
            line = std::to_string(item->GetId()) + " " + line;
        else
            line += " (disabled)";
        if (!item->GetHelp().empty() && item->GetId() == krZYRSwitchV3::kRemoveLastSlaveId)
            line += " | " + item->GetHelp().utf8_string();
        lines.push_back(line);
    }
    return lines;
}

bool HasRemoveLastSlave(krZYRSwitchV3& sw)
{
    wxMenu menu;
    sw.AppendContextMenu(&menu);
    const std::vector<std::string> lines = Describe(menu);
    return !lines.empty() && lines.front() == kRemoveLastSlave;
}

// Each port of the unit in slot can take over, as an output.
void MakeOutputs(krZYRSwitchQNUnits& sw, int slot)
{
    for (int index = 0; index < sw.GetSlavePortCount(slot); ++index)
        sw.GetSlavePort(slot, index)->SetPortFromString("o,a1");
}

TEST(krZYRSwitchV3UnitsMenu, RemoveLastSlaveUnitIsOfferedOnlyWithAUnitToRemove)
{
    krZYRNodeQN4V node;
    EXPECT_FALSE(HasRemoveLastSlave(node));
    ASSERT_TRUE(node.AddSlaveNode(new krZYRNode8q, wxEmptyString));
    EXPECT_TRUE(HasRemoveLastSlave(node));

    wxCommandEvent choice(wxEVT_MENU, krZYRSwitchV3::kRemoveLastSlaveId);
    node.OnContextResult(choice, nullptr);
    EXPECT_EQ(node.GetSlaveCount(), 1);
    EXPECT_TRUE(node.GetSlave(0)->IsBuiltIn());
    EXPECT_FALSE(HasRemoveLastSlave(node));

    krZYRSwitch10q sw;
    EXPECT_FALSE(HasRemoveLastSlave(sw));
    ASSERT_TRUE(sw.AddSlaveNode(new krZYRNode4qSlave, wxEmptyString));
    EXPECT_TRUE(HasRemoveLastSlave(sw));
    sw.OnContextResult(choice, nullptr);
    EXPECT_EQ(sw.GetSlaveCount(), 0);
}

// Each unit's views follow its disabled "Slave" line. The views are numbered by the units'
// ports taken slot by slot, except that the numbers of "Remove Last Slave Unit" and "TLV Test"
// are passed over: used to go wrong, the second port's view carried one of them and removed a
// unit or ran the TLV test instead.
TEST(krZYRSwitchV3UnitsMenu, ViewOutputItemsFollowEachUnitAndPassOverTheSwitchCommands)
{
    krZYRSwitch10q sw;
    ASSERT_TRUE(sw.AddSlaveNode(new krZYRNode4qSlave, wxEmptyString));
    ASSERT_TRUE(sw.AddSlaveNode(new krZYRNode4qSlave, wxEmptyString));
    MakeOutputs(sw, 0);
    MakeOutputs(sw, 1);
    EXPECT_TRUE(sw.HasViewOutput());

    wxMenu menu;
    EXPECT_EQ(sw.AppendViewOutputMenu(&menu, krID_VIEW_PORT), krID_VIEW_PORT + 10);
    EXPECT_EQ(Describe(menu), (std::vector<std::string>{
                                  "Slave A (disabled)",
                                  "6110 View Port 1",
                                  "6113 View Port 2",
                                  "6114 View Port 3",
                                  "6115 View Port 4",
                                  "Slave B (disabled)",
                                  "6116 View Port 1",
                                  "6117 View Port 2",
                                  "6118 View Port 3",
                                  "6119 View Port 4",
                              }));

    // A view chosen from the menu leaves the units attached.
    wxCommandEvent view(wxEVT_MENU, 6113);
    sw.OnContextResult(view, nullptr);
    EXPECT_EQ(sw.GetSlaveCount(), 2);

    // Views numbered past the commands move up by both.
    wxMenu elsewhere;
    EXPECT_EQ(sw.AppendViewOutputMenu(&elsewhere, 7000), 7010);
}

// A switch configured by TLV offers "TLV Test" under its own number, and the views of its
// unit's ports pass over it.
TEST(krZYRSwitchV3UnitsMenu, TlvTestKeepsItsNumberBesideTheViews)
{
    krZYRSwitch10qV2 sw;
    ASSERT_TRUE(sw.AddSlaveNode(new krZYRNode4qSlave, wxEmptyString));
    MakeOutputs(sw, 0);
    wxMenu commands;
    sw.AppendContextMenu(&commands);
    const wxMenuItem* test = commands.FindItem(krZYRSwitchQNUnits::kTlvTestId);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->GetItemLabelText(), "TLV Test");

    wxMenu views;
    sw.AppendViewOutputMenu(&views, krID_VIEW_PORT);
    EXPECT_EQ(Describe(views), (std::vector<std::string>{"Slave A (disabled)", "6110 View Port 1",
                                                         "6113 View Port 2", "6114 View Port 3",
                                                         "6115 View Port 4"}));
}
} // namespace

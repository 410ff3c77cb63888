// A switch's port mirroring in the application's property grid: the collapsed main row with
// "Monitor Port" and the per-port direction rows, the monitor port's own disabled row, the
// rows that change with the monitor port, undo, and edits that leave the switch unmodified.
#include "../PortTestSupport.h"
#include "../SwitchMonitorTestSupport.h"
#include "PortGridTestSupport.h"

#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>
#include <wx/xml/xml.h>

#include <memory>

namespace
{
using krTest::kMirrorName;
using krTest::MirrorSwitch;

// Shows a switch's port mirroring in a property grid and checks that the main row, the "Monitor
// Port" choice and the port rows agree with the mirror object after showing, editing, undo and
// redo. ShowSwitch gives the ports known directions, so the tests can work out what a row should
// show from its number. Edits go in through the view by row name, and results are read from both
// the mirror and the rows. Rows are numbered from 1, the mirror's ports from 0, and a monitor port
// of -1 means mirroring is off.
class krSwitchMonitorGridTest : public krTest::PortShow
{
protected:
    void SetUp() override
    {
        PortShow::SetUp();
        view = std::make_unique<krTest::PortGrid>();
    }

    void TearDown() override
    {
        // Rows and undo steps go before the switch they act on, and the view goes after it.
        view->DestroyFrame();
        view->undo.Clear();
        owner.reset();
        view.reset();
        PortShow::TearDown();
    }

    // A switch of that many ports, its port k (0-based) mirrored in direction k % 4, shown.
    MirrorSwitch& ShowSwitch(int ports, int monitorPort)
    {
        owner = std::make_unique<MirrorSwitch>(ports);
        owner->mirror.SetMonitorPort(monitorPort);
        // The monitor port gets a direction too, which its row does not show while it reads
        // "Monitor". With monitor port 2, Port 3 holds 2 % 4 = 2 and shows it once another port
        // takes over.
        for (int i = 0; i < ports; ++i)
            owner->mirror.SetDirection(i, i % 4);
        view->Show(*owner);
        return *owner;
    }

    wxPGProperty* MainRow() const { return view->Row(kMirrorName); }
    wxPGProperty* MonitorRow() const { return view->Row(kMirrorName, "Monitor Port"); }
    wxPGProperty* PortsRow() const { return view->Row(kMirrorName, "Ports"); }
    wxPGProperty* PortRow(int number) const
    {
        return view->Row(kMirrorName, wxString::Format("Ports.Port %d", number));
    }

    // Reads the row's own flag, so a row under a hidden parent counts as hidden only if the hiding
    // was passed down to it.
    static bool Hidden(const wxPGProperty* row) { return row->HasFlag(wxPG_PROP_HIDDEN); }

    // The row offers the four directions and shows the direction.
    static void ExpectDirectionRow(wxPGProperty* row, int direction)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; here it keeps a
        // missing row from being dereferenced.
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->IsEnabled());
        const wxPGChoices& choices = row->GetChoices();
        ASSERT_EQ(choices.GetCount(), 4u);
        EXPECT_EQ(choices.GetLabel(0), "Off");
        EXPECT_EQ(choices.GetLabel(3), "In/Out");
        EXPECT_EQ(choices.GetValue(3), 3);
        EXPECT_EQ(row->GetValueAsString(0), krSwitchMonitorProperty::DirectionLabel(direction));
    }

    static void ExpectMonitorRow(wxPGProperty* row)
    {
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->IsEnabled());
        // The monitor port's row has a choice list of its own with a single entry, so no direction
        // can be picked there.
        ASSERT_EQ(row->GetChoices().GetCount(), 1u);
        EXPECT_EQ(row->GetChoices().GetLabel(0), "Monitor");
        EXPECT_EQ(row->GetValueAsString(0), "Monitor");
    }

    std::unique_ptr<krTest::PortGrid> view;
    std::unique_ptr<MirrorSwitch> owner;
};

TEST_F(krSwitchMonitorGridTest, MirroringOffShowsOnlyTheDisabledMonitorPortChoice)
{
    ShowSwitch(10, -1);
    wxPGProperty* main = MainRow();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetLabel(), "Port Mirror");
    EXPECT_EQ(main->GetValueAsString(0), "");
    EXPECT_FALSE(main->IsExpanded());
    EXPECT_FALSE(main->GetHelpString().empty());
    ASSERT_TRUE(MonitorRow());
    EXPECT_FALSE(Hidden(MonitorRow()));
    EXPECT_EQ(MonitorRow()->GetValueAsString(0), "Disabled");
    const wxPGChoices& choices = MonitorRow()->GetChoices();
    // "Disabled" comes first with value -1, then one entry per port, so entry i holds i - 1: entry
    // 10 is "Port 10" with value 9.
    ASSERT_EQ(choices.GetCount(), 11u);
    EXPECT_EQ(choices.GetValue(0), -1);
    EXPECT_EQ(choices.GetLabel(10), "Port 10");
    EXPECT_EQ(choices.GetValue(10), 9);
    ASSERT_TRUE(PortsRow());
    EXPECT_TRUE(Hidden(PortsRow()));
    EXPECT_TRUE(Hidden(PortRow(1)));
    EXPECT_FALSE(PortRow(11));
}

TEST_F(krSwitchMonitorGridTest, MonitorPortRowIsDisabledAndShowsMonitorOnly)
{
    ShowSwitch(10, 2);
    EXPECT_EQ(MainRow()->GetValueAsString(0), "Monitor with Port 3");
    EXPECT_EQ(MonitorRow()->GetValueAsString(0), "Port 3");
    EXPECT_FALSE(Hidden(PortsRow()));
    ExpectMonitorRow(PortRow(3));
    for (int number : {1, 2, 4, 10})
    {
        SCOPED_TRACE(number);
        // Port 4 expects 3 % 4 = 3 and Port 10 expects 9 % 4 = 1.
        ExpectDirectionRow(PortRow(number), (number - 1) % 4);
        EXPECT_FALSE(Hidden(PortRow(number)));
        EXPECT_EQ(PortRow(number)->GetHelpString(), wxString::Format("Front Port %d", number));
    }
    EXPECT_FALSE(PortRow(11));
}

TEST_F(krSwitchMonitorGridTest, EighteenPortSwitchListsEighteenPortRows)
{
    ShowSwitch(18, 17);
    EXPECT_EQ(PortsRow()->GetChildCount(), 18u);
    ExpectMonitorRow(PortRow(18));
    // Port 17 has index 16, and 16 % 4 = 0, so it shows the first direction.
    ExpectDirectionRow(PortRow(17), 0);
}

TEST_F(krSwitchMonitorGridTest, ChangingTheMonitorPortEnablesTheOldRowAndDisablesTheNew)
{
    MirrorSwitch& mirrored = ShowSwitch(10, 2);
    // The edit carries the choice's value, not its place in the list: 4 is Port 5.
    view->Edit(kMirrorName, "Monitor Port", wxVariant(4L));
    EXPECT_EQ(mirrored.mirror.GetMonitorPort(), 4);
    EXPECT_EQ(MainRow()->GetValueAsString(0), "Monitor with Port 5");
    // Port 3 shows the direction 2 it held all along, so being the monitor port did not overwrite
    // it.
    ExpectDirectionRow(PortRow(3), 2);
    ExpectMonitorRow(PortRow(5));
    EXPECT_FALSE(mirrored.IsModified());

    view->Edit(kMirrorName, "Monitor Port", wxVariant(-1L));
    EXPECT_EQ(mirrored.mirror.GetMonitorPort(), -1);
    EXPECT_EQ(MainRow()->GetValueAsString(0), "");
    EXPECT_TRUE(Hidden(PortsRow()));
    // Port 5 is an ordinary direction row again even though switching mirroring off has hidden the
    // block.
    ExpectDirectionRow(PortRow(5), 0);

    // Value 0 is Port 1, not "off", and choosing it brings the hidden rows back.
    view->Edit(kMirrorName, "Monitor Port", wxVariant(0L));
    EXPECT_FALSE(Hidden(PortsRow()));
    ExpectMonitorRow(PortRow(1));
    EXPECT_FALSE(mirrored.IsModified());
}

TEST_F(krSwitchMonitorGridTest, DirectionEditIsStoredAndUndoRestoresEverything)
{
    MirrorSwitch& mirrored = ShowSwitch(10, 2);
    const krSwitchMonitorProperty::Directions before = mirrored.mirror.GetDirections();
    view->Edit(kMirrorName, "Ports.Port 7", wxVariant(1L));
    EXPECT_EQ(mirrored.mirror.GetDirection(6), krSwitchMonitorProperty::In);
    // Port 7 becomes the monitor port right after its direction was edited, so undo has to bring
    // back the edited direction first and the original one only with the second step.
    view->Edit(kMirrorName, "Monitor Port", wxVariant(6L));
    EXPECT_FALSE(mirrored.IsModified());
    // Both edits can be undone although neither marks the switch as modified.
    EXPECT_EQ(view->undo.GetUndoList().size(), 2u);

    view->Undo();
    EXPECT_EQ(mirrored.mirror.GetMonitorPort(), 2);
    ExpectMonitorRow(PortRow(3));
    // Only the monitor port has been undone here, so Port 7 shows the edited 1 and not yet its
    // first value, 6 % 4 = 2.
    ExpectDirectionRow(PortRow(7), 1);
    view->Undo();
    EXPECT_EQ(mirrored.mirror.GetDirections(), before);
    ExpectDirectionRow(PortRow(7), 2);
    EXPECT_EQ(MainRow()->GetValueAsString(0), "Monitor with Port 3");

    view->Redo();
    view->Redo();
    EXPECT_EQ(mirrored.mirror.GetMonitorPort(), 6);
    // The redone direction is kept in the mirror although the row now reads "Monitor".
    EXPECT_EQ(mirrored.mirror.GetDirection(6), krSwitchMonitorProperty::In);
    ExpectMonitorRow(PortRow(7));
    EXPECT_FALSE(mirrored.IsModified());
}

TEST_F(krSwitchMonitorGridTest, SettingHiddenByAShowWithoutItShowsNoRows)
{
    owner = std::make_unique<MirrorSwitch>(10);
    wxXmlNode settings(wxXML_ELEMENT_NODE, "Settings");
    // The element has no children, so the mirror finds no setting of its own in it; the rows are
    // still created, but hidden.
    owner->mirror.HandleXmlNode(&settings);
    view->Show(*owner);
    ASSERT_TRUE(MainRow());
    EXPECT_TRUE(Hidden(MainRow()));
    EXPECT_TRUE(Hidden(MonitorRow()));
}

TEST_F(krSwitchMonitorGridTest, WithoutParentSwitchTheBlockIsTheMainRowAlone)
{
    owner = std::make_unique<MirrorSwitch>(10);
    // The parent is cleared before Show, because the rows below the main row are made when the
    // switch is shown.
    owner->mirror.SetParentSwitch(nullptr);
    view->Show(*owner);
    ASSERT_TRUE(MainRow());
    EXPECT_EQ(MainRow()->GetChildCount(), 0u);
}
} // namespace

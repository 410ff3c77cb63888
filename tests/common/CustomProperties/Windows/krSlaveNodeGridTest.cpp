// A switch's slave unit in the application's property grid: the version row and the unit's
// port rows, their colours by the unit's status, and a port edit routed through the unit's
// property with its undo step.
#include "../PortTestSupport.h"
#include "../SlaveUnitTestSupport.h"
#include "PortGridTestSupport.h"

#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>

#include <memory>

namespace
{
using krTest::SlaveUnitSwitch;

// Shows a switch with one four-port slave unit in a property grid and checks both directions: the
// unit's status and version reach the rows, and an edit of a row reaches the one port it stands
// for. Each test starts with ShowSwitch, which builds the switch and shows it, and then finds rows
// by name through VersionRow and PortRow. The grid's rows and the undo steps stand for objects
// inside the switch, so they have to go before the switch does.
const wxColour kGrey(150, 150, 150);
const wxColour kRed(255, 0, 0);

class krSlaveNodeGridTest : public krTest::PortShow
{
protected:
    void SetUp() override
    {
        PortShow::SetUp();
        g_StandardUniverseType = krUNIVERSE_SACN;
        g_ArtNetHex = false;
        view = std::make_unique<krTest::PortGrid>();
    }

    void TearDown() override
    {
        // The rows and undo steps are dropped while the switch still exists, then the switch goes,
        // and the view that held the grid goes last.
        view->DestroyFrame();
        view->undo.Clear();
        owner.reset();
        view.reset();
        PortShow::TearDown();
    }

    // A switch with a four-port unit of that status in slot 2, shown in the grid.
    SlaveUnitSwitch& ShowSwitch(int status, bool builtIn = false)
    {
        // This destroys the switch of an earlier call, so a test that calls twice has to release
        // that one from the grid first, as the colour test does.
        owner = std::make_unique<SlaveUnitSwitch>();
        auto unit = std::make_unique<krZYRNode4qSlave>();
        // Status and built-in flag are set before Attach, because the move leaves unit empty.
        unit->SetStatus(status);
        unit->SetBuiltIn(builtIn);
        owner->Attach(std::move(unit), "Unit C", 2, 4);
        owner->property.SetVersion("2.31");
        view->Show(*owner);
        return *owner;
    }

    krBidirectionalPortProperty& Port(int index)
    {
        // The cast to a reference throws if the port is of another type, so a wrong port ends the
        // test instead of yielding a null to check.
        return dynamic_cast<krBidirectionalPortProperty&>(*owner->property.GetPort(index));
    }

    // The name ends in the same 2 that Attach is given; the label the user sees has no number.
    wxPGProperty* VersionRow() const { return view->Row("Software Version2"); }
    wxPGProperty* PortRow(int index) const
    {
        // Ports are counted from 0 but rows from 1: index 2 is "Unit CPort 3".
        return view->Row(wxString::Format("Unit CPort %d", index + 1));
    }

    static wxColour Background(const wxPGProperty* row) { return row->GetCell(0).GetBgCol(); }

    std::unique_ptr<krTest::PortGrid> view;
    std::unique_ptr<SlaveUnitSwitch> owner;
};

TEST_F(krSlaveNodeGridTest, UnitShowsItsDisabledVersionRowThenItsPortRows)
{
    ShowSwitch(krITEM_ONLINE);
    wxPGProperty* version = VersionRow();
    ASSERT_TRUE(version);
    EXPECT_EQ(version->GetLabel(), "Software Version");
    EXPECT_EQ(version->GetValueAsString(0), "2.31");
    EXPECT_FALSE(version->IsEnabled());
    EXPECT_FALSE(version->HasFlag(wxPG_PROP_HIDDEN));
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        wxPGProperty* row = PortRow(i);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->GetLabel(), wxString::Format("Port %d", i + 1));
        EXPECT_EQ(row->GetValueAsString(0), Port(i).GetValueString());
        EXPECT_EQ(Port(i).GetGridRow(), row);
        // Port rows are siblings of the version row, not its children, and the first one follows
        // it directly.
        EXPECT_EQ(row->GetParent(), version->GetParent());
    }
    EXPECT_EQ(PortRow(0)->GetIndexInParent(), version->GetIndexInParent() + 1);
    EXPECT_FALSE(view->Row("Unit CPort 5"));
}

TEST_F(krSlaveNodeGridTest, RowsTakeTheColourOfTheUnitsStatus)
{
    struct Case
    {
        const char* name;
        int status;
        bool builtIn;
        bool versionShown;
        bool coloured;
        wxColour colour;
    };
    // A built-in unit hides its version row and takes neither colour, even when lost or only
    // loaded; colour is not read where coloured is false.
    const Case cases[] = {
        {"loaded", krITEM_LOADED, false, true, true, kGrey},
        {"lost", krITEM_LOST, false, true, true, kRed},
        {"online", krITEM_ONLINE, false, true, false, wxColour()},
        {"built-in lost", krITEM_LOST, true, false, false, wxColour()},
        {"built-in loaded", krITEM_LOADED, true, false, false, wxColour()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShowSwitch(c.status, c.builtIn);
        wxPGProperty* version = VersionRow();
        ASSERT_TRUE(version);
        EXPECT_EQ(!version->HasFlag(wxPG_PROP_HIDDEN), c.versionShown);
        // The first and last port stand for the rest, and Item(0) shows whether the colour also
        // reaches the rows below a port row.
        for (wxPGProperty* row : {version, PortRow(0), PortRow(3), PortRow(3)->Item(0)})
        {
            if (c.coloured)
                EXPECT_EQ(Background(row), c.colour);
            else
                EXPECT_TRUE(Background(row) != kGrey && Background(row) != kRed);
        }
        // The next ShowSwitch destroys this switch, so its rows have to leave the grid before the
        // loop goes round.
        view->Release(*owner);
        view->grid->Clear();
    }
}

TEST_F(krSlaveNodeGridTest, EditOfTheThirdPortsTypeRowGoesToThatPortAndIsOneUndoStep)
{
    SlaveUnitSwitch& sw = ShowSwitch(krITEM_ONLINE);
    view->Edit("Unit CPort 3", "Type", static_cast<long>(krPORT_TYPE_OUTPUT));

    EXPECT_EQ(Port(2).GetSettings().type, krPORT_TYPE_OUTPUT);
    EXPECT_EQ(sw.property.GetLastEditedPort(), 2);
    for (int i : {0, 1, 3})
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Port(i).GetSettings().type, krPORT_TYPE_DISABLED);
    }
    // Only the edited port waits for an update, and asking for it takes it off: the second call
    // finds nothing.
    EXPECT_EQ(sw.property.GetNextPortWithUpdates(), &Port(2));
    EXPECT_EQ(sw.property.GetNextPortWithUpdates(), nullptr);

    view->Undo();
    EXPECT_EQ(Port(2).GetSettings().type, krPORT_TYPE_DISABLED);
}

TEST_F(krSlaveNodeGridTest, ShortcutOnThePortRowSetsThatPort)
{
    SlaveUnitSwitch& sw = ShowSwitch(krITEM_ONLINE);
    // The empty child name aims the edit at the port row itself, whose text sets type and universe
    // in one go.
    view->Edit("Unit CPort 4", wxEmptyString, wxString("o,s9"));
    EXPECT_EQ(Port(3).GetSettings().type, krPORT_TYPE_OUTPUT);
    EXPECT_TRUE(Port(3).GetSettings().primary.Is(9, krUNIVERSE_SACN));
    EXPECT_EQ(sw.property.GetLastEditedPort(), 3);
    EXPECT_EQ(PortRow(3)->GetValueAsString(0), Port(3).GetValueString());
}

TEST_F(krSlaveNodeGridTest, NewVersionShowsInTheRowOfTheShownSwitchOnly)
{
    SlaveUnitSwitch& sw = ShowSwitch(krITEM_ONLINE);
    sw.property.SetVersion("2.40");
    EXPECT_EQ(VersionRow()->GetValueAsString(0), "2.40");

    // This switch has the same unit name and slot, so its rows would have the same names, and it
    // knows the same grid but is not shown there. Its version must not land in the row of the
    // shown one.
    SlaveUnitSwitch other;
    other.Attach(std::make_unique<krZYRNode4qSlave>(), "Unit C", 2, 4);
    other.SetPropertyGrid(view->grid);
    other.property.SetVersion("9.99");
    EXPECT_EQ(VersionRow()->GetValueAsString(0), "2.40");
    // The grid is taken away again before the local switch is destroyed at the end of the test.
    other.SetPropertyGrid(nullptr);
}

TEST_F(krSlaveNodeGridTest, RefreshKeepsTheVersionAndPortRows)
{
    SlaveUnitSwitch& sw = ShowSwitch(krITEM_ONLINE);
    view->grid->UpdatePropertyList(&sw);
    EXPECT_TRUE(VersionRow());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(PortRow(i)) << i;
}
} // namespace

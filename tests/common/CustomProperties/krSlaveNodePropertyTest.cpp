/*
 * Puts a krSlaveNodeProperty into a SlaveUnitSwitch and checks how it presents the ports of a
 * four-port unit as rows, value text, undo snapshots and XML. MakeSwitch hands the unit to the
 * switch, whose property then binds the unit's ports to that switch and slot; the tests reach the
 * ports through Port and edit them with short texts such as "o,s1". The switch and the undo
 * controller live in the fixture, and recorded steps point at the switch's property, so the
 * controller is cleared before the switch goes.
 */
#include "PortTestSupport.h"
#include "SlaveUnitTestSupport.h"

#include "Object/gxUndoController.h"

#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using krTest::SlaveUnitSwitch;

// Packet port numbers follow from the slot and lie 16 apart: slot 2 gives 48 to 51 for four ports,
// while slot 3, used further down, starts at 64.
constexpr int kSlot = 2;

class krSlaveNodePropertyTest : public krTest::PortShow
{
protected:
    void SetUp() override
    {
        PortShow::SetUp();
        // These are globals, so each test sets them afresh instead of running with whatever an
        // earlier test left behind.
        g_StandardUniverseType = krUNIVERSE_SACN;
        g_ArtNetHex = false;
    }

    void TearDown() override
    {
        // Recorded steps hold the address of the property inside owner, so they are dropped while
        // that property still exists.
        undo.Clear();
        owner.reset();
        PortShow::TearDown();
    }

    // A switch holding a four-port unit in slot 2 whose port LEDs were off before.
    SlaveUnitSwitch& MakeSwitch(int portCount = 4)
    {
        // A second call in the same test destroys the former switch here, and every reference
        // taken from it or from its ports ends with it.
        owner = std::make_unique<SlaveUnitSwitch>();
        auto unit = std::make_unique<krZYRNode4qSlave>();
        unit->EnablePortLEDs(false);
        owner->Attach(std::move(unit), "Unit C", kSlot, portCount);
        return *owner;
    }

    krBidirectionalPortProperty& Port(int index)
    {
        // The index must be one the property shows: GetPort returns null past the last port, and
        // the result is dereferenced. A port of another class makes the reference cast throw
        // std::bad_cast, which fails the test.
        return dynamic_cast<krBidirectionalPortProperty&>(*owner->property.GetPort(index));
    }

    // A port row as the grid names it, holding a shortcut text; never read, since it is
    // refused before its value is taken.
    static std::unique_ptr<wxPGProperty> PortRow(const wxString& name, const wxString& text)
    {
        return std::make_unique<wxStringProperty>("Port", name, text);
    }

    std::unique_ptr<SlaveUnitSwitch> owner;
    gxUndoController undo;
};

TEST_F(krSlaveNodePropertyTest, IsMadeByClassNameWithNoUnitAndEightPorts)
{
    // wxWidgets finds the class by its registered name and returns null for an unknown one. The
    // unique_ptr keeps ownership, and the cast below only looks at the same object.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("krSlaveNodeProperty"));
    auto* property = dynamic_cast<krSlaveNodeProperty*>(made.get());
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(wxString(property->GetClassInfo()->GetBaseClassName1()), "gxObject");
    EXPECT_EQ(property->GetUnit(), nullptr);
    EXPECT_EQ(property->GetSlot(), 0);
    // Eight is merely the count a fresh property starts with. As there is no unit behind it,
    // GetPort(0) is still null and the value text empty.
    EXPECT_EQ(property->GetPortCount(), 8);
    EXPECT_EQ(property->GetLastEditedPort(), -1);
    EXPECT_EQ(property->GetVersion(), "-");
    EXPECT_EQ(property->GetPort(0), nullptr);
    EXPECT_EQ(property->GetNextPortWithUpdates(), nullptr);
    EXPECT_EQ(property->GetValueString(), "");
    EXPECT_EQ(property->GetChildrenCount(), 0u);
    EXPECT_TRUE(property->GetValueAsVariant().IsNull());
}

TEST_F(krSlaveNodePropertyTest, SlotTwoBindsTheUnitPortsToTheSwitch)
{
    SlaveUnitSwitch& sw = MakeSwitch();
    krSlaveNodeProperty& property = sw.property;
    EXPECT_EQ(property.GetUnit(), sw.unit.get());
    EXPECT_EQ(property.GetSlot(), kSlot);
    EXPECT_EQ(property.GetPortCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        krBidirectionalPortProperty& port = Port(i);
        // Slot 2 starts at 48, so the four ports get 48, 49, 50 and 51.
        EXPECT_EQ(port.GetPacketPortNr(), 48 + i);
        EXPECT_EQ(port.GetLabel(), wxString::Format("Port %d", i + 1));
        // The property's name and the port's label are joined without a separator, so "Unit C" and
        // "Port 1" give "Unit CPort 1". Row lookups depend on exactly this form.
        EXPECT_EQ(port.GetName(), wxString::Format("Unit CPort %d", i + 1));
        EXPECT_EQ(port.GetOwner(), &sw);
        // MakeSwitch turned the LEDs off before attaching the unit, so a true here can only come
        // from the binding.
        EXPECT_TRUE(port.HasPortLEDs());
        EXPECT_EQ(port.GetGeneration(), 3);
        EXPECT_TRUE(port.HasFlag(gxPROP_TELL_OWNER));
        // The reverse of GetPort: it finds the index from the port's address, and gives -1 for
        // null or for a property that is not one of the ports.
        EXPECT_EQ(property.GetPortNrForPort(&port), i);
    }
    EXPECT_EQ(property.GetPort(4), nullptr);
    EXPECT_EQ(property.GetPortNrForPort(&sw.property), -1);
    EXPECT_EQ(property.GetPortNrForPort(nullptr), -1);
}

TEST_F(krSlaveNodePropertyTest, TakeOverDrivesABoundOutputPort)
{
    MakeSwitch();
    Port(0).SetPortFromString("o,s1");
    EXPECT_TRUE(Port(0).CanTakeOver());
}

TEST_F(krSlaveNodePropertyTest, LabelListNamesThePropertyEveryPortAndTheirRows)
{
    SlaveUnitSwitch& sw = MakeSwitch();
    // The order matters, as the whole list is compared: the property's own name, then for each
    // port its name followed by its own labels, each prefixed with the port's name and a dot.
    std::vector<wxString> expected = {"Unit C"};
    for (int i = 0; i < 4; ++i)
    {
        expected.push_back(Port(i).GetName());
        for (const wxString& own : Port(i).GetLabels())
            expected.push_back(Port(i).GetName() + "." + own);
    }
    const wxArrayString labels = sw.property.GetLabels();
    EXPECT_EQ(std::vector<wxString>(labels.begin(), labels.end()), expected);

    EXPECT_TRUE(sw.property.HasLabel("Unit CPort 3"));
    EXPECT_TRUE(sw.property.HasLabel("Unit CPort 3." + Port(2).GetLabels()[0]));
    EXPECT_FALSE(sw.property.HasLabel("Unit CPort 5"));
    EXPECT_FALSE(sw.property.HasLabel("Unit BPort 3"));
    // The unit property shows its ports' rows under their names, but it is not named by them:
    // the name of a port used to find the unit property, so a verify difference filed under
    // the port's name was taken for an edit of the unit and dropped.
    EXPECT_EQ(sw.FindPropertyShowing("Unit CPort 3"), &sw.property);
    EXPECT_EQ(sw.FindPropertyShowing("Unit CPort 3." + Port(2).GetLabels()[0]), &sw.property);
    EXPECT_EQ(sw.FindPropertyByName("Unit CPort 3"), nullptr);
    EXPECT_EQ(sw.FindPropertyByName(sw.property.GetName()), &sw.property);
}

TEST_F(krSlaveNodePropertyTest, RowsOutsideTheUnitAreRefusedAndChangeNothing)
{
    SlaveUnitSwitch& sw = MakeSwitch();
    // Near misses on the row name: the same port under another unit, a port number past the
    // fourth, a name that belongs to no port, a port label without the unit's name, and an empty
    // name.
    const char* const names[] = {"Unit BPort 3",      "Unit DPort 3", "Unit CPort 5",
                                 "Software Version2", "Port 3",       ""};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        const std::unique_ptr<wxPGProperty> row = PortRow(name, "o,s5");
        EXPECT_FALSE(sw.property.UpdatePropertyValue(row.get(), nullptr));
        EXPECT_EQ(sw.property.GetLastEditedPort(), -1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Port(i).GetSettings().type, krPORT_TYPE_DISABLED);
        EXPECT_EQ(sw.property.GetNextPortWithUpdates(), nullptr);
    }
    EXPECT_FALSE(sw.property.UpdatePropertyValue(nullptr, nullptr));
}

TEST_F(krSlaveNodePropertyTest, EachMarkedPortComesOnceInIndexOrder)
{
    SlaveUnitSwitch& sw = MakeSwitch();
    // Port 3 is marked before port 1 to show that the answer follows the port index and not the
    // order of marking.
    Port(3).GetSettings().updatesPending = true;
    Port(1).GetSettings().updatesPending = true;

    // Returning a port also clears its mark, so repeated calls walk through the marked ports once
    // and end with null. A caller that drops the returned port loses that update.
    EXPECT_EQ(sw.property.GetNextPortWithUpdates(), &Port(1));
    EXPECT_FALSE(Port(1).GetSettings().updatesPending);
    EXPECT_EQ(sw.property.GetNextPortWithUpdates(), &Port(3));
    EXPECT_FALSE(Port(3).GetSettings().updatesPending);
    EXPECT_EQ(sw.property.GetNextPortWithUpdates(), nullptr);
}

TEST_F(krSlaveNodePropertyTest, ValueTextJoinsThePortsShown)
{
    struct Case
    {
        int portCount;
        bool joined;
    };
    // With a count of 0 the unit still has four ports, yet none is shown and the text is empty.
    // With 2, just the first two are joined by " | ".
    for (const Case c : {Case{2, true}, Case{0, false}})
    {
        SCOPED_TRACE(c.portCount);
        SlaveUnitSwitch& sw = MakeSwitch(c.portCount);
        if (c.joined)
        {
            Port(0).SetPortFromString("o,s1");
            Port(1).SetPortFromString("i,s2");
            EXPECT_EQ(sw.property.GetValueString(),
                      Port(0).GetValueString() + " | " + Port(1).GetValueString());
        }
        else
        {
            EXPECT_EQ(sw.property.GetValueString(), "");
        }
    }
}

TEST_F(krSlaveNodePropertyTest, PortCountAboveTheUnitsPortsShowsOnlyItsPorts)
{
    SlaveUnitSwitch& sw = MakeSwitch(8);
    EXPECT_EQ(sw.property.GetPort(4), nullptr);
    // Three separators mean four joined ports: the count of 8 given to the switch is limited by
    // what the unit really has.
    EXPECT_EQ(sw.property.GetValueString().Freq('|'), 3u);
    EXPECT_FALSE(sw.property.HasLabel("Unit CPort 5"));
    const std::unique_ptr<wxPGProperty> row = PortRow("Unit CPort 6", "o,s5");
    EXPECT_FALSE(sw.property.UpdatePropertyValue(row.get(), nullptr));
}

TEST_F(krSlaveNodePropertyTest, UndoStepRestoresEveryPortOfTheUnit)
{
    SlaveUnitSwitch& sw = MakeSwitch();
    sw.SetUndoController(&undo);
    Port(0).SetPortFromString("o,s1");
    Port(3).SetPortFromString("i,s4");
    std::vector<wxString> before;
    for (int i = 0; i < 4; ++i)
        before.push_back(Port(i).GetValueString());

    undo.AddNewUndoMark();
    // The snapshot has to be taken before the ports change, since it holds the state that Undo
    // puts back. One snapshot of the unit property covers all four ports.
    undo.AddUndoProperty(&sw.property, sw.property.GetPropertyUndoStruct());
    for (int i = 0; i < 4; ++i)
        Port(i).SetPortFromString(wxString::Format("o,s%d", 10 + i));

    undo.Undo();
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Port(i).GetValueString(), before[static_cast<size_t>(i)]);
    }
}

TEST_F(krSlaveNodePropertyTest, ForeignSnapshotIsIgnored)
{
    SlaveUnitSwitch& sw = MakeSwitch();
    Port(0).SetPortFromString("o,s1");
    // Snapshots travel as void pointers without a type, so one made by a port can be passed to the
    // unit property. Neither that nor a null may alter port 0, which stays an output.
    void* foreign = Port(1).GetPropertyUndoStruct();
    sw.property.UndoProperty(foreign);
    sw.property.UndoProperty(nullptr);
    sw.property.DeleteUndoProperty(foreign);
    EXPECT_EQ(Port(0).GetSettings().type, krPORT_TYPE_OUTPUT);
}

TEST_F(krSlaveNodePropertyTest, UnitIsSavedWholeInsideItsCategoryElement)
{
    SlaveUnitSwitch& sw = MakeSwitch();
    sw.unit->SetObjectName("Stage Left");
    Port(2).SetPortFromString("o,s7");
    Port(3).SetPortFromString("i,s8");
    wxXmlNode root(wxXML_ELEMENT_NODE, "Root");
    sw.SaveToXml(&root);

    const wxXmlNode* switchElement = root.GetChildren();
    ASSERT_NE(switchElement, nullptr);
    // Spaces turn into underscores in element names: the category "Unit C" becomes Unit_C and the
    // unit named "Stage Left" becomes Stage_Left.
    wxXmlNode* category = krTest::ChildElement(switchElement, "Unit_C");
    ASSERT_NE(category, nullptr);
    wxXmlNode* unitElement = category->GetChildren();
    ASSERT_NE(unitElement, nullptr);
    EXPECT_EQ(unitElement->GetName(), "Stage_Left");
    EXPECT_EQ(unitElement->GetNext(), nullptr);
    // The unit's type is read from the element apart from its name, which here is the user's own
    // text.
    EXPECT_EQ(krNetworkItem::GetNetworkItemTypeFromXML(unitElement), "ZYR Korvid nodeQN 4");

    // A switch read back attaches a fresh unit first, which then loads itself.
    SlaveUnitSwitch restored;
    restored.Attach(std::make_unique<krZYRNode4qSlave>(), "Unit C", kSlot, 4);
    EXPECT_TRUE(restored.property.HandleXmlNode(category));
    restored.unit->LoadFromXml(unitElement);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(restored.property.GetPort(i)->GetValueString(), Port(i).GetValueString());
        EXPECT_EQ(restored.property.GetPort(i)->GetOwner(), &restored);
    }
}

TEST_F(krSlaveNodePropertyTest, DestroyingThePropertyLeavesTheUnitAndItsPorts)
{
    SlaveUnitSwitch& sw = MakeSwitch();
    Port(1).SetPortFromString("o,s3");
    const wxString text = Port(1).GetValueString();
    {
        krSlaveNodeProperty second;
        // This second property shares the unit but has no owner and another slot. The ports must
        // keep the first binding throughout, with numbers from 48 and names starting with "Unit
        // C".
        second.Init(nullptr, "Other", sw.unit.get(), 0, 4, 5);
        EXPECT_EQ(second.GetPort(1), &Port(1));
    }
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Port(i).GetOwner(), &sw);
        EXPECT_EQ(Port(i).GetPacketPortNr(), 48 + i);
        EXPECT_EQ(Port(i).GetName(), wxString::Format("Unit CPort %d", i + 1));
    }
    EXPECT_EQ(Port(1).GetValueString(), text);
}

TEST_F(krSlaveNodePropertyTest, DestroyedPropertyLeavesNoStepOfItsOwnerToUndo)
{
    SlaveUnitSwitch& sw = MakeSwitch();
    sw.SetUndoController(&undo);
    // Declared before the property that points at it, so the unit is destroyed last.
    krZYRNode4qSlave second;
    auto property = std::make_unique<krSlaveNodeProperty>();
    property->Init(&sw, "Unit D", &second, gxPROP_TELL_OWNER, 4, 3);
    undo.AddNewUndoMark();
    undo.AddUndoProperty(property.get(), property->GetPropertyUndoStruct());

    // Clearing the owner on destruction once kept the step, and its undo then reached the
    // freed property.
    property.reset();
    undo.Undo();
    // The undo had nothing left to act on, so the unit keeps the numbers of slot 3, which start at
    // 64.
    EXPECT_EQ(second.GetPort(0)->GetPacketPortNr(), 64);
}

TEST_F(krSlaveNodePropertyTest, SlotGivenToAnotherUnitKeepsNoStepOfTheFormerUnit)
{
    SlaveUnitSwitch& sw = MakeSwitch();
    sw.SetUndoController(&undo);
    undo.AddNewUndoMark();
    undo.AddUndoProperty(&sw.property, sw.property.GetPropertyUndoStruct());

    // The slot is emptied, as a switch removes its unit, and filled with a new unit.
    sw.property.Init(nullptr, wxEmptyString, nullptr, 0, 8, kSlot);
    sw.unit = std::make_unique<krZYRNode4qSlave>();
    sw.property.Init(&sw, "Unit C", sw.unit.get(), gxPROP_TELL_OWNER, 4, kSlot);
    Port(1).SetPortFromString("o,s6");
    Port(1).GetSettings().alias = "Truss";

    // Either the whole step is gone or it remains without records; both leave Undo nothing to
    // apply to the new unit.
    EXPECT_TRUE(undo.GetUndoList().empty() || undo.GetUndoList().front().GetRecords().empty());
    undo.Undo();
    EXPECT_EQ(Port(1).GetSettings().type, krPORT_TYPE_OUTPUT);
    EXPECT_EQ(Port(1).GetSettings().alias, "Truss");
}

TEST_F(krSlaveNodePropertyTest, VersionTextIsKeptUntilTheNextInit)
{
    SlaveUnitSwitch& sw = MakeSwitch();
    sw.property.SetVersion("1.24");
    EXPECT_EQ(sw.property.GetVersion(), "1.24");
    // Init resets the version to "-" even when the same unit is bound again, so a version must be
    // set after Init.
    sw.property.Init(&sw, "Unit C", sw.unit.get(), gxPROP_TELL_OWNER, 4, kSlot);
    EXPECT_EQ(sw.property.GetVersion(), "-");
}
} // namespace

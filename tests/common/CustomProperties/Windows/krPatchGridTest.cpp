// Patch parts in the application's property grid: the rows a part builds, their lists and
// visibility, the comparison over several shown owners, and the edits of each row through the
// grid's change path, with the owner's universe subscription kept in step.
#include "../PatchTestSupport.h"
#include "PortGridTestSupport.h"

#include "KorvidObjects/NetworkItems/krZYRNode4qSlave.h"
#include "KorvidObjects/NetworkItems/krZYRNode8.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch10q.h"

#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
using krTest::PatchOwner;

// Shows patch owners in a property grid and checks that rows, patch values and universe
// subscriptions follow each other. Tests create owners with AddOwner, hand them to Show in a
// chosen order, then change rows through Edit, which goes through the grid as a user's change
// would. The order matters: the first owner supplies the visible rows, and addresses run on from
// one owner to the next. The check that recurs is Universes() against NamedUniverses(), the
// subscriptions held against those the patch parts call for.
constexpr int kSacn = krUNIVERSE_SACN;
constexpr int kArtNet = krUNIVERSE_ARTNET;
constexpr int kShowNet = krUNIVERSE_SHOWNET;

// One line of a choice list. Label and value are compared together, so an entry with the right
// text but the wrong value still fails.
struct Entry
{
    wxString label;
    int value;

    bool operator==(const Entry& other) const
    {
        return label == other.label && value == other.value;
    }
};

// Found by gtest through argument-dependent lookup, so it has to stay in Entry's namespace.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Entry& entry, std::ostream* os)
{
    *os << '"' << entry.label.utf8_string() << "\" " << entry.value;
}

// Keeps the list's own order, which the tests compare too.
std::vector<Entry> Entries(const wxPGProperty* row)
{
    std::vector<Entry> entries;
    const wxPGChoices& choices = row->GetChoices();
    for (unsigned int i = 0; i < choices.GetCount(); ++i)
        entries.push_back({choices.GetLabel(i), choices.GetValue(i)});
    return entries;
}

// Reads the row's own flag, so a hidden row can still be looked up and asked for its value.
bool Hidden(const wxPGProperty* row)
{
    return row->HasFlag(wxPG_PROP_HIDDEN);
}

class krPatchGridTest : public krTest::PatchShow
{
protected:
    void SetUp() override
    {
        PatchShow::SetUp();
        view = std::make_unique<krTest::PortGrid>();
    }

    void TearDown() override
    {
        // The grid lets go of the owners first, then the frame, the undo steps and the view go,
        // and the base class cleans up last. No row or undo step is then left holding an owner
        // when the show is taken down.
        for (PatchOwner* owner : shown)
            view->Release(*owner);
        view->DestroyFrame();
        view->undo.Clear();
        view.reset();
        PatchShow::TearDown();
    }

    // The owners go into the grid in this order: the first one's rows are shown.
    void Show(const std::vector<PatchOwner*>& owners)
    {
        // The previous owners are released before the grid is cleared and the list replaced,
        // because shown is the one record of what has to be released.
        for (PatchOwner* owner : shown)
            view->Release(*owner);
        view->grid->ClearPropertyGrid();
        shown = owners;
        for (PatchOwner* owner : shown)
            view->Show(*owner);
        // Rebuilt once all owners are in, so the comparison between them covers the whole
        // selection.
        view->Rebuild();
    }

    // Patch rows sit under the "Patch" category, hence the prefix. With no child name the part row
    // itself is returned.
    wxPGProperty* Row(const wxString& part, const wxString& child = wxEmptyString) const
    {
        return view->Row("Patch." + part, child);
    }

    void Edit(const wxString& part, const wxString& child, const wxVariant& value)
    {
        view->Edit("Patch." + part, child, value);
    }

    std::unique_ptr<krTest::PortGrid> view;
    // The owners in the grid, in display order, held without owning them. The random test reads
    // the front one to know which parts have rows.
    std::vector<PatchOwner*> shown;
};

TEST_F(krPatchGridTest, PartRowHasFiveChildrenInOrder)
{
    PatchOwner& owner = AddOwner({{"Dimmer", 4}});
    owner.PatchPart().SetPatchFromString("s3.17", nullptr, nullptr);
    Show({&owner});
    wxPGProperty* row = Row("Dimmer");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetLabel(), "Dimmer");
    EXPECT_EQ(row->GetValueAsString(0), "3 sACN.17");
    // GetPartRow gives the part row both for the row itself and, below, for any of its children,
    // so a handler can start from whichever row changed.
    EXPECT_EQ(owner.PatchPart().GetPartRow(row), row);
    const char* const names[] = {"Patch Mode", "Universe", "Node ID", "Port", "Address"};
    ASSERT_EQ(row->GetChildCount(), 5u);
    for (unsigned int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(names[i]);
        wxPGProperty* child = row->Item(i);
        // The base name is what a lookup such as Row uses, so it is checked separately from the
        // visible label.
        EXPECT_EQ(child->GetBaseName(), names[i]);
        EXPECT_EQ(child->GetLabel(), names[i]);
        EXPECT_FALSE(child->GetHelpString().empty());
        EXPECT_EQ(Row("Dimmer", names[i]), child);
        EXPECT_EQ(owner.PatchPart().GetPartRow(child), row);
    }
    EXPECT_EQ(Row("Dimmer", "Patch Mode")->GetValue().GetLong(), 0);
    // The universe's name comes first and its number and type follow in parentheses. An unnamed
    // universe is called by its number, so the two halves read alike here.
    EXPECT_EQ(Row("Dimmer", "Universe")->GetValueAsString(0), "3 sACN (3 sACN)");
    EXPECT_EQ(Row("Dimmer", "Address")->GetValueAsString(0), "17");
    EXPECT_EQ(Row("Dimmer", "Patch Mode")->GetChoices().GetCount(), 3u);
}

TEST_F(krPatchGridTest, ChildrenShownPerPatchMode)
{
    struct Case
    {
        // -1 is unpatched, 0 patches to a universe and 1 to a node's port.
        int mode;
        // Universe, Node ID, Port, Address; Patch Mode is always shown.
        bool shown[4];
    };
    const Case cases[] = {
        {-1, {false, false, false, false}},
        {0, {true, false, false, true}},
        {1, {false, true, true, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        PatchOwner& owner = AddOwner();
        owner.PatchPart().SetValue(c.mode, krPatchProperty::kPatchModeField);
        Show({&owner});
        wxPGProperty* row = Row("All");
        ASSERT_TRUE(row);
        EXPECT_FALSE(Hidden(row->Item(krPatchProperty::kPatchModeRow)));
        // Patch Mode is item 0, so entry i of the table belongs to item i + 1.
        for (unsigned int i = 0; i < 4; ++i)
            EXPECT_EQ(!Hidden(row->Item(i + 1)), c.shown[i]) << i;
    }

    // A mode from a show file that patches nothing leaves the rows as they were.
    PatchOwner& owner = AddOwner();
    owner.PatchPart().SetValue(krPATCH_NODE, krPatchProperty::kPatchModeField);
    Show({&owner});
    wxPGProperty* row = Row("All");
    // Set behind the grid's back, so ChangePatchMode has to be called by hand to bring the rows up
    // to date. Mode 7 matches none of the known modes.
    owner.PatchPart().SetValue(7, krPatchProperty::kPatchModeField);
    owner.PatchPart().ChangePatchMode(row);
    // Still the rows of node mode: Universe hidden, Node ID and Address shown. Only the part row's
    // text becomes empty.
    EXPECT_TRUE(Hidden(row->Item(krPatchProperty::kUniverseRow)));
    EXPECT_FALSE(Hidden(row->Item(krPatchProperty::kNodeIdRow)));
    EXPECT_FALSE(Hidden(row->Item(krPatchProperty::kAddressRow)));
    EXPECT_EQ(row->GetValueAsString(0), "");
    EXPECT_EQ(row->Item(krPatchProperty::kPatchModeRow)->GetValue().GetLong(), 7);
}

TEST_F(krPatchGridTest, UniverseListOffersEveryUniverseOfTheShow)
{
    // A global switch to hexadecimal Art-Net numbers, which then count from 0 and read as two
    // digits: universe 10 is written 0A, both in the typed text and in the list.
    g_ArtNetHex = true;
    AddUniverse(5, kSacn, "Stage");
    AddUniverse(10, kArtNet, "Truss");
    AddUniverse(1, kShowNet, "Desk");
    PatchOwner& owner = AddOwner();
    owner.PatchPart().SetPatchFromString("a0A.1", nullptr, nullptr);
    Show({&owner});
    wxPGProperty* universe = Row("All", "Universe");
    ASSERT_TRUE(universe);
    const std::vector<Entry> entries = Entries(universe);
    // Three universes and the leading "- None" entry.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], (Entry{"- None", -1}));
    EXPECT_EQ(entries[1].label, "Stage (5 sACN)");
    EXPECT_EQ(entries[2].label, "Truss (0A Art-Net)");
    EXPECT_EQ(entries[3].label, "Desk (1 Shownet)");
    const int expected[][2] = {{5, kSacn}, {10, kArtNet}, {1, kShowNet}};
    for (size_t i = 1; i < entries.size(); ++i)
    {
        // Starts at -1 so that a value left unset cannot pass for a real universe number.
        int number = -1;
        int type = -1;
        // The value is unpacked by the property's own function, so the test does not depend on how
        // number and type are packed into it.
        ASSERT_TRUE(krPatchProperty::ReadUniverseChoiceValue(entries[i].value, number, type));
        EXPECT_EQ(number, expected[i - 1][0]);
        EXPECT_EQ(type, expected[i - 1][1]);
    }
    EXPECT_EQ(universe->GetValueAsString(0), "Truss (0A Art-Net)");
}

// Universe entries packed sACN as 768 + n and Art-Net as 512 + n, so Art-Net 300 and sACN 44
// shared 812: choosing Art-Net 300 patched the part to sACN 44.
TEST_F(krPatchGridTest, UniverseEntriesOfDifferentUniversesNeverShareAValue)
{
    AddUniverse(300, kArtNet, "Far");
    AddUniverse(44, kSacn, "Near");
    // With decimal numbers Art-Net 0 is displayed as 1, the same figure as Shownet 1. The two
    // entries differ in type alone, and the values must still be distinct.
    AddUniverse(0, kArtNet, "Zero");
    AddUniverse(1, kShowNet, "One");
    PatchOwner& owner = AddOwner();
    owner.PatchPart().SetPatchFromString("Near.1", nullptr, nullptr);
    Show({&owner});
    wxPGProperty* universe = Row("All", "Universe");
    ASSERT_TRUE(universe);
    const std::vector<Entry> entries = Entries(universe);
    // Compares each pair once, the "- None" entry included.
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            EXPECT_NE(entries[i].value, entries[j].value) << entries[i].label << entries[j].label;

    const struct
    {
        const char* label;
        int number;
        int type;
    } picks[] = {{"Far (301 Art-Net)", 300, kArtNet},
                 {"Near (44 sACN)", 44, kSacn},
                 {"Zero (1 Art-Net)", 0, kArtNet},
                 {"One (1 Shownet)", 1, kShowNet}};
    for (const auto& pick : picks)
    {
        SCOPED_TRACE(pick.label);
        // Found by label and then turned into the entry's value, because the values are packed
        // numbers and not list positions.
        const int index = universe->GetChoices().Index(pick.label);
        ASSERT_NE(index, wxNOT_FOUND);
        Edit("All", "Universe",
             static_cast<long>(universe->GetChoices().GetValue(static_cast<unsigned int>(index))));
        // Checks the stored number, which for Art-Net is one less than the label shows: 301 in the
        // list is universe 300.
        EXPECT_EQ(owner.PatchPart().GetUniverse(), pick.number);
        EXPECT_EQ(owner.PatchPart().GetUniverseType(), pick.type);
        EXPECT_EQ(Row("All", "Universe")->GetValueAsString(0), pick.label);
        EXPECT_EQ(owner.Universes(), owner.NamedUniverses());
    }
}

TEST_F(krPatchGridTest, NodeListOffersOnlyItemsThatCanTakeOver)
{
    AddNode<krZYRNode8>(3, "Rack");
    // A plain network item has no ports to patch to, so id 4 must be absent from the list below.
    AddNode<krNetworkItem>(4, "Console");
    AddNode<krZYRNode8>(9, "Balcony");
    PatchOwner& owner = AddOwner();
    owner.PatchPart().SetPatchFromString("9.A.1", nullptr, nullptr);
    Show({&owner});
    wxPGProperty* node = Row("All", "Node ID");
    ASSERT_TRUE(node);
    // The node id is the entry's value, so a pick gives the id directly, whatever its position.
    EXPECT_EQ(Entries(node), (std::vector<Entry>{{"3 Rack", 3}, {"9 Balcony", 9}}));
    EXPECT_EQ(node->GetValueAsString(0), "9 Balcony");
}

TEST_F(krPatchGridTest, PortListsOfANodeAndOfASwitchWithUnits)
{
    AddNode<krZYRNode8>(3, "Rack");
    auto& sw = AddNode<krZYRSwitch10q>(7, "Truss Switch");
    // Each unit adds four ports to the switch's list, so two units give eight.
    ASSERT_TRUE(sw.AddSlaveNode(new krZYRNode4qSlave, wxEmptyString));
    ASSERT_TRUE(sw.AddSlaveNode(new krZYRNode4qSlave, wxEmptyString));

    PatchOwner& onNode = AddOwner();
    onNode.PatchPart().SetPatchFromString("3.B.1", nullptr, nullptr);
    Show({&onNode});
    // The list begins with a blank entry of value -1 for no port. After it the values count from 0
    // and the labels from 1, so the letter B in the text is value 1 and reads "Port 2".
    std::vector<Entry> expected = {{"", -1}};
    for (int i = 0; i < 10; ++i)
        expected.push_back({wxString::Format("Port %d", i + 1), i});
    EXPECT_EQ(Entries(Row("All", "Port")), expected);
    EXPECT_EQ(Row("All", "Port")->GetValueAsString(0), "Port 2");

    PatchOwner& onSwitch = AddOwner();
    // Typed ports count from 1, so 33 is stored as 32.
    onSwitch.PatchPart().SetPatchFromString("7.33.1", nullptr, nullptr);
    EXPECT_EQ(onSwitch.PatchPart().GetPort(), 32);
    Show({&onSwitch});
    const std::vector<Entry> ports = Entries(Row("All", "Port"));
    ASSERT_EQ(ports.size(), 9u);
    EXPECT_EQ(ports[0], (Entry{"", -1}));
    // A unit's ports begin at 16 times its place in the switch: A is 16 to 19 and B starts at 32.
    // The numbers in between belong to no port here, so the list jumps from 19 to 32.
    EXPECT_EQ(ports[1], (Entry{"Port A-1", 16}));
    EXPECT_EQ(ports[4], (Entry{"Port A-4", 19}));
    EXPECT_EQ(ports[5], (Entry{"Port B-1", 32}));
    EXPECT_EQ(Row("All", "Port")->GetValueAsString(0), "Port B-1");
    EXPECT_EQ(onSwitch.PatchPart().GetValueString(), "Node Id 7 Port B-1.1");
}

TEST_F(krPatchGridTest, RowsThatDifferOverTwoOwnersAreBlank)
{
    AddUniverse(5, kSacn, "Stage");
    // Each row is compared by itself: two universes with the same address leave Address filled,
    // and two nodes with the same port letter leave Port filled. Two modes are the exception.
    // Address then stays unblanked although 17 and 10 differ, because the rows below Patch Mode
    // are hidden instead.
    struct Case
    {
        const char* name;
        const char* first;
        const char* second;
        bool modeBlank;
        bool universeBlank;
        bool addressBlank;
        bool nodeBlank;
        bool portBlank;
    };
    const Case cases[] = {
        {"same patch", "Stage.17", "Stage.17", false, false, false, false, false},
        {"one universe, two addresses", "Stage.17", "Stage.30", false, false, true, false, false},
        {"two universes", "Stage.17", "s6.17", false, true, false, false, false},
        {"same node port", "3.B.10", "3.B.10", false, false, false, false, false},
        {"two ports", "3.B.10", "3.C.10", false, false, false, false, true},
        {"two nodes", "3.B.10", "4.B.10", false, false, false, true, false},
        {"two modes", "Stage.17", "3.B.10", true, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PatchOwner& first = AddOwner();
        PatchOwner& second = AddOwner();
        ASSERT_TRUE(first.PatchPart().SetPatchFromString(c.first, nullptr, nullptr));
        ASSERT_TRUE(second.PatchPart().SetPatchFromString(c.second, nullptr, nullptr));
        Show({&first, &second});
        wxPGProperty* row = Row("All");
        ASSERT_TRUE(row);
        const bool anyBlank = c.modeBlank || c.universeBlank || c.addressBlank || c.nodeBlank ||
                              c.portBlank;
        // The part row sums up its children, so one differing child is enough to blank it.
        EXPECT_EQ(row->IsValueUnspecified(), anyBlank);
        EXPECT_EQ(Row("All", "Patch Mode")->IsValueUnspecified(), c.modeBlank);
        EXPECT_EQ(Row("All", "Universe")->IsValueUnspecified(), c.universeBlank);
        EXPECT_EQ(Row("All", "Address")->IsValueUnspecified(), c.addressBlank);
        EXPECT_EQ(Row("All", "Node ID")->IsValueUnspecified(), c.nodeBlank);
        EXPECT_EQ(Row("All", "Port")->IsValueUnspecified(), c.portBlank);
        for (const char* child : {"Universe", "Node ID", "Port", "Address"})
            EXPECT_TRUE(!c.modeBlank || Hidden(Row("All", child))) << child;
    }
}

TEST_F(krPatchGridTest, AddressRowContinuesFromTheOwnerBeforeAndIsOneUndoStep)
{
    // The number beside the part's name is how many addresses it takes up, which sets where the
    // next owner begins.
    PatchOwner& first = AddOwner({{"All", 6}});
    PatchOwner& second = AddOwner({{"All", 4}});
    PatchOwner& third = AddOwner({{"All", 4}});
    for (PatchOwner* owner : {&first, &second, &third})
        ASSERT_TRUE(owner->PatchPart().SetPatchFromString("1.1", nullptr, nullptr));
    Show({&first, &second, &third});

    // Without an offset each owner starts where the one before ends: 10, then 10 + 6 = 16, then 16
    // + 4 = 20.
    Edit("All", "Address", wxString("10"));
    EXPECT_EQ(first.PatchPart().GetAddress(), 10);
    EXPECT_EQ(second.PatchPart().GetAddress(), 16);
    EXPECT_EQ(third.PatchPart().GetAddress(), 20);
    EXPECT_EQ(Row("All", "Address")->GetValueAsString(0), "10");

    // The offset after the slash replaces the parts' own sizes: 100, 120, 140.
    Edit("All", "Address", wxString("100/20"));
    EXPECT_EQ(first.PatchPart().GetAddress(), 100);
    EXPECT_EQ(second.PatchPart().GetAddress(), 120);
    EXPECT_EQ(third.PatchPart().GetAddress(), 140);

    // Refused for every owner: nothing changes.
    Edit("All", "Address", wxString("600"));
    EXPECT_EQ(first.PatchPart().GetAddress(), 100);
    EXPECT_EQ(second.PatchPart().GetAddress(), 120);
    EXPECT_EQ(third.PatchPart().GetAddress(), 140);

    // Takes back the refused 600, which is a step of its own although it changed nothing. The
    // second Undo takes back 100/20.
    view->Undo();
    EXPECT_EQ(first.PatchPart().GetAddress(), 100);
    view->Undo();
    EXPECT_EQ(first.PatchPart().GetAddress(), 10);
    EXPECT_EQ(second.PatchPart().GetAddress(), 16);
    EXPECT_EQ(third.PatchPart().GetAddress(), 20);
}

TEST_F(krPatchGridTest, PartRowTextPatchesEveryShownOwnerInTurn)
{
    PatchOwner& first = AddOwner({{"All", 6}});
    PatchOwner& second = AddOwner({{"All", 4}});
    Show({&first, &second});
    // Universe 2, sACN as no type is given, starting at 20 with an offset of 4. The offset wins
    // over the first part's size of 6, so the second owner lands on 24 and not 26.
    Edit("All", "", wxString("2.20/4"));
    EXPECT_EQ(first.PatchPart().GetValueString(), "2 sACN.20");
    EXPECT_EQ(second.PatchPart().GetValueString(), "2 sACN.24");
    // Right after the edit the row shows the text as typed, not the first owner's patch.
    EXPECT_EQ(Row("All")->GetValueAsString(0), "2.20/4");
    // The owners were unpatched, so the text also switched the mode and had to bring out the
    // universe rows.
    EXPECT_FALSE(Hidden(Row("All", "Universe")));
    EXPECT_TRUE(Hidden(Row("All", "Node ID")));
    for (PatchOwner* owner : {&first, &second})
        EXPECT_EQ(owner->Universes(), owner->NamedUniverses());

    // A text that cannot be read leaves both owners' patches as they were.
    Edit("All", "", wxString("1.1.1.1"));
    EXPECT_EQ(first.PatchPart().GetValueString(), "2 sACN.20");
    EXPECT_EQ(second.PatchPart().GetValueString(), "2 sACN.24");

    // The refused text is a step of its own, which changes nothing.
    view->Undo();
    EXPECT_EQ(first.PatchPart().GetValueString(), "2 sACN.20");
    view->Undo();
    EXPECT_EQ(first.PatchPart().GetValueString(), "Unpatched");
    EXPECT_EQ(second.PatchPart().GetValueString(), "Unpatched");
    // Undoing the patch must also end the subscription it made, not just reset the text.
    for (PatchOwner* owner : {&first, &second})
        EXPECT_TRUE(owner->Universes().empty());
}

TEST_F(krPatchGridTest, PatchModeNodeAndPortRowsEditThePart)
{
    AddNode<krZYRNode8>(3, "Rack");
    auto& sw = AddNode<krZYRSwitch10q>(7, "Truss Switch");
    ASSERT_TRUE(sw.AddSlaveNode(new krZYRNode4qSlave, wxEmptyString));
    PatchOwner& owner = AddOwner();
    owner.PatchPart().SetPatchFromString("s2.5", nullptr, nullptr);
    Show({&owner});

    Edit("All", "Patch Mode", 1L);
    EXPECT_EQ(owner.PatchPart().GetPatchMode(), krPATCH_NODE);
    EXPECT_FALSE(Hidden(Row("All", "Node ID")));
    EXPECT_TRUE(Hidden(Row("All", "Universe")));
    // No node or port is chosen yet, so both read as a dash, but the address 5 carries over from
    // the universe patch.
    EXPECT_EQ(Row("All")->GetValueAsString(0), "Node Id - Port -.5");

    // The row takes the list's label as text here and a bare number further down; in both the
    // leading number gives the node.
    Edit("All", "Node ID", wxString("3 Rack"));
    EXPECT_EQ(owner.PatchPart().GetNodeId(), 3);
    // Ten ports and the blank entry.
    EXPECT_EQ(Entries(Row("All", "Port")).size(), 11u);
    Edit("All", "Port", 2L);
    EXPECT_EQ(owner.PatchPart().GetPort(), 2);
    EXPECT_EQ(Row("All")->GetValueAsString(0), "Node Id 3 Port 3.5");

    // Another node rebuilds the port list; the port number stays.
    Edit("All", "Node ID", wxString("7"));
    EXPECT_EQ(owner.PatchPart().GetNodeId(), 7);
    // Port 2 is kept although the switch's list starts at 16, so a port number may for a time
    // match no entry.
    EXPECT_EQ(owner.PatchPart().GetPort(), 2);
    const std::vector<Entry> ports = Entries(Row("All", "Port"));
    ASSERT_GE(ports.size(), 2u);
    EXPECT_EQ(ports[1], (Entry{"Port A-1", 16}));
    EXPECT_EQ(Row("All", "Node ID")->GetValueAsString(0), "7 Truss Switch");
    // 17 is 16 + 1, the second port of unit A, hence "Port A-2" in the column text.
    Edit("All", "Port", 17L);
    EXPECT_EQ(owner.PatchPart().GetPort(), 17);
    EXPECT_EQ(owner.PatchPart().GetColumnString(), "7.Port A-2.5");

    Edit("All", "Patch Mode", 0L);
    // Universe 2 was kept while the part pointed at a node, so going back to universe mode
    // restores the earlier patch.
    EXPECT_EQ(Row("All")->GetValueAsString(0), "2 sACN.5");
    EXPECT_EQ(Row("All", "Universe")->GetValueAsString(0), "2 sACN (2 sACN)");
    Edit("All", "Universe", wxString("s12"));
    EXPECT_EQ(owner.PatchPart().GetUniverse(), 12);
    EXPECT_EQ(Row("All", "Universe")->GetValueAsString(0), "12 sACN");
    EXPECT_EQ(owner.Universes(), owner.NamedUniverses());
    // Unreadable text is refused, and the row has to return to the universe still in force.
    Edit("All", "Universe", wxString("bogus"));
    EXPECT_EQ(owner.PatchPart().GetUniverse(), 12);
    EXPECT_EQ(Row("All", "Universe")->GetValueAsString(0), "12 sACN");
}

// After any run of texts, row edits, copies, undos and show-file reads, each owner is
// subscribed to exactly the universes its parts name, so that deleting one of them reaches
// every owner whose parameters point at it.
TEST_F(krPatchGridTest, RandomEditsKeepTheSubscriptionsExact)
{
    AddUniverse(5, kSacn, "Stage");
    AddNode<krZYRNode8>(3, "Rack");
    // Valid patches by number, name and node port are mixed with texts such as "x.1" and "1.600",
    // since a refused edit must keep the subscriptions right too.
    const wxString texts[] = {"1.1",     "2.5",     "s3.7",   "a2.9",  "n1.1", "-",
                              "3.A.1",   "3.B.2",   "1",      "2",     "x.1",  "1.600",
                              "1.1.1.1", "Stage.3", "1.20/4", "3.9.1", "a0.1", "s6"};
    const wxString universeTexts[] = {"s1", "s2", "a3", "n2", "- None", "Stage (5 sACN)", "bogus"};
    const wxString addresses[] = {"1", "17", "600", "x", "5/2"};
    const wxString nodes[] = {"3 Rack", "7", "abc"};

    // Fixed seeds make each run repeat the same steps, so a failure can be found again from the
    // seed and step in its trace.
    for (unsigned int seed = 1; seed <= 4; ++seed)
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        // The remainder is taken by hand because mt19937's numbers are the same everywhere, while
        // the results of the standard distributions may differ between libraries. The count must
        // not be 0.
        const auto pick = [&random](size_t count) { return static_cast<size_t>(random() % count); };
        PatchOwner& single = AddOwner({{"Dimmer", 4}});
        PatchOwner& pair = AddOwner({{"Dimmer", 6}, {"Pan", 2}});
        std::vector<PatchOwner*> owners = {&single, &pair};
        Show({&single, &pair});

        for (int step = 0; step < 120; ++step)
        {
            SCOPED_TRACE(testing::Message() << "step " << step);
            // Rows come from the first owner shown, so Pan can be edited just when pair is in
            // front. Dimmer is in both.
            const wxString part = shown.front() == &pair && pick(2) ? "Pan" : "Dimmer";
            // Eleven outcomes: typed texts take two of them and so come up twice as often, and 10
            // falls to the default.
            switch (pick(11))
            {
            case 0:
            case 1:
                Edit(part, "", texts[pick(std::size(texts))]);
                break;
            case 2:
                Edit(part, "Universe", universeTexts[pick(std::size(universeTexts))]);
                break;
            case 3:
            {
                const wxPGChoices& choices = Row(part, "Universe")->GetChoices();
                // The value is read out before Edit runs, since the edit may rebuild the list that
                // choices refers to.
                Edit(part, "Universe",
                     static_cast<long>(
                         choices.GetValue(static_cast<unsigned int>(pick(choices.GetCount())))));
                break;
            }
            case 4:
                // Gives -1, 0 or 1, the three modes offered.
                Edit(part, "Patch Mode", static_cast<long>(pick(3)) - 1);
                break;
            case 5:
                Edit(part, "Address", addresses[pick(std::size(addresses))]);
                break;
            case 6:
            {
                Edit(part, "Node ID", nodes[pick(std::size(nodes))]);
                // Fetched after the node edit, because choosing another node rebuilds the port
                // list.
                const wxPGChoices& ports = Row(part, "Port")->GetChoices();
                Edit(part, "Port",
                     static_cast<long>(
                         ports.GetValue(static_cast<unsigned int>(pick(ports.GetCount())))));
                break;
            }
            case 7:
                // The two picks can be equal, so copying an owner onto itself is covered as well.
                owners[pick(2)]->CopyFrom(owners[pick(2)]);
                break;
            case 8:
                view->Undo();
                break;
            case 9:
            {
                wxXmlDocument document;
                document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Fixture"));
                // The part lists may differ: pair's Dimmer and Pan can be read into single, which
                // has just Dimmer, or the other way round.
                owners[pick(2)]->patch.SaveToXml(document.GetRoot());
                owners[pick(2)]->patch.HandleXmlNode(document.GetRoot());
                break;
            }
            default:
                // Showing the owners in either order changes whose rows are edited and the order
                // in which addresses run on.
                Show(pick(2) ? std::vector<PatchOwner*>{&pair, &single}
                             : std::vector<PatchOwner*>{&single, &pair});
                break;
            }
            // Checked after each step, and fatal, so the trace names the step that broke the match
            // and not a later one.
            for (PatchOwner* owner : owners)
                ASSERT_EQ(owner->Universes(), owner->NamedUniverses());
        }

        // Makes the parameters point at the universes. Removing those universes must then reach
        // each owner through its subscription, or a parameter would keep pointing at a deleted
        // one.
        for (PatchOwner* owner : owners)
            owner->PointParameters();
        for (krUniverse* universe : pair.NamedUniverses())
            pool.Remove(universe, true, true, true);
        for (krUniverse* universe : single.NamedUniverses())
            pool.Remove(universe, true, true, true);
        for (PatchOwner* owner : owners)
        {
            EXPECT_TRUE(owner->parameters.empty());
            // Reading through the parameters after the removal would touch a deleted universe if
            // one had been left behind.
            EXPECT_EQ(owner->ReadParameters(), 0);
        }
        // Releases both owners, so the next seed starts with an empty grid.
        Show({});
    }
}
} // namespace

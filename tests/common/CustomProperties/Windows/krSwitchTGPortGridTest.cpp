// The Ethernet port of the V2 and V3 switches in the application's property grid: the rows each
// option word and mode offer and show, the VLAN colouring, the edits with their loop-partner
// warnings, and the Art-Net filter with its undo step.
#include "../../KorvidObjects/NodeServicesDouble.h"
#include "../PortTestSupport.h"
#include "../SwitchTGPortTestSupport.h"
#include "DialogScript.h"
#include "PortGridTestSupport.h"

#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krVLAN.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <wx/msgdlg.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using krTest::TGPortState;
using krTest::TGPortSwitch;
using Port = krSwitchTGPortProperty;

// The node services with an Art-Net filter editor that changes the list in place, as the
// dialog does when the user ticks universes and closes it.
class FilterEditingServices : public krTest::NodeServicesDouble
{
public:
    // Records the parent and title before it runs the edit, and hands the edit the caller's own
    // list, so a change shows up in the caller without a return value. With no edit set the list
    // stays as it came.
    void EditSwitchPortArtNetFilter(wxWindow* parent, gxObjectWithPropertiesPool* filterList,
                                    const wxString& title) override
    {
        parents.push_back(parent);
        titles.push_back(title);
        if (edit)
            edit(*filterList);
    }

    std::function<void(gxObjectWithPropertiesPool&)> edit;
    std::vector<wxWindow*> parents;
    std::vector<wxString> titles;
};

// What the warning box showed.
struct Shown
{
    wxString caption;
    wxString message;
    long style;
    wxWindow* parent;
};

// Ties together a show, a grid window, one switch and the queue of property updates. A test makes
// the switch with Make, sets a port's text and fills the grid with Show, then edits rows by port
// name and child label and checks both the port and its rows.
class krSwitchTGPortGridTest : public krTest::PortShow
{
protected:
    void SetUp() override
    {
        PortShow::SetUp();
        // The queue is a global pointer. It has to point at this fixture's list before a switch or
        // grid is used, or Queued would have nothing to search.
        g_UpdatePropList = &updates;
        grid = std::make_unique<krTest::PortGrid>();
    }

    void TearDown() override
    {
        // The window goes first, while the switch whose ports its rows display still exists. The
        // switch goes next, while the helper with the undo list is still there. The global pointer
        // is cleared after that, so nothing during the teardown finds it null.
        grid->DestroyFrame();
        owner.reset();
        grid.reset();
        g_UpdatePropList = nullptr;
        PortShow::TearDown();
    }

    // Replaces the switch, which destroys the one before, so references from an earlier Make or
    // Show end here. The switch has eight ports; fiberFrom is the index of the first port that
    // offers Fiber. With 6, Port 7 offers it and Port 1 does not.
    TGPortSwitch& Make(int options = 0x40, int fiberFrom = -1)
    {
        owner = std::make_unique<TGPortSwitch>(options, 8, fiberFrom);
        return *owner;
    }

    // The switch shown with port index set from the text first.
    Port& Show(int index, const char* text = "")
    {
        Port& port = owner->Port(index);
        // Stays in scope to the end of the function, so it covers both the setting of the text and
        // the filling of the grid.
        krTest::WarningAnswers answers;
        // An empty text leaves the port as it was constructed; it is not passed on as a text to be
        // read.
        if (*text)
            port.SetPortFromString(text);
        // The grid is filled after the text is set, so the rows are built from the port's final
        // mode.
        grid->Show(*owner);
        return port;
    }

    // Hidden children stay in the row and merely carry a flag, so the flag decides here. The
    // labels come in child order, which makes a comparison check the order of the rows as well.
    std::vector<wxString> ShownRows(const Port& port) const
    {
        std::vector<wxString> shown;
        wxPGProperty* row = grid->Row(port.GetName());
        for (unsigned int i = 0; i < row->GetChildCount(); ++i)
            if (!row->Item(i)->HasFlag(wxPG_PROP_HIDDEN))
                shown.push_back(row->Item(i)->GetLabel());
        return shown;
    }

    // Reads the choices whether or not the child is shown, so a hidden row's list can be checked
    // too.
    std::vector<wxString> Choices(const Port& port, const wxString& child) const
    {
        const wxPGChoices& choices = grid->Row(port.GetName(), child)->GetChoices();
        std::vector<wxString> labels;
        for (unsigned int i = 0; i < choices.GetCount(); ++i)
            labels.push_back(choices.GetLabel(i));
        return labels;
    }

    // A port holds just a VLAN number. An object with that number in the pool is what gives the
    // port a VLAN name and a colour.
    krVLAN* AddVLAN(unsigned int number, const wxString& name, const wxColour& colour)
    {
        auto* vlan = new krVLAN;
        pool.PushBack(vlan, false, false);
        vlan->NumberProperty().SetValue(number);
        vlan->NameProperty().SetValue(name);
        vlan->ColorProperty().SetValue(colour);
        return vlan;
    }

    // Answers the real warning box with the answer, recording what it showed.
    std::unique_ptr<krTest::DialogScript<wxMessageDialog>> AnswerWarnings(int answer)
    {
        // The script answers boxes for as long as the returned object lives, so the caller keeps
        // it in a variable around the edit. Its calls count also proves that no box appeared.
        return std::make_unique<krTest::DialogScript<wxMessageDialog>>(
            [this, answer](wxMessageDialog& box) {
                warnings.push_back({box.GetCaption(), box.GetMessage(), box.GetMessageDialogStyle(),
                                    box.GetParent()});
                return answer;
            });
    }

    // An entry has to match both the switch and the property name. The name is the port's, not
    // that of the child row that was edited.
    bool Queued(const wxString& name) const
    {
        for (const krUpdatePropEntry* entry : updates)
            if (entry->node == owner.get() && entry->propertyName == name)
                return true;
        return false;
    }

    krUpdatePropList updates;
    std::unique_ptr<krTest::PortGrid> grid;
    std::unique_ptr<TGPortSwitch> owner;
    // Grows over the whole test and is not cleared between edits: the first entry is the oldest
    // warning, back() the latest.
    std::vector<Shown> warnings;
};

TEST_F(krSwitchTGPortGridTest, RowsOfferedAndShownPerOptionsAndMode)
{
    const std::vector<wxString> threeModes = {"Disabled", "Normal", "Trunk/Loop"};
    const std::vector<wxString> copperTypes = {"Auto", "100 MBit", "10 MBit"};
    struct Case
    {
        const char* what;
        int options;
        int index;
        const char* text;
        std::vector<wxString> shown;
        // The choices of the Mode row, which need not include the port's present mode: in the PR2
        // IGMP case the text sets IGMP while the row offers three other modes.
        std::vector<wxString> modes;
        // The choices of the Port Type row. Where Auto is the sole choice the row itself is
        // hidden, yet its list is still compared.
        std::vector<wxString> types;
    };
    const Case cases[] = {
        {"PR2 Normal", 0x46, 0, "n", {"Mode", "Port Type", "Alias"}, threeModes, copperTypes},
        {"PR2 Trunk/Loop",
         0x46,
         0,
         "t",
         {"Mode", "Loop Partner", "Port Type", "Alias"},
         threeModes,
         copperTypes},
        {"PR2 IGMP shows the VLAN",
         0x46,
         0,
         "i",
         {"Mode", "VLAN", "Port Type", "Alias"},
         threeModes,
         copperTypes},
        {"TG Port 1",
         0x40,
         0,
         "n",
         {"Mode", "VLAN", "Port Type", "Alias"},
         threeModes,
         copperTypes},
        {"TG Port 7",
         0x40,
         6,
         "n",
         {"Mode", "VLAN", "Port Type", "Alias"},
         threeModes,
         {"Auto", "100 MBit", "10 MBit", "Fiber"}},
        {"TG Trunk/Loop",
         0x40,
         6,
         "l",
         {"Mode", "Loop Partner", "Port Type", "Alias"},
         threeModes,
         {"Auto", "100 MBit", "10 MBit", "Fiber"}},
        {"TG Disabled",
         0x40,
         0,
         "x",
         {"Mode", "VLAN", "Port Type", "Alias"},
         threeModes,
         copperTypes},
        {"Auto only with IGMP",
         0x90,
         0,
         "i",
         {"Mode", "VLAN", "Alias"},
         {"Disabled", "Normal", "Trunk/Loop", "IGMP enabled"},
         {"Auto"}},
        {"LAG and auto trunking stay off",
         0x20,
         0,
         "n",
         {"Mode", "VLAN", "Port Type", "Alias"},
         threeModes,
         copperTypes},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Fiber starts at index 6 in every case, so the cases with index 6 expect it among the
        // types and those with index 0 do not.
        Make(c.options, 6);
        const Port& port = Show(c.index, c.text);
        wxPGProperty* row = grid->Row(port.GetName());
        ASSERT_TRUE(row);
        // The seven children exist in every mode; modes and options hide rows rather than remove
        // them. The ASSERT also guards the lookups by child label below.
        ASSERT_EQ(row->GetChildCount(), 7u);
        EXPECT_EQ(ShownRows(port), c.shown);
        EXPECT_EQ(Choices(port, "Mode"), c.modes);
        EXPECT_EQ(Choices(port, "Port Type"), c.types);
        EXPECT_EQ(row->GetValueAsString(), owner->Port(c.index).GetValueString());
        EXPECT_FALSE(row->IsExpanded());
        // The next round's Make destroys this switch, so the grid has to let go of it first.
        grid->Release(*owner);
        grid->grid->DoUpdate();
    }
}

TEST_F(krSwitchTGPortGridTest, LoopPartnerChoicesLeaveOutThePortItself)
{
    Make();
    // Index 2 is Port 3, the label missing from the expected list. The partner in the text is
    // named by its label, so "port 5" means index 4.
    const Port& port = Show(2, "l,port 5");
    const std::vector<wxString> expected = {"None",   "Port 1", "Port 2", "Port 4",
                                            "Port 5", "Port 6", "Port 7", "Port 8"};
    EXPECT_EQ(Choices(port, "Loop Partner"), expected);
    EXPECT_EQ(grid->Row(port.GetName(), "Loop Partner")->GetValueAsString(), "Port 5");
    EXPECT_EQ(grid->Row(port.GetName())->GetValueAsString(), "Trunk/Loop | Partner: Port 5 | Auto");
}

TEST_F(krSwitchTGPortGridTest, VLANColourDistanceDecidesTheTextColour)
{
    // A grey text, so that black and unchanged differ.
    const wxColour text(100, 100, 100);
    // The distance is the sum of the channel differences from the grey text: 155 + 95 + 0 = 250
    // here and 155 + 94 + 0 = 249 below. The text colour is kept from 250 on, and 249 turns it
    // black.
    AddVLAN(5, "Far", wxColour(255, 195, 100));  // distance 250
    AddVLAN(6, "Near", wxColour(255, 194, 100)); // distance 249
    Make();
    // Set before the rows are built. With the usual black text, the kept colour and the replaced
    // one could not be told apart.
    grid->grid->SetCellTextColour(text);
    Port& port = Show(0, "n,9");
    const wxString name = port.GetName();
    wxPGProperty* row = grid->Row(name);

    // A VLAN without object: the grid's own colours, the number in the VLAN row.
    EXPECT_EQ(row->GetCell(0).GetFgCol(), text);
    EXPECT_EQ(row->GetCell(0).GetBgCol(), grid->grid->GetCellBackgroundColour());
    EXPECT_EQ(grid->Row(name, "VLAN")->GetValueAsString(), "9");
    EXPECT_EQ(row->GetValueAsString(), "Normal | 9 | Auto");

    // The VLAN row accepts a name from the pool; the port then stores the number behind it, 5.
    grid->Edit(name, "VLAN", "Far");
    // The row is looked up again after an edit, so the test does not depend on the edit keeping
    // the same row object.
    row = grid->Row(name);
    EXPECT_EQ(port.GetVLANNumber(), 5);
    EXPECT_EQ(row->GetCell(0).GetBgCol(), wxColour(255, 195, 100));
    EXPECT_EQ(row->GetCell(0).GetFgCol(), text);
    EXPECT_EQ(row->GetValueAsString(), "Normal | Far | Auto");
    EXPECT_EQ(port.GetVLANName(), "Far");

    grid->Edit(name, "VLAN", "Near");
    row = grid->Row(name);
    EXPECT_EQ(port.GetVLANNumber(), 6);
    EXPECT_EQ(row->GetCell(0).GetBgCol(), wxColour(255, 194, 100));
    EXPECT_EQ(row->GetCell(0).GetFgCol(), *wxBLACK);
    EXPECT_EQ(row->GetValueAsString(), "Normal | Near | Auto");

    // A number typed into the VLAN row.
    grid->Edit(name, "VLAN", "12");
    // No object has number 12, so the row shows the number, and the text goes from the black that
    // Near needed back to the grid's grey. A colour set for one VLAN must not stay behind for the
    // next.
    EXPECT_EQ(port.GetVLANNumber(), 12);
    EXPECT_EQ(grid->Row(name, "VLAN")->GetValueAsString(), "12");
    EXPECT_EQ(grid->Row(name)->GetCell(0).GetFgCol(), text);

    // Trunk/Loop: black on white.
    grid->Edit(name, "Mode", static_cast<long>(Port::TrunkLoop));
    row = grid->Row(name);
    EXPECT_EQ(row->GetCell(0).GetBgCol(), *wxWHITE);
    EXPECT_EQ(row->GetCell(0).GetFgCol(), *wxBLACK);
}

TEST_F(krSwitchTGPortGridTest, LoopPartnerRowWarnsThroughTheWarningBox)
{
    Make();
    Port& port = Show(0, "t");
    const wxString name = port.GetName();
    {
        auto box = AnswerWarnings(wxID_OK);
        // The value is the partner's port index, not a position in the list: 3 is Port 4, and the
        // -1 further down is None.
        grid->Edit(name, "Loop Partner", 3L);
        EXPECT_EQ(box->calls, 1);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].caption, "Warning");
    EXPECT_EQ(warnings[0].message, "This will change the Loop Partner Port to Trunk, Loop "
                                   "Partner 'Port 4' and it's current partner to Normal\n, "
                                   "VLAN: 1");
    // The mask leaves other style bits of the box out of the comparison.
    EXPECT_EQ(warnings[0].style & (wxOK | wxCANCEL | wxICON_WARNING),
              wxOK | wxCANCEL | wxICON_WARNING);
    // Modal over the grid's window.
    EXPECT_EQ(warnings[0].parent, grid->frame);
    // A state is mode, partner index and VLAN. Partnership is mutual: port 0 names 3 and port 3
    // names 0, both in Trunk/Loop.
    EXPECT_EQ(StatesOf(*owner)[0], (TGPortState{Port::TrunkLoop, 3, 1}));
    EXPECT_EQ(StatesOf(*owner)[3], (TGPortState{Port::TrunkLoop, 0, 1}));
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), "Trunk/Loop | Partner: Port 4 | Auto");

    {
        // Cancel has to leave the port as it was and also put the row back to Port 4, although
        // None had been chosen there.
        auto box = AnswerWarnings(wxID_CANCEL);
        grid->Edit(name, "Loop Partner", -1L);
    }
    EXPECT_EQ(warnings.back().message,
              "This will change the current Loop Partner to Normal\n, VLAN: 1");
    EXPECT_EQ(StatesOf(*owner)[0], (TGPortState{Port::TrunkLoop, 3, 1}));
    EXPECT_EQ(grid->Row(name, "Loop Partner")->GetValueAsString(), "Port 4");
}

TEST_F(krSwitchTGPortGridTest, ModeRowReleasesTheLoopPartnerAfterTheWarning)
{
    Make();
    // The partnership is made inside Show, outside any AnswerWarnings script, so it adds nothing
    // to the recorded warnings.
    Port& port = Show(0, "l,port 4");
    const wxString name = port.GetName();
    {
        auto box = AnswerWarnings(wxID_CANCEL);
        grid->Edit(name, "Mode", static_cast<long>(Port::Normal));
        EXPECT_EQ(box->calls, 1);
    }
    EXPECT_EQ(warnings.back().message,
              "This will also change the current Loop Partner to Normal\n, VLAN: 1");
    // Cancel refuses the whole edit: neither side of the pair changes, and the Mode row returns to
    // the port's mode.
    EXPECT_EQ(StatesOf(*owner)[0], (TGPortState{Port::TrunkLoop, 3, 1}));
    EXPECT_EQ(StatesOf(*owner)[3], (TGPortState{Port::TrunkLoop, 0, 1}));
    EXPECT_EQ(grid->Row(name, "Mode")->GetValueAsString(), "Trunk/Loop");

    {
        auto box = AnswerWarnings(wxID_OK);
        grid->Edit(name, "Mode", static_cast<long>(Port::Disabled));
        EXPECT_EQ(box->calls, 1);
    }
    // The edited port takes the chosen mode, Disabled, but its former partner goes to Normal. Both
    // lose the partner index and keep VLAN 1.
    EXPECT_EQ(StatesOf(*owner)[0], (TGPortState{Port::Disabled, -1, 1}));
    EXPECT_EQ(StatesOf(*owner)[3], (TGPortState{Port::Normal, -1, 1}));
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), "Disabled | Auto");

    // Into Trunk/Loop by the Mode row: no partner yet, nothing to warn.
    {
        auto box = AnswerWarnings(wxID_OK);
        grid->Edit(name, "Mode", static_cast<long>(Port::TrunkLoop));
        // The script is in place even though no box is expected, so the count of zero is what
        // proves the silence.
        EXPECT_EQ(box->calls, 0);
    }
    EXPECT_EQ(StatesOf(*owner)[0], (TGPortState{Port::TrunkLoop, -1, 1}));
    EXPECT_EQ(ShownRows(port),
              (std::vector<wxString>{"Mode", "Loop Partner", "Port Type", "Alias"}));
}

TEST_F(krSwitchTGPortGridTest, PortRowTextAndOtherRows)
{
    Make(0x40, 6);
    Port& port = Show(7);
    const wxString name = port.GetName();
    {
        auto box = AnswerWarnings(wxID_OK);
        // An empty child label edits the port's own row, whose text is read like a typed port
        // text. With no partner named, "l" pairs Port 8 with Port 1 here and changes both ports.
        grid->Edit(name, "", "l");
    }
    EXPECT_EQ(StatesOf(*owner)[7], (TGPortState{Port::TrunkLoop, 0, 1}));
    EXPECT_EQ(StatesOf(*owner)[0], (TGPortState{Port::TrunkLoop, 7, 1}));
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), "Trunk/Loop | Partner: Port 1 | Auto");

    grid->Edit(name, "Port Type", static_cast<long>(Port::TypeFiber));
    EXPECT_EQ(port.GetPortType(), Port::TypeFiber);
    grid->Edit(name, "Alias", "Desk");
    EXPECT_EQ(port.GetPortAlias(), "Desk");
    // The alias goes into the row's label and not into its value text, which changes for the port
    // type instead.
    EXPECT_EQ(grid->Row(name)->GetLabel(), "Port 8 (Desk)");
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), "Trunk/Loop | Partner: Port 1 | Fiber");
    EXPECT_TRUE(Queued(name));

    // Takes back the latest edit, the alias, and the label has to follow it.
    grid->Undo();
    EXPECT_EQ(port.GetPortAlias(), "");
    EXPECT_EQ(grid->Row(name)->GetLabel(), "Port 8");
}

TEST_F(krSwitchTGPortGridTest, ArtNetFilterButtonOpensOneUndoStep)
{
    FilterEditingServices services;
    krUniverse* kept = krUniverse::GetUniverse(3, krUNIVERSE_ARTNET);
    krUniverse* added = krUniverse::GetUniverse(9, krUNIVERSE_ARTNET);
    Make();
    Port& port = owner->Port(1);
    // Put in directly, before the grid is shown, so this entry belongs to the starting state and
    // not to the edit.
    port.GetArtNetFilter().push_back(kept);
    Show(1, "i");
    services.edit = [&](gxObjectWithPropertiesPool& list) { list.push_back(added); };
    const wxString name = port.GetName();
    // The row is never shown; shown here so that its button can be pressed.
    grid->Row(name, "Art-Net Filter")->Hide(false);
    // Counted just before the button is pressed, so that the difference of one further down
    // belongs to the button alone.
    const size_t steps = grid->undo.GetUndoList().size();
    grid->PressButton(name, "Art-Net Filter");

    EXPECT_EQ(services.titles, std::vector<wxString>{"Art-Net Filter"});
    // The editor gets the grid control as its parent, whereas the warning box gets the frame.
    EXPECT_EQ(services.parents, std::vector<wxWindow*>{grid->grid});
    EXPECT_EQ(port.GetArtNetFilter(), (gxObjectWithPropertiesPool{kept, added}));
    EXPECT_EQ(grid->undo.GetUndoList().size(), steps + 1);
    EXPECT_TRUE(Queued(name));

    grid->Undo();
    // The undo step brings back the list from before the dialog, with the first universe still in
    // it, and leaves the port's mode alone.
    EXPECT_EQ(port.GetArtNetFilter(), gxObjectWithPropertiesPool{kept});
    EXPECT_EQ(port.GetMode(), Port::IGMP);
}
} // namespace

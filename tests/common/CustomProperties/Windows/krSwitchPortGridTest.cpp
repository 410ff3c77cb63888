// The Ethernet port of the eight-port PR switch in the application's property grid.
#include "../../KorvidObjects/NodeServicesDouble.h"
#include "../PortTestSupport.h"
#include "../SwitchPortTestSupport.h"
#include "PortGridTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using krTest::FilterPairs;
using krTest::SetFilter;
using Pairs = std::vector<std::pair<int, int>>;

// Short names for the universe kinds. They come first in the pairs compared below, so {kSacn, 4}
// is what GetUniverse(4, kSacn) yields.
constexpr int kArtNet = krUNIVERSE_ARTNET;
constexpr int kSacn = krUNIVERSE_SACN;

// The node services with an Art-Net filter editor that changes the list in place, as the
// dialog does when the user ticks universes and closes it.
class FilterEditingServices : public krTest::NodeServicesDouble
{
public:
    // Records the parent and title of the call before running the test's edit, so a test can check
    // how the editor was opened as well as what became of the list.
    void EditSwitchPortArtNetFilter(wxWindow* parent, gxObjectWithPropertiesPool* filterList,
                                    const wxString& title) override
    {
        parents.push_back(parent);
        titles.push_back(title);
        // Calling an empty std::function throws, so a test that sets no edit gets an editor that
        // is closed without a change.
        if (edit)
            edit(*filterList);
    }

    std::function<void(gxObjectWithPropertiesPool&)> edit;
    std::vector<wxWindow*> parents;
    std::vector<wxString> titles;
};

class krSwitchPortGridTest : public krTest::PortShow
{
protected:
    void SetUp() override
    {
        PortShow::SetUp();
        grid = std::make_unique<krTest::PortGrid>();
        owner = std::make_unique<krTest::SwitchPortOwner>();
    }

    // Takes the window down while the switch it shows still exists, then the switch, then the grid
    // helper with its undo stack. The base class was set up first and is torn down last.
    void TearDown() override
    {
        grid->DestroyFrame();
        owner.reset();
        grid.reset();
        PortShow::TearDown();
    }

    // The port at the position, set from the shortcut text, with its switch shown.
    krSwitchPortProperty& Show(int position, const char* text = "")
    {
        // Positions count from 0 while the labels count from 1: position 4 is "Port 5".
        krSwitchPortProperty& port = owner->ports[position];
        // An empty text is not passed on, so the port keeps its initial Normal mode; the same
        // empty text typed into the port row means Disabled. The text is set directly on the port
        // before its rows are built, so it adds no undo step for a test to count.
        if (*text)
            port.SetPortFromString(text);
        grid->Show(*owner);
        return port;
    }

    // Lists all child rows, hidden ones included. The name must belong to a port already shown,
    // because the row is used without a null check.
    std::vector<wxString> ChildLabels(const wxString& port) const
    {
        std::vector<wxString> labels;
        wxPGProperty* row = grid->Row(port);
        for (unsigned int i = 0; i < row->GetChildCount(); ++i)
            labels.push_back(row->Item(i)->GetLabel());
        return labels;
    }

    // Rows that do not apply to the mode stay in the grid and only carry the hidden flag.
    // Comparing this list with ChildLabels tells a hidden row from one that does not exist.
    std::vector<wxString> ShownRows(const wxString& port) const
    {
        std::vector<wxString> shown;
        wxPGProperty* row = grid->Row(port);
        for (unsigned int i = 0; i < row->GetChildCount(); ++i)
            if (!row->Item(i)->HasFlag(wxPG_PROP_HIDDEN))
                shown.push_back(row->Item(i)->GetLabel());
        return shown;
    }

    // As the user committing a value: one more undo step, and the switch is told by name.
    void EditInOneStep(const krSwitchPortProperty& port, const wxString& child,
                       const wxVariant& value)
    {
        // Names left from the setup or an earlier edit would break the exact comparison below.
        owner->changed.clear();
        // Counted relative to the steps already there, so the helper can be called several times
        // in one test.
        const size_t steps = grid->undo.GetUndoList().size();
        // An empty child name edits the port row itself, which is how the shortcut texts are
        // typed.
        grid->Edit(port.GetName(), child, value);
        EXPECT_EQ(grid->undo.GetUndoList().size(), steps + 1);
        // Comparing the whole list catches a second notice for the same edit as well as a missing
        // one.
        EXPECT_EQ(owner->changed, (std::vector<wxString>{port.GetName()}));
    }

    std::unique_ptr<krTest::PortGrid> grid;
    std::unique_ptr<krTest::SwitchPortOwner> owner;
};

const std::vector<wxString> kPlainRows = {"Mode", "Alias"};
// Also the full set of child rows in grid order, whatever the mode.
const std::vector<wxString> kFilterRows = {"Mode", "Art-Net Filter", "MA-Net", "Alias"};

TEST_F(krSwitchPortGridTest, ThePortRowAndItsChildren)
{
    krSwitchPortProperty& port = Show(0);
    const wxString name = port.GetName();
    wxPGProperty* row = grid->Row(name);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetLabel(), "Port 1");
    EXPECT_EQ(row->GetValueAsString(), "Normal");
    EXPECT_EQ(row->GetHelpString(), "Here you can configure this Switch port");
    EXPECT_FALSE(row->IsExpanded());
    // In Normal mode all four rows exist but only Mode and Alias can be seen.
    EXPECT_EQ(ChildLabels(name), kFilterRows);
    EXPECT_EQ(ShownRows(name), kPlainRows);

    struct Help
    {
        const char* child;
        const char* text;
    };
    for (const Help& h :
         {Help{"Mode", "Set the port mode"}, Help{"Art-Net Filter", "Setup an Art-Net filter"},
          Help{"MA-Net", "Enable/Block MA-Net"}})
        EXPECT_EQ(grid->Row(name, h.child)->GetHelpString(), h.text) << h.child;

    // Label and value are checked together because the value is not the position in the list:
    // Disabled comes first but is -1, so Normal at position 1 has the value 0.
    std::vector<wxString> modes;
    const wxPGChoices& choices = grid->Row(name, "Mode")->GetChoices();
    for (unsigned int i = 0; i < choices.GetCount(); ++i)
        modes.push_back(choices.GetLabel(i) + "=" + wxString::Format("%d", choices.GetValue(i)));
    EXPECT_EQ(modes, (std::vector<wxString>{"Disabled=-1", "Normal=0", "Loop=1", "Filter=2",
                                            "Monitor=3"}));
    EXPECT_EQ(grid->Row(name, "Art-Net Filter")->GetValueAsString(), "Disabled");
    EXPECT_EQ(grid->Row(name, "MA-Net")->GetValueAsString(), "Enable");
}

TEST_F(krSwitchPortGridTest, TheModeDecidesWhichRowsShow)
{
    krSwitchPortProperty& port = Show(2);
    const wxString name = port.GetName();
    struct Case
    {
        long mode;
        const char* text;
        std::vector<wxString> shown;
    };
    // Each case changes the mode left by the one before. Filter comes twice, so its rows must also
    // return after Loop and Monitor have hidden them, and Disabled comes last so that the undo
    // below has Filter to go back to.
    const Case cases[] = {
        {krSwitchPortProperty::kModeFilter, "Filter", kFilterRows},
        {krSwitchPortProperty::kModeLoop, "Loop", kPlainRows},
        {krSwitchPortProperty::kModeMonitor, "Monitor", kPlainRows},
        {krSwitchPortProperty::kModeFilter, "Filter", kFilterRows},
        {krSwitchPortProperty::kModeDisabled, "Disabled", kPlainRows},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EditInOneStep(port, "Mode", c.mode);
        EXPECT_EQ(port.GetMode(), c.mode);
        EXPECT_EQ(ShownRows(name), c.shown);
        EXPECT_EQ(grid->Row(name)->GetValueAsString(), c.text);
    }

    // Takes back only the last of the five edits, Disabled, and must unhide the filter rows as
    // well as restore the mode.
    grid->Undo();
    EXPECT_EQ(port.GetMode(), krSwitchPortProperty::kModeFilter);
    EXPECT_EQ(ShownRows(name), kFilterRows);
}

TEST_F(krSwitchPortGridTest, FilterAndMaNetEditsShowInThePortText)
{
    krSwitchPortProperty& port = Show(1, "f");
    const wxString name = port.GetName();

    // The row and the port text word the same value differently: 1 reads "Enabled" in the Art-Net
    // Filter row and "Art-Net Block" in the port text.
    EditInOneStep(port, "Art-Net Filter", 1L);
    EXPECT_EQ(port.GetSettings().artNetFilter, 1);
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), "Filter | Art-Net Block");

    EditInOneStep(port, "MA-Net", 1L);
    EXPECT_EQ(port.GetSettings().maNetBlock, 1);
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), "Filter | Art-Net Block | MA-Net Block");
    EXPECT_EQ(grid->Row(name, "MA-Net")->GetValueAsString(), "Block");

    // With the first part gone, the MA-Net part must move up without leaving an empty separator
    // behind.
    EditInOneStep(port, "Art-Net Filter", 0L);
    EXPECT_EQ(port.GetSettings().artNetFilter, 0);
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), "Filter | MA-Net Block");

    // Only the last edit is undone, so the Art-Net filter goes from 0 back to 1.
    grid->Undo();
    EXPECT_EQ(port.GetSettings().artNetFilter, 1);
    EXPECT_EQ(grid->Row(name, "Art-Net Filter")->GetValueAsString(), "Enabled");
}

TEST_F(krSwitchPortGridTest, TheAliasFollowsTheLabelInParentheses)
{
    krSwitchPortProperty& port = Show(4);
    const wxString name = port.GetName();
    EditInOneStep(port, "Alias", wxString("Stage left"));
    EXPECT_EQ(port.GetPortAlias(), "Stage left");
    EXPECT_EQ(grid->Row(name)->GetLabel(), "Port 5 (Stage left)");
    // Building the rows again shows that the label comes from the alias stored in the port, not
    // just from a change the edit made to the old row.
    grid->Rebuild();
    EXPECT_EQ(grid->Row(name)->GetLabel(), "Port 5 (Stage left)");
    EXPECT_EQ(grid->Row(name, "Alias")->GetValueAsString(), "Stage left");

    // An empty alias must remove the parentheses too, not leave "Port 5 ()".
    EditInOneStep(port, "Alias", wxString(""));
    EXPECT_EQ(grid->Row(name)->GetLabel(), "Port 5");
}

TEST_F(krSwitchPortGridTest, AShortcutTypedIntoThePortRowRefreshesItsRows)
{
    krSwitchPortProperty& port = Show(0);
    const wxString name = port.GetName();
    // Gives the port a list to lose: the shortcut typed next names no universes and has to clear
    // it.
    SetFilter(port, {{kArtNet, 1}});

    // The "f" selects Filter mode and the "m" blocks MA-Net. The child rows must follow, although
    // the edit was made on their parent.
    EditInOneStep(port, wxEmptyString, wxString("f,m"));

    EXPECT_EQ(port.GetMode(), krSwitchPortProperty::kModeFilter);
    EXPECT_EQ(port.GetSettings().maNetBlock, 1);
    EXPECT_TRUE(FilterPairs(port).empty());
    EXPECT_EQ(ShownRows(name), kFilterRows);
    EXPECT_EQ(grid->Row(name, "Mode")->GetValueAsString(), "Filter");
    EXPECT_EQ(grid->Row(name, "MA-Net")->GetValueAsString(), "Block");
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), "Filter | MA-Net Block");

    EditInOneStep(port, wxEmptyString, wxString(""));
    EXPECT_EQ(port.GetMode(), krSwitchPortProperty::kModeDisabled);
    EXPECT_EQ(ShownRows(name), kPlainRows);
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), "Disabled");

    // The first undo takes back the empty text, the second "f,m". The second must bring back the
    // universe list along with Normal mode and the MA-Net setting.
    grid->Undo();
    grid->Undo();
    EXPECT_EQ(port.GetMode(), krSwitchPortProperty::kModeNormal);
    EXPECT_EQ(port.GetSettings().maNetBlock, 0);
    EXPECT_EQ(FilterPairs(port), (Pairs{{kArtNet, 1}}));
}

TEST_F(krSwitchPortGridTest, TheFilterButtonIsOneUndoStepThatRestoresTheList)
{
    // Nothing hands this object to the grid; it only has to exist while the button is pressed. The
    // next test has none, and there the list stays as it is.
    FilterEditingServices services;
    // Removes one entry and adds two, so from Art-Net 1 and 2 the list becomes Art-Net 2, Art-Net
    // 9 and sACN 4. Undo then has to restore a removed entry and its position, not just drop the
    // new ones.
    services.edit = [](gxObjectWithPropertiesPool& list) {
        list.erase(list.begin());
        list.push_back(krUniverse::GetUniverse(9, kArtNet));
        list.push_back(krUniverse::GetUniverse(4, kSacn));
    };
    krSwitchPortProperty& port = Show(3, "f,a");
    SetFilter(port, {{kArtNet, 1}, {kArtNet, 2}});
    const wxString name = port.GetName();
    owner->changed.clear();

    grid->PressButton(name, "Art-Net Filter");

    EXPECT_EQ(services.titles, (std::vector<wxString>{"Art-Net Filter"}));
    ASSERT_EQ(services.parents.size(), 1u);
    EXPECT_NE(services.parents[0], nullptr);
    EXPECT_EQ(FilterPairs(port), (Pairs{{kArtNet, 2}, {kArtNet, 9}, {kSacn, 4}}));
    EXPECT_EQ(owner->changed, (std::vector<wxString>{name}));
    // Exactly one step in total, so the setup added none and the three list changes were not
    // recorded separately. It is asserted because the undo below relies on it.
    ASSERT_EQ(grid->undo.GetUndoList().size(), 1u);

    grid->Undo();
    EXPECT_EQ(FilterPairs(port), (Pairs{{kArtNet, 1}, {kArtNet, 2}}));
    // Undoing the list must leave the mode and the filter switch from "f,a" alone.
    EXPECT_EQ(port.GetMode(), krSwitchPortProperty::kModeFilter);
    EXPECT_EQ(port.GetSettings().artNetFilter, 1);
    EXPECT_TRUE(grid->undo.GetUndoList().empty());
}

TEST_F(krSwitchPortGridTest, WithoutTheServicesTheButtonChangesNothingButStillTellsTheSwitch)
{
    krSwitchPortProperty& port = Show(0, "f,a");
    SetFilter(port, {{kArtNet, 1}});
    owner->changed.clear();

    grid->PressButton(port.GetName(), "Art-Net Filter");

    EXPECT_EQ(FilterPairs(port), (Pairs{{kArtNet, 1}}));
    EXPECT_EQ(owner->changed, (std::vector<wxString>{port.GetName()}));
    // The press is recorded as an undo step even though the list did not change.
    EXPECT_EQ(grid->undo.GetUndoList().size(), 1u);
}
} // namespace

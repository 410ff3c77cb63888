// The bidirectional port edited through the application's property grid.
#include "../../KorvidObjects/ZyrNodeTestSupport.h"
#include "../PortSettingsExpect.h"
#include "../PortSubscriptions.h"
#include "../PortTestSupport.h"
#include "PortGridTestSupport.h"
#include "TestSupport.h"

#include "CustomProperties/krButtonProperty.h"
#include "Dialogs/krSoftpatchDialog.h"

#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/toplevel.h>
#include <wx/xml/xml.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using krTest::PortGrid;
using krTest::Subscribed;
using krTest::TestZyrNode;
using Labels = std::vector<wxString>;
using PortSetup = std::function<void(krBidirectionalPortProperty&)>;

// Copies the labels into a plain vector, so that a whole list can be compared in one expectation,
// order included.
Labels ChoiceLabels(wxPGProperty* row)
{
    const wxArrayString labels = row->GetChoices().GetLabels();
    return Labels(labels.begin(), labels.end());
}

// A row that does not apply stays a child of the port row and merely carries the hidden flag, so
// the child count alone says nothing about what the user sees.
Labels VisibleChildren(wxPGProperty* row)
{
    Labels visible;
    for (unsigned int i = 0; i < row->GetChildCount(); ++i)
        if (!row->Item(i)->HasFlag(wxPG_PROP_HIDDEN))
            visible.push_back(row->Item(i)->GetLabel());
    return visible;
}

// The soft-patch editors on screen.
int OpenEditors()
{
    int open = 0;
    // A destroyed dialog can stay in wxTopLevelWindows until idle time, so windows being deleted
    // are left out. Otherwise an editor just replaced would be counted along with its successor.
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<krSoftpatchDialog*>(window) && window->IsShown() &&
            !window->IsBeingDeleted())
            ++open;
    return open;
}

// The value of the first attribute of that name under the element, its own included.
wxString FindAttribute(const wxXmlNode* element, const wxString& name)
{
    // An attribute on the element itself wins at once, even with an empty value. Below it the
    // search goes depth first and takes an empty result for not found, so it moves on to the next
    // sibling.
    if (element->HasAttribute(name))
        return element->GetAttribute(name);
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        const wxString found = FindAttribute(child, name);
        if (!found.empty())
            return found;
    }
    return wxEmptyString;
}

// Keeps one grid and the nodes shown in it. Row and Edit address the first node, so a test that
// needs several nodes or a fresh grid for each case makes its own.
class krBidirectionalPortGridTest : public krTest::PortShow
{
protected:
    void TearDown() override
    {
        // The nodes hold the view's grid and undo controller, so they go before the view does, and
        // both go before the show is taken down.
        nodes.clear();
        view.reset();
        PortShow::TearDown();
    }

    // A test node whose bidirectional port takes the setup, shown in the grid.
    TestZyrNode& AddNode(const PortSetup& setup = {})
    {
        nodes.push_back(std::make_unique<TestZyrNode>());
        TestZyrNode& node = *nodes.back();
        // The setup runs before Show, because Show builds the rows from the settings the port has
        // at that moment.
        if (setup)
            setup(node.bidirectional);
        view->Show(node);
        return node;
    }

    wxPGProperty* Row(const wxString& child = wxEmptyString)
    {
        return view->Row(nodes.front()->bidirectional.GetName(), child);
    }

    // The child is given by its property name, which can differ from its label: the row labelled
    // Unicast IP Address is edited as "Unicast IP".
    void Edit(const wxString& child, const wxVariant& value)
    {
        view->Edit(nodes.front()->bidirectional.GetName(), child, value);
    }

    // Declared before the nodes, so the view would outlive them by member order too.
    std::unique_ptr<PortGrid> view = std::make_unique<PortGrid>();
    std::vector<std::unique_ptr<TestZyrNode>> nodes;
};

// Writes the fields directly instead of going through shortcut text, so a case gets exactly this
// generation and mode and the port's universes stay as they were.
void Output(krBidirectionalPortProperty& port, int generation, int mode)
{
    port.SetGeneration(generation);
    port.GetSettings().type = krPORT_TYPE_OUTPUT;
    port.GetSettings().output.outputMode = mode;
}

// Pins the full set of child rows and their order, hidden ones included. The later checks by index
// rely on this order.
TEST_F(krBidirectionalPortGridTest, RowCarriesTheValueTextLabelAndTwentyThreeChildren)
{
    TestZyrNode& node = AddNode([](krBidirectionalPortProperty& port) {
        port.SetPortFromString("o,h,s1,s2");
        port.GetSettings().alias = "Desk";
    });
    wxPGProperty* row = Row();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetLabel(), "Port 1 (Desk)");
    EXPECT_EQ(row->GetValueAsString(0), node.bidirectional.GetValueString());
    EXPECT_FALSE(row->IsExpanded());
    EXPECT_TRUE(row->GetHelpString().StartsWith("Here you can configure this bi-directional port"));
    const Labels labels = {"Type",
                           "Input Mode",
                           "Universe",
                           "Priority",
                           "Output Mode",
                           "Serial LED Mode",
                           "Primary",
                           "Secondary",
                           "Tertiary",
                           "Dual Custom",
                           "Softpatch",
                           "Rate",
                           "Resend",
                           "Hold",
                           "RDM Mode",
                           "Area ID",
                           "Serial Protocol",
                           "Redundant DMX Backup",
                           "Status LED Mode",
                           "Status LED Address",
                           "Status LED Colour",
                           "Unicast IP Address",
                           "Alias"};
    // Asserted rather than expected, because the loop below indexes the row's children by the
    // positions of the labels.
    ASSERT_EQ(row->GetChildCount(), labels.size());
    for (unsigned int i = 0; i < labels.size(); ++i)
        EXPECT_EQ(row->Item(i)->GetLabel(), labels[i]);
    // The name and label of this row differ, and lookups such as Row and Edit go by the name.
    EXPECT_EQ(row->Item(21)->GetName(), node.bidirectional.GetName() + ".Unicast IP");
    // Positions 9 and 10 are Dual Custom and Softpatch, the two rows whose button opens an editor.
    EXPECT_TRUE(row->Item(9)->IsKindOf(wxCLASSINFO(krButtonProperty)));
    EXPECT_TRUE(row->Item(10)->IsKindOf(wxCLASSINFO(krButtonProperty)));
}

// The Type list grows with the two flags, and the Output Mode list depends on both the generation
// and the port type.
TEST_F(krBidirectionalPortGridTest, ChoiceListsFollowTheFlagsTheGenerationAndTheType)
{
    struct TypeCase
    {
        bool visionNet;
        bool serialLeds;
        Labels types;
    };
    const TypeCase typeCases[] = {
        {false, false, {"Disabled", "Input", "Output"}},
        {true, false, {"Disabled", "Input", "Output", "Vision.net"}},
        {false, true, {"Disabled", "Input", "Output", "Serial LED"}},
        {true, true, {"Disabled", "Input", "Output", "Vision.net", "Serial LED"}},
    };
    for (const TypeCase& c : typeCases)
    {
        SCOPED_TRACE(c.types.back());
        // The grid is declared before the node, so the node is destroyed first, while the grid and
        // undo controller it refers to still exist. The other tests with local grids keep the same
        // order.
        PortGrid grid;
        TestZyrNode node;
        node.bidirectional.SetVisionNet(c.visionNet);
        node.bidirectional.SetSerialLEDs(c.serialLeds);
        grid.Show(node);
        EXPECT_EQ(ChoiceLabels(grid.Row(node.bidirectional.GetName(), "Type")), c.types);
    }

    struct ModeCase
    {
        int generation;
        int type;
        Labels modes;
    };
    // Disabled is offered as an output mode when the port is an output, and is missing for the
    // input and disabled types. Generation 3 drops LTP from the list of generation 2, and
    // generation 1 adds Dual Custom to it.
    const ModeCase modeCases[] = {
        {3, krPORT_TYPE_OUTPUT, {"Disabled", "Out Zero", "Single", "Priority", "HTP", "Softpatch"}},
        {3, krPORT_TYPE_INPUT, {"Out Zero", "Single", "Priority", "HTP", "Softpatch"}},
        {2,
         krPORT_TYPE_OUTPUT,
         {"Disabled", "Out Zero", "Single", "Priority", "HTP", "LTP", "Softpatch"}},
        {2, krPORT_TYPE_DISABLED, {"Out Zero", "Single", "Priority", "HTP", "LTP", "Softpatch"}},
        {1,
         krPORT_TYPE_OUTPUT,
         {"Disabled", "Out Zero", "Single", "Priority", "HTP", "LTP", "Dual Custom", "Softpatch"}},
    };
    for (const ModeCase& c : modeCases)
    {
        SCOPED_TRACE(testing::Message() << "generation " << c.generation << " type " << c.type);
        PortGrid grid;
        TestZyrNode node;
        node.bidirectional.SetGeneration(c.generation);
        node.bidirectional.GetSettings().type = c.type;
        grid.Show(node);
        EXPECT_EQ(ChoiceLabels(grid.Row(node.bidirectional.GetName(), "Output Mode")), c.modes);
    }
}

// Each case lists the complete set of visible rows in order, so a row that wrongly appears fails
// the test just as a missing one does. The generation 1 cases, for instance, have neither Resend
// nor RDM Mode.
TEST_F(krBidirectionalPortGridTest, VisibleRowsFollowTheSettings)
{
    struct Case
    {
        const char* name;
        PortSetup setup;
        Labels visible;
    };
    const Case cases[] = {
        {"Out Zero, generation 2",
         [](krBidirectionalPortProperty& p) { Output(p, 2, krOUTPUT_OUT_ZERO); },
         {"Type", "Output Mode", "Rate", "Resend", "Hold", "RDM Mode", "Alias"}},
        {"Out Zero without RDM",
         [](krBidirectionalPortProperty& p) {
             Output(p, 2, krOUTPUT_OUT_ZERO);
             // A mode of -1 takes the RDM Mode row away; the rest matches the case before.
             p.SetRdmMode(-1);
         },
         {"Type", "Output Mode", "Rate", "Resend", "Hold", "Alias"}},
        {"HTP, generation 3",
         [](krBidirectionalPortProperty& p) { Output(p, 3, krOUTPUT_HTP); },
         {"Type", "Output Mode", "Primary", "Secondary", "Tertiary", "Rate", "Resend", "Hold",
          "RDM Mode", "Alias"}},
        {"Priority, generation 3",
         [](krBidirectionalPortProperty& p) { Output(p, 3, krOUTPUT_PRIORITY); },
         {"Type", "Output Mode", "Primary", "Secondary", "Rate", "Resend", "Hold", "RDM Mode",
          "Alias"}},
        {"Softpatch, generation 1",
         [](krBidirectionalPortProperty& p) { Output(p, 1, krOUTPUT_SOFTPATCH); },
         {"Type", "Output Mode", "Primary", "Secondary", "Softpatch", "Rate", "Hold", "Alias"}},
        {"Dual Custom, generation 1",
         [](krBidirectionalPortProperty& p) { Output(p, 1, krOUTPUT_DUAL_CUSTOM); },
         {"Type", "Output Mode", "Primary", "Secondary", "Dual Custom", "Rate", "Hold", "Alias"}},
        {"Output Disabled with redundant DMX",
         [](krBidirectionalPortProperty& p) {
             Output(p, 2, krOUTPUT_DISABLED);
             // A disabled output loses its rate, resend and hold rows, but the backup row still
             // shows because it follows this flag.
             p.SetRedundantDMX(true);
         },
         {"Type", "Output Mode", "Redundant DMX Backup", "Alias"}},
        {"Single with port LEDs in mode Address",
         [](krBidirectionalPortProperty& p) {
             Output(p, 2, krOUTPUT_SINGLE);
             p.SetPortLEDs(true);
             // Mode 2 brings the address row, while mode 1 in the Art-Net input case further down
             // brings the colour row instead.
             p.GetSettings().statusLedMode = 2;
         },
         {"Type", "Output Mode", "Primary", "Rate", "Resend", "Hold", "RDM Mode", "Status LED Mode",
          "Status LED Address", "Alias"}},
        {"Input Disabled on sACN",
         [](krBidirectionalPortProperty& p) { p.SetPortFromString("i,d,s5"); },
         {"Type", "Input Mode", "Priority", "Alias"}},
        {"Input Normal on Art-Net with port LEDs in mode Colour",
         [](krBidirectionalPortProperty& p) {
             // An Art-Net input has no Priority row, unlike the sACN input above, which shows
             // Priority even with its mode disabled.
             p.SetPortFromString("i,a5");
             p.SetPortLEDs(true);
             p.GetSettings().statusLedMode = 1;
         },
         {"Type", "Input Mode", "Universe", "Status LED Mode", "Status LED Colour",
          "Unicast IP Address", "Alias"}},
        {"Disabled",
         [](krBidirectionalPortProperty& p) {
             Output(p, 3, krOUTPUT_HTP);
             // Set after Output, so the port still stores the HTP mode. The type decides first,
             // and none of the output rows may show.
             p.GetSettings().type = krPORT_TYPE_DISABLED;
         },
         {"Type", "Alias"}},
        {"Vision.net",
         [](krBidirectionalPortProperty& p) {
             p.SetVisionNet(true);
             p.GetSettings().type = krPORT_TYPE_VISION_NET;
         },
         {"Type", "Area ID", "Alias"}},
        {"Serial LED with merge",
         [](krBidirectionalPortProperty& p) {
             p.SetSerialLEDs(true);
             // The serial LED mode is left at its initial value here, and that value shows the
             // Softpatch row.
             p.GetSettings().type = krPORT_TYPE_SERIAL_LED;
         },
         {"Type", "Serial LED Mode", "Primary", "Secondary", "Tertiary", "Softpatch", "Hold",
          "Alias"}},
        {"Serial LED straight",
         [](krBidirectionalPortProperty& p) {
             p.SetSerialLEDs(true);
             p.GetSettings().type = krPORT_TYPE_SERIAL_LED;
             // With mode 1 the Softpatch row goes, while the three universe rows and Hold stay.
             p.GetSettings().serialLedMode = 1;
         },
         {"Type", "Serial LED Mode", "Primary", "Secondary", "Tertiary", "Hold", "Alias"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PortGrid grid;
        TestZyrNode node;
        c.setup(node.bidirectional);
        grid.Show(node);
        EXPECT_EQ(VisibleChildren(grid.Row(node.bidirectional.GetName())), c.visible);
    }
}

// Starts from an untouched port, which has no type yet, and checks that committing a type rebuilds
// the visible rows at once, without a Rebuild.
TEST_F(krBidirectionalPortGridTest, ANewPortOnlyShowsTypeAndAliasUntilItsTypeIsChosen)
{
    TestZyrNode& node = AddNode();
    EXPECT_EQ(VisibleChildren(Row()), (Labels{"Type", "Alias"}));
    Edit("Type", static_cast<long>(krPORT_TYPE_INPUT));
    EXPECT_EQ(node.bidirectional.GetSettings().type, krPORT_TYPE_INPUT);
    // The input mode is still Disabled, so neither Universe nor Priority appears yet.
    EXPECT_EQ(VisibleChildren(Row()), (Labels{"Type", "Input Mode", "Alias"}));
    EXPECT_EQ(Row()->GetValueAsString(0), "Input | Disabled");
    EXPECT_TRUE(node.bidirectional.GetSettings().updatesPending);
}

// Priority is entered as text, which may be a number, the offered default entry or nonsense, and
// ends up between 0 and 255.
TEST_F(krBidirectionalPortGridTest, PriorityIsClampedAndDefaultIsAHundred)
{
    TestZyrNode& node =
        AddNode([](krBidirectionalPortProperty& p) { p.SetPortFromString("i,s5"); });
    struct Case
    {
        const char* typed;
        int stored;
        const char* shown;
    };
    // 300 is cut to 255 and -5 raised to 0. The default entry gives 100, and text without a number
    // gives 0 instead of keeping the priority stored before.
    const Case cases[] = {
        {"300", 255, "255"}, {"Default (100)", 100, "100"}, {"-5", 0, "0"}, {"loud", 0, "0"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Edit("Priority", wxString(c.typed));
        EXPECT_EQ(node.bidirectional.GetSettings().priority, c.stored);
        // The row shows the stored number, not what was typed.
        EXPECT_EQ(Row("Priority")->GetValueAsString(0), c.shown);
    }
}

// One line of shortcut text changes the type, mode, universes and subscriptions together, and one
// undo has to take all of that back.
TEST_F(krBidirectionalPortGridTest, ShortcutTextTypedIntoTheRowIsOneUndoStep)
{
    TestZyrNode& node =
        AddNode([](krBidirectionalPortProperty& p) { p.SetPortFromString("o,s5"); });
    krBidirectionalPortProperty& port = node.bidirectional;
    ASSERT_TRUE(Subscribed(&node, 5, krUNIVERSE_SACN));

    Edit(wxEmptyString, wxString("o,h,s1,s2"));

    // A reference to the live settings, so the expectations after the undo read the restored
    // values through it.
    const krBidirectionalSettings& s = port.GetSettings();
    EXPECT_EQ(s.type, krPORT_TYPE_OUTPUT);
    EXPECT_EQ(s.output.outputMode, krOUTPUT_HTP);
    EXPECT_TRUE(s.primary.Is(1, krUNIVERSE_SACN));
    EXPECT_TRUE(s.secondary.Is(2, krUNIVERSE_SACN));
    EXPECT_TRUE(s.updatesPending);
    EXPECT_TRUE(Subscribed(&node, 1, krUNIVERSE_SACN));
    EXPECT_TRUE(Subscribed(&node, 2, krUNIVERSE_SACN));
    // The old primary has to be unsubscribed, or the node would stay attached to a universe that
    // none of its ports use any more.
    EXPECT_FALSE(Subscribed(&node, 5, krUNIVERSE_SACN));
    EXPECT_EQ(Row()->GetValueAsString(0), port.GetValueString());
    EXPECT_EQ(Row("Output Mode")->GetValueAsString(0), "HTP");
    EXPECT_EQ(Row("Primary")->GetValueAsString(0),
              krBasePortProperty::GetUniverseName(1, krUNIVERSE_SACN));
    EXPECT_EQ(Row("Secondary")->GetValueAsString(0),
              krBasePortProperty::GetUniverseName(2, krUNIVERSE_SACN));
    EXPECT_EQ(VisibleChildren(Row()), (Labels{"Type", "Output Mode", "Primary", "Secondary", "Rate",
                                              "Resend", "Hold", "RDM Mode", "Alias"}));
    // Four entries in the text, yet a single step in the undo list.
    ASSERT_EQ(view->undo.GetUndoList().size(), 1u);

    // Undo goes through the subscriptions as well: universe 5 is taken up again and universe 1 is
    // dropped.
    view->Undo();
    EXPECT_EQ(s.output.outputMode, krOUTPUT_SINGLE);
    EXPECT_TRUE(s.primary.Is(5, krUNIVERSE_SACN));
    EXPECT_FALSE(s.secondary.IsSet());
    EXPECT_TRUE(Subscribed(&node, 5, krUNIVERSE_SACN));
    EXPECT_FALSE(Subscribed(&node, 1, krUNIVERSE_SACN));
}

// Two edits in different rows make two steps, which are undone in reverse order and redone in the
// order they were made.
TEST_F(krBidirectionalPortGridTest, AliasAndUnicastAddressUndoAndRedoAndReachTheShowFile)
{
    TestZyrNode& node =
        AddNode([](krBidirectionalPortProperty& p) { p.SetPortFromString("i,s5"); });
    krBidirectionalSettings& s = node.bidirectional.GetSettings();
    Edit("Alias", wxString("Desk"));
    EXPECT_EQ(Row()->GetLabel(), "Port 1 (Desk)");
    Edit("Unicast IP", wxString("10.0.0.7"));
    EXPECT_EQ(s.alias, "Desk");
    EXPECT_EQ(s.unicastIp, "10.0.0.7");
    ASSERT_EQ(view->undo.GetUndoList().size(), 2u);

    view->Undo();
    // An address that was not set reads as 0.0.0.0. The alias belongs to the earlier step and must
    // survive this undo.
    EXPECT_EQ(s.unicastIp, "0.0.0.0");
    EXPECT_EQ(s.alias, "Desk");
    view->Undo();
    EXPECT_EQ(s.alias, "");
    // The alias is part of the port row's label, so undoing it has to refresh the label too.
    EXPECT_EQ(Row()->GetLabel(), "Port 1");
    view->Redo();
    EXPECT_EQ(s.alias, "Desk");
    view->Redo();
    EXPECT_EQ(s.unicastIp, "10.0.0.7");
    EXPECT_EQ(Row("Unicast IP")->GetValueAsString(0), "10.0.0.7");

    wxXmlNode category(wxXML_ELEMENT_NODE, "Ports");
    node.bidirectional.SaveToXml(&category);
    // The search covers nested elements, so the check does not depend on which of them carries the
    // address.
    EXPECT_EQ(FindAttribute(&category, "UnicastIP"), "10.0.0.7");
}

// The universe choices are read from the pool when the rows are built, so a universe added later
// needs a rebuild before it can be picked.
TEST_F(krBidirectionalPortGridTest, UniverseChoicesFollowThePoolAtEachBuild)
{
    AddUniverse(3, krUNIVERSE_SACN, "Stage");
    TestZyrNode& node =
        AddNode([](krBidirectionalPortProperty& p) { p.SetPortFromString("o,s3"); });
    EXPECT_EQ(ChoiceLabels(Row("Primary")), (Labels{"- None", "Stage (3 sACN)"}));
    EXPECT_EQ(Row("Primary")->GetValueAsString(0), "Stage (3 sACN)");

    AddUniverse(4, krUNIVERSE_SACN, "Late");
    // Gathers the choices again; Late now follows Stage, with the none entry still first.
    view->Rebuild();
    EXPECT_EQ(ChoiceLabels(Row("Primary")), (Labels{"- None", "Stage (3 sACN)", "Late (4 sACN)"}));

    // The text is a choice's full label, which the port turns back into number 4 and sACN. The
    // subscription then moves from universe 3 to 4.
    Edit("Primary", wxString("Late (4 sACN)"));
    EXPECT_TRUE(node.bidirectional.GetSettings().primary.Is(4, krUNIVERSE_SACN));
    EXPECT_TRUE(Subscribed(&node, 4, krUNIVERSE_SACN));
    EXPECT_FALSE(Subscribed(&node, 3, krUNIVERSE_SACN));
}

// A mode the row did not offer left the choice row with a value it could not show.
TEST_F(krBidirectionalPortGridTest, AnOutputModeTheRowDoesNotOfferIsShownAndKept)
{
    TestZyrNode& node = AddNode([](krBidirectionalPortProperty& p) {
        p.SetGeneration(3);
        p.SetPortFromString("o,l,s1,s2,s3");
    });
    krBidirectionalSettings& s = node.bidirectional.GetSettings();
    // Shortcut text accepts LTP in generation 3 although the mode list of that generation leaves
    // it out.
    ASSERT_EQ(s.output.outputMode, krOUTPUT_LTP);
    // LTP is added because the port holds it, at the place it has in the generation 2 list,
    // between HTP and Softpatch.
    EXPECT_EQ(ChoiceLabels(Row("Output Mode")),
              (Labels{"Disabled", "Out Zero", "Single", "Priority", "HTP", "LTP", "Softpatch"}));
    EXPECT_EQ(Row("Output Mode")->GetValueAsString(0), "LTP");
    // An edit in another row must not push the mode to one of the regular choices.
    Edit("Rate", 25L);
    EXPECT_EQ(s.output.outputMode, krOUTPUT_LTP);
    EXPECT_EQ(s.output.rate, 25);

    // Typed into the row of a port that was an input when the row was built.
    Edit(wxEmptyString, wxString("i,s5"));
    // Rebuilds the rows while the port is an input, so the mode list is made without Disabled and
    // without LTP.
    view->Rebuild();
    Edit(wxEmptyString, wxString("o,l,s1,s2,s3"));
    EXPECT_EQ(s.output.outputMode, krOUTPUT_LTP);
    // LTP joins the existing list when the text is typed. Disabled stays missing, since the rows
    // were not built again after the port became an output.
    EXPECT_EQ(ChoiceLabels(Row("Output Mode")),
              (Labels{"Out Zero", "Single", "Priority", "HTP", "LTP", "Softpatch"}));
    EXPECT_EQ(Row("Output Mode")->GetValueAsString(0), "LTP");
}

// Both nodes have a port of the same name and share one row. Where their values differ the child
// row is blank, and so is the port row above it.
TEST_F(krBidirectionalPortGridTest, MultiSelectionBlanksWhatDiffers)
{
    struct Case
    {
        const char* name;
        PortSetup second;
        // Child rows blank, with the port row blank too when portBlank.
        Labels blank;
        bool portBlank;
        Labels visible;
    };
    // The rows of an HTP output, which stay visible as long as the type and the output mode agree.
    const Labels htpRows = {"Type",   "Output Mode", "Primary",  "Secondary", "Rate",
                            "Resend", "Hold",        "RDM Mode", "Alias"};
    const Case cases[] = {
        {"equal", [](krBidirectionalPortProperty&) {}, {}, false, htpRows},
        {"rate differs",
         [](krBidirectionalPortProperty& p) { p.GetSettings().output.rate = 40; },
         {"Rate"},
         true,
         htpRows},
        {"secondary differs",
         [](krBidirectionalPortProperty& p) { p.SetPortFromString("o,h,s1,s7"); },
         {"Secondary"},
         true,
         htpRows},
        {"output mode differs",
         [](krBidirectionalPortProperty& p) {
             // With different modes, the rows that depend on the mode cannot be chosen, so what
             // follows Output Mode is hidden, Alias included. A different type hides everything
             // after Type in the same way.
             p.GetSettings().output.outputMode = krOUTPUT_PRIORITY;
         },
         {"Output Mode"},
         true,
         {"Type", "Output Mode"}},
        {"type differs",
         [](krBidirectionalPortProperty& p) { p.GetSettings().type = krPORT_TYPE_INPUT; },
         {"Type"},
         true,
         {"Type"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PortGrid grid;
        TestZyrNode first;
        TestZyrNode second;
        for (TestZyrNode* node : {&first, &second})
            node->bidirectional.SetPortFromString("o,h,s1,s2");
        // Both ports start equal and only the second is changed, so each blank row stems from this
        // one change.
        c.second(second.bidirectional);
        grid.Show(first);
        grid.Show(second);
        wxPGProperty* row = grid.Row(first.bidirectional.GetName());
        ASSERT_TRUE(row);
        Labels blank;
        for (unsigned int i = 0; i < row->GetChildCount(); ++i)
            if (row->Item(i)->IsValueUnspecified())
                blank.push_back(row->Item(i)->GetLabel());
        EXPECT_EQ(blank, c.blank);
        EXPECT_EQ(row->IsValueUnspecified(), c.portBlank);
        EXPECT_EQ(VisibleChildren(row), c.visible);
        // A blank port row has no common value, so its text is compared only when the two ports
        // agree.
        if (!c.portBlank)
        {
            EXPECT_EQ(row->GetValueAsString(0), first.bidirectional.GetValueString());
        }
    }
}

// Both ports name universe 5 on sACN, but their input modes differ. Universe and Priority are
// hidden for that reason alone, while Unicast IP Address and Alias stay, unlike the rows of
// outputs in different modes.
TEST_F(krBidirectionalPortGridTest, MultiSelectionOfInputsInDifferentModesHidesTheUniverse)
{
    PortGrid grid;
    TestZyrNode first;
    TestZyrNode second;
    first.bidirectional.SetPortFromString("i,s5");
    second.bidirectional.SetPortFromString("i,b,s5");
    grid.Show(first);
    grid.Show(second);
    wxPGProperty* row = grid.Row(first.bidirectional.GetName());
    EXPECT_TRUE(row->IsValueUnspecified());
    EXPECT_TRUE(grid.Row(first.bidirectional.GetName(), "Input Mode")->IsValueUnspecified());
    EXPECT_EQ(VisibleChildren(row), (Labels{"Type", "Input Mode", "Unicast IP Address", "Alias"}));
}

// Each press opens an editor and records an undo step holding the tables as they were at that
// press. The second press replaces the first editor.
TEST_F(krBidirectionalPortGridTest, SoftpatchPressedTwiceLeavesTheSecondEditorAndTwoUndoSteps)
{
    krUniverse* third = AddUniverse(3, krUNIVERSE_SACN, "Third");
    TestZyrNode& node = AddNode([](krBidirectionalPortProperty& p) {
        p.SetGeneration(3);
        p.SetPortFromString("o,sp,s1,s2,s3");
    });
    krBidirectionalPortProperty& port = node.bidirectional;
    krOutputSettings& output = port.GetSettings().output;
    const wxString name = port.GetName();
    // A copy by value, since output refers to the live settings that the rest of the test changes.
    const krOutputSettings before = output;

    node.SetModified(false);
    view->PressButton(name, "Softpatch");
    ASSERT_EQ(view->requests.size(), 1u);
    EXPECT_EQ(view->requests[0].variant, krSoftpatchEditorRequest::Variant::kGeneration3);
    EXPECT_EQ(view->requests[0].title, "Softpatch");
    EXPECT_EQ(view->requests[0].parent, view->grid);
    // The request carries the address of the port's own table, so an editor works on the live
    // settings and the undo step has to be taken before it opens.
    EXPECT_EQ(view->requests[0].primary, output.primaryTable.data());
    EXPECT_EQ(view->requests[0].tertiaryUniverse, third);
    wxWindow* first = port.GetSoftpatchEditor();
    ASSERT_TRUE(first);
    EXPECT_TRUE(node.IsModified()) << "the owner is told at the opening";

    // Stands in for a change made in the first editor. The table entry goes from its start value
    // to 100 here and to 200 after the second press.
    output.primaryTable[0] = 100;
    const krOutputSettings between = output;
    node.SetModified(false);
    view->PressButton(name, "Softpatch");
    // Lets the replaced editor finish its deletion, so that the count below sees the new one
    // alone.
    krTest::PumpEvents();
    output.primaryTable[0] = 200;
    EXPECT_EQ(OpenEditors(), 1);
    EXPECT_NE(port.GetSoftpatchEditor(), nullptr);
    EXPECT_TRUE(node.IsModified());
    ASSERT_EQ(view->undo.GetUndoList().size(), 2u);

    // The first undo takes 200 back to 100, the state at the second press; the next one goes back
    // to the state before the first press.
    view->Undo();
    krTest::ExpectSame(output, between);
    view->Undo();
    krTest::ExpectSame(output, before);
}

// A change made in the editor while it stays open used to reach the node only if the node
// happened to be programmed after it.
TEST_F(krBidirectionalPortGridTest, AChangeMadeInTheOpenEditorQueuesThePortAgain)
{
    TestZyrNode& node = AddNode([](krBidirectionalPortProperty& p) {
        p.SetGeneration(3);
        p.SetPortFromString("o,sp,s1,s2,s3");
    });
    krBidirectionalPortProperty& port = node.bidirectional;
    view->PressButton(port.GetName(), "Softpatch");
    auto* editor = dynamic_cast<krSoftpatchDialog*>(port.GetSoftpatchEditor());
    ASSERT_NE(editor, nullptr);
    // Opening the editor already marks the node modified, so the flag is cleared here to catch the
    // change itself.
    node.SetModified(false);

    // The channels are given to the selected list items, so item 4 is selected first and entry 4
    // of the table receives the value.
    editor->GetListCtrl()->SetItemState(4, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    editor->SetChannels(0, true, 200, 2, 0, 1);

    // The table holds one running number across universes: channel 200 of the second one is 200 +
    // 512 = 712.
    EXPECT_EQ(port.GetSettings().output.primaryTable[4], 200 + 512);
    EXPECT_TRUE(node.IsModified());
}

// Presses the button with an editor already open, then changes the settings and presses again. The
// old editor has to go in each case, even when the new settings open none.
TEST_F(krBidirectionalPortGridTest, EditorsTakeTheVariantTheSettingsAskFor)
{
    using Variant = krSoftpatchEditorRequest::Variant;
    struct Case
    {
        const char* name;
        PortSetup setup;
        bool opens;
        Variant variant;
        const char* title;
    };
    const Case cases[] = {
        {"generation 1", [](krBidirectionalPortProperty& p) { Output(p, 1, krOUTPUT_SOFTPATCH); },
         true, Variant::kGeneration1, "Softpatch"},
        {"generation 2", [](krBidirectionalPortProperty& p) { Output(p, 2, krOUTPUT_SOFTPATCH); },
         true, Variant::kGeneration2, "Softpatch"},
        {"dual custom", [](krBidirectionalPortProperty& p) { Output(p, 1, krOUTPUT_DUAL_CUSTOM); },
         true, Variant::kDualCustom, "Dual Custom Settings"},
        {"serial LED with merge",
         [](krBidirectionalPortProperty& p) {
             // The generation is still 2 from the reset in the loop and the output mode is HTP,
             // yet a serial LED port gets the generation 3 editor.
             p.SetSerialLEDs(true);
             p.GetSettings().type = krPORT_TYPE_SERIAL_LED;
             p.GetSettings().output.outputMode = krOUTPUT_HTP;
         },
         true, Variant::kGeneration3, "Softpatch"},
        {"softpatch of generation 0",
         [](krBidirectionalPortProperty& p) { Output(p, 0, krOUTPUT_SOFTPATCH); }, false,
         Variant::kGeneration1, ""},
        {"HTP", [](krBidirectionalPortProperty& p) { Output(p, 2, krOUTPUT_HTP); }, false,
         Variant::kGeneration1, ""},
    };
    TestZyrNode& node =
        AddNode([](krBidirectionalPortProperty& p) { Output(p, 2, krOUTPUT_SOFTPATCH); });
    krBidirectionalPortProperty& port = node.bidirectional;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An editor of the settings before is open.
        port.SetGeneration(2);
        // The port is shared by the cases, so the type and mode that the case before left behind
        // are put back first.
        port.GetSettings().type = krPORT_TYPE_OUTPUT;
        port.GetSettings().output.outputMode = krOUTPUT_SOFTPATCH;
        // The event goes straight to the port instead of through a row, so the visible rows need
        // not follow each case.
        wxCommandEvent press(wxEVT_BUTTON);
        ASSERT_TRUE(port.OnEvent(view->grid, nullptr, press));
        // Drops the request of the editor just opened, leaving requests[0] for the press under
        // test.
        view->requests.clear();

        c.setup(port);
        // The result says whether an editor was opened: false for HTP and for a softpatch of
        // generation 0.
        EXPECT_EQ(port.OnEvent(view->grid, nullptr, press), c.opens);
        krTest::PumpEvents();
        EXPECT_EQ(OpenEditors(), c.opens ? 1 : 0);
        EXPECT_EQ(port.GetSoftpatchEditor() != nullptr, c.opens);
        ASSERT_EQ(view->requests.size(), c.opens ? 1u : 0u);
        // Cases that open nothing have no request to look at; their variant and title are mere
        // fillers.
        if (c.opens)
        {
            EXPECT_EQ(view->requests[0].variant, c.variant);
            EXPECT_EQ(view->requests[0].title, c.title);
        }
    }
}

// Opening the editor looks the tertiary universe up without adding it to the pool, so a mere look
// at the softpatch leaves the show as it was.
TEST_F(krBidirectionalPortGridTest, TheTertiaryUniverseIsOfferedWithoutCreatingIt)
{
    TestZyrNode& node =
        AddNode([](krBidirectionalPortProperty& p) { Output(p, 3, krOUTPUT_SOFTPATCH); });
    // Named by the port without a subscription, as a port read before the show had it.
    node.bidirectional.GetSettings().tertiary = {9, krUNIVERSE_SACN};
    // Counted just before the press, so that any object the opening might add shows up in the
    // comparison at the end.
    const size_t objects = pool.GetPool()->size();
    wxCommandEvent press(wxEVT_BUTTON);
    ASSERT_TRUE(node.bidirectional.OnEvent(view->grid, nullptr, press));
    ASSERT_EQ(view->requests.size(), 1u);
    // The request reports a universe that the pool does not have as null, so an editor has to cope
    // with that.
    EXPECT_EQ(view->requests[0].tertiaryUniverse, nullptr);
    EXPECT_EQ(krUniverse::FindUniverse(9, krUNIVERSE_SACN), nullptr);
    EXPECT_EQ(pool.GetPool()->size(), objects);
}

// The editor is a child of the grid and dies with it, so the port must forget its pointer then.
// Otherwise the port's own end would destroy the window a second time.
TEST_F(krBidirectionalPortGridTest, AnEditorDestroyedWithTheGridIsNotDestroyedAgain)
{
    TestZyrNode& node =
        AddNode([](krBidirectionalPortProperty& p) { Output(p, 2, krOUTPUT_SOFTPATCH); });
    view->PressButton(node.bidirectional.GetName(), "Softpatch");
    ASSERT_TRUE(node.bidirectional.GetSoftpatchEditor());
    // Destroys the frame while the node lives on, the reverse of the usual order in TearDown.
    view->DestroyFrame();
    EXPECT_EQ(node.bidirectional.GetSoftpatchEditor(), nullptr);
    // The port is destroyed with no editor left to close.
    nodes.clear();
    EXPECT_EQ(OpenEditors(), 0);
}

// Dropping objects on a port takes the first universe among them and turns the port into a single
// output. Without a universe the drop is refused and nothing changes.
TEST_F(krBidirectionalPortGridTest, DroppedUniverseMakesTheRowsPortASingleOutput)
{
    TestZyrNode other;
    krUniverse* sacn = AddUniverse(4, krUNIVERSE_SACN, "Four");
    krUniverse* artNet = AddUniverse(10, krUNIVERSE_ARTNET, "Ten");
    // The port ends up with the same universes whether Art-Net numbers are written in hexadecimal
    // or decimal. Running false last also leaves the global flag at false.
    for (bool hex : {true, false})
    {
        SCOPED_TRACE(hex ? "hexadecimal Art-Net" : "decimal Art-Net");
        g_ArtNetHex = hex;
        TestZyrNode node;
        krBidirectionalPortProperty& port = node.bidirectional;
        port.SetPortFromString("o,s6");
        // The output universe 6 is set first, then the port becomes an input on 5. The two are
        // kept apart, so both are subscribed when the drop comes.
        port.SetPortFromString("i,s5");
        port.GetSettings().alias = "Desk";

        gxObjectWithPropertiesPool fixturesOnly = {&other};
        // Copied before the drops, so the comparisons also cover what a drop must leave alone,
        // such as the alias and the input universe.
        krBidirectionalSettings expected = port.GetSettings();
        EXPECT_FALSE(port.ObjectsDraggedToPort(&fixturesOnly));
        krTest::ExpectSame(port.GetSettings(), expected);

        // The node is passed over and universe 4 is taken, being the first universe in the pool;
        // the Art-Net one after it is ignored.
        gxObjectWithPropertiesPool dropped = {&other, sacn, artNet};
        EXPECT_TRUE(port.ObjectsDraggedToPort(&dropped));
        expected.type = krPORT_TYPE_OUTPUT;
        expected.output.outputMode = krOUTPUT_SINGLE;
        expected.primary = {4, krUNIVERSE_SACN};
        krTest::ExpectSame(port.GetSettings(), expected);
        EXPECT_TRUE(Subscribed(&node, 4, krUNIVERSE_SACN));
        // The drop replaces the primary, so 6 is released, while 5 stays subscribed as the
        // universe of the input side.
        EXPECT_FALSE(Subscribed(&node, 6, krUNIVERSE_SACN));
        EXPECT_TRUE(Subscribed(&node, 5, krUNIVERSE_SACN));

        // A second drop replaces the first: the primary moves from 4 on sACN to 10 on Art-Net, and
        // so does the subscription.
        gxObjectWithPropertiesPool artNetOnly = {artNet};
        EXPECT_TRUE(port.ObjectsDraggedToPort(&artNetOnly));
        EXPECT_TRUE(port.GetSettings().primary.Is(10, krUNIVERSE_ARTNET));
        EXPECT_TRUE(Subscribed(&node, 10, krUNIVERSE_ARTNET));
        EXPECT_FALSE(Subscribed(&node, 4, krUNIVERSE_SACN));
    }
}
} // namespace

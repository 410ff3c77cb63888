// The output-only and input-only ports in the application's property grid: rows, edits and
// multi-selection of the output port, the soft-patch editors it opens, and which rows either
// kind shows.
#include "../../Dialogs/SoftpatchTestSupport.h"
#include "../PortSubscriptions.h"
#include "NodePortGridShow.h"

#include "Dialogs/krSoftpatchDialog.h"

#include <gtest/gtest.h>

#include <wx/toplevel.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using krTest::PortModel;
using krTest::Subscribed;

// Runs a node's output ports through a live property grid and checks that the port's settings, the
// row texts, the undo steps and the node's universe subscriptions agree. Tests mostly start with
// ShowOutput, which sets a port from shortcut text and shows its node; nodes.back() then gives
// that node back. Changes go in as row edits, typed shortcuts or button presses, while a value
// written straight into GetSettings() needs a Rebuild to reach the rows. The later tests follow
// the editor window that a press opens, and a derived fixture covers the flex universe edited
// inside it.
class krOutputPortGridTest : public krTest::NodePortGridShow
{
protected:
    // A node of the model whose output port is set from the shortcut text, shown alone.
    krOutputPortProperty& ShowOutput(PortModel model, const char* text,
                                     const wxString& label = "Output 1")
    {
        krZYRNode& node = Make(model);
        krOutputPortProperty& port = PortOf<krOutputPortProperty>(node, label);
        // The text is applied before Show, so the rows are built from the finished settings and
        // the caller needs no Rebuild.
        port.SetPortFromString(text);
        grid->Show(node);
        return port;
    }

    // Labels come back in list order, so comparing them with an expected vector checks the order
    // as well as the contents.
    std::vector<wxString> ChoiceLabels(const wxString& port, const wxString& child) const
    {
        const wxPGChoices& choices = grid->Row(port, child)->GetChoices();
        std::vector<wxString> labels;
        for (unsigned int i = 0; i < choices.GetCount(); ++i)
            labels.push_back(choices.GetLabel(i));
        return labels;
    }

    // Counts the editors among the application's top-level windows. wxWidgets destroys such a
    // window later, from the event loop, so one that is already closed can still be in the list;
    // IsBeingDeleted leaves it out of the count.
    size_t OpenEditors() const
    {
        size_t open = 0;
        for (wxWindow* window : wxTopLevelWindows)
            open += dynamic_cast<krSoftpatchDialog*>(window) && !window->IsBeingDeleted() ? 1 : 0;
        return open;
    }

    // The button row's press with the output mode set for no editor.
    bool PressWithoutButton(krOutputPortProperty& port)
    {
        // The event is handed to OnEvent directly, so no button row has to be found or shown
        // first. The tests expect false when the press opens no editor.
        wxCommandEvent click(wxEVT_BUTTON);
        return port.OnEvent(grid->grid, grid->grid, click);
    }
};

TEST_F(krOutputPortGridTest, OutputModesFollowTheGenerationAndAlwaysOfferDisabled)
{
    // The lists shrink with the generation: eight modes, then seven without Dual Custom, then six
    // without LTP too. A later test relies on the six of generation 3 to see LTP added.
    struct Case
    {
        PortModel model;
        std::vector<wxString> modes;
    };
    const Case cases[] = {
        {PortModel::Generation1,
         {"Disabled", "Out Zero", "Single", "Priority", "HTP", "LTP", "Dual Custom", "Softpatch"}},
        {PortModel::Generation2,
         {"Disabled", "Out Zero", "Single", "Priority", "HTP", "LTP", "Softpatch"}},
        {PortModel::Generation3,
         {"Disabled", "Out Zero", "Single", "Priority", "HTP", "Softpatch"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.model));
        krOutputPortProperty& port = ShowOutput(c.model, "h,s1,s2");
        // The enum counts from 0 and the port's generation from 1, so Generation1 must give 1.
        EXPECT_EQ(port.GetGeneration(), static_cast<int>(c.model) + 1);
        EXPECT_EQ(ChoiceLabels(port.GetName(), "Output Mode"), c.modes);
        EXPECT_EQ(grid->Row(port.GetName(), "Output Mode")->GetValueAsString(), "HTP");
        Leave(*nodes.back());
    }
}

// Which child rows each port state shows, for both port kinds.
TEST_F(krOutputPortGridTest, ChildRowsFollowTheSettings)
{
    // The table pins what decides each row. Tertiary belongs to generation 3, Resend and Hold are
    // absent on generation 1, and RDM Mode is absent there and wherever the mode is -1. Disabled
    // leaves just Output Mode and Alias, while Out Zero keeps the rate rows but drops the sources.
    struct Case
    {
        PortModel model;
        const char* port;
        // Applied in order to one port. An empty list leaves the port as it was made, and {"s5",
        // "-"} checks that the rows shown for the first text go away again with the second.
        std::vector<const char*> texts;
        // Used for output ports alone; input cases carry a 0 that is not applied.
        int rdmMode;
        // Compared as a whole vector, so both a missing row and a changed order fail.
        std::vector<wxString> shown;
    };
    // clang-format off
    const Case cases[] = {
        {PortModel::Generation1, "Output 1", {"h,s1,s2"}, 0,
         {"Output Mode", "Primary", "Secondary", "Rate", "Alias"}},
        {PortModel::Generation3, "Output 1", {"h,s1,s2"}, 1,
         {"Output Mode", "Primary", "Secondary", "Tertiary", "Rate", "Resend", "Hold", "RDM Mode", "Alias"}},
        {PortModel::Generation3, "Output 1", {"p,s1,s2"}, -1,
         {"Output Mode", "Primary", "Secondary", "Tertiary", "Rate", "Resend", "Hold", "Alias"}},
        {PortModel::Generation2, "Output 1", {"h,s1,s2"}, 0,
         {"Output Mode", "Primary", "Secondary", "Rate", "Resend", "Hold", "RDM Mode", "Alias"}},
        {PortModel::Generation2, "Output 2", {"-"}, 0, {"Output Mode", "Alias"}},
        {PortModel::Generation1, "Output 1", {"s1"}, 0, {"Output Mode", "Primary", "Rate", "Alias"}},
        {PortModel::Generation2, "Output 1", {"z"}, -1, {"Output Mode", "Rate", "Resend", "Hold", "Alias"}},
        {PortModel::Generation1, "Output 1", {"d,s1,s2"}, 0,
         {"Output Mode", "Primary", "Secondary", "Dual Custom", "Rate", "Alias"}},
        {PortModel::Generation2, "Output 1", {"sp,s1,s2"}, -1,
         {"Output Mode", "Primary", "Secondary", "Softpatch", "Rate", "Resend", "Hold", "Alias"}},
        {PortModel::Generation1, "Input 1", {}, 0, {"Mode", "Alias"}},
        {PortModel::Generation2, "Input 2", {"a5"}, 0, {"Mode", "Universe", "Alias"}},
        {PortModel::Generation2, "Input 1", {"s5"}, 0, {"Mode", "Universe", "Priority", "Alias"}},
        {PortModel::Generation1, "Input 1", {"b,s5"}, 0, {"Mode", "Universe", "Priority", "Alias"}},
        {PortModel::Generation1, "Input 1", {"s5", "-"}, 0, {"Mode", "Alias"}},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s on generation %d: %zu texts", c.port,
                                      static_cast<int>(c.model) + 1, c.texts.size()));
        krZYRNode& node = Make(c.model);
        krBasePortProperty& port = PortOf<krBasePortProperty>(node, c.port);
        // The RDM mode goes in before the texts, so the expected rows also depend on a shortcut
        // leaving it in place.
        if (port.GetPortClass() == krPORT_CLASS_OUTPUT)
            port.SetRdmMode(c.rdmMode);
        for (const char* text : c.texts)
            port.SetPortFromString(text);
        grid->Show(node);
        EXPECT_EQ(ShownRows(port.GetName()), c.shown);
        EXPECT_EQ(grid->Row(port.GetName())->GetValueAsString(), port.GetValueString());
        Leave(node);
    }
}

TEST_F(krOutputPortGridTest, OutZeroThroughTheGridKeepsRateAndRdmAndIsOneStep)
{
    krOutputPortProperty& port = ShowOutput(PortModel::Generation2, "h,s1,s2");
    krZYRNode& node = *nodes.back();
    // These writes bypass the grid, so the rows still show the old state until the Rebuild below.
    // Both values differ from what the shortcut gave, which lets the test see whether the mode
    // change resets them.
    port.GetSettings().output.rate = 40;
    port.SetRdmActive(true);
    grid->Rebuild();

    // Choice value 1 is Out Zero, the second entry of the mode list.
    EditInOneStep(node, port, "Output Mode", 1L);

    EXPECT_EQ(port.GetSettings().output.outputMode, krOUTPUT_OUT_ZERO);
    EXPECT_EQ(port.GetSettings().output.rate, 40);
    EXPECT_TRUE(port.IsRdmActive());
    // A rate of 40 shows as 25 Fps, which fits a frame period in milliseconds: 1000 / 40 = 25.
    EXPECT_EQ(grid->Row(port.GetName(), "Rate")->GetValueAsString(), "25 Fps");
    // Primary and Secondary go with the HTP mode, but RDM Mode stays because RDM was left active.
    EXPECT_EQ(ShownRows(port.GetName()), (std::vector<wxString>{"Output Mode", "Rate", "Resend",
                                                                "Hold", "RDM Mode", "Alias"}));
    EXPECT_EQ(grid->Row(port.GetName())->GetValueAsString(), "Out Zero");
    EXPECT_TRUE(node.IsModified());

    // One Undo is enough to return to HTP because the whole mode change, with the rows it hid, was
    // a single step.
    grid->Undo();
    EXPECT_EQ(port.GetSettings().output.outputMode, krOUTPUT_HTP);
    EXPECT_EQ(grid->Row(port.GetName(), "Output Mode")->GetValueAsString(), "HTP");
}

TEST_F(krOutputPortGridTest, EachChildRowSetsItsSettingInOneStep)
{
    using Check = std::function<bool(krOutputPortProperty&)>;
    // The cases run in order on one port and build on each other. Output Mode passes through
    // Disabled to Softpatch last, so the checks after the loop also show that the sources survive
    // a disabled port.
    struct Case
    {
        const char* row;
        // A long for a choice row and text for the others. Choice values are the mode's own
        // numbers, not list positions: Softpatch is 7 here although it is the sixth entry of
        // generation 3's list.
        wxVariant value;
        // Reads the setting from the port itself, so a row that merely displays the new text does
        // not pass. Art-Net text counts from 1 and the stored number from 0, so "a4" must give 3,
        // while sACN "s9" stays 9.
        Check check;
    };
    const Case cases[] = {
        {"Rate", 0L, [](krOutputPortProperty& p) { return p.GetSettings().output.rate == 0; }},
        {"Rate", -1L, [](krOutputPortProperty& p) { return p.GetSettings().output.rate == -1; }},
        {"Hold", 600L, [](krOutputPortProperty& p) { return p.GetSettings().output.hold == 600; }},
        {"RDM Mode", 2L, [](krOutputPortProperty& p) { return p.GetRdmMode() == 2; }},
        {"Primary", "s9",
         [](krOutputPortProperty& p) { return p.GetSettings().primary.Is(9, krUNIVERSE_SACN); }},
        {"Tertiary", "a4",
         [](krOutputPortProperty& p) { return p.GetSettings().tertiary.Is(3, krUNIVERSE_ARTNET); }},
        {"Resend", "s12",
         [](krOutputPortProperty& p) { return p.GetSettings().resend.Is(12, krUNIVERSE_SACN); }},
        {"Alias", "Desk", [](krOutputPortProperty& p) { return p.GetSettings().alias == "Desk"; }},
        // The port row's text follows into Disabled as well.
        {"Output Mode", 0L,
         [](krOutputPortProperty& p) {
             return p.GetSettings().output.outputMode == krOUTPUT_DISABLED;
         }},
        {"Output Mode", 7L,
         [](krOutputPortProperty& p) {
             return p.GetSettings().output.outputMode == krOUTPUT_SOFTPATCH;
         }},
    };
    krOutputPortProperty& port = ShowOutput(PortModel::Generation3, "h,s1,s2,s3");
    krZYRNode& node = *nodes.back();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        EditInOneStep(node, port, c.row, c.value);
        EXPECT_TRUE(c.check(port));
        // The port row summarises its children, so its text has to be refreshed after an edit of
        // any of them.
        EXPECT_EQ(grid->Row(port.GetName())->GetValueAsString(), port.GetValueString());
    }
    // The Primary edit replaced s1 with s9, so the node must have joined universe 9 and left
    // universe 1. Resend counts as a source too, hence universe 12.
    EXPECT_TRUE(Subscribed(&node, 9, krUNIVERSE_SACN));
    EXPECT_FALSE(Subscribed(&node, 1, krUNIVERSE_SACN));
    EXPECT_TRUE(Subscribed(&node, 12, krUNIVERSE_SACN));
    // Index 4 follows Output Mode, Primary, Secondary and Tertiary, which all come before the
    // soft-patch row on generation 3.
    EXPECT_EQ(ShownRows(port.GetName()).at(4), "Softpatch");
}

TEST_F(krOutputPortGridTest, TheAliasFollowsTheLabelInParentheses)
{
    krOutputPortProperty& port = ShowOutput(PortModel::Generation2, "s1", "Output 2");
    EXPECT_EQ(grid->Row(port.GetName())->GetLabel(), "Output 2");
    grid->Edit(port.GetName(), "Alias", wxString("Desk"));
    // The label changes with the edit itself. The Rebuild after it then checks that building the
    // rows afresh from the settings gives the same label.
    EXPECT_EQ(grid->Row(port.GetName())->GetLabel(), "Output 2 (Desk)");
    grid->Rebuild();
    EXPECT_EQ(grid->Row(port.GetName())->GetLabel(), "Output 2 (Desk)");
    // An empty alias must take the parentheses away too, not leave "Output 2 ()".
    grid->Edit(port.GetName(), "Alias", wxString());
    EXPECT_EQ(grid->Row(port.GetName())->GetLabel(), "Output 2");
}

TEST_F(krOutputPortGridTest, AShortcutTypedIntoThePortRowIsOneStep)
{
    krOutputPortProperty& port = ShowOutput(PortModel::Generation2, "-");
    krZYRNode& node = *nodes.back();

    // The empty child name addresses the port row itself, whose text is parsed as a shortcut.
    EditInOneStep(node, port, wxEmptyString, wxString("h,s1,s2"));

    // A reference to the live settings, so the checks read what the edit wrote.
    const krOutputPortSettings& s = port.GetSettings();
    EXPECT_EQ(s.output.outputMode, krOUTPUT_HTP);
    EXPECT_TRUE(s.primary.Is(1, krUNIVERSE_SACN));
    EXPECT_TRUE(s.secondary.Is(2, krUNIVERSE_SACN));
    EXPECT_EQ(grid->Row(port.GetName())->GetValueAsString(), port.GetValueString());
    EXPECT_EQ(grid->Row(port.GetName(), "Output Mode")->GetValueAsString(), "HTP");
    EXPECT_EQ(ShownRows(port.GetName()).at(1), "Primary");
    // The expected text comes from GetUniverseName, so the test holds whatever form universe names
    // take.
    EXPECT_EQ(grid->Row(port.GetName(), "Secondary")->GetValueAsString(),
              krBasePortProperty::GetUniverseName(2, krUNIVERSE_SACN));
    EXPECT_TRUE(Subscribed(&node, 2, krUNIVERSE_SACN));

    // The single step covers the mode and both sources, so the port goes straight back to Disabled
    // with its two rows.
    grid->Undo();
    EXPECT_EQ(port.GetSettings().output.outputMode, krOUTPUT_DISABLED);
    EXPECT_EQ(ShownRows(port.GetName()), (std::vector<wxString>{"Output Mode", "Alias"}));
}

TEST_F(krOutputPortGridTest, TheSoftpatchRowNamesTheSoftpatchAndSaysSoOnTheConsole)
{
    krOutputPortProperty& port = ShowOutput(PortModel::Generation2, "sp,s1,s2");
    // The capture surrounds just this edit, so the exact comparison below also fails if the edit
    // prints anything more.
    testing::internal::CaptureStdout();
    grid->Edit(port.GetName(), "Softpatch", wxString("Stage patch"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Softpatch Button!\n");
    EXPECT_EQ(port.GetSettings().softpatchName, "Stage patch");
    // Rebuilding shows that the name is read back from the settings and is not merely the text
    // left in the row by the edit.
    grid->Rebuild();
    EXPECT_EQ(grid->Row(port.GetName(), "Softpatch")->GetValueAsString(), "Stage patch");
}

// An output mode the port's generation does not offer (LTP on generation 3, as a show file or
// a typed shortcut may give) used to leave the choice row with a value it could not show.
TEST_F(krOutputPortGridTest, AnOutputModeTheGenerationLacksIsShownAndKept)
{
    krZYRNode& node = Make(PortModel::Generation3);
    krOutputPortProperty& port = PortOf<krOutputPortProperty>(node, "Output 1");
    port.SetPortFromString("h,s1,s2");
    // As a show file written by another generation sets it.
    port.GetSettings().output.outputMode = krOUTPUT_LTP;
    krOutputPortProperty& typed = PortOf<krOutputPortProperty>(node, "Output 2");
    typed.SetPortFromString("h,s5,s6");
    grid->Show(node);
    const wxString name = port.GetName();
    EXPECT_EQ(grid->Row(name, "Output Mode")->GetValueAsString(), "LTP");
    // LTP appears at its usual place between HTP and Softpatch, not at the end of the list.
    EXPECT_EQ(ChoiceLabels(name, "Output Mode"),
              (std::vector<wxString>{"Disabled", "Out Zero", "Single", "Priority", "HTP", "LTP",
                                     "Softpatch"}));

    // Editing an unrelated row must not write the mode back as some other entry of the list.
    grid->Edit(name, "Rate", 25L);
    EXPECT_EQ(port.GetSettings().output.outputMode, krOUTPUT_LTP);
    EXPECT_EQ(grid->Row(name, "Output Mode")->GetValueAsString(), "LTP");

    // The other port of the same node still has six entries, so the added LTP belongs to one
    // port's list and not to the generation's.
    EXPECT_EQ(ChoiceLabels(typed.GetName(), "Output Mode").size(), 6u);
    // Here the mode arrives while the row is already shown, so the existing list has to grow from
    // six entries to seven.
    grid->Edit(typed.GetName(), wxEmptyString, wxString("l,s3,s4"));
    EXPECT_EQ(typed.GetSettings().output.outputMode, krOUTPUT_LTP);
    EXPECT_EQ(grid->Row(typed.GetName(), "Output Mode")->GetValueAsString(), "LTP");
    EXPECT_EQ(ChoiceLabels(typed.GetName(), "Output Mode").size(), 7u);
}

TEST_F(krOutputPortGridTest, MultiSelectionComparesOnlyModeRateResendHoldAndSources)
{
    using Port = krOutputPortProperty;
    // A global, so it is set to a known value before the ports are compared; the expected rows
    // include RDM Mode.
    g_RdmMode = 0;
    const std::vector<wxString> all = {"Output Mode", "Primary", "Secondary", "Tertiary", "Rate",
                                       "Resend",      "Hold",    "RDM Mode",  "Alias"};
    // Each entry gives a name, a change that makes one port differ, the rows that must then be
    // blank and the rows that stay shown. Alias, RDM mode and soft-patch name differ without
    // blanking anything, as the comparison skips them. With different output modes the other rows
    // have no common meaning, so Output Mode alone remains.
    CheckMultiSelection<Port>(
        PortModel::Generation3, "Output 1", "h,s1,s2,s3",
        {
            {"nothing", [](Port&) {}, {}, all},
            {"alias", [](Port& p) { p.GetSettings().alias = "Desk"; }, {}, all},
            {"RDM mode", [](Port& p) { p.SetRdmMode(2); }, {}, all},
            {"soft-patch name", [](Port& p) { p.GetSettings().softpatchName = "x"; }, {}, all},
            {"rate", [](Port& p) { p.GetSettings().output.rate = 40; }, {"Rate"}, all},
            {"hold", [](Port& p) { p.GetSettings().output.hold = 10; }, {"Hold"}, all},
            {"resend",
             [](Port& p) { p.SetUniverseValueFromString("s9", p.GetSettings().resend); },
             {"Resend"},
             all},
            {"primary", [](Port& p) { p.SetPortFromString("h,s7,s2,s3"); }, {"Primary"}, all},
            {"tertiary", [](Port& p) { p.SetPortFromString("h,s1,s2,s8"); }, {"Tertiary"}, all},
            {"output mode",
             [](Port& p) { p.SetPortFromString("p,s1,s2,s3"); },
             {"Output Mode"},
             {"Output Mode"}},
        });
}

TEST_F(krOutputPortGridTest, SetInvalidHidesEveryChildAndBlanksThePortRow)
{
    krOutputPortProperty& port = ShowOutput(PortModel::Generation2, "h,s1,s2");
    wxPGProperty* row = grid->Row(port.GetName());
    // Given the port row, SetInvalid hides the children and clears the row's value. Given a child,
    // as with Alias below, it hides that child but leaves its value.
    port.SetInvalid(row);
    EXPECT_TRUE(ShownRows(port.GetName()).empty());
    EXPECT_TRUE(row->IsValueUnspecified());
    wxPGProperty* alias = grid->Row(port.GetName(), "Alias");
    port.SetInvalid(alias);
    EXPECT_TRUE(alias->HasFlag(wxPG_PROP_HIDDEN));
    EXPECT_FALSE(alias->IsValueUnspecified());
}

TEST_F(krOutputPortGridTest, SoftpatchPressedTwiceLeavesTheSecondEditorAndTwoSteps)
{
    krOutputPortProperty& port = ShowOutput(PortModel::Generation2, "sp,s1,s2");
    krZYRNode& node = *nodes.back();
    // A reference into the port's settings, so the checks after each Undo see the table that was
    // restored in place.
    krSoftpatchTable& primary = port.GetSettings().output.primaryTable;
    const int before = primary[0];

    grid->PressButton(port.GetName(), "Softpatch");
    // A weak reference turns null when the window is destroyed, which lets the test check the
    // first editor's end without touching freed memory.
    const wxWeakRef<wxWindow> first = port.GetSoftpatchEditor();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsShown());
    EXPECT_TRUE(Queued(node, port.GetName()));
    // Stands for an edit made in the first editor. The second press must record this 7 in its own
    // step, or the first Undo below would skip past it.
    primary[0] = 7;
    // Emptied so that the later Queued check proves the second press queued the port by itself.
    node.ClearUpdatePropList();

    grid->PressButton(port.GetName(), "Softpatch");
    // The replaced editor is destroyed from the event loop, so the weak reference can turn null
    // only once the events have run.
    krTest::PumpEvents();
    EXPECT_FALSE(first);
    ASSERT_TRUE(port.GetSoftpatchEditor());
    EXPECT_EQ(OpenEditors(), 1u);
    EXPECT_EQ(grid->requests.size(), 2u);
    EXPECT_EQ(grid->requests.back().variant, krSoftpatchEditorRequest::Variant::kGeneration2);
    EXPECT_EQ(grid->requests.back().parent, grid->grid);
    EXPECT_TRUE(Queued(node, port.GetName()));
    primary[0] = 9;

    // One step for each press. The table goes from its first value to 7 and then 9, so the first
    // Undo gives 7 and the second the value from before.
    ASSERT_EQ(grid->undo.GetUndoList().size(), 2u);
    grid->Undo();
    EXPECT_EQ(primary[0], 7);
    grid->Undo();
    EXPECT_EQ(primary[0], before);
}

TEST_F(krOutputPortGridTest, DualCustomOnGenerationOneOpensTheDualCustomEditor)
{
    krOutputPortProperty& port = ShowOutput(PortModel::Generation1, "d,s1,s2");
    grid->PressButton(port.GetName(), "Dual Custom");
    // The port hands out a plain window, so the cast also checks which kind of dialog was opened.
    auto* editor = dynamic_cast<krSoftpatchDialog*>(port.GetSoftpatchEditor());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->IsDualCustom());
    EXPECT_EQ(editor->GetTitle(), "Dual Custom Settings");
    EXPECT_EQ(grid->undo.GetUndoList().size(), 1u);
}

TEST_F(krOutputPortGridTest, APressWhenNoEditorFitsClosesTheOpenOne)
{
    krOutputPortProperty& port = ShowOutput(PortModel::Generation2, "sp,s1,s2");
    grid->PressButton(port.GetName(), "Softpatch");
    ASSERT_TRUE(port.GetSoftpatchEditor());

    // Choice value 4 is HTP, a mode that has no editor. The editor opened for soft-patch is still
    // there until the press below.
    grid->Edit(port.GetName(), "Output Mode", 4L);
    EXPECT_FALSE(PressWithoutButton(port));
    krTest::PumpEvents();
    EXPECT_FALSE(port.GetSoftpatchEditor());
    EXPECT_EQ(OpenEditors(), 0u);

    // Soft-patch on a generation the editor does not know.
    port.GetSettings().output.outputMode = krOUTPUT_SOFTPATCH;
    // The mode would fit an editor but generation 4 does not, so the generation is tested by
    // itself.
    port.SetGeneration(4);
    EXPECT_FALSE(PressWithoutButton(port));
    EXPECT_EQ(OpenEditors(), 0u);
    // The one request is from the first press; neither of the refused presses asked for an editor.
    EXPECT_EQ(grid->requests.size(), 1u);
}

TEST_F(krOutputPortGridTest, GenerationThreeEditorTakesTheTertiaryNamesWithoutCreatingIt)
{
    krOutputPortProperty& port = ShowOutput(PortModel::Generation3, "sp,s1,s2,s3");
    // Universe 3 exists already because the port's shortcut named s3.
    krUniverse* tertiary = krUniverse::FindUniverse(3, krUNIVERSE_SACN);
    ASSERT_TRUE(tertiary);
    krTest::RealFixtures fixtures;
    std::unique_ptr<krFixture> fixture =
        fixtures.Make(fixtures.Define(softpatchTest::PartsOf({{"Dimmer", "Pan"}})), 4, "s3.1");

    grid->PressButton(port.GetName(), "Softpatch");
    auto* editor = dynamic_cast<krSoftpatchDialog*>(port.GetSoftpatchEditor());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->GetGeneration(), 3);
    // Source 2 is the tertiary, counting from 0 for the primary. Its names come from the fixture
    // patched at s3.1.
    EXPECT_EQ(editor->GetDistinctNames(2), (std::vector<wxString>{"Dimmer", "Pan"}));
    EXPECT_EQ(grid->requests.back().tertiaryUniverse, tertiary);
    fixture.reset();

    // A tertiary universe the show lacks is looked for, not made.
    krPortUniverse& held = port.GetSettings().tertiary;
    // A copy by value, since held is a reference and is overwritten next.
    const krPortUniverse subscribed = held;
    // Assigned directly, not through MoveUniverse, so the test itself does not bring universe 40
    // into being.
    held = {40, krUNIVERSE_SACN};
    const size_t universes = pool.GetPool()->size();
    grid->PressButton(port.GetName(), "Softpatch");
    EXPECT_EQ(grid->requests.back().tertiaryUniverse, nullptr);
    EXPECT_EQ(krUniverse::FindUniverse(40, krUNIVERSE_SACN), nullptr);
    EXPECT_EQ(pool.GetPool()->size(), universes);
    // Puts back the universe the node is subscribed to, so that the settings and the subscription
    // match again when the node goes.
    held = subscribed;
}

// Adds helpers that work inside the open editor. They return void because a fatal gtest assertion
// needs that, and it ends just the helper: the calling test carries on with its own checks.
class krOutputPortFlexEditorTest : public krOutputPortGridTest
{
protected:
    // The port's editor, opened from its "Softpatch" row.
    krSoftpatchDialog* OpenEditor(krOutputPortProperty& port)
    {
        grid->PressButton(port.GetName(), "Softpatch");
        return dynamic_cast<krSoftpatchDialog*>(port.GetSoftpatchEditor());
    }

    void EditFlexUniverse(krOutputPortProperty& port, const wxString& text)
    {
        krSoftpatchDialog* editor = OpenEditor(port);
        ASSERT_TRUE(editor);
        softpatchTest::CloseWithFlexUniverse(*editor, text);
        // Lets the closed editor be destroyed before the caller looks at the port.
        krTest::PumpEvents();
    }

    void LoadFlexTemplate(krOutputPortProperty& port, const char* universe)
    {
        krSoftpatchDialog* editor = OpenEditor(port);
        ASSERT_TRUE(editor);
        // Unlike EditFlexUniverse, this leaves the editor open, so a test can check the port both
        // before and after closing it.
        softpatchTest::LoadFlexTemplate(*editor, folder.File("flex.stp"), universe);
    }

    // The show's objects go, the universes among them, as the main window clears a show.
    void ClearShow()
    {
        universes.Clear();
        // Events still queued are dropped before the pool is emptied, so none is delivered for an
        // object that has gone.
        pool.DeletePendingEvents();
        pool.RemoveAll(false, true, false);
    }

    krTest::TempDir folder;
};

// Closing the editor wrote the flex universe into the port without moving the node's
// subscription: the node stayed listed by the old flex universe after it was deleted, and
// clearing the show (or an editor showing that universe's fixtures) then read the deleted node.
TEST_F(krOutputPortFlexEditorTest, FlexUniverseEditedInTheEditorMovesTheSubscription)
{
    krOutputPortProperty& port = ShowOutput(PortModel::Generation2, "sp,s1,s2");
    krZYRNode& node = *nodes.back();
    // As the show file's reader gives the port its flex universe.
    port.MoveUniverse(port.GetSettings().flex, {7, krUNIVERSE_SACN});
    ASSERT_TRUE(Subscribed(&node, 7, krUNIVERSE_SACN));

    EditFlexUniverse(port, "s8");
    EXPECT_TRUE(port.GetSettings().flex.Is(8, krUNIVERSE_SACN));
    EXPECT_TRUE(Subscribed(&node, 8, krUNIVERSE_SACN));
    EXPECT_FALSE(Subscribed(&node, 7, krUNIVERSE_SACN));
    EXPECT_TRUE(Queued(node, port.GetName()));

    // A template's flex universe moves the subscription too, and closing keeps it.
    LoadFlexTemplate(port, "s10");
    EXPECT_TRUE(port.GetSettings().flex.Is(10, krUNIVERSE_SACN));
    EXPECT_TRUE(Subscribed(&node, 10, krUNIVERSE_SACN));
    EXPECT_FALSE(Subscribed(&node, 8, krUNIVERSE_SACN));
    port.GetSoftpatchEditor()->Close();
    EXPECT_TRUE(port.GetSettings().flex.Is(10, krUNIVERSE_SACN));

    // Kept as a bare address for comparison. After pop_back the references node and port no longer
    // refer to living objects and must not be used.
    const void* deleted = &node;
    Leave(node);
    nodes.pop_back();
    krTest::PumpEvents();
    EXPECT_EQ(UniversesHolding(deleted), 0u);
    ClearShow();

    // Another port's editor on the old flex universe lists the fixtures patched there.
    krOutputPortProperty& other = ShowOutput(PortModel::Generation2, "sp,s7,s2");
    krUniverse* old = krUniverse::FindUniverse(7, krUNIVERSE_SACN);
    ASSERT_TRUE(old);
    krTest::RealFixtures fixtures;
    std::unique_ptr<krFixture> fixture =
        fixtures.Make(fixtures.Define(softpatchTest::PartsOf({{"Dimmer"}})), 4, "s7.1");
    grid->PressButton(other.GetName(), "Softpatch");
    auto* editor = dynamic_cast<krSoftpatchDialog*>(other.GetSoftpatchEditor());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->GetDistinctNames(0), (std::vector<wxString>{"Dimmer"}));
    // The new node and the fixture patched at s7.1 make two subscribers; a leftover entry would
    // make three.
    EXPECT_EQ(old->GetSubscribers()->GetPool()->size(), 2u);
    fixture.reset();
}
} // namespace

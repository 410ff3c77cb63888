// Edits and multi-selection of the input-only port in the application's property grid.
#include "../PortSubscriptions.h"
#include "NodePortGridShow.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using krTest::PortModel;
using krTest::Subscribed;

class krInputPortGridTest : public krTest::NodePortGridShow
{
protected:
    // "Input 1" of a node of the model, set from the shortcut text, shown alone.
    krInputPortProperty& ShowInput(PortModel model, const char* text)
    {
        // Make also leaves the node at the back of nodes, where the tests fetch it after this
        // call.
        krZYRNode& node = Make(model);
        krInputPortProperty& port = PortOf<krInputPortProperty>(node, "Input 1");
        // An empty text leaves the port as Make built it, which the tests see as disabled with
        // only Mode and Alias shown. The text must not be null, as its first character is read.
        if (*text)
            port.SetPortFromString(text);
        // Shown after the shortcut is applied, so the rows start out from the port's final
        // settings.
        grid->Show(node);
        return port;
    }
};

TEST_F(krInputPortGridTest, PriorityIsClampedAndShownAsStored)
{
    struct Case
    {
        const char* typed;
        int stored;
        const char* shown;
    };
    // Stored values stay within 0 to 255: 300 becomes 255 and -5 becomes 0. Text without a number
    // gives 0. The cases share one port, so "loud" follows 42 to prove that 0 was really written
    // and not left over from "-5".
    const Case cases[] = {
        {"Default (100)", 100, "100"},
        {"300", 255, "255"},
        {"-5", 0, "0"},
        {"42", 42, "42"},
        {"loud", 0, "0"},
    };
    // The port needs a sACN universe here, because the Priority row is not shown for a disabled
    // port and could not be edited.
    krInputPortProperty& port = ShowInput(PortModel::Generation1, "s5");
    krZYRNode& node = *nodes.back();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        EditInOneStep(node, port, "Priority", wxString(c.typed));
        EXPECT_EQ(port.GetSettings().priority, c.stored);
        EXPECT_EQ(grid->Row(port.GetName(), "Priority")->GetValueAsString(), c.shown);
    }
}

TEST_F(krInputPortGridTest, ModeAndUniverseEditsShowTheRowsTheyNeed)
{
    krInputPortProperty& port = ShowInput(PortModel::Generation2, "");
    const wxString name = port.GetName();
    krZYRNode& node = *nodes.back();
    EXPECT_EQ(ShownRows(name), (std::vector<wxString>{"Mode", "Alias"}));

    // The Mode row takes the mode's number: 0 is normal and -1, used further down, is disabled.
    grid->Edit(name, "Mode", 0L);
    EXPECT_EQ(port.GetSettings().inputMode, krINPUT_PORT_NORMAL);
    EXPECT_EQ(ShownRows(name), (std::vector<wxString>{"Mode", "Universe", "Alias"}));

    // Art-Net universes are typed from one but stored from zero, so "a5" is stored as 4, while the
    // sACN text "s5" below is stored as 5. Art-Net brings no Priority row.
    grid->Edit(name, "Universe", wxString("a5"));
    EXPECT_TRUE(port.GetSettings().universe.Is(4, krUNIVERSE_ARTNET));
    EXPECT_EQ(ShownRows(name), (std::vector<wxString>{"Mode", "Universe", "Alias"}));
    EXPECT_TRUE(Subscribed(&node, 4, krUNIVERSE_ARTNET));

    // Changing the type must move the subscription as well: the Art-Net one is dropped when the
    // sACN one is taken, and Priority appears.
    grid->Edit(name, "Universe", wxString("s5"));
    EXPECT_TRUE(port.GetSettings().universe.Is(5, krUNIVERSE_SACN));
    EXPECT_EQ(grid->Row(name, "Universe")->GetValueAsString(), "s5") << "the text as entered";
    EXPECT_EQ(ShownRows(name), (std::vector<wxString>{"Mode", "Universe", "Priority", "Alias"}));
    EXPECT_FALSE(Subscribed(&node, 4, krUNIVERSE_ARTNET));
    EXPECT_TRUE(Subscribed(&node, 5, krUNIVERSE_SACN));
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), port.GetValueString());

    // Disabling hides the Universe and Priority rows. The four edits so far, two of Mode and two
    // of Universe, make four undo steps.
    grid->Edit(name, "Mode", -1L);
    EXPECT_EQ(port.GetSettings().inputMode, krINPUT_PORT_DISABLED);
    EXPECT_EQ(ShownRows(name), (std::vector<wxString>{"Mode", "Alias"}));
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), port.GetValueString());
    EXPECT_EQ(grid->undo.GetUndoList().size(), 4u);

    // Takes back only the last Mode edit. Priority returning with Universe shows that the port is
    // on sACN again, not on the earlier Art-Net universe.
    grid->Undo();
    EXPECT_EQ(port.GetSettings().inputMode, krINPUT_PORT_NORMAL);
    EXPECT_EQ(ShownRows(name), (std::vector<wxString>{"Mode", "Universe", "Priority", "Alias"}));
}

TEST_F(krInputPortGridTest, AShortcutTypedIntoThePortRowRefreshesItsRows)
{
    krInputPortProperty& port = ShowInput(PortModel::Generation1, "");
    const wxString name = port.GetName();
    krZYRNode& node = *nodes.back();

    // The empty row name addresses the port's own row. In "b,s7" the b selects backup and s7
    // selects sACN universe 7, so one text changes two settings and the child rows must follow.
    EditInOneStep(node, port, wxEmptyString, wxString("b,s7"));

    EXPECT_EQ(port.GetSettings().inputMode, krINPUT_PORT_BACKUP);
    EXPECT_TRUE(port.GetSettings().universe.Is(7, krUNIVERSE_SACN));
    EXPECT_EQ(grid->Row(name, "Mode")->GetValueAsString(), "Backup");
    // The row shows the universe's generated name here, because the text was typed into the port
    // row; a text typed into the Universe row itself stays as entered.
    EXPECT_EQ(grid->Row(name, "Universe")->GetValueAsString(),
              krBasePortProperty::GetUniverseName(7, krUNIVERSE_SACN));
    EXPECT_EQ(ShownRows(name), (std::vector<wxString>{"Mode", "Universe", "Priority", "Alias"}));
    EXPECT_EQ(grid->Row(name)->GetValueAsString(), port.GetValueString());
    EXPECT_TRUE(Subscribed(&node, 7, krUNIVERSE_SACN));

    // One undo reverts the whole shortcut, mode and universe together.
    grid->Undo();
    EXPECT_EQ(port.GetSettings().inputMode, krINPUT_PORT_DISABLED);
    EXPECT_EQ(ShownRows(name), (std::vector<wxString>{"Mode", "Alias"}));
}

TEST_F(krInputPortGridTest, TheAliasFollowsTheLabelInParentheses)
{
    krInputPortProperty& port = ShowInput(PortModel::Generation1, "s1");
    EXPECT_EQ(grid->Row(port.GetName())->GetLabel(), "Input 1");
    grid->Edit(port.GetName(), "Alias", wxString("Desk"));
    EXPECT_EQ(port.GetSettings().alias, "Desk");
    EXPECT_EQ(grid->Row(port.GetName())->GetLabel(), "Input 1 (Desk)");
    // Building the rows anew must give the same label, so it has to come from the stored alias and
    // not just from the edit of the row.
    grid->Rebuild();
    EXPECT_EQ(grid->Row(port.GetName())->GetLabel(), "Input 1 (Desk)");
}

TEST_F(krInputPortGridTest, MultiSelectionComparesModeAndUniverse)
{
    using Port = krInputPortProperty;
    const std::vector<wxString> all = {"Mode", "Universe", "Priority", "Alias"};
    // Each case changes one port away from "n,s5", then lists the rows expected to differ and the
    // rows expected to be shown. Differing priorities or aliases are not reported. "n,a5" counts
    // as another universe despite the same typed 5, and Priority stays shown. In the mode case the
    // Universe row goes, although both texts name sACN 5.
    CheckMultiSelection<Port>(
        PortModel::Generation2, "Input 1", "n,s5",
        {
            {"nothing", [](Port&) {}, {}, all},
            {"priority", [](Port& p) { p.GetSettings().priority = 20; }, {}, all},
            {"alias", [](Port& p) { p.GetSettings().alias = "Desk"; }, {}, all},
            {"universe", [](Port& p) { p.SetPortFromString("n,s6"); }, {"Universe"}, all},
            {"universe type", [](Port& p) { p.SetPortFromString("n,a5"); }, {"Universe"}, all},
            {"mode",
             [](Port& p) { p.SetPortFromString("b,s5"); },
             {"Mode"},
             {"Mode", "Priority", "Alias"}},
        });
}
} // namespace

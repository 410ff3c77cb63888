/*
 * Drives the softpatch editor through its commands, buttons and dialogs, and checks the output
 * port's tables, the list's cells and selection, and the count of change notices in portChanges. A
 * test usually prepares universes, fixtures and Output(), builds the editor with Make for one
 * variant, fills the parameter names where it needs them, and then sends events. Rows and table
 * entries count from 0 while cells, dialogs and patch addresses count from 1; entry 512 means no
 * source, and larger entries stand for fixed values.
 */
#include "DialogScript.h"
#include "Dialogs/krSoftpatchChannelDialog.h"
#include "Dialogs/krSoftpatchSelectDialog.h"
#include "SoftpatchTestSupport.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>

#include <climits>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

namespace
{
using softpatchTest::kVariants;
using softpatchTest::PartsOf;
using softpatchTest::SoftpatchShow;
using softpatchTest::Variant;
using softpatchTest::VariantName;

// Both ends are included: Range(508, 511) gives four rows. last must not lie below first by more
// than one, or the size turns into a huge unsigned number.
std::vector<int> Range(int first, int last)
{
    std::vector<int> rows(static_cast<size_t>(last - first + 1));
    std::iota(rows.begin(), rows.end(), first);
    return rows;
}

// One menu line reduced to what the tests compare. A submenu carries -1 for its id, so its real id
// plays no part in the comparison.
struct Entry
{
    int id;
    wxString label;
    bool operator==(const Entry& other) const { return id == other.id && label == other.label; }
};

// GoogleTest finds this operator when a comparison fails and prints id and label instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Entry& entry)
{
    return out << entry.id << " " << entry.label;
}

// Lists the direct children in menu order, without descending into submenus. The labels come
// without mnemonics and accelerators.
std::vector<Entry> Entries(const wxMenu* menu)
{
    std::vector<Entry> entries;
    for (const wxMenuItem* item : menu->GetMenuItems())
        entries.push_back({item->IsSubMenu() ? -1 : item->GetId(), item->GetItemLabelText()});
    return entries;
}

// Looks at direct children and passes over a plain item with the same label; without a match the
// result is nullptr. The submenu belongs to its parent menu and must not be used after that one is
// destroyed.
wxMenu* SubMenu(const wxMenu* menu, const wxString& label)
{
    for (const wxMenuItem* item : menu->GetMenuItems())
        if (item->IsSubMenu() && item->GetItemLabelText() == label)
            return item->GetSubMenu();
    return nullptr;
}

// Adds helpers that hand events straight to the handlers. ProcessEvent returns after the handler
// has run, so a test can check the result on its next line without running the event loop.
class SoftpatchOperationsTest : public SoftpatchShow
{
protected:
    // Sends the command as a chosen menu item would, with no menu open. This also reaches ids that
    // the current variant's menu does not offer.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        editor->GetEventHandler()->ProcessEvent(event);
    }

    // Sends the event to the button, from where a command event travels up to the editor. A
    // missing button ends this helper but not the calling test.
    void Click(int id)
    {
        wxWindow* button = editor->FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    void ViewParameters(bool ticked)
    {
        auto* check = dynamic_cast<wxCheckBox*>(editor->FindWindow(6008));
        ASSERT_NE(check, nullptr);
        // Setting the value in code sends no event, so the click's event is built by hand below,
        // with the new state as its integer.
        check->SetValue(ticked);
        wxCommandEvent event(wxEVT_CHECKBOX, 6008);
        event.SetEventObject(check);
        event.SetInt(ticked ? 1 : 0);
        check->GetEventHandler()->ProcessEvent(event);
    }

    int ColumnAlign(int column)
    {
        wxListItem item;
        // The mask names the field that GetColumn is to fill; here the alignment is enough.
        item.SetMask(wxLIST_MASK_FORMAT);
        editor->GetListCtrl()->GetColumn(column, item);
        return item.GetAlign();
    }

    // Fixtures on the primary universe: 12 and 14 with "Dimmer" on source channel 25 (entry
    // 24), 14 with "Pan" on 26, 12 with "Tilt" on 1.
    krUniverse* PatchPrimaryFixtures()
    {
        krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "Stage");
        // Two inner lists make two patch parts, each with an address of its own: Dimmer at 25 and
        // Tilt at 1.
        AddFixture(PartsOf({{"Dimmer"}, {"Tilt"}}), 12, "Stage.25,Stage.1");
        // One part with two channels and one address: Dimmer takes 25 and Pan follows on 26, which
        // is entry 25. Dimmer shares its channel with fixture 12, which gives the joined names in
        // the tests below.
        AddFixture(PartsOf({{"Dimmer", "Pan"}}), 14, "Stage.25");
        return universe;
    }

    // Presses the button and answers the modal dialog it opens with the given answer,
    // recording where the dialog stood against the button's screen rectangle.
    template <class Dialog>
    void AnswerDialogOf(int buttonId, int commandId, std::function<int(Dialog&)> answer)
    {
        // The editor has to be shown and its events handled before the button has a settled place
        // on the screen to measure.
        editor->Show();
        krTest::PumpEvents();
        const wxRect button = editor->FindWindow(buttonId)->GetScreenRect();
        // The script must exist before the dialog opens: the modal call further down returns after
        // the dialog has been answered from here.
        krTest::DialogScript<Dialog> script([&](Dialog& dialog) {
            const wxRect placed(dialog.GetPosition(), dialog.GetSize());
            EXPECT_EQ(placed.x, button.x);
            // The dialog's lower edge lies one pixel above the button's. With a button from y 100
            // and 30 high, the button ends at 129 and the dialog at 128.
            EXPECT_EQ(placed.GetBottom(), button.GetBottom() - 1);
            EXPECT_EQ(dialog.GetParent(), editor);
            return answer(dialog);
        });
        // With a commandId the menu command opens the dialog and buttonId gives just the place to
        // compare with. With 0 the button itself is clicked.
        if (commandId)
            Command(commandId);
        else
            Click(buttonId);
        // Without this, a dialog that never opened would go unnoticed, because the checks in the
        // script would not have run.
        EXPECT_EQ(script.calls, 1);
    }
};

TEST_F(SoftpatchOperationsTest, AdvancedSelectSelectsGroupsBetweenBeginAndEnd)
{
    // begin and end are channels counted from 1, both included, while rows count from 0. For 3, 2,
    // 2 from 10 the groups are channels 10 to 12 and, after two skipped ones, 15 to 17: rows 9 to
    // 11 and 14 to 16. With end 5 the third group, from channel 7 on, is dropped. A begin beyond
    // end selects nothing.
    const struct
    {
        int channels, skip, repeat, begin, end;
        std::vector<int> rows;
    } cases[] = {
        {2, 1, 3, 1, 512, {0, 1, 3, 4, 6, 7}},       {2, 1, 3, 1, 5, {0, 1, 3, 4}},
        {4, 0, 200, 509, 512, Range(508, 511)},      {1, 0, 1, 1, 512, {0}},
        {3, 2, 2, 10, 512, {9, 10, 11, 14, 15, 16}}, {5, 0, 1, 20, 10, {}},
    };
    Make(Variant::Generation1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.channels << " " << c.skip << " " << c.repeat << " "
                                        << c.begin << " " << c.end);
        // Rows selected beforehand show that the pattern replaces the selection instead of adding
        // to it, even where the pattern is empty.
        Select({2, 100, 511});
        editor->AdvancedSelect(c.channels, c.skip, c.repeat, c.begin, c.end);
        EXPECT_EQ(Selected(), c.rows);
    }
}

TEST_F(SoftpatchOperationsTest, AllClearAndInvertFromTheSelectionMenu)
{
    Make(Variant::Generation2);
    Command(6012);
    EXPECT_EQ(Selected(), Range(0, 511));
    Command(6013);
    EXPECT_TRUE(Selected().empty());
    Select({0, 2});
    Command(6014);
    std::vector<int> inverted = Range(1, 511);
    // Range(1, 511) already lacks row 0; the element at index 1 is row 2, the other row that was
    // selected.
    inverted.erase(inverted.begin() + 1);
    EXPECT_EQ(Selected(), inverted);
}

TEST_F(SoftpatchOperationsTest, SelectByParameterAddsRowsWhoseSourceCarriesTheName)
{
    krUniverse* universe = PatchPrimaryFixtures();
    krOutputSettings& out = Output();
    out.primaryTable[40] = 24;       // Dimmer
    out.primaryTable[41] = 24 + 512; // the fixed value 24, passed over
    out.primaryTable[42] = 512;      // none
    out.primaryTable[0] = 512;       // Tilt no longer routed
    out.primaryTable[50] = 0;        // Tilt
    Make(Variant::Generation1);
    editor->FillParameterArray(universe, 0);
    // Row 300 stays in every result below: selecting by parameter adds to what is selected.
    Select({300});
    // The name belongs to source entry 24. Row 24 has it from its untouched route and row 40 from
    // the change above, while row 41 holds 536 and is not matched.
    editor->SelectByParameter("Dimmer/#14 Dimmer", 0);
    EXPECT_EQ(Selected(), (std::vector<int>{24, 40, 300}));
    // Tilt sits on source entry 0. Row 0 no longer points there, so row 50 is the one that joins.
    editor->SelectByParameter("Tilt", 0);
    EXPECT_EQ(Selected(), (std::vector<int>{24, 40, 50, 300}));
    // Three calls that find nothing: a shared channel matches by its full joined name and not by
    // "Dimmer" alone, and no names were filled for tables 1 and 2.
    editor->SelectByParameter("Dimmer", 0);
    editor->SelectByParameter("Tilt", 1);
    editor->SelectByParameter("Tilt", 2);
    EXPECT_EQ(Selected(), (std::vector<int>{24, 40, 50, 300}));
}

// The dual-custom editor has no source tables; selecting by parameter there used to read
// them.
TEST_F(SoftpatchOperationsTest, DualCustomSelectsByParameterThroughTheOffset)
{
    krUniverse* universe = PatchPrimaryFixtures();
    Output().primaryOffset = 10;
    Output().secondaryOffset = -3;
    Make(Variant::DualCustom);
    editor->FillParameterArray(universe, 0);
    editor->FillParameterArray(universe, 1);
    // The row is the source entry plus the offset: Tilt on 0 with offset 10 gives row 10. Below,
    // Pan on 25 with offset -3 gives row 22.
    editor->SelectByParameter("Tilt", 0);
    EXPECT_EQ(Selected(), (std::vector<int>{10}));
    // Clears the selection, which would otherwise carry over, since selecting by parameter adds
    // rows.
    Command(6013);
    editor->SelectByParameter("Pan", 1);
    EXPECT_EQ(Selected(), (std::vector<int>{22}));
    Command(6013);
    // This variant has no third source, so the request must be ignored.
    editor->SelectByParameter("Tilt", 2);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(SoftpatchOperationsTest, SelectionMenuOffersTheDistinctNamesOfEachTable)
{
    krUniverse* primary = PatchPrimaryFixtures();
    krUniverse* secondary = AddUniverse(2, krUNIVERSE_ARTNET, "Floor");
    AddFixture(PartsOf({{"Red", "Green", "Red"}}), 3, "Floor.5");
    for (Variant variant : kVariants)
    {
        SCOPED_TRACE(VariantName(variant));
        Make(variant);
        editor->FillParameterArray(primary, 0);
        editor->FillParameterArray(secondary, 1);
        // Names come in channel order: Tilt on entry 0, the shared Dimmer on 24, Pan on 25. The
        // first fixture's name stands without its number, and later ones on the same channel are
        // appended with theirs.
        EXPECT_EQ(editor->GetDistinctNames(0),
                  (std::vector<wxString>{"Tilt", "Dimmer/#14 Dimmer", "Pan"}));
        // Red lies on channels 5 and 7 but is listed once, at its first place.
        EXPECT_EQ(editor->GetDistinctNames(1), (std::vector<wxString>{"Red", "Green"}));
        EXPECT_TRUE(editor->GetDistinctNames(2).empty());

        // Owns the whole tree; byParameter and the menus below it are borrowed from it.
        const std::unique_ptr<wxMenu> menu = editor->CreateSelectionMenu();
        EXPECT_EQ(Entries(menu.get()), (std::vector<Entry>{{6012, "All"},
                                                           {6013, "Clear"},
                                                           {6014, "Invert"},
                                                           {6015, "Advanced"},
                                                           {-1, "Select by Parameter"}}));
        wxMenu* byParameter = SubMenu(menu.get(), "Select by Parameter");
        ASSERT_NE(byParameter, nullptr);
        std::vector<Entry> tables = {{-1, "Primary"}, {-1, "Secondary"}};
        if (variant == Variant::Generation3)
            tables.push_back({-1, "Tertiary"});
        EXPECT_EQ(Entries(byParameter), tables);
        // The ids of the name entries start at 6025 and each table has room for 512 of them, so
        // the secondary names start at 6025 + 512 = 6537.
        EXPECT_EQ(Entries(SubMenu(byParameter, "Primary")),
                  (std::vector<Entry>{{6025, "Tilt"}, {6026, "Dimmer/#14 Dimmer"}, {6027, "Pan"}}));
        EXPECT_EQ(Entries(SubMenu(byParameter, "Secondary")),
                  (std::vector<Entry>{{6537, "Red"}, {6538, "Green"}}));
        // The Tertiary submenu is offered even though no names were filled for it; it is merely
        // empty.
        if (variant == Variant::Generation3)
        {
            EXPECT_TRUE(Entries(SubMenu(byParameter, "Tertiary")).empty());
        }
    }
}

TEST_F(SoftpatchOperationsTest, NameMenuCommandsSelectByTheirListEntry)
{
    krUniverse* universe = PatchPrimaryFixtures();
    // Row 7 takes source entry 0, Tilt, in the second table, and row 9 takes entry 24, Dimmer, in
    // the third. Both get merge code 3, the one HTP stores in this variant.
    Output().secondaryTable[7] = 0;
    Output().tertiaryTable[9] = 24;
    Output().mergeTable[7] = 3;
    Output().mergeTable[9] = 3;
    Make(Variant::Generation3);
    // All three lists get the same universe and so the same three names: Tilt, Dimmer/#14 Dimmer
    // and Pan.
    for (int which = 0; which < 3; ++which)
        editor->FillParameterArray(universe, which);
    // 6027 - 6025 = 2, the third name. Pan is source entry 25, which row 25 still points to.
    Command(6027); // "Pan" of the primary list
    EXPECT_EQ(Selected(), (std::vector<int>{25}));
    Command(6537); // "Tilt" of the secondary list
    EXPECT_EQ(Selected(), (std::vector<int>{7, 25}));
    // The tertiary ids start at 6025 + 1024 = 7049, so 7050 is the second name.
    Command(7050); // "Dimmer/#14 Dimmer" of the tertiary list
    EXPECT_EQ(Selected(), (std::vector<int>{7, 9, 25}));
    // Beyond the lists, and below the menus' ids, nothing happens.
    for (int id : {6028, 6540, 7052, 6011, 6000, 5100})
        Command(id);
    // Each list holds three names, so 6028, 6540 and 7052 are the first ids past their ends: 6025
    // + 3, 6537 + 3 and 7049 + 3.
    EXPECT_EQ(Selected(), (std::vector<int>{7, 9, 25}));
}

TEST_F(SoftpatchOperationsTest, MergeMenuOfEachVariant)
{
    // One menu per variant, in the order of kVariants; the loop pairs the two lists by index, so a
    // change in one needs the same change in the other.
    const std::vector<std::vector<Entry>> menus = {
        {{6016, "Primary"}, {6017, "Secondary"}, {6018, "HTP"}, {6019, "LTP"}},
        {{6016, "Primary"}, {6017, "Secondary"}, {6018, "HTP"}, {6019, "LTP"}},
        {{6016, "Primary"}, {6017, "Secondary"}, {6018, "HTP"}, {6020, "Flex"}},
        {{6016, "Primary"},
         {6017, "Secondary"},
         {6021, "Tertiary"},
         {6018, "HTP"},
         {6022, "HTP Max"},
         {6023, "Control"},
         {6024, "Fade"}},
    };
    for (size_t i = 0; i < std::size(kVariants); ++i)
    {
        SCOPED_TRACE(VariantName(kVariants[i]));
        Make(kVariants[i]);
        EXPECT_EQ(Entries(editor->CreateMergeMenu().get()), menus[i]);
    }
}

TEST_F(SoftpatchOperationsTest, MergeCommandsGiveTheVariantsCodes)
{
    // HTP is the id whose code depends on the variant: generation 3 uses 2 for Tertiary and moves
    // HTP to 3, the others store 2. Ids that a variant's menu does not offer still store their
    // code, such as 6021 outside generation 3.
    const struct
    {
        int id;
        int generation3;
        int others;
    } cases[] = {{6016, 0, 0}, {6017, 1, 1}, {6018, 3, 2}, {6019, 3, 3}, {6020, 3, 3},
                 {6021, 2, 2}, {6022, 4, 4}, {6023, 5, 5}, {6024, 6, 6}};
    // No command gives 9, so a row that still holds it has not been written.
    Output().mergeTable.fill(9);
    for (Variant variant : kVariants)
    {
        SCOPED_TRACE(VariantName(variant));
        Make(variant);
        Select({5, 6});
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.id);
            Command(c.id);
            const int code = variant == Variant::Generation3 ? c.generation3 : c.others;
            EXPECT_EQ(Output().mergeTable[5], code);
            EXPECT_EQ(Output().mergeTable[6], code);
            EXPECT_EQ(Output().mergeTable[7], 9);
        }
    }
}

TEST_F(SoftpatchOperationsTest, SecondaryMergeClearsTheOtherSourcesOnlyInGenerationThree)
{
    krOutputSettings& out = Output();
    // Run before each half of the test, because the first half alters the tables that the second
    // one compares.
    const auto fill = [&out] {
        out.mergeTable.fill(3);
        out.primaryTable = krIdentitySoftpatch();
        out.secondaryTable = krIdentitySoftpatch();
        out.tertiaryTable = krIdentitySoftpatch();
    };
    fill();
    Make(Variant::Generation3);
    Select({4, 5});
    editor->SetMerge(1);
    // In this variant choosing Secondary also sets the selected rows' other two sources to 512,
    // none. Row 6 was not selected and keeps its route.
    EXPECT_EQ(out.primaryTable[4], 512);
    EXPECT_EQ(out.tertiaryTable[5], 512);
    EXPECT_EQ(out.secondaryTable[5], 5);
    EXPECT_EQ(out.primaryTable[6], 6);
    EXPECT_EQ(Cell(4, 1), "-");
    // Entry 4 is shown as channel 5. In generation 3 the merge text stands in column 4, after
    // three source columns; in generation 2 it stands in column 3.
    EXPECT_EQ(Cell(4, 2), "5");
    EXPECT_EQ(Cell(4, 4), "Secondary");
    // Two rows and three tables changed, but the port is told once per command.
    EXPECT_EQ(portChanges, 1);

    fill();
    Make(Variant::Generation2);
    Select({4, 5});
    editor->SetMerge(1);
    EXPECT_EQ(out.mergeTable[4], 1);
    // Here the merge code alone changes, and the routes stay as filled.
    EXPECT_EQ(out.primaryTable[4], 4);
    EXPECT_EQ(out.tertiaryTable[5], 5);
    EXPECT_EQ(Cell(4, 3), "Secondary");
    EXPECT_EQ(portChanges, 2);
}

TEST_F(SoftpatchOperationsTest, MergeWithoutSelectionChangesNothing)
{
    for (Variant variant : kVariants)
    {
        SCOPED_TRACE(VariantName(variant));
        Make(variant);
        editor->SetMerge(2);
        // A value-initialised table is all zeros, so a 2 written to any row would show.
        EXPECT_EQ(Output().mergeTable, krSoftpatchTable{});
    }
    EXPECT_EQ(portChanges, 0);
}

TEST_F(SoftpatchOperationsTest, ChannelDialogOverItsButtonAppliesItsAnswer)
{
    const struct
    {
        int button;
        size_t table;
    } cases[] = {{6002, 0}, {6003, 1}, {6004, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        // Merge code 3 is what HTP stores in generation 3, so no row is left on a single-source
        // code while the three tables are edited in turn.
        Output().mergeTable.fill(3);
        Make(Variant::Generation3);
        Select({7, 8, 9});
        int offered = -1;
        AnswerDialogOf<krSoftpatchChannelDialog>(c.button, 0, [&](krSoftpatchChannelDialog& d) {
            offered = d.GetChannelSpin()->GetValue();
            d.GetChannelSpin()->SetValue(20);
            d.GetAutoIncrementRadio()->SetSelection(0);
            d.GetRepeatSpin()->SetValue(2);
            return wxID_OK;
        });
        // The dialog starts with the first selected row's source: row 7 points at entry 7, shown
        // as channel 8.
        EXPECT_EQ(offered, 8);
        krSoftpatchTable* tables[] = {&Output().primaryTable, &Output().secondaryTable,
                                      &Output().tertiaryTable};
        // Channel 20 is entry 19. With a repeat of 2, rows 7 and 8 share it, and the next step
        // goes down, because radio choice 0 counts backwards: row 9 gets 18.
        EXPECT_EQ((*tables[c.table])[7], 19);
        EXPECT_EQ((*tables[c.table])[8], 19);
        EXPECT_EQ((*tables[c.table])[9], 18);
    }
    // The count runs on across the three editors: one notice for each confirmed dialog, whatever
    // the number of rows.
    EXPECT_EQ(portChanges, 3);
}

TEST_F(SoftpatchOperationsTest, ChannelDialogCancelledOrWithoutSelectionChangesNothing)
{
    // A copy and not a reference, so that it keeps the state from before the dialogs.
    const krOutputSettings before = Output();
    Make(Variant::Generation1);
    Select({3});
    AnswerDialogOf<krSoftpatchChannelDialog>(6002, 0, [](krSoftpatchChannelDialog& d) {
        d.GetFixedCheck()->SetValue(true);
        d.GetChannelSpin()->SetValue(100);
        return wxID_CANCEL;
    });
    // Drops the selection. The dialog still opens below and is confirmed, but there are no rows
    // for its answer to go to.
    Command(6013);
    int offered = -1;
    AnswerDialogOf<krSoftpatchChannelDialog>(6003, 0, [&](krSoftpatchChannelDialog& d) {
        offered = d.GetValue();
        d.GetChannelSpin()->SetValue(100);
        return wxID_OK;
    });
    EXPECT_LE(offered, 1);
    EXPECT_EQ(Output().primaryTable, before.primaryTable);
    EXPECT_EQ(Output().secondaryTable, before.secondaryTable);
    EXPECT_EQ(portChanges, 0);
}

TEST_F(SoftpatchOperationsTest, SelectDialogOverTheSelectButtonSelectsItsPattern)
{
    Make(Variant::Generation2);
    Select({100});
    // The menu command 6015 opens this dialog; button 6001 is where it has to appear. Begin and
    // end keep their initial values, with which groups of two and gaps of one give rows 0, 1, 3,
    // 4, 6 and 7.
    AnswerDialogOf<krSoftpatchSelectDialog>(6001, 6015, [](krSoftpatchSelectDialog& d) {
        d.GetChannelsSpin()->SetValue(2);
        d.GetSkipSpin()->SetValue(1);
        d.GetRepeatSpin()->SetValue(3);
        return wxID_OK;
    });
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 3, 4, 6, 7}));

    // A cancelled dialog leaves the earlier selection alone instead of clearing it.
    AnswerDialogOf<krSoftpatchSelectDialog>(6001, 6015, [](krSoftpatchSelectDialog& d) {
        d.GetBeginSpin()->SetValue(300);
        return wxID_CANCEL;
    });
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 3, 4, 6, 7}));
}

// A text left in the universe field when the editor closes, and the port universe expected from
// it.
struct CloseCase
{
    const char* name;
    wxString text;
    krPortUniverse expected;
};

TEST_F(SoftpatchOperationsTest, ClosingGenerationTwoStoresTheFlexSettings)
{
    // Differs from the type the port starts with, so a text that wrongly fell back to this default
    // would show up.
    g_StandardUniverseType = krUNIVERSE_ARTNET;
    AddUniverse(6, krUNIVERSE_SHOWNET, "Balcony");
    const CloseCase cases[] = {
        {"None", "None", {-1, -1}},
        {"a pool universe's name", "Balcony", {6, krUNIVERSE_SHOWNET}},
        {"a universe text", "s9", {9, krUNIVERSE_SACN}},
        // The parser sets the type before it fails on the number; the port used to keep
        // that type with its old index.
        {"an unreadable text", "a zz", {4, krUNIVERSE_SACN}},
        {"an empty text", "", {4, krUNIVERSE_SACN}},
    };
    for (const CloseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because closing the editor in the pass before has overwritten
        // all three settings.
        Flex() = {4, krUNIVERSE_SACN};
        Output().flexMode = 0;
        Output().flexChannel = 1;
        Make(Variant::Generation2);
        // Reset after Make, so that the count covers nothing but the closing.
        portChanges = 0;
        dynamic_cast<wxComboBox*>(editor->FindWindow(6010))->SetValue(c.text);
        dynamic_cast<wxChoice*>(editor->FindWindow(6009))->SetSelection(3);
        dynamic_cast<wxSpinCtrl*>(editor->FindWindow(6011))->SetValue(77);
        // The three controls were changed without any event; closing is what reads them and stores
        // them, with one notice for all.
        editor->Close();
        EXPECT_EQ(Flex().index, c.expected.index);
        EXPECT_EQ(Flex().type, c.expected.type);
        EXPECT_EQ(Output().flexMode, 3);
        EXPECT_EQ(Output().flexChannel, 77);
        EXPECT_EQ(portChanges, 1);
    }
    // Universe 9 was not there at the start: closing with "s9" created it, and the pool has to
    // hold it.
    krUniverse* made = krUniverse::FindUniverse(9, krUNIVERSE_SACN);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(pool.HasObject(made));
}

TEST_F(SoftpatchOperationsTest, ClosingWithoutChangesTellsThePortNothing)
{
    AddUniverse(6, krUNIVERSE_SHOWNET, "Balcony");
    Flex() = {6, krUNIVERSE_SHOWNET};
    Output().flexMode = 2;
    Output().flexChannel = 40;
    Make(Variant::Generation2);
    // The controls are read on closing here too. As they give back the values the port already
    // has, no notice may go out.
    editor->Close();
    EXPECT_EQ(Flex().index, 6);
    EXPECT_EQ(Flex().type, krUNIVERSE_SHOWNET);
    EXPECT_EQ(Output().flexMode, 2);
    EXPECT_EQ(Output().flexChannel, 40);
    EXPECT_EQ(portChanges, 0);
}

TEST_F(SoftpatchOperationsTest, ClosingTheOtherVariantsChangesNothing)
{
    krOutputSettings& out = Output();
    out.mergeTable.fill(3);
    Flex() = {4, krUNIVERSE_SACN};
    out.primaryOffset = 3;
    // Generation 2 is left out, since it is the variant that stores flex settings on closing.
    for (Variant variant : {Variant::DualCustom, Variant::Generation1, Variant::Generation3})
    {
        SCOPED_TRACE(VariantName(variant));
        // before is a copy, whereas after below refers to the live settings; two references would
        // compare the port with itself.
        const krOutputPortSettings before = port.GetSettings();
        Make(variant);
        editor->Show();
        editor->Close();
        // The editor is still used after Close, so closing has to hide the window without deleting
        // it on the spot.
        EXPECT_FALSE(editor->IsShown());
        const krOutputPortSettings& after = port.GetSettings();
        EXPECT_EQ(after.output.primaryTable, before.output.primaryTable);
        EXPECT_EQ(after.output.secondaryTable, before.output.secondaryTable);
        EXPECT_EQ(after.output.tertiaryTable, before.output.tertiaryTable);
        EXPECT_EQ(after.output.mergeTable, before.output.mergeTable);
        EXPECT_EQ(after.output.primaryOffset, 3);
        EXPECT_TRUE(after.flex.Is(4, krUNIVERSE_SACN));
        EXPECT_EQ(after.output.flexMode, before.output.flexMode);
        EXPECT_EQ(after.output.flexChannel, before.output.flexChannel);
    }
    EXPECT_EQ(portChanges, 0);
}

TEST_F(SoftpatchOperationsTest, FlexSourceControlsFollowTheFlexMode)
{
    Make(Variant::Generation2);
    auto* mode = dynamic_cast<wxChoice*>(editor->FindWindow(6009));
    wxWindow* universe = editor->FindWindow(6010);
    wxWindow* channel = editor->FindWindow(6011);
    // Modes 2 and 3 use the source controls, 0 and 1 do not. The order alternates, so from the
    // second step on each one has to flip the state.
    const struct
    {
        int mode;
        bool enabled;
    } steps[] = {{0, false}, {2, true}, {1, false}, {3, true}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.mode);
        mode->SetSelection(step.mode);
        // The enabled state is set in update events that normally come in idle time; this call
        // sends them at once.
        editor->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_EQ(universe->IsEnabled(), step.enabled);
        EXPECT_EQ(channel->IsEnabled(), step.enabled);
    }
}

TEST_F(SoftpatchOperationsTest, DualCustomOffsetsRedrawEveryRow)
{
    Make(Variant::DualCustom);
    auto* primary = dynamic_cast<wxSpinCtrl*>(editor->FindWindow(6002));
    auto* secondary = dynamic_cast<wxSpinCtrl*>(editor->FindWindow(6003));
    ASSERT_TRUE(primary && secondary);
    // Typed into the field: the toolkit's own text change, which the toolkit does not hold
    // to the range until the field is left.
    const auto changeTo = [](wxSpinCtrl* spin, const char* text) {
        // A GTK spin button is also an entry, and setting its text raises the change signal as
        // typing does.
        gtk_entry_set_text(GTK_ENTRY(spin->GetHandle()), text);
    };
    changeTo(primary, "511");
    EXPECT_EQ(Output().primaryOffset, 511);
    // A row shows its own number minus the offset, and "-" where that leaves the channels. With
    // 511, row 511 shows channel 1 and row 510 has none. With -511 it is the other way round: row
    // 0 shows 512 and row 1 has none.
    EXPECT_EQ(Cell(510, 1), "-");
    EXPECT_EQ(Cell(511, 1), "1");
    changeTo(secondary, "-511");
    EXPECT_EQ(Output().secondaryOffset, -511);
    EXPECT_EQ(Cell(0, 2), "512");
    EXPECT_EQ(Cell(1, 2), "-");
    EXPECT_EQ(portChanges, 2);

    changeTo(primary, "100");
    EXPECT_EQ(Output().primaryOffset, 100);
    EXPECT_EQ(portChanges, 3);
    // 512 lies one past the range and "x" is no number. Both must leave the offset at 100 and send
    // no notice.
    changeTo(primary, "512");
    EXPECT_EQ(Output().primaryOffset, 100);
    changeTo(primary, "x");
    EXPECT_EQ(Output().primaryOffset, 100);
    EXPECT_EQ(portChanges, 3);

    // Now the spin event instead of the text change. The count rises by one for both steps
    // together, and row 0 with offset -20 shows channel 0 + 20 + 1 = 21.
    primary->SetValue(-20);
    wxSpinEvent spin(wxEVT_SPINCTRL, 6002);
    spin.SetEventObject(primary);
    primary->GetEventHandler()->ProcessEvent(spin);
    EXPECT_EQ(Output().primaryOffset, -20);
    EXPECT_EQ(Cell(0, 1), "21");
    EXPECT_EQ(portChanges, 4);
}

TEST_F(SoftpatchOperationsTest, ViewParametersShowsTheNamesAndAlignsTheSourceColumns)
{
    krUniverse* universe = PatchPrimaryFixtures();
    Output().primaryTable[3] = 24;
    Output().mergeTable[3] = 3;
    for (Variant variant : {Variant::Generation1, Variant::Generation3})
    {
        SCOPED_TRACE(VariantName(variant));
        Make(variant);
        editor->FillParameterArray(universe, 0);
        // The last source column: generation 3 has three of them and generation 1 has two. The
        // column after it holds the merge mode.
        const int lastSource = variant == Variant::Generation3 ? 3 : 2;
        EXPECT_EQ(Cell(3, 1), "25");
        ViewParameters(true);
        // A cell puts the fixture number before every name, the first included, unlike the names
        // offered in the menu. A source without a parameter, as in row 4, shows its bare number.
        EXPECT_EQ(Cell(3, 1), "25 (#12 Dimmer/#14 Dimmer)");
        EXPECT_EQ(Cell(25, 1), "26 (#14 Pan)");
        EXPECT_EQ(Cell(4, 1), "5");
        EXPECT_EQ(Cell(3, 2), "-");
        for (int column = 1; column <= lastSource; ++column)
            EXPECT_EQ(ColumnAlign(column), wxLIST_FORMAT_LEFT) << column;
        // The channel and merge columns stay centred; the ticked box moves the source columns
        // alone.
        EXPECT_EQ(ColumnAlign(0), wxLIST_FORMAT_CENTRE);
        EXPECT_EQ(ColumnAlign(lastSource + 1), wxLIST_FORMAT_CENTRE);
        ViewParameters(false);
        EXPECT_EQ(Cell(3, 1), "25");
        for (int column = 1; column <= lastSource; ++column)
            EXPECT_EQ(ColumnAlign(column), wxLIST_FORMAT_CENTRE) << column;
    }
}

// A patch part that starts below address 1 used to write before the names.
TEST_F(SoftpatchOperationsTest, ParameterNamesSkipTargetsOutsideTheChannels)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "Stage");
    AddUniverse(2, krUNIVERSE_ARTNET, "Other");
    // From address 0 (which a typed text, a show file or the Address row may give), from 511
    // past the last channel, a part wider than its one name, an unpatched part and a part on
    // another universe.
    krFixture& fixture =
        AddFixture(PartsOf({{"A", "B", "C"}, {"D", "E", "F"}, {"G"}, {"H"}, {"I"}}), 5,
                   "Stage.0,Stage.511,Stage.100,-,Other.300");
    // No definition gives a part more channels than names: the third part is widened by hand.
    fixture.PatchInformation().SetDefaultAlign(3, 2);
    // Parts at the ends of the int range, as a show file may hold them: the sum for the lowest
    // used to overflow (UBSan).
    krFixture& far = AddFixture(PartsOf({{"J"}, {"K"}}), 6, "Stage.1,Stage.2");
    // Parts count from 0 in this call, although the widening above names the third part as 3.
    for (const auto& [part, address] : {std::pair<int, int>{0, INT_MIN}, {1, INT_MAX}})
        far.PatchInformation().GetPatchPropertyForPatchPart(part)->SetValue(
            address, krPatchProperty::kAddressField);
    Make(Variant::Generation1);
    editor->FillParameterArray(universe, 0);
    // Without a universe the name list is left empty.
    editor->FillParameterArray(nullptr, 1);
    // From address 0, A falls before the first channel, and B and C land on 1 and 2. G is on 100;
    // its second channel has no name. D and E take 511 and 512, and F falls past the end. H, I, J
    // and K add nothing.
    EXPECT_EQ(editor->GetDistinctNames(0), (std::vector<wxString>{"B", "C", "G", "D", "E"}));
    EXPECT_TRUE(editor->GetDistinctNames(1).empty());
}

TEST_F(SoftpatchOperationsTest, ParameterNamesAreTheLibrarysFineChannelsIncludedPerPart)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "Stage");
    // "break" starts the second part. Pan, its fine channel and Tilt take 10 to 12, while Zoom and
    // its fine channel take 1 and 2, so Zoom comes first in the list.
    AddFixture("parameter = \"Pan\"\n"
               "parameter = \"Pan\", fine\n"
               "parameter = \"Tilt\"\n"
               "parameter = \"Zoom\", break\n"
               "parameter = \"Zoom\", fine\n",
               7, "Stage.10,Stage.1");
    Make(Variant::Generation1);
    editor->FillParameterArray(universe, 0);
    EXPECT_EQ(editor->GetDistinctNames(0),
              (std::vector<wxString>{"Zoom", "Zoom Fine", "Pan", "Pan Fine", "Tilt"}));
}

TEST_F(SoftpatchOperationsTest, ParameterNamesComeOnlyFromFixtures)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "Stage");
    // Patched on channel 1 of the universe in question, so its name A would be listed if the
    // description did not rule it out.
    krFixture& fixture = AddFixture(PartsOf({{"A"}}), 5, "Stage.1");
    // Described otherwise, it is no fixture to the editor.
    krTest::SetFixtureText(fixture, "Description", "Fixture Group");
    Make(Variant::Generation1);
    editor->FillParameterArray(universe, 0);
    EXPECT_TRUE(editor->GetDistinctNames(0).empty());
}
} // namespace

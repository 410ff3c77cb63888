/*
 * Checks the softpatch editor dialog in the four variants that Layouts describes: what gets built,
 * how stored channels, merge codes and offsets turn into cell text, and what SetChannels writes
 * back. The SoftpatchShow fixture supplies the shared state: Output() holds the port's tables and
 * offsets, editor is the dialog of the latest Make, Cell reads its list and portChanges counts
 * notifications. Tests fill Output() before they call Make, because they check what the dialog
 * shows once it is built.
 */
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "SoftpatchTestSupport.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <memory>
#include <vector>

namespace
{
using softpatchTest::kVariants;
using softpatchTest::SoftpatchShow;
using softpatchTest::Variant;
using softpatchTest::VariantName;

// The wxWidgets class an id has to resolve to. One id can mean different classes: 6002 is a spin
// control in DualCustom and a button in the Generation variants. Missing requires that no window
// has the id.
enum class Kind
{
    Button,
    Spin,
    Check,
    Choice,
    Combo,
    Missing,
};

// One expected control. The label is compared only when it holds text and the window was found.
struct Control
{
    int id;
    Kind kind;
    const char* label;
};

// Expected look of one variant. columns and widths run in parallel, one entry per list column, and
// must be changed together.
struct Layout
{
    Variant variant;
    const char* title;
    std::vector<const char*> columns;
    std::vector<int> widths;
    wxSize size;
    std::vector<Control> controls;
};

const std::vector<Control> kCommonButtons = {{6001, Kind::Button, "Select"},
                                             {6005, Kind::Button, "Merge Type"},
                                             {6008, Kind::Check, "View Parameters"}};

std::vector<Control> With(std::vector<Control> controls)
{
    controls.insert(controls.end(), kCommonButtons.begin(), kCommonButtons.end());
    return controls;
}

const std::vector<Control> kTemplateButtons = {{6006, Kind::Button, "Load Template"},
                                               {6007, Kind::Button, "Store Template"}};

// List for the three Generation variants: four entries of their own, two template buttons, two
// source buttons and three common controls make eleven, one for each id from 6001 to 6011.
// DualCustom reaches the same eleven through With. An id that a variant lacks has to be entered as
// Missing, or its appearance there goes unnoticed.
std::vector<Control> Softpatch(std::vector<Control> controls)
{
    controls.insert(controls.end(), kTemplateButtons.begin(), kTemplateButtons.end());
    controls.push_back({6002, Kind::Button, "Primary"});
    controls.push_back({6003, Kind::Button, "Secondary"});
    return With(controls);
}

const std::vector<Layout>& Layouts()
{
    // Built on the first call from a running test, when the vectors that With and Softpatch copy
    // from are already initialised. The extra source column of Generation3 moves Merge Type from
    // index 3 to 4, and the tests that read merge cells depend on this.
    static const std::vector<Layout> layouts = {
        {Variant::DualCustom,
         "Dual Custom Settings",
         {"Output Channel", "Primary Channel", "Secondary Channel", "Merge Type"},
         {120, 120, 120, 110},
         {500, 630},
         With({{6002, Kind::Spin, ""},
               {6003, Kind::Spin, ""},
               {6004, Kind::Missing, ""},
               {6006, Kind::Missing, ""},
               {6007, Kind::Missing, ""},
               {6009, Kind::Missing, ""},
               {6010, Kind::Missing, ""},
               {6011, Kind::Missing, ""}})},
        {Variant::Generation1,
         "Softpatch",
         {"Output Channel", "Primary Channel", "Secondary Channel", "Merge Type"},
         {120, 120, 120, 110},
         {500, 630},
         Softpatch({{6004, Kind::Missing, ""},
                    {6009, Kind::Missing, ""},
                    {6010, Kind::Missing, ""},
                    {6011, Kind::Missing, ""}})},
        {Variant::Generation2,
         "Softpatch",
         {"Output Channel", "Primary Channel", "Secondary Channel", "Merge Type"},
         {120, 120, 120, 110},
         {500, 630},
         Softpatch({{6004, Kind::Missing, ""},
                    {6009, Kind::Choice, ""},
                    {6010, Kind::Combo, ""},
                    {6011, Kind::Spin, ""}})},
        {Variant::Generation3,
         "Softpatch",
         {"Output Channel", "Primary Channel", "Secondary Channel", "Tertiary / Control",
          "Merge Type"},
         {120, 120, 120, 120, 110},
         {610, 630},
         Softpatch({{6004, Kind::Button, "Tertiary"},
                    {6009, Kind::Missing, ""},
                    {6010, Kind::Missing, ""},
                    {6011, Kind::Missing, ""}})},
    };
    return layouts;
}

// A dynamic_cast of null gives null, so an id that was not found fails for the five control kinds
// and passes for Missing alone.
bool IsKind(wxWindow* window, Kind kind)
{
    switch (kind)
    {
    case Kind::Button:
        return dynamic_cast<wxButton*>(window) != nullptr;
    case Kind::Spin:
        return dynamic_cast<wxSpinCtrl*>(window) != nullptr;
    case Kind::Check:
        return dynamic_cast<wxCheckBox*>(window) != nullptr;
    case Kind::Choice:
        return dynamic_cast<wxChoice*>(window) != nullptr;
    case Kind::Combo:
        return dynamic_cast<wxComboBox*>(window) != nullptr;
    case Kind::Missing:
        return window == nullptr;
    }
    return false;
}

// Collects labels depth first, a box before the boxes nested in it. A window without static boxes
// gives an empty vector.
std::vector<wxString> StaticBoxLabels(wxWindow* window)
{
    std::vector<wxString> labels;
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* box = dynamic_cast<wxStaticBox*>(child))
            labels.push_back(box->GetLabel());
        for (const wxString& label : StaticBoxLabels(child))
            labels.push_back(label);
    }
    return labels;
}

using SoftpatchDialogTest = SoftpatchShow;

TEST_F(SoftpatchDialogTest, EachVariantIsBuiltHiddenWithItsControlsColumnsAndSize)
{
    for (const Layout& layout : Layouts())
    {
        SCOPED_TRACE(VariantName(layout.variant));
        krSoftpatchDialog* dialog = Make(layout.variant);
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_EQ(dialog->GetTitle(), layout.title);
        EXPECT_EQ(dialog->GetName(), "dialogBox");
        EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
        EXPECT_EQ(dialog->GetSize(), layout.size);
        EXPECT_EQ(dialog->IsDualCustom(), layout.variant == Variant::DualCustom);

        for (const Control& control : layout.controls)
        {
            SCOPED_TRACE(control.id);
            wxWindow* window = dialog->FindWindow(control.id);
            EXPECT_TRUE(IsKind(window, control.kind));
            // Missing entries arrive here with a null window, and so does a control that was not
            // found, since the EXPECT above does not stop the test.
            if (window && *control.label)
            {
                EXPECT_EQ(window->GetLabel(), control.label);
            }
        }
        auto* view = dynamic_cast<wxCheckBox*>(dialog->FindWindow(6008));
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->IsChecked());

        wxListCtrl* list = dialog->GetListCtrl();
        ASSERT_EQ(dialog->FindWindow(6000), list);
        EXPECT_TRUE(list->HasFlag(wxLC_REPORT));
        EXPECT_EQ(list->GetItemCount(), 512);
        // Must hold before the loop, which indexes columns and widths by the column numbers of the
        // real list.
        ASSERT_EQ(list->GetColumnCount(), static_cast<int>(layout.columns.size()));
        for (int column = 0; column < list->GetColumnCount(); ++column)
        {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH | wxLIST_MASK_FORMAT);
            list->GetColumn(column, item);
            EXPECT_EQ(item.GetText(), layout.columns[static_cast<size_t>(column)]);
            EXPECT_EQ(item.GetWidth(), layout.widths[static_cast<size_t>(column)]);
            EXPECT_EQ(item.GetAlign(), wxLIST_FORMAT_CENTRE);
        }
        // Rows count from 0 and the channels shown from 1, so row 511 shows 512.
        EXPECT_EQ(list->GetItemText(0, 0), "1");
        EXPECT_EQ(list->GetItemText(511, 0), "512");
        EXPECT_EQ(list->GetItemTextColour(300), vuRorozer4AriveZavavu::GetForegroundColor());
    }
}

// Creation by name uses the default constructor, so no controls exist yet. The queries must cope
// with that: the list pointer is null and GetDistinctNames gives an empty result. With no parent
// to delete the object, the unique_ptr does it.
TEST_F(SoftpatchDialogTest, CanBeCreatedByClassName)
{
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("krSoftpatchDialog"));
    auto* dialog = dynamic_cast<krSoftpatchDialog*>(made.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetListCtrl(), nullptr);
    EXPECT_TRUE(dialog->GetDistinctNames(0).empty());
    EXPECT_EQ(wxString(wxClassInfo::FindClass("krSoftpatchDialog")->GetBaseClassName1()),
              "wxDialog");
}

TEST_F(SoftpatchDialogTest, FlexOptionsAndMergeDescriptionBoxes)
{
    // Indexed like kVariants, with Generation2 at 2 and Generation3 at 3. Reordering kVariants
    // means reordering this list.
    const std::vector<std::vector<wxString>> boxes = {
        {}, {}, {"Flex Options"}, {"Merge Type Description"}};
    for (size_t i = 0; i < std::size(kVariants); ++i)
    {
        SCOPED_TRACE(VariantName(kVariants[i]));
        EXPECT_EQ(StaticBoxLabels(Make(kVariants[i])), boxes[i]);
    }
    // Looks at direct children only, unlike StaticBoxLabels, so the texts must be children of the
    // box itself.
    const auto texts = [](wxWindow* window) {
        std::vector<wxString> labels;
        for (wxWindow* child : window->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                labels.push_back(text->GetLabel());
        return labels;
    };
    Make(Variant::Generation3);
    // The second argument keeps the search inside this editor; without it other top-level windows
    // would be searched too.
    auto* description =
        dynamic_cast<wxStaticBox*>(editor->FindWindowByLabel("Merge Type Description", editor));
    ASSERT_NE(description, nullptr);
    const auto lines = texts(description);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].StartsWith("Primary:\t\tThe channel will output the selected Primary "
                                    "channel\nSecondary:\tThe channel"));
    EXPECT_TRUE(lines[0].EndsWith("Fade:\t\tThe channel will crossfade between the Primary and "
                                  "Seconday,\n\t\t\twith the Control channel acting as a "
                                  "crossfader"));

    Make(Variant::Generation2);
    auto* flex = dynamic_cast<wxStaticBox*>(editor->FindWindowByLabel("Flex Options", editor));
    ASSERT_NE(flex, nullptr);
    EXPECT_EQ(texts(flex), (std::vector<wxString>{"Flex Mode", "Flex Universe", "Flex Channel"}));
}

// Mode 2 selects the third entry, DMX Control. Channel 700 lies above the range of 1 to 512 and is
// shown as 512. As the test sets no flex universe at first, the box shows None although it also
// offers Stage.
TEST_F(SoftpatchDialogTest, FlexControlsShowThePortsFlexSettings)
{
    AddUniverse(4, krUNIVERSE_SACN, "Stage");
    Output().flexMode = 2;
    Output().flexChannel = 700;
    Make(Variant::Generation2);
    auto* mode = dynamic_cast<wxChoice*>(editor->FindWindow(6009));
    auto* universe = dynamic_cast<wxComboBox*>(editor->FindWindow(6010));
    auto* channel = dynamic_cast<wxSpinCtrl*>(editor->FindWindow(6011));
    ASSERT_TRUE(mode && universe && channel);
    EXPECT_EQ(mode->GetCount(), 4u);
    EXPECT_EQ(mode->GetString(0), "LTP");
    EXPECT_EQ(mode->GetString(1), "Maximum");
    EXPECT_EQ(mode->GetString(2), "DMX Control");
    EXPECT_EQ(mode->GetString(3), "DMX Fade");
    EXPECT_EQ(mode->GetSelection(), 2);
    ASSERT_EQ(universe->GetCount(), 2u);
    EXPECT_EQ(universe->GetString(0), "None");
    EXPECT_EQ(universe->GetString(1), "Stage");
    EXPECT_EQ(universe->GetValue(), "None");
    EXPECT_EQ(channel->GetMin(), 1);
    EXPECT_EQ(channel->GetMax(), 512);
    EXPECT_EQ(channel->GetValue(), 512);

    // A universe the pool does not hold yet is made and shown by its name.
    Flex() = {9, krUNIVERSE_SACN};
    Make(Variant::Generation2);
    krUniverse* made = krUniverse::FindUniverse(9, krUNIVERSE_SACN);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(pool.HasObject(made));
    // The earlier pointer belongs to the previous dialog, so the box is looked up again in the new
    // one.
    universe = dynamic_cast<wxComboBox*>(editor->FindWindow(6010));
    EXPECT_EQ(universe->GetValue(), made->GetName());
}

// Offsets may be negative. The limits of 511 either way are the largest shifts that still leave a
// row with a channel: by the rule in DualCustomCellsFollowTheOffsets, 511 leaves row 511 showing
// 1, and -511 leaves row 0 showing 512.
TEST_F(SoftpatchDialogTest, DualCustomOffsetSpinsStartAtThePortsOffsets)
{
    Output().primaryOffset = 7;
    Output().secondaryOffset = -12;
    Make(Variant::DualCustom);
    auto* primary = dynamic_cast<wxSpinCtrl*>(editor->FindWindow(6002));
    auto* secondary = dynamic_cast<wxSpinCtrl*>(editor->FindWindow(6003));
    ASSERT_TRUE(primary && secondary);
    EXPECT_EQ(primary->GetValue(), 7);
    EXPECT_EQ(secondary->GetValue(), -12);
    for (wxSpinCtrl* spin : {primary, secondary})
    {
        EXPECT_EQ(spin->GetMin(), -511);
        EXPECT_EQ(spin->GetMax(), 511);
        EXPECT_TRUE(spin->HasFlag(wxTE_PROCESS_ENTER));
    }
}

// In Generation3 the merge codes 0, 1 and 2 name a single source, so the row's other two tables
// are set to 512, the value for no channel: code 1 with 11, 21, 31 becomes 512, 21, 512. Codes 3
// (HTP) and 6 (Fade) keep the three values.
TEST_F(SoftpatchDialogTest, OpeningAndClosingAGenerationThreeEditorClearsUnusedSources)
{
    krOutputSettings& out = Output();
    const struct
    {
        int merge;
        int primary, secondary, tertiary;
    } rows[] = {
        {0, 10, 20, 30}, {1, 11, 21, 31}, {2, 12, 22, 32}, {3, 13, 23, 33}, {6, 14, 24, 34},
    };
    const int expected[][3] = {
        {10, 512, 512}, {512, 21, 512}, {512, 512, 32}, {13, 23, 33}, {14, 24, 34},
    };
    for (size_t r = 0; r < std::size(rows); ++r)
    {
        out.mergeTable[r] = rows[r].merge;
        out.primaryTable[r] = rows[r].primary;
        out.secondaryTable[r] = rows[r].secondary;
        out.tertiaryTable[r] = rows[r].tertiary;
    }
    Make(Variant::Generation3);
    editor->Close();
    // Runs work deferred to idle time, in which wxWidgets also deletes objects queued for
    // destruction, before the tables are compared.
    wxTheApp->ProcessIdle();
    for (size_t r = 0; r < std::size(rows); ++r)
    {
        SCOPED_TRACE(r);
        EXPECT_EQ(out.primaryTable[r], expected[r][0]);
        EXPECT_EQ(out.secondaryTable[r], expected[r][1]);
        EXPECT_EQ(out.tertiaryTable[r], expected[r][2]);
    }
    // The list has to follow the cleared tables: the stored 10 reads 11 and the two 512 entries
    // read as dashes.
    EXPECT_EQ(Cell(0, 1), "11");
    EXPECT_EQ(Cell(0, 2), "-");
    EXPECT_EQ(Cell(0, 3), "-");
    EXPECT_EQ(Cell(0, 4), "Primary");
}

TEST_F(SoftpatchDialogTest, CellsFollowTheValueCoding)
{
    krOutputSettings& out = Output();
    // One number codes three things: 0 to 511 is a channel, shown one higher; 512 is none, shown
    // as a dash; a larger number is a fixed value, shown less 512, so 767 gives F(255) and 513
    // gives F(1).
    const struct
    {
        int value;
        const char* text;
    } cells[] = {{767, "F(255)"}, {512, "-"}, {0, "1"}, {511, "512"}, {512 + 1, "F(1)"}};
    for (size_t r = 0; r < std::size(cells); ++r)
    {
        out.primaryTable[r] = cells[r].value;
        out.secondaryTable[r] = cells[r].value;
        out.tertiaryTable[r] = cells[r].value;
        // Code 3 is needed for Generation3, where 0, 1 or 2 would clear two of the sources and
        // turn their cells into dashes.
        out.mergeTable[r] = 3;
    }
    // DualCustom is left out because its source cells follow the offsets.
    for (Variant variant : {Variant::Generation1, Variant::Generation2, Variant::Generation3})
    {
        SCOPED_TRACE(VariantName(variant));
        Make(variant);
        const int sourceColumns = variant == Variant::Generation3 ? 3 : 2;
        for (size_t r = 0; r < std::size(cells); ++r)
            for (int column = 1; column <= sourceColumns; ++column)
                EXPECT_EQ(Cell(static_cast<int>(r), column), cells[r].text) << r << "/" << column;
    }
}

TEST_F(SoftpatchDialogTest, MergeCellsNameTheCodesOfTheVariant)
{
    // The position in names is the stored code, so one code reads differently by variant: 3 is
    // LTP, LTP, Flex and HTP in the order below. A code past the end of its list, such as 7 in
    // Generation3, must give an empty cell.
    const struct
    {
        Variant variant;
        int column;
        std::vector<const char*> names;
    } cases[] = {
        {Variant::DualCustom, 3, {"Primary", "Secondary", "HTP", "LTP"}},
        {Variant::Generation1, 3, {"Primary", "Secondary", "HTP", "LTP"}},
        {Variant::Generation2, 3, {"Primary", "Secondary", "HTP", "Flex"}},
        {Variant::Generation3,
         4,
         {"Primary", "Secondary", "Tertiary", "HTP", "HTP Max", "Control", "Fade"}},
    };
    krOutputSettings& out = Output();
    for (int r = 0; r < 8; ++r)
        out.mergeTable[static_cast<size_t>(r)] = r;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(VariantName(c.variant));
        Make(c.variant);
        for (size_t code = 0; code < 8; ++code)
            EXPECT_EQ(Cell(static_cast<int>(code), c.column),
                      code < c.names.size() ? c.names[code] : "")
                << code;
    }
}

TEST_F(SoftpatchDialogTest, DualCustomCellsFollowTheOffsets)
{
    // A row shows row - offset + 1 if that lies between 1 and 512, and a dash otherwise. Offset 5
    // gives 0, so a dash, at row 4 and 1 at row 5; offset -3 gives 512 at row 508 and 513, so a
    // dash, at row 509.
    const struct
    {
        int offset;
        int row;
        const char* text;
    } cases[] = {{5, 0, "-"},    {5, 4, "-"},      {5, 5, "1"}, {5, 511, "507"},
                 {-3, 509, "-"}, {-3, 508, "512"}, {0, 0, "1"}, {-3, 0, "4"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.offset << " row " << c.row);
        Output().primaryOffset = c.offset;
        Output().secondaryOffset = c.offset;
        Make(Variant::DualCustom);
        EXPECT_EQ(Cell(c.row, 1), c.text);
        EXPECT_EQ(Cell(c.row, 2), c.text);
    }
}

// Arguments of one SetChannels call and the stored values it must leave, in the order of the
// selected rows. A channel in value counts from 1, so 10 is written as 9. direction is 0 for
// decrement, 1 for same and 2 for increment.
struct RunCase
{
    const char* name;
    bool fixed;
    int value;
    int direction;
    int loop;
    int repeat;
    std::vector<int> written;
};

TEST_F(SoftpatchDialogTest, SetChannelsWritesRunsIntoTheSelectedRows)
{
    // With loop 3 the run restarts after three rows; loop 0 means no restart. A repeat of 2 uses a
    // number twice, and 0 holds the first one throughout. A run that leaves the range 1 to 512 at
    // either end goes on as 512, no channel. Fixed values ignore direction, loop and repeat: 200
    // is stored as 200 + 512 = 712, and 0 as 512, which reads as none.
    const RunCase cases[] = {
        {"increment", false, 10, 2, 0, 1, {9, 10, 11, 12, 13, 14}},
        {"repeat 2", false, 10, 2, 0, 2, {9, 9, 10, 10, 11, 11}},
        {"loop 3", false, 10, 2, 3, 1, {9, 10, 11, 9, 10, 11}},
        {"decrement", false, 10, 0, 0, 1, {9, 8, 7, 6, 5, 4}},
        {"same", false, 10, 1, 0, 1, {9, 9, 9, 9, 9, 9}},
        {"repeat 0", false, 10, 2, 0, 0, {9, 9, 9, 9, 9, 9}},
        {"decrement below 1", false, 2, 0, 0, 1, {1, 0, 512, 512, 512, 512}},
        {"increment beyond 512", false, 510, 2, 0, 1, {509, 510, 511, 512, 512, 512}},
        {"fixed", true, 200, 0, 3, 2, {712, 712, 712, 712, 712, 712}},
        {"fixed 0", true, 0, 2, 0, 1, {512, 512, 512, 512, 512, 512}},
    };
    // The gaps show that a run advances per selected row, not per row number: row 20 continues
    // where row 5 stopped.
    const std::vector<int> rows = {3, 4, 5, 20, 21, 400};
    for (const RunCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one Output(), so the table is emptied to keep results of the previous
        // case out of this one.
        Output().secondaryTable = krEmptySoftpatch();
        Make(Variant::Generation1);
        Select(rows);
        // Source index 1 is the secondary table; 0 is the primary and 2 the tertiary.
        editor->SetChannels(1, c.fixed, c.value, c.direction, c.loop, c.repeat);
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(Output().secondaryTable[static_cast<size_t>(rows[i])], c.written[i]) << i;
        EXPECT_EQ(Output().secondaryTable[6], 512);
        EXPECT_EQ(Output().primaryTable[3], 3);
    }
    // The last case, fixed 0, left 512 in this row. Source index 1 is shown in column 2, one
    // higher.
    EXPECT_EQ(Cell(3, 2), "-");
}

TEST_F(SoftpatchDialogTest, SetChannelsRedrawsRowsAndTellsThePort)
{
    Output().mergeTable[0] = 3;
    Output().mergeTable[1] = 3;
    Make(Variant::Generation3);
    Select({0, 1});
    editor->SetChannels(2, false, 7, 2, 0, 1);
    EXPECT_EQ(Output().tertiaryTable[0], 6);
    EXPECT_EQ(Output().tertiaryTable[1], 7);
    EXPECT_EQ(Cell(1, 3), "8");
    // Two rows changed, yet the port is told once for the whole call.
    EXPECT_EQ(portChanges, 1);

    // Writing what the table holds already is no change.
    editor->SetChannels(2, false, 7, 2, 0, 1);
    EXPECT_EQ(portChanges, 1);
}

TEST_F(SoftpatchDialogTest, SetChannelsWithoutATableOrSelectionWritesNothing)
{
    // A copy, so that a later write to the tables would show as a difference.
    const krOutputSettings before = Output();
    Make(Variant::Generation1);
    Select({0, 1, 2});
    // Generation1 has no tertiary source, so index 2 is ignored here, as are 3 and -1, which match
    // no table.
    editor->SetChannels(2, false, 5, 2, 0, 1);
    editor->SetChannels(3, true, 5, 2, 0, 1);
    editor->SetChannels(-1, true, 5, 2, 0, 1);
    Make(Variant::DualCustom);
    Select({0, 1, 2});
    // In this variant even index 0 writes nothing, although rows are selected.
    editor->SetChannels(0, false, 5, 2, 0, 1);
    Make(Variant::Generation3);
    // The index is valid here, but no row has been selected in the new dialog.
    editor->SetChannels(0, false, 5, 2, 0, 1);
    EXPECT_EQ(Output().primaryTable, before.primaryTable);
    EXPECT_EQ(Output().secondaryTable, before.secondaryTable);
    EXPECT_EQ(Output().tertiaryTable, before.tertiaryTable);
    EXPECT_EQ(portChanges, 0);
}
} // namespace

// The pages that pick from entries: radio, combo box, choice, check list and icon list.
#include "WizardTestSupport.h"
#include "Wizard/gxWizardPageBitmap.h"
#include "Wizard/gxWizardPageCheckListBox.h"
#include "Wizard/gxWizardPageChoice.h"
#include "Wizard/gxWizardPageComboBox.h"
#include "Wizard/gxWizardPageRadio.h"

#include <gtest/gtest.h>

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>

#include <climits>
#include <vector>

namespace
{
using namespace wizardTest;

// Order and repeated texts are kept, so a position in the braces is also the index of the entry on
// the page.
wxArrayString Entries(const std::vector<const char*>& texts)
{
    wxArrayString entries;
    for (const char* text : texts)
        entries.Add(text);
    return entries;
}

// The texts run from "Entry 0" to "Entry count-1", and a count of 0 gives an empty array.
wxArrayString NumberedEntries(int count)
{
    wxArrayString entries;
    for (int i = 0; i < count; ++i)
        entries.Add(wxString::Format("Entry %d", i));
    return entries;
}

// GetCount includes hidden items, so the flag at position i belongs to entry i. That is the
// numbering the pages use for their selection, and the shape StepSelection takes its flags in.
std::vector<bool> ShownItems(wxRadioBox* radio)
{
    std::vector<bool> shown;
    for (unsigned i = 0; i < radio->GetCount(); ++i)
        shown.push_back(radio->IsItemShown(i));
    return shown;
}

// The null ends the table, as no count is passed with it. The "_dummy_" in the middle is there for
// the test that checks how the table form treats it.
const wchar_t* const PROTOCOLS[] = {L"Art-Net", L"_dummy_", L"sACN", nullptr};

TEST(gxWizardPage, GetEntryCountCountsUpToTheNull)
{
    // The smallest table holds just the terminator, which is not counted itself.
    const wchar_t* const empty[] = {nullptr};
    EXPECT_EQ(gxWizardPage::GetEntryCount(empty), 0);
    // "_dummy_" counts like any other entry, so the result is 3.
    EXPECT_EQ(gxWizardPageRadio::GetEntryCount(PROTOCOLS), 3);
}

// ---- Radio ----

using RadioPageTest = PageTest;

TEST_F(RadioPageTest, TenEntriesOrMoreTakeTwoColumns)
{
    // 9 and 10 sit on either side of the switch to two columns, and 15 shows that an odd number of
    // entries keeps two.
    const struct
    {
        int entries;
        int columns;
    } cases[] = {{1, 1}, {9, 1}, {10, 2}, {15, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entries);
        int selection = 0;
        auto* page = First<gxWizardPageRadio>([&](gxWizard* wizard, gxWizardPage* previous) {
            return new gxWizardPageRadio(wizard, 6001, previous, &selection, "Type",
                                         NumberedEntries(c.entries), "Choose");
        });
        auto* radio = FindChild<wxRadioBox>(page);
        // The checks below use the pointer, so a missing radio box has to end the test here.
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->GetCount(), static_cast<unsigned>(c.entries));
        EXPECT_EQ(radio->GetColumnCount(), static_cast<unsigned>(c.columns));
    }
}

TEST_F(RadioPageTest, DummyEntriesAreHiddenAndKeepTheirIndexes)
{
    // With entries 1 and 2 hidden, "D" is the second visible entry but has index 3. Counting
    // visible entries alone would give 1, so this start value tells the two numberings apart.
    int selection = 3;
    auto* page = First<gxWizardPageRadio>([&](gxWizard* wizard, gxWizardPage* previous) {
        return new gxWizardPageRadio(wizard, 6001, previous, &selection, "Type",
                                     Entries({"A", "_dummy_", "_dummy_", "D", "E"}), "Choose");
    });
    auto* radio = FindChild<wxRadioBox>(page);
    EXPECT_EQ(ShownItems(radio), std::vector<bool>({true, false, false, true, true}));
    EXPECT_EQ(radio->GetString(3), "D");
    EXPECT_EQ(radio->GetSelection(), 3);

    // SetSelection sends no event by itself. The command event below is what makes the page read
    // the new selection.
    radio->SetSelection(4);
    SendCommand(radio, wxEVT_RADIOBOX, 4);
    EXPECT_EQ(selection, 4) << "the index counts the hidden entries";
    EXPECT_EQ(Rebuilds(), 1);
}

TEST_F(RadioPageTest, TheTableFormShowsDummyEntries)
{
    // The array form hides an entry with this same text. Here all three stay visible, so a table
    // must not rely on "_dummy_" to leave a gap.
    int selection = 0;
    auto* page = First<gxWizardPageRadio>([&](gxWizard* wizard, gxWizardPage* previous) {
        return new gxWizardPageRadio(wizard, 6001, previous, &selection, "Type", PROTOCOLS,
                                     "Choose");
    });
    auto* radio = FindChild<wxRadioBox>(page);
    EXPECT_EQ(ShownItems(radio), std::vector<bool>({true, true, true}));
    EXPECT_EQ(radio->GetString(1), "_dummy_");
}

TEST_F(RadioPageTest, ASelectionOutsideTheEntriesSelectsNothingAndStays)
{
    // With four entries the valid indexes are 0 to 3: -1 lies just below, 4 just above and 99 far
    // above.
    for (int bound : {-1, 4, 99})
    {
        SCOPED_TRACE(bound);
        int selection = bound;
        auto* page = First<gxWizardPageRadio>([&](gxWizard* wizard, gxWizardPage* previous) {
            return new gxWizardPageRadio(wizard, 6001, previous, &selection, "Type",
                                         Entries({"A", "B", "C", "D"}), "Choose");
        });
        EXPECT_EQ(FindChild<wxRadioBox>(page)->GetSelection(), 0) << "the radio box's default";
        // The box and the variable disagree at this point: for 99 the box stands on 0 while the
        // variable still holds 99. Building the page does not bring them together.
        EXPECT_EQ(selection, bound);
    }
}

// Up and Down used to step onto hidden entries, so the wizard received an index it never
// offered.
TEST_F(RadioPageTest, UpAndDownWrapRoundAndPassOverHiddenEntries)
{
    // Entries 0, 2 and 3 are visible, 1 and 4 are hidden. One hidden entry lies between visible
    // ones and the other at the end, so both a plain step and a wrap have to pass over one.
    int selection = 0;
    auto* page = First<gxWizardPageRadio>([&](gxWizard* wizard, gxWizardPage* previous) {
        return new gxWizardPageRadio(wizard, 6001, previous, &selection, "Type",
                                     Entries({"A", "_dummy_", "C", "D", "_dummy_"}), "Choose");
    });
    auto* radio = FindChild<wxRadioBox>(page);
    // Each step starts where the one before it ended, so the order matters. Down goes from 0 over
    // 1 to 2, then to 3, then over 4 and round to 0. Up takes the same path backwards, first
    // wrapping from 0 over 4 to 3.
    const struct
    {
        int key;
        int expected;
    } steps[] = {{WXK_DOWN, 2}, {WXK_DOWN, 3}, {WXK_DOWN, 0},
                 {WXK_UP, 3},   {WXK_UP, 2},   {WXK_UP, 0}};
    // Counts along with the steps, so that a key press which rebuilds twice or not at all fails at
    // its own step.
    long rebuilds = 0;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message()
                     << (step.key == WXK_DOWN ? "Down to " : "Up to ") << step.expected);
        EXPECT_TRUE(SendKey(page, wxEVT_CHAR, step.key));
        EXPECT_EQ(radio->GetSelection(), step.expected);
        EXPECT_EQ(selection, step.expected);
        EXPECT_EQ(Rebuilds(), ++rebuilds);
    }
    // SendKey returns false when no handler kept the event. The selection and the rebuild count
    // must then stay as the last step left them.
    EXPECT_FALSE(SendKey(page, wxEVT_CHAR, WXK_RIGHT)) << "other keys are passed on";
    EXPECT_EQ(selection, 0);
    EXPECT_EQ(Rebuilds(), rebuilds);
}

// StepSelection needs neither a page nor a wizard, so the edge cases can be tried with bare flags.
TEST(gxWizardPageRadio, StepSelectionTable)
{
    // The first four cases step and wrap with everything visible. Then come hidden entries: from 0
    // down over a hidden 1 to 2, from a current entry 2 that is hidden itself round to 0, and from
    // 0 up over a hidden 2 to 1. A lone visible entry is reached again from itself, and with
    // nothing visible or no entries at all the current index comes back unchanged.
    const struct
    {
        int current;
        bool forward;
        // One flag for each entry, by index; its length is the number of entries.
        std::vector<bool> shown;
        int expected;
    } cases[] = {
        {0, true, {true, true, true}, 1},   {2, true, {true, true, true}, 0},
        {0, false, {true, true, true}, 2},  {1, false, {true, true, true}, 0},
        {0, true, {true, false, true}, 2},  {2, true, {true, true, false}, 0},
        {0, false, {true, true, false}, 1}, {1, true, {false, true, false}, 1},
        {0, true, {false, false}, 0},       {0, true, {}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.current << (c.forward ? " down" : " up"));
        EXPECT_EQ(gxWizardPageRadio::StepSelection(c.current, c.forward, c.shown), c.expected);
    }
}

// ---- Combo box and choice ----

struct TextListCase
{
    // The text in the variable before the page is built.
    const char* bound;
    std::vector<const char*> entries;
    // Selects the constructor that takes a null-terminated table instead of the one that takes a
    // wxArrayString. Only the array form writes the entry it falls back to into the variable.
    bool tableForm;
    const char* shown;    // "" when nothing is selected
    const char* expected; // the bound text after construction
};

// A text that occurs twice among the entries still matches. "SACN" differs from "sACN" in case, so
// it does not match, and the array form shows and stores the first entry. "Other" with a table
// also shows the first entry but stays in the variable. With no entries there is nothing to fall
// back to, so the text is kept.
const TextListCase TEXT_LIST_CASES[] = {
    {"sACN", {"Art-Net", "sACN", "sACN"}, false, "sACN", "sACN"},
    {"SACN", {"Art-Net", "sACN"}, false, "Art-Net", "Art-Net"},
    {"Other", {"Art-Net", "sACN"}, true, "Art-Net", "Other"},
    {"sACN", {"Art-Net", "sACN"}, true, "sACN", "sACN"},
    {"Other", {}, false, "", "Other"},
};

// The returned pointers lead into the strings in storage. The caller must keep storage alive and
// unchanged for as long as the table is in use.
std::vector<const wchar_t*> Table(const std::vector<const char*>& entries,
                                  std::vector<wxString>& storage)
{
    std::vector<const wchar_t*> table;
    // All strings are in place before a pointer is taken, because a vector that grows later would
    // move them.
    storage.assign(entries.begin(), entries.end());
    // The loop has to use a reference: a copy would die at the end of its pass and leave its
    // pointer dangling.
    for (const wxString& entry : storage)
        table.push_back(entry.wc_str());
    table.push_back(nullptr);
    return table;
}

using ComboBoxPageTest = PageTest;

TEST_F(ComboBoxPageTest, ShowsTheBoundEntryOrTheFirstAndTheArrayFormStoresIt)
{
    // Each text case runs with both an editable and a read-only box, as the style must not change
    // what is shown or stored.
    for (bool readOnly : {false, true})
    {
        for (const TextListCase& c : TEXT_LIST_CASES)
        {
            SCOPED_TRACE(testing::Message() << c.bound << (c.tableForm ? " table" : " array")
                                            << (readOnly ? " read-only" : " editable"));
            // Set anew for each case, because the array form may overwrite it while the page is
            // built.
            wxString text = c.bound;
            std::vector<wxString> storage;
            const std::vector<const wchar_t*> table = Table(c.entries, storage);
            const wxArrayString entries = Entries(c.entries);
            auto* page = First<gxWizardPageComboBox>([&](gxWizard* wizard, gxWizardPage* previous) {
                if (c.tableForm)
                    return new gxWizardPageComboBox(wizard, 6001, previous, text, "Protocol",
                                                    table.data(), "Choose", readOnly);
                return new gxWizardPageComboBox(wizard, 6001, previous, text, "Protocol", entries,
                                                "Choose", readOnly);
            });
            auto* combo = FindChild<wxComboBox>(page);
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->GetName(), "comboBox");
            // One comparison covers both forms: the table form gives its box the shared control
            // id, and the array form must not.
            EXPECT_EQ(combo->GetId() == gxWIZARD_CONTROL_ID, c.tableForm);
            EXPECT_EQ(combo->HasFlag(wxCB_READONLY), readOnly);
            // Without entries the value of the box is left unchecked; the bound text and the
            // rebuild count still are checked.
            if (!c.entries.empty())
            {
                EXPECT_EQ(combo->GetValue(), c.shown);
            }
            EXPECT_EQ(text, c.expected);
            EXPECT_EQ(Rebuilds(), 0) << "setting up is no change";
        }
    }
}

TEST_F(ComboBoxPageTest, EveryChangeStoresTheShownTextAndRebuilds)
{
    wxString text = "sACN";
    auto* page = First<gxWizardPageComboBox>([&](gxWizard* wizard, gxWizardPage* previous) {
        return new gxWizardPageComboBox(wizard, 6001, previous, text, "Protocol",
                                        Entries({"Art-Net", "sACN"}), "Choose", false);
    });
    auto* combo = FindChild<wxComboBox>(page);
    // Moves from the bound second entry to the first, so the stored text really has to change.
    combo->SetSelection(0);
    SendCommand(combo, wxEVT_COMBOBOX, 0);
    EXPECT_EQ(text, "Art-Net");
    EXPECT_EQ(Rebuilds(), 1);

    // ChangeValue sends no wxEVT_TEXT, whereas SetValue would. The event sent below is therefore
    // the only one, and the count goes from 1 to exactly 2. The text is deliberately not among the
    // entries.
    combo->ChangeValue("Art-Net 4");
    SendCommand(combo, wxEVT_TEXT);
    EXPECT_EQ(text, "Art-Net 4") << "an editable combo box stores what was typed";
    EXPECT_EQ(Rebuilds(), 2);
}

TEST_F(ComboBoxPageTest, OnlyAnEditablePageLetsReturnPressNext)
{
    for (bool readOnly : {false, true})
    {
        SCOPED_TRACE(readOnly ? "read-only" : "editable");
        wxString text;
        First<gxWizardPageComboBox>([&](gxWizard* wizard, gxWizardPage* previous) {
            return new gxWizardPageComboBox(wizard, 6001, previous, text, "Protocol",
                                            Entries({"Art-Net", "sACN"}), "Choose", readOnly);
        });
        int pageAfterReturn = 0;
        // Return can move to another page only in a running wizard, so this test needs a real
        // modal run.
        RunDriven(m_wizard, [&] {
            wxWindow* page = m_wizard->GetCurrentPage();
            // True means the page kept the key. The read-only page keeps even a plain letter,
            // while the editable page lets it through.
            EXPECT_EQ(SendKey(page, wxEVT_KEY_DOWN, 'A'), readOnly) << "other keys alike";
            SendKey(page, wxEVT_KEY_DOWN, WXK_RETURN);
            // The page is asked for again after Return, since the pointer taken above may no
            // longer be the current one.
            pageAfterReturn = static_cast<gxWizardPage*>(m_wizard->GetCurrentPage())->GetPageId();
            // Ends the run; a wizard still open when this function returns is reported as a
            // failure by RunDriven.
            Press(m_wizard, wxID_CANCEL);
        });
        // 6002 is the page the fixture puts after the page under test, so reaching it means Return
        // acted as Next.
        EXPECT_EQ(pageAfterReturn, readOnly ? 6001 : 6002);
    }
}

using ChoicePageTest = PageTest;

TEST_F(ChoicePageTest, SelectsTheBoundEntryOrTheFirstAndTheArrayFormStoresIt)
{
    // The same cases as for the combo box, so both kinds of page must treat the bound text alike.
    for (const TextListCase& c : TEXT_LIST_CASES)
    {
        SCOPED_TRACE(testing::Message() << c.bound << (c.tableForm ? " table" : " array"));
        wxString text = c.bound;
        std::vector<wxString> storage;
        const std::vector<const wchar_t*> table = Table(c.entries, storage);
        const wxArrayString entries = Entries(c.entries);
        auto* page = First<gxWizardPageChoice>([&](gxWizard* wizard, gxWizardPage* previous) {
            if (c.tableForm)
                return new gxWizardPageChoice(wizard, 6001, previous, text, "Protocol",
                                              table.data(), "Choose");
            return new gxWizardPageChoice(wizard, 6001, previous, text, "Protocol", entries,
                                          "Choose");
        });
        auto* choice = FindChild<wxChoice>(page);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->GetName(), "choice");
        // Both forms use the shared id here, while the combo box page does so only in its table
        // form.
        EXPECT_EQ(choice->GetId(), gxWIZARD_CONTROL_ID);
        // This also holds for the case without entries: with no selection wxChoice returns an
        // empty string.
        EXPECT_EQ(choice->GetStringSelection(), c.shown);
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(Rebuilds(), 0);
    }
}

TEST_F(ChoicePageTest, EveryChoiceStoresTheEntryAndRebuilds)
{
    // Not in the table, so the page shows entry 0 and leaves this text in place until the first
    // choice.
    wxString text = "Other";
    auto* page = First<gxWizardPageChoice>([&](gxWizard* wizard, gxWizardPage* previous) {
        return new gxWizardPageChoice(wizard, 6001, previous, text, "Protocol", PROTOCOLS,
                                      "Choose");
    });
    auto* choice = FindChild<wxChoice>(page);
    // Entry 0 is already shown, so picking 2 first is a real change, and going back to 0 is
    // another.
    for (int pick : {2, 0})
    {
        choice->SetSelection(pick);
        SendCommand(choice, wxEVT_CHOICE, pick);
        EXPECT_EQ(text, choice->GetString(static_cast<unsigned>(pick)));
    }
    EXPECT_EQ(Rebuilds(), 2);
}

// ---- Check list ----

class CheckListPageTest : public PageTest
{
protected:
    // The array form, bound to flags.
    gxWizardPageCheckListBox* MakeArrayForm(int* flags, const wxString& title,
                                            const wxArrayString& entries)
    {
        // The captures are copies, but flags is a pointer, so the page works on the caller's own
        // int. That int has to stay alive while the page is in use.
        return First<gxWizardPageCheckListBox>(
            [flags, title, entries](gxWizard* wizard, gxWizardPage* previous) {
                return new gxWizardPageCheckListBox(wizard, 6001, previous, flags, title, entries,
                                                    "Tick");
            });
    }
};

// The indexes come out in ascending order, so they can be compared directly with a literal list.
std::vector<int> Checked(wxCheckListBox* list)
{
    std::vector<int> checked;
    for (unsigned i = 0; i < list->GetCount(); ++i)
    {
        if (list->IsChecked(i))
            checked.push_back(static_cast<int>(i));
    }
    return checked;
}

TEST_F(CheckListPageTest, TheBitSetTicksTheEntriesAndEveryChangeRewritesIt)
{
    for (bool tableForm : {false, true})
    {
        SCOPED_TRACE(tableForm ? "table" : "array");
        const wchar_t* const table[] = {L"Red", L"Green", L"Blue", nullptr};
        // 5 is binary 101 and ticks entries 0 and 2. With bit 7 the value is 133, and that extra
        // bit shows whether the page leaves the variable alone before a change.
        int flags = 5 | 1 << 7; // bit 7 has no entry
        gxWizardPageCheckListBox* page = nullptr;
        if (tableForm)
            page = First<gxWizardPageCheckListBox>([&](gxWizard* wizard, gxWizardPage* previous) {
                return new gxWizardPageCheckListBox(wizard, 6001, previous, &flags, "Colours",
                                                    table, "Tick");
            });
        else
            page = MakeArrayForm(&flags, "Colours", Entries({"Red", "Green", "Blue"}));
        auto* list = FindChild<wxCheckListBox>(page);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetName(), "listBox");
        EXPECT_EQ(Checked(list), std::vector<int>({0, 2}));
        EXPECT_EQ(flags, 5 | 1 << 7) << "not written before a change";

        // Check sends no event, so the variable keeps its old value until the command event below.
        list->Check(1);
        SendCommand(list, wxEVT_CHECKLISTBOX, 1);
        // The value is built afresh from the ticks, 1 + 2 + 4 = 7. Bit 7 is lost because no entry
        // stands for it.
        EXPECT_EQ(flags, 7);
        // Three ticks go but a single event follows, naming entry 0. The result 0 shows that the
        // page reads the whole list and not just the entry in the event.
        for (unsigned i = 0; i < 3; ++i)
            list->Check(i, false);
        SendCommand(list, wxEVT_CHECKLISTBOX, 0);
        EXPECT_EQ(flags, 0);
        EXPECT_EQ(Rebuilds(), 2);
    }
}

TEST_F(CheckListPageTest, UpdateCheckListBoxOnlyAddsTicks)
{
    int flags = 1;
    auto* page = MakeArrayForm(&flags, "Colours", Entries({"Red", "Green", "Blue"}));
    // Bit 2 stands for "Blue". Bit 0 is clear, yet "Red" must keep its tick, so the call cannot be
    // used to clear entries.
    int more = 4;
    page->UpdateCheckListBox(&more);
    EXPECT_EQ(Checked(FindChild<wxCheckListBox>(page)), std::vector<int>({0, 2}));
    // The ticks and the bound flags differ now: entries 0 and 2 are ticked, but the variable still
    // says 1.
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(Rebuilds(), 0);
}

TEST_F(CheckListPageTest, OnlyTheFirst32EntriesAreRecorded)
{
    int flags = 0;
    // The indexes run from 0 to 33, so the last two entries have no bit in a 32-bit int.
    auto* page = MakeArrayForm(&flags, "Channels", NumberedEntries(34));
    auto* list = FindChild<wxCheckListBox>(page);
    // Entry 31 is the last one with a bit of its own, and entry 33 lies beyond it.
    list->Check(31);
    list->Check(33);
    SendCommand(list, wxEVT_CHECKLISTBOX, 33);
    // Bit 31 alone is the sign bit, hence INT_MIN. If entry 33 wrapped round to bit 1, the result
    // would be INT_MIN + 2.
    EXPECT_EQ(flags, INT_MIN) << "bit 31 only";
}

// ---- Icon list ----

class BitmapPageTest : public PageTest
{
protected:
    // The images go in as red, green and blue, one for each name used by Make, so that image i
    // belongs to row i. Each bitmap has the 16 by 16 size the list was created with.
    BitmapPageTest() : m_images(16, 16)
    {
        for (const wxColour& colour : {*wxRED, *wxGREEN, *wxBLUE})
        {
            wxImage image(16, 16);
            image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
            m_images.Add(wxBitmap(image));
        }
    }

    // The page gets the addresses of the index and of the fixture's image list, so both must
    // outlive it.
    gxWizardPageBitmap* Make(int* index)
    {
        return First<gxWizardPageBitmap>([this, index](gxWizard* wizard, gxWizardPage* previous) {
            return new gxWizardPageBitmap(wizard, 6001, previous, index, "Icon",
                                          Entries({"Dimmer", "Spot", "Wash"}), &m_images, "Pick");
        });
    }

    // TearDown destroys the wizard before this member goes, so the list control does not outlive
    // the images it points to.
    wxImageList m_images;
};

TEST_F(BitmapPageTest, ListsEveryImageWithItsNameAndSelectsTheBoundRow)
{
    // The last of the three rows, so a page that simply selected the first row would fail.
    int index = 2;
    auto* list = FindChild<wxListCtrl>(Make(&index));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->InReportView());
    // The pointers must be equal: the control uses the caller's list and not a copy.
    EXPECT_EQ(list->GetImageList(wxIMAGE_LIST_SMALL), &m_images);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(0, column);
    EXPECT_EQ(column.GetText(), "Bitmap");
    ASSERT_EQ(list->GetItemCount(), 3);
    const char* names[] = {"Dimmer", "Spot", "Wash"};
    for (int row = 0; row < 3; ++row)
    {
        SCOPED_TRACE(row);
        wxListItem item;
        item.SetId(row);
        // GetItem fills in only the fields named in the mask, for the row given by the id. Without
        // these bits the text and image checks would read defaults.
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
        list->GetItem(item);
        EXPECT_EQ(item.GetText(), names[row]);
        EXPECT_EQ(item.GetImage(), row);
        // The state comes back as bits, so it is turned into a bool before the comparison. Rows 0
        // and 1 must be unselected as well.
        EXPECT_EQ(list->GetItemState(row, wxLIST_STATE_SELECTED) != 0, row == 2);
    }
    EXPECT_EQ(index, 2);
}

TEST_F(BitmapPageTest, ABoundIndexOutsideTheRowsSelectsNothing)
{
    // The rows are 0 to 2, so these are the nearest indexes outside on each side.
    for (int bound : {-1, 3})
    {
        SCOPED_TRACE(bound);
        int index = bound;
        // There is no fall-back to the first row here, in contrast to the radio, combo box and
        // choice pages.
        EXPECT_EQ(FindChild<wxListCtrl>(Make(&index))->GetSelectedItemCount(), 0);
        EXPECT_EQ(index, bound);
    }
}

TEST_F(BitmapPageTest, ChoosingARowStoresItsIndexWithoutRebuilding)
{
    int index = 0;
    auto* list = FindChild<wxListCtrl>(Make(&index));
    // The event is made by hand and no row is really selected, so the page must take the index
    // from the event.
    wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, list->GetId());
    selected.SetEventObject(list);
    selected.SetIndex(1);
    list->GetEventHandler()->ProcessEvent(selected);
    EXPECT_EQ(index, 1);
    // The page stores the index without asking the wizard for its successor again, so a following
    // page that depends on the index is not rebuilt by this choice.
    EXPECT_EQ(Rebuilds(), 0);
}
} // namespace

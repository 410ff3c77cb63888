// The pages that take a value: numbers, texts, a colour and a file.
#include "WizardTestSupport.h"
#include "ColourChooser.h"
#include "DialogScript.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "Wizard/gxWizardPageColor.h"
#include "Wizard/gxWizardPageFileSelect.h"
#include "Wizard/gxWizardPageSpinCtrl.h"
#include "Wizard/gxWizardPageTextAndSpinCtrl.h"
#include "Wizard/gxWizardPageTextCtrl.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace
{
using namespace wizardTest;
using krTest::DialogScript;
using krTest::PickInDialog;

// The child with that id, of the class expected there.
template <class T>
T* Child(wxWindow* page, int id)
{
    // The result is null both when the id is missing and when the window has another class, so one
    // null check in a test covers both.
    return dynamic_cast<T*>(page->FindWindow(id));
}

// ---- Spin control ----

struct RangeCase
{
    // The bound number before the page is built.
    int value;
    int minimum;
    int maximum;
    // The number both shown and stored once the page is built.
    int expected;
};

// A number inside the range stays, the limits included. One outside becomes 1 if the range
// contains 1, and otherwise the minimum. So -5 in 0..300 gives 1 and not 0, and 25 in 10..20 gives
// 10 and not the nearer limit 20. The text and number page is held to the same table.
const RangeCase RANGE_CASES[] = {
    {300, 1, 255, 1},
    {0, 1, 255, 1},
    {-5, 0, 300, 1},
    {50, 1, 255, 50},
    {255, 1, 255, 255},
    // An out-of-range value used to become 1 even where 1 lies outside the range.
    {5, 10, 20, 10},
    {25, 10, 20, 10},
    {0, -10, -1, -10},
};

using SpinPageTest = PageTest;

TEST_F(SpinPageTest, AValueOutsideTheRangeIsShownAndStoredAdjusted)
{
    for (const RangeCase& c : RANGE_CASES)
    {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.minimum << ".." << c.maximum);
        // The rule is checked on its own first, which tells a wrong rule from a page that fails to
        // apply it.
        EXPECT_EQ(gxWizardPageSpinCtrl::AdjustValue(c.value, c.minimum, c.maximum), c.expected);
        int value = c.value;
        int seenBySuccessor = 0;
        // Set before First, because the page asks for its successor while First is still building
        // it. The hook notes what the bound variable holds at that moment.
        onSuccessorAsked = [&] { seenBySuccessor = value; };
        auto* page = First<gxWizardPageSpinCtrl>([&](gxWizard* wizard, gxWizardPage* previous) {
            return new gxWizardPageSpinCtrl(wizard, 6001, previous, value, "Universe", c.minimum,
                                            c.maximum, "Number");
        });
        auto* spin = FindChild<wxSpinCtrl>(page);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->GetValue(), c.expected);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(spin->GetMin(), c.minimum);
        EXPECT_EQ(spin->GetMax(), c.maximum);
        // For 300 in 1..255 the successor sees 300, although the variable holds 1 by the time
        // First returns. A following page must not count on an adjusted number when it is first
        // built.
        EXPECT_EQ(seenBySuccessor, c.value) << "the successor is built before the adjustment";
    }
}

TEST_F(SpinPageTest, EveryChangeStoresTheNumberAndRebuilds)
{
    int value = 1;
    auto* page = First<gxWizardPageSpinCtrl>([&](gxWizard* wizard, gxWizardPage* previous) {
        return new gxWizardPageSpinCtrl(wizard, 6001, previous, value, "Universe", 1, 255,
                                        "Number");
    });
    auto* spin = FindChild<wxSpinCtrl>(page);
    EXPECT_EQ(spin->GetName(), "wxSpinCtrl");
    EXPECT_TRUE(spin->HasFlag(wxSP_ARROW_KEYS | wxSP_WRAP));
    // The numbers jump up and down within 1..255, so each one differs from the value stored before
    // it.
    for (int step : {2, 200, 17})
    {
        spin->SetValue(step);
        // The page stores the number on wxEVT_TEXT. Three steps give exactly three rebuilds, so
        // each change must be handled once.
        SendCommand(spin, wxEVT_TEXT);
        EXPECT_EQ(value, step);
    }
    EXPECT_EQ(Rebuilds(), 3);
}

// ---- Text field ----

using TextPageTest = PageTest;

TEST_F(TextPageTest, EveryKeystrokeStoresTheTextAndRebuilds)
{
    // The property and the initial text differ on purpose, which shows that the field is filled
    // from the constructor argument and not from the property.
    gxStringProperty name(nullptr, "Name", "Name", 0, "unchanged");
    auto* page = First<gxWizardPageTextCtrl>([&](gxWizard* wizard, gxWizardPage* previous) {
        return new gxWizardPageTextCtrl(wizard, 6001, previous, "Name", "Stage", &name,
                                        "Type a name");
    });
    auto* field = Child<wxTextCtrl>(page, gxWIZARD_CONTROL_ID);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetName(), "text");
    EXPECT_EQ(field->GetValue(), "Stage");
    EXPECT_EQ(field->GetStringSelection(), "Stage") << "the whole text is selected";
    EXPECT_EQ(name.GetValue(), "unchanged") << "nothing is written before a change";

    // The whole text is selected, so writing now would replace it. Moving to the end drops the
    // selection and lets the keys append to "Stage".
    field->SetInsertionPointEnd();
    // WriteText sends wxEVT_TEXT itself, so no event is sent by hand, and three writes make three
    // rebuilds.
    for (const char* key : {" ", "L", "e"})
        field->WriteText(key);
    EXPECT_EQ(name.GetValue(), "Stage Le");
    EXPECT_EQ(Rebuilds(), 3);
}

TEST_F(TextPageTest, ATextTooLongForThePropertyIsStoredCut)
{
    gxStringProperty name(nullptr, "Name", "Name", 0, "");
    // The limit belongs to the property and not to the field, so the field still accepts longer
    // input.
    name.SetMaxStringLength(5);
    auto* page = First<gxWizardPageTextCtrl>([&](gxWizard* wizard, gxWizardPage* previous) {
        return new gxWizardPageTextCtrl(wizard, 6001, previous, "Name", "", &name, "Type a name");
    });
    auto* field = Child<wxTextCtrl>(page, gxWIZARD_CONTROL_ID);
    // SetValue sends wxEVT_TEXT, so the page stores the text at once. Of "Universe 12" the first
    // five characters, "Unive", remain.
    field->SetValue("Universe 12");
    EXPECT_EQ(name.GetValue(), "Unive");
    // The field is not cut back, so what the user sees can be longer than what is stored.
    EXPECT_EQ(field->GetValue(), "Universe 12");
}

using TextAndSpinPageTest = PageTest;

TEST_F(TextAndSpinPageTest, BothControlsStoreTheirOwnValueAndRebuild)
{
    gxStringProperty name(nullptr, "Name", "Name", 0, "");
    // Outside 1..64, so building the page already changes it to 1.
    int count = 0;
    auto* page = First<gxWizardPageTextAndSpinCtrl>([&](gxWizard* wizard, gxWizardPage* previous) {
        return new gxWizardPageTextAndSpinCtrl(wizard, 6001, previous, "Name", "Bar", &name, count,
                                               "Count", 1, 64, "Name and count");
    });
    auto* field = Child<wxTextCtrl>(page, gxWIZARD_CONTROL_ID);
    auto* spin = Child<wxSpinCtrl>(page, gxWIZARD_SECOND_CONTROL_ID);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(count, 1) << "0 lies outside 1..64";
    EXPECT_EQ(spin->GetValue(), 1);
    EXPECT_EQ(field->GetStringSelection(), "Bar");

    // Clears the selection over "Bar", so that the "s" is added and does not replace the name.
    field->SetInsertionPointEnd();
    field->WriteText("s");
    EXPECT_EQ(name.GetValue(), "Bars");
    // Typing a name must leave the number alone, and the change of the number below must leave the
    // name alone.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Rebuilds(), 1);

    spin->SetValue(12);
    SendCommand(spin, wxEVT_TEXT);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(name.GetValue(), "Bars");
    EXPECT_EQ(Rebuilds(), 2);
}

TEST_F(TextAndSpinPageTest, TheNumberIsAdjustedAsOnTheSpinPage)
{
    // These are the cases of the spin page, so a change to the rule has to keep both pages in
    // step.
    for (const RangeCase& c : RANGE_CASES)
    {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.minimum << ".." << c.maximum);
        gxStringProperty name(nullptr, "Name", "Name", 0, "");
        int value = c.value;
        auto* page = First<gxWizardPageTextAndSpinCtrl>([&](gxWizard* wizard,
                                                            gxWizardPage* previous) {
            return new gxWizardPageTextAndSpinCtrl(wizard, 6001, previous, "Name", "", &name, value,
                                                   "Count", c.minimum, c.maximum, "Caption");
        });
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(Child<wxSpinCtrl>(page, gxWIZARD_SECOND_CONTROL_ID)->GetValue(), c.expected);
        Reset(); // the property goes with this iteration
    }
}

// ---- Colour ----

wxColour SwatchColour(wxBitmapButton* button)
{
    // The top left pixel stands for the whole swatch, which works only while the colour reaches
    // that corner without a border.
    const wxImage swatch = button->GetBitmapLabel().ConvertToImage();
    return wxColour(swatch.GetRed(0, 0), swatch.GetGreen(0, 0), swatch.GetBlue(0, 0));
}

using ColorPageTest = PageTest;

TEST_F(ColorPageTest, AChosenColourIsStoredAndShownWithoutRebuilding)
{
    wxColour colour(200, 10, 10);
    auto* page = First<gxWizardPageColor>([&](gxWizard* wizard, gxWizardPage* previous) {
        return new gxWizardPageColor(wizard, 6001, previous, "Colour", colour, "Pick");
    });
    auto* swatch = Child<wxBitmapButton>(page, gxWIZARD_SECOND_CONTROL_ID);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->GetBitmapLabel().GetSize(), wxSize(32, 32));
    EXPECT_EQ(SwatchColour(swatch), colour);

    // Collects the colour each dialog opens with, before the script picks another.
    std::vector<wxColour> presets;
    // The script captures this by reference, so changing it between two clicks changes how the
    // next dialog ends.
    int answer = wxID_OK;
    DialogScript<wxColourDialog> dialogs([&](wxColourDialog& dialog) {
        presets.push_back(dialog.GetColourData().GetColour());
        // The pick is made whatever the answer will be, so on Cancel the page has a picked colour
        // that it must ignore.
        PickInDialog(dialog, wxColour(0, 0, 109));
        return answer;
    });
    SendCommand(swatch, wxEVT_BUTTON);
    EXPECT_EQ(colour, wxColour(0, 0, 109));
    EXPECT_EQ(SwatchColour(swatch), wxColour(0, 0, 109));

    // The page reads its swatch, not the variable, for the next dialog.
    colour = *wxGREEN;
    // The variable is green now while the dialog picks (0, 0, 109). A page that stored the pick in
    // spite of Cancel would overwrite the green.
    answer = wxID_CANCEL;
    SendCommand(swatch, wxEVT_BUTTON);
    EXPECT_EQ(colour, *wxGREEN) << "Cancel changes nothing";
    EXPECT_EQ(SwatchColour(swatch), wxColour(0, 0, 109));

    // One entry for each dialog: the first opened with the bound colour, the second with the
    // swatch colour and not with green.
    EXPECT_EQ(presets, std::vector<wxColour>({wxColour(200, 10, 10), wxColour(0, 0, 109)}));
    EXPECT_EQ(Rebuilds(), 0);
}

// ---- File ----

using FileSelectPageTest = PageTest;

TEST_F(FileSelectPageTest, AChosenFileIsStoredShownAndRebuilds)
{
    wxString path = "/old/patch.csv";
    auto* page = First<gxWizardPageFileSelect>([&](gxWizard* wizard, gxWizardPage* previous) {
        return new gxWizardPageFileSelect(wizard, 6001, previous, "Patch file", "*.csv", path,
                                          "Choose the file");
    });
    auto* field = Child<wxTextCtrl>(page, gxWIZARD_CONTROL_ID);
    auto* browse = Child<wxButton>(page, gxWIZARD_SECOND_CONTROL_ID);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->GetLabel(), "Select File");
    // The user cannot type into the field, so the path changes through the button.
    EXPECT_FALSE(field->IsEditable());
    EXPECT_EQ(field->GetValue(), "/old/patch.csv");

    // The GTK chooser fills in its selection only while it really runs, so the test takes
    // whatever path the dialog reports as the user's choice.
    int answer = wxID_CANCEL;
    // A text no dialog would report, so the comparison after OK fails if the script never ran.
    wxString reported = "not asked";
    DialogScript<wxFileDialog> dialogs([&](wxFileDialog& dialog) {
        EXPECT_EQ(dialog.GetMessage(), "Patch file");
        EXPECT_EQ(dialog.GetWildcard(), "*.csv");
        EXPECT_TRUE(dialog.HasFlag(wxFD_OPEN | wxFD_FILE_MUST_EXIST));
        // The dialog gets no starting directory, although the bound path already names one.
        EXPECT_EQ(dialog.GetDirectory(), "");
        reported = dialog.GetPath();
        return answer;
    });
    // Cancel comes first, while the old path is still in place, so that any unwanted write or
    // rebuild shows.
    SendCommand(browse, wxEVT_BUTTON);
    EXPECT_EQ(path, "/old/patch.csv") << "Cancel changes nothing";
    EXPECT_EQ(field->GetValue(), "/old/patch.csv");
    EXPECT_EQ(Rebuilds(), 0);

    answer = wxID_OK;
    SendCommand(browse, wxEVT_BUTTON);
    // Compared with the path the dialog itself reported, since the test cannot choose a file of
    // its own.
    EXPECT_EQ(path, reported);
    EXPECT_EQ(field->GetValue(), reported);
    EXPECT_EQ(Rebuilds(), 1);
    // One dialog for each click, the cancelled one included.
    EXPECT_EQ(dialogs.calls, 2);
}
} // namespace

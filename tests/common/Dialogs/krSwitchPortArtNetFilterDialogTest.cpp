/*
 * Opens the Art-Net filter dialog over a filter owned by the fixture, presses its buttons and
 * compares the filter with what the list shows. The dialog gets the filter's address, so the
 * effect of plus or minus can be read from the filter at once, with the dialog still open. Tests
 * add universes to the show, fill the filter where they need one, call Make and then read the rows
 * as text, as stored universe pointers or both. The pointers tell apart universes that are written
 * alike.
 */
#include "../KorvidObjects/UniverseTestSupport.h"
#include "BaseDialogsTestSupport.h"

#include "Dialogs/krSwitchPortArtNetFilterDialog.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace
{
using baseDialogsTest::Press;

class FilterDialogTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        // The show is set up before the frame and torn down after it, so the frame and its dialogs
        // live within the show's lifetime.
        UniverseShow::SetUp();
        owner = new wxFrame(nullptr, wxID_ANY, "Switch", wxPoint(50, 50), wxSize(600, 400));
        owner->Show();
    }
    void TearDown() override
    {
        owner->Destroy();
        // Destroy only queues a top-level window; this idle pass deletes it, with its child
        // dialogs, before the show goes.
        wxTheApp->ProcessIdle();
        UniverseShow::TearDown();
    }

    // The owner frame is the parent and deletes the dialog with itself. Fill filter before the
    // call, as the rows are read right after it.
    krSwitchPortArtNetFilterDialog* Make()
    {
        return new krSwitchPortArtNetFilterDialog(owner, &filter, "Art-Net Filter");
    }

    // What read gives for each row of the list, in row order.
    template <class Read>
    static auto EachRow(krSwitchPortArtNetFilterDialog* dialog, Read read)
    {
        wxListCtrl* list = dialog->GetList();
        // The element type follows from what read returns, so texts and item data share one loop.
        // An empty list gives an empty vector.
        std::vector<decltype(read(list, 0))> values;
        for (int row = 0; row < list->GetItemCount(); ++row)
            values.push_back(read(list, row));
        return values;
    }

    static std::vector<wxString> RowTexts(krSwitchPortArtNetFilterDialog* dialog)
    {
        return EachRow(dialog, [](wxListCtrl* list, int row) { return list->GetItemText(row); });
    }

    static std::vector<wxUIntPtr> RowData(krSwitchPortArtNetFilterDialog* dialog)
    {
        return EachRow(dialog, [](wxListCtrl* list, int row) { return list->GetItemData(row); });
    }

    // Pointers in the form the rows store them. The order given must be the row order, since the
    // vectors are compared element by element.
    static std::vector<wxUIntPtr> Data(std::initializer_list<krUniverse*> universes)
    {
        std::vector<wxUIntPtr> data;
        for (krUniverse* universe : universes)
            data.push_back(reinterpret_cast<wxUIntPtr>(universe));
        return data;
    }

    // A text that is not offered ends only this helper, not the test that called it. With equal
    // texts the first one is selected.
    static void Choose(krSwitchPortArtNetFilterDialog* dialog, const wxString& text)
    {
        ASSERT_TRUE(dialog->GetChoice()->SetStringSelection(text)) << text;
    }

    // Adds to the selection row by row and clears nothing, so rows selected earlier stay selected.
    static void SelectRows(krSwitchPortArtNetFilterDialog* dialog, std::initializer_list<long> rows)
    {
        for (long row : rows)
            dialog->GetList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    wxFrame* owner = nullptr;
    // Edited in place by the dialog; its order is the order of the rows.
    gxObjectWithPropertiesPool filter;
};

TEST_F(FilterDialogTest, ShowsTheFilterListAndOnlyArtNetUniversesToChoose)
{
    krUniverse* acn = AddUniverse(7, krUNIVERSE_SACN, "Foyer");
    AddUniverse(10, krUNIVERSE_ARTNET, "Stage");
    AddUniverse(3, krUNIVERSE_SHOWNET, "Truss");
    krUniverse* floor = AddUniverse(0, krUNIVERSE_ARTNET, "Floor");
    // The reverse of the order of creation, so rows taken in pool order would show up as wrong.
    filter = {floor, acn};

    krSwitchPortArtNetFilterDialog* dialog = Make();
    EXPECT_EQ(dialog->GetTitle(), "Art-Net Filter");
    EXPECT_EQ(dialog->GetName(), "dialogBox");
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    // 300 by 300, but never below the size hints the fitted layout gives.
    EXPECT_EQ(dialog->GetSize(), wxSize(std::max(300, dialog->GetMinSize().GetWidth()),
                                        std::max(300, dialog->GetMinSize().GetHeight())));

    wxListCtrl* list = dialog->GetList();
    EXPECT_EQ(list->GetId(), 6004);
    EXPECT_TRUE(list->InReportView());
    ASSERT_EQ(list->GetColumnCount(), 1);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
    ASSERT_TRUE(list->GetColumn(0, column));
    EXPECT_EQ(column.GetText(), "Enabled Universes");
    EXPECT_EQ(column.GetWidth(), 300);
    EXPECT_EQ(list->GetBackgroundColour(), vuRorozer4AriveZavavu::GetBackgroundColor());
    // Art-Net numbers are written as two hexadecimal digits, sACN numbers as plain decimals. The
    // sACN universe is listed because the filter holds it, whatever its type.
    EXPECT_EQ(RowTexts(dialog), (std::vector<wxString>{"00: Floor", "7: Foyer"}));
    EXPECT_EQ(RowData(dialog), Data({floor, acn}));
    EXPECT_EQ(list->GetItemTextColour(1), vuRorozer4AriveZavavu::GetForegroundColor());

    wxChoice* choice = dialog->GetChoice();
    EXPECT_EQ(choice->GetId(), 6003);
    ASSERT_EQ(choice->GetCount(), 2u);
    // The choice follows the order of creation, not the number: 10, written 0A, comes before 0.
    // The sACN and ShowNet universes are left out.
    EXPECT_EQ(choice->GetString(0), "0A: Stage");
    EXPECT_EQ(choice->GetString(1), "00: Floor");
    EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(dynamic_cast<wxButton*>(dialog->FindWindow(6000))->GetLabel(), "+");
    EXPECT_EQ(dynamic_cast<wxButton*>(dialog->FindWindow(6001))->GetLabel(), "-");
    EXPECT_EQ(filter.size(), 2u) << "opening changes nothing";
}

// The second press finds B already in the filter and must add neither an entry nor a row. A stands
// first in the choice, so taking the first entry instead of the chosen one would fail too.
TEST_F(FilterDialogTest, AddingAUniverseTwiceGivesOneRowAndOneEntry)
{
    AddUniverse(1, krUNIVERSE_ARTNET, "A");
    krUniverse* b = AddUniverse(2, krUNIVERSE_ARTNET, "B");
    krUniverse* acn = AddUniverse(4, krUNIVERSE_SACN, "C");
    filter = {acn};
    krSwitchPortArtNetFilterDialog* dialog = Make();
    Choose(dialog, "02: B");
    Press(dialog, 6000);
    Press(dialog, 6000);
    EXPECT_EQ(filter, (gxObjectWithPropertiesPool{acn, b}));
    EXPECT_EQ(RowTexts(dialog), (std::vector<wxString>{"4: C", "02: B"}));
    EXPECT_EQ(RowData(dialog), Data({acn, b}));
}

TEST_F(FilterDialogTest, RemovingSeveralRowsKeepsTheOrderOfTheRest)
{
    std::vector<krUniverse*> universes;
    for (int i = 0; i < 5; ++i)
        universes.push_back(AddUniverse(i, krUNIVERSE_ARTNET, wxString::Format("U%d", i)));
    filter.assign(universes.begin(), universes.end());
    krSwitchPortArtNetFilterDialog* dialog = Make();
    // Each removal moves the later rows up: with row 1 gone, the former row 3 is row 2. Only U0
    // and U2 may remain, so the indexes must not be applied to a list that has already shifted.
    SelectRows(dialog, {1, 3, 4});
    Press(dialog, 6001);
    EXPECT_EQ(filter, (gxObjectWithPropertiesPool{universes[0], universes[2]}));
    EXPECT_EQ(RowTexts(dialog), (std::vector<wxString>{"00: U0", "02: U2"}));

    Press(dialog, 6001);
    EXPECT_EQ(filter.size(), 2u) << "no row selected: nothing removed";
}

TEST_F(FilterDialogTest, ListedUniverseOfAnotherTypeCanBeRemovedButNotAdded)
{
    // Art-Net 9 is written "10" without the hexadecimal setting, as sACN 10 is.
    g_ArtNetHex = false;
    // Created before its Art-Net namesake, so a search of the pool by text alone would meet the
    // sACN universe first.
    krUniverse* acn = AddUniverse(10, krUNIVERSE_SACN, "Same");
    krUniverse* artNet = AddUniverse(9, krUNIVERSE_ARTNET, "Same");
    krUniverse* other = AddUniverse(1, krUNIVERSE_ARTNET, "Other");
    filter = {other, acn};
    krSwitchPortArtNetFilterDialog* dialog = Make();
    // Without the hexadecimal setting Art-Net numbers are written one higher: 1 becomes "2" and 9
    // becomes "10".
    EXPECT_EQ(RowTexts(dialog), (std::vector<wxString>{"2: Other", "10: Same"}));
    ASSERT_EQ(dialog->GetChoice()->GetCount(), 2u);

    Choose(dialog, "10: Same");
    Press(dialog, 6000);
    EXPECT_EQ(filter, (gxObjectWithPropertiesPool{other, acn, artNet}))
        << "the Art-Net universe of that text is taken, the listed sACN one never";
    EXPECT_EQ(RowData(dialog), Data({other, acn, artNet}));

    // Row 1 is the sACN universe and row 2 the Art-Net one of the same text. Removal has to go by
    // the row's pointer, or the wrong one could leave.
    SelectRows(dialog, {1});
    Press(dialog, 6001);
    EXPECT_EQ(filter, (gxObjectWithPropertiesPool{other, artNet}));
    EXPECT_EQ(RowData(dialog), Data({other, artNet}));
}

TEST_F(FilterDialogTest, SameTextTakesTheFirstArtNetUniverseInPoolOrder)
{
    krUniverse* first = AddUniverse(3, krUNIVERSE_ARTNET, "Dup");
    AddUniverse(3, krUNIVERSE_ARTNET, "Dup");
    krSwitchPortArtNetFilterDialog* dialog = Make();
    // The second of two equal entries is selected, yet the first universe is added: the chosen
    // text decides, not its position.
    dialog->GetChoice()->SetSelection(1);
    Press(dialog, 6000);
    EXPECT_EQ(filter, (gxObjectWithPropertiesPool{first}));
}

TEST_F(FilterDialogTest, PlusWithoutAChosenArtNetUniverseDoesNothing)
{
    struct Case
    {
        const char* name;
        // Whether the show gets an Art-Net universe, and so whether the choice has an entry.
        bool artNet;
        // Whether g_Pool is set while the dialog is built and used.
        bool pool;
    };
    const Case cases[] = {
        {"no Art-Net universe", false, true},
        {"nothing chosen", true, true},
        {"no show", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each round starts with an empty show; the filter still names the last round's universe
        // until it is assigned below.
        pool.RemoveAll(false, true, false);
        krUniverse* acn = AddUniverse(2, krUNIVERSE_SACN, "Hall");
        if (c.artNet)
            AddUniverse(5, krUNIVERSE_ARTNET, "Stage");
        filter = {acn};
        // Cleared only after the universes are added. The row for acn must still appear, as it
        // comes from the filter and not from the pool.
        if (!c.pool)
            g_Pool = nullptr;
        krSwitchPortArtNetFilterDialog* dialog = Make();
        EXPECT_EQ(dialog->GetChoice()->GetCount(), c.artNet ? 1u : 0u);
        Press(dialog, 6000);
        EXPECT_EQ(filter, (gxObjectWithPropertiesPool{acn}));
        EXPECT_EQ(RowData(dialog), Data({acn}));
        // Put back before the next round adds universes again.
        g_Pool = &pool;
        dialog->Destroy();
    }
}
} // namespace

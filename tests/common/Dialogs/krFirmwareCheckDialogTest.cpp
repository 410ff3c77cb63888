/*
 * Checks a dialog that lists network nodes with their firmware versions. The fixture builds two
 * nodes before each test and hands the dialog plain pointers to them while keeping ownership
 * itself. Two tests build the dialog directly and inspect it without showing it. The other runs it
 * modally, with a script registered beforehand that measures the open dialog and answers with the
 * Ok button's id.
 */
#include "DialogScript.h"
#include "TestSupport.h"
#include "Dialogs/krFirmwareCheckDialog.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <memory>
#include <vector>

namespace
{
struct NodeRow
{
    unsigned int id;
    const char* name;
    const char* version;
};

class FirmwareCheckDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The second row has ID 0, which the list is expected to show as "-"; its version is
        // already "-" and should come through unchanged.
        const NodeRow rows[] = {{12, "Stage Left", "1.5"}, {0, "Unset ID", "-"}};
        for (const NodeRow& row : rows)
        {
            auto node = std::make_unique<krZYRNode>();
            node->IDProperty().SetValue(row.id);
            node->NameProperty().SetValue(row.name);
            node->SoftwareVersionProperty().SetValue(row.version);
            // The pointer has to be taken before the move below, which leaves `node` null.
            nodes.push_back(node.get());
            m_owned.push_back(std::move(node));
        }
    }

    std::vector<krZYRNode*> nodes;

private:
    // Keeps the nodes alive for the whole test, since `nodes` only points at them.
    std::vector<std::unique_ptr<krZYRNode>> m_owned;
};

std::vector<std::vector<wxString>> Rows(wxListCtrl& list)
{
    std::vector<std::vector<wxString>> rows;
    for (long row = 0; row < list.GetItemCount(); ++row)
        rows.push_back(
            {list.GetItemText(row, 0), list.GetItemText(row, 1), list.GetItemText(row, 2)});
    return rows;
}

TEST_F(FirmwareCheckDialogTest, ListsEachNodeWithItsIdNameAndFirmware)
{
    krFirmwareCheckDialog dialog(nullptr, nodes);
    wxListCtrl* list = dialog.GetList();
    ASSERT_NE(list, nullptr);

    EXPECT_EQ(dialog.GetTitle(), "Nodes that can be updated");
    EXPECT_EQ(dialog.GetName(), "dialogBox");
    EXPECT_EQ(Rows(*list), (std::vector<std::vector<wxString>>{{"12", "Stage Left", "1.5"},
                                                               {"-", "Unset ID", "-"}}))
        << "ID 0 shows as -";
    // The header is hidden, but the columns still carry their labels, so they can be read back
    // through GetColumn.
    const struct
    {
        const char* label;
        int width;
    } columns[] = {{"ID", 100}, {"Name", 200}, {"Current Firmware", 100}};
    ASSERT_EQ(list->GetColumnCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
        list->GetColumn(i, column);
        EXPECT_EQ(column.GetText(), columns[i].label);
        EXPECT_EQ(list->GetColumnWidth(i), columns[i].width);
        EXPECT_EQ(column.GetAlign(), wxLIST_FORMAT_LEFT);
    }
    EXPECT_TRUE(list->HasFlag(wxLC_REPORT));
    EXPECT_TRUE(list->HasFlag(wxLC_NO_HEADER));
    EXPECT_TRUE(list->HasFlag(wxLC_SINGLE_SEL));
    EXPECT_EQ(list->GetBackgroundColour(), vuRorozer4AriveZavavu::GetBackgroundColor());
    for (long row = 0; row < list->GetItemCount(); ++row)
        EXPECT_EQ(list->GetItemTextColour(row), vuRorozer4AriveZavavu::GetForegroundColor());

    // Children are kept in creation order, so this also requires the text to be the first control
    // made on the content panel.
    auto* text = dynamic_cast<wxStaticText*>(dialog.GetContentPanel()->GetChildren().front());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLabel(), "The following can be updated to the latest firmware:");
    auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(krFirmwareCheckDialog::kOkId));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetLabel(), "Ok");
}

TEST_F(FirmwareCheckDialogTest, ShownModallyAt600By600AndClosedByOk)
{
    // Filled in by the script while the dialog is open, because ShowModalFor gives the test no
    // dialog to measure.
    wxSize size;
    wxPoint centre;
    krTest::DialogScript<krFirmwareCheckDialog> script([&](krFirmwareCheckDialog& dialog) {
        size = dialog.GetSize();
        centre = dialog.GetScreenRect().GetPosition() + dialog.GetSize() / 2;
        return krFirmwareCheckDialog::kOkId;
    });

    krFirmwareCheckDialog::ShowModalFor(nullptr, nodes);

    EXPECT_EQ(script.calls, 1);
    EXPECT_EQ(size, wxSize(600, 600));
    // On a 1920 by 1080 client area at (0, 0) the middle is (960, 540), so a 600 by 600 dialog
    // belongs at (660, 240); two pixels are allowed for rounding.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const wxPoint middle = screen.GetPosition() + screen.GetSize() / 2;
    EXPECT_NEAR(centre.x, middle.x, 2);
    EXPECT_NEAR(centre.y, middle.y, 2);
}

TEST_F(FirmwareCheckDialogTest, TheOkButtonEndsTheDialogWithItsId)
{
    krFirmwareCheckDialog dialog(nullptr, nodes);
    // wxDialog closes itself with this id when the button carrying it is pressed, so no handler of
    // its own is needed for that.
    EXPECT_EQ(dialog.GetAffirmativeId(), krFirmwareCheckDialog::kOkId);
}
} // namespace

#include "BaseDialogsTestSupport.h"
#include "Dialogs/krBaseDialog.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>

namespace
{
using baseDialogsTest::OwnerTest;

// A larger dialog as the program builds them: controls on the content panel, the panel's own
// sizer, then FinishLayout.
class FilledDialog : public krBaseDialog
{
public:
    FilledDialog(wxWindow* parent, bool finish)
        : krBaseDialog(parent, 6100, "Filled", wxDefaultPosition, wxSize(120, 80))
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_label = new wxStaticText(GetContentPanel(), wxID_ANY, "A label wide enough to matter");
        sizer->Add(m_label, 0, wxALL, 40);
        GetContentPanel()->SetSizer(sizer);
        if (finish)
            FinishLayout();
    }

    wxStaticText* m_label;
};

class BaseDialogTest : public OwnerTest
{
};

TEST_F(BaseDialogTest, ConstructorBuildsTheContentPanelInTheMainSizer)
{
    auto* dialog = new krBaseDialog(m_owner, 6101, "Preferences", wxPoint(10, 20), wxSize(300, 200),
                                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "prefs");
    EXPECT_EQ(dialog->GetId(), 6101);
    EXPECT_EQ(dialog->GetTitle(), "Preferences");
    EXPECT_EQ(dialog->GetName(), "prefs");
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(dialog->GetParent(), m_owner);

    wxPanel* panel = dialog->GetContentPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetParent(), dialog);
    EXPECT_TRUE(panel->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(150, 150, 150));
    EXPECT_EQ(panel->GetBackgroundColour(), vuRorozer4AriveZavavu::GetForegroundColor());
    EXPECT_EQ(panel->GetForegroundColour(), vuRorozer4AriveZavavu::GetBackgroundColor());

    // The panel sits alone in a vertical main sizer that is not yet the dialog's.
    EXPECT_EQ(dialog->GetSizer(), nullptr);
    auto* main = dynamic_cast<wxBoxSizer*>(panel->GetContainingSizer());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetOrientation(), wxVERTICAL);
    ASSERT_EQ(main->GetItemCount(), 1u);
    wxSizerItem* item = main->GetItem(size_t(0));
    EXPECT_EQ(item->GetWindow(), panel);
    EXPECT_EQ(item->GetProportion(), 1);
    EXPECT_TRUE(item->GetFlag() & wxEXPAND);
    EXPECT_EQ(item->GetBorder(), 0);
}

TEST_F(BaseDialogTest, FinishLayoutFitsTheDialogToTheFilledPanel)
{
    auto* dialog = new FilledDialog(m_owner, true);
    wxPanel* panel = dialog->GetContentPanel();
    ASSERT_NE(dialog->GetSizer(), nullptr);
    EXPECT_EQ(dialog->GetSizer(), panel->GetContainingSizer());

    // Fitted around the label and its border, and no smaller than that afterwards.
    const wxSize label = dialog->m_label->GetBestSize();
    EXPECT_GE(dialog->GetClientSize().GetWidth(), label.GetWidth() + 80);
    EXPECT_GE(dialog->GetClientSize().GetHeight(), label.GetHeight() + 80);
    EXPECT_EQ(dialog->GetMinClientSize(), dialog->GetSizer()->GetMinSize());

    dialog->Show();
    krTest::PumpEvents();
    EXPECT_EQ(panel->GetSize(), dialog->GetClientSize());

    // A second call changes nothing.
    wxSizer* sizer = dialog->GetSizer();
    const wxSize size = dialog->GetSize();
    dialog->FinishLayout();
    EXPECT_EQ(dialog->GetSizer(), sizer);
    EXPECT_EQ(dialog->GetSize(), size);
}

// The main sizer used to be lost with a dialog that never finished its layout (a leak the
// sanitizer reports at the end of this program).
TEST_F(BaseDialogTest, WithoutFinishLayoutTheDialogKeepsItsSizeAndHasNoSizer)
{
    auto* dialog = new FilledDialog(m_owner, false);
    EXPECT_EQ(dialog->GetSizer(), nullptr);
    EXPECT_EQ(dialog->GetSize(), wxSize(120, 80));
    dialog->Show();
    krTest::PumpEvents();
    EXPECT_EQ(dialog->GetSize(), wxSize(120, 80));
    dialog->Destroy();
    wxTheApp->ProcessIdle();
}

TEST_F(BaseDialogTest, DynamicCreationBuildsThePanelOnlyInCreate)
{
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("krBaseDialog"));
    auto* dialog = dynamic_cast<krBaseDialog*>(object.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetContentPanel(), nullptr);
    dialog->FinishLayout(); // nothing to lay out yet
    EXPECT_EQ(dialog->GetSizer(), nullptr);

    ASSERT_TRUE(dialog->Create(m_owner, wxID_ANY, "Created"));
    object.release(); // the window now goes with its owner
    EXPECT_EQ(dialog->GetName(), "dialog");
    ASSERT_NE(dialog->GetContentPanel(), nullptr);
    EXPECT_EQ(dialog->GetContentPanel()->GetBackgroundColour(), wxColour(150, 150, 150));
    dialog->FinishLayout();
    EXPECT_EQ(dialog->GetSizer(), dialog->GetContentPanel()->GetContainingSizer());
}
} // namespace

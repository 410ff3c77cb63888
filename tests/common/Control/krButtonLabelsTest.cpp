// Every button of the live control panels shows its whole label: its text, in the button's own
// font, fits the button's client area at content scales 1 and 2. The scene panel's buttons were
// 25 pixels wide whatever their label and read "elea" for "Release".
#include "ControlPanelTestSupport.h"

#include "Control/krControlPanelFixture.h"
#include "Control/krControlPanelScene.h"
#include "CustomControls/gxButton.h"
#include "KorvidObjects/krScene.h"
#include "TabPanel/krAuiNotebook.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using namespace krTest;

// The shown buttons among the window's descendants.
void CollectButtons(wxWindow* window, std::vector<gxButton*>& buttons)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (!child->IsShownOnScreen())
            continue;
        if (auto* button = dynamic_cast<gxButton*>(child))
            buttons.push_back(button);
        CollectButtons(child, buttons);
    }
}

class ButtonLabelsTest : public ControlPanelShow
{
public:
    using ControlPanelShow::SelectOnly;

    // Every shown button of the frame: its label fits; returns how many were checked.
    int CheckLabels()
    {
        frame->Layout();
        PumpEvents();
        std::vector<gxButton*> buttons;
        CollectButtons(frame, buttons);
        for (gxButton* button : buttons)
        {
            const wxString label = button->GetPalette().Look(gxBUTTON_NORMAL).label;
            SCOPED_TRACE(label);
            const wxSize text = button->GetLabelExtent();
            const wxSize client = button->GetClientSize();
            EXPECT_LE(text.x, client.x);
            EXPECT_LE(text.y, client.y);
            EXPECT_LE(text.x, button->GetExtent().x) << "the drawn face is narrower";
        }
        return static_cast<int>(buttons.size());
    }
};

struct PanelCase
{
    const char* name;
    // Builds the panel in the frame's sizer and shows what it has to show.
    std::function<void(ButtonLabelsTest&, wxFrame&)> build;
};

TEST_F(ButtonLabelsTest, EveryLabelFitsItsButtonAtScalesOneAndTwo)
{
    krFixture& mover = AddPatched(1, 1);
    krScene scene("Sunset");
    const std::vector<PanelCase> cases = {
        {"scene panel",
         [&](ButtonLabelsTest&, wxFrame& host) {
             auto* panel = new krControlPanelScene(&host);
             host.GetSizer()->Add(panel, 1, wxEXPAND);
             panel->SetScene(&scene);
         }},
        {"fixture panel, every page",
         [&](ButtonLabelsTest& test, wxFrame& host) {
             auto* panel = new krControlPanelFixture(&host);
             host.GetSizer()->Add(panel, 1, wxEXPAND);
             host.Layout();
             test.SelectOnly({&mover});
             panel->SetLibFixture(nullptr);
             // Pages are built when first shown; each is checked while it shows, and the
             // first, with the panel's own buttons, stays shown.
             for (size_t page = panel->GetNotebook()->GetPageCount(); page-- > 0;)
             {
                 panel->GetNotebook()->SetSelection(page);
                 test.CheckLabels();
             }
         }},
    };
    for (const float scale : {1.0f, 2.0f})
        for (const PanelCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.name << " at scale " << scale);
            g_ContentScaleFactor = scale;
            frame->DestroyChildren();
            frame->SetSizer(new wxBoxSizer(wxVERTICAL));
            c.build(*this, *frame);
            EXPECT_GT(CheckLabels(), 0);
        }
    // The panels let go of the scene before it goes.
    frame->DestroyChildren();
}
} // namespace

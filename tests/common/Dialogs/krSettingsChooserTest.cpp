#include "SettingsTestSupport.h"

#include <gtk/gtk.h>

#include <wx/colordlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>

namespace
{
using settingsTest::SettingsTest;

// Answers the modal dialogs of one class through the given function while it lives.
template <class Dialog> class DialogScript : public wxModalDialogHook
{
public:
    explicit DialogScript(std::function<int(Dialog&)> answer) : m_answer(std::move(answer))
    {
        Register();
    }
    ~DialogScript() override { Unregister(); }

    int calls = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* own = dynamic_cast<Dialog*>(dialog);
        if (!own)
            return wxID_NONE;
        ++calls;
        return m_answer(*own);
    }
    void Exit(wxDialog* /*dialog*/) override {}

private:
    std::function<int(Dialog&)> m_answer;
};

// Picks a colour in the native chooser as the user would: the dialog reads its answer from
// the widget, not from the colour data it was given.
void PickInDialog(wxColourDialog& dialog, const wxColour& colour)
{
    const GdkRGBA rgba = {colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
    GtkWidget* widget = dialog.GetHandle();
    if (GTK_IS_COLOR_CHOOSER(widget))
    {
        gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(widget), &rgba);
        return;
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* selection =
        gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(widget));
    gtk_color_selection_set_current_rgba(GTK_COLOR_SELECTION(selection), &rgba);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// The desktop's colour chooser, answered through the modal hook. The file and folder choosers
// are left to the dialog tests' scripted chooser: GTK's file chooser writes the desktop's
// recent-files list as soon as it is created, under the home folder GLib saw at start-up,
// which is the real one.
class SettingsChooserTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        m_parent = new wxFrame(nullptr, wxID_ANY, "Preferences parent");
    }
    void TearDown() override
    {
        m_parent->Destroy();
        wxTheApp->ProcessIdle();
        SettingsTest::TearDown();
    }

    krSettingsChooser m_chooser;
    wxFrame* m_parent = nullptr;
};

TEST_F(SettingsChooserTest, TheColourChooserStartsFromThePresetAndGivesThePick)
{
    int answer = wxID_OK;
    std::vector<wxColour> presets;
    DialogScript<wxColourDialog> script([&](wxColourDialog& dialog) {
        presets.push_back(dialog.GetColourData().GetColour());
        PickInDialog(dialog, wxColour(0, 0, 109));
        return answer;
    });
    wxColour chosen;
    EXPECT_TRUE(m_chooser.ChooseColour(m_parent, wxColour(10, 20, 30), &chosen));
    EXPECT_EQ(chosen, wxColour(0, 0, 109));

    answer = wxID_CANCEL;
    chosen = *wxGREEN;
    EXPECT_FALSE(m_chooser.ChooseColour(m_parent, wxColour(1, 2, 3), &chosen));
    EXPECT_EQ(chosen, *wxGREEN);
    EXPECT_EQ(presets, (std::vector<wxColour>{wxColour(10, 20, 30), wxColour(1, 2, 3)}));
}
} // namespace

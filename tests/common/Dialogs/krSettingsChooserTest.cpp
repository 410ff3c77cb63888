#include "ColourChooser.h"
#include "DialogScript.h"
#include "SettingsTestSupport.h"

#include <wx/colordlg.h>
#include <wx/frame.h>

namespace
{
using krTest::DialogScript;
using krTest::PickInDialog;
using settingsTest::SettingsTest;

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

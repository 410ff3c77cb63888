/*
 * Checks which window layout wins when a saved default-layout file exists. The fixture adds a tab
 * named Extra to the main panel and saves that layout to a temporary file, so the presence of the
 * tab later tells whether the file was applied. One test reads the saved XML back, one runs the
 * load modes against the "use always" flag, and one feeds in unusable files. Path and flag travel
 * through the globals g_DefaultLayout and g_UseDefaultLayout, which have to be set before
 * LoadDefaultLayout is called.
 */
#include "MainFrameTestSupport.h"

#include "Dialogs/krSettingsServices.h"
#include "KorvidObjects/krSettings.h"
#include "TabPanel/krTabPanel.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

namespace mainFrameTest
{
namespace
{
class MainFrameDefaultLayoutTest : public MainFrameTest
{
protected:
    // Both globals outlive the fixture object, so without this reset the path and flag of one test
    // would still be set when the next one starts.
    void TearDown() override
    {
        MainFrameTest::TearDown();
        g_DefaultLayout.clear();
        g_UseDefaultLayout = false;
    }

    // Whether the main panel has a tab of the caption.
    bool MainPanelHas(const wxString& caption)
    {
        // A missing main panel also gives false, so a false result does not by itself show that
        // the panel exists.
        krTabPanel* panel = frame->GetMainTabPanel();
        return panel && panel->GetPageIndex(panel->FindWindow(caption)) != wxNOT_FOUND;
    }

    void AddExtraTab()
    {
        krTabInfo extra;
        extra.Type = "krFilterList";
        extra.Name = "Extra";
        extra.Filter = "GenericDescription==Universe";
        frame->GetMainTabPanel()->AddTab(extra, krTabPanel::kAppend);
    }

    // The default-layout file as the preferences' "Save current Layout" writes it.
    wxString SaveDefaultLayoutFile()
    {
        wxXmlDocument document;
        auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "Korvid");
        root->AddAttribute("version", "4.0");
        document.SetRoot(root);
        // The wxXmlNode constructor that takes a parent links the new node under root, and the
        // document owns root, so nothing is deleted here.
        g_SettingsServices->SaveCurrentLayout(
            new wxXmlNode(root, wxXML_ELEMENT_NODE, "CurrentLayout"));
        const wxString path = files.File("Default.krl");
        // EXPECT is used because gtest's ASSERT macros return without a value and so do not
        // compile in a function returning wxString.
        EXPECT_TRUE(document.Save(path, 2));
        return path;
    }

    static void Write(const wxString& path, const char* text)
    {
        // The file object closes at the end of the function, so the text is on disk before the
        // window is asked to load it.
        wxFFile file(path, "w");
        file.Write(text);
    }

    krTest::TempDir files;
};

TEST_F(MainFrameDefaultLayoutTest, TheSavedCurrentLayoutIsOneLayoutOfEveryPanel)
{
    StartSettled();
    AddExtraTab();
    wxXmlDocument document;
    ASSERT_TRUE(document.Load(SaveDefaultLayoutFile()));
    wxXmlNode* current = document.GetRoot()->GetChildren();
    ASSERT_NE(current, nullptr);
    wxXmlNode* layout = current->GetChildren();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->GetName(), "Layout");
    EXPECT_EQ(layout->GetNext(), nullptr) << "one layout";
    wxString panels;
    // Joining the names with a space after each checks names, order and number of the panels in a
    // single comparison.
    for (wxXmlNode* child = layout->GetChildren(); child; child = child->GetNext())
        panels += child->GetName() + " ";
    EXPECT_EQ(panels, "Generic TabbedPanel Perspective ");
}

// The file is used with the command always, when a show opens only with "use always", and
// never at start-up.
TEST_F(MainFrameDefaultLayoutTest, TheFileIsAppliedByTheModeRules)
{
    StartSettled();
    AddExtraTab();
    g_DefaultLayout = SaveDefaultLayoutFile();
    struct Case
    {
        int mode;
        bool useAlways;
        bool applied;
    };
    const Case cases[] = {{-1, false, true}, {0, true, true}, {0, false, false}, {1, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("mode %d, use always %d", c.mode, c.useAlways));
        g_UseDefaultLayout = c.useAlways;
        // Mode 1 never takes the file, so this load removes the Extra tab left by the previous
        // case. If the tab is back after the second load, it can only have come from the file.
        frame->LoadDefaultLayout(1);
        ASSERT_FALSE(MainPanelHas("Extra"));
        frame->LoadDefaultLayout(c.mode);
        krTest::PumpEvents();
        EXPECT_EQ(MainPanelHas("Extra"), c.applied);
    }
}

// A file that is not a Korvid 4.0 show-format file is passed over without a word.
TEST_F(MainFrameDefaultLayoutTest, AFileThatCannotBeReadLeavesTheWindowAsItIs)
{
    StartSettled();
    AddExtraTab();
    struct Case
    {
        const char* name;
        const char* text;
    };
    // A null text means that no file is written. The last two entries are well-formed XML,
    // differing from what SaveDefaultLayoutFile writes in the root name (Show) or in the version
    // (3.0 instead of 4.0).
    const Case cases[] = {
        {"missing", nullptr},
        {"not XML", "this is no layout"},
        {"another root", "<?xml version=\"1.0\"?><Show version=\"4.0\"><CurrentLayout/></Show>"},
        {"another version",
         "<?xml version=\"1.0\"?><Korvid version=\"3.0\"><CurrentLayout/></Korvid>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = files.File(wxString(c.name) + ".krl");
        if (c.text)
            Write(path, c.text);
        g_DefaultLayout = path;
        // Comparing this pointer after the load shows that the panel was kept, not rebuilt with
        // the same tabs.
        krTabPanel* before = frame->GetMainTabPanel();
        krTest::ModalAnswers::Clear();
        frame->LoadDefaultLayout(-1);
        krTest::PumpEvents();
        // wxWidgets may hold log messages back until a flush, so a message about the failed load
        // has to come out before the list of seen dialogs is checked.
        wxLog::FlushActive();
        EXPECT_EQ(frame->GetMainTabPanel(), before);
        EXPECT_TRUE(MainPanelHas("Extra"));
        EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
    }
}
} // namespace
} // namespace mainFrameTest

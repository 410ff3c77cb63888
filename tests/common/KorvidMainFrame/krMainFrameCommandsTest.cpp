// Every command of the main window, sent by its id as the menu bar and the tool bar send it,
// and called directly with an empty event as the lists and the resource tree call it.
#include "DialogScript.h"
#include "NodesOnFakeDevices.h"
#include "PaneFactoryDouble.h"

#include "Dialogs/krMultiStringDialog.h"
#include "Dialogs/krSettingsDialog.h"
#include "Dialogs/krsACNDetection.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUniverse.h"
#include "Log/krLog.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/filehistory.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using mainFrameTest::NodesOnFakeDevicesTest;

using Handler = void (krMainFrame::*)(wxCommandEvent&);

// Selects how one table of cases is run: RunEveryCommand uses it both to choose the rows that
// apply and to decide how each command is sent.
enum class Way
{
    // Sent as wxEVT_MENU, once for each id of the row's range, so the id has to find its own way
    // to the handler through the window's event handling.
    kMenuCommand,
    // Sent as wxEVT_BUTTON with the same ids; a row that lacks the kTool bit is skipped.
    kToolPress,
    // The row's handler is called once through its member pointer. Its ids play no part, so a
    // range such as 6065 to 6074 still gives a single call.
    kEmptyEvent
};

// Who sends the command's id: a menu command (most have a menu item) and a fixed tool.
enum Senders
{
    // The values are bits, so that RunEveryCommand can test one sender with &: kMenuAndTool is 1 |
    // 2 = 3 and passes both tests.
    kMenu = 1,
    kTool = 2,
    kMenuAndTool = kMenu | kTool
};

// One row of the table. RunEveryCommand calls prepare, sends the command, then calls check once.
// The functions of many rows capture the fixture, so a row must not outlive the test that built
// it.
struct CommandCase
{
    const char* name;
    int firstId;
    // Inclusive: a command with one id repeats firstId here, while a row from 6065 to 6074 sends
    // ten events before its single check.
    int lastId;
    // A combination of Senders bits. It filters the menu and tool runs only; the empty-event run
    // does not look at it.
    int senders;
    // Called only in the empty-event run. The other two runs reach the command by id, so a wrong
    // pointer here would not show in them.
    Handler handler;
    std::function<void()> prepare;
    std::function<void()> check;
};

// The program name of the about box on the screen, which is closed; empty when there is none.
wxString TakeAboutBox()
{
    // The box is a native GtkAboutDialog, so it is looked for among GTK's own toplevels instead of
    // in wxTopLevelWindows. Should several be visible, the last one in the list gives the name.
    wxString name;
    GList* windows = gtk_window_list_toplevels();
    for (GList* entry = windows; entry; entry = entry->next)
    {
        if (!GTK_IS_ABOUT_DIALOG(entry->data))
            continue;
        GtkWidget* about = GTK_WIDGET(entry->data);
        if (gtk_widget_get_visible(about))
            name = wxString::FromUTF8(gtk_about_dialog_get_program_name(GTK_ABOUT_DIALOG(about)));
        // Hiding the box keeps it from being taken for the answer of a later call, as only a
        // visible box gives its name.
        gtk_widget_hide(about);
    }
    // GTK hands over the list but not the windows in it, so the list alone is freed.
    g_list_free(windows);
    return name;
}

// Runs one table of cases three ways against a real window. The doubles write what they were asked
// into panes, chooser and logLines, and the checks of the rows read it from there.
class MainFrameCommandsTest : public NodesOnFakeDevicesTest
{
protected:
    void SetUp() override
    {
        NodesOnFakeDevicesTest::SetUp();
        // The built-in arrangement, with every pane the factory makes.
        panes.applyFiles = false;
        // This has to come before the window is made, which happens in RunEveryCommand, because
        // the panes are created through whichever factory is set by then.
        krSetPaneFactory(std::make_unique<mainFrameTest::PaneFactoryDouble>(panes));
        // The observer captures this fixture, which is why TearDown has to take it out again
        // before logLines goes away.
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties*, bool) {
            logLines.push_back(text);
        });
        // These are only paths at this point; WriteShow creates the files when a case needs them.
        show = files.File("Tour.krl");
        otherShow = files.File("Other.krl");
    }

    void TearDown() override
    {
        // The base goes first, so whatever is logged while it tears down still finds the observer
        // and the vector it writes to.
        NodesOnFakeDevicesTest::TearDown();
        krSetLogObserver({});
        krSetPaneFactory(nullptr);
        // The cases change these globals, and they would otherwise carry over into the next test
        // of the process.
        g_RdmMode = 0;
        g_DefaultLayout.clear();
        krTest::ModalAnswers::Clear();
    }

    // Starts a window and runs every command in turn the way given; Exit, the last, closes it.
    void RunEveryCommand(Way way)
    {
        // All rows share this one window and pool, so what one row leaves behind is the starting
        // point of the next.
        StartWithoutTimer();
        // The chooser can be replaced only once the window exists. It works on the script in the
        // fixture, so answers that a row pushes later still reach it.
        frame->SetShowFileChooser(
            std::make_unique<mainFrameTest::ScriptedShowFileChooser>(chooser));
        for (const CommandCase& command : Cases())
        {
            // Open Recent is left out of the empty-event run because it needs the id to know which
            // file is meant. In the tool run Exit is skipped as well, having no kTool bit, so
            // there the window stays open to the end.
            if ((way == Way::kMenuCommand && !(command.senders & kMenu)) ||
                (way == Way::kToolPress && !(command.senders & kTool)) ||
                (way == Way::kEmptyEvent && command.handler == &krMainFrame::OnFileOpenRecent))
                continue;
            SCOPED_TRACE(command.name);
            // Log and answers are cleared before prepare and not after it, since prepare queues
            // the very answers the command is going to use up.
            logLines.clear();
            krTest::ModalAnswers::Clear();
            command.prepare();
            // Counted after prepare, so that an object added as preparation is not taken for
            // something the command left behind.
            objectsBefore = g_Pool->GetPool()->size();
            if (way == Way::kEmptyEvent)
            {
                // A default wxCommandEvent has the id 0 and no real event type, so the handler can
                // learn nothing from it.
                wxCommandEvent empty;
                (frame->*command.handler)(empty);
            }
            // The test on the way keeps this loop from running at all for an empty event, whose
            // handler has been called above.
            for (int id = command.firstId; id <= command.lastId && way != Way::kEmptyEvent; ++id)
            {
                wxCommandEvent sent(way == Way::kMenuCommand ? wxEVT_MENU : wxEVT_BUTTON, id);
                // ProcessWindowEvent returns true only when a handler took the event without
                // skipping it, so an id that is bound to nothing fails here and is named in the
                // message.
                EXPECT_TRUE(frame->ProcessWindowEvent(sent)) << id;
            }
            command.check();
        }
    }

    // The cases in the order they run; each prepares what its command needs and checks what
    // only that command does.
    std::vector<CommandCase> Cases()
    {
        // Stands in for prepare in the rows that need none. The order of the rows matters: Save
        // opens Tour.krl, and the two Save As rows after it expect that name to be proposed.
        const auto nothing = [] {};
        return {
            // A show opened from its file asks to be saved once it has changed.
            {"New", 5002, 5002, kMenu, &krMainFrame::OnFileNew,
             [this] {
                 // The order counts. OpenShow leaves an unchanged show and clears ModalAnswers as
                 // it ends, so both the change and the answer to the save question have to follow
                 // it.
                 OpenShow(show);
                 AddUniverse();
                 krTest::ModalAnswers::Push(wxID_NO);
             },
             [this] {
                 // Comparing the whole list proves that exactly one dialog was shown, which a
                 // search for the text would not.
                 EXPECT_EQ(krTest::ModalAnswers::Seen(),
                           std::vector<wxString>{"New File: Save Changes?"});
                 EXPECT_TRUE(frame->GetCurrentShowPath().empty());
             }},
            {"Open", 5000, 5000, kMenu, &krMainFrame::OnFileOpen,
             [this] {
                 WriteShow(show);
                 chooser.answers.push_back(show);
             },
             [this] { EXPECT_EQ(frame->GetCurrentShowPath(), show); }},
            {"Open Recent", 6027, 6027, kMenu, &krMainFrame::OnFileOpenRecent,
             [this] {
                 WriteShow(otherShow);
                 // wxFileHistory puts a newly added file in front of the older ones, so the single
                 // id 6027 is expected to open this file and not the show opened by the row
                 // before.
                 frame->GetFileHistory().AddFileToHistory(otherShow);
             },
             [this] { EXPECT_EQ(frame->GetCurrentShowPath(), otherShow); }},
            {"Save", 5003, 5003, kMenu, &krMainFrame::OnFileSave, [this] { OpenShow(show); },
             [this] { EXPECT_NE(krTest::ReadBytes(show).find("<Universes"), std::string::npos); }},
            {"Save As", 5004, 5004, kMenu, &krMainFrame::OnFileSaveAs, nothing,
             [this] { ExpectChooserAsked("Save file as|Tour.krl"); }},
            {"Save As Read Only", 6037, 6037, kMenu, &krMainFrame::OnFileSaveAsReadOnly, nothing,
             [this] { ExpectChooserAsked("Save file as|Tour.krl (Read Only)"); }},
            // An empty show prints nothing.
            {"Print", 5010, 5010, kMenu, &krMainFrame::OnFilePrint, nothing,
             [this] { EXPECT_TRUE(logLines.empty()); }},
            {"Synchronize .krl File", 6038, 6038, kMenu, &krMainFrame::OnDownloadFile, nothing,
             Says("Synchronize .krl File")},
            {"Synchronize Fixture Library", 6039, 6039, kMenu, &krMainFrame::OnDownloadLibrary,
             nothing, Says("Synchronize Fixture Library")},
            {"Import .krl File", 6046, 6046, kMenu, &krMainFrame::OnImport,
             [] { krTest::ModalAnswers::Push(wxID_CANCEL); }, Shows("Select Items: Select Items")},
            {"Import Patch", 6041, 6041, kMenu, &krMainFrame::OnFileImport, nothing,
             Says("Import Patch")},
            {"Export", 6040, 6040, kMenu, &krMainFrame::OnFileExport,
             [] { krTest::ModalAnswers::Push(wxID_CANCEL); }, Shows("Select Items: Select Items")},
            {"Publish", 6042, 6042, kMenu, &krMainFrame::OnFilePublish,
             [this] {
                 OpenShow(show);
                 // Any earlier archive is removed, so the file found by the check can only have
                 // been written by this command.
                 if (wxFileExists(files.File("Tour.zip")))
                     wxRemoveFile(files.File("Tour.zip"));
                 chooser.answers.push_back(files.File("Tour.zip"));
             },
             [this] {
                 ExpectChooserAsked("Select name and location to save the published files|Tour");
                 EXPECT_TRUE(wxFileExists(files.File("Tour.zip")));
             }},
            {"Partially Save", 6043, 6043, kMenu, &krMainFrame::OnFileSavePart,
             [] {
                 // With nothing selected the command has no items to save and answers with a
                 // notice, for which the OK is queued.
                 g_Pool->DeselectAll(false);
                 krTest::ModalAnswers::Push(wxID_OK);
             },
             [] {
                 EXPECT_EQ(krTest::ModalAnswers::Seen(),
                           std::vector<wxString>{"Save Partial File: Please first select one or "
                                                 "more network items."});
             }},
            {"Partially Load", 6044, 6044, kMenu, &krMainFrame::OnFileLoadPart,
             [this] {
                 // The added universe leaves the show with a change to ask about; the Cancel then
                 // ends the command at that question, before any file is chosen.
                 AddUniverse();
                 krTest::ModalAnswers::Push(wxID_CANCEL);
             },
             [] {
                 EXPECT_EQ(krTest::ModalAnswers::Seen(),
                           std::vector<wxString>{"Load Partial File: Save Changes?"});
             }},
            {"Add Universe", 6049, 6049, kMenu, &krMainFrame::OnAddUniverse, nothing,
             Says("Add Universe")},
            {"Add Fixture", 6047, 6047, kMenu, &krMainFrame::OnAddFixture, CancelWizard(),
             Opens("Add Fixture")},
            {"Add Network Item", 6048, 6048, kMenu, &krMainFrame::OnAddNetworkItem, nothing,
             Says("Add Network Item")},
            {"Add Tool", 6050, 6050, kMenuAndTool, &krMainFrame::OnAddTool, nothing,
             Says("Add Tool")},
            {"Add VLAN", 6051, 6051, kMenu, &krMainFrame::OnAddVLAN, nothing, Says("Add VLAN")},
            {"Capture Scene", 6052, 6052, kMenuAndTool, &krMainFrame::OnAddScene, CancelWizard(),
             Opens("Add Scene")},
            {"Remove Selected", 6053, 6053, kMenu, &krMainFrame::OnRemove,
             [this] {
                 // Everything else is deselected first, or the command would remove those objects
                 // from the show as well.
                 g_Pool->DeselectAll(false);
                 // The pointer is kept for the check, which only hands it to HasObject and does
                 // not read through it, as the object may no longer exist by then.
                 universe = AddUniverse();
                 universe->Select(true, false);
             },
             [this] { EXPECT_FALSE(g_Pool->HasObject(universe)); }},
            // Without selected fixtures there is nothing to group.
            {"Record Group", 6054, 6054, kMenu, &krMainFrame::OnRecordGroup,
             [] { g_Pool->DeselectAll(false); },
             [this] {
                 gxObjectWithPropertiesPool groups;
                 EXPECT_TRUE(g_Pool->GetObjectsWithObjectName(&groups, "Group")->empty());
                 // This line is what the Says rows expect of commands that do nothing but report
                 // themselves. Its absence shows that Record Group ran and found nothing to group.
                 const wxString line = "Record Group is not available in this version";
                 EXPECT_EQ(std::find(logLines.begin(), logLines.end(), line), logLines.end());
             }},
            {"Auto Generate Groups", 6055, 6055, kMenu, &krMainFrame::OnAutoGroup, CancelWizard(),
             Opens("Auto Generate Groups")},
            {"Update Network Items", 6023, 6023, kMenuAndTool, &krMainFrame::OnUpdateModified,
             [this] {
                 AddNodes();
                 // Only the first node is changed; the second serves as a control, so an update
                 // sent to every node would fail the check.
                 Rename(*nodes[0], "Truss");
             },
             [this] {
                 ExchangeAll();
                 EXPECT_FALSE(HeardBy(0).empty());
                 EXPECT_TRUE(HeardBy(1).empty());
             }},
            {"Highlight", 6025, 6025, kMenuAndTool, &krMainFrame::OnHighlightEnable, nothing,
             [this] {
                 wxDialog* question =
                     frame->GetDialogHandler().GetDlgById(krMainFrame::ID_HIGHLIGHT_QUESTION);
                 // An ASSERT returns only from the function it stands in, here the lambda. A
                 // failure therefore ends this check without reading a null pointer, and the
                 // remaining rows still run.
                 ASSERT_NE(question, nullptr);
                 EXPECT_TRUE(question->IsShown());
                 // Hidden again because the following commands run on the same window.
                 question->Hide();
             }},
            {"Preferences", 5022, 5022, kMenu, &krMainFrame::OnPreferences, nothing,
             [this] {
                 EXPECT_TRUE(frame->GetSettingsDialog()->IsShown());
                 frame->GetSettingsDialog()->Hide();
             }},
            {"Set Password", 6085, 6085, kMenu, &krMainFrame::SetPassword,
             [this] {
                 AddNodes();
                 g_Pool->DeselectAll(false);
                 nodes[0]->Select(true, false);
                 // The script has to be in place while the command runs, after prepare has
                 // returned, so it is held in a member. The value the lambda returns is the answer
                 // to the dialog, here Cancel.
                 passwordQuestion = std::make_unique<krTest::DialogScript<krMultiStringDialog>>(
                     [](krMultiStringDialog&) { return wxID_CANCEL; });
             },
             [this] {
                 EXPECT_EQ(passwordQuestion->calls, 1);
                 // Ends the script, so that it cannot answer a dialog of a later row.
                 passwordQuestion.reset();
             }},
            {"Scan Network", 6086, 6086, kMenu, &krMainFrame::OnScanNetwork, nothing,
             Says("Scan Network")},
            {"Undo", 6087, 6087, kMenu, &krMainFrame::OnUndo, [this] { RenameWithUndo(); },
             [this] { EXPECT_EQ(universe->NameProperty().GetValueString(), "FOH"); }},
            {"Redo", 6088, 6088, kMenu, &krMainFrame::OnRedo,
             [this] {
                 // Leaves exactly the state Redo needs: the name goes from "FOH" to "Stage", Undo
                 // brings back "FOH", and the command has to make it "Stage" again.
                 RenameWithUndo();
                 g_UndoController->Undo();
             },
             [this] { EXPECT_EQ(universe->NameProperty().GetValueString(), "Stage"); }},
            {"Add Panel", 6010, 6010, kMenu, &krMainFrame::OnAddPanel, CancelWizard(),
             Opens("Create new Panel")},
            {"Add Tab", 6011, 6011, kMenu, &krMainFrame::OnAddTab, CancelWizard(),
             Opens("Create new tab")},
            {"Show Property Panel", 6012, 6012, kMenu, &krMainFrame::OnShowPropertyPanel,
             ClosePane("PropertyGrid"), PaneShown("PropertyGrid")},
            {"Show Control Panel", 6013, 6013, kMenu, &krMainFrame::OnShowControlPanel,
             ClosePane("ControlPanel"), PaneShown("ControlPanel")},
            {"Show ToolBar", 6014, 6014, kMenu, &krMainFrame::OnShowToolBar, ClosePane("ToolBar"),
             PaneShown("ToolBar")},
            {"Show Log", 6061, 6061, kMenu, &krMainFrame::OnShowLog, ClosePane("Log"),
             PaneShown("Log")},
            {"Show Resource Tree", 6060, 6060, kMenu, &krMainFrame::OnShowResourceTree,
             ClosePane("Resource Tree"), PaneShown("Resource Tree")},
            {"Show Chat Panel", 6062, 6062, kMenu, &krMainFrame::OnShowChatPanel, ClosePane("Chat"),
             PaneShown("Chat")},
            {"Load Default Layout", 6063, 6063, kMenu, &krMainFrame::OnLoadDefaultLayout,
             [this] {
                 // The file is not created, since the check is about which name was asked for.
                 // Emptying layoutFiles drops the requests recorded earlier, so the list must hold
                 // this one name alone.
                 g_DefaultLayout = files.File("Default.krlayout");
                 panes.layoutFiles.clear();
             },
             [this] {
                 EXPECT_EQ(panes.layoutFiles,
                           std::vector<wxString>{files.File("Default.krlayout")});
             }},
            {"Save Layout", 6064, 6064, kMenu, &krMainFrame::OnSaveLayout, CancelWizard(),
             Opens("New Layout")},
            // The show has no layouts: no digit has one to load or update.
            {"Load Layout", 6065, 6074, kMenu, &krMainFrame::OnLoadLayout, nothing,
             LeavesTheShowAlone()},
            {"Update Layout", 6075, 6084, kMenu, &krMainFrame::OnUpdateLayout, nothing,
             LeavesTheShowAlone()},
            {"Enable/Disable RDM", 6089, 6089, kMenu, &krMainFrame::OnGlobalRDMEnable,
             [] { g_GlobalRDMEnabled = false; }, [] { EXPECT_TRUE(g_GlobalRDMEnabled); }},
            {"RDM tool", 6024, 6024, kTool, &krMainFrame::OnGlobalRDMEnable,
             [] { g_GlobalRDMEnabled = true; }, [] { EXPECT_FALSE(g_GlobalRDMEnabled); }},
            {"RDM Discovery", 6090, 6090, kMenuAndTool, &krMainFrame::OnDiscovery, RdmOff(),
             SaysRdmIsOff()},
            {"RDM Additional Discovery", 6091, 6091, kMenuAndTool,
             &krMainFrame::OnAdditionalDiscovery, RdmOff(), SaysRdmIsOff()},
            {"Auto Match Fixtures", 6092, 6092, kMenu, &krMainFrame::OnMatchFixtures, nothing,
             Says("Auto Match Fixtures")},
            {"Manual Match Fixtures", 6093, 6093, kMenu, &krMainFrame::OnManualMatchFixtures,
             nothing, Says("Manual Match Fixtures")},
            {"Open Rigsheet Editor", 6016, 6016, kMenu, &krMainFrame::OnOpenLibraryEditor,
             AnswerOk(),
             Shows("Open Rigsheet Editor: Rigsheet Editor is not installed on this computer.")},
            {"Firmware Update", 6015, 6015, kMenu, &krMainFrame::OnOpenFirmwareUpdate, AnswerOk(),
             Shows("Firmware Update: Korvid Firmware Updater is not installed on this computer.")},
            {"Check Patch", 6018, 6018, kMenu, &krMainFrame::OnCheckPatch, nothing,
             ShowsModeless("Check Patch Result")},
            {"Detect sACN Universes", 6020, 6020, kMenuAndTool, &krMainFrame::OnDetectsACN, nothing,
             ShowsAcnDetection()},
            {"Get File Info", 6017, 6017, kMenu, &krMainFrame::OnShowInfo, nothing,
             ShowsModeless("Show Information")},
            // The default library server, the starter library in the resources folder, is
            // reached without a network: the user is warned and then told it has finished.
            {"Update Fixture Library", 6021, 6021, kMenu, &krMainFrame::OnUpdateLibrary, AnswerOk(),
             [this] {
                 // An ASSERT, because the next statement reads the first element, which an empty
                 // list does not have.
                 ASSERT_EQ(krTest::ModalAnswers::Seen().size(), 1u);
                 EXPECT_TRUE(krTest::ModalAnswers::Seen()[0].StartsWith(
                     "Warning!: This will overwrite the current fixture library!"));
                 // The warning has been checked, and ShowsModeless demands that no modal dialog
                 // was seen, so it has to be forgotten first.
                 krTest::ModalAnswers::Clear();
                 // The window goes on handling events while the library downloads, so the fake
                 // devices' notices may be logged meanwhile; the update logs nothing itself.
                 logLines.clear();
                 // ShowsModeless only builds the check; the second pair of parentheses runs it
                 // right away.
                 ShowsModeless("Update Fixture Library")();
             }},
            {"Import GDTF Fixture", 6022, 6022, kMenu, &krMainFrame::OnImportGDTF, nothing,
             [this] {
                 ASSERT_FALSE(chooser.asked.empty());
                 EXPECT_EQ(chooser.asked.back(),
                           "Select GDTF file(s)|GDTF file(*.gdtf)|*.gdtf|multiple");
             }},
            {"Check Firmware", 6019, 6019, kMenu, &krMainFrame::OnCheckFirmware, nothing,
             // No firmware server is set: a notice says so.
             [] {
                 bool shown = false;
                 for (wxWindow* window : wxTopLevelWindows)
                     shown = shown || window->GetLabel() == "Check Firmware";
                 EXPECT_TRUE(shown);
             }},
            {"Zoom", 5136, 5136, kMenu, &krMainFrame::OnZoomFit,
             // Without a window manager only a window made but not on the screen changes its
             // state at once.
             [this] {
                 frame->Show();
                 frame->Hide();
                 // Starts from a window that is not maximized, so the check cannot pass on a state
                 // left by an earlier row.
                 frame->Maximize(false);
             },
             [this] { EXPECT_TRUE(frame->IsMaximized()); }},
            {"About", 5014, 5014, kMenu, &krMainFrame::OnAbout, nothing,
             [] { EXPECT_EQ(TakeAboutBox(), "Korvid v4"); }},
            {"Exit", 5006, 5006, kMenu, &krMainFrame::OnExit, AnswerNo(),
             [this] {
                 EXPECT_EQ(krTest::ModalAnswers::Seen(),
                           std::vector<wxString>{"Exit: Save Changes?"});
                 // wxWidgets puts off the deletion of a closed top-level window until events are
                 // handled, so they have to be pumped before the pointer can be seen to have let
                 // go.
                 krTest::PumpEvents();
                 EXPECT_FALSE(frame) << "closed";
             }},
        };
    }

    // The pool's size before the command ran.
    size_t objectsBefore = 0;

    static std::function<void()> CancelWizard()
    {
        return [] { krTest::ModalAnswers::Push(wxID_CANCEL); };
    }

    // The wizard of the title ran, was cancelled and left nothing behind.
    std::function<void()> Opens(const wxString& title)
    {
        // The title is copied because the check runs long after this call has returned. Through
        // this, objectsBefore is read when the check runs, which gives the count for the current
        // row and not the one from when the table was built.
        return [this, title] {
            // The seen texts have the form "title: message". Only the beginning is compared, so
            // "Add Scene" accepts any message after "Add Scene: ", and other dialogs beside it do
            // no harm.
            const std::vector<wxString>& seen = krTest::ModalAnswers::Seen();
            EXPECT_NE(std::find_if(
                          seen.begin(), seen.end(),
                          [&](const wxString& dialog) { return dialog.StartsWith(title + ": "); }),
                      seen.end())
                << title;
            EXPECT_EQ(g_Pool->GetPool()->size(), objectsBefore);
        };
    }

    std::function<void()> LeavesTheShowAlone()
    {
        // Runs once after all ten ids of a layout row, so a dialog or an added object from any of
        // them fails it.
        return [this] {
            EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
            EXPECT_EQ(g_Pool->GetPool()->size(), objectsBefore);
        };
    }

    std::function<void()> Says(const wxString& command)
    {
        return [this, command] {
            // For "Add Tool" the expected line is "Add Tool is not available in this version". It
            // may stand anywhere in the log, as other lines can arrive while the command runs.
            const wxString line = command + " is not available in this version";
            EXPECT_NE(std::find(logLines.begin(), logLines.end(), line), logLines.end()) << line;
        };
    }

    // The detection dialog shown with its default range; hidden again for the next command.
    std::function<void()> ShowsAcnDetection()
    {
        return [this] {
            krsACNDetection* detection = frame->GetAcnDetection();
            ASSERT_NE(detection, nullptr);
            EXPECT_TRUE(detection->IsShown());
            EXPECT_EQ(detection->GetToControl()->GetValue(), krsACNDetection::kDefaultTo);
            detection->Hide();
        };
    }

    static std::function<void()> AnswerOk()
    {
        return [] { krTest::ModalAnswers::Push(wxID_OK); };
    }

    static std::function<void()> AnswerNo()
    {
        return [] { krTest::ModalAnswers::Push(wxID_NO); };
    }

    static std::function<void()> Shows(const wxString& seen)
    {
        // Demands equality with a list of one, so a second dialog fails as much as a wrong text
        // does.
        return [seen] { EXPECT_EQ(krTest::ModalAnswers::Seen(), std::vector<wxString>{seen}); };
    }

    // A shown modeless box of that title, which is then closed; nothing modal, nothing logged.
    std::function<void()> ShowsModeless(const wxString& title)
    {
        return [this, title] {
            EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
            EXPECT_TRUE(logLines.empty()) << (logLines.empty() ? wxString() : logLines.front());
            int shown = 0;
            for (wxWindow* window : wxTopLevelWindows)
            {
                auto* box = dynamic_cast<wxDialog*>(window);
                // wxTopLevelWindows also holds hidden windows and ones that are no dialogs;
                // without these tests a box hidden by an earlier row would be counted.
                if (!box || !box->IsShown() || box->GetTitle() != title)
                    continue;
                EXPECT_FALSE(box->IsModal());
                ++shown;
                // Hiding does not take the window out of wxTopLevelWindows, so the list stays as
                // it is while the loop walks it.
                box->Hide();
            }
            EXPECT_EQ(shown, 1) << title;
        };
    }

    static std::function<void()> RdmOff()
    {
        return [] {
            // Set when the row is prepared and not when the table is built, so no earlier row can
            // change it in between. The OK answers the notice that SaysRdmIsOff expects.
            g_RdmMode = 0;
            krTest::ModalAnswers::Push(wxID_OK);
        };
    }

    static std::function<void()> SaysRdmIsOff()
    {
        return Shows("Whoops!: RDM Is disabled in the Preferences.");
    }

    std::function<void()> ClosePane(const wxString& name)
    {
        return [this, name] {
            wxAuiManager& manager = frame->GetPaneManager();
            // The manager returns a pane that is not OK for a name it does not know, so a misspelt
            // name is reported here.
            ASSERT_TRUE(manager.GetPane(name).IsOk()) << name;
            manager.ClosePane(manager.GetPane(name));
            // Changes to pane information reach the screen only with Update. The pane is then
            // really closed, and finding it shown afterwards is the work of the command.
            manager.Update();
        };
    }

    std::function<void()> PaneShown(const wxString& name)
    {
        return [this, name] { EXPECT_TRUE(frame->GetPaneManager().GetPane(name).IsShown()); };
    }

    void ExpectChooserAsked(const wxString& captionAndFile)
    {
        ASSERT_FALSE(chooser.asked.empty());
        // The added "|" closes the file name: a question that proposes "Tour.krl" does not pass
        // for an expected "Tour", though it begins with the same letters.
        EXPECT_TRUE(chooser.asked.back().StartsWith(captionAndFile + "|")) << chooser.asked.back();
    }

    static void WriteShow(const wxString& path)
    {
        // The root element alone, without objects. The check of Save relies on that: "<Universes"
        // can be in the file only once the command has written it.
        krTest::WriteBytes(path, "<Korvid version=\"4.0\"/>");
    }

    // The show at the path open, with a show that has objects left unsaved.
    void OpenShow(const wxString& path)
    {
        WriteShow(path);
        // Opening over a show with objects brings up the save question; with an empty pool none is
        // expected, and no answer is queued.
        if (!g_Pool->GetPool()->empty())
            krTest::ModalAnswers::Push(wxID_NO);
        ASSERT_TRUE(frame->OpenFile(path));
        // Forgets the question answered here, so the row's check sees only the dialogs of its own
        // command.
        krTest::ModalAnswers::Clear();
    }

    krUniverse* AddUniverse()
    {
        auto* made = new krUniverse;
        made->NameProperty().SetValue("FOH");
        made->InitUniverseType();
        // Added with a notice to the pool's observers, as a user's change would be, so the show
        // counts as changed for the rows that expect a save question.
        EXPECT_TRUE(g_Pool->PushBack(made, true, false));
        return made;
    }

    // A universe renamed from "FOH" to "Stage" with an undo step.
    void RenameWithUndo()
    {
        universe = AddUniverse();
        g_UndoController->AddNewUndoMark();
        // The old value has to be taken before SetValue; taken after it, the undo step would hold
        // "Stage" and Undo would change nothing.
        g_UndoController->AddUndoProperty(&universe->NameProperty(),
                                          universe->NameProperty().GetPropertyUndoStruct());
        universe->NameProperty().SetValue("Stage");
    }

    mainFrameTest::PaneFactoryDouble::Record panes;
    // Works in both directions: rows push paths into answers, and the chooser leaves the text of
    // each question in asked.
    mainFrameTest::ScriptedShowFileChooser::Script chooser;
    krTest::TempDir files;
    wxString show;
    wxString otherShow;
    std::vector<wxString> logLines;
    // Set by the Remove Selected, Undo and Redo rows for their own checks. Each of them makes a
    // new one, as the object of an earlier row may be gone.
    krUniverse* universe = nullptr;
    std::unique_ptr<krTest::DialogScript<krMultiStringDialog>> passwordQuestion;
    // The device maker's applications are not installed.
    krTest::ScopedEnv path{"PATH", "/nonexistent"};
};

TEST_F(MainFrameCommandsTest, EveryMenuIdRunsItsHandler)
{
    RunEveryCommand(Way::kMenuCommand);
}

// Covers the rows with the kTool bit, among them "RDM tool", whose id 6024 is not sent as a menu
// command.
TEST_F(MainFrameCommandsTest, EveryToolIdRunsItsHandler)
{
    RunEveryCommand(Way::kToolPress);
}

// Lists and the resource tree call the commands with an empty event; only an entry of the
// recent files is told apart by its id.
TEST_F(MainFrameCommandsTest, EveryHandlerWorksWithAnEmptyEvent)
{
    RunEveryCommand(Way::kEmptyEvent);
}
} // namespace

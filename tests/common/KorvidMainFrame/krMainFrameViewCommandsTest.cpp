/*
 * Drives the main window's view, undo, zoom and layout commands, mostly by menu id, and checks
 * what becomes of panes, dialogs, tabs and sibling programs. A test starts the window with
 * StartQuiet, sends an id through Send and reads the outcome from the pane manager or from globals
 * such as g_Log, g_PropertyGrid and g_Pool. Pane tests mostly follow one path: note the pane's
 * window or dock, close it, send the command and compare. Where a PaneFactoryDouble is used, it is
 * installed before StartQuiet, so that the window starts with it in place.
 */
#include "PaneFactoryDouble.h"
#include "ShowFileFrameTestSupport.h"

#include "Chat/krChatPanel.h"
#include "Dialogs/krSettingsDialog.h"
#include "Log/krLog.h"
#include "Object/gxUndoController.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "TabPanel/krLayout.h"
#include "TabPanel/krTabPanel.h"
#include "KorvidMainFrame/krPaneFactory.h"
#include "Control/krControlPanel.h"
#include "Tree/FilterTree.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/panel.h>

namespace mainFrameTest
{
namespace
{
class MainFrameViewCommandsTest : public ShowFileFrameTest
{
protected:
    // The event runs through the frame's own handlers before this returns, so a test can check the
    // outcome on the next line. It also covers the tie between id and handler, which a direct call
    // of the handler would skip.
    void Send(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }

    // An unknown name gives the manager's null pane, whose IsOk is false. The reference points
    // into the manager's own data, so tests ask for the pane again after a command instead of
    // keeping it.
    wxAuiPaneInfo& Pane(const wxString& name) { return frame->GetPaneManager().GetPane(name); }

    // Closes the pane as its close button does.
    void Close(const wxString& name)
    {
        frame->GetPaneManager().ClosePane(Pane(name));
        frame->GetPaneManager().Update();
    }

    // The pane's place among the manager's panes: a pane added again moves to the end.
    int IndexOf(const wxString& name)
    {
        const wxAuiPaneInfoArray& panes = frame->GetPaneManager().GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i)
            if (panes[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

    std::vector<wxString> LogMessages() const
    {
        std::vector<wxString> messages;
        for (size_t i = 0; i < g_Log->GetRows().GetCount(); ++i)
            messages.push_back(g_Log->GetRows().GetText(i, 0));
        return messages;
    }
};

// Where a pane is docked, as its description records it.
wxString Place(const wxAuiPaneInfo& pane)
{
    // The best size is part of the text, so a pane that comes back in the right dock with another
    // size still fails the comparison. A pane docked right could give "dir 2 layer 1 row 0 pos 0
    // best 300x200".
    return wxString::Format("dir %d layer %d row %d pos %d best %dx%d", pane.dock_direction,
                            pane.dock_layer, pane.dock_row, pane.dock_pos, pane.best_size.x,
                            pane.best_size.y);
}

// Shows the window while the object lives. Hidden again before the window goes: the shown
// main window keeps the test display asking for layouts, and the pumping at its end never ends.
class ShownWindow
{
public:
    // Keeps a plain pointer and does not own the window, so the window must outlive this object.
    explicit ShownWindow(wxWindow* window) : m_window(window) { m_window->Show(); }
    ~ShownWindow() { m_window->Hide(); }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

private:
    wxWindow* m_window;
};

// The dock of a pane; its place within the dock is the pane manager's to settle among the
// panes shown there.
wxString Dock(const wxAuiPaneInfo& pane)
{
    return wxString::Format("dir %d layer %d row %d", pane.dock_direction, pane.dock_layer,
                            pane.dock_row);
}

// A pane for the tool bar when the window has none of its own.
void EnsureToolBarPane(krMainFrame* frame)
{
    wxAuiManager& manager = frame->GetPaneManager();
    if (manager.GetPane("ToolBar").IsOk())
        return;
    auto* tools =
        new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "ToolBar");
    manager.AddPane(tools, wxAuiPaneInfo().Name("ToolBar").Right().Layer(1));
    manager.Update();
}
} // namespace

// Sends the command with the log visible, then with it closed. An unchanged index in the first
// part shows that the visible pane was not taken out and added again; the full Place, position and
// best size included, must survive the second.
TEST_F(MainFrameViewCommandsTest, ShowLogDocksTheClosedLogWhereItsDescriptionSays)
{
    StartQuiet();
    const wxString place = Place(Pane("Log"));
    const int index = IndexOf("Log");
    ASSERT_TRUE(Pane("Log").IsShown());

    Send(6061);
    EXPECT_EQ(IndexOf("Log"), index) << "a visible log is left alone";

    Close("Log");
    ASSERT_FALSE(Pane("Log").IsShown());
    ASSERT_FALSE(g_Log->IsShown());
    Send(6061);
    EXPECT_TRUE(Pane("Log").IsShown());
    EXPECT_TRUE(g_Log->IsShown());
    EXPECT_EQ(Pane("Log").window, g_Log);
    EXPECT_EQ(Place(Pane("Log")), place);
    EXPECT_FALSE(Pane("Log").IsFloating());
}

// The order carries the test: the pane is closed before the universe is handed to the grid, so the
// rows do not exist yet, and the null check proves it. Rows found after the command were therefore
// built by it.
TEST_F(MainFrameViewCommandsTest, ShowPropertyPanelRebuildsTheRowsOfWhatTheGridShows)
{
    StartQuiet();
    // The grid builds rows only while it is on the screen.
    ShownWindow shown(frame);
    Close("PropertyGrid");
    krUniverse* universe = AddUniverse(3, krUNIVERSE_SACN, "FOH");
    g_PropertyGrid->AddToPropertyGrid(universe);
    // The grid's own refresh comes while it is hidden and builds nothing.
    g_PropertyGrid->DoUpdate();
    ASSERT_EQ(g_PropertyGrid->GetPropertyByName("GenericName"), nullptr);

    Send(6012);
    EXPECT_TRUE(Pane("PropertyGrid").IsShown());
    wxPGProperty* name = g_PropertyGrid->GetPropertyByName("GenericName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetValueAsString(), "FOH");
}

TEST_F(MainFrameViewCommandsTest, TheShowCommandsBringBackTheirClosedPanes)
{
    PaneFactoryDouble::Record record;
    ScopedPaneFactoryDouble factory(record);
    StartQuiet();
    EnsureToolBarPane(frame);
    struct Case
    {
        int id;
        const char* pane;
    };
    const Case cases[] = {
        {6012, "PropertyGrid"}, {6013, "ControlPanel"},  {6014, "ToolBar"},
        {6061, "Log"},          {6060, "Resource Tree"}, {6062, "Chat"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pane);
        ASSERT_TRUE(Pane(c.pane).IsOk());
        // A pane not shown since start-up (the chat) is built by its first showing.
        Send(c.id);
        Close(c.pane);
        // Dock and window are read after the first showing, since that showing may replace the
        // window: the chat's pane starts without its real panel. Read earlier, the window would
        // not match the one compared below.
        const wxString dock = Dock(Pane(c.pane));
        wxWindow* window = Pane(c.pane).window;
        Send(c.id);
        EXPECT_TRUE(Pane(c.pane).IsShown());
        EXPECT_TRUE(window->IsShown());
        EXPECT_EQ(Pane(c.pane).window, window);
        EXPECT_EQ(Dock(Pane(c.pane)), dock);
    }
}

// One update comes from the command while the panel is visible and one after it was closed. Since
// the whole list is compared, start-up and closing must add none, and both updates must name the
// same window.
TEST_F(MainFrameViewCommandsTest, ShowControlPanelRefreshesThePanelWhetherItWasClosedOrNot)
{
    PaneFactoryDouble::Record record;
    ScopedPaneFactoryDouble factory(record);
    StartQuiet();
    wxWindow* panel = Pane("ControlPanel").window;
    ASSERT_TRUE(Pane("ControlPanel").IsShown());
    Send(6013);
    Close("ControlPanel");
    Send(6013);
    EXPECT_TRUE(Pane("ControlPanel").IsShown());
    EXPECT_EQ(record.controlPanelUpdates, (std::vector<wxWindow*>{panel, panel}));
}

TEST_F(MainFrameViewCommandsTest, ShowControlPanelBringsBackTheProgramsControlPane)
{
    StartQuiet();
    ASSERT_TRUE(Pane("ControlPanel").IsOk());
    wxWindow* pane = Pane("ControlPanel").window;
    EXPECT_NE(dynamic_cast<krControlPanel*>(pane), nullptr);
    Close("ControlPanel");
    Send(6013);
    EXPECT_TRUE(Pane("ControlPanel").IsShown());
    EXPECT_EQ(Pane("ControlPanel").window, pane);
}

TEST_F(MainFrameViewCommandsTest, ShowResourceTreeBringsBackTheProgramsResourcePane)
{
    StartQuiet();
    ASSERT_TRUE(Pane("Resource Tree").IsOk());
    wxWindow* pane = Pane("Resource Tree").window;
    EXPECT_NE(dynamic_cast<krFilterTree*>(pane), nullptr);
    Close("Resource Tree");
    Send(6060);
    EXPECT_TRUE(Pane("Resource Tree").IsShown());
    EXPECT_EQ(Pane("Resource Tree").window, pane);
}

// The pane is valid before g_ChatPanel exists, so another window holds its place at first. The
// first showing has to build the chat and put it into the pane of that name.
TEST_F(MainFrameViewCommandsTest, ShowChatPanelShowsTheProgramsChatPane)
{
    StartQuiet();
    ASSERT_TRUE(Pane("Chat").IsOk());
    EXPECT_FALSE(Pane("Chat").IsShown());
    EXPECT_EQ(g_ChatPanel, nullptr) << "built when first shown";
    Send(6062);
    EXPECT_TRUE(Pane("Chat").IsShown());
    ASSERT_NE(g_ChatPanel, nullptr);
    EXPECT_EQ(Pane("Chat").window, g_ChatPanel);
    EXPECT_TRUE(g_ChatPanel->IsShown());
}

TEST_F(MainFrameViewCommandsTest, PreferencesShowsTheHiddenDialogCentredAndRaisesItAgain)
{
    StartQuiet();
    krSettingsDialog* dialog = frame->GetSettingsDialog();
    ASSERT_FALSE(dialog->IsShown());
    // Moved to the corner first, so that the command itself has to centre the dialog.
    dialog->Move(0, 0);

    Send(wxID_PREFERENCES);
    EXPECT_TRUE(dialog->IsShown());
    const wxPoint centre = dialog->GetRect().GetPosition() + dialog->GetSize() / 2;
    const wxPoint frameCentre = frame->GetRect().GetPosition() + frame->GetSize() / 2;
    // Halving odd sizes drops half a pixel, hence the tolerance of 1. A dialog 401 wide, centred
    // on a frame at x 100 that is 800 wide, starts at 100 + 399 / 2 = 299, so its centre is 299 +
    // 200 = 499 against the frame's 500.
    EXPECT_LE(std::abs(centre.x - frameCentre.x), 1);
    EXPECT_LE(std::abs(centre.y - frameCentre.y), 1);

    Send(wxID_PREFERENCES);
    EXPECT_TRUE(dialog->IsShown());
    dialog->Close();
}

TEST_F(MainFrameViewCommandsTest, UndoAndRedoReachTheUndoController)
{
    StartQuiet();
    krUniverse* universe = AddUniverse(3, krUNIVERSE_SACN, "FOH");
    g_UndoController->AddNewUndoMark();
    // The undo step must be recorded before SetValue: it holds the property's state at this
    // moment, "FOH", and that is what the undo brings back.
    g_UndoController->AddUndoProperty(&universe->NameProperty(),
                                      universe->NameProperty().GetPropertyUndoStruct());
    universe->NameProperty().SetValue("Stage");

    Send(6087);
    EXPECT_EQ(universe->NameProperty().GetValueString(), "FOH");
    EXPECT_TRUE(g_UndoController->GetUndoList().empty());
    EXPECT_EQ(g_UndoController->GetRedoList().size(), 1u);
    Send(6088);
    EXPECT_EQ(universe->NameProperty().GetValueString(), "Stage");
    EXPECT_EQ(g_UndoController->GetUndoList().size(), 1u);
}

TEST_F(MainFrameViewCommandsTest, ZoomMaximisesTheWindow)
{
    StartQuiet();
    // Without a window manager only a window made but not on the screen changes its state
    // at once.
    {
        ShownWindow made(frame);
    }
    // The window may have started maximised, which would let the last check pass without the
    // command.
    frame->Maximize(false);
    ASSERT_FALSE(frame->IsMaximized());
    Send(wxID_ZOOM_FIT);
    EXPECT_TRUE(frame->IsMaximized());
}

TEST_F(MainFrameViewCommandsTest, LoadDefaultLayoutAppliesTheDefaultLayoutFile)
{
    PaneFactoryDouble::Record record;
    ScopedPaneFactoryDouble factory(record);
    StartQuiet();
    g_DefaultLayout = files.File("Default.krlayout");
    // Start-up may have applied layouts through the factory already; clearing leaves the record to
    // this command alone.
    record.layoutFiles.clear();
    Send(6063);
    g_DefaultLayout.clear();
    EXPECT_EQ(record.layoutFiles, std::vector<wxString>{files.File("Default.krlayout")});
}

// Used to start nothing and say nothing where the applications are not installed.
TEST_F(MainFrameViewCommandsTest, AMissingSiblingApplicationIsReported)
{
    // PATH leads to the test's own folder and nowhere else, so that neither application is found
    // through it on a computer that has them.
    krTest::ScopedEnv path("PATH", files.Path().utf8_str());
    StartQuiet();
    struct Case
    {
        int id;
        const char* seen;
    };
    const Case cases[] = {
        {6016, "Open Rigsheet Editor: Rigsheet Editor is not installed on this computer."},
        {6015, "Firmware Update: Korvid Firmware Updater is not installed on this computer."},
    };
    for (const Case& c : cases)
    {
        krTest::ModalAnswers::Clear();
        krTest::ModalAnswers::Push(wxID_OK);
        Send(c.id);
        EXPECT_EQ(krTest::ModalAnswers::Seen(), std::vector<wxString>{c.seen});
    }
}

TEST_F(MainFrameViewCommandsTest, AnInstalledSiblingApplicationStartsWithoutAMessage)
{
    struct Case
    {
        int id;
        const char* executable;
    };
    const Case cases[] = {{6016, "Rigsheet Editor"}, {6015, "Korvid Firmware Updater"}};
    krTest::ScopedEnv path("PATH", files.Path().utf8_str());
    StartQuiet();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.executable);
        const wxString started = files.File(wxString(c.executable) + ".started");
        const wxString script = files.File(c.executable);
        // The script needs no other program, since PATH holds the test's folder alone: ":" and the
        // redirection belong to the shell itself, and together they create the empty marker file.
        // The marker's name is quoted for the space in it. The temporary wxFile closes at the end
        // of the statement, before the script is run.
        wxFile(script, wxFile::write).Write("#!/bin/sh\n: > \"" + started + "\"\n");
        wxFileName(script).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_EXECUTE);
        krTest::ModalAnswers::Clear();
        Send(c.id);
        // The program runs as a process of its own, so its marker can appear some time after the
        // command returns.
        EXPECT_TRUE(PumpUntil([&] { return wxFileName::FileExists(started); }));
        EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
    }
}

// The captions of the main panel's tabs.
std::vector<wxString> MainPanelTabs(krMainFrame& frame)
{
    std::vector<wxString> captions;
    // Where no tab panel is found the list stays empty. The captions include the "+" page, which
    // stands among the pages without being a tab.
    if (krTabPanel* panel = krFindTabPanel(frame.FindWindow("0")))
        for (size_t page = 0; page < panel->GetPageCount(); ++page)
            captions.push_back(panel->GetPageText(page));
    return captions;
}

krLayout* PoolLayout(krMainFrame& frame, const wxString& name, int digit)
{
    auto* layout = new krLayout(&frame.GetPaneManager(), name);
    layout->ShortcutProperty().SetValue(digit);
    g_Pool->PushBack(layout, true, false);
    return layout;
}

// First is made before the extra tab is added and Second after it, so the tab captions tell which
// of the two was applied.
TEST_F(MainFrameViewCommandsTest, ADigitLoadsAndUpdatesTheFirstLayoutInPoolOrderWithIt)
{
    StartQuiet();
    krLayout* first = PoolLayout(*frame, "First", 3);
    const std::vector<wxString> builtIn = MainPanelTabs(*frame);
    krTabInfo extra;
    extra.Name = "Extra";
    extra.Type = "krFilterList";
    extra.Filter = "GenericDescription==Universe";
    krFindTabPanel(frame->FindWindow("0"))->AddTab(extra, krTabPanel::kAppend);
    const std::vector<wxString> withExtra = MainPanelTabs(*frame);
    PoolLayout(*frame, "Second", 3);

    // The ids are a base plus the digit: 6065 to 6074 load the layouts of digits 0 to 9 and 6075
    // to 6084 update them, so 3 gives 6068 and 6078.
    Send(6065 + 3);
    krTest::PumpEvents();
    EXPECT_EQ(MainPanelTabs(*frame), builtIn) << "the first layout on Cmd + 3 is applied";

    krFindTabPanel(frame->FindWindow("0"))->AddTab(extra, krTabPanel::kAppend);
    Send(6075 + 3);
    ASSERT_EQ(first->GetPanelInfos().size(), 1u);
    // With the captions A, Extra and "+" the stored layout must have 3 - 1 = 2 tabs; had Update
    // kept the old arrangement, it would still have 1.
    EXPECT_EQ(first->GetPanelInfos().front()->Tabs.size(), withExtra.size() - 1)
        << "Update takes the arrangement anew (the page \"+\" is no tab)";

    g_Log->Clear();
    for (int id : {6065, 6074, 6075, 6084})
        Send(id);
    EXPECT_TRUE(LogMessages().empty()) << "digits without a layout do nothing";
}

// Lists and the resource tree call the commands with an empty event.
TEST_F(MainFrameViewCommandsTest, TheCommandsWorkWithAnEmptyEvent)
{
    PaneFactoryDouble::Record record;
    ScopedPaneFactoryDouble factory(record);
    StartQuiet();
    EnsureToolBarPane(frame);
    using Command = void (krMainFrame::*)(wxCommandEvent&);
    struct Case
    {
        // Handlers are called through member pointers, past the ids, because what is tested is the
        // event they get: a default wxCommandEvent has id 0 and no event object.
        Command command;
        const char* pane;
    };
    const Case cases[] = {
        {&krMainFrame::OnShowPropertyPanel, "PropertyGrid"},
        {&krMainFrame::OnShowControlPanel, "ControlPanel"},
        {&krMainFrame::OnShowToolBar, "ToolBar"},
        {&krMainFrame::OnShowLog, "Log"},
        {&krMainFrame::OnShowResourceTree, "Resource Tree"},
        {&krMainFrame::OnShowChatPanel, "Chat"},
    };
    wxCommandEvent empty;
    for (const Case& c : cases)
    {
        Close(c.pane);
        (frame->*c.command)(empty);
        EXPECT_TRUE(Pane(c.pane).IsShown()) << c.pane;
    }
    for (Command command : {&krMainFrame::OnUndo, &krMainFrame::OnRedo, &krMainFrame::OnZoomFit,
                            &krMainFrame::OnLoadDefaultLayout, &krMainFrame::OnPreferences})
        (frame->*command)(empty);
    EXPECT_TRUE(frame->GetSettingsDialog()->IsShown());
    frame->GetSettingsDialog()->Close();
}
} // namespace mainFrameTest

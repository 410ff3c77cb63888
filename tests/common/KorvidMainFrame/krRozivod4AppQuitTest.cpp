#include "MainFrameTestSupport.h"

#include "Dialogs/krSettingsStore.h"
#include "KorvidMainFrame/krRozivod4App.h"
#include "KorvidObjects/NetworkItems/krZYRNode8.h"
#include "Log/krLog.h"

#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <gtk/gtk.h>

#include <csignal>

namespace mainFrameTest
{
namespace
{
// The shown windows of the display that pass the test, with what they hold: menus have
// windows of their own, and the toolkit's file chooser and message box are not among
// wxWidgets' windows.
template <class Test>
std::vector<GtkWidget*> Shown(Test test)
{
    std::vector<GtkWidget*> found;
    GList* windows = gtk_window_list_toplevels();
    for (GList* entry = windows; entry; entry = entry->next)
    {
        GtkWidget* window = GTK_WIDGET(entry->data);
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
        if (gtk_widget_get_visible(window) && test(window, child))
            found.push_back(child && GTK_IS_MENU(child) ? child : window);
    }
    g_list_free(windows);
    return found;
}

bool IsModal(GtkWidget* window)
{
    return gtk_window_get_modal(GTK_WINDOW(window));
}

std::vector<GtkWidget*> ShownMenus()
{
    return Shown([](GtkWidget*, GtkWidget* child) { return child && GTK_IS_MENU(child); });
}

std::vector<GtkWidget*> ShownFileChoosers()
{
    return Shown([](GtkWidget* window, GtkWidget*) {
        return GTK_IS_FILE_CHOOSER_DIALOG(window) && IsModal(window);
    });
}

std::vector<GtkWidget*> ShownMessageBoxes()
{
    return Shown([](GtkWidget* window, GtkWidget*) {
        return GTK_IS_MESSAGE_DIALOG(window) && IsModal(window);
    });
}

// Dialogs built by wxWidgets itself (the program's own dialogs), shown modal.
std::vector<wxDialog*> ModalOwnDialogs()
{
    std::vector<wxDialog*> found;
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal())
            found.push_back(dialog);
    }
    return found;
}

// Something a user opens from the log pane that runs a loop of its own inside the handler
// that opened it, how to tell it is open, and how the user ends it.
struct Opening
{
    const char* what;
    std::function<void(krLog&)> open;
    std::function<bool()> isOpen;
    std::function<void()> end;
};

const Opening kOpenings[] = {
    {"the \"Save log as\" dialog",
     [](krLog& log) {
         // The file dialog asks the modal hooks twice; both times it is shown for real.
         krTest::ModalAnswers::Push(wxID_NONE);
         krTest::ModalAnswers::Push(wxID_NONE);
         wxCommandEvent exportLog(wxEVT_MENU, krLog::ID_EXPORT_LOG);
         log.ProcessWindowEvent(exportLog);
     },
     [] { return !ShownFileChoosers().empty(); },
     [] {
         for (GtkWidget* chooser : ShownFileChoosers())
             gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
     }},
    {"the context menu",
     [](krLog& log) {
         wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, log.GetId(), wxDefaultPosition);
         menu.SetEventObject(&log);
         log.ProcessWindowEvent(menu);
     },
     [] { return !ShownMenus().empty(); },
     [] {
         for (GtkWidget* menu : ShownMenus())
             gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
     }},
    {"a dialog of the program's own",
     [](krLog& log) {
         krTest::ModalAnswers::Push(wxID_NONE);
         wxDialog question(&log, wxID_ANY, "Question");
         question.ShowModal();
     },
     [] { return !ModalOwnDialogs().empty(); },
     [] {
         for (wxDialog* dialog : ModalOwnDialogs())
             dialog->EndModal(wxID_CANCEL);
     }},
    {"a message box",
     [](krLog& log) {
         krTest::ModalAnswers::Push(wxID_NONE);
         wxMessageDialog message(&log, "Port 1 lost", "Log", wxOK);
         message.ShowModal();
     },
     [] { return !ShownMessageBoxes().empty(); },
     [] {
         for (GtkWidget* box : ShownMessageBoxes())
             gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
     }},
};

// The program's application object with its main window. The test runs its own event loop
// the way the program's main loop runs: its handlers run one level below the top, so a
// dialog or menu they open runs a loop inside them, as in the program.
class QuitTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        m_testApp = wxApp::GetInstance();
        m_stateHome =
            std::make_unique<krTest::ScopedEnv>("XDG_STATE_HOME", m_state.Path().utf8_str());
    }

    void TearDown() override
    {
        EndProgram();
        MainFrameTest::TearDown();
        m_stateHome.reset();
    }

    void StartProgram()
    {
        if (wxFileExists(PreferencesFile()))
        {
            ASSERT_TRUE(wxRemoveFile(PreferencesFile()));
        }
        app = std::make_unique<krRozivod4App>();
        wxApp::SetInstance(app.get());
        krTest::StdoutCapture console;
        ASSERT_TRUE(app->OnInit());
        frame = app->GetMainWindow();
    }

    void EndProgram()
    {
        if (!app)
            return;
        DestroyFrame();
        app.reset();
        wxApp::SetInstance(m_testApp);
    }

    // Runs the event loop from the first step until the main window is gone. Should the window
    // stay, a guard ends what is open after 20 s, as the user would, and then the loop.
    void RunUntilTheWindowIsGone(const std::function<void()>& firstStep,
                                 const std::function<void()>& endWhatIsOpen)
    {
        wxGUIEventLoop loop;
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            ADD_FAILURE() << "the main window did not close";
            endWhatIsOpen();
            if (loop.IsRunning())
                loop.Exit();
        });
        guard.Start(20000);
        const auto watch = [&](wxIdleEvent& event) {
            event.Skip();
            if (!frame && loop.IsRunning())
                loop.Exit();
        };
        app->Bind(wxEVT_IDLE, watch);
        scenario.CallAfter(firstStep);
        loop.Run();
        app->Unbind(wxEVT_IDLE, watch);
    }

    // The program's state folder, where a session's end keeps the show.
    wxString StateFolder() const { return m_state.File("Rozivod4"); }

    std::unique_ptr<krRozivod4App> app;
    // Runs the test's steps inside the event loop.
    wxEvtHandler scenario;

private:
    wxAppConsole* m_testApp = nullptr;
    krTest::TempDir m_state;
    std::unique_ptr<krTest::ScopedEnv> m_stateHome;
};

// A quit from the desktop while the log's "Save log as" dialog was open closed the main window
// inside the dialog's loop: closing the dialog then exported from the destroyed log pane. With
// the log's context menu or a message box open, the quit waited until the user closed it,
// which nobody does when the session ends. The signal is a real SIGTERM, raised from inside
// the menu's or dialog's loop and left to the program's own handling.
TEST_F(QuitTest, AQuitInsideADialogOrMenuEndsItThenClosesTheWindow)
{
    for (const Opening& opening : kOpenings)
    {
        SCOPED_TRACE(opening.what);
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NE(g_Log, nullptr);
        krLog& log = *g_Log;
        steps.clear();

        bool wasOpen = false;
        bool windowAfterTheHandler = false;
        RunUntilTheWindowIsGone(
            [&] {
                scenario.CallAfter([&] {
                    wasOpen = opening.isOpen();
                    std::raise(SIGTERM);
                });
                opening.open(log);
                windowAfterTheHandler = frame && !frame->IsClosing();
            },
            opening.end);

        EXPECT_TRUE(wasOpen);
        EXPECT_FALSE(opening.isOpen());
        EXPECT_TRUE(windowAfterTheHandler) << "the window did not wait for the handler";
        EXPECT_FALSE(frame);
        EXPECT_EQ(app->GetMainWindow(), nullptr);
        EXPECT_FALSE(app->IsQuitRequested());
        EXPECT_EQ(g_Log, nullptr);
        // The whole shut-down ran; an empty show is not kept, and no show is offered next.
        EXPECT_EQ(CountStep("close 13: pane manager released"), 1u);
        EXPECT_FALSE(wxDirExists(StateFolder()));
        EXPECT_EQ(krSettingsStore().ReadLastShow(), "");
        EndProgram();
    }
}

// The user closed the window and "Save Changes?" was waiting when the desktop session ended:
// the question was never answered and the show went with the session. The question is now
// cancelled, the show kept in the state folder and offered at the next start.
TEST_F(QuitTest, AQuitWhileSaveChangesWaitsKeepsTheShow)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    auto* node = new krZYRNode8;
    node->NameProperty().SetValue("Truss Left");
    ASSERT_TRUE(g_Pool->PushBack(node, true, false));

    bool asked = false;
    krTest::ModalAnswers::Push(wxID_NONE);
    RunUntilTheWindowIsGone(
        [&] {
            scenario.CallAfter([&] {
                asked = !ShownMessageBoxes().empty();
                std::raise(SIGTERM);
            });
            frame->Close();
        },
        [] {
            for (GtkWidget* box : ShownMessageBoxes())
                gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_CANCEL);
        });

    EXPECT_TRUE(asked);
    EXPECT_FALSE(frame);
    wxArrayString kept;
    ASSERT_TRUE(wxDirExists(StateFolder()));
    wxDir::GetAllFiles(StateFolder(), &kept, "*.krl", wxDIR_FILES);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(krSettingsStore().ReadLastShow(), kept[0]);
    EndProgram();

    // The kept show opens with the node.
    Start();
    ASSERT_TRUE(frame->OpenFile(kept[0]));
    ASSERT_EQ(NetworkItems().size(), 1u);
    EXPECT_EQ(NetworkItems()[0]->NameProperty().GetValue(), "Truss Left");
}
} // namespace
} // namespace mainFrameTest

// The main window opens each of its dialogs, wizards, panes and tab kinds on the screen, one
// after the other, and GTK has nothing to complain about: a control laid out smaller than GTK
// can draw it (a negative content size, a spin control without room for its buttons) shows
// as a "Gtk-WARNING" or "Gtk-CRITICAL" line on the standard error stream.
#include "AcnMemberships.h"
#include "../MainFrameTestSupport.h"
#include "../../../baselib/Wizard/WizardTestSupport.h"

#include "Wizard/gxWizard.h"
#include "Dialog/gxMessageDialog.h"
#include "Dialogs/krSettingsDialog.h"
#include "Dialogs/krsACNDetection.h"
#include "KorvidObjects/krUniverse.h"
#include "TabPanel/krTabPanel.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gdk/gdkx.h>

namespace
{
// Sends what is written to the standard error stream into a file while it lives, then writes
// it on to the stream as it came, so nothing is lost from the test's output.
class StderrCapture
{
public:
    StderrCapture() : m_file(std::tmpfile())
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        if (m_file)
            dup2(fileno(m_file), STDERR_FILENO);
    }
    ~StderrCapture()
    {
        Restore();
        if (m_file)
            std::fclose(m_file);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture and returns what was written.
    std::string Finish()
    {
        Restore();
        std::string text;
        if (!m_file)
            return text;
        std::rewind(m_file);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
            text.append(buffer, n);
        std::fputs(text.c_str(), stderr);
        return text;
    }

private:
    void Restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    std::FILE* m_file;
    int m_saved = -1;
};

// The lines of the text in which GTK warns or reports a failed check.
std::vector<std::string> GtkComplaints(const std::string& text)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find("Gtk-WARNING") != std::string::npos ||
            line.find("Gtk-CRITICAL") != std::string::npos)
            found.push_back(line);
    return found;
}

// The first shown modal dialog, or null.
wxDialog* ShownModalDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal() && dialog->IsShown())
            return dialog;
    }
    return nullptr;
}

// Lets the next modal dialog run on the screen; once it shows, walks a wizard forward page by
// page as far as it goes on its own, then cancels the dialog.
class ModalWalk
{
public:
    ModalWalk()
    {
        krTest::ModalAnswers::Push(wxID_NONE);
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        m_timer.Start(20);
    }

    bool walked = false;

private:
    void Look()
    {
        wxDialog* dialog = ShownModalDialog();
        if (walked || !dialog)
            return;
        walked = true;
        m_timer.Stop();
        krTest::PumpEventsUntil([dialog] { return dialog->IsShownOnScreen(); }, 2000);
        if (auto* wizard = dynamic_cast<gxWizard*>(dialog))
            WalkForward(*wizard);
        krTest::PumpEvents();
        dialog->EndModal(wxID_CANCEL);
    }

    static void WalkForward(gxWizard& wizard)
    {
        for (int page = 0; page < 12; ++page)
        {
            wxWindow* shown = wizard.GetCurrentPage();
            wxWindow* next = wizard.FindWindow(wxID_FORWARD);
            if (!shown || !next || !next->IsEnabled() ||
                !wizard.HasNextPage(wizard.GetCurrentPage()))
                return;
            wizardTest::Press(&wizard, wxID_FORWARD);
            krTest::PumpEvents();
            if (wizard.GetCurrentPage() == shown)
                return;
        }
    }

    wxTimer m_timer;
};

// Hides every shown modeless dialog of the class, as its close box would.
template <class Dialog>
int HideShown()
{
    int hidden = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsShown())
        {
            dialog->Close();
            ++hidden;
        }
    krTest::PumpEvents();
    return hidden;
}

struct OpenCase
{
    const char* name;
    std::function<void(krMainFrame&)> open;
};

void Command(krMainFrame& frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    frame.ProcessWindowEvent(command);
}

// A command that opens a modal dialog or wizard, which is shown and walked.
OpenCase Modal(const char* name, int id)
{
    return {name, [id](krMainFrame& frame) {
                ModalWalk walk;
                Command(frame, id);
                EXPECT_TRUE(walk.walked) << "no dialog showed";
                krTest::ModalAnswers::Clear();
            }};
}

// Every button in the window is at least as large as its label needs. The message box asking
// "Should I create this list?" once showed buttons 4 pixels high with their labels cut.
void ExpectButtonsWhole(const wxWindow& window)
{
    for (const wxWindow* child : window.GetChildren())
    {
        if (const auto* button = dynamic_cast<const wxButton*>(child))
        {
            const wxSize best = button->GetBestSize();
            EXPECT_GE(button->GetSize().x, best.x) << "\"" << button->GetLabel() << "\"";
            EXPECT_GE(button->GetSize().y, best.y) << "\"" << button->GetLabel() << "\"";
        }
        ExpectButtonsWhole(*child);
    }
}

// A command that opens a modeless dialog of the class, which is shown and closed.
template <class Dialog>
OpenCase Modeless(const char* name, int id)
{
    return {name, [id](krMainFrame& frame) {
                Command(frame, id);
                krTest::PumpEventsUntil(
                    [] {
                        for (wxWindow* window : wxTopLevelWindows)
                            if (dynamic_cast<Dialog*>(window) && window->IsShownOnScreen())
                                return true;
                        return false;
                    },
                    2000);
                krTest::PumpEvents();
                for (wxWindow* window : wxTopLevelWindows)
                    if (dynamic_cast<Dialog*>(window) && window->IsShownOnScreen())
                        ExpectButtonsWhole(*window);
                EXPECT_GE(HideShown<Dialog>(), 1) << "no dialog showed";
            }};
}

// A tab of the description in the main panel, shown and closed again.
OpenCase Tab(const char* name, std::function<krTabInfo()> describe)
{
    return {name, [describe](krMainFrame& frame) {
                krTabPanel* panel = frame.GetMainTabPanel();
                const size_t before = panel->GetPageCount();
                panel->AddTab(describe(), krTabPanel::kAppend);
                krTest::PumpEvents();
                ASSERT_EQ(panel->GetPageCount(), before + 1) << "no tab opened";
                // A new tab comes before the add-tab page and is shown at once.
                const size_t page = before - 1;
                EXPECT_TRUE(krTest::PumpEventsUntil(
                    [&] { return panel->GetPage(page)->IsShownOnScreen(); }, 2000));
                panel->DeletePage(page);
                krTest::PumpEvents();
            }};
}

krTabInfo ListTab(const char* filter)
{
    krTabInfo info;
    info.Type = "krFilterList";
    info.Name = filter;
    info.Filter = filter;
    return info;
}

std::vector<OpenCase> Cases()
{
    std::vector<OpenCase> cases = {
        Modeless<gxMessageDialog>("the RDM device list question", 6089),
        Modeless<gxMessageDialog>("file information", 6017),
        Modeless<gxMessageDialog>("the highlight question", 6025),
        Modeless<krsACNDetection>("sACN detection", 6020),
        Modeless<krSettingsDialog>("preferences", wxID_PREFERENCES),
        Modal("fixture wizard", 6047),
        Modal("scene wizard", 6052),
        Modal("auto group wizard", 6055),
        Modal("new tab wizard", 6011),
        Modal("a new panel's name", 6010),
        Tab("plan view",
            [] {
                krTabInfo info;
                info.Type = "krFilterCanvas";
                info.Name = "Plan";
                return info;
            }),
        Tab("fixture view",
            [] {
                krTabInfo info;
                info.Type = "krFilterFixtureCanvas";
                info.Name = "Fixture View";
                return info;
            }),
        Tab("universe monitor",
            [] {
                krTabInfo info;
                info.Type = "krUniverseCanvas";
                info.Name = "View Stage";
                info.Universe_ID = 1;
                info.Universe_Type = krUNIVERSE_SACN;
                return info;
            }),
    };
    for (const char* filter :
         {"GenericDescription==Fixture", "GenericDescription==Network Item",
          "GenericDescription==Universe", "GenericDescription==VLAN", "GenericDescription==Group",
          "GenericDescription==Scene", "GenericDescription==Draw Object",
          "GenericDescription==Layout", "GenericDescription==RDM Device"})
        cases.push_back(Tab(filter, [filter] { return ListTab(filter); }));
    return cases;
}

class MainFrameGtkWarningsTest : public mainFrameTest::MainFrameTest
{
protected:
    void TearDown() override
    {
        HideShown<wxDialog>();
        MainFrameTest::TearDown();
        g_HighlightOn = false;
        krTest::ModalAnswers::Clear();
    }
};

// GTK complains only of what it lays out again once a window manager frames the windows: the
// program runs on a display of its own with openbox on it. Run on a bare display, as the whole
// suite's is, the walk below used to pass while GTK had 29 complaints under a real desktop.
TEST_F(MainFrameGtkWarningsTest, RunsUnderAWindowManager)
{
    EXPECT_STREQ(gdk_x11_screen_get_window_manager_name(gdk_screen_get_default()), "Openbox");
}

// The issue this guards: 29 such lines came from one walk through the window, among them a
// message box whose buttons were 4 pixels high and a spin control that lost its "+" button.
// Under the window manager, three remained: the main window's first show laid its menu bar out
// in 2 pixels; the message box and the preferences' pages, sized with their frames'
// decorations unknown, gave their buttons and spin controls less than they need.
TEST_F(MainFrameGtkWarningsTest, NothingTheWindowOpensMakesGtkComplain)
{
    {
        StderrCapture start;
        StartSettled();
        frame->SetSize(1400, 900);
        krTest::AddShowUniverse(1, krUNIVERSE_SACN);
        krTest::PumpEvents();
        for (const std::string& line : GtkComplaints(start.Finish()))
            ADD_FAILURE() << "the main window: " << line;
    }
    for (const OpenCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        StderrCapture capture;
        c.open(*frame);
        krTest::PumpEvents();
        for (const std::string& line : GtkComplaints(capture.Finish()))
            ADD_FAILURE() << line;
    }
}
} // namespace

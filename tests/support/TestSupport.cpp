/*
 * Gives tests an event pump, scripted answers to modal dialogs, file helpers and objects that undo
 * their effect when they go. The dialog hook and ModalAnswers share two globals: Push fills the
 * queue the hook takes from, and the hook fills the list that Seen returns. The hook works only
 * after InstallModalHook has been called.
 */
#include "TestSupport.h"

#include "Dialogs/krSettingsRules.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <thread>

namespace krTest
{
namespace
{
// First in, first out: answers must be pushed in the order the dialogs will appear.
std::deque<int> g_answers;
std::vector<wxString> g_seen;

// A message box's own text; other dialogs by their label.
wxString Text(wxDialog* dialog)
{
    if (auto* message = dynamic_cast<wxMessageDialogBase*>(dialog))
        return message->GetMessage();
    return dialog->GetLabel();
}

class AnsweringHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        // Recorded before an answer is looked for, so an unexpected dialog is in the list and in
        // the failure message too.
        g_seen.push_back(dialog->GetTitle() + ": " + Text(dialog));
        if (g_answers.empty())
        {
            ADD_FAILURE() << "unexpected modal dialog: " << g_seen.back();
            return wxID_CANCEL;
        }
        const int answer = g_answers.front();
        g_answers.pop_front();
        // wxWidgets takes this as the result of ShowModal without showing the dialog. The
        // exception is wxID_NONE, which lets it open.
        return answer;
    }
    void Exit(wxDialog*) override {}
};

AnsweringHook g_hook;

struct HookRegistration
{
    HookRegistration() { g_hook.Register(); }
};
} // namespace

void InstallModalHook()
{
    // A function's static is built once, so further calls do not register the hook again.
    static HookRegistration registration;
}

void PumpEvents()
{
    // Inside a running loop the events are yielded to that loop. Otherwise a temporary one is made
    // active for the call, since yielding needs a loop.
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    if (active)
    {
        active->YieldFor(wxEVT_CATEGORY_ALL);
        return;
    }
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    // Handlers may post further events, hence the repeat until none is pending.
    while (wxTheApp->HasPendingEvents())
        wxTheApp->ProcessPendingEvents();
    loop.YieldFor(wxEVT_CATEGORY_ALL);
}

bool PumpEventsUntil(const std::function<bool()>& done, int guardMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
    for (;;)
    {
        PumpEvents();
        // Tested before the time limit, so even a guardMs of 0 pumps and checks once.
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ModalAnswers::Push(int answer)
{
    g_answers.push_back(answer);
}

const std::vector<wxString>& ModalAnswers::Seen()
{
    return g_seen;
}

void ModalAnswers::Clear()
{
    g_answers.clear();
    g_seen.clear();
}

std::string ReadBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    file.Read(bytes.data(), bytes.size());
    return bytes;
}

void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

std::vector<wxString> Listing(const wxString& folder)
{
    wxArrayString names;
    // wxDIR_DIRS makes the search go down into subfolders; only files are added to the names.
    wxDir::GetAllFiles(folder, &names, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    std::vector<wxString> result;
    // The extra 1 drops the separator: below "/tmp/a", "/tmp/a/b/c.txt" becomes "b/c.txt". The
    // folder must therefore be given without a closing slash.
    for (const wxString& name : names)
        result.push_back(name.Mid(folder.length() + 1));
    // The system lists a folder in no fixed order.
    std::sort(result.begin(), result.end());
    return result;
}

void PutDefaultFixtureLibrary()
{
    const wxString library =
        krSettingsRules::DefaultLibraryFile(wxStandardPaths::Get().GetDocumentsDir());
    wxFileName::Mkdir(wxFileName(library).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteBytes(library, std::string());
}

TempDir::TempDir()
{
    // A writable array, because mkdtemp puts the chosen name in place of the six X.
    char pattern[] = "/tmp/korvid-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    m_path = made ? wxString(made) : wxString();
}

TempDir::~TempDir()
{
    // The path is empty when the folder could not be made, and then nothing is removed.
    if (!m_path.empty())
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

StdoutCapture::StdoutCapture()
{
    // Text still in the buffer from before would otherwise end up in the capture.
    fflush(stdout);
    testing::internal::CaptureStdout();
}

StdoutCapture::~StdoutCapture()
{
    // Ends a capture the test never read; GoogleTest allows only one at a time.
    Text();
}

const std::string& StdoutCapture::Text()
{
    if (m_active)
    {
        // Moves the last buffered text into the capture before it is closed.
        fflush(stdout);
        m_text = testing::internal::GetCapturedStdout();
        m_active = false;
    }
    return m_text;
}

ScopedEnv::ScopedEnv(const wxString& name, const char* value) : m_name(name)
{
    // Tells a variable that was set but empty from one that was not set, so the destructor
    // restores either state.
    m_had = wxGetEnv(m_name, &m_previous);
    if (value)
        wxSetEnv(m_name, wxString::FromUTF8(value));
    else
        wxUnsetEnv(m_name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_had)
        wxSetEnv(m_name, m_previous);
    else
        wxUnsetEnv(m_name);
}
} // namespace krTest

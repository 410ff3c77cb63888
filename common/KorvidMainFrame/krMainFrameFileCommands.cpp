// The File menu's commands on the show: new, open, open recent and the three saves.
#include "krMainFrame.h"

#include "Dialogs/krShowFileChooser.h"
#include "KorvidObjects/krGlobals.h"
#include "Object/gxPool.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace
{
// Stops the main timer while a question or a file dialog is open and starts it again, with
// its interval, when the scope ends, if it was running.
class MainTimerHold
{
public:
    // The initializer reads IsRunning before the body stops the timer; read afterwards it would be
    // false and the timer would stay off.
    explicit MainTimerHold(wxTimer& timer) : m_timer(timer), m_wasRunning(timer.IsRunning())
    {
        m_timer.Stop();
    }
    ~MainTimerHold() { Release(); }
    MainTimerHold(const MainTimerHold&) = delete;
    MainTimerHold& operator=(const MainTimerHold&) = delete;

    void Release()
    {
        if (m_wasRunning)
            m_timer.Start();
        // Makes a second call do nothing, so the destructor after an early Release does not start
        // the timer again.
        m_wasRunning = false;
    }

private:
    wxTimer& m_timer;
    bool m_wasRunning;
};
} // namespace

// True means the caller may go on and replace the show. Cancel gives false, and so does a Yes
// whose SaveFile fails, so unsaved changes are not dropped by a failed save.
bool krMainFrame::AskToSaveChanges(const wxString& caption)
{
    if (IsShowAsSaved())
        return true;
    const int answer = wxMessageBox(_("Save Changes?"), caption,
                                    wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE, this);
    if (answer == wxYES)
        return SaveFile(m_currentShowPath, false);
    return answer == wxNO;
}

void krMainFrame::OnFileNew(wxCommandEvent& /*event*/)
{
    // The show chosen here comes before the one offered at start.
    DismissLoadingLastShow();
    MainTimerHold hold(m_mainTimer);
    // Unlike the open commands, this asks even when the pool is empty; only IsShowAsSaved can skip
    // the question.
    if (!AskToSaveChanges(_("New File")))
        return;
    // Cleared only after the question, because a Yes there saves to this path.
    m_currentShowPath.clear();
    OpenFile(wxString());
}

void krMainFrame::OnFileOpen(wxCommandEvent& /*event*/)
{
    DismissLoadingLastShow();
    MainTimerHold hold(m_mainTimer);
    if (!g_Pool->GetPool()->empty() && !AskToSaveChanges(_("Open File")))
        return;
    wxString path;
    const bool chosen = m_showFileChooser->Choose(
        this, _("Open file"), m_currentShowPath,
        _("Korvid v4 settings(*.krl)|*.krl|Published ZIP files (*.zip)|*.zip"),
        wxFD_OPEN | wxFD_FILE_MUST_EXIST, &path);
    // The timer runs again before the show is loaded, and also when the dialog was cancelled.
    hold.Release();
    if (chosen && !path.empty())
        OpenFile(path);
}

void krMainFrame::OnFileOpenRecent(wxCommandEvent& event)
{
    // The menu ids run on from ID_FIRST_RECENT_FILE, so that id plus 2 gives entry 2. An id below
    // the range or past the history's count is ignored.
    const int entry = event.GetId() - ID_FIRST_RECENT_FILE;
    if (entry < 0 || static_cast<size_t>(entry) >= m_fileHistory.GetCount())
        return;
    // Taken before the question, so the file opened is the one picked even if a save there alters
    // the history.
    const wxString path = m_fileHistory.GetHistoryFile(entry);
    DismissLoadingLastShow();
    MainTimerHold hold(m_mainTimer);
    if (!g_Pool->GetPool()->empty() && !AskToSaveChanges(_("Open File")))
        return;
    hold.Release();
    OpenFile(path);
}

void krMainFrame::OnFileSave(wxCommandEvent& /*event*/)
{
    // A show that has a path is saved without a dialog, so the timer is not held.
    if (!m_currentShowPath.empty())
    {
        SaveFile(m_currentShowPath, false);
        return;
    }
    MainTimerHold hold(m_mainTimer);
    wxString path;
    const bool chosen = ChooseShowPath(_("Save file"), "Korvid.krl", &path);
    hold.Release();
    if (chosen)
        SaveFile(path, false);
}

void krMainFrame::OnFileSaveAs(wxCommandEvent& /*event*/)
{
    SaveAsCommand(wxFileName(m_currentShowPath).GetFullName(), false);
}

void krMainFrame::OnFileSaveAsReadOnly(wxCommandEvent& /*event*/)
{
    SaveAsCommand(wxFileName(m_currentShowPath).GetFullName() + _(" (Read Only)"), true);
}

void krMainFrame::SaveAsCommand(const wxString& defaultFile, bool readOnly)
{
    MainTimerHold hold(m_mainTimer);
    wxString path;
    const bool chosen = ChooseShowPath(_("Save file as"), defaultFile, &path);
    hold.Release();
    if (chosen)
        SaveFile(path, readOnly);
}

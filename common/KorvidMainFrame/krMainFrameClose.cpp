// Shutting the main window down, and the about box.
#include "krMainFrame.h"

#include "List/krFilterList.h"

#include "KorvidObjects/krGlobals.h"
#include "krFileSharing.h"
#include "krLayoutMenu.h"
#include "krMainFrameServices.h"
#include "krShellSteps.h"
#include "krShowFile.h"
#include "Dialogs/krShowFileChooser.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "Dialogs/krSettingsDialog.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Dialogs/krSettingsStore.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverseTimer.h"
#include "Platform/krPlatform.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "Socket/krNetworkServices.h"
#include "ToolBar/krToolBar.h"

#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

#include <cstdio>

namespace
{
// For the log pane, and for the session's journal, which outlives the pane.
void LogSessionEnd(const wxString& text)
{
    krLogLine(text, nullptr, false);
    std::fprintf(stderr, "%s\n", static_cast<const char*>(text.utf8_str()));
}
} // namespace

void krMainFrame::OnClose(wxCloseEvent& event)
{
    // A second request while the first one waits for its question.
    if (m_closing)
        return;
    m_closing = 1;
    const bool timerWasRunning = m_mainTimer.IsRunning();
    m_mainTimer.Stop();
    krShellStep("close 1: main timer stopped");

    // Nobody is there to answer a question at the end of a session.
    wxString keptShow;
    if (m_sessionEnding)
        keptShow = KeepShowForRecovery();
    else if (!AskToSaveBeforeClosing())
    {
        if (event.CanVeto())
            event.Veto();
        // A timer that never ran (the network did not start) stays off.
        if (timerWasRunning)
            m_mainTimer.Start();
        m_closing = 0;
        krShellStep("close: cancelled");
        return;
    }
    krShellStep("close 2: save question");
    event.Skip();
    // A save from the question changed the current show path.
    ShutDownShowAndWorkers(m_sessionEnding ? keptShow : m_currentShowPath);
}

void krMainFrame::CloseForSessionEnd()
{
    m_sessionEnding = true;
    Close(true);
}

wxString krMainFrame::KeepShowForRecovery()
{
    if (g_Pool->GetPool()->empty() || IsShowAsSaved())
        return m_currentShowPath;
    const wxString folder = krPlatform::GetStateDir();
    const wxString path = krShowFile::RecoveryPath(folder, m_currentShowPath, wxDateTime::Now());
    // File references are written as for the show file, which the recovery is opened as.
    std::unique_ptr<wxXmlDocument> document =
        BuildShowFor(m_currentShowPath.empty() ? path : m_currentShowPath, false);
    document->GetRoot()->AddAttribute(krShowFile::kRecoveredFrom, m_currentShowPath);
    wxString error = _("its folder could not be made");
    if (!wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL) ||
        !krShowFile::Write(*document, path, &error))
    {
        LogSessionEnd(wxString::Format(_("The show could not be kept in '%s': %s"), path, error));
        return m_currentShowPath;
    }
    LogSessionEnd(wxString::Format(_("The show was kept in '%s'."), path));
    RemoveReplacedRecoveries(path);
    return path;
}

void krMainFrame::RemoveReplacedRecoveries(const wxString& kept)
{
    wxArrayString files;
    wxDir::GetAllFiles(wxFileName(kept).GetPath(), &files, wxString("*") + krShowFile::kExtension,
                       wxDIR_FILES);
    wxLogNull quiet;
    for (const wxString& file : krShowFile::RecoveriesReplacedBy(kept, files))
        wxRemoveFile(file);
}

bool krMainFrame::AskToSaveBeforeClosing()
{
    if (g_Pool->GetPool()->empty() || IsShowAsSaved())
        return true;
    wxMessageDialog question(this, _("Save Changes?"), _("Exit"),
                             wxYES_NO | wxCANCEL | wxICON_QUESTION);
    switch (question.ShowModal())
    {
    case wxID_YES:
        // A show that could not be saved keeps the program open rather than being lost.
        return SaveFile(m_currentShowPath, false);
    case wxID_NO:
        return true;
    default:
        return false;
    }
}

void krMainFrame::ShutDownShowAndWorkers(const wxString& lastShow)
{
    g_Pool->RemoveAllReferences();
    DetachResourceTree();
    krShellStep("close 4: pool observers detached");
    m_settingsStore->WriteLastShow(lastShow);
    krShellStep("close 5: LastShow stored");
    PauseApplication(true);
    krShellStep("close 6: paused");
    ClearShow();
    krShellStep("close 7: show cleared");
    if (g_UniverseTimer)
        g_UniverseTimer->Pause();
    StopPosiStageNet();
    krShellStep("close 8: universe clock paused, PosiStageNet stopped");
    StopWorkerThreads();
    krShellStep("close 9: worker threads stopped");
    g_Pool->RemoveAllReferences();
    krShellStep("close 10: pool observers detached");
    DetachTabPanels();
    krShellStep("close 11: tab panels detached");
    DetachObjectsFromObservers();
    krShellStep("close 12: object observers detached");
    m_paneManager.UnInit();
    krShellStep("close 13: pane manager released");
}

void krMainFrame::StopWorkerThreads()
{
    if (m_workersStopped)
        return;
    m_workersStopped = true;
    StopUniverseClock();
    m_network->StopArtNetReceiveThread(kThreadStopTimeoutMs);
    m_network->StopMA2ReceiveThread(kThreadStopTimeoutMs);
    m_network->StopMA3ReceiveThread(kThreadStopTimeoutMs);
    m_network->StopAcnReceiveThread(kThreadStopTimeoutMs);
    m_network->StopShownetReceiveThread(kThreadStopTimeoutMs);
    // A take-over worker left running still walks the list: it is left to the end of the
    // process with the worker.
    if (!m_network->StopTakeOverThread(kThreadStopTimeoutMs))
        m_networkItemList.release();
}

void krMainFrame::StopUniverseClock()
{
    if (!m_universeClock)
        return;
    g_UniverseTimer = nullptr;
    m_universeClock->Stop();
    m_universeClock.reset();
}

void krMainFrame::DetachObjectsFromObservers()
{
    for (gxObjectWithProperties* object : *g_Pool->GetPool())
        object->RemoveAllReferences();
}

krMainFrame::~krMainFrame()
{
    krFilterList::SetCommandHandler(nullptr);
    // The tab panels' windows outlive the show and the pool.
    DetachTabPanels();
    // Destroyed without a close: the show and the workers go as a close takes them.
    if (!m_workersStopped)
    {
        PauseApplication(true);
        ClearShow();
        StopWorkerThreads();
    }
    if (m_paneManager.GetManagedWindow())
        m_paneManager.UnInit();

    m_settingsStore->SaveFileHistory(m_fileHistory);
    krShellStep("destroy: file history saved");
    // Closing writes every setting; the dialog goes while the store it writes to exists.
    m_settingsDialog->Close(false);
    delete m_settingsDialog;
    m_settingsDialog = nullptr;
    krShellStep("destroy: preferences dialog closed");
    DeleteFixtureLibrary();
    g_UndoController = nullptr;
    m_undoController.reset();
    krShellStep("destroy: fixture library and undo controller deleted");
    m_settingsStore.reset();
    krShellStep("destroy: preferences store deleted");
    m_network.reset();
    krShellStep("destroy: sockets deleted");
    // The grid observes the pool, so it goes first.
    g_PropertyGrid->Destroy();
    g_PropertyGrid = nullptr;
    krShellStep("destroy: property grid destroyed");
    // So does the tool bar.
    m_toolBar->Destroy();
    m_toolBar = nullptr;
    // And the resource tree.
    if (m_resourceTree)
        m_resourceTree->Destroy();
    m_resourceTree = nullptr;
    m_services.reset();
    g_UniverseList = nullptr;
    m_universeList.reset();
    g_NetworkItemList = nullptr;
    m_networkItemList.reset();
    g_UpdatePropList = nullptr;
    m_updatePropList.reset();
    m_layoutMenu.reset();
    g_Pool = nullptr;
    m_pool.reset();
    krShellStep("destroy: type lists, update list and pool deleted");
    m_sleepBlocker.reset();
    krShellStep("destroy: sleep blocker released");
    g_MainFrame = nullptr;
    krSetPanelHost(nullptr);
}

void krMainFrame::OnExit(wxCommandEvent& /*event*/)
{
    Close(false);
}

void krMainFrame::OnAbout(wxCommandEvent& /*event*/)
{
    wxAboutBox(GetAboutInfo(), this);
}

wxAboutDialogInfo krMainFrame::GetAboutInfo()
{
    wxAboutDialogInfo info;
    info.SetName("Korvid v4");
    info.SetVersion(__DATE__);
    info.SetDescription(_("Sets up, watches and controls the lighting network: nodes, switches, "
                          "universes and fixtures."));
    info.SetCopyright("ZYR lighting");
    info.SetIcon(wxIcon(vuRorozer4AriveZavavu::GetLogo64()));
    return info;
}

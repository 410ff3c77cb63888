#pragma once

#include <wx/app.h>
#include <wx/thread.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

#include "krMainFrame.h"
#include "Platform/krThreadRegistry.h"

class krTerminateSignalWatch;

// The application object: initialisation, the registry of running worker threads, files
// handed over by the desktop, and the policy for exceptions escaping an event handler. It is
// the installed thread registry (krThreadRegistry) from its construction to its destruction.
class krRozivod4App : public wxApp, public krThreadRegistry
{
    wxDECLARE_CLASS(krRozivod4App);

public:
    krRozivod4App();
    ~krRozivod4App() override;

    bool OnInit() override;
    bool OnExceptionInMainLoop() override;
    wxAppTraits* CreateTraits() override;
    // A file the desktop asks the running program to open (command-line arguments here).
    virtual void MacOpenFile(const wxString& path);

    // Thread registry. Register runs on the user-interface thread before the thread runs;
    // Unregister runs on the worker thread as it ends.
    bool RegisterThread(wxThread* thread) override;
    void UnregisterThread(wxThread* thread) override;
    // False when the list could not be taken. The list is held again by the thread that holds
    // it (start-up registers its workers while it holds the list).
    bool LockThreadList() { return m_threadListMutex.Lock() == wxMUTEX_NO_ERROR; }
    void UnlockThreadList() { m_threadListMutex.Unlock(); }
    size_t GetThreadCount();
    // Marks the application as waiting: the last thread to unregister posts the semaphore.
    void SetWaitingForThreads(bool waiting);
    wxSemaphore& GetThreadsDoneSemaphore() { return m_threadsDone; }

    krMainFrame* GetMainWindow() const { return m_mainWindow; }

    // A request to quit from outside (the desktop session sends SIGTERM), which nobody is
    // there to answer. Open menus are closed and open modal dialogs and message boxes
    // cancelled, and the handlers that opened them run to their end; then, from the top of
    // the event loop, the main window ends the session (krMainFrame::CloseForSessionEnd).
    // User-interface thread.
    void RequestQuit();
    bool IsQuitRequested() const { return m_quitRequested; }

private:
    // Ends what runs a loop of its own inside a handler: menus, choosers, message boxes and
    // modal dialogs.
    static void EndMenusAndModalDialogs();
    void OnIdle(wxIdleEvent& event);

    std::vector<wxThread*> m_threads;
    wxMutex m_threadListMutex{wxMUTEX_RECURSIVE};
    wxSemaphore m_threadsDone{0, 0};
    bool m_waitingForThreads = false;
    bool m_quitRequested = false;
    wxWeakRef<krMainFrame> m_mainWindow;
    std::unique_ptr<krTerminateSignalWatch> m_terminateSignal;
};

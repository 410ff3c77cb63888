/*
 * Starts the program, opens the files named on the command line, keeps the list of worker threads
 * and carries out a quit asked for from outside. Such a quit takes two stages: RequestQuit sets a
 * flag and ends open menus and dialogs, and OnIdle closes the main window once no nested event
 * loop is left. The thread list and the waiting flag are shared with the workers under one mutex.
 */
#include "krRozivod4App.h"

#include "krMainFrame.h"
#include "krTraits.h"
#include "Platform/krFirstPaintReport.h"
#include "Platform/krPlatform.h"
#include "Platform/krTerminateSignal.h"

#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/socket.h>
#include <wx/sysopt.h>

#include <algorithm>
#include <cstdio>

wxIMPLEMENT_CLASS(krRozivod4App, wxApp);

krRozivod4App::krRozivod4App()
{
    SetAppName("Rozivod4");
    Bind(wxEVT_IDLE, &krRozivod4App::OnIdle, this);
    krThreadRegistry::Install(this);
}

krRozivod4App::~krRozivod4App()
{
    krThreadRegistry::Uninstall(this);
}

bool krRozivod4App::OnInit()
{
    wxImage::AddHandler(new wxPNGHandler);
    if (!wxSocketBase::Initialize())
        wxFAIL_MSG("socket layer could not be initialised");
    wxSystemOptions::SetOption("mac.listctrl.always_use_generic", 1);
    krPlatform::ForceDarkAppearance();

    std::fputs("Trying to add Font\n", stdout);
    if (krPlatform::AddPrivateFont(krPlatform::GetResourcesDir() + "/Fonts/Lato-Regular.ttf"))
        std::fputs("Added Private font!\n", stdout);
    else
        std::fputs("Error adding Font..\n", stdout);

    m_mainWindow = new krMainFrame(nullptr, wxID_ANY, "Korvid v4", wxDefaultPosition, wxDefaultSize,
                                   wxDEFAULT_FRAME_STYLE | wxSUNKEN_BORDER);
    SetTopWindow(m_mainWindow);
    krFirstPaintReport::Install(m_mainWindow);
    m_mainWindow->Show();
    // The desktop session ending asks the program to quit.
    m_terminateSignal = std::make_unique<krTerminateSignalWatch>([this] { RequestQuit(); });

    std::printf("%s\n", static_cast<const char*>(wxString(wxVERSION_STRING).utf8_str()));
    std::fflush(stdout);

    // Begins at 1 because argv[0] is the program itself. The main window must exist by now, as
    // MacOpenFile does nothing without it.
    for (int i = 1; i < argc; ++i)
        MacOpenFile(argv[i]);
    return true;
}

void krRozivod4App::RequestQuit()
{
    // The weak reference turns null when the frame is destroyed; there is then nothing left to
    // close.
    if (!m_mainWindow)
        return;
    m_quitRequested = true;
    // Closing the window inside a dialog's or a menu's loop would destroy the panes under the
    // handler that waits in it.
    EndMenusAndModalDialogs();
    // Makes the event loop send an idle event even when no input arrives, so that OnIdle sees the
    // flag.
    wxWakeUpIdle();
}

void krRozivod4App::EndMenusAndModalDialogs()
{
    krPlatform::CloseMenusAndToolkitDialogs();
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    }
}

void krRozivod4App::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_quitRequested || !m_mainWindow)
        return;
    if (krPlatform::IsInsideNestedEventLoop())
    {
        // The loop of an ended menu or dialog ends with this round of events; one that the
        // handler opens next, once its first has been cancelled, is ended in turn.
        EndMenusAndModalDialogs();
        // Keeps idle events coming until the nested loops have ended; otherwise the quit could
        // wait for the next input.
        event.RequestMore();
        return;
    }
    // Cleared before the closing, so that an idle event sent during it does not start it again.
    m_quitRequested = false;
    m_mainWindow->CloseForSessionEnd();
}

void krRozivod4App::MacOpenFile(const wxString& path)
{
    if (!m_mainWindow)
        return;
    m_mainWindow->DismissLoadingLastShow();
    m_mainWindow->OpenFile(path);
}

bool krRozivod4App::OnExceptionInMainLoop()
{
    wxLogDebug("Unhandled Exception. Trying to ignore and continue!");
    // True keeps the main loop running after the exception.
    return true;
}

wxAppTraits* krRozivod4App::CreateTraits()
{
    return new krTraits;
}

bool krRozivod4App::RegisterThread(wxThread* thread)
{
    wxMutexLocker lock(m_threadListMutex);
    // The thread is listed before it runs, and the mutex is held meanwhile, so a worker that ends
    // at once still finds its entry to remove.
    m_threads.push_back(thread);
    return thread->Run() == wxTHREAD_NO_ERROR;
}

void krRozivod4App::UnregisterThread(wxThread* thread)
{
    wxMutexLocker lock(m_threadListMutex);
    m_threads.erase(std::remove(m_threads.begin(), m_threads.end(), thread), m_threads.end());
    if (m_threads.empty() && m_waitingForThreads)
    {
        // Reset with the post, so that one wait gets one post even if threads come and go later.
        m_waitingForThreads = false;
        m_threadsDone.Post();
    }
}

size_t krRozivod4App::GetThreadCount()
{
    wxMutexLocker lock(m_threadListMutex);
    return m_threads.size();
}

void krRozivod4App::SetWaitingForThreads(bool waiting)
{
    wxMutexLocker lock(m_threadListMutex);
    // Setting the flag posts nothing itself: a wait begun while the list is empty gets no post
    // until some thread has registered and ended.
    m_waitingForThreads = waiting;
}

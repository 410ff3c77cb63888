#pragma once

#include "gxFileDownloader.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <atomic>
#include <thread>

class wxButton;
class wxEventLoopBase;
class wxGauge;
class wxStaticText;

// A fetch (gxFileDownloader::Fetch) on a thread of its own, while a small window shows how far
// it got and offers Cancel. The program's other windows take no input meanwhile, but the
// user-interface thread goes on handling events: windows are drawn, timers run and the user can
// cancel. The fetch gives up at the deadline of the fetch options. User-interface thread only.
class gxFetchProgress : public wxDialog
{
public:
    // Fetches url into the file at path and returns what the fetch came to. The window shows up
    // only when the fetch takes longer than a moment.
    static gxFetchResult Run(wxWindow* parent, const wxString& title, const wxString& url,
                             const wxString& path);

private:
    gxFetchProgress(wxWindow* parent, const wxString& title, const wxString& url);
    ~gxFetchProgress() override;

    gxFetchResult Wait(const wxString& url, const wxString& path);
    void OnTick(wxTimerEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void Cancel();

    wxGauge* m_gauge = nullptr;
    wxStaticText* m_amount = nullptr;
    wxButton* m_cancel = nullptr;
    wxTimer m_ticker;
    gxFetchControl m_control;
    // Set by the worker as its last step; the result is read only after the worker ended.
    std::atomic<bool> m_done{false};
    gxFetchResult m_result = gxFetchResult::NoConnection;
    std::thread m_worker;
    wxEventLoopBase* m_loop = nullptr;
};

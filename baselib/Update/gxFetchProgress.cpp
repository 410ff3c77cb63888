/*
 * Runs a download on a worker thread while a nested event loop keeps the user interface alive.
 * Wait starts the thread, the timer and the loop; the ticks read the amounts from m_control, and
 * once the worker has set m_done a tick ends the loop, after which Wait joins the thread and reads
 * m_result. Cancelling only leaves a request in m_control, so the window stays until the worker
 * has ended.
 */
#include "gxFetchProgress.h"

#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{
// How often the window looks at the fetch; also how long a fetch runs before it shows.
constexpr int kTickMs = 100;
constexpr int kGaugeRange = 1000;
constexpr int kWidth = 420;

wxString AmountText(std::uint64_t received, std::uint64_t expected)
{
    const wxString got = wxFileName::GetHumanReadableSize(wxULongLong(received));
    if (expected == 0)
        return got;
    return wxString::Format(_("%s of %s"), got,
                            wxFileName::GetHumanReadableSize(wxULongLong(expected)));
}
} // namespace

gxFetchProgress::gxFetchProgress(wxWindow* parent, const wxString& title, const wxString& url)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_ticker(this)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, wxString::Format(_("Downloading %s"), url),
                                wxDefaultPosition, wxSize(kWidth, -1), wxST_ELLIPSIZE_MIDDLE),
               0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 15);
    m_gauge = new wxGauge(this, wxID_ANY, kGaugeRange, wxDefaultPosition, wxSize(kWidth, -1));
    sizer->Add(m_gauge, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 15);
    m_amount = new wxStaticText(this, wxID_ANY, AmountText(0, 0));
    sizer->Add(m_amount, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 15);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    sizer->Add(m_cancel, 0, wxALIGN_RIGHT | wxALL, 15);
    SetSizerAndFit(sizer);
    CentreOnParent();

    Bind(wxEVT_TIMER, &gxFetchProgress::OnTick, this);
    Bind(wxEVT_BUTTON, &gxFetchProgress::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &gxFetchProgress::OnClose, this);
}

gxFetchProgress::~gxFetchProgress()
{
    // Still joinable only when Wait was left early, by an exception for instance. Destroying a
    // joinable std::thread ends the program, and the worker still uses members of this object.
    if (m_worker.joinable())
    {
        m_control.Cancel();
        m_worker.join();
    }
}

gxFetchResult gxFetchProgress::Run(wxWindow* parent, const wxString& title, const wxString& url,
                                   const wxString& path)
{
    gxFetchProgress progress(parent, title, url);
    return progress.Wait(url, path);
}

gxFetchResult gxFetchProgress::Wait(const wxString& url, const wxString& path)
{
    // The url and path are captured as copies but the dialog as a pointer, so the dialog must
    // outlive the thread.
    m_worker = std::thread([this, url, path] {
        m_result = gxFileDownloader::Fetch(url, path, &m_control);
        m_done = true;
    });
    m_ticker.Start(kTickMs);
    {
        const wxWindowDisabler others(this);
        wxGUIEventLoop loop;
        m_loop = &loop;
        loop.Run();
        m_loop = nullptr;
    }
    m_ticker.Stop();
    m_worker.join();
    return m_result;
}

void gxFetchProgress::OnTick(wxTimerEvent& /*event*/)
{
    // A fetch that is done before the first tick ends the loop here, so its window never shows.
    if (m_done)
    {
        // Under a dialog opened meanwhile, the loop ends at a later tick, after the dialog.
        if (m_loop && wxEventLoopBase::GetActive() == m_loop)
            m_loop->Exit();
        return;
    }
    if (!IsShown())
        Show();
    // Keeps the "Cancelling..." text from being overwritten while the worker winds down.
    if (m_control.IsCancelled())
        return;
    const std::uint64_t received = m_control.Received();
    const std::uint64_t expected = m_control.Expected();
    // Multiplying before dividing keeps the fraction: 5 of 20 bytes give 5 * 1000 / 20 = 250. The
    // min holds the gauge at its end when more arrives than was announced.
    if (expected > 0)
        m_gauge->SetValue(static_cast<int>(std::min(received, expected) * kGaugeRange / expected));
    else
        m_gauge->Pulse();
    m_amount->SetLabel(AmountText(received, expected));
}

void gxFetchProgress::OnCancel(wxCommandEvent& /*event*/)
{
    Cancel();
}

void gxFetchProgress::OnClose(wxCloseEvent& event)
{
    // Closing must not destroy the window: it lives on the stack of Run, and the worker is using
    // it.
    if (event.CanVeto())
        event.Veto();
    Cancel();
}

void gxFetchProgress::Cancel()
{
    m_control.Cancel();
    m_cancel->Disable();
    m_amount->SetLabel(_("Cancelling..."));
}

/*
 * Shows a web page in a tab and decides when it may be fetched. The button, the Enter key, an
 * allowed tab click and an immediate opening first go through Opened, which ends the waiting and
 * allows the host, and then reach the browser through Navigate. Navigate makes the browser view
 * when there is none and reuses it afterwards. The view reports back to OnPageLoaded and
 * OnPageError, and the latter starts the retries.
 */
#include "krWebview.h"
#include "krWebBrowser.h"

#include "CustomControls/krButton.h"
#include "KorvidObjects/krGlobals.h"
#include "TabPanel/krTabInfo.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uri.h>

#include <cstdio>
#include <set>
#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(krWebview, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(krWebview, wxPanel)
    EVT_BUTTON(krWebview::ID_LOAD, krWebview::OnLoad)
    EVT_TEXT_ENTER(krWebview::ID_URL, krWebview::OnEnter)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
int Scaled(int size)
{
    return static_cast<int>(size * g_ContentScaleFactor);
}

// The hosts whose pages a restored tab loads without asking.
std::set<wxString>& AllowedHosts()
{
    // Shared by all tabs, so a host allowed in one tab loads without a question in the others.
    static std::set<wxString> hosts;
    return hosts;
}
} // namespace

krWebview::krWebview() = default;

krWebview::krWebview(wxWindow* parent, int id, const wxString& url, const wxString& name,
                     Opening opening)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_url = new wxTextCtrl(this, ID_URL, wxEmptyString, wxDefaultPosition,
                           wxSize(wxDefaultCoord, Scaled(20)), wxTE_PROCESS_ENTER | wxNO_BORDER);
    row->Add(m_url, 1, wxEXPAND | wxALL, 3);
    auto* load = new krButton(this, ID_LOAD, "Load", wxSize(Scaled(35), Scaled(20)));
    row->Add(load, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    m_url->ChangeValue(url);
    mainSizer->Add(row, 0, wxEXPAND, 0);
    SetName(name);
    // Navigate adds the view to GetSizer(), so the sizer has to be set before it runs.
    SetSizer(mainSizer);
    if (opening == Opening::WhenClicked)
    {
        m_waiting = url;
        return;
    }
    Opened(url);
    Navigate(url);
    // An empty url counts as no load, so the next LoadURL does not take it for one it replaces.
    m_loading = !url.empty();
}

wxString krWebview::WithScheme(const wxString& url)
{
    return url.StartsWith("http") ? url : "http://" + url;
}

wxString krWebview::RetryAfterError(const wxString& url)
{
    wxString failed = url;
    if (failed.EndsWith("/"))
        failed = failed.BeforeLast('/');
    if (failed.StartsWith("file"))
        return "http://www." + failed.AfterLast('/');
    if (failed.StartsWith("http://"))
        return "https:" + failed.AfterFirst('/');
    return wxString();
}

void krWebview::LoadURL(const wxString& url)
{
    // Counts the load being replaced, so that OnPageError can swallow its failure instead of
    // retrying it.
    if (m_loading)
        ++m_superseded;
    m_loading = true;
    Navigate(WithScheme(url));
}

void krWebview::Navigate(const wxString& url)
{
    if (m_browser)
    {
        krWebBrowser::LoadURL(m_browser, url);
        return;
    }
    krWebBrowser::Events events;
    events.error = [this](const wxString& failed) { OnPageError(failed); };
    events.loaded = [this](const wxString& loaded) { OnPageLoaded(loaded); };
    m_browser = krWebBrowser::Create(this, url, std::move(events));
    if (!m_browser)
        return;
    // The view is made after the panel was laid out, so Layout has to give it its place now.
    GetSizer()->Add(m_browser, 1, wxEXPAND, 0);
    Layout();
}

wxString krWebview::HostOf(const wxString& url)
{
    // wxURI finds no server in a text without a scheme, hence the prefix: "Example.com:8080/a"
    // gives "example.com:8080". With the port in the key, each port of a host is allowed
    // separately.
    const wxURI uri(url.Contains("://") ? url : "http://" + url);
    wxString host = uri.GetServer().Lower();
    if (uri.HasPort())
        host << ":" << uri.GetPort();
    return host;
}

void krWebview::ForgetAllowedHosts()
{
    AllowedHosts().clear();
}

void krWebview::Opened(const wxString& url)
{
    m_waiting.clear();
    if (!url.empty())
        AllowedHosts().insert(HostOf(url));
}

bool krWebview::AllowedByUser(const wxString& url)
{
    const wxString host = HostOf(url);
    if (AllowedHosts().count(host) > 0)
        return true;
    const wxString where = host.empty() ? _("this computer") : host;
    wxMessageDialog question(
        this,
        wxString::Format(_("This tab shows a page of %s:\n%s\n\nLoad pages of %s?"), where, url,
                         where),
        _("Web Page"), wxYES_NO | wxICON_QUESTION);
    // The answer is not stored here: after a yes OnTabClicked calls Opened, after a no the page
    // keeps waiting and the next click asks again.
    return question.ShowModal() == wxID_YES;
}

void krWebview::OnTabClicked()
{
    if (!IsWaiting())
        return;
    // A copy, because Opened clears m_waiting before it reads its argument.
    const wxString url = m_waiting;
    if (!AllowedByUser(url))
        return;
    Opened(url);
    m_loading = true;
    Navigate(url);
}

void krWebview::GetTabInfo(krTabInfo& tab) const
{
    const wxClassInfo* info = GetClassInfo();
    tab.Type = info && info->GetClassName() ? wxString(info->GetClassName()) : wxString();
    tab.Name = GetName();
    // The field already holds the restored URL of a waiting page, so that is reported before any
    // load. A default-constructed panel has no field and gives an empty URL.
    tab.URL = m_url ? m_url->GetValue() : wxString();
}

void krWebview::OnLoad(wxCommandEvent& /*event*/)
{
    Opened(m_url->GetValue());
    LoadURL(m_url->GetValue());
}

void krWebview::OnEnter(wxCommandEvent& /*event*/)
{
    Opened(m_url->GetValue());
    LoadURL(m_url->GetValue());
}

void krWebview::OnPageError(const wxString& url)
{
    std::fputs((url + "\n").utf8_str(), stdout);
    // The browser reports a load that a newer one replaced as failed: only the newest is tried
    // again, so that the page asked for last is the one that stays.
    if (m_superseded > 0)
    {
        --m_superseded;
        return;
    }
    m_loading = false;
    const wxString retry = RetryAfterError(url);
    if (!retry.empty())
        LoadURL(retry);
}

void krWebview::OnPageLoaded(const wxString& url)
{
    m_loading = false;
    m_url->ChangeValue(url);
}

#pragma once

#include <wx/panel.h>
#include <wx/string.h>

class wxTextCtrl;
struct krTabInfo;

// A tab that shows a web page: a URL field and a "Load" button above the GUI library's web
// view. A failed http load is tried once more over https.
//
// A tab the user opens loads its page at once. A tab restored from a file (a show's or a
// layout's tabs) fetches nothing until the user asks: a click on its tab loads its page, after
// the user allowed the page's host when it is not allowed yet; Load and Enter load at once.
// Hosts are allowed for the rest of the run, by that answer or by any page the user loaded.
// User-interface thread only.
class krWebview : public wxPanel
{
public:
    enum
    {
        ID_URL = 6000,
        ID_LOAD = 6001
    };

    // When the page of a new tab is loaded.
    enum class Opening
    {
        Now,        // the user opened the tab
        WhenClicked // restored from a file
    };

    // Only for creation by class name: a panel not yet created, as GTK makes no window without
    // a parent.
    krWebview();
    // Shows url as given in the URL field and loads it as given (a restored URL is not
    // corrected), now or when the user clicks the tab.
    krWebview(wxWindow* parent, int id, const wxString& url, const wxString& name,
              Opening opening = Opening::Now);

    // Loads a URL the user typed or a retry made: one that does not start with "http" gets
    // "http://" in front. The URL field is left alone; it follows the loaded page.
    void LoadURL(const wxString& url);
    void GetTabInfo(krTabInfo& tab) const;

    // The user clicked the tab: a page still waiting is loaded, asking first whether its host
    // may be loaded when it is not allowed yet. Does nothing once a page was loaded.
    void OnTabClicked();
    // Whether the page waits for the user.
    bool IsWaiting() const { return !m_waiting.empty(); }

    // What the browser view reports: a page failed to load (tried again once as https), or a
    // page was loaded (the URL field follows it).
    void OnPageError(const wxString& url);
    void OnPageLoaded(const wxString& url);

    // The text LoadURL loads for url.
    static wxString WithScheme(const wxString& url);
    // The URL to try after url failed to load, before LoadURL adds a scheme; empty when url is
    // not tried again (an https URL, among others).
    static wxString RetryAfterError(const wxString& url);
    // The host of a URL, lower case, with its port when it names one; a URL without a scheme
    // is read as an http one. Empty for a URL without a host (a file URL).
    static wxString HostOf(const wxString& url);
    // Forgets every host allowed in this run.
    static void ForgetAllowedHosts();

protected:
    // The browser view loads url, made with url as its first page when there is none yet; a
    // test sees here what would be loaded.
    virtual void Navigate(const wxString& url);

private:
    void OnLoad(wxCommandEvent& event);
    void OnEnter(wxCommandEvent& event);
    // The user asked for a page: it no longer waits, and its host is allowed.
    void Opened(const wxString& url);
    bool AllowedByUser(const wxString& url);

    wxTextCtrl* m_url = nullptr;
    // The browser view (krWebBrowser), made with the first page.
    wxWindow* m_browser = nullptr;
    // The restored URL while its page waits for the user; empty once a page was asked for.
    wxString m_waiting;
    // Whether a load is under way, and how many loads newer ones replaced before they ended.
    bool m_loading = false;
    int m_superseded = 0;

    wxDECLARE_DYNAMIC_CLASS(krWebview);
    wxDECLARE_EVENT_TABLE();
};

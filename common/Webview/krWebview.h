#pragma once

#include <wx/panel.h>
#include <wx/string.h>

class wxTextCtrl;
class wxWebView;
class wxWebViewEvent;
struct krTabInfo;

// A tab that shows a web page: a URL field and a "Load" button above the GUI library's web
// view. A failed http load is tried once more over https. User-interface thread only.
class krWebview : public wxPanel
{
public:
    enum
    {
        ID_URL = 6000,
        ID_LOAD = 6001
    };

    // Only for creation by class name: a panel not yet created, as GTK makes no window without
    // a parent.
    krWebview();
    // Starts loading url as given: a restored URL is not corrected.
    krWebview(wxWindow* parent, int id, const wxString& url, const wxString& name);

    // Loads a URL the user typed or a retry made: one that does not start with "http" gets
    // "http://" in front. The URL field is left alone; it follows the loaded page.
    void LoadURL(const wxString& url);
    void GetTabInfo(krTabInfo& tab) const;

    // The text LoadURL loads for url.
    static wxString WithScheme(const wxString& url);
    // The URL to try after url failed to load, before LoadURL adds a scheme; empty when url is
    // not tried again (an https URL, among others).
    static wxString RetryAfterError(const wxString& url);

protected:
    // The browser view loads url; a test sees here what would be loaded.
    virtual void Navigate(const wxString& url);

private:
    void OnLoad(wxCommandEvent& event);
    void OnEnter(wxCommandEvent& event);
    void OnError(wxWebViewEvent& event);
    void OnLoaded(wxWebViewEvent& event);

    wxTextCtrl* m_url = nullptr;
    wxWebView* m_browser = nullptr;
    // Whether a load is under way, and how many loads newer ones replaced before they ended.
    bool m_loading = false;
    int m_superseded = 0;

    wxDECLARE_DYNAMIC_CLASS(krWebview);
    wxDECLARE_EVENT_TABLE();
};

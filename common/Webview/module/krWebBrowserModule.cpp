// The module that holds the program's one use of the GUI library's web view (krWebBrowser.h).
#include "Webview/krWebBrowser.h"

#include <wx/webview.h>

#include <utility>

// C linkage keeps the function names unmangled, as the lookup by name needs, and default
// visibility exports them even when the module is built with hidden symbols.
#define KR_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

KR_MODULE_ENTRY wxWindow* krCreateWebBrowser(wxWindow* parent, const wxString& url,
                                             krWebBrowser::Events* events)
{
    wxWebView* browser = wxWebView::New(parent, wxID_ANY, url, wxDefaultPosition, wxDefaultSize,
                                        wxWebViewBackendDefault, 0, "wxWebView");
    if (!browser)
        return nullptr;
    // Moving the handler into the lambda lets it outlive the caller's Events. The test is needed
    // because calling an empty std::function throws.
    browser->Bind(wxEVT_WEBVIEW_ERROR, [error = std::move(events->error)](wxWebViewEvent& event) {
        if (error)
            error(event.GetURL());
    });
    browser->Bind(wxEVT_WEBVIEW_LOADED,
                  [loaded = std::move(events->loaded)](wxWebViewEvent& event) {
                      if (loaded)
                          loaded(event.GetURL());
                  });
    return browser;
}

// The cast is unchecked, so browser has to be a view that krCreateWebBrowser returned.
KR_MODULE_ENTRY void krLoadWebBrowserURL(wxWindow* browser, const wxString& url)
{
    static_cast<wxWebView*>(browser)->LoadURL(url);
}

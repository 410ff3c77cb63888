#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

// The GUI library's web view, made by a module of its own (korvid_webbrowser) that is loaded
// when the first page is shown: the web engine's libraries, by far the most of what the
// program would load, are then not loaded at start. User-interface thread only.
namespace krWebBrowser
{
// What the view reports of its loads, with the URL of the page.
struct Events
{
    std::function<void(const wxString& url)> error;
    std::function<void(const wxString& url)> loaded;
};

// A web view under the parent loading url, named "wxWebView"; null when the module cannot be
// loaded (the log says why).
wxWindow* Create(wxWindow* parent, const wxString& url, Events events);
// Loads url in a view Create made.
void LoadURL(wxWindow* browser, const wxString& url);
} // namespace krWebBrowser

// The module's entry points, looked up by these names.
using krCreateWebBrowserEntry = wxWindow* (*)(wxWindow* parent, const wxString& url,
                                              krWebBrowser::Events* events);
using krLoadWebBrowserURLEntry = void (*)(wxWindow* browser, const wxString& url);
constexpr const char* kCreateWebBrowserEntry = "krCreateWebBrowser";
constexpr const char* kLoadWebBrowserURLEntry = "krLoadWebBrowserURL";

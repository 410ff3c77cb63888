#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

namespace krWebBrowser
{
struct Events;
}

// The module's entry points, looked up by these names.
using krCreateWebBrowserEntry = wxWindow* (*)(wxWindow* parent, const wxString& url,
                                              krWebBrowser::Events* events);
using krLoadWebBrowserURLEntry = void (*)(wxWindow* browser, const wxString& url);
constexpr const char* kCreateWebBrowserEntry = "krCreateWebBrowser";
constexpr const char* kLoadWebBrowserURLEntry = "krLoadWebBrowserURL";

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

// The entry points of a loaded module; both null when it could not be loaded.
struct Module
{
    krCreateWebBrowserEntry create = nullptr;
    krLoadWebBrowserURLEntry load = nullptr;
};

// The module file: beside the executable, else in the build's program folder (where the test
// programs of a build find it).
wxString ModulePath();
// Loads the module file at path and keeps it for the rest of the run (the web engine's threads
// go on until the process ends). A file that cannot be loaded or lacks an entry point gives a
// logged error and no entry points.
Module LoadModule(const wxString& path);
} // namespace krWebBrowser

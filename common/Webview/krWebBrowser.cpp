/*
 * Connects the program to the web view module at run time. The first Create or LoadURL goes
 * through Entries, which finds the file with ModulePath, loads it with LoadModule and keeps the
 * two function pointers for later calls. A failed load is kept as well, so Create then returns
 * null without trying again.
 */
#include "krWebBrowser.h"

#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

namespace
{
const char* const kModuleFile = "korvid_webbrowser.so";

// The view's entry points, the module loaded on the first call.
const krWebBrowser::Module& Entries()
{
    static const krWebBrowser::Module entries =
        krWebBrowser::LoadModule(krWebBrowser::ModulePath());
    return entries;
}
} // namespace

wxString krWebBrowser::ModulePath()
{
    const wxString beside =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/" + kModuleFile;
    if (wxFileExists(beside))
        return beside;
    return wxString(KORVID_MODULE_DIR) + "/" + kModuleFile;
}

krWebBrowser::Module krWebBrowser::LoadModule(const wxString& path)
{
    // The GUI library logs the loader's reason as well.
    wxDynamicLibrary library(path, wxDL_NOW);
    if (!library.IsLoaded())
    {
        wxLogError("The web page view cannot be shown: %s cannot be loaded.", path);
        return {};
    }
    Module module;
    module.create =
        reinterpret_cast<krCreateWebBrowserEntry>(library.RawGetSymbol(kCreateWebBrowserEntry));
    module.load =
        reinterpret_cast<krLoadWebBrowserURLEntry>(library.RawGetSymbol(kLoadWebBrowserURLEntry));
    if (!module.create || !module.load)
    {
        wxLogError("The web page view cannot be shown: %s is not the program's module.", path);
        return {};
    }
    // The library object unloads its file when destroyed, as on the return just above; detaching
    // it keeps the code that the returned pointers lead to.
    library.Detach();
    return module;
}

wxWindow* krWebBrowser::Create(wxWindow* parent, const wxString& url, Events events)
{
    const Module& module = Entries();
    // The module moves the handlers out of events during the call, so a pointer to this by-value
    // parameter is enough.
    return module.create ? module.create(parent, url, &events) : nullptr;
}

void krWebBrowser::LoadURL(wxWindow* browser, const wxString& url)
{
    if (const Module& module = Entries(); module.load)
        module.load(browser, url);
}

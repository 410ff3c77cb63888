#include "krWebBrowser.h"

#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#ifdef KORVID_WEB_BROWSER_LINKED
extern "C" wxWindow* krCreateWebBrowser(wxWindow* parent, const wxString& url,
                                        krWebBrowser::Events* events);
extern "C" void krLoadWebBrowserURL(wxWindow* browser, const wxString& url);
#endif

namespace
{
// The module's entry points.
struct Module
{
    krCreateWebBrowserEntry create = nullptr;
    krLoadWebBrowserURLEntry load = nullptr;
};

#ifdef KORVID_WEB_BROWSER_LINKED
// A sanitized build has the module's code linked in (common/CMakeLists.txt).
const Module* LoadedModule()
{
    static const Module linked = {krCreateWebBrowser, krLoadWebBrowserURL};
    return &linked;
}
#else
const char* const kModuleFile = "korvid_webbrowser.so";

// The module beside the executable, else in the build's program folder (where the test
// programs of a build find it).
wxString ModulePath()
{
    const wxString beside =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/" + kModuleFile;
    if (wxFileExists(beside))
        return beside;
    return wxString(KORVID_MODULE_DIR) + "/" + kModuleFile;
}

// Loads the module on the first call. Once loaded it stays for the rest of the run: the web
// engine's threads go on until the process ends.
const Module* LoadedModule()
{
    static Module module;
    static bool tried = false;
    if (tried)
        return module.create ? &module : nullptr;
    tried = true;
    const wxString path = ModulePath();
    wxDynamicLibrary library;
    if (!library.Load(path, wxDL_NOW))
    {
        wxLogError("The web page view cannot be shown: %s cannot be loaded.", path);
        return nullptr;
    }
    const auto create =
        reinterpret_cast<krCreateWebBrowserEntry>(library.GetSymbol(kCreateWebBrowserEntry));
    const auto load =
        reinterpret_cast<krLoadWebBrowserURLEntry>(library.GetSymbol(kLoadWebBrowserURLEntry));
    if (!create || !load)
    {
        wxLogError("The web page view cannot be shown: %s is not the program's module.", path);
        return nullptr;
    }
    library.Detach();
    module = {create, load};
    return &module;
}
#endif
} // namespace

wxWindow* krWebBrowser::Create(wxWindow* parent, const wxString& url, Events events)
{
    const Module* module = LoadedModule();
    return module ? module->create(parent, url, &events) : nullptr;
}

void krWebBrowser::LoadURL(wxWindow* browser, const wxString& url)
{
    if (const Module* module = LoadedModule())
        module->load(browser, url);
}

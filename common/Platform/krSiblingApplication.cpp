#include "krSiblingApplication.h"

#include <wx/filefn.h>
#include <wx/utils.h>

#include <glib.h>

bool krSiblingApplication::Start(const wxString& bundleName)
{
    wxString name = bundleName;
    bundleName.EndsWith(".app", &name);
    wxPathList path;
    path.AddEnvList("PATH");
    const wxString executable = path.FindAbsoluteValidPath(name);
    if (executable.empty() || !wxIsExecutable(executable))
        return false;
    // GLib leaves the application to run on its own and reaps nothing later: no handler of
    // child processes is installed in the program.
    const wxScopedCharBuffer file = executable.fn_str();
    char* argv[] = {const_cast<char*>(file.data()), nullptr};
    return g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr,
                         nullptr);
}

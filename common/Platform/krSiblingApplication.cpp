#include "krSiblingApplication.h"

#include <wx/filefn.h>
#include <wx/utils.h>

bool krSiblingApplication::Start(const wxString& bundleName)
{
    wxString name = bundleName;
    name.EndsWith(".app", &name);
    wxPathList path;
    path.AddEnvList("PATH");
    const wxString executable = path.FindAbsoluteValidPath(name);
    if (executable.empty() || !wxIsExecutable(executable))
        return false;
    return wxExecute("\"" + executable + "\"", wxEXEC_ASYNC) > 0;
}

#include "krPlatform.h"

#include <wx/filename.h>
#include <wx/font.h>
#include <wx/stdpaths.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <gtk/gtk.h>
#include <sched.h>

namespace krPlatform
{
wxString GetResourcesDir()
{
    wxString dir;
    if (wxGetEnv("KORVID_RESOURCES", &dir) && !dir.empty())
        return dir;
    const wxFileName beside(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(),
                            wxEmptyString);
    const wxString local = beside.GetPath() + "/Resources";
    if (wxFileName::DirExists(local))
        return local;
    return wxStandardPaths::Get().GetResourcesDir();
}

void ForceDarkAppearance()
{
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
}

bool AddPrivateFont(const wxString& path)
{
    return wxFileName::FileExists(path) && wxFont::AddPrivateFont(path);
}

bool HasDisplay()
{
    wxString value;
    return (wxGetEnv("DISPLAY", &value) && !value.empty()) ||
           (wxGetEnv("WAYLAND_DISPLAY", &value) && !value.empty());
}

void SetThreadPriority(wxThread* thread, unsigned int priority)
{
    // Worker threads run under the normal scheduler, whose only priority is 0.
    if (sched_get_priority_max(SCHED_OTHER) > sched_get_priority_min(SCHED_OTHER))
        thread->SetPriority(priority);
}
} // namespace krPlatform

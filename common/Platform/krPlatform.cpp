/*
 * Serves desktop requests from environment variables, wxWidgets, GTK and Linux system calls, and
 * caches nothing here between calls. Closing menus and dialogs walks GTK's toplevel windows, sorts
 * the shown ones through two helpers and cancels those that match. Thread priority goes straight
 * to the kernel, and the value it granted is read back.
 */
#include "krPlatform.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/stdpaths.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <gtk/gtk.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace
{
// Calls visit with every window of the display that is shown, menus' own windows among them.
template <class Visit>
void ForEachShownWindow(Visit visit)
{
    GList* windows = gtk_window_list_toplevels();
    for (GList* entry = windows; entry; entry = entry->next)
    {
        if (gtk_widget_get_visible(GTK_WIDGET(entry->data)))
            visit(GTK_WINDOW(entry->data));
    }
    g_list_free(windows);
}

// The menu a pop-up window shows; null for other windows.
GtkMenuShell* MenuIn(GtkWindow* window)
{
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
    return child && GTK_IS_MENU(child) ? GTK_MENU_SHELL(child) : nullptr;
}

// A modal dialog of the toolkit's own: a message box, or a file, folder or colour chooser,
// which wxWidgets does not list among its windows.
bool IsModalToolkitDialog(GtkWindow* window)
{
    return GTK_IS_DIALOG(window) && gtk_window_get_modal(window);
}
} // namespace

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
    // GTK has no default settings object without a display; the request is then dropped.
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
}

bool AddPrivateFont(const wxString& path)
{
    return wxFileName::FileExists(path) && wxFont::AddPrivateFont(path);
}

wxString GetStateDir()
{
    wxString folder;
    if (!wxGetEnv("XDG_STATE_HOME", &folder) || !wxIsAbsolutePath(folder))
        folder = wxFileName::GetHomeDir() + "/.local/state";
    return folder + "/Rozivod4";
}

bool HasDisplay()
{
    wxString value;
    return (wxGetEnv("DISPLAY", &value) && !value.empty()) ||
           (wxGetEnv("WAYLAND_DISPLAY", &value) && !value.empty());
}

int SetCurrentThreadPriority(unsigned int priority)
{
    constexpr int kStep = 5;
    constexpr int kMaxNice = 10;
    // The division drops the remainder towards zero: 70 gives (50 - 70) / 5 = -4, 53 still gives
    // 0, and a priority above 100 counts as 100, giving -10.
    const int asked =
        std::clamp((wxPRIORITY_DEFAULT - static_cast<int>(std::min(priority, 100u))) / kStep,
                   -kMaxNice, kMaxNice);
    // Linux keeps a nice value per thread, so the kernel's thread id leaves the process's other
    // threads as they were.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    // -1 is both a valid nice value and getpriority's error return; errno, cleared first, tells
    // them apart.
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (errno != 0)
        return 0;
    if (setpriority(PRIO_PROCESS, thread, asked) != 0)
    {
        // A refused raise: the unprivileged may go as high as nice 20 - RLIMIT_NICE.
        rlimit limit{};
        if (getrlimit(RLIMIT_NICE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
            return current;
        // A limit of 25 allows nice 20 - 25 = -5, so a thread at 0 that asks for -10 settles at
        // -5; with a limit of 20 it stays at 0.
        const int allowed = 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40));
        if (allowed >= current || setpriority(PRIO_PROCESS, thread, std::max(asked, allowed)) != 0)
            return current;
    }
    return getpriority(PRIO_PROCESS, thread);
}

bool IsInsideNestedEventLoop()
{
    // The depth is 0 outside a dispatch, 1 in a main-loop handler and 2 in a handler run by a
    // dialog which that one opened.
    return g_main_depth() > 1;
}

void CloseMenusAndToolkitDialogs()
{
    ForEachShownWindow([](GtkWindow* window) {
        if (GtkMenuShell* menu = MenuIn(window))
            gtk_menu_shell_cancel(menu);
        else if (IsModalToolkitDialog(window))
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
    });
}

} // namespace krPlatform

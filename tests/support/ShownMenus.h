#pragma once

#include <gtk/gtk.h>

#include <vector>

namespace krTest
{
// The menus on the screen (a pop-up menu has a window of its own).
inline std::vector<GtkMenuShell*> ShownMenus()
{
    std::vector<GtkMenuShell*> menus;
    GList* windows = gtk_window_list_toplevels();
    for (GList* entry = windows; entry; entry = entry->next)
    {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(entry->data));
        if (gtk_widget_get_visible(GTK_WIDGET(entry->data)) && child && GTK_IS_MENU(child))
            menus.push_back(GTK_MENU_SHELL(child));
    }
    g_list_free(windows);
    return menus;
}
} // namespace krTest

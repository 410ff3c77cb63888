#pragma once

#include "TestSupport.h"

#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <vector>

namespace krLogTest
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

inline std::vector<GtkDialog*> ShownFileChoosers()
{
    std::vector<GtkDialog*> choosers;
    GList* windows = gtk_window_list_toplevels();
    for (GList* entry = windows; entry; entry = entry->next)
    {
        if (gtk_widget_get_visible(GTK_WIDGET(entry->data)) &&
            GTK_IS_FILE_CHOOSER_DIALOG(entry->data))
            choosers.push_back(GTK_DIALOG(entry->data));
    }
    g_list_free(windows);
    return choosers;
}

// The centre of the menu's item at the position, on the screen.
inline wxPoint ItemCentre(GtkMenuShell* menu, int position)
{
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    GtkWidget* item = GTK_WIDGET(g_list_nth_data(items, static_cast<guint>(position)));
    g_list_free(items);
    GtkAllocation area;
    gtk_widget_get_allocation(item, &area);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(item), &x, &y);
    return {x + area.x + area.width / 2, y + area.y + area.height / 2};
}

// How "Export Log", the menu's second item, is chosen.
enum class Pick
{
    Click,
    Keys
};

// What the user sees after opening the log's menu: each menu that opens, each file dialog.
// The first menu gets "Export Log" chosen; the file dialog is cancelled, or, with a folder to
// save in, answered with the name "Show log" there. Any later menu is counted and closed, so
// that it cannot hold the test.
class MenuWatch
{
public:
    explicit MenuWatch(Pick pick, const wxString& saveIn = wxString())
        : m_pick(pick), m_saveIn(saveIn)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        m_timer.Start(10);
    }

    // Pumps until a file dialog was answered, then a second more for whatever would open
    // again; false when no dialog came.
    bool WaitForTheDialogAndAfter() const
    {
        const bool answered = krTest::PumpEventsUntil([this] { return dialogs > 0; }, 5000);
        krTest::PumpEventsUntil([] { return false; }, 1000);
        return answered;
    }

    int menus = 0;
    int dialogs = 0;

private:
    void Look()
    {
        const std::vector<GtkMenuShell*> shown = ShownMenus();
        if (!shown.empty() && !m_menuShown)
        {
            ++menus;
            if (menus == 1)
                ChooseExport(shown[0]);
            else
                gtk_menu_shell_cancel(shown[0]);
        }
        m_menuShown = !shown.empty();
        const std::vector<GtkDialog*> choosers = ShownFileChoosers();
        if (!choosers.empty() && !m_dialogShown)
            ++dialogs;
        m_dialogShown = !choosers.empty();
        // The dialog may let an answer pass while it is busy; it gets one until it closes.
        if (!choosers.empty())
            Answer(choosers[0]);
    }

    void ChooseExport(GtkMenuShell* menu)
    {
        if (m_pick == Pick::Click)
        {
            m_input.MouseMove(ItemCentre(menu, 1));
            m_input.MouseClick();
            return;
        }
        m_input.Char(WXK_DOWN);
        m_input.Char(WXK_DOWN);
        m_input.Char(WXK_RETURN);
    }

    // A save waits until the dialog shows the folder.
    void Answer(GtkDialog* chooser) const
    {
        if (m_saveIn.empty())
        {
            gtk_dialog_response(chooser, GTK_RESPONSE_CANCEL);
            return;
        }
        auto* files = GTK_FILE_CHOOSER(chooser);
        gchar* folder = gtk_file_chooser_get_current_folder(files);
        const bool inTheFolder = folder && wxString::FromUTF8(folder) == m_saveIn;
        g_free(folder);
        if (!inTheFolder)
        {
            gtk_file_chooser_set_current_folder(files, m_saveIn.utf8_str());
            return;
        }
        gtk_file_chooser_set_current_name(files, "Show log");
        gtk_dialog_response(chooser, GTK_RESPONSE_ACCEPT);
    }

    Pick m_pick;
    wxString m_saveIn;
    wxTimer m_timer;
    wxUIActionSimulator m_input;
    bool m_menuShown = false;
    bool m_dialogShown = false;
};

// A press and release of the display's right button at the point of the list's client area.
inline void RightClick(const wxListCtrl& list, const wxPoint& at)
{
    wxUIActionSimulator pointer;
    pointer.MouseMove(list.ClientToScreen(at));
    krTest::PumpEvents();
    pointer.MouseClick(wxMOUSE_BTN_RIGHT);
}

// The centre of the list's row, in the list's client area.
inline wxPoint RowCentre(const wxListCtrl& list, long row)
{
    wxRect rect;
    list.GetItemRect(row, rect);
    return {rect.x + 100, rect.y + rect.height / 2};
}
} // namespace krLogTest

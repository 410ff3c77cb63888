#pragma once

#include "ShownMenus.h"

#include <wx/string.h>
#include <wx/timer.h>

#include <gtk/gtk.h>

#include <vector>

namespace krTest
{
// What a pop-up menu showed: each item's label ("-" for a separator), whether it could be
// chosen, its check mark and the labels of its submenu.
struct ShownItem
{
    wxString label;
    bool enabled;
    bool checked;
    std::vector<wxString> submenu;
};

// Watches for the next pop-up menu on the screen, records its items and then chooses the item
// at pick (or closes the menu for -1), as a click on it would. A menu that opens after the
// first is left to the test.
class PopupMenuWatch
{
public:
    explicit PopupMenuWatch(int pick) : m_pick(pick)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        m_timer.Start(10);
    }

    std::vector<ShownItem> items;
    int menus = 0;

private:
    void Look()
    {
        if (menus > 0)
            return;
        const std::vector<GtkMenuShell*> shown = ShownMenus();
        if (shown.empty())
            return;
        ++menus;
        Handle(shown.front());
    }

    static wxString Label(GtkWidget* item)
    {
        const gchar* label = gtk_menu_item_get_label(GTK_MENU_ITEM(item));
        return wxString::FromUTF8(label ? label : "");
    }

    static std::vector<wxString> SubmenuLabels(GtkWidget* item)
    {
        std::vector<wxString> labels;
        GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item));
        if (!submenu)
            return labels;
        GList* children = gtk_container_get_children(GTK_CONTAINER(submenu));
        for (GList* entry = children; entry; entry = entry->next)
            labels.push_back(Label(GTK_WIDGET(entry->data)));
        g_list_free(children);
        return labels;
    }

    void Handle(GtkMenuShell* menu)
    {
        GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
        GtkWidget* chosen = nullptr;
        int position = 0;
        for (GList* entry = children; entry; entry = entry->next, ++position)
        {
            GtkWidget* item = GTK_WIDGET(entry->data);
            if (GTK_IS_SEPARATOR_MENU_ITEM(item))
            {
                items.push_back({"-", false, false, {}});
                continue;
            }
            const bool checked = GTK_IS_CHECK_MENU_ITEM(item) &&
                                 gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item));
            items.push_back(
                {Label(item), gtk_widget_get_sensitive(item) != 0, checked, SubmenuLabels(item)});
            if (position == m_pick)
                chosen = item;
        }
        g_list_free(children);
        if (chosen)
            gtk_menu_shell_activate_item(menu, chosen, TRUE);
        else
            gtk_menu_shell_cancel(menu);
    }

    int m_pick;
    wxTimer m_timer;
};

inline std::vector<wxString> Labels(const std::vector<ShownItem>& items)
{
    std::vector<wxString> labels;
    for (const ShownItem& item : items)
        labels.push_back(item.label);
    return labels;
}

// One flag of each item.
inline std::vector<bool> Flags(const std::vector<ShownItem>& items, bool ShownItem::*flag)
{
    std::vector<bool> flags;
    for (const ShownItem& item : items)
        flags.push_back(item.*flag);
    return flags;
}

inline std::vector<bool> Checks(const std::vector<ShownItem>& items)
{
    return Flags(items, &ShownItem::checked);
}

inline std::vector<bool> Enabled(const std::vector<ShownItem>& items)
{
    return Flags(items, &ShownItem::enabled);
}
} // namespace krTest

#pragma once

#include "ContextMenuWatch.h"
#include "ShownMenus.h"
#include "TabDrag.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

namespace krTest
{
// The widget's centre on the screen.
inline wxPoint WidgetCentre(GtkWidget* widget)
{
    GtkAllocation area;
    gtk_widget_get_allocation(widget, &area);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    return {x + area.x + area.width / 2, y + area.y + area.height / 2};
}

// Opens the frame's menu with a click of the display's pointer on its title, as a user does;
// the menu on the screen, or null.
inline GtkMenuShell* OpenMenuBarMenu(wxFrame& frame, const wxString& titleText)
{
    wxMenuBar* bar = frame.GetMenuBar();
    auto* handle = static_cast<GtkWidget*>(bar->GetHandle());
    EXPECT_TRUE(GTK_IS_MENU_BAR(handle));
    if (!GTK_IS_MENU_BAR(handle))
        return nullptr;
    GList* titles = gtk_container_get_children(GTK_CONTAINER(handle));
    auto* title = GTK_WIDGET(g_list_nth_data(titles, static_cast<guint>(bar->FindMenu(titleText))));
    g_list_free(titles);
    EXPECT_TRUE(MoveMouseTo(WidgetCentre(title)));
    wxUIActionSimulator().MouseClick();
    if (!PumpEventsUntil([] { return ShownMenus().size() == 1; }, 5000))
        return nullptr;
    return ShownMenus().front();
}

// The frame's menu item picked with the pointer, as a user does.
inline void ChooseMenuBarItem(wxFrame& frame, const wxString& titleText, const wxString& label)
{
    GtkMenuShell* menu = OpenMenuBarMenu(frame, titleText);
    ASSERT_NE(menu, nullptr) << titleText;
    GtkWidget* item = ItemLabelled(menu, label);
    ASSERT_NE(item, nullptr) << label;
    ASSERT_TRUE(MoveMouseTo(WidgetCentre(item)));
    wxUIActionSimulator().MouseClick();
    EXPECT_TRUE(PumpEventsUntil([] { return ShownMenus().empty(); }, 5000));
    PumpEvents();
}
} // namespace krTest

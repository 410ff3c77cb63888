#pragma once

#include <gtk/gtk.h>

#include <wx/toplevel.h>

namespace krTest
{
// What the window manager sends when the user clicks a window's close box: the window
// system's delete event, queued for the event loop as it comes from the display.
inline void PressCloseBox(wxTopLevelWindow& window)
{
    GdkWindow* shown = gtk_widget_get_window(window.GetHandle());
    if (!shown)
        return;
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(shown));
    event->any.send_event = TRUE;
    gdk_event_put(event);
    gdk_event_free(event);
}
} // namespace krTest

/*
 * Turns off overlay scrolling on the window's native GTK widget; null windows and widgets that do
 * not scroll are skipped.
 */
#include "krScrollBars.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace krPlatform
{
void ShowScrollBarsBesideContent(wxWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (widget && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}
} // namespace krPlatform

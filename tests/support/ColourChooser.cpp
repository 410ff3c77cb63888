/*
 * Puts a colour into the dialog's GTK widget, which may be either of two kinds.
 */
#include "ColourChooser.h"

#include <gtk/gtk.h>

namespace krTest
{
void PickInDialog(wxColourDialog& dialog, const wxColour& colour)
{
    // GTK takes channels from 0 to 1, so 255 becomes 1.0; the colour is always set opaque.
    const GdkRGBA rgba = {colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
    GtkWidget* widget = dialog.GetHandle();
    if (GTK_IS_COLOR_CHOOSER(widget))
    {
        gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(widget), &rgba);
        return;
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* selection =
        gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(widget));
    gtk_color_selection_set_current_rgba(GTK_COLOR_SELECTION(selection), &rgba);
    G_GNUC_END_IGNORE_DEPRECATIONS
}
} // namespace krTest

#pragma once

#include "TestSupport.h"

#include "DataView/gxBaseDataViewPropertyGrid.h"

#include <wx/dataview.h>

#include <gtk/gtk.h>

#include <vector>

namespace krTest
{
// What the user does to a data view, through its native tree view: the native control
// announces it as it announces the user's own clicks and keys.
class NativeDataView
{
public:
    explicit NativeDataView(gxBaseDataViewPropertyGrid& view)
        : m_view(view), m_tree(GTK_TREE_VIEW(view.GtkGetTreeView()))
    {
    }

    // A click on the top-level row: it becomes the only selected row.
    void Click(int row) const
    {
        GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
        gtk_tree_view_set_cursor(m_tree, path, nullptr, FALSE);
        gtk_tree_path_free(path);
    }
    // A click with Ctrl held: the row joins the selection.
    void AddToSelection(int row) const
    {
        GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
        gtk_tree_selection_select_path(gtk_tree_view_get_selection(m_tree), path);
        gtk_tree_path_free(path);
    }
    // A double click on the top-level row.
    void Activate(int row) const
    {
        GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
        gtk_tree_view_row_activated(m_tree, path, gtk_tree_view_get_column(m_tree, 0));
        gtk_tree_path_free(path);
    }
    // A left click on the column's header: the press that the control reports, then the
    // click that sorts.
    void ClickHeader(const wxDataViewColumn& column) const
    {
        GtkTreeViewColumn* gtkColumn = GTK_TREE_VIEW_COLUMN(column.GetGtkHandle());
        GtkWidget* button = gtk_tree_view_column_get_button(gtkColumn);
        GdkEvent* press = gdk_event_new(GDK_BUTTON_PRESS);
        press->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(button)));
        press->button.button = 1;
        press->button.time = GDK_CURRENT_TIME;
        gdk_event_set_device(press, gdk_seat_get_pointer(gdk_display_get_default_seat(
                                        gtk_widget_get_display(button))));
        gtk_widget_event(button, press);
        gdk_event_free(press);
        gtk_tree_view_column_clicked(gtkColumn);
    }
    int TopLevelRows() const
    {
        GtkTreeModel* model = gtk_tree_view_get_model(m_tree);
        return model ? gtk_tree_model_iter_n_children(model, nullptr) : 0;
    }
    // The number of rows under the top-level row.
    int ChildRows(int row) const
    {
        GtkTreeModel* model = gtk_tree_view_get_model(m_tree);
        GtkTreeIter iter;
        GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
        const bool found = model && gtk_tree_model_get_iter(model, &iter, path);
        gtk_tree_path_free(path);
        return found ? gtk_tree_model_iter_n_children(model, &iter) : 0;
    }
    // The objects of the top-level rows, in the order shown.
    std::vector<void*> TopLevelObjects() const
    {
        std::vector<void*> objects;
        for (int row = 0; row < TopLevelRows(); ++row)
        {
            GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
            objects.push_back(m_view.GTKPathToItem(path).GetID());
            gtk_tree_path_free(path);
        }
        return objects;
    }

private:
    gxBaseDataViewPropertyGrid& m_view;
    GtkTreeView* m_tree;
};
} // namespace krTest

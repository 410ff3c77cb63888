#pragma once

#include "ShownMenus.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <functional>
#include <vector>

namespace krTest
{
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

// How the menu's second item, its export, is chosen.
enum class Pick
{
    Click,
    Keys
};

// What the user sees after opening a list's context menu: each menu that opens, each file
// dialog. The first menu gets its export chosen; the file dialog is cancelled, or, with a
// folder to save in, answered with the name kSavedName there. Any later menu is counted and
// closed, so that it cannot hold the test.
class ContextMenuWatch
{
public:
    static constexpr const char* kSavedName = "Exported";

    explicit ContextMenuWatch(Pick pick, const wxString& saveIn = wxString())
        : m_pick(pick), m_saveIn(saveIn)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        m_timer.Start(10);
    }

    // Pumps until a file dialog was answered, then a second more for whatever would open
    // again; false when no dialog came.
    bool WaitForTheDialogAndAfter() const
    {
        const bool answered = PumpEventsUntil([this] { return dialogs > 0; }, 5000);
        PumpEventsUntil([] { return false; }, 1000);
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
        gtk_file_chooser_set_current_name(files, kSavedName);
        gtk_dialog_response(chooser, GTK_RESPONSE_ACCEPT);
    }

    Pick m_pick;
    wxString m_saveIn;
    wxTimer m_timer;
    wxUIActionSimulator m_input;
    bool m_menuShown = false;
    bool m_dialogShown = false;
};

// The menu's item with the label; null when it has none.
inline GtkWidget* ItemLabelled(GtkMenuShell* menu, const wxString& label)
{
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    GtkWidget* found = nullptr;
    for (GList* entry = items; entry && !found; entry = entry->next)
        if (GTK_IS_MENU_ITEM(entry->data))
        {
            const gchar* text = gtk_menu_item_get_label(GTK_MENU_ITEM(entry->data));
            if (text && wxString::FromUTF8(text) == label)
                found = GTK_WIDGET(entry->data);
        }
    g_list_free(items);
    return found;
}

// The labels of the menu's items, in order, separators left out.
inline std::vector<wxString> MenuLabels(GtkMenuShell* menu)
{
    std::vector<wxString> labels;
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* entry = items; entry; entry = entry->next)
        if (GTK_IS_MENU_ITEM(entry->data) && !GTK_IS_SEPARATOR_MENU_ITEM(entry->data))
        {
            const gchar* text = gtk_menu_item_get_label(GTK_MENU_ITEM(entry->data));
            labels.push_back(text ? wxString::FromUTF8(text) : wxString());
        }
    g_list_free(items);
    return labels;
}

// Each menu that opens, as its items' labels; every menu is closed as soon as it is seen. A
// menu is told from the next by a mark on its own object, so that one that opens right as the
// previous one closes, perhaps at the same address, counts too.
class MenuRecorder
{
public:
    MenuRecorder()
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        m_timer.Start(10);
    }

    // Pumps until a menu opened, then a second more for whatever would open again; false when
    // none came.
    bool WaitForAMenuAndAfter() const
    {
        const bool opened = PumpEventsUntil([this] { return !menus.empty(); }, 5000);
        PumpEventsUntil([] { return false; }, 1000);
        return opened;
    }

    std::vector<std::vector<wxString>> menus;

private:
    void Look()
    {
        for (GtkMenuShell* menu : ShownMenus())
        {
            if (g_object_get_data(G_OBJECT(menu), kSeen))
                continue;
            g_object_set_data(G_OBJECT(menu), kSeen, GINT_TO_POINTER(1));
            menus.push_back(MenuLabels(menu));
            gtk_menu_shell_cancel(menu);
        }
    }

    static constexpr const char* kSeen = "krTestMenuRecorded";
    wxTimer m_timer;
};

// Activates the item of the label in the first menu that opens, as a click on it does; a menu
// without it is closed.
class MenuItemPick
{
public:
    explicit MenuItemPick(const wxString& label) : m_label(label)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        m_timer.Start(10);
    }

    bool picked = false;

private:
    void Look()
    {
        const std::vector<GtkMenuShell*> shown = ShownMenus();
        if (shown.empty() || picked)
            return;
        picked = true;
        GtkWidget* item = ItemLabelled(shown[0], m_label);
        if (!item)
        {
            ADD_FAILURE() << "the menu has no item " << m_label;
            gtk_menu_shell_cancel(shown[0]);
            return;
        }
        gtk_menu_shell_activate_item(shown[0], item, TRUE);
    }

    wxString m_label;
    wxTimer m_timer;
};

// A press and release of the display's right button at the point of the list's client area.
inline void RightClick(const wxListCtrl& list, const wxPoint& at)
{
    wxUIActionSimulator pointer;
    pointer.MouseMove(list.ClientToScreen(at));
    PumpEvents();
    pointer.MouseClick(wxMOUSE_BTN_RIGHT);
}

// Shows the list on the screen with the keyboard focus in the window given.
inline ::testing::AssertionResult ShowWithFocusIn(const wxListCtrl& list, wxWindow& focus)
{
    if (!PumpEventsUntil([&] { return list.IsShownOnScreen(); }))
        return ::testing::AssertionFailure() << "the list is not on the screen";
    focus.SetFocus();
    if (!PumpEventsUntil([&] { return focus.HasFocus(); }))
        return ::testing::AssertionFailure() << "the focus did not arrive";
    PumpEventsUntil([] { return false; }, 300);
    return ::testing::AssertionSuccess();
}

// Opens the menu as open does, picks its export and answers the real file dialog as
// ContextMenuWatch does: the menu comes up once, the dialog once.
inline void ExpectOneMenuAndOneDialog(const std::function<void()>& open, Pick pick,
                                      const wxString& saveIn = wxString())
{
    // The file dialog asks the modal hooks twice; both times it is shown for real.
    ModalAnswers::Push(wxID_NONE);
    ModalAnswers::Push(wxID_NONE);
    {
        ContextMenuWatch watch(pick, saveIn);
        open();
        EXPECT_TRUE(watch.WaitForTheDialogAndAfter());
        EXPECT_EQ(watch.menus, 1);
        EXPECT_EQ(watch.dialogs, 1);
    }
    ModalAnswers::Clear();
}

// A window with a text field, as of another pane, above the pane that makePane makes in it.
class WindowWithAField
{
public:
    WindowWithAField(const wxString& title, const std::function<wxWindow*(wxFrame*)>& makePane)
        : m_frame(new wxFrame(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(600, 400))),
          m_field(new wxTextCtrl(m_frame, wxID_ANY))
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_field, 0, wxEXPAND);
        sizer->Add(makePane(m_frame), 1, wxEXPAND);
        m_frame->SetSizer(sizer);
    }
    ~WindowWithAField() { delete m_frame; }
    WindowWithAField(const WindowWithAField&) = delete;
    WindowWithAField& operator=(const WindowWithAField&) = delete;

    void Show()
    {
        m_frame->Show();
        m_frame->Raise();
    }
    wxTextCtrl& Field() { return *m_field; }

private:
    wxFrame* m_frame;
    wxTextCtrl* m_field;
};

// The centre of the list's row, in the list's client area.
inline wxPoint RowCentre(const wxListCtrl& list, long row)
{
    wxRect rect;
    list.GetItemRect(row, rect);
    return {rect.x + 100, rect.y + rect.height / 2};
}
} // namespace krTest

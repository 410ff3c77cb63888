#include "LogTestSupport.h"
#include "TestSupport.h"

#include "Log/krLog.h"
#include "Log/krLogList.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <vector>

using namespace krLogTest;

namespace
{
// The menus on the screen (a pop-up menu has a window of its own).
std::vector<GtkMenuShell*> ShownMenus()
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

std::vector<GtkDialog*> ShownFileChoosers()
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
wxPoint ItemCentre(GtkMenuShell* menu, int position)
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

// What the user sees after a right-click on the log: each menu that opens, each file dialog.
// The first menu gets "Export Log" clicked, the dialog is cancelled; any later menu is counted
// and closed, so that it cannot hold the test.
class ScreenWatch
{
public:
    ScreenWatch()
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        m_timer.Start(10);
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
            {
                m_pointer.MouseMove(ItemCentre(shown[0], 1));
                m_pointer.MouseClick();
            }
            else
                gtk_menu_shell_cancel(shown[0]);
        }
        m_menuShown = !shown.empty();
        for (GtkDialog* chooser : ShownFileChoosers())
        {
            ++dialogs;
            gtk_dialog_response(chooser, GTK_RESPONSE_CANCEL);
        }
    }

    wxTimer m_timer;
    wxUIActionSimulator m_pointer;
    bool m_menuShown = false;
};

// A right-click on a row of the log, "Export Log" from its menu, the file dialog cancelled:
// the menu must not come up once more by itself after the dialog has closed, where nobody
// asked for it and nobody closes it (it would hold up a quit). The click, the menu and the
// dialog are real, in a list that has no current row yet, as in a fresh process.
TEST(krLogContextMenuTest, TheMenuOpensOnceForARightClickWhoseExportIsCancelled)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Log test", wxPoint(50, 50), wxSize(600, 400));
    g_Log = new krLog(frame, 6058);
    Sender node("Stage Left", "Network Item", "ZYR Korvid node8");
    for (int line = 0; line < 40; ++line)
        g_Log->AddToLog("Node found", &node, false);
    frame->Show();
    frame->Raise();
    ASSERT_TRUE(krTest::PumpEventsUntil([&] { return g_Log->GetList()->IsShownOnScreen(); }));
    krTest::PumpEventsUntil([] { return false; }, 300);

    // The file dialog asks the modal hooks twice; both times it is shown for real.
    krTest::ModalAnswers::Push(wxID_NONE);
    krTest::ModalAnswers::Push(wxID_NONE);
    {
        ScreenWatch watch;
        wxUIActionSimulator pointer;
        krLogList& list = *g_Log->GetList();
        pointer.MouseMove(list.ClientToScreen(wxPoint(100, list.GetClientSize().y / 2)));
        krTest::PumpEvents();
        pointer.MouseClick(wxMOUSE_BTN_RIGHT);
        EXPECT_TRUE(krTest::PumpEventsUntil([&] { return watch.dialogs > 0; }, 5000));
        // Whatever would open again has had its chance.
        krTest::PumpEventsUntil([] { return false; }, 1000);
        EXPECT_EQ(watch.menus, 1);
        EXPECT_EQ(watch.dialogs, 1);
    }
    krTest::ModalAnswers::Clear();
    delete frame;
    g_Log = nullptr;
}
} // namespace

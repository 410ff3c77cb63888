// A technician's whole way with layouts, in the main window with its sockets, threads and
// timer: panels and tabs arranged, one tab dragged out with the real pointer, the arrangement
// stored on a digit, recalled, and found again with the show.
#include "../../../baselib/Wizard/WizardTestSupport.h"
#include "../MainFrameTestSupport.h"
#include "ContextMenuWatch.h"
#include "DialogScript.h"
#include "LoopbackHttpServer.h"
#include "MenuBarClicks.h"
#include "TabDrag.h"
#include "TestSupport.h"

#include "Chat/krChatPanel.h"
#include "Dialogs/krStringAndOptionsDialog.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "List/gxBaseListPropertyGrid.h"
#include "List/krFilterList.h"
#include "Socket/krZyrNetBroadcast.h"
#include "Filter/gxFilterComboCtrl.h"
#include "TabPanel/krLayout.h"
#include "TabPanel/krTabPanel.h"
#include "Webview/krWebview.h"
#include "Wizards/krNewTabWizard.h"

#include <wx/aui/framemanager.h>
#include <wx/menu.h>
#include <wx/sstream.h>
#include <wx/uiaction.h>
#include <wx/xml/xml.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <initializer_list>

namespace mainFrameTest
{
namespace
{
class MainFrameLayoutsTest : public MainFrameTest
{
protected:
    void Send(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
        krTest::PumpEvents();
    }

    // Add Panel, its wizard finished with what it proposes: a fixture list.
    void AddPanelThroughTheWizard()
    {
        krTest::ModalAnswers::Push(wxID_NONE);
        wxTheApp->CallAfter([] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* wizard = dynamic_cast<krTabPanelWizard*>(window))
                {
                    EXPECT_EQ(wizard->GetTitle(), "Create new Panel");
                    while (wizard->IsModal())
                        wizardTest::Press(wizard, wxID_FORWARD);
                    return;
                }
            ADD_FAILURE() << "no new-tab wizard open";
        });
        Send(6010);
    }

    krTabPanel* Panel(const wxString& name)
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* panel = dynamic_cast<krTabPanel*>(window->FindWindow(name)))
                if (panel->GetName() == name)
                    return panel;
        return nullptr;
    }

    // Every tab panel as its description writes it, sorted: the panels with their tabs, the
    // selected and flex tabs, and where the panels and the window stand.
    std::vector<wxString> Arrangement()
    {
        krLayout probe(&frame->GetPaneManager(), "probe");
        std::vector<wxString> panels;
        for (const std::unique_ptr<krTabPanelInfo>& panel : probe.GetPanelInfos())
        {
            wxXmlDocument document;
            auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "TabbedPanel");
            document.SetRoot(root);
            panel->SaveToXml(root);
            wxStringOutputStream text;
            document.Save(text, 0);
            panels.push_back(text.GetString());
        }
        std::sort(panels.begin(), panels.end());
        return panels;
    }

    static krTabInfo PlanWithPresets()
    {
        krTabInfo plan;
        plan.Type = "krFilterCanvas";
        plan.Name = "Rig";
        plan.Zoom = 1.5f;
        plan.GridSize = 50;
        plan.Presets[7] = {"Back", "", 100, 200.5f, 0.5f};
        plan.Presets[2] = {"Front", "Front*", 0.125f, -4, 2};
        return plan;
    }

    static krTabInfo UniverseListWithColumns()
    {
        krTabInfo list;
        list.Type = "krFilterList";
        list.Name = "Stage universes";
        list.Filter = "GenericDescription==Universe";
        list.ColumnNames.Add("Name");
        list.ColumnNames.Add("ID");
        list.ColumnSizes.Add(120);
        list.ColumnSizes.Add(60);
        return list;
    }

    // A press and release of the display's left button over the page's tab.
    static void ClickTab(krTabPanel& panel, int page)
    {
        ASSERT_TRUE(krTest::MoveMouseTo(krTest::TabCentre(panel, page)));
        wxUIActionSimulator().MouseClick();
        krTest::PumpEventsUntil([&] { return panel.GetSelection() == page; }, 2000);
    }

    // Clicks every tab of the panel but the add-tab page, from the last to the first, and
    // tells which click did not show its page.
    static void ExpectEveryTabShowsItsPageWhenClicked(krTabPanel& panel)
    {
        ASSERT_GE(panel.GetPageCount(), 3u) << "tabs to click";
        for (int page = static_cast<int>(panel.GetPageCount()) - 2; page >= 0; --page)
        {
            ClickTab(panel, page);
            EXPECT_EQ(panel.GetSelection(), page) << "a click on " << panel.GetPageText(page);
            EXPECT_TRUE(panel.GetPage(page)->IsShownOnScreen()) << panel.GetPageText(page);
        }
    }

    // The centre of the widget on the screen.
    // The labels of the menu's items as GTK shows them.
    static std::vector<wxString> Labels(GtkMenuShell* menu)
    {
        std::vector<wxString> labels;
        GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
        for (GList* entry = items; entry; entry = entry->next)
        {
            const gchar* label = gtk_menu_item_get_label(GTK_MENU_ITEM(entry->data));
            labels.push_back(wxString::FromUTF8(label ? label : ""));
        }
        g_list_free(items);
        return labels;
    }

    GtkMenuShell* OpenMenu(const wxString& titleText)
    {
        return krTest::OpenMenuBarMenu(*frame, titleText);
    }

    // The Layout menu opened as a user does; its "Load Layout" item, or null.
    GtkWidget* OpenLayoutMenu()
    {
        GtkMenuShell* menu = OpenMenu("Layout");
        return menu ? krTest::ItemLabelled(menu, "Load Layout") : nullptr;
    }

    void ChooseMenuItem(const wxString& titleText, const wxString& label)
    {
        krTest::ChooseMenuBarItem(*frame, titleText, label);
    }

    wxAuiPaneInfo& Pane(const wxString& name) { return frame->GetPaneManager().GetPane(name); }

    // The chat pane's entry of the current layout's perspective in a saved show.
    static wxString SavedChatPane(const wxString& show)
    {
        wxXmlDocument document;
        if (!document.Load(show))
            return wxString();
        for (wxXmlNode* section = document.GetRoot()->GetChildren(); section;
             section = section->GetNext())
        {
            if (section->GetName() != "CurrentLayout")
                continue;
            wxXmlNode* layout = section->GetChildren();
            for (wxXmlNode* child = layout ? layout->GetChildren() : nullptr; child;
                 child = child->GetNext())
                if (child->GetName() == "Perspective")
                    for (const wxString& part : wxSplit(child->GetAttribute("Info"), '|', '\\'))
                        if (part.StartsWith("name=Chat;"))
                            return part;
        }
        return wxString();
    }

    // The chat pane made to float where and as large as the test says, in a show saved to
    // the path; the pane is hidden again before saving unless shown is set.
    void SaveShowWithFloatingChat(const wxString& show, bool shown)
    {
        ChooseMenuItem("View", "Show Chat Panel");
        ASSERT_NE(g_ChatPanel, nullptr);
        wxAuiManager& manager = frame->GetPaneManager();
        manager.GetPane("Chat").Float().FloatingPosition(320, 260).FloatingSize(460, 190);
        manager.Update();
        krTest::PumpEvents();
        if (!shown)
        {
            manager.GetPane("Chat").Hide();
            manager.Update();
        }
        ASSERT_TRUE(frame->SaveFile(show, false));
    }

    // Layout > Load Layout opened as a user does: a click on the menu's title, then the
    // pointer rests on the submenu's item. The submenu on the screen, or null.
    GtkMenuShell* OpenLoadLayoutMenu()
    {
        GtkWidget* load = OpenLayoutMenu();
        if (!load)
            return nullptr;
        EXPECT_TRUE(krTest::MoveMouseTo(krTest::WidgetCentre(load)));
        GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(load));
        if (!krTest::PumpEventsUntil([&] { return gtk_widget_get_mapped(submenu); }, 5000))
            return nullptr;
        return GTK_MENU_SHELL(submenu);
    }

    static void CloseMenus()
    {
        for (GtkMenuShell* menu : krTest::ShownMenus())
            gtk_menu_shell_cancel(menu);
        krTest::PumpEventsUntil([] { return krTest::ShownMenus().empty(); }, 2000);
    }

    // The labels of the "Load Layout" submenu's items as the window holds them, with their
    // accelerators.
    std::vector<wxString> LoadLayoutItems()
    {
        wxMenuBar* bar = frame->GetMenuBar();
        wxMenuItem* item = bar->FindItem(bar->FindMenuItem("Layout", "Load Layout"));
        std::vector<wxString> labels;
        for (const wxMenuItem* layout : item->GetSubMenu()->GetMenuItems())
            labels.push_back(wxString::Format("%d %s", layout->GetId(), layout->GetItemLabel()));
        return labels;
    }

    krLayout* PoolLayout(const wxString& name, int shortcut)
    {
        auto* layout = new krLayout(&frame->GetPaneManager(), name);
        layout->ShortcutProperty().SetValue(shortcut);
        g_Pool->PushBack(layout, true, false);
        return layout;
    }

    krTest::TempDir files;
};

// Clicking the label of a tab of the main panel used to leave the page that was shown: the
// panel took the tab row's notice of the click as its own and so never let the notebook change
// the page. Only "+" worked, and a layout stored on one tab kept the user on that tab.
TEST_F(MainFrameLayoutsTest, ClickingATabOfTheMainPanelShowsItsPageAlsoAfterALayout)
{
    StartSettled();
    frame->SetSize(100, 80, 1200, 700);
    for (unsigned int id = 1; id <= 3; ++id)
    {
        auto* universe = new krUniverse;
        universe->IDProperty().SetValue(id);
        g_Pool->PushBack(universe, true, false);
    }
    krTabPanel* main = frame->GetMainTabPanel();
    ASSERT_NE(main, nullptr);
    main->AddTab(UniverseListWithColumns(), krTabPanel::kAppend);
    main->AddTab(PlanWithPresets(), krTabPanel::kAppend);
    krTabInfo items;
    items.Type = "krFilterList";
    items.Name = "Items";
    items.Filter = "GenericDescription==Network Item";
    main->AddTab(items, krTabPanel::kAppend);
    krTest::PumpEvents();
    ExpectEveryTabShowsItsPageWhenClicked(*main);

    // "+" runs the new-tab wizard; cancelled, the page shown before stays.
    krTest::ModalAnswers::Clear();
    krTest::ModalAnswers::Push(wxID_CANCEL);
    ClickTab(*main, static_cast<int>(main->GetPageCount()) - 1);
    krTest::PumpEventsUntil([] { return !krTest::ModalAnswers::Seen().empty(); }, 2000);
    ASSERT_EQ(krTest::ModalAnswers::Seen().size(), 1u);
    EXPECT_TRUE(krTest::ModalAnswers::Seen().front().StartsWith("Create new tab"));
    EXPECT_EQ(main->GetSelection(), 0);

    // A layout stored with the plan shown, applied over the built-in arrangement.
    const size_t pages = main->GetPageCount();
    const int plan = main->GetPageIndex(main->FindWindow("Rig"));
    ClickTab(*main, plan);
    krLayout stage(&frame->GetPaneManager(), "Stage");
    frame->LoadDefaultLayout(-1);
    stage.Load(&frame->GetPaneManager());
    krTest::PumpEvents();
    main = frame->GetMainTabPanel();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->GetPageCount(), pages);
    EXPECT_EQ(main->GetSelection(), plan);
    ExpectEveryTabShowsItsPageWhenClicked(*main);
}

// The layouts are offered by name, each on the digit of its shortcut, in the menu a user opens;
// the submenu used to hold "Load Layout #0" to "#9" whatever layouts the show had.
TEST_F(MainFrameLayoutsTest, LoadLayoutListsTheLayoutsByNameAndLoadsThePickedOne)
{
    StartSettled();
    frame->SetSize(100, 80, 1200, 700);
    EXPECT_TRUE(LoadLayoutItems().empty());
    GtkWidget* load = OpenLayoutMenu();
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(gtk_widget_is_sensitive(load)) << "nothing to load in a new show";
    CloseMenus();

    krTabPanel* main = frame->GetMainTabPanel();
    main->AddTab(UniverseListWithColumns(), krTabPanel::kAppend);
    krTest::PumpEvents();
    krLayout* stage = PoolLayout("Stage", 3);
    const std::vector<wxString> stageArrangement = Arrangement();
    main->AddTab(PlanWithPresets(), krTabPanel::kAppend);
    krTest::PumpEvents();
    PoolLayout("Front of house", 0);
    PoolLayout("Spare", -1);
    PoolLayout("Second stage", 3);
    EXPECT_EQ(LoadLayoutItems(),
              (std::vector<wxString>{"6065 Front of house\tCtrl-0", "6068 Stage\tCtrl-3"}));

    // A name changed in the grid reaches the pool without a notice: the menu shows it when it
    // opens.
    stage->NameProperty().SetValue("Stage left");
    GtkMenuShell* shown = OpenLoadLayoutMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Labels(shown), (std::vector<wxString>{"Front of house", "Stage left"}));
    GtkWidget* pick = krTest::ItemLabelled(shown, "Stage left");
    ASSERT_NE(pick, nullptr);
    ASSERT_TRUE(krTest::MoveMouseTo(krTest::WidgetCentre(pick)));
    wxUIActionSimulator().MouseClick();
    EXPECT_TRUE(krTest::PumpEventsUntil([] { return krTest::ShownMenus().empty(); }, 5000));
    krTest::PumpEvents();
    EXPECT_EQ(Arrangement(), stageArrangement);

    // A layout removed goes from the menu, the first with the same digit takes its place.
    g_Pool->Remove(stage, true, true, true);
    EXPECT_EQ(LoadLayoutItems(),
              (std::vector<wxString>{"6065 Front of house\tCtrl-0", "6068 Second stage\tCtrl-3"}));

    // The layouts of a show that is opened.
    const wxString show = files.File("Layouts.krl");
    ASSERT_TRUE(frame->SaveFile(show, false));
    krTest::ModalAnswers::Push(wxID_NO); // keep no layouts
    ASSERT_TRUE(frame->OpenFile(wxString()));
    EXPECT_TRUE(LoadLayoutItems().empty());
    ASSERT_TRUE(frame->OpenFile(show));
    EXPECT_EQ(LoadLayoutItems(),
              (std::vector<wxString>{"6065 Front of house\tCtrl-0", "6068 Second stage\tCtrl-3"}));
}

TEST_F(MainFrameLayoutsTest, AnArrangementStoredOnADigitComesBackWithItAndWithTheShow)
{
    StartSettled();
    frame->SetSize(100, 80, 1200, 700);
    for (unsigned int id = 1; id <= 20; ++id)
    {
        auto* universe = new krUniverse;
        universe->IDProperty().SetValue(id);
        g_Pool->PushBack(universe, true, false);
    }

    AddPanelThroughTheWizard();
    krTabPanel* second = Panel("1");
    ASSERT_NE(second, nullptr) << "Add Panel made panel 1";
    second->AddTab(PlanWithPresets(), krTabPanel::kAppend);
    second->AddTab(UniverseListWithColumns(), krTabPanel::kAppend);
    krTest::PumpEvents();
    krTest::DragTab(*second, second->GetPageIndex(second->FindWindow("Stage universes")),
                    wxPoint(1450, 900));
    krTabPanel* dragged = Panel("2");
    ASSERT_NE(dragged, nullptr) << "the list opened in floating panel 2";
    krTabPanel* main = frame->GetMainTabPanel();
    krTabInfo items;
    items.Type = "krFilterList";
    items.Name = "Items";
    items.Filter = "GenericDescription==Network Item";
    main->AddTab(items, krTabPanel::kFlex);
    main->SetSelection(2);
    krTest::PumpEvents();
    const std::vector<wxString> arranged = Arrangement();
    ASSERT_EQ(arranged.size(), 3u);
    const wxPoint floatingPlace = wxGetTopLevelParent(dragged)->GetPosition();

    krTest::DialogScript<krStringAndOptionsDialog> newLayout([](krStringAndOptionsDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "New Layout");
        dialog.GetTextField()->SetValue("Stage");
        dialog.GetChoice()->SetStringSelection("Cmd + 3");
        return wxID_OK;
    });
    Send(6064);
    EXPECT_EQ(newLayout.calls, 1);

    Send(6063); // the built-in arrangement
    EXPECT_EQ(Panel("1"), nullptr);
    EXPECT_EQ(Panel("2"), nullptr);
    EXPECT_NE(Arrangement(), arranged);

    Send(6065 + 3);
    EXPECT_EQ(Arrangement(), arranged);
    ASSERT_NE(Panel("2"), nullptr);
    wxWindow* floatingFrame = wxGetTopLevelParent(Panel("2"));
    EXPECT_EQ(floatingFrame->GetPosition(), floatingPlace);
    EXPECT_EQ(floatingFrame->GetBackgroundColour(), vuRorozer4AriveZavavu::GetBackgroundColor());
    EXPECT_EQ(floatingFrame->GetForegroundColour(), vuRorozer4AriveZavavu::GetForegroundColor());

    const wxString show = files.File("Stage.krl");
    ASSERT_TRUE(frame->SaveFile(show, false));
    krTest::ModalAnswers::Push(wxID_NO); // keep no layouts
    ASSERT_TRUE(frame->OpenFile(wxString()));
    krTest::PumpEvents();
    EXPECT_EQ(Panel("1"), nullptr) << "a new show has the built-in arrangement";
    ASSERT_TRUE(frame->OpenFile(show));
    krTest::PumpEvents();
    EXPECT_EQ(Arrangement(), arranged) << "the show's current layout";

    gxObjectWithPropertiesPool layouts;
    g_Pool->GetFilteredPool(&layouts, "GenericDescription==Layout");
    ASSERT_EQ(layouts.size(), 1u);
    auto* stage = dynamic_cast<krLayout*>(layouts.front());
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->NameProperty().GetValue(), "Stage");
    EXPECT_EQ(stage->ShortcutProperty().GetValue(), 3);
    Send(6063);
    Send(6065 + 3);
    EXPECT_EQ(Arrangement(), arranged) << "the reopened show's layout on Cmd + 3";
}
// The layout list's context commands, picked in a list that the layout replaces: the panel
// holding the list goes only after the command is done (it used to be destroyed while the
// list's popup menu was still returning, which crashed).
TEST_F(MainFrameLayoutsTest, ALayoutRowsContextMenuLoadsAndUpdatesTheLayout)
{
    StartSettled();
    krTabInfo layoutList;
    layoutList.Type = "krFilterList";
    layoutList.Name = "Layouts";
    layoutList.Filter = "GenericDescription==Layout";
    frame->GetMainTabPanel()->AddTab(layoutList, krTabPanel::kAppend);
    auto* stage = new krLayout(&frame->GetPaneManager(), "Stage");
    g_Pool->PushBack(stage, true, false);
    const std::vector<wxString> stored = Arrangement();
    frame->GetMainTabPanel()->AddTab(UniverseListWithColumns(), krTabPanel::kAppend);
    krTest::PumpEvents();

    // The main panel's layout list, on the screen.
    const auto shownLayoutList = [this]() -> krFilterList* {
        krTabPanel* main = frame->GetMainTabPanel();
        auto* list = dynamic_cast<krFilterList*>(main->FindWindow("Layouts"));
        if (!list)
            return nullptr;
        main->SetSelection(static_cast<size_t>(main->GetPageIndex(list)));
        krTest::PumpEventsUntil([&] { return list->IsShownOnScreen(); });
        return list;
    };
    krFilterList* list = shownLayoutList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetListCtrl()->GetItemCount(), 1);
    {
        krTest::MenuItemPick item("Load Layout");
        krTest::RightClick(*list->GetListCtrl(), wxPoint(20, 40));
        EXPECT_TRUE(krTest::PumpEventsUntil([&] { return item.picked; }, 5000));
        krTest::PumpEventsUntil([] { return false; }, 300);
    }
    EXPECT_EQ(Arrangement(), stored);

    // The other command, as the menu delivers a pick to the list.
    const auto pick = [&](int id) {
        krFilterList* shown = shownLayoutList();
        ASSERT_NE(shown, nullptr);
        std::unique_ptr<wxMenu> menu(shown->CreateContextMenu());
        ASSERT_NE(menu->FindItem(id), nullptr);
        wxCommandEvent picked(wxEVT_MENU, id);
        shown->ProcessWindowEvent(picked);
        krTest::PumpEvents();
    };
    frame->GetMainTabPanel()->AddTab(UniverseListWithColumns(), krTabPanel::kAppend);
    shownLayoutList();
    const std::vector<wxString> extended = Arrangement();
    pick(krLayout::kUpdateLayoutId);
    frame->GetMainTabPanel()->AddTab(UniverseListWithColumns(), krTabPanel::kAppend);
    ASSERT_NE(Arrangement(), extended);
    pick(krLayout::kLoadLayoutId);
    EXPECT_EQ(Arrangement(), extended);
}

// Opening a show whose layout holds a web tab used to make the program fetch the tab's page at
// once, unasked. The page is now fetched only after the user clicked the tab and allowed the
// host.
TEST_F(MainFrameLayoutsTest, AWebTabOfAnOpenedShowFetchesNothingUntilItsTabIsClicked)
{
    krTest::LoopbackHttpServer device;
    ASSERT_TRUE(device.IsListening());
    device.Serve("/setup", "<html><body>Setup</body></html>");
    krWebview::ForgetAllowedHosts();
    StartSettled();
    frame->SetSize(100, 80, 1200, 700);
    krTabInfo web;
    web.Type = "krWebview";
    web.Name = "Dimmer rack";
    web.URL = wxString::FromUTF8(device.Url("/setup"));
    frame->GetMainTabPanel()->AddTab(web, krTabPanel::kAppend);
    frame->GetMainTabPanel()->SetSelection(0);
    krTest::PumpEvents();
    const wxString show = files.File("Web.krl");
    ASSERT_TRUE(frame->SaveFile(show, false));
    ASSERT_TRUE(frame->OpenFile(wxString()));
    krTest::PumpEvents();
    ASSERT_EQ(frame->GetMainTabPanel()->FindWindow("Dimmer rack"), nullptr) << "a new show";
    krTest::ModalAnswers::Clear();

    ASSERT_TRUE(frame->OpenFile(show));
    krTest::PumpEvents();
    krTabPanel* main = frame->GetMainTabPanel();
    ASSERT_NE(main, nullptr);
    auto* tab = dynamic_cast<krWebview*>(main->FindWindow("Dimmer rack"));
    ASSERT_NE(tab, nullptr) << "the show's layout has the web tab";
    EXPECT_TRUE(tab->IsWaiting());
    EXPECT_EQ(tab->FindWindow("wxWebView"), nullptr) << "no browser view to fetch anything";
    EXPECT_TRUE(device.Requests().empty());
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());

    krTest::ModalAnswers::Push(wxID_YES);
    ClickTab(*main, main->GetPageIndex(tab));
    EXPECT_TRUE(krTest::PumpEventsUntil([&] { return !device.Requests().empty(); }, 15000));

    ASSERT_EQ(krTest::ModalAnswers::Seen().size(), 1u);
    EXPECT_TRUE(krTest::ModalAnswers::Seen().back().StartsWith(
        "Web Page: This tab shows a page of " + wxString::FromUTF8(device.HostAndPort())));
    ASSERT_FALSE(device.Requests().empty());
    EXPECT_EQ(device.Requests().front(), "/setup");
    EXPECT_FALSE(tab->IsWaiting());
    krWebview::ForgetAllowedHosts();
}
} // namespace

// The chat pane, hidden at start, is built only when it is first shown. A chat that comes in
// before is not lost: it builds the pane's panel hidden, and the View menu then shows it there.
TEST_F(MainFrameLayoutsTest, AChatReceivedBeforeTheChatPaneWasShownIsInItWhenTheViewMenuShowsIt)
{
    StartSettled();
    ASSERT_TRUE(Pane("Chat").IsOk());
    EXPECT_FALSE(Pane("Chat").IsShown());
    EXPECT_EQ(g_ChatPanel, nullptr) << "not built at start";

    UdpSender otherCopy;
    ASSERT_TRUE(otherCopy.Send(
        krZyrNetBroadcast::PackChat("Focus on 12", 4, krZyrNetBroadcast::kChatMessage, "Stage"),
        kZyrnetWirePort));
    ASSERT_TRUE(PumpUntil([] { return g_ChatPanel && g_ChatPanel->GetList()->GetItemCount(); }));
    EXPECT_FALSE(Pane("Chat").IsShown()) << "a chat does not open the pane";
    EXPECT_FALSE(g_ChatPanel->IsShown());

    ChooseMenuItem("View", "Show Chat Panel");
    EXPECT_TRUE(Pane("Chat").IsShown());
    EXPECT_EQ(Pane("Chat").window, g_ChatPanel);
    EXPECT_TRUE(PumpUntil([] { return g_ChatPanel->GetList()->IsShownOnScreen(); }));
    ASSERT_EQ(g_ChatPanel->GetList()->GetItemCount(), 1);
    EXPECT_EQ(g_ChatPanel->GetCell(0, krChatPanel::COLUMN_SENDER), "Stage");
    EXPECT_EQ(g_ChatPanel->GetCell(0, krChatPanel::COLUMN_MESSAGE), "Focus on 12");
}

// A show's layout that shows the chat pane, opened in a window that never built it: the chat
// panel is built and stands where and as large as the layout says.
TEST_F(MainFrameLayoutsTest, AChatPaneFirstShownByAnOpenedShowsLayoutTakesItsSavedPlace)
{
    const wxString show = files.File("Chat.krl");
    StartSettled();
    SaveShowWithFloatingChat(show, true);
    const wxString saved = SavedChatPane(show);
    ASSERT_TRUE(saved.Contains("floatx=320;floaty=260;floatw=460;floath=190")) << saved;
    DestroyFrame();

    StartSettled();
    ASSERT_EQ(g_ChatPanel, nullptr);
    ASSERT_TRUE(frame->OpenFile(show));
    ASSERT_TRUE(PumpUntil([] { return g_ChatPanel && g_ChatPanel->IsShownOnScreen(); }));
    krTest::PumpEvents();
    const wxAuiPaneInfo& chat = Pane("Chat");
    EXPECT_EQ(chat.window, g_ChatPanel);
    EXPECT_TRUE(chat.IsShown());
    ASSERT_TRUE(chat.IsFloating());
    ASSERT_NE(chat.frame, nullptr);
    EXPECT_EQ(chat.frame->GetPosition(), wxPoint(320, 260));
    EXPECT_EQ(chat.frame->GetSize(), wxSize(460, 190));
    EXPECT_TRUE(g_ChatPanel->GetList()->IsShownOnScreen());
    EXPECT_EQ(frame->GetPaneManager().SavePaneInfo(chat), saved);
}

// A pane never built keeps what the layout says of it: closing the program saves its entry of
// the perspective as the opened show had it.
TEST_F(MainFrameLayoutsTest, ClosingWithAChatPaneNeverBuiltSavesItsPlaceUnchanged)
{
    const wxString show = files.File("Hidden chat.krl");
    StartSettled();
    SaveShowWithFloatingChat(show, false);
    const wxString saved = SavedChatPane(show);
    ASSERT_TRUE(saved.Contains("floatx=320;floaty=260;floatw=460;floath=190")) << saved;
    DestroyFrame();

    StartSettled();
    ASSERT_TRUE(frame->OpenFile(show));
    krTest::PumpEvents();
    krUniverse::GetUniverse(9, krUNIVERSE_SACN);
    krTest::ModalAnswers::Push(wxID_YES);
    EXPECT_TRUE(frame->Close(false));
    EXPECT_EQ(g_ChatPanel, nullptr) << "never built";
    krTest::PumpEvents();
    EXPECT_FALSE(frame);
    EXPECT_NE(krTest::ReadBytes(show).find("Universe"), std::string::npos) << "saved on closing";
    EXPECT_EQ(SavedChatPane(show), saved);
}

// The first tick used to build the built-in arrangement once more over the one start-up had
// just built, before the window's first paint. Shown, laid out and ticked, the window keeps its
// tab panel and its lists.
// The page's list once the panel has made it, within five seconds; null otherwise.
krFilterList* MadeList(krTabPanel& panel, int page)
{
    krFilterList* list = nullptr;
    krTest::PumpEventsUntil(
        [&] {
            list = dynamic_cast<krFilterList*>(panel.GetPage(static_cast<size_t>(page)));
            return list != nullptr;
        },
        5000);
    return list;
}

// The tabs' full names (their windows' names), in page order; the captions may be shortened.
std::vector<wxString> TabNames(const krTabPanel& panel)
{
    std::vector<wxString> names;
    for (size_t i = 0; i + 1 < panel.GetPageCount(); ++i)
        names.push_back(panel.GetPage(i)->GetName());
    return names;
}

// Every row's cells, row after row, as the list shows them.
std::vector<wxString> RowTexts(krFilterList& list)
{
    std::vector<wxString> texts;
    gxBaseListPropertyGrid& rows = *list.GetListCtrl();
    for (long row = 0; row < rows.GetItemCount(); ++row)
        for (int column = 0; column < rows.GetColumnCount(); ++column)
            texts.push_back(rows.GetItemText(row, column));
    return texts;
}

void AddUniverses(std::initializer_list<unsigned int> ids)
{
    for (unsigned int id : ids)
    {
        auto* universe = new krUniverse;
        universe->IDProperty().SetValue(id);
        g_Pool->PushBack(universe, true, false);
    }
}

const std::vector<wxString> kStartTabs = {"Plan View", "Fixtures", "Universes", "Network Items"};

// The list tabs hidden at start are made when their tab is first clicked, and show then what a
// list made at start shows, the universes made meanwhile included.
TEST_F(MainFrameLayoutsTest, TheListTabsHiddenAtStartAreMadeWhenTheirTabIsFirstClicked)
{
    StartSettled();
    frame->SetSize(100, 80, 1200, 700);
    krTabPanel* main = frame->GetMainTabPanel();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(TabNames(*main), kStartTabs);
    EXPECT_EQ(main->GetSelection(), 3);
    EXPECT_NE(dynamic_cast<krFilterList*>(main->GetPage(3)), nullptr) << "the shown list";
    for (int hidden : {1, 2})
        EXPECT_EQ(dynamic_cast<krFilterList*>(main->GetPage(hidden)), nullptr)
            << main->GetPageText(hidden) << " made at start";
    krTabInfo atStart;
    atStart.Type = "krFilterList";
    atStart.Name = "Made at start";
    atStart.Filter = "GenericDescription==Universe";
    main->AddTab(atStart, krTabPanel::kAppend);
    auto* madeAtStart = dynamic_cast<krFilterList*>(main->FindWindow("Made at start"));
    ASSERT_NE(madeAtStart, nullptr);
    AddUniverses({3, 1, 2});
    krTest::PumpEvents();

    ClickTab(*main, 2);
    krFilterList* universes = MadeList(*main, 2);
    ASSERT_NE(universes, nullptr);
    EXPECT_EQ(universes->GetName(), "Universes");
    EXPECT_EQ(main->GetSelection(), 2);
    EXPECT_TRUE(universes->IsShownOnScreen());
    EXPECT_EQ(universes->GetListCtrl()->GetItemCount(), 3);
    EXPECT_EQ(universes->GetShownColumnLabels(), madeAtStart->GetShownColumnLabels());
    EXPECT_EQ(RowTexts(*universes), RowTexts(*madeAtStart));
    EXPECT_EQ(TabNames(*main), (std::vector<wxString>{"Plan View", "Fixtures", "Universes",
                                                      "Network Items", "Made at start"}));
    EXPECT_EQ(main->GetPageText(2), "Universes");
    ClickTab(*main, 1);
    krFilterList* fixtures = MadeList(*main, 1);
    ASSERT_NE(fixtures, nullptr);
    EXPECT_EQ(fixtures->GetFilterBar()->GetPreDefinedFilter(), "GenericDescription==Fixture");
}

// A layout stored while list tabs wait brings them back waiting, in their places and with
// their names; clicked, each is made with the rows of its objects.
TEST_F(MainFrameLayoutsTest, ALayoutStoredWithWaitingListTabsBringsThemBack)
{
    StartSettled();
    frame->SetSize(100, 80, 1200, 700);
    AddUniverses({4, 5});
    const std::vector<wxString> arranged = Arrangement();
    krLayout stage(&frame->GetPaneManager(), "Stage");
    Send(6063); // the built-in arrangement again
    stage.Load(&frame->GetPaneManager());
    krTest::PumpEvents();
    EXPECT_EQ(Arrangement(), arranged);
    krTabPanel* main = frame->GetMainTabPanel();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(TabNames(*main), kStartTabs);
    EXPECT_EQ(dynamic_cast<krFilterList*>(main->GetPage(2)), nullptr);

    ClickTab(*main, 2);
    krFilterList* universes = MadeList(*main, 2);
    ASSERT_NE(universes, nullptr);
    EXPECT_EQ(universes->GetFilterBar()->GetPreDefinedFilter(), "GenericDescription==Universe");
    EXPECT_EQ(universes->GetListCtrl()->GetItemCount(), 2);
}

TEST_F(MainFrameLayoutsTest, TheShownWindowKeepsItsStartArrangementThroughTheFirstTick)
{
    Start();
    const wxWeakRef<wxWindow> panel = Pane("0").window;
    const wxString perspective = frame->GetPaneManager().SavePerspective();
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return !StepsStartingWith("first tick").empty(); }));
    EXPECT_EQ(CountStep("first tick: default layout"), 1u);
    EXPECT_TRUE(panel) << "the tab panel was built again";
    EXPECT_EQ(Pane("0").window, panel.get());
    EXPECT_EQ(frame->GetPaneManager().SavePerspective(), perspective);
}
} // namespace mainFrameTest

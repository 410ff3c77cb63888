// The menus' keys pressed on the display while each kind of pane of the main window has the
// keyboard focus: the key travels from the pane to the menu bar and becomes its command.
#include "../ListTestSupport.h"
#include "../NodesOnFakeDevices.h"
#include "DialogScript.h"
#include "ShownMenus.h"
#include "TestSupport.h"

#include "Canvas/Canvas.h"
#include "Canvas/FilterCanvas.h"
#include "Canvas/krUniverseCanvas.h"
#include "Dialogs/krStringAndOptionsDialog.h"
#include "KorvidObjects/krUniverse.h"
#include "List/gxBaseListPropertyGrid.h"
#include "List/krFilterList.h"
#include "Object/gxUndoController.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "TabPanel/krLayout.h"
#include "TabPanel/krTabPanel.h"
#include "Tree/ResourceTree.h"

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace mainFrameTest
{
namespace
{
// A key of the menu bar: the command of its item and the key as the keyboard sends it.
struct MenuKey
{
    wxString text;
    int id;
    int key;
    int modifiers;
};

int ModifiersOf(int acceleratorFlags)
{
    return ((acceleratorFlags & wxACCEL_CTRL) ? wxMOD_CONTROL : 0) |
           ((acceleratorFlags & wxACCEL_SHIFT) ? wxMOD_SHIFT : 0) |
           ((acceleratorFlags & wxACCEL_ALT) ? wxMOD_ALT : 0);
}

void CollectKeys(const wxMenu& menu, std::vector<MenuKey>& keys)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (const wxMenu* submenu = item->GetSubMenu())
        {
            CollectKeys(*submenu, keys);
            continue;
        }
        const std::unique_ptr<wxAcceleratorEntry> accelerator(item->GetAccel());
        if (accelerator)
            keys.push_back({item->GetItemLabel().AfterFirst('\t'), item->GetId(),
                            static_cast<int>(wxTolower(accelerator->GetKeyCode())),
                            ModifiersOf(accelerator->GetFlags())});
    }
}

// Every key of every menu of the bar, in the menus' order.
std::vector<MenuKey> MenuKeys(const wxMenuBar& bar)
{
    std::vector<MenuKey> keys;
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
        CollectKeys(*bar.GetMenu(i), keys);
    return keys;
}

bool HoldsFocus(const wxWindow* window)
{
    for (const wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
        if (focus == window)
            return true;
    return false;
}

// Gives the window the keyboard focus; whether the display reports it there.
::testing::AssertionResult Focus(wxWindow* window)
{
    if (!window)
        return ::testing::AssertionFailure() << "no window";
    window->SetFocus();
    if (krTest::PumpEventsUntil([window] { return HoldsFocus(window); }))
        return ::testing::AssertionSuccess();
    const wxWindow* focus = wxWindow::FindFocus();
    return ::testing::AssertionFailure()
           << "the focus is on " << (focus ? focus->GetClassInfo()->GetClassName() : L"nothing");
}

// The key pressed and let go on the keyboard of the display.
void Press(int key, int modifiers)
{
    wxUIActionSimulator().Char(key, modifiers);
    krTest::PumpEvents();
}

template <class T>
T* FindDescendant(wxWindow* window)
{
    if (auto* found = dynamic_cast<T*>(window))
        return found;
    for (wxWindow* child : window->GetChildren())
        if (T* found = FindDescendant<T>(child))
            return found;
    return nullptr;
}

// The window shown, raised and given the display's keyboard.
::testing::AssertionResult Raised(krMainFrame& frame)
{
    frame.Show();
    frame.Raise();
    if (krTest::PumpEventsUntil([&frame] { return frame.IsActive(); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the main window did not get the keyboard";
}

constexpr int kUndo = 6087;
constexpr int kRedo = 6088;
constexpr int kSaveLayout = 6064;
constexpr int kFirstLoadLayout = 6065;

bool IsLoadLayout(int id)
{
    return id >= kFirstLoadLayout && id < kFirstLoadLayout + 10;
}

class MainFrameKeysTest : public MainFrameTest
{
protected:
    // A pane of the main window that can hold the keyboard focus: shown is the window that
    // takes it, its tab made the shown page first.
    struct Pane
    {
        const char* name;
        std::function<wxWindow*()> shown;
    };

    // What a key's command does that the test can see: set up before the key, checked after
    // it. The commands of the other keys are recorded and stopped at the window, so that the
    // wizards, choosers and questions behind them do not open; the menu tests show each id
    // reaching its handler.
    struct Effect
    {
        std::function<void(const Pane&)> before;
        std::function<void(const Pane&)> after;
    };

    void SetUp() override
    {
        MainFrameTest::SetUp();
        StartSettled();
        ASSERT_TRUE(Raised(*frame));
        universe = new krUniverse;
        universe->IDProperty().SetValue(1);
        universe->NameProperty().SetValue("Stage");
        universe->InitUniverseType();
        g_Pool->PushBack(universe, true, false);
        krTabInfo monitor;
        monitor.Type = "krUniverseCanvas";
        monitor.Name = "Monitor";
        monitor.Universe_ID = 1;
        monitor.Universe_Type = universe->GetType();
        frame->GetMainTabPanel()->AddTab(monitor, krTabPanel::kAppend);
        ASSERT_TRUE(frame->SaveFile(show, false));
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            commands.push_back(event.GetId());
            event.Skip(effects.count(event.GetId()) > 0 || IsLoadLayout(event.GetId()));
        });
    }

    void TearDown() override
    {
        MainFrameTest::TearDown();
        krTest::ModalAnswers::Clear();
    }

    // The main panel's page of the kind, made the shown page; null without one.
    template <class T>
    T* ShowPage()
    {
        krTabPanel* panel = frame->GetMainTabPanel();
        for (size_t page = 0; panel && page + 1 < panel->GetPageCount(); ++page)
            if (auto* found = dynamic_cast<T*>(panel->GetPage(page)))
            {
                panel->SetSelection(page);
                frame->Layout();
                krTest::PumpEvents();
                return found;
            }
        return nullptr;
    }

    std::vector<Pane> Panes()
    {
        return {
            {"plan view",
             [this]() -> wxWindow* {
                 auto* plan = ShowPage<krFilterCanvas>();
                 return plan ? FindDescendant<krCanvas>(plan) : nullptr;
             }},
            {"list",
             [this]() -> wxWindow* {
                 krFilterList* list = ShowList(*frame, "Universes");
                 return list ? list->GetListCtrl() : nullptr;
             }},
            {"resource tree", [this] { return FindDescendant<krResourceTree>(frame); }},
            {"property grid", [] { return g_PropertyGrid; }},
            {"universe monitor", [this] { return ShowPage<krUniverseCanvas>(); }},
        };
    }

    // The universe's name changed as one undo step, from "Stage" to the pane's name.
    void RenameAsOneStep(const Pane& pane)
    {
        universe->NameProperty().SetValue("Stage");
        g_UndoController->Clear();
        g_UndoController->AddNewUndoMark();
        g_UndoController->AddUndoProperty(&universe->NameProperty(),
                                          universe->NameProperty().GetPropertyUndoStruct());
        universe->NameProperty().SetValue(pane.name);
    }

    wxString UniverseName() const { return universe->NameProperty().GetValueString(); }

    std::map<int, Effect> Effects()
    {
        std::map<int, Effect> table;
        table[wxID_SAVE] = {
            [this](const Pane& pane) { universe->NameProperty().SetValue(pane.name); },
            [this](const Pane& pane) {
                EXPECT_NE(krTest::ReadBytes(show).find(pane.name), std::string::npos)
                    << "the show is saved with the universe's new name";
            }};
        table[kUndo] = {[this](const Pane& pane) { RenameAsOneStep(pane); },
                        [this](const Pane&) { EXPECT_EQ(UniverseName(), "Stage"); }};
        table[kRedo] = {[this](const Pane& pane) {
                            RenameAsOneStep(pane);
                            g_UndoController->Undo();
                        },
                        [this](const Pane& pane) { EXPECT_EQ(UniverseName(), pane.name); }};
        table[kSaveLayout] = {[this](const Pane& pane) { layoutName = pane.name; },
                              [this](const Pane& pane) {
                                  EXPECT_EQ(newLayout.calls, 1);
                                  EXPECT_NE(Layout(pane.name), nullptr);
                              }};
        return table;
    }

    krLayout* Layout(const wxString& name) const
    {
        gxObjectWithPropertiesPool layouts;
        g_Pool->GetFilteredPool(&layouts, "GenericDescription==Layout");
        for (gxObjectWithProperties* object : layouts)
            if (auto* layout = dynamic_cast<krLayout*>(object))
                if (layout->NameProperty().GetValue() == name)
                    return layout;
        return nullptr;
    }

    // A layout of the present arrangement on each digit: loading one builds the main panel
    // anew.
    void StoreLayoutsOnEveryDigit()
    {
        for (int digit = 0; digit <= 9; ++digit)
        {
            auto* layout = new krLayout(&frame->GetPaneManager(), wxString::Format("On %d", digit));
            layout->ShortcutProperty().SetValue(digit);
            g_Pool->PushBack(layout, true, false);
        }
    }

    krTest::TempDir files;
    const wxString show = files.File("Keys.krl");
    krUniverse* universe = nullptr;
    std::vector<int> commands;
    std::map<int, Effect> effects = Effects();
    wxString layoutName;
    krTest::DialogScript<krStringAndOptionsDialog> newLayout{
        [this](krStringAndOptionsDialog& dialog) {
            dialog.GetTextField()->SetValue(layoutName);
            return wxID_OK;
        }};
};

// Every key of the menus used to stop in the plan view, which took each key it was given, so
// Ctrl-S with the plan focused saved nothing; in the property grid, which takes every key while
// no row is selected; and in a list only Ctrl-I, which the list took for Tab. Alt-V opened the
// View menu, whose letter it was.
TEST_F(MainFrameKeysTest, EveryKeyOfTheMenusReachesItsCommandWhereverTheFocusIs)
{
    // The Layout menu holds a Load Layout item for each digit a layout has.
    StoreLayoutsOnEveryDigit();
    const std::vector<MenuKey> keys = MenuKeys(*frame->GetMenuBar());
    for (int id :
         {int(wxID_SAVE), kUndo, kRedo, kSaveLayout, kFirstLoadLayout, kFirstLoadLayout + 9})
        ASSERT_TRUE(std::any_of(keys.begin(), keys.end(), [id](const MenuKey& k) {
            return k.id == id;
        })) << id;

    for (const Pane& pane : Panes())
    {
        for (const MenuKey& key : keys)
        {
            SCOPED_TRACE(wxString(pane.name) + ", " + key.text);
            ASSERT_TRUE(Focus(pane.shown()));
            const auto effect = effects.find(key.id);
            if (effect != effects.end())
                effect->second.before(pane);
            newLayout.calls = 0;
            wxWeakRef<krTabPanel> mainPanel(frame->GetMainTabPanel());
            commands.clear();

            Press(key.key, key.modifiers);
            EXPECT_TRUE(krTest::PumpEventsUntil([this] { return !commands.empty(); }))
                << "the key did not reach the menus";
            EXPECT_EQ(commands, std::vector<int>{key.id});
            if (!krTest::ShownMenus().empty())
            {
                ADD_FAILURE() << "a menu opened";
                Press(WXK_ESCAPE, wxMOD_NONE);
            }
            if (effect != effects.end())
                effect->second.after(pane);
            if (IsLoadLayout(key.id))
            {
                EXPECT_NE(frame->GetMainTabPanel(), mainPanel.get()) << "no layout was loaded";
            }
        }
    }
}

// The letter that opens the menu of the title ("&File": 'f'); 0 without one.
int MenuLetter(const wxString& title)
{
    const int at = title.Find('&');
    return at == wxNOT_FOUND || static_cast<size_t>(at) + 1 >= title.length()
               ? 0
               : static_cast<int>(wxTolower(title[static_cast<size_t>(at) + 1]));
}

// The labels of the menu's items.
std::vector<wxString> ItemLabels(GtkMenuShell* menu)
{
    std::vector<wxString> labels;
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* entry = items; entry; entry = entry->next)
        if (GTK_IS_MENU_ITEM(entry->data))
            if (const gchar* label = gtk_menu_item_get_label(GTK_MENU_ITEM(entry->data)))
                labels.push_back(wxString::FromUTF8(label));
    g_list_free(items);
    return labels;
}

// A menu title's letter held with Alt opens that menu before any item's key: the titles' letters
// must differ from each other and from every Alt key of the menus. The Utilities and View menus
// took Alt-U and Alt-V, the keys of "Update Network Items" and "Add VLAN".
TEST_F(MainFrameTest, NoMenuTitleTakesAnAltKeyOfTheMenus)
{
    StartWithoutTimer();
    const wxMenuBar& bar = *frame->GetMenuBar();
    std::map<int, wxString> letters;
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
    {
        const int letter = MenuLetter(bar.GetMenuLabel(i));
        if (letter != 0)
        {
            EXPECT_TRUE(letters.emplace(letter, bar.GetMenuLabel(i)).second)
                << bar.GetMenuLabel(i) << " and " << letters[letter];
        }
    }
    for (const MenuKey& key : MenuKeys(bar))
    {
        if (key.modifiers == wxMOD_ALT)
        {
            EXPECT_EQ(letters.count(key.key), 0u) << key.text << " opens " << letters[key.key];
        }
    }
}

class MainFrameUpdateKeyTest : public NodesOnFakeDevicesTest
{
};

// Alt-U opened the Utilities menu, whose letter it was, and no node was programmed.
TEST_F(MainFrameUpdateKeyTest, AltUProgramsTheModifiedNodes)
{
    StartWithNodes();
    ASSERT_TRUE(Raised(*frame));
    ASSERT_TRUE(Focus(g_PropertyGrid));
    Rename(*nodes[0], "Truss Left");
    Rename(*nodes[2], "Truss Right");

    std::vector<int> sent;
    frame->Bind(wxEVT_MENU, [&sent](wxCommandEvent& event) {
        sent.push_back(event.GetId());
        event.Skip();
    });

    Press('u', wxMOD_ALT);
    krTest::PumpEventsUntil([&sent] { return !sent.empty() || !krTest::ShownMenus().empty(); });
    const std::vector<GtkMenuShell*> menus = krTest::ShownMenus();
    if (!menus.empty())
        Press(WXK_ESCAPE, wxMOD_NONE);
    EXPECT_TRUE(menus.empty()) << "a menu opened";
    EXPECT_EQ(sent, std::vector<int>{6023});
    ExchangeAll();
    // The queued name, then the engine's first port after the global settings.
    const Heard queued = {"90", "20", "30 0"};
    EXPECT_EQ(HeardBy(0), queued);
    EXPECT_EQ(HeardBy(1), Heard{});
    EXPECT_EQ(HeardBy(2), queued);
}

// The Utilities menu still opens from the keyboard, with Alt-I.
TEST_F(MainFrameKeysTest, AltIOpensTheUtilitiesMenu)
{
    ASSERT_TRUE(Focus(g_PropertyGrid));
    Press('i', wxMOD_ALT);
    krTest::PumpEventsUntil([] { return !krTest::ShownMenus().empty(); });
    const std::vector<GtkMenuShell*> menus = krTest::ShownMenus();
    const std::vector<wxString> labels = menus.size() == 1 ? ItemLabels(menus.front())
                                                           : std::vector<wxString>();
    if (!menus.empty())
        Press(WXK_ESCAPE, wxMOD_NONE);
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "Open Rigsheet Editor");
    EXPECT_TRUE(commands.empty());
}

// The keys the plan view uses stay with it: an arrow pans the view and leaves the focus there,
// the space bar is held, Delete asks about the selected objects.
TEST_F(MainFrameKeysTest, ThePlanViewKeepsTheKeysItUses)
{
    auto* plan = ShowPage<krFilterCanvas>();
    ASSERT_NE(plan, nullptr);
    krCanvas* view = FindDescendant<krCanvas>(plan);
    ASSERT_TRUE(Focus(view));

    const double x = view->GetCentre().x;
    Press(WXK_LEFT, wxMOD_NONE);
    EXPECT_TRUE(krTest::PumpEventsUntil([&] { return view->GetCentre().x < x; }));
    EXPECT_TRUE(HoldsFocus(view));

    wxUIActionSimulator().KeyDown(WXK_SPACE);
    EXPECT_TRUE(krTest::PumpEventsUntil([&] { return view->IsSpaceHeld(); }));
    wxUIActionSimulator().KeyUp(WXK_SPACE);
    EXPECT_TRUE(krTest::PumpEventsUntil([&] { return !view->IsSpaceHeld(); }));

    universe->Select(true, true, 0);
    Press(WXK_DELETE, wxMOD_NONE);
    EXPECT_TRUE(krTest::PumpEventsUntil([&] {
        return view->GetDialogHandler().GetDlgById(krCanvas::kDeleteQuestionId) != nullptr;
    }));
    EXPECT_TRUE(commands.empty());
}
} // namespace
} // namespace mainFrameTest

/*
 * Compares the main window's menu bar and command table with tables written out by hand, and
 * checks the "Open Recent" submenu. The bar is flattened into one text line per item by
 * ReadMenuBar and set against the lines ExpectedMenuBar makes from kMenuBar, both through
 * Describe, so a difference shows the whole row. Routing is checked in two directions: from
 * kRoutes to the window's static event table, and from the items actually in the bar to some
 * handler. History tests write the settings store before the window starts, because the entries
 * are read and filtered at start-up.
 */
#include "MainFrameTestSupport.h"

#include "Dialogs/krSettingsStore.h"
#include "Log/krLog.h"

#include <wx/filehistory.h>
#include <wx/menu.h>

#include <fstream>

namespace mainFrameTest
{
namespace
{
// Both markers are negative wxWidgets ids, -2 for a separator and -1 for any id, so they cannot
// meet a command id of the table.
constexpr int kSeparator = wxID_SEPARATOR;
// A submenu's item: any id, no help text.
constexpr int kSubmenu = wxID_ANY;

// A row of the menu bar as the tests read it: the menu path ("&File/Import"), the item's label
// with its accelerator, its id and its help text; separators and submenu items by their kind.
struct MenuRow
{
    const char* path;
    const char* label;
    int id;
    const char* help;
};

// clang-format off
const MenuRow kMenuBar[] = {
    {"&File", "&New\tCtrl-n", 5002, "Create new korvid file"},
    {"&File", "&Open\tCtrl-o", 5000, "Open korvid file"},
    {"&File", "Open Recent", kSubmenu, ""},
    {"&File", "&Save\tCtrl-s", 5003, "Save Korvid file"},
    {"&File", "Save As\tCtrl-shift-s", 5004, "Save Korvid file as"},
    // "Print\t": the library keeps no tab without an accelerator after it.
    {"&File", "Print", 5010, "Print the Korvid file"},
    {"&File", "", kSeparator, ""},
    {"&File", "Synchronize", kSubmenu, ""},
    {"&File/Synchronize", "Synchronize .krl File", 6038, "Download the krl file from another computer in the network"},
    {"&File/Synchronize", "Synchronize Fixture Library", 6039, "Download the Fixture Library from another computer in the network"},
    {"&File", "Import", kSubmenu, ""},
    {"&File/Import", "Import .krl File", 6046, "Import Universes, Network Items, Fixtures, Groups, Layouts, Tools, Scenes and Draw Objects"},
    {"&File/Import", "Import Patch (csv, xml or mvr)", 6041, "Import a Patch file"},
    {"&File", "Export", kSubmenu, ""},
    {"&File/Export", "Export to csv File\tCtrl-e", 6040, "Export korvid file as a csv-file"},
    {"&File/Export", "Publish krl and Fixture Library to zip file", 6042, "Create a zip from the Korvid file and the Fixture Library"},
    {"&File", "", kSeparator, ""},
    {"&File", "Partial Files", kSubmenu, ""},
    {"&File/Partial Files", "Partially Save", 6043, "Save the configuration of the selected nodes in a partially file"},
    {"&File/Partial Files", "Partially Load", 6044, "Load the configuration of a partial file"},
    {"&File", "", kSeparator, ""},
    {"&File", "", kSeparator, ""},
    {"&File", "E&xit\tCtrl-q", 5006, "Quit Korvid"},
    {"&Edit", "Add &Universe\tCtrl-u", 6049, "Add new universe"},
    {"&Edit", "Add &Fixture\tCtrl-f", 6047, "Add new fixture"},
    {"&Edit", "Add Network &Item\tCtrl-i", 6048, "Add new network item"},
    {"&Edit", "Add Tool\tAlt-t", 6050, "Add new tool"},
    {"&Edit", "Add VLAN\tAlt-v", 6051, "Add new VLAN"},
    {"&Edit", "Capture Scene\tAlt-s", 6052, "Capture new scene"},
    {"&Edit", "Remove Selected Item(s)", 6053, "Remove all selected items"},
    {"&Edit", "", kSeparator, ""},
    {"&Edit", "Record &Group\tCtrl-g", 6054, "Create a group from the selected fixtures"},
    {"&Edit", "Auto Generate &Groups\tShift-Ctrl-g", 6055, "Auto Generate Groups"},
    {"&Edit", "", kSeparator, ""},
    {"&Edit", "Update Network Items\tAlt-u", 6023, "Update all the modified network items"},
    {"&Edit", "", kSeparator, ""},
    {"&Edit", "Highlight\tCtrl-h", 6025, "Switch Highlight on/off"},
    {"&Edit", "", kSeparator, ""},
    {"&Edit", "Preferences\tCtrl-,", 5022, "Open the preferences dialog"},
    {"&Edit", "", kSeparator, ""},
    {"&Edit", "Set Password", 6085, "Set a password in the selected network item"},
    {"&Edit", "Scan Network", 6086, "Search for unreachable nodes"},
    {"&Edit", "", kSeparator, ""},
    {"&Edit", "Undo\tCtrl-z", 6087, "Undo the last changes"},
    {"&Edit", "Redo\tCtrl-shift-z", 6088, "Redo the last Undo"},
    {"View", "Add &Panel\tCtrl-p", 6010, "Add new tabbed panel"},
    {"View", "Add &Tab\tCtrl-t", 6011, "Add new tab to the selected panel"},
    {"View", "Show Property Panel\tCtrl-shift-p", 6012, "Shows the property panel"},
    {"View", "Show Control Panel\tCtrl-shift-c", 6013, "Shows the control panel"},
    {"View", "Show ToolBar\tCtrl-shift-t", 6014, "Shows the toolbar"},
    {"View", "Show Log\tCtrl-shift-l", 6061, "Shows the log"},
    {"View", "Show Resource Tree\tCtrl-shift-r", 6060, "Shows the resource tree"},
    {"View", "Show Chat Panel", 6062, "Shows the chat panel"},
    {"&Layout", "Load Default Layout", 6063, "Load the default Layout"},
    {"&Layout", "Save &Layout\tCtrl-l", 6064, "Save the current Layout"},
    // Empty: it lists the show's layouts, and a new show has none.
    {"&Layout", "Load Layout", kSubmenu, ""},
    {"&Layout", "Update Layout", kSubmenu, ""},
    // The ten "Update Layout #k" items follow here.
    {"&RDM", "Enable/Disable RDM", 6089, "Global Enable/Disable RDM Communication"},
    {"&RDM", "RDM Discovery", 6090, "Do a RDM Discovery routine"},
    {"&RDM", "RDM Additional Discovery", 6091, "Do a RDM Additional Discovery routine"},
    {"&RDM", "Auto Match Fixtures", 6092, "Automatic match discovered RDM fixtures with the Fixture list"},
    {"&RDM", "Manual Match Fixtures", 6093, "Manual match discovered RDM fixtures with the Fixture list"},
    {"Ut&ilities", "Open Rigsheet Editor", 6016, "Opens the rigsheet editor"},
    {"Ut&ilities", "Check Patch", 6018, "Check the patch for double patched fixtures"},
    {"Ut&ilities", "&Detect sACN Universes\tCtrl-d", 6020, "Detect sACN universes on the network"},
    {"Ut&ilities", "Get File Info\tCtrl-shift-i", 6017, "Show information about the current file"},
    {"Ut&ilities", "Update Fixture Library", 6021, "Update to the latest fixture library"},
    {"Ut&ilities", "Import GDTF Fixture", 6022, "Import a GDTF fixture in the fixture library"},
    {"&Window", "Zoom", 5136, "Zoom window to fit Screen"},
    // The library gives a standard id without a help text its own.
    {"&Help", "&About", 5014, "Show about dialog"},
};
// clang-format on

wxString Describe(const wxString& path, const wxString& label, int id, const wxString& help,
                  const wxString& kind)
{
    // The form of a row in the comparisons, for example "&File | &New\tCtrl-n | 5002 | Create new
    // korvid file | normal". EveryItemOfTheBarIsRouted cuts the id out of the third field and
    // tests the last one, so a change of order or separator must be made there too.
    return wxString::Format("%s | %s | %d | %s | %s", path, label, id, help, kind);
}

// The kind is not stored in the table but follows from the id: the two markers give "separator"
// and "submenu", and other ids count as "normal".
wxString Describe(const MenuRow& row)
{
    const wxString kind = row.id == kSeparator ? "separator"
                          : row.id == kSubmenu ? "submenu"
                                               : "normal";
    return Describe(row.path, row.label, row.id, row.help, kind);
}

// The rows of the golden table with the update layout submenu's items in their places.
std::vector<wxString> ExpectedMenuBar()
{
    std::vector<wxString> rows;
    for (const MenuRow& row : kMenuBar)
    {
        rows.push_back(Describe(row));
        const wxString label = row.label;
        // The test for the row sits in the loop condition, so other rows add nothing. After
        // "Update Layout" it adds ten lines, from "Update Layout #0" with id 6075 to "Update
        // Layout #9" with id 6084.
        for (int k = 0; k < 10 && row.id == kSubmenu && label == "Update Layout"; ++k)
            rows.push_back(Describe(
                "&Layout/Update Layout", wxString::Format("Update Layout #%d", k), 6075 + k,
                wxString::Format("Update the Layout with shortcut %d", k), "normal"));
    }
    return rows;
}

// The items of the menu and its submenus, except those of "Open Recent" (the history's).
void ReadMenu(const wxMenu* menu, const wxString& path, std::vector<wxString>& rows)
{
    // Walks depth first: a submenu's own row is added before the rows inside it, the order in
    // which kMenuBar is written.
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
        {
            // Label, id and help are replaced by fixed values, so separators compare equal
            // whatever the library stores in them.
            rows.push_back(Describe(path, "", kSeparator, "", "separator"));
            continue;
        }
        if (item->IsSubMenu())
        {
            // A submenu item takes an id of the library's own range, never a command's.
            const int id = item->GetId() < 0 ? kSubmenu : item->GetId();
            rows.push_back(Describe(path, item->GetItemLabel(), id, item->GetHelp(), "submenu"));
            // The submenu's own row is still compared; only its content is left out, since that
            // depends on the history and not on the tables. The path grows by one label per level,
            // as in "&File/Import".
            if (item->GetItemLabel() != "Open Recent")
                ReadMenu(item->GetSubMenu(), path + "/" + item->GetItemLabel(), rows);
            continue;
        }
        // Check and radio items become "other", a kind the expected rows never have, so an item of
        // the wrong kind fails the comparison.
        const wxString kind = item->GetKind() == wxITEM_NORMAL ? "normal" : "other";
        rows.push_back(Describe(path, item->GetItemLabel(), item->GetId(), item->GetHelp(), kind));
    }
}

// The titles of the menus, with their ampersands, become the first part of the path.
std::vector<wxString> ReadMenuBar(const wxMenuBar* bar)
{
    std::vector<wxString> rows;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        ReadMenu(bar->GetMenu(i), bar->GetMenuLabel(i), rows);
    return rows;
}

wxMenuItem* OpenRecentItem(wxMenuBar* bar)
{
    // The submenu's item has an id chosen by the library, so it is found by its text and the id is
    // then turned into the item. Null means that the bar has no such entry.
    const int id = bar->FindMenuItem("&File", "Open Recent");
    return id == wxNOT_FOUND ? nullptr : bar->FindItem(id);
}

// The File menu opens: the library asks the window for the state of its items.
void OpenFileMenu(krMainFrame* frame)
{
    // Menu 0 is File. The event is processed before the call returns, so a test can read the state
    // of the items straight afterwards without popping up a menu.
    wxMenuEvent event(wxEVT_MENU_OPEN, 0, frame->GetMenuBar()->GetMenu(0));
    event.SetEventObject(frame->GetMenuBar()->GetMenu(0));
    frame->ProcessWindowEvent(event);
}

// Each item of "Open Recent" as its id and the name of its file, whether its label shows the
// folder and the number or not (names without blanks).
std::vector<wxString> RecentLabels(wxMenuBar* bar)
{
    // Both label forms end in the same name: "1 /shows/Tour.krl" is cut at the last slash, while
    // "1 Tour.krl" has no slash, passes the first cut whole and is cut at the blank. With the id
    // in front, the first entry reads "6027 Tour.krl". The bar must hold the submenu, as the
    // lookup's result is used directly.
    std::vector<wxString> labels;
    for (const wxMenuItem* item : OpenRecentItem(bar)->GetSubMenu()->GetMenuItems())
        labels.push_back(wxString::Format("%d %s", item->GetId(),
                                          item->GetItemLabelText().AfterLast('/').AfterLast(' ')));
    return labels;
}

// The window's command table, read the way the library reads it.
class CommandTable : public krMainFrame
{
public:
    // Whether the table routes a command of the type and id to the handler.
    static bool Routes(wxEventType type, int id, wxObjectEventFunction handler)
    {
        // An id without an entry gives null and counts as not routed; otherwise the entry's method
        // must be the very one asked for, not just some handler.
        const wxEventFunctor* found = Find(type, id);
        return found && found->GetEvtMethod() == handler;
    }

    // The handler the table gives a command of the type and id; null when none.
    static const wxEventFunctor* Find(wxEventType type, int id)
    {
        // The class derives from krMainFrame to reach its protected static table, so no window is
        // needed. The table ends with an entry without a function. Only the window's own entries
        // are searched, not those of its base classes, and the first match wins.
        for (const wxEventTableEntry* entry = sm_eventTable.entries; entry->m_fn; ++entry)
        {
            // An entry for a single id has wxID_ANY as its last id; only others are taken as
            // ranges, with both ends included. For 6027 to 6036, the id 6030 matches.
            const bool inRange = entry->m_lastId != wxID_ANY && id >= entry->m_id &&
                                 id <= entry->m_lastId;
            // An entry that catches any id is not taken as a match for a particular command, so a
            // catch-all handler cannot hide a missing route.
            if (entry->m_eventType == type && (entry->m_id == id || inRange))
                return entry->m_fn;
        }
        return nullptr;
    }
};

// One expectation on the event table: commands firstId to lastId, both included, of this event
// type go to the handler. For a single command the two ids are equal.
struct Route
{
    int firstId;
    int lastId;
    wxEventType type;
    wxObjectEventFunction handler;
};

// wxCommandEventHandler casts the method to the library's general handler type, which lets methods
// of the window share one column and be compared with what the table stores.
#define MENU(id, handler)                                                                          \
    {                                                                                              \
        id, id, wxEVT_MENU, wxCommandEventHandler(krMainFrame::handler)                            \
    }
// For the blocks of consecutive ids, such as the ten recent files, where one handler serves the
// whole block.
#define MENU_RANGE(first, last, handler)                                                           \
    {                                                                                              \
        first, last, wxEVT_MENU, wxCommandEventHandler(krMainFrame::handler)                       \
    }
// Tool buttons may share an id with a menu command but arrive as another event type, so they need
// entries of their own in the window's table.
#define BUTTON(id, handler)                                                                        \
    {                                                                                              \
        id, id, wxEVT_BUTTON, wxCommandEventHandler(krMainFrame::handler)                          \
    }

// clang-format off
const Route kRoutes[] = {
    MENU(5002, OnFileNew), MENU(5000, OnFileOpen), MENU_RANGE(6027, 6036, OnFileOpenRecent),
    MENU(5003, OnFileSave), MENU(5004, OnFileSaveAs), MENU(5010, OnFilePrint),
    MENU(6038, OnDownloadFile), MENU(6039, OnDownloadLibrary), MENU(6046, OnImport),
    MENU(6041, OnFileImport), MENU(6040, OnFileExport), MENU(6042, OnFilePublish),
    MENU(6043, OnFileSavePart), MENU(6044, OnFileLoadPart), MENU(5006, OnExit),
    MENU(6049, OnAddUniverse), MENU(6047, OnAddFixture), MENU(6048, OnAddNetworkItem),
    MENU(6050, OnAddTool), MENU(6051, OnAddVLAN), MENU(6052, OnAddScene), MENU(6053, OnRemove),
    MENU(6054, OnRecordGroup), MENU(6055, OnAutoGroup), MENU(6023, OnUpdateModified),
    MENU(6025, OnHighlightEnable), MENU(5022, OnPreferences), MENU(6085, SetPassword),
    MENU(6086, OnScanNetwork), MENU(6087, OnUndo), MENU(6088, OnRedo),
    MENU(6010, OnAddPanel), MENU(6011, OnAddTab), MENU(6012, OnShowPropertyPanel),
    MENU(6013, OnShowControlPanel), MENU(6014, OnShowToolBar), MENU(6061, OnShowLog),
    MENU(6060, OnShowResourceTree), MENU(6062, OnShowChatPanel),
    MENU(6063, OnLoadDefaultLayout), MENU(6064, OnSaveLayout),
    MENU_RANGE(6065, 6074, OnLoadLayout), MENU_RANGE(6075, 6084, OnUpdateLayout),
    MENU(6089, OnGlobalRDMEnable), MENU(6090, OnDiscovery), MENU(6091, OnAdditionalDiscovery),
    MENU(6092, OnMatchFixtures), MENU(6093, OnManualMatchFixtures),
    MENU(6016, OnOpenLibraryEditor), MENU(6018, OnCheckPatch), MENU(6020, OnDetectsACN),
    MENU(6017, OnShowInfo), MENU(6021, OnUpdateLibrary), MENU(6022, OnImportGDTF),
    MENU(5136, OnZoomFit), MENU(5014, OnAbout),
    // Bound without an item.
    MENU(6015, OnOpenFirmwareUpdate), MENU(6019, OnCheckFirmware), MENU(6037, OnFileSaveAsReadOnly),
    // The tools that carry the ids of menu commands, and the RDM tool.
    BUTTON(6023, OnUpdateModified), BUTTON(6020, OnDetectsACN), BUTTON(6025, OnHighlightEnable),
    BUTTON(6050, OnAddTool), BUTTON(6052, OnAddScene), BUTTON(6090, OnDiscovery),
    BUTTON(6091, OnAdditionalDiscovery), BUTTON(6024, OnGlobalRDMEnable),
};
// clang-format on

#undef MENU
#undef MENU_RANGE
#undef BUTTON

// Gives tests real show files in a temporary folder and a way to fill the file history before the
// window starts.
class MainFrameMenuTest : public MainFrameTest
{
protected:
    // The history the store holds before the window starts.
    static void StoreHistory(const std::vector<wxString>& paths)
    {
        krSettingsStore store;
        wxFileHistory history(krMainFrame::kFileHistorySize);
        // Adding a file puts it at the front of the history, so the paths are added from last to
        // first: for {A, B}, B goes in, then A, and A ends up at index 0 as in the argument.
        for (auto path = paths.rbegin(); path != paths.rend(); ++path)
            history.AddFileToHistory(*path);
        store.SaveFileHistory(history);
    }

    wxString MakeFile(const wxString& name) const
    {
        // The file has to exist on disk, because entries without a file are dropped at start-up.
        // The temporary stream closes at the end of its statement, so the content is written
        // before the path is returned.
        const wxString path = files.File(name);
        std::ofstream(path.utf8_str()) << "<Korvid version=\"4.0\"/>";
        return path;
    }

    // Lives as long as the fixture object, which gtest destroys after TearDown, so the files
    // outlast the window that uses them.
    krTest::TempDir files;
};
} // namespace

TEST_F(MainFrameMenuTest, TheBarHoldsTheEightMenusWithEveryItemAsTheTablesSay)
{
    StartWithoutTimer();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // View has no letter and Utilities opens with Alt-I: Alt-V and Alt-U are the keys of
    // "Add VLAN" and "Update Network Items".
    const std::vector<wxString> titles = {"&File", "&Edit",      "View",    "&Layout",
                                          "&RDM",  "Ut&ilities", "&Window", "&Help"};
    // The counts are asserted first because the loops index both sides by the expected size.
    // Within the loops the checks do not abort, so one run lists the differing rows together.
    ASSERT_EQ(bar->GetMenuCount(), titles.size());
    for (size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);

    const std::vector<wxString> expected = ExpectedMenuBar();
    const std::vector<wxString> actual = ReadMenuBar(bar);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "row " << i;
}

TEST_F(MainFrameMenuTest, TheCommandsWithoutItemsHaveNone)
{
    StartWithoutTimer();
    // These three commands do have handlers, as kRoutes says. The search covers submenus as well,
    // so an item for one of them anywhere in the bar would be noticed.
    for (int id : {6015, 6019, 6037})
        EXPECT_EQ(frame->GetMenuBar()->FindItem(id), nullptr) << id;
}

// A plain test without the fixture: the event table is static, so no window is started.
TEST(MainFrameCommandTableTest, EveryCommandIdReachesItsHandler)
{
    for (const Route& route : kRoutes)
        for (int id = route.firstId; id <= route.lastId; ++id)
            EXPECT_TRUE(CommandTable::Routes(route.type, id, route.handler)) << id;
}

// The other direction of the routing check: an item added to the bar without a handler fails here
// even if nobody entered it in kRoutes. Any handler will do, but it must be in the static table;
// one attached with Bind would not be found.
TEST_F(MainFrameMenuTest, EveryItemOfTheBarIsRouted)
{
    StartWithoutTimer();
    for (const wxString& row : ReadMenuBar(frame->GetMenuBar()))
    {
        long id = 0;
        // Takes the id out of the text made by Describe. From "&File | &New\tCtrl-n | 5002 |
        // Create..." two cuts after a bar leave " 5002 | Create...", the part before the next bar
        // is " 5002 ", and trimming both ends gives 5002. Rows of separators and submenus do not
        // end in "normal" and are passed over.
        if (row.EndsWith("normal") &&
            row.AfterFirst('|').AfterFirst('|').BeforeFirst('|').Trim().Trim(false).ToLong(&id))
        {
            EXPECT_NE(CommandTable::Find(wxEVT_MENU, id), nullptr) << row;
        }
    }
}

TEST_F(MainFrameMenuTest, AnEmptyHistoryLeavesOpenRecentDisabledUntilAShowJoinsIt)
{
    StartWithoutTimer();
    wxMenuItem* recent = OpenRecentItem(frame->GetMenuBar());
    ASSERT_NE(recent, nullptr);
    // Checked before and after the menu opens, since opening it works out the state again and must
    // not enable a submenu without entries.
    EXPECT_FALSE(recent->IsEnabled());
    OpenFileMenu(frame);
    EXPECT_FALSE(recent->IsEnabled());

    // Used to stay disabled for the whole run: nothing enabled it once shows were opened.
    ASSERT_TRUE(frame->OpenFile(MakeFile("Tour.krl")));
    // The state is refreshed when the menu opens, so it has to be opened again before the item is
    // read.
    OpenFileMenu(frame);
    EXPECT_TRUE(recent->IsEnabled());
    // 6027 is the first id of the recent files' range, so the new show stands at the top.
    EXPECT_EQ(RecentLabels(frame->GetMenuBar()), std::vector<wxString>{"6027 Tour.krl"});
}

TEST_F(MainFrameMenuTest, EntriesWhoseFilesAreGoneLeaveAtStartUpAndTheRestKeepTheirOrder)
{
    const wxString first = MakeFile("First.krl");
    const wxString third = MakeFile("Third.krl");
    const wxString fifth = MakeFile("Fifth.krl");
    // The second and fourth paths have no file behind them. The survivors at positions 0, 2 and 4
    // must close up to 0, 1 and 2, and their menu ids run on without gaps from 6027 to 6029.
    StoreHistory({first, files.File("Gone.krl"), third, "/moved/Away.krl", fifth});
    StartWithoutTimer();

    wxFileHistory& history = frame->GetFileHistory();
    ASSERT_EQ(history.GetCount(), 3u);
    EXPECT_EQ(history.GetHistoryFile(0), first);
    EXPECT_EQ(history.GetHistoryFile(1), third);
    EXPECT_EQ(history.GetHistoryFile(2), fifth);
    EXPECT_EQ(RecentLabels(frame->GetMenuBar()),
              (std::vector<wxString>{"6027 First.krl", "6028 Third.krl", "6029 Fifth.krl"}));
    // No File menu has been opened here, so the item must be enabled from start-up on when entries
    // remain.
    EXPECT_TRUE(OpenRecentItem(frame->GetMenuBar())->IsEnabled());
}

TEST_F(MainFrameMenuTest, AnEntryOfTheSubmenuOpensItsShow)
{
    const wxString first = MakeFile("First.krl");
    const wxString second = MakeFile("Second.krl");
    StoreHistory({first, second});
    StartWithoutTimer();

    // Ids count up from 6027 for index 0, so 6028 stands for the second entry.
    wxCommandEvent choose(wxEVT_MENU, 6028);
    frame->ProcessWindowEvent(choose);
    EXPECT_EQ(frame->GetCurrentShowPath(), second);
    // Opening a show moves it to the front, so the entry chosen at index 1 is now at index 0.
    EXPECT_EQ(frame->GetFileHistory().GetHistoryFile(0), second);
}
} // namespace mainFrameTest

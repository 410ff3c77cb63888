// The main window's menu bar: eight menus of plain command items, built once at start-up; the
// recent files and the layouts to load fill submenus of their own.
#include "krMainFrame.h"

#include "Dialogs/krSettingsStore.h"
#include "krLayoutMenu.h"

#include <wx/filename.h>
#include <wx/menu.h>

#include <functional>
#include <vector>

namespace
{
// One row of a menu: a command item, a separator (id wxID_SEPARATOR), a submenu (its items in
// `items`) or the place of a submenu the window fills itself: the recent files or the layouts.
// Labels carry the accelerator after a tab.
struct MenuRow
{
    wxString label;
    int id;
    wxString help;
    std::vector<MenuRow> items;
};

struct MenuTable
{
    wxString title;
    std::vector<MenuRow> rows;
};

constexpr int kRecentFilesRow = wxID_NONE;
constexpr int kLoadLayoutRow = krLayoutMenu::kFirstLoadId;

MenuRow Separator()
{
    return {wxString(), wxID_SEPARATOR, wxString(), {}};
}

MenuRow Submenu(const wxString& label, std::vector<MenuRow> items)
{
    return {label, wxID_ANY, wxString(), std::move(items)};
}

// The ten items of a layout shortcut submenu, for the digits 0 to 9: label and help text are
// formats of the digit.
std::vector<MenuRow> LayoutShortcutItems(const wxString& label, const wxString& help, int firstId)
{
    std::vector<MenuRow> items;
    for (int k = 0; k < 10; ++k)
        items.push_back({wxString::Format(label, k), firstId + k, wxString::Format(help, k), {}});
    return items;
}

// clang-format off
std::vector<MenuTable> MenuTables()
{
    return {
        {_("&File"), {
            {_("&New\tCtrl-n"), wxID_NEW, _("Create new korvid file"), {}},
            {_("&Open\tCtrl-o"), wxID_OPEN, _("Open korvid file"), {}},
            {_("Open Recent"), kRecentFilesRow, wxString(), {}},
            {_("&Save\tCtrl-s"), wxID_SAVE, _("Save Korvid file"), {}},
            {_("Save As\tCtrl-shift-s"), wxID_SAVEAS, _("Save Korvid file as"), {}},
            {_("Print\t"), wxID_PRINT, _("Print the Korvid file"), {}},
            Separator(),
            Submenu(_("Synchronize"), {
                {_("Synchronize .krl File"), 6038, _("Download the krl file from another computer in the network"), {}},
                {_("Synchronize Fixture Library"), 6039, _("Download the Fixture Library from another computer in the network"), {}}}),
            Submenu(_("Import"), {
                {_("Import .krl File"), 6046, _("Import Universes, Network Items, Fixtures, Groups, Layouts, Tools, Scenes and Draw Objects"), {}},
                {_("Import Patch (csv, xml or mvr)"), 6041, _("Import a Patch file"), {}}}),
            Submenu(_("Export"), {
                {_("Export to csv File\tCtrl-e"), 6040, _("Export korvid file as a csv-file"), {}},
                {_("Publish krl and Fixture Library to zip file"), 6042, _("Create a zip from the Korvid file and the Fixture Library"), {}}}),
            Separator(),
            Submenu(_("Partial Files"), {
                {_("Partially Save"), 6043, _("Save the configuration of the selected nodes in a partially file"), {}},
                {_("Partially Load"), 6044, _("Load the configuration of a partial file"), {}}}),
            Separator(),
            Separator(),
            {_("E&xit\tCtrl-q"), wxID_EXIT, _("Quit Korvid"), {}}}},
        {_("&Edit"), {
            {_("Add &Universe\tCtrl-u"), 6049, _("Add new universe"), {}},
            {_("Add &Fixture\tCtrl-f"), 6047, _("Add new fixture"), {}},
            {_("Add Network &Item\tCtrl-i"), 6048, _("Add new network item"), {}},
            {_("Add Tool\tAlt-t"), 6050, _("Add new tool"), {}},
            {_("Add VLAN\tAlt-v"), 6051, _("Add new VLAN"), {}},
            {_("Capture Scene\tAlt-s"), 6052, _("Capture new scene"), {}},
            {_("Remove Selected Item(s)"), 6053, _("Remove all selected items"), {}},
            Separator(),
            {_("Record &Group\tCtrl-g"), 6054, _("Create a group from the selected fixtures"), {}},
            {_("Auto Generate &Groups\tShift-Ctrl-g"), 6055, _("Auto Generate Groups"), {}},
            Separator(),
            {_("Update Network Items\tAlt-u"), 6023, _("Update all the modified network items"), {}},
            Separator(),
            {_("Highlight\tCtrl-h"), 6025, _("Switch Highlight on/off"), {}},
            Separator(),
            {_("Preferences\tCtrl-,"), wxID_PREFERENCES, _("Open the preferences dialog"), {}},
            Separator(),
            {_("Set Password"), 6085, _("Set a password in the selected network item"), {}},
            {_("Scan Network"), 6086, _("Search for unreachable nodes"), {}},
            Separator(),
            {_("Undo\tCtrl-z"), 6087, _("Undo the last changes"), {}},
            {_("Redo\tCtrl-shift-z"), 6088, _("Redo the last Undo"), {}}}},
        // No letter: Alt-V is "Add VLAN", and the title's letter would take the key first.
        {_("View"), {
            {_("Add &Panel\tCtrl-p"), 6010, _("Add new tabbed panel"), {}},
            {_("Add &Tab\tCtrl-t"), 6011, _("Add new tab to the selected panel"), {}},
            {_("Show Property Panel\tCtrl-shift-p"), 6012, _("Shows the property panel"), {}},
            {_("Show Control Panel\tCtrl-shift-c"), 6013, _("Shows the control panel"), {}},
            {_("Show ToolBar\tCtrl-shift-t"), 6014, _("Shows the toolbar"), {}},
            {_("Show Log\tCtrl-shift-l"), 6061, _("Shows the log"), {}},
            {_("Show Resource Tree\tCtrl-shift-r"), 6060, _("Shows the resource tree"), {}},
            {_("Show Chat Panel"), 6062, _("Shows the chat panel"), {}}}},
        {_("&Layout"), {
            {_("Load Default Layout"), 6063, _("Load the default Layout"), {}},
            {_("Save &Layout\tCtrl-l"), 6064, _("Save the current Layout"), {}},
            {_("Load Layout"), kLoadLayoutRow, wxString(), {}},
            Submenu(_("Update Layout"), LayoutShortcutItems(_("Update Layout #%d"), _("Update the Layout with shortcut %d"), 6075))}},
        {_("&RDM"), {
            {_("Enable/Disable RDM"), 6089, _("Global Enable/Disable RDM Communication"), {}},
            {_("RDM Discovery"), 6090, _("Do a RDM Discovery routine"), {}},
            {_("RDM Additional Discovery"), 6091, _("Do a RDM Additional Discovery routine"), {}},
            {_("Auto Match Fixtures"), 6092, _("Automatic match discovered RDM fixtures with the Fixture list"), {}},
            {_("Manual Match Fixtures"), 6093, _("Manual match discovered RDM fixtures with the Fixture list"), {}}}},
        // Alt-U is "Update Network Items"; I is the one letter of the title no other menu or
        // Alt key takes.
        {_("Ut&ilities"), {
            {_("Open Rigsheet Editor"), 6016, _("Opens the rigsheet editor"), {}},
            {_("Check Patch"), 6018, _("Check the patch for double patched fixtures"), {}},
            {_("&Detect sACN Universes\tCtrl-d"), 6020, _("Detect sACN universes on the network"), {}},
            {_("Get File Info\tCtrl-shift-i"), 6017, _("Show information about the current file"), {}},
            {_("Update Fixture Library"), 6021, _("Update to the latest fixture library"), {}},
            {_("Import GDTF Fixture"), 6022, _("Import a GDTF fixture in the fixture library"), {}}}},
        {_("&Window"), {
            {_("Zoom"), wxID_ZOOM_FIT, _("Zoom window to fit Screen"), {}}}},
        {_("&Help"), {
            {_("&About"), wxID_ABOUT, wxString(), {}}}},
    };
}
// clang-format on

// Appends the rows to the menu; the rows of submenus the window fills are handed to
// appendFilled.
void AppendRows(wxMenu* menu, const std::vector<MenuRow>& rows,
                const std::function<void(wxMenu*, const MenuRow&)>& appendFilled)
{
    for (const MenuRow& row : rows)
    {
        if (row.id == wxID_SEPARATOR)
            menu->AppendSeparator();
        else if (row.id == kRecentFilesRow || row.id == kLoadLayoutRow)
            appendFilled(menu, row);
        else if (!row.items.empty())
        {
            auto* submenu = new wxMenu;
            AppendRows(submenu, row.items, appendFilled);
            menu->AppendSubMenu(submenu, row.label);
        }
        else
            menu->Append(row.id, row.label, row.help);
    }
}
} // namespace

void krMainFrame::CreateMenubar()
{
    auto* bar = new wxMenuBar;
    for (const MenuTable& table : MenuTables())
    {
        auto* menu = new wxMenu;
        AppendRows(menu, table.rows, [this](wxMenu* parent, const MenuRow& row) {
            if (row.id == kRecentFilesRow)
                AppendRecentFiles(parent, row.label);
            else
                m_loadLayoutItem = parent->AppendSubMenu(new wxMenu, row.label);
        });
        bar->Append(menu, table.title);
    }
    SetMenuBar(bar);
}

void krMainFrame::AppendRecentFiles(wxMenu* menu, const wxString& label)
{
    m_settingsStore->LoadFileHistory(m_fileHistory);
    auto* recent = new wxMenu;
    m_fileHistory.UseMenu(recent);
    m_fileHistory.AddFilesToMenu(recent);
    wxMenuItem* item = menu->AppendSubMenu(recent, label);
    if (m_fileHistory.GetCount() == 0)
        item->Enable(false);
    else
        RemoveMissingRecentFiles();
    // Opened shows join the history later: the item follows it whenever the menu opens.
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) { event.Enable(m_fileHistory.GetCount() > 0); },
        item->GetId());
}

void krMainFrame::RemoveMissingRecentFiles()
{
    // From the last entry to the first, so that the entries not yet looked at keep their
    // places.
    for (size_t i = m_fileHistory.GetCount(); i-- > 0;)
        if (!wxFileName::FileExists(m_fileHistory.GetHistoryFile(i)))
            m_fileHistory.RemoveFileFromHistory(i);
}

/*
 * Styles the inherited list and its filter bar, and links them to the main window in two ways. The
 * predefined filter decides which add items the context menu gets; a chosen item comes back as an
 * id, is turned into an AddCommand and goes to one handler shared by all lists. A filter string
 * event from the bar is passed to the parent with a krTabInfo describing this list attached.
 */
#include "krFilterList.h"

#include "CustomControls/krButton.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "List/gxBaseListPropertyGrid.h"
#include "Object/gxEvents.h"
#include "TabPanel/krTabInfo.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
// Ties a piece of filter text to the menu item it brings up and the command that item sends. The
// order of the table sets only the order in the menu; the ids come from the command values.
struct AddEntry
{
    const char* filter;
    const char* text;
    krFilterList::AddCommand command;
};

// In menu order.
constexpr AddEntry kAddItems[] = {
    {"GenericDescription==Network Item", "Add Network Item", krFilterList::kAddNetworkItem},
    {"GenericDescription==Fixture", "Add Fixture", krFilterList::kAddFixture},
    {"GenericDescription==Universe", "Add Universe", krFilterList::kAddUniverse},
    {"GenericDescription==VLAN", "Add VLAN", krFilterList::kAddVLAN},
    {"GenericDescription==Scene", "Capture Scene", krFilterList::kCaptureScene},
    {"GenericDescription==Layout", "Save Layout", krFilterList::kSaveLayout},
};

// Being local to the function, the handler is constructed on first use and does not depend on the
// initialisation order of other files.
krFilterList::CommandHandler& InstalledHandler()
{
    static krFilterList::CommandHandler handler;
    return handler;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(krFilterList, gxFilterList);

wxBEGIN_EVENT_TABLE(krFilterList, gxFilterList)
    EVT_COMMAND(wxID_ANY, gxEVT_FILTER_STRING, krFilterList::OnNewListWithFilter)
wxEND_EVENT_TABLE()

krFilterList::krFilterList(wxWindow* parent, wxWindowID id, gxPool* pool, gxPropertyGrid* grid,
                           const wxString& name, const wxString& filter, long style)
    : gxFilterList(parent, id, pool, grid, name, filter, style)
{
    vuRorozer4AriveZavavu::SetForegroundColor(this);
    vuRorozer4AriveZavavu::SetBackgroundColor(GetListCtrl());
    GetFilterBar()->GetTextCtrl()->SetBackgroundColour(vuRorozer4AriveZavavu::GetTextColor());
    GetFilterBar()->SetProcessString("UID: ", 13);
    krButton::SetButtonStyle(GetFilterBar()->GetPopupButton());
    krButton::SetButtonStyle(GetFilterBar()->GetRefreshButton());
    SetRowFont(vuRorozer4AriveZavavu::GetScaledFont(12));
    // Scaled to whole pixels: a factor of 1.5 gives 24.
    SetImageList(static_cast<int>(16 * g_ContentScaleFactor));
    // The styled buttons are larger than the bar laid them out.
    GetFilterBar()->Layout();
    Layout();
}

void krFilterList::SetCommandHandler(CommandHandler handler)
{
    InstalledHandler() = std::move(handler);
}

void krFilterList::GetTabInfo(krTabInfo& description)
{
    description.Type = GetClassInfo()->GetClassName();
    description.Name = GetName();
    description.Filter = GetFilterBar()->GetPreDefinedFilter();
    description.FilterHistory = GetFilterBar()->GetRecentFilters();
    description.ColumnNames = GetShownColumnLabels();
    // The sizes are appended one by one, so sizes already in the description would otherwise stay
    // in front. They are stored unscaled: a column 150 pixels wide at a factor of 1.5 is stored as
    // 100.
    description.ColumnSizes.clear();
    for (int width : GetShownColumnSizes())
        description.ColumnSizes.Add(static_cast<int>(width / g_ContentScaleFactor));
}

void krFilterList::AppendContextMenu(wxMenu* menu, int firstId)
{
    const wxString& filter = GetFilterBar()->GetPreDefinedFilter();
    // A case-sensitive substring test, so a longer filter that merely contains an entry's text
    // gets the item too, and a filter naming two kinds gets both.
    for (const AddEntry& item : kAddItems)
        if (filter.Contains(item.filter))
            menu->Append(firstId + item.command, item.text);
}

bool krFilterList::HandleAppendedContextValues(int id, int firstId)
{
    const int offset = id - firstId;
    // The bounds are the lowest and highest AddCommand values. With firstId 100, ids 100 to 105
    // are taken and 106 is refused; a command added above kCaptureScene needs the upper bound
    // moved.
    if (offset < kAddNetworkItem || offset > kCaptureScene)
        return false;
    if (InstalledHandler())
        InstalledHandler()(static_cast<AddCommand>(offset));
    // The id counts as handled even when no handler is installed.
    return true;
}

void krFilterList::OnNewListWithFilter(wxCommandEvent& event)
{
    // Owned here until a handler in the parent has processed the event; if there is no parent or
    // nobody takes the event, the description is freed on return.
    auto description = std::make_unique<krTabInfo>();
    GetTabInfo(*description);
    event.SetClientData(description.get());
    // The receiver (the tab panel) takes the description over.
    if (GetParent() && GetParent()->GetEventHandler()->ProcessEvent(event))
        description.release();
}

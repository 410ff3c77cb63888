#pragma once

#include "FilterList/gxFilterList.h"

#include <functional>

struct krTabInfo;

// The filtered list as a tab of the workspace: a gxFilterList in the application's colours and
// fonts whose filter bar reduces a scanned RDM label to its UID, whose menu offers to create an
// object of the listed kind, and which describes itself for layouts and for a new, narrower list
// (Shift+Return in its filter bar). User-interface thread only.
class krFilterList : public gxFilterList
{
    wxDECLARE_DYNAMIC_CLASS(krFilterList);

public:
    // The main window's commands behind the add items, by offset from the first appended id.
    enum AddCommand : int
    {
        kAddNetworkItem = 0,
        kAddUniverse = 1,
        kAddFixture = 2,
        kAddVLAN = 3,
        kSaveLayout = 4,
        kCaptureScene = 5,
    };
    using CommandHandler = std::function<void(AddCommand command)>;

    krFilterList() = default;
    krFilterList(wxWindow* parent, wxWindowID id, gxPool* pool, gxPropertyGrid* grid,
                 const wxString& name, const wxString& filter, long style);

    void GetTabInfo(krTabInfo& description);

    void AppendContextMenu(wxMenu* menu, int firstId) override;
    bool HandleAppendedContextValues(int id, int firstId) override;

    // The main window installs the handler of the add items while it lives; without one they
    // do nothing.
    static void SetCommandHandler(CommandHandler handler);

private:
    void OnNewListWithFilter(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

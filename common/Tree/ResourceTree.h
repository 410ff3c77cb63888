#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/dataobj.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>

class gxPool;
class wxMenu;

// The resource pane's tree: every show object of the pool under one of nine fixed categories.
// Its selection and the objects' selected state follow each other; an object item opens the
// object when activated, a category item a list tab of its kind; the context menu prints,
// removes and starts the wizards that create objects; dragging fills g_DraggedObjects.
//
// Pool changes are gathered into one rebuild per pass of the event loop, and a bulk change into
// one at its end. User-interface thread only.
class krResourceTree : public wxTreeCtrl
{
    wxDECLARE_DYNAMIC_CLASS(krResourceTree);

public:
    // In the order the tree shows them.
    enum Category : int
    {
        kFixtures,
        kGroups,
        kUniverses,
        kNetworkItems,
        kLayouts,
        kRdmDevices,
        kScenes,
        kVLANs,
        kDrawObjects,
        kCategoryCount
    };
    // Ids of the context menu.
    enum MenuId : int
    {
        kPrintId = 1,
        kRemoveId = 3,
        kFirstAppendedId = 203,
    };

    // Carries out the system drag of the data from the tree and returns when it has ended.
    using DragRunner = std::function<void(krResourceTree& tree, wxTextDataObject& data)>;
    // Fills the list with the objects a rebuild shows, in order.
    using ObjectSource = std::function<void(gxObjectWithPropertiesPool& objects)>;

    krResourceTree() = default;
    krResourceTree(wxWindow* parent, int id, gxPool* pool);
    ~krResourceTree() override;
    krResourceTree(const krResourceTree&) = delete;
    krResourceTree& operator=(const krResourceTree&) = delete;

    static const char* GetCategoryText(Category category);

    // Rebuilds the whole tree from the ordered list, or from what the object source gives
    // (every object of the pool when none is set).
    void RebuildTree(gxObjectWithPropertiesPool* objects);
    void RebuildTree();
    // Asks for a rebuild from the object source on the next pass of the event loop; further
    // requests until then add nothing.
    void ScheduleRebuild();
    // Runs the rebuild asked for now, if one is still due; whether it ran.
    bool FlushRebuild();
    bool IsRebuildPending() const { return m_rebuildPending; }
    // How many rebuilds ran since the tree was made.
    int GetRebuildCount() const { return m_rebuildCount; }
    void SetObjectSource(ObjectSource source) { m_objectSource = std::move(source); }

    // Lets go of the old pool, its objects and their items, and observes the new one (none
    // when null).
    void SetPool(gxPool* pool);
    gxPool* GetPool() const { return m_pool; }
    // Forgets the pool, which no longer knows the tree, and drops the object items without
    // touching their objects.
    void ClosingApplication();
    bool IsInBulkChange() const { return m_bulk; }

    // The category commands of the item's category.
    void AppendContextMenu(wxTreeItemId item, wxMenu* menu, int firstId);
    bool HandleAppendedContextValues(int id, int firstId);
    // The context menu for the item, which becomes the context item; null when none is shown.
    std::unique_ptr<wxMenu> CreateContextMenu(const wxTreeItemId& item);
    wxTreeItemId GetContextItem() const { return m_contextItem; }
    void DeSelectAll();
    int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) override;

    // The category's item; unset before the first rebuild.
    wxTreeItemId GetCategoryItem(Category category) const;
    bool IsCategoryItem(const wxTreeItemId& item) const;
    // The object of the item; null for items that stand for none.
    gxObjectWithProperties* GetItemObject(const wxTreeItemId& item) const;
    // The objects of the selected items, in selection order.
    gxObjectWithPropertiesPool GetSelectedObjects() const;
    // What "Print" prints: the objects of the context item's category when it is a category
    // item, else the selected objects.
    gxObjectWithPropertiesPool GetObjectsToPrint() const;
    // Replaces the system drag; an empty runner puts it back.
    void SetDragRunner(DragRunner runner);

private:
    class Busy;

    void BuildCategories();
    void AddObject(gxObjectWithProperties* object);
    void RememberExpandedCategories();
    void RestoreCategories();
    // The item of the object goes, and the tree stops observing it.
    void ForgetObject(gxObjectWithProperties* object);
    // Every object item goes; the categories stay.
    void ForgetAllObjects();
    // The tree stops observing every object and the items stand for none; they stay shown.
    void ReleaseObjects();
    void FollowObjectSelection(wxCommandEvent& event, bool selected);
    void RefreshItem(gxObjectWithProperties* object);
    void OpenCategoryTab(const wxTreeItemId& category);
    void Print();
    void RemoveSelected();
    // The menu ids of the main window's commands are sent to the window at the top.
    void SendMainWindowCommand(int id);

    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);
    void OnSelectionChanging(wxTreeEvent& event);
    void OnPoolChanged(wxCommandEvent& event);
    void OnObjectChanged(wxCommandEvent& event);
    void OnObjectStatusChanged(wxCommandEvent& event);
    void OnObjectSelected(wxCommandEvent& event);
    void OnObjectDeSelected(wxCommandEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnContextResult(wxCommandEvent& event);

    gxPool* m_pool = nullptr;
    std::unique_ptr<wxImageList> m_imageList;
    wxTreeItemId m_root;
    wxTreeItemId m_categories[kCategoryCount];
    bool m_busy = false;
    bool m_selectingFromTree = false;
    bool m_bulk = false;
    uint32_t m_expandedCategories = 0;
    wxTreeItemId m_contextItem;
    // The objects of the tree selection as it was before the change under way.
    gxObjectWithPropertiesPool m_selectionBefore;
    bool m_rebuildPending = false;
    int m_rebuildCount = 0;
    ObjectSource m_objectSource;
    DragRunner m_dragRunner;

    wxDECLARE_EVENT_TABLE();
};

#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/dataobj.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class gxPool;
class wxMenu;

// The resource pane's tree: every show object of the pool under one of nine fixed categories.
// Its selection and the objects' selected state follow each other; an object item opens the
// object when activated, a category item a list tab of its kind; the context menu prints,
// removes and starts the wizards that create objects; dragging fills g_DraggedObjects.
//
// Pool changes are gathered into one update per pass of the event loop: the objects added since
// the last pass are inserted in one sorted pass per category, any other change rebuilds the whole
// tree, and a bulk change rebuilds it once at its end. Change and status notices of an object are
// gathered the same way; its item is refreshed once per pass, and only the texts and images that
// differ are set, so an item whose look did not change is neither measured nor repainted.
// User-interface thread only.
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
    // Whether an added object is shown; with none set, every object is.
    using ObjectFilter = std::function<bool(gxObjectWithProperties* object)>;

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
    // Runs the update due now: the rebuild when one was asked for, else the insertion of the
    // objects added and the refresh of the items noticed since the last pass. Whether a rebuild
    // ran.
    bool FlushRebuild();
    bool IsRebuildPending() const { return m_rebuildPending; }
    bool IsUpdatePending() const { return m_updateScheduled; }
    // How many rebuilds ran since the tree was made.
    int GetRebuildCount() const { return m_rebuildCount; }
    // How many passes inserted added objects without a rebuild.
    int GetInsertionPassCount() const { return m_insertionPasses; }
    // How many times an object's item changed its text or an image when refreshed.
    int GetItemRefreshCount() const { return m_itemRefreshes; }
    void SetObjectSource(ObjectSource source) { m_objectSource = std::move(source); }
    void SetObjectFilter(ObjectFilter filter) { m_objectFilter = std::move(filter); }

    // An item's text and images are set only when they differ from what it shows.
    void SetItemText(const wxTreeItemId& item, const wxString& text) override;
    void SetItemImage(const wxTreeItemId& item, int image,
                      wxTreeItemIcon which = wxTreeItemIcon_Normal) override;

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

protected:
    wxTreeItemId DoInsertItem(const wxTreeItemId& parent, size_t pos, const wxString& text,
                              int image, int selImage, wxTreeItemData* data) override;

private:
    class Busy;

    // Objects waiting for the next update, each once, in the order they came.
    class PendingObjects
    {
    public:
        void Add(gxObjectWithProperties* object);
        void Erase(gxObjectWithProperties* object);
        bool Empty() const { return m_set.empty(); }
        void Clear();
        // The objects, which are no longer pending.
        std::vector<gxObjectWithProperties*> Take();

    private:
        std::vector<gxObjectWithProperties*> m_list;
        std::unordered_set<gxObjectWithProperties*> m_set;
    };

    void BuildCategories();
    void AddObject(gxObjectWithProperties* object);
    void ScheduleUpdate();
    void RunScheduledUpdate();
    // Inserts the pending objects the pool still holds and the filter passes.
    void InsertAddedObjects();
    // Inserts the objects, sorted, among the category's sorted items.
    void MergeIntoCategory(int category, std::vector<gxObjectWithProperties*>& objects);
    wxTreeItemId InsertObjectItem(int category, size_t position, gxObjectWithProperties* object);
    void RefreshNoticedItems();
    void DropPending();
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
    void NoticeObject(wxCommandEvent& event);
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
    // An object deleted without its removal announced: its row still names it, so the tree is
    // built anew before anything reads the rows again.
    void OnObjectDeleted(wxCommandEvent& event);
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
    bool m_updateScheduled = false;
    int m_rebuildCount = 0;
    int m_insertionPasses = 0;
    int m_itemRefreshes = 0;
    // Set when a refresh changed what the item shows.
    bool m_itemChanged = false;
    PendingObjects m_added;
    PendingObjects m_noticed;
    // While an object inserts its own item: the category it goes under and its position there.
    wxTreeItemId m_insertParent;
    size_t m_insertPosition = 0;
    ObjectSource m_objectSource;
    ObjectFilter m_objectFilter;
    DragRunner m_dragRunner;

    wxDECLARE_EVENT_TABLE();
};

/*
 * Shows a pool's objects as items under fixed category items and keeps the two in step. Notices
 * from the pool and its objects arrive as events; additions and changes are queued, and a single
 * deferred pass then rebuilds the tree, merges in the new objects or refreshes the changed items.
 * Removals act at once, because the object may not outlive its notice. Each shown object holds its
 * item id and each item's data holds the object, so both links must be cut together. Selection
 * runs both ways between items and objects, and m_busy stops the tree from answering events it
 * causes itself. Menus, printing and removal work from the selection and from the item the menu
 * was opened on.
 */
#include "ResourceTree.h"

#include "Canvas/Canvas.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krTreeItemData.h"
#include "KorvidObjects/krUniverseServices.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"
#include "Object/gxObjectWithPropertiesDV.h"
#include "Object/gxPool.h"
#include "Print/gxPoolPrint.h"
#include "TabPanel/krTabPanel.h"

#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace
{
// How an object's item gets its text.
enum class Insert
{
    TreeName,     // the tree appends it with the object's GetTreeName()
    NameProperty, // the tree appends it with the object's Name
    ByObject,     // the object's AddToResourceTree appends it
};

// One row per category. The row's index is also the index into m_categories and the bit number in
// m_expandedCategories.
struct CategoryEntry
{
    const char* text;
    // Compared exactly with the object's GetObjectName(); an object that matches no row gets no
    // item.
    const char* objectName;
    Insert insert;
    // The filter of the list tab the category opens.
    const char* filter;
    // The category's command and its offset from the first appended id; none when null.
    const char* command;
    // Read only where command is set: Groups has offset 1 but no command, so its menu gets no
    // entry from this table.
    int commandOffset;
};

// The order is the category number that GetCategoryText and GetCategoryItem take, so the Category
// values must follow it. The texts must differ from each other, because OpenCategoryTab and
// AppendContextMenu find a row by the text of its item.
constexpr CategoryEntry kCategories[krResourceTree::kCategoryCount] = {
    {"Fixtures", "Fixture", Insert::TreeName, "GenericDescription==Fixture", "Add Fixture", 0},
    {"Groups", "Group", Insert::NameProperty, "GenericDescription==Group", nullptr, 1},
    {"Universes", "Universe", Insert::ByObject, "GenericDescription==Universe", "Add Universe", 2},
    {"Network Items", "NetworkItem", Insert::ByObject, "GenericDescription==Network Item",
     "Add Network Item", 3},
    {"Layouts", "Layout", Insert::NameProperty, "GenericDescription==Layout", "Save Layout", 4},
    {"RDM Devices", "RDM_Device", Insert::ByObject, "GenericDescription==RDM Device", nullptr, -1},
    {"Scenes", "Scene", Insert::NameProperty, "GenericDescription==Scene", "Capture Scene", 5},
    {"VLANs", "VLAN", Insert::TreeName, "GenericDescription==VLAN", "Add VLAN", 6},
    {"Draw Objects", "DrawObject", Insert::NameProperty, "GenericDescription==Draw Object",
     "Add Draw Object", 7},
};

// The main window's menu ids of the commands by offset from the first appended id: add
// fixture, record group, add universe, add network item, save layout, add scene, add VLAN.
constexpr int kMainWindowCommands[] = {6047, 6054, 6049, 6048, 6064, 6052, 6051};
// One past the last index of kMainWindowCommands, so this command is not sent on but carried out
// by the tree, which passes its own pool along.
constexpr int kAddDrawObjectOffset = 7;

// Returns the row's index in kCategories, or -1 for an object without a category. Callers must
// test for -1 before they index anything with it.
int CategoryOfObject(const gxObjectWithProperties& object)
{
    const wxString& name = object.GetObjectName();
    for (int i = 0; i < krResourceTree::kCategoryCount; ++i)
        if (name == kCategories[i].objectName)
            return i;
    return -1;
}

// For the two kinds whose items the tree appends itself; ByObject objects do not come here. An
// object that is not a gxObjectWithPropertiesDV has no tree name and gets an empty text.
wxString ItemText(gxObjectWithProperties* object, Insert insert)
{
    if (insert == Insert::NameProperty)
        return object->GetPropertyStringByName("GenericName");
    auto* withTree = dynamic_cast<gxObjectWithPropertiesDV*>(object);
    return withTree ? withTree->GetTreeName() : wxString();
}

// DoDragDrop returns when the drag is over, so the data and the list of dragged objects need to
// live no longer than this call.
void DefaultDrag(krResourceTree& tree, wxTextDataObject& data)
{
    wxDropSource source(data, &tree);
    source.SetCursor(wxDragMove, wxCursor(wxCURSOR_HAND));
    source.DoDragDrop(wxDrag_AllowMove);
}
} // namespace

// Set while the tree changes itself; the notices and selection events it causes are ignored.
class krResourceTree::Busy
{
public:
    // Keeps the earlier value so that scopes can nest: RemoveSelected holds one while ForgetObject
    // opens another, and the inner one's end must leave the tree busy.
    explicit Busy(krResourceTree& tree) : m_tree(tree), m_was(tree.m_busy) { tree.m_busy = true; }
    ~Busy() { m_tree.m_busy = m_was; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    krResourceTree& m_tree;
    bool m_was;
};

// On Windows wxTreeCtrl sorts through OnCompareItems only when the derived class has class
// information of its own, so the order of the items depends on this macro as well as on the
// override.
wxIMPLEMENT_DYNAMIC_CLASS(krResourceTree, wxTreeCtrl);

wxBEGIN_EVENT_TABLE(krResourceTree, wxTreeCtrl)
    EVT_TREE_BEGIN_DRAG(wxID_ANY, krResourceTree::OnBeginDrag)
    EVT_TREE_END_DRAG(wxID_ANY, krResourceTree::OnEndDrag)
    EVT_TREE_SEL_CHANGED(wxID_ANY, krResourceTree::OnSelectionChanged)
    EVT_TREE_SEL_CHANGING(wxID_ANY, krResourceTree::OnSelectionChanging)
    EVT_COMMAND(wxID_ANY, gxEVT_POOL_CHANGED, krResourceTree::OnPoolChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_CHANGED, krResourceTree::OnObjectChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_STATUS_CHANGED, krResourceTree::OnObjectStatusChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DELETED, krResourceTree::OnObjectDeleted)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_SELECTED, krResourceTree::OnObjectSelected)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DESELECTED, krResourceTree::OnObjectDeSelected)
    EVT_TREE_ITEM_ACTIVATED(wxID_ANY, krResourceTree::OnItemActivated)
    EVT_CONTEXT_MENU(krResourceTree::OnContextMenu)
    EVT_MENU(wxID_ANY, krResourceTree::OnContextResult)
wxEND_EVENT_TABLE()

krResourceTree::krResourceTree(wxWindow* parent, int id, gxPool* pool)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxBORDER_NONE | wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_LINES_AT_ROOT |
                     wxTR_MULTIPLE | wxTR_HIDE_ROOT),
      m_pool(pool)
{
    // Makes the tree an observer of the pool; the destructor and SetPool undo it.
    if (m_pool)
        m_pool->AddReference(this);
    SetBackgroundColour(*wxBLACK);
    SetForegroundColour(vuRorozer4AriveZavavu::GetForegroundColor());
    // Icons are 16 pixels at scale 1; a factor of 1.5 gives 24.
    const int side = static_cast<int>(16 * g_ContentScaleFactor);
    m_imageList = std::make_unique<wxImageList>(side, side, true, 0);
    krNetworkItem::FillImageList(*m_imageList);
    // SetImageList leaves ownership with the caller, so m_imageList has to live as long as the
    // tree uses it.
    SetImageList(m_imageList.get());
    SetFont(vuRorozer4AriveZavavu::GetFont(-1));
}

krResourceTree::~krResourceTree()
{
    // Item data go with the items; the objects and the pool only lose their observer.
    if (!m_pool)
        return;
    // Goes through the pool instead of the items, because objects without a category are observed
    // too but have no item to be found by.
    m_pool->RemoveReferenceFromAllObjects(this);
    if (!m_pool->RemoveReference(this))
        std::printf("Remove Ref m_ObjectPool failed\n");
}

const char* krResourceTree::GetCategoryText(Category category)
{
    // An out-of-range category gives an empty text instead of reading past the table.
    return category >= 0 && category < kCategoryCount ? kCategories[category].text : "";
}

// Building

void krResourceTree::RebuildTree(gxObjectWithPropertiesPool* objects)
{
    // Returns before the pending flag is cleared, so a rebuild that was asked for is not lost when
    // the tree is busy.
    if (m_busy)
        return;
    m_rebuildPending = false;
    // The new tree is built from the full list, so queued additions and refreshes have nothing
    // left to do.
    DropPending();
    ++m_rebuildCount;
    const wxWindowUpdateLocker frozen(this);
    const Busy busy(*this);
    // Must come before DeleteAllItems, as the state is read from the old items and
    // RestoreCategories applies it to the new ones.
    RememberExpandedCategories();
    // Item ids end with DeleteAllItems. Objects that the new list leaves out must lose theirs too,
    // since other methods take a valid id to mean that the object is shown.
    if (m_pool)
        for (gxObjectWithProperties* object : *m_pool->GetPool())
            if (object)
                object->SetResourceTreeItem(wxTreeItemId());
    m_selectionBefore.clear();
    m_contextItem = wxTreeItemId();
    DeleteAllItems();
    BuildCategories();
    if (objects)
        for (gxObjectWithProperties* object : *objects)
            if (object)
                AddObject(object);
    RestoreCategories();
}

void krResourceTree::RebuildTree()
{
    // Without a source or a pool the list stays empty and just the categories are built.
    // m_objectFilter is not applied here but in InsertAddedObjects, so a source must select by the
    // same condition; otherwise an object's presence would depend on which path brought it in.
    gxObjectWithPropertiesPool objects;
    if (m_objectSource)
        m_objectSource(objects);
    else if (m_pool)
        objects = *m_pool->GetPool();
    RebuildTree(&objects);
}

void krResourceTree::ScheduleRebuild()
{
    // The flag makes the next pass rebuild instead of inserting and refreshing one by one.
    m_rebuildPending = true;
    ScheduleUpdate();
}

// Joins requests: twenty notices handled before the event loop gets to the deferred call lead to
// one pass, not twenty.
void krResourceTree::ScheduleUpdate()
{
    if (m_updateScheduled)
        return;
    m_updateScheduled = true;
    CallAfter([this] { RunScheduledUpdate(); });
}

void krResourceTree::RunScheduledUpdate()
{
    // Cleared before the work, because FlushRebuild may schedule another pass while the tree is
    // busy, and ScheduleUpdate would ignore that request if the flag were still set.
    m_updateScheduled = false;
    FlushRebuild();
}

// Carries out what is pending and returns true only if it rebuilt the tree. A bulk change is
// tested first, then a busy tree, then a rebuild; single insertions and refreshes happen when none
// of these applies.
bool krResourceTree::FlushRebuild()
{
    if (m_bulk)
    {
        // The change's end asks for a rebuild of its own.
        m_rebuildPending = false;
        DropPending();
        return false;
    }
    if (m_busy)
    {
        // Whatever keeps the tree busy now is over by the next pass.
        ScheduleUpdate();
        return false;
    }
    // Additions that arrive before the first build have no categories to go under, so they lead to
    // a full build as well.
    if (m_rebuildPending || (!m_root.IsOk() && !m_added.Empty()))
    {
        RebuildTree();
        return true;
    }
    InsertAddedObjects();
    RefreshNoticedItems();
    return false;
}

// Objects announced through the event queue may have left the pool meanwhile: only those the
// pool still holds are reached, in its order.
void krResourceTree::InsertAddedObjects()
{
    if (m_added.Empty())
        return;
    // Taken before the test below, so the queue is emptied even if nothing can be inserted.
    const std::vector<gxObjectWithProperties*> added = m_added.Take();
    if (!m_pool || !m_root.IsOk())
        return;
    // The queued pointers serve as keys here and are not followed; the objects used below come
    // from the pool's own list.
    std::unordered_set<gxObjectWithProperties*> waiting(added.begin(), added.end());
    std::vector<gxObjectWithProperties*> byCategory[kCategoryCount];
    bool any = false;
    for (gxObjectWithProperties* object : *m_pool->GetPool())
    {
        // Erasing on a match also stops an object from being inserted twice. One that already has
        // an item, perhaps from a rebuild in between, is skipped.
        if (!object || waiting.erase(object) == 0 || object->GetResourceTreeItem().IsOk())
            continue;
        if (m_objectFilter && !m_objectFilter(object))
            continue;
        // Comes before the category test, so an object without a category is observed as well,
        // just as in AddObject.
        object->AddReference(this);
        const int category = CategoryOfObject(*object);
        if (category < 0)
            continue;
        byCategory[category].push_back(object);
        any = true;
    }
    if (!any)
        return;
    ++m_insertionPasses;
    const wxWindowUpdateLocker frozen(this);
    const Busy busy(*this);
    for (int i = 0; i < kCategoryCount; ++i)
        if (!byCategory[i].empty())
            MergeIntoCategory(i, byCategory[i]);
}

// The category's items are in the order of OnCompareItems; each object goes after the items
// that do not sort after it. The objects are sorted first, so the search for each begins where
// the last one's ended and every item is compared about once.
void krResourceTree::MergeIntoCategory(int category, std::vector<gxObjectWithProperties*>& objects)
{
    // Stable, so objects that compare equal keep the order in which the pool holds them.
    std::stable_sort(objects.begin(), objects.end(),
                     [](gxObjectWithProperties* a, gxObjectWithProperties* b) {
                         return a->CompareObjectWith(b) < 0;
                     });
    const wxTreeItemId parent = m_categories[category];
    // A snapshot of the objects shown before the insertions; it is not updated while items are
    // added, which is why the position below needs a correction.
    std::vector<gxObjectWithProperties*> shown;
    shown.reserve(GetChildrenCount(parent, false));
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk();
         child = GetNextChild(parent, cookie))
        shown.push_back(GetItemObject(child));
    auto from = shown.begin();
    size_t inserted = 0;
    for (gxObjectWithProperties* object : objects)
    {
        // Finds the first shown object that sorts after the new one, so among equals the new one
        // goes last. An item without an object never counts as sorting after.
        from = std::upper_bound(from, shown.end(), object,
                                [](gxObjectWithProperties* added, gxObjectWithProperties* item) {
                                    return item && added->CompareObjectWith(item) < 0;
                                });
        // The index in the snapshot plus the items already inserted before it. With B, D, F shown
        // and C, E to add, C gets 1 + 0 = 1 and E gets 2 + 1 = 3, which gives B, C, D, E, F.
        const size_t position = static_cast<size_t>(from - shown.begin()) + inserted++;
        object->SetResourceTreeItem(InsertObjectItem(category, position, object));
    }
}

// Puts the object's item at the given position among the category's children and returns it; the
// caller stores it in the object.
wxTreeItemId krResourceTree::InsertObjectItem(int category, size_t position,
                                              gxObjectWithProperties* object)
{
    const CategoryEntry& entry = kCategories[category];
    const wxTreeItemId parent = m_categories[category];
    if (entry.insert != Insert::ByObject)
        return InsertItem(parent, position, ItemText(object, entry.insert), -1, -1,
                          new krTreeItemData(object));
    // The object appends its own item; DoInsertItem puts it at the position instead.
    m_insertParent = parent;
    m_insertPosition = position;
    const wxTreeItemId item = object->AddToResourceTree(this, parent, wxTreeItemId());
    // Cleared again in case the object appended nothing directly to the category; otherwise the
    // next item added there would be sent to this position.
    m_insertParent = wxTreeItemId();
    return item;
}

// wxTreeCtrl's append and insert calls both end here, which lets the tree choose the position even
// though the object asks for an append.
wxTreeItemId krResourceTree::DoInsertItem(const wxTreeItemId& parent, size_t pos,
                                          const wxString& text, int image, int selImage,
                                          wxTreeItemData* data)
{
    if (m_insertParent.IsOk() && parent == m_insertParent)
    {
        // Only the object's own item; the items it adds below that go where it puts them.
        pos = m_insertPosition;
        m_insertParent = wxTreeItemId();
    }
    return wxTreeCtrl::DoInsertItem(parent, pos, text, image, selImage, data);
}

// These pointers are used without asking the pool, so an object that goes away must leave
// m_noticed first, as ForgetObject and DropPending see to. The item is tested again because it may
// have gone since the notice.
void krResourceTree::RefreshNoticedItems()
{
    for (gxObjectWithProperties* object : m_noticed.Take())
        if (object->GetResourceTreeItem().IsOk())
            RefreshItem(object);
}

// A pass already scheduled still runs and then finds nothing queued.
void krResourceTree::DropPending()
{
    m_added.Clear();
    m_noticed.Clear();
}

// Pending objects

void krResourceTree::PendingObjects::Add(gxObjectWithProperties* object)
{
    // The set decides membership and the list keeps the order. An object erased and added again is
    // in the list twice, but Take finds it in the set just once: adding A and B, erasing A and
    // adding A again yields A, B.
    if (m_set.insert(object).second)
        m_list.push_back(object);
}

// The object leaves the set only; Take skips what the set no longer holds.
void krResourceTree::PendingObjects::Erase(gxObjectWithProperties* object)
{
    m_set.erase(object);
}

void krResourceTree::PendingObjects::Clear()
{
    m_list.clear();
    m_set.clear();
}

// Hands over the objects in the order they were added and leaves the queue empty, so objects
// announced while the caller works wait for the next pass.
std::vector<gxObjectWithProperties*> krResourceTree::PendingObjects::Take()
{
    std::vector<gxObjectWithProperties*> taken;
    taken.reserve(m_set.size());
    for (gxObjectWithProperties* object : m_list)
        if (m_set.erase(object) > 0)
            taken.push_back(object);
    m_list.clear();
    return taken;
}

// Stores one bit per category by position: with Fixtures (0) and Scenes (6) open the mask is 1 +
// 64 = 65. Without a root the earlier mask is kept.
void krResourceTree::RememberExpandedCategories()
{
    if (!m_root.IsOk())
        return;
    m_expandedCategories = 0;
    wxTreeItemIdValue cookie;
    int i = 0;
    // The limit keeps the shift of 1u below within 32 bits.
    for (wxTreeItemId child = GetFirstChild(m_root, cookie); child.IsOk() && i < 32;
         child = GetNextChild(m_root, cookie), ++i)
        if (IsExpanded(child))
            m_expandedCategories |= 1u << i;
}

// Needs an empty tree, as a tree control has one root. The root stays hidden through
// wxTR_HIDE_ROOT, so the categories appear as the top level.
void krResourceTree::BuildCategories()
{
    m_root = AddRoot("Root");
    for (int i = 0; i < kCategoryCount; ++i)
    {
        m_categories[i] = AppendItem(m_root, kCategories[i].text);
        SetItemBold(m_categories[i]);
    }
}

// Appends without regard to order, as RestoreCategories sorts each category once at the end of the
// rebuild. The caller must hold a Busy scope and have built the categories.
void krResourceTree::AddObject(gxObjectWithProperties* object)
{
    object->AddReference(this);
    const int category = CategoryOfObject(*object);
    if (category < 0)
        return;
    const CategoryEntry& entry = kCategories[category];
    const wxTreeItemId item =
        entry.insert == Insert::ByObject
            ? object->AddToResourceTree(this, m_categories[category], wxTreeItemId())
            : AppendItem(m_categories[category], ItemText(object, entry.insert), -1, -1,
                         new krTreeItemData(object));
    // This link lets a later notice find the item; an object whose item is not valid is taken as
    // not shown.
    object->SetResourceTreeItem(item);
}

void krResourceTree::RestoreCategories()
{
    for (int i = 0; i < kCategoryCount; ++i)
    {
        if (m_expandedCategories & (1u << i))
            Expand(m_categories[i]);
        // Puts the children in the order of OnCompareItems, which MergeIntoCategory relies on when
        // it searches for a position.
        if (GetChildrenCount(m_categories[i], false) > 0)
            SortChildren(m_categories[i]);
    }
}

// Cuts each link between the tree and one object while the object still exists, then deletes its
// item. It can be called again for the same object, as it stops once there is no valid item.
void krResourceTree::ForgetObject(gxObjectWithProperties* object)
{
    m_added.Erase(object);
    m_noticed.Erase(object);
    object->RemoveReference(this);
    // Read before the object's id is reset, because it is still needed to delete the item.
    const wxTreeItemId item = object->GetResourceTreeItem();
    object->SetResourceTreeItem(wxTreeItemId());
    if (!item.IsOk())
        return;
    const Busy busy(*this);
    // OnSelectionChanged calls the objects in this list, so one that is leaving must not stay in
    // it.
    m_selectionBefore.erase(std::remove(m_selectionBefore.begin(), m_selectionBefore.end(), object),
                            m_selectionBefore.end());
    if (m_contextItem == item)
        m_contextItem = wxTreeItemId();
    Delete(item);
}

void krResourceTree::ForgetAllObjects()
{
    if (!m_root.IsOk())
        return;
    // Has to come first: the objects are reached through the item data, which DeleteChildren
    // destroys.
    ReleaseObjects();
    const Busy busy(*this);
    for (const wxTreeItemId& category : m_categories)
        DeleteChildren(category);
    if (m_contextItem.IsOk() && !IsCategoryItem(m_contextItem))
        m_contextItem = wxTreeItemId();
}

// Separates objects and items but leaves the items in place, so the tree keeps its look during a
// bulk change while its entries no longer lead to objects.
void krResourceTree::ReleaseObjects()
{
    DropPending();
    if (!m_root.IsOk())
        return;
    for (const wxTreeItemId& category : m_categories)
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = GetFirstChild(category, cookie); child.IsOk();
             child = GetNextChild(category, cookie))
            if (auto* data = dynamic_cast<krTreeItemData*>(GetItemData(child)))
                if (gxObjectWithProperties* object = data->GetObject())
                {
                    object->RemoveReference(this);
                    object->SetResourceTreeItem(wxTreeItemId());
                    data->Forget();
                }
    }
    m_selectionBefore.clear();
}

// Lets go of the old pool completely before taking the new one, which may be null. Nothing is
// built here; the new pool's objects appear with the next rebuild.
void krResourceTree::SetPool(gxPool* pool)
{
    if (m_pool)
    {
        ForgetAllObjects();
        m_pool->RemoveReferenceFromAllObjects(this);
        m_pool->RemoveReference(this);
    }
    m_pool = pool;
    // The end notice of a change that the old pool had begun will not reach the tree any more, and
    // with the flag set FlushRebuild would drop each pass.
    m_bulk = false;
    if (m_pool)
        m_pool->AddReference(this);
}

// Lets go of the pool without calling it or its objects, for a shutdown in which they may be gone
// first. With m_pool null the destructor makes no call on it either.
void krResourceTree::ClosingApplication()
{
    m_pool = nullptr;
    m_bulk = false;
    DropPending();
    if (!m_root.IsOk())
        return;
    const Busy busy(*this);
    for (const wxTreeItemId& category : m_categories)
        DeleteChildren(category);
    m_selectionBefore.clear();
    m_contextItem = wxTreeItemId();
}

// Used by SortChildren. Items without an object compare as equal, since there is nothing to order
// them by.
int krResourceTree::OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b)
{
    gxObjectWithProperties* first = GetItemObject(a);
    gxObjectWithProperties* second = GetItemObject(b);
    if (!first || !second)
        return 0;
    return first->CompareObjectWith(second);
}

// Items

wxTreeItemId krResourceTree::GetCategoryItem(Category category) const
{
    return category >= 0 && category < kCategoryCount ? m_categories[category] : wxTreeItemId();
}

// A category is a direct child of the hidden root. The root itself and an invalid item are not.
bool krResourceTree::IsCategoryItem(const wxTreeItemId& item) const
{
    return item.IsOk() && m_root.IsOk() && item != m_root && GetItemParent(item) == m_root;
}

// Null for an invalid item, for a category, which carries no data, and for an item whose object
// was released.
gxObjectWithProperties* krResourceTree::GetItemObject(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return nullptr;
    auto* data = dynamic_cast<krTreeItemData*>(GetItemData(item));
    return data ? data->GetObject() : nullptr;
}

// Selected categories are skipped. The result is a list of its own, so callers can go through it
// while the selection changes.
gxObjectWithPropertiesPool krResourceTree::GetSelectedObjects() const
{
    wxArrayTreeItemIds selected;
    GetSelections(selected);
    gxObjectWithPropertiesPool objects;
    for (const wxTreeItemId item : selected)
        if (gxObjectWithProperties* object = GetItemObject(item))
            objects.push_back(object);
    return objects;
}

void krResourceTree::DeSelectAll()
{
    for (gxObjectWithProperties* object : GetSelectedObjects())
        object->Select(false, true, 0);
}

// Pool and object notices

void krResourceTree::OnPoolChanged(wxCommandEvent& event)
{
    auto* object = static_cast<gxObjectWithProperties*>(event.GetClientData());
    switch (event.GetInt())
    {
    case gxPOOL_BULK_CHANGE_BEGINS:
        // Objects may be deleted during the change without a notice of their own: the entries
        // stand for none until the rebuild at its end.
        m_bulk = true;
        ReleaseObjects();
        return;
    case gxPOOL_BULK_CHANGE_ENDS:
        // Must be cleared before the test at the end, or no rebuild would follow the change.
        m_bulk = false;
        break;
    case gxPOOL_OBJECT_ADDED:
    case gxPOOL_ADDED_SILENTLY:
        // Inserted with the other additions of this pass; a bulk change rebuilds at its end.
        if (!m_bulk && m_pool && object)
        {
            // Queued instead of rebuilt, so that a few additions to a large pool do not cost a
            // whole new tree.
            m_added.Add(object);
            ScheduleUpdate();
        }
        return;
    case gxPOOL_OBJECT_REMOVED:
        // The object may be deleted as soon as the notice returns: its item goes now.
        if (object)
            ForgetObject(object);
        break;
    case gxPOOL_ALL_REMOVED:
        ForgetAllObjects();
        break;
    default:
        break;
    }
    // Reached after the end of a bulk change, after removals and for other kinds of notice;
    // additions have returned above. A removal within a bulk change drops its item at once but
    // leaves the rebuild to the change's end.
    if (!m_bulk && m_pool)
        ScheduleRebuild();
}

void krResourceTree::RefreshItem(gxObjectWithProperties* object)
{
    // The setters below raise this flag when a text or image really differs, so m_itemRefreshes
    // counts the refreshes that altered something on screen.
    m_itemChanged = false;
    const wxTreeItemId item = object->GetResourceTreeItem();
    const int category = CategoryOfObject(*object);
    if (category >= 0 && kCategories[category].insert != Insert::ByObject)
        SetItemText(item, ItemText(object, kCategories[category].insert));
    else
        object->AddToResourceTree(this, wxTreeItemId(), item);
    if (m_itemChanged)
        ++m_itemRefreshes;
}

// The control measures an item's text again whenever it is set, and repaints its line: a text
// or image equal to the shown one is left alone.
void krResourceTree::SetItemText(const wxTreeItemId& item, const wxString& text)
{
    if (item.IsOk() && GetItemText(item) == text)
        return;
    m_itemChanged = true;
    wxTreeCtrl::SetItemText(item, text);
}

void krResourceTree::SetItemImage(const wxTreeItemId& item, int image, wxTreeItemIcon which)
{
    if (item.IsOk() && GetItemImage(item, which) == image)
        return;
    m_itemChanged = true;
    wxTreeCtrl::SetItemImage(item, image, which);
}

// Every universe sends its status once a second: the notices of one pass refresh each item once,
// without freezing the tree, whose thawing would repaint all of it.
void krResourceTree::NoticeObject(wxCommandEvent& event)
{
    auto* object = dynamic_cast<gxObjectWithProperties*>(event.GetEventObject());
    // An object without an item, for instance one the filter keeps out, has nothing to refresh.
    if (!object || !object->GetResourceTreeItem().IsOk())
        return;
    m_noticed.Add(object);
    ScheduleUpdate();
}

void krResourceTree::OnObjectChanged(wxCommandEvent& event)
{
    NoticeObject(event);
}

void krResourceTree::OnObjectStatusChanged(wxCommandEvent& event)
{
    NoticeObject(event);
}

void krResourceTree::OnObjectDeleted(wxCommandEvent& event)
{
    // The queues may name the object too; the rebuild makes them needless.
    DropPending();
    // Compares addresses alone. When the pool itself goes, the pointer is dropped so that neither
    // a later pass nor the destructor calls it.
    if (m_pool && event.GetEventObject() == static_cast<wxObject*>(m_pool))
        m_pool = nullptr;
    else if (m_pool)
        ScheduleRebuild();
}

// Carries an object's selection over to its item without changing whether the category is open.
// Nothing happens while the tree is busy or for an object that is not shown.
void krResourceTree::FollowObjectSelection(wxCommandEvent& event, bool selected)
{
    auto* object = dynamic_cast<gxObjectWithProperties*>(event.GetEventObject());
    if (m_busy || !object || !object->GetResourceTreeItem().IsOk())
        return;
    const wxTreeItemId item = object->GetResourceTreeItem();
    const wxTreeItemId parent = GetItemParent(item);
    if (!parent.IsOk() || parent == m_root)
        return;
    const wxWindowUpdateLocker frozen(this);
    // Noted beforehand because selecting an item can open its parent; the end of the method puts
    // the parent back as it was.
    const bool expanded = IsExpanded(parent);
    // When the selection came from the tree itself, an item under a closed category is left
    // untouched.
    if (m_selectingFromTree && !expanded)
        return;
    const Busy busy(*this);
    if (IsSelected(item) != selected)
        SelectItem(item, selected);
    if (IsExpanded(parent) == expanded)
        return;
    if (expanded)
        Expand(parent);
    else
        Collapse(parent);
}

void krResourceTree::OnObjectSelected(wxCommandEvent& event)
{
    FollowObjectSelection(event, true);
}

void krResourceTree::OnObjectDeSelected(wxCommandEvent& event)
{
    FollowObjectSelection(event, false);
}

// Selection from the tree: the objects that left the tree selection are deselected, those that
// joined it selected, each with one notice; the others are left alone.

void krResourceTree::OnSelectionChanging(wxTreeEvent& /*event*/)
{
    // Remembers the objects selected before the change, which OnSelectionChanged needs to tell
    // which ones left. Changes the tree makes itself are not recorded.
    if (!m_busy)
        m_selectionBefore = GetSelectedObjects();
}

void krResourceTree::OnSelectionChanged(wxTreeEvent& /*event*/)
{
    if (m_busy)
        return;
    // Selecting items can scroll the tree, so the position is noted here and restored at the end;
    // the -1 there leaves the horizontal position alone.
    const wxPoint scrolled = GetViewStart();
    const gxObjectWithPropertiesPool now = GetSelectedObjects();
    const std::unordered_set<gxObjectWithProperties*> stays(now.begin(), now.end());
    gxObjectWithPropertiesPool left;
    // Swapping also empties the member, so an old selection is not compared a second time. With A
    // and B selected before and B and C now, A is the one deselected below.
    left.swap(m_selectionBefore);
    m_selectingFromTree = true;
    {
        const wxWindowUpdateLocker frozen(this);
        for (gxObjectWithProperties* object : left)
            if (!stays.count(object))
            {
                // The tree already shows the item as deselected, so the object's notice need not
                // come back to it.
                const Busy busy(*this);
                object->Select(false, true, 0);
            }
        for (gxObjectWithProperties* object : now)
            object->Select(true, true, 0);
    }
    m_selectingFromTree = false;
    Scroll(-1, scrolled.y);
}

// Activation

void krResourceTree::OnItemActivated(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (gxObjectWithProperties* object = GetItemObject(item))
        object->Activate();
    else if (IsCategoryItem(item))
        OpenCategoryTab(item);
}

void krResourceTree::OpenCategoryTab(const wxTreeItemId& category)
{
    std::printf("Category Item Activated\n");
    // Without the services or the main tab panel the activation has no effect.
    krTabPanel* panel = g_UniverseServices ? g_UniverseServices->GetMainTabPanel() : nullptr;
    if (!panel)
        return;
    for (const CategoryEntry& entry : kCategories)
    {
        // The row is found by the shown text: activating "Scenes" adds a krFilterList tab of that
        // name with the filter GenericDescription==Scene.
        if (GetItemText(category) != entry.text)
            continue;
        krTabInfo record;
        record.Name = entry.text;
        record.Type = "krFilterList";
        record.Filter = entry.filter;
        const wxWindowUpdateLocker frozen(panel);
        panel->AddTab(record, krTabPanel::kFlex);
        return;
    }
}

// Drag

void krResourceTree::SetDragRunner(DragRunner runner)
{
    // Takes the place of DefaultDrag; an empty runner brings the default back.
    m_dragRunner = std::move(runner);
}

void krResourceTree::OnBeginDrag(wxTreeEvent& /*event*/)
{
    wxArrayTreeItemIds selected;
    if (GetSelections(selected) == 0)
        return;
    // The text data says just "DRAGGING"; the objects themselves travel in this global list. It is
    // cleared once the drag returns, so a runner must finish the drag before it returns.
    g_DraggedObjects = GetSelectedObjects();
    wxTextDataObject data("DRAGGING");
    if (m_dragRunner)
        m_dragRunner(*this, data);
    else
        DefaultDrag(*this, data);
    g_DraggedObjects.clear();
}

void krResourceTree::OnEndDrag(wxTreeEvent& /*event*/)
{
}

// Context menu

void krResourceTree::AppendContextMenu(wxTreeItemId item, wxMenu* menu, int firstId)
{
    if (!item.IsOk() || !m_root.IsOk() || item == m_root)
        return;
    // An object's item offers the commands of its category. For an item deeper down the parent is
    // not a category, and nothing is appended.
    const wxTreeItemId category = IsCategoryItem(item) ? item : GetItemParent(item);
    if (!IsCategoryItem(category))
        return;
    for (const CategoryEntry& entry : kCategories)
        if (entry.command && GetItemText(category) == entry.text)
            menu->Append(firstId + entry.commandOffset, entry.command);
}

bool krResourceTree::HandleAppendedContextValues(int id, int firstId)
{
    // With firstId + 2 the offset is 2 and the main window gets 6049, add universe. Offset 7 is
    // handled by the tree, and false for the rest lets OnContextResult look further.
    const int offset = id - firstId;
    if (offset >= 0 && offset < static_cast<int>(std::size(kMainWindowCommands)))
    {
        SendMainWindowCommand(kMainWindowCommands[offset]);
        return true;
    }
    if (offset != kAddDrawObjectOffset)
        return false;
    krCanvas::AddDrawObject(this, wxGetMousePosition(), m_pool);
    return true;
}

void krResourceTree::SendMainWindowCommand(int id)
{
    wxWindow* top = this;
    // Climbs to the outermost window and gives the command to its handler directly. The tree's own
    // EVT_MENU takes each id, so sending it through the tree would bring it back to
    // OnContextResult.
    while (top->GetParent())
        top = top->GetParent();
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(top);
    top->GetEventHandler()->ProcessEvent(command);
}

std::unique_ptr<wxMenu> krResourceTree::CreateContextMenu(const wxTreeItemId& item)
{
    // Kept until the menu's command arrives: OnContextResult and the printing methods work on this
    // item.
    m_contextItem = item;
    auto* data = item.IsOk() ? dynamic_cast<krTreeItemData*>(GetItemData(item)) : nullptr;
    // An item with data but no object was released by a bulk change and gets no menu. Categories
    // have no data at all and pass this test.
    if (data && !data->GetObject())
        return nullptr;
    auto menu = std::make_unique<wxMenu>();
    menu->Append(kPrintId, _("Print"));
    AppendContextMenu(item, menu.get(), kFirstAppendedId);
    if (gxObjectWithProperties* object = GetItemObject(item))
    {
        menu->Append(kRemoveId, _("Remove"));
        object->AppendContextMenu(menu.get());
    }
    return menu;
}

void krResourceTree::OnContextMenu(wxContextMenuEvent& event)
{
    wxArrayTreeItemIds selected;
    if (GetSelections(selected) == 0)
        return;
    wxTreeItemId item;
    // A default position means the menu was called from the keyboard. In that case, and when the
    // mouse is over no item, the first selected item is used.
    if (event.GetPosition() != wxDefaultPosition)
    {
        int flags = 0;
        item = HitTest(ScreenToClient(event.GetPosition()), flags);
    }
    if (!item.IsOk())
        item = selected[0];
    // PopupMenu returns after the menu has closed, so the menu can be destroyed at the end of this
    // scope.
    if (std::unique_ptr<wxMenu> menu = CreateContextMenu(item))
        PopupMenu(menu.get());
}

void krResourceTree::OnContextResult(wxCommandEvent& event)
{
    const int id = event.GetId();
    // Appended commands come first, then Print and Remove, and the rest goes to the object. An
    // object's own entries therefore must not use kFirstAppendedId to kFirstAppendedId + 7, nor
    // the ids of those two.
    if (id >= kFirstAppendedId && HandleAppendedContextValues(id, kFirstAppendedId))
        return;
    if (id == kPrintId)
        Print();
    else if (id == kRemoveId)
        RemoveSelected();
    else if (gxObjectWithProperties* object = GetItemObject(m_contextItem))
        object->OnContextResult(event, this);
}

// For a menu opened on a category these are the objects directly under it, selected or not;
// otherwise the selected objects, whichever of them was clicked.
gxObjectWithPropertiesPool krResourceTree::GetObjectsToPrint() const
{
    if (!IsCategoryItem(m_contextItem))
        return GetSelectedObjects();
    gxObjectWithPropertiesPool objects;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(m_contextItem, cookie); child.IsOk();
         child = GetNextChild(m_contextItem, cookie))
        if (gxObjectWithProperties* object = GetItemObject(child))
            objects.push_back(object);
    return objects;
}

void krResourceTree::Print()
{
    gxObjectWithPropertiesPool objects = GetObjectsToPrint();
    const wxString subtitle = IsCategoryItem(m_contextItem) ? GetItemText(m_contextItem)
                                                            : wxString(_("Resource Tree"));
    gxPoolPrint::PrintPool(this, subtitle, wxString(), &objects, true, true, nullptr);
}

// The tree lets go of the objects' items first, then the pool deletes the objects.
void krResourceTree::RemoveSelected()
{
    // Taken before UnselectAll, which would leave nothing to collect.
    const gxObjectWithPropertiesPool objects = GetSelectedObjects();
    {
        const Busy busy(*this);
        UnselectAll();
        for (gxObjectWithProperties* object : objects)
        {
            object->Select(false, true, 0);
            ForgetObject(object);
        }
    }
    if (!m_pool)
        return;
    // The pool is asked before each removal, so an object that went along with an earlier one is
    // not removed a second time.
    for (gxObjectWithProperties* object : objects)
        if (m_pool->HasObject(object))
            m_pool->Remove(object, true, true, true);
}

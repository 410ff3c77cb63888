/*
 * Two constant tables decide how tabs are made and handled. One maps a window's run-time class
 * name to a row of functions that create, describe, detach and filter such a window; the other
 * maps a text inside a list's filter to the object class that gives the list its columns. The
 * create functions work from a description, while the others take the window and cast it
 * unchecked, so a row may be used only with a window of its own class. List tabs go through both
 * tables, as krCreateListTab picks the list kind before it makes a window.
 */
#include "krTabKinds.h"

#include "KorvidObjects/NetworkItems/krMANetworkItem.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "Canvas/gxDrawObject.h"
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krScene.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krVLAN.h"
#include "KorvidObjects/krZYRNode.h"
#include "Canvas/Canvas.h"
#include "Canvas/FilterCanvas.h"
#include "Canvas/FilterFixtureCanvas.h"
#include "Canvas/FixtureCanvas.h"
#include "Canvas/NetworkItemCanvas.h"
#include "Canvas/krUniverseCanvas.h"
#include "Filter/gxFilterComboCtrl.h"
#include "Object/gxPool.h"
#include "List/gxBaseListPropertyGrid.h"
#include "List/krFilterList.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "TabPanel/krLayout.h"
#include "TabPanel/krListTabPlaceholder.h"
#include "TabPanel/krTabInfo.h"
#include "Webview/krWebview.h"

#include <algorithm>
#include <iterator>

namespace
{
// One function per class with a common signature, so the table holds plain function pointers and
// no object is built until a list needs its columns.
template <typename Kind>
std::unique_ptr<gxObjectWithProperties> Make()
{
    return std::make_unique<Kind>();
}

// In the order a filter is searched: the first text found decides.
const krListKind kListKinds[] = {
    {"GenericDescription==Fixture", Make<krFixture>, nullptr, false, 0},
    {"GenericDescription==Network Item", Make<krNetworkItem>, krNetworkItem::FillImageList, false,
     0},
    {"GenericDescription==Universe", Make<krUniverse>, krUniverse::FillImageList, true, 0},
    {"GenericDescription==VLAN", Make<krVLAN>, nullptr, false, 0},
    {"GenericDescription==Group", Make<krGroup>, nullptr, false, 0},
    {"GenericDescription==Scene", Make<krScene>, nullptr, false, 0},
    {"GenericDescription==Draw Object", Make<gxDrawObject>, nullptr, false, 0},
    {"GenericDescription==GrandMA Item", Make<krMANetworkItem>, krNetworkItem::FillImageList, false,
     0},
    {"GenericDescription==Layout", Make<krLayout>, nullptr, false, 0},
    {"GenericDescription==RDM Device", Make<krRdmDevice>, krRdmDevice::FillImageList, false, 0},
};

krFilterList& AsList(wxWindow& window)
{
    return static_cast<krFilterList&>(window);
}

// Null comes back when the filter matches no list kind, so callers must expect a list description
// that makes no tab.
wxWindow* CreateList(wxWindow* parent, const krTabInfo& description)
{
    return krCreateListTab(parent, description);
}

void DescribeList(wxWindow& window, krTabInfo& description)
{
    AsList(window).GetTabInfo(description);
}

void DetachList(wxWindow& window)
{
    AsList(window).ClosingApplication();
    AsList(window).SetPool(nullptr);
}

wxString ListFilter(wxWindow& window)
{
    return AsList(window).GetFilterBar()->GetPreDefinedFilter();
}

void SetListFilter(wxWindow& window, const wxString& filter)
{
    AsList(window).SetPreDefinedFilter(filter);
}

krListTabPlaceholder& AsPlaceholder(wxWindow& window)
{
    return static_cast<krListTabPlaceholder&>(window);
}

// A stand-in is made only by the tab panel, never from a description: it describes itself as
// the list it stands for.
wxWindow* CreateNoPlaceholder(wxWindow* /*parent*/, const krTabInfo& /*description*/)
{
    return nullptr;
}

void DescribePlaceholder(wxWindow& window, krTabInfo& description)
{
    AsPlaceholder(window).Describe(description);
}

void DetachPlaceholder(wxWindow& window)
{
    AsPlaceholder(window).Detach();
}

wxString PlaceholderFilter(wxWindow& window)
{
    return AsPlaceholder(window).GetFilter();
}

// Only the held description changes; the list made from it later takes the new filter, and with it
// possibly another list kind.
void SetPlaceholderFilter(wxWindow& window, const wxString& filter)
{
    AsPlaceholder(window).SetFilter(filter);
}

krUniverseCanvas& AsMonitor(wxWindow& window)
{
    return static_cast<krUniverseCanvas&>(window);
}

// No monitor when the description's universe neither exists nor can be made.
wxWindow* CreateMonitor(wxWindow* parent, const krTabInfo& description)
{
    krUniverse* universe =
        krUniverse::GetUniverse(description.Universe_ID, description.Universe_Type);
    if (!universe)
        return nullptr;
    auto* monitor = new krUniverseCanvas(parent, -1, description.Name, universe);
    // The view gets a pointer to a local copy, so the caller's description stays untouched. The
    // copy ends with this function, so LoadTabInfo must take what it needs and not keep the
    // pointer.
    krTabInfo stored = description;
    monitor->LoadTabInfo(&stored);
    return monitor;
}

void DescribeMonitor(wxWindow& window, krTabInfo& description)
{
    AsMonitor(window).GetTabInfo(&description);
}

void DetachMonitor(wxWindow& window)
{
    AsMonitor(window).ClosingApplication();
}

krFilterCanvas& AsPlan(wxWindow& window)
{
    return static_cast<krFilterCanvas&>(window);
}

wxWindow* CreatePlan(wxWindow* parent, const krTabInfo& description)
{
    auto* plan = new krFilterCanvas(parent, -1, g_Pool, description.Name, description.Filter);
    krTabInfo stored = description;
    // The stored view state goes to the canvas inside the window, whereas DescribePlan asks the
    // window itself for it.
    plan->GetCanvas()->LoadTabInfo(&stored);
    return plan;
}

void DescribePlan(wxWindow& window, krTabInfo& description)
{
    AsPlan(window).GetTabInfo(&description);
}

void DetachPlan(wxWindow& window)
{
    AsPlan(window).ClosingApplication();
}

wxString PlanFilter(wxWindow& window)
{
    return AsPlan(window).GetFilterBar()->GetPreDefinedFilter();
}

void SetPlanFilter(wxWindow& window, const wxString& filter)
{
    AsPlan(window).SetPreDefinedFilter(filter);
}

krFilterFixtureCanvas& AsFixtureView(wxWindow& window)
{
    return static_cast<krFilterFixtureCanvas&>(window);
}

wxWindow* CreateFixtureView(wxWindow* parent, const krTabInfo& description)
{
    auto* view =
        new krFilterFixtureCanvas(parent, -1, g_Pool, description.Name, description.Filter);
    krTabInfo stored = description;
    view->GetFixtureView()->LoadTabInfo(&stored);
    return view;
}

void DescribeFixtureView(wxWindow& window, krTabInfo& description)
{
    AsFixtureView(window).GetTabInfo(&description);
}

void DetachFixtureView(wxWindow& window)
{
    AsFixtureView(window).ClosingApplication();
    AsFixtureView(window).SetPool(nullptr);
}

wxString FixtureViewFilter(wxWindow& window)
{
    return AsFixtureView(window).GetFilterBar()->GetPreDefinedFilter();
}

void SetFixtureViewFilter(wxWindow& window, const wxString& filter)
{
    AsFixtureView(window).SetPreDefinedFilter(filter);
}

krNetworkItemCanvas& AsDeviceView(wxWindow& window)
{
    return static_cast<krNetworkItemCanvas&>(window);
}

// The first of the maker's devices at the description's address; null when none is.
krNetworkItem* FindDevice(unsigned int ipAddress)
{
    if (!g_Pool)
        return nullptr;
    gxObjectWithPropertiesPool items;
    // This name covers more than the wanted class, so the cast below passes over other network
    // items even when they have the same address.
    g_Pool->GetObjectsWithObjectName(&items, "NetworkItem");
    for (gxObjectWithProperties* object : items)
    {
        auto* node = dynamic_cast<krZYRNode*>(object);
        // An address of 0, which stands for no device, gets no special treatment: it matches only
        // a node whose own address is 0.
        if (node && node->GetIPAddress() == ipAddress)
            return node;
    }
    return nullptr;
}

// Made also when no device matches: a view without device.
wxWindow* CreateDeviceView(wxWindow* parent, const krTabInfo& description)
{
    auto* view =
        new krNetworkItemCanvas(parent, -1, description.Name, FindDevice(description.IpAddress));
    krTabInfo stored = description;
    view->LoadTabInfo(&stored);
    return view;
}

void DescribeDeviceView(wxWindow& window, krTabInfo& description)
{
    AsDeviceView(window).GetTabInfo(&description);
}

void DetachDeviceView(wxWindow& window)
{
    AsDeviceView(window).SetNetworkItem(nullptr);
}

wxWindow* CreateWebPage(wxWindow* parent, const krTabInfo& description)
{
    // Address and name are all a web tab takes from its description, so no LoadTabInfo follows as
    // it does for the canvas views.
    return new krWebview(parent, -1, description.URL, description.Name,
                         krWebview::Opening::WhenClicked);
}

void DescribeWebPage(wxWindow& window, krTabInfo& description)
{
    static_cast<krWebview&>(window).GetTabInfo(description);
}

// A web page holds no show objects.
void DetachWebPage(wxWindow& /*window*/)
{
}

// Each row gives the class name, then the functions to create, describe, detach, read the filter
// and set the filter. Monitor, device view and web page have null filter functions, so callers
// must test these before calling. The names must match both the wxWidgets class names and the
// types that krTabInfo compares and saves; changing one here alone means that stored tabs are no
// longer found.
const krTabKind kTabKinds[] = {
    {"krFilterList", CreateList, DescribeList, DetachList, ListFilter, SetListFilter, false},
    {"krListTabPlaceholder", CreateNoPlaceholder, DescribePlaceholder, DetachPlaceholder,
     PlaceholderFilter, SetPlaceholderFilter, false},
    {"krUniverseCanvas", CreateMonitor, DescribeMonitor, DetachMonitor, nullptr, nullptr, true},
    {"krFilterCanvas", CreatePlan, DescribePlan, DetachPlan, PlanFilter, SetPlanFilter, false},
    {"krFilterFixtureCanvas", CreateFixtureView, DescribeFixtureView, DetachFixtureView,
     FixtureViewFilter, SetFixtureViewFilter, false},
    {"krNetworkItemCanvas", CreateDeviceView, DescribeDeviceView, DetachDeviceView, nullptr,
     nullptr, false},
    {"krWebview", CreateWebPage, DescribeWebPage, DetachWebPage, nullptr, nullptr, false},
};
} // namespace

// The whole name must match, including case. The result points into the constant table, so it
// stays valid and is not to be deleted; an unknown type gives null.
const krTabKind* krFindTabKind(const wxString& type)
{
    const auto it = std::find_if(std::begin(kTabKinds), std::end(kTabKinds),
                                 [&](const krTabKind& kind) { return type == kind.type; });
    return it == std::end(kTabKinds) ? nullptr : &*it;
}

// Goes by the window's own run-time class name: a class derived from a listed one, but with a name
// of its own, is not found.
const krTabKind* krFindTabKind(const wxWindow& window)
{
    return krFindTabKind(window.GetClassInfo()->GetClassName());
}

// Looks for each row's text anywhere in the filter, so table order decides and not the order
// within the filter. A filter that names Scene first and Fixture second still gives the fixture
// row. An empty filter matches nothing and gives null.
const krListKind* krFindListKind(const wxString& filter)
{
    const auto it =
        std::find_if(std::begin(kListKinds), std::end(kListKinds),
                     [&](const krListKind& kind) { return filter.Contains(kind.filter); });
    return it == std::end(kListKinds) ? nullptr : &*it;
}

void krPrepareListTab(krFilterList& list, const krListKind& kind)
{
    // The prototype serves only to define the columns and is never added to the list here.
    std::unique_ptr<gxObjectWithProperties> prototype = kind.makePrototype();
    list.CreateColumns(prototype.get());
    prototype->SetUndoController(nullptr);
    // Gone from here on, so nothing that CreateColumns set up may still refer to the prototype.
    prototype.reset();
    if (kind.fillImages)
        kind.fillImages(list.GetImageList());
    list.SetUpdateOnlyWhileShown(kind.updateOnlyWhileShown);
    // A period of 0 leaves batched updating and its timer as the list was made.
    if (kind.batchedPeriod > 0)
    {
        list.SetBatchedUpdate(true);
        list.GetUpdateTimer().Start(kind.batchedPeriod);
    }
}

krFilterList* krCreateListTab(wxWindow* parent, const krTabInfo& description)
{
    // Settled before any window is made, so that a filter without a list kind leaves no stray
    // child in the parent.
    const krListKind* kind = krFindListKind(description.Filter);
    if (!kind)
        return nullptr;
    auto* list = new krFilterList(parent, wxID_ANY, g_Pool, g_PropertyGrid, description.Name,
                                  description.Filter, 0);
    // The columns must exist before SetShownColumns below can choose among them by heading.
    krPrepareListTab(*list, *kind);
    wxArrayInt sizes;
    // Stored widths are for content scale 1 and the cast drops the fraction: 75 at a scale of 1.25
    // is 93.75 and becomes 93. The loop stops at the shorter array, so three names with two sizes
    // give two widths, though all three names are still passed on.
    for (size_t i = 0; i < description.ColumnNames.size() && i < description.ColumnSizes.size();
         ++i)
        sizes.Add(static_cast<int>(description.ColumnSizes[i] * g_ContentScaleFactor));
    list->SetShownColumns(description.ColumnNames, sizes);
    // Filled only after the columns are settled, and sorted last, so that the sort has the rows to
    // work on.
    list->UpdateList();
    list->GetListCtrl()->SortList(0, true);
    return list;
}

/*
 * Asks for a kind of tab and then builds the window for it. GetNextPage branches on the tab type:
 * lists, plan views, fixture views and web pages ask for a filter or URL, while universe and
 * network item views ask for one object of the pool; each branch ends at the tab name. The answers
 * are shared members: m_filter holds either a filter or the URL, and m_chosenEntry holds the text
 * of the chosen object. GetTab reads them after a finished run and creates the window under the
 * wizard's parent.
 */
#include "krNewTabWizard.h"

#include "Canvas/FilterCanvas.h"
#include "Canvas/FilterFixtureCanvas.h"
#include "Canvas/NetworkItemCanvas.h"
#include "Canvas/krUniverseCanvas.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "List/gxBaseListPropertyGrid.h"
#include "List/krFilterList.h"
#include "Object/gxPool.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "TabPanel/krTabKinds.h"
#include "Webview/krWebview.h"
#include "Wizard/gxWizardPageComboBox.h"
#include "Wizard/gxWizardPageRadio.h"
#include "Wizard/gxWizardPageTextCtrl.h"

#include <wx/bitmap.h>
#include <wx/intl.h>

#include <iterator>
#include <vector>

namespace
{
// One row per entry of the list type page. The label is translated for the page, the default name
// is proposed as the tab's caption, and the kind filter both selects the list kind and restricts
// the rows shown.
struct ListType
{
    const char* label;
    const char* defaultName;
    const char* kindFilter;
};

// The row number is the value of m_listType. The page and the range checks are derived from the
// table, so a new row shows up by itself, but krFindListKind must know its filter text, or
// MakeList gives no tab.
const ListType kListTypes[] = {
    {"Fixture List", "Fixtures", "GenericDescription==Fixture"},
    {"Universe List", "Universes", "GenericDescription==Universe"},
    {"Network Item List", "Network Items", "GenericDescription==Network Item"},
    {"Group List", "Groups", "GenericDescription==Group"},
    {"Layout List", "Layout", "GenericDescription==Layout"},
    {"RDM Device List", "RDM Devices", "GenericDescription==RDM Device"},
    {"Scene List", "Scenes", "GenericDescription==Scene"},
    {"Draw Object List", "Draw Objects", "GenericDescription==Draw Object"},
    {"VLAN List", "VLANs", "GenericDescription==VLAN"},
    {"Shitlist", "Shitlist", "GenericDescription==Fixture, GenericNote!="},
    {"Controlled Fixtures", "Controlled", "GenericDescription==Fixture, GenericStatus!=Idle"},
    {"PSN Tracker List", "PSN Trackers", "GenericDescription==PSN Tracker"},
    {"GrandMA Device List", "GrandMA Devices", "GenericDescription==GrandMA Item"},
};
constexpr int kListTypeCount = static_cast<int>(std::size(kListTypes));

// The position is the view type's number, as SetDefaultName uses that number as the index.
const char* const kViewNames[] = {"Plan View", "Universe View", "Fixture View",
                                  "Network Item View"};

wxArrayString Translated(std::initializer_list<const char*> texts)
{
    wxArrayString entries;
    for (const char* text : texts)
        entries.Add(wxGetTranslation(text));
    return entries;
}

// A list of its own, filled at each call, so it shows the pool as it is at that moment. It is
// empty when there is no pool.
gxObjectWithPropertiesPool NetworkItems()
{
    gxObjectWithPropertiesPool items;
    if (g_Pool)
        g_Pool->GetObjectsWithObjectName(&items, "NetworkItem");
    return items;
}

// Only the maker's own nodes and switches have a device view.
krNetworkItem* AsZYRDevice(gxObjectWithProperties* object)
{
    // The cast gives null for other network items, and callers use that as their test.
    return dynamic_cast<krZYRNode*>(object);
}

// Finds the device by the same text that MakeNetworkItemPage put into the list. If two devices
// share it, the first in the pool wins. The result is null when none matches, which includes a
// proposed item that has no device view.
krNetworkItem* FindZYRDevice(const wxString& entry)
{
    for (gxObjectWithProperties* object : NetworkItems())
    {
        krNetworkItem* device = AsZYRDevice(object);
        if (device && device->GetNameAndIPAddress() == entry)
            return device;
    }
    return nullptr;
}

class NewTabRunner : public krNewTabRunner
{
public:
    wxWindow* Run(wxWindow* parent) override
    {
        auto* wizard = new krTabPanelWizard(parent);
        wxWindow* tab = nullptr;
        // The tab is created only after Finish, so a cancelled run leaves no window behind. Its
        // parent is the wizard's parent, not the wizard, which is why it outlives the Destroy
        // below.
        if (wizard->Run() && wizard->GetReturnCode() == wxID_OK)
            tab = wizard->GetTab();
        wizard->Destroy();
        return tab;
    }
};
} // namespace

krTabPanelWizard::krTabPanelWizard(wxWindow* parent)
    : gxWizard(parent, _("Create new tab"), wxBitmap(vuRorozer4AriveZavavu::GetLogo218()))
{
    m_tabName.Init(nullptr, "Tab name", wxPG_LABEL, 0, _("New tab"));
    m_filter.Init(nullptr, "Filter", wxPG_LABEL, 0, wxEmptyString);
    // Set in the constructor because the page size has to be known before the wizard runs.
    SetPageSize(wxSize(400, 250));
}

gxWizardPage* krTabPanelWizard::GetNextPage(int id, gxWizardPage* page)
{
    switch (id)
    {
    case gxWIZARD_FIRST_PAGE_REQUEST:
        m_tabType = kList;
        return new gxWizardPageRadio(this, kTabTypePage, page, &m_tabType, _("Tab type"),
                                     Translated({"List", "View", "Web page"}),
                                     _("Select the type of tab you want to add"));
    case kTabTypePage:
        if (m_tabType == kList)
        {
            // The choice starts again at the first row whenever this page is built, so the index
            // fits the table.
            m_listType = 0;
            wxArrayString labels;
            for (const ListType& type : kListTypes)
                labels.Add(wxGetTranslation(type.label));
            return new gxWizardPageRadio(this, kListTypePage, page, &m_listType, _("List type"),
                                         labels, _("Select the type of list you want to add"));
        }
        if (m_tabType == kView)
        {
            m_viewType = kPlanView;
            wxArrayString labels;
            for (const char* name : kViewNames)
                labels.Add(wxGetTranslation(name));
            return new gxWizardPageRadio(this, kViewTypePage, page, &m_viewType, _("View type"),
                                         labels, _("Select the type of view you want to add"));
        }
        // The list type plays no part here: for a web page SetDefaultName ignores its second
        // argument.
        SetDefaultName(kWebPage, m_listType);
        return MakeFilterPage(page, _("URL"),
                              _("Fill in the URL of the page you would like to view."));
    case kListTypePage:
        SetDefaultName(m_tabType, m_listType);
        return MakeFilterPage(
            page, _("Default filter"),
            _("This field should be left empty to show\nall the items in the list.\n\nIf you "
              "fill in a filter string, this filter is\nalways applied in the background and\n"
              "some items might be hidden."));
    case kViewTypePage:
        return AfterViewType(page);
    case kChoosePage:
        // Replaces any default name set earlier, because the caption of these views comes from the
        // chosen object.
        m_tabName.SetValue(NameForEntry(m_chosenEntry));
        return new gxWizardPageTextCtrl(this, kNamePage, page, _("Tab Name"), m_tabName.GetValue(),
                                        &m_tabName, _("Caption of the tab"));
    case kFilterPage:
        // A filter or URL that was filled in becomes the proposed caption. When the field is
        // empty, the default name set on the way to the filter page stays.
        if (!m_filter.GetValue().empty())
            m_tabName.SetValue(m_filter.GetValue());
        return new gxWizardPageTextCtrl(this, kNamePage, page, _("Tab Name"), m_tabName.GetValue(),
                                        &m_tabName, _("Caption of the tab"));
    default:
        return nullptr;
    }
}

gxWizardPage* krTabPanelWizard::AfterViewType(gxWizardPage* previous)
{
    // Has to come before the filter page is made, since the name set here is what remains if the
    // filter stays empty.
    SetDefaultName(m_tabType, m_viewType);
    switch (m_viewType)
    {
    case kPlanView:
    case kFixtureView:
        return MakeFilterPage(previous, _("Default filter"), _("This filter is always applied"));
    case kUniverseView:
        return MakeUniversePage(previous);
    case kNetworkItemView:
        return MakeNetworkItemPage(previous);
    default:
        return nullptr;
    }
}

gxWizardPage* krTabPanelWizard::MakeFilterPage(gxWizardPage* previous, const wxString& title,
                                               const wxString& help)
{
    // The page starts with the current text of m_filter, so what was typed before appears again
    // when the user goes back and takes another branch.
    return new gxWizardPageTextCtrl(this, kFilterPage, previous, title, m_filter.GetValue(),
                                    &m_filter, help);
}

gxWizardPage* krTabPanelWizard::MakeUniversePage(gxWizardPage* previous)
{
    wxArrayString entries;
    // The identifying text goes last, in parentheses, because MakeView cuts it out of the entry
    // again to find the universe. Changing this format means changing MakeView and NameForEntry as
    // well.
    for (gxObjectWithProperties* object : krPooled("GenericDescription==Universe"))
        if (const auto* universe = dynamic_cast<const krUniverse*>(object))
            entries.Add(universe->GetName() + " (" +
                        krUniverseHelper::ToString(universe->GetType(), universe->GetIndex()) +
                        ")");
    // Without a universe the entry chosen before stays.
    if (!entries.empty())
        m_chosenEntry = entries[0];
    return new gxWizardPageComboBox(this, kChoosePage, previous, m_chosenEntry,
                                    _("Choose Universe"), entries, wxEmptyString, true);
}

gxWizardPage* krTabPanelWizard::MakeNetworkItemPage(gxWizardPage* previous)
{
    const gxObjectWithPropertiesPool items = NetworkItems();
    // Only devices with a view of their own are listed, while the proposal below comes from all
    // network items, so the two can differ.
    wxArrayString entries;
    for (gxObjectWithProperties* object : items)
        if (krNetworkItem* device = AsZYRDevice(object))
            entries.Add(device->GetNameAndIPAddress());
    // The first item of the pool is proposed even when it has no device view; the page shows
    // its first entry then but must not make it the choice before the user picks one.
    if (!items.empty())
        if (auto* first = dynamic_cast<krNetworkItem*>(items.front()))
            m_chosenEntry = first->GetNameAndIPAddress();
    // Kept as a copy, because building the page can overwrite m_chosenEntry; the value is put back
    // afterwards.
    const wxString proposed = m_chosenEntry;
    auto* page = new gxWizardPageComboBox(this, kChoosePage, previous, m_chosenEntry,
                                          _("Choose Network Item"), entries, wxEmptyString, true);
    m_chosenEntry = proposed;
    return page;
}

// The second argument is a list type or a view type, depending on the first. The view range stops
// at kFixtureView because a network item view is named after its chosen entry. A value outside the
// ranges leaves the name as it is.
void krTabPanelWizard::SetDefaultName(int tabType, int kind)
{
    if (tabType == kList && kind >= 0 && kind < kListTypeCount)
        m_tabName.SetValue(kListTypes[kind].defaultName);
    else if (tabType == kView && kind >= kPlanView && kind <= kFixtureView)
        m_tabName.SetValue(kViewNames[kind]);
    else if (tabType == kWebPage)
        m_tabName.SetValue("Web View");
}

wxString krTabPanelWizard::PreDefinedFilter(int listType, const wxString& defaultFilter)
{
    if (listType < 0 || listType >= kListTypeCount)
        return wxString();
    const wxString kind = kListTypes[listType].kindFilter;
    // Trimming changes a string in place, so it is done on a copy. For list type 0, " Name==Spot "
    // becomes "Name==Spot, GenericDescription==Fixture"; a filter of blanks alone counts as empty
    // and gives just the kind.
    const wxString filter = wxString(defaultFilter).Trim(true).Trim(false);
    return filter.empty() ? kind : filter + ", " + kind;
}

// Drops the part in parentheses and the blank before it: "Main Hall (A)" becomes "Main Hall " and
// then "Main Hall", which gives "View Main Hall".
wxString krTabPanelWizard::NameForEntry(const wxString& entry)
{
    wxString name = entry.Contains("(") ? entry.BeforeLast('(') : entry;
    if (name.Contains(" "))
        name = name.BeforeLast(' ');
    return "View " + name;
}

// Creates a new window at each call, so it is meant to be called once, after a run that ended with
// wxID_OK. The trimmed text serves as the filter or, for a web page, as the URL.
wxWindow* krTabPanelWizard::GetTab()
{
    const wxString filter = wxString(m_filter.GetValue()).Trim(true).Trim(false);
    switch (m_tabType)
    {
    case kList:
        return MakeList(filter);
    case kView:
        return MakeView(filter);
    case kWebPage:
        return new krWebview(GetParent(), -1, filter, m_tabName.GetValue());
    default:
        return nullptr;
    }
}

wxWindow* krTabPanelWizard::MakeList(const wxString& filter)
{
    // Guards the table access below; the caller has to expect null, here and for a kind that is
    // not found.
    if (m_listType < 0 || m_listType >= kListTypeCount)
        return nullptr;
    // The kind comes from the list type alone: a default filter may name another kind.
    const krListKind* kind = krFindListKind(kListTypes[m_listType].kindFilter);
    if (!kind)
        return nullptr;
    auto* list = new krFilterList(GetParent(), -1, g_Pool, g_PropertyGrid, m_tabName.GetValue(),
                                  wxEmptyString, 0);
    krPrepareListTab(*list, *kind);
    // The filter is set before UpdateList so that the update already applies it, and sorting comes
    // last, on the updated list.
    list->SetPreDefinedFilter(PreDefinedFilter(m_listType, filter));
    list->UpdateList();
    list->GetListCtrl()->SortList(0, true);
    return list;
}

wxWindow* krTabPanelWizard::MakeView(const wxString& filter)
{
    wxWindow* parent = GetParent();
    switch (m_viewType)
    {
    case kPlanView:
    {
        auto* plan = new krFilterCanvas(parent, -1, g_Pool, m_tabName.GetValue(), filter);
        plan->SetPreDefinedFilter(filter);
        return plan;
    }
    case kUniverseView:
    {
        // Reverses the entry format of MakeUniversePage: "Stage (X 3)" gives "X 3)" after the last
        // opening parenthesis and then "X 3". An empty entry gives an empty text.
        const wxString text = m_chosenEntry.AfterLast('(').BeforeLast(')');
        // The universes are fetched again here instead of being remembered from the page, so the
        // lookup uses the pool as it is now.
        const gxObjectWithPropertiesPool universes = krPooled("GenericDescription==Universe");
        return new krUniverseCanvas(parent, -1, m_tabName.GetValue(),
                                    krUniverseHelper::GetUniverse(&universes, text));
    }
    case kFixtureView:
        return new krFilterFixtureCanvas(parent, -1, g_Pool, m_tabName.GetValue(), filter);
    case kNetworkItemView:
        // The canvas gets the entry text along with the device, because the device is null when
        // the entry matches none.
        return new krNetworkItemCanvas(parent, -1, m_chosenEntry, FindZYRDevice(m_chosenEntry));
    default:
        return nullptr;
    }
}

std::unique_ptr<krNewTabRunner> krMakeNewTabRunner()
{
    return std::make_unique<NewTabRunner>();
}

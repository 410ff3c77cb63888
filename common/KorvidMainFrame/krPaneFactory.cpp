/*
 * Builds the program's real panes behind the factory interface and keeps the one factory in use.
 * krGetPaneFactory makes the program's own on first need, and krSetPaneFactory replaces or removes
 * it. Both searches for tab panels ask the installed factory what counts as a tab panel, so they
 * follow whichever factory is in use when they are called.
 */
#include "krPaneFactory.h"

#include "Canvas/FilterCanvas.h"
#include "Chat/krChatPanel.h"
#include "Control/krControlPanel.h"
#include "KorvidObjects/krGlobals.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "TabPanel/krLayout.h"
#include "TabPanel/krTabPanel.h"
#include "Tree/FilterTree.h"

#include <set>

namespace
{
// A standard list tab of the main panel.
struct StandardList
{
    const char* name;
    const char* filter;
};

// In tab order; "Plan View" joins them in front with its window.
constexpr StandardList kStandardLists[] = {
    {"Fixtures", "GenericDescription==Fixture"},
    {"Universes", "GenericDescription==Universe"},
    {"Network Items", "GenericDescription==Network Item"},
};

// The program's panes; those whose parts are missing are none.
class krProgramPaneFactory : public krPaneFactory
{
public:
    wxWindow* CreateTabPanel(wxWindow* parent, const wxString& name) override
    {
        auto* panel = new krTabPanel(parent, wxID_ANY, name, nullptr);
        panel->AddTab(
            new krFilterCanvas(panel, wxID_ANY, g_Pool, wxGetTranslation("Plan View"), wxString()),
            wxString(), krTabPanel::kAppend);
        // The names in the table are plain literals, so they are translated here, when the panel
        // is made. Unlike the plan view, the lists are handed over only as descriptions, without a
        // window of their own.
        for (const StandardList& list : kStandardLists)
        {
            krTabInfo description;
            description.Type = "krFilterList";
            description.Name = wxGetTranslation(list.name);
            description.Filter = list.filter;
            panel->AddTabWhenShown(description, krTabPanel::kAppend);
        }
        // The tab added last is selected and shown with the window; the others wait.
        panel->MakeSelectedList();
        return panel;
    }
    wxWindow* CreateResourceTree(wxWindow* parent) override
    {
        return new krFilterTree(parent, wxID_ANY, g_Pool, g_PropertyGrid, "Resource Tree",
                                wxString());
    }
    wxWindow* CreateControlPanel(wxWindow* parent) override
    {
        auto* panel = new krControlPanel(parent, wxID_ANY);
        panel->SetName("ControlPanel");
        return panel;
    }
    void UpdateControlPanel(wxWindow* controlPanel) override
    {
        // Null, or a window that is no krControlPanel, is passed over.
        if (auto* panel = dynamic_cast<krControlPanel*>(controlPanel))
            panel->UpdateCP();
    }
    wxWindow* CreateChatPanel(wxWindow* parent, wxWindowID id, krZyrnetSocket* zyrnet) override
    {
        return new krChatPanel(parent, id, zyrnet);
    }
    bool IsTabPanel(const wxWindow* window) const override
    {
        return dynamic_cast<const krTabPanel*>(window) != nullptr;
    }
    krTabPanel* AsTabPanel(wxWindow* window) const override
    {
        return dynamic_cast<krTabPanel*>(window);
    }
    // A file that cannot be read leaves the window as it is.
    bool LoadLayoutFile(wxAuiManager& manager, const wxString& path) override
    {
        krLayout::LoadCurrentLayoutFromFile(&manager, path);
        return true;
    }
};

std::unique_ptr<krPaneFactory>& InstalledFactory()
{
    // Made on the first call, so it can be used whatever the order in which static objects are
    // initialised. It holds null until a factory is made or installed.
    static std::unique_ptr<krPaneFactory> factory;
    return factory;
}

bool IsWholeNumber(const wxString& text, long* number)
{
    // Digits alone pass, so "", "-1" and " 3" are no numbers; ToLong then refuses one too large
    // for a long.
    return !text.empty() && text.find_first_not_of("0123456789") == wxString::npos &&
           text.ToLong(number);
}
} // namespace

krPaneFactory& krGetPaneFactory()
{
    std::unique_ptr<krPaneFactory>& factory = InstalledFactory();
    // Null means that the program's own factory is wanted: at the first call, and again after
    // krSetPaneFactory was given null.
    if (!factory)
        factory = std::make_unique<krProgramPaneFactory>();
    return *factory;
}

void krSetPaneFactory(std::unique_ptr<krPaneFactory> factory)
{
    // The previous factory is destroyed here, so a reference got earlier from krGetPaneFactory
    // must not be used afterwards.
    InstalledFactory() = std::move(factory);
}

krTabPanel* krFindTabPanel(wxWindow* window)
{
    const krPaneFactory& factory = krGetPaneFactory();
    // The search begins at the window itself and climbs to the top; a null window ends it at once.
    for (; window; window = window->GetParent())
        if (krTabPanel* panel = factory.AsTabPanel(window))
            return panel;
    return nullptr;
}

wxString krFirstFreeTabPanelName(const wxWindowList& windows)
{
    const krPaneFactory& factory = krGetPaneFactory();
    std::set<long> used;
    const auto note = [&](const wxWindow* window) {
        long number = 0;
        if (factory.IsTabPanel(window) && IsWholeNumber(window->GetName(), &number))
            used.insert(number);
    };
    for (const wxWindow* window : windows)
    {
        // Only the direct children of a floating frame are looked at, not what lies deeper.
        if (window->GetName() == "frame")
            for (const wxWindow* child : window->GetChildren())
                note(child);
        note(window);
    }
    // Counts up from 0 to the first gap: the names "0", "1" and "3" give "2", and no tab panels at
    // all give "0".
    long free = 0;
    while (used.count(free))
        ++free;
    return wxString::Format("%ld", free);
}

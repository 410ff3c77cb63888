#include "krPaneFactory.h"

#include "Chat/krChatPanel.h"
#include "KorvidObjects/krGlobals.h"

#include <wx/panel.h>

#include <set>

namespace
{
// The centre pane until tab panels exist: an empty panel in the tab panel's place.
class krPlainTabPanel : public wxPanel
{
public:
    krPlainTabPanel(wxWindow* parent, const wxString& name)
        : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name)
    {
    }
};

// The program's panes for as long as the parts that make the real ones are missing.
class krPlainPaneFactory : public krPaneFactory
{
public:
    wxWindow* CreateTabPanel(wxWindow* parent, const wxString& name) override
    {
        return new krPlainTabPanel(parent, name);
    }
    wxWindow* CreateResourceTree(wxWindow* /*parent*/) override { return nullptr; }
    wxWindow* CreateControlPanel(wxWindow* /*parent*/) override { return nullptr; }
    void UpdateControlPanel(wxWindow* /*controlPanel*/) override {}
    wxWindow* CreateChatPanel(wxWindow* parent, wxWindowID id, krZyrnetSocket* zyrnet) override
    {
        return new krChatPanel(parent, id, zyrnet);
    }
    bool IsTabPanel(const wxWindow* window) const override
    {
        return dynamic_cast<const krPlainTabPanel*>(window) != nullptr;
    }
    krTabPanel* AsTabPanel(wxWindow* /*window*/) const override { return nullptr; }
    bool LoadLayoutFile(wxAuiManager& /*manager*/, const wxString& /*path*/) override
    {
        krLogLine(_("Layout files are not available in this version"), nullptr, false);
        return false;
    }
};

std::unique_ptr<krPaneFactory>& InstalledFactory()
{
    static std::unique_ptr<krPaneFactory> factory;
    return factory;
}

bool IsWholeNumber(const wxString& text, long* number)
{
    return !text.empty() && text.find_first_not_of("0123456789") == wxString::npos &&
           text.ToLong(number);
}
} // namespace

krPaneFactory& krGetPaneFactory()
{
    std::unique_ptr<krPaneFactory>& factory = InstalledFactory();
    if (!factory)
        factory = std::make_unique<krPlainPaneFactory>();
    return *factory;
}

void krSetPaneFactory(std::unique_ptr<krPaneFactory> factory)
{
    InstalledFactory() = std::move(factory);
}

krTabPanel* krFindTabPanel(wxWindow* window)
{
    const krPaneFactory& factory = krGetPaneFactory();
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
        if (window->GetName() == "frame")
            for (const wxWindow* child : window->GetChildren())
                note(child);
        note(window);
    }
    long free = 0;
    while (used.count(free))
        ++free;
    return wxString::Format("%ld", free);
}

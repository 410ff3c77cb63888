#pragma once

#include "KorvidMainFrame/krPaneFactory.h"
#include "KorvidObjects/krGlobals.h"
#include "Socket/krZyrnetSocket.h"
#include "TabPanel/krTabPanel.h"
#include "Tree/FilterTree.h"

#include <wx/panel.h>

#include <memory>
#include <vector>

namespace mainFrameTest
{
// Panes of their own classes, so that a test tells them apart by class.
class FakePane : public wxPanel
{
public:
    FakePane(wxWindow* parent, const wxString& name)
        : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name)
    {
    }
};

// A tab panel with a plain window for each standard tab.
class FakeTabPanel : public krTabPanel
{
public:
    static constexpr const char* kTabs[] = {"Plan View", "Fixtures", "Universes", "Network Items"};

    FakeTabPanel(wxWindow* parent, const wxString& name)
        : krTabPanel(parent, wxID_ANY, name, nullptr)
    {
        for (const char* tab : kTabs)
            AddTab(
                new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, tab),
                wxString(), krTabPanel::kAppend);
    }

    std::vector<wxString> TabNames() const
    {
        std::vector<wxString> names;
        for (const wxWindow* tab : GetTabWindows())
            names.push_back(tab->GetName());
        return names;
    }
};

class FakeControlPanel : public FakePane
{
    using FakePane::FakePane;
};

class FakeChatPanel : public FakePane
{
    using FakePane::FakePane;
};

// Makes every pane but the resource tree (the program's own) as a fake of its own class and
// records what it was asked; applies a layout file (by recording its path) when applyFiles is
// set.
class PaneFactoryDouble : public krPaneFactory
{
public:
    struct Record
    {
        bool applyFiles = true;
        std::vector<wxString> layoutFiles;
        int tabPanelsMade = 0;
        std::vector<wxWindow*> controlPanelUpdates;
        wxWindowID chatId = wxID_NONE;
        krBaseSocket* chatSocket = nullptr;
    };

    explicit PaneFactoryDouble(Record& record) : m_record(record) {}

    wxWindow* CreateTabPanel(wxWindow* parent, const wxString& name) override
    {
        ++m_record.tabPanelsMade;
        return new FakeTabPanel(parent, name);
    }
    wxWindow* CreateResourceTree(wxWindow* parent) override
    {
        return new krFilterTree(parent, wxID_ANY, g_Pool, nullptr, "Resource Tree", wxString());
    }
    wxWindow* CreateControlPanel(wxWindow* parent) override
    {
        return new FakeControlPanel(parent, "ControlPanel");
    }
    void UpdateControlPanel(wxWindow* controlPanel) override
    {
        m_record.controlPanelUpdates.push_back(controlPanel);
    }
    wxWindow* CreateChatPanel(wxWindow* parent, wxWindowID id, krZyrnetSocket* zyrnet) override
    {
        m_record.chatId = id;
        m_record.chatSocket = zyrnet;
        return new FakeChatPanel(parent, "Chat");
    }
    bool IsTabPanel(const wxWindow* window) const override
    {
        return dynamic_cast<const FakeTabPanel*>(window) != nullptr;
    }
    krTabPanel* AsTabPanel(wxWindow* window) const override
    {
        return dynamic_cast<FakeTabPanel*>(window);
    }
    bool LoadLayoutFile(wxAuiManager& /*manager*/, const wxString& path) override
    {
        m_record.layoutFiles.push_back(path);
        return m_record.applyFiles;
    }

private:
    Record& m_record;
};

// Installs the double while the object lives, then puts the program's own factory back.
class ScopedPaneFactoryDouble
{
public:
    explicit ScopedPaneFactoryDouble(PaneFactoryDouble::Record& record)
    {
        krSetPaneFactory(std::make_unique<PaneFactoryDouble>(record));
    }
    ~ScopedPaneFactoryDouble() { krSetPaneFactory(nullptr); }
    ScopedPaneFactoryDouble(const ScopedPaneFactoryDouble&) = delete;
    ScopedPaneFactoryDouble& operator=(const ScopedPaneFactoryDouble&) = delete;
};
} // namespace mainFrameTest

#pragma once

#include <wx/event.h>

#include <vector>

class gxObjectWithProperties;
class gxPool;
class wxMenuEvent;
class wxMenuItem;
class wxWindow;

// Keeps the Layout menu's "Load Layout" submenu listing the show's layouts by name, each on
// Ctrl and the digit of its shortcut (krLayout::SetLayoutInMenu), so that the keys reach the
// layouts there are. It follows the pool's layouts as they come and go; their names and
// shortcuts, which change without a notice to the pool, it takes whenever the Layout menu
// opens. The submenu's item is disabled while the submenu is empty.
//
// It observes the pool from its construction to its destruction, and the window's menu
// openings; the pool, the window and the menu outlive it. User-interface thread only.
class krLayoutMenu : public wxEvtHandler
{
public:
    static constexpr int kFirstLoadId = 6065;

    // item: the submenu's item in the Layout menu of the window's menu bar.
    krLayoutMenu(wxWindow& window, gxPool& pool, wxMenuItem& item);
    ~krLayoutMenu() override;
    krLayoutMenu(const krLayoutMenu&) = delete;
    krLayoutMenu& operator=(const krLayoutMenu&) = delete;

    void Update();

private:
    void OnPoolChanged(wxCommandEvent& event);
    void OnMenuOpen(wxMenuEvent& event);

    wxWindow& m_window;
    gxPool& m_pool;
    wxMenuItem& m_item;
    // The pool's layouts at the last update; only compared, never reached through.
    std::vector<const gxObjectWithProperties*> m_layouts;
};

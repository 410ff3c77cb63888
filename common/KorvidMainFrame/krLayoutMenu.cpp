#include "krLayoutMenu.h"

#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "TabPanel/krLayout.h"

#include <wx/menu.h>
#include <wx/window.h>

#include <algorithm>

krLayoutMenu::krLayoutMenu(wxWindow& window, gxPool& pool, wxMenuItem& item)
    : m_window(window), m_pool(pool), m_item(item)
{
    Bind(gxEVT_POOL_CHANGED, &krLayoutMenu::OnPoolChanged, this);
    m_window.Bind(wxEVT_MENU_OPEN, &krLayoutMenu::OnMenuOpen, this);
    m_pool.AddReference(this);
    Update();
}

krLayoutMenu::~krLayoutMenu()
{
    m_pool.RemoveReference(this);
    m_window.Unbind(wxEVT_MENU_OPEN, &krLayoutMenu::OnMenuOpen, this);
}

void krLayoutMenu::Update()
{
    m_layouts.clear();
    for (gxObjectWithProperties* object : *m_pool.GetPool())
        if (dynamic_cast<krLayout*>(object))
            m_layouts.push_back(object);
    wxMenu* submenu = m_item.GetSubMenu();
    krLayout::SetLayoutInMenu(submenu, kFirstLoadId);
    m_item.Enable(submenu->GetMenuItemCount() > 0);
}

void krLayoutMenu::OnPoolChanged(wxCommandEvent& event)
{
    // A bulk change (a show read, emptied or imported) is taken once, at its end.
    if (m_pool.IsInBulkChange())
        return;
    // A notice may be posted and come after its object is gone: the object is looked at only
    // while the pool holds it.
    auto* object = static_cast<gxObjectWithProperties*>(event.GetClientData());
    switch (event.GetInt())
    {
    case gxPOOL_OBJECT_ADDED:
    case gxPOOL_ADDED_SILENTLY:
        if (m_pool.HasObject(object) && dynamic_cast<krLayout*>(object))
            Update();
        break;
    case gxPOOL_OBJECT_REMOVED:
        if (std::find(m_layouts.begin(), m_layouts.end(), object) != m_layouts.end())
            Update();
        break;
    case gxPOOL_ALL_REMOVED:
    case gxPOOL_BULK_CHANGE_ENDS:
        Update();
        break;
    default:
        break;
    }
}

void krLayoutMenu::OnMenuOpen(wxMenuEvent& event)
{
    event.Skip();
    if (event.GetMenu() == m_item.GetMenu())
        Update();
}

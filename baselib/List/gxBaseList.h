#pragma once

#include "gxListLetterKeys.h"

#include <wx/listctrl.h>

// A list control that lets releases of the left mouse button travel up through every parent
// window, passes Control with a letter on to the menus, opens its context menu once per right
// click (gxListCurrentRow.h) and has hooks for row selection. User-interface thread only.
class gxBaseList : public wxListCtrl
{
public:
    gxBaseList(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    // Clears the focused state of every selected row.
    virtual void DeSelectAll();
    virtual void ItemSelected(wxListEvent& event);
    virtual void ItemDeSelected(wxListEvent& event);

protected:
    void OnMouseEvent(wxMouseEvent& event);

private:
    gxListLetterKeys m_letterKeys{*this};

    wxDECLARE_EVENT_TABLE();
};

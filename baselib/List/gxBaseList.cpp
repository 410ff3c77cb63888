#include "gxBaseList.h"

#include "gxListCurrentRow.h"

wxBEGIN_EVENT_TABLE(gxBaseList, wxListCtrl)
    // The selection hooks are virtual: a derived class overrides them and lists them nowhere
    // else, so that each selection event reaches its override once.
    EVT_LIST_ITEM_SELECTED(wxID_ANY, gxBaseList::ItemSelected)
    EVT_LIST_ITEM_DESELECTED(wxID_ANY, gxBaseList::ItemDeSelected)
    EVT_MOUSE_EVENTS(gxBaseList::OnMouseEvent)
wxEND_EVENT_TABLE()

gxBaseList::gxBaseList(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style)
{
    gxKeepACurrentRowForRightPresses(*this);
}

void gxBaseList::DeSelectAll()
{
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        SetItemState(row, 0, wxLIST_STATE_FOCUSED);
}

void gxBaseList::ItemSelected(wxListEvent& event)
{
    event.Skip();
}

void gxBaseList::ItemDeSelected(wxListEvent& event)
{
    event.Skip();
}

void gxBaseList::OnMouseEvent(wxMouseEvent& event)
{
    event.Skip();
    // A release is no command event and would stop at the list; the windows that hold the
    // list watch for it too.
    if (event.LeftUp())
        event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
}

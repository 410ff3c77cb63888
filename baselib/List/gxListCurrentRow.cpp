#include "gxListCurrentRow.h"

#include <wx/listctrl.h>

void gxKeepACurrentRowForRightPresses(wxListCtrl& list)
{
    // The control hands each of its mouse events to the list before it looks at them itself.
    list.Bind(wxEVT_RIGHT_DOWN, [&list](wxMouseEvent& event) {
        event.Skip();
        if (list.GetItemCount() > 0 &&
            list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) == -1)
            list.SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    });
}

/*
 * Checks the item count first, because an empty list has no row 0 to focus; the state mask leaves
 * the selection bit alone.
 */
#include "krListCurrentRow.h"

#include <wx/listctrl.h>

void krKeepACurrentRow(wxListCtrl& list)
{
    if (list.GetItemCount() > 0 &&
        list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) == -1)
        list.SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
}

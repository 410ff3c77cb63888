#pragma once

class wxListCtrl;

// Makes the list's first row current when it has rows and none is current; call it whenever
// rows were added or deleted.
//
// While no row is current, the generic list control answers a right press with a context menu
// event of its own and then goes on with the press: on a row it passes the press on and the
// toolkit sends a second event, below the rows it sends a second one itself, so the menu opens
// twice. The list makes its first row current when it gets the keyboard focus; a list that
// another pane keeps the focus from, or that was emptied since, has none.
void krKeepACurrentRow(wxListCtrl& list);

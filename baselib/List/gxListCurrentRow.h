#pragma once

class wxListCtrl;

// Makes the list's first row current whenever a right press reaches the list while it has rows
// and none is current; call it once, after the list is made.
//
// While no row is current, the generic list control answers a right press with a context menu
// event of its own and then goes on with the press: on a row it passes the press on and the
// toolkit sends a second event, below the rows it sends a second one itself, so the menu opens
// twice, the first time before the pressed row is selected. The list makes its first row
// current when it gets the keyboard focus, but a list that another pane keeps the focus from
// has none, nor has one whose rows were sorted, deleted or deselected since.
void gxKeepACurrentRowForRightPresses(wxListCtrl& list);

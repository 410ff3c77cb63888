#pragma once

#include <wx/string.h>

#include <functional>

class wxListCtrl;
class wxWindow;

// Shows a report modally on the program's dialog base ("dialogBox"): the heading, a report
// list filling the dialog in the dialog colours, and an "Ok" button; 600 by 600 pixels,
// centred. fill gives the list of the style its columns and rows.
void krShowListReport(wxWindow* parent, const wxString& title, const wxString& heading,
                      long listStyle, const std::function<void(wxListCtrl& list)>& fill);

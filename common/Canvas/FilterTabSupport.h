#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/arrstr.h>

#include <memory>

class gxFilterComboCtrl;
class wxCommandEvent;
class wxWindow;
struct krTabInfo;

// What the tabs that show a pool's objects under a filter bar share. User-interface thread only.

// The application's look for a tab's filter bar: the colour scheme's text colour behind the
// entry and the application's button style on both buttons.
void krStyleFilterBar(gxFilterComboCtrl& bar);

// Teaches the bar the list-column labels of every kind of object among objects as alias words
// for their property names. kinds holds the XML element names of the kinds already taught; a
// kind is taught once.
void krAddFilterAliases(gxFilterComboCtrl& bar, const gxObjectWithPropertiesPool& objects,
                        wxArrayString& kinds);

// Writes the tab's type (its class name), name, and the bar's predefined filter and history (a
// tab without a bar has none) into the record; the tab's view adds its own state.
void krDescribeFilterTab(const wxWindow& tab, const gxFilterComboCtrl* bar, krTabInfo& record);

// Hands a request for a new view with a filter (Shift+Return in the bar) to the tab's parent,
// with the record as the event's client data. The parent (the tab panel) takes the record over
// when it handles the event; otherwise the record is deleted and the event carries none.
void krHandUpNewView(wxWindow& tab, wxCommandEvent& event, std::unique_ptr<krTabInfo> record);

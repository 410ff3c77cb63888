#pragma once

#include <wx/propgrid/props.h>

// The child rows that the port kinds share in the property grid: their choice lists, the
// universe help text and how such rows are made. Choice texts and help texts pass through the
// translation catalogue; row labels and names do not.

// "Sync" 0, "40 Fps" 25, "33 Fps" 30, "25 Fps" 40, "Safe" -1.
wxPGChoices krRateChoices();
// "Always" 0 up to "1 Hour" 3600.
wxPGChoices krHoldChoices();
// "Disabled" 0, "Get On Refresh" 1, "Get Automatically" 2.
wxPGChoices krRdmModeChoices();
// The output modes a port of the generation offers: "Disabled" 0 when withDisabled, "Out Zero"
// 1, "Single" 2, "Priority" 3, "HTP" 4, "LTP" 5 (generations 1 and 2), "Dual Custom" 6
// (generation 1), "Softpatch" 7.
wxPGChoices krOutputModeChoices(int generation, bool withDisabled);
// "Default (100)" 100, untranslated.
wxPGChoices krPriorityChoices();

// The help text of every universe row.
wxString krUniverseRowHelp();

// A choice row whose label and name are the word, with the choices, value and help text.
wxEnumProperty* krMakeChoiceRow(const wxString& word, wxPGChoices choices, int value,
                                const wxString& help = wxEmptyString);

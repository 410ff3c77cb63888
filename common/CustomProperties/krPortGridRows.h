#pragma once

#include "krBasePortProperty.h"
#include "krSoftpatchEditorRequest.h"

#include <wx/propgrid/props.h>

class krButtonProperty;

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
// "Disabled", "Normal" and "Backup", valued from disabled up: the input-only port counts its
// modes from -1, the bidirectional port from 0.
wxPGChoices krInputModeChoices(int disabled);

// The help text of every universe row.
wxString krUniverseRowHelp();
// A universe type's name in the universe rows: "sACN", "Art-Net", "Shownet"; empty for none.
wxString krUniverseTypeName(int type);

// A port row's label: the port's label, followed by " (" alias ")" when the alias is not empty.
wxString krPortRowLabel(const wxString& label, const wxString& alias);
// A port's own text row, named like the port, with the label, the help text and the port's
// value text.
wxStringProperty* krMakePortRow(const wxString& label, const wxString& name, const wxString& help,
                                const wxString& value);
// The port row shows the label and, as a programmatic value, the port's value text.
void krShowPortRow(wxPGProperty* row, const wxString& label, const wxString& value);

// A choice row whose label and name are the word, with the choices, value and help text.
wxEnumProperty* krMakeChoiceRow(const wxString& word, wxPGChoices choices, int value,
                                const wxString& help = wxEmptyString);

// An editable universe row whose label and name are the word: it offers the universes (the
// list of one build, shared by its rows, not copied) and shows the universe.
wxEditEnumProperty* krMakeUniverseRow(const wxString& word, wxPGChoices universes,
                                      const krPortUniverse& universe);
// A button row whose label and name are the word; its presses go to the owner.
krButtonProperty* krMakeButtonRow(gxProperty* owner, const wxString& word, const wxString& help,
                                  const wxString& text = wxEmptyString);
// The "Dual Custom" and "Softpatch" button rows' help texts.
wxString krDualCustomRowHelp();
wxString krSoftpatchRowHelp();

// The number a choice or number row holds; 0 for a blank row.
int krRowNumber(const wxPGProperty* row);
void krShowNumber(wxPGProperty* row, int value);
// Blanks the child row, and the port row with it, when the child does not show the value.
void krBlankWhenDiffers(wxPGProperty* port, unsigned int child, int value);

// Where an output port's rows sit among the port row's children.
struct krOutputRows
{
    unsigned int rate, resend, hold, primary, secondary, tertiary;
};
// Blanks each output row that differs from the port's settings: rate, resend universe and hold,
// and the source universes the output mode uses (the tertiary one on generation 3 only).
void krBlankDifferingOutputRows(wxPGProperty* port, const krOutputRows& rows,
                                const krBasePortProperty::OutputFields& fields, int generation);

// Sets the output mode row to the mode. A mode the row does not offer (LTP on a generation-3
// port read from a show file) is first added to the row's choices, in mode order, so that the
// row shows the mode the port holds.
void krShowOutputMode(wxPGProperty* row, int mode);

// The editable "Priority" row, offering "Default (100)", showing the priority as a number.
wxEditEnumProperty* krMakePriorityRow(int priority);
// The priority a "Priority" row holds: 100 for "Default (100)", else the number typed clamped
// to 0 .. 255; a text that is not a number gives 0.
int krPriorityFromRow(wxPGProperty* row);

// The editor the output settings of the port ask for: Softpatch on the port's generation 1 to 3
// or Dual Custom, with the tables, offsets, flex settings and universes of the fields (found,
// never created), the title translated; the flex universe moves by the port's TakeUniverse.
// False, with the request unchanged, when no editor fits.
bool krChooseOutputEditor(krBasePortProperty& port, const krBasePortProperty::OutputFields& fields,
                          krSoftpatchEditorRequest& request);
// The universes whose fixtures name the editor's source channels.
void krSetEditorUniverses(const krPortUniverse& primary, const krPortUniverse& secondary,
                          const krPortUniverse& tertiary, krSoftpatchEditorRequest& request);

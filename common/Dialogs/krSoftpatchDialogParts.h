#pragma once

#include <wx/defs.h>

class krBaseDialog;
class wxSizer;
class wxSpinCtrl;
class wxStaticText;
class wxString;
class wxWindow;

// What the soft-patch editor's two small number dialogs share: their labelled number rows,
// their button row and their final size.
namespace krSoftpatchDialogParts
{
// A number field with the arrow-key style whose text is the initial number.
wxSpinCtrl* MakeSpin(wxWindow* parent, wxWindowID id, int min, int max, int initial);

// A label of the given width and the default height.
wxStaticText* MakeLabel(wxWindow* parent, wxWindowID id, const wxString& text, int width);

// A row holding the label and the field, each centred vertically with a 5-pixel border on
// the left and right.
wxSizer* MakeLabelledRow(wxStaticText* label, wxSpinCtrl* spin);

// A row holding "Cancel" and then "OK", each with a 5-pixel border on all sides.
wxSizer* MakeButtonRow(wxWindow* parent);

// Finishes the dialog's layout, then makes it extraHeight pixels taller at the same width.
void FinishTaller(krBaseDialog* dialog, int extraHeight);
} // namespace krSoftpatchDialogParts

#pragma once

#include <wx/colordlg.h>

namespace krTest
{
// Picks a colour in the native colour dialog as the user would: the dialog reads its answer
// from the widget, not from the colour data it was given.
void PickInDialog(wxColourDialog& dialog, const wxColour& colour);
} // namespace krTest

#pragma once

#include "gxWizardPage.h"

#include <wx/bitmap.h>
#include <wx/colour.h>

class wxBitmapButton;

// Pick a colour: a swatch button opens the colour dialog. A chosen colour is written and
// shown at once; the pages that follow are not rebuilt.
class gxWizardPageColor : public gxWizardPage
{
public:
    gxWizardPageColor(gxWizard* wizard, int id, gxWizardPage* previous, const wxString& title,
                      wxColour& colour, const wxString& caption);

    // A square of the given edge filled with the colour.
    static wxBitmap CreateSwatch(const wxColour& colour, int edge);

private:
    void OnButton(wxCommandEvent& event);
    int SwatchEdge() const { return static_cast<int>(32 * m_swatchScale); }

    float m_swatchScale = 1.0f;
    wxColour* m_colour;
    wxBitmapButton* m_swatchButton;
};

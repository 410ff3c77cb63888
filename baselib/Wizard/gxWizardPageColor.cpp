/*
 * Lets the user pick a colour through a button painted in the current one. The button's bitmap
 * doubles as the page's memory: OnButton reads the dialog's starting colour from it and repaints
 * it after a choice, so the swatch and the bound colour must change together.
 */
#include "gxWizardPageColor.h"

#include <wx/bmpbuttn.h>
#include <wx/colordlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

gxWizardPageColor::gxWizardPageColor(gxWizard* wizard, int id, gxWizardPage* previous,
                                     const wxString& title, wxColour& colour,
                                     const wxString& caption)
    : gxWizardPage(wizard, id, previous, caption), m_colour(&colour)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, title), 0, wxTOP, 7);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_swatchButton =
        new wxBitmapButton(this, gxWIZARD_SECOND_CONTROL_ID, CreateSwatch(*m_colour, SwatchEdge()));
    row->Add(m_swatchButton, 0, wxALL, 5);
    sizer->Add(row, 0, wxALL, 5);
    AddCaptionTo(sizer);
    SetSizer(sizer);
    Bind(wxEVT_BUTTON, &gxWizardPageColor::OnButton, this, gxWIZARD_SECOND_CONTROL_ID);
}

wxBitmap gxWizardPageColor::CreateSwatch(const wxColour& colour, int edge)
{
    wxImage image(edge, edge);
    // Only red, green and blue are painted; an alpha value does not reach the swatch.
    image.SetRGB(wxRect(0, 0, edge, edge), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

void gxWizardPageColor::OnButton(wxCommandEvent& /*event*/)
{
    // The swatch holds the colour last chosen on this page.
    const wxImage swatch = m_swatchButton->GetBitmapLabel().ConvertToImage();
    wxColourData data;
    // The swatch is one solid colour, so its corner pixel stands for the whole.
    data.SetColour(wxColour(swatch.GetRed(0, 0), swatch.GetGreen(0, 0), swatch.GetBlue(0, 0)));
    wxColourDialog dialog(this, &data);
    // Cancelling leaves both the bound colour and the swatch unchanged.
    if (dialog.ShowModal() != wxID_OK)
        return;
    *m_colour = dialog.GetColourData().GetColour();
    m_swatchButton->SetBitmapLabel(CreateSwatch(*m_colour, SwatchEdge()));
}

/*
 * Builds the controls and rows of small number dialogs on wxWidgets. Controls belong to the parent
 * window passed in, while a returned row sizer belongs to nobody until the caller adds it to
 * another sizer.
 */
#include "krSoftpatchDialogParts.h"

#include "krBaseDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace krSoftpatchDialogParts
{
wxSpinCtrl* MakeSpin(wxWindow* parent, wxWindowID id, int min, int max, int initial)
{
    // The initial number is given both as text and as value, so the field shows it from the start.
    return new wxSpinCtrl(parent, id, wxString::Format("%d", initial), wxDefaultPosition,
                          wxDefaultSize, wxSP_ARROW_KEYS, min, max, initial);
}

wxStaticText* MakeLabel(wxWindow* parent, wxWindowID id, const wxString& text, int width)
{
    return new wxStaticText(parent, id, text, wxDefaultPosition, wxSize(width, -1));
}

wxSizer* MakeLabelledRow(wxStaticText* label, wxSpinCtrl* spin)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    return row;
}

wxSizer* MakeButtonRow(wxWindow* parent)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(parent, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
    row->Add(new wxButton(parent, wxID_OK, _("OK")), 0, wxALL, 5);
    return row;
}

void FinishTaller(krBaseDialog* dialog, int extraHeight)
{
    // The layout has to come first, since the height read next is the one it leaves behind.
    dialog->FinishLayout();
    const wxSize size = dialog->GetSize();
    dialog->SetSize(size.GetWidth(), size.GetHeight() + extraHeight);
}
} // namespace krSoftpatchDialogParts

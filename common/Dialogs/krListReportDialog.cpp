/*
 * Shows a modal list report whose columns and rows come from a callback, run once before the
 * layout is finished.
 */
#include "krListReportDialog.h"

#include "krBaseDialog.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

void krShowListReport(wxWindow* parent, const wxString& title, const wxString& heading,
                      long listStyle, const std::function<void(wxListCtrl& list)>& fill)
{
    // The dialog can live on the stack because ShowModal returns only after it has closed.
    krBaseDialog dialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE, "dialogBox");
    wxPanel* panel = dialog.GetContentPanel();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(panel, wxID_ANY, heading), 0, wxALL, 5);
    auto* list = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, listStyle);
    vuRorozer4AriveZavavu::SetBackgroundColor(list);
    // An empty function would throw std::bad_function_call here.
    fill(*list);
    sizer->Add(list, 1, wxEXPAND | wxTOP | wxBOTTOM, 10);
    // With the standard id wxID_OK the button closes the dialog without a handler.
    sizer->Add(new wxButton(panel, wxID_OK, _("Ok")), 0, wxALIGN_RIGHT | wxALL, 10);
    panel->SetSizer(sizer);
    sizer->Fit(panel);
    sizer->SetSizeHints(panel);
    dialog.FinishLayout();
    // Comes after FinishLayout, whose fitting would otherwise replace this size.
    dialog.SetSize(600, 600);
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
}

/*
 * Asks for the five numbers of an advanced selection. The dialog only collects them: the caller
 * reads the spin controls after an OK and does the selecting.
 */
#include "krSoftpatchSelectDialog.h"

#include "krSoftpatchDialogParts.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(krSoftpatchSelectDialog, wxDialog);

namespace
{
constexpr int kLabelWidth = 62;
constexpr int kExtraHeight = 20;
constexpr int kLastChannel = 512;
} // namespace

krSoftpatchSelectDialog::krSoftpatchSelectDialog() = default;

krSoftpatchSelectDialog::krSoftpatchSelectDialog(wxWindow* parent, const wxString& title)
    : krBaseDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                   _("dialogBox"))
{
    wxPanel* panel = GetContentPanel();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Builds one row and returns its field for the member. The upper limit is 512 in each row, and
    // the first row alone, found by the sizer still being empty, gets a border on top.
    const auto addRow = [panel, sizer](wxWindowID id, const wxString& label, int min, int initial) {
        wxStaticText* text = krSoftpatchDialogParts::MakeLabel(panel, wxID_ANY, label, kLabelWidth);
        wxSpinCtrl* spin = krSoftpatchDialogParts::MakeSpin(panel, id, min, kLastChannel, initial);
        const int border = sizer->IsEmpty() ? wxLEFT | wxRIGHT | wxTOP : wxLEFT | wxRIGHT;
        sizer->Add(krSoftpatchDialogParts::MakeLabelledRow(text, spin), 0, border, 5);
        return spin;
    };
    m_channelsSpin = addRow(ID_CHANNELS, _("Channels:"), 1, 1);
    m_skipSpin = addRow(ID_SKIP, _("Skip:"), 0, 0);
    m_repeatSpin = addRow(ID_REPEAT, _("Repeat:"), 1, 1);
    m_beginSpin = addRow(ID_BEGIN, _("Begin:"), 1, 1);
    // Starting at the last channel, the end cuts nothing off until the user lowers it.
    m_endSpin = addRow(ID_END, _("End:"), 1, kLastChannel);
    sizer->Add(krSoftpatchDialogParts::MakeButtonRow(panel), 0, wxLEFT | wxRIGHT, 5);

    panel->SetSizerAndFit(sizer);
    // Comes last because the final size depends on the fitted panel.
    krSoftpatchDialogParts::FinishTaller(this, kExtraHeight);
}

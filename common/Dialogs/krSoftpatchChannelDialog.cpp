/*
 * Asks for one fixed level or a run of channels and keeps the answer in its own controls, where
 * the getters read it, so they need the dialog to exist still. The second constructor builds the
 * controls from top to bottom. Two handlers then keep them in step with the "Fixed Value" box:
 * OnFixed converts the number field's value and range on a click, and OnUpdateUI relabels that
 * field and switches the direction and loop fields.
 */
#include "krSoftpatchChannelDialog.h"

#include "krSoftpatchDialogParts.h"

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(krSoftpatchChannelDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(krSoftpatchChannelDialog, krBaseDialog)
    EVT_UPDATE_UI(wxID_ANY, krSoftpatchChannelDialog::OnUpdateUI)
    EVT_CHECKBOX(krSoftpatchChannelDialog::ID_FIXED, krSoftpatchChannelDialog::OnFixed)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
constexpr int kLabelWidth = 60;
constexpr int kExtraHeight = 35;
constexpr int kLastChannel = 512;
constexpr int kLastLevel = 255;
// Index of "Increment" in the radio box's list of directions and so also what GetDirection returns
// for it; reordering that list changes both.
constexpr int kIncrement = 2;
} // namespace

krSoftpatchChannelDialog::krSoftpatchChannelDialog() = default;

krSoftpatchChannelDialog::krSoftpatchChannelDialog(wxWindow* parent, int channel,
                                                   const wxString& title)
    : krBaseDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                   _("dialogBox"))
{
    using namespace krSoftpatchDialogParts;
    wxPanel* panel = GetContentPanel();
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    m_fixedCheck = new wxCheckBox(panel, ID_FIXED, _("Fixed Value"));
    sizer->Add(m_fixedCheck, 0, wxLEFT | wxRIGHT | wxTOP, 5);

    m_channelLabel = MakeLabel(panel, ID_CHANNEL_LABEL, _("Channel"), kLabelWidth);
    // The toolkit's field holds only numbers within its range, so offering 0 (no row) starts
    // the range at 0 until "Fixed Value" sets it.
    const int first = std::max(channel, 0);
    // A channel of 7 gives the range 1 to 512 with 7 offered, while -1 gives 0 to 512 with 0
    // offered.
    m_channelSpin = MakeSpin(panel, ID_CHANNEL, std::min(first, 1), kLastChannel, first);
    sizer->Add(MakeLabelledRow(m_channelLabel, m_channelSpin), 0, wxLEFT | wxRIGHT, 5);

    const wxString directions[] = {_("Decrement"), _("Same"), _("Increment")};
    m_autoIncrementRadio = new wxRadioBox(panel, ID_AUTO_INCREMENT, _("Auto Increment"),
                                          wxDefaultPosition, wxDefaultSize, WXSIZEOF(directions),
                                          directions, 1, wxRA_SPECIFY_COLS);
    sizer->Add(m_autoIncrementRadio, 0, wxLEFT | wxRIGHT, 5);

    m_loopLabel = MakeLabel(panel, wxID_ANY, _("Loop"), kLabelWidth);
    m_loopSpin = MakeSpin(panel, ID_LOOP, 0, kLastChannel, 0);
    sizer->Add(MakeLabelledRow(m_loopLabel, m_loopSpin), 0, wxLEFT | wxRIGHT, 5);

    m_repeatLabel = MakeLabel(panel, wxID_ANY, _("Repeat"), kLabelWidth);
    m_repeatSpin = MakeSpin(panel, ID_REPEAT, 1, kLastChannel, 1);
    sizer->Add(MakeLabelledRow(m_repeatLabel, m_repeatSpin), 0, wxLEFT | wxRIGHT, 5);

    sizer->Add(MakeButtonRow(panel), 0, wxLEFT | wxRIGHT, 5);

    panel->SetSizerAndFit(sizer);
    m_autoIncrementRadio->SetSelection(kIncrement);
    FinishTaller(this, kExtraHeight);
}

bool krSoftpatchChannelDialog::IsFixed() const
{
    return m_fixedCheck->GetValue();
}

int krSoftpatchChannelDialog::GetValue() const
{
    return m_channelSpin->GetValue();
}

int krSoftpatchChannelDialog::GetDirection() const
{
    return m_autoIncrementRadio->GetSelection();
}

int krSoftpatchChannelDialog::GetLoop() const
{
    return m_loopSpin->GetValue();
}

int krSoftpatchChannelDialog::GetRepeat() const
{
    return m_repeatSpin->GetValue();
}

void krSoftpatchChannelDialog::OnUpdateUI(wxUpdateUIEvent& /*event*/)
{
    const bool fixed = m_fixedCheck->GetValue();
    // The radio box's enabled state records what was applied last: ticked and disabled, or
    // unticked and enabled, means there is nothing to do. Update events keep arriving while the
    // dialog is open, so this spares setting the same label again each time.
    if (fixed != m_autoIncrementRadio->IsEnabled())
        return;
    m_channelLabel->SetLabel(fixed ? _("Value") : _("Channel"));
    m_autoIncrementRadio->Enable(!fixed);
    m_loopSpin->Enable(!fixed);
    m_loopLabel->Enable(!fixed);
}

void krSoftpatchChannelDialog::OnFixed(wxCommandEvent& /*event*/)
{
    const int value = m_channelSpin->GetValue();
    if (m_fixedCheck->GetValue())
    {
        // The value moves inside the new limits before the range changes: 300 becomes 255, and
        // then 0 to 255 is set.
        m_channelSpin->SetValue(std::min(value, kLastLevel));
        m_channelSpin->SetRange(0, kLastLevel);
    }
    else
    {
        // Channels count from 1, so a level of 0 becomes channel 1 before the range excludes 0.
        m_channelSpin->SetValue(std::max(value, 1));
        m_channelSpin->SetRange(1, kLastChannel);
    }
}

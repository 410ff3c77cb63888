/*
 * Turns a typed number or a slider position into one scale and previews it on the canvas. OnText
 * and OnSlider set m_scale, bring the other control into line and start a one-shot timer; OnTimer
 * then applies the difference from m_appliedScale and records it. While m_updating is set, the
 * handlers ignore changes the dialog makes itself. OK runs a waiting preview at once, and Cancel
 * drops it and undoes what was applied.
 */
#include "krScaleDialog.h"

#include "Canvas/gxBaseCanvas.h"
#include "krInputDialogParts.h"

#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

wxBEGIN_EVENT_TABLE(krScaleDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, krScaleDialog::OnButton)
    EVT_TEXT(wxID_ANY, krScaleDialog::OnText)
    EVT_SLIDER(wxID_ANY, krScaleDialog::OnSlider)
    EVT_TIMER(wxID_ANY, krScaleDialog::OnTimer)
wxEND_EVENT_TABLE()

namespace
{
constexpr double kSmallestFactor = 0.00001;
constexpr int kDecimals = 4;

// The decimal number at the start of the text, read the same way whatever the user's locale;
// whole tells whether nothing follows it. False when none can be read or it is out of the range
// of a double.
bool ReadLeadingNumber(const wxString& text, double& value, bool& whole)
{
    // The classic locale reads a point as the decimal sign, matching FromCDouble in ShowScale.
    // "1.5" is whole, while "1.5x" gives 1.5 with whole false, as does "1.5" followed by a space.
    std::istringstream stream(std::string(text.ToUTF8().data()));
    stream.imbue(std::locale::classic());
    double number = 0;
    if (!(stream >> number))
        return false;
    value = number;
    whole = stream.peek() == std::char_traits<char>::eof();
    return true;
}
} // namespace

krScaleDialog::krScaleDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxString& prompt, gxBaseCanvas* canvas,
                             gxObjectWithPropertiesPool* pool)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               wxDialogNameStr),
      m_canvas(canvas),
      m_pool(pool),
      m_previewTimer(this)
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    m_text = krInputDialogParts::AddTextRow(this, content, prompt, wxEmptyString, 0);
    m_slider = new wxSlider(this, wxID_ANY, 1, kSliderMin, kSliderMax);
    content->Add(m_slider, 0, wxEXPAND | wxALL, 10);
    // Replaces the slider's starting value: scale 1 shows as "1.0000" with the slider at 0.
    ShowScale(true);
    krInputDialogParts::FinishLayout(this, content);
}

int krScaleDialog::SliderValueFor(double scale)
{
    // Written as a negation so that NaN also ends here instead of reaching the logarithm.
    if (!(scale > 0))
        return kSliderMin;
    // Scale 2 gives 30.1 and so 30; scale 0.5 gives -30.1 and so -30. The range is checked before
    // the cast, because converting an oversized double to int is undefined.
    const double position = std::trunc(100 * std::log10(scale));
    if (position < kSliderMin)
        return kSliderMin;
    if (position > kSliderMax)
        return kSliderMax;
    return static_cast<int>(position);
}

bool krScaleDialog::IsUsableFactor(double factor)
{
    return std::isfinite(factor) && factor >= kSmallestFactor;
}

void krScaleDialog::OnButton(wxCommandEvent& event)
{
    SetReturnCode(krInputDialogParts::AnswerFor(event.GetId(), GetReturnCode()));
    if (event.GetId() == wxID_OK && m_previewTimer.IsRunning())
    {
        // OK keeps what the dialog shows, also when its preview is still pending.
        m_previewTimer.Stop();
        wxTimerEvent pending(m_previewTimer);
        OnTimer(pending);
    }
    else if (event.GetId() == wxID_CANCEL)
    {
        // Stopped first, so that no waiting preview fires after the positions are put back.
        m_previewTimer.Stop();
        m_scale = 1;
        if (m_canvas && IsUsableFactor(1 / m_appliedScale))
        {
            // After an applied scale of 4, the positions shrink by 0.25.
            ScalePositions(1 / m_appliedScale);
            m_appliedScale = 1;
        }
    }
    // Lets wxDialog handle the button too, which closes the dialog.
    event.Skip();
}

void krScaleDialog::OnText(wxCommandEvent& /*event*/)
{
    if (m_updating)
        return;
    double number = 0;
    bool whole = false;
    if (!ReadLeadingNumber(m_text->GetValue(), number, whole))
        return;
    m_scale = number;
    if (!whole)
        return;
    // Without the guard, a slider event could replace a typed 2 by its rounded position 30, which
    // stands for about 1.9953.
    m_updating = true;
    m_slider->SetValue(SliderValueFor(m_scale));
    m_updating = false;
    // Starting a running timer restarts it, so a quick run of changes gives one preview.
    m_previewTimer.StartOnce(kPreviewDelayMs);
}

void krScaleDialog::OnSlider(wxCommandEvent& /*event*/)
{
    if (m_updating)
        return;
    m_scale = std::pow(10.0, m_slider->GetValue() / 100.0);
    ShowScale(false);
    m_previewTimer.StartOnce(kPreviewDelayMs);
}

void krScaleDialog::OnTimer(wxTimerEvent& /*event*/)
{
    if (!m_canvas)
        return;
    // With 2 applied and 3 chosen the factor is 1.5, as the positions already stand at twice their
    // first distance.
    const double factor = m_scale / m_appliedScale;
    // A scale that Cancel could not scale back by one usable factor is not applied either.
    if (!IsUsableFactor(factor) || !IsUsableFactor(1 / m_scale))
        return;
    ScalePositions(factor);
    m_appliedScale = m_scale;
}

void krScaleDialog::ShowScale(bool moveSlider)
{
    m_updating = true;
    m_text->SetValue(wxString::FromCDouble(m_scale, kDecimals));
    if (moveSlider)
        m_slider->SetValue(SliderValueFor(m_scale));
    m_updating = false;
}

void krScaleDialog::ScalePositions(double factor)
{
    gxBaseCanvas::ScalePlanView(m_pool, factor);
    m_canvas->MarkBackgroundStale();
    m_canvas->Refresh();
}

#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/dialog.h>
#include <wx/timer.h>

class gxBaseCanvas;
class wxSlider;
class wxTextCtrl;

// Spreads out or pulls together the objects of a plan view: the scale as a number and on a
// logarithmic slider (value v stands for 10^(v / 100), -400 to 400), each change previewed 5 ms
// later by scaling the objects' positions about their common centre. The preview scales by the
// ratio of the chosen scale to the one applied so far, so the positions always stand at the
// chosen scale relative to where they were when the dialog opened. Cancel (or the close box)
// scales them back by the inverse of what was applied.
//
// Shown modally it ends with wxID_OK (5100) or wxID_CANCEL (5101); the buttons leave wxOK (4)
// or wxCANCEL (16) as the return code on the way.
class krScaleDialog : public wxDialog
{
public:
    static constexpr int kSliderMin = -400;
    static constexpr int kSliderMax = 400;
    static constexpr int kPreviewDelayMs = 5;

    // Without a canvas nothing is ever scaled. Neither the canvas nor the pool is owned.
    krScaleDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& prompt,
                  gxBaseCanvas* canvas, gxObjectWithPropertiesPool* pool);

    double GetScale() const { return m_scale; }

    void OnButton(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnSlider(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxTextCtrl* GetTextField() const { return m_text; }
    wxSlider* GetSlider() const { return m_slider; }
    wxTimer& GetPreviewTimer() { return m_previewTimer; }

    // The slider position of a scale: the integer part, toward zero, of 100 x log10(scale),
    // held to the slider's range; a scale of 0 or below gives the lowest position.
    static int SliderValueFor(double scale);
    // Whether a scaling by this factor may be applied: a number, finite, at least 0.00001.
    static bool IsUsableFactor(double factor);

private:
    // Writes the scale into the text field and, with moveSlider, the slider, ignoring the
    // change events this causes.
    void ShowScale(bool moveSlider);
    // Scales the positions by the factor and has the canvas redrawn whole.
    void ScalePositions(double factor);

    wxTextCtrl* m_text = nullptr;
    wxSlider* m_slider = nullptr;
    gxBaseCanvas* m_canvas;
    gxObjectWithPropertiesPool* m_pool;
    double m_scale = 1;
    double m_appliedScale = 1;
    bool m_updating = false;
    wxTimer m_previewTimer;

    wxDECLARE_EVENT_TABLE();
};

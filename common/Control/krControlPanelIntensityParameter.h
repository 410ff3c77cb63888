#pragma once

#include "krControlPanelParameter.h"

// The intensity widget of the Basic page: the parameter widget with a row of the buttons
// "Zero", "Full" and "Fade Out" below it, which act on every selected fixture at once.
class krControlPanelIntensityParameter : public krControlPanelParameter
{
    wxDECLARE_DYNAMIC_CLASS(krControlPanelIntensityParameter);

public:
    enum
    {
        kZeroId = 6503,
        kFullId = 6504,
        kFadeOutId = 6505,
    };

    krControlPanelIntensityParameter() = default;
    krControlPanelIntensityParameter(wxWindow* window, gxLibParameter* coarse, gxLibParameter* fine,
                                     int index);

    wxSizer* CreatePanelSizer(wxPanel* host) override;

    // 0 at once.
    void OnZero(wxCommandEvent& event);
    // 255 at once.
    void OnFull(wxCommandEvent& event);
    // From the current value to 0 over five seconds.
    void OnFadeOut(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

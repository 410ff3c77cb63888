#include "krControlPanelIntensityParameter.h"

#include "krCPButton.h"
#include "krControlPanelScale.h"

#include <wx/panel.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(krControlPanelIntensityParameter, krControlPanelParameter);

wxBEGIN_EVENT_TABLE(krControlPanelIntensityParameter, krControlPanelParameter)
    EVT_BUTTON(krControlPanelIntensityParameter::kZeroId, krControlPanelIntensityParameter::OnZero)
    EVT_BUTTON(krControlPanelIntensityParameter::kFullId, krControlPanelIntensityParameter::OnFull)
    EVT_BUTTON(krControlPanelIntensityParameter::kFadeOutId,
               krControlPanelIntensityParameter::OnFadeOut)
wxEND_EVENT_TABLE()

krControlPanelIntensityParameter::krControlPanelIntensityParameter(wxWindow* window,
                                                                   gxLibParameter* coarse,
                                                                   gxLibParameter* fine, int index)
    : krControlPanelParameter(window, coarse, fine, index)
{
}

wxSizer* krControlPanelIntensityParameter::CreatePanelSizer(wxPanel* host)
{
    wxSizer* base = krControlPanelParameter::CreatePanelSizer(host);
    if (!base)
        return nullptr;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(base, 1, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const struct
    {
        int id;
        const char* label;
        void (krControlPanelIntensityParameter::*handler)(wxCommandEvent&);
    } buttons[] = {
        {kZeroId, "Zero", &krControlPanelIntensityParameter::OnZero},
        {kFullId, "Full", &krControlPanelIntensityParameter::OnFull},
        {kFadeOutId, "Fade Out", &krControlPanelIntensityParameter::OnFadeOut},
    };
    for (const auto& b : buttons)
    {
        auto* button = new krCPButton(host, b.id, b.label);
        button->Bind(wxEVT_BUTTON, b.handler, this, b.id);
        row->Add(button, 1, wxEXPAND | wxALL, krScaled(5));
    }
    sizer->Add(row, 0, wxEXPAND);
    return sizer;
}

void krControlPanelIntensityParameter::OnZero(wxCommandEvent& /*event*/)
{
    SetToValue(0, nullptr);
    SetTakeOverValue(0);
}

void krControlPanelIntensityParameter::OnFull(wxCommandEvent& /*event*/)
{
    SetToValue(255, nullptr);
    SetTakeOverValue(255);
}

void krControlPanelIntensityParameter::OnFadeOut(wxCommandEvent& /*event*/)
{
    SetToValue(0, nullptr);
    SetTakeOverAction(kFadeOut);
}

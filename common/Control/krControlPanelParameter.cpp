/*
 * Runs a fixture parameter's slider, range choice and button as two separate paths, one that
 * changes what the controls show and one that writes to the selected fixtures. The event handlers
 * join them: they update m_value and m_controlled first, then send through the virtual
 * SetTakeOverValue or SetTakeOverAction. SendValue and SendAction walk the selection and pick
 * parameters with a predicate, so a derived widget can reuse them with its own match. m_controlled
 * holds the state wanted and m_shownControlled the state last drawn; OnUpdateUI compares them, so
 * button label and colours may lag until it runs.
 */
#include "krControlPanelParameter.h"

#include "krControlPanelScale.h"

#include "CustomControls/krSlider.h"
#include "FixtureLibrary/gxLibParameter.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Platform/krKeyState.h"
#include "krCPButton.h"

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(krControlPanelParameter, wxEvtHandler);

// The button entry takes any id, so a button event with another id that gets here also ends in
// OnButton. The handlers are virtual, so these entries run a derived widget's override.
wxBEGIN_EVENT_TABLE(krControlPanelParameter, wxEvtHandler)
    EVT_COMMAND(krControlPanelParameter::kSliderId, wxEVT_SLIDER,
                krControlPanelParameter::OnSliderUpdate)
    EVT_CHOICE(krControlPanelParameter::kChoiceId, krControlPanelParameter::OnChoice)
    EVT_BUTTON(wxID_ANY, krControlPanelParameter::OnButton)
wxEND_EVENT_TABLE()

namespace
{
const wxColour kControlledColour(255, 0, 0);
// How long a fade-out takes, whatever the fade rule says.
constexpr int kFadeOutMs = 5000;
constexpr int kValueTextWidth = 100;

// The host owns the label as its child window. All labels share one id, so one that must change
// later has to be kept by the returned pointer, as m_valueLabel is.
wxStaticText* AddText(wxWindow* host, wxSizer* row, const wxString& text, const wxFont& font,
                      int proportion, long style = 0, wxSize size = wxDefaultSize)
{
    auto* label = new wxStaticText(host, krControlPanelParameter::kStaticTextId, text,
                                   wxDefaultPosition, size, style);
    vuRorozer4AriveZavavu::SetForegroundColor(label);
    label->SetFont(font);
    row->Add(label, proportion, wxALIGN_CENTER_VERTICAL);
    return label;
}
} // namespace

int krControlPanelParameter::FadeTime(bool commandHeld)
{
    // The Command key inverts the setting. With g_AlwaysFade false, a release fades only while the
    // key is held; with it true, only while the key is up. A g_ControlFadeTime of 3 then gives
    // 3000 ms.
    return g_AlwaysFade == commandHeld ? 0 : g_ControlFadeTime * 1000;
}

int krControlPanelParameter::FadeTime()
{
    return FadeTime(krKeyState::IsControlDown());
}

krControlPanelParameter::krControlPanelParameter(wxWindow* /*window*/, gxLibParameter* coarse,
                                                 gxLibParameter* fine, int index)
    : m_coarse(coarse), m_fine(fine), m_index(index)
{
    // Without a coarse parameter the name stays empty, and CreatePanelSizer later builds nothing.
    if (!coarse)
        return;
    if (index == -2)
        m_name = coarse->name;
    else if (index == -1)
        m_name = "Master " + coarse->name;
    else
        m_name = wxString::Format("%s %d", coarse->name, index);
}

wxSizer* krControlPanelParameter::CreatePanelSizer(wxPanel* host)
{
    if (!m_coarse || !host)
        return nullptr;
    const wxFont font = vuRorozer4AriveZavavu::GetScaledFont(-1);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    AddText(host, nameRow, m_name, font, 0);
    sizer->Add(nameRow, 0, wxEXPAND | wxTOP | wxLEFT, krScaled(5));

    m_slider = new krSlider(host, kSliderId, m_value, 0, 255, wxSize(-1, krScaled(23)), false);
    vuRorozer4AriveZavavu::SetForegroundColor(m_slider);
    m_slider->SetFont(font);
    sizer->Add(m_slider, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
    // The "0" and the maximum both have proportion 1, so they share the spare width equally on
    // either side of the value text.
    AddText(host, valueRow, "0", font, 1);
    // The fixed width with wxST_NO_AUTORESIZE keeps the label's size when its text goes from one
    // digit to three, so the row needs no new layout while the slider moves.
    m_valueLabel = AddText(host, valueRow, wxString::Format("    %d    ", m_slider->GetValue()),
                           font, 0, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE,
                           wxSize(kValueTextWidth, krScaled(15)));
    AddText(host, valueRow, wxString::Format("%d", m_slider->GetMax()), font, 1, wxALIGN_RIGHT);
    sizer->Add(valueRow, 0, wxEXPAND | wxLEFT | wxRIGHT, krScaled(5));

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_button = new krCPButton(host, kButtonId, _("Default"), wxSize(krScaled(70), -1));
    buttonRow->Add(m_button, 0, wxALL | wxALIGN_CENTER_VERTICAL, krScaled(5));
    const wxArrayString ranges = m_coarse->GetRangeArrayString();
    // A parameter without ranges gets no choice, so m_rangeChoice stays null and each later use
    // has to test it.
    if (!ranges.empty())
    {
        m_rangeChoice = new wxChoice(host, kChoiceId, wxDefaultPosition, wxDefaultSize, ranges);
        m_rangeChoice->SetSelection(m_coarse->GetRangeIndexForValue(m_value));
        buttonRow->Add(m_rangeChoice, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    }
    sizer->Add(buttonRow, 0, wxEXPAND);

    // Bound with the widget as the handler, the bindings go with whichever of the widget and
    // the control is destroyed first.
    m_slider->Bind(wxEVT_SLIDER, &krControlPanelParameter::OnSliderUpdate, this, kSliderId);
    m_button->Bind(wxEVT_BUTTON, &krControlPanelParameter::OnButton, this, kButtonId);
    if (m_rangeChoice)
        m_rangeChoice->Bind(wxEVT_CHOICE, &krControlPanelParameter::OnChoice, this, kChoiceId);

    sizer->Layout();
    return sizer;
}

// Leaves m_value and m_controlled alone, which lets DisplayValue show a value without taking
// control. Each control is tested because a widget may exist before its controls are built, or
// without some of them.
void krControlPanelParameter::ShowValue(int value)
{
    if (m_slider)
        m_slider->SetValue(value);
    if (m_valueLabel)
        m_valueLabel->SetLabel(wxString::Format("%d", value));
    if (m_rangeChoice && m_coarse)
        m_rangeChoice->SetSelection(m_coarse->GetRangeIndexForValue(value));
}

void krControlPanelParameter::ShowControlled(int value)
{
    m_controlled = true;
    m_value = value;
    ShowValue(value);
}

void krControlPanelParameter::SetDefault()
{
    // A default of -1 means the library has none; the widget then keeps its value and its
    // controlled state.
    if (m_coarse && m_coarse->defaultValue != -1)
        ShowControlled(m_coarse->defaultValue);
}

void krControlPanelParameter::SetDefaultInverted()
{
    // Mirrors the default within 0..255: a default of 0 shows 255, and one of 100 shows 155.
    if (m_coarse && m_coarse->defaultValue != -1)
        ShowControlled(255 - m_coarse->defaultValue);
}

void krControlPanelParameter::SetHighlight()
{
    if (m_coarse && m_coarse->highlight != -1)
        ShowControlled(m_coarse->highlight);
}

void krControlPanelParameter::Release()
{
    // Only the display is released here. The fixtures keep their take-over values until
    // SetTakeOverAction(kRelease) is sent, as OnButton does.
    m_controlled = false;
    m_value = 0;
    ShowValue(0);
}

void krControlPanelParameter::SetToValue(int value, wxPanel* /*host*/)
{
    ShowControlled(value);
    // Marks the drawn state as out of date, so the next OnUpdateUI redraws even if the widget was
    // already shown as controlled.
    m_shownControlled = false;
}

void krControlPanelParameter::DisplayValue(int value, wxPanel* /*host*/)
{
    ShowValue(value);
}

void krControlPanelParameter::OnUpdateUI(bool force)
{
    // Cheap to call repeatedly: without force it does nothing until the controlled state differs
    // from the one last drawn.
    if (m_controlled == m_shownControlled && !force)
        return;
    m_shownControlled = m_controlled;
    if (m_button)
    {
        m_button->SetLabel(m_controlled ? _("Release") : _("Default"));
        m_button->Refresh();
    }
    if (m_valueLabel)
    {
        if (m_controlled)
            m_valueLabel->SetForegroundColour(kControlledColour);
        else
            vuRorozer4AriveZavavu::SetForegroundColor(m_valueLabel);
        m_valueLabel->Refresh();
    }
    if (m_slider)
        m_slider->Refresh();
}

void krControlPanelParameter::SetToCurrentValue(krFixture* fixture, wxPanel* host)
{
    const krFixtureParameter* parameter =
        fixture && m_coarse ? fixture->GetFixtureParameter(m_coarse) : nullptr;
    // -1 stands for no value on either layer. A null fixture, or one without this parameter, gives
    // the same result and so shows the released state.
    const int value = parameter ? parameter->GetControlledValue(krLAYER_TAKE_OVER | krLAYER_LOCK)
                                : -1;
    if (value == -1)
        Release();
    else
        SetToValue(value, host);
    // Forced, because Release on a widget already drawn as released leaves both flags equal and
    // the redraw would otherwise be skipped.
    OnUpdateUI(true);
    if (host)
        host->Refresh();
}

void krControlPanelParameter::OnSliderUpdate(wxCommandEvent& event)
{
    // Slider events with another id are ignored, so a derived widget with sliders of its own ids
    // has to handle them in its override.
    if (event.GetId() != kSliderId || !m_slider)
        return;
    m_value = m_slider->GetValue();
    if (m_valueLabel)
    {
        m_valueLabel->SetLabel(wxString::Format("%d", m_value));
        // The text turns red at once here, while the button label waits for the next OnUpdateUI,
        // which sees that m_controlled changed.
        m_valueLabel->SetForegroundColour(kControlledColour);
        m_valueLabel->Refresh();
    }
    if (m_rangeChoice && m_coarse)
        m_rangeChoice->SetSelection(m_coarse->GetRangeIndexForValue(m_value));
    m_controlled = true;
    SetTakeOverValue(m_value);
}

void krControlPanelParameter::OnChoice(wxCommandEvent& /*event*/)
{
    if (!m_rangeChoice || !m_coarse)
        return;
    const int value = m_coarse->GetValueForRangeIndex(m_rangeChoice->GetSelection());
    // With -1 there is no value to send for the selection, so the widget and the fixtures stay as
    // they were.
    if (value == -1)
        return;
    m_value = value;
    if (m_valueLabel)
        m_valueLabel->SetLabel(wxString::Format("%d", value));
    if (m_slider)
        m_slider->SetValue(value);
    m_controlled = true;
    SetTakeOverValue(value);
}

void krControlPanelParameter::OnButton(wxCommandEvent& /*event*/)
{
    // The branch is chosen before the display call, since Release and SetDefault themselves change
    // m_controlled. The closing OnUpdateUI then finds the flag changed and swaps the label.
    if (m_controlled)
    {
        Release();
        SetTakeOverAction(kRelease);
    }
    else
    {
        SetDefault();
        SetTakeOverAction(kDefault);
    }
    OnUpdateUI(false);
}

bool krControlPanelParameter::IsOwnParameter(const gxLibParameter* parameter) const
{
    // A null library parameter never matches, even in a widget whose own coarse or fine parameter
    // is null.
    return parameter && (parameter == m_coarse || (m_fine && parameter == m_fine));
}

void krControlPanelParameter::SetTakeOverValue(int value)
{
    // Coarse and fine both receive the same number: a slider at 200 sends 200 to each.
    SendValue([this](const gxLibParameter* p) { return IsOwnParameter(p); }, value);
}

void krControlPanelParameter::SetTakeOverAction(int action)
{
    SendAction([this](const gxLibParameter* p) { return IsOwnParameter(p); }, action);
}

void krControlPanelParameter::SendValue(const ParameterMatch& matches, int value)
{
    for (krFixture* fixture : krFixture::SelectedFixtures())
    {
        for (const auto& parameter : fixture->GetParameters())
            if (matches(parameter->GetLibParameter()))
                parameter->SetTakeOverValue(value, 0);
        // Runs once per fixture after its parameters are written, also for a selected fixture in
        // which nothing matched.
        fixture->UpdateStatus();
    }
}

void krControlPanelParameter::SendAction(const ParameterMatch& matches, int action)
{
    // Read once before the loop, so all fixtures of one action get the same fade even if the key
    // changes meanwhile.
    const int fade = FadeTime();
    for (krFixture* fixture : krFixture::SelectedFixtures())
    {
        for (const auto& parameter : fixture->GetParameters())
            if (matches(parameter->GetLibParameter()))
                ApplyAction(*parameter, action, fade);
        fixture->UpdateStatus();
        if (fade != 0)
            fixture->ResetTakeOverFadeTime();
    }
}

void krControlPanelParameter::ApplyAction(krFixtureParameter& parameter, int action, int fade)
{
    // An unknown action leaves the parameter unchanged, though SendAction still updates the
    // fixture's status.
    switch (action)
    {
    case kRelease:
        parameter.Release(-1, fade);
        break;
    case kHighlight:
        parameter.Highlight(-1, fade);
        break;
    case kDefault:
        parameter.Default(krLAYER_TAKE_OVER, fade);
        break;
    case kFadeOut:
    {
        // The fade-out needs a starting level: the controlled value, or the last received one when
        // nothing controls the parameter (-1). That level is set without a fade first, then 0 with
        // one, so a parameter at 200 starts from 200 and goes to 0 over 5000 ms. The order
        // matters, and the fade argument is not used.
        int value = parameter.GetControlledValue(255);
        if (value == -1)
            value = parameter.GetLastReceivedValue();
        parameter.SetTakeOverValue(value, 0);
        parameter.SetTakeOverValue(0, kFadeOutMs);
        break;
    }
    default:
        break;
    }
}

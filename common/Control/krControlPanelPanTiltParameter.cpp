#include "krControlPanelPanTiltParameter.h"

#include "krControlPanelScale.h"

#include "CustomControls/gxSliderKeys.h"
#include "CustomControls/krSlider.h"
#include "FixtureLibrary/gxLibFixture.h"
#include "FixtureLibrary/gxLibParameter.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "krCPButton.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>

wxIMPLEMENT_CLASS(krControlPanelPanTiltParameter, krControlPanelParameter);

wxBEGIN_EVENT_TABLE(krControlPanelPanTiltParameter, krControlPanelParameter)
    EVT_PAINT(krControlPanelPanTiltParameter::OnPaint)
    EVT_MOUSE_EVENTS(krControlPanelPanTiltParameter::OnMouseEvent)
    EVT_KEY_DOWN(krControlPanelPanTiltParameter::OnKeyDown)
    EVT_WINDOW_DESTROY(krControlPanelPanTiltParameter::OnPadDestroy)
wxEND_EVENT_TABLE()

namespace
{
const int kReleasedPosition = 127;
const wxColour kPadFill(50, 50, 50);
const wxColour kControlledRed(255, 0, 0);

// The value a pointer at position along an extent of the pad stands for: 0 at the start,
// maximum at the end, clamped for a drag beyond the pad.
int PadValue(int maximum, int position, int extent)
{
    const double value = static_cast<double>(maximum) * position / extent;
    return std::clamp(static_cast<int>(value), 0, maximum);
}

bool Includes(int axes, int axis)
{
    return axes == krControlPanelPanTiltParameter::kBothAxes || axes == axis;
}

// The take-over or lock value of the fixture's parameter of that name; -1 without one.
int ControlledValue(const krFixture& fixture, const wxString& name)
{
    const krFixtureParameter* parameter = fixture.GetFixtureParameterByName(name);
    return parameter ? parameter->GetControlledValue(krLAYER_TAKE_OVER | krLAYER_LOCK) : -1;
}

int ReceivedValue(const krFixture& fixture, const wxString& name)
{
    const krFixtureParameter* parameter = fixture.GetFixtureParameterByName(name);
    return parameter ? parameter->GetReceivedValue() : -1;
}
} // namespace

krControlPanelPanTiltParameter::krControlPanelPanTiltParameter(wxWindow* window,
                                                               gxLibFixture* fixture)
    : krControlPanelParameter(window, nullptr, nullptr, -2)
{
    m_name = _("Pan / Tilt");
    if (fixture)
    {
        m_panParameter = fixture->GetParameter("Pan", false);
        m_panFine = fixture->GetFineParameter("Pan", false);
        m_tiltParameter = fixture->GetParameter("Tilt", false);
        m_tiltFine = fixture->GetFineParameter("Tilt", false);
    }
    m_coarse = m_panParameter;
}

krControlPanelPanTiltParameter::~krControlPanelPanTiltParameter()
{
    GivePadHandlerBack();
}

wxSizer* krControlPanelPanTiltParameter::CreatePanelSizer(wxPanel* host)
{
    if (!host)
        return nullptr;
    GivePadHandlerBack();
    const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    auto* outer = new wxBoxSizer(wxVERTICAL);

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    auto* title = new wxStaticText(host, kStaticTextId, m_name);
    vuRorozer4AriveZavavu::SetForegroundColor(title);
    title->SetFont(font);
    titleRow->Add(title);
    outer->Add(titleRow, 0, wxEXPAND | wxTOP | wxLEFT, krScaled(5));

    auto* padRow = new wxBoxSizer(wxHORIZONTAL);
    m_tiltSlider = new krSlider(host, kTiltSliderId, kReleasedPosition, 0, 255,
                                wxSize(krScaled(25), -1), true);
    padRow->Add(m_tiltSlider, 0, wxEXPAND);
    m_pad = new wxPanel(host, wxID_ANY, wxDefaultPosition, wxSize(krScaled(250), krScaled(250)),
                        wxTAB_TRAVERSAL | wxNO_BORDER | wxFULL_REPAINT_ON_RESIZE);
    m_pad->SetBackgroundStyle(wxBG_STYLE_PAINT);
    padRow->Add(m_pad, 1, wxEXPAND | wxALL, krScaled(7));
    outer->Add(padRow, 1, wxEXPAND | wxALL, krScaled(5));

    m_panSlider = new krSlider(host, kPanSliderId, kReleasedPosition, 0, 255,
                               wxSize(-1, krScaled(25)), false);
    outer->Add(m_panSlider, 0, wxEXPAND | wxLEFT, krScaled(20));

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_button = new krCPButton(host, kPanTiltButtonId, _("P/T Default"));
    m_panButton = new krCPButton(host, kPanButtonId, _("Pan Default"));
    m_tiltButton = new krCPButton(host, kTiltButtonId, _("Tilt Default"));
    for (krCPButton* button : {m_button, m_panButton, m_tiltButton})
    {
        buttonRow->Add(button, 1, wxLEFT, krScaled(5));
        button->Bind(wxEVT_BUTTON, &krControlPanelPanTiltParameter::OnButton, this);
    }
    outer->Add(buttonRow, 0, wxEXPAND | wxALL, krScaled(5));

    for (krSlider* slider : {m_tiltSlider, m_panSlider})
        slider->Bind(wxEVT_SLIDER, &krControlPanelPanTiltParameter::OnSliderUpdate, this);
    // The pad's paint and mouse events reach this widget's event table from now on.
    m_pad->PushEventHandler(this);
    m_padHandlerTaken = true;
    m_padDirty = true;

    outer->Layout();
    return outer;
}

void krControlPanelPanTiltParameter::GivePadHandlerBack()
{
    if (m_padHandlerTaken && m_pad)
        m_pad->RemoveEventHandler(this);
    m_padHandlerTaken = false;
}

void krControlPanelPanTiltParameter::OnPadDestroy(wxWindowDestroyEvent& event)
{
    // A window must have its own handler back before it goes, or it is left pointing at this
    // widget.
    if (event.GetEventObject() == m_pad.get())
        GivePadHandlerBack();
    event.Skip();
}

int krControlPanelPanTiltParameter::AxisOf(const gxLibParameter* parameter) const
{
    if (!parameter)
        return 0;
    if (parameter == m_panParameter || parameter == m_panFine)
        return kPanAxis;
    if (parameter == m_tiltParameter || parameter == m_tiltFine)
        return kTiltAxis;
    return 0;
}

krControlPanelParameter::ParameterMatch krControlPanelPanTiltParameter::AxesMatch(int axes) const
{
    return [this, axes](const gxLibParameter* parameter) {
        const int axis = AxisOf(parameter);
        return axis != 0 && Includes(axes, axis);
    };
}

void krControlPanelPanTiltParameter::SendValues(int axes, int pan, int tilt)
{
    if (Includes(axes, kPanAxis))
        SendValue(AxesMatch(kPanAxis), pan);
    if (Includes(axes, kTiltAxis))
        SendValue(AxesMatch(kTiltAxis), tilt);
}

void krControlPanelPanTiltParameter::SetTakeOverValuePanTilt(int pan, int tilt)
{
    SendValues(kBothAxes, pan, tilt);
}

void krControlPanelPanTiltParameter::SetTakeOverActionPanTilt(int action, int axes)
{
    if (axes != kBothAxes && axes != kPanAxis && axes != kTiltAxis)
        return;
    // The pad has no fade-out: like an unknown action it changes no parameter.
    SendAction(AxesMatch(axes), action == kFadeOut ? -1 : action);
}

void krControlPanelPanTiltParameter::SetTakeOverValue(int value)
{
    SetTakeOverValuePanTilt(value, value);
}

void krControlPanelPanTiltParameter::SetTakeOverAction(int action)
{
    SetTakeOverActionPanTilt(action, kBothAxes);
}

void krControlPanelPanTiltParameter::ShowAxis(int axis, int value)
{
    const bool controlled = value != -1;
    const int shown = controlled ? value : kReleasedPosition;
    krSlider* slider = axis == kPanAxis ? m_panSlider : m_tiltSlider;
    (axis == kPanAxis ? m_pan : m_tilt) = shown;
    (axis == kPanAxis ? m_panControlled : m_tiltControlled) = controlled;
    if (slider)
        slider->SetValue(shown);
    UpdateControlled();
    m_padDirty = true;
}

void krControlPanelPanTiltParameter::SetDefault(int axes)
{
    for (int axis : {kPanAxis, kTiltAxis})
    {
        const gxLibParameter* parameter = axis == kPanAxis ? m_panParameter : m_tiltParameter;
        if (Includes(axes, axis) && parameter && parameter->defaultValue != -1)
            ShowAxis(axis, parameter->defaultValue);
    }
}

void krControlPanelPanTiltParameter::SetHighlight(int axes)
{
    for (int axis : {kPanAxis, kTiltAxis})
    {
        const gxLibParameter* parameter = axis == kPanAxis ? m_panParameter : m_tiltParameter;
        if (Includes(axes, axis) && parameter && parameter->highlight != -1)
            ShowAxis(axis, parameter->highlight);
    }
}

void krControlPanelPanTiltParameter::Release(int axes)
{
    for (int axis : {kPanAxis, kTiltAxis})
        if (Includes(axes, axis))
            ShowAxis(axis, -1);
}

void krControlPanelPanTiltParameter::SetDefault()
{
    SetDefault(kBothAxes);
}

void krControlPanelPanTiltParameter::SetDefaultInverted()
{
    for (int axis : {kPanAxis, kTiltAxis})
    {
        const gxLibParameter* parameter = axis == kPanAxis ? m_panParameter : m_tiltParameter;
        if (parameter && parameter->defaultValue != -1)
            ShowAxis(axis, 255 - parameter->defaultValue);
    }
}

void krControlPanelPanTiltParameter::SetHighlight()
{
    SetHighlight(kBothAxes);
}

void krControlPanelPanTiltParameter::Release()
{
    Release(kBothAxes);
}

krFixture* krControlPanelPanTiltParameter::ShownFixture(wxPanel* host)
{
    const auto* panel = dynamic_cast<krFixturePanelHost*>(host);
    return panel ? panel->GetFixture() : nullptr;
}

void krControlPanelPanTiltParameter::ShowControlledValues(const krFixture& fixture)
{
    for (int axis : {kPanAxis, kTiltAxis})
    {
        const int value = ControlledValue(fixture, axis == kPanAxis ? "Pan" : "Tilt");
        ShowAxis(axis, value);
        if (value == -1)
            continue;
        (axis == kPanAxis ? m_panShown : m_tiltShown) = false;
        m_shownControlled = false;
    }
}

void krControlPanelPanTiltParameter::SetToValue(int, wxPanel* host)
{
    if (const krFixture* fixture = ShownFixture(host))
        ShowControlledValues(*fixture);
}

void krControlPanelPanTiltParameter::DisplayValue(int, wxPanel* host)
{
    const krFixture* fixture = ShownFixture(host);
    if (!fixture)
        return;
    // An axis with nothing received (unpatched, or its universe not receiving) keeps what it
    // shows.
    const int pan = ReceivedValue(*fixture, "Pan");
    const int tilt = ReceivedValue(*fixture, "Tilt");
    if (pan != -1)
        m_pan = pan;
    if (tilt != -1)
        m_tilt = tilt;
    if (m_panSlider && pan != -1)
        m_panSlider->SetValue(pan);
    if (m_tiltSlider && tilt != -1)
        m_tiltSlider->SetValue(tilt);
    m_showReceived = true;
    m_padDirty = true;
    OnUpdateUI(true);
}

void krControlPanelPanTiltParameter::SetToCurrentValue(krFixture* fixture, wxPanel*)
{
    if (fixture)
        ShowControlledValues(*fixture);
    OnUpdateUI(true);
}

void krControlPanelPanTiltParameter::OnUpdateUI(bool)
{
    if (!m_button)
        return;
    bool changed = false;
    if (m_controlled != m_shownControlled)
    {
        m_shownControlled = m_controlled;
        m_button->SetLabel(m_controlled ? _("P/T Release") : _("P/T Default"));
        changed = true;
    }
    if (m_panControlled != m_panShown)
    {
        m_panShown = m_panControlled;
        m_panButton->SetLabel(m_panControlled ? _("Pan Release") : _("Pan Default"));
        changed = true;
    }
    if (m_tiltControlled != m_tiltShown)
    {
        m_tiltShown = m_tiltControlled;
        m_tiltButton->SetLabel(m_tiltControlled ? _("Tilt Release") : _("Tilt Default"));
        changed = true;
    }
    if (changed)
    {
        m_panSlider->Refresh();
        m_tiltSlider->Refresh();
        m_button->Refresh();
        m_panButton->Refresh();
        m_tiltButton->Refresh();
        m_padDirty = true;
    }
    if (m_padDirty && m_pad)
    {
        m_pad->Refresh();
        m_padDirty = false;
    }
}

void krControlPanelPanTiltParameter::OnSliderUpdate(wxCommandEvent& event)
{
    // A slider sends its own axis only: the other axis of every selected fixture stays where
    // it is, whatever the other slider shows.
    const int id = event.GetId();
    if (id != kPanSliderId && id != kTiltSliderId)
        return;
    const int axis = id == kPanSliderId ? kPanAxis : kTiltAxis;
    (axis == kPanAxis ? m_panControlled : m_tiltControlled) = true;
    UpdateControlled();
    m_padDirty = true;
    m_pan = m_panSlider->GetValue();
    m_tilt = m_tiltSlider->GetValue();
    SendValues(axis, m_pan, m_tilt);
}

void krControlPanelPanTiltParameter::OnButton(wxCommandEvent& event)
{
    int axes = 0;
    bool controlled = false;
    switch (event.GetId())
    {
    case kPanTiltButtonId:
        axes = kBothAxes;
        controlled = m_controlled;
        break;
    case kPanButtonId:
        axes = kPanAxis;
        controlled = m_panControlled;
        break;
    case kTiltButtonId:
        axes = kTiltAxis;
        controlled = m_tiltControlled;
        break;
    default:
        return;
    }
    if (controlled)
    {
        Release(axes);
        SetTakeOverActionPanTilt(kRelease, axes);
    }
    else
    {
        SetDefault(axes);
        SetTakeOverActionPanTilt(kDefault, axes);
    }
}

void krControlPanelPanTiltParameter::OnMouseEvent(wxMouseEvent& event)
{
    const bool leftHeld = event.LeftDown() || (event.Dragging() && event.LeftIsDown());
    wxPanel* pad = m_pad.get();
    if (!leftHeld || !pad)
    {
        event.Skip();
        return;
    }
    if (event.LeftDown())
        pad->SetFocus();
    const wxSize size = pad->GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    MovePad(PadValue(m_panSlider->GetMax(), event.GetX(), size.x),
            PadValue(m_tiltSlider->GetMax(), event.GetY(), size.y));
}

void krControlPanelPanTiltParameter::OnKeyDown(wxKeyEvent& event)
{
    // The sliders show where the pad stands, also before anything was sent or received.
    std::optional<wxPoint> moved;
    if (m_pad)
        moved = PadKeyPosition(event.GetKeyCode(), event.GetModifiers(),
                               wxPoint(m_panSlider->GetValue(), m_tiltSlider->GetValue()),
                               m_panSlider->GetMax());
    if (!moved)
    {
        event.Skip();
        return;
    }
    MovePad(moved->x, moved->y);
}

void krControlPanelPanTiltParameter::MovePad(int pan, int tilt)
{
    m_pan = pan;
    m_tilt = tilt;
    m_panControlled = true;
    m_tiltControlled = true;
    UpdateControlled();
    m_panSlider->SetValue(m_pan);
    m_tiltSlider->SetValue(m_tilt);
    SetTakeOverValuePanTilt(m_pan, m_tilt);
    m_padDirty = true;
}

std::optional<wxPoint> krControlPanelPanTiltParameter::PadKeyPosition(int keyCode, int modifiers,
                                                                      wxPoint position, int maximum)
{
    const gxKeyDirection direction = gxGetKeyDirection(keyCode);
    const std::optional<int> pan =
        direction == gxKeyDirection::Vertical
            ? position.x
            : gxSliderKeyValue(keyCode, modifiers, position.x, 0, maximum, false);
    const std::optional<int> tilt =
        direction == gxKeyDirection::Horizontal
            ? position.y
            : gxSliderKeyValue(keyCode, modifiers, position.y, 0, maximum, true);
    if (!pan || !tilt)
        return std::nullopt;
    return wxPoint(*pan, *tilt);
}

krControlPanelPanTiltParameter::PadAxes
krControlPanelPanTiltParameter::GetPadAxes(wxSize size) const
{
    PadAxes axes;
    if (!m_controlled && !m_showReceived)
        return axes;
    const double w = size.x;
    const double h = size.y;
    axes.x = std::min(m_pan * (w / 255), w - 1);
    axes.y = std::min(m_tilt * (h / 255), h - 1);
    axes.colour = m_controlled ? kControlledRed : vuRorozer4AriveZavavu::GetZYRColor();
    axes.panLine = m_panControlled || m_showReceived;
    axes.tiltLine = m_tiltControlled || m_showReceived;
    if (axes.panLine)
        axes.panText = wxString::Format(_("Pan: %d"), m_pan);
    if (axes.tiltLine)
        axes.tiltText = wxString::Format(_("Tilt: %d"), m_tilt);
    return axes;
}

void krControlPanelPanTiltParameter::DrawPad(wxGraphicsContext& gc, wxSize size) const
{
    const int w = size.x;
    const int h = size.y;
    // Crisp one-pixel lines.
    gc.SetAntialiasMode(wxANTIALIAS_NONE);
    gc.SetBrush(wxBrush(kPadFill));
    gc.SetPen(wxPen(vuRorozer4AriveZavavu::GetZYRColor(), 1));
    gc.DrawRectangle(0, 0, w - 1, h - 1);
    gc.StrokeLine(0, h / 2, w, h / 2);
    gc.StrokeLine(w / 2, 0, w / 2, h);

    const PadAxes axes = GetPadAxes(size);
    if (!axes.panLine && !axes.tiltLine)
        return;
    gc.SetPen(wxPen(axes.colour, 1));
    gc.SetFont(vuRorozer4AriveZavavu::GetFont(10), axes.colour);
    if (axes.panLine)
    {
        gc.StrokeLine(axes.x, 0, axes.x, h);
        gc.DrawText(axes.panText, krScaled(5), krScaled(5));
    }
    if (axes.tiltLine)
    {
        gc.StrokeLine(0, axes.y, w, axes.y);
        gc.DrawText(axes.tiltText, krScaled(5), krScaled(18));
    }
}

void krControlPanelPanTiltParameter::OnPaint(wxPaintEvent&)
{
    wxPanel* pad = m_pad.get();
    if (!pad)
        return;
    wxAutoBufferedPaintDC dc(pad);
    if (!pad->IsShownOnScreen())
        return;
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    wxCHECK_RET(gc, "the pad is painted through a graphics context");
    DrawPad(*gc, pad->GetClientSize());
}

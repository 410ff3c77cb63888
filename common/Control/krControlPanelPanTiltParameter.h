#pragma once

#include "krControlPanelParameter.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include <optional>

class gxLibFixture;
class wxGraphicsContext;
class wxKeyEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxWindowDestroyEvent;

// The position widget of the fixture panel: a pad on which a click or a drag with the left
// button sets pan (across) and tilt (down) together, a vertical tilt slider left of it, a
// horizontal pan slider below it and the buttons "P/T", "Pan" and "Tilt" that apply or release
// the library defaults of both axes, of pan or of tilt. Values go at once on the take-over
// layer to the coarse and fine channels of every selected fixture.
//
// The pad takes the keyboard focus when clicked; then the arrows, Page Up, Page Down, Home and
// End move the position as a click there would (PadKeyPosition), and other keys pass on.
//
// The base's button is the both-axes button and its coarse parameter the library's Pan, so the
// fixture panel finds the widget under "Pan"; the base's slider, value text and choice are not
// built. The widget puts itself in front of the pad's own event handler to paint the pad and
// take its mouse events; GivePadHandlerBack (or the pad's destruction, or the widget's) takes it
// out again. User-interface thread only.
class krControlPanelPanTiltParameter : public krControlPanelParameter
{
    wxDECLARE_CLASS(krControlPanelPanTiltParameter);

public:
    // Which axes an operation names.
    enum Axes
    {
        kBothAxes = 0,
        kPanAxis = 1,
        kTiltAxis = 2,
    };
    // Control ids.
    enum
    {
        kTiltSliderId = 6503,
        kPanSliderId = 6504,
        kPanTiltButtonId = 6505,
        kPanButtonId = 6506,
        kTiltButtonId = 6507,
    };

    // What the pad shows over its frame and centre cross.
    struct PadAxes
    {
        bool panLine = false;
        bool tiltLine = false;
        // The pan line's x and the tilt line's y in pad pixels.
        double x = 0;
        double y = 0;
        // Red while the widget is controlled, else the brand colour.
        wxColour colour;
        wxString panText;
        wxString tiltText;
    };

    // Looks up Pan and Tilt and their fine parameters in the fixture type (matrix cells
    // excluded); a null type, or one without them, leaves those axes without parameters.
    krControlPanelPanTiltParameter(wxWindow* window, gxLibFixture* fixture);
    ~krControlPanelPanTiltParameter() override;

    wxSizer* CreatePanelSizer(wxPanel* host) override;
    // Gives the pad its own event handler back; the pad then no longer reaches the widget.
    void GivePadHandlerBack();

    // The display operations over both axes.
    void SetDefault() override;
    void SetDefaultInverted() override;
    void SetHighlight() override;
    void Release() override;
    // The same over the axes named.
    void SetDefault(int axes);
    void SetHighlight(int axes);
    void Release(int axes);
    // Show the controlled (SetToValue) or received (DisplayValue) pan and tilt of the fixture
    // the host panel shows; the value argument is not used, a host that shows no fixture
    // changes nothing.
    void SetToValue(int value, wxPanel* host) override;
    void DisplayValue(int value, wxPanel* host) override;
    // Brings the button labels in line with the controlled states and redraws the pad when it
    // changed; force is not used.
    void OnUpdateUI(bool force) override;
    void SetToCurrentValue(krFixture* fixture, wxPanel* host) override;
    void OnSliderUpdate(wxCommandEvent& event) override;
    void OnButton(wxCommandEvent& event) override;
    // Both axes to the value.
    void SetTakeOverValue(int value) override;
    // The action on both axes.
    void SetTakeOverAction(int action) override;

    // Sends pan to the pan and pan fine parameters and tilt to the tilt ones of every selected
    // fixture, on the take-over layer without a fade.
    void SetTakeOverValuePanTilt(int pan, int tilt);
    // Release (0), highlight (1, which changes no layer) or default (2) on the axes named, with
    // the fade rule of a release; other actions change no parameter, other axes do nothing.
    void SetTakeOverActionPanTilt(int action, int axes);

    // The pad position (pan across, tilt down, 0 .. maximum each) a key moves the position to:
    // Left and Right move pan, Up, Down, Page Up and Page Down tilt, by the steps of a
    // vertical slider (tilt 0 is at the top); Home takes both to 0 and End both to the
    // maximum. Nothing for a key the pad leaves to others (gxSliderKeyValue).
    static std::optional<wxPoint> PadKeyPosition(int keyCode, int modifiers, wxPoint position,
                                                 int maximum);

    // Draws the pad, of that size, on the context.
    void DrawPad(wxGraphicsContext& gc, wxSize size) const;
    PadAxes GetPadAxes(wxSize size) const;

    int GetPan() const { return m_pan; }
    int GetTilt() const { return m_tilt; }
    bool IsPanControlled() const { return m_panControlled; }
    bool IsTiltControlled() const { return m_tiltControlled; }
    bool IsShowingReceived() const { return m_showReceived; }
    wxPanel* GetPad() const { return m_pad; }
    krSlider* GetPanSlider() const { return m_panSlider; }
    krSlider* GetTiltSlider() const { return m_tiltSlider; }
    krCPButton* GetPanTiltButton() const { return m_button; }
    krCPButton* GetPanButton() const { return m_panButton; }
    krCPButton* GetTiltButton() const { return m_tiltButton; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    // What a click or a key on the pad does: both axes controlled at pan and tilt, the sliders
    // moved, both sent.
    void MovePad(int pan, int tilt);
    void OnPadDestroy(wxWindowDestroyEvent& event);

    // kPanAxis or kTiltAxis for a library parameter of that axis (coarse or fine), else 0.
    int AxisOf(const gxLibParameter* parameter) const;
    // Matches the library parameters of the axes named.
    ParameterMatch AxesMatch(int axes) const;
    // Sends the values of the axes named.
    void SendValues(int axes, int pan, int tilt);
    // One axis to a value shown as controlled, or (value -1) released in the display.
    void ShowAxis(int axis, int value);
    // Shows the fixture's take-over or lock values of pan and tilt.
    void ShowControlledValues(const krFixture& fixture);
    // The fixture the host panel shows, or null.
    static krFixture* ShownFixture(wxPanel* host);
    // The widget is controlled while either axis is.
    void UpdateControlled() { m_controlled = m_panControlled || m_tiltControlled; }

    int m_pan = 32767;
    int m_tilt = 32767;
    gxLibParameter* m_panParameter = nullptr;
    gxLibParameter* m_panFine = nullptr;
    gxLibParameter* m_tiltParameter = nullptr;
    gxLibParameter* m_tiltFine = nullptr;
    // Tracked: the pad dies with its page, which may go before the widget.
    wxWeakRef<wxPanel> m_pad;
    krSlider* m_panSlider = nullptr;
    krSlider* m_tiltSlider = nullptr;
    krCPButton* m_panButton = nullptr;
    krCPButton* m_tiltButton = nullptr;
    bool m_panControlled = false;
    bool m_tiltControlled = false;
    bool m_panShown = false;
    bool m_tiltShown = false;
    bool m_showReceived = false;
    bool m_padDirty = true;
    // The widget sits in front of the pad's own handler.
    bool m_padHandlerTaken = false;

    wxDECLARE_EVENT_TABLE();
};

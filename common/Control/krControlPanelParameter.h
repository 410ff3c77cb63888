#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class gxLibParameter;
class krCPButton;
class krFixture;
class krFixtureParameter;
class krSlider;
class wxChoice;
class wxPanel;
class wxSizer;
class wxStaticText;

// What a widget asks of the fixture panel that shows it. The panel is the host passed to the
// widget's display operations.
class krFixturePanelHost
{
public:
    // The fixture shown, null before the first.
    virtual krFixture* GetFixture() const = 0;
    // Lays the pages out again after a widget showed or hid controls.
    virtual void UpdateCPSizers() = 0;

protected:
    ~krFixturePanelHost() = default;
};

// The live control of one library parameter (with its fine parameter, when it has one) on the
// fixture panel: the name, a slider 0..255, the value, a choice of the parameter's ranges and a
// "Default"/"Release" button. Moving the slider or picking a range sends the value at once on
// the take-over layer to the matching parameters of every selected fixture; the button applies
// or releases the library default on them.
//
// An event handler, not a window: its controls are children of the page it is given, bound to
// it. It keeps no fixture: each send reads the selection anew, and parameters match by library
// parameter. The intensity, grouped and pan/tilt widgets derive from it; the handlers send
// through the virtual SetTakeOverValue and SetTakeOverAction, so a derived widget's own sending
// is used. User-interface thread only.
class krControlPanelParameter : public wxEvtHandler
{
    wxDECLARE_DYNAMIC_CLASS(krControlPanelParameter);

public:
    // Take-over actions.
    enum
    {
        kRelease = 0,
        kHighlight = 1,
        kDefault = 2,
        kFadeOut = 3,
    };
    // Control ids.
    enum
    {
        kButtonId = 6499,
        kChoiceId = 6500,
        kSliderId = 6501,
        kStaticTextId = 5105,
    };

    krControlPanelParameter() = default;
    // index -2 names the widget after the parameter, -1 "Master " and the name, any other the
    // name, a blank and the index. The window is not used.
    krControlPanelParameter(wxWindow* window, gxLibParameter* coarse, gxLibParameter* fine,
                            int index);
    krControlPanelParameter(const krControlPanelParameter&) = delete;
    krControlPanelParameter& operator=(const krControlPanelParameter&) = delete;

    // Builds the controls in the host and returns their sizer; null, with nothing built,
    // without a coarse parameter.
    virtual wxSizer* CreatePanelSizer(wxPanel* host);
    // The display operations: they change what the widget shows, never a fixture.
    virtual void SetDefault();
    virtual void SetDefaultInverted();
    virtual void SetHighlight();
    virtual void Release();
    // Shows the value as controlled; the next OnUpdateUI redraws the button and colour.
    virtual void SetToValue(int value, wxPanel* host);
    // Shows a value without taking control.
    virtual void DisplayValue(int value, wxPanel* host);
    // Brings the button label and the value colour in line with the controlled state, when it
    // changed or force is set.
    virtual void OnUpdateUI(bool force);
    // Shows the fixture's take-over or lock value of the parameter, or the released state.
    virtual void SetToCurrentValue(krFixture* fixture, wxPanel* host);
    virtual void OnSliderUpdate(wxCommandEvent& event);
    virtual void OnChoice(wxCommandEvent& event);
    virtual void OnButton(wxCommandEvent& event);
    // Sends the value on the take-over layer, without a fade, to the coarse and fine
    // parameters of every selected fixture.
    virtual void SetTakeOverValue(int value);
    // Applies a take-over action to them.
    virtual void SetTakeOverAction(int action);

    const wxString& GetName() const { return m_name; }
    gxLibParameter* GetCoarseParameter() const { return m_coarse; }
    gxLibParameter* GetFineParameter() const { return m_fine; }
    int GetValue() const { return m_value; }
    int GetIndex() const { return m_index; }
    bool IsControlled() const { return m_controlled; }
    // The controls, null before CreatePanelSizer (the choice also without ranges).
    krSlider* GetSlider() const { return m_slider; }
    krCPButton* GetButton() const { return m_button; }
    wxChoice* GetRangeChoice() const { return m_rangeChoice; }
    wxStaticText* GetValueLabel() const { return m_valueLabel; }

    // The fade of a release or default in milliseconds: 0 when g_AlwaysFade equals the state
    // of the Command key, else g_ControlFadeTime seconds.
    static int FadeTime(bool commandHeld);
    // The same with the Command key's state now.
    static int FadeTime();

protected:
    using ParameterMatch = std::function<bool(const gxLibParameter*)>;

    // Sends the value without a fade on the take-over layer to the matching parameters of
    // every selected fixture, whose status then follows.
    static void SendValue(const ParameterMatch& matches, int value);
    // Applies the take-over action to them with the fade rule; every selected fixture's status
    // follows, and its fade countdown is raised when the rule fades.
    static void SendAction(const ParameterMatch& matches, int action);
    static void ApplyAction(krFixtureParameter& parameter, int action, int fade);
    // The coarse or the fine parameter of this widget.
    bool IsOwnParameter(const gxLibParameter* parameter) const;
    // Shows value on the slider, the value text and the range choice.
    void ShowValue(int value);
    // Takes value as the controlled value and shows it.
    void ShowControlled(int value);

    wxString m_name;
    wxStaticText* m_valueLabel = nullptr;
    wxChoice* m_rangeChoice = nullptr;
    krCPButton* m_button = nullptr;
    krSlider* m_slider = nullptr;
    gxLibParameter* m_coarse = nullptr;
    gxLibParameter* m_fine = nullptr;
    int m_value = 0;
    int m_index = -2;
    bool m_controlled = false;
    bool m_shownControlled = false;

    wxDECLARE_EVENT_TABLE();
};

// The widgets of a fixture panel, in creation order; owned.
using krControlPanelParameterList = std::vector<std::unique_ptr<krControlPanelParameter>>;

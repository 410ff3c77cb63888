#pragma once

#include "ControlPanelTestSupport.h"

#include "Control/krCPButton.h"
#include "Control/krControlPanelParameter.h"
#include "CustomControls/gxSlider.h"
#include "Platform/krKeyState.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

namespace krTest
{
// A fixture type whose eight matrix cells hold a 16-bit Red (each fine channel right after
// its coarse one): "Matrix" "16 bit", parameters 0..16: Intensity, then Red / Red fine eight
// times.
inline const char* const kFineMatrixText = R"(fixture = "Matrix", "16 bit"
parameter = "Intensity"
matrix = 16, 1, ul, h
parameter = "Red"
parameter = "Red", fine
parameter = "Red"
parameter = "Red", fine
parameter = "Red"
parameter = "Red", fine
parameter = "Red"
parameter = "Red", fine
parameter = "Red"
parameter = "Red", fine
parameter = "Red"
parameter = "Red", fine
parameter = "Red"
parameter = "Red", fine
parameter = "Red"
parameter = "Red", fine
)";

// The fixture panel as a widget sees it: a page that knows the shown fixture and counts the
// times it was asked to lay its pages out again.
class FakeFixturePanel : public wxPanel, public krFixturePanelHost
{
public:
    explicit FakeFixturePanel(wxWindow* parent) : wxPanel(parent)
    {
        SetSizer(new wxBoxSizer(wxVERTICAL));
    }

    krFixture* GetFixture() const override { return fixture; }
    void UpdateCPSizers() override
    {
        ++layouts;
        Layout();
    }

    krFixture* fixture = nullptr;
    int layouts = 0;
};

// Real window events, as the controls send them.
inline void Drag(gxSlider* slider, int value)
{
    slider->SetValue(value);
    slider->SendUpdateValueEvent();
}

inline void Command(wxWindow* control, wxEventType type, int number = 0)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(number);
    control->GetEventHandler()->ProcessEvent(event);
}

inline void Click(wxWindow* button)
{
    Command(button, wxEVT_BUTTON);
}

inline void Pick(wxChoice* choice, int selection)
{
    choice->SetSelection(selection);
    Command(choice, wxEVT_CHOICE, selection);
}

inline void Tick(wxCheckBox* box, bool on)
{
    box->SetValue(on);
    Command(box, wxEVT_CHECKBOX, on ? 1 : 0);
}

// The control-panel show with the fine matrix type added, a fixture panel in the frame whose
// page content holds the widgets under test, and the widgets, which go before the show.
class WidgetShow : public ControlPanelShow
{
protected:
    void SetUp() override
    {
        ControlPanelShow::SetUp();
        WriteBytes(folder.File("fixture.txt"), ControlLibraryText() + kFineMatrixText);
        g_FixtureLibrary = nullptr;
        library = std::make_unique<krFixtureLibrary>(nullptr);
        g_FixtureLibrary = library.get();
        page = new FakeFixturePanel(frame);
        frame->GetSizer()->Add(page, 1, wxEXPAND);
        NewContent();
    }

    void TearDown() override
    {
        widgets.clear();
        krKeyState::SetControlQuery({});
        ControlPanelShow::TearDown();
    }

    // The library parameter n of the type.
    gxLibParameter* Parameter(int n, const wxString& type = "Mover",
                              const wxString& mode = "16 bit")
    {
        return Definition(type, mode)->GetParameter(n);
    }

    // A new, empty page content.
    void NewContent()
    {
        content = new wxPanel(page);
        content->SetSizer(new wxBoxSizer(wxVERTICAL));
        page->GetSizer()->Add(content, 1, wxEXPAND);
    }

    // What the fixture panel does when it rebuilds: the page content goes with the widgets'
    // controls, then the widgets.
    void Rebuild()
    {
        content->Destroy();
        widgets.clear();
        NewContent();
    }

    // Takes the widget, puts its controls on the page content and lays the frame out.
    template <class Widget>
    Widget* Place(std::unique_ptr<Widget> widget)
    {
        Widget* placed = widget.get();
        if (wxSizer* sizer = placed->CreatePanelSizer(content))
            content->GetSizer()->Add(sizer, 0, wxEXPAND);
        widgets.push_back(std::move(widget));
        frame->Layout();
        PumpEvents();
        return placed;
    }

    // A standard widget of the Mover's parameter n and, when given, its fine parameter.
    krControlPanelParameter* PlaceStandard(int coarse, int fine = -1, int index = -2)
    {
        return Place(std::make_unique<krControlPanelParameter>(
            content, Parameter(coarse), fine == -1 ? nullptr : Parameter(fine), index));
    }

    // The fixture's take-over values of its parameters from..to (inclusive), by channel.
    std::vector<int> Channels(int from, int to) const
    {
        std::vector<int> values;
        for (int channel = from; channel <= to; ++channel)
            values.push_back(Channel(channel));
        return values;
    }

    // Runs every pooled fixture's timer for ms, in main-timer ticks.
    void RunTimers(int ms)
    {
        for (int elapsed = 0; elapsed < ms; elapsed += 50)
            for (krFixture* fixture : krFixture::PooledFixtures())
                fixture->HandleTimer(50);
    }

    static wxString ButtonLabel(const krControlPanelParameter& widget)
    {
        return widget.GetButton()->GetPalette().Look(gxBUTTON_NORMAL).label;
    }
    static bool ShowsRed(const krControlPanelParameter& widget)
    {
        return widget.GetValueLabel()->GetForegroundColour() == wxColour(255, 0, 0);
    }

    FakeFixturePanel* page = nullptr;
    wxPanel* content = nullptr;
    std::vector<std::unique_ptr<krControlPanelParameter>> widgets;
};
} // namespace krTest

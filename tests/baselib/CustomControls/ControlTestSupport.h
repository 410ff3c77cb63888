#pragma once

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <vector>

namespace controlTest
{
const wxColour kForeground(10, 20, 30);
const wxColour kBackground(40, 50, 60);

// A shown frame with a panel in the colours above, whose sizer holds the controls under test.
// The panel records the command events that reach it.
class ControlFrame : public testing::Test
{
protected:
    struct Sent
    {
        wxEventType type;
        int id;
        wxObject* sender;
    };

    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(0, 0), wxSize(400, 300));
        m_panel = new wxPanel(m_frame);
        m_panel->SetForegroundColour(kForeground);
        m_panel->SetBackgroundColour(kBackground);
        m_panel->SetSizer(new wxBoxSizer(wxVERTICAL));
        const auto record = [this](wxCommandEvent& event) {
            m_sent.push_back({event.GetEventType(), event.GetId(), event.GetEventObject()});
        };
        m_panel->Bind(wxEVT_BUTTON, record);
        m_panel->Bind(wxEVT_SLIDER, record);
    }

    void TearDown() override
    {
        m_frame->Destroy();
        krTest::PumpEvents();
    }

    // Gives the frame a menu "File" with "Save" on Ctrl-S, whose commands m_saves counts.
    void AddSaveMenu()
    {
        auto* menu = new wxMenu;
        menu->Append(wxID_SAVE, "&Save\tCtrl+S");
        auto* bar = new wxMenuBar;
        bar->Append(menu, "&File");
        m_frame->SetMenuBar(bar);
        m_frame->Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { ++m_saves; }, wxID_SAVE);
    }

    // Adds the control to the panel's sizer and shows the frame.
    template <class Control>
    Control* Add(Control* control, int flags = 0)
    {
        m_panel->GetSizer()->Add(control, 0, flags);
        m_frame->Show();
        m_panel->Layout();
        krTest::PumpEvents();
        return control;
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    std::vector<Sent> m_sent;
    int m_saves = 0;
};

// Hands a mouse event to the window as the GUI would; true when a handler consumed it.
inline bool Mouse(wxWindow* window, wxEventType type, wxPoint at = wxPoint(5, 5))
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    return window->ProcessWindowEvent(event);
}

// The same for a key event; true when a handler consumed it.
inline bool Key(wxWindow* window, wxEventType type, int keyCode = 0, int modifiers = wxMOD_NONE)
{
    wxKeyEvent event(type);
    event.m_keyCode = keyCode;
    event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    event.m_altDown = (modifiers & wxMOD_ALT) != 0;
    event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
    event.SetEventObject(window);
    return window->ProcessWindowEvent(event);
}

// The key on the display's keyboard, to the window with the focus.
inline void Press(int key, int modifiers = wxMOD_NONE)
{
    wxUIActionSimulator().Char(key, modifiers);
    krTest::PumpEvents();
}

// What the control draws over a black ground, as an image of its client size.
template <class Control>
wxImage Snapshot(Control* control)
{
    wxBitmap bitmap(control->GetClientSize(), 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        control->Render(dc);
    }
    return bitmap.ConvertToImage();
}

inline wxColour ColourAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

inline bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}
} // namespace controlTest

#pragma once

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>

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

inline bool Key(wxWindow* window, wxEventType type)
{
    wxKeyEvent event(type);
    event.SetEventObject(window);
    return window->ProcessWindowEvent(event);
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

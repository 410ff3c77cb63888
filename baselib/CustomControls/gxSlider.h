#pragma once

#include "gxSliderGeometry.h"

#include <wx/window.h>

class wxDC;

// A horizontal or vertical slider drawn entirely by the program: a track in two colours (the
// value part up to the gripper, the rest after it) and a circular gripper dragged with the
// mouse. A press takes the keyboard focus; the focused slider moves with the keys of
// gxSliderKeyValue and passes every other key on. Every change by the mouse or the keys sends
// wxEVT_SLIDER with the slider's id; the receiver reads the value from the slider.
class gxSlider : public wxWindow
{
public:
    // A -1 cross-axis component of size gives the slider its natural thickness. All colours
    // start as the parent's foreground colour.
    gxSlider(wxWindow* parent, int id, int value, int min, int max, wxSize size, bool vertical);

    // Stores the value as it is (no clamping) and redraws; sends nothing.
    void SetValue(int value);
    int GetValue() const { return m_value; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    bool IsDragging() const { return m_dragging; }
    void SetColours(const wxColour& gripperFill, const wxColour& gripperOutline,
                    const wxColour& track, const wxColour& valuePart);

    void SetContentScaleFactor(float scale);
    void UpdateSize(wxSize size);
    int GetTravelLength() const { return m_travelLength; }
    // The gripper's centre along the track.
    int GetGripperX() const;
    // Sets the value for a pointer at point and returns it.
    int UpdateValueFromMousePosition(wxPoint point);
    void SendUpdateValueEvent();

    // Draws at once on a client drawing context.
    void PaintNow();
    // Draws the slider on dc (nothing while it is hidden).
    void Render(wxDC& dc);

protected:
    wxColour m_gripperFill;
    wxColour m_gripperOutline;
    wxColour m_trackColour;
    wxColour m_valueColour;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPress(wxMouseEvent& event);
    void OnRelease(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    gxSliderGeometry Geometry() const;
    // The pointer's coordinate along the track and across it.
    wxPoint AlongAcross(wxPoint point) const;
    // A rectangle in along/across coordinates as window coordinates.
    wxRect ToWindow(const wxRect& rect) const;

    int m_width = 0;
    int m_travelLength = 0;
    int m_height = 0;
    wxSize m_requestedSize;
    int m_value;
    int m_min;
    int m_max;
    int m_windowId;
    bool m_dragging = false;
    bool m_vertical;
    float m_contentScale = 1.0f;
};

#pragma once

#include <wx/gdicmn.h>

// The extent a slider draws in: its width and height and the length of its track.
struct gxSliderExtent
{
    int width;
    int height;
    int travel;
};

// The slider's sizing rule for a window size: the long axis takes the size, the cross axis
// takes it too or, when -1, 20 × scale + 2, raised to the window's minimum. The track is the
// long axis less 2 pixels, never negative.
gxSliderExtent gxGetSliderExtent(wxSize size, float scale, bool vertical, wxSize minSize);

// The parts a slider draws, in coordinates along and across its track (x along, y across);
// a vertical slider swaps x and y.
struct gxSliderShapes
{
    wxRect valuePart; // the track from its start to the gripper
    wxRect rest;      // the track from the gripper on, clipped at the track's end
    wxRect gripper;   // the box of the circular gripper
};

// Value <-> pixel rules of a slider whose track is `travel` pixels long and whose gripper is
// 20 × scale pixels across, for values from min to max.
class gxSliderGeometry
{
public:
    gxSliderGeometry(int travel, float scale, int min, int max);

    // Where value lies between min and max, 0 ... 1; 0 when min equals max.
    double Fraction(int value) const;
    // The gripper's centre along the track.
    int GripperPosition(int value) const;
    // The box a press must fall in to take hold of the gripper.
    wxRect GripperBox(int value) const;
    // The value for a pointer at `along`: the gripper's centre follows the pointer; before
    // the first and after the last gripper position it gives min and max.
    int ValueAt(int along) const;
    gxSliderShapes Shapes(int value) const;
    // The gripper's diameter.
    double GripperSize() const { return 20.0 * m_scale; }

private:
    // The distance the gripper's centre moves from min to max; 0 when the track is not longer
    // than the gripper.
    double Room() const;

    int m_travel;
    double m_scale;
    int m_min;
    int m_max;
};

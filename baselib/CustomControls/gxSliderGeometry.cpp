/*
 * Converts between slider values and pixels. Fraction places a value between min and max, and Room
 * scales that to the distance the gripper's centre can move; GripperPosition, GripperBox and
 * Shapes build on the two, and ValueAt runs the same rule backwards. Lengths along the track count
 * from its start.
 */
#include "gxSliderGeometry.h"

#include <algorithm>
#include <cmath>

gxSliderExtent gxGetSliderExtent(wxSize size, float scale, bool vertical, wxSize minSize)
{
    const int crossDefault = static_cast<int>(20 * scale + 2);
    gxSliderExtent extent{size.x, size.y, 0};
    if (vertical)
    {
        if (extent.width == -1)
            extent.width = crossDefault;
        extent.width = std::max(extent.width, minSize.x);
        extent.travel = extent.height - 2;
    }
    else
    {
        if (extent.height == -1)
            extent.height = crossDefault;
        extent.height = std::max(extent.height, minSize.y);
        extent.travel = extent.width - 2;
    }
    extent.travel = std::max(extent.travel, 0);
    return extent;
}

gxSliderGeometry::gxSliderGeometry(int travel, float scale, int min, int max)
    : m_travel(travel), m_scale(scale), m_min(min), m_max(max)
{
}

double gxSliderGeometry::Room() const
{
    return std::max(0.0, m_travel - GripperSize());
}

double gxSliderGeometry::Fraction(int value) const
{
    if (m_min == m_max)
        return 0.0;
    const double fraction = (double(value) - m_min) / (double(m_max) - m_min);
    return std::clamp(fraction, 0.0, 1.0);
}

int gxSliderGeometry::GripperPosition(int value) const
{
    return static_cast<int>(10 * m_scale + Room() * Fraction(value));
}

wxRect gxSliderGeometry::GripperBox(int value) const
{
    const double centre = Room() * Fraction(value) + 10 * m_scale;
    const int start = static_cast<int>(static_cast<int>(centre) - 10 * m_scale);
    const int size = static_cast<int>(GripperSize());
    return wxRect(start, 0, size, size);
}

int gxSliderGeometry::ValueAt(int along) const
{
    // With travel 200, scale 1 and values 0 to 100, the gripper is 20 wide and has 180 pixels of
    // room: a pointer at 100 gives 90 / 180 = 0.5 and so 50. Without room, t jumps from 0 to 1
    // past half a gripper's size.
    const double offset = along - GripperSize() / 2;
    const double room = Room();
    const double t = room > 0 ? std::clamp(offset / room, 0.0, 1.0) : (offset > 0 ? 1.0 : 0.0);
    // In double: the span of the whole int range does not fit an int.
    return static_cast<int>(m_min + std::trunc((double(m_max) - m_min) * t));
}

gxSliderShapes gxSliderGeometry::Shapes(int value) const
{
    const int p = GripperPosition(value);
    // r is one pixel short of half the gripper: scale 1 gives 9, so its box starts at 11 - 9 = 2
    // across and is 18 pixels wide.
    const int r = static_cast<int>(10 * m_scale - 1);
    const int k = static_cast<int>(4 * m_scale);
    const int gripperAcross = static_cast<int>(1 + 10 * m_scale) - r;
    return {wxRect(0, r, p, k), wxRect(p, r, m_travel, k),
            wxRect(p - r - 1, gripperAcross, 2 * r, 2 * r)};
}

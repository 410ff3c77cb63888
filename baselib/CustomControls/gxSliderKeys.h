#pragma once

#include <optional>

// Which way a key moves a position: Left and Right across, Up, Down, Page Up and Page Down up
// and down, Home and End along both. The keypad's keys count as the same keys.
enum class gxKeyDirection
{
    None,
    Horizontal,
    Vertical,
    Both,
};

gxKeyDirection gxGetKeyDirection(int keyCode);

// The keyboard rule of a slider whose value runs from min to max: the arrows move the value
// by one and Page Up and Page Down by ten, each the way the gripper moves on the screen (a
// vertical slider has its minimum at the top; across a horizontal slider Up raises the value,
// across a vertical one Right does); Home gives min and End max. The result stays within min
// and max. A key with Ctrl, Alt, Shift or Meta held, or any other key, gives nothing: the
// slider leaves it to the window's other handlers (menu accelerators, navigation).
std::optional<int> gxSliderKeyValue(int keyCode, int modifiers, int value, int min, int max,
                                    bool vertical);

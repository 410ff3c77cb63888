#include "gxSliderKeys.h"

#include <wx/defs.h>

#include <algorithm>

namespace
{
constexpr int kPageStep = 10;

// How far the key moves the value towards the maximum; 0 for a key that does not step.
int Steps(int keyCode, bool vertical)
{
    // The minimum of a vertical slider is at the top: up is towards it.
    const int up = vertical ? -1 : 1;
    switch (keyCode)
    {
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        return 1;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        return -1;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return up;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return -up;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return up * kPageStep;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return -up * kPageStep;
    default:
        return 0;
    }
}
} // namespace

gxKeyDirection gxGetKeyDirection(int keyCode)
{
    switch (keyCode)
    {
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_NUMPAD_LEFT:
    case WXK_NUMPAD_RIGHT:
        return gxKeyDirection::Horizontal;
    case WXK_UP:
    case WXK_DOWN:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_DOWN:
    case WXK_NUMPAD_PAGEUP:
    case WXK_NUMPAD_PAGEDOWN:
        return gxKeyDirection::Vertical;
    case WXK_HOME:
    case WXK_END:
    case WXK_NUMPAD_HOME:
    case WXK_NUMPAD_END:
        return gxKeyDirection::Both;
    default:
        return gxKeyDirection::None;
    }
}

std::optional<int> gxSliderKeyValue(int keyCode, int modifiers, int value, int min, int max,
                                    bool vertical)
{
    if (modifiers != wxMOD_NONE || gxGetKeyDirection(keyCode) == gxKeyDirection::None)
        return std::nullopt;
    if (keyCode == WXK_HOME || keyCode == WXK_NUMPAD_HOME)
        return min;
    if (keyCode == WXK_END || keyCode == WXK_NUMPAD_END)
        return max;
    // A value stored outside the range (SetValue does not clamp) steps back into it.
    return std::max(min, std::min(max, value + Steps(keyCode, vertical)));
}

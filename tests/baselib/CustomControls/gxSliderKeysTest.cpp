// Which keys move a slider, by how much and which way; the rest are left to other handlers.
#include "CustomControls/gxSliderKeys.h"

#include <gtest/gtest.h>

#include <wx/defs.h>

namespace
{
const int kNone = -1; // the key is passed on

// One key press on a slider and the value it should give, or kNone when the key is not the
// slider's.
struct Case
{
    int key;
    int modifiers;
    int value;
    // Turns round the arrows up and down and the page keys, because a vertical slider grows
    // downwards. Left, right, Home and End mean the same either way.
    bool vertical;
    int expected;
};

// The step is taken first and the result then held to the range. The rows with stored values
// outside it depend on that order: 32767 - 1 is held to 255, where holding first would give 254,
// and -20 + 1 is held to 0, where holding first would give 1.
TEST(SliderKeysTest, ArrowsStepOnePagesTenAndHomeAndEndGoToTheEnds)
{
    // A slider 0 .. 255; a vertical one has its minimum at the top.
    const Case cases[] = {
        {WXK_RIGHT, wxMOD_NONE, 100, false, 101},
        {WXK_LEFT, wxMOD_NONE, 100, false, 99},
        {WXK_UP, wxMOD_NONE, 100, false, 101},
        {WXK_DOWN, wxMOD_NONE, 100, false, 99},
        {WXK_PAGEUP, wxMOD_NONE, 100, false, 110},
        {WXK_PAGEDOWN, wxMOD_NONE, 100, false, 90},
        {WXK_HOME, wxMOD_NONE, 100, false, 0},
        {WXK_END, wxMOD_NONE, 100, false, 255},
        {WXK_DOWN, wxMOD_NONE, 100, true, 101},
        {WXK_UP, wxMOD_NONE, 100, true, 99},
        {WXK_RIGHT, wxMOD_NONE, 100, true, 101},
        {WXK_LEFT, wxMOD_NONE, 100, true, 99},
        {WXK_PAGEDOWN, wxMOD_NONE, 100, true, 110},
        {WXK_PAGEUP, wxMOD_NONE, 100, true, 90},
        {WXK_HOME, wxMOD_NONE, 100, true, 0},
        {WXK_END, wxMOD_NONE, 100, true, 255},
        // The keypad's keys are the same keys.
        {WXK_NUMPAD_RIGHT, wxMOD_NONE, 100, false, 101},
        {WXK_NUMPAD_UP, wxMOD_NONE, 100, true, 99},
        {WXK_NUMPAD_PAGEUP, wxMOD_NONE, 100, false, 110},
        {WXK_NUMPAD_PAGEDOWN, wxMOD_NONE, 100, false, 90},
        {WXK_NUMPAD_HOME, wxMOD_NONE, 100, false, 0},
        {WXK_NUMPAD_END, wxMOD_NONE, 100, false, 255},
        // Held at the ends, also a value stored beyond them.
        {WXK_PAGEUP, wxMOD_NONE, 250, false, 255},
        {WXK_RIGHT, wxMOD_NONE, 255, false, 255},
        {WXK_PAGEDOWN, wxMOD_NONE, 4, false, 0},
        {WXK_LEFT, wxMOD_NONE, 0, false, 0},
        {WXK_LEFT, wxMOD_NONE, 32767, false, 255},
        {WXK_RIGHT, wxMOD_NONE, -20, false, 0},
        // Everything else is for the menus and the navigation.
        {'S', wxMOD_NONE, 100, false, kNone},
        {WXK_TAB, wxMOD_NONE, 100, false, kNone},
        {WXK_RETURN, wxMOD_NONE, 100, false, kNone},
        {WXK_F5, wxMOD_NONE, 100, false, kNone},
        {WXK_DELETE, wxMOD_NONE, 100, false, kNone},
        {WXK_RIGHT, wxMOD_CONTROL, 100, false, kNone},
        {WXK_HOME, wxMOD_CONTROL, 100, false, kNone},
        {WXK_PAGEUP, wxMOD_ALT, 100, false, kNone},
        {WXK_UP, wxMOD_SHIFT, 100, true, kNone},
        {WXK_END, wxMOD_META, 100, false, kNone},
        {WXK_LEFT, wxMOD_CONTROL | wxMOD_SHIFT, 100, false, kNone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "key " << c.key << " modifiers " << c.modifiers << " value " << c.value
                     << (c.vertical ? " vertical" : " horizontal"));
        // An empty result means the key is not used. A used key that cannot move the value, such
        // as right at 255, still returns the value, so the caller can tell the two apart.
        const std::optional<int> value =
            gxSliderKeyValue(c.key, c.modifiers, c.value, 0, 255, c.vertical);
        // kNone lies below the range 0 to 255 and so cannot be mistaken for a real result.
        EXPECT_EQ(value.value_or(kNone), c.expected);
    }
}

TEST(SliderKeysTest, TheRangeMayStartAnywhere)
{
    EXPECT_EQ(gxSliderKeyValue(WXK_HOME, wxMOD_NONE, 50, 1, 100, false), 1);
    // 5 - 10 = -5 is held to the minimum of 1, not to 0.
    EXPECT_EQ(gxSliderKeyValue(WXK_PAGEDOWN, wxMOD_NONE, 5, 1, 100, false), 1);
    EXPECT_EQ(gxSliderKeyValue(WXK_END, wxMOD_NONE, 50, 1, 100, false), 100);
    // With minimum and maximum equal the step up to 8 is held back to 7, and the key still counts
    // as used.
    EXPECT_EQ(gxSliderKeyValue(WXK_RIGHT, wxMOD_NONE, 7, 7, 7, false), 7) << "one value only";
}

// The direction belongs to the key alone, with no slider involved. Page keys count as vertical,
// while Home and End fit both directions. Keypad keys give the same answer as their main-block
// twins, and keys that do not move a slider give None.
TEST(SliderKeysTest, KeysHaveTheirDirections)
{
    const struct
    {
        int key;
        gxKeyDirection direction;
    } cases[] = {
        {WXK_LEFT, gxKeyDirection::Horizontal},
        {WXK_NUMPAD_RIGHT, gxKeyDirection::Horizontal},
        {WXK_UP, gxKeyDirection::Vertical},
        {WXK_NUMPAD_DOWN, gxKeyDirection::Vertical},
        {WXK_PAGEUP, gxKeyDirection::Vertical},
        {WXK_NUMPAD_PAGEDOWN, gxKeyDirection::Vertical},
        {WXK_HOME, gxKeyDirection::Both},
        {WXK_NUMPAD_END, gxKeyDirection::Both},
        {'A', gxKeyDirection::None},
        {WXK_SPACE, gxKeyDirection::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gxGetKeyDirection(c.key), c.direction) << c.key;
}
} // namespace

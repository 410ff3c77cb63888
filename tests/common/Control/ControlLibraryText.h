#pragma once

#include <string>

namespace krTest
{
// The groups of the control-panel pages.
inline const char* const kControlParameterGroups = R"(basic = "Intensity"
basic = "Dimmer"
basic = "Pan"
basic = "Tilt"
colour = "Red"
colour = "Green"
beam = "Gobo"
beam = "Zoom"
)";

// The control-panel test library, maker "Test":
// - "Mover" "16 bit": 16-bit Intensity, Pan (default 128) and Tilt, a master Red,
//   eight Red cells, Gobo with three ranges, Zoom, Speed (in no group); macros "Lamp On" and
//   "Reset". Parameters 0..15 in this order: Intensity, Intensity fine, Pan, Pan fine, Tilt,
//   Tilt fine, Red, Red 1..8 (cells), Gobo; then Zoom and Speed.
// - "Mover" "8 bit": Intensity, Pan and Tilt, each one channel.
// - "Dimmers" "Both": Intensity and Dimmer.
// - "Panner" "Std": Intensity and Pan.
inline std::string ControlLibraryText()
{
    return R"(manufacturer = "Test"
fixture = "Mover", "16 bit"
parameter = "Intensity"
default = 255
highlight = 255
parameter = "Intensity", fine
parameter = "Pan"
default = 128
parameter = "Pan", fine
parameter = "Tilt"
parameter = "Tilt", fine
parameter = "Red"
default = 10
matrix = 8, 1, ul, h
parameter = "Red"
parameter = "Red"
parameter = "Red"
parameter = "Red"
parameter = "Red"
parameter = "Red"
parameter = "Red"
parameter = "Red"
parameter = "Gobo"
range = 0, 9, "Open"
range = 10, 99, "Dots"
range = 100, 255, "Stars"
parameter = "Zoom"
default = 50
parameter = "Speed"
macro = "Lamp On"
step = set, "Speed", 200
step = delay, 10
macro = "Reset"
step = set, "Speed", 100
step = delay, 10
fixture = "Mover", "8 bit"
parameter = "Intensity"
parameter = "Pan"
parameter = "Tilt"
fixture = "Dimmers", "Both"
parameter = "Intensity"
default = 200
parameter = "Dimmer"
fixture = "Panner", "Std"
parameter = "Intensity"
parameter = "Pan"
)";
}
} // namespace krTest

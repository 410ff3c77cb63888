#pragma once

#include <string>

namespace krTest
{
// The bodies of the test library's definitions (the lines after their fixture lines).
// A six-channel wash.
inline const char* const kWashBody = R"(parameter = "Intensity"
highlight = 255
parameter = "Red"
parameter = "Green"
parameter = "Blue"
parameter = "Pan"
default = 128
parameter = "Tilt"
default = 128
)";
// The wash's macros: "Flash" holds Intensity at 200 for a second, "Colour" holds Red at 255 for
// six.
inline const char* const kWashMacros = R"(macro = "Flash"
step = set, "Intensity", 200
step = delay, 1
step = release, all
macro = "Colour"
step = set, "Red", 255
step = delay, 6
step = release, "Red"
)";
// A bar of three parts of 4, 2 and 6 channels.
inline const char* const kBarBody = R"(parameter = "Dimmer"
highlight = 200
parameter = "Red"
parameter = "Green"
parameter = "Blue"
parameter = "Zoom", break
parameter = "Focus"
parameter = "Intensity", break
parameter = "Cell 1"
parameter = "Cell 2"
parameter = "Cell 3"
parameter = "Cell 4"
parameter = "Cell 5"
)";
// Three parts that all begin with "Intensity".
inline const char* const kCellsBody = R"(parameter = "Intensity"
parameter = "Red"
parameter = "Intensity", break
parameter = "Green"
parameter = "Intensity", break
parameter = "Blue"
)";
// A spot of two parts.
inline const char* const kSpotBody = R"(parameter = "Intensity"
parameter = "Pan"
parameter = "Tilt"
parameter = "Gobo", break
)";

// The library file of the fixture tests: maker "Test" with "Wash" "Basic" (with macros), "Bar"
// "Split", "Cells" "Three" and "Spot" "Two".
inline std::string FixtureLibraryText()
{
    return std::string("manufacturer = \"Test\"\n") + "fixture = \"Wash\", \"Basic\"\n" +
           kWashBody + kWashMacros + "fixture = \"Bar\", \"Split\"\n" + kBarBody +
           "fixture = \"Cells\", \"Three\"\n" + kCellsBody + "fixture = \"Spot\", \"Two\"\n" +
           kSpotBody;
}
} // namespace krTest

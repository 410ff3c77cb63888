#pragma once

namespace krTest
{
// The library of the fixture tests: a six-channel wash, a bar of three parts (4, 2 and 6
// channels), a type whose three parts all begin with "Intensity" and a spot of two parts.
inline const char* const kFixtureLibraryText = R"(manufacturer = "Test"
fixture = "Wash", "Basic"
parameter = "Intensity"
highlight = 255
parameter = "Red"
parameter = "Green"
parameter = "Blue"
parameter = "Pan"
default = 128
parameter = "Tilt"
default = 128

fixture = "Bar", "Split"
parameter = "Dimmer"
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

fixture = "Cells", "Three"
parameter = "Intensity"
parameter = "Red"
parameter = "Intensity", break
parameter = "Green"
parameter = "Intensity", break
parameter = "Blue"

fixture = "Spot", "Two"
parameter = "Intensity"
parameter = "Pan"
parameter = "Tilt"
parameter = "Gobo", break
)";

} // namespace krTest

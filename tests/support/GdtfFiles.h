#pragma once

#include <string>

namespace krTest
{
// The description of a small GDTF fixture type of the maker "Example_Works" (a name with an
// underscore, as makers write it) with two DMX modes:
// "Standard": Pan 16 bit on "1,2", Dimmer on 3, a shutter with the channel sets Open, Strobe,
// an unnamed gap and Closed on 4, ColorSub_M on 5, and the macro "Lamp_On" (Dimmer full for
// 1.5 s); "Basic": Dimmer on 1 and the shutter on 2.
std::string GdtfDescription(const std::string& typeName);

// Writes a GDTF file at path holding description.xml with that text, made by the zip tool
// after xmllint has found the text well formed; false when either tool fails.
bool WriteGdtf(const std::string& path, const std::string& description);
} // namespace krTest

#pragma once

namespace krTest
{
// How a test program starts wxWidgets.
enum class Display
{
    Needed, // the full application on the display (Xvfb): for programs that open windows
    None    // the application object without GTK (HeadlessApp.h): for every other program
};

// Starts one application object for the whole run, as the program does, runs every test and
// ends wxWidgets; the program's exit code.
int RunAllTests(int argc, char** argv, Display display);
} // namespace krTest

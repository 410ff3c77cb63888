// Test main for programs that open windows under a window manager: a display of their own
// with openbox on it, then the full wxWidgets application on that display.
#include "PrivateDesktop.h"
#include "TestApp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    krTest::PrivateDesktop desktop;
    if (!desktop.Start())
    {
        std::fprintf(stderr, "No desktop for the tests: %s.\n", desktop.GetError().c_str());
        return 1;
    }
    return krTest::RunAllTests(argc, argv, krTest::Display::Needed);
}

// Test main for programs that open windows: the full wxWidgets application on the display.
#include "TestApp.h"

int main(int argc, char** argv)
{
    return krTest::RunAllTests(argc, argv, krTest::Display::Needed);
}

// Test main for programs that open no window: wxWidgets without GTK, so no display is needed.
#include "TestApp.h"

int main(int argc, char** argv)
{
    return krTest::RunAllTests(argc, argv, krTest::Display::None);
}

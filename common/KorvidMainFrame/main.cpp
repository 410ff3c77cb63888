/*
 * Starts the wxWidgets application once a graphical display is known to exist, and otherwise
 * explains the failure on stderr and returns 1.
 */
#include "krRozivod4App.h"
#include "Platform/krPlatform.h"

#include <cstdio>

wxIMPLEMENT_APP_NO_MAIN(krRozivod4App);

int main(int argc, char** argv)
{
    if (!krPlatform::HasDisplay())
    {
        std::fputs("Korvid needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is "
                   "set.\nStart it from a desktop session, or under Xvfb (xvfb-run).\n",
                   stderr);
        return 1;
    }
    return wxEntry(argc, argv);
}

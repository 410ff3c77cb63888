#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>

// What library definitions read of the library that holds them: the colour a definition takes
// before its own "color" line, and the parameter groups that sort parameters onto the pages of
// the fixture control panel. The fixture library fills it whenever it loads; until then it
// holds white and empty groups.
struct gxLibrarySource
{
    wxColour defaultFixtureColor{255, 255, 255, 255};
    wxArrayString basicGroup;
    wxArrayString colorGroup;
    wxArrayString beamGroup;

    static gxLibrarySource& Current();
};

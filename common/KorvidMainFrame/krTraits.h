#pragma once

#include <wx/apptrait.h>

// Gives the program its own renderer the first time the library asks for one.
class krTraits : public wxGUIAppTraits
{
public:
    wxRendererNative* CreateRenderer() override;
};

#include "krFixtureLibrary.h"

void krFixtureLibrary::SearchForLibrary(const wxString& path)
{
    gxFixtureLibrary::SearchForLibrary(path);
}

bool krFixtureLibrary::UpdateFixtureLibrary(wxWindow* /*parent*/, gxDialogHandler* /*handler*/,
                                            bool /*noConfirmation*/, bool /*quiet*/)
{
    return false;
}

int krFixtureLibrary::UpdateFixtureLibrary(wxWindow* /*parent*/, gxDialogHandler* /*handler*/,
                                           const wxString& /*url*/, bool /*noConfirmation*/,
                                           bool /*quiet*/)
{
    return 1;
}

/*
 * Starts wxWidgets around an app object supplied in advance, without entering an event loop, and
 * ends the process with a message on stderr if the start or a later assertion fails.
 */
#include "FuzzStart.h"

#include "HeadlessApp.h"

#include <wx/app.h>

#include <cstdio>
#include <cstdlib>

namespace
{
void AbortOnAssert(const wxString& file, int line, const wxString& function,
                   const wxString& condition, const wxString& message)
{
    std::fprintf(stderr, "wxWidgets assertion failed at %s:%d in %s: %s %s\n",
                 file.utf8_str().data(), line, function.utf8_str().data(),
                 condition.utf8_str().data(), message.utf8_str().data());
    std::abort();
}
} // namespace

void krStartFuzzTarget(char* program)
{
    // Static, because wxEntryStart takes the count by reference and the app may still refer to
    // both after this function returns.
    static int wxArgc = 1;
    static char* wxArgv[] = {program, nullptr};
    // Must come before wxEntryStart, which uses an app instance already set instead of creating
    // its own.
    wxApp::SetInstance(new krHeadlessApp);
    if (!wxEntryStart(wxArgc, wxArgv))
    {
        std::fputs("The wxWidgets application could not start.\n", stderr);
        std::abort();
    }
    wxSetAssertHandler(AbortOnAssert);
}

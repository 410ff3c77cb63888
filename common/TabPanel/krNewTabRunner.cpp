/*
 * Owns the single installed new-tab runner; when there is none, the next request makes a default
 * that logs a message and returns null, the same answer as a cancelled wizard.
 */
#include "krNewTabRunner.h"

#include "KorvidObjects/krGlobals.h"

#include <wx/intl.h>

namespace
{
class krNoNewTabRunner : public krNewTabRunner
{
public:
    wxWindow* Run(wxWindow* /*parent*/) override
    {
        krLogLine(wxString::Format(_("%s is not available in this version"), _("Add Tab")), nullptr,
                  false);
        return nullptr;
    }
};

std::unique_ptr<krNewTabRunner>& InstalledRunner()
{
    static std::unique_ptr<krNewTabRunner> runner;
    return runner;
}
} // namespace

krNewTabRunner& krGetNewTabRunner()
{
    std::unique_ptr<krNewTabRunner>& runner = InstalledRunner();
    if (!runner)
        runner = std::make_unique<krNoNewTabRunner>();
    return *runner;
}

void krSetNewTabRunner(std::unique_ptr<krNewTabRunner> runner)
{
    // Destroys the previous runner, so references obtained earlier must no longer be used.
    InstalledRunner() = std::move(runner);
}

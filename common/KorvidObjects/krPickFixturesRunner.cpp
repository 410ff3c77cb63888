/*
 * Keeps the installed runner for picking fixtures, with a fallback that opens no dialog.
 */
#include "krPickFixturesRunner.h"

#include "krInstalledRunner.h"

namespace
{
class krMissingPickFixtures : public krPickFixturesRunner
{
public:
    wxArrayString Run(wxWindow* /*parent*/, const wxString& /*title*/,
                      const wxArrayString& /*names*/, const wxArrayString& picks) override
    {
        // Handing the initial picks back unchanged has the same effect as a user who picked
        // nothing.
        return picks;
    }
};

using Installed = krInstalledRunner<krPickFixturesRunner, krMissingPickFixtures>;
} // namespace

krPickFixturesRunner& krGetPickFixturesRunner()
{
    return Installed::Get();
}

void krSetPickFixturesRunner(std::unique_ptr<krPickFixturesRunner> runner)
{
    Installed::Set(std::move(runner));
}

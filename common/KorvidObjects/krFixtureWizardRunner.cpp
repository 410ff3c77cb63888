/*
 * Keeps the installed wizard runner in a krInstalledRunner holder, built with a
 * krWizardNotAvailable type as its fallback; both functions only forward to it.
 */
#include "krFixtureWizardRunner.h"

#include "krInstalledRunner.h"

namespace
{
using Installed = krInstalledRunner<
    krFixtureWizardRunner,
    krWizardNotAvailable<krFixtureWizardRunner, krFixtureWizardResult, bool, const wxString&>>;
} // namespace

krFixtureWizardRunner& krGetFixtureWizardRunner()
{
    return Installed::Get();
}

void krSetFixtureWizardRunner(std::unique_ptr<krFixtureWizardRunner> runner)
{
    Installed::Set(std::move(runner));
}

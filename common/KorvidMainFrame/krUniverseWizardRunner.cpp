/*
 * Forwards getting and setting the wizard runner to one krInstalledRunner, whose fallback type
 * answers "not available"; setting hands over ownership of the runner.
 */
#include "krUniverseWizardRunner.h"

#include "KorvidObjects/krInstalledRunner.h"

namespace
{
using Installed =
    krInstalledRunner<krUniverseWizardRunner,
                      krWizardNotAvailable<krUniverseWizardRunner, krUniverseWizardResult>>;
} // namespace

krUniverseWizardRunner& krGetUniverseWizardRunner()
{
    return Installed::Get();
}

void krSetUniverseWizardRunner(std::unique_ptr<krUniverseWizardRunner> runner)
{
    Installed::Set(std::move(runner));
}

/*
 * Both functions go through one krInstalledRunner instantiation, so they must share the alias for
 * the setter to affect the getter.
 */
#include "krSceneWizardRunner.h"

#include "krInstalledRunner.h"

namespace
{
using Installed = krInstalledRunner<
    krSceneWizardRunner,
    krWizardNotAvailable<krSceneWizardRunner, krSceneWizardResult, krScene*, int>>;
} // namespace

krSceneWizardRunner& krGetSceneWizardRunner()
{
    return Installed::Get();
}

void krSetSceneWizardRunner(std::unique_ptr<krSceneWizardRunner> runner)
{
    Installed::Set(std::move(runner));
}

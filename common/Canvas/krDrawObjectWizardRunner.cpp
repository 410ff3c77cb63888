/*
 * Both functions go through one shared holder, so the runner handed to the setter is the one the
 * getter returns from then on.
 */
#include "krDrawObjectWizardRunner.h"

#include "KorvidObjects/krInstalledRunner.h"

namespace
{
using Installed = krInstalledRunner<
    krDrawObjectWizardRunner,
    krWizardNotAvailable<krDrawObjectWizardRunner, krDrawObjectWizardResult, wxPoint>>;
} // namespace

krDrawObjectWizardRunner& krGetDrawObjectWizardRunner()
{
    return Installed::Get();
}

void krSetDrawObjectWizardRunner(std::unique_ptr<krDrawObjectWizardRunner> runner)
{
    Installed::Set(std::move(runner));
}

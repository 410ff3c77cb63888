/*
 * Keeps the runner the Add Fixture command uses, with krMissingFixtureWizard as the one that
 * answers until another is installed.
 */
#include "krFixtureWizardRunner.h"

#include "KorvidObjects/krInstalledRunner.h"

namespace
{
class krMissingFixtureWizard : public krFixtureWizardRunner
{
public:
    krFixtureWizardResult Run(wxWindow* /*parent*/) override
    {
        // The answer has to be set: a fresh result says cancelled.
        krFixtureWizardResult result;
        result.answer = krFixtureWizardResult::kNotAvailable;
        return result;
    }
};

using Installed = krInstalledRunner<krFixtureWizardRunner, krMissingFixtureWizard>;
} // namespace

krFixtureWizardRunner& krGetFixtureWizardRunner()
{
    return Installed::Get();
}

void krSetFixtureWizardRunner(std::unique_ptr<krFixtureWizardRunner> runner)
{
    Installed::Set(std::move(runner));
}

#include "krUniverseWizardRunner.h"

#include "KorvidObjects/krInstalledRunner.h"

namespace
{
class krMissingUniverseWizard : public krUniverseWizardRunner
{
public:
    krUniverseWizardResult Run(wxWindow* /*parent*/) override
    {
        krUniverseWizardResult result;
        result.answer = krUniverseWizardResult::kNotAvailable;
        return result;
    }
};

using Installed = krInstalledRunner<krUniverseWizardRunner, krMissingUniverseWizard>;
} // namespace

krUniverseWizardRunner& krGetUniverseWizardRunner()
{
    return Installed::Get();
}

void krSetUniverseWizardRunner(std::unique_ptr<krUniverseWizardRunner> runner)
{
    Installed::Set(std::move(runner));
}

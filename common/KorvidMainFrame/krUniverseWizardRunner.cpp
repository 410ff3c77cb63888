#include "krUniverseWizardRunner.h"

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

std::unique_ptr<krUniverseWizardRunner> installedRunner;
} // namespace

krUniverseWizardRunner& krGetUniverseWizardRunner()
{
    static krMissingUniverseWizard missing;
    return installedRunner ? *installedRunner : missing;
}

void krSetUniverseWizardRunner(std::unique_ptr<krUniverseWizardRunner> runner)
{
    installedRunner = std::move(runner);
}

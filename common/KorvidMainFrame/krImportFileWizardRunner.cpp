#include "krImportFileWizardRunner.h"

namespace
{
class krMissingImportFileWizard : public krImportFileWizardRunner
{
public:
    int Run(wxWindow* /*parent*/) override { return kNotAvailable; }
    void Import() override {}
};

std::unique_ptr<krImportFileWizardRunner> installedRunner;
} // namespace

krImportFileWizardRunner& krGetImportFileWizardRunner()
{
    static krMissingImportFileWizard missing;
    return installedRunner ? *installedRunner : missing;
}

void krSetImportFileWizardRunner(std::unique_ptr<krImportFileWizardRunner> runner)
{
    installedRunner = std::move(runner);
}

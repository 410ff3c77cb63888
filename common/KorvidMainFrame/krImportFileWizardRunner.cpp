/*
 * Keeps the runner the Import Patch command uses; until another is installed,
 * krMissingImportFileWizard answers Run with kNotAvailable, and its Import does nothing because no
 * wizard was left to import from.
 */
#include "krImportFileWizardRunner.h"

#include "KorvidObjects/krInstalledRunner.h"

namespace
{
class krMissingImportFileWizard : public krImportFileWizardRunner
{
public:
    int Run(wxWindow* /*parent*/) override { return kNotAvailable; }
    void Import() override {}
};

using Installed = krInstalledRunner<krImportFileWizardRunner, krMissingImportFileWizard>;
} // namespace

krImportFileWizardRunner& krGetImportFileWizardRunner()
{
    return Installed::Get();
}

void krSetImportFileWizardRunner(std::unique_ptr<krImportFileWizardRunner> runner)
{
    Installed::Set(std::move(runner));
}

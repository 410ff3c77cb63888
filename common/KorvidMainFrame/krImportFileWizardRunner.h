#pragma once

#include <memory>

class wxWindow;

// Runs the patch-import wizard for the Import Patch command. The main window reaches the
// wizard only through the runner installed here; the program's own runner answers "not
// available" until the wizard is part of the program. User-interface thread only.
class krImportFileWizardRunner
{
public:
    // What Run answers when the program has no patch-import wizard.
    static constexpr int kNotAvailable = -1;

    virtual ~krImportFileWizardRunner() = default;

    // Creates the wizard with the parent and runs it modally; its return code, wxID_OK (5100)
    // when the user finished it. The runner keeps the wizard until Import, or destroys it at
    // once when the run ended otherwise.
    virtual int Run(wxWindow* parent) = 0;
    // Imports the patch file chosen in the wizard Run left (CSV, XML or MVR by its
    // extension), then destroys the wizard.
    virtual void Import() = 0;
};

// The installed runner; the program's own until another is installed.
krImportFileWizardRunner& krGetImportFileWizardRunner();
// Installs the runner; null puts the program's own back.
void krSetImportFileWizardRunner(std::unique_ptr<krImportFileWizardRunner> runner);

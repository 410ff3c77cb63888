#pragma once

#include "KorvidObjects/krFixture.h"

#include <wx/string.h>

#include <memory>

class wxWindow;

// What the fixture wizard hands the Add Fixture command.
struct krFixtureWizardResult
{
    enum Answer
    {
        // The program has no fixture wizard yet.
        kNotAvailable,
        kCancelled,
        kOk
    };

    Answer answer = kCancelled;
    // On OK: the template fixture, its library type bound, with the name and first ID the user
    // chose. The command owns it.
    std::unique_ptr<krFixture> fixture;
    // On OK: how many fixtures to make from the template.
    int count = 1;
    // The patch text of the first fixture; the others continue from the one before.
    wxString patchText;
    // A group of the new fixtures is formed under this name when it is not empty.
    wxString groupName;
};

// Runs the fixture wizard modally for the Add Fixture command. The main window reaches the
// wizard only through the runner installed here; the program's own runner answers "not
// available" until the wizard is part of the program. User-interface thread only.
class krFixtureWizardRunner
{
public:
    virtual ~krFixtureWizardRunner() = default;

    virtual krFixtureWizardResult Run(wxWindow* parent) = 0;
};

// The installed runner; the program's own until another is installed.
krFixtureWizardRunner& krGetFixtureWizardRunner();
// Installs the runner; null puts the program's own back.
void krSetFixtureWizardRunner(std::unique_ptr<krFixtureWizardRunner> runner);

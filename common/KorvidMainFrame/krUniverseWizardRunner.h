#pragma once

#include "KorvidObjects/krUniverse.h"

#include <memory>

class wxWindow;

// What the universe wizard hands the Add Universe command.
struct krUniverseWizardResult
{
    enum Answer
    {
        // The program has no universe wizard yet.
        kNotAvailable,
        kCancelled,
        kOk
    };

    Answer answer = kCancelled;
    // On OK: the template universe with the name, colour, type and first number the user
    // chose, its type's range applied (InitUniverseType). The command owns it.
    std::unique_ptr<krUniverse> universe;
    // On OK: how many universes to make from the template, 1 .. 65535.
    int count = 1;
};

// Runs the universe wizard modally for the Add Universe command. The main window reaches the
// wizard only through the runner installed here; the program's own runner answers "not
// available" until the wizard is part of the program. User-interface thread only.
class krUniverseWizardRunner
{
public:
    virtual ~krUniverseWizardRunner() = default;

    virtual krUniverseWizardResult Run(wxWindow* parent) = 0;
};

// The installed runner; the program's own until another is installed.
krUniverseWizardRunner& krGetUniverseWizardRunner();
// Installs the runner; null puts the program's own back.
void krSetUniverseWizardRunner(std::unique_ptr<krUniverseWizardRunner> runner);

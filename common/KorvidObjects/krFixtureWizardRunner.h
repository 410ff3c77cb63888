#pragma once

#include "krFixture.h"

#include <wx/string.h>

#include <memory>

class wxWindow;

// What the fixture wizard hands its caller: Add Fixture, or Replace Fixture(s) in the
// wizard's editing form.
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
    // chose. The caller owns it.
    std::unique_ptr<krFixture> fixture;
    // On OK: how many fixtures to make from the template (Add Fixture only).
    int count = 1;
    // The patch text of the first fixture; the others continue from the one before.
    wxString patchText;
    // A group of the new fixtures is formed under this name when it is not empty.
    wxString groupName;
};

// Runs the fixture wizard modally. Its callers reach the wizard only through the runner
// installed here; the program's own runner answers "not available" until the wizard is part of
// the program. User-interface thread only.
class krFixtureWizardRunner
{
public:
    virtual ~krFixtureWizardRunner() = default;

    // editing gives the shorter form that only picks a type and a name; a title that is not
    // empty replaces the wizard's own.
    virtual krFixtureWizardResult Run(wxWindow* parent, bool editing, const wxString& title) = 0;
};

// The installed runner; the program's own until another is installed.
krFixtureWizardRunner& krGetFixtureWizardRunner();
// Installs the runner; null puts the program's own back.
void krSetFixtureWizardRunner(std::unique_ptr<krFixtureWizardRunner> runner);

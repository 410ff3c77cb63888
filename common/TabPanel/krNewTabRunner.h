#pragma once

#include <memory>

class wxWindow;

// Runs the new-tab wizard for a tab panel. The panel reaches the wizard only through the runner
// installed here; the program's own runner says that adding tabs is not available until the
// wizard is part of the program. User-interface thread only.
class krNewTabRunner
{
public:
    virtual ~krNewTabRunner() = default;

    // The new tab's window, made with parent as its parent, or null when the user cancelled.
    virtual wxWindow* Run(wxWindow* parent) = 0;
};

// The installed runner; the program's own until another is installed.
krNewTabRunner& krGetNewTabRunner();
// Installs the runner; null puts the program's own back.
void krSetNewTabRunner(std::unique_ptr<krNewTabRunner> runner);

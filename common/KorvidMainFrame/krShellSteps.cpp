/*
 * Keeps one watcher, empty until one is installed, and passes it each step that is reported.
 */
#include "krShellSteps.h"

#include <utility>

namespace
{
krShellStepWatcher& Watcher()
{
    static krShellStepWatcher watcher;
    return watcher;
}
} // namespace

void krSetShellStepWatcher(krShellStepWatcher watcher)
{
    Watcher() = std::move(watcher);
}

void krShellStep(const wxString& step)
{
    if (Watcher())
        Watcher()(step);
}

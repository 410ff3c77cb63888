/*
 * Holds one process-wide registry pointer in an atomic, which RunRegistered and LeaveRegistry read
 * once per call so that the test and the use see the same registry.
 */
#include "krThreadRegistry.h"

#include <wx/thread.h>

#include <atomic>

namespace
{
// Read by worker threads as they end.
std::atomic<krThreadRegistry*> s_installed{nullptr};
} // namespace

void krThreadRegistry::Install(krThreadRegistry* registry)
{
    s_installed = registry;
}

void krThreadRegistry::Uninstall(krThreadRegistry* registry)
{
    // Swaps in null just when this registry is still the installed one; a different one stays.
    s_installed.compare_exchange_strong(registry, nullptr);
}

krThreadRegistry* krThreadRegistry::GetInstalled()
{
    return s_installed;
}

bool krThreadRegistry::RunRegistered(wxThread* thread)
{
    krThreadRegistry* registry = s_installed;
    if (!registry)
        return thread->Run() == wxTHREAD_NO_ERROR;
    if (registry->RegisterThread(thread))
        return true;
    registry->UnregisterThread(thread);
    return false;
}

void krThreadRegistry::LeaveRegistry(wxThread* thread)
{
    if (krThreadRegistry* registry = s_installed)
        registry->UnregisterThread(thread);
}

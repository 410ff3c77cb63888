#pragma once

#include <wx/string.h>

#include <memory>

// Secrets the program must not keep in its preferences file, held by the desktop's secret
// service (the freedesktop.org Secret Service, as GNOME Keyring or KWallet provide it) under a
// name. The calls wait for the service's answer. User-interface thread only.
class krSecretStore
{
public:
    enum class Result
    {
        Found,
        NotFound,
        // No secret service answered (none running, no session bus, locked and not opened).
        Unavailable
    };

    virtual ~krSecretStore() = default;

    // The secret stored under the name, into secret when found.
    virtual Result Load(const wxString& name, wxString* secret) = 0;
    // Stores the secret under the name, replacing an earlier one; false when no secret service
    // took it.
    virtual bool Save(const wxString& name, const wxString& secret) = 0;
    // Forgets the secret stored under the name (nothing stored counts as done); false when no
    // secret service answered.
    virtual bool Delete(const wxString& name) = 0;

    // The desktop's secret service, reached through libsecret.
    static std::unique_ptr<krSecretStore> CreateDesktopStore();
};

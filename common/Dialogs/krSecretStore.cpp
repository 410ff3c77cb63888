/*
 * Stores, finds and removes named secrets through libsecret's blocking calls. Each call identifies
 * a secret by the shared schema and the "setting" attribute, so Load, Save and Delete must pass
 * the same name to reach the same secret.
 */
#include "krSecretStore.h"

#include <libsecret/secret.h>

namespace
{
// Every secret of the program carries the attribute "setting" with its name.
const SecretSchema* Schema()
{
    // Static, so the pointer handed out stays valid; the entry with a null name ends the attribute
    // list.
    static const SecretSchema schema = {
        "org.korvid.Rozivod4",
        SECRET_SCHEMA_NONE,
        {{"setting", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

// Takes the error, if any, and tells whether there was one.
bool Failed(GError* error)
{
    if (!error)
        return false;
    g_error_free(error);
    return true;
}

class krDesktopSecretStore : public krSecretStore
{
public:
    Result Load(const wxString& name, wxString* secret) override
    {
        GError* error = nullptr;
        // The attributes are variable arguments: the name must be cast to a plain char pointer,
        // and a null ends the list.
        gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "setting",
                                                   static_cast<const char*>(name.utf8_str()),
                                                   nullptr);
        // Checked before the result, since a null result alone could mean either a failure or no
        // such secret.
        if (Failed(error))
            return Result::Unavailable;
        if (!found)
            return Result::NotFound;
        *secret = wxString::FromUTF8(found);
        // The text was allocated by libsecret and goes back through its own function, after the
        // copy is made.
        secret_password_free(found);
        return Result::Found;
    }

    bool Save(const wxString& name, const wxString& secret) override
    {
        GError* error = nullptr;
        const wxString label = "Korvid: " + name;
        const bool stored = secret_password_store_sync(
            Schema(), SECRET_COLLECTION_DEFAULT, static_cast<const char*>(label.utf8_str()),
            static_cast<const char*>(secret.utf8_str()), nullptr, &error, "setting",
            static_cast<const char*>(name.utf8_str()), nullptr);
        // Failed stands first so that it runs, and frees an error, whatever stored says.
        return !Failed(error) && stored;
    }

    bool Delete(const wxString& name) override
    {
        GError* error = nullptr;
        // The return value is ignored because it is also false when there was nothing to remove.
        secret_password_clear_sync(Schema(), nullptr, &error, "setting",
                                   static_cast<const char*>(name.utf8_str()), nullptr);
        return !Failed(error);
    }
};
} // namespace

std::unique_ptr<krSecretStore> krSecretStore::CreateDesktopStore()
{
    return std::make_unique<krDesktopSecretStore>();
}

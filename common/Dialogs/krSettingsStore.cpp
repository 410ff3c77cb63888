/*
 * Moves settings between the program's globals, a configuration file and a secret store. Load and
 * Save handle one entry of the settings table: its place selects the file or the secret store, and
 * for the file the type of its global selects how the value is read or written. Writes change the
 * configuration in memory and reach the disk with Flush. The password goes to the secret store;
 * when that store fails, m_secretsAvailable turns false and later password writes do nothing.
 */
#include "krSettingsStore.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"

#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <utility>
#include <variant>

krSettingsStore::krSettingsStore(std::unique_ptr<krSecretStore> secrets)
    : m_secrets(std::move(secrets))
{
    // The GUI library reports an unreadable file in a message box; the program runs on
    // defaults instead.
    wxLogNull quiet;
    m_config = std::make_unique<wxFileConfig>("Rozivod4", wxString(), GetFilePath(), wxString(),
                                              wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    // With expansion on, a stored text containing "$NAME" would come back changed; paths must read
    // back exactly as written.
    m_config->SetExpandEnvVars(false);
    // The file can hold a password in clear text, so only its owner gets access: 0666 without the
    // 0077 bits leaves 0600.
    m_config->SetUmask(0077);
}

krSettingsStore::~krSettingsStore()
{
    wxLogNull quiet;
    Flush();
    // wxFileConfig writes pending changes again when destroyed. Resetting it here keeps that
    // within the reach of the log blocker; as a member it would otherwise go after the blocker has
    // ended.
    m_config.reset();
}

wxString krSettingsStore::GetFilePath()
{
    wxString folder;
    // A relative XDG_CONFIG_HOME is ignored like an unset one, since the file would then depend on
    // the working directory.
    if (!wxGetEnv("XDG_CONFIG_HOME", &folder) || !wxIsAbsolutePath(folder))
        folder = wxFileName::GetHomeDir() + "/.config";
    return folder + "/Rozivod4/Rozivod4.conf";
}

bool krSettingsStore::HasKey(const wxString& key) const
{
    return m_config->HasEntry(key);
}

int krSettingsStore::ReadInt(const wxString& key, int fallback) const
{
    long value = fallback;
    m_config->Read(key, &value, fallback);
    return static_cast<int>(value);
}

bool krSettingsStore::ReadBool(const wxString& key, bool fallback) const
{
    // Flags are stored as 0 or 1, but any other non-zero number also reads as true.
    return ReadInt(key, fallback ? 1 : 0) != 0;
}

wxString krSettingsStore::ReadText(const wxString& key, const wxString& fallback) const
{
    return m_config->Read(key, fallback);
}

void krSettingsStore::WriteInt(const wxString& key, int value)
{
    m_config->Write(key, static_cast<long>(value));
}

void krSettingsStore::WriteBool(const wxString& key, bool value)
{
    WriteInt(key, value ? 1 : 0);
}

void krSettingsStore::WriteText(const wxString& key, const wxString& value)
{
    m_config->Write(key, value);
}

bool krSettingsStore::Flush()
{
    wxLogNull quiet;
    const wxFileName file(GetFilePath());
    // The folder may be missing on a first start; it is created for the owner alone. On failure
    // the changes stay in memory, and a later Flush can try again.
    if (!file.DirExists() && !wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL))
        return false;
    return m_config->Flush();
}

namespace
{
// Sets the global from the store, the setting's default where the key is absent.
struct SettingReader
{
    const krSettingsStore& store;
    const krSetting& setting;

    // std::visit picks the overload by the type of the global. The fallback must hold the same
    // type, otherwise std::get throws std::bad_variant_access.
    void operator()(int* global) const
    {
        *global = store.ReadInt(setting.key, std::get<int>(setting.fallback));
    }
    void operator()(bool* global) const
    {
        *global = store.ReadBool(setting.key, std::get<bool>(setting.fallback));
    }
    void operator()(wxString* global) const
    {
        *global = store.ReadText(setting.key, std::get<wxString>(setting.fallback));
    }
};

// Counterpart of SettingReader: a new value type in the table needs an overload in both, or
// std::visit does not compile.
struct SettingWriter
{
    krSettingsStore& store;
    const krSetting& setting;

    void operator()(const int* global) const { store.WriteInt(setting.key, *global); }
    void operator()(const bool* global) const { store.WriteBool(setting.key, *global); }
    void operator()(const wxString* global) const { store.WriteText(setting.key, *global); }
};
} // namespace

void krSettingsStore::Load(const krSetting& setting)
{
    // An entry placed in the secret store must have a text global. Its fallback is not used: a
    // password that cannot be found reads as empty.
    if (setting.place == krSettingPlace::SecretStore)
        *std::get<wxString*>(setting.global) = ReadPassword();
    else
        std::visit(SettingReader{*this, setting}, setting.global);
}

// Does not flush, so a caller can save several settings and then write the file once.
void krSettingsStore::Save(const krSetting& setting)
{
    if (setting.place == krSettingPlace::SecretStore)
        WritePassword(*std::get<wxString*>(setting.global));
    else
        std::visit(SettingWriter{*this, setting}, setting.global);
}

wxString krSettingsStore::ReadLastShow() const
{
    return ReadText(krSettingsKey::LastShow, wxString());
}

void krSettingsStore::WriteLastShow(const wxString& path)
{
    WriteText(krSettingsKey::LastShow, path);
    Flush();
}

void krSettingsStore::LoadFileHistory(wxFileHistoryBase& history) const
{
    history.Load(*m_config);
}

void krSettingsStore::SaveFileHistory(wxFileHistoryBase& history)
{
    history.Save(*m_config);
    Flush();
}

wxString krSettingsStore::ReadPassword()
{
    wxString password;
    // A clear-text entry in the file is looked for first and wins over the secret store. Once it
    // has been moved the entry is gone, and later reads go on to the store.
    if (m_config->Read(krSettingsKey::Password, &password))
    {
        MoveClearTextPassword(password);
        return password;
    }
    switch (m_secrets->Load(krSettingsKey::Password, &password))
    {
    case krSecretStore::Result::Found:
        // Remembers what the secret store holds, so that WritePassword can skip an unchanged
        // value.
        m_storedPassword = password;
        return password;
    case krSecretStore::Result::NotFound:
        m_storedPassword.clear();
        return wxString();
    case krSecretStore::Result::Unavailable:
        break;
    }
    KeepPasswordForSessionOnly();
    return wxString();
}

void krSettingsStore::MoveClearTextPassword(const wxString& password)
{
    // Forgetting the remembered value makes WritePassword pass on a non-empty password even if it
    // equals the last one stored.
    m_storedPassword.clear();
    WritePassword(password);
    // Without a secret service the file is the only place that keeps it for the next start.
    if (!m_secretsAvailable)
        return;
    // Deleted only after the secret store has taken the password; in the other order a failed save
    // would lose it.
    m_config->DeleteEntry(krSettingsKey::Password);
    Flush();
}

void krSettingsStore::WritePassword(const wxString& password)
{
    if (!m_secretsAvailable || password == m_storedPassword)
        return;
    // An empty password is represented by having no entry, so clearing it deletes the secret.
    const bool kept = password.empty() ? m_secrets->Delete(krSettingsKey::Password)
                                       : m_secrets->Save(krSettingsKey::Password, password);
    if (kept)
        m_storedPassword = password;
    else
        KeepPasswordForSessionOnly();
}

void krSettingsStore::KeepPasswordForSessionOnly()
{
    // Stops further attempts to write the password, while the flag below limits the message to one
    // per store object.
    m_secretsAvailable = false;
    if (m_sessionOnlyLogged)
        return;
    m_sessionOnlyLogged = true;
    krLogLine(_("No secret service is running: the node programming password is kept for this "
                "session only."),
              nullptr, false);
}

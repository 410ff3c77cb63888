#pragma once

#include "krSecretStore.h"

#include <wx/string.h>

#include <memory>

class wxFileConfig;
class wxFileHistoryBase;
struct krSetting;

// The preferences store: one flat file of keys (all in the root group) at GetFilePath(), plus
// the node programming password, which lives in the desktop's secret store and never in the
// file. Integers are stored as decimal text, booleans as 1 or 0, colours as "(r,g,b)" texts.
//
// The main window creates the store at start-up and hands it to the preferences dialog, the
// only reader of the settings (krSettingsTable); "LastShow" and the file history are kept
// here for the main window and its menu bar.
//
// Every write that must survive a crash is followed by Flush, which writes the whole file at
// once through a temporary file that then replaces it. The file is written once more when the
// store is destroyed. A missing or unreadable file leaves every key absent; failures to write
// are not reported. User-interface thread only.
class krSettingsStore
{
public:
    explicit krSettingsStore(
        std::unique_ptr<krSecretStore> secrets = krSecretStore::CreateDesktopStore());
    ~krSettingsStore();
    krSettingsStore(const krSettingsStore&) = delete;
    krSettingsStore& operator=(const krSettingsStore&) = delete;

    // "Rozivod4/Rozivod4.conf" in the user's configuration folder: $XDG_CONFIG_HOME when it
    // is an absolute path, else ~/.config.
    static wxString GetFilePath();

    bool HasKey(const wxString& key) const;
    // The stored number; fallback when the key is absent or its text is not a number.
    int ReadInt(const wxString& key, int fallback) const;
    // Any stored number other than 0 reads as true; fallback as for ReadInt.
    bool ReadBool(const wxString& key, bool fallback) const;
    // The stored text exactly as written (no environment variables are expanded).
    wxString ReadText(const wxString& key, const wxString& fallback) const;

    void WriteInt(const wxString& key, int value);
    void WriteBool(const wxString& key, bool value);
    void WriteText(const wxString& key, const wxString& value);
    // Writes the file now, creating its folder first; false when it could not be written.
    bool Flush();

    // Sets the setting's global from its key by the global's type, to the setting's default
    // when the key is absent or not a number; the password from the secret store
    // (ReadPassword).
    void Load(const krSetting& setting);
    // Writes the setting's global under its key; the password to the secret store
    // (WritePassword).
    void Save(const krSetting& setting);

    // The path of the last show; empty when none is stored.
    wxString ReadLastShow() const;
    // Stores the path and writes the file at once.
    void WriteLastShow(const wxString& path);
    // The recent-files list as the GUI library keeps it ("file1", "file2", ...).
    void LoadFileHistory(wxFileHistoryBase& history) const;
    // Stores the list and writes the file at once.
    void SaveFileHistory(wxFileHistoryBase& history);

    // The node programming password from the secret store. A password an earlier version left
    // in the file in clear text moves to the secret store and leaves the file once the store
    // has taken it; without a secret service it stays in the file and is used from there.
    // Any other password is kept for this session only while no secret service answers, which
    // the log says once.
    wxString ReadPassword();
    // Keeps the password in the secret store (an empty one removes it there); asks the
    // service only when the password differs from what it holds.
    void WritePassword(const wxString& password);
    // True while passwords reach a secret service; false from the first time none answered.
    bool KeepsPasswordInSecretStore() const { return m_secretsAvailable; }

private:
    // Earlier versions kept the password in the file in clear text, readable by anyone who
    // can read the file.
    void MoveClearTextPassword(const wxString& password);
    void KeepPasswordForSessionOnly();

    std::unique_ptr<wxFileConfig> m_config;
    std::unique_ptr<krSecretStore> m_secrets;
    bool m_secretsAvailable = true;
    bool m_sessionOnlyLogged = false;
    // The password the secret store holds, as far as known.
    wxString m_storedPassword;
};

// The keys the store reads itself.
namespace krSettingsKey
{
// The password's name in the secret store (and, in files of earlier versions, the
// clear-text entry that ReadPassword removes).
constexpr const char* Password = "Password";
// Kept for the main window.
constexpr const char* LastShow = "LastShow";
} // namespace krSettingsKey

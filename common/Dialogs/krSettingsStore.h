#pragma once

#include "krSecretStore.h"

#include <wx/string.h>

#include <memory>

class wxFileConfig;
class wxFileHistoryBase;

// The preferences store: one flat file of keys (all in the root group) at GetFilePath(), plus
// the node programming password, which lives in the desktop's secret store and never in the
// file. Integers are stored as decimal text, booleans as 1 or 0, colours as "(r,g,b)" texts.
//
// The main window creates the store at start-up and hands it to the preferences dialog, the
// only reader of the settings keys; "LastShow" and the file history are kept here for the
// main window and its menu bar.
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

// The keys of the store.
namespace krSettingsKey
{
// Universe page.
constexpr const char* DefaultUniverseType = "DefaultUniverseType";
constexpr const char* ArtNetHex = "ArtNetHex";
constexpr const char* UniverseControlWindow = "UniverseControlWindow";
constexpr const char* UniverseEnumerateStyle = "UniverseEnumerateStyle";
constexpr const char* DefaultHighlightLevel = "Default Highlight Level";
// Node page. "Password" names the password in the secret store (and, in files of earlier
// versions, the clear-text entry that ReadPassword removes).
constexpr const char* DefaultNodeChoice = "DefaultNodeChoice";
constexpr const char* SoftpatchGeneration = "SoftpatchGeneration";
constexpr const char* RdmMode = "RdmMode2";
constexpr const char* Password = "Password";
// Paths page.
constexpr const char* FixtureLibraryLocation = "FixtureLibraryLocation";
constexpr const char* CustomFixtureLibraryLocation = "CustomFixtureLibraryLocation";
constexpr const char* DefaultLayoutLocation = "DefaultLayoutLocation";
constexpr const char* UseDefaultLayout = "UseDefaultLayout";
constexpr const char* RdmFixtureProfilesLocation = "RdmFixtureProfilesLocation";
constexpr const char* FixtureNoteLogLocation = "FixtureNoteLogLocation";
// Log page.
constexpr const char* LogEnable = "LogEnable";
constexpr const char* LogTime = "LogTime";
constexpr const char* UseLogSound = "UseLogSound";
constexpr const char* IgnoreFeedbackMessages = "IgnoreFeedbackMessages";
// Network page.
constexpr const char* NetworkInterface = "NetworkInterface";
constexpr const char* EnableWebServer = "EnableWebServer";
constexpr const char* DefaultWebServerPort = "DefaultWebServerPort";
constexpr const char* EnableMA2Net = "EnableMA2Net";
constexpr const char* EnableMA3Net = "EnableMA3Net";
constexpr const char* EnablePSN = "EnablePSN";
constexpr const char* PSNIpAddress = "PSNIpAddress";
constexpr const char* PSNPort = "PSNPort";
// Plan View page.
constexpr const char* GridColour = "GridColour";
constexpr const char* GridSize = "GridSize";
constexpr const char* BackgroundColour = "BackgroundColour440";
// Fixture page.
constexpr const char* AlwaysFade = "AlwaysFade";
constexpr const char* ControlFadeTime = "ControlFadeTime";
constexpr const char* OnlyAllowValidPatch = "OnlyAllowValidPatch";
constexpr const char* SaveRDMMatch = "SaveRDMMatch";
constexpr const char* UseQRRDMAddress = "UseQRRDMAddress";
constexpr const char* UseQRRDMNotes = "UseQRRDMNotes";
// Kept for the main window.
constexpr const char* LastShow = "LastShow";
} // namespace krSettingsKey

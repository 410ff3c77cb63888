#pragma once

#include "Dialogs/krSecretStore.h"
#include "Dialogs/krSettingsChooser.h"
#include "Dialogs/krSettingsDialog.h"
#include "Dialogs/krSettingsServices.h"
#include "Dialogs/krSettingsStore.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "Socket/krBroadcastAddressList.h"
#include "Socket/krNetworkInterfaces.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace settingsTest
{
// A secret service in memory, shared with the test through its state.
struct SecretState
{
    bool available = true;
    std::map<wxString, wxString> secrets;
    int saves = 0;
    int deletes = 0;
};

class FakeSecretStore : public krSecretStore
{
public:
    explicit FakeSecretStore(std::shared_ptr<SecretState> state) : m_state(std::move(state)) {}

    Result Load(const wxString& name, wxString* secret) override
    {
        if (!m_state->available)
            return Result::Unavailable;
        const auto found = m_state->secrets.find(name);
        if (found == m_state->secrets.end())
            return Result::NotFound;
        *secret = found->second;
        return Result::Found;
    }
    bool Save(const wxString& name, const wxString& secret) override
    {
        ++m_state->saves;
        if (m_state->available)
            m_state->secrets[name] = secret;
        return m_state->available;
    }
    bool Delete(const wxString& name) override
    {
        ++m_state->deletes;
        if (m_state->available)
            m_state->secrets.erase(name);
        return m_state->available;
    }

private:
    std::shared_ptr<SecretState> m_state;
};

// Records what the dialog asks of the rest of the program.
class RecordingServices : public krSettingsServices
{
public:
    void ReloadFixtureLibrary() override
    {
        ++reloads;
        reloadedLibrary = g_LibraryLocation;
    }
    void SaveCurrentLayout(wxXmlNode* element) override
    {
        auto* pane = new wxXmlNode(element, wxXML_ELEMENT_NODE, "Pane");
        pane->AddAttribute("name", "Log");
    }
    unsigned int GetCompanionAddress() override { return companion; }
    void DisableRdm(gxObjectWithProperties* networkItem) override
    {
        rdmDisabled.push_back(networkItem);
    }

    int reloads = 0;
    // g_LibraryLocation at the last reload.
    wxString reloadedLibrary;
    unsigned int companion = 0;
    std::vector<gxObjectWithProperties*> rdmDisabled;
};

// Answers the dialog's choosers from queues; an empty queue answers Cancel.
class ScriptedChooser : public krSettingsChooser
{
public:
    struct Call
    {
        wxString message;
        wxString wildcard;
        long style;
    };

    bool ChooseFile(wxWindow* /*parent*/, const wxString& message, const wxString& wildcard,
                    long style, wxString* path) override
    {
        calls.push_back({message, wildcard, style});
        return Answer(path);
    }
    bool ChooseFolder(wxWindow* /*parent*/, const wxString& message, wxString* path) override
    {
        calls.push_back({message, wxString(), 0});
        return Answer(path);
    }
    bool ChooseColour(wxWindow* /*parent*/, const wxColour& preset, wxColour* chosen) override
    {
        presets.push_back(preset);
        if (colours.empty())
            return false;
        *chosen = colours.front();
        colours.pop_front();
        return true;
    }

    std::deque<wxString> paths;
    std::deque<wxColour> colours;
    std::vector<Call> calls;
    std::vector<wxColour> presets;

private:
    bool Answer(wxString* path)
    {
        if (paths.empty())
            return false;
        *path = paths.front();
        paths.pop_front();
        return true;
    }
};

// A value as the store encodes it: integers in decimal, booleans 1 or 0, texts as they are.
wxString StoredText(int value);
wxString StoredText(bool value);
wxString StoredText(const wxString& value);
// The value of the global of the key's setting (krSettingsTable) as the store encodes it.
wxString GlobalText(const wxString& key);
// The dialog's control of the key, found as a user sees it: by its label, its box or its id.
wxWindow* ControlOf(krSettingsDialog& dialog, const wxString& key);
// What the dialog's control of the key shows, as text: radio and list positions, spin and
// check values (1 or 0), field texts and swatch colours as "(r,g,b)".
wxString ControlText(krSettingsDialog& dialog, const wxString& key);
// Sets the key's control as a user would, from a text as ControlText gives it.
void SetControlText(krSettingsDialog& dialog, const wxString& key, const wxString& text);
// Sets every setting global to a value no default has, so a test sees which ones are set.
void ScrambleGlobals();

// Writes the text as the whole file.
void WriteFile(const wxString& path, const wxString& text);
// The file as text; empty when there is no such file.
wxString ReadFile(const wxString& path);

// A temporary home: HOME and XDG_CONFIG_HOME point into a temporary folder (so the store, the
// documents folder and the library copies land there, never in the real home), the resources
// folder is an empty temporary folder, and no session bus can be reached (so no test reaches
// a real secret service). The log observer and the shared network lists are cleared after
// each test; the test main restores every global (krTest::AddGlobalsRestorer).
class SettingsTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The store, opened on first use.
    krSettingsStore& Store();
    // The dialog with the store, built on first use, hidden, with the scripted chooser and
    // the interfaces of `interfaces`; its pages are built as its first showing builds them,
    // unless `withPages` was cleared before.
    krSettingsDialog& Dialog();
    // Closes the dialog with its close box (a close event).
    void Close();
    // Destroys the dialog and the store, as the end of a run does.
    void ShutDown();
    // Forgets the dialog, which the test deleted itself.
    void ForgetDialog();
    // Shuts down and removes the preferences file.
    void ForgetStore();

    // Writes keys into the preferences file before the store opens it.
    void Preset(const std::map<wxString, wxString>& values);
    // What the preferences file on disk holds for the key, read by a separate reader;
    // "<absent>" when it holds nothing.
    wxString Stored(const wxString& key) const;
    // The keys of the file on disk.
    std::vector<wxString> StoredKeys() const;
    // The file on disk as text.
    wxString FileText() const;

    wxString Documents() const { return m_home.Path(); }
    wxString DefaultLibrary() const
    {
        return m_home.Path() + "/Korvid Files/Fixture Library/fixture.txt";
    }

    krTest::TempDir m_home;
    krTest::TempDir m_resources;
    std::shared_ptr<SecretState> m_secrets = std::make_shared<SecretState>();
    RecordingServices m_services;
    ScriptedChooser* m_chooser = nullptr;
    std::vector<krReportedInterface> interfaces;
    std::vector<wxString> m_logLines;
    bool m_withPages = true;

private:
    std::vector<std::unique_ptr<krTest::ScopedEnv>> m_env;
    std::unique_ptr<krSettingsStore> m_store;
    krSettingsDialog* m_dialog = nullptr;
};
} // namespace settingsTest

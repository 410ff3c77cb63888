#pragma once

#include "Dialogs/krNodeDialogs.h"
#include "KorvidObjects/krNodeServices.h"

#include <wx/string.h>

#include <functional>
#include <vector>

namespace krTest
{
// Stands in for the node services while it lives (as g_NodeServices; the one before is put
// back) and records what nodes ask of them. Requests go out through sender (none while it is
// null). With realDialogs the program's node dialogs open without a parent, as the main window
// opens them over itself; without, no dialog opens and the node takes each question as
// dismissed.
class NodeServicesDouble : public krNodeServices
{
public:
    struct Opened
    {
        int id;
        wxString title;
        wxString text;

        bool operator==(const Opened& other) const
        {
            return id == other.id && title == other.title && text == other.text;
        }
    };

    explicit NodeServicesDouble(bool realDialogs = false)
        : m_realDialogs(realDialogs), m_before(g_NodeServices)
    {
        g_NodeServices = this;
    }
    ~NodeServicesDouble() override { g_NodeServices = m_before; }
    NodeServicesDouble(const NodeServicesDouble&) = delete;
    NodeServicesDouble& operator=(const NodeServicesDouble&) = delete;

    krZyrNetSender* GetZyrNetSender() override { return sender; }

    wxDialog* OpenProgramPopUp(const wxString& heading, const wxString& message) override
    {
        opened.push_back({krZYR_DIALOG_PROGRAM_POPUP, heading, message});
        return m_realDialogs ? krNodeDialogs::CreateProgramPopUp(nullptr, heading, message)
                             : nullptr;
    }

    wxDialog* OpenWrongPasswordDialog() override
    {
        opened.push_back({krZYR_DIALOG_WRONG_PASSWORD, wxEmptyString, wxEmptyString});
        return m_realDialogs ? krNodeDialogs::CreateWrongPasswordDialog(nullptr) : nullptr;
    }

    wxDialog* OpenMessage(const wxString& caption, const wxString& message) override
    {
        opened.push_back({krZYR_DIALOG_MESSAGE, caption, message});
        return m_realDialogs ? krNodeDialogs::CreateMessage(nullptr, caption, message) : nullptr;
    }

    wxString GetEnteredPassword(const wxDialog& dialog) override
    {
        return krNodeDialogs::GetEnteredPassword(dialog);
    }

    void WritePassword(const wxString& password) override { writtenPasswords.push_back(password); }
    void SetNodeModified() override { ++modifiedMarks; }

    // Answers with chosenPath; cancelled while it is empty.
    bool ChooseFile(wxWindow* /*parent*/, const wxString& caption, const wxString& defaultFile,
                    const wxString& wildcard, long style, wxString* path) override
    {
        fileQuestions.push_back({caption, defaultFile, wildcard, style});
        *path = chosenPath;
        return !chosenPath.empty();
    }
    void ShowNotice(const wxString& caption, const wxString& text) override
    {
        notices.push_back({-1, caption, text});
    }
    // Answers with what replaceWizard gives; not available without it.
    krReplaceWizardResult RunReplaceWizard(wxWindow* /*parent*/, const wxString& title) override
    {
        wizardTitles.push_back(title);
        return replaceWizard ? replaceWizard() : krReplaceWizardResult{};
    }

    void PartiallySave() override { commands.push_back("PartiallySave"); }
    void PartiallyLoad(const wxString& path) override
    {
        commands.push_back("PartiallyLoad " + path);
    }
    void DisableRDMCommunication() override { commands.push_back("DisableRDMCommunication"); }
    void ConfigureIp() override { commands.push_back("ConfigureIp"); }
    void UpdateFirmware() override { commands.push_back("UpdateFirmware"); }

    // A tab a node asked for: a device view (shown: the item, port -1) or a view-output
    // monitor (shown: the universe).
    struct Tab
    {
        krTabPanel* panel;
        const void* shown;
        wxString name;
        krZYRNode* node;
        int port;
        int position;

        bool operator==(const Tab& other) const
        {
            return panel == other.panel && shown == other.shown && name == other.name &&
                   node == other.node && port == other.port && position == other.position;
        }
    };

    void AddNodeViewTab(krTabPanel* panel, krNetworkItem* item, const wxString& name,
                        int position) override
    {
        tabs.push_back({panel, item, name, nullptr, -1, position});
    }
    bool AddViewOutputTab(krTabPanel* panel, krUniverse* universe, const wxString& name,
                          krZYRNode* node, int portNumber, int position) override
    {
        tabs.push_back({panel, universe, name, node, portNumber, position});
        return monitorsOpen;
    }

    krZyrNetSender* sender = nullptr;
    std::vector<Opened> opened;
    std::vector<wxString> writtenPasswords;
    int modifiedMarks = 0;

    struct FileQuestion
    {
        wxString caption;
        wxString defaultFile;
        wxString wildcard;
        long style;
    };
    wxString chosenPath;
    std::vector<FileQuestion> fileQuestions;
    std::vector<Opened> notices;
    std::function<krReplaceWizardResult()> replaceWizard;
    std::vector<wxString> wizardTitles;
    std::vector<wxString> commands;
    std::vector<Tab> tabs;
    // Whether a view-output monitor opens when asked for.
    bool monitorsOpen = true;

private:
    bool m_realDialogs;
    krNodeServices* m_before;
};
} // namespace krTest

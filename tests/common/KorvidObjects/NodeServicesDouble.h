#pragma once

#include "Dialogs/krNodeDialogs.h"
#include "KorvidObjects/krNodeServices.h"

#include <wx/string.h>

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

    krZyrNetSender* sender = nullptr;
    std::vector<Opened> opened;
    std::vector<wxString> writtenPasswords;
    int modifiedMarks = 0;

private:
    bool m_realDialogs;
    krNodeServices* m_before;
};
} // namespace krTest

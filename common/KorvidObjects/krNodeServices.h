#pragma once

#include "krNetworkItem.h"

#include <wx/defs.h>

#include <memory>
#include <vector>

class krTabPanel;
class krUniverse;
class krZYRNode;
class krZyrNetSender;
class wxDialog;
class wxString;
class wxWindow;

// Window ids of a ZYR node's modeless dialogs.
enum krZyrNodeDialogId : int
{
    krZYR_DIALOG_WRONG_PASSWORD = 0,
    krZYR_DIALOG_PROGRAM_POPUP = 1,
    krZYR_DIALOG_MESSAGE = 2,
};

// The return codes the node reads from its dismissed dialogs: the program pop-up leaves one
// of the first four, the wrong-password dialog Ok or Cancel, a message Ok.
enum krZyrNodeAnswer : int
{
    krZYR_ANSWER_PROGRAM = wxYES,
    krZYR_ANSWER_READ = wxNO,
    krZYR_ANSWER_DISMISS = wxCANCEL,
    krZYR_ANSWER_PROGRAM_ALL = 0xF0,
    krZYR_ANSWER_OK = wxOK,
    krZYR_ANSWER_CANCEL = wxCANCEL,
};

// How the network-item wizard ended; krWIZARD_OK is the wizard's own return code when the user
// finished it.
enum krWizardAnswer : int
{
    krWIZARD_NOT_AVAILABLE = 0,
    krWIZARD_CANCELLED = 1,
    krWIZARD_OK = 5100,
};

// What the network-item wizard built in replace mode; the item, not in the pool, may be set
// also when the wizard was cancelled.
struct krReplaceWizardResult
{
    int answer = krWIZARD_NOT_AVAILABLE;
    std::unique_ptr<krNetworkItem> item;
};

// What ZYR nodes ask of the parts of the program that own the ZYR-Net socket, the windows and
// the secret store: where requests go out, the node's dialogs, keeping the program password
// and lighting the program tool. The main window provides it and sets g_NodeServices once
// these exist; while it is null, nodes do without them: nothing goes out but through a
// node's own sender, no dialog opens, the password is kept for this run only.
// User-interface thread, but for GetZyrNetSender.
class krNodeServices
{
public:
    virtual ~krNodeServices() = default;

    // Where a node without a sender of its own sends; null while there is no ZYR-Net socket.
    // User-interface thread and take-over worker.
    virtual krZyrNetSender* GetZyrNetSender() = 0;

    // The node's modeless dialogs, created hidden with their window ids
    // (krZyrNodeDialogId): the node shows them through its dialog handler, reads the return
    // code (krZyrNodeAnswer) once one is dismissed and destroys it. Null when none can be
    // opened; the node then takes the question as dismissed.
    // The pop-up asking whether to program or read a node that differs from the show.
    virtual wxDialog* OpenProgramPopUp(const wxString& heading, const wxString& message) = 0;
    // The device refused the password: asks for another, hidden as it is typed.
    virtual wxDialog* OpenWrongPasswordDialog() = 0;
    // A message with an Ok button and the logo.
    virtual wxDialog* OpenMessage(const wxString& caption, const wxString& message) = 0;
    // The password typed into a dialog that OpenWrongPasswordDialog returned.
    virtual wxString GetEnteredPassword(const wxDialog& dialog) = 0;

    // Keeps the program password in the secret store for later runs.
    virtual void WritePassword(const wxString& password) = 0;
    // An online node holds changes its device does not have: the program tool lights up.
    virtual void SetNodeModified() = 0;

    // The node's context-menu commands that other parts of the program carry out, on the
    // selected nodes; nothing happens unless the provider does them.
    // Writes the selected nodes' configuration into a partial show file.
    virtual void PartiallySave() {}
    // Merges the network items of the partial show file at the path into the show's nodes,
    // which are then programmed; an empty path asks the user for a file. A user tool's command.
    virtual void PartiallyLoad(const wxString& /*path*/) {}
    // Switches RDM off on every selected ZYR node.
    virtual void DisableRDMCommunication() {}
    // The firmware-update service: new IP settings for the selected nodes, new firmware.
    virtual void ConfigureIp() {}
    virtual void UpdateFirmware() {}

    // Opens the device view of the item, its window named name, as a tab of the panel at the
    // position (krTAB_FLEX: the panel's flex tab), the panel frozen while it is inserted.
    virtual void AddNodeViewTab(krTabPanel* /*panel*/, krNetworkItem* /*item*/,
                                const wxString& /*name*/, int /*position*/)
    {
    }
    // Opens a monitor of the universe, its window named name, as a tab of the panel at the
    // position (krTAB_APPEND: the last tab; a null panel: a floating pane), showing what port
    // portNumber of the node outputs; the monitor calls the node's ViewOutputStopped(portNumber)
    // when it closes. False when no monitor opened.
    virtual bool AddViewOutputTab(krTabPanel* /*panel*/, krUniverse* /*universe*/,
                                  const wxString& /*name*/, krZYRNode* /*node*/, int /*portNumber*/,
                                  int /*position*/)
    {
        return false;
    }

    // Node templates and replacement.
    // Asks for a file with the file dialog, modal on parent (style as for wxFileDialog);
    // true with the chosen path, false when nothing was chosen or no dialog can open.
    virtual bool ChooseFile(wxWindow* /*parent*/, const wxString& /*caption*/,
                            const wxString& /*defaultFile*/, const wxString& /*wildcard*/,
                            long /*style*/, wxString* /*path*/)
    {
        return false;
    }
    // A notice with an Ok button and the logo, modeless over the main window, which collects
    // it once it is dismissed.
    virtual void ShowNotice(const wxString& /*caption*/, const wxString& /*text*/) {}
    // Runs the network-item wizard in replace mode with the title, modal on parent.
    virtual krReplaceWizardResult RunReplaceWizard(wxWindow* /*parent*/, const wxString& /*title*/)
    {
        return {};
    }

    // The Art-Net filter of a switch port: edits the port's filter list (krUniverse objects,
    // not owned) in place, modal on parent, with the title.
    virtual void EditSwitchPortArtNetFilter(wxWindow* /*parent*/,
                                            gxObjectWithPropertiesPool* /*filterList*/,
                                            const wxString& /*title*/)
    {
    }

    // The firmware check's result: the nodes that can be updated, with their ID, name and
    // current firmware, in a modal dialog over the main window.
    virtual void ShowUpdatableNodes(const std::vector<krZYRNode*>& /*nodes*/) {}
};

extern krNodeServices* g_NodeServices;

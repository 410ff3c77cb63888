#pragma once

#include "Dialogs/krSettingsServices.h"
#include "KorvidObjects/krFixtureServices.h"
#include "KorvidObjects/krNodeServices.h"
#include "KorvidObjects/krUniverseServices.h"
#include "KorvidObjects/krZyrNetSender.h"

class krMainFrame;
class krUniverseCanvas;

// What universes, ZYR nodes, fixtures and the preferences dialog ask of the main window,
// answered from what the window owns. The window publishes it as g_UniverseServices,
// g_NodeServices, g_FixtureServices and g_SettingsServices while it lives. User-interface thread
// only, but for the sender.
class krMainFrameServices : public krUniverseServices,
                            public krNodeServices,
                            public krFixtureServices,
                            public krSettingsServices
{
public:
    explicit krMainFrameServices(krMainFrame& frame);
    // Withdraws itself from the globals.
    ~krMainFrameServices() override;
    krMainFrameServices(const krMainFrameServices&) = delete;
    krMainFrameServices& operator=(const krMainFrameServices&) = delete;

    // Universes.
    void JoinAcnUniverse(unsigned int universe) override;
    void LeaveAcnUniverse(unsigned int universe) override;
    void PlaceNewObject(gxCanvasObjectWithProperties* object) override;
    void SendUniverseInfo() override;
    void ForgetReceiveLookup(int type, krUniverse* universe) override;
    void ControlUniverseUsingString(krUniverse* universe, const wxString& text) override;
    krTabPanel* FindTabPanelAbove(wxWindow* window) override;
    krTabPanel* GetMainTabPanel() override;
    void AddUniverseMonitorTab(krTabPanel* panel, krUniverse* universe, const wxString& name,
                               int position) override;

    // ZYR nodes.
    krZyrNetSender* GetZyrNetSender() override;
    wxDialog* OpenProgramPopUp(const wxString& heading, const wxString& message) override;
    wxDialog* OpenWrongPasswordDialog() override;
    wxDialog* OpenMessage(const wxString& caption, const wxString& message) override;
    wxString GetEnteredPassword(const wxDialog& dialog) override;
    void WritePassword(const wxString& password) override;
    void SetNodeModified() override;
    void PartiallySave() override;
    void PartiallyLoad(const wxString& path) override;
    void DisableRDMCommunication() override;
    void ConfigureIp() override;
    void UpdateFirmware() override;
    void AddNodeViewTab(krTabPanel* panel, krNetworkItem* item, const wxString& name,
                        int position) override;
    bool AddViewOutputTab(krTabPanel* panel, krUniverse* universe, const wxString& name,
                          krZYRNode* node, int portNumber, int position) override;
    // Through the window's file chooser, over the window when parent is null.
    bool ChooseFile(wxWindow* parent, const wxString& caption, const wxString& defaultFile,
                    const wxString& wildcard, long style, wxString* path) override;
    // Registered with the window's dialog handler, which collects it from the main timer.
    void ShowNotice(const wxString& caption, const wxString& text) override;
    // The wizard is not part of this version: says so and answers krWIZARD_NOT_AVAILABLE.
    krReplaceWizardResult RunReplaceWizard(wxWindow* parent, const wxString& title) override;
    void ShowUpdatableNodes(const std::vector<krZYRNode*>& nodes) override;
    void EditSwitchPortArtNetFilter(wxWindow* parent, gxObjectWithPropertiesPool* filterList,
                                    const wxString& title) override;

    // Fixtures, groups and scenes. The dialogs open over parent, or over the window when it is
    // null.
    bool AskForText(wxWindow* parent, const wxString& title, const wxString& prompt,
                    wxString* text) override;
    void ShowWarning(wxWindow* parent, const wxString& caption, const wxString& message) override;
    void SayNotAvailable(const wxString& command) override;
    // Opens a plan tab of the whole show named name, without its grid and zoomed to the
    // object, as the main panel's flex tab; nothing without a main panel.
    void ShowOnPlanTab(gxCanvasObjectWithProperties* object, const wxString& name) override;

    // The preferences dialog.
    void ReloadFixtureLibrary() override;
    void SaveCurrentLayout(wxXmlNode* element) override;
    unsigned int GetCompanionAddress() override;
    void DisableRdm(gxObjectWithProperties* networkItem) override;

private:
    // A monitor's parent: the panel, or the main window where there is none.
    wxWindow* MonitorParent(krTabPanel* panel);
    void OpenMonitor(krTabPanel* panel, krUniverseCanvas* monitor, int position);

    // Sends through the window's ZYR-Net socket while the window has one. Any thread.
    class ZyrNetSocket : public krZyrNetSender
    {
    public:
        explicit ZyrNetSocket(krMainFrame& frame) : m_frame(frame) {}
        bool Send(const void* data, int length, unsigned int ip) override;

    private:
        krMainFrame& m_frame;
    };

    // The node's dialogs open over the window, which comes back from the task bar for them.
    wxWindow* DialogParent();

    krMainFrame& m_frame;
    ZyrNetSocket m_zyrNetSocket{m_frame};
};

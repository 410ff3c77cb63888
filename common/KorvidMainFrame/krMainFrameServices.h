#pragma once

#include "Dialogs/krSettingsServices.h"
#include "KorvidObjects/krUniverseServices.h"

class krMainFrame;

// What universes and the preferences dialog ask of the main window, answered from what the
// window owns. The window publishes it as g_UniverseServices and g_SettingsServices while it
// lives. User-interface thread only.
class krMainFrameServices : public krUniverseServices, public krSettingsServices
{
public:
    explicit krMainFrameServices(krMainFrame& frame);
    // Withdraws itself from both globals.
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

    // The preferences dialog.
    void ReloadFixtureLibrary() override;
    void SaveCurrentLayout(wxXmlNode* element) override;
    unsigned int GetCompanionAddress() override;
    void DisableRdm(gxObjectWithProperties* networkItem) override;

private:
    krMainFrame& m_frame;
};

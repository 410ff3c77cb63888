#pragma once

#include "krControlSubPanel.h"

#include <wx/panel.h>

class krScene;
class wxSpinCtrl;
class wxStaticText;

// The live control surface of a scene: its name, Release and Play, and a fade time in whole
// seconds that stays with the panel when another scene is shown. The panel watches its scene
// and forgets it when the scene is deleted, so it never plays or releases a scene that is
// gone. User-interface thread only.
class krControlPanelScene : public wxPanel, public krControlSubPanel
{
    wxDECLARE_DYNAMIC_CLASS(krControlPanelScene);

public:
    enum
    {
        kStaticTextId = 5105,
        kReleaseId = 6000,
        kPlayId = 6001,
        kFadeTimeId = 6002,
    };

    // Without parent and controls; only for dynamic creation.
    krControlPanelScene();
    explicit krControlPanelScene(wxWindow* parent);
    ~krControlPanelScene() override;
    krControlPanelScene(const krControlPanelScene&) = delete;
    krControlPanelScene& operator=(const krControlPanelScene&) = delete;

    // Null keeps the scene shown before.
    void SetScene(krScene* scene);
    // Null when none was set or the scene was deleted.
    krScene* GetScene() const { return m_scene; }

    wxWindow* GetWindow() override { return this; }
    // A scene is shown as by SetScene; null (the scene shown was deleted) forgets it.
    void SetObject(gxObjectWithProperties* object) override;
    void HandleRdmResponse(gxObjectWithReference* device, const tRdmBasePacket* reply) override;

private:
    void WatchScenes();
    void BuildControls();
    void OnPlay(wxCommandEvent& event);
    void OnRelease(wxCommandEvent& event);
    void OnSceneDeleted(wxCommandEvent& event);
    void ForgetScene();
    // The dynamically created panel has no label.
    void ShowName(const wxString& name);
    int FadeMs() const;

    krScene* m_scene = nullptr;
    wxStaticText* m_nameLabel = nullptr;
    wxSpinCtrl* m_fadeTime = nullptr;
    // Observes the scene; not a window, so the scene's notices stay here instead of rising to
    // the windows around the panel.
    wxEvtHandler m_sceneWatch;

    wxDECLARE_EVENT_TABLE();
};

// Makes the scene panel as a child of the parent, for krSetControlSubPanelMaker.
krControlSubPanel* krMakeControlPanelScene(wxWindow* parent);

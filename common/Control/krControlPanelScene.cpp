/*
 * Shows one scene in the control panel and plays or releases it with the fade time entered below
 * the buttons. Both constructors bind the watch handler first, so a scene can be set as soon as
 * the panel exists. SetObject and SetScene move that watch from one scene to the next, and the
 * buttons act on the scene held or do nothing without one. The scene is held as a bare pointer, so
 * code that changes it must add or remove the matching reference in the same step.
 */
#include "krControlPanelScene.h"

#include "krCPButton.h"
#include "krControlPanelScale.h"

#include "KorvidObjects/krScene.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(krControlPanelScene, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(krControlPanelScene, wxPanel)
    EVT_BUTTON(krControlPanelScene::kReleaseId, krControlPanelScene::OnRelease)
    EVT_BUTTON(krControlPanelScene::kPlayId, krControlPanelScene::OnPlay)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// Stands for the border at scale 1. krScaled cuts off the fraction, so at a scale of 1.5 the 5
// becomes 7.
constexpr int kBorder = 5;
constexpr int kLongestFade = 60000;
constexpr int kFirstFade = 5;
constexpr int kMsPerSecond = 1000;

wxStaticText* MakeText(wxWindow* parent, const wxString& text)
{
    auto* label = new wxStaticText(parent, krControlPanelScene::kStaticTextId, text);
    label->SetForegroundColour(vuRorozer4AriveZavavu::GetForegroundColor());
    label->SetFont(vuRorozer4AriveZavavu::GetFont(-1));
    return label;
}
} // namespace

krControlPanelScene::krControlPanelScene()
{
    WatchScenes();
}

krControlPanelScene::krControlPanelScene(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel")
{
    WatchScenes();
    BuildControls();
}

krControlPanelScene::~krControlPanelScene()
{
    // The scene may outlive the panel. The watch handler is a member and still exists in this
    // body, so the scene lets go of its address before it is destroyed.
    if (m_scene)
        m_scene->RemoveReference(&m_sceneWatch);
}

void krControlPanelScene::WatchScenes()
{
    // The event arrives at m_sceneWatch, but the handler runs on the panel, which is why this is
    // passed as the sink.
    m_sceneWatch.Bind(gxEVT_OBJECT_DELETED, &krControlPanelScene::OnSceneDeleted, this);
}

void krControlPanelScene::BuildControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_nameLabel = MakeText(this, wxEmptyString);
    sizer->Add(m_nameLabel, 0, wxALIGN_CENTER, 0);
    sizer->Add(new krCPButton(this, kReleaseId, _("Release")), 0, wxALL, krScaled(kBorder));
    sizer->Add(new krCPButton(this, kPlayId, _("Play")), 0, wxALL, krScaled(kBorder));

    auto* fade = new wxBoxSizer(wxHORIZONTAL);
    fade->Add(MakeText(this, _("Fade time (in seconds)")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
              krScaled(kBorder));
    m_fadeTime = new wxSpinCtrl(this, kFadeTimeId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, kLongestFade, kFirstFade);
    fade->Add(m_fadeTime, 0, wxALL, krScaled(kBorder));
    sizer->Add(fade, 0, 0, 0);

    SetSizer(sizer);
    SetAutoLayout(true);
    Layout();
}

void krControlPanelScene::SetScene(krScene* scene)
{
    if (!scene)
        return;
    // Showing the same scene again adds no second reference, yet its name is read again below, so
    // a renamed scene shows its new name.
    if (scene != m_scene)
    {
        if (m_scene)
            m_scene->RemoveReference(&m_sceneWatch);
        scene->AddReference(&m_sceneWatch);
        m_scene = scene;
    }
    ShowName(scene->NameProperty().GetValue());
}

void krControlPanelScene::SetObject(gxObjectWithProperties* object)
{
    // An object that is not a scene turns into null in the cast, and SetScene then keeps the scene
    // shown before. A null object is what clears the panel.
    if (!object)
        ForgetScene();
    else
        SetScene(dynamic_cast<krScene*>(object));
}

void krControlPanelScene::HandleRdmResponse(gxObjectWithReference* /*device*/,
                                            const tRdmBasePacket* /*reply*/)
{
}

int krControlPanelScene::FadeMs() const
{
    // The highest entry, 60000 seconds, gives 60,000,000 ms, which fits a 32-bit int. The spin
    // control exists only after BuildControls, as do the two buttons whose handlers call this.
    return m_fadeTime->GetValue() * kMsPerSecond;
}

void krControlPanelScene::OnPlay(wxCommandEvent& /*event*/)
{
    if (m_scene)
        m_scene->PlayScene(FadeMs());
}

void krControlPanelScene::OnRelease(wxCommandEvent& /*event*/)
{
    if (m_scene)
        m_scene->ReleaseScene(FadeMs());
}

void krControlPanelScene::OnSceneDeleted(wxCommandEvent& event)
{
    if (m_scene && event.GetEventObject() == m_scene)
        ForgetScene();
}

void krControlPanelScene::ForgetScene()
{
    // The reference is removed while m_scene still names the scene; clearing the pointer first
    // would lose the way to it.
    if (m_scene)
        m_scene->RemoveReference(&m_sceneWatch);
    m_scene = nullptr;
    ShowName(wxEmptyString);
}

void krControlPanelScene::ShowName(const wxString& name)
{
    if (m_nameLabel)
        m_nameLabel->SetLabel(name);
}

krControlSubPanel* krMakeControlPanelScene(wxWindow* parent)
{
    // The parent window owns the panel and deletes it with its other children. The caller cannot
    // delete it through the returned pointer, as krControlSubPanel has a protected destructor.
    return new krControlPanelScene(parent);
}

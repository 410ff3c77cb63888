#pragma once

#include "KorvidObjects/krSceneWizardRunner.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "Wizard/gxWizard.h"

#include <memory>

// Records a new scene ("Add Scene") or records an existing one again ("Update Scene"): the
// user chooses the fixtures, all or only the controlled parameters, and the name. The values
// are taken when the caller asks for the scene after a finished run. A new scene belongs to
// the wizard until GetScene hands it over; an updated scene is left alone until then, its
// name included. User-interface thread only.
class krSceneWizard : public gxWizard
{
public:
    // Page ids, in the order the wizard defines them.
    enum
    {
        kScopePage = 6001,
        kParametersPage = 6002,
        kTargetPage = 6003,
        kNamePage = 6004,
    };

    // A null scene adds one. scope presets the fixture scope (krSceneScope); krSCENE_SCOPE_ASK,
    // or a scope the wizard does not offer, leaves its own first choice.
    krSceneWizard(wxWindow* parent, krScene* scene, int scope = krSCENE_SCOPE_ASK);
    ~krSceneWizard() override;

    gxWizardPage* GetNextPage(int id, gxWizardPage* page) override;

    // Records the fixtures of the chosen scope into the scene under the typed name and returns
    // it; a new scene is the caller's from then on. Only after a finished run.
    krScene* GetScene();

    // The highest "ID" of the pool's scenes plus 1; 1 when there is none.
    static unsigned int GetNextFreeID();

private:
    gxWizardPage* MakeTargetPage(gxWizardPage* previous);
    gxWizardPage* MakeParametersPage(gxWizardPage* previous);
    gxWizardPage* MakeNamePage(gxWizardPage* previous);
    gxObjectWithPropertiesPool CollectFixtures() const;

    int m_scope = krSCENE_SCOPE_ALL;
    wxString m_targetText;
    bool m_edit = false;
    int m_controlled = 0;
    // Set while the wizard owns a new scene.
    std::unique_ptr<krScene> m_newScene;
    krScene* m_scene = nullptr;
    // The name page's text, written into the scene only by GetScene.
    gxStringProperty m_name;
};

// The program's scene wizard behind krSceneWizardRunner.
std::unique_ptr<krSceneWizardRunner> krMakeSceneWizardRunner();

#pragma once

#include "krScene.h"

#include <memory>

class wxWindow;

// The scene wizard's fixture scopes a caller can preset.
enum krSceneScope : int
{
    // The wizard's own first choice.
    krSCENE_SCOPE_ASK = -1,
    krSCENE_SCOPE_ALL = 0,
    krSCENE_SCOPE_GROUP = 1,
    krSCENE_SCOPE_SINGLE = 2,
    krSCENE_SCOPE_SELECTED = 3,
    krSCENE_SCOPE_ORIGINAL = 4,
};

// How the scene wizard ended.
struct krSceneWizardResult
{
    enum Answer
    {
        // The program has no scene wizard yet.
        kNotAvailable,
        kCancelled,
        kOk
    };

    Answer answer = kCancelled;
    // On OK without a scene to update: the new scene, recorded and numbered, not in the pool.
    // The caller owns it. With a scene to update the wizard records that scene and leaves this
    // null.
    std::unique_ptr<krScene> scene;
};

// Runs the scene wizard ("Add Scene", or "Update Scene" on a scene) modally. Callers reach the
// wizard only through the runner installed here; the program's own runner answers "not
// available" until the wizard is part of the program. User-interface thread only.
class krSceneWizardRunner
{
public:
    virtual ~krSceneWizardRunner() = default;

    // scene null adds a scene; scope presets the fixture scope (krSceneScope).
    virtual krSceneWizardResult Run(wxWindow* parent, krScene* scene, int scope) = 0;
};

// The installed runner; the program's own until another is installed.
krSceneWizardRunner& krGetSceneWizardRunner();
// Installs the runner; null puts the program's own back.
void krSetSceneWizardRunner(std::unique_ptr<krSceneWizardRunner> runner);

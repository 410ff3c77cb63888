#pragma once

#include "Canvas/gxDrawObject.h"

#include <wx/gdicmn.h>

#include <memory>

class wxWindow;

// How the draw-object wizard ended.
struct krDrawObjectWizardResult
{
    enum Answer
    {
        // The program has no draw-object wizard yet.
        kNotAvailable,
        kCancelled,
        kOk
    };

    Answer answer = kCancelled;
    // The object the wizard made, its colour or picture applied, not in any pool; it may come
    // with a cancelled wizard too. The caller owns it.
    std::unique_ptr<gxDrawObject> object;
};

// Runs the draw-object wizard ("Add Draw Object" of a plan view) modally. The plan view reaches
// the wizard only through the runner installed here; the program's own runner answers "not
// available" until the wizard is part of the program. User-interface thread only.
class krDrawObjectWizardRunner
{
public:
    virtual ~krDrawObjectWizardRunner() = default;

    // A new draw object at the plan position.
    virtual krDrawObjectWizardResult Run(wxWindow* parent, wxPoint position) = 0;
};

// The installed runner; the program's own until another is installed.
krDrawObjectWizardRunner& krGetDrawObjectWizardRunner();
// Installs the runner; null puts the program's own back.
void krSetDrawObjectWizardRunner(std::unique_ptr<krDrawObjectWizardRunner> runner);
